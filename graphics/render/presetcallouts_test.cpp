// The callout outlines with a pointer tail: edge regions, the tail on each body, number 18's
// own rules, the quadratic solver and the tips that have no slope.
#include "render/presetcallouts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/shapes.h"
#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

class PresetCallouts : public PresetDoc {
protected:
    void TearDown() override {
        release();
        PresetDoc::TearDown();
    }
    void release() {
        SShape r{};
        r.gfx = gfx;
        r.n = n;
        r.list = list;
        grSShapeRelease(r);
        n = 0;
        list = nullptr;
    }
    using Builder = void (*)(GFX*, thing*, GPoint*, int*, Path**);
    void call(Builder f, int shape, int w, int h, int a1, int a2) {
        release();
        grSShapeBox(box, 0, 0, w, h);
        f(gfx, rectShape(shape, {a1, a2}), box, &n, &list);
    }
    Pts at(int i) const { return Pts(list[i].pts, list[i].pts + list[i].npts); }
    Pts ellChain(const GPoint b[5], int a, int e) {
        GPoint p[ELL_PATH_ROOM], c[ELL_PATH_ROOM];
        Path seg{0, 0, p, c};
        ellToPath(gfx, b, a, e, 0, &seg);
        Pts out;
        for (int j = 0; j + 1 < seg.npts; j += 2) out.push_back(p[j]);
        if (seg.npts > 0) out.push_back(p[seg.npts - 1]);
        return out;
    }
    static bool finite(const Pts& p) {
        for (const GPoint& q : p)
            if (std::abs(q.x) > 1000000 || std::abs(q.y) > 1000000) return false;
        return true;
    }
    GPoint box[5];
    int n = 0;
    Path* list = nullptr;
};

TEST_F(PresetCallouts, EdgeRegions) {
    GPoint b[5];
    grSShapeBox(b, 0, 0, 1000, 1000);
    const struct {
        GPoint tip;
        int region;
    } cases[] = {
        {{300, -100}, 0},  {{700, -100}, 1},  {{1100, 300}, 2},  {{1100, 700}, 3},
        {{700, 1100}, 4},  {{300, 1100}, 5},  {{-100, 700}, 6},  {{-100, 300}, 7},
        {{1500, 500}, 0},  {{-1500, 500}, 0}, {{500, 1500}, 0},  {{500, -1500}, 0},  // centre lines
        {{-200, -200}, 7}, {{1200, -200}, 2}, {{1200, 1200}, 3}, {{-200, 1200}, 6},  // diagonals
        {{400, 450}, 7},  // inside the body the diagonals still decide
    };
    for (const auto& c : cases) EXPECT_EQ(get_callout_extent(b, c.tip), c.region) << c.tip;
    // A box of width 0: the diagonals stand upright and every tip off the centre lines is
    // beside them.
    grSShapeBox(b, 0, 0, 0, 1000);
    EXPECT_EQ(get_callout_extent(b, GPoint{-10, 100}), 7);
    EXPECT_EQ(get_callout_extent(b, GPoint{10, 100}), 2);
    EXPECT_EQ(get_callout_extent(b, GPoint{10, 900}), 3);
    EXPECT_EQ(get_callout_extent(b, GPoint{-10, 900}), 6);
    EXPECT_EQ(get_callout_extent(b, GPoint{0, 100}), 0);
}

TEST_F(PresetCallouts, RectangleTailInTheTopLeftRegion) {
    call(getRectCalloutPath, 62, 1000, 1000, 2000, -5000);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(at(0),
              (Pts{{0, 0}, {167, 0}, {92, -231}, {417, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}));
    // Region 6: between C3 and the closing C0.
    call(getRectCalloutPath, 62, 1000, 1000, -5000, 17000);
    EXPECT_EQ(at(0),
              (Pts{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 833}, {-231, 787}, {0, 583}, {0, 0}}));
}

TEST_F(PresetCallouts, RoundedCalloutEighteenMirrorsTheTailAndRaisesTheBottom) {
    call(getRRectCalloutPath, 18, 1000, 1000, 0, 4000);
    ASSERT_EQ(n, 1);
    Pts p = at(0);
    ASSERT_EQ(p.size(), 12u);
    EXPECT_EQ(list[0].nctl, 22);
    EXPECT_EQ(box[2].y, 850);
    EXPECT_EQ(box[3].y, 850);
    // Region 2: inserted after the top right corner, on the right edge (ec, ed of H' = 850).
    EXPECT_EQ(p[3], (GPoint{1000, 142}));
    EXPECT_EQ(p[4], (GPoint{1000, 157}));
    EXPECT_EQ(p[5], (GPoint{1000, 354}));
    call(getRRectCalloutPath, 63, 1000, 1000, 0, 4000);
    p = at(0);
    EXPECT_EQ(box[2].y, 1000);
    // Region 7: on the left edge, before q7.
    EXPECT_EQ(p[7], (GPoint{0, 417}));
    EXPECT_EQ(p[8], (GPoint{0, 185}));
    EXPECT_EQ(p[9], (GPoint{0, 167}));
    EXPECT_EQ(p[10], (GPoint{0, 150}));
    // 18 pointing below: region 4 uses the tip's y with the factor 0.95; eb is a quarter.
    call(getRRectCalloutPath, 18, 1000, 1000, 5000, 30000);
    p = at(0);
    EXPECT_EQ(p[5], (GPoint{1000 - 167, 850}));
    EXPECT_EQ(p[6], (GPoint{768, 1121}));  // trunc(30000 * 850 * 0.95 / 21600)
    EXPECT_EQ(p[7], (GPoint{1000 - 250, 850}));
}

TEST_F(PresetCallouts, OvalGapFacesTheTipsRegion) {
    GPoint b[5];
    grSShapeBox(b, 0, 0, 2000, 1000);
    // On the horizontal centre line, right of the box: region 0, so the gap faces left.
    call(getOvalCalloutPath, 64, 2000, 1000, 32400, 10800);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(at(0), ellChain(b, 2850, 6150));
    EXPECT_EQ(at(1), (Pts{at(0).front(), {3000, 500}, at(0).back()}));
    // Slightly below it: region 3, the gap faces the tip.
    call(getOvalCalloutPath, 64, 2000, 1000, 32400, 11000);
    const double g = std::atan(9.0 / 2000.0) * 1800 / M_PI;
    EXPECT_EQ(at(0), ellChain(b, static_cast<int>(1050 + g), static_cast<int>(4350 + g)));
    // Straight above the centre: an infinite slope, g = 900.
    call(getOvalCalloutPath, 64, 2000, 1000, 10800, -10800);
    EXPECT_EQ(at(0), ellChain(b, 3750, 7050));
    // At the centre there is no slope: it counts as level.
    call(getOvalCalloutPath, 64, 2000, 1000, 10800, 10800);
    EXPECT_EQ(at(0), ellChain(b, 2850, 6150));
}

TEST_F(PresetCallouts, QuadraticRoots) {
    const struct {
        double a, b, c;
        int kind;
        double r1, r2;
    } cases[] = {
        {1, -3, 2, 0, 2, 1},      {1, 2, 1, 1, -1, 0}, {0, 2, -4, 2, 2, 0},
        {1, 0, 1, 3, 0, 0},       {0, 0, 5, 3, 0, 0},  // neither quadratic nor linear: no root, no division
        {0.00001, 0, 5, 3, 0, 0},
    };
    for (const auto& c : cases) {
        double r1 = -7, r2 = -7;
        int kind = -1;
        get_quad_roots(c.a, c.b, c.c, &r1, &r2, &kind);
        EXPECT_EQ(kind, c.kind) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(r1, c.r1);
        EXPECT_DOUBLE_EQ(r2, c.r2);
    }
}

TEST_F(PresetCallouts, CloudBubblesLieBetweenTheBodyAndTheTip) {
    call(getCloudCalloutPath, 107, 2000, 1000, 30000, -5000);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < 4; ++i) EXPECT_GT(list[i].npts, 0) << i;
    // The corners are left as the large bubble's box: outside the body towards the tip.
    const GPoint c{(box[0].x + box[2].x) / 2, (box[0].y + box[2].y) / 2};
    EXPECT_GT(c.x, 1000);
    EXPECT_LT(c.y, 500);
}

// Tips with no finite slope: level (on the horizontal centre line), upright (straight above
// or below the centre) and at the centre; each takes the limit as the tip moves off the line.
TEST_F(PresetCallouts, CloudTipsWithoutASlopeStayFinite) {
    const struct {
        int a1, a2;
        int minX, maxX, minY, maxY;  // where the large bubble's centre lies
    } cases[] = {
        {32400, 10800, 2001, 2999, 500, 500},    // right, level: between the edge and the tip
        {-10800, 10800, -999, -1, 500, 500},     // left, level
        {10800, -10800, 1000, 1000, -499, -1},   // above, upright
        {10800, 32400, 1000, 1000, 1001, 1499},  // below, upright
        {10800, 10800, 0, 2000, 0, 1000},        // at the centre
    };
    for (const auto& c : cases) {
        call(getCloudCalloutPath, 107, 2000, 1000, c.a1, c.a2);
        ASSERT_EQ(n, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_GT(list[i].npts, 0) << c.a1 << " " << c.a2 << " " << i;
            EXPECT_TRUE(finite(at(i))) << c.a1 << " " << c.a2 << " " << i;
        }
        const GPoint m{(box[0].x + box[2].x) / 2, (box[0].y + box[2].y) / 2};
        EXPECT_GE(m.x, c.minX) << c.a1 << " " << c.a2;
        EXPECT_LE(m.x, c.maxX) << c.a1 << " " << c.a2;
        EXPECT_GE(m.y, c.minY) << c.a1 << " " << c.a2;
        EXPECT_LE(m.y, c.maxY) << c.a1 << " " << c.a2;
    }
}

}  // namespace
