// Geometry services: points and tangents on Bezier curves.
#include "kv/geometry.h"

#include <cmath>
#include <vector>

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN gives 0, and the limits are tested
// before the cast because converting an out-of-range double is undefined.
int roundToInt(double v) {
    if (!(v == v)) return 0;
    const double r = std::round(v);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

int truncToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Returns false for a zero length and leaves the outputs untouched, which lets the caller try
// another direction.
bool unit(double dx, double dy, double* tx, double* ty) {
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return false;
    *tx = dx / len;
    *ty = dy / len;
    return true;
}

}  // namespace

extern "C" void KvFindPointOnCurve(int t, int range, int npts, const KvPoint* curve, KvPoint* pt, double* tx,
                                   double* ty) {
    double ux = 0, uy = 0;
    if (!curve || npts < 1) {
        if (pt) *pt = KvPoint{0, 0};
        if (tx) *tx = 0;
        if (ty) *ty = 0;
        return;
    }
    // Not clamped: t beyond range extrapolates the curve. A zero range gives its start.
    const double u = range != 0 ? static_cast<double>(t) / range : 0.0;
    // De Casteljau: the last but one level holds the two points whose difference is the tangent.
    std::vector<double> xs(npts), ys(npts);
    for (int i = 0; i < npts; ++i) xs[i] = curve[i].x, ys[i] = curve[i].y;
    double dx = 0, dy = 0;
    for (int level = npts - 1; level > 0; --level) {
        // Must be read before the inner loop merges these two points. With (0,0), (10,20), (30,20)
        // and u = 0.5 they are (5,10) and (20,20), so the direction is (15,10) and the point
        // (12.5,15) is returned as (13,15).
        if (level == 1) dx = xs[1] - xs[0], dy = ys[1] - ys[0];
        for (int i = 0; i < level; ++i) {
            xs[i] = xs[i] + u * (xs[i + 1] - xs[i]);
            ys[i] = ys[i] + u * (ys[i + 1] - ys[i]);
        }
    }
    // Coinciding points give no direction, so the chord from first to last control point is used;
    // if that is zero too, the tangent stays (0,0).
    if (!unit(dx, dy, &ux, &uy))
        unit(static_cast<double>(curve[npts - 1].x) - curve[0].x,
             static_cast<double>(curve[npts - 1].y) - curve[0].y, &ux, &uy);
    if (pt) *pt = KvPoint{roundToInt(xs[0]), roundToInt(ys[0])};
    if (tx) *tx = ux;
    if (ty) *ty = uy;
}

// Writes steps + 1 points, both ends included, so out must have room for them. Unsuitable
// arguments leave it untouched.
extern "C" void KvBezierCurve(int steps, int npts, const KvPoint* controls, KvPoint* out) {
    if (steps < 1 || npts != 4 || !controls || !out) return;
    for (int j = 0; j <= steps; ++j) {
        const double t = static_cast<double>(j) / steps, u = 1.0 - t;
        const double w[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
        double x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            x += w[k] * controls[k].x;
            y += w[k] * controls[k].y;
        }
        // Drops the fraction instead of rounding: x controls 0, 1, 2, 4 at t = 0.5 sum to 1.625
        // and give 1.
        out[j].x = truncToInt(x);
        out[j].y = truncToInt(y);
    }
}
