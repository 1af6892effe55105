// The pixel editor's crop: four handles beside the image pane set the crop box, dragging one
// echoes a line through the pointer, and the image is cut to the box when the edit is saved or
// kept.
#include <stddef.h>
#include <string.h>

#include <algorithm>

#include "core/extents.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "pixel/cells.h"
#include "pixel/pixel.h"
#include "pixel/pxdraw.h"

// The placement is handed to the window system in its own layout.
static_assert(sizeof(GPoint) == sizeof(KvPoint) && sizeof(transform) == sizeof(KvImageTrans));
// doCrop casts the image's transform to KvImageTrans and passes it to modify_trans, so the size
// and the place of the corner list must agree in both types.
static_assert(offsetof(transform, pts1) == offsetof(KvImageTrans, pts1));

namespace {

struct HandleSize {
    int w, h;
};
// Handles fill the margin less the 100-mil gap a stem crosses, an odd number of pels.
HandleSize handleSize(GFX* gfx, const PixedState* px) {
    // With a margin of 30 pels and a gap of 10 the difference 20 becomes 21, while a gap of 9
    // gives 21 as it is.
    int gx = 0, gy = 0;
    PXmilToPel(gfx, 100, 100, &gx, &gy);
    return HandleSize{(px->marginX - gx) | 1, (px->marginY - gy) | 1};
}

void line(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1) {
    pxLine(gfx, px, x0, y0, PX_LINE_ADD);
    pxLine(gfx, px, x1, y1, PX_LINE_ADD_DRAW);
}

// An empty box: no x is both at least -1 and below -1, so a press can never pick a hidden handle.
void hide(PxRect& box) {
    box = PxRect{-1, -1, -1, -1};
}

// Rounds a row's byte count up to a multiple of two: 3 becomes 4, 4 stays 4.
int evenUp(int n) {
    return (n + 1) / 2 * 2;
}

}  // namespace

// Draws a handle as a frame with an open arrow in it: 0 points left, 1 right, 2 up and 3 down. The
// drawing is exclusive or, so a second call with the same box, index and ink takes the handle off
// again.
void cBox(GFX* gfx, PixedState* px, const PxRect& b, int index) {
    if (!px) return;
    // The arrow keeps 2 pels from the box on each side: a box from 10 to 31 holds an arrow from 12
    // to 29.
    const int ix = b.x0 + 2, iy = b.y0 + 2, iw = b.x1 - b.x0 - 4, ih = b.y1 - b.y0 - 4;
    px->drawAttr.fillFore.transparent = 0;
    px->drawAttr.lineFore.transparent = 0;
    px->drawAttr.rasterOp = PX_FN_XOR;
    PxRect f = b;
    GPoint a[3];
    switch (index) {
        case 0:
            a[0] = {ix + iw, iy}, a[1] = {ix, iy + ih / 2}, a[2] = {ix + iw, iy + ih};
            break;
        case 1:
            // The box ends one past the last kept column, so the frame moves back by one to put
            // its right edge on that column. The bottom handle does the same with rows.
            f = PxRect{b.x0 - 1, b.y0, b.x1 - 1, b.y1};
            a[0] = {ix, iy}, a[1] = {ix + iw, iy + ih / 2}, a[2] = {ix, iy + ih};
            break;
        case 2:
            a[0] = {ix, iy + ih}, a[1] = {ix + iw / 2, iy}, a[2] = {ix + iw, iy + ih};
            break;
        default:
            f = PxRect{b.x0, b.y0 - 1, b.x1, b.y1 - 1};
            a[0] = {ix, iy}, a[1] = {ix + iw / 2, iy + ih}, a[2] = {ix + iw, iy};
            break;
    }
    pxRect(gfx, px, f.x0, f.y0, f.x1, f.y1);
    pxLine(gfx, px, a[0].x, a[0].y, PX_LINE_ADD);
    pxLine(gfx, px, a[1].x, a[1].y, PX_LINE_ADD);
    pxLine(gfx, px, a[2].x, a[2].y, PX_LINE_ADD_DRAW);
    // The raster operation does not stay at exclusive or, so a caller that goes on to draw a stem
    // must set it again.
    px->drawAttr.rasterOp = PX_FN_CLEAR;
}

// Places the handle and line of the first (0) or last (1) kept column. Mode -1 draws the handle
// with its stem in the top margin and records its box for the press test; with another mode and a
// line in view, only the line across the pane is drawn and the recorded box stays as it is.
void xCropBox(GFX* gfx, PixedState* px, const PxRect& rect, int hw, int hh, int index, int mode) {
    if (!px || index < 0 || index > 1) return;
    const int top = rect.y0 - px->marginY;
    int lineX, handleX;
    if (index == 0) {
        lineX = handleX = rect.x0 - px->paneScrollX + px->cropFirstCol;
        // At the image's edge the line stands one pel outside, so it covers no pixel of the image:
        // with the pane at 100 it is drawn at 99 while the handle stays at 100.
        if (px->cropFirstCol == 0) --lineX;
    } else {
        lineX = rect.x0 - px->paneScrollX + px->cropLastCol;
        // The handle ends on the last kept column and reaches inward from it: a line at 219 and a
        // width of 21 start it at 199.
        handleX = lineX - (hw - 1);
        if (px->cropLastCol == px->imageW - 1) ++lineX;
    }
    // Both column handles need room within the image: a width of 21 needs more than 42 columns,
    // otherwise neither is shown.
    bool shown = 2 * hw < px->imageW, lineShown = shown;
    // A handle reaching out of the pane is pinned to its edge. With the edge at 100, a line at 98
    // still keeps the handle but is not drawn itself, and a line at 97 hides both.
    if (handleX < rect.x0) {
        shown = shown && lineX >= rect.x0 - 2;
        lineShown = shown && lineX >= rect.x0;
        handleX = rect.x0;
    } else if (rect.x1 < handleX + hw) {
        // The pane's right edge is exclusive, so the same two pels of tolerance are x1 and x1 + 1.
        shown = shown && lineX < rect.x1 + 2;
        lineShown = shown && lineX < rect.x1;
        handleX = rect.x1 - hw;
    }
    px->drawAttr.rasterOp = PX_FN_XOR;
    if (mode != -1 && lineShown) {
        line(gfx, px, lineX, rect.y0, lineX, rect.y1 - 1);
        return;
    }
    PxRect& box = px->cropHandles[index];
    if (!shown) {
        hide(box);
        return;
    }
    box = PxRect{handleX, top, handleX + hw, top + hh};
    cBox(gfx, px, box, index);
    if (lineShown) {
        px->drawAttr.rasterOp = PX_FN_XOR;
        // The stem joins the handle to the pane across the gap that handleSize leaves in the
        // margin.
        line(gfx, px, lineX, top + hh, lineX, rect.y0 - 1);
    }
}

// The counterpart of xCropBox for the first (2) and last (3) kept row: the handles stand in the
// left margin, the stem runs rightward to the pane, and pinning and hiding follow the row line.
void yCropBox(GFX* gfx, PixedState* px, const PxRect& rect, int hw, int hh, int index, int mode) {
    if (!px || index < 2 || index > 3) return;
    const int left = rect.x0 - px->marginX;
    int lineY, handleY;
    if (index == 2) {
        lineY = handleY = rect.y0 - px->paneScrollY + px->cropFirstRow;
        if (px->cropFirstRow == 0) --lineY;
    } else {
        lineY = rect.y0 - px->paneScrollY + px->cropLastRow;
        handleY = lineY - (hh - 1);
        if (px->cropLastRow == px->imageH - 1) ++lineY;
    }
    bool shown = 2 * hh < px->imageH, lineShown = shown;
    if (handleY < rect.y0) {
        shown = shown && lineY >= rect.y0 - 2;
        lineShown = shown && lineY >= rect.y0;
        handleY = rect.y0;
    } else if (rect.y1 < handleY + hh) {
        shown = shown && lineY < rect.y1 + 2;
        lineShown = shown && lineY < rect.y1;
        handleY = rect.y1 - hh;
    }
    px->drawAttr.rasterOp = PX_FN_XOR;
    if (mode != -1 && lineShown) {
        line(gfx, px, rect.x0, lineY, rect.x1 - 1, lineY);
        return;
    }
    PxRect& box = px->cropHandles[index];
    if (!shown) {
        hide(box);
        return;
    }
    box = PxRect{left, handleY, left + hw, handleY + hh};
    cBox(gfx, px, box, index);
    if (lineShown) {
        px->drawAttr.rasterOp = PX_FN_XOR;
        line(gfx, px, left + hw, lineY, rect.x0 - 1, lineY);
    }
}

// Draws the crop marks in pairs: which 0 or 1 gives both column handles, 2 or 3 both row handles,
// -1 all four. With clear the margin is wiped first, since exclusive or over a handle still
// standing there would remove it.
void drawCrops(GFX* gfx, PixedState* px, int clear, int which, int mode) {
    if (!px || !pxImage(px)) return;
    const int fg = px->fgColor;
    // The handles and lines are drawn with exclusive or, so they take the foreground's ink every
    // time: the colour entries left by whatever was drawn last would bring them back in another
    // ink, and a second drawing would no longer take them off.
    setPixedColor(gfx, px, fg);
    const HandleSize hs = handleSize(gfx, px);
    const PxRect& r = px->imagePane;
    if (which == -1 || which == 0 || which == 1) {
        if (clear) pxFill(gfx, px, r.x0, r.y0 - px->marginY, r.x1 - r.x0 + 1, px->marginY, PX_FN_SET, 0);
        xCropBox(gfx, px, r, hs.w, hs.h, 0, mode);
        xCropBox(gfx, px, r, hs.w, hs.h, 1, mode);
    }
    if (which == -1 || which == 2 || which == 3) {
        if (clear) pxFill(gfx, px, r.x0 - px->marginX, r.y0, px->marginX, r.y1 - r.y0 + 1, PX_FN_SET, 0);
        yCropBox(gfx, px, r, hs.w, hs.h, 2, mode);
        yCropBox(gfx, px, r, hs.w, hs.h, 3, mode);
    }
    setPixedColor(gfx, px, fg);
}

// Runs a handle drag: phase 1 picks the handle, 2 and above move the echo, and anything lower
// releases it. The picked handle is kept in cropHandle between calls, and the crop edge changes
// only on release.
void PXdoCropAction(GFX* gfx, PixedState* px, int x, int y, int phase) {
    if (!px || !pxImage(px)) return;
    if (phase == 1) {
        // A press that hits nothing leaves -1 here, which makes the later phases of that drag
        // return without effect.
        px->cropHandle = -1;
        for (int i = 0; i < 4; ++i) {
            const PxRect& b = px->cropHandles[i];
            if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) {
                px->cropHandle = i;
                break;
            }
        }
        if (px->cropHandle < 0) return;
        const int h = px->cropHandle;
        setPixedColor(gfx, px, px->fgColor);  // the ink the handle was drawn in, so it goes
        cBox(gfx, px, px->cropHandles[h], h);
        setPixedClip(gfx, 0, 0, px->winW, px->winH);
        px->drawAttr.rasterOp = PX_FN_INVERT;
        px->drawAttr.fillFore.transparent = 0;
        px->drawAttr.lineFore.transparent = 0;
        // The echo may show in the pane and in the margin the dragged handle belongs to, but not
        // in the other margin.
        PxRect clip = px->imagePane;
        if (h < 2)
            clip.y0 -= px->marginY;
        else
            clip.x0 -= px->marginX;
        setPixedClip(gfx, clip.x0, clip.y0, clip.x1, clip.y1);
        // The ends lie a full window height or width to either side of the pointer, so the line
        // crosses the whole clip wherever the pointer is.
        GPoint ends[2];
        if (h < 2) {
            PXpelToMil(gfx, 0, -px->winH, &ends[0].x, &ends[0].y);
            PXpelToMil(gfx, 0, px->winH, &ends[1].x, &ends[1].y);
        } else {
            PXpelToMil(gfx, -px->winW, 0, &ends[0].x, &ends[0].y);
            PXpelToMil(gfx, px->winW, 0, &ends[1].x, &ends[1].y);
        }
        setStroke(gfx, STK_M_LINE, 0, ends);
        echoStroke(gfx, 1);
        return;
    }
    const int h = px->cropHandle;
    if (h < 0 || h > 3) return;
    if (phase >= 2) {
        echoStroke(gfx, 2);
        return;
    }
    px->flags |= PXF_MODIFIED;
    const PxRect& b = px->cropHandles[h];
    int v, lo, hi;
    if (h < 2) {
        // Reverses the placement in xCropBox: a pointer at 130 with the pane at 100 and a scroll
        // of 12 means column 42.
        v = x + px->paneScrollX - px->imagePane.x0;
        // The two edges stay at least two handle widths apart, so their handles do not overlap.
        // With a width of 21 and the last column at 119, the first can go no further than 77.
        const int d = 2 * (b.x1 - b.x0);
        lo = h == 0 ? 0 : px->cropFirstCol + d;
        hi = h == 0 ? px->cropLastCol - d : px->imageW - 1;
    } else {
        v = y + px->paneScrollY - px->imagePane.y0;
        const int d = 2 * (b.y1 - b.y0);
        lo = h == 2 ? 0 : px->cropFirstRow + d;
        hi = h == 2 ? px->cropLastRow - d : px->imageH - 1;
    }
    if (v < lo)
        v = lo;
    else if (v > hi)
        v = hi;
    echoStroke(gfx, 0);
    setStroke(gfx, STK_NONE, 0, nullptr);
    // Indexed by handle number, in the same order as cropHandles.
    int32_t* edge[4] = {&px->cropFirstCol, &px->cropLastCol, &px->cropFirstRow, &px->cropLastRow};
    *edge[h] = v;
    // Clearing the margins cuts away the location box's frame where it reaches into them: the
    // box is taken off first and shown again after, as around every change near it.
    {
        const ClipGuard clip(gfx);
        locationBox(gfx, px);
    }
    drawCrops(gfx, px, 1, -1, h);
    // The press narrowed the clip to the pane and one margin, while the handles of both margins
    // are redrawn here.
    setPixedClip(gfx, 0, 0, px->winW, px->winH);
    drawCrops(gfx, px, 1, -1, -1);
    drawCrops(gfx, px, 0, -1, 0);
    locationBox(gfx, px);
    // The pixels stay whole until doCrop runs, so a later drag can still move the edge back out.
    px->cropPending = 1;
}

// Cuts the image's planes and placement to the crop box, whose edges are inclusive. The new planes
// are built completely before the image is touched, so a failed allocation leaves it as it was.
void doCrop(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (!d || !d->pixels) return;
    const int c0 = px->cropFirstCol, c1 = px->cropLastCol, r0 = px->cropFirstRow, r1 = px->cropLastRow;
    // A box that is not a part of the image cuts nothing.
    if (c0 < 0 || r0 < 0 || c1 < c0 || r1 < r0 || c1 >= d->width || r1 >= d->height) return;
    const bool color = isColor(px) && d->depth > 1;
    const int cols = c1 - c0 + 1, rows = r1 - r0 + 1;
    // Colour takes a byte per pixel, mono a bit: 20 columns need 20 bytes in colour, and 3 rounded
    // up to 4 in mono.
    const int rowBytes = color ? evenUp(cols) : evenUp((cols + 7) / 8);
    const int maskRowBytes = color ? evenUp((cols + 7) / 8) : 0;
    auto* pixels =
        static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(rows) * static_cast<size_t>(rowBytes)));
    uint8_t* mask = nullptr;
    if (color)
        mask =
            static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(rows) * static_cast<size_t>(maskRowBytes)));
    if (!pixels || (color && !mask)) {
        gfree(gfx, pixels);
        gfree(gfx, mask);
        return;
    }
    // The loops below only set bits, so the planes must start at zero; this also clears the
    // padding at the row ends.
    memset(pixels, 0, static_cast<size_t>(rows) * static_cast<size_t>(rowBytes));
    if (mask) memset(mask, 0, static_cast<size_t>(rows) * static_cast<size_t>(maskRowBytes));
    // The leftmost pixel is the highest bit of its byte: column 10 is read from byte 1, shifted
    // right by 5.
    const auto bit = [](const uint8_t* row, int b) { return (row[b / 8] >> (7 - b % 8)) & 1; };
    for (int i = 0; i < rows; ++i) {
        const uint8_t* from = d->pixels + static_cast<size_t>(r0 + i) * static_cast<size_t>(d->rowbytes);
        uint8_t* to = pixels + static_cast<size_t>(i) * static_cast<size_t>(rowBytes);
        if (color) {
            memcpy(to, from + c0, static_cast<size_t>(cols));
            // An image without a mask plane is opaque, as it is drawn: its cut is opaque too.
            const uint8_t* mfrom =
                d->mask ? d->mask + static_cast<size_t>(r0 + i) * static_cast<size_t>(d->maskrowbytes) : nullptr;
            uint8_t* mto = mask + static_cast<size_t>(i) * static_cast<size_t>(maskRowBytes);
            for (int j = 0; j < cols; ++j)
                if (!mfrom || bit(mfrom, c0 + j))
                    mto[j / 8] = static_cast<uint8_t>(mto[j / 8] | (0x80 >> (j % 8)));
        } else {
            // Copied bit by bit because the first kept column need not start a byte: with c0 = 5,
            // source column 8, the top bit of byte 1, lands in bit 0x10 of byte 0.
            for (int j = 0; j < cols; ++j)
                if (bit(from, c0 + j)) to[j / 8] = static_cast<uint8_t>(to[j / 8] | (0x80 >> (j % 8)));
        }
    }
    thing* t = px->image;
    const GRect old = t->box;
    // The body is a view into the image data starting at its height, so the placement must be
    // worked out before the width and height below are replaced.
    auto* body = reinterpret_cast<const KvImageBody*>(&d->height);
    // Corners 0 and 2 are opposite ones and give the new box, hence the need for four points.
    if (d->xform.pts1 && d->xform.npts1 >= 4) {
        modify_trans(reinterpret_cast<KvImageTrans*>(&d->xform), body, old.x0, old.y0, c0, r0, cols, rows);
        t->box = GRect{d->xform.pts1[0].x, d->xform.pts1[0].y, d->xform.pts1[2].x, d->xform.pts1[2].y};
    } else {
        // Without corners the box is cut in proportion.
        const int64_t w = int64_t{old.x1} - old.x0, h = int64_t{old.y1} - old.y0;
        // The far edges use c1 + 1 and r1 + 1 because the last column and row are kept: columns 5
        // to 14 of 40 on a box from 0 to 4000 give 500 to 1500. The 64-bit products keep large
        // boxes from overflowing.
        t->box = GRect{static_cast<int32_t>(old.x0 + w * c0 / d->width),
                       static_cast<int32_t>(old.y0 + h * r0 / d->height),
                       static_cast<int32_t>(old.x0 + w * (c1 + 1) / d->width),
                       static_cast<int32_t>(old.y0 + h * (r1 + 1) / d->height)};
    }
    d->width = cols;
    d->height = rows;
    d->rowbytes = rowBytes;
    d->maskrowbytes = maskRowBytes;
    gfree(gfx, d->pixels);
    d->pixels = pixels;
    if (color) {
        gfree(gfx, d->mask);
        d->mask = mask;
    }
    // Comes last, once the box and the planes are the new ones.
    calcExtents(gfx, t);
}
