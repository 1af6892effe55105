// Axis auto-scaling: rounding and crossing of value axes, the defaults without data, the log
// fallback and its text, stacks and cent-val stacks, bad counts and values, and label bands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "kvstandin.h"

namespace {

using charttest::slotChart;
using charttest::zeroed;

// Sets the three bits that leave both ends and the crossing of an axis to the scaling. Clearing
// one bit pins that value, as FixedEndsStayAndEqualZeroEndsWiden does.
constexpr uint32_t kAuto = AXIS_AUTO_MAX | AXIS_AUTO_MIN | AXIS_AUTO_BAS;
// Both texts are compared whole, so the line breaks, the leading spaces and the final newline are
// part of what is checked.
const char kZeroText[] = "Illegal\n Zero\n in\n LOGARITHMIC\n Chart\n";
const char kNegativeText[] = "Illegal\n Negative\n in\n LOGARITHMIC\n Chart\n";

class AutoScale : public charttest::LayoutDoc {
protected:
    // A chart of the type with an x category axis, two y axes of the kind and n series.
    BgChart* chart(int type, int yKind, int n) {
        // The counts are one x axis, two y axes, one z axis and n series. Both y axes get the same
        // kind below, so a test that wants only one of them scaled has to lower nYAxes itself.
        BgChart* c = slotChart(gfx, type, 1, 2, 1, n);
        c->flags |= 1u << CHART_NULL_KIND_SHIFT;
        c->xAxes[0].flags = kAuto | AXIS_CATEGORY;
        for (int i = 0; i < 2; ++i) c->yAxes[i].flags = kAuto | static_cast<uint32_t>(yKind);
        c->zAxes[0].flags = kAuto | AXIS_CATEGORY;
        return c;
    }
    // Gives series s of c the first y values given, one point each, and the type.
    void values(BgChart* c, int s, std::vector<double> ys, int type = BG_GROUP_LINE, int stack = 0) {
        // The series must exist already: s indexes the n slots made by chart(), with no range
        // check.
        BgGroup& g = c->groups[s];
        charttest::setType(g, type);
        g.STACK_ID = stack;
        g.nData = static_cast<int>(ys.size());
        g.DATA = zeroed<BgDatum>(gfx, ys.size());
        for (size_t i = 0; i < ys.size(); ++i) {
            // One value per point is the plain case. Tests that need several values, or a bad
            // count, change nY and the other Y slots after this call.
            g.DATA[i].nY = 1;
            g.DATA[i].Y[0] = ys[i];
        }
    }
};

// Each row gives the data and the expected minimum, maximum and crossing. The crossing is 0
// wherever the range contains 0 and otherwise the end nearer to 0: -80..-15 crosses at -15 and
// 30..40 at 30. In the tenth-power rows -2500000003 goes down to the next multiple of 10^7, which
// is -2510000000, while -3e9 already is such a multiple and stays.
TEST_F(AutoScale, ValueAxesRoundAndCross) {
    struct Case {
        std::vector<double> data;
        double min, max, cross;
    } cases[] = {
        {{3, 50, 97}, 0, 97, 0},
        {{-53, 120}, -60, 120, 0},
        {{-80, -20}, -80, -15, -15},
        {{37, 37}, 30, 40, 30},
        {{40}, 0, 40, 0},
        {{-37}, -40, 0, 0},
        {{0, 0}, 0, 10, 0},
        {{0.2, 0.7}, 0, 0.7, 0},
        {{10.6, 10.8}, 10.598, 10.8, 10.598},
        {{1234, 6234}, 1180, 6234, 1180},          // range 5000: unit 10
        {{1234, 26234}, 900, 26234, 900},          // range 25000: unit 100
        {{-2.5e9 - 3, 2.5e9}, -2.51e9, 2.5e9, 0},  // beyond an int: unit 10^7
        {{-3e9, 3e9}, -3e9, 3e9, 0},
    };
    for (const Case& k : cases) {
        // A new chart per row keeps the ends and flags of one row from reaching the next.
        BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_VALUE, 1);
        values(c, 0, k.data);
        EXPECT_EQ(adjustAxesMinMax(gfx, c), nullptr);
        const BgAxis& y = c->yAxes[0];
        // The tolerance is relative for large ends and absolute below 1: a maximum of 2.5e9 allows
        // a difference of 2.5, and a maximum of 0.7 allows 1e-9.
        const double eps = 1e-9 * std::max(1.0, std::fabs(k.max));
        EXPECT_NEAR(y.MIN_VALUE, k.min, eps) << k.data.front() << ".." << k.data.back();
        EXPECT_NEAR(y.MAX_VALUE, k.max, eps) << k.data.front() << ".." << k.data.back();
        EXPECT_NEAR(y.BAS_VALUE, k.cross, eps) << k.data.front() << ".." << k.data.back();
        // The pass mark may not outlive a scaling run, since a series that still carried it could
        // be passed over later.
        EXPECT_EQ(c->groups[0].flags & GROUP_PASS_MARK, 0u);
    }
}

TEST_F(AutoScale, FixedEndsStayAndEqualZeroEndsWiden) {
    BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_VALUE, 1);
    values(c, 0, {3, 97});
    BgAxis& y = c->yAxes[0];
    // Only the maximum stays automatic here. The fixed minimum of 2.5 must come back exactly,
    // without the rounding an automatic end gets.
    y.flags &= ~(AXIS_AUTO_MIN | AXIS_AUTO_BAS);
    y.MIN_VALUE = 2.5;
    y.BAS_VALUE = 7;
    adjustAxesMinMax(gfx, c);
    EXPECT_EQ(y.MIN_VALUE, 2.5);
    EXPECT_EQ(y.MAX_VALUE, 97);
    EXPECT_EQ(y.BAS_VALUE, 7);
    y.flags &= ~AXIS_AUTO_MAX;
    // With both ends fixed at 0 the axis would have no length, so even fixed ends give way here
    // and become 0..10, as the automatic row {0, 0} does.
    y.MIN_VALUE = y.MAX_VALUE = 0;
    adjustAxesMinMax(gfx, c);
    EXPECT_EQ(y.MIN_VALUE, 0);
    EXPECT_EQ(y.MAX_VALUE, 10);
}

// Without data a value axis falls back to 0..1 and a log axis to 1..10. The log axis keeps its
// kind and gives no text, because there is no zero or negative value to object to. Four labels put
// the category axis at 0..3, the indexes of the first and last label.
TEST_F(AutoScale, WithoutSeries) {
    BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_VALUE, 0);
    c->yAxes[1].flags = kAuto | AXIS_LOG;
    c->xAxes[0].nLabels = 4;
    EXPECT_EQ(adjustAxesMinMax(gfx, c), nullptr);
    EXPECT_EQ(c->yAxes[0].MIN_VALUE, 0);
    EXPECT_EQ(c->yAxes[0].MAX_VALUE, 1);
    EXPECT_EQ(c->yAxes[1].MIN_VALUE, 1);
    EXPECT_EQ(c->yAxes[1].MAX_VALUE, 10);
    EXPECT_EQ(c->yAxes[1].flags & AXIS_KIND_MASK, uint32_t(AXIS_LOG));
    EXPECT_EQ(c->xAxes[0].MIN_VALUE, 0);
    EXPECT_EQ(c->xAxes[0].MAX_VALUE, 3);
    EXPECT_EQ(c->xAxes[0].BAS_VALUE, 0);
    // The count scaling has its own default range.
    cntAxisMinMax(gfx, c, 1, 0, &c->yAxes[0]);
    // The direct call replaces the 0..1 that the value scaling had left on this same axis.
    EXPECT_EQ(c->yAxes[0].MIN_VALUE, 0);
    EXPECT_EQ(c->yAxes[0].MAX_VALUE, 100);
}

TEST_F(AutoScale, AnAxisWithoutSeriesTakesThoseOfSeriesZerosAxis) {
    BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_VALUE, 1);
    values(c, 0, {3, 97});
    c->groups[0].Y_AXIS = 0;
    adjustAxesMinMax(gfx, c);
    // No series names axis 1, so these ends can only come from the series on axis 0.
    EXPECT_EQ(c->yAxes[1].MIN_VALUE, 0);
    EXPECT_EQ(c->yAxes[1].MAX_VALUE, 97);
}

TEST_F(AutoScale, ALogAxisOverZeroIsDrawnLinearUntilItsDataArePositive) {
    BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_LOG, 1);
    // A second log axis without series would be scaled from the same data and could give a text of
    // its own, so the chart keeps just one y axis.
    c->nYAxes = 1;
    values(c, 0, {0, 50});
    BgAxis& y = c->yAxes[0];
    char* t = adjustAxesMinMax(gfx, c);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, kZeroText);
    gfree(gfx, t);
    // The fallback kind is stored in the axis flags and so survives the run. The next run has to
    // recognise it and try the log scale again.
    EXPECT_EQ(y.flags & AXIS_KIND_MASK, uint32_t(AXIS_LOG_AS_VALUE));
    EXPECT_EQ(y.MIN_VALUE, 0);
    EXPECT_EQ(y.MAX_VALUE, 50);

    c->groups[0].DATA[0].Y[0] = 2;
    EXPECT_EQ(adjustAxesMinMax(gfx, c), nullptr);
    EXPECT_EQ(y.flags & AXIS_KIND_MASK, uint32_t(AXIS_LOG));
    // The return to the log scale settles over two runs. The first restores the kind and leaves
    // the minimum at 2 less 1 %, which is 1.98; the second brings it down to 1.
    EXPECT_DOUBLE_EQ(y.MIN_VALUE, 1.98);
    EXPECT_EQ(adjustAxesMinMax(gfx, c), nullptr);
    EXPECT_EQ(y.MIN_VALUE, 1);
    EXPECT_EQ(y.MAX_VALUE, 50);
}

TEST_F(AutoScale, TheLastLogTextIsKept) {
    BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_LOG, 2);
    values(c, 0, {0, 5});
    values(c, 1, {-5, 5});
    // Each log axis now has its own bad series: zero data on axis 0, negative data on axis 1. Axis
    // 1 is scaled later, so its text is the one returned.
    c->groups[1].Y_AXIS = 1;
    char* t = adjustAxesMinMax(gfx, c);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, kNegativeText);
    EXPECT_EQ(c->yAxes[0].flags & AXIS_KIND_MASK, uint32_t(AXIS_LOG_AS_VALUE));
    EXPECT_EQ(c->yAxes[1].MIN_VALUE, -6);  // scaled as a value axis: the step of 2 below -5
    gfree(gfx, t);
}

// Positive and negative sizes pile up separately from 0, and the extent covers the running sums:
// {-5, -3} reaches -5 and then -8, giving -8..-5. The total adds absolute sizes, so {10, -4} gives
// 14. Strata stack the absolute sizes too: {4, -6} reaches 4 and then 10. The cent-val row totals
// 100, so its shares equal its values: 30 + 50 = 80 upwards and -20 downwards.
TEST_F(AutoScale, StacksAreSummedAndTheirTotalsWritten) {
    struct Case {
        int chartType, seriesType;
        std::vector<double> stack;
        double lo, hi, total;
    } cases[] = {
        {BG_CHART_CAT_VAL, BG_GROUP_STACKED_BAR, {10, -4}, -4, 10, 14},
        {BG_CHART_CAT_VAL, BG_GROUP_STACKED_BAR, {-5, -3}, -8, -5, 8},
        {BG_CHART_CAT_VAL, BG_GROUP_PERCENTAGE_BAR, {0, 0}, 0, 0, 0},
        {BG_CHART_STRATA, BG_GROUP_STACKED_STRATA, {4, -6}, 4, 10, 10},  // strata stack sizes
        {BG_CHART_CENT_VAL, BG_GROUP_PERCENTAGE_BAR, {30, 50, -20}, -20, 80, 100},
        {BG_CHART_CENT_VAL, BG_GROUP_PERCENTAGE_BAR, {0, 0}, 0, 0, 0},  // no total: no shares
    };
    for (const Case& k : cases) {
        const int n = static_cast<int>(k.stack.size());
        BgChart* c = chart(k.chartType, AXIS_VALUE, n);
        for (int s = 0; s < n; ++s) values(c, s, {k.stack[s]}, k.seriesType, 1);
        double lo = 0, hi = 0;
        ASSERT_EQ(extractYMinMax(gfx, c, 0, &lo, &hi), 1);
        EXPECT_EQ(lo, k.lo) << k.chartType << " " << k.stack[0];
        EXPECT_EQ(hi, k.hi) << k.chartType << " " << k.stack[0];
        // Only series 0 was asked for, yet the total must be written to the point of every series
        // in the stack.
        for (int s = 0; s < n; ++s) EXPECT_EQ(c->groups[s].DATA[0].stackTotal, k.total) << s;
    }
}

TEST_F(AutoScale, AStackIsTakenOnceAlongX) {
    BgChart* c = chart(BG_CHART_VAL_VAL, AXIS_VALUE, 3);
    c->xAxes[0].flags = kAuto | AXIS_VALUE;
    for (int s = 0; s < 3; ++s) {
        // Series 2 has the same stack id as the bars but is a line, so its 5 must not be added to
        // their 30 + 30.
        values(c, s, {0}, s < 2 ? BG_GROUP_STACKED_BAR : BG_GROUP_LINE, 1);
        c->groups[s].DATA[0].nX = 1;
        c->groups[s].DATA[0].X[0] = s < 2 ? 30 : 5;
    }
    double lo = 0, hi = 0;
    EXPECT_EQ(extractXMinMax(gfx, c, 0, &lo, &hi), 1);
    EXPECT_EQ(lo, 30);
    EXPECT_EQ(hi, 60);
    EXPECT_EQ(extractXMinMax(gfx, c, 1, &lo, &hi), 0);  // taken with series 0
    EXPECT_EQ(extractXMinMax(gfx, c, 2, &lo, &hi), 1);
    EXPECT_EQ(hi, 5);
    // The direct calls above have already taken the stack. Reaching 60 again shows that a full run
    // does not depend on what they left behind, and the marks must be clear afterwards.
    adjustAxesMinMax(gfx, c);
    EXPECT_EQ(c->xAxes[0].MAX_VALUE, 60);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(c->groups[s].flags & GROUP_PASS_MARK, 0u);
}

TEST_F(AutoScale, BadCountsAndValuesTakeNoPart) {
    BgChart* c = chart(BG_CHART_CAT_VAL, AXIS_VALUE, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Points 0 and 2 hold values that are not finite and must be skipped, which leaves 20 and 30
    // to set the extent.
    values(c, 0, {nan, 20, HUGE_VAL, 30});
    BgDatum* d = c->groups[0].DATA;
    d[1].nY = 99;  // five values at most: offsets 1 to 4 from the first
    // With the count held to five, point 1 runs from 20 to 20 + 40 = 60. The infinite offset in
    // slot 3 is ignored, and the unset offsets add 0.
    d[1].Y[4] = 40;
    d[1].Y[3] = -HUGE_VAL;
    double lo = 0, hi = 0;
    ASSERT_EQ(extractYMinMax(gfx, c, 0, &lo, &hi), 1);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 60);
    // A count below 0 is no value: the point stands at 0, as a point without values does.
    d[3].nY = -3;
    // This value would dominate the extent if it were read. A minimum of 0 shows that it is not.
    d[3].Y[0] = -1e6;
    ASSERT_EQ(extractYMinMax(gfx, c, 0, &lo, &hi), 1);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 60);
}

TEST_F(AutoScale, LabelBandsOfFloatingAxes) {
    BgChart* c = chart(BG_CHART_VAL_VAL, AXIS_VALUE, 1);
    // These data put y at 0..50, so an x axis placed at 0 lies on the edge of the body and one at
    // 25 lies inside it.
    values(c, 0, {0, 50});
    BgAxis& x = c->xAxes[0];
    struct Case {
        uint32_t flags;
        double at;
        bool notInBody;
    } cases[] = {
        {uint32_t(AXIS_VALUE) | 2u << AXIS_POSITION_SHIFT | AXIS_TIGHT_LABEL | AXIS_TIGHT_TIKS, 0,
         false},  // at y's min
        {uint32_t(AXIS_VALUE) | 2u << AXIS_POSITION_SHIFT | AXIS_TIGHT_LABEL | AXIS_TIGHT_TIKS, 25,
         true},                                                         // inside
        {uint32_t(AXIS_VALUE) | 2u << AXIS_POSITION_SHIFT, 25, false},  // its labels stay on the edge
        {uint32_t(AXIS_VALUE), 25, false},
        {uint32_t(AXIS_VALUE) | AXIS_HIDDEN, 0, true},
        {uint32_t(AXIS_CATEGORY) | 2u << AXIS_POSITION_SHIFT | AXIS_TIGHT_LABEL | AXIS_TIGHT_TIKS, 0,
         true},  // nothing to show
    };
    for (const Case& k : cases) {
        // Assigning the whole word also drops the AXIS_NO_ROOM bit left by the previous row.
        x.flags = kAuto | k.flags;
        x.VALUE = k.at;
        adjustAxesMinMax(gfx, c);
        // The rows placed at 0 mean the edge of the body only while y starts at 0, so a different
        // minimum stops the test here.
        ASSERT_EQ(c->yAxes[0].MIN_VALUE, 0);
        EXPECT_EQ((x.flags & AXIS_NO_ROOM) != 0, k.notInBody) << k.flags << " at " << k.at;
    }
}

}  // namespace
