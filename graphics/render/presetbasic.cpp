// The basic preset outlines: rectangle, rounded, cut and scooped corners, diamond, triangles,
// parallelogram, trapezoid, hexagon, octagon, cross, five-pointed star, block arrows, cube,
// ring and the rounded callout's text rectangle. No row clamps its adjust values.
#include "render/presetcallouts.h"
#include "render/presetframe.h"

namespace {

// The numbers this family draws; those of the symbol range (110 to 177) and 203 draw exactly
// as the basic number they repeat.
enum : int {
    SS_RECTANGLE = 0,
    SS_ROUNDED_RECT = 3,
    SS_DIAMOND = 5,
    SS_APEX_TRIANGLE = 6,
    SS_RIGHT_TRIANGLE = 7,
    SS_PARALLELOGRAM = 8,
    SS_TRAPEZOID = 9,
    SS_HEXAGON = 10,
    SS_OCTAGON = 11,
    SS_CROSS = 12,
    SS_STAR5 = 13,
    SS_RIGHT_ARROW = 14,
    SS_PENTAGON_ARROW = 16,
    SS_CUBE = 17,
    SS_ROUNDED_CALLOUT = 18,
    SS_SCOOPED_RECT = 22,
    SS_RING = 24,
    SS_SYMBOL_RECTANGLE = 110,
    SS_SYMBOL_DIAMOND = 111,
    SS_SYMBOL_PARALLELOGRAM = 112,
    SS_SYMBOL_HEXAGON = 118,
    SS_SYMBOL_TRAPEZOID = 120,
    SS_SYMBOL_APEX_TRIANGLE = 128,
    SS_SYMBOL_ROUNDED_RECT = 177,
    SS_LAST_RECTANGLE = 203,
};

// Takes 64-bit arguments so that callers form sums such as L + 11 * W / 16 wide, before grSPt
// makes the point.
GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

// Rounded (3) and scooped (22) corners share the chain; only the corner controls differ.
void corners(SShape& s, bool scooped) {
    // One distance d serves both directions, so a corner is as wide as it is high even in an
    // oblong frame.
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, d = D(s, s.a[1]);
    SShapeChain c;
    c.start(P(L + d, T));
    c.line(P(R - d, T));
    // The second control equals the end point, so the first alone decides which way the corner
    // bends. With T = 0, R = 1000 and d = 100 the curve runs from (900, 0) to (1000, 100): the
    // control (1000, 0) bulges it outwards, (900, 100) pulls it inwards.
    c.curve(scooped ? P(R - d, T + d) : P(R, T), P(R, T + d), P(R, T + d));
    c.line(P(R, B - d));
    c.curve(scooped ? P(R - d, B - d) : P(R, B), P(R - d, B), P(R - d, B));
    c.line(P(L + d, B));
    c.curve(scooped ? P(L + d, B - d) : P(L, B), P(L, B - d), P(L, B - d));
    c.line(P(L, T + d));
    c.curve(scooped ? P(L + d, T + d) : P(L, T), P(L + d, T), P(L + d, T));
    // If the list can't be had, the chain is dropped and the text rectangle stays as it was.
    if (!grSShapeList(s, 1)) return;
    c.store(s, 0);
    if (scooped) {
        s.T0 = P(L + d, T + d);
        s.T1 = P(R, B - d);
    } else {
        s.T0 = P(L + d, T);
        s.T1 = P(R - d, B);
    }
}

// Draws an outline of a single subpath. The result of the allocation is not passed on, so callers
// set their text rectangle in either case.
void one(SShape& s, std::initializer_list<GPoint> pts) {
    if (grSShapeList(s, 1)) grSShapePoly(s, 0, pts);
}

// 0, 110 and 203: rectangle.
void rectangle(SShape& s) {
    // The corners run clockwise from the top left, and the first is repeated to close the outline.
    // The text rectangle is not touched here.
    const GPoint* C = s.C;
    one(s, {C[0], C[1], C[2], C[3], C[0]});
}

// 3 and 177: rounded rectangle.
void roundedRect(SShape& s) {
    corners(s, false);
}

// 5 and 111: diamond.
void diamond(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    // Halving the sum is not the same as L + W / 2 when coordinates are negative, because integer
    // division cuts towards zero: L = -3 and R = 0 give -1 here, but -2 the other way.
    const int64_t mx = (L + R) / 2, my = (T + B) / 2;
    one(s, {P(mx, T), P(R, my), P(mx, B), P(L, my), P(mx, T)});
    // Insets of a quarter put the corners of the text rectangle on the midpoints of the four
    // slanted edges.
    s.T0 = P(L + W / 4, T + H / 4);
    s.T1 = P(R - W / 4, B - H / 4);
}

// 6 and 128: isosceles triangle with movable apex.
void apexTriangle(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    const int32_t a1 = s.a[1];
    const int64_t px = X(s, a1);
    one(s, {P(px, T), P(R, B), P(L, B), P(px, T)});
    // The apex's distance from the side is scaled by a1 once more, and only the finished sum is
    // truncated. With L = 0, R = 1000 and a1 = 10800 the apex is at 500 and the text runs from 250
    // to 750.
    s.T0 = P(grTrunc32(L + grSMul(px - L, a1) / 21600), T + H / 4);
    s.T1 = P(grTrunc32(R - grSMul(R - px, a1) / 21600), B);
}

// 7: right triangle.
void rightTriangle(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    one(s, {P(L, T), P(R, B), P(L, B), P(L, T)});
    s.T0 = P(L, T + H / 2);
    s.T1 = P(R - W / 4, B);
}

// 8 and 112: parallelogram.
void parallelogram(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    // The top edge starts in from the left by a1 and the bottom edge ends in from the right by the
    // same value, which keeps the slanted sides parallel. At a1 = 0 the outline is the frame.
    one(s, {P(X(s, a1), T), P(R, T), P(XR(s, a1), B), P(L, B), P(X(s, a1), T)});
    s.T0 = P(X(s, a1), T);
    s.T1 = P(XR(s, a1), B);
}

// 9 and 120: trapezoid, wide side at the top.
void trapezoid(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    // Both lower corners move in by a1, so at 10800 they meet in the middle and the outline
    // becomes a triangle pointing down. The text takes the width of the narrow side.
    one(s, {P(L, T), P(R, T), P(XR(s, a1), B), P(X(s, a1), B), P(L, T)});
    s.T0 = P(X(s, a1), T);
    s.T1 = P(XR(s, a1), B);
}

// 10 and 118: hexagon.
void hexagon(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    const int32_t a1 = s.a[1];
    const int64_t x = X(s, a1), xr = XR(s, a1), my = T + H / 2;
    // At a1 = 0 the side points lie on the straight left and right edges, and the outline looks
    // like the frame although it still has seven points.
    one(s, {P(x, T), P(xr, T), P(R, my), P(xr, B), P(x, B), P(L, my), P(x, T)});
    s.T0 = P(x, T);
    s.T1 = P(xr, B);
}

// 11: octagon (cut corners).
void octagon(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    // Unlike the hexagon's inset, which is taken along the width, d is the same across and down,
    // so the corners are cut at 45 degrees.
    const int64_t d = D(s, a1);
    one(s, {P(L + d, T), P(R - d, T), P(R, T + d), P(R, B - d), P(R - d, B), P(L + d, B), P(L, B - d),
            P(L, T + d), P(L + d, T)});
    s.T0 = P(L + d, T);
    s.T1 = P(R - d, B);
}

// 12: cross (plus sign).
void cross(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    const int64_t d = D(s, a1);
    // Clockwise from the upper arm, with three points for each notch. At d = 0 the notches shrink
    // to the frame's corners; the number of points doesn't change.
    one(s, {P(L + d, T), P(R - d, T), P(R - d, T + d), P(R, T + d), P(R, B - d), P(R - d, B - d),
            P(R - d, B), P(L + d, B), P(L + d, B - d), P(L, B - d), P(L, T + d), P(L + d, T + d),
            P(L + d, T)});
    // The text gets the upright arm over the frame's full height, not the level one.
    s.T0 = P(L + d, T);
    s.T1 = P(R - d, B);
}

// 13: five-pointed star, fixed proportions.
void star5(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    // Outer and inner points alternate, clockwise from the top. Multiplying before dividing keeps
    // small frames accurate: with W = 10, 5 * W / 8 is 6, while W / 8 * 5 would be 5.
    one(s, {P(L + W / 2, T), P(L + 5 * W / 8, T + 3 * H / 8), P(R, T + 3 * H / 8),
            P(L + 11 * W / 16, T + 5 * H / 8), P(L + 4 * W / 5, B), P(L + W / 2, T + 7 * H / 9),
            P(L + W / 5, B), P(L + 5 * W / 16, T + 5 * H / 8), P(L, T + 3 * H / 8),
            P(L + 3 * W / 8, T + 3 * H / 8), P(L + W / 2, T)});
    s.T0 = P(L + 5 * W / 16, T + 3 * H / 8);
    s.T1 = P(L + 11 * W / 16, T + 7 * H / 9);
}

// 14: block arrow pointing right.
void rightArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // x1 is the base of the head, yt and yb are the edges of the shaft. At a2 = 0 the shaft is as
    // high as the head.
    const int64_t x1 = X(s, a1), yt = Y(s, a2), yb = YB(s, a2);
    one(s, {P(L, yt), P(x1, yt), P(x1, T), P(R, T + H / 2), P(x1, B), P(x1, yb), P(L, yb), P(L, yt)});
    s.T0 = P(L, yt);
    // The text reaches halfway into the head: x1 = 600 and R = 1000 end it at 800.
    s.T1 = P(R - (R - x1) / 2, yb);
}

// 16: pentagon arrow, flat left end and a point at the right.
void pentagonArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    const int32_t a1 = s.a[1];
    const int64_t x1 = X(s, a1);
    // At a1 = 21600 x1 falls on R, the point flattens and the outline is the frame.
    one(s, {P(L, T), P(x1, T), P(R, T + H / 2), P(x1, B), P(L, B), P(L, T)});
    s.T0 = P(L, T);
    s.T1 = P(R - (R - x1) / 2, B);
}

// 17: cube; a1 sets the depth both across and down.
void cube(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    const int64_t x1 = X(s, a1), y1 = Y(s, a1), xr = XR(s, a1), yb = YB(s, a1);
    if (!grSShapeList(s, 3)) return;
    // Top, front and right side, in this order. All three faces use the corner (xr, y1), computed
    // once, so they meet without a gap.
    grSShapePoly(s, 0, {P(x1, T), P(R, T), P(xr, y1), P(L, y1), P(x1, T)});
    grSShapePoly(s, 1, {P(L, y1), P(xr, y1), P(xr, B), P(L, B), P(L, y1)});
    grSShapePoly(s, 2, {P(xr, y1), P(R, T), P(R, yb), P(xr, B), P(xr, y1)});
    s.T0 = P(L, y1);
    s.T1 = P(xr, B);
}

// 18: rounded-rectangle callout with a pointer tail, its body in the upper 85 % of the frame.
void roundedCallout(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, W = s.W, H = s.H;
    // The builder allocates the list itself and also raises the two lower corners of s.C. From
    // here on s.B is no longer the bottom of the body, so the corner has to be read after this
    // call.
    getRRectCalloutPath(s.gfx, s.t, s.C, &s.n, &s.list);
    const int64_t Bp = s.C[3].y;  // raised by the builder
    // The margin is a sixteenth of the whole frame, not of the shortened body. For a frame of 1000
    // by 1000 at the origin the body ends at 850 and the text runs from 62 to 787 in y.
    s.T0 = P(grTrunc32(L + W * 0.0625), grTrunc32(T + H * 0.0625));
    s.T1 = P(grTrunc32(R - W * 0.0625), grTrunc32(Bp - H * 0.0625));
}

// 22: rectangle with concave (scooped) corners.
void scoopedRect(SShape& s) {
    corners(s, true);
}

// 24: ring.
void ring(SShape& s) {
    const int64_t W = s.W, H = s.H;
    const int32_t a1 = s.a[1];
    const int64_t d = D(s, a1);
    if (!grSShapeList(s, 2)) return;
    grSShapeEll(s, 0, s.C, 0, 3600);
    // Changes s.C, the box both ellipses are drawn in. The outer ellipse must therefore come
    // first.
    grSShapeMoveIn(s, d);
    grSShapeEll(s, 1, s.C, 0, 3600);
    const int64_t Lp = s.C[0].x, Tp = s.C[0].y;
    s.T0 = P(grTrunc32(Lp + W * 0.165), grTrunc32(Tp + H * 0.165));
    s.T1 = P(grTrunc32(Lp + W * 0.835), grTrunc32(Tp + H * 0.835));
}

// Numbers that draw alike share a function. A new outline needs its number, its function and a row
// here.
constexpr SShapeRow kRows[] = {
    {SS_RECTANGLE, rectangle},
    {SS_SYMBOL_RECTANGLE, rectangle},
    {SS_LAST_RECTANGLE, rectangle},
    {SS_ROUNDED_RECT, roundedRect},
    {SS_SYMBOL_ROUNDED_RECT, roundedRect},
    {SS_DIAMOND, diamond},
    {SS_SYMBOL_DIAMOND, diamond},
    {SS_APEX_TRIANGLE, apexTriangle},
    {SS_SYMBOL_APEX_TRIANGLE, apexTriangle},
    {SS_RIGHT_TRIANGLE, rightTriangle},
    {SS_PARALLELOGRAM, parallelogram},
    {SS_SYMBOL_PARALLELOGRAM, parallelogram},
    {SS_TRAPEZOID, trapezoid},
    {SS_SYMBOL_TRAPEZOID, trapezoid},
    {SS_HEXAGON, hexagon},
    {SS_SYMBOL_HEXAGON, hexagon},
    {SS_OCTAGON, octagon},
    {SS_CROSS, cross},
    {SS_STAR5, star5},
    {SS_RIGHT_ARROW, rightArrow},
    {SS_PENTAGON_ARROW, pentagonArrow},
    {SS_CUBE, cube},
    {SS_ROUNDED_CALLOUT, roundedCallout},
    {SS_SCOOPED_RECT, scoopedRect},
    {SS_RING, ring},
};

constexpr auto kIndex = grSShapeRows(kRows);

}  // namespace

void grSShapeBasic(SShape& s) {
    grSShapeByRow(kIndex, s);
}
