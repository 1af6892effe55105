// Image things the tools make: a dragged screen area captured as a new image, finishing a new
// image thing, the digitizer's start, and the palette's attribute words while the pixel editor
// is on.
#include "edit/pixelimage.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/extents.h"
#include "core/memory.h"
#include "core/pixedstate.h"
#include "core/shapes.h"
#include "core/status.h"
#include "core/toolcodes.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/imagefile.h"
#include "kv/pointer.h"
#include "render/render.h"

namespace {

// The status line's prompt to drag the area to capture.
constexpr int kMsgDigitize = 23553;

// Pels of a window-unit span at the display's dot ratio, in 64 bits; 0 when no ratio is set.
int64_t spanPels(int64_t span, int pels, int mils) {
    return mils > 0 && pels > 0 ? span * pels / mils : 0;
}

void freeGrab(GFX* gfx, KvImageBody& b) {
    gfree(gfx, b.pixels);
    gfree(gfx, b.mask);
    b.pixels = b.mask = nullptr;
}

}  // namespace

void captureImage(GFX* gfx) {
    if (!gfx) return;
    const GeEvent& ev = gfx->event;
    if (ev.downX == ev.curX || ev.downY == ev.curY) return;
    GRect box{std::min(ev.downX, ev.curX), std::min(ev.downY, ev.curY), std::max(ev.downX, ev.curX),
              std::max(ev.downY, ev.curY)};
    if (gfx->modeFlags & MF_CONSTRAIN) {
        gesquarify(gfx, &box);
        gfx->modeFlags &= ~MF_CONSTRAIN;
    }
    // Whole screen pixels; a span no int holds is no area the window could show.
    const int64_t spanX = int64_t{box.x1} - box.x0, spanY = int64_t{box.y1} - box.y0;
    if (spanX > INT32_MAX || spanY > INT32_MAX) return;
    int w = static_cast<int>(spanX), h = static_cast<int>(spanY);
    conv_i_p32(&w, &h, &w, &h, 1);
    conv_i_p32(&w, &h, &w, &h, 2);
    box.x1 = static_cast<int>(std::clamp<int64_t>(int64_t{box.x0} + w, INT32_MIN, INT32_MAX));
    box.y1 = static_cast<int>(std::clamp<int64_t>(int64_t{box.y0} + h, INT32_MIN, INT32_MAX));
    const GRect kept = box;
    vectToVp(gfx, &box, 0);
    const int id = ++gfx->digitizeCount;
    const int rect[4] = {box.x0, box.y0, box.x1, box.y1};
    KvImageBody grab{};
    int mapIndex = 0;
    if (!gDigitize(gfx, rect, &grab, &mapIndex)) {
        freeGrab(gfx, grab);
        return;
    }
    thing* t = makePrim(gfx, IMAGE);
    auto* d = tData<ImageData>(t);
    if (!d) {
        freeGrab(gfx, grab);
        gfx->lastPrim = nullptr;
        return;
    }
    const int step = gfx->gridMils;
    t->box = GRect{kept.x0 + step, kept.y0 + step, kept.x1 + step, kept.y1 + step};
    d->height = grab.height;
    d->width = grab.width;
    d->depth = grab.depth;
    d->rowbytes = grab.rowbytes;
    d->maskrowbytes = grab.maskrowbytes;
    d->pixels = grab.pixels;
    d->mask = grab.mask;
    std::copy(std::begin(grab.sysimages), std::end(grab.sysimages), d->sysimages);
    std::copy(std::begin(grab.javaimages), std::end(grab.javaimages), d->javaimages);
    d->cmap = mapIndex;
    // The size in pels, which finImage does not use: 0 without a display ratio to divide by.
    const int64_t pelsW = spanPels(int64_t{box.x1} - box.x0, gfx->dotDivX, gfx->dotMilsX);
    const int64_t pelsH = spanPels(int64_t{box.y1} - box.y0, gfx->dotDivY, gfx->dotMilsY);
    finImage(gfx, t, id, 0, static_cast<int>(std::clamp<int64_t>(pelsW, INT32_MIN, INT32_MAX)),
             static_cast<int>(std::clamp<int64_t>(pelsH, INT32_MIN, INT32_MAX)));
}

void finImage(GFX* gfx, thing* t, int id, int, int, int) {
    auto* d = tData<ImageData>(t);
    if (!gfx || !d) return;
    d->digitizeId = id;
    for (int i = 0; t->paths && i < t->npaths; ++i) {
        gfree(gfx, t->paths[i].pts);
        gfree(gfx, t->paths[i].ctl);
    }
    gfree(gfx, t->paths);
    t->paths = nullptr;
    t->npaths = 0;
    gfree(gfx, d->xform.pts2);
    d->xform.pts2 = nullptr;
    d->xform.npts2 = 0;
    Path corners{0, 0, d->xform.pts1, nullptr};
    bounderToPath(gfx, t, &corners);
    d->xform.pts1 = corners.pts;
    d->xform.npts1 = corners.pts ? corners.npts : 0;
    calcExtents(gfx, t);
    gfx->lastPrim = t;
    showPrim(gfx, 0);
}

void setDigitize(GFX* gfx) {
    noMarks(gfx, 1, 1);
    statMsg(gfx, kMsgDigitize, 0);
    markPrim(gfx, TOOL_MONO_DIGITIZER, 0);
}

void pxPaletAttr(GFX* gfx, PixedState* px) {
    if (!gfx || !px) return;
    createPaletAttr(gfx, &gfx->paletteAttr, &px->paletteAttr);
}
