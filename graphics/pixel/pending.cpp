// Stand-ins for the calls the other subsystems make into the pixel editor (see pixel/pixel.h).
#include "pending.h"

#include <cstring>

#include "core/extents.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "pixel/pixed.h"
#include "pixel/pixel.h"

// TODO(pending): the pixel editor's image rescaling
GE_PENDING void rezImages(GFX*) {}

// TODO(pending): the pixel editor's image test
GE_PENDING int isaColorImage(GFX*, thing* t) {
    auto* d = tData<ImageData>(t);
    return d && d->depth > 1 ? 1 : 0;
}

// TODO(pending): the pixel editor's palette words; the attribute words show no choice
GE_PENDING void pxPaletAttr(GFX* gfx, PixedState*) {
    PaletteAttr& p = gfx->paletteAttr;
    for (int32_t& w : p.settings) w = -1;
    for (int32_t& w : p.colors) w = -1;
}

// TODO(pending): the pixel editor's screen capture; no image is made
GE_PENDING void captureImage(GFX*) {}

// TODO(pending): the pixel editor's colour by name from the edited image's map; none is set
GE_PENDING void pxSetColorAttr(GFX*, PixedState*, int, const char*) {}

// TODO(pending): the pixel editor's image id record; the thing is placed and shown
GE_PENDING void finImage(GFX* gfx, thing* t, int, int, int, int) {
    if (!t) return;
    for (int i = 0; t->paths && i < t->npaths; ++i) {
        gfree(gfx, t->paths[i].pts);
        gfree(gfx, t->paths[i].ctl);
    }
    gfree(gfx, t->paths);
    t->paths = nullptr;
    t->npaths = 0;
    if (auto* d = tData<ImageData>(t)) {
        auto* p = static_cast<GPoint*>(gloc(gfx, 5 * sizeof(GPoint)));
        if (p) {
            const GRect& b = t->box;
            const GPoint corners[5] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
            std::memcpy(p, corners, sizeof corners);
            gfree(gfx, d->xform.pts1);
            d->xform.pts1 = p;
            d->xform.npts1 = 5;
        }
    }
    calcExtents(gfx, t);
    gfx->lastPrim = t;
    showPrim(gfx, 0);
}

// TODO(pending): the pixel editor's redraw after an entry of its colour map was edited
GE_PENDING void pxModifyColor(GFX*, int) {}
