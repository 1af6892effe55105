// Stars, bursts, symbols, brackets and scrolls: the Parts' cases.
#include <gtest/gtest.h>

#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

class PresetSymbols : public PresetDoc {};

TEST_F(PresetSymbols, StarsMirrorTheirQuarterAndMeetAtTheCentre) {
    // An a1 of 10800 puts the inner points, which have the odd indices, on the centre. The axis
    // points follow every 16 entries.
    build(61, 0, 0, 10000, 8000, {10800});
    Pts p = pts(0);
    ASSERT_EQ(p.size(), 65u);
    for (size_t i = 1; i < p.size(); i += 2) EXPECT_EQ(p[i], (GPoint{5000, 4000})) << i;
    EXPECT_EQ(p[16], (GPoint{10000, 4000}));
    EXPECT_EQ(p[32], (GPoint{5000, 8000}));
    EXPECT_EQ(p[48], (GPoint{0, 4000}));
    EXPECT_EQ(p[64], (GPoint{5000, 0}));
    EXPECT_EQ(p[2], (GPoint{6000, 80}));  // xr(0.4), y(0.01)
    // Indices 30, 34 and 62 are the mirror images of point 2, counted back from 32, on from 32 and
    // back from 64.
    EXPECT_EQ(p[30], (GPoint{6000, 7920}));
    EXPECT_EQ(p[34], (GPoint{4000, 7920}));
    EXPECT_EQ(p[62], (GPoint{4000, 80}));
    // With a1 = 0 only the fixed parts of the factors remain: 0.425 * 10000 = 4250 from the right
    // edge and 0.004 * 8000 = 32 from the top.
    build(93, 0, 0, 10000, 8000, {0});
    p = pts(0);
    ASSERT_EQ(p.size(), 49u);
    EXPECT_EQ(p[24], (GPoint{5000, 8000}));
    EXPECT_EQ(p[1], (GPoint{10000 - 4250, 32}));
    EXPECT_EQ(p[47], (GPoint{4250, 32}));
    for (int n : {61, 93}) {
        // The frame of 100000 makes all five digits of the factor 0.33375 visible.
        build(n, 0, 0, 100000, 100000, {5400});
        EXPECT_EQ(s.T0, (GPoint{33375, 33375})) << n;
        EXPECT_EQ(s.T1, (GPoint{66625, 66625})) << n;
    }
}

TEST_F(PresetSymbols, WaveSkewsByA2) {
    build(65, 0, 0, 1000, 1000, {2160, 10800});
    Pts p = pts(0);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0], (GPoint{0, 100}));
    EXPECT_EQ(p[1], (GPoint{1000, 100}));
    EXPECT_EQ(ctl(0)[0], (GPoint{281, -200}));  // cw = trunc(W * 0.28125), d = 2 * 100
    // 8640 lies 2160 below 10800, which shifts two opposite corners by 0.2 * 1000 = 200 and leaves
    // the other two on the sides.
    build(65, 0, 0, 1000, 1000, {2160, 8640});
    p = pts(0);
    EXPECT_EQ(p[0].x, 200);
    EXPECT_EQ(p[2].x, 800);
    EXPECT_EQ(p[1].x, 1000);
    EXPECT_EQ(p[3].x, 0);
    build(65, 0, 0, 1000, 1000, {0, 10800});
    p = pts(0);
    EXPECT_EQ(p[0].y, 0);
    EXPECT_EQ(p[2].y, 1000);
    EXPECT_EQ(ctl(0)[0].y, 0);  // flat
}

TEST_F(PresetSymbols, FaceMouthFollowsA1) {
    build(97, 0, 0, 21600, 21600, {16521});
    ASSERT_EQ(s.n, 4);
    for (int i = 0; i < 3; ++i) EXPECT_GT(s.list[i].npts, 0) << i;
    EXPECT_EQ(s.list[3].npts, 0);  // a box of height 0
    build(97, 0, 0, 21600, 21600, {17521});
    // The entry halfway through the arc is its lowest or highest point, so comparing it with the
    // first entry tells which way the mouth bends.
    Pts m = pts(3);
    ASSERT_FALSE(m.empty());
    EXPECT_GT(m[m.size() / 2].y, m.front().y);  // a smile: the middle below the ends
    build(97, 0, 0, 21600, 21600, {15521});
    m = pts(3);
    EXPECT_LT(m[m.size() / 2].y, m.front().y);
}

TEST_F(PresetSymbols, ScrollWithZeroRollAndBevelDepth) {
    // An a1 of 0 makes both roll sizes 0, so the pieces are still built but have no extent.
    build(98, 0, 0, 2000, 1000, {0});
    ASSERT_EQ(s.n, 3);
    for (const GPoint& q : pts(1)) EXPECT_EQ(q.y, 0);  // the roll collapsed onto the top
    EXPECT_EQ(pts(2), (Pts{{0, 0}, {0, 0}}));
    build(85, 0, 0, 2000, 1000, {2160});
    ASSERT_EQ(s.n, 5);
    EXPECT_EQ(pts(0)[0], (GPoint{100, 100}));
    EXPECT_EQ(pts(0)[2], (GPoint{1900, 900}));
    build(190, 0, 0, 2000, 1000, {2160});
    EXPECT_EQ(pts(0)[0], (GPoint{100, 100}));
}

TEST_F(PresetSymbols, BurstsAndBoltFromTheirFractions) {
    // 2100 is divisible by 3, 7 and 21, so the checked points come out without a remainder.
    build(72, 0, 0, 2100, 2100, {});
    Pts p = pts(0);
    ASSERT_EQ(p.size(), 25u);
    EXPECT_EQ(p[1], (GPoint{700, 600}));     // [1/3, 2/7]
    EXPECT_EQ(p[12], (GPoint{1700, 1700}));  // [17/21, 17/21]
    build(73, 0, 0, 2100, 2100, {});
    EXPECT_EQ(pts(0).size(), 29u);
    build(74, 0, 0, 2100, 2100, {});
    EXPECT_EQ(pts(0)[5], (GPoint{2100, 2100}));
}

TEST_F(PresetSymbols, OpenBracketsAndBracesAndCalloutTexts) {
    for (int n : {86, 87, 88, 89}) {
        build(n, 0, 0, 1000, 2000, {1800, 10800});
        ASSERT_EQ(s.n, 1);
        EXPECT_NE(pts(0).front(), pts(0).back()) << n;  // open
        // Straight pieces of a chain carry two controls as well, hence two for each step between
        // points.
        EXPECT_EQ(ctl(0).size(), 2 * (pts(0).size() - 1)) << n;
    }
    // The fourth point is the tip: on the left edge, at 2160 * 10800 / 21600 = 1080.
    build(88, 0, 0, 1000, 2160, {216, 10800});
    EXPECT_EQ(pts(0)[3], (GPoint{0, 1080}));
    build(63, 0, 0, 1000, 1000, {0, 4000});
    EXPECT_EQ(s.T0, (GPoint{62, 62}));
    build(64, 0, 0, 1000, 1000, {0, 4000});
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(s.T1, (GPoint{875, 875}));
    // The rectangle callout sets no text rectangle of its own, so the corner of the frame is
    // expected.
    build(62, 0, 0, 1000, 1000, {0, 4000});
    EXPECT_EQ(s.T1, (GPoint{1000, 1000}));
}

}  // namespace
