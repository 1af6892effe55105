// Bevelled buttons with pictograms (191 to 201): the five button subpaths first, then the
// pictogram centred on the frame and scaled by Z, which shrinks as the bevel grows (and turns
// the pictogram half a turn once it goes negative).
#include "render/presetframe.h"

namespace {

GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

// Callers pass the finished sum, so a coordinate is cut once. The result is widened again for
// further 64-bit arithmetic.
int64_t tr(double v) {
    return grTrunc32(v);
}

// Measures shared by the bevels and the pictogram: d is the bevel's width, k the pictogram's size
// in percent of s.S, Z that size in coordinates, h and q its half and quarter. k, Z, h and q can
// be negative, so the pictograms must not treat them as lengths.
struct Button {
    int64_t d, k, Z, h, q;
};

// The list with room for the pictogram, and the face with its four bevels in subpaths 0 to 4.
bool button(SShape& s, int pictogram, Button& b) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    b.d = D(s, s.a[1]);
    // Falls from 75 at a1 = 0 through 62 at 1400 (75 - 12.96, truncated) to 0 at 8100, and is -9
    // at 9100.
    b.k = tr(75 - s.a[1] / 21600.0 * 200);
    // With S = 21600 and k = 62 this is 13392, so h = 6696 and q = 3348. Integer division cuts
    // towards zero, so the same k with the opposite sign gives exactly the opposite sizes.
    b.Z = (s.S * b.k) / 100;
    b.h = b.Z / 2;
    b.q = b.Z / 4;
    const int64_t d = b.d;
    // The text rectangle is the face. It is set before the allocation and so holds even when false
    // is returned.
    s.T0 = P(L + d, T + d);
    s.T1 = P(R - d, B - d);
    if (!grSShapeList(s, 5 + pictogram)) return false;
    // The face, then the top, right, bottom and left bevels. Each bevel shares its inner edge with
    // the face and its outer edge with the frame; at d = 0 it collapses to a line.
    grSShapePoly(s, 0, {P(L + d, T + d), P(R - d, T + d), P(R - d, B - d), P(L + d, B - d), P(L + d, T + d)});
    grSShapePoly(s, 1, {P(L, T), P(R, T), P(R - d, T + d), P(L + d, T + d), P(L, T)});
    grSShapePoly(s, 2, {P(R - d, T + d), P(R, T), P(R, B), P(R - d, B - d), P(R - d, T + d)});
    grSShapePoly(s, 3, {P(L + d, B - d), P(R - d, B - d), P(R, B), P(L, B), P(L + d, B - d)});
    grSShapePoly(s, 4, {P(L, T), P(L + d, T + d), P(L + d, B - d), P(L, B), P(L, T)});
    return true;
}

// A full ellipse, with angles in tenths of a degree. The box is a local one, so s.C keeps the
// frame. For a negative Z the corners arrive swapped, x0 being right of x1.
void ell(SShape& s, int i, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    GPoint box[5];
    grSShapeBox(box, x0, y0, x1, y1);
    grSShapeEll(s, i, box, 0, 3600);
}

void house(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h, q = b.q;
    const int64_t xw = tr(CX - Z / 2.64), xe = tr(CX + Z / 2.64), t = Z / 15, c1 = tr(CX + Z / 5.45),
                  c2 = tr(CX + Z / 3.13), cy = tr(CY - Z / 2.27);
    // Walls, roof, door and chimney are separate subpaths. The roof spans the full Z and so
    // overhangs the walls, which reach only Z / 2.64 to each side.
    grSShapePoly(s, 5, {P(xw, CY), P(xe, CY), P(xe, CY + h), P(xw, CY + h), P(xw, CY)});
    grSShapePoly(s, 6, {P(CX - h, CY), P(CX, CY - h), P(CX + h, CY), P(CX - h, CY)});
    grSShapePoly(
        s, 7,
        {P(CX - t, CY + q), P(CX + t, CY + q), P(CX + t, CY + h), P(CX - t, CY + h), P(CX - t, CY + q)});
    // The chimney's lower edge slants to follow the roof closely: the roof line lies about 0.317 Z
    // above the centre at c1 and 0.181 Z at c2, against 0.313 Z and 0.189 Z here.
    grSShapePoly(s, 8, {P(c1, cy), P(c2, cy), P(c2, tr(CY - Z / 5.3)), P(c1, tr(CY - Z / 3.2)), P(c1, cy)});
}

void question(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h;
    // Widths are measured in Z4, four sevenths of Z, and heights in Z, which makes the mark
    // slimmer than it is high. Z = 700 gives Z4 = 400, w = 200 and r = 80.
    const int64_t Z4 = 4 * Z / 7, w = Z4 / 2, r = Z4 / 5;
    const int64_t x1 = tr(CX + Z4 * 0.128), x1n = tr(CX - Z4 * 0.128), x2 = tr(CX + Z4 * 0.244),
                  x2n = tr(CX - Z4 * 0.244), x3 = tr(CX - Z4 * 0.182), x3n = tr(CX + Z4 * 0.182);
    const int64_t ya = tr(CY - Z * 0.22), yb = tr(CY + Z * 0.096), yc = tr(CY + Z * 0.244),
                  yd = tr(CY + Z * 0.074), ye = tr(CY - Z * 0.106), yf = tr(CY - Z * 0.364),
                  yg = tr(CY + Z * 0.284);
    // The dot is subpath 5 and the hook 6, so both slots of the row are filled.
    ell(s, 5, x3, yg, x3n, CY + h);
    SShapeChain c;
    // One closed chain: over the outside of the hook from its left end, down the right of the
    // stem, across its foot, then back up and along the inside of the hook.
    c.start(P(CX - w, ya));
    c.curve(P(CX - w, CY - h), P(CX, CY - h), P(CX, CY - h));
    c.curve(P(CX + w, CY - h), P(CX + w, ya), P(CX + w, ya));
    c.curve(P(CX + w, CY), P(CX + r, CY), P(CX + r, CY));
    c.curve(P(x1, CY), P(x1, yb), P(x1, yb));
    c.line(P(x1, yc));
    c.line(P(x1n, yc));
    c.line(P(x1n, yd));
    c.curve(P(x1n, ye), P(x1, ye), P(x1, ye));
    c.curve(P(x2, ye), P(x2, ya), P(x2, ya));
    c.curve(P(x2, yf), P(CX, yf), P(CX, yf));
    c.curve(P(x2n, yf), P(x2n, ya), P(x2n, ya));
    c.line(P(CX - w, ya));
    c.store(s, 6);
}

void info(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h;
    // A disc over the full pictogram, then the dot and the stem of the letter as subpaths of their
    // own on top of it.
    ell(s, 5, CX - h, CY - h, CX + h, CY + h);
    ell(s, 6, tr(CX - Z * 0.124), tr(CY - Z * 0.468), tr(CX + Z * 0.124), tr(CY - Z * 0.22));
    const int64_t x1 = tr(CX - Z * 0.188), x2 = tr(CX + Z * 0.096), x3 = tr(CX + Z * 0.188),
                  x4 = tr(CX - Z * 0.096), y1 = tr(CY - Z * 0.192), y2 = tr(CY + Z * 0.308),
                  y3 = tr(CY + Z * 0.376), y4 = tr(CY - Z * 0.128);
    // The stem lies between x4 and x2, evenly about the centre. The serif at the top sticks out to
    // the left only, the foot to both sides.
    grSShapePoly(s, 7,
                 {P(x1, y1), P(x2, y1), P(x2, y2), P(x3, y2), P(x3, y3), P(x1, y3), P(x1, y2), P(x4, y2),
                  P(x4, y4), P(x1, y4), P(x1, y1)});
}

void uTurn(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h, q = b.q;
    const int64_t xa = tr(CX + Z * 0.376), xb = tr(CX + Z * 0.02), xc = tr(CX - Z * 0.14),
                  xd = tr(CX - Z * 0.156), xe = tr(CX + Z * 0.124), ya = tr(CY + Z * 0.14),
                  yb = tr(CY + Z * 0.144), yc = tr(CY + Z * 0.244);
    SShapeChain c;
    // Starts at the tip of the arrowhead, which points up on the right. The chain goes down the
    // outside of the U, up to the flat end of its left arm, and back along the inside to the
    // head's base.
    c.start(P(CX + q, CY - h));
    c.line(P(CX + h, CY - q));
    c.line(P(xa, CY - q));
    c.line(P(xa, ya));
    c.curve(P(xa, CY + h), P(xb, CY + h), P(xb, CY + h));
    c.line(P(xc, CY + h));
    c.curve(P(CX - h, CY + h), P(CX - h, yb), P(CX - h, yb));
    c.line(P(CX - h, CY - q));
    c.line(P(CX - q, CY - q));
    c.line(P(CX - q, ya));
    c.curve(P(CX - q, yc), P(xd, yc), P(xd, yc));
    c.line(P(xb, yc));
    c.curve(P(xe, yc), P(xe, ya), P(xe, ya));
    c.line(P(xe, CY - q));
    c.line(P(CX, CY - q));
    c.line(P(CX + q, CY - h));
    c.store(s, 5);
}

void foldedPage(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h, q = b.q;
    // The page is three quarters of Z wide. With Z = 800, w is 300 and xf lies 92 right of the
    // centre, so the fold is 208 wide and 200 high, nearly square.
    const int64_t Z3 = 3 * Z / 4, w = Z3 / 2, xf = tr(CX + Z3 / 6.5);
    grSShapePoly(s, 5,
                 {P(CX - w, CY - h), P(xf, CY - h), P(xf, CY - q), P(CX + w, CY - q), P(CX + w, CY + h),
                  P(CX - w, CY + h), P(CX - w, CY - h)});
    // The folded corner uses the same points as the notch in the page, so the two meet exactly.
    grSShapePoly(s, 6, {P(xf, CY - h), P(xf, CY - q), P(CX + w, CY - q), P(xf, CY - h)});
}

void speaker(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h, q = b.q;
    const int64_t ya = tr(CY - Z / 5.45), yb = tr(CY + Z / 5.45), xa = tr(CX - Z / 5.45),
                  xb = tr(CX + Z / 7.5);
    grSShapePoly(
        s, 5,
        {P(CX - h, ya), P(xa, ya), P(xb, CY - h), P(xb, CY + h), P(xa, yb), P(CX - h, yb), P(CX - h, ya)});
    // Three open strokes of two points each, the only subpaths here that aren't closed. The outer
    // two spread, from Z / 5.45 off the centre line to Z / 2.66.
    grSShapePoly(s, 6, {P(CX + q, ya), P(CX + h, tr(CY - Z / 2.66))});
    grSShapePoly(s, 7, {P(CX + q, CY), P(CX + h, CY)});
    grSShapePoly(s, 8, {P(CX + q, yb), P(CX + h, tr(CY + Z / 2.66))});
}

void camera(SShape& s, const Button& b) {
    // Widths come from Z but heights from h, so the camera is about half as high as it is wide.
    const int64_t CX = s.CX, CY = s.CY, Z = b.Z, h = b.h, q = b.q, hh = h / 2;
    const int64_t x1 = tr(CX - Z / 2.3), x2 = tr(CX - Z / 2.45), x3 = tr(CX + Z / 3.45),
                  x4 = tr(CX + Z / 2.45), x5 = tr(CX + Z / 2.17), x6 = tr(CX + Z / 2.5),
                  x7 = tr(CX - Z / 2.55);
    const int64_t y1 = tr(CY - h / 2.15), y2 = tr(CY - h / 2.5), y3 = tr(CY - h / 3.33),
                  y4 = tr(CY + h / 2.77), y5 = tr(CY + h / 4.25), y6 = tr(CY - h / 6.25),
                  y7 = tr(CY - h / 8.33);
    grSShapePoly(s, 5, {P(CX - h, CY - hh), P(x1, CY - hh), P(x2, y1), P(CX + q, y1),  P(x3, y2),
                        P(x3, y3),          P(x4, y3),      P(x5, y2), P(CX + h, y2),  P(CX + h, y4),
                        P(x5, y4),          P(x6, y5),      P(x3, y5), P(x3, CY + hh), P(x7, CY + hh),
                        P(x7, y6),          P(x2, y6),      P(x1, y7), P(CX - h, y7),  P(CX - h, CY - hh)});
}

// 194: triangle pointing right.
void triangleRight(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, h = b.h;
    // No case is needed for a negative h: the signs flip, every corner moves to the opposite side
    // of the centre, and the triangle points left.
    grSShapePoly(s, 5, {P(CX - h, CY - h), P(CX + h, CY), P(CX - h, CY + h), P(CX - h, CY - h)});
}

// 195: triangle pointing left.
void triangleLeft(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, h = b.h;
    grSShapePoly(s, 5, {P(CX - h, CY), P(CX + h, CY - h), P(CX + h, CY + h), P(CX - h, CY)});
}

// 196: triangle pointing right against a bar.
void triangleBarRight(SShape& s, const Button& b) {
    // The apex stops at a quarter of Z and the bar starts at a third, which leaves a gap. With Z =
    // 1200 the apex is 300 right of the centre and the bar runs from 400 to 600.
    const int64_t CX = s.CX, CY = s.CY, h = b.h, q = b.q, t = b.Z / 3;
    grSShapePoly(s, 5, {P(CX - h, CY - h), P(CX + q, CY), P(CX - h, CY + h), P(CX - h, CY - h)});
    grSShapePoly(s, 6,
                 {P(CX + t, CY - h), P(CX + h, CY - h), P(CX + h, CY + h), P(CX + t, CY + h),
                  P(CX + t, CY - h)});
}

// 197: triangle pointing left against a bar.
void triangleBarLeft(SShape& s, const Button& b) {
    const int64_t CX = s.CX, CY = s.CY, h = b.h, q = b.q, t = b.Z / 3;
    grSShapePoly(s, 5, {P(CX - q, CY), P(CX + h, CY - h), P(CX + h, CY + h), P(CX - q, CY)});
    grSShapePoly(s, 6,
                 {P(CX - h, CY - h), P(CX - t, CY - h), P(CX - t, CY + h), P(CX - h, CY + h),
                  P(CX - h, CY - h)});
}

// The numbers this family draws.
enum : int {
    SS_HOUSE_BUTTON = 191,
    SS_QUESTION_BUTTON = 192,
    SS_INFO_BUTTON = 193,
    SS_FORWARD_BUTTON = 194,
    SS_BACK_BUTTON = 195,
    SS_END_BUTTON = 196,
    SS_START_BUTTON = 197,
    SS_U_TURN_BUTTON = 198,
    SS_PAGE_BUTTON = 199,
    SS_SPEAKER_BUTTON = 200,
    SS_CAMERA_BUTTON = 201,
};

// A button's row: its number, the subpaths of its pictogram after the button's five, and the
// pictogram.
struct ButtonRow {
    // The count must match what draw fills: its subpaths are numbered from 5 to 4 + pictogram, and
    // the list has no room beyond that.
    int shape, pictogram;
    void (*draw)(SShape& s, const Button& b);
};
constexpr ButtonRow kButtons[] = {
    {SS_HOUSE_BUTTON, 4, house},
    {SS_QUESTION_BUTTON, 2, question},
    {SS_INFO_BUTTON, 3, info},
    {SS_FORWARD_BUTTON, 1, triangleRight},
    {SS_BACK_BUTTON, 1, triangleLeft},
    {SS_END_BUTTON, 2, triangleBarRight},
    {SS_START_BUTTON, 2, triangleBarLeft},
    {SS_U_TURN_BUTTON, 1, uTurn},
    {SS_PAGE_BUTTON, 2, foldedPage},
    {SS_SPEAKER_BUTTON, 4, speaker},
    {SS_CAMERA_BUTTON, 1, camera},
};

}  // namespace

// Looks the number up in kButtons and leaves s unchanged if no row has it. The button is built
// first, because it allocates the list and fills in the measures the pictogram reads; without a
// list nothing is drawn.
void grSShapeButton(SShape& s) {
    for (const ButtonRow& r : kButtons) {
        if (r.shape != s.shape) continue;
        Button b{};
        if (button(s, r.pictogram, b)) r.draw(s, b);
        return;
    }
}
