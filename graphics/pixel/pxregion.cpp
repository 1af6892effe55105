// The pixel editor's floating region: the selection tool lifts a rectangle of pixels out of the
// cells into buffers of its own, the window system moves a picture of it while it is dragged, and
// it is written back into the cells (and beyond them, into the image) when it is dropped.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "core/memory.h"
#include "kv/drawing.h"
#include "kv/messages.h"
#include "pixel/cells.h"
#include "pixel/pixel.h"
#include "pixel/pxdraw.h"
#include "pixel/pxtools.h"
#include "render/render.h"

namespace {

// The grab's flag of the drawing attributes.
constexpr uint32_t kGrabFlag = 0x4;

bool magnified(const PixedState* px) {
    return px->flags & PXF_MAGNIFIED;
}
// PXflashRegion sets these same values, so a rectangle drawn with either can be rubbed out by
// drawing it once more. Nothing is put back here: rasterOp stays on exclusive or until the caller,
// or a later PXflashRegion, sets PX_FN_COPY.
void outlineSettings(PixedState* px) {
    px->drawAttr.rasterOp = PX_FN_XOR;
    px->drawAttr.lineStyle = 2;
    px->drawAttr.lineWidth = 2;
}

// Bits count from the high end of each byte: bit 10 is in byte 1, shifted down by 7 - 2 = 5, which
// is the bit under mask 0x20.
int bitOf(const uint8_t* p, int64_t bit) {
    return (p[bit / 8] >> (7 - bit % 8)) & 1;
}
void setBit(uint8_t* p, int64_t bit, int on) {
    const uint8_t m = static_cast<uint8_t>(0x80 >> (bit % 8));
    p[bit / 8] = static_cast<uint8_t>(on ? p[bit / 8] | m : p[bit / 8] & ~m);
}

// The current visible cells, each access checked against what the buffers were sized for.
struct CellAccess {
    // Held as a pointer, so row sizes and buffers are read afresh at each access, while cur is
    // fixed when the accessor is made.
    PixedState* px;
    int cur;
    bool in(int c, int r) const { return c >= 0 && r >= 0 && c < px->visCols && r < px->visRows; }
    uint8_t* pixByte(int c, int r) const {
        // Widened before multiplying so that a large row cannot overflow int. The test below
        // catches an index past the buffer's end but not a negative one, so callers check in(c, r)
        // first.
        const int64_t at = int64_t{r} * px->pixRowBytes + c;
        return px->pixCells[cur] && at < px->pixCellBytes[cur] ? px->pixCells[cur] + at : nullptr;
    }
    // Bit b of row r in a bit buffer of rowBytes a row.
    bool bitAt(uint8_t* buf, int bytes, int rowBytes, int r, int64_t b, uint8_t** row) const {
        // The byte that holds the bit must lie inside the buffer: with 6 bytes a row, bit 10 of
        // row 2 is in byte 2 * 6 + 1 = 13. On false, *row is left unset and must not be used.
        const int64_t at = int64_t{r} * rowBytes + b / 8;
        if (!buf || at >= bytes) return false;
        *row = buf + int64_t{r} * rowBytes;
        return true;
    }
    int mask(int c, int r) const {
        uint8_t* row;
        const int64_t b = int64_t{px->maskBitOff} + c;
        // With no mask bit to read, a cell counts as opaque, so cells without a mask buffer are
        // still lifted whole.
        if (!bitAt(px->maskCells[cur], px->maskCellBytes[cur], px->maskRowBytes, r, b, &row)) return 1;
        return bitOf(row, b);
    }
    void setMask(int c, int r, int on) const {
        uint8_t* row;
        const int64_t b = int64_t{px->maskBitOff} + c;
        if (bitAt(px->maskCells[cur], px->maskCellBytes[cur], px->maskRowBytes, r, b, &row))
            setBit(row, b, on);
    }
    int monoBit(int c, int r) const {
        uint8_t* row;
        const int64_t b = int64_t{px->pixBitOff} + c;
        if (!bitAt(px->pixCells[cur], px->pixCellBytes[cur], px->pixRowBytes, r, b, &row)) return 0;
        return bitOf(row, b);
    }
    void setMonoBit(int c, int r, int on) const {
        uint8_t* row;
        const int64_t b = int64_t{px->pixBitOff} + c;
        if (bitAt(px->pixCells[cur], px->pixCellBytes[cur], px->pixRowBytes, r, b, &row)) setBit(row, b, on);
    }
};

CellAccess cells(PixedState* px) {
    return CellAccess{px, px->curCells & 1};
}

// The region's visible part in the image pane.
struct PaneView {
    int x, y, w, h;
};
// The region's rectangle in window pels, one pel for each image pixel, cut at the pane's top and
// left. With originRow 10, paneScrollY 12, floatRow 1 and floatH 4, ro is -1, so 3 rows show from
// the pane's top edge. A region wholly above or left of the pane gives a size of zero or less,
// which paneShown rejects. The right and bottom are not cut here.
PaneView paneView(const PixedState* px) {
    PaneView v{};
    const int ro = px->originRow - px->paneScrollY + px->floatRow;
    v.h = ro < 0 ? px->floatH + ro : px->floatH;
    v.y = ro < 0 ? px->imagePane.y0 : px->imagePane.y0 + ro;
    const int co = px->originCol - px->paneScrollX + px->floatCol;
    v.w = co < 0 ? px->floatW + co : px->floatW;
    v.x = co < 0 ? px->imagePane.x0 : px->imagePane.x0 + co;
    return v;
}
bool paneShown(const PixedState* px, const PaneView& v) {
    return magnified(px) && v.w > 0 && v.h > 0;
}

// The image-pane pel of visible cell (c, r).
int paneX(const PixedState* px, int c) {
    return px->imagePane.x0 - px->paneScrollX + px->originCol + c;
}
int paneY(const PixedState* px, int r) {
    return px->imagePane.y0 - px->paneScrollY + px->originRow + r;
}

int cellX(const PixedState* px, int c) {
    return px->gridX + c * pitchX(px) + px->insetX;
}
int cellY(const PixedState* px, int r) {
    return px->gridY + r * pitchY(px) + px->insetY;
}

// The pointers are nulled because a null floatPixels is how placeRegion, drawRegion and
// terminateRegionMode know that no region floats.
void freeRegion(GFX* gfx, PixedState* px) {
    gfree(gfx, px->floatPixels);
    gfree(gfx, px->floatMask);
    px->floatPixels = nullptr;
    px->floatMask = nullptr;
}

// Paints region pixel (i, j) at visible cell (c, r) and its image-pane pel: colour pixels only
// when opaque, mono ones set or clear.
void paintPixel(GFX* gfx, PixedState* px, int c, int r, size_t k, bool cell) {
    // k indexes the region's buffers as i * floatW + j. The current colour is left at the pixel's
    // own, so callers save fgColor before their loop and set it again after. The pel is drawn only
    // when it is not above or left of the pane.
    const bool pel = magnified(px) && paneX(px, c) >= px->imagePane.x0 && paneY(px, r) >= px->imagePane.y0;
    if (isColor(px)) {
        if (!px->floatMask || !px->floatMask[k]) return;
        setPixedColor(gfx, px, px->floatPixels[k]);
        if (cell) pxFill(gfx, px, cellX(px, c), cellY(px, r), px->cellFillW, px->cellFillH, PX_FN_COPY, 1);
        if (pel) pxFill(gfx, px, paneX(px, c), paneY(px, r), 1, 1, PX_FN_COPY, 1);
    } else {
        const int on = px->floatPixels[k] ? 3 : 0;
        if (cell) pxMonoFill(gfx, px, cellX(px, c), cellY(px, r), px->cellFillW, px->cellFillH, on);
        if (pel) pxMonoFill(gfx, px, paneX(px, c), paneY(px, r), 1, 1, on);
    }
}

// Writes the region pixels that fall in the image but outside the visible cells straight into
// the image's planes: the cells go back first so that the planes are whole, and are read again
// after, keeping the cell undo copy the press took.
void placeOutside(GFX* gfx, PixedState* px, int a, int b) {
    ImageData* d = pxImage(px);
    if (!d || !d->pixels) return;
    const CellAccess cl = cells(px);
    // Looks for one pixel that needs this path, to spare the write-back and reread when there is
    // none. With originCol 10 and a = -2, region column 0 is cell column -2, not visible, but
    // image column 8, so it counts if its row is in the image too.
    bool any = false;
    for (int i = 0; i < px->floatH && !any; ++i)
        for (int j = 0; j < px->floatW && !any; ++j) {
            const int64_t x = int64_t{px->originCol} + a + j, y = int64_t{px->originRow} + b + i;
            any = !cl.in(a + j, b + i) && x >= 0 && y >= 0 && x < d->width && y < d->height;
        }
    if (!any) return;
    // placeRegion has just changed the cells; those changes must reach the image before inCells
    // below reads it back, or the reread would lose them.
    px->flags |= PXF_CELLS_DIRTY;
    outCells(gfx, px);
    // Negative sizes become 0 here; cast straight to size_t they would turn into huge lengths.
    const size_t rows = static_cast<size_t>(std::max(px->visRows, 0));
    const size_t pixBytes = static_cast<size_t>(std::max(px->pixRowBytes, 0)) * rows;
    const size_t maskBytes = static_cast<size_t>(std::max(px->maskRowBytes, 0)) * rows;
    uint8_t* keptPix = pixBytes ? static_cast<uint8_t*>(malloc(pixBytes)) : nullptr;
    uint8_t* keptMask = maskBytes ? static_cast<uint8_t*>(malloc(maskBytes)) : nullptr;
    // If malloc failed, the copy and its restoration are both skipped and the placing still goes
    // on.
    if (keptPix && px->cellUndoPixels) memcpy(keptPix, px->cellUndoPixels, pixBytes);
    if (keptMask && px->cellUndoMask) memcpy(keptMask, px->cellUndoMask, maskBytes);
    for (int i = 0; i < px->floatH; ++i)
        for (int j = 0; j < px->floatW; ++j) {
            const int64_t x = int64_t{px->originCol} + a + j, y = int64_t{px->originRow} + b + i;
            // Visible cells were already written by placeRegion, and pixels past the image's edges
            // have nowhere to go and are dropped.
            if (cl.in(a + j, b + i) || x < 0 || y < 0 || x >= d->width || y >= d->height) continue;
            const size_t k =
                static_cast<size_t>(i) * static_cast<size_t>(px->floatW) + static_cast<size_t>(j);
            if (isColor(px)) {
                if (!px->floatMask || !px->floatMask[k]) continue;
                // Colour images hold a byte for each pixel and, if there is a mask plane, a bit
                // that must be set as well for the pixel to be opaque. A transparent region pixel
                // touches neither.
                d->pixels[y * d->rowbytes + x] = px->floatPixels[k];
                if (d->mask) setBit(d->mask + y * d->maskrowbytes, x, 1);
            } else {
                setBit(d->pixels + y * d->rowbytes, x, px->floatPixels[k] != 0);
            }
            // No cell stands for this pixel, so it is painted in the image pane alone.
            paintPixel(gfx, px, a + j, b + i, k, false);
        }
    inCells(gfx, px);
    if (keptPix && px->cellUndoPixels) memcpy(px->cellUndoPixels, keptPix, pixBytes);
    if (keptMask && px->cellUndoMask) memcpy(px->cellUndoMask, keptMask, maskBytes);
    free(keptPix);
    free(keptMask);
    px->flags |= PXF_MODIFIED;
}

// The press anchors the band at the cell's corner and readies the outline pen.
void startBand(PixedState* px, int c, int r) {
    // Anchor and current corner start equal, in window pels. settleRegion divides the anchor by
    // the pitch to get its cell back, which is exact because it is a whole number of cells from
    // gridX.
    px->bandAnchorX = px->bandCurX = c * pitchX(px) + px->gridX;
    px->bandAnchorY = px->bandCurY = r * pitchY(px) + px->gridY;
    outlineSettings(px);
    px->drawAttr.pathFlags |= kGrabFlag;
}

// A move redraws the band (XOR rubs the old one out) so that it covers the cell under the mouse.
void trackBand(GFX* gfx, PixedState* px, int c, int r) {
    const int p = pitchX(px), q = pitchY(px);
    // The flag tells whether a band is on the screen. On the first move there is none, and drawing
    // the old rectangle would leave a mark instead of removing one.
    if (px->flags & PXF_RUBBER_BAND)
        pxRect(gfx, px, px->bandAnchorX, px->bandAnchorY, px->bandCurX, px->bandCurY);
    px->flags |= PXF_RUBBER_BAND;
    px->bandCurX = c * p + px->gridX;
    // Pulled right, the far edge must pass the mouse's cell: with gridX 0, pitch 10, anchor 20 and
    // the mouse in column 5, the corner is 50 + 10 = 60. Pulled left to column 1 the corner 10 is
    // already the outer edge. Rows work alike.
    if (px->bandCurX > px->bandAnchorX) px->bandCurX += p;
    px->bandCurY = r * q + px->gridY;
    if (px->bandCurY > px->bandAnchorY) px->bandCurY += q;
    pxRect(gfx, px, px->bandAnchorX, px->bandAnchorY, px->bandCurX, px->bandCurY);
}

// The release fixes the region as the cells between the anchor and the release, whichever way
// the band was pulled.
void settleRegion(GFX* gfx, PixedState* px, int c, int r) {
    const int p = pitchX(px), q = pitchY(px);
    // The tracked band is rubbed out and then drawn again, so one outline is left standing after
    // the release; if no move came there is nothing to rub out.
    if (px->flags & PXF_RUBBER_BAND)
        pxRect(gfx, px, px->bandAnchorX, px->bandAnchorY, px->bandCurX, px->bandCurY);
    outlineSettings(px);
    pxRect(gfx, px, px->bandAnchorX, px->bandAnchorY, px->bandCurX, px->bandCurY);
    const int a = (px->bandAnchorX - px->gridX) / p, ar = (px->bandAnchorY - px->gridY) / q;
    // Anchor column 5 and release column 2 give floatCol 2 and floatW 3 + 1 = 4, the same as a
    // pull from 2 to 5. A release in the anchor's own cell gives a 1 x 1 region.
    px->floatCol = std::min(a, c);
    px->floatW = abs(c - a) + 1;
    // From here on the anchor is the region's top-left corner whichever way the band went;
    // pictureRegion takes its picture from there.
    px->bandAnchorX = px->floatCol * p + px->gridX;
    px->floatRow = std::min(ar, r);
    px->floatH = abs(r - ar) + 1;
    px->bandAnchorY = px->floatRow * q + px->gridY;
}

// The window system takes a picture of the region over the cells, and over the image pane when
// the region shows there, to move while it is dragged.
PaneView pictureRegion(GFX* gfx, PixedState* px) {
    // A 4 x 5 region at pitch 10 gives a size of 40 x 50 pels. Zeroing matters for word 0 too:
    // PXdragRegion passes it to setRegionToBG, which paints the hole only if it is 0.
    int32_t* w = px->cellRegion.words;
    memset(w, 0, sizeof px->cellRegion.words);
    w[3] = px->floatW * pitchX(px);
    w[4] = px->floatH * pitchY(px);
    w[5] = px->cellPane.x0;
    w[6] = px->cellPane.y0;
    w[7] = px->cellPane.x1 - px->cellPane.x0;
    w[8] = px->cellPane.y1 - px->cellPane.y0;
    w[9] = px->bandAnchorX;
    w[10] = px->bandAnchorY;
    w[11] = w[3];
    w[12] = w[4];
    KvMoveRegion(gfx->shell, 0, px->bandAnchorX, px->bandAnchorY, w);
    const PaneView v = paneView(px);
    if (paneShown(px, v)) {
        int32_t* iw = px->imageRegion.words;
        memset(iw, 0, sizeof px->imageRegion.words);
        iw[3] = v.w;
        iw[4] = v.h;
        // The image pane's picture is bounded by the part of the pane that the visible cells stand
        // for, at one pel a cell, not by the whole pane.
        iw[5] = px->imagePane.x0 + px->originCol - px->paneScrollX;
        iw[6] = px->imagePane.y0 + px->originRow - px->paneScrollY;
        iw[7] = px->visCols;
        iw[8] = px->visRows;
        iw[9] = v.x;
        iw[10] = v.y;
        iw[11] = v.w;
        iw[12] = v.h;
        KvMoveRegion(gfx->shell, 0, v.x, v.y, iw);
    }
    // Handed back so that abandonGrab ends the image pane's picture just when one was taken.
    return v;
}

// Nothing could be lifted: the cells stay whole and the pictures go.
void abandonGrab(GFX* gfx, PixedState* px, const PaneView& v) {
    // Called before any cell is lifted, so there are no pixels to put back. One of the two buffers
    // may have been allocated; freeRegion releases it.
    KvMoveRegion(gfx->shell, 2, 0, 0, px->cellRegion.words);
    if (paneShown(px, v)) KvMoveRegion(gfx->shell, 2, 0, 0, px->imageRegion.words);
    pxRect(gfx, px, px->bandAnchorX, px->bandAnchorY, px->bandCurX, px->bandCurY);
    freeRegion(gfx, px);
    px->flags &= ~PXF_RUBBER_BAND;
    px->drawAttr.rasterOp = PX_FN_COPY;
    px->toolState = PX_STATE_REGION_SELECT;
}

// Colour cells: each opaque pixel is lifted with its mask bit and leaves the background colour,
// or a hole when the foreground is transparent.
void liftColorCells(GFX* gfx, PixedState* px) {
    const CellAccess cl = cells(px);
    // Kept because the background is made the current colour for the lift; the last line sets it
    // back.
    const int fg = px->fgColor;
    setPixedColor(gfx, px, px->bgColor);
    // Read after the background became the current colour, so the flag speaks of the background: a
    // transparent one gives 0 and clears the mask bits behind the region.
    const int hole = (px->flags & PXF_FG_TRANSPARENT) ? 0 : 1;
    for (int i = 0; i < px->floatH; ++i)
        for (int j = 0; j < px->floatW; ++j) {
            const int cc = px->floatCol + j, rr = px->floatRow + i;
            const size_t k =
                static_cast<size_t>(i) * static_cast<size_t>(px->floatW) + static_cast<size_t>(j);
            uint8_t* pix = cl.in(cc, rr) ? cl.pixByte(cc, rr) : nullptr;
            // A pixel outside the cells keeps the 0 that PXgrabRegion put in its mask byte, so it
            // counts as transparent and is never placed.
            if (!pix) continue;
            px->floatPixels[k] = *pix;
            px->floatMask[k] = static_cast<uint8_t>(cl.mask(cc, rr));
            // A transparent pixel is recorded as such but its cell is left as it was, colour byte
            // included.
            if (px->floatMask[k]) {
                *pix = static_cast<uint8_t>(px->bgColor);
                cl.setMask(cc, rr, hole);
            }
        }
    setPixedColor(gfx, px, fg);
}

// Mono cells: each bit is lifted and cleared behind.
void liftMonoCells(PixedState* px) {
    const CellAccess cl = cells(px);
    for (int i = 0; i < px->floatH; ++i)
        for (int j = 0; j < px->floatW; ++j) {
            const int cc = px->floatCol + j, rr = px->floatRow + i;
            if (!cl.in(cc, rr)) continue;
            const size_t k =
                static_cast<size_t>(i) * static_cast<size_t>(px->floatW) + static_cast<size_t>(j);
            // Each bit takes a whole byte, 0 or 1, so mono and colour regions share the index k.
            // The mask stays zero and is not consulted for mono.
            px->floatPixels[k] = static_cast<uint8_t>(cl.monoBit(cc, rr));
            cl.setMonoBit(cc, rr, 0);
        }
}

}  // namespace

// One call for the press, one for each move and one for the release, with c and r as visible
// cells. The press must come first, since the later calls measure from its anchor. The pixels are
// lifted at the release.
void PXgrabRegion(GFX* gfx, PixedState* px, int press, int release, int c, int r) {
    if (!px || !pxImage(px)) return;
    if (press) {
        startBand(px, c, r);
        return;
    }
    if (!release) {
        trackBand(gfx, px, c, r);
        return;
    }
    settleRegion(gfx, px, c, r);
    const PaneView v = pictureRegion(gfx, px);

    const size_t n = static_cast<size_t>(px->floatW) * static_cast<size_t>(px->floatH);
    // Buffers of an earlier region go first, so a new grab does not leak them.
    freeRegion(gfx, px);
    px->floatPixels = static_cast<uint8_t*>(gloc(gfx, n));
    px->floatMask = static_cast<uint8_t*>(gloc(gfx, n));
    if (!px->floatPixels || !px->floatMask) {
        abandonGrab(gfx, px, v);
        return;
    }
    memset(px->floatMask, 0, n);
    // The hole is painted later, at the drag's press, and must take the background of the grab
    // even if bgColor has changed by then.
    px->regionBgColor = px->bgColor;
    // The lift changes the buffers but draws nothing and does not mark the cells dirty; the screen
    // keeps showing the pixels until a drag uncovers the hole.
    if (isColor(px))
        liftColorCells(gfx, px);
    else
        liftMonoCells(px);
    px->flags &= ~PXF_RUBBER_BAND;
    px->drawAttr.rasterOp = PX_FN_COPY;
    px->toolState = PX_STATE_REGION_FLOATS;
}

void PXdragRegion(GFX* gfx, PixedState* px, int press, int release, int c, int r) {
    if (!px || !pxImage(px)) return;
    // grabCol and grabRow are the mouse's offset inside the region, so nc, nr is the region's new
    // top-left cell: mouse column 7 with grabCol 1 gives 6.
    const int nc = c - px->grabCol, nr = r - px->grabRow;
    if (release) {
        if (px->floatPixels) {
            // The region lands where the last press or move put it; the release's own cell is
            // ignored. After a move to (6, 5), a release at (9, 9) still gives (6, 5).
            px->floatCol = px->bandCurX;
            px->floatRow = px->bandCurY;
            px->flags |= PXF_CELLS_DIRTY;
        }
        px->toolState = PX_STATE_REGION_FLOATS;
        // The drag's press took every mouse point; the release gives the usual handling back.
        KvNoteAllMousePoints = 1;
        // Runs after floatCol and floatRow have changed, so the outline appears at the new place,
        // and it sets the raster operation back to copying.
        PXflashRegion(gfx, px, 0);
        return;
    }
    // During a drag these hold cell numbers, not window pels as they do while the band is pulled.
    px->bandCurX = nc;
    px->bandCurY = nr;
    const int x = nc * pitchX(px) + px->gridX, y = nr * pitchY(px) + px->gridY;
    // floatCol and floatRow stay put until the release, so at every step this describes the place
    // the region was dragged from.
    const PaneView v = paneView(px);
    if (press) {
        px->toolState = PX_STATE_REGION_DRAGGED;
        // The outline is taken off before the hole is painted; done the other way round, the
        // exclusive or would mark the fresh background.
        PXflashRegion(gfx, px, 2);
        KvNoteAllMousePoints = 0;
        setRegionToBG(gfx, px, px->cellRegion.words[0], px->imageRegion.words[0], v.h, v.w);
    }
    // Needed again on the press, because PXflashRegion has just gone back to copying.
    outlineSettings(px);
    KvMoveRegion(gfx->shell, 1, x, y, px->cellRegion.words);
    if (paneShown(px, v))
        KvMoveRegion(gfx->shell, 1, px->imagePane.x0 - px->paneScrollX + px->originCol + nc,
                     px->imagePane.y0 - px->paneScrollY + px->originRow + nr, px->imageRegion.words);
}

void setRegionToBG(GFX* gfx, PixedState* px, int cellWord, int imageWord, int visH, int visW) {
    if (!px || !pxImage(px)) return;
    // Cuts off what lies left of or above the view: floatCol -2 with floatW 5 leaves x0 = 0 and w
    // = 3. The right and bottom are cut in the fills below.
    const int x0 = std::max(px->floatCol, 0), y0 = std::max(px->floatRow, 0);
    const int w = px->floatCol < 0 ? px->floatW + px->floatCol : px->floatW;
    const int h = px->floatRow < 0 ? px->floatH + px->floatRow : px->floatH;
    if (w <= 0 || h <= 0) return;
    const int fg = px->fgColor;
    setPixedColor(gfx, px, px->regionBgColor);
    // As in liftColorCells, the flag is read once the region's background is the current colour,
    // so a transparent background clears the cells instead of filling them.
    const int fn = (px->flags & PXF_FG_TRANSPARENT) ? PX_FN_CLEAR : PX_FN_COPY;
    const bool visible = x0 < px->visCols && y0 < px->visRows;
    if (cellWord == 0 && visible) {
        // Cells that touch can be filled as one rectangle. Spaced ones are filled singly so that
        // the grid between them survives.
        if (px->cellFillW == pitchX(px) && px->cellFillH == pitchY(px)) {
            pxFill(gfx, px, cellX(px, x0), cellY(px, y0), std::min(w, px->visCols - x0) * px->cellFillW,
                   std::min(h, px->visRows - y0) * px->cellFillH, fn, 1);
        } else {
            for (int i = 0; i < h && y0 + i < px->visRows; ++i)
                for (int j = 0; j < w && x0 + j < px->visCols; ++j)
                    pxFill(gfx, px, cellX(px, x0 + j), cellY(px, y0 + i), px->cellFillW, px->cellFillH, fn,
                           1);
        }
    }
    if (magnified(px) && imageWord == 0 && visH > 0 && visW > 0 && visible)
        pxFill(gfx, px, paneX(px, x0), paneY(px, y0), std::min(w, px->visCols - x0),
               std::min(h, px->visRows - y0), fn, 1);
    setPixedColor(gfx, px, fg);
}

// a, b is the visible cell for the region's top-left pixel and may be negative. The region is
// neither freed nor ended here; terminateRegionMode does that.
void placeRegion(GFX* gfx, PixedState* px, int a, int b) {
    if (!px || !pxImage(px) || !px->floatPixels) return;
    gSetHourglass(gfx);
    const int fg = px->fgColor;
    const CellAccess cl = cells(px);
    for (int i = 0; i < px->floatH; ++i)
        for (int j = 0; j < px->floatW; ++j) {
            const int c = a + j, r = b + i;
            if (!cl.in(c, r)) continue;
            const size_t k =
                static_cast<size_t>(i) * static_cast<size_t>(px->floatW) + static_cast<size_t>(j);
            if (isColor(px)) {
                // Skipping transparent pixels leaves what lies beneath them in place, both on the
                // screen and in the cells.
                if (!px->floatMask || !px->floatMask[k]) continue;
                paintPixel(gfx, px, c, r, k, true);
                if (uint8_t* pix = cl.pixByte(c, r)) *pix = px->floatPixels[k];
                cl.setMask(c, r, 1);
            } else {
                paintPixel(gfx, px, c, r, k, true);
                cl.setMonoBit(c, r, px->floatPixels[k] != 0);
            }
        }
    px->flags |= PXF_CELLS_DIRTY;
    placeOutside(gfx, px, a, b);
    setPixedColor(gfx, px, fg);
    // Set again because placeOutside may have written the cells back and read them anew; the flag
    // must stand on return either way.
    px->flags |= PXF_CELLS_DIRTY;
}

// Paints without touching the cell buffers, so a repaint shows the region while it goes on
// floating.
void drawRegion(GFX* gfx, PixedState* px, int a, int b) {
    if (!px || !pxImage(px) || !px->floatPixels) return;
    const int fg = px->fgColor;
    const CellAccess cl = cells(px);
    for (int i = 0; i < px->floatH; ++i)
        for (int j = 0; j < px->floatW; ++j)
            if (cl.in(a + j, b + i))
                paintPixel(gfx, px, a + j, b + i,
                           static_cast<size_t>(i) * static_cast<size_t>(px->floatW) + static_cast<size_t>(j),
                           true);
    setPixedColor(gfx, px, fg);
}

// Each call toggles the outline: the first shows it, the next removes it, provided the region's
// place, its size and the pitch are the same. The last argument is not used.
void PXflashRegion(GFX* gfx, PixedState* px, int) {
    if (!px) return;
    const int p = pitchX(px), q = pitchY(px);
    const int x0 = px->floatCol * p + px->gridX, y0 = px->floatRow * q + px->gridY;
    const int w = px->floatW * p, h = px->floatH * q;
    int rx0 = x0, ry0 = y0, rx1 = x0 + w - 1, ry1 = y0 + h - 1;
    // The edges follow the pitch. For a region 2 cells wide at column 2 with gridX 0, pitch 5
    // gives 10 to 19, pitch 8 gives 15 to 31, and pitch 10 gives 20 to 40.
    if (p >= 6 && q >= 6 && (p < 10 || q < 10)) {
        rx0 = x0 - 1;
        ry0 = y0 - 1;
        rx1 = x0 - 1 + w;
        ry1 = y0 - 1 + h;
    } else if (p >= 10 && q >= 10) {
        rx1 = x0 + w;
        ry1 = y0 + h;
    }
    // Keeps the outline inside the cell pane when part of the region has been dragged out of view.
    rx0 = std::max(rx0, px->cellPane.x0);
    ry0 = std::max(ry0, px->cellPane.y0);
    rx1 = std::min(rx1, px->cellPane.x1);
    ry1 = std::min(ry1, px->cellPane.y1);
    px->drawAttr.rasterOp = PX_FN_XOR;
    px->drawAttr.lineStyle = 2;
    px->drawAttr.lineWidth = 2;
    pxRect(gfx, px, rx0, ry0, rx1, ry1);
    px->drawAttr.lineStyle = 0;
    px->drawAttr.rasterOp = PX_FN_COPY;
}

// Does nothing when no region floats, so a second call is harmless. With place 0 the lifted pixels
// are discarded and the hole stays in the cells.
void terminateRegionMode(GFX* gfx, PixedState* px, int place) {
    if (!px || !px->floatPixels) return;
    // The moving pictures end before anything is painted, and the outline comes off before
    // placeRegion draws, since toggling it over new pixels would leave marks.
    KvMoveRegion(gfx->shell, 2, 0, 0, px->cellRegion.words);
    if (magnified(px)) KvMoveRegion(gfx->shell, 2, 0, 0, px->imageRegion.words);
    if (place) {
        PXflashRegion(gfx, px, 2);
        placeRegion(gfx, px, px->floatCol, px->floatRow);
    }
    freeRegion(gfx, px);
    px->toolState = PX_STATE_REGION_SELECT;
}
