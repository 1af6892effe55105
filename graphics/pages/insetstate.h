// The context borrowed for an inset render: a whole copy taken on entry and put back on every
// way out (also when a host call unwinds), and the inset rendering rectangle that text display
// clips to while a render runs.
#ifndef GRAPHICS_PAGES_INSETSTATE_H
#define GRAPHICS_PAGES_INSETSTATE_H

#include <memory>

#include "core/stateguards.h"
#include "gfx.h"

struct InsetStateGuard {
    GFX* gfx;
    // Kept off the stack, which a render deep in a drawing already holds much of; none when
    // memory is short, and then nothing is put back.
    std::unique_ptr<GfxSnapshot> saved;
    int zoomChanged = 0;
    explicit InsetStateGuard(GFX* g);
    ~InsetStateGuard();
    InsetStateGuard(const InsetStateGuard&) = delete;
    InsetStateGuard& operator=(const InsetStateGuard&) = delete;
};

// The rectangle block of a render (a copy of r in the context's memory), the current one or
// none, and its release.
void geSetInsetRect(GFX* gfx, const GRect* r);
const GRect* geInsetRect(GFX* gfx);
void geFreeInsetRect(GFX* gfx);

#endif
