// The basic preset outlines: rectangle, rounded, cut and scooped corners, diamond, triangles,
// parallelogram, trapezoid, hexagon, octagon, cross, five-pointed star, block arrows, cube,
// ring and the rounded callout's text rectangle. No row clamps its adjust values.
#include "render/presetcallouts.h"
#include "render/presetframe.h"

namespace {

GPoint P(int64_t x, int64_t y) {
    return grSPt(x, y);
}

// Rounded (3) and scooped (22) corners share the chain; only the corner controls differ.
void corners(SShape& s, bool scooped) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, d = D(s, s.a[1]);
    SShapeChain c;
    c.start(P(L + d, T));
    c.line(P(R - d, T));
    c.curve(scooped ? P(R - d, T + d) : P(R, T), P(R, T + d), P(R, T + d));
    c.line(P(R, B - d));
    c.curve(scooped ? P(R - d, B - d) : P(R, B), P(R - d, B), P(R - d, B));
    c.line(P(L + d, B));
    c.curve(scooped ? P(L + d, B - d) : P(L, B), P(L, B - d), P(L, B - d));
    c.line(P(L, T + d));
    c.curve(scooped ? P(L + d, T + d) : P(L, T), P(L + d, T), P(L + d, T));
    if (!grSShapeList(s, 1)) return;
    c.store(s, 0);
    if (scooped) {
        s.T0 = P(L + d, T + d);
        s.T1 = P(R, B - d);
    } else {
        s.T0 = P(L + d, T);
        s.T1 = P(R - d, B);
    }
}

void one(SShape& s, std::initializer_list<GPoint> pts) {
    if (grSShapeList(s, 1)) grSShapePoly(s, 0, pts);
}

}  // namespace

void grSShapeBasic(SShape& s) {
    const int64_t L = s.L, T = s.T, R = s.R, B = s.B, W = s.W, H = s.H;
    const int32_t a1 = s.a[1], a2 = s.a[2];
    const GPoint* C = s.C;
    switch (s.shape) {
        case 0:
        case 110:
        case 203:
            one(s, {C[0], C[1], C[2], C[3], C[0]});
            break;
        case 3:
        case 177:
            corners(s, false);
            break;
        case 5:
        case 111: {
            const int64_t mx = (L + R) / 2, my = (T + B) / 2;
            one(s, {P(mx, T), P(R, my), P(mx, B), P(L, my), P(mx, T)});
            s.T0 = P(L + W / 4, T + H / 4);
            s.T1 = P(R - W / 4, B - H / 4);
            break;
        }
        case 6:
        case 128: {
            const int64_t px = X(s, a1);
            one(s, {P(px, T), P(R, B), P(L, B), P(px, T)});
            s.T0 = P(grTrunc32(L + grSMul(px - L, a1) / 21600), T + H / 4);
            s.T1 = P(grTrunc32(R - grSMul(R - px, a1) / 21600), B);
            break;
        }
        case 7:
            one(s, {P(L, T), P(R, B), P(L, B), P(L, T)});
            s.T0 = P(L, T + H / 2);
            s.T1 = P(R - W / 4, B);
            break;
        case 8:
        case 112:
            one(s, {P(X(s, a1), T), P(R, T), P(XR(s, a1), B), P(L, B), P(X(s, a1), T)});
            s.T0 = P(X(s, a1), T);
            s.T1 = P(XR(s, a1), B);
            break;
        case 9:
        case 120:
            one(s, {P(L, T), P(R, T), P(XR(s, a1), B), P(X(s, a1), B), P(L, T)});
            s.T0 = P(X(s, a1), T);
            s.T1 = P(XR(s, a1), B);
            break;
        case 10:
        case 118: {
            const int64_t x = X(s, a1), xr = XR(s, a1), my = T + H / 2;
            one(s, {P(x, T), P(xr, T), P(R, my), P(xr, B), P(x, B), P(L, my), P(x, T)});
            s.T0 = P(x, T);
            s.T1 = P(xr, B);
            break;
        }
        case 11: {
            const int64_t d = D(s, a1);
            one(s, {P(L + d, T), P(R - d, T), P(R, T + d), P(R, B - d), P(R - d, B), P(L + d, B), P(L, B - d),
                    P(L, T + d), P(L + d, T)});
            s.T0 = P(L + d, T);
            s.T1 = P(R - d, B);
            break;
        }
        case 12: {
            const int64_t d = D(s, a1);
            one(s, {P(L + d, T), P(R - d, T), P(R - d, T + d), P(R, T + d), P(R, B - d), P(R - d, B - d),
                    P(R - d, B), P(L + d, B), P(L + d, B - d), P(L, B - d), P(L, T + d), P(L + d, T + d),
                    P(L + d, T)});
            s.T0 = P(L + d, T);
            s.T1 = P(R - d, B);
            break;
        }
        case 13:
            one(s, {P(L + W / 2, T), P(L + 5 * W / 8, T + 3 * H / 8), P(R, T + 3 * H / 8),
                    P(L + 11 * W / 16, T + 5 * H / 8), P(L + 4 * W / 5, B), P(L + W / 2, T + 7 * H / 9),
                    P(L + W / 5, B), P(L + 5 * W / 16, T + 5 * H / 8), P(L, T + 3 * H / 8),
                    P(L + 3 * W / 8, T + 3 * H / 8), P(L + W / 2, T)});
            s.T0 = P(L + 5 * W / 16, T + 3 * H / 8);
            s.T1 = P(L + 11 * W / 16, T + 7 * H / 9);
            break;
        case 14: {
            const int64_t x1 = X(s, a1), yt = Y(s, a2), yb = YB(s, a2);
            one(s, {P(L, yt), P(x1, yt), P(x1, T), P(R, T + H / 2), P(x1, B), P(x1, yb), P(L, yb), P(L, yt)});
            s.T0 = P(L, yt);
            s.T1 = P(R - (R - x1) / 2, yb);
            break;
        }
        case 16: {
            const int64_t x1 = X(s, a1);
            one(s, {P(L, T), P(x1, T), P(R, T + H / 2), P(x1, B), P(L, B), P(L, T)});
            s.T0 = P(L, T);
            s.T1 = P(R - (R - x1) / 2, B);
            break;
        }
        case 17: {
            const int64_t x1 = X(s, a1), y1 = Y(s, a1), xr = XR(s, a1), yb = YB(s, a1);
            if (!grSShapeList(s, 3)) break;
            grSShapePoly(s, 0, {P(x1, T), P(R, T), P(xr, y1), P(L, y1), P(x1, T)});
            grSShapePoly(s, 1, {P(L, y1), P(xr, y1), P(xr, B), P(L, B), P(L, y1)});
            grSShapePoly(s, 2, {P(xr, y1), P(R, T), P(R, yb), P(xr, B), P(xr, y1)});
            s.T0 = P(L, y1);
            s.T1 = P(xr, B);
            break;
        }
        case 18: {
            getRRectCalloutPath(s.gfx, s.t, s.C, &s.n, &s.list);
            const int64_t Bp = s.C[3].y;  // raised by the builder
            s.T0 = P(grTrunc32(L + W * 0.0625), grTrunc32(T + H * 0.0625));
            s.T1 = P(grTrunc32(R - W * 0.0625), grTrunc32(Bp - H * 0.0625));
            break;
        }
        case 22:
            corners(s, true);
            break;
        case 24: {
            const int64_t d = D(s, a1);
            if (!grSShapeList(s, 2)) break;
            grSShapeEll(s, 0, s.C, 0, 3600);
            grSShapeMoveIn(s, d);
            grSShapeEll(s, 1, s.C, 0, 3600);
            const int64_t Lp = s.C[0].x, Tp = s.C[0].y;
            s.T0 = P(grTrunc32(Lp + W * 0.165), grTrunc32(Tp + H * 0.165));
            s.T1 = P(grTrunc32(Lp + W * 0.835), grTrunc32(Tp + H * 0.835));
            break;
        }
        default:
            break;
    }
}
