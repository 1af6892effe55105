// The chart extent: the layout held inside the frame less its margins, the body taken from it,
// and the rotated 3-D body fitted so that the turned box fills the room of the flat one.
#include "chart/layout/chartextent.h"

#include <stdint.h>

#include <algorithm>

#include "core/things.h"

namespace {

int32_t sum(int64_t a, int64_t b) {
    return grClamp32(a + b);
}

int32_t depthOf(int32_t percent, double w, double h) {
    const int p = std::clamp(percent, 0, 100);
    return grTrunc32(p * (w > h ? h : w) / 100.0);
}

// The box's corners: the front face at depth 0, then the back face at depth d.
void boxCorners(Point3D (&p)[8], int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d) {
    const Point3D c[8] = {{x1, y1, 0, 0}, {x2, y1, 0, 0}, {x2, y2, 0, 0}, {x1, y2, 0, 0},
                          {x1, y2, d, 0}, {x2, y2, d, 0}, {x2, y1, d, 0}, {x1, y1, d, 0}};
    std::copy(c, c + 8, p);
}

struct Bounds {
    double x0, y0, x1, y1;
};

Bounds bounds(const Point3D (&p)[8]) {
    Bounds b{double(p[0].x), double(p[0].y), double(p[0].x), double(p[0].y)};
    for (const Point3D& q : p) {
        b.x0 = std::min(b.x0, double(q.x));
        b.y0 = std::min(b.y0, double(q.y));
        b.x1 = std::max(b.x1, double(q.x));
        b.y1 = std::max(b.y1, double(q.y));
    }
    return b;
}

void fitRotatedBody(GFX* gfx, BgChart* c) {
    int32_t* body = c->bodyRect;
    const int32_t x1 = body[0], y1 = body[1], x2 = body[2], y2 = body[3];
    const double w = double(x2) - x1 + 1, h = double(y2) - y1 + 1;
    const int32_t D = depthOf(c->depthPercent, w, h);
    c->bodyDepth = D;
    const double cx = (double(x1) + x2) / 2.0, cy = (double(y1) + y2) / 2.0;
    Point3D corners[8];
    boxCorners(corners, x1, y1, x2, y2, D);
    Path3D path{8, 0, corners, nullptr};
    bg_rotate_points(gfx, c, &path);
    const Bounds turned = bounds(corners);
    const double s = std::min(w / (turned.x1 - turned.x0 + 1), h / (turned.y1 - turned.y0 + 1));
    // The flat box shrunk about its centre, then turned once more for the offset that centres it.
    boxCorners(corners, x1, y1, x2, y2, D);
    for (Point3D& p : corners) {
        p.x = grTrunc32((p.x - cx) * s + cx);
        p.y = grTrunc32((p.y - cy) * s + cy);
        p.z = grTrunc32(p.z * s);
    }
    c->bodyDepth = grTrunc32(D * s);
    bg_rotate_points(gfx, c, &path);
    const Bounds fitted = bounds(corners);
    const double dx = cx - (fitted.x0 + fitted.x1) / 2.0, dy = cy - (fitted.y0 + fitted.y1) / 2.0;
    body[0] = grTrunc32((x1 - cx) * s + cx + dx);
    body[1] = grTrunc32((y1 - cy) * s + cy + dy);
    body[2] = grTrunc32((x2 - cx) * s + cx + dx);
    body[3] = grTrunc32((y2 - cy) * s + cy + dy);
    c->bodyDepth = depthOf(c->depthPercent, double(body[2]) - body[0] + 1, double(body[3]) - body[1] + 1);
}

}  // namespace

void adjustChartExtent(GFX* gfx, BgChart* c) {
    if (!c) return;
    int32_t* L = c->layoutRect;
    const int32_t* F = c->frameRect;
    const int32_t* M = c->margins;
    // Tightening only: a layout the legend has already narrowed keeps its size.
    L[0] = std::max(L[0], sum(F[0], M[0]));
    L[2] = std::min(L[2], sum(F[2], -static_cast<int64_t>(M[2])));
    L[1] = std::max(L[1], sum(F[1], M[1]));
    L[3] = std::min(L[3], sum(F[3], -static_cast<int64_t>(M[3])));
    int32_t* B = c->bodyRect;
    B[0] = std::min(L[0], L[2]);
    B[2] = std::max(L[0], L[2]);
    B[1] = std::min(L[1], L[3]);
    B[3] = std::max(L[1], L[3]);
    if (!c->threeD)
        c->bodyDepth = 0;
    else if (c->rightAngles == 0)
        fitRotatedBody(gfx, c);
    adjustBodyWidth(gfx, c);
    adjustBodyHeight(gfx, c);
    if (c->threeD && c->rightAngles == 1) adjustViewVolume(gfx, c);
}

int chart_has_room_for_body(GFX*, BgChart* c) {
    return c && c->bodyRect[0] < c->bodyRect[2] && c->bodyRect[1] < c->bodyRect[3] ? 1 : 0;
}
