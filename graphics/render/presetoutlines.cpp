// Symbol outlines: barred rectangles, pages, bulges, ellipses with crosses, triangles,
// cylinders, the cloud callout's text rectangle, and the forty plain rectangles 137 to 176.
// `*` between integers is an integer product (formed wide), `/` a double division, and a
// coordinate becomes an integer only where trunc() or div stands.
#include "render/presetcallouts.h"
#include "render/presetframe.h"

namespace {

// The numbers this family draws.
enum : int {
    // These numbers pick the rows of kRows. The gaps between them, such as 118, 120, 128 and 177,
    // belong to other families.
    SS_CYLINDER_CAPPED = 23,
    SS_CLOUD_CALLOUT = 107,
    SS_TWO_BAR_RECT = 113,
    SS_CROSS_BAR_RECT = 114,
    SS_WAVY_PAGE = 115,
    SS_STACKED_PAGES = 116,
    SS_BULGING_RECT = 117,
    SS_RISING_TOP_QUAD = 119,
    SS_ELLIPSE = 121,
    SS_CUT_CORNER_RECT = 122,
    SS_WAVY_BAND = 123,
    SS_DIAGONAL_CROSS_ELLIPSE = 124,
    SS_UPRIGHT_CROSS_ELLIPSE = 125,
    SS_TWO_TRIANGLES = 126,
    SS_SPLIT_DIAMOND = 127,
    SS_DOWN_TRIANGLE = 129,
    SS_CURVED_SIDES = 131,
    SS_TAILED_ELLIPSE = 132,
    SS_CYLINDER = 133,
    SS_LYING_CYLINDER = 134,
    SS_POINTED_ROUNDED_ENDS = 135,
    SS_D_SHAPE = 136,
    // The first and last number of a run that shares a single row.
    SS_PLAIN_RECT_FIRST = 137,
    SS_PLAIN_RECT_LAST = 176,
    SS_DOWN_PENTAGON = 178,
};

GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

// Widens the truncated value back to int64, so that later sums and differences of coordinates
// cannot overflow.
int64_t tr(double v) {
    return grTrunc32(v);
}

void frameRect(SShape& s, int i) {
    grSShapePoly(s, i, {P(s.L, s.T), P(s.R, s.T), P(s.R, s.B), P(s.L, s.B), P(s.L, s.T)});
}

// The angles are tenths of a degree, clockwise from the top: 900 is the right end, 1800 the bottom
// and 2700 the left end.
void ell(SShape& s, int i, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int a, int b) {
    GPoint box[5];
    grSShapeBox(box, x0, y0, x1, y1);
    grSShapeEll(s, i, box, a, b);
}

void textEll(SShape& s) {
    // A rectangle inscribed in an ellipse with the frame's proportions is inset by about 0.1464 of
    // each side, so 0.145 puts the text corners practically on the curve.
    s.T0 = P(tr(s.L + s.W * 0.145), tr(s.T + s.H * 0.145));
    s.T1 = P(tr(s.R - s.W * 0.145), tr(s.B - s.H * 0.145));
}

// 23 and 133: upright cylinder; 23 takes its cap height from a1.
void cylinder(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    // d is the full height of a cap: for 133 a fixed 0.3125 of H, for 23 the share a[1] / 21600.
    const int64_t d = s.shape == SS_CYLINDER ? tr(H * 0.3125) : tr(grSMul(H, s.a[1]) / 21600);
    // Without any height the caps would be empty ellipses, so 23 becomes a plain rectangle with
    // one subpath instead of four.
    if (s.shape == SS_CYLINDER_CAPPED && d == 0) {
        if (grSShapeList(s, 1)) frameRect(s, 0);
        return;
    }
    if (!grSShapeList(s, 4)) return;
    ell(s, 0, L, T, R, T + d, 0, 3600);
    // The lower half of the bottom cap alone; its upper half would lie behind the body. The top
    // cap is a whole ellipse.
    ell(s, 1, L, B - d, R, B, 900, 2700);
    // The sides join the caps at half their height, where the ellipses are as wide as the frame.
    grSShapePoly(s, 2, {P(L, tr(T + d / 2.0)), P(L, tr(B - d / 2.0))});
    grSShapePoly(s, 3, {P(R, tr(T + d / 2.0)), P(R, tr(B - d / 2.0))});
    s.T0 = P(L, T + d);
    s.T1 = s.shape == SS_CYLINDER ? P(R, tr(B - H * 0.16)) : P(R, B - d);
}

// 107: the cloud callout; its text rectangle is set before the callout builds the outline.
void cloudCallout(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    s.T0 = P(tr(L + W * 0.135), tr(T + H * 0.145));
    s.T1 = P(tr(R - W * 0.2), tr(B - H * 0.2));
    // The call gets the addresses of the count and the list, so no list is made here first.
    getCloudCalloutPath(s.gfx, s.t, s.C, &s.n, &s.list);
}

// 113: rectangle with two inner vertical bars.
void twoBarRect(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W;
    // Truncated once and used from both edges, so the bars stand equally far in: 200 for W = 1000.
    const int64_t e = W / 5;
    if (!grSShapeList(s, 3)) return;
    frameRect(s, 0);
    grSShapePoly(s, 1, {P(L + e, T), P(L + e, B)});
    grSShapePoly(s, 2, {P(R - e, T), P(R - e, B)});
    s.T0 = P(L + e, T);
    s.T1 = P(R - e, B);
}

// 114: rectangle with a vertical line near its left side and a horizontal line near its top.
void crossBarRect(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int64_t e = W / 5, f = H / 5;
    if (!grSShapeList(s, 3)) return;
    frameRect(s, 0);
    grSShapePoly(s, 1, {P(L + e, T), P(L + e, B)});
    grSShapePoly(s, 2, {P(L, T + f), P(R, T + f)});
    // The text takes the area to the right of the vertical line and below the horizontal one.
    s.T0 = P(L + e, T + f);
    s.T1 = P(R, B);
}

// 115: page with a wavy lower edge.
void wavyPage(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    // With T = 0 and H = 1000 the right side ends at 800 and the left side at 939.
    const int64_t e = H / 5, y = tr(T + grSMul(31, H) / 33);
    c.start(P(L, T));
    c.line(P(R, T));
    c.line(P(R, B - e));
    // The second control lies H / 5 below B and pulls the wave down near the left. For H = 1000
    // the curve dips about 27 past the frame's lower edge before it rises to y.
    c.curve(P(tr(R - W / 3.0), B - e), P(tr(L + W / 4.0), tr(B + H / 5.0)), P(L, y));
    c.line(P(L, T));
    // The chain is scratch storage, so nothing has to be released when the list cannot be made.
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(L, T);
    s.T1 = P(R, B - e);
}

// 116: three stacked pages, the front one with a wavy lower edge.
void stackedPages(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    // With L = T = 0 and W = H = 1000 the front page spans x 0 to 875 and y 170 to 830, the middle
    // page starts at (60, 80), and the rear page at (150, 0).
    const int64_t y1 = tr(T + grSMul(17, H) / 100), y2 = tr(B - grSMul(17, H) / 100),
                  y3 = tr(T + grSMul(47, H) / 50), y4 = tr(T + grSMul(2, H) / 25),
                  y5 = tr(B - H / 4.0), y6 = tr(T + grSMul(67, H) / 100), x1 = tr(R - W / 8.0),
                  x2 = tr(L + grSMul(3, W) / 50), x3 = tr(R - grSMul(3, W) / 50),
                  x4 = tr(L + grSMul(3, W) / 20);
    if (!grSShapeList(s, 3)) return;
    c.start(P(L, y1));
    c.line(P(x1, y1));
    c.line(P(x1, y2));
    c.curve(P(tr(x1 - W / 3.0), y2), P(tr(L + W / 4.0), tr(B + H / 5.0)), P(L, y3));
    c.line(P(L, y1));
    c.store(s, 0);
    // Just the strip of the middle page that shows above and to the right of the front page is
    // outlined, so no line crosses the page in front. The rear page below is traced the same way.
    grSShapePoly(s, 1, {P(x2, y4), P(x3, y4), P(x3, y5), P(x1, y5), P(x1, y1), P(x2, y1), P(x2, y4)});
    grSShapePoly(s, 2, {P(x4, T), P(R, T), P(R, y6), P(x3, y6), P(x3, y4), P(x4, y4), P(x4, T)});
    s.T0 = P(L, y1);
    s.T1 = P(x1, y2);
}

// 117: rectangle with bulging left and right sides.
void bulgingRect(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    const int64_t x1 = tr(L + W / 10.0), x2 = tr(R - W / 10.0), ym = tr(T + H / 2.0);
    c.start(P(x1, T));
    c.line(P(x2, T));
    // The second control equals the end point, so the curve covers 4/9 of the way to the first.
    // With L = 0 and W = 1000 it leaves x = 900 towards 1100 and turns back near 989, still inside
    // the frame.
    c.curve(P(tr(R + W / 10.0), ym), P(x2, B), P(x2, B));
    c.line(P(x1, B));
    c.curve(P(tr(L - W / 10.0), ym), P(x1, T), P(x1, T));
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(tr(L + W * 0.05), tr(T + H * 0.145));
    s.T1 = P(tr(R - W * 0.05), tr(B - H * 0.145));
}

// 119: quadrilateral whose top edge rises to the right.
void risingTopQuad(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    const int64_t e = H / 5;
    if (grSShapeList(s, 1)) grSShapePoly(s, 0, {P(L, T + e), P(R, T), P(R, B), P(L, B), P(L, T + e)});
    // The text starts at the low end of the sloping edge and so stays below it over the whole
    // width.
    s.T0 = P(L, T + e);
    s.T1 = P(R, B);
}

// 121: ellipse.
void ellipse(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    if (grSShapeList(s, 1)) ell(s, 0, L, T, R, B, 0, 3600);
    textEll(s);
}

// 122: rectangle with its top-left corner cut off.
void cutCornerRect(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int64_t e = W / 5, f = H / 5;
    if (grSShapeList(s, 1))
        grSShapePoly(s, 0, {P(L + e, T), P(R, T), P(R, B), P(L, B), P(L, T + f), P(L + e, T)});
    // The text begins below the cut and can then use the full width.
    s.T0 = P(L, T + f);
    s.T1 = P(R, B);
}

// 123: band with wavy top and bottom edges.
void wavyBand(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    const int64_t y1 = tr(T + H / 10.0), y2 = tr(T + grSMul(2, H) / 25), y3 = tr(B - H / 10.0),
                  y4 = tr(B - grSMul(2, H) / 25), x1 = tr(L + grSMul(9, W) / 20),
                  x2 = tr(R - grSMul(9, W) / 20);
    c.start(P(L, y1));
    // The controls pull in opposite directions, which gives one dip and one crest. With T = 0 and
    // H = 1000 the edge starts at 100, has controls at 433 and -253, and ends at 80.
    c.curve(P(x1, tr(y1 + H / 3.0)), P(x2, tr(y2 - H / 3.0)), P(R, y2));
    c.line(P(R, y3));
    c.curve(P(x2, tr(y3 - H / 3.0)), P(x1, tr(B + H / 3.0)), P(L, y4));  // from B, as drawn
    c.line(P(L, y1));
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(L, tr(T + H * 0.195));
    s.T1 = P(R, tr(B - H * 0.195));
}

// 124: ellipse with a diagonal cross.
void diagonalCrossEllipse(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    // An inset of 0.15 is slightly more than the 0.1464 at which a diagonal meets the ellipse, so
    // the lines end just inside the curve.
    const int64_t x1 = tr(L + grSMul(3, W) / 20), x2 = tr(R - grSMul(3, W) / 20),
                  y1 = tr(T + grSMul(3, H) / 20), y2 = tr(B - grSMul(3, H) / 20);
    if (!grSShapeList(s, 3)) return;
    ell(s, 0, L, T, R, B, 0, 3600);
    grSShapePoly(s, 1, {P(x1, y1), P(x2, y2)});
    grSShapePoly(s, 2, {P(x1, y2), P(x2, y1)});
    textEll(s);
}

// 125: ellipse with an upright cross.
void uprightCrossEllipse(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int64_t xm = tr(L + W / 2.0), ym = tr(T + H / 2.0);
    if (!grSShapeList(s, 3)) return;
    ell(s, 0, L, T, R, B, 0, 3600);
    grSShapePoly(s, 1, {P(xm, T), P(xm, B)});
    grSShapePoly(s, 2, {P(L, ym), P(R, ym)});
    textEll(s);
}

void quarterText(SShape& s) {
    s.T0 = P(tr(s.L + s.W * 0.25), tr(s.T + s.H * 0.25));
    s.T1 = P(tr(s.R - s.W * 0.25), tr(s.B - s.H * 0.25));
}

// 126: two triangles meeting point to point at the centre.
void twoTriangles(SShape& s) {
    // xm and ym are worked out once and used in both triangles, so the tips meet in exactly the
    // same point.
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, xm = (L + R) / 2, ym = (T + B) / 2;
    if (!grSShapeList(s, 2)) return;
    grSShapePoly(s, 0, {P(L, T), P(R, T), P(xm, ym), P(L, T)});
    grSShapePoly(s, 1, {P(xm, ym), P(R, B), P(L, B), P(xm, ym)});
    quarterText(s);
}

// 127: diamond split by a horizontal line into two triangles.
void splitDiamond(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, xm = (L + R) / 2, ym = (T + B) / 2;
    if (!grSShapeList(s, 2)) return;
    grSShapePoly(s, 0, {P(xm, T), P(R, ym), P(L, ym), P(xm, T)});
    grSShapePoly(s, 1, {P(L, ym), P(R, ym), P(xm, B), P(L, ym)});
    // A quarter of the frame off each side puts the text corners on the diamond's slanting sides.
    quarterText(s);
}

// 129: triangle pointing down.
void downTriangle(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    if (grSShapeList(s, 1)) grSShapePoly(s, 0, {P(L, T), P(R, T), P((L + R) / 2, B), P(L, T)});
    s.T0 = P(tr(L + W * 0.25), T);
    // At half its height the triangle is half as wide as the frame, so the lower text corners lie
    // on its slanting sides.
    s.T1 = P(tr(R - W * 0.25), tr(B - H * 0.5));
}

// 131: shape with an outward-curved left side and an inward-curved right side.
void curvedSides(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    // Each curve bends by 4/9 of its control's distance. For W = 600 the left side comes within 12
    // of L, with its control at L - 100, and the right side bends in by about 89 of the 200 that
    // the text keeps clear.
    const int64_t e = W / 6, f = W / 3, g = H / 2;
    c.start(P(L + e, T));
    c.line(P(R, T));
    c.curve(P(R - f, T + g), P(R, B), P(R, B));
    c.line(P(L + e, B));
    c.curve(P(L - e, T + g), P(L + e, T), P(L + e, T));
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(L + e, T);
    s.T1 = P(R - f, B);
}

// 132: ellipse open at its lower right, with a tail along the bottom.
void tailedEllipse(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int64_t y = tr(B - grSMul(3, H) / 20);
    if (!grSShapeList(s, 2)) return;
    // Runs clockwise from the bottom nearly all the way round and leaves out the piece from 1350
    // to 1800. The tail joins the two open ends: it starts at the bottom point and returns to 0.15
    // of W and H from the corner, close to where the arc stops.
    ell(s, 0, L, T, R, B, 1800, 1350);
    grSShapePoly(s, 1, {P(tr(L + W / 2.0), B), P(R, B), P(R, y), P(tr(R - grSMul(3, W) / 20), y)});
    textEll(s);
}

// 137 to 176: plain rectangle, whatever the adjust words hold.
void plainRect(SShape& s) {
    // Sets no text rectangle, so the one from grSShapeFrame, the whole frame, stays in force.
    if (grSShapeList(s, 1)) frameRect(s, 0);
}

// 134: lying cylinder.
void lyingCylinder(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    // The body's edges end at 0.15 of W from R, near the middle of the end ellipse, which is
    // centred at W / 6 from R and touches T and B there.
    const int64_t e = W / 3, x1 = tr(R - W * 0.15), x2 = tr(L + W * 0.15);
    if (!grSShapeList(s, 2)) return;
    ell(s, 0, R - e, T, R, B, 0, 3600);
    // This chain stays open on the right, where the ellipse of subpath 0 closes the shape.
    c.start(P(x1, T));
    c.line(P(x2, T));
    c.curve(P(tr(L - W * 0.15), T + H / 2), P(x2, B), P(x2, B));
    c.line(P(x1, B));
    c.store(s, 1);
    s.T0 = P(x2, T);
    s.T1 = P(R - e, B);
}

// 135: shape with a pointed left end and a rounded right end.
void pointedRoundedEnds(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    const int64_t x1 = tr(L + grSMul(17, W) / 100), x2 = tr(R - grSMul(17, W) / 100),
                  ym = tr(T + H / 2.0);
    c.start(P(x1, T));
    c.line(P(x2, T));
    // The control lies W / 8 outside the frame, but the curve reaches only about 0.96 of W from L.
    c.curve(P(tr(R + W / 8.0), ym), P(x2, B), P(x2, B));
    c.line(P(x1, B));
    c.line(P(L, ym));
    c.line(P(x1, T));
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(x1, T);
    s.T1 = P(x2, B);
}

// 136: D shape (straight left side, half-round right end).
void dShape(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    SShapeChain c;
    const int64_t x1 = tr(L + grSMul(29, W) / 50), ym = tr(T + H / 2.0);
    c.start(P(L, T));
    c.line(P(x1, T));
    // Two quarter turns that meet at (R, ym); their controls sit on the frame's corners, so the
    // outline touches R without leaving the frame.
    c.curve(P(R, T), P(R, ym), P(R, ym));
    c.curve(P(R, B), P(x1, B), P(x1, B));
    c.line(P(L, B));
    c.line(P(L, T));
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(L, T);
    // The text gives way to the rounding on the right and at the bottom, but keeps the full corner
    // at the top left.
    s.T1 = P(tr(R - W * 0.145), tr(B - H * 0.145));
}

// 178: pentagon pointing down.
void downPentagon(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H, CX = s.CX;
    const int64_t e = H / 5;
    if (grSShapeList(s, 1))
        grSShapePoly(s, 0, {P(L, T), P(R, T), P(R, B - e), P(CX, B), P(L, B - e), P(L, T)});
    s.T0 = P(L, T);
    // The text stops where the lower point begins.
    s.T1 = P(R, B - e);
}

// 23 and 133 share one function, which looks at s.shape again to tell them apart. The order of the
// rows has no effect as long as no number appears twice; of two rows for one number the later
// would win.
constexpr SShapeRow kRows[] = {
    {SS_CLOUD_CALLOUT, cloudCallout},
    {SS_TWO_BAR_RECT, twoBarRect},
    {SS_CROSS_BAR_RECT, crossBarRect},
    {SS_WAVY_PAGE, wavyPage},
    {SS_STACKED_PAGES, stackedPages},
    {SS_BULGING_RECT, bulgingRect},
    {SS_RISING_TOP_QUAD, risingTopQuad},
    {SS_ELLIPSE, ellipse},
    {SS_CUT_CORNER_RECT, cutCornerRect},
    {SS_WAVY_BAND, wavyBand},
    {SS_DIAGONAL_CROSS_ELLIPSE, diagonalCrossEllipse},
    {SS_UPRIGHT_CROSS_ELLIPSE, uprightCrossEllipse},
    {SS_TWO_TRIANGLES, twoTriangles},
    {SS_SPLIT_DIAMOND, splitDiamond},
    {SS_DOWN_TRIANGLE, downTriangle},
    {SS_CURVED_SIDES, curvedSides},
    {SS_TAILED_ELLIPSE, tailedEllipse},
    {SS_CYLINDER_CAPPED, cylinder},
    {SS_CYLINDER, cylinder},
    {SS_LYING_CYLINDER, lyingCylinder},
    {SS_POINTED_ROUNDED_ENDS, pointedRoundedEnds},
    {SS_D_SHAPE, dShape},
    {SS_DOWN_PENTAGON, downPentagon},
    {SS_PLAIN_RECT_FIRST, plainRect, SS_PLAIN_RECT_LAST},
};

// A number without a row stays null here, and grSShapeByRow then builds nothing for it. A number
// sent to this family by grSShapeTable therefore needs a row as well.
constexpr auto kIndex = grSShapeRows(kRows);

}  // namespace

void grSShapeOutline(SShape& s) {
    grSShapeByRow(kIndex, s);
}
