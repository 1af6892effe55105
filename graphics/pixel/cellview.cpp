// The cell view of the pixel editor: where the cell pane and the image pane lie, the scroll
// bars of the image pane, zooming, and the cell buffers that hold the visible part of the image.
#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "core/kernel.h"
#include "core/memory.h"
#include "core/status.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "kv/interact.h"
#include "kv/toolkit.h"
#include "pixel/pixed.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

bool editing(GFX* gfx, PixedState* px) {
    return px && (gfx->modeFlags & MF_PIXEL_EDIT) && pxImage(px);
}

int atLeast0(int v) {
    return v < 0 ? 0 : v;
}

// Bytes of a cell row that holds n columns from column c, one bit each.
int bitRowBytes(int c, int n) {
    return n > 0 ? (c + n - 1) / 8 - c / 8 + 1 : 0;
}

uint8_t* resize(GFX* gfx, uint8_t* p, int rowBytes, int rows) {
    const size_t n = static_cast<size_t>(atLeast0(rowBytes)) * static_cast<size_t>(atLeast0(rows)) + 4;
    return static_cast<uint8_t*>(regloc(gfx, p, n));
}

// Copies cell rows between a plane and a buffer; a row that would reach past the plane's row
// (or a row outside the image) is cut to what lies inside.
void copyRows(uint8_t* plane, int planeRowBytes, int planeRows, uint8_t* cells, int cellRowBytes,
              int firstRow, int rows, int byteOffset, bool toCells) {
    if (!plane || !cells || cellRowBytes <= 0 || byteOffset < 0) return;
    const int n = std::min(cellRowBytes, planeRowBytes - byteOffset);
    if (n <= 0) return;
    for (int i = 0; i < rows; ++i) {
        const int row = firstRow + i;
        if (row < 0 || row >= planeRows) continue;
        uint8_t* img = plane + static_cast<size_t>(row) * static_cast<size_t>(planeRowBytes) + byteOffset;
        uint8_t* cell = cells + static_cast<size_t>(i) * static_cast<size_t>(cellRowBytes);
        if (toCells)
            memcpy(cell, img, static_cast<size_t>(n));
        else
            memcpy(img, cell, static_cast<size_t>(n));
    }
}

// The origin held inside the image, so that the cells never read past it.
void clampOrigin(PixedState* px) {
    px->originCol = std::clamp(px->originCol, 0, atLeast0(px->imageW - px->visCols));
    px->originRow = std::clamp(px->originRow, 0, atLeast0(px->imageH - px->visRows));
}

int thumbOf(int pane, int size) {
    const int w = std::min(pane, size);
    return size > 0
               ? static_cast<int>(std::min<int64_t>(int64_t{w} * PX_SCROLL_RANGE / size, PX_SCROLL_RANGE))
               : 0;
}

int positionOf(int& scroll, int pane, int size) {
    const int w = std::min(pane, size);
    if (scroll > size - w) scroll = size - w;
    return size > 0 ? atLeast0(static_cast<int>(int64_t{scroll} * PX_SCROLL_RANGE / size)) : 0;
}

// The scroll position a scroll-bar action asks for. It may lie past the bar's range: a page step
// at the end of the image stores a position above it, and the pane scroll is held by fixOffs.
// Negative ones are 0; the sum is taken in 64 bits and held to an int, so that no run of steps
// and no value from the thin client overflows.
int stepped(int current, int kind, int value) {
    int64_t p = current;
    switch (kind) {
        case SCROLL_LINE_ON:
            p += PX_SCROLL_LINE;
            break;
        case SCROLL_LINE_BACK:
            p -= PX_SCROLL_LINE;
            break;
        case SCROLL_PAGE_ON:
            p += PX_SCROLL_PAGE;
            break;
        case SCROLL_PAGE_BACK:
            p -= PX_SCROLL_PAGE;
            break;
        case SCROLL_TO_VALUE:
            p = value;
            break;
        default:
            return current;
    }
    return static_cast<int>(std::clamp<int64_t>(p, 0, INT32_MAX));
}

// The image column or row a scroll position stands for, in 64 bits: position times size passes
// 32 bits for images wider than 16777 pixels. Past the image it is the image's size; fixOffs
// then holds it to the last pane.
int paneScrollOf(int position, int size) {
    return static_cast<int>(std::min<int64_t>(int64_t{position} * size / PX_SCROLL_RANGE, size));
}

// The pitch after a zoom step: at least 1, since the layout divides by it and a pitch of 0 or
// less gives negative cell counts and buffer sizes; at most the pitch of the largest zoom the
// percent holds, so that the sums of pitches and positions stay within an int.
int heldPitch(int pitch, int d) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{pitch} + d, PX_PITCH_MIN, PX_PITCH_MAX));
}

bool fits16(int v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

}  // namespace

void calcSubWindows(GFX* gfx, PixedState* px) {
    if (!pxImage(px)) return;
    short wm = 0, hm = 0;
    TmInq(WindowIdFromShellWidget(gfx->shell), nullptr, nullptr, &wm, &hm, nullptr, nullptr, nullptr,
          nullptr);
    PXmilToPel(gfx, wm, hm, &px->winW, &px->winH);
    const int W = px->winW, H = px->winH;
    const int p = std::max(px->pitchX, 1), q = std::max(px->pitchY, 1);
    const int mx = px->marginX, my = px->marginY, gx = px->gapX, gy = px->gapY;
    const int iw = px->imageW, ih = px->imageH;
    px->flags &= ~PXF_WHOLE_IMAGE;
    if (px->flags & PXF_MAGNIFIED) {
        const int pw = atLeast0(std::min((W - 3 * gx) / 2 - mx, iw));
        int cw = atLeast0(W - 3 * gx - pw - mx);
        px->visCols = atLeast0((cw - 1) / p);
        if (px->visCols > iw) {
            px->visCols = iw;
            cw = (iw + 1) * p;
            px->flags |= PXF_WHOLE_IMAGE;
        }
        const int ph = atLeast0(std::min(H - 3 * gy - my, ih));
        int ch = atLeast0(H - 3 * gy);
        px->visRows = atLeast0((ch - 1) / q);
        if (px->visRows > ih) {
            px->visRows = ih;
            ch = (ih + 1) * q;
            px->flags |= PXF_WHOLE_IMAGE;
        }
        const int L = (W - cw - pw - mx) / 3;
        px->cellPane = PxRect{L, (H - gy - ch) / 2, L + cw, 0};
        px->cellPane.y1 = px->cellPane.y0 + ch;
        px->imagePane.x1 = W - L;
        px->imagePane.x0 = px->imagePane.x1 - pw;
        px->imagePane.y0 = (px->cellPane.y1 - ph - my) / 2 + my;
        px->imagePane.y1 = px->imagePane.y0 + ph;
    } else {
        int w = atLeast0(std::min(W - 6 * gx - 2 * mx, iw));
        int h = atLeast0(std::min(H - 3 * gy - my, ih));
        px->visCols = w / p;
        if (px->visCols > iw) {
            px->visCols = iw;
            w = iw * p;
            px->flags |= PXF_WHOLE_IMAGE;
        }
        px->visRows = h / q;
        if (px->visRows > ih) {
            px->visRows = ih;
            h = ih * q;
            px->flags |= PXF_WHOLE_IMAGE;
        }
        px->cellPane.x0 = (W - w) / 2;
        px->cellPane.x1 = px->cellPane.x0 + w;
        px->cellPane.y0 = (H - gy - h) / 2;
        px->cellPane.y1 = px->cellPane.y0 + h;
        px->imagePane = px->cellPane;
    }
    setThumb(gfx, px);
    PXModifyWin(gfx, px);
}

PxRect pxMagnifiedCellPane(const PixedState* px) {
    const int W = px->winW, H = px->winH;
    const int p = std::max(px->pitchX, 1), q = std::max(px->pitchY, 1);
    const int mx = px->marginX, gx = px->gapX, gy = px->gapY;
    const bool whole = px->flags & PXF_WHOLE_IMAGE;
    const int pw = atLeast0(std::min((W - 3 * gx) / 2 - mx, px->imageW));
    int cw = atLeast0(W - 3 * gx - pw - mx);
    if (whole && px->visCols == px->imageW) cw = (px->visCols + 1) * p;
    int ch = atLeast0(H - 3 * gy);
    if (whole && px->visRows == px->imageH) ch = (px->visRows + 1) * q;
    const int L = (W - cw - pw - mx) / 3, T = (H - gy - ch) / 2;
    return PxRect{L, T, L + cw, T + ch};
}

void setThumb(GFX* gfx, PixedState* px) {
    const int pw = px->imagePane.x1 - px->imagePane.x0, ph = px->imagePane.y1 - px->imagePane.y0;
    gfx->winDesc.hScrollMax = thumbOf(pw, px->imageW);
    gfx->winDesc.hScroll = positionOf(px->paneScrollX, pw, px->imageW);
    gfx->winDesc.vScrollMax = thumbOf(ph, px->imageH);
    gfx->winDesc.vScroll = positionOf(px->paneScrollY, ph, px->imageH);
    KvSetHScrollMax(gfx->shell, PX_SCROLL_RANGE, 0);
    KvSetVScrollMax(gfx->shell, PX_SCROLL_RANGE, 0);
}

void PXModifyWin(GFX* gfx, PixedState*) {
    TmModify(gfx->shell, &gfx->winDesc, nullptr);
}

void fixOffs(GFX*, PixedState* px, int paneW, int paneH) {
    const auto fix = [](int& scroll, int pane, int size) {
        if (scroll < 0)
            scroll = 0;
        else if (scroll + pane > size)
            scroll = atLeast0(scroll - (scroll + pane - size));
    };
    fix(px->paneScrollX, paneW, px->imageW);
    fix(px->paneScrollY, paneH, px->imageH);
}

void PXdoThumbRow(GFX* gfx, int hKind, int hValue, int vKind, int vValue) {
    PixedState* px = gfx->pixed;
    if (!editing(gfx, px)) return;
    terminateRegionMode(gfx, px, 1);
    locationBox(gfx, px);
    gSetHourglass(gfx);
    outCells(gfx, px);
    if (hKind) {
        const int pos = stepped(gfx->winDesc.hScroll, hKind, hValue);
        px->paneScrollX = paneScrollOf(pos, px->imageW);
        gfx->winDesc.hScroll = pos;
    }
    if (vKind) {
        const int pos = stepped(gfx->winDesc.vScroll, vKind, vValue);
        px->paneScrollY = paneScrollOf(pos, px->imageH);
        gfx->winDesc.vScroll = pos;
    }
    fixOffs(gfx, px, px->imagePane.x1 - px->imagePane.x0, px->imagePane.y1 - px->imagePane.y0);
    PXModifyWin(gfx, px);
    drawPixedImage(gfx, px);
    locationBox(gfx, px);
}

void PXdoSizeRow(GFX* gfx, PixedState* px, int d) {
    if (!editing(gfx, px)) return;
    locationBox(gfx, px);
    outCells(gfx, px);
    px->originCol += px->visCols / 2;
    px->originRow += px->visRows / 2;
    px->pitchX = heldPitch(px->pitchX, d);
    px->pitchY = heldPitch(px->pitchY, d);
    const bool wasPlain = (px->flags & PXF_WHOLE_IMAGE) || !(px->flags & PXF_MAGNIFIED);
    if (px->pitchX > 1 || px->pitchY > 1)
        px->flags |= PXF_MAGNIFIED;
    else
        px->flags &= ~PXF_MAGNIFIED;
    calcSubWindows(gfx, px);
    px->originCol -= px->visCols / 2;
    px->originRow -= px->visRows / 2;
    locationBox(gfx, px);
    inCells(gfx, px);
    if (d != 0 && !wasPlain && !(px->flags & PXF_WHOLE_IMAGE) && (px->flags & PXF_MAGNIFIED)) {
        drawCells(gfx, px);
    } else {
        PXdrawWindow(gfx, 0);
        if (d == 0) setStroke(gfx, 0, 0, nullptr);
    }
}

void pxLarger(GFX* gfx, PixedState* px) {
    if (!editing(gfx, px)) return;
    terminateRegionMode(gfx, px, 1);
    if (px->pitchX + 2 <= PX_LARGER_MAX && px->pitchY + 2 <= PX_LARGER_MAX) {
        // Held to the largest percent pxGetRez can give in tenths.
        px->resolution = px->resolution >= 200 ? std::min(px->resolution, PX_PERCENT_MAX - 200) + 200 : 200;
        PXdoSize(gfx, px, 2);
    }
    textMsg(gfx, nullptr);
}

void pxSmaller(GFX* gfx, PixedState* px) {
    if (!editing(gfx, px)) return;
    terminateRegionMode(gfx, px, 1);
    if (px->pitchX - 2 >= 2 && px->pitchY - 2 >= 2) {
        px->resolution = px->resolution > 200 ? px->resolution - 200 : 100;
        PXdoSize(gfx, px, -2);
    }
    textMsg(gfx, nullptr);
}

void pxSetRez(GFX* gfx, PixedState* px, int value) {
    if (!editing(gfx, px)) return;
    // The percent need not be a multiple of 100 and has no upper bound; PXdoSize holds the pitch
    // that a run of such steps may drift to.
    const int percent = std::max(value / 10, 100);
    terminateRegionMode(gfx, px, 1);
    const int d = static_cast<int>((int64_t{percent} - px->resolution) / 100);
    if (d != 0) PXdoSize(gfx, px, d);
    px->resolution = percent;
    textMsg(gfx, nullptr);
}

void inCells(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (!d) return;
    clampOrigin(px);
    px->prevPixRowBytes = px->pixRowBytes;
    px->prevPixBitOff = px->pixBitOff;
    px->prevMaskRowBytes = px->maskRowBytes;
    px->prevMaskBitOff = px->maskBitOff;
    const bool color = px->flags & PXF_COLOR;
    const int c = px->originCol, n = atLeast0(px->visCols), rows = atLeast0(px->visRows);
    if (color) {
        px->pixRowBytes = n;
        px->pixBitOff = 0;
        px->maskRowBytes = bitRowBytes(c, n);
        px->maskBitOff = c % 8;
    } else {
        px->pixRowBytes = bitRowBytes(c, n);
        px->pixBitOff = c % 8;
        px->maskRowBytes = 0;
        px->maskBitOff = 0;
    }
    const int cur = px->curCells & 1;
    px->pixCells[cur] = resize(gfx, px->pixCells[cur], px->pixRowBytes, rows);
    px->pixCellBytes[cur] = px->pixCells[cur] ? px->pixRowBytes * rows : 0;
    px->cellUndoPixels = resize(gfx, px->cellUndoPixels, px->pixRowBytes, rows);
    const int pixOffset = color ? c : c / 8;
    copyRows(d->pixels, d->rowbytes, d->height, px->pixCells[cur], px->pixRowBytes, px->originRow, rows,
             pixOffset, true);
    copyRows(d->pixels, d->rowbytes, d->height, px->cellUndoPixels, px->pixRowBytes, px->originRow, rows,
             pixOffset, true);
    if (color) {
        px->maskCells[cur] = resize(gfx, px->maskCells[cur], px->maskRowBytes, rows);
        px->maskCellBytes[cur] = px->maskCells[cur] ? px->maskRowBytes * rows : 0;
        px->cellUndoMask = resize(gfx, px->cellUndoMask, px->maskRowBytes, rows);
        copyRows(d->mask, d->maskrowbytes, d->height, px->maskCells[cur], px->maskRowBytes, px->originRow,
                 rows, c / 8, true);
        copyRows(d->mask, d->maskrowbytes, d->height, px->cellUndoMask, px->maskRowBytes, px->originRow, rows,
                 c / 8, true);
    }
    px->flags &= ~PXF_CELLS_DIRTY;
}

void outCells(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (!d || !(px->flags & PXF_CELLS_DIRTY)) return;
    gSetHourglass(gfx);
    const bool color = px->flags & PXF_COLOR;
    const int cur = px->curCells & 1, rows = atLeast0(px->visRows), c = px->originCol;
    // Whole bytes go back: the bits beside the visible columns were read with them unchanged.
    copyRows(d->pixels, d->rowbytes, d->height, px->pixCells[cur], px->pixRowBytes, px->originRow, rows,
             color ? c : c / 8, false);
    if (color)
        copyRows(d->mask, d->maskrowbytes, d->height, px->maskCells[cur], px->maskRowBytes, px->originRow,
                 rows, c / 8, false);
    px->flags &= ~PXF_CELLS_DIRTY;
    px->flags |= PXF_MODIFIED;
    PXScaleImage(gfx, px);
}

void initCells(GFX* gfx, PixedState* px) {
    if (!pxImage(px)) return;
    locationBox(gfx, px);
    inCells(gfx, px);
    const int cur = px->curCells & 1, other = cur ^ 1, rows = atLeast0(px->visRows);
    const size_t pixBytes = static_cast<size_t>(px->pixRowBytes) * static_cast<size_t>(rows) + 4;
    px->pixCells[other] = resize(gfx, px->pixCells[other], px->pixRowBytes, rows);
    px->pixCellBytes[other] = px->pixCells[other] ? px->pixRowBytes * rows : 0;
    if (px->pixCells[other] && px->pixCells[cur]) memcpy(px->pixCells[other], px->pixCells[cur], pixBytes);
    if (px->flags & PXF_COLOR) {
        const size_t maskBytes = static_cast<size_t>(px->maskRowBytes) * static_cast<size_t>(rows) + 4;
        px->maskCells[other] = resize(gfx, px->maskCells[other], px->maskRowBytes, rows);
        px->maskCellBytes[other] = px->maskCells[other] ? px->maskRowBytes * rows : 0;
        if (px->maskCells[other] && px->maskCells[cur])
            memcpy(px->maskCells[other], px->maskCells[cur], maskBytes);
    }
}

void scrollCells(GFX* gfx, PixedState* px, int dc, int dr, int adc, int adr) {
    if (!editing(gfx, px)) return;
    const int p = px->pitchX, q = px->pitchY;
    const int sx = px->gridX + (dc < 0 ? adc * p : 0);
    const int sy = px->gridY + (dr < 0 ? adr * q : 0);
    const int w = p * (px->visCols - adc), h = q * (px->visRows - adr);
    if (w > 0 && h > 0) pxBlit(gfx, px, sx, sy, w, h, sx + dc * p, sy + dr * q, 3);
    updateCells(gfx, px, 0, 0, px->visCols, px->visRows, 1);
}

void pxBlit(GFX* gfx, PixedState*, int sx, int sy, int w, int h, int dx, int dy, int function) {
    int msx, msy, mw, mh, mdx, mdy;
    PXpelToMil(gfx, sx, sy, &msx, &msy);
    PXpelToMil(gfx, w, h, &mw, &mh);
    PXpelToMil(gfx, dx, dy, &mdx, &mdy);
    for (int v : {msx, msy, mw, mh, mdx, mdy})
        if (!fits16(v)) {
            // The block copy takes 16-bit mils: a window beyond them is drawn afresh.
            PXdrawWindow(gfx, 0);
            return;
        }
    const auto s = [](int v) { return static_cast<short>(v); };
    const short rec[13] = {s(WindowIdFromShellWidget(gfx->shell)),
                           s(function),
                           s(mdx),
                           s(mdy),
                           s(mw),
                           s(mh),
                           0,
                           0,
                           32767,
                           32767,
                           s(msx),
                           s(msy),
                           0};
    TmBblt(rec);
}
