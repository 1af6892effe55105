// Line callouts (a box with a leader of one, two or three segments, with or without an accent
// bar), the two ribbon banners, the chevron, the regular pentagon, the circle with a bar and
// the eight- and sixteen-pointed stars.
#include "render/presetframe.h"

namespace {

// The numbers this family draws by name; the line callouts are counted from the first.
enum : int {
    // The line callouts run without a gap from here to 53, and grSShapeLineCallout works out the
    // segment count from the distance to this number.
    SS_LINE_CALLOUT = 42,
    SS_RIBBON_TAILS_RAISED = 54,
    SS_CHEVRON = 56,
    SS_PENTAGON = 57,
    SS_BARRED_CIRCLE = 58,
    SS_STAR8 = 59,
    SS_STAR16 = 60,
    SS_PLAIN_LINE_CALLOUT = 179,  // 179 to 182 draw as 42
};

// Takes int64 so that sums such as R - dxb are formed in full and held at the 32-bit limits just
// once, when the point is made.
GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

}  // namespace

// Subpath 0 is the box, 1 the leader and 2 the accent bar where there is one. Adjust values may be
// negative or exceed 21600, which puts the leader outside the box: with L = 100 and W = 1000, a[1]
// = -8288 gives x = -283.
void grSShapeLineCallout(SShape& s) {
    const int32_t* a = s.a;
    const GPoint* C = s.C;
    const int k = s.shape;
    // The second and third members of each family of four carry the accent bar, and 179 to
    // 182 draw as the first.
    const bool bar = k == 45 || k == 51 || k == 46 || k == 52 || k == 47 || k == 53;
    // The segment count repeats every three numbers: 42, 45, 48 and 51 have one segment, 43, 46,
    // 49 and 52 two, the others up to 53 three. For 52 the offset is 10, and 10 % 3 = 1. The
    // numbers from 179 need the separate test, since 179 would otherwise give 137 % 3 = 2.
    const int family = (k >= SS_PLAIN_LINE_CALLOUT) ? 0 : (k - SS_LINE_CALLOUT) % 3;  // 0 one, 1 two, 2 three segments
    if (!grSShapeList(s, bar ? 3 : 2)) return;
    grSShapePoly(s, 0, {C[0], C[1], C[2], C[3], C[0]});
    const GPoint p1 = P(X(s, a[1]), Y(s, a[2])), p2 = P(X(s, a[3]), Y(s, a[4]));
    const GPoint p3 = P(X(s, a[5]), Y(s, a[6])), p4 = P(X(s, a[7]), Y(s, a[8]));
    // The bar stands at the x of the leader's last point, so the word it reads moves with the
    // segment count: a[3], a[5] or a[7].
    int barV = a[3];
    switch (family) {
        case 0:
            grSShapePoly(s, 1, {p1, p2});
            break;
        case 1:
            // The leader runs to its far end and back along the same points, so the path closes
            // without enclosing any area; p1, p2, p3 alone would span a triangle.
            grSShapePoly(s, 1, {p1, p2, p3, p3, p2, p1});
            barV = a[5];
            break;
        default:
            grSShapePoly(s, 1, {p1, p2, p3, p4, p4, p3, p2, p1});
            barV = a[7];
            break;
    }
    if (bar) grSShapePoly(s, 2, {P(X(s, barV), s.T), P(X(s, barV), s.B)});
}

void grSShapeRibbon(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // For 54 v is a2 itself and for 55 its complement, so the same three height formulas serve
    // both. With H = 1000 and v = 7200 they give h1 = 332, h2 = 832 and h3 = 62.
    const double v = s.shape == SS_RIBBON_TAILS_RAISED ? static_cast<double>(a2) : 21600.0 - a2;
    const int64_t h1 = grTrunc32(H * (v * 0.3325 / 7200)), h2 = grTrunc32(H * (1.0 - v * 0.1675 / 7200)),
                  h3 = grTrunc32(H * (v * 0.0625 / 7200));
    // The sums are formed in int64 because a1 may be any 32-bit value. From the panel's edge xa,
    // xb lies W * 576 / 21600 further in and xc W / 10; the xr values mirror them from the right.
    const int64_t xa = X(s, a1), xra = XR(s, a1), xb = X(s, a1 + int64_t{576}),
                  xrb = XR(s, a1 + int64_t{576}), xc = X(s, a1 + int64_t{2160}),
                  xrc = XR(s, a1 + int64_t{2160});
    // A fold curve has its first control k1 to the side and its second on its end point, so it
    // swings out by 4/9 of k1, or 512 units of 21600. The fold lines stand at k2, 576 units, just
    // clear of the curve.
    const double k1 = grSMul(W, 1152) / 21600, k2 = grSMul(W, 576) / 21600;
    const int64_t ya2 = Y(s, a2);
    SShapeChain c;
    if (!grSShapeList(s, 5)) return;
    if (s.shape == SS_RIBBON_TAILS_RAISED) {
        // With a2 = 7200 and H = 1000 the tails reach from T down to B - 332, while the panel
        // reaches from T + 333 to B. ym1 is the middle of the tail, where its end is notched by W
        // / 8.
        const int64_t yb1 = B - h1, yb2 = B - h2, ym1 = T + (yb1 - T) / 2;
        // The outline goes down the left tail, along the bottom of the panel, up the right tail
        // and back through the two folds. It ends on its first point, which closes it.
        c.start(P(L, T));
        c.line(P(grTrunc32(L + W * 0.125), ym1));
        c.line(P(L, yb1));
        c.line(P(xa, yb1));
        c.line(P(xa, B - h3));
        c.curve(P(xa, B), P(xb, B), P(xb, B));
        c.line(P(xrb, B));
        c.curve(P(xra, B), P(xra, B - h3), P(xra, B - h3));
        c.line(P(xra, yb1));
        c.line(P(R, yb1));
        c.line(P(grTrunc32(R - W * 0.125), ym1));
        c.line(P(R, T));
        c.line(P(xrc, T));
        c.curve(P(grTrunc32(xrc - k1), T + (yb2 - T) / 2), P(xrc, yb2), P(xrc, yb2));
        c.line(P(xrb, yb2));
        c.curve(P(grTrunc32(xrb + k1), yb2 + (ya2 - yb2) / 2), P(xrb, ya2), P(xrb, ya2));
        c.line(P(xb, ya2));
        c.curve(P(grTrunc32(xb - k1), ya2 - (ya2 - yb2) / 2), P(xb, yb2), P(xb, yb2));
        c.line(P(xc, yb2));
        c.curve(P(grTrunc32(xc + k1), yb2 - (yb2 - T) / 2), P(xc, T), P(xc, T));
        c.line(P(L, T));
        c.store(s, 0);
        // The panel's sides above the tails' lower edge are separate strokes, since the outline
        // touches them just below yb1. They start halfway down the fold.
        grSShapePoly(s, 1, {P(xa, ya2 - (ya2 - yb2) / 2), P(xa, yb1)});
        grSShapePoly(s, 2, {P(xra, yb2 + (ya2 - yb2) / 2), P(xra, yb1)});
        const int64_t x3 = grTrunc32(xc + k2), x4 = grTrunc32(xrc - k2);
        grSShapePoly(s, 3, {P(x3, yb2 - (yb2 - T) / 2), P(x3, ya2)});
        grSShapePoly(s, 4, {P(x4, T + (yb2 - T) / 2), P(x4, ya2)});
        // The text stays within the panel and ends h3 above B, where the rounded lower corners
        // begin.
        s.T0 = P(xa, ya2);
        s.T1 = P(xra, B - h3);
        return;
    }
    // Number 55 has the panel at the top and the tails at the bottom, so the heights count from T.
    // With a2 = 14400, v is 7200 again, the panel ends at T + 666 and the tails begin at T + 332.
    const int64_t yt1 = T + h1, yt2 = T + h2, ym1 = yt1 + (B - yt1) / 2;
    c.start(P(L, yt1));
    c.line(P(grTrunc32(L + W * 0.125), ym1));
    c.line(P(L, B));
    c.line(P(xc, B));
    c.curve(P(grTrunc32(xc + k1), B - (B - yt2) / 2), P(xc, yt2), P(xc, yt2));
    c.line(P(xb, yt2));
    c.curve(P(grTrunc32(xb - k1), yt2 - (yt2 - ya2) / 2), P(xb, ya2), P(xb, ya2));
    c.line(P(xrb, ya2));
    c.curve(P(grTrunc32(xrb + k1), ya2 + (yt2 - ya2) / 2), P(xrb, yt2), P(xrb, yt2));
    c.line(P(xrc, yt2));
    c.curve(P(grTrunc32(xrc - k1), yt2 + (B - yt2) / 2), P(xrc, B), P(xrc, B));
    c.line(P(R, B));
    c.line(P(grTrunc32(R - W * 0.125), ym1));
    c.line(P(R, yt1));
    c.line(P(xra, yt1));
    c.line(P(xra, T + h3));
    c.curve(P(xra, T), P(xrb, T), P(xrb, T));
    c.line(P(xb, T));
    c.curve(P(xa, T), P(xa, T + h3), P(xa, T + h3));
    c.line(P(xa, yt1));
    c.line(P(L, yt1));
    c.store(s, 0);
    const int64_t mid = ya2 + (yt2 - ya2) / 2;
    grSShapePoly(s, 1, {P(xa, yt1), P(xa, mid)});
    grSShapePoly(s, 2, {P(xra, yt1), P(xra, mid)});
    const int64_t x3 = grTrunc32(xc + k2), x4 = grTrunc32(xrc - k2);
    grSShapePoly(s, 3, {P(x3, ya2), P(x3, B - (B - yt2) / 2)});
    grSShapePoly(s, 4, {P(x4, ya2), P(x4, yt2 + (B - yt2) / 2)});
    s.T0 = P(xa, T + h3);
    s.T1 = P(xra, ya2);
}

namespace {

void star8(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const double a1 = s.a[1];
    // At a1 = 10800 both fractions are 0.5 and the inner points meet at the centre. At 0 they are
    // 0.0425 and 0.3125, close to the ellipse through the outer points, so the star is nearly a
    // sixteen-sided polygon.
    const double f1 = a1 * 0.4575 / 10800 + 0.0425, f2 = a1 * 0.1875 / 10800 + 0.3125;
    // The two inner points of a quarter swap the fractions between width and height, which keeps
    // the star symmetric about its diagonals.
    const int64_t dxa = grTrunc32(W * f1), dya = grTrunc32(H * f2), dxb = grTrunc32(W * f2),
                  dyb = grTrunc32(H * f1);
    const int64_t m = L + W / 2, my = T + H / 2;
    const int64_t dl = grTrunc32(L + W * 0.145), dr = grTrunc32(R - W * 0.145);
    const int64_t dt = grTrunc32(T + H * 0.145), db = grTrunc32(B - H * 0.145);
    if (!grSShapeList(s, 1)) return;
    // Clockwise from the top, outer and inner points in turn: sixteen points and the first one
    // again to close.
    grSShapePoly(
        s, 0,
        {P(m, T), P(R - dxb, T + dyb), P(dr, dt), P(R - dxa, T + dya), P(R, my), P(R - dxa, B - dya),
         P(dr, db), P(R - dxb, B - dyb), P(m, B), P(L + dxb, B - dyb), P(dl, db), P(L + dxa, B - dya),
         P(L, my), P(L + dxa, T + dya), P(dl, dt), P(L + dxb, T + dyb), P(m, T)});
}

void star16(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const double a1 = s.a[1];
    // As in star8, the four fractions reach 0.5 together at a1 = 10800, where the inner points
    // meet at the centre. f1 pairs with f2 and f3 with f4.
    const double f1 = a1 * 0.49 / 10800 + 0.01, f2 = a1 * 0.105 / 10800 + 0.395,
                 f3 = a1 * 0.4175 / 10800 + 0.0825, f4 = a1 * 0.275 / 10800 + 0.225;
    const int64_t dx1 = grTrunc32(W * f1), dy1 = grTrunc32(H * f2), dx2 = grTrunc32(W * f2),
                  dy2 = grTrunc32(H * f1), dx3 = grTrunc32(W * f3), dy3 = grTrunc32(H * f4),
                  dx4 = grTrunc32(W * f4), dy4 = grTrunc32(H * f3);
    const int64_t m = L + W / 2, my = T + H / 2;
    // The outer points between the axes: x offset from m, y from the top or bottom.
    auto o = [&](double fx, double fy, int sx, bool top) {
        // sx mirrors a point about the vertical axis. The lower half is measured from B and not
        // from T, so that the fractions are cut off alike at both edges.
        return P(grTrunc32(m + sx * (W * fx)), top ? grTrunc32(T + H * fy) : grTrunc32(B - H * fy));
    };
    if (!grSShapeList(s, 1)) return;
    grSShapePoly(s, 0,
                 {P(m, T),
                  P(R - dx2, T + dy2),
                  o(0.1908, 0.0358, 1, true),
                  P(R - dx4, T + dy4),
                  o(0.355, 0.145, 1, true),
                  P(R - dx3, T + dy3),
                  o(0.4608, 0.3092, 1, true),
                  P(R - dx1, T + dy1),
                  P(R, my),
                  P(R - dx1, B - dy1),
                  o(0.4608, 0.3092, 1, false),
                  P(R - dx3, B - dy3),
                  o(0.355, 0.145, 1, false),
                  P(R - dx4, B - dy4),
                  o(0.1908, 0.0358, 1, false),
                  P(R - dx2, B - dy2),
                  P(m, B),
                  P(L + dx2, B - dy2),
                  o(0.1908, 0.0358, -1, false),
                  P(L + dx4, B - dy4),
                  o(0.355, 0.145, -1, false),
                  P(L + dx3, B - dy3),
                  o(0.4608, 0.3092, -1, false),
                  P(L + dx1, B - dy1),
                  P(L, my),
                  P(L + dx1, T + dy1),
                  o(0.4608, 0.3092, -1, true),
                  P(L + dx3, T + dy3),
                  o(0.355, 0.145, -1, true),
                  P(L + dx4, T + dy4),
                  o(0.1908, 0.0358, -1, true),
                  P(L + dx2, T + dy2),
                  P(m, T)});
}

void starText(SShape& s) {
    const double a1 = s.a[1];
    // g and g2 add up to 1, so the rectangle stays centred. It spans 0.1675 to 0.8325 of the frame
    // at a1 = 0 and shrinks to a point at a1 = 10800.
    const double g = a1 * 0.3325 / 10800 + 0.1675, g2 = 0.8325 - a1 * 0.3325 / 10800;
    s.T0 = P(grTrunc32(s.L + s.W * g), grTrunc32(s.T + s.H * g));
    s.T1 = P(grTrunc32(s.L + s.W * g2), grTrunc32(s.T + s.H * g2));
}

// 58: the inner arcs stop short of the bar by e on either side; a1 = 7200 closes the gap.
void barredCircle(SShape& s) {
    const int32_t a1 = s.a[1];
    const int64_t d = D(s, a1);
    const int64_t v = a1 == 7200 ? 0 : a1;
    // e is in tenths of a degree: a1 = 3600 gives 225, so the first arc runs from 1575 to 2925 and
    // the second from 3375 through 3600 to 1125. With e = 0 the two arcs meet at 1350 and 3150.
    const double e = grSMul(v, 450) / 7200;
    if (!grSShapeList(s, 5)) return;
    // The outer ellipse has to be built before grSShapeMoveIn, which changes the corners that the
    // inner arcs are built from.
    grSShapeEll(s, 0, s.C, 0, 3600);
    grSShapeMoveIn(s, d);
    grSShapeEll(s, 1, s.C, grTrunc32(e + 1350), grTrunc32(3150 - e));
    grSShapeEll(s, 2, s.C, grTrunc32(e + 3150), grTrunc32(1350 - e));
    // The chords close each arc; an empty arc (a moved box with a zero side) has none.
    const Path& a2 = s.list[1];
    const Path& a3 = s.list[2];
    if (a3.npts > 0) grSShapePoly(s, 3, {a3.pts[0], a3.pts[a3.npts - 1]});
    if (a2.npts > 0) grSShapePoly(s, 4, {a2.pts[0], a2.pts[a2.npts - 1]});
    const int64_t Lp = s.C[0].x, Tp = s.C[0].y;
    s.T0 = P(grTrunc32(Lp + s.W * 0.165), grTrunc32(Tp + s.H * 0.165));
    s.T1 = P(grTrunc32(Lp + s.W * 0.835), grTrunc32(Tp + s.H * 0.835));
}

// 56: chevron, a band pointing right whose left end is notched as deep as its point is long.
void chevron(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, H = s.H;
    // With L = 0, W = 1000 and a[1] = 16200, x is 750 and xr 250, so the point is 250 long and the
    // notch 250 deep.
    const int64_t x = X(s, s.a[1]), xr = XR(s, s.a[1]), my = T + H / 2;
    if (!grSShapeList(s, 1)) return;
    grSShapePoly(s, 0, {P(L, T), P(x, T), P(R, my), P(x, B), P(L, B), P(xr, my), P(L, T)});
    s.T0 = P(L, T);
    // The text may run halfway into the point: up to 875 in a frame 1000 wide with x at 750.
    s.T1 = P(R - (R - x) / 2, B);
}

// 57: regular pentagon, fixed proportions.
void pentagon(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int64_t mx = (L + R) / 2, my = (T + B) / 2;
    if (!grSShapeList(s, 1)) return;
    // 4 * W is formed before the division: W = 104 gives 83, where four times W / 5 would give 80.
    grSShapePoly(s, 0, {P(mx, T), P(R, my), P(L + 4 * W / 5, B), P(L + W / 5, B), P(L, my), P(mx, T)});
    s.T0 = P(L + W / 5, T + H / 4);
    s.T1 = P(L + 4 * W / 5, B);
}

// 59: eight-pointed star.
void star8Row(SShape& s) {
    star8(s);
    starText(s);
}

// 60: sixteen-pointed star.
void star16Row(SShape& s) {
    star16(s);
    starText(s);
}

constexpr SShapeRow kBadges[] = {
    {SS_CHEVRON, chevron},
    {SS_PENTAGON, pentagon},
    {SS_BARRED_CIRCLE, barredCircle},
    {SS_STAR8, star8Row},
    {SS_STAR16, star16Row},
};

// Built at compile time, so a row with a number outside the table stops the build instead of
// writing past the array.
constexpr auto kBadgeIndex = grSShapeRows(kBadges);

}  // namespace

void grSShapeBadge(SShape& s) {
    grSShapeByRow(kBadgeIndex, s);
}
