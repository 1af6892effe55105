// Tick layout: rounded steps anchored at the crossing, fixed counts, one-interval axes, log
// decades, tick offsets by type, side and slope, and tick marks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/object_testing.h"
#include "edit/edit.h"
#include "kvstandin.h"

namespace {

constexpr uint32_t kAutoAll =
    AXIS_AUTO_MAX | AXIS_AUTO_MIN | AXIS_AUTO_BAS | AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS;

// Tick sizes and counts start at zero, so a test with a fixed count must set nMajor itself. With
// the default flags the layout is free to move the ends.
BgAxis axis(double lo, double hi, double cross, uint32_t flags = kAutoAll) {
    BgAxis a{};
    a.flags = uint32_t(AXIS_VALUE) | flags;
    a.MIN_VALUE = lo;
    a.MAX_VALUE = hi;
    a.BAS_VALUE = cross;
    return a;
}

TEST(TickLayout, RoundedStepsAnchoredAtTheCrossing) {
    BgAxis a = axis(0, 100, 0);
    // The length gives 8 intervals and a raw step of 12.5, which rounds to 20, so five intervals
    // suffice. The graphics context and chart may be null because the function does not read them.
    EXPECT_EQ(extractAxisTikInfo(nullptr, nullptr, &a, 4001), 0);
    EXPECT_EQ(a.nMajor, 5);
    EXPECT_EQ(a.majorStep, 20);
    EXPECT_DOUBLE_EQ(a.majorSpacing, 800.2);
    EXPECT_EQ(a.nMinor, 6);
    EXPECT_DOUBLE_EQ(a.minorSpacing, 800.2 / 6);
    EXPECT_EQ(a.firstTickOffset, 0);
    EXPECT_EQ(a.MAX_VALUE, 100);

    // Fixed ends: the grid 3, 23, .. 103 reaches past the top.
    const uint32_t fixedEnds = AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS;
    a = axis(3, 97, 3, fixedEnds);
    EXPECT_EQ(extractAxisTikInfo(nullptr, nullptr, &a, 4001), 3);
    EXPECT_EQ(a.nMajor, 5);
    // The grid spans 100 while the axis shows 94, so five intervals together are longer than the
    // axis by that ratio.
    EXPECT_DOUBLE_EQ(a.majorSpacing, 4001 * (100.0 / 94) / 5);
    EXPECT_EQ(a.MAX_VALUE, 97);

    // A crossing outside the range anchors at the nearer end; fixed ends off that grid give
    // a first tick below min.
    a = axis(3, 97, 200, fixedEnds);
    // Anchored at 97, steps of 20 go down through 17 to -3, the first tick not above the minimum
    // of 3.
    EXPECT_EQ(extractAxisTikInfo(nullptr, nullptr, &a, 4001), -3);
    EXPECT_LT(a.firstTickOffset, 0);
    // The first tick lies 6 below the minimum, which is 6 / 20 of a major interval before the
    // start of the axis.
    EXPECT_DOUBLE_EQ(a.firstTickOffset, a.majorSpacing * -6 / 20);
    a = axis(0, 100, -50);
    EXPECT_EQ(extractAxisTikInfo(nullptr, nullptr, &a, 4001), 0);
    EXPECT_EQ(a.majorStep, 20);

    // Raw steps 25, 25.1 and 76 (eight intervals of 4000 units): the first factor not below.
    struct {
        // A raw step equal to a factor keeps it, so 25 stays 25, while 25.1 moves on to 30; 76 is
        // past the factor 7.5 and becomes 100.
        double top, step;
    } steps[] = {{200, 25}, {200.8, 30}, {608, 100}};
    for (const auto& k : steps) {
        a = axis(0, k.top, 0);
        extractAxisTikInfo(nullptr, nullptr, &a, 4000);
        EXPECT_DOUBLE_EQ(a.majorStep, k.step) << k.top;
    }
}

TEST(TickLayout, OneIntervalAndWholeUnitAxes) {
    // In the last case the span is not above 1, so it misses the whole-unit path despite its
    // length. The raw step 0.1125 rounds to 0.2, five steps reach 1.0, and the maximum moves
    // there, leaving a spacing of 800.
    struct Case {
        double lo, hi, length;
        int nMajor;
        double step, spacing, top;
    } cases[] = {
        {5, 5, 4000, 1, 0.0, 4000, 5},        // no span
        {0, 100, 400, 1, 0.0, 400, 100},      // under half an inch
        {0, 3, 4000, 3, 1.0, 4000 / 3.0, 3},  // a half inch per unit: whole units, ends kept
        {0, 0.9, 4000, 5, 0.2, 4000 * (1.0 / 0.9) / 5 * 0.9, 1.0},  // the rounded path
    };
    for (const Case& k : cases) {
        // The crossing is the minimum itself, so the grid starts on it and the first offset is
        // zero in every case.
        BgAxis a = axis(k.lo, k.hi, k.lo);
        extractAxisTikInfo(nullptr, nullptr, &a, k.length);
        EXPECT_EQ(a.nMajor, k.nMajor) << k.hi << " over " << k.length;
        EXPECT_DOUBLE_EQ(a.majorStep, k.step) << k.hi << " over " << k.length;
        EXPECT_DOUBLE_EQ(a.majorSpacing, k.spacing) << k.hi << " over " << k.length;
        EXPECT_DOUBLE_EQ(a.MAX_VALUE, k.top) << k.hi << " over " << k.length;
        EXPECT_EQ(a.firstTickOffset, 0);
    }
}

TEST(TickLayout, FixedCounts) {
    // An automatic crossing with a fixed count drops the given 50 and moves to the minimum, so the
    // four steps start at 0.
    BgAxis a = axis(0, 100, 50, AXIS_AUTO_BAS);
    a.nMajor = 4;
    EXPECT_EQ(extractAxisTikInfo(nullptr, nullptr, &a, 4000), 0);
    EXPECT_EQ(a.BAS_VALUE, 0);
    EXPECT_EQ(a.nMajor, 4);
    EXPECT_EQ(a.majorStep, 25);
    EXPECT_EQ(a.majorSpacing, 1000);
    // A count from a macro below 1 is one interval; above the tick limit it is cut.
    for (int bad : {0, -7}) {
        a = axis(0, 100, 50, AXIS_AUTO_BAS);
        a.nMajor = bad;
        extractAxisTikInfo(nullptr, nullptr, &a, 4000);
        EXPECT_EQ(a.nMajor, 1);
        EXPECT_EQ(a.majorStep, 100);
    }
    a = axis(0, 100, 50, 0);
    // The count is cut to the limit and then shared between the two sides of the crossing. The
    // bound allows one more, for a step added when rounding leaves an end short.
    a.nMajor = 1 << 30;
    extractAxisTikInfo(nullptr, nullptr, &a, 4000);
    EXPECT_LE(a.nMajor, BG_MAX_TICKS + 1);
    // Unrounded steps about a fixed crossing; a fixed count over no range keeps its count.
    a = axis(0, 90, 30, 0);
    a.nMajor = 3;
    extractAxisTikInfo(nullptr, nullptr, &a, 3000);
    EXPECT_EQ(a.nMajor, 3);
    EXPECT_EQ(a.majorStep, 30);
    // The ticks share one value, hence the step of 0, but still divide the length: 3000 / 2 =
    // 1500.
    a = axis(5, 5, 5, 0);
    a.nMajor = 2;
    extractAxisTikInfo(nullptr, nullptr, &a, 3000);
    EXPECT_EQ(a.nMajor, 2);
    EXPECT_EQ(a.majorStep, 0);
    EXPECT_EQ(a.majorSpacing, 1500);
}

TEST(TickLayout, LogDecades) {
    // The decades column is what the length is divided by: the count less the missing parts of the
    // end decades. A top of 500 lacks 1 - log10(5), and a bottom of 20 lacks log10(2). With a
    // fixed count of 1, a partial top decade is still added, giving 2.
    struct Case {
        double lo, hi;
        bool autoStep;
        int nMajor, count;
        double decades;
    } cases[] = {
        {1, 1000, true, 0, 3, 3},
        {1, 500, true, 0, 3, 3 - (1 - std::log10(5.0))},
        {1, 1000, false, 1, 1, 1},
        {1, 500, false, 1, 2, 2 - (1 - std::log10(5.0))},
        {20, 1000, true, 0, 2, 2 - std::log10(2.0)},
    };
    for (const Case& k : cases) {
        BgAxis a = axis(k.lo, k.hi, k.lo, k.autoStep ? kAutoAll : 0);
        a.flags = (a.flags & ~AXIS_KIND_MASK) | AXIS_LOG;
        a.nMajor = k.nMajor;
        int count = 0;
        double spacing = 0;
        // The results come back only through the two outputs; the axis keeps its own count and
        // spacing.
        extractLogAxisTikInfo(nullptr, nullptr, &a, 3000, &count, &spacing);
        EXPECT_EQ(count, k.count) << k.lo << ".." << k.hi;
        EXPECT_NEAR(spacing, 3000 / k.decades, 1e-9) << k.lo << ".." << k.hi;
    }
}

// Unlike the tests above, these need a real graphics context and chart: tick marks are objects
// made in the context, and the offsets of a vertical axis depend on the chart's view.
class TickMarks : public charttest::LayoutDoc {
protected:
    void SetUp() override {
        LayoutDoc::SetUp();
        gfx->event.flags |= GEV_EXTEND;
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    }
    BgChart* chart = nullptr;
};

TEST_F(TickMarks, OffsetsBySideAndSlope) {
    BgAxis a{};
    a.MAJOR_TIK_SIZE = 50;
    a.MINOR_TIK_SIZE = 20;
    // Types are 0 for none, 1 inside, 2 outside and 3 both. The whole flag word is replaced, so
    // the position has to be given each time.
    auto types = [&](int major, int minor, int pos) {
        a.flags = static_cast<uint32_t>(major) << AXIS_MAJOR_TIK_TYPE_SHIFT |
                  static_cast<uint32_t>(minor) << AXIS_MINOR_TIK_TYPE_SHIFT |
                  static_cast<uint32_t>(pos) << AXIS_POSITION_SHIFT;
    };
    int mj[4], mn[4];
    // The offsets are {dx1, dy1, dx2, dy2}. Major ticks cross the line and fill both ends; minor
    // ticks are inside only, so their second end stays zero. The two steep cases sit on either
    // side of the bound: 300 is above 2 * 100 but not above 2 * 200.
    struct Case {
        bool vertical, left;
        int pos, dy, dx;
        int major[4], minor[4];
    } cases[] = {
        {true, false, 0, 0, 0, {50, 0, -50, 0}, {20, 0, 0, 0}},  // primary: inside to the right
        {true, false, 1, 0, 0, {-50, 0, 50, 0}, {-20, 0, 0, 0}},
        {true, true, 1, 0, 0, {50, 0, -50, 0}, {20, 0, 0, 0}},  // secondary seen from the left
        {true, true, 2, 0, 0, {-50, 0, 50, 0}, {-20, 0, 0, 0}},
        {false, false, 0, 1, 4000, {0, -50, 0, 50}, {0, -20, 0, 0}},  // primary: inside upward
        {false, false, 1, 1, 4000, {0, 50, 0, -50}, {0, 20, 0, 0}},
        {false, false, 0, 300, 100, {-50, 0, 50, 0}, {-20, 0, 0, 0}},  // steep: on x
        {false, false, 0, 300, 200, {0, -50, 0, 50}, {0, -20, 0, 0}},
    };
    for (const Case& k : cases) {
        types(3, 1, k.pos);
        // Both are set for each case because the left view needs a 3-D chart and a yaw together.
        chart->threeD = k.left;
        chart->yaw = k.left ? 30 : 0;
        if (k.vertical)
            get_v_tik_size(gfx, chart, &a, k.dy, k.dx, mj, mn);
        else
            get_h_tik_size(gfx, chart, &a, k.dy, k.dx, mj, mn);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(mj[i], k.major[i]) << k.vertical << k.left << k.pos << k.dy << " major " << i;
            EXPECT_EQ(mn[i], k.minor[i]) << k.vertical << k.left << k.pos << k.dy << " minor " << i;
        }
    }
    // The last case left the chart in its front view, so the outside of a primary axis is to the
    // left and the minor tick ends at -20.
    types(0, 2, 0);
    get_v_tik_size(gfx, chart, &a, 0, 0, mj, mn);
    EXPECT_EQ(mj[0], 0);
    EXPECT_EQ(mj[2], 0);
    EXPECT_EQ(mn[2], -20);
}

TEST_F(TickMarks, ATickIsALineOfTheAxisSet) {
    BgAxis a{};
    a.lineAttr.lineWeight = 3;
    a.tikAttr.lineWeight = 9;
    thing* group = makePrim(gfx, GROUP);
    GroupData* g = tData<GroupData>(group);
    // Both ends coincide, so nothing may join the group.
    createTik(gfx, &a, group, 100, 200, 100, 200);
    EXPECT_EQ(g->nitems, 0);
    createTik(gfx, &a, group, 100, 200, 150, 200);
    // Set between the two calls: the first tick has already taken the line's weight of 3, and the
    // second takes the tick weight of 9.
    a.flags |= AXIS_USE_TIK_ATTRIBUTES;
    createTik(gfx, &a, group, 100, 200, 100, 260);
    ASSERT_EQ(g->nitems, 2);
    thing* t = g->items[0];
    EXPECT_EQ(t->type, LINE);
    EXPECT_TRUE(t->flags & CHARTPART);
    ASSERT_EQ(t->npaths, 1);
    ASSERT_EQ(t->paths[0].npts, 2);
    EXPECT_EQ(t->paths[0].pts[1].x, 150);
    EXPECT_EQ(t->box.x0, 100);
    EXPECT_EQ(t->box.x1, 150);
    EXPECT_EQ(t->attr.lineWeight, 3);
    EXPECT_EQ(g->items[1]->attr.lineWeight, 9);
    // The group was made here and put into no parent, so the test disposes of it itself.
    disposeThing(gfx, group, 1);
}

}  // namespace
