/*
 * Checks point, tangent and flattening of a cubic Bezier against values worked out by hand, on one
 * symmetric arch and on a curve shrunk to a point.
 */
#include "kv/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, PointAndTangentOnACubic) {
    const KvPoint c[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    KvPoint p{};
    double tx = 0, ty = 0;
    KvFindPointOnCurve(0, 900, 4, c, &p, &tx, &ty);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_DOUBLE_EQ(tx, 0.0);
    EXPECT_DOUBLE_EQ(ty, 1.0);
    // Halfway, t = 450/900 = 0.5 weighs the points 1/8, 3/8, 3/8, 1/8, giving (50, 75); the
    // derivative (150, 0) has unit length as (1, 0).
    KvFindPointOnCurve(450, 900, 4, c, &p, &tx, &ty);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 75);
    EXPECT_DOUBLE_EQ(tx, 1.0);
    KvFindPointOnCurve(900, 900, 4, c, &p, &tx, &ty);
    EXPECT_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(ty, -1.0);
    // No direction anywhere: none is made up.
    const KvPoint dot[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    // ty still holds -1 from the call before, so a zero afterwards must have been written.
    KvFindPointOnCurve(300, 900, 4, dot, &p, &tx, &ty);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(tx, 0.0);
    EXPECT_EQ(ty, 0.0);
}

TEST(Geometry, BezierFlatteningWritesStepsPlusOnePoints) {
    const KvPoint c[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    KvPoint out[27];
    // The curve stays within 0 to 100, so -7 marks an element as unwritten.
    for (KvPoint& p : out) p = KvPoint{-7, -7};
    KvBezierCurve(25, 4, c, out);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].y, 0);
    EXPECT_EQ(out[25].x, 100);
    EXPECT_EQ(out[25].y, 0);
    // t = 0.12: x = 100 (3 t^2 (1 - t) + t^3) = 3.97, y = 300 t (1 - t) = 31.68, truncated.
    EXPECT_EQ(out[3].x, 3);
    EXPECT_EQ(out[3].y, 31);
    EXPECT_EQ(out[26].x, -7);  // nothing beyond steps + 1
    KvBezierCurve(0, 4, c, out);
    EXPECT_EQ(out[26].x, -7);
}
