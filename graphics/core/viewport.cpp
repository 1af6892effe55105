// Rectangles and coordinates between page units and the window's viewport.
#include "core/viewport.h"

#include "core/things.h"

// Each edge is converted and truncated separately, so the corners keep their order but a width can
// differ by a unit from the scaled width.
void vectToVp(GFX* gfx, GRect* r, int) {
    r->x0 = grPageToWinX(gfx, r->x0);
    r->x1 = grPageToWinX(gfx, r->x1);
    r->y0 = grPageToWinY(gfx, r->y0);
    r->y1 = grPageToWinY(gfx, r->y1);
}

void vectToWin(GFX* gfx, GRect* r) {
    r->x0 = grWinToPageX(gfx, r->x0);
    r->x1 = grWinToPageX(gfx, r->x1);
    r->y0 = grWinToPageY(gfx, r->y0);
    r->y1 = grWinToPageY(gfx, r->y1);
}

int grPageToWinX(GFX* gfx, int x) {
    // Going to double before subtracting keeps a far coordinate less the scroll from overflowing
    // an int.
    return grTrunc32((static_cast<double>(x) - gfx->scrollX) * (geZoomOf(gfx->zoomX) / GE_ZOOM_ONE) +
                     gfx->winRect.x0);
}

int grPageToWinY(GFX* gfx, int y) {
    return grTrunc32((static_cast<double>(y) - gfx->scrollY) * (geZoomOf(gfx->zoomY) / GE_ZOOM_ONE) +
                     gfx->winRect.y0);
}

int grWinToPageX(GFX* gfx, int x) {
    // Undoes grPageToWinX only up to truncation: at half zoom, with scroll and window origin 0,
    // page 101 becomes 50 and returns as 100.
    return grTrunc32((static_cast<double>(x) - gfx->winRect.x0) * (GE_ZOOM_ONE / geZoomOf(gfx->zoomX)) +
                     gfx->scrollX);
}

int grWinToPageY(GFX* gfx, int y) {
    return grTrunc32((static_cast<double>(y) - gfx->winRect.y0) * (GE_ZOOM_ONE / geZoomOf(gfx->zoomY)) +
                     gfx->scrollY);
}

// Uses the window's size but not its origin: scroll 1000, width 800 and double zoom give 1000 +
// 400 / 2 = 1200. A zoom of 0 counts as GE_ZOOM_ONE, and either result pointer may be null.
void geGetCenter(GFX* gfx, int* x, int* y) {
    double zx = gfx->zoomX ? gfx->zoomX : GE_ZOOM_ONE, zy = gfx->zoomY ? gfx->zoomY : GE_ZOOM_ONE;
    double cx = gfx->scrollX + ((gfx->winRect.x1 - gfx->winRect.x0) * (double{GE_ZOOM_ONE} / zx)) / 2;
    double cy = gfx->scrollY + ((gfx->winRect.y1 - gfx->winRect.y0) * (double{GE_ZOOM_ONE} / zy)) / 2;
    if (x) *x = static_cast<int>(cx);
    if (y) *y = static_cast<int>(cy);
}
