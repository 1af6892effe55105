// Block arrows and arrow callouts: the Parts' cases and the degenerate divisions of 90 and 91.
#include <gtest/gtest.h>

#include <climits>

#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

class PresetArrows : public PresetDoc {};

TEST_F(PresetArrows, LeftArrowWithZeroValuesIsTheFrame) {
    build(67, 0, 0, 1000, 500, {0, 0});
    EXPECT_EQ(pts(0), (Pts{{0, 250}, {0, 0}, {0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 500}, {0, 250}}));
    build(70, 0, 0, 1001, 500, {10800, 5400});
    EXPECT_EQ(pts(0)[1].x, 500);  // both bases at trunc(L + W / 2)
    EXPECT_EQ(pts(0)[4].x, 500);
    ASSERT_EQ(pts(0).size(), 11u);
}

TEST_F(PresetArrows, PointCountsAndTextOfTheCallouts) {
    const struct {
        int n;
        size_t pts;
    } cases[] = {{67, 8},  {68, 8},   {69, 8},   {70, 11},  {71, 11},  {77, 25}, {78, 12}, {79, 12},
                 {80, 12}, {81, 12},  {82, 19},  {83, 19},  {84, 33},  {90, 13}, {91, 10}, {92, 10},
                 {95, 9},  {102, 12}, {103, 12}, {104, 12}, {105, 12}, {106, 12}};
    for (const auto& c : cases) {
        build(c.n, 0, 0, 2000, 1000, {5400, 8100, 10800, 12000});
        ASSERT_EQ(s.n, 1) << c.n;
        EXPECT_EQ(pts(0).size(), c.pts) << c.n;
        EXPECT_EQ(pts(0).front(), pts(0).back()) << c.n;  // closed
        const size_t nc = ctl(0).size();
        EXPECT_TRUE(nc == 0 || nc == 2 * (c.pts - 1)) << c.n;
    }
    // 77's text reaches halfway into the side heads.
    build(77, 0, 0, 2160, 2160, {2160, 8640, 4320});
    EXPECT_EQ(s.T0, (GPoint{216, 864}));
    EXPECT_EQ(s.T1, (GPoint{2160 - 216, 2160 - 864}));
    // 84 keeps the frame's proportions.
    build(84, 0, 0, 4320, 2160, {2160, 0, 0, 0});
    EXPECT_EQ(s.T0, (GPoint{432, 216}));
}

TEST_F(PresetArrows, BentArrowsCrossOrCollapseWithoutCorrection) {
    build(90, 0, 0, 2160, 2160, {10800, 10800, 4320});
    const Pts p = pts(0);
    EXPECT_GT(p[10].x, p[3].x);  // X(a1) + sw right of X(a2): the outline crosses itself
    // hw = 0, sw = 0, th = 0: no finite quotient; the heights become 0.
    for (auto a : {std::vector<int>{21600, 21600, 4320}, std::vector<int>{21600, 0, 4320}}) {
        for (int n : {90, 91}) {
            build(n, 0, 0, 2160, 2160, {a[0], a[1], a[2]});
            for (const GPoint& q : pts(0)) {
                EXPECT_GT(q.x, -100000) << n;
                EXPECT_LT(q.x, 100000) << n;
                EXPECT_GT(q.y, -100000) << n;
                EXPECT_LT(q.y, 100000) << n;
            }
        }
    }
    build(91, 0, 0, 2160, 2160, {16200, 18900, 4320});  // hw = 540 = 2 sw: th = 0
    EXPECT_EQ(pts(0)[6], (GPoint{0, 2160}));            // B - sh with sh = 0
}

TEST_F(PresetArrows, StripesIgnoreTheAdjustValues) {
    for (int a1 : {0, 10800, 21600, INT_MAX}) {
        build(94, 0, 0, 4800, 1000, {a1, 5400});
        ASSERT_EQ(s.n, 3);
        EXPECT_EQ(pts(1)[0].x, 0);
        EXPECT_EQ(pts(1)[1].x, 120);
        EXPECT_EQ(pts(2)[0].x, 300);
        EXPECT_EQ(pts(2)[1].x, 600);
        EXPECT_EQ(pts(0)[0].x, 800);
    }
}

TEST_F(PresetArrows, UTurnIgnoresItsAdjustValues) {
    build(102, 0, 0, 2000, 1000, {1, 2, 3});
    const Pts a = pts(0), ca = ctl(0);
    build(102, 0, 0, 2000, 1000, {9000, -7, 21600, 5});
    EXPECT_EQ(pts(0), a);
    EXPECT_EQ(ctl(0), ca);
    EXPECT_EQ(ca.size(), 22u);
}

TEST_F(PresetArrows, UArmsShareOneThickness) {
    build(103, 0, 0, 4000, 1000, {10800, 16200, 16200});
    // hh = 500, m = 250, th = 0: computed from heights, used for the vertical arm too.
    EXPECT_EQ(pts(0)[8].x, 0);
    build(103, 0, 0, 4000, 1000, {8640, 18360});
    // hh = 600, m = 150, th = 300
    EXPECT_EQ(pts(0)[8], (GPoint{300, 400 + 150}));
    EXPECT_EQ(pts(0)[9], (GPoint{300, 300}));
}

}  // namespace
