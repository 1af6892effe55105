// Pels and mils, the editor's clip, the undo copies of the image and the colours the builtins
// read.
#include <string.h>

#include "core/colormaps.h"
#include "core/memory.h"
#include "pixel/pixed.h"
#include "pixel/pixel.h"

namespace {

// v * num / den in 64 bits, held to 32; den 0 (no device ratio yet) counts as 1.
int scaled(int v, int num, int den, int round) {
    if (den == 0) den = 1;
    int64_t r = (int64_t{v} * num + round) / den;
    if (r > INT32_MAX) r = INT32_MAX;
    if (r < INT32_MIN) r = INT32_MIN;
    return static_cast<int>(r);
}

// Rounds away from zero by adding pels - 1 before the truncating division. With 1000 mils to 75
// pels, 1 pel gives (1000 + 74) / 75 = 14 and -1 gives -14. PXmilToPel truncates, so 14 mils
// return 14 * 75 / 1000 = 1 pel; 13 mils would have returned 0.
int pelToMil(int v, int mils, int pels) {
    const int s = pels > 0 ? pels - 1 : 0;
    return scaled(v, mils, pels, v >= 0 ? s : -s);
}

// With no source or an empty size, dst keeps its old buffer and contents. It is replaced only once
// the resize has succeeded.
void copyPlane(GFX* gfx, uint8_t*& dst, const uint8_t* src, int rows, int rowBytes) {
    if (!src || rows <= 0 || rowBytes <= 0) return;
    const size_t n = static_cast<size_t>(rows) * static_cast<size_t>(rowBytes);
    if (auto* p = static_cast<uint8_t*>(regloc(gfx, dst, n))) {
        memcpy(p, src, n);
        dst = p;
    }
}

}  // namespace

void PXpelToMil(GFX* gfx, int x, int y, int* outX, int* outY) {
    if (outX) *outX = pelToMil(x, gfx->dotMilsX, gfx->dotDivX);
    if (outY) *outY = pelToMil(y, gfx->dotMilsY, gfx->dotDivY);
}

void PXmilToPel(GFX* gfx, int x, int y, int* outX, int* outY) {
    if (outX) *outX = scaled(x, gfx->dotDivX, gfx->dotMilsX, 0);
    if (outY) *outY = scaled(y, gfx->dotDivY, gfx->dotMilsY, 0);
}

void setPixedClip(GFX* gfx, int x0, int y0, int x1, int y1) {
    GRect r{};
    PXpelToMil(gfx, x0, y0, &r.x0, &r.y0);
    PXpelToMil(gfx, x1, y1, &r.x1, &r.y1);
    GRect& c = gfx->clipRect;
    if (c.x0 != r.x0 || c.y0 != r.y0 || c.x1 != r.x1 || c.y1 != r.y1) c = r;
}

// Copies bytes, where the undo itself swaps pointers: the saved planes must stay separate from the
// image that is about to be edited.
void update_undo_info(GFX* gfx, PixedState* px) {
    const ImageData* d = pxImage(px);
    if (!d) return;
    copyPlane(gfx, px->undoPixels, d->pixels, d->height, d->rowbytes);
    if (px->flags & PXF_COLOR) copyPlane(gfx, px->undoMask, d->mask, d->height, d->maskrowbytes);
}

void update_undo_cmap(GFX* gfx, PixedState* px) {
    if (!(px && (px->flags & PXF_COLOR))) return;
    if (Cmap* m = pxImageCmap(gfx, px)) copyCmap(gfx, m, &px->undoCmap);
}

