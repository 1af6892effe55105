// The rubber-band echo. Every figure is drawn in exclusive-or mode, so each routine erases by
// drawing the figure again for the previous mouse point and then draws it for the current one;
// nothing of the page is touched while the mouse moves, and every figure lives in a fixed
// buffer on the stack.
#include "edit/echo.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/mouse.h"
#include "core/shapes.h"
#include "core/things.h"
#include "edit/readout.h"
#include "edit/tools.h"
#include "kv/data.h"
#include "kv/interact.h"
#include "kv/javanotify.h"
#include "kv/pointer.h"
#include "render/render.h"

namespace {

constexpr int kJavaRubberBand = 809;
// Room of every figure: the rounded rectangle is the largest.
constexpr int kFigureRoom = ECHO_ROUNDED_POINTS;

// An unset zoom of zero counts as full size; used as it is, it would collapse every point onto the
// window's origin.
int zoomOf(int z) {
    return z ? z : GE_ZOOM_ONE;
}

GPoint conv(GPoint p) {
    // Anchors and Mouse::dev are window points; each figure passes its points through here before
    // ppLine draws them. Input and output are the same variables.
    conv_i_p32(&p.x, &p.y, &p.x, &p.y, 1);
    return p;
}

int edgeScrolling(const GeEvent& ev) {
    return (ev.flags >> GEV_EDGE_SCROLL_SHIFT) & 0xf;
}

// Up to two polylines; the curve echoes draw two segments.
struct Figure {
    // The points start out unset. Only the first n[i] of line i are valid, and pts[1] is used only
    // when lines is 2.
    GPoint pts[2][kFigureRoom];
    int n[2] = {0, 0};
    int lines = 1;
};

// The mouse of a figure: its page point and its window point.
struct Mouse {
    // Most figures use dev, as the anchors are window points too. The page point serves
    // offsetPoint, which must add its offset before truncating.
    int x, y;
    GPoint dev;
};

using Build = void (*)(GFX* gfx, const Mouse& m, Figure& f);

void draw(GFX* gfx, const Figure& f) {
    for (int i = 0; i < f.lines; ++i) ppLine(gfx, f.n[i], f.pts[i]);
}

// Erase at the previous point unless pressing, draw at the current one unless releasing.
void patterned(GFX* gfx, int phase, Build build) {
    // Phase 1 only draws, phase 2 erases and draws, phase 0 only erases. Erasing works only if
    // build gives exactly the points it gave before, so a build may depend on nothing but the
    // mouse, the anchors and the view, and must leave the anchors unchanged.
    const GeEvent& ev = gfx->event;
    if (phase != 1) {
        Figure f;
        build(gfx, Mouse{ev.prevX, ev.prevY, geDevPoint(gfx, ev.prevX, ev.prevY)}, f);
        draw(gfx, f);
    }
    if (phase != 0) {
        Figure f;
        build(gfx, Mouse{ev.curX, ev.curY, geDevPoint(gfx, ev.curX, ev.curY)}, f);
        draw(gfx, f);
    }
}

// a and b are opposite corners in either order: (10,10) and (50,30) give (10,10), (50,10),
// (50,30), (10,30) and (10,10) again to close.
void rectPoints(GPoint a, GPoint b, GPoint* out) {
    out[0] = a;
    out[1] = GPoint{b.x, a.y};
    out[2] = b;
    out[3] = GPoint{a.x, b.y};
    out[4] = a;
}

void convertAll(GPoint* p, int n) {
    for (int i = 0; i < n; ++i) p[i] = conv(p[i]);
}

void buildLine(GFX* gfx, const Mouse& m, Figure& f) {
    f.pts[0][0] = conv(gfx->event.anchors[0]);
    f.pts[0][1] = conv(m.dev);
    f.n[0] = 2;
}

void buildTwoLine(GFX* gfx, const Mouse& m, Figure& f) {
    const GeEvent& ev = gfx->event;
    GPoint* p = f.pts[0];
    // The mouse is the middle vertex, as when a corner between two fixed neighbours is dragged.
    p[0] = ev.anchors[0];
    p[1] = m.dev;
    p[2] = ev.anchors[1];
    convertAll(p, 3);
    f.n[0] = 3;
}

void buildRect(GFX* gfx, const Mouse& m, Figure& f) {
    GPoint* p = f.pts[0];
    rectPoints(gfx->event.anchors[0], m.dev, p);
    convertAll(p, 5);
    // A rectangle of no width or height draws nothing rather than a line.
    f.n[0] = (p[0].x == p[2].x || p[0].y == p[2].y) ? 0 : 5;
}

// The mouse's window point with an offset added before the truncation.
GPoint offsetPoint(GFX* gfx, const Mouse& m, GPoint off) {
    // Truncating first could put the result one off: a scaled -0.5 with an offset of 10 gives 9.5
    // and so 9 here, but 0 + 10 = 10 the other way.
    const double zx = zoomOf(gfx->zoomX), zy = zoomOf(gfx->zoomY);
    return GPoint{grTrunc32((m.x - static_cast<double>(gfx->scrollX)) * zx / double{GE_ZOOM_ONE} +
                            gfx->winRect.x0 + off.x),
                  grTrunc32((m.y - static_cast<double>(gfx->scrollY)) * zy / double{GE_ZOOM_ONE} +
                            gfx->winRect.y0 + off.y)};
}

void buildMLine(GFX* gfx, const Mouse& m, Figure& f) {
    // In this figure and the next the anchors are offsets from the mouse, not points, so the whole
    // figure travels with it at a constant size.
    f.pts[0][0] = conv(offsetPoint(gfx, m, gfx->event.anchors[0]));
    f.pts[0][1] = conv(offsetPoint(gfx, m, gfx->event.anchors[1]));
    f.n[0] = 2;
}

void buildMRect(GFX* gfx, const Mouse& m, Figure& f) {
    rectPoints(offsetPoint(gfx, m, gfx->event.anchors[0]), offsetPoint(gfx, m, gfx->event.anchors[1]),
               f.pts[0]);
    convertAll(f.pts[0], 5);
    f.n[0] = 5;
}

// Anchor 0 and the mouse converted first, squared when asked.
GRect convertedBox(GFX* gfx, const Mouse& m, bool square) {
    // Squaring comes after the conversion, so the sides are equal in the units that are drawn.
    // Corner 0 stays on the anchor, since gesquarify moves only the second one.
    GPoint a = conv(gfx->event.anchors[0]), b = conv(m.dev);
    GRect r{a.x, a.y, b.x, b.y};
    if (square) gesquarify(gfx, &r);
    return r;
}

void buildSquare(GFX* gfx, const Mouse& m, Figure& f) {
    GRect r = convertedBox(gfx, m, true);
    rectPoints(GPoint{r.x0, r.y0}, GPoint{r.x1, r.y1}, f.pts[0]);
    f.n[0] = 5;
}

void ellipseFigure(GFX* gfx, const Mouse& m, Figure& f, bool square) {
    GRect r = convertedBox(gfx, m, square);
    // The mouse may be on any side of the anchor, so the box is rewritten as its low corner with a
    // positive width and height. 0 to 3600 tenths of a degree is the whole turn.
    int box[4] = {std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::abs(r.x1 - r.x0), std::abs(r.y1 - r.y0)};
    KvPoint pts[ECHO_ELLIPSE_POINTS];
    int n = ellipse(box, 0, 3600, pts, ECHO_ELLIPSE_POINTS);
    // The host's count is not trusted beyond the buffer.
    if (n < 0) n = 0;
    if (n > ECHO_ELLIPSE_POINTS) n = ECHO_ELLIPSE_POINTS;
    for (int i = 0; i < n; ++i) f.pts[0][i] = GPoint{pts[i].x, pts[i].y};
    f.n[0] = n;
}
void buildEllipse(GFX* gfx, const Mouse& m, Figure& f) {
    ellipseFigure(gfx, m, f, false);
}
void buildCircle(GFX* gfx, const Mouse& m, Figure& f) {
    ellipseFigure(gfx, m, f, true);
}

void buildWindowRect(GFX* gfx, const Mouse& m, Figure& f) {
    const GPoint a = gfx->event.anchors[0];
    const double w = std::abs(static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0);
    const double h = std::abs(static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0);
    // A window of no width or height has no aspect; the band is then square.
    const double aspect = (w > 0 && h > 0) ? w / h : 1.0;
    const double dx = static_cast<double>(m.dev.x) - a.x, dy = static_cast<double>(m.dev.y) - a.y;
    GPoint b = m.dev;
    // One side follows the mouse and the other is stretched to the window's aspect, so the band
    // always reaches the mouse. In a window of 800 by 400 (aspect 2), a movement of 100, -20 gives
    // 100 by 50 upwards, and 100, 80 gives 160 by 80. A movement of zero counts as positive.
    if (std::fabs(dx) >= std::fabs(dy) * aspect)
        b.y = static_cast<int>(a.y + (dy < 0 ? -1 : 1) * std::fabs(dx) / aspect);
    else
        b.x = static_cast<int>(a.x + (dx < 0 ? -1 : 1) * std::fabs(dy) * aspect);
    rectPoints(a, b, f.pts[0]);
    convertAll(f.pts[0], 5);
    f.n[0] = 5;
}

void roundedFigure(GFX* gfx, const Mouse& m, Figure& f, bool square) {
    GRect r = convertedBox(gfx, m, square);
    // Without width or height there are no corners to round, and nothing is drawn.
    if (r.x0 == r.x1 || r.y0 == r.y1) {
        f.n[0] = 0;
        return;
    }
    // A quarter of each side, the same share that doRRect gives the finished thing.
    const int rx = std::abs(r.x1 - r.x0) / 4, ry = std::abs(r.y1 - r.y0) / 4;
    GPoint corners[5];
    rectPoints(GPoint{r.x0, r.y0}, GPoint{r.x1, r.y1}, corners);
    // A side of less than 4 units has a radius of 0; the plain outline is drawn instead.
    if (!rx || !ry) {
        for (int i = 0; i < 5; ++i) f.pts[0][i] = corners[i];
        f.n[0] = 5;
        return;
    }
    GPoint pts[RECT_PATH_ROOM] = {}, ctl[RECT_PATH_ROOM] = {};
    // The path only borrows the two stack arrays: rectToPath writes into them, and nothing is
    // there to be freed.
    Path path{};
    path.pts = pts;
    path.ctl = ctl;
    rectToPath(gfx, corners, rx, ry, &path);
    int n = 0;
    // The curved corners start at path points 2, 6, 10 and 14, and each is sampled by itself. The
    // straight sides need no points of their own: they appear where the polyline runs from the end
    // of one corner to the start of the next.
    for (int k : {2, 6, 10, 14}) {
        const GPoint seg[4] = {pts[k], ctl[k], ctl[k + 1], pts[k + 1]};
        bezierToCurve(gfx, seg, &f.pts[0][n]);
        n += ECHO_CURVE_POINTS;
    }
    // Back to the first point, which draws the last straight side and closes the figure.
    f.pts[0][n++] = f.pts[0][0];
    f.n[0] = n;
}
void buildRoundedRect(GFX* gfx, const Mouse& m, Figure& f) {
    roundedFigure(gfx, m, f, false);
}
void buildRoundedSquare(GFX* gfx, const Mouse& m, Figure& f) {
    roundedFigure(gfx, m, f, true);
}

void polyFigure(GFX* gfx, const Mouse& m, Figure& f, bool square) {
    GRect r = convertedBox(gfx, m, square);
    GPoint corners[5];
    rectPoints(GPoint{r.x0, r.y0}, GPoint{r.x1, r.y1}, corners);
    GPoint pts[ECHO_POLY_POINTS] = {}, ctl[ECHO_POLY_POINTS] = {};
    Path path{};
    path.pts = pts;
    path.ctl = ctl;
    rpolyToPath(gfx, corners, 0, 8, &path);
    // The count comes from rpolyToPath and is held within 0 and the buffer's size before the copy.
    int n = std::min(std::max(path.npts, 0), static_cast<int>(ECHO_POLY_POINTS));
    for (int i = 0; i < n; ++i) f.pts[0][i] = pts[i];
    f.n[0] = n;
}
void buildRegularPoly(GFX* gfx, const Mouse& m, Figure& f) {
    polyFigure(gfx, m, f, false);
}
void buildRegularSquarePoly(GFX* gfx, const Mouse& m, Figure& f) {
    polyFigure(gfx, m, f, true);
}

// A segment's four points converted, then sampled.
void sampleSegment(GFX* gfx, const GPoint* seg, GPoint* out) {
    GPoint c[4];
    // The four control points are converted, not the samples, which saves converting each sampled
    // point.
    for (int i = 0; i < 4; ++i) c[i] = conv(seg[i]);
    bezierToCurve(gfx, c, out);
}

void buildOneCurve(GFX* gfx, const Mouse& m, Figure& f) {
    const GPoint* a = gfx->event.anchors;
    // A stroke set without points has its anchors all on the press point; there is no earlier
    // segment to join, and a straight line is drawn.
    if (!stkIsCurved(gfx, a)) {
        buildLine(gfx, m, f);
        return;
    }
    GPoint first[4], second[4];
    createLinkedBeziers(gfx, m.dev, a, first, second);
    sampleSegment(gfx, first, f.pts[0]);
    sampleSegment(gfx, second, f.pts[1]);
    f.n[0] = f.n[1] = ECHO_CURVE_POINTS;
    f.lines = 2;
}

// The segment's end moved to m, its second control moved with it.
void moveEnd(GPoint* seg, GPoint m) {
    // The difference is taken before the end is overwritten. The second control keeps its place
    // relative to the end, and so does the direction in which the curve arrives: an end at (100,0)
    // with its control at (80,10), moved to (110,5), takes the control to (90,15).
    const int dx = m.x - seg[3].x, dy = m.y - seg[3].y;
    seg[2].x += dx;
    seg[2].y += dy;
    seg[3] = m;
}

void buildTwoCurve(GFX* gfx, const Mouse& m, Figure& f) {
    const GPoint* an = gfx->event.anchors;
    // Anchors 0 to 3 and 4 to 7 are two segments that meet at the dragged point. They are copied,
    // because the next call has to start from the same anchors to erase this figure.
    GPoint a[4] = {an[0], an[1], an[2], an[3]}, b[4] = {an[4], an[5], an[6], an[7]};
    const int dx = m.dev.x - an[3].x, dy = m.dev.y - an[3].y;
    moveEnd(a, m.dev);
    // The second segment starts at the mouse, and its first control moves by the same amount as
    // the last control of the first segment, so the joint keeps its shape.
    b[0] = m.dev;
    b[1].x += dx;
    b[1].y += dy;
    sampleSegment(gfx, a, f.pts[0]);
    sampleSegment(gfx, b, f.pts[1]);
    f.n[0] = f.n[1] = ECHO_CURVE_POINTS;
    f.lines = 2;
}

void buildCurveEnd(GFX* gfx, const Mouse& m, Figure& f) {
    const GPoint* an = gfx->event.anchors;
    // The start and the first control stay; only the end and its control follow the mouse, on a
    // copy of the anchors.
    GPoint s[4] = {an[0], an[1], an[2], an[3]};
    moveEnd(s, m.dev);
    sampleSegment(gfx, s, f.pts[0]);
    f.n[0] = ECHO_CURVE_POINTS;
}

int strokeMoves(const GeEvent& ev) {
    return ev.strokeMoves;
}

}  // namespace

// Far corners (0x7fffffff) at a high zoom lie beyond the int range: clamped, not wrapped.
GPoint geDevPoint(GFX* gfx, int x, int y) {
    // Page to window: minus the scroll, times the zoom, plus the window's origin. With scroll 100,
    // twice GE_ZOOM_ONE and origin 10, x = 150 gives 50 * 2 + 10 = 110. Working in double also
    // keeps the subtraction from overflowing.
    const double zx = zoomOf(gfx->zoomX), zy = zoomOf(gfx->zoomY);
    return GPoint{
        grTrunc32((x - static_cast<double>(gfx->scrollX)) * zx / double{GE_ZOOM_ONE} + gfx->winRect.x0),
        grTrunc32((y - static_cast<double>(gfx->scrollY)) * zy / double{GE_ZOOM_ONE} + gfx->winRect.y0)};
}

void GrStkNone(GFX* gfx, int) {
    // An empty figure still goes through ppLine, so the host gets its call with no points.
    ppLine(gfx, 0, nullptr);
}
void GrStkMap(GFX*, int) {}

void GrStkPen(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == 1) ppLine(gfx, 0, nullptr);
    // The trail is never erased here; the freehand tool decides what becomes of it.
    if (mouse_moved(gfx)) {
        // Anchor 0 is the last point drawn. Only the new piece is added, and the anchor then moves
        // on, so that the next piece starts where this one ends.
        GPoint m = geDevPoint(gfx, ev.curX, ev.curY);
        GPoint seg[2] = {conv(ev.anchors[0]), conv(m)};
        ppLine(gfx, 2, seg);
        ev.anchors[0] = m;
    }
}

void GrStkOneLine(GFX* gfx, int phase) {
    patterned(gfx, phase, buildLine);
}
void GrStkHVLine(GFX* gfx, int phase) {
    patterned(gfx, phase, buildLine);
}
void GrStkTwoLine(GFX* gfx, int phase) {
    patterned(gfx, phase, buildTwoLine);
}
void GrStkRect(GFX* gfx, int phase) {
    patterned(gfx, phase, buildRect);
}
void GrStkEllipse(GFX* gfx, int phase) {
    patterned(gfx, phase, buildEllipse);
}
void GrStkMLine(GFX* gfx, int phase) {
    patterned(gfx, phase, buildMLine);
}
void GrStkMRect(GFX* gfx, int phase) {
    patterned(gfx, phase, buildMRect);
}
void GrStkSquare(GFX* gfx, int phase) {
    patterned(gfx, phase, buildSquare);
}
void GrStkCircle(GFX* gfx, int phase) {
    patterned(gfx, phase, buildCircle);
}
void GrStkOneCurve(GFX* gfx, int phase) {
    patterned(gfx, phase, buildOneCurve);
}
void GrStkTwoCurve(GFX* gfx, int phase) {
    patterned(gfx, phase, buildTwoCurve);
}
void GrStkWindowRect(GFX* gfx, int phase) {
    patterned(gfx, phase, buildWindowRect);
}
void GrStkRoundedRect(GFX* gfx, int phase) {
    patterned(gfx, phase, buildRoundedRect);
}
void GrStkRoundedSquare(GFX* gfx, int phase) {
    patterned(gfx, phase, buildRoundedSquare);
}
void GrStkRegularPoly(GFX* gfx, int phase) {
    patterned(gfx, phase, buildRegularPoly);
}
void GrStkRegularSquarePoly(GFX* gfx, int phase) {
    patterned(gfx, phase, buildRegularSquarePoly);
}
void GrStkCurveEnd(GFX* gfx, int phase) {
    patterned(gfx, phase, buildCurveEnd);
}

// Indexed by stroke type, so the order must follow the STK_ constants. The array has STK_COUNT
// entries, and a type added without a routine here would leave a null pointer to be called.
const StrokeJob stkJobs[STK_COUNT] = {
    GrStkNone,
    GrStkPen,
    GrStkOneLine,
    GrStkTwoLine,
    GrStkRect,
    GrStkEllipse,
    GrStkHVLine,
    GrStkMLine,
    GrStkMRect,
    GrStkSquare,
    GrStkCircle,
    GrStkMap,
    GrStkOneCurve,
    GrStkTwoCurve,
    GrStkWindowRect,
    GrStkRoundedRect,
    GrStkRoundedSquare,
    GrStkRegularPoly,
    GrStkRegularSquarePoly,
    GrStkCurveEnd,
};

namespace {
// The routine of a stroke type; a type outside the table echoes nothing.
StrokeJob jobOf(int type) {
    return type >= 0 && type < STK_COUNT ? stkJobs[type] : GrStkNone;
}
}  // namespace

int echoStroke(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    const bool readOut = (gfx->modeFlags & MF_READ_OUT) && ev.strokeType != STK_NONE;
    if (phase == 1) {
        // Runs before the anchors are taken from curX and curY, so that they start from the point
        // it leaves there.
        if ((gfx->modeFlags & MF_SNAP_POINTER) && gfx->tool != TOOL_SELECTION) setPoint(gfx);
        beginStickyGesture(gfx);
        // The stroke was set without points, so the press supplies all eight anchors.
        if (ev.strokeFree) {
            GPoint d = geDevPoint(gfx, ev.curX, ev.curY);
            for (GPoint& a : ev.anchors) a = d;
        }
        jobOf(ev.strokeType)(gfx, 1);
    } else if (phase == 2) {
        if (readOut) {
            // The read-out gets its box in window points, from anchor 0 to the mouse.
            GPoint d = geDevPoint(gfx, ev.curX, ev.curY);
            GRect box{ev.anchors[0].x, ev.anchors[0].y, d.x, d.y};
            if (ev.strokeType == STK_SQUARE || ev.strokeType == STK_CIRCLE) gesquarify(gfx, &box);
            const int b[4] = {box.x0, box.y0, box.x1, box.y1};
            doReadOut(gfx, 2, two_point_read_out(gfx), b);
        }
        jobOf(ev.strokeType)(gfx, 2);
    } else {
        if (readOut) doReadOut(gfx, phase, two_point_read_out(gfx), nullptr);
        jobOf(ev.strokeType)(gfx, phase);
        // The sticky gesture opened at the press is closed only after the read-out and the figure
        // have been dealt with.
        endStickyGesture(gfx);
    }
    // A press or release returns 1. A move does so only if setStroke was given a non-zero
    // callOnMove.
    return strokeMoves(ev) || phase != 2 ? 1 : 0;
}

void setStroke(GFX* gfx, int type, int callOnMove, const GPoint* points) {
    GeEvent& ev = gfx->event;
    ev.strokeType = type;
    ev.strokeMoves = callOnMove;
    ev.strokeFree = points ? 0 : 1;
    if (points) {
        // All eight anchors get the first point, so none keeps a value from an earlier stroke.
        // Some types then read more: two points for the two-line, M-line and M-rect strokes, four
        // for one curve or a curve end, eight for two curves. The caller must supply that many.
        for (GPoint& a : ev.anchors) a = points[0];
        if (type == STK_TWO_LINE || type == STK_M_LINE || type == STK_M_RECT) {
            ev.anchors[1] = points[1];
        } else if (type == STK_ONE_CURVE || type == STK_CURVE_END) {
            for (int i = 1; i < 4; ++i) ev.anchors[i] = points[i];
        } else if (type == STK_TWO_CURVE) {
            for (int i = 1; i < 8; ++i) ev.anchors[i] = points[i];
        }
        // During edge scrolling the button is already down and no new press will come, so the echo
        // is started again here.
        if (edgeScrolling(ev)) echoStroke(gfx, 1);
    }
    gsetClip(gfx, &gfx->winRect);
    gsetWin(gfx, 0);
}

void eraseStrokeEcho(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if ((gfx->modeFlags & MF_READ_OUT) && ev.strokeType != STK_NONE) doReadOut(gfx, 0, 1, nullptr);
    // Phase 1 draws once at the current point. The figure on the screen was last drawn there, so
    // in exclusive-or mode this takes it away; phase 0 would draw at the previous point instead.
    jobOf(ev.strokeType)(gfx, 1);
}

void scrollStroke(GFX* gfx, int savedType, int dx, int dy) {
    GeEvent& ev = gfx->event;
    // The anchors of these two types are offsets from the mouse and do not change when the page
    // scrolls.
    if (savedType != STK_M_LINE && savedType != STK_M_RECT) {
        ev.anchors[0].x += dx;
        ev.anchors[0].y += dy;
        if (savedType == STK_TWO_LINE) {
            ev.anchors[1].x += dx;
            ev.anchors[1].y += dy;
        }
    }
    // The read-out's text positions are window points as well and move by the same distance.
    if (gfx->modeFlags & MF_READ_OUT) {
        ev.pointTextX += dx;
        ev.pointTextY += dy;
        ev.sizeTextX += dx;
        ev.sizeTextY += dy;
    }
    // Setting a stroke writes the anchors from the points it is given, so a copy is passed rather
    // than the anchors themselves.
    GPoint anchors[8];
    for (int i = 0; i < 8; ++i) anchors[i] = ev.anchors[i];
    setPrimStroke(gfx, anchors);
}

void ppLine(GFX* gfx, int count, const GPoint* points) {
    // A negative count or a null array becomes an empty figure, so the loops below never read
    // points that are not there.
    if (count < 0 || !points) count = 0;
    if (gfx->stateFlags & SF_JAVA_WINDOW) {
        // The host takes the array over with the message.
        DataPtr arr = KvMakeArray(2L * count);
        // Each point takes two places, x at 2i and y at 2i + 1. The pointer that comes back
        // replaces arr after each call.
        for (int i = 0; i < count; ++i) {
            arr = KvAddIntToArray(arr, 2L * i, points[i].x);
            arr = KvAddIntToArray(arr, 2L * i + 1, points[i].y);
        }
        KvJavaNotifier(gfx, kJavaRubberBand, arr);
    }
    // The figures built here fit the stack buffer; only a longer line from another caller takes
    // memory from the heap.
    KvPoint buf[kFigureRoom];
    std::vector<KvPoint> big;
    KvPoint* out = buf;
    if (count > kFigureRoom) {
        big.resize(static_cast<size_t>(count));
        out = big.data();
    }
    for (int i = 0; i < count; ++i) out[i] = KvPoint{points[i].x, points[i].y};
    TmPPLine(gfx->shell, count, out);
}

void gesquarify(GFX*, GRect* box) {
    const long long dx = static_cast<long long>(box->x1) - box->x0,
                    dy = static_cast<long long>(box->y1) - box->y0;
    // The longer side wins and the second corner moves, keeping its direction: (0,0) to (100,-40)
    // becomes (0,0) to (100,-100). A side of zero grows in the positive direction. The lengths are
    // 64-bit, and the moved corner is clamped to the int range.
    const long long ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    if (ax < ay)
        box->x1 = grClamp32(box->x0 + (dx < 0 ? -ay : ay));
    else
        box->y1 = grClamp32(box->y0 + (dy < 0 ? -ax : ax));
}

void bezierToCurve(GFX*, const GPoint* c, GPoint* out) {
    // Writes 26 points, so out needs room for them. The loop covers t from 0 to 0.96; the last
    // point is copied from the control point itself, so that rounding cannot leave a gap to
    // whatever follows.
    for (int i = 0; i < 25; ++i) {
        const double t = i / 25.0;
        double x = 0, y = 0;
        for (int j = 0; j < 4; ++j) {
            const double w = blendingFunc(0, j, 3, t);
            x += c[j].x * w;
            y += c[j].y * w;
        }
        out[i] = GPoint{static_cast<int>(x), static_cast<int>(y)};
    }
    out[25] = c[3];
}

void echoBezier(GFX* gfx, const GPoint* controls) {
    GPoint out[ECHO_CURVE_POINTS];
    // The controls are window points. Calling this again with the same ones erases the curve.
    sampleSegment(gfx, controls, out);
    ppLine(gfx, ECHO_CURVE_POINTS, out);
}

void createLinkedBeziers(GFX*, GPoint m, const GPoint* s, GPoint* first, GPoint* second) {
    // A fifth of the way from the old start to the mouse becomes the tangent at the joint p3. With
    // s[0] = (0,0), p3 = (100,0) and m = (200,50), d is (40,10), so the controls beside the joint
    // are (60,-10) and (140,10). They lie opposite each other at equal distances, which makes the
    // joint smooth. s[2] is not used.
    const GPoint d{(m.x - s[0].x) / 5, (m.y - s[0].y) / 5};
    const GPoint p3 = s[3];
    const GPoint e{p3.x + d.x, p3.y + d.y};
    first[0] = s[0];
    first[1] = s[1];
    first[2] = GPoint{p3.x - d.x, p3.y - d.y};
    first[3] = p3;
    second[0] = p3;
    second[1] = e;
    // Three fifths of the way from the mouse back to e: in the same example (200 - 36, 50 - 24) =
    // (164,26).
    second[2] = GPoint{m.x + (3 * (e.x - m.x)) / 5, m.y + (3 * (e.y - m.y)) / 5};
    second[3] = m;
}

int stkIsCurved(GFX*, const GPoint* p) {
    // Only four coinciding points count as not curved; distinct points on one straight line still
    // return 1.
    for (int i = 0; i < 3; ++i)
        if (p[i].x != p[i + 1].x || p[i].y != p[i + 1].y) return 1;
    return 0;
}
