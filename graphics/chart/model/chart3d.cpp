// 3-D chart points: rotation by the view angles, the right-angle projection and the straight
// and perspective projections onto the page.
#include <math.h>
#include <stdint.h>

#include <algorithm>

#include "chart/chart.h"
#include "core/things.h"
#include "thing.h"

namespace {

double radians(int degrees) {
    return degrees * 2.0 * 3.141592653589793 / 360.0;
}

// Quarter turns, and the tangent at odd multiples of 45 degrees, are exact: the nearest double
// of pi / 2 would leave cos 90 at 6e-17 and tan 45 at 0.9999999999999999, and truncation would
// then move a point by a dot.
double sinDeg(int d) {
    switch (((d % 360) + 360) % 360) {
        case 0:
        case 180:
            return 0.0;
        case 90:
            return 1.0;
        case 270:
            return -1.0;
        default:
            return sin(radians(d));
    }
}
double cosDeg(int d) {
    return sinDeg(d + 90);
}
double tanDeg(int d) {
    switch (((d % 180) + 180) % 180) {
        case 0:
            return 0.0;
        case 45:
            return 1.0;
        case 135:
            return -1.0;
        default:
            return tan(radians(d));
    }
}

// A coordinate computed in floating point is held at the int range before it is truncated
// toward zero (the conversion is undefined beyond it).
int32_t coord(double v) {
    return grTrunc32(v);
}

int middle(int32_t a, int32_t b) {
    return coord((static_cast<double>(a) + b) / 2.0);
}

int clampAngle(int64_t a) {
    return static_cast<int>(std::clamp<int64_t>(a, -90, 90));
}

bool usable(const Path3D* p) {
    return p && p->pts && p->npts > 0;
}

// Turns (a, b) by the angle: a' = a cos + b sin, b' = -a sin + b cos, each truncated.
void turn(double& a, double& b, int degrees) {
    const double s = sinDeg(degrees), c = cosDeg(degrees);
    const double a2 = coord(a * c + b * s), b2 = coord(-a * s + b * c);
    a = a2;
    b = b2;
}

// The view-box centre per axis: x from entries 0 and 1, y from 2 and 3, z from 4 and 5.
int boxCentre(const BgChart* c, int axis) {
    return middle(c->viewBox[2 * axis], c->viewBox[2 * axis + 1]);
}

}  // namespace

int ch_top_view(GFX*, BgChart* chart) {
    return chart && chart->threeD && chart->pitch <= 0;
}

int ch_left_view(GFX*, BgChart* chart) {
    return chart && chart->threeD && chart->yaw > 0;
}

void bg_rotate_points(GFX*, BgChart* c, Path3D* path) {
    if (!c || !usable(path)) return;
    const int e = clampAngle(c->pitch), r = clampAngle(c->yaw);
    const int cx = middle(c->bodyRect[0], c->bodyRect[2]), cy = middle(c->bodyRect[1], c->bodyRect[3]);
    const int cz = coord(c->bodyDepth / 2.0);
    for (int i = 0; i < path->npts; ++i) {
        Point3D& p = path->pts[i];
        double x = static_cast<double>(p.x) - cx, y = static_cast<double>(p.y) - cy,
               z = static_cast<double>(p.z) - cz;
        turn(y, z, e);
        // About the y axis x' = x cos r - z sin r: the same turn with the angle's sign flipped.
        turn(x, z, -r);
        p.x = coord(x + cx);
        p.y = coord(y + cy);
        p.z = coord(z + cz);
    }
}

void bg_back_trans(GFX*, BgChart* c, Path3D* path) {
    if (!c || !usable(path)) return;
    const int e = clampAngle(-static_cast<int64_t>(c->pitch)), r = clampAngle(-static_cast<int64_t>(c->yaw));
    const int cx = middle(c->bodyRect[0], c->bodyRect[2]), cy = middle(c->bodyRect[1], c->bodyRect[3]);
    for (int i = 0; i < path->npts; ++i) {
        Point3D& p = path->pts[i];
        double x = static_cast<double>(p.x) - cx, y = static_cast<double>(p.y) - cy, z = p.z;
        turn(x, z, -r);
        turn(y, z, e);
        p.x = coord(x + cx);
        p.y = coord(y + cy);
        p.z = coord(z);
    }
}

void rotate_about_x(GFX*, BgChart* c, Path3D* path, int degrees) {
    if (!c || !usable(path)) return;
    const int cy = boxCentre(c, 1), cz = boxCentre(c, 2);
    for (int i = 0; i < path->npts; ++i) {
        Point3D& p = path->pts[i];
        double y = static_cast<double>(p.y) - cy, z = static_cast<double>(p.z) - cz;
        turn(y, z, degrees);
        p.y = coord(y + cy);
        p.z = coord(z + cz);
    }
}

void rotate_about_y(GFX*, BgChart* c, Path3D* path, int degrees) {
    if (!c || !usable(path)) return;
    const int a = clampAngle(degrees);
    const int cx = boxCentre(c, 0), cz = boxCentre(c, 2);
    for (int i = 0; i < path->npts; ++i) {
        Point3D& p = path->pts[i];
        double x = static_cast<double>(p.x) - cx, z = static_cast<double>(p.z) - cz;
        turn(x, z, -a);
        p.x = coord(x + cx);
        p.z = coord(z + cz);
    }
}

void bg_shear_points(GFX* gfx, BgChart* c, Path3D* path, int32_t depthOrigin) {
    if (!c || !usable(path)) return;
    const double z0 = depthOrigin;
    const bool withControls = path->ctl && path->nctl > 0;
    // Each shear moves a coordinate by the depth times t, after an optional quarter turn of the
    // points; control points follow the shear of the points they shape, unturned.
    auto shear = [&](int32_t Point3D::*coordinate, double t, double sign) {
        auto move = [&](Point3D& p) { p.*coordinate = coord(p.*coordinate + sign * (p.z - z0) * t); };
        for (int i = 0; i < path->npts; ++i) move(path->pts[i]);
        for (int i = 0; withControls && i < path->nctl; ++i) move(path->ctl[i]);
    };
    const int Y = c->yaw;
    if (Y >= -90 && Y < -45) {
        rotate_about_y(gfx, c, path, -90);
        shear(&Point3D::x, tanDeg(Y + 90), -1);
    } else if (Y >= -45 && Y <= 45) {
        shear(&Point3D::x, tanDeg(Y), -1);
    } else if (Y > 45 && Y <= 90) {
        rotate_about_y(gfx, c, path, 90);
        shear(&Point3D::x, tanDeg(90 - Y), 1);
    }
    const int P = c->pitch;
    if (P >= -90 && P < -45) {
        rotate_about_x(gfx, c, path, -90);
        shear(&Point3D::y, tanDeg(P + 90), 1);
    } else if (P >= -45 && P <= 45) {
        shear(&Point3D::y, tanDeg(P), 1);
    } else if (P > 45 && P <= 90) {
        rotate_about_x(gfx, c, path, 90);
        shear(&Point3D::y, tanDeg(90 - P), -1);
    }
}

void bg_do_right_angle_projection(GFX* gfx, BgChart* c, Path3D* path) {
    if (!c || !usable(path)) return;
    bg_shear_points(gfx, c, path, c->viewBox[5]);
    const int cx = boxCentre(c, 0), cy = boxCentre(c, 1);
    auto fit = [&](Point3D& p) {
        p.x = coord((static_cast<double>(p.x) - cx) * c->viewScale[0] + c->viewOffset[0] + cx);
        p.y = coord((static_cast<double>(p.y) - cy) * c->viewScale[1] + c->viewOffset[1] + cy);
    };
    for (int i = 0; i < path->npts; ++i) fit(path->pts[i]);
    for (int i = 0; path->ctl && i < path->nctl; ++i) fit(path->ctl[i]);
}

void bg_project_points(GFX* gfx, BgChart* c, Path3D* path, Path* out) {
    if (!c || !usable(path) || !out || !out->pts) return;
    const int n = out->npts > 0 ? std::min(path->npts, out->npts) : path->npts;
    if (c->projection == 0 || c->rightAngles) {
        if (c->rightAngles) bg_do_right_angle_projection(gfx, c, path);
        for (int i = 0; i < n; ++i) out->pts[i] = GPoint{path->pts[i].x, path->pts[i].y};
        return;
    }
    const int p = std::clamp(c->projection, 0, 95);
    const double d = (100 - p + 20) * 100.0;
    const double ox = c->bodyRect[0], oy = c->bodyRect[1], oz = c->bodyDepth;
    for (int i = 0; i < n; ++i) {
        const Point3D& q = path->pts[i];
        const double Z = q.z + oz;
        // At or behind the eye the division has no meaning: the point stays where it is.
        if (Z + d <= 0) {
            out->pts[i] = GPoint{q.x, q.y};
            continue;
        }
        out->pts[i] =
            GPoint{coord(coord((q.x - ox) * d / (Z + d)) + ox), coord(coord((q.y - oy) * d / (Z + d)) + oy)};
    }
}
