// Strata charts in 2-D on a hand-made chart group: the dispatch by class and type, the value and
// baseline rules, plain areas, the three stack families, bars and lines.
#include "chart/series/strata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "chart/series/series_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"

namespace {

using seriestest::items;
using seriestest::pointsOf;
using seriestest::str;

// A strata chart whose body is 10000 square from the page origin: categories 1000 apart on the
// string x axis, which floats at 0.0, and values -100 to 100 on the y axis, so the value v lies
// at y = 4999 - 50 v.
class Strata : public seriestest::ChartDoc {
protected:
    // Builds a fresh chart with its first chart group ready to draw. It does not let go of an
    // earlier one, which is why tests that call it in a loop dispose of chart->thing at the end of
    // each turn.
    void make(int cls, int groups, bool horizontal = false) {
        chart = charttest::slotChart(gfx, cls, 1, 1, 0, groups);
        // The flag is set for charts with horizontal values: the categories then run along y and
        // the values along x.
        if (horizontal) chart->flags |= CHART_VERTICAL;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        // Both ends count, so 0 to 9999 makes 10000 units.
        chart->bodyRect[2] = chart->bodyRect[3] = 9999;
        BgAxis& x = chart->xAxes[0];
        x.flags = AXIS_STRING | 2u << AXIS_POSITION_SHIFT;
        x.majorSpacing = 1000;
        x.BAR_MARGIN = 25;
        x.nSideBySide = 1;
        BgAxis& y = chart->yAxes[0];
        y.flags = AXIS_VALUE;
        y.MIN_VALUE = -100;
        y.MAX_VALUE = 100;
        for (int i = 0; i < groups; ++i) chart->groups[i].flags = 0;
        charttest::chartGroup(gfx, chart, 0);
    }
    // The 200 values of the axis share 10000 units, 50 to each: Y(0) is 4999 and Y(10) is 4499.
    static int Y(double v) { return static_cast<int>(9999 - 50 * (v + 100)); }
    // Fills series k and returns it, so that a test can go on to change flags, axes or totals. The
    // series of a test share stack 1 unless told otherwise.
    BgGroup& series(int k, int type, std::vector<double> values, std::vector<int> kinds = {}, int stack = 1) {
        BgGroup& g = seriestest::fillSeries(gfx, chart->groups[k], type, values, kinds);
        g.STACK_ID = stack;
        return g;
    }
    void labels(BgGroup& g, int kind) {
        // The label kind takes three bits, which are cleared first so that an earlier kind does
        // not mix with the new one.
        g.flags = (g.flags & ~(7u << GROUP_LABEL_TYPE_SHIFT)) | static_cast<uint32_t>(kind)
                                                                    << GROUP_LABEL_TYPE_SHIFT;
    }
    bool marked(int k) const { return chart->groups[k].flags & GROUP_PASS_MARK; }
    // The y of the area's top edge at category c and of its lower edge there (m categories).
    std::pair<int, int> band(int k, int c, int m) {
        // An area of m categories has 2m + 1 points: the top edge forward, the lower edge back,
        // then the first point again. With m = 5, category 2 is found at points 2 and 7. A wrong
        // count gives -1, -1, so the comparison fails without reading past the points.
        const std::vector<GPoint> p = pointsOf(slot(CHPOS_DATAGRP, k));
        if (static_cast<int>(p.size()) != 2 * m + 1) return {-1, -1};
        return {p[c].y, p[2 * m - 1 - c].y};
    }
};

// Takes one series of each listed type through the classes and looks only at whether its data slot
// is filled. The neg-strata and val-strata classes draw the stacked type and leave the other
// listed types alone.
TEST_F(Strata, DispatchDrawsByClassAndType) {
    struct {
        int cls, type;
        bool drawn;
    } cases[] = {
        {BG_CHART_STRATA, BG_GROUP_STACKED_STRATA, true},
        {BG_CHART_STRATA, BG_GROUP_PERCENTAGE_STRATA, true},
        {BG_CHART_STRATA, BG_GROUP_STRATA, true},
        {BG_CHART_STRATA, BG_GROUP_BAR, true},
        {BG_CHART_STRATA, BG_GROUP_LINE, true},
        {BG_CHART_STRATA, BG_GROUP_PIE, false},  // in no stack with a stacked or percentage series
        {BG_CHART_STRATA, BG_GROUP_CURVE, false},
        {BG_CHART_STRATA, BG_GROUP_LEAGUE_BAR, false},
        {BG_CHART_STRATA, BG_GROUP_CUSTOM_BAR, false},
        {BG_CHART_STRATA, BG_GROUP_BUBBLE, false},
        {BG_CHART_STRATA, BG_GROUP_HLCO1, false},
        {BG_CHART_STRATA, BG_GROUP_STACKED_BAR, false},
        {BG_CHART_STRATA, BG_GROUP_STACKED_CUSTOM_BAR, false},
        {BG_CHART_STRATA, BG_GROUP_TRENDLINE, false},
        {BG_CHART_STRATA, BG_GROUP_PERCENTAGE_BAR, false},
        {BG_CHART_CENT_VAL, BG_GROUP_PERCENTAGE_STRATA, true},
        {BG_CHART_NEG_STRATA, BG_GROUP_STACKED_STRATA, true},
        {BG_CHART_NEG_STRATA, BG_GROUP_PERCENTAGE_STRATA, false},
        {BG_CHART_NEG_STRATA, BG_GROUP_STRATA, false},
        {BG_CHART_NEG_STRATA, BG_GROUP_LINE, false},
        {BG_CHART_NEG_STRATA, BG_GROUP_BAR, false},
        {BG_CHART_VAL_STRATA, BG_GROUP_STACKED_STRATA, true},
        {BG_CHART_VAL_STRATA, BG_GROUP_STRATA, false},
        {BG_CHART_VAL_STRATA, BG_GROUP_BAR, false},
    };
    for (const auto& c : cases) {
        make(c.cls, 1);
        series(0, c.type, {10, 20}).flags |= GROUP_HIDDEN;  // hidden series are drawn too
        EXPECT_EQ(createStrValData(gfx, chart), 0);
        EXPECT_EQ(slot(CHPOS_DATAGRP, 0) != nullptr, c.drawn) << c.cls << " " << c.type;
        // The next make() replaces the chart, so what this one drew is given back first.
        disposeThing(gfx, chart->thing, 1);
        chart->thing = nullptr;
    }
    // With no series there is nothing to draw, and both the direct call and the one through the
    // table still return 0.
    make(BG_CHART_STRATA, 0);
    EXPECT_EQ(createStrValData(gfx, chart), 0);
    EXPECT_EQ(chBuildSeries(gfx, chart, BG_CHART_VAL_STRATA), 0);  // the table reaches it
}

// A pie alone draws nothing in this class, but here it shares a stack with a stacked series. The
// higher index goes first, so the pie fills 0 to 10 and the value 20 lies on it, from 10 to 30.
TEST_F(Strata, PieDrawsAsMemberOfAStack) {
    make(BG_CHART_STRATA, 2);
    series(1, BG_GROUP_PIE, {10});
    series(0, BG_GROUP_STACKED_STRATA, {20});
    createStrValData(gfx, chart);
    EXPECT_EQ(band(1, 0, 1), std::make_pair(Y(10), Y(0)));
    EXPECT_EQ(band(0, 0, 1), std::make_pair(Y(30), Y(10)));
    EXPECT_TRUE(marked(0) && marked(1));
}

// Asks for the point values directly, without drawing. The series cover magnitudes, spans at the
// start, middle and end, shares of a total, and points that count as nothing.
TEST_F(Strata, PointValueRules) {
    make(BG_CHART_STRATA, 3);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The 7 and 9 stored under spans are not the values of their own categories. A stored value
    // still counts for a neighbour, though: category 4 gives 4.5, half of the 9 held by the span
    // before it.
    series(0, BG_GROUP_STACKED_STRATA, {7, -6, -4, 9, 0},
           {BG_DATUM_SPAN, 0, 0, BG_DATUM_SPAN, BG_DATUM_SPAN});
    series(1, BG_GROUP_PERCENTAGE_STRATA, {5, 5, -3, 5, nan, 2}, {0, 0, BG_DATUM_SPAN, 0, 0, BG_DATUM_GAP});
    series(2, BG_GROUP_STACKED_STRATA, {-2, inf, 4}, {0, 0, BG_DATUM_SUBSTITUTE});
    BgDatum* p = chart->groups[1].DATA;
    // Percentage points are divided by the total held in the point itself, so 5 of 20 gives 25 and
    // 5 of 10 gives 50.
    p[0].stackTotal = 20;
    p[1].stackTotal = 0;  // a category totalling nothing has no share
    p[3].stackTotal = p[4].stackTotal = p[5].stackTotal = 10;
    struct {
        int k, c;
        double v;
    } cases[] = {
        {0, 0, 3.0},                // span: (0 + |-6|) / 2, no point before
        {0, 1, 6.0},                // plot: the magnitude
        {0, 3, 2.0},                // span: (|-4| + |0|) / 2
        {0, 4, 4.5},                // span at the last category: half the point before
        {0, 5, 0.0},                // past the series' points
        {1, 0, 25.0},               // share of the category total
        {1, 1, 0.0},                // a category totalling nothing
        {1, 2, 25.0},               // span: (0 + 50) / 2 over the neighbours' shares
        {1, 3, 50.0}, {1, 4, 0.0},  // not finite
        {1, 5, 0.0},                // gap
        {2, 0, 2.0},  {2, 1, 0.0},  // not finite
        {2, 2, 0.0},                // substitute
    };
    // The class is still plain strata here, where negative values count as magnitudes.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(chStrataPointValue(gfx, chart, c.k, c.c), c.v) << c.k << " " << c.c;
    // The last series of a neg-strata chart, and every series of a val-strata chart, keep their
    // signs.
    chart->flags = BG_CHART_NEG_STRATA;
    // Series 2 has the highest index, so it is the one that keeps its sign in this class, while
    // the -6 of series 0 is still taken as 6.
    EXPECT_DOUBLE_EQ(chStrataPointValue(gfx, chart, 2, 0), -2.0);
    EXPECT_DOUBLE_EQ(chStrataPointValue(gfx, chart, 0, 1), 6.0);
    chart->flags = BG_CHART_VAL_STRATA;
    EXPECT_DOUBLE_EQ(chStrataPointValue(gfx, chart, 0, 1), -6.0);
}

// A stack spans as many categories as its longest member, here five. Shorter members keep full
// outlines that go on with a thickness of zero.
TEST_F(Strata, MembersOfDifferentLengthsStackOnFiveCategories) {
    make(BG_CHART_STRATA, 3);
    // The members have 3, 5 and 4 points, the lead first.
    series(2, BG_GROUP_STACKED_STRATA, {10, 10, 10});
    series(1, BG_GROUP_STACKED_STRATA, {10, 10, 10, 10, 10});
    series(0, BG_GROUP_STACKED_STRATA, {10, 10, 10, 10});
    for (int k = 0; k < 3; ++k) labels(chart->groups[k], BG_LABEL_VALUE);
    createStrValData(gfx, chart);
    EXPECT_EQ(pointsOf(slot(CHPOS_DATAGRP, 2)).size(), 11u);  // m = 5
    EXPECT_EQ(band(2, 2, 5), std::make_pair(Y(10), Y(0)));
    EXPECT_EQ(band(2, 3, 5), std::make_pair(Y(0), Y(0)));  // adds 0.0 where it has no point
    // At the last category only series 1 has a point, so its band starts from zero although it is
    // the second member.
    EXPECT_EQ(band(1, 4, 5), std::make_pair(Y(10), Y(0)));
    // Series 0 has no fifth point: both of its edges lie on the top of series 1 at 10.
    EXPECT_EQ(band(0, 4, 5), std::make_pair(Y(10), Y(10)));
    // At category 3 the lead has already ended, so two values of 10 remain and the upper band runs
    // from 10 to 20.
    EXPECT_EQ(band(0, 3, 5), std::make_pair(Y(20), Y(10)));
    EXPECT_EQ(count(CHPOS_DATALAB, 2), 3);  // no label at categories 3 and 4
    EXPECT_EQ(count(CHPOS_DATALAB, 1), 5);
    EXPECT_EQ(count(CHPOS_DATALAB, 0), 4);
    const thing* area = slot(CHPOS_DATAGRP, 0);
    EXPECT_EQ(area->type, POLY);
    EXPECT_EQ(area->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP);
    EXPECT_TRUE(slot(CHPOS_DATALAB, 0)->flags & CHDATALABEL);
    const std::vector<GPoint> p = pointsOf(area);
    EXPECT_EQ(p.front().x, 0);
    // Five categories 1000 apart end at x 4000. The outline turns there, so points 4 and 5 share
    // that x.
    EXPECT_EQ(p[4].x, 4000);
    EXPECT_EQ(p[5].x, 4000);  // back along the band beneath
    EXPECT_EQ(p.back().x, p.front().x);
    EXPECT_EQ(p.back().y, p.front().y);
    EXPECT_TRUE(marked(0) && marked(1) && marked(2));
}

TEST_F(Strata, BaselineAtTheAxisMaximumHoldsBandsBelowItAtZero) {
    // The x axis fixed at the secondary end: the baseline is the y maximum, 50.
    struct {
        // The value 30 lies below the baseline of 50 in each case. The stacked type is then drawn
        // at 0.0, while the percentage and pie types stay at 30.
        int type;
        double y, total;
        double drawnAt;
    } cases[] = {{BG_GROUP_STACKED_STRATA, 30, 0, 0.0},
                 {BG_GROUP_PERCENTAGE_STRATA, 30, 100, 30.0},
                 {BG_GROUP_PIE, 30, 0, 30.0}};
    for (const auto& c : cases) {
        make(BG_CHART_STRATA, 2);
        chart->xAxes[0].flags = AXIS_STRING | 1u << AXIS_POSITION_SHIFT;
        chart->yAxes[0].MIN_VALUE = -20;
        chart->yAxes[0].MAX_VALUE = 50;
        // The total of 100 turns the percentage value 30 into a share of 30, so all three cases
        // reach the same height before the rule applies.
        series(1, c.type, {c.y}).DATA[0].stackTotal = c.total;
        // The second member adds nothing, but it puts series 1 in a stack with a stacked series,
        // without which the pie would not be drawn.
        series(0, BG_GROUP_STACKED_STRATA, {0});
        EXPECT_DOUBLE_EQ(chStrataBaseline(chart, &chart->groups[1]), 50.0);
        createStrValData(gfx, chart);
        const int at = ch_get_coord(gfx, chart, 1, 0, 0, c.drawnAt);
        EXPECT_EQ(band(1, 0, 1).first, at) << c.type;
        // The lower edge of the first band is the baseline itself, at the top of the value axis.
        EXPECT_EQ(band(1, 0, 1).second, ch_get_coord(gfx, chart, 1, 0, 0, 50.0));
        disposeThing(gfx, chart->thing, 1);
        chart->thing = nullptr;
    }
}

// Gives the upper and lower edge of each band for one category. Plain strata add magnitudes, so
// -5, 2, 3 reach 5, 7 and 10. In the neg-strata class the first member keeps its sign and the
// others rise from zero to 2 and 5. The val-strata class sums the signs apart: 2 and 4 reach 2 and
// 6, -3 and -1 reach -3 and -4.
TEST_F(Strata, NegativeValuesStackByClass) {
    struct {
        int cls;
        std::vector<double> values;                    // highest series index first
        std::vector<std::pair<double, double>> bands;  // top and lower edge, same order
    } cases[] = {
        {BG_CHART_NEG_STRATA, {-5, 2, 3}, {{-5, 0}, {2, 0}, {5, 2}}},
        {BG_CHART_NEG_STRATA, {5, 2, 3}, {{5, 0}, {7, 0}, {10, 7}}},
        {BG_CHART_VAL_STRATA, {2, -3, 4, -1}, {{2, 0}, {-3, 0}, {6, 0}, {-4, 6}}},
        {BG_CHART_STRATA, {-5, 2, 3}, {{5, 0}, {7, 5}, {10, 7}}},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.values.size());
        make(c.cls, n);
        // Values are listed in stacking order, and stacking begins at the highest index, so the
        // first value goes to series n - 1.
        for (int r = 0; r < n; ++r) series(n - 1 - r, BG_GROUP_STACKED_STRATA, {c.values[r]});
        createStrValData(gfx, chart);
        for (int r = 0; r < n; ++r) {
            const std::vector<GPoint> p = pointsOf(slot(CHPOS_DATAGRP, n - 1 - r));
            ASSERT_EQ(p.size(), 3u) << c.cls << " " << r;  // one category: top, bottom, top
            EXPECT_EQ(p[0].y, Y(c.bands[r].first)) << c.cls << " " << r;
            EXPECT_EQ(p[1].y, Y(c.bands[r].second)) << c.cls << " " << r;
            EXPECT_EQ(p[2].y, p[0].y);
        }
        disposeThing(gfx, chart->thing, 1);
        chart->thing = nullptr;
    }
}

// The line of a plain area is extended to a closed outline: along the values, down to zero at the
// last category, back to the first and up again. Both orientations are checked, with x and y
// exchanged for the horizontal one.
TEST_F(Strata, PlainAreaClosesDownToZero) {
    for (bool horizontal : {false, true}) {
        make(BG_CHART_STRATA, 2, horizontal);
        series(1, BG_GROUP_STRATA, {5, 2});
        series(0, BG_GROUP_STRATA, {7});
        createStrValData(gfx, chart);
        const thing* line = slot(CHPOS_DATAGRP, 1);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->flags & CHDATAGROUP);
        const thing* poly = items(const_cast<thing*>(line))->items[0];
        // Horizontal charts run the categories up from the bottom and the values rightward.
        const int c0 = ch_get_coord(gfx, chart, 0, 0, 0, 0), c1 = ch_get_coord(gfx, chart, 0, 0, 0, 1);
        // Value positions come from the y axis, category positions from the x axis. They are page
        // coordinates in either orientation, and only their place in the point changes.
        const int v5 = ch_get_coord(gfx, chart, 1, 0, 0, 5), v2 = ch_get_coord(gfx, chart, 1, 0, 0, 2),
                  v0 = ch_get_coord(gfx, chart, 1, 0, 0, 0);
        std::vector<GPoint> want = {{c0, v5}, {c1, v2}, {c1, v0}, {c0, v0}, {c0, v5}};
        if (horizontal)
            for (GPoint& q : want) q = {q.y, q.x};
        else
            EXPECT_EQ(str(want), str({{0, Y(5)}, {1000, Y(2)}, {1000, Y(0)}, {0, Y(0)}, {0, Y(5)}}));
        EXPECT_EQ(str(pointsOf(poly)), str(want)) << horizontal;
        // On a horizontal chart the categories run the other way, so either corner can hold the
        // smaller x or the larger y; the expected box takes the extremes.
        EXPECT_EQ(poly->box.x0, std::min(want[0].x, want[2].x));
        EXPECT_EQ(poly->box.y1, std::max({want[0].y, want[1].y, want[2].y}));
        // One point: the line stays as it was drawn.
        EXPECT_EQ(pointsOf(items(slot(CHPOS_DATAGRP, 0))->items[0]).size(), 1u);
        disposeThing(gfx, chart->thing, 1);
        chart->thing = nullptr;
    }
}

// In this class bars do not stand side by side.
TEST_F(Strata, BarsStartInTheFirstSlotAndLinesAreDrawn) {
    make(BG_CHART_STRATA, 3);
    // There is room for two bars per category, so bars sent to different slots would differ in x.
    // Equal boxes show that both used the first.
    chart->xAxes[0].nSideBySide = 2;
    series(2, BG_GROUP_BAR, {10});
    series(1, BG_GROUP_BAR, {20});
    series(0, BG_GROUP_LINE, {5, 6});
    createStrValData(gfx, chart);
    const thing* a = items(slot(CHPOS_DATAGRP, 2))->items[0];
    const thing* b = items(slot(CHPOS_DATAGRP, 1))->items[0];
    EXPECT_EQ(a->box.x0, b->box.x0);
    EXPECT_EQ(a->box.x1, b->box.x1);
    EXPECT_NE(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_TRUE(marked(0) && marked(1) && marked(2));
}

// Each type here is one the class draws when its axes exist, so an empty slot can only come from
// the missing axis.
TEST_F(Strata, SeriesOnAxesTheChartLacksDrawNothing) {
    for (int type : {BG_GROUP_STRATA, BG_GROUP_STACKED_STRATA, BG_GROUP_BAR, BG_GROUP_LINE}) {
        for (int bad : {0, 1}) {
            make(BG_CHART_STRATA, 1);
            // The chart has one axis of each kind. The two turns try an index below the range on x
            // and one above it on y.
            BgGroup& g = series(0, type, {10, 20});
            (bad ? g.Y_AXIS : g.X_AXIS) = bad ? 3 : -1;
            EXPECT_EQ(createStrValData(gfx, chart), 0);
            EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr) << type << " " << bad;
            EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr) << type << " " << bad;
            disposeThing(gfx, chart->thing, 1);
            chart->thing = nullptr;
        }
    }
}

// The total behind percent labels is the largest category sum of the stack, taken with signs. The
// categories give 10 + 30 = 40, 40 - 20 = 20, and 100 for the third, where the lead has a gap.
TEST_F(Strata, PercentLabelsShareTheLargestCategorySum) {
    make(BG_CHART_STRATA, 2);
    BgGroup& lead = series(1, BG_GROUP_STACKED_STRATA, {10, 40, 5}, {0, 0, BG_DATUM_GAP});
    series(0, BG_GROUP_STACKED_STRATA, {30, -20, 100});
    BgStrataStack s = chStrataStack(gfx, chart, 0, 1);
    EXPECT_EQ(s.lead, 1);
    EXPECT_EQ(s.members, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.categories, 3);
    EXPECT_DOUBLE_EQ(chStrataLabelTotal(gfx, chart, s), 0.0);  // the lead shows no percentage
    labels(lead, BG_LABEL_PERCENT);
    EXPECT_DOUBLE_EQ(chStrataLabelTotal(gfx, chart, s), 100.0);  // the gap does not count
    // Clearing the flags turns the gap into a plotted point, so its 5 joins the 100.
    lead.DATA[2].flags = 0;
    EXPECT_DOUBLE_EQ(chStrataLabelTotal(gfx, chart, s), 105.0);
    // The third category falls to 5, which leaves the first as the largest. Magnitudes would have
    // made the second 60, so the result of 40 also shows that signs are kept.
    chart->groups[0].DATA[2].Y[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(chStrataLabelTotal(gfx, chart, s), 40.0);  // 10 + 30; NaN counts 0
}

// The rows are given by series index. Within a stack the earlier members may show smaller rows
// than the last: with interleaved stacks the counts taken off are 1, 2, 2, 2, which gives 0, 0, 0,
// 1.
TEST_F(Strata, DepthRowsTakeOneRowPerStack) {
    struct {
        std::vector<int> types, stacks;
        std::vector<int> rows;
    } cases[] = {
        {{BG_GROUP_STRATA, BG_GROUP_STACKED_STRATA, BG_GROUP_PIE, BG_GROUP_PERCENTAGE_STRATA,
          BG_GROUP_STRATA},
         {0, 1, 1, 1, 0},
         {0, 0, 0, 1, 2}},
        // Interleaved stacks {0, 2} and {1, 3}.
        {{BG_GROUP_STACKED_STRATA, BG_GROUP_STACKED_STRATA, BG_GROUP_STACKED_STRATA, BG_GROUP_STACKED_STRATA},
         {1, 2, 1, 2},
         {0, 0, 0, 1}},
        // Series of every type count, and a lone pie is a stack of its own.
        {{BG_GROUP_BAR, BG_GROUP_PIE, BG_GROUP_LINE}, {0, 3, 0}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.types.size());
        make(BG_CHART_STRATA, n);
        for (int k = 0; k < n; ++k) {
            series(k, c.types[k], {1}, {}, c.stacks[k]);
            // The marks are set beforehand to show that old ones do not keep a stack from being
            // counted.
            chart->groups[k].flags |= GROUP_PASS_MARK;
        }
        int* rows = create_str_z_list(gfx, chart);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(std::vector<int>(rows, rows + n), c.rows);
        for (int k = 0; k < n; ++k) EXPECT_FALSE(marked(k)) << k;  // every mark cleared
        // The list belongs to the caller.
        gfree(gfx, rows);
        disposeThing(gfx, chart->thing, 1);
        chart->thing = nullptr;
    }
    make(BG_CHART_STRATA, 0);
    EXPECT_EQ(create_str_z_list(gfx, chart), nullptr);
}

}  // namespace
