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
    KvFindPointOnCurve(450, 900, 4, c, &p, &tx, &ty);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 75);
    EXPECT_DOUBLE_EQ(tx, 1.0);
    KvFindPointOnCurve(900, 900, 4, c, &p, &tx, &ty);
    EXPECT_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(ty, -1.0);
    // No direction anywhere: none is made up.
    const KvPoint dot[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    KvFindPointOnCurve(300, 900, 4, dot, &p, &tx, &ty);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(tx, 0.0);
    EXPECT_EQ(ty, 0.0);
}
