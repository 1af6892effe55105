// Bevelled buttons with pictograms: the sizes the bevel sets, the turned pictogram past 8100,
// and the shared button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

class PresetButtons : public PresetDoc {};

TEST_F(PresetButtons, BevelSetsThePictogramSize) {
    build(194, 0, 0, 21600, 21600, {1400});
    ASSERT_EQ(s.n, 6);
    EXPECT_EQ(pts(0)[0], (GPoint{1400, 1400}));  // d = 1400
    // k = 62, Z = 13392, h = 6696: the triangle's corners.
    EXPECT_EQ(pts(5), (Pts{{10800 - 6696, 10800 - 6696},
                           {10800 + 6696, 10800},
                           {10800 - 6696, 10800 + 6696},
                           {10800 - 6696, 10800 - 6696}}));
    EXPECT_EQ(s.T0, (GPoint{1400, 1400}));
    EXPECT_EQ(s.T1, (GPoint{20200, 20200}));
    build(194, 0, 0, 21600, 21600, {0});
    EXPECT_EQ(pts(1), (Pts{{0, 0}, {21600, 0}, {21600, 0}, {0, 0}, {0, 0}}));  // the bevels collapse
    // Z = 21600 * 75 / 100 = 16200, so h = 8100.
    EXPECT_EQ(pts(5)[1], (GPoint{10800 + 8100, 10800}));                       // k = 75
}

TEST_F(PresetButtons, PastTheMiddleThePictogramTurnsHalfAround) {
    for (int n = 191; n <= 201; ++n) {
        // At 8100 k is exactly 0, so every point of every pictogram falls on the centre.
        build(n, 0, 0, 21600, 21600, {8100});
        for (int i = 5; i < s.n; ++i)
            for (const GPoint& p : pts(i)) {
                EXPECT_EQ(p, (GPoint{10800, 10800})) << n << " " << i;
            }
        // 7100 and 9100 lie equally far from 8100 and give k = 9 and k = -9. The points are copied
        // because the next build replaces the shape.
        build(n, 0, 0, 21600, 21600, {7100});
        std::vector<Pts> below;
        for (int i = 5; i < s.n; ++i) below.push_back(pts(i));
        build(n, 0, 0, 21600, 21600, {9100});
        ASSERT_EQ(static_cast<size_t>(s.n - 5), below.size()) << n;
        for (int i = 5; i < s.n; ++i) {
            const Pts above = pts(i);
            ASSERT_EQ(above.size(), below[i - 5].size()) << n;
            for (size_t j = 0; j < above.size(); ++j) {
                // Half a turn about the centre makes a point and its counterpart add up to 2 *
                // 10800. The tolerance of 2 takes up the truncation of the two coordinates.
                EXPECT_LE(std::abs(above[j].x + below[i - 5][j].x - 21600), 2) << n << " " << i << " " << j;
                EXPECT_LE(std::abs(above[j].y + below[i - 5][j].y - 21600), 2) << n << " " << i << " " << j;
            }
        }
    }
}

TEST_F(PresetButtons, CountsAndTheSharedButton) {
    // Five subpaths for the button plus those of the pictogram, for 191 to 201 in order.
    const int counts[] = {9, 7, 8, 6, 6, 7, 7, 6, 7, 9, 6};
    for (int n = 191; n <= 201; ++n) EXPECT_EQ(build(n, 0, 0, 3000, 2000, {1400}).n, counts[n - 191]) << n;
    build(194, 0, 0, 3000, 2000, {2000});
    std::vector<Pts> first;
    for (int i = 0; i < 5; ++i) first.push_back(pts(i));
    const GPoint t0 = s.T0, t1 = s.T1;
    // Only the first five subpaths and the text rectangle are compared, as the pictograms differ.
    for (int n : {195, 196, 197, 85, 190}) {
        build(n, 0, 0, 3000, 2000, {2000});
        for (int i = 0; i < 5; ++i) EXPECT_EQ(pts(i), first[i]) << n << " " << i;
        EXPECT_EQ(s.T0, t0) << n;
        EXPECT_EQ(s.T1, t1) << n;
    }
    // A wide frame takes S = H: the pictogram keeps its proportions.
    build(194, 0, 0, 4000, 2000, {0});
    // S = 2000 and k = 75 give Z = 1500 and h = 750, both across and down.
    EXPECT_EQ(pts(5)[0], (GPoint{2000 - 750, 1000 - 750}));
    build(192, 0, 0, 2000, 2000, {0});
    // Two controls for each of the 12 segments, straight ones included.
    EXPECT_EQ(ctl(6).size(), 24u);
    build(198, 0, 0, 2000, 2000, {0});
    // 15 segments: 16 points and 30 controls.
    EXPECT_EQ(pts(5).size(), 16u);
    EXPECT_EQ(ctl(5).size(), 30u);
}

}  // namespace
