// Rotated rectangles given by their corners: size, rotation and slant read from three corners,
// and the corners of such a rectangle resized with its rotation and slant kept.
#include "core/rotatedrect.h"

#include <cmath>

#include "core/things.h"

void extractSizeAndAngle(void*, const int* p0, const int* p1, const int*, const int* p3, int* width,
                         int* height, double* sine, double* cosine, double* shear) {
    const double d1x = p1[0] - p0[0], d1y = p1[1] - p0[1];
    const double d3x = p3[0] - p0[0], d3y = p3[1] - p0[1];
    const double L = std::fabs(std::hypot(d1x, -d1y));
    // Coinciding corners give no direction to divide by, so the result is an unrotated rectangle
    // of size 0.
    if (L == 0.0) {
        *width = *height = 0;
        *sine = 0.0;
        *cosine = 1.0;
        *shear = 0.0;
        return;
    }
    *sine = -d1y / L;
    *cosine = d1x / L;
    // Turns the p0 to p3 offset back into the rectangle's own axes: s along the width, t across
    // it. Corners (0,0), (10,0) and (5,20) give s 5, t 20, slant 0.25. A t within 0.01 of zero
    // gives slant 0 instead of a huge quotient.
    const double s = d3x * *cosine - d3y * *sine;
    const double t = d3y * *cosine + d3x * *sine;
    *shear = (t > -0.01 && t < 0.01) ? 0.0 : s / t;
    *width = grTrunc32(L);
    *height = grTrunc32(t);
}

void resizeRotatedRect(GFX*, int w, int h, int handle, double scale, GPoint* p0, GPoint* p1, GPoint* p2,
                       GPoint* p3, GPoint* p4, double* sine, double* cosine) {
    if (!p0 || !p1 || !p2 || !p3 || !p4) return;
    const int q0[2] = {p0->x, p0->y}, q1[2] = {p1->x, p1->y}, q2[2] = {p2->x, p2->y}, q3[2] = {p3->x, p3->y};
    int ow = 0, oh = 0;
    double sn = 0, cs = 1, k = 0;
    extractSizeAndAngle(nullptr, q0, q1, q2, q3, &ow, &oh, &sn, &cs, &k);
    if (sine) *sine = sn;
    if (cosine) *cosine = cs;
    *p1 = GPoint{p0->x + static_cast<int>(w * cs), p0->y - static_cast<int>(w * sn)};
    // The side offset for the new height: unrotated with slant 0.25, h 40 gives dx 10, dy 40.
    const int dx = static_cast<int>(h * sn + h * k * cs), dy = static_cast<int>(h * cs - h * k * sn);
    *p2 = GPoint{p1->x + dx, p1->y + dy};
    *p3 = GPoint{p0->x + dx, p0->y + dy};
    // Takes the place of h in the same formula, so p4 lies on the line from p0 through p3.
    const double m = handle * scale;
    *p4 =
        GPoint{p0->x + static_cast<int>(m * sn + m * k * cs), p0->y + static_cast<int>(m * cs - m * k * sn)};
}
