// Stars with 24 and 32 points, explosion bursts, the lightning bolt, heart, wave, folded
// corner, bevel, brackets and braces, the face, the two scrolls and the text rectangles of the
// callouts 62 to 64. Only 65 and 97 test an adjust value; none is clamped.
#include <cmath>

#include "render/presetcallouts.h"
#include "render/presetframe.h"

namespace {

// The numbers this family draws.
enum : int {
    // These values arrive in s.shape, which bracket and brace compare with the left-hand number to
    // choose a side. The tests build shapes by the raw numbers, so the values are fixed.
    SS_STAR32 = 61,
    SS_RECT_CALLOUT = 62,
    SS_ROUNDED_CALLOUT = 63,
    SS_OVAL_CALLOUT = 64,
    SS_WAVE = 65,
    SS_FOLDED_CORNER = 66,
    SS_BURST12 = 72,
    SS_BURST14 = 73,
    SS_LIGHTNING_BOLT = 74,
    SS_HEART = 75,
    SS_BEVEL = 85,
    SS_LEFT_BRACKET = 86,
    SS_RIGHT_BRACKET = 87,
    SS_LEFT_BRACE = 88,
    SS_RIGHT_BRACE = 89,
    SS_STAR24 = 93,
    SS_FACE = 97,
    SS_SCROLL_ACROSS = 98,
    SS_SCROLL_UPRIGHT = 99,
    SS_BUTTON_BEVEL = 190,
};

// Callers add and subtract in 64 bits and pass the result here as the last step.
GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

// The product is cut to a whole number after the frame edge is added, so a pair such as x and xr
// need not mirror exactly. On a frame from 0 to 1000 with f = 0.0625, x gives 62 (from 62.5) and
// xr gives 937 (from 937.5), which is 63 away from the right edge.
int64_t x(const SShape& s, double f) {
    return grTrunc32(s.L + s.W * f);
}
int64_t y(const SShape& s, double f) {
    return grTrunc32(s.T + s.H * f);
}
int64_t xr(const SShape& s, double f) {
    return grTrunc32(s.R - s.W * f);
}
int64_t yb(const SShape& s, double f) {
    return grTrunc32(s.B - s.H * f);
}

// One point of a star's top right quarter: the top middle, the right middle, an inner point
// (offsets from R and T grown by a1) or an outer point (fixed factors).
struct StarPt {
    // TOP and SIDE lie on the axes of the frame and ignore the four factors. OUTER uses ax0 and
    // ay0 alone, so a1 moves only the INNER points.
    enum Kind { TOP, SIDE, INNER, OUTER } kind;
    double ax1, ax0, ay1, ay0;  // inner: R - trunc(W*(a1*ax1/10800 + ax0)), T + trunc(H*(...))
};

// The whole star from its top right quarter q[0..n]: mirrored top to bottom, left to right and
// top to bottom again, 4n + 1 points.
void star(SShape& s, const StarPt* q, int n) {
    // Held as a double so that the products with the table factors stay in floating point until
    // grTrunc32 cuts them.
    const double a1 = s.a[1];
    // Places one quarter point in any of the four quarters: right and top choose the edges from
    // which its offsets are measured.
    auto at = [&](const StarPt& p, bool right, bool top) {
        switch (p.kind) {
            case StarPt::TOP:
                return P(s.CX, top ? s.T : s.B);
            case StarPt::SIDE:
                return P(right ? s.R : s.L, s.CY);
            case StarPt::INNER: {
                // The offset is cut first and then applied to either edge, so the four copies of
                // an inner point mirror exactly. With a1 = 0 only ax0 and ay0 count; with a1 =
                // 10800 the offset is ax1 + ax0 = 0.5 of the width, the centre.
                const int64_t vx = grTrunc32(s.W * (a1 * p.ax1 / 10800 + p.ax0));
                const int64_t vy = grTrunc32(s.H * (a1 * p.ay1 / 10800 + p.ay0));
                return P(right ? s.R - vx : s.L + vx, top ? s.T + vy : s.B - vy);
            }
            default:
                return P(right ? xr(s, p.ax0) : x(s, p.ax0), top ? y(s, p.ay0) : yb(s, p.ay0));
        }
    };
    // Room for n = 16, the larger of the two tables: 4 * 16 + 1 = 65 points. A table with a longer
    // quarter needs a larger array.
    GPoint pts[4 * 16 + 1];
    int k = 0;
    for (int i = 0; i <= n; ++i) pts[k++] = at(q[i], true, true);
    // Each later pass skips the axis point that the pass before it has just stored, so no corner
    // is doubled. The passes add 17 + 16 + 16 + 16 = 65 points for n = 16, and the last one ends
    // on q[0] again, which closes the outline.
    for (int i = n - 1; i >= 0; --i) pts[k++] = at(q[i], true, false);
    for (int i = 1; i <= n; ++i) pts[k++] = at(q[i], false, false);
    for (int i = n - 1; i >= 0; --i) pts[k++] = at(q[i], false, true);
    if (grSShapeList(s, 1)) grSShapePolyN(s, 0, pts, k);
    // The text rectangle shrinks as a1 grows: u runs from 0.1675 at a1 = 0 to 0.5 at 10800, while
    // v falls from 0.8325 to 0.5. At 5400 they are 0.33375 and 0.66625. It is set even when
    // grSShapeList returns false.
    const double u = a1 * 0.3325 / 10800 + 0.1675, v = 0.8325 - a1 * 0.3325 / 10800;
    s.T0 = P(grTrunc32(s.L + s.W * u), grTrunc32(s.T + s.H * u));
    s.T1 = P(grTrunc32(s.L + s.W * v), grTrunc32(s.T + s.H * v));
}

// Inner and outer points alternate between TOP and SIDE. In each INNER row ax1 + ax0 and ay1 + ay0
// come to 0.5, which is what brings the points together at the centre for a1 = 10800. Entry i is
// entry 16 - i with its x and y factors swapped, so a changed factor has to change in both places.
const StarPt star32[17] = {
    {StarPt::TOP, 0, 0, 0, 0},
    {StarPt::INNER, 0.0575, 0.4425, 0.49667, 0.00333},
    {StarPt::OUTER, 0, 0.4, 0, 0.01},
    {StarPt::INNER, 0.145, 0.355, 0.475, 0.025},
    {StarPt::OUTER, 0, 0.31, 0, 0.04},
    {StarPt::INNER, 0.235, 0.265, 0.44, 0.06},
    {StarPt::OUTER, 0, 0.225, 0, 0.0825},
    {StarPt::INNER, 0.3125, 0.1875, 0.39, 0.11},
    {StarPt::OUTER, 0, 0.145, 0, 0.145},
    {StarPt::INNER, 0.39, 0.11, 0.3125, 0.1875},
    {StarPt::OUTER, 0, 0.0825, 0, 0.225},
    {StarPt::INNER, 0.44, 0.06, 0.235, 0.265},
    {StarPt::OUTER, 0, 0.04, 0, 0.31},
    {StarPt::INNER, 0.475, 0.025, 0.145, 0.355},
    {StarPt::OUTER, 0, 0.01, 0, 0.4},
    {StarPt::INNER, 0.49667, 0.00333, 0.0575, 0.4425},
    {StarPt::SIDE, 0, 0, 0, 0},
};

// Follows the same two rules as star32: INNER pairs add up to 0.5, and entry i mirrors entry 12 -
// i.
const StarPt star24[13] = {
    {StarPt::TOP, 0, 0, 0, 0},           {StarPt::INNER, 0.075, 0.425, 0.496, 0.004},
    {StarPt::OUTER, 0, 0.37, 0, 0.0175}, {StarPt::INNER, 0.194, 0.306, 0.46, 0.04},
    {StarPt::OUTER, 0, 0.25, 0, 0.0675}, {StarPt::INNER, 0.32, 0.18, 0.4, 0.1},
    {StarPt::OUTER, 0, 0.145, 0, 0.145}, {StarPt::INNER, 0.4, 0.1, 0.32, 0.18},
    {StarPt::OUTER, 0, 0.0675, 0, 0.25}, {StarPt::INNER, 0.46, 0.04, 0.194, 0.306},
    {StarPt::OUTER, 0, 0.0175, 0, 0.37}, {StarPt::INNER, 0.496, 0.004, 0.075, 0.425},
    {StarPt::SIDE, 0, 0, 0, 0},
};

// [n/d, m/e]: (L + (n*W) div d, T + (m*H) div e).
struct Frac {
    // d and e are divisors and must not be 0. An edge coordinate is written as 0/1 or 1/1.
    int n, d, m, e;
};

// Multiplying before dividing keeps the remainder: 3/8 of a width of 100 is 300 / 8 = 37, while 3
// * (100 / 8) would give 36. A table may have up to 32 entries, the size of pts; the longest here
// has 29.
void fractions(SShape& s, const Frac* f, int count) {
    GPoint pts[32];
    for (int i = 0; i < count && i < 32; ++i)
        pts[i] = P(s.L + (f[i].n * s.W) / f[i].d, s.T + (f[i].m * s.H) / f[i].e);
    if (grSShapeList(s, 1)) grSShapePolyN(s, 0, pts, count);
}

// The last entry repeats the first to close the outline, so 12 spikes with one tip and one notch
// each take 24 + 1 entries.
const Frac burst12[25] = {{0, 1, 1, 10},   {1, 3, 2, 7},   {3, 8, 1, 10},    {1, 2, 1, 4},   {2, 3, 0, 1},
                          {13, 20, 1, 4},  {17, 20, 1, 5}, {7, 9, 1, 3},     {19, 20, 1, 3}, {13, 16, 1, 2},
                          {1, 1, 5, 8},    {7, 9, 3, 5},   {17, 21, 17, 21}, {9, 14, 2, 3},  {13, 21, 9, 10},
                          {10, 21, 7, 10}, {2, 5, 1, 1},   {7, 20, 18, 25},  {2, 9, 13, 16}, {1, 4, 9, 14},
                          {0, 1, 17, 25},  {1, 6, 6, 11},  {0, 1, 3, 8},     {2, 9, 7, 20},  {0, 1, 1, 10}};

// Closed in the same way: 14 spikes take 28 + 1 entries.
const Frac burst14[29] = {{0, 1, 3, 5},  {1, 6, 8, 15},  {1, 20, 3, 8},  {1, 4, 9, 25},  {3, 14, 1, 6},
                          {9, 23, 2, 7}, {9, 20, 1, 12}, {8, 15, 1, 5},  {11, 16, 0, 1}, {15, 22, 1, 4},
                          {5, 6, 2, 13}, {3, 4, 2, 7},   {1, 1, 5, 16},  {11, 14, 3, 7}, {5, 6, 13, 25},
                          {3, 4, 9, 16}, {7, 8, 8, 11},  {2, 3, 2, 3},   {7, 10, 4, 5},  {9, 16, 11, 15},
                          {9, 17, 7, 8}, {7, 15, 4, 5},  {2, 5, 9, 10},  {7, 20, 5, 6},  {3, 13, 1, 1},
                          {2, 9, 5, 6},  {1, 20, 5, 6},  {3, 20, 7, 10}, {0, 1, 3, 5}};

// Eleven corners and the repeated first one. The sixth entry, 1/1 and 1/1, is the tip in the
// bottom right corner of the frame.
const Frac bolt[12] = {{3, 8, 0, 1},   {4, 7, 2, 7},   {1, 2, 5, 16},   {7, 9, 9, 17},
                       {2, 3, 3, 5},   {1, 1, 1, 1},   {8, 17, 11, 16}, {9, 16, 9, 14},
                       {3, 13, 9, 20}, {7, 20, 9, 23}, {0, 1, 7, 40},   {3, 8, 0, 1}};

// Four curves run clockwise from the notch at the top middle through the right side, the bottom
// tip and the left side back to the notch. The controls at T - H / 5 lie above the frame and round
// the two lobes. On a frame 600 wide and 1000 high at the origin, k is 100 and the first curve
// goes from (300, 100) to (600, 200) with controls (400, -200) and (600, 0).
void heart(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H, CX = s.CX;
    const double k = (R - CX) / 3.0;
    const GPoint p0 = P(CX, T + H / 10), p1 = P(R, T + H / 5), p2 = P(CX, B), p3 = P(L, T + H / 5);
    SShapeChain c;
    c.start(p0);
    c.curve(P(grTrunc32(CX + k), T - H / 5), P(R, T), p1);
    c.curve(P(R, grTrunc32(B - H / 2.0)), P(CX, B), p2);
    c.curve(P(CX, B), P(L, grTrunc32(B - H / 2.0)), p3);
    c.curve(P(L, T), P(grTrunc32(CX - k), T - H / 5), p0);
    if (grSShapeList(s, 1)) c.store(s, 0);
    s.T0 = P(x(s, 0.235), y(s, 0.11));
    s.T1 = P(xr(s, 0.235), yb(s, 0.37));
}

// The upper edge is drawn left to right and the lower one right to left, joined by straight sides.
// The last line returns to the start point, so the chain is closed. The lower edge is the upper
// one turned about the centre of the frame.
void wave(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const int64_t d = grTrunc32(grSMul(H, a1) / 21600 * 2.0);
    // Distance of the curve controls from the sides. For a2 = 10800 the factor is 2160 * 0.1875 /
    // 4320 + 0.1875 = 0.28125, for 8640 it is 0.375. The cast widens a2 before the subtraction,
    // since its range is not limited here.
    const int64_t cw = grTrunc32(W * ((12960 - static_cast<int64_t>(a2)) * 0.1875 / 4320 + 0.1875));
    // At most one of the two shifts is non-zero. Below 10800 sl moves the upper left and lower
    // right corners inwards, above it sr moves the other two. An a2 of 8640 gives sl = 0.2 * W;
    // exactly 10800 leaves all four corners on the sides.
    int64_t sl = 0, sr = 0;
    if (a2 < 10800)
        sl = grTrunc32(W * ((10800 - static_cast<int64_t>(a2)) * 0.2 / 2160));
    else if (a2 > 10800)
        sr = grTrunc32(W * ((static_cast<int64_t>(a2) - 10800) * 0.2 / 2160));
    const int64_t ya = Y(s, a1), yb1 = YB(s, a1);
    SShapeChain c;
    c.start(P(L + sl, ya));
    c.curve(P(L + cw, T - d), P(CX + cw, ya + d), P(R - sr, ya));
    c.line(P(R - sl, yb1));
    c.curve(P(R - cw, B + d), P(CX - cw, yb1 - d), P(L + sr, yb1));
    c.line(P(L + sl, ya));
    if (grSShapeList(s, 1)) c.store(s, 0);
}

// Subpath 0 is the sheet with its lower right corner cut off, subpath 1 the flap laid over the
// cut. When grSShapeList returns false the text rectangle is left as it was.
void foldedCorner(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W;
    const int32_t a1 = s.a[1];
    // The flap starts W / 12 to the right of the a1 position. With L = 0, W = 2160 and a1 = 18000
    // that is 1800 + 180 = 1980.
    const int64_t fx = grTrunc32(L + grSMul(W, a1) / 21600 + W / 12.0);
    const int64_t ya = Y(s, a1), xa = X(s, a1);
    if (!grSShapeList(s, 2)) return;
    grSShapePoly(s, 0, {P(L, T), P(R, T), P(R, ya), P(xa, B), P(L, B), P(L, T)});
    SShapeChain c;
    c.start(P(fx, ya));
    // The second control equals the end point. The first lies a quarter of the way to R and a
    // third of the way down to B, which makes the upper edge of the flap sag.
    c.curve(P(grTrunc32(fx + (R - fx) / 4.0), grTrunc32(ya + (B - ya) / 3.0)), P(R, ya), P(R, ya));
    c.line(P(xa, B));
    c.line(P(fx, ya));
    c.store(s, 1);
    s.T0 = P(L, T);
    s.T1 = P(R, ya);
}

// Subpath 0 is the inner face, and 1 to 4 are the top, right, bottom and left slopes. Neighbouring
// pieces use the same corner expressions, so they meet without gaps. The face is also the text
// rectangle.
void bevel(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, d = D(s, s.a[1]);
    if (!grSShapeList(s, 5)) return;
    grSShapePoly(s, 0, {P(L + d, T + d), P(R - d, T + d), P(R - d, B - d), P(L + d, B - d), P(L + d, T + d)});
    grSShapePoly(s, 1, {P(L, T), P(R, T), P(R - d, T + d), P(L + d, T + d), P(L, T)});
    grSShapePoly(s, 2, {P(R - d, T + d), P(R, T), P(R, B), P(R - d, B - d), P(R - d, T + d)});
    grSShapePoly(s, 3, {P(L + d, B - d), P(R - d, B - d), P(R, B), P(L, B), P(L + d, B - d)});
    grSShapePoly(s, 4, {P(L, T), P(L + d, T + d), P(L + d, B - d), P(L, B), P(L, T)});
    s.T0 = P(L + d, T + d);
    s.T1 = P(R - d, B - d);
}

// Two quarter bends joined by the spine, four points in all. No line leads back to the start, so
// the path stays open. The bend is as high as the a1 share of the height: a1 = 1800 on a height of
// 2160 gives d = 180.
void bracket(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int64_t d = grTrunc32(grSMul(s.H, s.a[1]) / 21600);
    // 86 opens to the right (its spine on L), 87 to the left.
    const int64_t open = s.shape == SS_LEFT_BRACKET ? R : L, spine = s.shape == SS_LEFT_BRACKET ? L : R;
    SShapeChain c;
    c.start(P(open, T));
    c.curve(P(spine, T), P(spine, T + d), P(spine, T + d));
    c.line(P(spine, B - d));
    c.curve(P(spine, B), P(open, B), P(open, B));
    if (grSShapeList(s, 1)) c.store(s, 0);
}

// The spine runs along CX, with the open ends on one side and the tip on the other. d1 is the
// height of each bend, d2 the distance of the tip from T. For H = 2160, a1 = 216 and a2 = 10800,
// d1 is 216 and d2 is 1080, so the spine is straight from 216 to 864 and again from 1296 to 1944.
// Like the bracket, the path is left open.
void brace(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int64_t d1 = grTrunc32(grSMul(s.H, s.a[1]) / 21600), d2 = grTrunc32(grSMul(s.H, s.a[2]) / 21600);
    const int64_t open = s.shape == SS_LEFT_BRACE ? R : L, tip = s.shape == SS_LEFT_BRACE ? L : R;
    SShapeChain c;
    c.start(P(open, T));
    c.curve(P(CX, T), P(CX, T + d1), P(CX, T + d1));
    c.line(P(CX, T + d2 - d1));
    c.curve(P(CX, T + d2), P(tip, T + d2), P(tip, T + d2));
    c.curve(P(CX, T + d2), P(CX, T + d2 + d1), P(CX, T + d2 + d1));
    c.line(P(CX, B - d1));
    c.curve(P(CX, B), P(open, B), P(open, B));
    if (grSShapeList(s, 1)) c.store(s, 0);
}

void face(SShape& s) {
    const int32_t a1 = s.a[1];
    if (!grSShapeList(s, 4)) return;
    grSShapeEll(s, 0, s.C, 0, 3600);
    // One box for the eyes and the mouth, refilled for each piece (scratch storage: nothing
    // to free whichever piece comes out empty).
    GPoint box[5];
    grSShapeBox(box, x(s, 0.3), y(s, 0.3), x(s, 0.4), y(s, 0.4));
    grSShapeEll(s, 1, box, 0, 3600);
    grSShapeBox(box, xr(s, 0.4), y(s, 0.3), xr(s, 0.3), y(s, 0.4));
    grSShapeEll(s, 2, box, 0, 3600);
    // The mouth is flat at a1 = 16521, and e is the distance of a1 from there as a share of the
    // height. With H = 21600 and a1 = 17521, e is about 1000.
    const double q = a1 / 21600.0 - 16521 / 21600.0;
    const int64_t e = grTrunc32(s.H * (q < 0 ? -q : q));
    const int64_t mx0 = x(s, 0.23), mx1 = xr(s, 0.23), ya = Y(s, a1);
    // Both boxes are 2 * e high and touch ya with one edge, so their centre stays near 16521/21600
    // of the height. The ends of the mouth therefore stay in place while its middle moves to ya:
    // above the ends for a smaller a1, below them for a larger one.
    if (a1 / 21600.0 < 16521 / 21600.0) {
        grSShapeBox(box, mx0, ya, mx1, ya + 2 * e);
        grSShapeEll(s, 3, box, 2700, 900);
    } else {
        grSShapeBox(box, mx0, ya - 2 * e, mx1, ya);
        grSShapeEll(s, 3, box, 900, 2700);
    }
    s.T0 = P(x(s, 0.145), y(s, 0.145));
    s.T1 = P(xr(s, 0.145), yb(s, 0.145));
}

// Subpath 0 is the closed outline, 1 the closed roll at the top left, and 2 a single short line of
// two points.
void scrollAcross(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    // Both sizes are the a1 share of their own side, because a1 / 5400 * 0.25 equals a1 / 21600.
    // On a frame 2000 by 1000 with a1 = 5400, e is 500 across and d is 250 down.
    const int64_t e = grTrunc32(s.W * (a1 / 5400.0 * 0.25)), d = grTrunc32(grSMul(s.H, a1) / 21600);
    if (!grSShapeList(s, 3)) return;
    grSShapePoly(
        s, 0,
        {P(L + e / 2, B - d / 2), P(L + e / 2, B - d), P(L, B - d), P(L, B), P(R - e, B), P(R - e, T + d),
         P(R, T + d), P(R, T), P(L + e, T), P(L + e, B - d / 2), P(L + e / 2, B - d / 2)});
    grSShapePoly(s, 1,
                 {P(R - e, T + d), P(L + e + e / 2, T + d), P(L + e + e / 2, T + d / 2),
                  P(L + 2 * e, T + d / 2), P(L + 2 * e, T + d), P(R - e, T + d)});
    grSShapePoly(s, 2, {P(L + 2 * e, T), P(L + 2 * e, T + d / 2)});
    s.T0 = P(L + e, T + d);
    s.T1 = P(R - e, B - d / 2);
}

// This is scrollAcross with the axes swapped: L and T change places, as do R and B. Here e is
// taken from the height and d from the width. A change to one outline belongs in the other too.
void scrollUpright(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const int32_t a1 = s.a[1];
    const int64_t e = grTrunc32(s.H * (a1 / 5400.0 * 0.25)), d = grTrunc32(grSMul(s.W, a1) / 21600);
    if (!grSShapeList(s, 3)) return;
    grSShapePoly(
        s, 0,
        {P(R - d / 2, T + e / 2), P(R - d, T + e / 2), P(R - d, T), P(R, T), P(R, B - e), P(L + d, B - e),
         P(L + d, B), P(L, B), P(L, T + e), P(R - d / 2, T + e), P(R - d / 2, T + e / 2)});
    grSShapePoly(s, 1,
                 {P(L + d, B - e), P(L + d, T + e + e / 2), P(L + d / 2, T + e + e / 2),
                  P(L + d / 2, T + 2 * e), P(L + d, T + 2 * e), P(L + d, B - e)});
    grSShapePoly(s, 2, {P(L, T + 2 * e), P(L + d / 2, T + 2 * e)});
    s.T0 = P(L + d, T + e);
    s.T1 = P(R - d / 2, B - e);
}

// 61: star with 32 points.
void star32Row(SShape& s) {
    // The argument is the index of the last table entry, not the entry count: star32 has 17
    // entries.
    star(s, star32, 16);
}

// 93: star with 24 points, built like 61 with 12 points per quarter.
void star24Row(SShape& s) {
    star(s, star24, 12);
}

// 62: rectangle callout with a pointer tail.
void rectCallout(SShape& s) {
    // The callout function receives n and list itself, so grSShapeList is not called here. T0 and
    // T1 are not touched either and keep the values they had on entry.
    getRectCalloutPath(s.gfx, s.t, s.C, &s.n, &s.list);
}

// 63: rounded-rectangle callout with a pointer tail.
void roundedCallout(SShape& s) {
    getRRectCalloutPath(s.gfx, s.t, s.C, &s.n, &s.list);
    s.T0 = P(x(s, 0.0625), y(s, 0.0625));
    s.T1 = P(xr(s, 0.0625), yb(s, 0.0625));
}

// 64: oval callout with a pointer tail.
void ovalCallout(SShape& s) {
    getOvalCalloutPath(s.gfx, s.t, s.C, &s.n, &s.list);
    s.T0 = P(x(s, 0.125), y(s, 0.125));
    s.T1 = P(xr(s, 0.125), yb(s, 0.125));
}

// 72: explosion burst with 12 spikes.
void burst12Row(SShape& s) {
    fractions(s, burst12, 25);
    s.T0 = P(x(s, 0.2125), y(s, 0.3));
    s.T1 = P(xr(s, 0.2325), yb(s, 0.355));
}

// 73: explosion burst with 14 spikes.
void burst14Row(SShape& s) {
    fractions(s, burst14, 29);
    s.T0 = P(x(s, 0.25), y(s, 0.3));
    s.T1 = P(xr(s, 0.32), yb(s, 0.2625));
}

// 74: lightning bolt from the top left to the bottom right corner.
void boltRow(SShape& s) {
    fractions(s, bolt, 12);
    s.T0 = P(x(s, 0.41), y(s, 0.34));
    s.T1 = P(xr(s, 0.36), yb(s, 0.34));
}

// Bevel, bracket and brace each serve two numbers. A new shape needs a number in the enum above
// and a row here.
constexpr SShapeRow kRows[] = {
    {SS_STAR32, star32Row},
    {SS_STAR24, star24Row},
    {SS_RECT_CALLOUT, rectCallout},
    {SS_ROUNDED_CALLOUT, roundedCallout},
    {SS_OVAL_CALLOUT, ovalCallout},
    {SS_WAVE, wave},
    {SS_FOLDED_CORNER, foldedCorner},
    {SS_BURST12, burst12Row},
    {SS_BURST14, burst14Row},
    {SS_LIGHTNING_BOLT, boltRow},
    {SS_HEART, heart},
    {SS_BEVEL, bevel},
    {SS_BUTTON_BEVEL, bevel},
    {SS_LEFT_BRACKET, bracket},
    {SS_RIGHT_BRACKET, bracket},
    {SS_LEFT_BRACE, brace},
    {SS_RIGHT_BRACE, brace},
    {SS_FACE, face},
    {SS_SCROLL_ACROSS, scrollAcross},
    {SS_SCROLL_UPRIGHT, scrollUpright},
};

constexpr auto kIndex = grSShapeRows(kRows);

}  // namespace

// The one function of this group with external linkage; the drawing functions are reached through
// kIndex.
void grSShapeSymbol(SShape& s) {
    grSShapeByRow(kIndex, s);
}
