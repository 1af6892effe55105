/* Geometry services of the host. */
#ifndef KV_GEOMETRY_H
#define KV_GEOMETRY_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

typedef struct KvPoint {
    int x;
    int y;
} KvPoint;

/* The point of the Bezier curve of npts control points (npts - 1 its degree) at parameter
 * t / range, rounded to the nearest unit, and the unit tangent (tx, ty) in the direction of
 * travel there. A curve with no direction at that point gives the direction from its first to
 * its last point, or (0, 0) when they coincide. */
void KvFindPointOnCurve(int t, int range, int npts, const KvPoint* curve, KvPoint* pt, double* tx,
                        double* ty);

/* Flattens one cubic Bezier segment of four control points into steps + 1 points written to
 * out: the points at t = j / steps for j = 0 .. steps, truncated toward zero. Nothing is
 * written for steps < 1 or a null argument. */
void KvBezierCurve(int steps, int npts, const KvPoint* controls, KvPoint* out);

KV_EXTERN_C_END

#endif
