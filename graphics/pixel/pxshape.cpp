// Strokes and shape outlines as lines of pen dabs, with a rubber-band echo while a shape is
// dragged.
#include <stdlib.h>

#include <algorithm>

#include "kv/imagefile.h"
#include "kv/interact.h"
#include "kv/messages.h"
#include "pixel/pxdraw.h"
#include "pixel/pxpen.h"

namespace {

// Bit of the drawing attributes' flag word a shape sets at its press.
constexpr uint32_t kShapeFlag = 0x4;

// Column of a window x. The pitch is raised to at least 1 so that a zero pitch cannot divide by
// zero. Division truncates toward zero, so a point less than one pitch left of the grid gives
// column 0, not -1.
int cellCol(const PixedState* px, int x) {
    return (x - px->gridX) / std::max(px->pitchX, 1);
}
int cellRow(const PixedState* px, int y) {
    return (y - px->gridY) / std::max(px->pitchY, 1);
}
// Window x of the middle of a column's filled part. cellCol turns it back into the same column as
// long as the inset plus half the fill is less than the pitch.
int centreX(const PixedState* px, int col) {
    return px->gridX + px->insetX + px->cellFillW / 2 + col * px->pitchX;
}
int centreY(const PixedState* px, int row) {
    return px->gridY + px->insetY + px->cellFillH / 2 + row * px->pitchY;
}

// Paints a dab and records its cell as the last one, which PXdrawPixedStroke takes as the start of
// its next line.
void step(GFX* gfx, PixedState* px, int pen, int x, int y) {
    PXdoPen(gfx, px, pen, x, y);
    px->lastCol = x;
    px->lastRow = y;
}

// Under XOR, drawing the same outline twice restores what was beneath it. The echo is removed that
// way, so it must be redrawn with exactly the points it was drawn with.
void startShape(PixedState* px) {
    px->drawAttr.rasterOp = PX_FN_XOR;
    px->drawAttr.pathFlags |= kShapeFlag;
}
void endShape(PixedState* px) {
    px->flags &= ~PXF_RUBBER_BAND;
    px->drawAttr.rasterOp = PX_FN_COPY;
}

// Queues the anchor without drawing, then adds the current end and draws the two points as one
// line.
void lineEcho(GFX* gfx, PixedState* px) {
    pxLine(gfx, px, px->bandAnchorX, px->bandAnchorY, PX_LINE_ADD);
    pxLine(gfx, px, px->bandCurX, px->bandCurY, PX_LINE_ADD_DRAW);
}
void rectEcho(GFX* gfx, PixedState* px) {
    pxRect(gfx, px, px->bandAnchorX, px->bandAnchorY, px->bandCurX, px->bandCurY);
}

// The line and rectangle tools differ only in their echo and in what the release paints.
void bandShape(GFX* gfx, PixedState* px, int press, int release, int col, int row,
               void (*echo)(GFX*, PixedState*), void (*paint)(GFX*, PixedState*)) {
    // A press fixes both ends at the centre of the pressed cell and draws nothing. The band flag
    // is still unset then, so the first drag has no echo to remove.
    if (press) {
        px->bandAnchorX = px->bandCurX = centreX(px, col);
        px->bandAnchorY = px->bandCurY = centreY(px, row);
        startShape(px);
        return;
    }
    // Removes the old echo, and must come before bandCurX and bandCurY change: drawn from the new
    // end it would leave the old line on the screen and add another.
    if (px->flags & PXF_RUBBER_BAND) echo(gfx, px);
    px->bandCurX = centreX(px, col);
    px->bandCurY = centreY(px, row);
    if (!release) {
        px->flags |= PXF_RUBBER_BAND;
        echo(gfx, px);
        return;
    }
    paint(gfx, px);
    endShape(px);
}

// Gives the box as left, top, width and height whichever way the drag goes. The state keeps the
// pressed point itself in its first two entries, so later drags still measure from it. Pressed at
// 100,80 with the pointer at 60,110, box is 60, 80, 40, 30 and the state holds 100, 80, 40, 30.
void ellipseBox(PixedState* px, int x, int y, int box[4]) {
    const int px0 = px->ellipseBox[0], py0 = px->ellipseBox[1];
    box[0] = std::min(px0, x);
    box[1] = std::min(py0, y);
    box[2] = std::abs(x - px0);
    box[3] = std::abs(y - py0);
    px->ellipseBox[2] = box[2];
    px->ellipseBox[3] = box[3];
}

// Overwrites linePts with the outline, so an echo still on the screen must be removed first. The
// clamp turns a negative result into no points and keeps the count within the buffer.
int ellipsePoints(PixedState* px, const int box[4]) {
    static_assert(sizeof(KvPoint) == sizeof(GPoint), "the point buffer is written by the host");
    const int n = ellipse(box, 0, 3600, reinterpret_cast<KvPoint*>(px->linePts), PX_LINE_POINTS);
    return std::clamp(n, 0, int{PX_LINE_POINTS});
}

}  // namespace

void PXdrawLine(GFX* gfx, PixedState* px, int ax, int ay, int bx, int by, int pen) {
    if (!px) return;
    // The line runs from its left end.
    if (!(bx > ax)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // The ends arrive as window positions and are turned into cells here; all stepping below is in
    // whole cells. After the swap dx is never negative, so four cases cover every direction: down
    // or up, shallow or steep.
    int x = cellCol(px, ax), y = cellRow(px, ay);
    const int x1 = cellCol(px, bx), y1 = cellRow(px, by);
    const int dx = x1 - x, dy = y1 - y;
    // Paints the starting cell without recording it as the last. If both ends share a cell, this
    // is the line's one dab.
    PXdoPen(gfx, px, pen, x, y);
    if (dy >= 0 && dx >= dy) {
        // Bresenham's integer line: d tells when the minor axis must advance too. From 0,0 to 5,2
        // it starts at -1, and y runs 0, 0, 1, 1, 2, 2 as x goes from 0 to 5.
        for (int d = 2 * dy - dx; x < x1;) {
            ++x;
            if (d < 0) {
                d += 2 * dy;
            } else {
                ++y;
                d += 2 * (dy - dx);
            }
            step(gfx, px, pen, x, y);
        }
    } else if (dy >= 0) {
        for (int d = 2 * dx - dy; y < y1;) {
            ++y;
            if (d < 0) {
                d += 2 * dx;
            } else {
                ++x;
                d += 2 * (dx - dy);
            }
            step(gfx, px, pen, x, y);
        }
    } else if (-dy >= dx) {
        // Upward lines have a negative dy, so adding it here subtracts the height. From 0,3 to 1,0
        // d starts at -1 and the column advances on the second of the three steps. An exact upward
        // diagonal also comes here.
        for (int d = 2 * dx + dy; y > y1;) {
            --y;
            if (d < 0) {
                d += 2 * dx;
            } else {
                ++x;
                d += 2 * (dx + dy);
            }
            step(gfx, px, pen, x, y);
        }
    } else {
        for (int d = -2 * dy - dx; x < x1;) {
            ++x;
            if (d < 0) {
                d += -2 * dy;
            } else {
                --y;
                d += 2 * (-dy - dx);
            }
            step(gfx, px, pen, x, y);
        }
    }
}

void PXdrawPixedStroke(GFX* gfx, PixedState* px, int press, int, int col, int row) {
    if (!px) return;
    // Drags and the release take the same path below, as the release argument is not used.
    if (press) {
        initialize_pixel_table(gfx, px);
        PXdoPen(gfx, px, px->monoStroke, col, row);
        // The next drag's line starts at this dab, which its first dab then leaves alone.
        px->lastCol = col;
        px->lastRow = row;
        return;
    }
    // PXdrawLine wants window positions, so both cells are given as their centres, which it turns
    // back into cells.
    PXdrawLine(gfx, px, centreX(px, px->lastCol), centreY(px, px->lastRow), centreX(px, col),
               centreY(px, row), px->monoStroke);
}

void PXdrawPixedLine(GFX* gfx, PixedState* px, int press, int release, int col, int row) {
    if (!px) return;
    bandShape(gfx, px, press, release, col, row, lineEcho, [](GFX* g, PixedState* p) {
        PXdrawLine(g, p, p->bandAnchorX, p->bandAnchorY, p->bandCurX, p->bandCurY, PX_FN_SET);
    });
}

void PXdrawPixedRect(GFX* gfx, PixedState* px, int press, int release, int col, int row) {
    if (!px) return;
    bandShape(gfx, px, press, release, col, row, rectEcho, [](GFX* g, PixedState* p) {
        const int ax = p->bandAnchorX, ay = p->bandAnchorY, cx = p->bandCurX, cy = p->bandCurY;
        // The sides run round from the anchor and back to it. Each includes both its ends, so the
        // corners are painted twice.
        PXdrawLine(g, p, ax, ay, ax, cy, PX_FN_SET);
        PXdrawLine(g, p, ax, cy, cx, cy, PX_FN_SET);
        PXdrawLine(g, p, cx, cy, cx, ay, PX_FN_SET);
        PXdrawLine(g, p, cx, ay, ax, ay, PX_FN_SET);
    });
}

void PXdrawPixedEllipse(GFX* gfx, PixedState* px, int press, int release, int x, int y) {
    if (!px) return;
    if (press) {
        px->ellipseBox[0] = x;
        px->ellipseBox[1] = y;
        px->ellipseBox[2] = px->ellipseBox[3] = 0;
        startShape(px);
        KvNoteAllMousePoints = 0;
        return;
    }
    // Draws the points kept from the last drag once more to remove them, before ellipsePoints
    // overwrites the buffer.
    if (px->flags & PXF_RUBBER_BAND) pxLine(gfx, px, 0, 0, PX_LINE_DRAW);
    int box[4];
    ellipseBox(px, x, y, box);
    const int n = ellipsePoints(px, box);
    if (!release) {
        px->flags |= PXF_RUBBER_BAND;
        px->nLinePts = 0;
        for (int i = 0; i < n; ++i) pxLine(gfx, px, px->linePts[i].x, px->linePts[i].y, PX_LINE_ADD);
        pxLine(gfx, px, 0, 0, PX_LINE_DRAW);
        // The points stay, in mils, for the next drag to draw again and so remove.
        px->nLinePts = n;
        return;
    }
    px->nLinePts = n;
    // Joins neighbouring points with lines of dabs, starting at the second point, so an outline of
    // fewer than two points paints nothing.
    for (int i = 1; i < n; ++i)
        PXdrawLine(gfx, px, px->linePts[i - 1].x, px->linePts[i - 1].y, px->linePts[i].x, px->linePts[i].y,
                   PX_FN_SET);
    endShape(px);
    px->nLinePts = 0;
    // Nothing else sets it back while the editor is on, and other drags would lose their points.
    KvNoteAllMousePoints = 1;
}
