// Symbol outlines and plain rectangles: the Parts' cases.
#include <gtest/gtest.h>

#include "core/shapes.h"
#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

// Builds outline presets one at a time through the fixture and checks the resulting paths and text
// box against worked coordinates. A build takes a shape number, left, top, width, height and
// adjust values, and leaves its result in s. There T0 and T1 are the text box's corners, and
// pts(i) and ctl(i) read path i's points and curve controls. The next build replaces s, so a test
// that compares two shapes copies the first one's points beforehand.
class PresetOutlines : public PresetDoc {};

TEST_F(PresetOutlines, CylinderTwentyThreeWithoutCapIsTheRectangle) {
    for (int a1 : {0, 1, -1}) {  // trunc(H * a1 / 21600) = 0
        build(23, 0, 0, 1000, 2000, {a1});
        ASSERT_EQ(s.n, 1) << a1;
        EXPECT_EQ(pts(0), (Pts{{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}, {0, 0}}));
        EXPECT_EQ(s.T1, (GPoint{1000, 2000}));
    }
    // 2000 * -2160 / 21600 = -200, so a depth that does not truncate to zero gives four paths,
    // even when it is negative.
    build(23, 0, 0, 1000, 2000, {-2160});
    EXPECT_EQ(s.n, 4);
    build(23, 0, 0, 1000, 2000, {2160});
    ASSERT_EQ(s.n, 4);
    EXPECT_EQ(s.T0, (GPoint{0, 200}));
    EXPECT_EQ(s.T1, (GPoint{1000, 1800}));
}

TEST_F(PresetOutlines, CylinderOneThirtyThreeIgnoresA1) {
    build(133, 0, 0, 1000, 2000, {0});
    const Pts top = pts(0);
    EXPECT_EQ(s.T0, (GPoint{0, 625}));
    EXPECT_EQ(s.T1, (GPoint{1000, 1680}));
    build(133, 0, 0, 1000, 2000, {9999});
    EXPECT_EQ(pts(0), top);
}

TEST_F(PresetOutlines, FortyPlainRectanglesAreIdentical) {
    build(137, 10, 20, 3000, 1500, {1, 2, 3});
    const Pts first = pts(0);
    EXPECT_EQ(first, (Pts{{10, 20}, {3010, 20}, {3010, 1520}, {10, 1520}, {10, 20}}));
    for (int n = 138; n <= 176; ++n) {
        // Each number gets different adjust values, so equal points also show that the values are
        // ignored.
        build(n, 10, 20, 3000, 1500, {n, -n, 7 * n});
        ASSERT_EQ(s.n, 1) << n;
        EXPECT_EQ(pts(0), first) << n;
        EXPECT_EQ(s.T1, (GPoint{3010, 1520})) << n;
    }
}

TEST_F(PresetOutlines, CloudTextIsSetBeforeItsOutline) {
    build(107, 0, 0, 2000, 1000, {30000, -5000});
    EXPECT_EQ(s.n, 4);
    EXPECT_EQ(s.T0, (GPoint{270, 145}));
    EXPECT_EQ(s.T1, (GPoint{1600, 800}));
}

TEST_F(PresetOutlines, OpenEllipseCoversThreeHundredFifteenDegrees) {
    build(132, 0, 0, 2000, 2000, {});
    ASSERT_EQ(s.n, 2);
    GPoint box[5];
    grSShapeBox(box, 0, 0, 2000, 2000);
    GPoint p[ELL_PATH_ROOM], c[ELL_PATH_ROOM];
    Path seg{0, 0, p, c};
    // The angles are tenths of a degree and wrap at 3600: from 1800 to 1350 is 3150 tenths. Each
    // piece stores both its ends, so four pieces give 8 points here, but 5 in the shape's path,
    // where neighbours share a point.
    ellToPath(gfx, box, 1800, 1350, 0, &seg);
    EXPECT_EQ(seg.npts, 8);  // four pieces
    EXPECT_EQ(pts(0).size(), 5u);
    EXPECT_EQ(pts(0).front(), (GPoint{1000, 2000}));
    EXPECT_EQ(pts(1), (Pts{{1000, 2000}, {2000, 2000}, {2000, 1700}, {1700, 1700}}));
}

TEST_F(PresetOutlines, RowsFollowTheIntegerProductThenDoubleDivision) {
    build(115, 0, 0, 990, 990, {});
    EXPECT_EQ(pts(0)[3], (GPoint{0, 930}));     // trunc(31 * 990 / 33.0)
    EXPECT_EQ(ctl(0)[5], (GPoint{247, 1188}));  // trunc(W / 4), trunc(B + H / 5)
    build(116, 0, 0, 1000, 1000, {});
    ASSERT_EQ(s.n, 3);
    EXPECT_EQ(pts(1)[0], (GPoint{60, 80}));
    build(178, 0, 0, 1000, 1000, {});
    EXPECT_EQ(pts(0)[3], (GPoint{500, 1000}));
    // These numbers are checked for form only: a path is either straight, with no controls, or has
    // two controls for each piece between neighbouring points.
    for (int n : {113, 114, 117, 119, 121, 122, 123, 124, 125, 126, 127, 129, 131, 134, 135, 136}) {
        build(n, 0, 0, 1000, 1000, {});
        EXPECT_GE(s.n, 1) << n;
        for (int i = 0; i < s.n; ++i) {
            const Path& q = s.list[i];
            EXPECT_GT(q.npts, 1) << n << " " << i;
            EXPECT_TRUE(q.nctl == 0 || q.nctl == 2 * (q.npts - 1)) << n << " " << i;
        }
    }
}

}  // namespace
