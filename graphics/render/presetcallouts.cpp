// The speech callouts' outlines: the body, the region of its edge the tail leaves from, the
// tail itself, and for the cloud the three bubbles on the line from the body's centre to the
// tip. Tips on the centre lines and at the centre have no slope (or an infinite one); each
// such case takes the limit of the formulas as the tip moves off the line, so no infinity or
// NaN reaches an integer.
#include "render/presetcallouts.h"

#include <cmath>
#include <cstdlib>

#include "render/presetframe.h"

namespace {

int32_t adjust(const thing* t, int i) {
    const RectData* d = tData<RectData>(t);
    return d ? d->adjust[i] : 0;
}

int shapeOf(const thing* t) {
    const RectData* d = tData<RectData>(t);
    return d ? d->shape : 0;
}

// The tip: an integer product, a double division and addition, one truncation.
GPoint tipOf(const GPoint* box, int64_t ax, int64_t ay, int64_t w, int64_t h) {
    return GPoint{grTrunc32(box[0].x + grSMul(ax, w) / 21600), grTrunc32(box[0].y + grSMul(ay, h) / 21600)};
}

bool newList(GFX* gfx, int n, int* count, Path** list, SShape& s) {
    s.gfx = gfx;
    s.n = 0;
    s.list = nullptr;
    if (!grSShapeList(s, n)) {
        *count = 0;
        *list = nullptr;
        return false;
    }
    *count = s.n;
    *list = s.list;
    return true;
}

// The three tail points of a region, inserted clockwise into the edge they leave.
struct Tail {
    GPoint a, tip, b;
};

Tail tailOf(int region, const GPoint* box, GPoint tip, int64_t ea, int64_t eb, int64_t ec, int64_t ed) {
    const int64_t L = box[0].x, T = box[0].y, R = box[2].x, B = box[2].y;
    switch (region) {
        case 0:
            return {grSPt(L + ea, T), tip, grSPt(L + eb, T)};
        case 1:
            return {grSPt(R - eb, T), tip, grSPt(R - ea, T)};
        case 2:
            return {grSPt(R, T + ec), tip, grSPt(R, T + ed)};
        case 3:
            return {grSPt(R, B - ed), tip, grSPt(R, B - ec)};
        case 4:
            return {grSPt(R - ea, B), tip, grSPt(R - eb, B)};
        case 5:
            return {grSPt(L + eb, B), tip, grSPt(L + ea, B)};
        case 6:
            return {grSPt(L, B - ec), tip, grSPt(L, B - ed)};
        default:
            return {grSPt(L, T + ed), tip, grSPt(L, T + ec)};
    }
}

// The slope of the line from the centre to the tip as the oval and the cloud take it: dy / dx,
// negated right-above and left-below. A tip at the centre has none; it counts as level.
double slopeOf(GPoint tip, int64_t cx, int64_t cy) {
    const double dx = std::fabs(static_cast<double>(tip.x) - cx),
                 dy = std::fabs(static_cast<double>(tip.y) - cy);
    if (dx == 0 && dy == 0) return 0.0;
    double m = dy / dx;  // infinite straight above or below
    if ((tip.x > cx && tip.y < cy) || (tip.x < cx && tip.y > cy)) m = -m;
    return m;
}

}  // namespace

int get_callout_extent(const GPoint* box, GPoint tip) {
    const int64_t w = static_cast<int64_t>(box[1].x) - box[0].x,
                  h = static_cast<int64_t>(box[3].y) - box[0].y;
    const int64_t cx = box[0].x + w / 2, cy = box[0].y + h / 2;
    const int64_t tx = tip.x, ty = tip.y;
    if (w == 0) {
        // The diagonals stand upright: every tip off the centre lines is beside them.
        if (ty < cy && tx < cx) return 7;
        if (ty < cy && tx > cx) return 2;
        if (ty > cy && tx > cx) return 3;
        if (ty > cy && tx < cx) return 6;
        return 0;
    }
    const double s = static_cast<double>(h) / static_cast<double>(w);
    const int64_t y1 =
        grTrunc32(tx * (-s) + grTrunc32((box[3].x * (-s) - box[3].y) * -1.0));  // the diagonal C3 to C1
    const int64_t y2 = grTrunc32(tx * s + grTrunc32((box[0].x * s - box[0].y) * -1.0));  // C0 to C2
    if (ty < cy && tx < cx) return y2 > ty ? 0 : 7;
    if (ty < cy && tx > cx) return y1 > ty ? 1 : 2;
    if (ty > cy && tx > cx) return y2 < ty ? 4 : 3;
    if (ty > cy && tx < cx) return y1 < ty ? 5 : 6;
    return 0;
}

void get_quad_roots(double qa, double qb, double qc, double* root1, double* root2, int* kind) {
    *root1 = *root2 = 0.0;
    const double disc = qb * qb - qa * 4.0 * qc;
    if (std::fabs(qa) < 0.0001) {
        if (qb == 0) {
            *kind = 3;  // neither quadratic nor linear: no root
            return;
        }
        *root1 = -qc / qb;
        *kind = 2;
    } else if (disc < 0) {
        *kind = 3;
    } else if (disc > 0) {
        *kind = 0;
        *root1 = (-qb + std::sqrt(disc)) / (qa * 2.0);
        *root2 = (-qb - std::sqrt(disc)) / (qa * 2.0);
    } else {
        *kind = 1;
        *root1 = (-qb + std::sqrt(disc)) / (qa * 2.0);
    }
}

void getRectCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list) {
    const int64_t W = static_cast<int64_t>(box[1].x) - box[0].x,
                  H = static_cast<int64_t>(box[3].y) - box[0].y;
    const int64_t ea = grTrunc32(W * 0.1675), eb = grTrunc32(W * 0.4175), ec = grTrunc32(H * 0.1675),
                  ed = grTrunc32(H * 0.4175);
    const GPoint tip = tipOf(box, adjust(t, 0), adjust(t, 1), W, H);
    const int region = get_callout_extent(box, tip);
    const Tail k = tailOf(region, box, tip, ea, eb, ec, ed);
    GPoint p[8];
    int n = 0;
    const int edge = region / 2;  // 0 top, 1 right, 2 bottom, 3 left
    for (int c = 0; c < 4; ++c) {
        p[n++] = box[c];
        if (c == edge) {
            p[n++] = k.a;
            p[n++] = k.tip;
            p[n++] = k.b;
        }
    }
    p[n++] = box[0];
    SShape s{};
    if (newList(gfx, 1, count, list, s)) grSShapePolyN(s, 0, p, n);
}

void getRRectCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list) {
    const int64_t W = static_cast<int64_t>(box[1].x) - box[0].x,
                  H = static_cast<int64_t>(box[3].y) - box[0].y;
    const int64_t rx = grTrunc32(W * 0.15), ry = grTrunc32(H * 0.15);
    int64_t ea = grTrunc32(W * 0.1675), eb = grTrunc32(W * 0.4175);
    int64_t Ht = H;  // the height the tail is placed in
    const int32_t a1 = adjust(t, 0), a2 = adjust(t, 1);
    int64_t ax = a1;
    const bool rounded18 = shapeOf(t) == 18;
    if (rounded18) {
        // The body takes the upper 85 %, and the tail is mirrored across.
        ax = 21600 - static_cast<int64_t>(a1);
        const int32_t bottom = grTrunc32(box[1].y + H * 0.85);
        box[2].y = box[3].y = bottom;
        Ht = grTrunc32(H * 0.85);
        eb = grTrunc32(W * 0.25);
    }
    const int64_t ec = grTrunc32(Ht * 0.1675), ed = grTrunc32(Ht * 0.4175);
    GPoint tip = tipOf(box, ax, a2, W, Ht);
    const int region = get_callout_extent(box, tip);
    if (rounded18 && region == 4) tip.y = grTrunc32(box[0].y + grSMul(a2, Ht) * 0.95 / 21600);
    const Tail k = tailOf(region, box, tip, ea, eb, ec, ed);
    const int64_t L = box[0].x, T = box[0].y, R = box[2].x, B = box[2].y;
    const int edge = region / 2;
    SShapeChain c;
    auto tail = [&](int e) {
        if (e != edge) return;
        c.line(k.a);
        c.line(k.tip);
        c.line(k.b);
    };
    c.start(grSPt(L + rx, T));
    tail(0);
    c.line(grSPt(R - rx, T));
    c.curve(grSPt(R, T), grSPt(R, T + ry), grSPt(R, T + ry));
    tail(1);
    c.line(grSPt(R, B - ry));
    c.curve(grSPt(R, B), grSPt(R - rx, B), grSPt(R - rx, B));
    tail(2);
    c.line(grSPt(L + rx, B));
    c.curve(grSPt(L, B), grSPt(L, B - ry), grSPt(L, B - ry));
    tail(3);
    c.line(grSPt(L, T + ry));
    c.curve(grSPt(L, T), grSPt(L + rx, T), grSPt(L + rx, T));
    SShape s{};
    if (newList(gfx, 1, count, list, s)) c.store(s, 0);
}

void getOvalCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list) {
    const int64_t W = static_cast<int64_t>(box[1].x) - box[0].x,
                  H = static_cast<int64_t>(box[3].y) - box[0].y;
    const int64_t cx = box[0].x + W / 2, cy = box[0].y + H / 2;
    const GPoint tip = tipOf(box, adjust(t, 0), adjust(t, 1), W, H);
    const int region = get_callout_extent(box, tip);
    const double g = std::atan(slopeOf(tip, cx, cy)) * 1800 / M_PI;
    const bool right = region >= 1 && region <= 4;
    const int start = grTrunc32((right ? 900 : 2700) + g + 150),
              end = grTrunc32((right ? 4500 : 6300) + g - 150);
    SShape s{};
    if (!newList(gfx, 2, count, list, s)) return;
    grSShapeEll(s, 0, box, start, end);
    const Path& arc = s.list[0];
    if (arc.npts > 0) grSShapePoly(s, 1, {arc.pts[0], tip, arc.pts[arc.npts - 1]});
}

void getCloudCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list) {
    const int64_t W = static_cast<int64_t>(box[1].x) - box[0].x,
                  H = static_cast<int64_t>(box[3].y) - box[0].y;
    const int64_t cx = box[0].x + W / 2, cy = box[0].y + H / 2;
    const GPoint tip = tipOf(box, adjust(t, 0), adjust(t, 1), W, H);
    const int64_t tx = tip.x, ty = tip.y;
    const int region = get_callout_extent(box, tip);
    const double m = slopeOf(tip, cx, cy);
    const double ry = static_cast<double>(cy - box[0].y), rx = static_cast<double>(box[1].x - cx);
    // An upright line (tip straight above or below the centre) has no intercept: the bubbles
    // then sit on x = cx, stepping in y towards the body; a level line cannot be solved for x,
    // so the bubbles step in x, as they do once the tip leaves the centre line sideways.
    const bool upright = std::isinf(m);
    const bool level = m == 0.0;
    int64_t b0 = 0, px, py;
    if (upright) {
        px = tx;
        py = ty < cy ? grTrunc32(cy - ry) : grTrunc32(cy + ry);
    } else {
        b0 = grTrunc32((tx * m - ty) * -1.0);
        const double k = static_cast<double>(b0 - cy);
        const double qa = ry * ry + rx * rx * (m * m);
        const double qb = (m * 2.0) * k * rx * rx - cx * 2.0 * ry * ry;
        const double qc = ry * ry * cx * cx + rx * rx * k * k - rx * rx * ry * ry;
        double x1 = 0, x2 = 0;
        int kind = 0;
        get_quad_roots(qa, qb, qc, &x1, &x2, &kind);
        px = std::llabs(static_cast<int64_t>(grTrunc32(tx - x1))) <
                     std::llabs(static_cast<int64_t>(grTrunc32(tx - x2)))
                 ? grTrunc32(x1)
                 : grTrunc32(x2);
        py = grTrunc32(px * m + b0);
    }
    const int64_t ddx = py - ty, ddy = px - tx;
    const int64_t dist = grTrunc32(std::sqrt(grSMul(ddx, ddx) + grSMul(ddy, ddy)));
    const int64_t step = grTrunc32(dist * 0.315);
    auto onLineY = [&](int64_t qy) { return upright ? tx : grTrunc32((qy - b0) / m); };
    auto onLineX = [&](int64_t qx) { return grTrunc32(qx * m + b0); };
    // Which way the bubbles step: in y (top and bottom regions) or in x, and towards which side.
    bool stepY = region == 0 || region == 1 || region == 4 || region == 5;
    bool below = region == 4 || region == 5, leftSide = region == 6 || region == 7;
    if (upright) {
        stepY = true;
        below = ty > cy;
    } else if (level) {
        stepY = false;
        leftSide = tx < cx;
    }
    SShape s{};
    if (!newList(gfx, 4, count, list, s)) return;
    grSShapeEll(s, 0, box, 0, 3600);
    {
        const int64_t bw = grTrunc32(W * 0.0558), bh = grTrunc32(H * 0.0558);
        box[0] = grSPt(tx - bw / 2, ty - bh / 2);
        box[1] = grSPt(tx + bw / 2, ty - bh / 2);
        box[2] = grSPt(tx + bw / 2, ty + bh / 2);
        box[3] = grSPt(tx - bw / 2, ty + bh / 2);
        box[4] = box[0];
        grSShapeEll(s, 1, box, 0, 3600);
    }
    auto bubble = [&](int i, int64_t qx, int64_t qy, double f) {
        const int64_t bw = grTrunc32(W * f), bh = grTrunc32(H * f);
        const int64_t x0 = qx - bw / 2, y0 = qy - bh / 2;
        grSShapeBox(box, x0, y0, x0 + bw, y0 + bh);
        grSShapeEll(s, i, box, 0, 3600);
    };
    int64_t qx, qy;
    if (stepY) {
        qy = below ? ty - step : ty + step;
        qx = onLineY(qy);
    } else {
        qx = leftSide ? tx + step : tx - step;
        qy = onLineX(qx);
    }
    bubble(2, qx, qy, 0.1125);
    if (stepY) {
        qy = below ? py + step : py - step;
        qx = onLineY(qy);
    } else {
        qx = leftSide ? px - step : px + step;
        qy = onLineX(qx);
    }
    bubble(3, qx, qy, 0.1675);
}
