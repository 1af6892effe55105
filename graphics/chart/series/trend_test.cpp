// Trend series in both chart classes: the fitted values drawn at the series' own points, runs
// broken at gaps and smoothed, labels of trend values, the points given back, and the failures
// that lose the chart: values the trend cannot take, and a trend with nothing to draw.
#include "chart/series/trend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/series/series.h"
#include "chart/series/valval_testing.h"
#include "kvstandin.h"

namespace {

using vvtest::pointsOf;
using vvtest::Pt;
using vvtest::str;

enum { P = BG_DATUM_PLOT, S = BG_DATUM_SPAN, G = BG_DATUM_GAP, N = BG_DATUM_NULL };

class TrendSeries : public vvtest::SeriesChart {
protected:
    BgGroup& trend(int k, int kind, int order, const std::vector<Pt>& pts) {
        BgGroup& g = series(k, BG_GROUP_TRENDLINE, pts);
        g.TREND.TYPE = kind;
        g.TREND.T_ORDER = order;
        return g;
    }
    BgGroup& trendYs(int k, int kind, int order, const std::vector<double>& y,
                     const std::vector<int>& kinds = {}) {
        BgGroup& g = ys(k, BG_GROUP_TRENDLINE, y, kinds);
        g.TREND.TYPE = kind;
        g.TREND.T_ORDER = order;
        return g;
    }
    int curve(int k) {
        return chChartType(chart) == BG_CHART_VAL_VAL ? createDataTrendCurve_ValVal(gfx, chart, nullptr, k)
                                                      : createDataTrendCurve_CatVal(gfx, chart, k);
    }
    // The vertices of the series' polylines, each within a unit of the expected (fits are not
    // exact in the last bit).
    void expectLines(int k, const std::vector<std::vector<GPoint>>& want) {
        ASSERT_EQ(count(CHPOS_DATAGRP, k), static_cast<int>(want.size()))
            << str(pointsOf(child(CHPOS_DATAGRP, k, 0)));
        for (size_t i = 0; i < want.size(); ++i) {
            const std::vector<GPoint> got = pointsOf(child(CHPOS_DATAGRP, k, static_cast<int>(i)));
            bool same = got.size() == want[i].size();
            for (size_t j = 0; same && j < got.size(); ++j)
                same = std::abs(got[j].x - want[i][j].x) <= 1 && std::abs(got[j].y - want[i][j].y) <= 1;
            EXPECT_TRUE(same) << "run " << i << ": " << str(got) << " wanted " << str(want[i]);
        }
    }
};

TEST_F(TrendSeries, MovingAveragesStayStraightAndGiveTheirKindsBack) {
    make(1, BG_CHART_CAT_VAL);
    BgGroup& g = trendYs(0, BG_TREND_MOVING_AVG, 3, {10, 20, 30, 40, 50, 60});
    EXPECT_EQ(curve(0), 0);
    // Points 2 to 5 at the means of the windows 0-2 .. 3-5, at the centres of their categories.
    EXPECT_EQ(lines(0), std::vector<std::string>{"(2500,7999)(3500,6999)(4500,5999)(5500,4999)"});
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->paths[0].nctl, 0);
    EXPECT_FALSE(slot(CHPOS_DATAGRP, 0)->flags & CHDATAGROUP);  // not in a category-value chart
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g.DATA[i].flags & DATUM_DISPLAY_TYPE_MASK, uint32_t{P}) << i;
        EXPECT_EQ(g.DATA[i].Y[0], 10.0 * (i + 1)) << i;
    }
    EXPECT_TRUE(g.flags & GROUP_PASS_MARK);

    // A null point, where the chart draws nulls as gaps: before the first drawn point it is passed
    // over; after it, an average is drawn there all the same. Other trends follow the null kind.
    struct {
        int kind, order;
        std::vector<double> y;
        std::vector<int> kinds;
        std::vector<std::string> lines;
    } cases[] = {
        {BG_TREND_MOVING_AVG, 2, {10, 20, 30, 40}, {P, N, P, P}, {"(2500,6999)(3500,6499)"}},
        {BG_TREND_MOVING_AVG,
         2,
         {10, 20, 30, 40, 50},
         {P, P, P, N, P},
         {"(1500,8499)(2500,7499)(3500,6999)(4500,4999)"}},
        {BG_TREND_LINEAR,
         0,
         {10, 20, 30, 40, 50},
         {P, P, P, N, P},
         {"(500,8999)(1500,7999)(2500,6999)", "(4500,4999)"}},
    };
    for (const auto& c : cases) {
        make(1, BG_CHART_CAT_VAL);
        chart->flags |= uint32_t{G} << CHART_NULL_KIND_SHIFT;
        trendYs(0, c.kind, c.order, c.y, c.kinds);
        EXPECT_EQ(curve(0), 0);
        if (c.kind == BG_TREND_LINEAR) {
            ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2);
            expectLines(0, {{{500, 8999}, {1500, 7999}, {2500, 6999}}, {{4500, 4999}}});
        } else {
            EXPECT_EQ(lines(0), c.lines);
        }
    }
}

TEST_F(TrendSeries, GapsSplitTheTrendAndEachRunIsSmoothed) {
    make(1, BG_CHART_CAT_VAL);
    trendYs(0, BG_TREND_LINEAR, 0, {5, 10, 15, 0, 25, 30, 35, 0, 45, 50}, {P, P, P, G, P, S, P, G, P, P});
    EXPECT_EQ(curve(0), 0);
    expectLines(0, {{{500, 9499}, {1500, 8999}, {2500, 8499}},
                    {{4500, 7499}, {6500, 6499}},  // across the span
                    {{8500, 5499}, {9500, 4999}}});
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->paths[0].nctl, 4);
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 1)->paths[0].nctl, 0);  // two points stay straight
    // A trend that ends on a gap keeps only the runs with points.
    make(1, BG_CHART_CAT_VAL);
    trendYs(0, BG_TREND_LINEAR, 0, {10, 20, 30, 0}, {P, P, P, G});
    curve(0);
    EXPECT_EQ(count(CHPOS_DATAGRP, 0), 1);
}

TEST_F(TrendSeries, ValuesOffTheAxisBreakACategoryLineButNotAValueLine) {
    // y = 40x - 30 over x 1..4 reaches 130, above the axis's 100.
    make(1, BG_CHART_CAT_VAL);
    trendYs(0, BG_TREND_LINEAR, 0, {10, 50, 90, 130});
    EXPECT_EQ(curve(0), 0);
    expectLines(0, {{{500, 8999}, {1500, 4999}, {2500, 999}}});
    make(1);
    trend(0, BG_TREND_LINEAR, 0, {{1, 10}, {2, 50}, {3, 90}, {4, 130}});
    EXPECT_EQ(curve(0), 0);
    expectLines(0, {{{100, 8999}, {200, 4999}, {300, 999}, {400, 0}}});  // held at the body's edge
    EXPECT_TRUE(slot(CHPOS_DATAGRP, 0)->flags & CHDATAGROUP);

    // Horizontal: the first drawn point stands at its own category, after the gaps before it.
    make(1, BG_CHART_CAT_VAL, true);
    trendYs(0, BG_TREND_LINEAR, 0, {0, 0, 30, 40}, {G, G, P, P});
    EXPECT_EQ(curve(0), 0);
    expectLines(0, {{{3000, 7499}, {4000, 6499}}});

    // Every trend value outside the axis: nothing to draw, which the curve builder fails.
    make(1, BG_CHART_CAT_VAL);
    trendYs(0, BG_TREND_LINEAR, 0, {200, 300});
    EXPECT_EQ(curve(0), BG_BUILD_TREND_FAILED);
    EXPECT_TRUE(allSlotsEmpty());
}

TEST_F(TrendSeries, ATrendValueThatIsNoNumberBreaksTheLine) {
    // The windows over the value that is no number average to no number. The text would hand
    // it to the mapping, which can only put it at the axis's start: a vertex at a value the
    // point has not. It breaks the line as a gap does.
    make(1, BG_CHART_CAT_VAL);
    trendYs(0, BG_TREND_MOVING_AVG, 2, {10, 20, std::nan(""), 40, 50, 60});
    EXPECT_EQ(curve(0), 0);
    expectLines(0, {{{1500, 8499}}, {{4500, 5499}, {5500, 4499}}});
}

TEST_F(TrendSeries, ValueValuePointsAreSortedForTheDrawingAndGivenBack) {
    make(1);
    BgGroup& g = trend(0, BG_TREND_LINEAR, 0, {{3, 30}, {1, 10}, {2, 20}});
    EXPECT_EQ(curve(0), 0);
    expectLines(0, {{{100, 8999}, {200, 7999}, {300, 6999}}});
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->paths[0].nctl, 4);
    const double x[] = {3, 1, 2}, y[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.DATA[i].X[0], x[i]);
        EXPECT_EQ(g.DATA[i].Y[0], y[i]);
    }
}

TEST_F(TrendSeries, LabelsShowTrendValues) {
    struct {
        std::vector<double> y;
        double base;
    } cases[] = {{{10, 20, 30}, 30.0}, {{-10, -20, -30}, 0.0}};
    for (const auto& c : cases) {
        make(1, BG_CHART_CAT_VAL);
        chart->yAxes[0].MIN_VALUE = -100;
        BgGroup& g = trendYs(0, BG_TREND_LINEAR, 0, c.y);
        g.LABEL_X_OFFSET = 10;
        labels(g, BG_LABEL_PERCENT, 0);
        EXPECT_EQ(curve(0), 0);
        ASSERT_EQ(count(CHPOS_DATALAB, 0), 3);
        EXPECT_TRUE(slot(CHPOS_DATALAB, 0)->flags & CHDATALABEL);
        thing* want = create_bg_lab(gfx, 0, 0, c.base, &g.DATA[2], &g, chart);
        ASSERT_NE(want, nullptr);
        thing* label = child(CHPOS_DATALAB, 0, 2);
        EXPECT_EQ(textOf(label), textOf(want)) << c.base;
        disposeThing(gfx, want, 1);
        // Its bottom 100 above the anchor, its left edge on it.
        const GPoint v = pointsOf(child(CHPOS_DATAGRP, 0, 0))[2];
        EXPECT_EQ(label->box.x0, v.x + 10);
        EXPECT_EQ(label->box.y1, v.y - 100);
    }
    make(1);
    trend(0, BG_TREND_LINEAR, 0, {{1, 10}, {2, 20}});
    EXPECT_EQ(curve(0), 0);
    EXPECT_NE(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);  // label kind 0
}

TEST_F(TrendSeries, ATrendTheValuesCannotTakeLosesTheChart) {
    for (int type : {BG_CHART_CAT_VAL, BG_CHART_VAL_VAL}) {
        make(1, type);
        BgGroup& g = trend(0, BG_TREND_POWER, 0, {{1, 0}, {2, 10}});
        const size_t before = kvs::blockCount(gfx->pid);
        EXPECT_EQ(curve(0), BG_BUILD_TREND_FAILED) << type;
        EXPECT_TRUE(allSlotsEmpty());
        EXPECT_EQ(kvs::blockCount(gfx->pid), before);
        EXPECT_EQ(g.DATA[0].Y[0], 0.0);
        EXPECT_EQ(g.DATA[1].X[0], 2.0);
        EXPECT_FALSE(g.flags & GROUP_PASS_MARK);
    }
    // The value-value data builder stops at it: the series below are not drawn.
    make(3);
    ys(0, BG_GROUP_LINE, {10, 20});
    trend(1, BG_TREND_POWER, 0, {{1, 0}, {2, 10}});
    ys(2, BG_GROUP_LINE, {10, 20});
    EXPECT_EQ(createValValData(gfx, chart), BG_BUILD_TREND_FAILED);
    EXPECT_NE(slot(CHPOS_DATAGRP, 2), nullptr);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_FALSE(chart->groups[0].flags & GROUP_PASS_MARK);
}

TEST_F(TrendSeries, NothingToDrawFailsEveryKindButTheMovingAverage) {
    // No point, only spans and gaps, or axes the chart has not: nothing is drawn or left behind,
    // and the curve builder answers 4 for every kind but the moving average, which answers 0.
    // The polynomial over no usable point prints the singular text of its decomposition; the
    // straight-line kinds, the moving average and a series that never reaches its trend print
    // nothing.
    const char* const singular = "Error, in BG_LUDCMP, singular - matrix\n";
    for (int type : {BG_CHART_CAT_VAL, BG_CHART_VAL_VAL})
        for (int kind = BG_TREND_LINEAR; kind <= BG_TREND_MOVING_AVG; ++kind)
            for (int variant = 0; variant < 3; ++variant) {
                SCOPED_TRACE(testing::Message() << type << " " << kind << " " << variant);
                make(1, type);
                BgGroup& g = variant == 0   ? trend(0, kind, 2, {})
                             : variant == 1 ? trend(0, kind, 2, {{1, 1, G}, {2, 2, S}})
                                            : trend(0, kind, 2, {{1, 1}, {2, 2}, {3, 4}});
                if (variant == 2) g.X_AXIS = 2;
                const size_t before = kvs::blockCount(gfx->pid);
                testing::internal::CaptureStdout();
                EXPECT_EQ(curve(0), kind == BG_TREND_MOVING_AVG ? 0 : BG_BUILD_TREND_FAILED);
                const bool decomposed = kind == BG_TREND_POLYNOMIAL && variant != 2;
                EXPECT_EQ(testing::internal::GetCapturedStdout(), decomposed ? singular : "");
                EXPECT_TRUE(allSlotsEmpty());
                EXPECT_EQ(kvs::blockCount(gfx->pid), before);
                EXPECT_TRUE(g.flags & GROUP_PASS_MARK);
                if (variant == 1) {
                    EXPECT_EQ(g.DATA[0].flags & DATUM_DISPLAY_TYPE_MASK, uint32_t{G});
                    EXPECT_EQ(g.DATA[1].Y[0], 2.0);
                }
            }
}

TEST_F(TrendSeries, ASingularTrendIsDrawnFlat) {
    // Every x the same: the trend values are 0.0, drawn at the foot of the axis, without a word.
    make(1);
    BgGroup& g = trend(0, BG_TREND_LINEAR, 0, {{50, 10}, {50, 30}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(curve(0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    expectLines(0, {{{5000, 9999}, {5000, 9999}}});
    EXPECT_EQ(g.DATA[1].Y[0], 30.0);
}

}  // namespace
