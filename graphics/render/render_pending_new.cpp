// The least behaviour of the calls the renderer makes into parts that land later. Each
// definition is weak: the real one replaces it at link time.
#include "render_pending_new.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/colormaps.h"
#include "kv/drawing.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): page clear, page outline, page background and master of the page aids; the
// area is cleared to white here
GE_WEAK void drawBackground(GFX* gfx, const GRect* r) {
    if (!gfx->shell || !r) return;
    const int clip[4] = {gfx->clipRect.x0, gfx->clipRect.y0, gfx->clipRect.x1 - gfx->clipRect.x0 + 1,
                         gfx->clipRect.y1 - gfx->clipRect.y0 + 1};
    TmFillRect(gfx->shell, 0, r->x0, r->y0, r->x1 - r->x0 + 1, r->y1 - r->y0 + 1, 0, 0, nullptr, 0, 0, 0, 0, clip);
}
// TODO(pending): grid, print grid and guides of the page aids
GE_WEAK void drawForeground(GFX*, const GRect*) {}
GE_WEAK void drawGuides(GFX*, const GRect*, int, int, int, int) {}

// TODO(pending): background and local shadows and emboss; no shadow is drawn
GE_WEAK int drawBackShadow(GFX*, thing*) {
    return 0;
}
GE_WEAK int drawLocalShadow(GFX*, thing*) {
    return 0;
}
GE_WEAK void drawMainLocalGroupShadow(GFX*, thing*) {}

// TODO(pending): grey stipple, arrowheads and markers of the area-fill and arrowhead code
GE_WEAK void grFillGreyArea(GFX*, const GRect*) {}
GE_WEAK void gMarker(GFX*) {}
GE_WEAK void gArrow(GFX*) {}

// TODO(pending): the preset shapes; every rectangle draws as a plain rectangle
GE_WEAK int scaleSShape(GFX*, thing*, uint32_t, int) {
    return 0;
}

// TODO(pending): thin-client drawing messages; nothing is sent
GE_WEAK void gJavaFlushDisplayCache(GFX*) {}
GE_WEAK void gJavaClearDots(GFX*, const GRect*) {}
GE_WEAK void gJavaPolyline(GFX*, int, const PathAttr*, const Path*, const int*) {}
GE_WEAK void gJavaPutImage(GFX*, const int*, const KvImageBody*, const PathAttr*, const void*, double, double,
                           const Cmap*, const int*) {}
GE_WEAK int gJavaGetImage(GFX*, int, KvImageBody*, Cmap*) {
    return 0;
}

// TODO(pending): selection handles and the read-out of the editing tools; no handle is drawn
GE_WEAK void noMarks(GFX*, int, int) {}
GE_WEAK void doReadOut(GFX*, int, int, const int*) {}
GE_WEAK void primFix(GFX*, thing* t, int) {
    for (GRect* r : {&t->box, &t->extent}) {
        if (r->x0 > r->x1) std::swap(r->x0, r->x1);
        if (r->y0 > r->y1) std::swap(r->y0, r->y1);
    }
}
GE_WEAK int hasMarkedChildren(GFX*, thing* g) {
    const auto* d = g && g->type == GROUP ? static_cast<const GroupData*>(g->data) : nullptr;
    for (int i = 0; d && d->items && i < d->nitems; ++i)
        if (d->items[i] && (d->items[i]->flags & MARKED)) return 1;
    return 0;
}

// TODO(pending): text editing and text display of the pages code; no text is drawn
GE_WEAK void geSnapshotTextEdit(GFX*, int) {}
GE_WEAK void tDrawNewText(GFX*, thing*) {}
