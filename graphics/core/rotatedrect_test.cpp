// Rotated rectangles by their corners: size, rotation and slant from three corners, and the
// corners of a resized rectangle.
#include "core/rotatedrect.h"

#include <gtest/gtest.h>

namespace {

TEST(RotatedRect, SizeAndAngleFromThreePoints) {
    struct Case {
        int p1[2], p3[2];
        int w, h;
        double sine, cosine, shear;
    } cases[] = {
        {{100, 0}, {0, 50}, 100, 50, 0.0, 1.0, 0.0},
        {{100, 0}, {20, 50}, 100, 50, 0.0, 1.0, 0.4},
        {{0, 0}, {20, 50}, 0, 0, 0.0, 1.0, 0.0},       // P1 = P0
        {{0, -100}, {50, 0}, 100, 50, 1.0, 0.0, 0.0},  // a baseline rising: positive sine
    };
    const int p0[2] = {0, 0}, unused[2] = {9, 9};
    for (const Case& c : cases) {
        int w = -1, h = -1;
        double s = 9, co = 9, sh = 9;
        extractSizeAndAngle(nullptr, p0, c.p1, unused, c.p3, &w, &h, &s, &co, &sh);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_DOUBLE_EQ(s, c.sine);
        EXPECT_DOUBLE_EQ(co, c.cosine);
        EXPECT_NEAR(sh, c.shear, 1e-12);
    }
}

TEST(RotatedRect, AResizedRectangleWithoutRotation) {
    GPoint p0{0, 0}, p1{100, 0}, p2{100, 50}, p3{0, 50}, p4{0, 0};
    double s = 9, c = 9;
    resizeRotatedRect(nullptr, 200, 80, 10, 2.0, &p0, &p1, &p2, &p3, &p4, &s, &c);
    EXPECT_NEAR(s, 0.0, 1e-9);
    EXPECT_NEAR(c, 1.0, 1e-9);
    EXPECT_EQ(p1.x, 200);
    EXPECT_EQ(p2.x, 200);
    EXPECT_EQ(p2.y, 80);
    EXPECT_EQ(p3.y, 80);
    EXPECT_EQ(p4.y, 20);
}

}  // namespace
