// The pen's dab, its kinds, the spray and previous-dab tests, wash and blend, and the brushes.
#include "pixel/pxpen.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/bitmapfill.h"
#include "core/colormaps.h"
#include "core/docopen.h"
#include "core/memory.h"
#include "kv/files.h"
#include "kv/imagefile.h"
#include "pixel/cells.h"
#include "pixel/pxdraw.h"
#include "pixel/pximage.h"
#include "pixel/pxtools.h"

// Each brush is five bytes, one per row. Rows are reached through pixedBrushArray, not by the
// brush number itself.
const uint8_t tool[PX_BRUSH_TABLE_SIZE][5] = {
    {0x00, 0x00, 0x20, 0x00, 0x00}, {0x00, 0x20, 0x70, 0x20, 0x00}, {0x00, 0x70, 0x70, 0x70, 0x00},
    {0x20, 0x70, 0xf8, 0x70, 0x20}, {0x70, 0xf8, 0xf8, 0xf8, 0x70}, {0xf8, 0xf8, 0xf8, 0xf8, 0xf8},
    {0x00, 0x20, 0x20, 0x20, 0x00}, {0x00, 0x00, 0x70, 0x00, 0x00}, {0x00, 0x10, 0x20, 0x40, 0x00},
    {0x00, 0x40, 0x20, 0x10, 0x00}, {0x00, 0x50, 0x20, 0x50, 0x00}, {0x20, 0x20, 0x20, 0x20, 0x20},
    {0x00, 0x00, 0xf8, 0x00, 0x00}, {0x20, 0x20, 0xf8, 0x20, 0x20}, {0x08, 0x10, 0x20, 0x40, 0x80},
    {0x80, 0x40, 0x20, 0x10, 0x08}, {0x88, 0x50, 0x20, 0x50, 0x88}, {0x50, 0x00, 0xa8, 0x00, 0x50},
};
// Turns a brush number into a row of the table above: number 0 takes row 2. Each value must stay
// below PX_BRUSH_TABLE_SIZE, as pxInitbrush_data checks only the number.
const int pixedBrushArray[PX_BRUSH_TABLE_SIZE] = {2, 1, 4,  6,  7,  13, 8,  9, 10,
                                                  5, 3, 11, 12, 14, 15, 16, 0, 17};
const uint8_t mask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

namespace {

// Brush rows are packed lowest bit first, unlike the cells: column 10 is bit 2 of byte 1.
// Positions outside the brush read as 0, which PXokToPaint relies on when it looks up a shifted
// position.
int brushBit(const PixedState* px, int j, int i) {
    if (!px->brush || j < 0 || i < 0 || j >= px->brushWidth || i >= px->brushHeight) return 0;
    const int rowBytes = (px->brushWidth + 7) / 8;
    return (px->brush[i * rowBytes + j / 8] >> (j % 8)) & 1;
}

// A colour cell counts as transparent when its mask bit is clear; an image without a mask
// plane is opaque everywhere.
bool cellOpaque(PixedState* px, int col, int row) {
    const ImageData* d = pxImage(px);
    if (!d || !d->mask) return true;
    uint8_t bit = 0;
    const uint8_t* p = bitCell(px, true, col, row, &bit);
    return !p || (*p & bit);
}

// The map entry a cell's colour stands for in wash and blend: index 0 for a masked cell or a
// transparent entry.
int effectiveIndex(GFX* gfx, PixedState* px, int col, int row) {
    const uint8_t* p = colorCell(px, col, row);
    int index = p ? *p : 0;
    if (!cellOpaque(px, col, row)) return 0;
    const CmapEntry* e = pxEntryOf(pxImageCmap(gfx, px), index);
    if (!e || e->transparent) return 0;
    return index;
}

// Selects how dab finds the colour and the drawing function of a pixel; DAB_MONO also selects the
// mono plane.
enum DabKind { DAB_MONO, DAB_PAINT, DAB_WASH, DAB_COLOR_ERASE, DAB_ERASE, DAB_BLEND };

// Paints one brush shape centred on a cell, clipped to the visible cells. A centre out of view
// paints nothing, even if part of the brush would reach into view.
void dab(GFX* gfx, PixedState* px, DabKind kind, int pen, int col, int row) {
    if (!px) return;
    const int w = px->brushWidth, h = px->brushHeight, nc = px->visCols, nr = px->visRows;
    if (col < 0 || col >= nc || row < 0 || row >= nr) return;
    const int bx = col - w / 2, by = row - h / 2;
    // These are end indexes within the brush, not counts of painted cells. With 16 visible columns
    // and a brush 8 wide at column 14, bx is 10 and cw is 6, so columns 10 to 15 are painted.
    const int cw = bx + w < nc ? w : nc - bx, ch = by + h < nr ? h : nr - by;
    if (cw <= 0 || ch <= 0) return;
    px->flags |= PXF_CELLS_DIRTY;
    const int kept = px->fgColor;
    int value = PX_FN_COPY;
    switch (kind) {
        case DAB_PAINT:
            setPixedColor(gfx, px, px->fgColor);
            break;
        case DAB_ERASE:
            setPixedColor(gfx, px, px->bgColor);
            break;
        case DAB_COLOR_ERASE:
            setPixedColor(gfx, px, px->bgColor);
            value = pen;
            break;
        case DAB_MONO:
            // A mono image has no colours to mix or match, so the pen kind comes down to a drawing
            // function: paint and wash set, erase clears, and the rest use the function passed in.
            value = px->penKind == PX_PEN_PAINT || px->penKind == PX_PEN_WASH ? PX_FN_COPY
                    : px->penKind == PX_PEN_ERASE                             ? PX_FN_CLEAR
                                                                              : pen;
            break;
        default:
            break;
    }
    // Skips the part of the brush above or left of the view: at column 2 a brush 8 wide starts at
    // bx = -2, so j begins at 2.
    for (int i = by < 0 ? -by : 0; i < ch; ++i) {
        for (int j = bx < 0 ? -bx : 0; j < cw; ++j) {
            const int x = bx + j, y = by + i;
            if (kind == DAB_MONO) {
                paintMonoPixel(gfx, px, j, i, bx, by, value);
                continue;
            }
            // The colour is worked out anew for each cell, as it depends on what lies there.
            if (kind == DAB_WASH) setPixedColor(gfx, px, washedPixelAt(gfx, px, x, y, px->washColor));
            // Blending reads the same cells it paints, so later cells of a dab average in
            // neighbours that are already blended.
            if (kind == DAB_BLEND) setPixedColor(gfx, px, blendedPixelAt(gfx, px, x, y));
            if (kind == DAB_COLOR_ERASE) {
                // The colour eraser touches only cells holding the source colour; a cell without a
                // colour byte is passed over too.
                const uint8_t* p = colorCell(px, x, y);
                if (!p || *p != px->sourceColor) continue;
            }
            paintColorPixel(gfx, px, j, i, bx, by, value);
        }
    }
    // Wash and blend leave the last cell's colour as the drawing colour; for mouse gestures
    // PXmouseActRow puts the foreground back.
    if (kind == DAB_ERASE || kind == DAB_COLOR_ERASE) setPixedColor(gfx, px, kept);
}

// Shows a cell with the drawing value in the cell pane and, magnified, its pel in the image pane.
void showCell(GFX* gfx, PixedState* px, int x, int y, int value, bool mono) {
    auto fill = [&](int l, int t, int fw, int fh) {
        if (mono)
            pxMonoFill(gfx, px, l, t, fw, fh, value);
        else
            pxFill(gfx, px, l, t, fw, fh, value, 1);
    };
    fill(px->gridX + x * px->pitchX + px->insetX, px->gridY + y * px->pitchY + px->insetY, px->cellFillW,
         px->cellFillH);
    if (!(px->flags & PXF_MAGNIFIED)) return;
    // Goes from cell to image pel to pane pel: with the pane at 100, scrolled by 20, origin 50 and
    // cell 3, the pel is at 133. One scrolled out of the pane is not drawn, which keeps it off the
    // neighbouring areas.
    const int ix = px->imagePane.x0 - px->paneScrollX + px->originCol + x;
    const int iy = px->imagePane.y0 - px->paneScrollY + px->originRow + y;
    if (ix >= px->imagePane.x0 && ix < px->imagePane.x1 && iy >= px->imagePane.y0 && iy < px->imagePane.y1)
        fill(ix, iy, 1, 1);
}

}  // namespace

void pxShowCell(GFX* gfx, PixedState* px, int col, int row, int value, int mono) {
    showCell(gfx, px, col, row, value, mono != 0);
}

// Mono images branch off first because dab interprets penKind for them itself. In a colour image a
// kind without a case, such as the fill style pen, paints plainly.
void PXdoPen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    if (!px) return;
    if (!isColor(px)) return PXdoMonoPen(gfx, px, pen, col, row);
    switch (px->penKind) {
        case PX_PEN_WASH:
            return PXdoWashPen(gfx, px, pen, col, row);
        case PX_PEN_COLOR_ERASE:
            return PXdoColorErasePen(gfx, px, pen, col, row);
        case PX_PEN_ERASE:
            return PXdoErasePen(gfx, px, pen, col, row);
        case PX_PEN_BLEND:
            return PXdoBlendPen(gfx, px, pen, col, row);
        default:
            return PXdoPaintPen(gfx, px, pen, col, row);
    }
}

void PXdoMonoPen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    dab(gfx, px, DAB_MONO, pen, col, row);
}
void PXdoPaintPen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    dab(gfx, px, DAB_PAINT, pen, col, row);
}
void PXdoWashPen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    dab(gfx, px, DAB_WASH, pen, col, row);
}
// Of the colour pens this one alone shows its cells with the function passed in; the others show
// them with PX_FN_COPY.
void PXdoColorErasePen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    dab(gfx, px, DAB_COLOR_ERASE, pen, col, row);
}
void PXdoErasePen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    dab(gfx, px, DAB_ERASE, pen, col, row);
}
void PXdoBlendPen(GFX* gfx, PixedState* px, int pen, int col, int row) {
    dab(gfx, px, DAB_BLEND, pen, col, row);
}

// Updates the screen, the colour byte and the mask bit together, so that they agree.
void paintColorPixel(GFX* gfx, PixedState* px, int j, int i, int bx, int by, int value) {
    if (!PXokToPaint(gfx, px, j, i, bx, by)) return;
    const int x = bx + j, y = by + i;
    // With a transparent foreground the cell is shown cleared and its mask bit goes off, yet the
    // index is still stored.
    const bool clear = px->flags & PXF_FG_TRANSPARENT;
    showCell(gfx, px, x, y, clear ? PX_FN_CLEAR : value, false);
    if (uint8_t* p = colorCell(px, x, y)) *p = static_cast<uint8_t>(px->fgColor);
    uint8_t bit = 0;
    if (uint8_t* m = bitCell(px, true, x, y, &bit)) *m = static_cast<uint8_t>(clear ? *m & ~bit : *m | bit);
}

void paintMonoPixel(GFX* gfx, PixedState* px, int j, int i, int bx, int by, int value) {
    if (!PXokToPaint(gfx, px, j, i, bx, by)) return;
    const int x = bx + j, y = by + i;
    showCell(gfx, px, x, y, value, true);
    // The bit follows what is shown: the set function (the outlines' 15) sets it like copy.
    const bool on = value == PX_FN_COPY || value == PX_FN_SET;
    uint8_t bit = 0;
    if (uint8_t* p = bitCell(px, false, x, y, &bit)) *p = static_cast<uint8_t>(on ? *p | bit : *p & ~bit);
}

// A pixel is painted when the brush covers it, the spray lets it through and the previous dab did
// not cover it. The last test keeps a slow drag from washing or blending the same cell again with
// each step.
int PXokToPaint(GFX* gfx, PixedState* px, int j, int i, int bx, int by) {
    if (!brushBit(px, j, i)) return 0;
    if (!PXokToSpray(gfx, px)) return 0;
    const int w = px->brushWidth, h = px->brushHeight;
    // How far the previous dab's centre lies from this one. It holds only while lastCol and
    // lastRow still name the previous cell, so they must not be updated before the dab.
    const int dx = px->lastCol - (bx + w / 2), dy = px->lastRow - (by + h / 2);
    if (std::abs(dx) >= w || std::abs(dy) >= h) return 1;
    // Looks up the same cell in the previous dab. Moving from column 4 to 5 gives dx = -1, so
    // brush column 2 now was column 3 then. With no move at all, the whole brush is left out.
    return brushBit(px, j - dx, i - dy) ? 0 : 1;
}

// Tools other than the spray always pass. For the spray r runs from 0 to 32767, so a pixel passes
// about one time in four for 0x84, one in two for 0x94 and one in eight otherwise.
int PXokToSpray(GFX*, PixedState* px) {
    if (px->toolState != PX_STATE_SPRAY) return 1;
    const int r = rand() & 0x7fff;
    switch (px->sprayDensity) {
        case 0x84:
            return r < 0x1fff;
        case 0x94:
            return r < 0x3fff;
        default:
            return r < 0xfff;
    }
}

// Works out the wash for all 256 indexes beforehand, so that a dab needs a lookup and not a search
// of the map for each cell. It must run again when the wash colour or the map changes, and after
// the wash pen is selected, since it does nothing for other pens.
void initialize_pixel_table(GFX* gfx, PixedState* px) {
    if (!px || px->penKind != PX_PEN_WASH) return;
    const Cmap* map = pxImageCmap(gfx, px);
    const CmapEntry* w = pxEntryOf(map, px->washColor);
    for (int i = 0; i < 256; ++i) {
        const CmapEntry* e = pxEntryOf(map, i);
        // Each ink is the mean of the two colours: cyan 100 washed over cyan 50 looks for 75. An
        // entry missing from the map gives index 0.
        px->washTable[i] =
            w && e ? find_nearest_pixel(gfx, px, (w->cyan + e->cyan) >> 1, (w->magenta + e->magenta) >> 1,
                                        (w->yellow + e->yellow) >> 1, (w->black + e->black) >> 1, map)
                   : 0;
    }
}

// Without an undo buffer the wash colour is used unmixed.
int washedPixelAt(GFX* gfx, PixedState* px, int col, int row, int washColor) {
    if (!px->cellUndoPixels) return washColor;
    return px->washTable[effectiveIndex(gfx, px, col, row) & 0xff];
}

// Averages the inks of the cell and its neighbours and finds the nearest map entry. Masked and
// transparent cells count as entry 0.
int blendedPixelAt(GFX* gfx, PixedState* px, int col, int row) {
    const Cmap* map = pxImageCmap(gfx, px);
    int c = 0, m = 0, y = 0, k = 0, n = 0;
    // The neighbourhood is cut at the edges of the view: a corner cell averages 4 cells, an inner
    // one 9. The divisor n counts the entries found, so the cut does not darken or lighten the
    // result.
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, px->visRows - 1); ++r) {
        for (int q = std::max(col - 1, 0); q <= std::min(col + 1, px->visCols - 1); ++q) {
            const CmapEntry* e = pxEntryOf(map, effectiveIndex(gfx, px, q, r));
            if (!e) continue;
            c += e->cyan;
            m += e->magenta;
            y += e->yellow;
            k += e->black;
            ++n;
        }
    }
    if (n == 0) return 0;
    return find_nearest_pixel(gfx, px, c / n, m / n, y / n, k / n, map);
}

void pxInitbrush_data(GFX* gfx, PixedState* px, const char* text) {
    if (!px) return;
    // The leading number as atoi reads it, but one too large for an int selects nothing.
    errno = 0;
    char* end = nullptr;
    // Text without a leading number, or no text, gives 0 and so selects brush 0; "12x" gives 12.
    const long v = text ? strtol(text, &end, 10) : 0;
    if (errno == ERANGE || v < 0 || v >= PX_BRUSH_TABLE_SIZE) return;
    const uint8_t* shape = tool[pixedBrushArray[v]];
    // The result is checked before it is stored, so a failed allocation leaves the brush fields as
    // they were.
    auto* bits = static_cast<uint8_t*>(regloc(gfx, px->brush, 5));
    if (!bits) return;
    px->brush = bits;
    px->brushWidth = 8;
    px->brushHeight = 5;
    // The shift moves a pattern in bits 3 to 7 to bits 2 to 6, whose middle is column 4. That is
    // where dab centres a brush 8 wide.
    for (int r = 0; r < 5; ++r) px->brush[r] = static_cast<uint8_t>(shape[r] >> 1);
}

// Reads an image file into a one-bit brush. Returns 0 on success, PX_BRUSH_REFUSED for an unusable
// path, size or allocation, or the code of the failed lock or read. The current brush is replaced
// only at the very end, so a failure keeps it.
int get_px_brush_data(GFX* gfx, PixedState* px, const char* path) {
    if (!px) return PX_BRUSH_REFUSED;
    KvImageRecord rec{};
    DocInfo doc{};
    const size_t len = path ? strlen(path) : 0;
    if (len == 0 || len >= sizeof doc.path) return PX_BRUSH_REFUSED;
    memcpy(doc.path, path, len + 1);
    doc.flags = DI_READONLY;
    rec.task = gfx->pid;
    rec.one = 1;
    int lock = 1;
    int rc = KFTaskLockFile(path, gfx->pid, &lock, 0);
    if (rc) return rc;
    if (!(lock & 1)) doc.flags &= ~DI_READONLY;
    rc = bitmapReader(gfx, &rec, &doc);
    // Unlocked before the result is looked at, so a failed read does not leave the file locked.
    KFTaskUnlockFile(path, gfx->pid, lock);
    if (rc) {
        geReleaseImageRecord(gfx, &rec);
        return rc;
    }
    const KvXImage& im = rec.image;
    const int w = im.width, h = im.height;
    const bool deep = im.depth == 8;
    // q is the packed row length that brushBit expects, p the padded one the dither writes: a
    // width of 17 gives 3 and 4. The buffer is sized by p so that it holds either.
    const int q = (w + 7) / 8, p = geRowBytes(w, 1);
    if (w <= 0 || h <= 0 || w > PX_BRUSH_MAX_SIDE || h > PX_BRUSH_MAX_SIDE || !im.data ||
        im.bytes_per_line < (deep ? w : q)) {
        geReleaseImageRecord(gfx, &rec);
        return PX_BRUSH_REFUSED;
    }
    auto* bits = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(p) * h));
    if (!bits) {
        geReleaseImageRecord(gfx, &rec);
        return PX_BRUSH_REFUSED;
    }
    memset(bits, 0, static_cast<size_t>(p) * h);
    const auto* data = reinterpret_cast<const uint8_t*>(im.data);
    if (deep) {
        const Cmap* map = geRecordCmap(&rec);
        uint8_t grey[256];
        for (int i = 0; i < 256; ++i) {
            const CmapEntry* e = pxEntryOf(map, i);
            // An index without a map entry counts as 255, the same value that pads samples past
            // the end of a row.
            grey[i] = static_cast<uint8_t>(e ? geGreyOfEntry(e) : 255);
        }
        // The dither is given an even width, so an odd image gets one extra column; the packed
        // rows keep only q bytes.
        const int wEven = (w + 1) & ~1;
        std::vector<short> samples(static_cast<size_t>(wEven) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < wEven; ++x)
                samples[static_cast<size_t>(y) * wEven + x] =
                    x < im.bytes_per_line ? grey[data[static_cast<size_t>(y) * im.bytes_per_line + x]] : 255;
        FloydSteinbergDither(samples.data(), wEven, h, 16, bits);
        // The dither's rows are rounded up to an even byte count: the brush's rows are not.
        if (p != q)
            for (int y = 1; y < h; ++y)
                memmove(bits + static_cast<size_t>(y) * q, bits + static_cast<size_t>(y) * p, q);
    } else {
        for (int y = 0; y < h; ++y)
            memcpy(bits + static_cast<size_t>(y) * q, data + static_cast<size_t>(y) * im.bytes_per_line, q);
    }
    // brushBit wants the lowest bit first, so dithered rows and images stored highest bit first
    // are reversed byte by byte.
    if (deep || im.bitmap_bit_order == 1)
        for (int i = q * h - 1; i >= 0; --i) bits[i] = BitSpin(bits[i]);
    // The record owns the pixels that im and data point to, so it is released only after they have
    // been copied.
    geReleaseImageRecord(gfx, &rec);
    gfree(gfx, px->brush);
    px->brush = bits;
    px->brushWidth = w;
    px->brushHeight = h;
    return 0;
}
