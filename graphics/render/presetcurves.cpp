// The arrow with three heads, the sun, the crescent moon, rounded brackets, braces, the
// four-pointed star and the double wave (numbers 183 to 189).
#include "render/presetframe.h"

namespace {

// The numbers this family draws.
enum : int {
    SS_THREE_HEADED_ARROW = 183,
    SS_SUN = 184,
    SS_MOON = 185,
    SS_BRACKET_PAIR = 186,
    SS_BRACE_PAIR = 187,
    SS_STAR4 = 188,
    SS_DOUBLE_WAVE = 189,
};

// Coordinates arrive as 64-bit sums, so an extreme adjust value cannot overflow a 32-bit int
// before the point is made.
GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

void threeHeads(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3];
    const int64_t xa = X(s, a1), xb = XR(s, a1), xc = X(s, a2), xd = XR(s, a2), ya = Y(s, a3);
    const int64_t yb = grTrunc32(T + grSMul(H, a2) / 21600 * 1.5),
                  yc = grTrunc32(T + grSMul(H, a1) / 21600 * 1.5);
    // The side heads span yc to B, so their tips on L and R sit halfway between the two rather
    // than at CY.
    const int64_t ym = yc + (B - yc) / 2;
    const int64_t xl = grTrunc32(L + grSMul(W, a3) / 21600 / 2),
                  xr = grTrunc32(R - grSMul(W, a3) / 21600 / 2);
    // g is the overhang of the top head beyond its stem, and n is the same share of the height:
    // with W 2160, H 1080 and g 540, W / g is 4 and n is 270.
    const int64_t g = grTrunc32((L + grSMul(W, a2) / 21600) - (L + grSMul(W, a1) / 21600));
    // W / 0 is an infinite quotient and H divided by it 0: the shaft's lower edge lies on B.
    const int64_t n = g == 0 ? 0 : grTrunc32(H / (W / static_cast<double>(g)));
    // On failure n stays 0 and T0/T1 keep the frame corners set by grSShapeFrame; scaleSShape then
    // draws nothing.
    if (!grSShapeList(s, 1)) return;
    grSShapePoly(s, 0,
                 {P(xa, ya), P(CX, T), P(xb, ya), P(xd, ya), P(xd, yb), P(xr, yb), P(xr, yc), P(R, ym),
                  P(xr, B), P(xr, B - n), P(xl, B - n), P(xl, B), P(L, ym), P(xl, yc), P(xl, yb), P(xc, yb),
                  P(xc, ya), P(xa, ya)});
    // The text spans the crossbar and reaches halfway into each side head.
    s.T0 = P(L + (xl - L) / 2, yb);
    s.T1 = P(R - (R - xr) / 2, B - n);
}

void sun(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H, CX = s.CX, CY = s.CY;
    const int32_t a1 = s.a[1];
    const int64_t dx = grTrunc32(grSMul(W, a1) / 21600), dy = grTrunc32(grSMul(H, a1) / 21600);
    // Widened before subtracting, because a1 near the int32 minimum would overflow.
    const double u = static_cast<double>(static_cast<int64_t>(a1) - 2700);
    // Linear in a1: from 2700 to 10125 the half width p of a ray's base falls from 0.108 to 0.012,
    // while its distance q from the frame edge grows from 0.115 to 0.352. The rays thus narrow and
    // lengthen as the disc shrinks.
    const double p = 0.108 - u * 0.096 / 7425, q = u * 0.237 / 7425 + 0.115, f1 = u * 0.237 / 7425 + 0.00333,
                 f2 = u * 0.096 / 7425 + 0.16, f3 = u * 0.096 / 7425 + 0.17, f4 = u * 0.237 / 7425 + 0.00666;
    const int64_t xp = grTrunc32(CX + W * p), xn = grTrunc32(CX - W * p), yq = grTrunc32(T + H * q),
                  yq2 = grTrunc32(B - H * q), xq = grTrunc32(L + W * q), xq2 = grTrunc32(R - W * q),
                  yp = grTrunc32(CY + H * p), yn = grTrunc32(CY - H * p);
    // Offsets from a diagonal ray's fixed tip to its two base points. With W = H = 1000 and a1 =
    // 2700 they are 3, 160, 170 and 6, so the top right ray has bases 3 left, 160 down and 170
    // left, 6 down.
    const int64_t e1 = grTrunc32(W * f1), e2 = grTrunc32(H * f2), e3 = grTrunc32(W * f3),
                  e4 = grTrunc32(H * f4);
    const int64_t xs = grTrunc32(L + W * 0.851), xt = grTrunc32(R - W * 0.851), ys = grTrunc32(T + H * 0.145),
                  yt = grTrunc32(B - H * 0.145);
    if (!grSShapeList(s, 9)) return;
    GPoint box[5];
    grSShapeBox(box, L + dx, T + dy, R - dx, B - dy);
    grSShapeEll(s, 0, box, 0, 3600);
    grSShapePoly(s, 1, {P(CX, T), P(xp, yq), P(xn, yq), P(CX, T)});
    grSShapePoly(s, 2, {P(xs, ys), P(xs - e1, ys + e2), P(xs - e3, ys + e4), P(xs, ys)});
    grSShapePoly(s, 3, {P(R, CY), P(xq2, yp), P(xq2, yn), P(R, CY)});
    grSShapePoly(s, 4, {P(xs, yt), P(xs - e3, yt - e4), P(xs - e1, yt - e2), P(xs, yt)});
    grSShapePoly(s, 5, {P(CX, B), P(xn, yq2), P(xp, yq2), P(CX, B)});
    grSShapePoly(s, 6, {P(xt, yt), P(xt + e1, yt - e2), P(xt + e3, yt - e4), P(xt, yt)});
    grSShapePoly(s, 7, {P(L, CY), P(xq, yn), P(xq, yp), P(L, CY)});
    grSShapePoly(s, 8, {P(xt, ys), P(xt + e3, ys + e4), P(xt + e1, ys + e2), P(xt, ys)});
    for (int i = 0; i < 5; ++i) s.C[i] = box[i];
    const int64_t Lp = box[0].x, Tp = box[0].y, Rp = box[2].x, Bp = box[2].y, Wp = Rp - Lp, Hp = Bp - Tp;
    // An inset of 0.15 is just over (1 - 1/sqrt 2) / 2, about 0.146, where a rectangle's corners
    // touch the ellipse, so the text stays within the disc.
    s.T0 = P(grTrunc32(Lp + Wp * 0.15), grTrunc32(Tp + Hp * 0.15));
    s.T1 = P(grTrunc32(Rp - Wp * 0.15), grTrunc32(Bp - Hp * 0.15));
}

// Both arcs are left halves (180 to 360 degrees, clockwise from the top) of ellipses centred on x
// = R, so they meet at the frame's right corners. With L 0, W 1000 and d 500 the boxes run 0 to
// 2000 and 500 to 1500. At d = W the inner box has no width and its piece stays empty.
void moon(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W;
    const int64_t d = grTrunc32(grSMul(W, s.a[1]) / 21600);
    if (!grSShapeList(s, 2)) return;
    GPoint box[5];
    grSShapeBox(box, L, T, R + W, B);
    grSShapeEll(s, 0, box, 1800, 3600);
    grSShapeBox(box, L + d, T, R + W - d, B);
    grSShapeEll(s, 1, box, 1800, 3600);
}

void brackets(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, d = D(s, s.a[1]);
    if (!grSShapeList(s, 2)) return;
    SShapeChain c;
    c.start(P(L + d, T));
    c.curve(P(L, T), P(L, T + d), P(L, T + d));
    c.line(P(L, B - d));
    c.curve(P(L, B), P(L + d, B), P(L + d, B));
    // Store before the next start, which empties the chain.
    c.store(s, 0);
    c.start(P(R - d, T));
    c.curve(P(R, T), P(R, T + d), P(R, T + d));
    c.line(P(R, B - d));
    c.curve(P(R, B), P(R - d, B), P(R - d, B));
    c.store(s, 1);
}

void braces(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, d = D(s, s.a[1]), h = s.H / 2;
    if (!grSShapeList(s, 2)) return;
    SShapeChain c;
    // The left brace is built from L inward, the right one its mirror from R.
    for (int side = 0; side < 2; ++side) {
        // k turns offsets inward from edge E. With L 0, R 1000 and d 80 the left brace has its
        // point at 0, spine at 80 and ends at 160; the right one has 1000, 920 and 840. The
        // straight spine pieces shrink to nothing at 4d = H.
        const int64_t E = side == 0 ? L : R, k = side == 0 ? 1 : -1;
        c.start(P(E + k * 2 * d, T));
        c.curve(P(E + k * d, T), P(E + k * d, T + d), P(E + k * d, T + d));
        c.line(P(E + k * d, T + h - d));
        c.curve(P(E + k * d, T + h), P(E, T + h), P(E, T + h));
        c.curve(P(E + k * d, T + h), P(E + k * d, T + h + d), P(E + k * d, T + h + d));
        c.line(P(E + k * d, B - d));
        c.curve(P(E + k * d, B), P(E + k * 2 * d, B), P(E + k * 2 * d, B));
        c.store(s, side);
    }
}

void star4(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H, CX = s.CX, CY = s.CY;
    const double a1 = s.a[1];
    // The inner corners move from 0.145 of the frame at a1 = 0 to 0.5 at 10800, where all four
    // meet in the centre.
    const double f = a1 * 0.355 / 10800 + 0.145;
    const int64_t gx = grTrunc32(W * f), gy = grTrunc32(H * f);
    if (!grSShapeList(s, 1)) return;
    grSShapePoly(s, 0,
                 {P(CX, T), P(R - gx, T + gy), P(R, CY), P(R - gx, B - gy), P(CX, B), P(L + gx, B - gy),
                  P(L, CY), P(L + gx, T + gy), P(CX, T)});
    // The text box shrinks along with the star, from 0.1675..0.8325 at a1 = 0 to a single point at
    // 10800.
    const double t = a1 * 0.3325 / 10800;
    s.T0 = P(grTrunc32(L + W * (t + 0.1675)), grTrunc32(T + H * (t + 0.1675)));
    s.T1 = P(grTrunc32(L + W * (0.8325 - t)), grTrunc32(T + H * (0.8325 - t)));
}

void doubleWave(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const int64_t ya = Y(s, a1), yb = YB(s, a1), k = grTrunc32(grSMul(H, a1) / 21600 * 2.5);
    const double m = static_cast<double>(12960 - static_cast<int64_t>(a2));
    // At a2 = 10800, m is 2160 and the offsets pair up: c1 = c4 = 0.2375 W and c2 = c3 = 0.4125 W,
    // an even wave. Other values skew the control points sideways.
    const int64_t c1 = grTrunc32(W * (m * 0.1 / 4320 + 0.1875)),
                  c2 = grTrunc32(W * (m * 0.2 / 4320 + 0.3125)),
                  c3 = grTrunc32(W * (0.5125 - m * 0.2 / 4320)),
                  c4 = grTrunc32(W * (0.2875 - m * 0.1 / 4320));
    // At most one shift is nonzero. Below 10800 the top left and bottom right ends move inward,
    // above it the other two; a2 = 8640 gives sl = 0.2 W.
    int64_t sl = 0, sr = 0;
    if (a2 < 10800)
        sl = grTrunc32(W * ((10800 - static_cast<double>(a2)) * 0.2 / 2160));
    else if (a2 > 10800)
        sr = grTrunc32(W * ((static_cast<double>(a2) - 10800) * 0.2 / 2160));
    if (!grSShapeList(s, 1)) return;
    SShapeChain c;
    c.start(P(L + sl, ya));
    c.curve(P(L + c1, T - k), P(L + c2, ya + k), P(CX, T));
    c.curve(P(R - c3, T - k), P(R - c4, ya + k), P(R - sr, ya));
    // The lower edge runs back as the upper one turned half round the centre, so it reuses the
    // offsets from the opposite sides.
    c.line(P(R - sl, yb));
    c.curve(P(R - c1, B + k), P(R - c2, yb - k), P(CX, B));
    c.curve(P(L + c3, B + k), P(L + c4, yb - k), P(L + sr, yb));
    c.line(P(L + sl, ya));
    c.store(s, 0);
}

// A new number needs a row here and an entry for grSShapeCurves in makeTable, which now sends 183
// to 189 this way.
constexpr SShapeRow kRows[] = {
    {SS_THREE_HEADED_ARROW, threeHeads},
    {SS_SUN, sun},
    {SS_MOON, moon},
    {SS_BRACKET_PAIR, brackets},
    {SS_BRACE_PAIR, braces},
    {SS_STAR4, star4},
    {SS_DOUBLE_WAVE, doubleWave},
};

constexpr auto kIndex = grSShapeRows(kRows);

}  // namespace

void grSShapeCurves(SShape& s) {
    grSShapeByRow(kIndex, s);
}
