// Drawing the pixel editor's window: the primitives every pixel tool draws with, the cells of
// the cell pane in their full and spaced forms, the image pane with its location box, and the
// whole or damaged window.
#include "pixel/pxdraw.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "kv/drawing.h"
#include "kv/messages.h"
#include "pixel/cells.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// Patterns of the grey dither by 8 - luminance / 30; the tenth entry is never reached.
constexpr int kDither[10] = {0, 1, 13, 2, 11, 3, 22, 4, 14, 5};

// PathAttr flag bits the drawing sets.
constexpr uint32_t kFillBit = 0x2;
// drawPixedImage takes these two bits off drawAttr.pathFlags before it hands the attributes to
// KvPutImage, and again afterwards.
constexpr uint32_t kBlackFill = 0x20 | 0x40;
constexpr uint32_t kBlackLine = 0x80 | 0x100;

// Asked just before GrFillRect and GrPolyline. State still moves on when it says no: pxLine
// empties its buffer and the colour setters store their index even though nothing reaches the
// screen.
bool canDraw(GFX* gfx) {
    return gfx->shell && KvIsMain(gfx->shell);
}

const Cmap* documentMap(GFX* gfx) {
    return gfx->cmaps && gfx->ncmaps > 0 ? &gfx->cmaps[0] : nullptr;
}

// The map the colour indices of the edit name: the image's for a colour image, the document's
// for a mono one (whose image carries map 0).
const Cmap* colorMap(GFX* gfx, PixedState* px) {
    return isColor(px) ? pxImageCmap(gfx, px) : documentMap(gfx);
}

// The entry of an index, held to the map: an index outside it is entry 0.
const CmapEntry* entryOf(const Cmap* m, int& index) {
    // The index is corrected in the caller's variable, so the setters store 0 in px->fgColor or
    // px->bgColor when there is no usable map. With the null return they leave drawAttr and the
    // transparency flags as they were.
    if (!m || !m->entries || m->count <= 0) {
        index = 0;
        return nullptr;
    }
    if (index < 0 || index >= m->count) index = 0;
    return &m->entries[index];
}

// clipRect holds two corners, while the clip passed to the drawing calls is x, y, width, height.
// The widths are taken in 64 bits because corners far apart overflow an int: from INT32_MIN to
// INT32_MAX is 4294967295, which is held to INT32_MAX.
void clipXYWH(GFX* gfx, int* clip) {
    const GRect& c = gfx->clipRect;
    clip[0] = c.x0;
    clip[1] = c.y0;
    clip[2] = static_cast<int>(std::clamp<int64_t>(int64_t{c.x1} - c.x0, INT32_MIN, INT32_MAX));
    clip[3] = static_cast<int>(std::clamp<int64_t>(int64_t{c.y1} - c.y0, INT32_MIN, INT32_MAX));
}

void wholeWindowClip(GFX* gfx, PixedState* px) {
    setPixedClip(gfx, 0, 0, px->winW, px->winH);
}

// Any i other than 1 means the cell pane. The result is a reference, so setRegion can assign
// through it.
PxRect& region(PixedState* px, int i) {
    return i == 1 ? px->imagePane : px->cellPane;
}

// Bits run from the most significant down: bit 10 is in row[1], shifted right by 5.
int bitAt(const uint8_t* row, int bit) {
    return (row[bit / 8] >> (7 - bit % 8)) & 1;
}

// The visible cells' buffers of the current pair, and whether the image has a mask at all: a
// colour image without one is opaque everywhere.
struct Cells {
    const uint8_t* pix;
    const uint8_t* mask;
    int pixRowBytes, pixBitOff, maskRowBytes, maskBitOff;
    int pixBytes, maskBytes;
    bool masked;

    // Tells whether the byte holding the cell lies inside the buffer, and must be asked before
    // color() or bit(), which check nothing. A colour cell takes a byte, a mono cell a bit: with
    // pixBitOff 3, mono column 10 is in byte (3 + 10) / 8 = 1 of its row. Columns are not compared
    // with the visible ones; holdRange or the painters' loops see to that.
    bool has(int c, int r, int byteOffset, bool color) const {
        if (!pix || c < 0 || r < 0) return false;
        const int64_t at = color ? int64_t{r} * pixRowBytes + byteOffset + c
                                 : int64_t{r} * pixRowBytes + byteOffset + (pixBitOff + c) / 8;
        return at < pixBytes;
    }
    int color(int c, int r, int byteOffset) const { return pix[r * pixRowBytes + byteOffset + c]; }
    // Unlike color() and bit() this checks its own bounds and falls back to opaque, so a missing
    // or short mask buffer never hides a cell.
    int opaque(int c, int r, int byteOffset) const {
        if (!masked) return 1;
        const int64_t at = int64_t{r} * maskRowBytes + byteOffset + (maskBitOff + c) / 8;
        if (!mask || at >= maskBytes) return 1;
        return bitAt(mask + r * maskRowBytes + byteOffset, maskBitOff + c);
    }
    int bit(int c, int r, int byteOffset) const {
        return bitAt(pix + r * pixRowBytes + byteOffset, pixBitOff + c);
    }
};

Cells currentCells(PixedState* px) {
    const int cur = px->curCells & 1;
    const ImageData* d = pxImage(px);
    return Cells{px->pixCells[cur],     px->maskCells[cur],     px->pixRowBytes,
                 px->pixBitOff,         px->maskRowBytes,       px->maskBitOff,
                 px->pixCellBytes[cur], px->maskCellBytes[cur], d && d->mask != nullptr};
}

// The other pair, as it was read: with the previous row bytes and bit offsets.
Cells otherCells(PixedState* px) {
    const int other = (px->curCells & 1) ^ 1;
    const ImageData* d = pxImage(px);
    return Cells{px->pixCells[other],     px->maskCells[other],     px->prevPixRowBytes,
                 px->prevPixBitOff,       px->prevMaskRowBytes,     px->prevMaskBitOff,
                 px->pixCellBytes[other], px->maskCellBytes[other], d && d->mask != nullptr};
}

// The column and row ranges held to the visible cells.
void holdRange(PixedState* px, int& c0, int& r0, int& c1, int& r1) {
    // A range wholly outside the cells comes out with its end at or before its start, so the loops
    // over it do nothing. Code that reads the first cell before looping has to test for that
    // itself.
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, px->visCols);
    r1 = std::min(r1, px->visRows);
}

// Left pel of a cell's fill. It counts on setGridOrigin having set gridX and calcCell having set
// insetX: at pitch 10 with inset 2, column 3 starts at gridX + 32.
int cellX(const PixedState* px, int c) {
    return px->gridX + c * pitchX(px) + px->insetX;
}
int cellY(const PixedState* px, int r) {
    return px->gridY + r * pitchY(px) + px->insetY;
}

// The width is a parameter because the full painter passes a whole run of cells, while the height
// is one cell's. Painting an opaque cell changes px->fgColor through setPixedColor, so the callers
// that draw the window save the user's colour and put it back.
void paintColorCell(GFX* gfx, PixedState* px, int x, int y, int w, int color, int opaque) {
    if (opaque) {
        setPixedColor(gfx, px, color);
        pxFill(gfx, px, x, y, w, px->cellFillH, PX_FN_COPY, 1);
    } else {
        pxFill(gfx, px, x, y, w, px->cellFillH, PX_FN_CLEAR, 1);
    }
}

// The grid lines of the cells, ending at xEnd and yEnd.
void drawGrid(GFX* gfx, PixedState* px, int xEnd, int yEnd) {
    // This stays set after the grid is drawn, which is why fillCells and updateCells both put
    // rasterOp back to PX_FN_COPY before they paint.
    px->drawAttr.rasterOp = PX_FN_SET;
    const int p = pitchX(px), q = pitchY(px);
    const int bottom = px->gridY + px->visRows * q, right = px->gridX + px->visCols * p;
    // Each line is sent as its own two-point polyline; buffering them together would join one
    // line's end to the next one's start. Stepping always begins at gridX, so a pane narrowed to
    // some damage gets its lines in the same places as a full drawing, cut by the clip.
    for (int x = px->gridX; x < xEnd; x += p) {
        pxLine(gfx, px, x, px->gridY, PX_LINE_ADD);
        pxLine(gfx, px, x, bottom, PX_LINE_ADD_DRAW);
    }
    for (int y = px->gridY; y < yEnd; y += q) {
        pxLine(gfx, px, px->gridX, y, PX_LINE_ADD);
        pxLine(gfx, px, right, y, PX_LINE_ADD_DRAW);
    }
}

// The grid of whole cells centred in the cell pane.
void setGridOrigin(PixedState* px) {
    // One pel is kept for the closing grid line, hence w - 1. At pitch 10, a pane 105 wide holds
    // 104 / 10 = 10 cells and starts (105 - 100) / 2 = 2 pels in; a pane 100 wide holds only 9
    // cells and starts 5 pels in.
    const int w = px->cellPane.x1 - px->cellPane.x0, h = px->cellPane.y1 - px->cellPane.y0;
    const int p = pitchX(px), q = pitchY(px);
    px->gridX = px->cellPane.x0 + (w - ((w - 1) / p) * p) / 2;
    px->gridY = px->cellPane.y0 + (h - ((h - 1) / q) * q) / 2;
}

void drawFloating(GFX* gfx, PixedState* px) {
    if (px->floatPixels) drawRegion(gfx, px, px->floatCol, px->floatRow);
}

}  // namespace

int pxDitherPattern(const CmapEntry& e) {
    if (e.transparent) return 0;
    // Black is added to each ink and the sum capped, then the inks are turned into a luminance
    // from 0 to 255. An entry with only black 180 has luminance about 75, so 75 / 30 = 2 and entry
    // 8 - 2 = 6 gives pattern 22.
    const int c = std::min(e.cyan + e.black, 255), m = std::min(e.magenta + e.black, 255),
              y = std::min(e.yellow + e.black, 255);
    const int lum = static_cast<int>(0.3 * (255 - c) + 0.59 * (255 - m) + 0.11 * (255 - y));
    return kDither[std::clamp(8 - lum / 30, 0, 9)];
}

// The entry goes into both the fill and the line attributes, and the flag follows its transparency
// in both directions, so fills, lines and the flag agree on the colour. The stored index is the
// corrected one: asking for 99 in a shorter map leaves 0.
void setPixedColor(GFX* gfx, PixedState* px, int index) {
    if (!px) return;
    if (const CmapEntry* e = entryOf(colorMap(gfx, px), index)) {
        px->drawAttr.fillFore = *e;
        px->drawAttr.lineFore = *e;
        px->flags = e->transparent ? px->flags | PXF_FG_TRANSPARENT : px->flags & ~PXF_FG_TRANSPARENT;
    }
    px->fgColor = index;
}

void setPixedBgcolor(GFX* gfx, PixedState* px, int index) {
    if (!px) return;
    if (const CmapEntry* e = entryOf(colorMap(gfx, px), index)) {
        px->drawAttr.fillBack = *e;
        px->drawAttr.lineBack = *e;
        px->flags = e->transparent ? px->flags | PXF_BG_TRANSPARENT : px->flags & ~PXF_BG_TRANSPARENT;
    }
    px->bgColor = index;
}

void pxFill(GFX* gfx, PixedState* px, int x, int y, int w, int h, int function, int imageColors) {
    if (!px || !canDraw(gfx)) return;
    int clip[4];
    clipXYWH(gfx, clip);
    // With PX_FN_CLEAR the two colours change places, so the background is passed first and
    // becomes the colour that clearing leaves.
    const bool clear = function == PX_FN_CLEAR;
    const int first = clear ? px->bgColor : px->fgColor, second = clear ? px->fgColor : px->bgColor;
    if (!imageColors) {
        GrFillRect(gfx, 0, x, y, w, h, function, 0, documentMap(gfx), first, second, 0, 0, clip);
        return;
    }
    const Cmap* map = pxImageCmap(gfx, px);
    // An image colour is passed undithered when the display shows colour and NoColor is off, or
    // when the image is mono. Only a colour image shown without colour goes on to the pattern
    // below.
    if ((NoColor == 0 && KvAmIColor()) || !isColor(px)) {
        GrFillRect(gfx, 0, x, y, w, h, function, 0, map, first, second, 0, 0, clip);
        return;
    }
    // A copy, because entryOf writes a corrected index back and a fill must not change the
    // selected colour.
    int index = px->fgColor;
    const CmapEntry* e = entryOf(map, index);
    const int pattern = e ? pxDitherPattern(*e) : 0;
    GrFillRect(gfx, 0, x, y, w, h, function, pattern, map, px->fgColor, px->bgColor, 0, 0, clip);
}

void pxMonoFill(GFX* gfx, PixedState* px, int x, int y, int w, int h, int on) {
    if (!px || !canDraw(gfx)) return;
    int clip[4];
    clipXYWH(gfx, clip);
    // An off cell is painted in the background colour, not skipped, so repainting a cell that has
    // just been turned off covers its old ink. The callers pass 3 or 0, but only zero or not zero
    // counts.
    const int first = on ? px->fgColor : px->bgColor, second = on ? px->bgColor : px->fgColor;
    GrFillRect(gfx, 0, x, y, w, h, PX_FN_COPY, 0, documentMap(gfx), first, second, 0, 0, clip);
}

// Points are buffered in mils, though given in pels, and drawn with whatever rasterOp drawAttr
// holds at the time of drawing. PX_LINE_DRAW ignores x and y and draws what is buffered.
void pxLine(GFX* gfx, PixedState* px, int x, int y, int op) {
    if (!px) return;
    px->nLinePts = std::clamp(px->nLinePts, 0, int{PX_LINE_POINTS});
    if (op == PX_LINE_ADD || op == PX_LINE_ADD_DRAW) {
        // With 70 points added one by one, the 66th finds 65 in the buffer: those are drawn, the
        // last is kept as the first of the next piece, and the final draw sends 6 points.
        if (px->nLinePts == PX_LINE_POINTS) {
            // Full: draw what is buffered and go on from its last point, so the line stays whole.
            const GPoint last = px->linePts[PX_LINE_POINTS - 1];
            pxLine(gfx, px, 0, 0, PX_LINE_DRAW);
            px->linePts[0] = last;
            px->nLinePts = 1;
        }
        GPoint& p = px->linePts[px->nLinePts++];
        PXpelToMil(gfx, x, y, &p.x, &p.y);
        if (op == PX_LINE_ADD) return;
    }
    if (px->nLinePts > 0 && canDraw(gfx)) {
        PathAttr& a = px->drawAttr;
        // drawAttr is shared by all the drawing and keeps its values between calls, so every line
        // field is set afresh. Without the last branch below, a line drawn after the grid would
        // inherit the grid's kBlackLine bits.
        a.pathFlags &= ~kFillBit;
        a.lineWidth = 1;
        a.lineFillStyle = 0;
        a.lineFillIndex = 0;
        a.lineGradient1 = 0;
        if (a.rasterOp == PX_FN_SET) {
            a.pathFlags |= kBlackLine;
        } else if (a.rasterOp == PX_FN_CLEAR) {
            a.pathFlags |= kBlackLine;
            a.lineFillIndex = 4;
        } else {
            a.pathFlags &= ~kBlackLine;
        }
        Path path{px->nLinePts, 0, px->linePts, nullptr};
        int clip[4];
        clipXYWH(gfx, clip);
        GrPolyline(gfx, 1, &a, &path, clip, nullptr);
    }
    // Emptied even when nothing could be drawn; otherwise the stale points would be joined to the
    // next line once drawing is possible again.
    px->nLinePts = 0;
}

// The first corner is given twice to close the outline. The buffer should be empty on entry, since
// points left in it would be connected to the first corner.
void pxRect(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1) {
    pxLine(gfx, px, x0, y0, PX_LINE_ADD);
    pxLine(gfx, px, x1, y0, PX_LINE_ADD);
    pxLine(gfx, px, x1, y1, PX_LINE_ADD);
    pxLine(gfx, px, x0, y1, PX_LINE_ADD);
    pxLine(gfx, px, x0, y0, PX_LINE_ADD_DRAW);
}

// The inner rectangle is inverted twice and so comes back unchanged, leaving only the frame
// inverted. For a 10 by 4 box the outer fill is 18 by 12. A second drawing restores the pixels
// only if the position, size and clip are the same.
void aBox(GFX* gfx, PixedState* px, int x, int y, int w, int h) {
    pxFill(gfx, px, x - PX_BOX_FRAME, y - PX_BOX_FRAME, w + 2 * PX_BOX_FRAME, h + 2 * PX_BOX_FRAME,
           PX_FN_INVERT, 0);
    pxFill(gfx, px, x, y, w, h, PX_FN_INVERT, 0);
}

PxRect pxLocationBoxClip(const PixedState* px) {
    const PxRect& ip = px->imagePane;
    return PxRect{std::max(ip.x0 - PX_BOX_FRAME, 0), std::max(ip.y0 - PX_BOX_FRAME, 0),
                  std::min(ip.x1 + PX_BOX_FRAME, px->winW), std::min(ip.y1 + PX_BOX_FRAME, px->winH)};
}

namespace {

// The location box as locationBox draws it; with damage, the frame is drawn whole within the
// image pane, which the damaged redraw paints again whole, and around the pane only within the
// damage, the one part of it the redraw cleared.
void locationBoxIn(GFX* gfx, PixedState* px, const PxRect* damage) {
    if (!px || !pxImage(px)) return;
    // Drawing also corrects the origin so that the visible cells stay on the image: with 100
    // columns and 30 visible it is held to 0..70, and to 0 when the cells show the full width.
    px->originCol = std::clamp(std::max(px->originCol, 0), 0, std::max(px->imageW - px->visCols, 0));
    px->originRow = std::clamp(std::max(px->originRow, 0), 0, std::max(px->imageH - px->visRows, 0));
    if (px->flags & PXF_MAGNIFIED) {
        const PxRect& ip = px->imagePane;
        const int x = ip.x0 + px->originCol - px->paneScrollX, y = ip.y0 + px->originRow - px->paneScrollY;
        // The frame lies outside the cells' part of the image. Cut to the image pane alone it
        // would vanish whenever that part reaches the pane's edges, as it does when the cells
        // show the whole image; so its clip takes in the frame's width around the pane.
        const PxRect ring = pxLocationBoxClip(px);
        std::vector<PxRect> clips;
        if (!damage) {
            clips.push_back(ring);
        } else {
            // These clips must not overlap, because a pel covered by two of them would be inverted
            // twice and lose the frame. So the top and bottom strips take the corners, and the
            // side strips span only the pane's height.
            clips.push_back(ip);
            const PxRect strips[4] = {{ring.x0, ring.y0, ring.x1, ip.y0},
                                      {ring.x0, ip.y1, ring.x1, ring.y1},
                                      {ring.x0, ip.y0, ip.x0, ip.y1},
                                      {ip.x1, ip.y0, ring.x1, ip.y1}};
            for (const PxRect& s : strips) {
                const PxRect c{std::max(s.x0, damage->x0), std::max(s.y0, damage->y0),
                               std::min(s.x1, damage->x1), std::min(s.y1, damage->y1)};
                if (c.x0 < c.x1 && c.y0 < c.y1) clips.push_back(c);
            }
        }
        // The same box is drawn for each clip, and the clip alone decides which part of it shows.
        for (const PxRect& c : clips) {
            setPixedClip(gfx, c.x0, c.y0, c.x1, c.y1);
            aBox(gfx, px, x, y, px->visCols, px->visRows);
        }
    }
    wholeWindowClip(gfx, px);
}

}  // namespace

void locationBox(GFX* gfx, PixedState* px) {
    locationBoxIn(gfx, px, nullptr);
}

void setRegion(GFX*, PixedState* px, PxRect* out, int x0, int y0, int x1, int y1, int i) {
    if (!px) return;
    if (out) *out = region(px, i);
    // The limit is the full magnified pane and not the region's present value; that is what lets a
    // second call widen a narrowed cell pane back to the rectangle saved in out.
    const PxRect pane = pxMagnifiedCellPane(px);
    region(px, i) =
        PxRect{std::max(x0, pane.x0), std::max(y0, pane.y0), std::min(x1, pane.x1), std::min(y1, pane.y1)};
}

PxRect clearRegion(GFX* gfx, PixedState* px, int i) {
    if (!px) return PxRect{};
    const PxRect r = region(px, i);
    // The clip is left on the region when this returns. drawCells and the damaged redraw rely on
    // it to keep the grid and cells inside, and set the whole window's clip themselves when done.
    setPixedClip(gfx, r.x0, r.y0, r.x1, r.y1);
    pxFill(gfx, px, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, PX_FN_CLEAR, 0);
    return r;
}

int boxInRegion(GFX*, PixedState* px, int x0, int y0, int x1, int y1, int my, int mx, int i) {
    if (!px) return 0;
    const PxRect& r = region(px, i);
    // The margins widen the region only upwards and to the left. Anything drawn to the right of or
    // below a region needs a test of its own.
    return y1 > r.y0 - my && y0 <= r.y1 && x0 < r.x1 && x1 >= r.x0 - mx ? 1 : 0;
}

int calcCell(GFX*, PixedState* px) {
    if (!px) return 0;
    // The smaller pitch decides for both axes, so a pitch of 12 by 5 gives full cells in both
    // directions. A fill as wide as the pitch is also how fillCells and updateCells recognise full
    // cells.
    const int p = pitchX(px), q = pitchY(px);
    if (p < 6 || q < 6) {
        px->insetX = px->insetY = 0;
        px->cellFillW = p;
        px->cellFillH = q;
        return 0;
    }
    if (p < 10 || q < 10) {
        px->insetX = px->insetY = 0;
        px->cellFillW = p - 1;
        px->cellFillH = q - 1;
        return 0;
    }
    // At pitch 10, pel 0 of a cell is the grid line, pel 1 a gap, pels 2 to 8 the fill and pel 9
    // another gap.
    px->insetX = px->insetY = 2;
    px->cellFillW = p - 3;
    px->cellFillH = q - 3;
    return 1;
}

void drawCells(GFX* gfx, PixedState* px) {
    if (!px || !pxImage(px)) return;
    const int fg = px->fgColor;
    px->drawAttr.rasterOp = PX_FN_COPY;
    // The order matters: the grid and the painters need this origin, the clip left by clearRegion
    // and the sizes from calcCell. Cells go on after the lines, and the colour is put back last
    // through setPixedColor so that drawAttr is restored along with the index.
    setGridOrigin(px);
    clearRegion(gfx, px, 0);
    const int grid = calcCell(gfx, px);
    px->flags = grid ? px->flags | PXF_GRID_DRAWN : px->flags & ~PXF_GRID_DRAWN;
    if (grid) drawGrid(gfx, px, px->cellPane.x1, px->cellPane.y1);
    fillCells(gfx, px);
    wholeWindowClip(gfx, px);
    setPixedColor(gfx, px, fg);
}

void fillCells(GFX* gfx, PixedState* px) {
    if (!px) return;
    px->drawAttr.rasterOp = PX_FN_COPY;
    if (px->cellFillW == pitchX(px)) {
        if (isColor(px))
            fillFullColorCells(gfx, px, 0, 0, px->visCols, px->visRows);
        else
            fillFullMonoCells(gfx, px, 0, 0, px->visCols, px->visRows);
    } else if (isColor(px)) {
        fillSpacedColorCells(gfx, px, px->gridX, px->gridY, px->cellPane.x1, px->cellPane.y1, 0);
    } else {
        fillSpacedMonoCells(gfx, px, px->gridX, px->gridY, px->cellPane.x1, px->cellPane.y1, 0);
    }
    // Comes after the cells, which would otherwise paint over the floating pixels.
    drawFloating(gfx, px);
}

void fillFullColorCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1) {
    if (!px) return;
    holdRange(px, c0, r0, c1, r1);
    const Cells cells = currentCells(px);
    const int w = px->cellFillW;
    // The first cell of each row is read before the loop over columns starts, so an empty range
    // has to leave here.
    if (c1 <= c0) return;
    for (int r = r0; r < r1; ++r) {
        // Checking the last column covers the whole row, since its cells lie in consecutive bytes.
        // Later rows lie further on in the buffer, so the first one that does not fit ends the
        // painting.
        if (!cells.has(c1 - 1, r, 0, true)) break;
        // Each cell is read once; the run's colour and mask bit are carried along.
        int start = c0, color = cells.color(c0, r, 0), opaque = cells.opaque(c0, r, 0);
        // The loop goes one step past the last cell to paint the run still open. Red, red, clear,
        // red gives three fills: two cells wide from column 0, then one cell each at columns 2 and
        // 3.
        for (int c = c0 + 1; c <= c1; ++c) {
            int nextColor = 0, nextOpaque = 0;
            if (c < c1) {
                nextColor = cells.color(c, r, 0);
                nextOpaque = cells.opaque(c, r, 0);
                if (nextColor == color && nextOpaque == opaque) continue;
            }
            paintColorCell(gfx, px, cellX(px, start), cellY(px, r), (c - start) * w, color, opaque);
            start = c;
            color = nextColor;
            opaque = nextOpaque;
        }
    }
}

void fillFullMonoCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1) {
    if (!px) return;
    holdRange(px, c0, r0, c1, r1);
    const Cells cells = currentCells(px);
    const int w = px->cellFillW;
    for (int r = r0; r < r1; ++r) {
        if (!cells.has(c1 - 1, r, 0, false)) break;
        int start = c0;
        for (int c = c0 + 1; c <= c1; ++c) {
            const int on = cells.bit(start, r, 0);
            // At c == c1 the short circuit keeps the bit past the range from being read, and the
            // last run is painted.
            if (c < c1 && cells.bit(c, r, 0) == on) continue;
            pxMonoFill(gfx, px, cellX(px, start), cellY(px, r), (c - start) * w, px->cellFillH, on ? 3 : 0);
            start = c;
        }
    }
}

void updateFullMonoCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1) {
    // Full mono cells are repainted without comparing them with the other pair, so there is no
    // forced argument here.
    fillFullMonoCells(gfx, px, c0, r0, c1, r1);
}

void fillSpacedColorCells(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1, int offset) {
    if (!px) return;
    const Cells cells = currentCells(px);
    const int p = pitchX(px), q = pitchY(px);
    int r = 0;
    // The inset cancels out of the test: a cell is painted only if its full pitch and one more pel
    // fit before y1, the pel being the closing grid line. With y0 = 0, y1 = 101 and pitch 10, rows
    // 0 to 9 pass; with y1 = 100, row 9 does not.
    for (int y = y0 + px->insetY; y < y1 - q + px->insetY && r < px->visRows; y += q, ++r) {
        int c = 0;
        for (int x = x0 + px->insetX; x < x1 - p + px->insetX && c < px->visCols; x += p, ++c) {
            if (!cells.has(c, r, offset, true)) return;
            paintColorCell(gfx, px, x, y, px->cellFillW, cells.color(c, r, offset),
                           cells.opaque(c, r, offset));
        }
    }
}

void fillSpacedMonoCells(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1, int offset) {
    if (!px) return;
    const Cells cells = currentCells(px);
    const int p = pitchX(px), q = pitchY(px);
    int r = 0;
    for (int y = y0 + px->insetY; y < y1 - q + px->insetY && r < px->visRows; y += q, ++r) {
        int c = 0;
        for (int x = x0 + px->insetX; x < x1 - p + px->insetX && c < px->visCols; x += p, ++c) {
            if (!cells.has(c, r, offset, false)) return;
            pxMonoFill(gfx, px, x, y, px->cellFillW, px->cellFillH, cells.bit(c, r, offset) ? 3 : 0);
        }
    }
}

void updateSpacedColorCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced) {
    if (!px) return;
    holdRange(px, c0, r0, c1, r1);
    // Each pair is read with its own row bytes and bit offsets, so the comparison holds even when
    // the layout changed between the two readings.
    const Cells cur = currentCells(px), old = otherCells(px);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            if (!cur.has(c, r, 0, true)) return;
            const int color = cur.color(c, r, 0), opaque = cur.opaque(c, r, 0);
            // A cell the other pair does not hold counts as changed.
            if (!forced && old.has(c, r, 0, true) && old.color(c, r, 0) == color &&
                old.opaque(c, r, 0) == opaque)
                continue;
            paintColorCell(gfx, px, cellX(px, c), cellY(px, r), px->cellFillW, color, opaque);
        }
}

void updateSpacedMonoCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced) {
    if (!px) return;
    holdRange(px, c0, r0, c1, r1);
    const Cells cur = currentCells(px), old = otherCells(px);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            if (!cur.has(c, r, 0, false)) return;
            const int on = cur.bit(c, r, 0);
            // Comparing is only right while the screen still shows the other pair. After the pane
            // has been cleared, the caller must pass forced, or unchanged cells would stay blank.
            if (!forced && old.has(c, r, 0, false) && old.bit(c, r, 0) == on) continue;
            pxMonoFill(gfx, px, cellX(px, c), cellY(px, r), px->cellFillW, px->cellFillH, on ? 3 : 0);
        }
}

void updateCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced) {
    if (!px || !pxImage(px)) return;
    px->drawAttr.rasterOp = PX_FN_COPY;
    if (px->cellFillW == pitchX(px)) {
        if (isColor(px))
            fillFullColorCells(gfx, px, c0, r0, c1, r1);
        else
            updateFullMonoCells(gfx, px, c0, r0, c1, r1);
    } else if (isColor(px)) {
        updateSpacedColorCells(gfx, px, c0, r0, c1, r1, forced);
    } else {
        updateSpacedMonoCells(gfx, px, c0, r0, c1, r1, forced);
    }
    // The floating pixels are drawn again whatever the range was, since the cells just painted may
    // have covered some of them.
    if (px->floatPixels) {
        drawRegion(gfx, px, px->floatCol, px->floatRow);
        PXflashRegion(gfx, px, 0);
    }
}

void drawPixedImage(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (!d) return;
    if (px->flags & PXF_CELLS_DIRTY) outCells(gfx, px);
    px->flags &= ~PXF_IMAGE_STALE;
    drawCrops(gfx, px, 1, -1, -1);
    drawCrops(gfx, px, 0, -1, 0);
    const PxRect& ip = px->imagePane;
    setPixedClip(gfx, ip.x0, ip.y0, ip.x1, ip.y1);
    // Masked pixels are not drawn by KvPutImage, so what shows through them is this clearing;
    // without it they would keep the window's black fill.
    pxFill(gfx, px, ip.x0, ip.y0, ip.x1 - ip.x0, ip.y1 - ip.y0, PX_FN_CLEAR, 1);
    KvRequestGreyscale = 1;
    px->drawAttr.pathFlags &= ~kBlackFill;
    px->drawAttr.rasterOp = PX_FN_COPY;
    setPixedBgcolor(gfx, px, px->bgColor);
    int pos[2];
    // The image is placed as if the pane were not scrolled and then moved back by the scroll. The
    // pane's clip cuts off whatever falls outside.
    PXpelToMil(gfx, ip.x0 - px->paneScrollX, ip.y0 - px->paneScrollY, &pos[0], &pos[1]);
    int clip[4];
    clipXYWH(gfx, clip);
    // The image body is passed as the part of ImageData that begins at height, so the fields from
    // there on must keep the layout KvImageBody expects. The same goes for PathAttr and Cmap,
    // which are cast too.
    KvPutImage(gfx->shell, gfx->pid, pos, reinterpret_cast<const KvImageBody*>(&d->height),
               reinterpret_cast<const KvPathAttr*>(&px->drawAttr), nullptr, gfx->zoomX, gfx->zoomY,
               reinterpret_cast<const KvColorMap*>(pxImageCmap(gfx, px)), clip);
    KvRequestGreyscale = 0;
    px->drawAttr.pathFlags &= ~kBlackFill;
    if (px->floatPixels) {
        drawRegion(gfx, px, px->floatCol, px->floatRow);
        if (!(px->flags & PXF_MAGNIFIED)) PXflashRegion(gfx, px, 0);
    }
}

void PXdrawWindowRow(GFX* gfx, int) {
    PixedState* px = gfx->pixed;
    if (!px || !pxImage(px)) return;
    wholeWindowClip(gfx, px);
    const int fg = px->fgColor;
    pxFill(gfx, px, 0, 0, px->winW, px->winH, PX_FN_SET, 0);
    terminateRegionMode(gfx, px, 1);
    drawPixedImage(gfx, px);
    // The box inverts what is already on screen, so it has to follow the image. It also corrects
    // the origin and leaves the clip on the whole window.
    locationBox(gfx, px);
    if (px->flags & PXF_MAGNIFIED) {
        drawCells(gfx, px);
    } else {
        // No cells are painted when the window is not magnified, but the origin and cell sizes are
        // still brought up to date.
        setGridOrigin(px);
        calcCell(gfx, px);
    }
    px->fgColor = fg;
}

void PXdrawDamagedWindowRow(GFX* gfx, PixedState* px, int mx0, int my0, int mx1, int my1) {
    if (!px || !pxImage(px)) return;
    int x0, y0, x1, y1;
    // The corners may come in either order, so they are sorted before being converted to pels.
    PXmilToPel(gfx, std::min(mx0, mx1), std::min(my0, my1), &x0, &y0);
    PXmilToPel(gfx, std::max(mx0, mx1), std::max(my0, my1), &x1, &y1);
    // Whatever the damage says, nothing is drawn or taken as cells outside the window.
    x0 = std::clamp(x0, 0, px->winW);
    x1 = std::clamp(x1, 0, px->winW);
    y0 = std::clamp(y0, 0, px->winH);
    y1 = std::clamp(y1, 0, px->winH);
    if (x1 <= x0 || y1 <= y0) return;
    setPixedClip(gfx, x0, y0, x1, y1);
    const int fg = px->fgColor;
    // Asks for the whole window, but the clip set above limits the fill to the damage.
    pxFill(gfx, px, 0, 0, px->winW, px->winH, PX_FN_SET, 0);
    const PxRect ring = pxLocationBoxClip(px);
    // The frame reaches PX_BOX_FRAME pels right of and below the image pane, where boxInRegion has
    // no margin; damage there would otherwise erase it for good.
    const bool onRing = (px->flags & PXF_MAGNIFIED) && x0 < ring.x1 && x1 > ring.x0 && y0 < ring.y1 && y1 > ring.y0;
    if (boxInRegion(gfx, px, x0, y0, x1, y1, px->marginY, px->marginX, 1) || onRing) {
        drawPixedImage(gfx, px);
        const PxRect damaged{x0, y0, x1, y1};
        locationBoxIn(gfx, px, &damaged);
    }
    if ((px->flags & PXF_MAGNIFIED) && boxInRegion(gfx, px, x0, y0, x1, y1, 0, 0, 0)) {
        PxRect saved{};
        // The cell pane is narrowed to the damage so that the clearing, the grid and the clip all
        // stay within it. The old rectangle must be put back before returning, as later drawing
        // takes its grid origin from this pane.
        setRegion(gfx, px, &saved, x0, y0, x1, y1, 0);
        clearRegion(gfx, px, 0);
        const int grid = calcCell(gfx, px);
        px->flags = grid ? px->flags | PXF_GRID_DRAWN : px->flags & ~PXF_GRID_DRAWN;
        if (grid) drawGrid(gfx, px, px->cellPane.x1, px->cellPane.y1);
        const int p = pitchX(px), q = pitchY(px);
        // Damage from 23 to 45 pels right of gridX at pitch 10 gives columns 23 / 10 = 2 up to,
        // but not including, 45 / 10 + 1 = 5. Damage that starts left of the grid is held to
        // column 0.
        const int c0 = std::max(0, (x0 - px->gridX) / p), r0 = std::max(0, (y0 - px->gridY) / q);
        const int c1 = std::min(px->visCols, (x1 - px->gridX) / p + 1);
        const int r1 = std::min(px->visRows, (y1 - px->gridY) / q + 1);
        // Forced, because the pane was cleared just above and cells equal to the other pair must
        // be painted as well.
        updateCells(gfx, px, c0, r0, c1, r1, 1);
        setRegion(gfx, px, nullptr, saved.x0, saved.y0, saved.x1, saved.y1, 0);
    }
    wholeWindowClip(gfx, px);
    px->fgColor = fg;
}
