// The page and its working aids: the desk, page border and margins painted behind the things,
// the snap grid, print grid and guides painted in front of them, the guides' positions, ruler
// snapping and the print settings of a print mode.
#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/printset.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/viewport.h"
#include "kv/interact.h"
#include "kv/textredraw.h"
#include "render/areafills.h"
#include "render/drawstate.h"
#include "render/pathbuf.h"
#include "render/redraw.h"
#include "render/render.h"

namespace {

// The sorter and outline views of a presentation show no aids.
bool noAidsView(const GFX* gfx) {
    // The view mode counts only together with the document kind; in a drawing the same mode values
    // do not hide the aids.
    return gfx->docKind == DOC_PRESENTATION &&
           (gfx->viewMode == VIEW_SORTER || gfx->viewMode == VIEW_OUTLINER);
}

// vectorsIntersect takes a rectangle with swapped corners for an empty one, so rectangles are put
// in order first: {10, 0, 0, 5} becomes {0, 0, 10, 5}.
GRect normalised(GRect r) {
    if (r.x1 < r.x0) std::swap(r.x0, r.x1);
    if (r.y1 < r.y0) std::swap(r.y0, r.y1);
    return r;
}

// Corners are inclusive, hence the less one: a page from 0, 2000 wide with margins of 200, is
// printable from 200 to 1799.
GRect printable(const PrintInfo* pi) {
    return GRect{pi->pageLeft + pi->leftMargin, pi->pageTop + pi->topMargin,
                 pi->pageLeft + pi->pageWidth - pi->rightMargin - 1,
                 pi->pageTop + pi->pageHeight - pi->bottomMargin - 1};
}

GPoint toWin(GFX* gfx, int x, int y) {
    return GPoint{grPageToWinX(gfx, x), grPageToWinY(gfx, y)};
}

// Drawing operation, line style and line width of the system attributes, then applied.
void sysLine(GFX* gfx, int op, int style, int width) {
    gfx->sysAttr.drawFunction = op;
    gfx->sysAttr.lineStyle = style;
    gfx->sysAttr.lineWeight = width;
    gsetSysAttrs(gfx);
}

// Calls with mode 0 only collect points in subpath 0, the first corner being repeated to close the
// figure, and the last call with mode 2 draws the buffer and empties it. Four corners thus give
// five points. There must be at least one point, since p[0] is read in any case.
void closedPolyline(GFX* gfx, const GPoint* p, int n) {
    for (int i = 0; i < n; ++i) gLine(gfx, 0, p[i].x, p[i].y, 0);
    gLine(gfx, 0, p[0].x, p[0].y, 0);
    gLine(gfx, 0, 0, 0, 2);
}

bool fits16(int64_t v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// Holds a value at the limit where a plain cast would wrap: 40000 becomes 32767, not -25536.
int16_t held16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// What both grid drawings share: the device clip, the snapped corners and the counts. False when
// no grid is drawn: no step, or more grid lines than the area has device pixels across.
struct GridFrame {
    // The clip is kept apart from the snapped corners, which stay in page units. These are 64 bits
    // wide so that adding steps to corners near the 32-bit limits cannot overflow.
    GRect clip;  // window units
    int64_t sx0, sy0, sx1, sy1, step;
    int64_t nx, ny;
};

// Fills g for an area in page units. The far corners are snapped and moved one step further, so
// that the grid reaches past the area and the clip cuts it off. On a false return g may be partly
// filled and must not be used.
bool gridFrame(GFX* gfx, const GRect& area, const GRect& print, GridFrame* g) {
    if (gfx->gridMils <= 0) return false;
    GRect c = area;
    // An edge is pulled in by 20 units only where it coincides with the printable edge, which
    // keeps the grid off the margin line. An edge that comes from the window or the clip stays
    // where it is. This must happen before vectToVp, while both rectangles are in page units.
    if (c.x0 == print.x0) c.x0 += 20;
    if (c.y0 == print.y0) c.y0 += 20;
    if (c.x1 == print.x1) c.x1 -= 20;
    if (c.y1 == print.y1) c.y1 -= 20;
    vectToVp(gfx, &c, 0);
    g->clip = c;
    int x0, y0, x1, y1;
    snapToRuler(gfx, area.x0, area.y0, &x0, &y0);
    snapToRuler(gfx, area.x1, area.y1, &x1, &y1);
    g->step = gfx->gridMils;
    g->sx0 = x0;
    g->sy0 = y0;
    g->sx1 = static_cast<int64_t>(x1) + g->step;
    g->sy1 = static_cast<int64_t>(y1) + g->step;
    // With a step of 250 and an area from 0 to 1000, sx1 is 1250 and nx is 1251 / 250 + 1 = 6:
    // columns 0, 250 and so on to 1250.
    g->nx = (g->sx1 - g->sx0 + 1) / g->step + 1;
    g->ny = (g->sy1 - g->sy0 + 1) / g->step + 1;
    if (g->nx <= 0 || g->ny <= 0) return false;
    // A step finer than a device pixel from a file would ask for millions of points that all
    // land on the same pixels: such a grid is not drawn.
    const int64_t pxX = std::max(1, gfx->dotWholeX), pxY = std::max(1, gfx->dotWholeY);
    // The 3 leaves room for the extra step and for rounding. A clip 980 wide with pixels of 10
    // units allows 98 + 3 = 101 columns; a step of 1 over an area of 1000 would give 1003 and is
    // refused.
    const int64_t wide = (static_cast<int64_t>(c.x1) - c.x0) / pxX + 3;
    const int64_t high = (static_cast<int64_t>(c.y1) - c.y0) / pxY + 3;
    return g->nx <= wide && g->ny <= high;
}

// Grid places are 64-bit sums, so they are held to 32 bits before the conversion, which takes an
// int.
int64_t winX(GFX* gfx, int64_t x) {
    return grPageToWinX(gfx, grClamp32(x));
}
int64_t winY(GFX* gfx, int64_t y) {
    return grPageToWinY(gfx, grClamp32(y));
}

}  // namespace

// The caller gets a pointer to the live settings and not a copy, so a change made through it
// lasts. A mode outside 0 to 9 falls back to the settings of the current view.
PrintInfo* getPrintInfoFromMode(GFX* gfx, int mode) {
    switch (mode) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 9:
            return &gfx->print;
        case 4:
            return gfx->handoutPrint;
        case 5:
        case 6:
            return gfx->outlinePrint;
        case 7:
        case 8:
            return gfx->notesPrint;
        default:
            return grGetPrint(gfx);
    }
}

// Corners are inclusive, so rectangles that merely touch do intersect: {0, 0, 10, 10} and {10, 10,
// 20, 20} share {10, 10, 10, 10}. The result is built in r first, so out may be one of the inputs,
// as drawGrid has it; when nothing is shared, out keeps its old value.
int vectorsIntersect(GFX*, const GRect* a, const GRect* b, GRect* out) {
    const GRect r{std::max(a->x0, b->x0), std::max(a->y0, b->y0), std::min(a->x1, b->x1),
                  std::min(a->y1, b->y1)};
    if (r.x1 < r.x0 || r.y1 < r.y0) return 0;
    *out = r;
    return 1;
}

// The grid is anchored at the page origin, with the same step in both directions.
void snapToRuler(GFX* gfx, int x, int y, int* outX, int* outY) {
    kvGridToRuler(x, y, gfx->pageOriginX, gfx->pageOriginY, gfx->gridMils, gfx->gridMils, outX, outY);
}

// The guide offsets are the two words of the print settings that follow the margins; every
// print mode keeps its own pair, saved and restored with the record.
int gr_get_x_guide(GFX* gfx) {
    // The guide is stored as an offset from the page centre, so it moves with the page. A page
    // from 0, 2000 wide with an offset of 200, puts it at 1200. Working in double keeps the half
    // of an odd width until the end and avoids integer overflow.
    const PrintInfo* pi = grGetPrint(gfx);
    const double x = pi->pageLeft + pi->pageWidth / 2.0 + pi->spareA;
    return grTrunc32(x);
}

int gr_get_y_guide(GFX* gfx) {
    const PrintInfo* pi = grGetPrint(gfx);
    const double y = pi->pageTop + pi->pageHeight / 2.0 + pi->spareB;
    return grTrunc32(y);
}

// The arguments are added to the stored offsets and do not replace them: two calls with dx 100
// move the guide by 200. Sums past 32 bits are held at the limit.
void gr_set_guides(GFX* gfx, int dx, int dy) {
    PrintInfo* pi = grGetPrint(gfx);
    auto add = [](int32_t a, int d) { return grClamp32(static_cast<int64_t>(a) + d); };
    pi->spareA = add(pi->spareA, dx);
    pi->spareB = add(pi->spareB, dy);
}

// Centres the guides in the window by moving them the distance from where they are now. With
// scroll 0 and a window 3000 wide at unit zoom the middle is (0 + 3000) / 2 = 1500; a guide at
// 1200 is moved by 300. A zoom of zero or less would spoil the division, so nothing is done then.
void gr_init_guides(GFX* gfx) {
    if (gfx->zoomX <= 0 || gfx->zoomY <= 0) return;
    auto middle = [](int scroll, int w0, int w1, int zoom) {
        const int64_t far =
            static_cast<int64_t>(std::trunc(scroll + (static_cast<double>(w1) - w0) * GE_ZOOM_ONE / zoom));
        return (scroll + far) / 2;
    };
    const int64_t dx =
        middle(gfx->scrollX, gfx->winRect.x0, gfx->winRect.x1, gfx->zoomX) - gr_get_x_guide(gfx);
    const int64_t dy =
        middle(gfx->scrollY, gfx->winRect.y0, gfx->winRect.y1, gfx->zoomY) - gr_get_y_guide(gfx);
    // Guides that are already centred leave the print settings unwritten.
    if (dx != 0 || dy != 0) gr_set_guides(gfx, static_cast<int>(dx), static_cast<int>(dy));
}

void drawBackground(GFX* gfx, const GRect* rect) {
    if (!rect) return;
    if (gfx->docKind == DOC_PRESENTATION &&
        (gfx->viewMode == VIEW_SORTER || gfx->viewMode == VIEW_OUTLINER)) {
        const GRect r = normalised(*rect);
        const GPoint o = toWin(gfx, gfx->pageOriginX, gfx->pageOriginY);
        geFillArea(gfx, 0, &r, 0, o.x, o.y);
        if (gfx->viewMode == VIEW_OUTLINER) drawPageBG(gfx, gfx->curPage);
        return;
    }
    // The fills must come first, since they would cover the border and the margins that drawPage
    // draws.
    clearPage(gfx, rect);
    drawPage(gfx);
}

// Repaints the part of the window in rect, which is in window units: the desk around the page,
// then the paper with its background, header and footer. If the page lies wholly outside rect,
// only the desk is filled.
void clearPage(GFX* gfx, const GRect* rect) {
    if (!rect) return;
    const PrintInfo* pi = grGetPrint(gfx);
    const GPoint p0 = toWin(gfx, pi->pageLeft, pi->pageTop);
    const GPoint p1 = toWin(gfx, pi->pageLeft + pi->pageWidth - 1, pi->pageTop + pi->pageHeight - 1);
    const GRect pageRect{p0.x, p0.y, p1.x, p1.y};
    const GRect r = normalised(*rect);
    const GPoint o = toWin(gfx, gfx->pageOriginX, gfx->pageOriginY);
    GRect in;
    if (!vectorsIntersect(gfx, &pageRect, &r, &in)) {
        geFillArea(gfx, 0, &r, 14, o.x, o.y);
    } else {
        // The top and bottom strips take the full width and the side strips only the height
        // between them. For a rect {0, 0, 3000, 2000} and a page part {200, 100, 2199, 1599}, the
        // top strip is {0, 0, 3000, 100} and the left one {0, 100, 200, 1599}. Where rect ends
        // inside the page, a strip has no width or height and is skipped.
        const GRect strips[4] = {{r.x0, r.y0, r.x1, in.y0},
                                 {r.x0, in.y1, r.x1, r.y1},
                                 {r.x0, in.y0, in.x0, in.y1},
                                 {in.x1, in.y0, r.x1, in.y1}};
        for (const GRect& s : strips)
            if (s.x1 > s.x0 && s.y1 > s.y0) geFillArea(gfx, 0, &s, 14, o.x, o.y);
        // The strips share their inner edges with the page part, so the page is filled after them
        // to win those rows and columns back. The page background and then the header and footer
        // go on top.
        geFillArea(gfx, 0, &in, 0, gfx->scrollX, gfx->scrollY);
        drawPageBG(gfx, gfx->curPage);
        if (geTextDrawRows.drawHdrFtr) geTextDrawRows.drawHdrFtr(gfx, gfx->curPage, gfx->pageCount, 0);
    }
    // The fills have also wiped the text being edited, so its edit record is told.
    if (geGetActiveText(gfx)) kvtTextEditCleared(reinterpret_cast<TextEdit*>(&gfx->textEdit));
}

void drawPage(GFX* gfx) {
    const PrintInfo* pi = grGetPrint(gfx);
    const int l = pi->pageLeft, t = pi->pageTop, r = pi->pageLeft + pi->pageWidth - 1,
              b = pi->pageTop + pi->pageHeight - 1;
    const GPoint corners[4] = {toWin(gfx, l, t), toWin(gfx, r, t), toWin(gfx, r, b), toWin(gfx, l, b)};
    sysLine(gfx, 15, 0, 27);
    closedPolyline(gfx, corners, 4);
    sysLine(gfx, 15, 4, 1);
    // Margins are scaled as lengths and added to the window corners: 200 at twice the unit zoom is
    // 400 window units. Double keeps the product of margin and zoom from overflowing an int.
    auto mx = [&](int m) { return static_cast<double>(m) * gfx->zoomX / GE_ZOOM_ONE; };
    auto my = [&](int m) { return static_cast<double>(m) * gfx->zoomY / GE_ZOOM_ONE; };
    auto at = [](double base, double add) { return grTrunc32(base + add); };
    const GPoint margins[4] = {
        {at(corners[0].x, mx(pi->leftMargin)), at(corners[0].y, my(pi->topMargin))},
        {at(corners[1].x, -mx(pi->rightMargin)), at(corners[1].y, my(pi->topMargin))},
        {at(corners[2].x, -mx(pi->rightMargin)), at(corners[2].y, -my(pi->bottomMargin))},
        {at(corners[3].x, mx(pi->leftMargin)), at(corners[3].y, -my(pi->bottomMargin))},
    };
    closedPolyline(gfx, margins, 4);
    // These two fields are changed in the record only; gsetSysAttrs is not called here.
    gfx->sysAttr.drawFunction = 6;
    gfx->sysAttr.lineStyle = 0;
}

// The guides come last and so lie over both grids. The rect serves as the guides' clip alone;
// drawGrid takes its limits from gfx->clipRect and drawPrintGrid from the printable area.
void drawForeground(GFX* gfx, const GRect* rect) {
    if (noAidsView(gfx)) return;
    if (gfx->modeFlags & MF_GRID) drawGrid(gfx);
    if (gfx->modeFlags & MF_PAGE_GRID) drawPrintGrid(gfx);
    if (gfx->modeFlags & MF_GUIDES) drawGuides(gfx, rect, 1, 1, 0, 0);
}

// The grid is confined to the page area that is visible, printable and inside the clip all at
// once, and any empty intersection ends the drawing early. The zoom is checked first because the
// visible size is divided by it.
void drawGrid(GFX* gfx) {
    if (gfx->zoomX <= 0 || gfx->zoomY <= 0) return;
    auto far = [](int scroll, int w0, int w1, int zoom) {
        const double v = scroll + (static_cast<double>(w1) - w0 + 1) * GE_ZOOM_ONE / zoom;
        return grTrunc32(v);
    };
    const GRect visible{gfx->scrollX, gfx->scrollY,
                        far(gfx->scrollX, gfx->winRect.x0, gfx->winRect.x1, gfx->zoomX),
                        far(gfx->scrollY, gfx->winRect.y0, gfx->winRect.y1, gfx->zoomY)};
    const GRect print = printable(grGetPrint(gfx));
    GRect area;
    if (!vectorsIntersect(gfx, &visible, &print, &area)) return;
    GRect clip = gfx->clipRect;
    // The clip rectangle is converted to page units, those of the area it is compared with, and
    // put in order again afterwards.
    vectToWin(gfx, &clip);
    clip = normalised(clip);
    if (!vectorsIntersect(gfx, &area, &clip, &area)) return;
    if (gfx->modeFlags & MF_DOTTED_GRID)
        drawDottedGrid(gfx, &area, &print);
    else
        drawSolidGrid(gfx, &area, &print);
}

void drawDottedGrid(GFX* gfx, const GRect* area, const GRect* print) {
    GridFrame g;
    if (!gridFrame(gfx, *area, *print, &g)) return;
    std::vector<int16_t> pts;
    // The product stays moderate because gridFrame has already refused counts beyond the number of
    // device pixels.
    pts.reserve(static_cast<size_t>(2 * g.nx * g.ny));
    for (int64_t j = 0; j < g.ny; ++j) {
        const int64_t y = winY(gfx, g.sy0 + j * g.step);
        // The points go out as 16-bit pairs. A place that does not fit is dropped, since a cast
        // would wrap it back into view.
        if (!fits16(y)) continue;
        for (int64_t i = 0; i < g.nx; ++i) {
            const int64_t x = winX(gfx, g.sx0 + i * g.step);
            if (!fits16(x)) continue;
            pts.push_back(static_cast<int16_t>(x));
            pts.push_back(static_cast<int16_t>(y));
        }
    }
    gDrawGrid(gfx, 0, static_cast<int>(pts.size() / 2), pts.data(), &g.clip);
}

// The whole grid goes out as one polyline that runs to and fro, first along the rows, then along
// the columns. Three rows and two columns make 2 × 3 + 2 × 2 - 1 = 9 points.
void drawSolidGrid(GFX* gfx, const GRect* area, const GRect* print) {
    GridFrame g;
    if (!gridFrame(gfx, *area, *print, &g)) return;
    // Rows and columns whose place does not fit 16 bits are left out; the ends of the lines are
    // held at the 16-bit limits, far outside any window.
    std::vector<int16_t> rows, cols;
    for (int64_t j = 0; j < g.ny; ++j) {
        const int64_t y = winY(gfx, g.sy0 + j * g.step);
        if (fits16(y)) rows.push_back(static_cast<int16_t>(y));
    }
    for (int64_t i = 0; i < g.nx; ++i) {
        const int64_t x = winX(gfx, g.sx0 + i * g.step);
        if (fits16(x)) cols.push_back(static_cast<int16_t>(x));
    }
    // Both lists must hold something: with no rows, pts would be empty and the resize below would
    // take 2 from a size of 0.
    if (rows.empty() || cols.empty()) return;
    const int16_t left = held16(winX(gfx, g.sx0)), right = held16(winX(gfx, g.sx1));
    const int16_t top = held16(winY(gfx, g.sy0)), bottom = held16(winY(gfx, g.sy1));
    std::vector<int16_t> pts;
    pts.reserve(4 * (rows.size() + cols.size()));
    auto put = [&](int16_t x, int16_t y) {
        pts.push_back(x);
        pts.push_back(y);
    };
    for (size_t j = 0; j < rows.size(); ++j) {
        if (j % 2 == 0) {
            put(left, rows[j]);
            put(right, rows[j]);
        } else {
            put(right, rows[j]);
            put(left, rows[j]);
        }
    }
    // The last row's final point becomes the first column's start.
    pts.resize(pts.size() - 2);
    // With that point gone, an odd number of rows leaves the pen at the left end, so the columns
    // run from left to right; an even number leaves it at the right and they run backwards. With
    // rows 0, 500 and 1000 the pen stands at (0, 1000) and column 0 comes first.
    const bool rightward = rows.size() % 2 == 1;
    for (size_t k = 0; k < cols.size(); ++k) {
        const int16_t x = rightward ? cols[k] : cols[cols.size() - 1 - k];
        if (k % 2 == 0) {
            put(x, bottom);
            put(x, top);
        } else {
            put(x, top);
            put(x, bottom);
        }
    }
    gDrawGrid(gfx, 1, static_cast<int>(pts.size() / 2), pts.data(), &g.clip);
}

// Shows where the sheets of paper meet when the page is larger than one sheet. A sheet covers its
// size less the margins: paper 1200 wide with margins of 200 covers 800, so at unit zoom a
// printable area from 200 to 1799 gets one vertical line, at 1000.
void drawPrintGrid(GFX* gfx) {
    const PrintInfo* pi = grGetPrint(gfx);
    if (pi->paperWidth <= 0 || pi->paperHeight <= 0) return;
    const ClipGuard clip(gfx, ClipGuard::kHostClip);
    GRect pr = printable(pi);
    vectToVp(gfx, &pr, 0);
    gsetClip(gfx, &pr);
    sysLine(gfx, 15, 1, 27);
    const int64_t tw = static_cast<int64_t>(std::trunc(
        (static_cast<double>(pi->paperWidth) - pi->leftMargin - pi->rightMargin) * gfx->zoomX / GE_ZOOM_ONE));
    const int64_t th = static_cast<int64_t>(
        std::trunc((static_cast<double>(pi->paperHeight) - pi->topMargin - pi->bottomMargin) * gfx->zoomY /
                   GE_ZOOM_ONE));
    // Margins as wide as the paper give a width of zero or less, with which the loop below would
    // never reach its end.
    if (tw >= 1) {
        bool any = false, down = true;
        // Neighbouring lines run in opposite directions so that all fit in one polyline. The links
        // between them lie one sheet height above and below the printable area, where the clip
        // hides them.
        for (int64_t x = static_cast<int64_t>(pr.x0) + tw; x < pr.x1; x += tw, down = !down) {
            const int a = grClamp32(pr.y0 - th), b = grClamp32(pr.y1 + th);
            gLine(gfx, 0, grClamp32(x), down ? a : b, 0);
            gLine(gfx, 0, grClamp32(x), down ? b : a, 0);
            any = true;
        }
        if (any) gLine(gfx, 0, 0, 0, 2);
    }
    if (th >= 1) {
        bool any = false, right = true;
        for (int64_t y = static_cast<int64_t>(pr.y0) + th; y < pr.y1; y += th, right = !right) {
            const int a = grClamp32(pr.x0 - tw), b = grClamp32(pr.x1 + tw);
            gLine(gfx, 0, right ? a : b, grClamp32(y), 0);
            gLine(gfx, 0, right ? b : a, grClamp32(y), 0);
            any = true;
        }
        if (any) gLine(gfx, 0, 0, 0, 2);
    }
    sysLine(gfx, 6, 0, 1);
}

// dx and dy shift the guides for this drawing only; the stored offsets stay as they are. The lines
// span the whole window and the clip cuts them to size.
void drawGuides(GFX* gfx, const GRect* clip, int vertical, int horizontal, int dx, int dy) {
    // Tested here as well, because this function is also called directly and not just through
    // drawForeground.
    if (noAidsView(gfx)) return;
    gfx->sysAttr.drawFunction = 6;
    gfx->sysAttr.lineStyle = 4;
    gsetSysAttrs(gfx);
    const ClipGuard keep(gfx);
    gsetClip(gfx, clip);
    if (vertical) {
        const int x = grPageToWinX(gfx, grClamp32(static_cast<int64_t>(gr_get_x_guide(gfx)) + dx));
        gLine(gfx, 0, x, gfx->winRect.y0, 0);
        gLine(gfx, 0, x, gfx->winRect.y1, 0);
        gLine(gfx, 0, 0, 0, 2);
    }
    if (horizontal) {
        const int y = grPageToWinY(gfx, grClamp32(static_cast<int64_t>(gr_get_y_guide(gfx)) + dy));
        gLine(gfx, 0, gfx->winRect.x0, y, 0);
        gLine(gfx, 0, gfx->winRect.x1, y, 0);
        gLine(gfx, 0, 0, 0, 2);
    }
    gfx->sysAttr.lineStyle = 0;
}
