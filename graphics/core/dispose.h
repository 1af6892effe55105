// Freeing things and what they own.
#ifndef GRAPHICS_CORE_DISPOSE_H
#define GRAPHICS_CORE_DISPOSE_H

#include "gfx.h"

// Takes a thing out of the slot that holds it, for disposal: whatever walks the document while
// it goes no longer finds it there.
inline thing* detachThing(thing*& slot) {
    thing* t = slot;
    slot = nullptr;
    return t;
}

// Frees a thing (null allowed) and everything it owns; with deep clear a group's children stay.
GE_EXPORT void disposeThing(GFX* gfx, thing* t, int deep);
// The dispose rows of the kind table: what each kind's record owns (deep as for disposeThing).
void tDisposeTextBox(GFX* gfx, thing* t, int deep);
void tDisposeImage(GFX* gfx, thing* t, int deep);
void tDisposeText(GFX* gfx, thing* t, int deep);
void tDisposeGroup(GFX* gfx, thing* t, int deep);
void tDisposeRect(GFX* gfx, thing* t, int deep);
void tDisposeEll(GFX* gfx, thing* t, int deep);
void tDisposeInset(GFX* gfx, thing* t, int deep);
void tDisposePlaceholder(GFX* gfx, thing* t, int deep);
// Frees each path's points and controls, then the array (null allowed).
GE_EXPORT void disposePaths(GFX* gfx, int n, Path* paths);
void disposeTransform(GFX* gfx, transform* x);
// Releases an inset's link or embed entry (with the renumbering); index := 0.
void disposeInset(GFX* gfx, thing* inset);
// Deletes an image's own colour map unless another image still uses it.
void disposeCMap(GFX* gfx, thing* image);
int tCheckImageInUse(GFX* gfx, const thing* t, const thing* image, int map);
int grCheckImageInPage(GFX* gfx, const page* pg, const thing* image, int map);

// Whether five points close an axis-parallel rectangle (either direction).
GE_EXPORT int isRectForm(GFX* gfx, const GPoint* p);

#endif
