// The right-angle 3-D view: the view box that the sheared body fills, its fit scale and offset.
#include <stdint.h>

#include <algorithm>

#include "chart/layout/chartextent.h"
#include "core/things.h"

namespace {

int32_t sum(int64_t a, int64_t b) {
    return grClamp32(a + b);
}

// The depth: percent p (held to 0..100) of the smaller side of a w by h face.
int32_t depthOf(int32_t percent, int64_t w, int64_t h) {
    const int p = std::clamp(percent, 0, 100);
    return grTrunc32(p * static_cast<double>(w > h ? h : w) / 100.0);
}

}  // namespace

void bg_do_projection(GFX* gfx, BgChart* c, Path3D* points) {
    bg_shear_points(gfx, c, points, 0);
}

void adjustViewVolume(GFX* gfx, BgChart* c) {
    if (!c) return;
    const int32_t m = c->xAxes && c->nXAxes > 0 ? c->xAxes[0].LABEL_Y_MARGIN : 0;
    const int32_t xMin = c->bodyRect[0], xMax = c->bodyRect[2];
    const int32_t yMin = sum(c->bodyRect[1], m), yMax = sum(c->bodyRect[3], -static_cast<int64_t>(m));
    int64_t w = static_cast<int64_t>(xMax) - xMin + 1, h = static_cast<int64_t>(yMax) - yMin + 1;
    c->bodyDepth = depthOf(c->depthPercent, w, h);
    // Stored before the shear: its quarter turns go about this volume's centre.
    int32_t* v = c->viewBox;
    v[0] = xMax;
    v[1] = xMin;
    v[2] = yMax;
    v[3] = yMin;
    v[4] = c->bodyDepth;
    v[5] = 0;
    const double cx = (static_cast<double>(xMax) + xMin) / 2.0, cy = (static_cast<double>(yMax) + yMin) / 2.0;
    const int32_t D = c->bodyDepth;
    Point3D corners[8] = {{xMin, yMin, 0, 0}, {xMax, yMin, 0, 0}, {xMax, yMax, 0, 0}, {xMin, yMax, 0, 0},
                          {xMin, yMax, D, 0}, {xMax, yMax, D, 0}, {xMax, yMin, D, 0}, {xMin, yMin, D, 0}};
    Path3D path{8, 0, corners, nullptr};
    bg_do_projection(gfx, c, &path);
    Point3D lo = corners[0], hi = corners[0];
    for (const Point3D& p : corners) {
        lo = Point3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z), 0};
        hi = Point3D{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z), 0};
    }
    const double s = std::min(static_cast<double>(w) / (static_cast<double>(hi.x) - lo.x + 1),
                              static_cast<double>(h) / (static_cast<double>(hi.y) - lo.y + 1));
    const double dx = cx - (static_cast<double>(lo.x) + hi.x) / 2.0,
                 dy = cy - (static_cast<double>(lo.y) + hi.y) / 2.0;
    v[0] = hi.x;
    v[1] = lo.x;
    v[2] = hi.y;
    v[3] = lo.y;
    v[4] = hi.z;
    v[5] = lo.z;
    c->viewScale[0] = c->viewScale[1] = s;
    c->viewOffset[0] = grTrunc32(dx);
    c->viewOffset[1] = grTrunc32(dy);
    // The depth follows the sheared volume.
    w = static_cast<int64_t>(v[0]) - v[1] + 1;
    h = static_cast<int64_t>(v[2]) - v[3] + 1;
    c->bodyDepth = depthOf(c->depthPercent, w, h);
    v[4] = c->bodyDepth;
}
