// Block arrows and arrow callouts: single, double and four-way arrows, boxes with arrows,
// bent, U-shaped and U-turn arrows, the striped and the notched arrow. No row clamps its
// adjust values.
#include "render/presetframe.h"

namespace {

// The numbers this family draws.
enum : int {
    // s.shape carries these values, so each enumerator must keep its exact number. Gaps such as 72
    // to 76 have no row in kRows.
    SS_LEFT_ARROW = 67,
    SS_DOWN_ARROW = 68,
    SS_UP_ARROW = 69,
    SS_LEFT_RIGHT_ARROW = 70,
    SS_UP_DOWN_ARROW = 71,
    SS_FOUR_WAY_ARROW = 77,
    SS_LEFT_ARROW_BOX = 78,
    SS_RIGHT_ARROW_BOX = 79,
    SS_UP_ARROW_BOX = 80,
    SS_DOWN_ARROW_BOX = 81,
    SS_LEFT_RIGHT_ARROW_BOX = 82,
    SS_UP_DOWN_ARROW_BOX = 83,
    SS_FOUR_WAY_ARROW_BOX = 84,
    SS_L_DOUBLE_ARROW = 90,
    SS_BENT_UP_ARROW = 91,
    SS_ROUNDED_BENT_ARROW = 92,
    SS_STRIPED_ARROW = 94,
    SS_NOTCHED_ARROW = 95,
    SS_U_TURN_ARROW = 102,
    SS_U_ARROW_RIGHT = 103,
    SS_U_ARROW_LEFT = 104,
    SS_U_ARROW_UP = 105,
    SS_U_ARROW_DOWN = 106,
};

// The parameters are 64 bits wide so that sums at the call sites, such as B - hh + sh, are formed
// in 64 bits before they become a point.
GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

// Stores a shape made of a single polygon. Callers repeat the first point as the last, which
// closes the outline. When the list cannot be made nothing is stored, but the caller still goes on
// to set T0 and T1.
void one(SShape& s, std::initializer_list<GPoint> pts) {
    if (grSShapeList(s, 1)) grSShapePoly(s, 0, pts);
}

// trunc(h / (w / q)) in double; a zero q makes w / q infinite (0 after the second division)
// and a zero w leaves no number at all: both give 0.
int64_t inProportion(int64_t h, int64_t w, int64_t q) {
    if (q == 0 || w == 0) return 0;
    // With h = 1000, w = 2000 and q = 500 this is 1000 / (2000 / 500) = 250, which is q scaled by
    // the frame's height over its width. The nested division is rounded before the truncation, so
    // rewriting it as h * q / w could move a result by one unit.
    return grTrunc32(static_cast<double>(h) / (static_cast<double>(w) / static_cast<double>(q)));
}

// 90: L-shaped double arrow, heads up at the top right and left at the bottom left; 91: arrow
// bent up from a shaft along the bottom.
void bentArrows(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3];
    // Adjust values count 21600 to the full frame. hw is the width of the upward head, from a1 to
    // the right edge; sw is how far the shaft is set in from each side of that head. With L = 0, W
    // = 21600, a1 = 9600 and a2 = 18600, hw is 12000 and sw is 3000, so the shaft runs from x1 +
    // sw = 12600 to x2 = 18600.
    const int64_t hw = grTrunc32(R - (L + grSMul(W, a1) / 21600)),
                  sw = grTrunc32(R - (L + grSMul(W, a2) / 21600));
    const int64_t x1 = X(s, a1), x2 = X(s, a2), x3 = X(s, a3), y3 = Y(s, a3);
    // The tip sits over the middle of the head; in the example above, 9600 + 6000 = 15600.
    const int64_t tip = grTrunc32(x1 + hw / 2.0);
    if (s.shape == SS_L_DOUBLE_ARROW) {
        // hh and sh are the same two measures turned to the vertical for the left head, scaled by
        // H / W so that both arms keep the frame's proportions.
        const int64_t hh = inProportion(H, W, hw), sh = inProportion(H, W, sw);
        // The outline goes round the upward head, down the right side of the shaft, round the left
        // head at the bottom and back along the inner corner. a3 serves twice: y3 is the base of
        // the upward head and x3 the base of the left one.
        one(s, {P(x1, y3), P(tip, T), P(R, y3), P(x2, y3), P(x2, B - sh), P(x3, B - sh), P(x3, B),
                P(L, grTrunc32(B - hh / 2.0)), P(x3, B - hh), P(x3, B - hh + sh), P(x1 + sw, B - hh + sh),
                P(x1 + sw, y3), P(x1, y3)});
        // T0 and T1 are the upper left and lower right corners of a rectangle over the horizontal
        // shaft. It starts halfway into the left head and ends at the right side of the upright
        // shaft.
        s.T0 = P(L + (x3 - L) / 2, B - hh + sh);
        s.T1 = P(x2, B - sh);
        return;
    }
    // th is what remains of the head's width after the inset on both sides, the thickness of the
    // upright shaft. The bottom shaft gets it in proportion: th = 5400 in a frame 21600 wide and
    // 10800 high gives sh = 2700.
    const int64_t th = hw - 2 * sw, sh = inProportion(H, W, th);
    one(s, {P(x1, y3), P(tip, T), P(R, y3), P(x2, y3), P(x2, B), P(L, B), P(L, B - sh), P(x1 + sw, B - sh),
            P(x1 + sw, y3), P(x1, y3)});
    s.T0 = P(L, B - sh);
    s.T1 = P(x2, B);
}

// 92: arrow bent to the right with a rounded bend.
void roundedBend(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // dx is the distance from the left edge to the base of the head, and dy the inset of the shaft
    // from the head's upper and lower corners.
    const int64_t dx = grTrunc32(grSMul(W, a1) / 21600), dy = grTrunc32(grSMul(H, a2) / 21600);
    // The width of the upright leg falls in a straight line from 0.575 of W at a2 = 0 to nothing
    // at a2 = 6079, and turns negative beyond that. a2 is widened before the subtraction so that
    // an extreme adjust value cannot overflow 32 bits.
    const int64_t sw = grTrunc32(W * ((6079 - static_cast<int64_t>(a2)) * 0.575 / 6079));
    // ym is the lower corner of the head, whose upper corner is at T; the tip at 6079 / 21600 of
    // the height lies almost exactly between them. yb is the height at which both bends run into
    // the upright leg.
    const int64_t ym = grTrunc32(T + H * 0.5625), yb = grTrunc32(T + H * 0.55);
    SShapeChain c;
    c.start(P(L + dx, T));
    c.line(P(R, Y(s, 6079)));
    c.line(P(L + dx, ym));
    c.line(P(L + dx, ym - dy));
    // The inner side of the bend. The first argument is the corner that the curve rounds off,
    // level with its start and straight above its end; the end point is passed twice.
    c.curve(P(L + sw, ym - dy), P(L + sw, yb), P(L + sw, yb));
    c.line(P(L + sw, B));
    c.line(P(L, B));
    c.line(P(L, yb));
    // The outer side of the bend, built the same way round the corner at (L, T + dy).
    c.curve(P(L, T + dy), P(L + dx, T + dy), P(L + dx, T + dy));
    c.line(P(L + dx, T));
    // The chain is complete before the list is made, and is stored only if there is an entry 0 to
    // take it. This row sets neither T0 nor T1.
    if (grSShapeList(s, 1)) c.store(s, 0);
}

// 102: U-turn arrow with fixed proportions.
void uTurn(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    // x and y turn a fraction of the frame into a coordinate. No adjust value is read here, so the
    // shape changes only with its frame.
    auto x = [&](double f) { return static_cast<int64_t>(grTrunc32(L + W * f)); };
    auto y = [&](double f) { return static_cast<int64_t>(grTrunc32(T + H * f)); };
    SShapeChain c;
    // These are the end points of the four curves, named because each is passed twice. The outer
    // arch meets at p2 and the inner one at p8, both at 0.425 of the width.
    const GPoint p2 = P(x(0.425), T), p3 = P(x(0.86), y(0.385)), p8 = P(x(0.425), y(0.27)),
                 p9 = P(x(0.28), y(0.365));
    c.start(P(L, B));
    c.line(P(L, y(0.365)));
    c.curve(P(L, T), p2, p2);
    c.curve(P(x(0.86), T), p3, p3);
    // The head spans 0.4525 to 1 of the width with its tip near the middle at 0.725. The shaft
    // above it runs from 0.58 to 0.86, which makes it 0.28 wide, the same as the left leg.
    c.line(P(R, y(0.385)));
    c.line(P(x(0.725), y(0.6625)));
    c.line(P(x(0.4525), y(0.385)));
    c.line(P(x(0.58), y(0.385)));
    c.curve(P(x(0.58), y(0.27)), p8, p8);
    c.curve(P(x(0.28), y(0.27)), p9, p9);
    c.line(P(x(0.28), B));
    c.line(P(L, B));
    if (grSShapeList(s, 1)) c.store(s, 0);
    // The rectangle covers the left leg, starting just below 0.365, where the outer and inner
    // curves leave its sides.
    s.T0 = P(L, y(0.375));
    s.T1 = P(x(0.28), B);
}

// The U-shaped arrows' head height, shaft inset and shaft thickness; 103 and 104 measure
// down the frame, 105 and 106 across it.
struct UArrow {
    int64_t hh, m, th;
};
// tall picks the axis across the head: true measures from a1 and a2 to the bottom edge, false to
// the right edge. With T = 0, H = 21600, a1 = 9600 and a2 = 18600, hh is 12000, m is 3000 and th
// is 6000.
UArrow uArrow(const SShape& s, bool tall) {
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const int64_t hh = tall ? grTrunc32(s.B - (s.T + grSMul(s.H, a1) / 21600))
                            : grTrunc32(s.R - (s.L + grSMul(s.W, a1) / 21600));
    const int64_t m = tall ? grTrunc32(s.B - (s.T + grSMul(s.H, a2) / 21600))
                           : grTrunc32(s.R - (s.L + grSMul(s.W, a2) / 21600));
    // The inset comes off both sides of the head. th becomes negative once m exceeds half of hh.
    return {hh, m, hh - 2 * m};
}

// 103: from the top right along the top, down the left side and along the bottom into a head
// pointing right.
void uArrowRight(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const auto [hh, m, th] = uArrow(s, true);
    const int64_t x3 = X(s, s.a[3]), y1 = Y(s, s.a[1]), y2 = Y(s, s.a[2]);
    // With the numbers given at uArrow the lower arm lies between y1 + m = 12600 and y2 = 18600,
    // and the tip at 21600 - 6000 = 15600. th is reused for the left side and the top arm, so all
    // three have the same thickness in window units whatever the frame's proportions.
    one(s, {P(R, T), P(L, T), P(L, y2), P(x3, y2), P(x3, B), P(R, B - hh / 2), P(x3, y1), P(x3, y1 + m),
            P(L + th, y1 + m), P(L + th, T + th), P(R, T + th), P(R, T)});
}

// 104: the mirror image of 103, head pointing left.
void uArrowLeft(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const auto [hh, m, th] = uArrow(s, true);
    // x3 is still measured from the left edge, so the same a3 gives a different head than in 103.
    // In a frame 21600 wide, a3 = 15000 makes this head 15000 long and that of 103 only 6600.
    const int64_t x3 = X(s, s.a[3]), y1 = Y(s, s.a[1]), y2 = Y(s, s.a[2]);
    one(s, {P(L, T), P(R, T), P(R, y2), P(x3, y2), P(x3, B), P(L, B - hh / 2), P(x3, y1), P(x3, y1 + m),
            P(R - th, y1 + m), P(R - th, T + th), P(L, T + th), P(L, T)});
}

// 105: from the top left down the left side, along the bottom and up into a head pointing up.
void uArrowUp(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const auto [hh, m, th] = uArrow(s, false);
    // The axes change roles against 103: a1 and a2 now run across the frame and a3 down it,
    // placing the base of the head.
    const int64_t x1 = X(s, s.a[1]), x2 = X(s, s.a[2]), y3 = Y(s, s.a[3]);
    one(s, {P(L, T), P(L, B), P(x2, B), P(x2, y3), P(R, y3), P(R - hh / 2, T), P(x1, y3), P(x1 + m, y3),
            P(x1 + m, B - th), P(L + th, B - th), P(L + th, T), P(L, T)});
}

// 106: the mirror image of 105 top to bottom, head pointing down.
void uArrowDown(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B;
    const auto [hh, m, th] = uArrow(s, false);
    // y3 is measured from the top here as well, so the head is B - y3 long, where in 105 it is y3
    // - T.
    const int64_t x1 = X(s, s.a[1]), x2 = X(s, s.a[2]), y3 = Y(s, s.a[3]);
    one(s, {P(L, B), P(L, T), P(x2, T), P(x2, y3), P(R, y3), P(R - hh / 2, B), P(x1, y3), P(x1 + m, y3),
            P(x1 + m, T + th), P(L + th, T + th), P(L + th, B), P(L, B)});
}

// 67: block arrow pointing left.
void leftArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // a1 places the base of the head and a2 the upper side of the shaft; yb2 is the lower side.
    const int64_t x1 = X(s, a1), y2 = Y(s, a2), yb2 = YB(s, a2);
    one(s, {P(L, CY), P(x1, T), P(x1, y2), P(R, y2), P(R, yb2), P(x1, yb2), P(x1, B), P(L, CY)});
    // Halfway along the head its sides are half as far apart as at the base. The rectangle can
    // therefore reach that far into the head and stay within the outline, provided the shaft is at
    // most half as high as the frame.
    s.T0 = P(L + (x1 - L) / 2, y2);
    s.T1 = P(R, yb2);
}

// 68: block arrow pointing down.
void downArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // For the vertical arrows a1 is read down the frame and a2 across it, the reverse of the left
    // arrow.
    const int64_t x2 = X(s, a2), xr2 = XR(s, a2), y1 = Y(s, a1);
    one(s, {P(x2, T), P(xr2, T), P(xr2, y1), P(R, y1), P(CX, B), P(L, y1), P(x2, y1), P(x2, T)});
    s.T0 = P(x2, T);
    s.T1 = P(xr2, B - (B - y1) / 2);
}

// 69: block arrow pointing up.
void upArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const int64_t x2 = X(s, a2), xr2 = XR(s, a2), y1 = Y(s, a1);
    one(s, {P(CX, T), P(R, y1), P(xr2, y1), P(xr2, B), P(x2, B), P(x2, y1), P(L, y1), P(CX, T)});
    s.T0 = P(x2, T + (y1 - T) / 2);
    s.T1 = P(xr2, B);
}

// 70: double block arrow, left and right.
void leftRightArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const int64_t x1 = X(s, a1), xr1 = XR(s, a1), y2 = Y(s, a2), yb2 = YB(s, a2);
    one(s, {P(L, CY), P(x1, T), P(x1, y2), P(xr1, y2), P(xr1, T), P(R, CY), P(xr1, B), P(xr1, yb2),
            P(x1, yb2), P(x1, B), P(L, CY)});
    // The rectangle takes in the shaft and half the length of each head.
    s.T0 = P(L + (x1 - L) / 2, y2);
    s.T1 = P(R - (R - xr1) / 2, yb2);
}

// 71: double block arrow, up and down.
void upDownArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const int64_t x2 = X(s, a2), xr2 = XR(s, a2), y1 = Y(s, a1), yb1 = YB(s, a1);
    one(s, {P(CX, T), P(R, y1), P(xr2, y1), P(xr2, yb1), P(R, yb1), P(CX, B), P(L, yb1), P(x2, yb1),
            P(x2, y1), P(L, y1), P(CX, T)});
    s.T0 = P(x2, T + (y1 - T) / 2);
    s.T1 = P(xr2, B - (B - yb1) / 2);
}

// 77: four-way block arrow, heads up, right, down and left on two crossing shafts.
void fourWayArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3];
    // The same three values are applied on both axes: a1 sets how wide the heads are, a2 the sides
    // of the shafts and a3 the bases of the heads. In a frame that is not square the arms
    // therefore differ in thickness.
    const int64_t x1 = X(s, a1), x2 = X(s, a2), x3 = X(s, a3), xr1 = XR(s, a1), xr2 = XR(s, a2),
                  xr3 = XR(s, a3), y1 = Y(s, a1), y2 = Y(s, a2), y3 = Y(s, a3), yb1 = YB(s, a1),
                  yb2 = YB(s, a2), yb3 = YB(s, a3);
    // The walk is clockwise from the left corner of the upper head: 24 corners and the first one
    // again.
    one(s, {P(x1, y3),  P(CX, T),    P(xr1, y3),  P(xr2, y3),  P(xr2, y2),  P(xr3, y2),  P(xr3, y1),
            P(R, CY),   P(xr3, yb1), P(xr3, yb2), P(xr2, yb2), P(xr2, yb3), P(xr1, yb3), P(CX, B),
            P(x1, yb3), P(x2, yb3),  P(x2, yb2),  P(x3, yb2),  P(x3, yb1),  P(L, CY),    P(x3, y1),
            P(x3, y2),  P(x2, y2),   P(x2, y3),   P(x1, y3)});
    // The rectangle follows the horizontal shaft only, halfway into the left and right heads.
    s.T0 = P(L + (x3 - L) / 2, y2);
    s.T1 = P(R - (R - xr3) / 2, yb2);
}

// 78: box with an arrow pointing left.
void leftArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    // a1 is the side of the box facing the arrow, a2 the corners of the head, a3 its base and a4
    // the sides of the neck between box and head. The other arrow boxes keep these roles.
    const int64_t x1 = X(s, a1), x3 = X(s, a3), y2 = Y(s, a2), y4 = Y(s, a4), yb2 = YB(s, a2),
                  yb4 = YB(s, a4);
    one(s, {P(L, CY), P(x3, y2), P(x3, y4), P(x1, y4), P(x1, T), P(R, T), P(R, B), P(x1, B),
            P(x1, yb4), P(x3, yb4), P(x3, yb2), P(L, CY)});
    // Here the rectangle is the box itself, without neck and head.
    s.T0 = P(x1, T);
    s.T1 = P(R, B);
}

// 79: box with an arrow pointing right.
void rightArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    // x1 is now the right side of the box, so a larger a1 widens the box, where in 78 it narrows
    // it.
    const int64_t x1 = X(s, a1), x3 = X(s, a3), y2 = Y(s, a2), y4 = Y(s, a4), yb2 = YB(s, a2),
                  yb4 = YB(s, a4);
    one(s, {P(L, T), P(x1, T), P(x1, y4), P(x3, y4), P(x3, y2), P(R, CY), P(x3, yb2), P(x3, yb4),
            P(x1, yb4), P(x1, B), P(L, B), P(L, T)});
    s.T0 = P(L, T);
    s.T1 = P(x1, B);
}

// 80: box with an arrow pointing up.
void upArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    // With a vertical arrow a1 and a3 are read down the frame and a2 and a4 across it.
    const int64_t xr2 = XR(s, a2), xr4 = XR(s, a4), x2 = X(s, a2), x4 = X(s, a4), y1 = Y(s, a1),
                  y3 = Y(s, a3);
    one(s, {P(CX, T), P(xr2, y3), P(xr4, y3), P(xr4, y1), P(R, y1), P(R, B), P(L, B), P(L, y1),
            P(x4, y1), P(x4, y3), P(x2, y3), P(CX, T)});
    s.T0 = P(L, y1);
    s.T1 = P(R, B);
}

// 81: box with an arrow pointing down.
void downArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    const int64_t xr2 = XR(s, a2), xr4 = XR(s, a4), x2 = X(s, a2), x4 = X(s, a4), y1 = Y(s, a1),
                  y3 = Y(s, a3);
    one(s, {P(L, T), P(R, T), P(R, y1), P(xr4, y1), P(xr4, y3), P(xr2, y3), P(CX, B), P(x2, y3),
            P(x4, y3), P(x4, y1), P(L, y1), P(L, T)});
    s.T0 = P(L, T);
    s.T1 = P(R, y1);
}

// 82: box with arrows pointing left and right.
void leftRightArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    // One a1 places both sides of the box, and a2 to a4 shape both arrows, so the two sides cannot
    // be adjusted separately.
    const int64_t x1 = X(s, a1), x3 = X(s, a3), xr1 = XR(s, a1), xr3 = XR(s, a3), y2 = Y(s, a2),
                  y4 = Y(s, a4), yb2 = YB(s, a2), yb4 = YB(s, a4);
    one(s, {P(L, CY), P(x3, y2), P(x3, y4), P(x1, y4), P(x1, T), P(xr1, T), P(xr1, y4), P(xr3, y4),
            P(xr3, y2), P(R, CY), P(xr3, yb2), P(xr3, yb4), P(xr1, yb4), P(xr1, B), P(x1, B),
            P(x1, yb4), P(x3, yb4), P(x3, yb2), P(L, CY)});
    s.T0 = P(x1, T);
    s.T1 = P(xr1, B);
}

// 83: box with arrows pointing up and down.
void upDownArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    const int64_t x2 = X(s, a2), x4 = X(s, a4), xr2 = XR(s, a2), xr4 = XR(s, a4), y1 = Y(s, a1),
                  y3 = Y(s, a3), yb1 = YB(s, a1), yb3 = YB(s, a3);
    one(s, {P(CX, T), P(xr2, y3), P(xr4, y3), P(xr4, y1), P(R, y1), P(R, yb1), P(xr4, yb1),
            P(xr4, yb3), P(xr2, yb3), P(CX, B), P(x2, yb3), P(x4, yb3), P(x4, yb1), P(L, yb1),
            P(L, y1), P(x4, y1), P(x4, y3), P(x2, y3), P(CX, T)});
    s.T0 = P(L, y1);
    s.T1 = P(R, yb1);
}

// 84: box with arrows pointing in all four directions.
void fourWayArrowBox(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CX = s.CX, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2], a3 = s.a[3], a4 = s.a[4];
    // Each adjust value is needed from all four edges: a1 bounds the box on both axes, while a2,
    // a3 and a4 give head corners, head bases and neck sides for the four arrows.
    const int64_t x1 = X(s, a1), x2 = X(s, a2), x3 = X(s, a3), x4 = X(s, a4), xr1 = XR(s, a1),
                  xr2 = XR(s, a2), xr3 = XR(s, a3), xr4 = XR(s, a4), y1 = Y(s, a1), y2 = Y(s, a2),
                  y3 = Y(s, a3), y4 = Y(s, a4), yb1 = YB(s, a1), yb2 = YB(s, a2), yb3 = YB(s, a3),
                  yb4 = YB(s, a4);
    // Clockwise from the upper tip, 32 corners and the closing point. Between two arrows the walk
    // touches one corner of the box, such as (xr1, y1).
    one(s, {P(CX, T),    P(xr2, y3),  P(xr4, y3),  P(xr4, y1),  P(xr1, y1),  P(xr1, y4),  P(xr3, y4),
            P(xr3, y2),  P(R, CY),    P(xr3, yb2), P(xr3, yb4), P(xr1, yb4), P(xr1, yb1), P(xr4, yb1),
            P(xr4, yb3), P(xr2, yb3), P(CX, B),    P(x2, yb3),  P(x4, yb3),  P(x4, yb1),  P(x1, yb1),
            P(x1, yb4),  P(x3, yb4),  P(x3, yb2),  P(L, CY),    P(x3, y2),   P(x3, y4),   P(x1, y4),
            P(x1, y1),   P(x4, y1),   P(x4, y3),   P(x2, y3),   P(CX, T)});
    s.T0 = P(x1, y1);
    s.T1 = P(xr1, yb1);
}

// 94: block arrow pointing right with two stripes behind its tail.
void stripedArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // The stripes and the start of the shaft are fixed fractions of the width. With L = 0 and W =
    // 2400 the stripes cover 0 to 60 and 150 to 300, and the shaft begins at 400.
    const int64_t x1 = X(s, a1), y2 = Y(s, a2), yb2 = YB(s, a2), t6 = L + W / 6, s40 = L + W / 40,
                  s16 = L + W / 16, s8 = L + W / 8;
    // Three entries are asked for at once, because arrow and stripes are separate closed polygons.
    // Without them the function returns before T0 and T1 are set.
    if (!grSShapeList(s, 3)) return;
    grSShapePoly(
        s, 0,
        {P(t6, y2), P(x1, y2), P(x1, T), P(R, CY), P(x1, B), P(x1, yb2), P(t6, yb2), P(t6, y2)});
    grSShapePoly(s, 1, {P(L, y2), P(s40, y2), P(s40, yb2), P(L, yb2), P(L, y2)});
    grSShapePoly(s, 2, {P(s16, y2), P(s8, y2), P(s8, yb2), P(s16, yb2), P(s16, y2)});
    s.T0 = P(t6, y2);
    s.T1 = P(R - (R - x1) / 2, yb2);
}

// 95: block arrow pointing right with a notched tail, the notch as deep as the head is long.
void notchedArrow(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, CY = s.CY;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    // a1 is used from both sides: x1 is the base of the head and xr1 the inner point of the notch.
    // In a frame from 0 to 21600, a1 = 16200 gives a head 5400 long and a notch reaching 5400.
    const int64_t x1 = X(s, a1), xr1 = XR(s, a1), y2 = Y(s, a2), yb2 = YB(s, a2);
    one(s, {P(L, y2), P(x1, y2), P(x1, T), P(R, CY), P(x1, B), P(x1, yb2), P(L, yb2), P(xr1, CY),
            P(L, y2)});
    // Starting at the notch's inner point keeps the cut-out tail outside the rectangle.
    s.T0 = P(xr1, y2);
    s.T1 = P(R - (R - x1) / 2, yb2);
}

// Ties each shape number to the function that builds it. A new shape needs a row here as well as
// its enumerator. 90 and 91 share bentArrows, which tells them apart by s.shape.
constexpr SShapeRow kRows[] = {
    {SS_LEFT_ARROW, leftArrow},
    {SS_DOWN_ARROW, downArrow},
    {SS_UP_ARROW, upArrow},
    {SS_LEFT_RIGHT_ARROW, leftRightArrow},
    {SS_UP_DOWN_ARROW, upDownArrow},
    {SS_FOUR_WAY_ARROW, fourWayArrow},
    {SS_LEFT_ARROW_BOX, leftArrowBox},
    {SS_RIGHT_ARROW_BOX, rightArrowBox},
    {SS_UP_ARROW_BOX, upArrowBox},
    {SS_DOWN_ARROW_BOX, downArrowBox},
    {SS_LEFT_RIGHT_ARROW_BOX, leftRightArrowBox},
    {SS_UP_DOWN_ARROW_BOX, upDownArrowBox},
    {SS_FOUR_WAY_ARROW_BOX, fourWayArrowBox},
    {SS_L_DOUBLE_ARROW, bentArrows},
    {SS_BENT_UP_ARROW, bentArrows},
    {SS_ROUNDED_BENT_ARROW, roundedBend},
    {SS_STRIPED_ARROW, stripedArrow},
    {SS_NOTCHED_ARROW, notchedArrow},
    {SS_U_TURN_ARROW, uTurn},
    {SS_U_ARROW_RIGHT, uArrowRight},
    {SS_U_ARROW_LEFT, uArrowLeft},
    {SS_U_ARROW_UP, uArrowUp},
    {SS_U_ARROW_DOWN, uArrowDown},
};

// Computed at compile time from kRows, so nothing has to be set up before the first call.
constexpr auto kIndex = grSShapeRows(kRows);

}  // namespace

// The way into this family from outside. The frame's edges, size and centre and the adjust values
// must already be in s, since the builders only read them. Adjust values count from a[1].
void grSShapeBlockArrow(SShape& s) {
    grSShapeByRow(kIndex, s);
}
