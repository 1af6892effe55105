/*
 * Builds stock and high-low series on small charts made by hand and checks the drawing tree that
 * results. Each point holds a base in Y[0] and signed offsets from it in Y[1] to Y[4]: high, low,
 * close and open. A test makes a chart, fills a series, calls a builder and then walks the series'
 * slot: one child holds the base line, the other a group per marked point, whose children are the
 * lines, ticks and candle. Chart flags and axis settings have to be in place before the builder
 * runs, since the coordinates are fixed during the build. The category-value fixture comes first,
 * the value-value one after it, and the high-low styles are compared with the high-low-close-open
 * ones.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/catval_testing.h"
#include "chart/series/series.h"
#include "chart/series/valval.h"
#include "chart/series/valval_testing.h"

using vvtest::pointsOf;
using vvtest::str;

namespace {

using Values = std::vector<double>;

// The type is checked before the data is read as GroupData, so a missing thing or a plain line
// gives nullptr and not a wrong cast.
GroupData* kids(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}
// Null and out of range both give nullptr, so calls can be nested without a check at each level.
// The final result still has to be known to exist before a field is read from it, which is why the
// tests assert the child count first.
thing* kid(thing* t, int i) {
    GroupData* d = kids(t);
    return d && i >= 0 && i < d->nitems ? d->items[i] : nullptr;
}
// Returns -1 for something that is no group, to tell it from an empty group with 0; a loop from 0
// up to this count runs zero times in both cases.
int nKids(thing* t) {
    GroupData* d = kids(t);
    return d ? d->nitems : -1;
}

using CatBuilder = int (*)(GFX*, BgChart*, int);
using ValBuilder = int (*)(GFX*, BgChart*, BgAxis*, int);

}  // namespace

// Ten categories of 1000 on a body 10000 square, values 0 to 100: category i is centred at
// x = 500 + 1000 i, value v lies at y = 9999 - 100 v and an offset of 10 is 1000 long.
class StockCatVal : public CatValChart {
protected:
    // Series k of the type: one point per entry, its y values as given (the count with them).
    BgGroup& stock(int k, int type, const std::vector<Values>& points, std::vector<int> kinds = {}) {
        // The zeros only set the number of points; the loop below replaces their counts and
        // values. An empty entry ends with nY = 0, a point that keeps its category but has no
        // values.
        BgGroup& g = series(k, type, Values(points.size(), 0.0), kinds);
        for (size_t i = 0; i < points.size(); ++i) {
            g.DATA[i].nY = static_cast<int>(points[i].size());
            for (size_t j = 0; j < points[i].size(); ++j) g.DATA[i].Y[j] = points[i][j];
        }
        // The attribute values differ from those the marks set themselves: 11 and 12 show whether
        // a candle's colours were exchanged, 300 stands against the candle's 1000, and line weight
        // 7 against the marks' 1.
        g.dataAttr.fillFg = 11;
        g.dataAttr.fillBg = 12;
        g.dataAttr.fillIndex = 300;
        g.dataAttr.lineWeight = 7;
        return g;
    }
    thing* graphic(int k) { return slot(CHPOS_DATAGRP, k); }
    // The mark group and base line of series k by the child order of its type.
    thing* marks(int k, bool marksFirst = false) { return kid(graphic(k), marksFirst ? 0 : 1); }
    thing* baseLine(int k, bool marksFirst = false) { return kid(graphic(k), marksFirst ? 1 : 0); }
    // m counts the marks made, not the points: a point without a mark leaves no empty group
    // behind. With points {}, {five values}, mark 0 belongs to the second point.
    thing* mark(int k, int m, bool marksFirst = false) { return kid(marks(k, marksFirst), m); }
    std::string pts(thing* t) { return str(pointsOf(t)); }
    // Every mark's points and fill colours, one string per mark thing.
    std::vector<std::string> all(int k, bool marksFirst = false) {
        // The strings of all marks run on in one flat list, so the borders between marks are lost;
        // a caller that cares about them compares the number of marks as well.
        std::vector<std::string> v;
        for (int m = 0; m < nKids(marks(k, marksFirst)); ++m)
            for (int c = 0; c < nKids(mark(k, m, marksFirst)); ++c) {
                thing* t = kid(mark(k, m, marksFirst), c);
                v.push_back(pts(t) + " " + std::to_string(t->attr.fillFg) + "/" +
                            std::to_string(t->attr.fillBg));
            }
        return v;
    }
    // Sums over all children, so the result does not depend on how many pieces the line is broken
    // into.
    int baseVertices(int k, bool marksFirst = false) {
        int n = 0;
        for (int i = 0; i < nKids(baseLine(k, marksFirst)); ++i)
            n += vvtest::pointsOf(kid(baseLine(k, marksFirst), i)).size();
        return n;
    }
};

TEST_F(StockCatVal, PointsOfPlotKindWithThreeOrFiveValuesAreMarked) {
    // Offsets are relative to the base: 50 with 10 and -10 reaches from 40 to 60.
    const Values five{50, 10, -10, 5, -5}, three{50, 10, -10};
    // y counts 1, 2, 3, 4, 5, then five values as substitute, span, gap and null.
    const std::vector<Values> points{{50}, {50, 10}, three, {50, 10, -10, 5}, five, five, five, five, five};
    // Entry 3 is plotted but has four values and gets no mark. Entries 5 to 7 have five values but
    // are not of the plot kind. Entry 8 is marked only when the chart treats null as plot.
    const std::vector<int> kinds{
        0, 0, 0, 0, 0, BG_DATUM_SUBSTITUTE, BG_DATUM_SPAN, BG_DATUM_GAP, BG_DATUM_NULL};
    struct Row {
        // What the chart draws a null point as; it is shifted into the chart's flags below and
        // decides the fate of entry 8.
        int nullKind;
        std::vector<int> marked;
    };
    for (const Row& r :
         {Row{BG_DATUM_PLOT, {2, 4, 8}}, Row{BG_DATUM_SUBSTITUTE, {2, 4}}, Row{BG_DATUM_GAP, {2, 4}}}) {
        make(1);
        chart->flags |= static_cast<uint32_t>(r.nullKind) << CHART_NULL_KIND_SHIFT;
        stock(0, BG_GROUP_HLCO2, points, kinds);
        EXPECT_EQ(createDataHLco2_CatVal(gfx, chart, 0), 0);
        // The count has to match before the loop, which reads the first point of each expected
        // mark.
        ASSERT_EQ(nKids(marks(0)), static_cast<int>(r.marked.size())) << r.nullKind;
        for (size_t m = 0; m < r.marked.size(); ++m)
            EXPECT_EQ(pointsOf(kid(mark(0, static_cast<int>(m)), 0))[0].x, 500 + 1000 * r.marked[m]);
        // The base line goes through every point but the span (and the null one as a gap).
        EXPECT_EQ(baseVertices(0), r.nullKind == BG_DATUM_GAP ? 6 : 7) << r.nullKind;
        EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
    }
}

TEST_F(StockCatVal, FiveValuesDrawTheMarksAtFixedSizes) {
    make(1);
    // The base 50 lies at y = 4999. High 20 gives 4999 - 2000 = 2999, low -10 gives 5999, close 5
    // gives 4499 and open -5 gives 5499.
    stock(0, BG_GROUP_HLCO2, {{50, 20, -10, 5, -5}});
    createDataHLco2_CatVal(gfx, chart, 0);
    thing* m = mark(0, 0);
    ASSERT_EQ(nKids(m), 4);
    EXPECT_EQ(pts(kid(m, 0)), "(500,2999)(500,5999)");  // high-low line
    EXPECT_EQ(pts(kid(m, 1)), "(450,2999)(550,2999)");  // high bar
    EXPECT_EQ(pts(kid(m, 2)), "(450,5999)(550,5999)");  // low bar
    thing* candle = kid(m, 3);
    // The outline is a closed ring of five points that starts at the open end on the left, so
    // point 0 lies at the open and point 2 at the close. Later tests rely on this order.
    EXPECT_EQ(pts(candle), "(450,5499)(550,5499)(550,4499)(450,4499)(450,5499)");
    EXPECT_EQ(candle->type, RECT);
    EXPECT_EQ(candle->box.x0, 450);
    EXPECT_EQ(candle->box.y0, 4499);
    EXPECT_EQ(candle->box.x1, 550);
    EXPECT_EQ(candle->box.y1, 5499);
    // Style and index are the candle's own; the index does not come from the series, whose value
    // is 300.
    EXPECT_EQ(candle->attr.fillStyle, 5);
    EXPECT_EQ(candle->attr.fillIndex, 1000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kid(m, i)->type, LINE);
    for (int i = 0; i < 4; ++i) {
        thing* t = kid(m, i);
        // The parts are drawn with weight 1 although the series has 7; the group around them keeps
        // the 7, as checked below.
        EXPECT_EQ(t->attr.lineWeight, 1);
        EXPECT_TRUE(t->attr.mask0 & A0_LINE_WEIGHT);
        EXPECT_TRUE(t->flags & CHARTPART);
        EXPECT_EQ(t->paths[0].nctl, 0);
        EXPECT_NE(t->id, 0);  // made as primitives of the graphic
        EXPECT_EQ(t->clip, nullptr);
    }
    // The point mark carries the series' own attributes.
    EXPECT_EQ(m->attr.lineWeight, 7);
    EXPECT_EQ(m->box.y0, 2999);
    EXPECT_EQ(m->box.y1, 5999);
}

TEST_F(StockCatVal, ThreeValuesStandInForCloseAndOpen) {
    make(1);
    stock(0, BG_GROUP_HLCO1, {{50, 20, -10}});
    createDataHLco1_CatVal(gfx, chart, 0);
    // This type puts its marks before the base line, hence the true; without it the lookup would
    // land in the base line group.
    thing* m = mark(0, 0, true);
    ASSERT_EQ(nKids(m), 3);
    EXPECT_EQ(pts(kid(m, 0)), "(500,2999)(500,5999)");
    EXPECT_EQ(pts(kid(m, 1)), "(550,2999)(500,2999)");  // close tick at the high
    EXPECT_EQ(pts(kid(m, 2)), "(500,5999)(450,5999)");  // open tick at the low

    struct Row {
        CatBuilder build;
        // The number of children for a point of three and of five values. The second type has two
        // cross-bars beside the line, the third has none; five values add the candle as the last
        // child in both.
        int type, threeKids, fiveKids;
    };
    for (const Row& r : {Row{createDataHLco2_CatVal, BG_GROUP_HLCO2, 3, 4},
                         Row{createDataHLco3_CatVal, BG_GROUP_HLCO3, 1, 2}}) {
        make(1);
        stock(0, r.type, {{50, 20, -10}, {50, 20, -10, 5, -5}});
        r.build(gfx, chart, 0);
        EXPECT_EQ(nKids(mark(0, 0)), r.threeKids) << r.type;
        EXPECT_EQ(nKids(mark(0, 1)), r.fiveKids) << r.type;
        EXPECT_EQ(kid(mark(0, 1), r.fiveKids - 1)->type, RECT) << r.type;
    }
    // Reads the chart left by the last row, type HLCO3, where the candle is child 1. The second
    // point is centred at x = 1500, so the candle runs from 1450 to 1550.
    EXPECT_EQ(pts(kid(mark(0, 1), 1)), "(1450,5499)(1550,5499)(1550,4499)(1450,4499)(1450,5499)");
}

TEST_F(StockCatVal, CandleColoursFollowCloseAgainstOpen) {
    struct Row {
        double close, open;
        int height;
        bool swapped;
    };
    // The comparison is signed: close -2 is above open -8 and exchanges the colours although its
    // length is shorter. Equal values count as not exchanged and still give a candle, of height 0.
    // A difference of 6 is 600 high.
    for (const Row& r :
         {Row{5, 5, 0, false}, Row{8, 2, 600, true}, Row{2, 8, 600, false}, Row{-2, -8, 600, true}}) {
        make(1);
        stock(0, BG_GROUP_HLCO3, {{50, 10, -10, r.close, r.open}});
        createDataHLco3_CatVal(gfx, chart, 0);
        thing* candle = kid(mark(0, 0), 1);
        ASSERT_NE(candle, nullptr);
        EXPECT_EQ(candle->box.y1 - candle->box.y0, r.height) << r.close;
        EXPECT_EQ(candle->attr.fillFg, r.swapped ? 12 : 11) << r.close;
        EXPECT_EQ(candle->attr.fillBg, r.swapped ? 11 : 12) << r.close;
    }
}

// On a linear axis every mark end lies where the axis puts base + offset, whichever way the
// chart stands and the y axis runs.
TEST_F(StockCatVal, OffsetsGoTheWayTheAxisPutsLargerValues) {
    struct Row {
        bool horizontal, reversed;
    };
    // off[k] matches Y[k] of the point; off[0] is 0 because Y[0] is the base itself.
    const double base = 40, off[5] = {0, 30, -20, 10, -5};
    for (const Row& r : {Row{false, false}, Row{false, true}, Row{true, false}, Row{true, true}}) {
        make(1, false, 1, r.horizontal);
        // Has to follow make(), which sets up the chart, and precede the build, which reads the
        // axis direction.
        if (r.reversed) chart->yAxes[0].flags |= AXIS_INVERTED;
        // The empty first point moves the marked one to category 1 while its mark stays number 0,
        // so the centre P below is taken at category 1.0.
        stock(0, BG_GROUP_HLCO2, {{}, {base, off[1], off[2], off[3], off[4]}});
        createDataHLco2_CatVal(gfx, chart, 0);
        thing* m = mark(0, 0);
        ASSERT_EQ(nKids(m), 4);
        // A standing chart has its values along y and its categories along x, a horizontal one the
        // reverse; these two pick the coordinate so that one set of checks serves both.
        auto along = [&](GPoint p) { return r.horizontal ? p.x : p.y; };
        auto across = [&](GPoint p) { return r.horizontal ? p.y : p.x; };
        auto want = [&](int k) { return ch_get_coord(gfx, chart, 1, 0, 0, base + off[k]); };
        const std::vector<GPoint> line = pointsOf(kid(m, 0)), candle = pointsOf(kid(m, 3));
        const std::string at = std::to_string(r.horizontal) + std::to_string(r.reversed);
        // One unit of difference is allowed, since a mark end is the base position plus a rounded
        // length while want() rounds the sum in one step.
        EXPECT_LE(std::abs(along(line[0]) - want(1)), 1) << at;
        EXPECT_LE(std::abs(along(line[1]) - want(2)), 1) << at;
        // Corner 0 of the ring is the open end, Y[4], and corner 2 the close end, Y[3].
        EXPECT_LE(std::abs(along(candle[0]) - want(4)), 1) << at;
        EXPECT_LE(std::abs(along(candle[2]) - want(3)), 1) << at;
        const int P = ch_get_coord(gfx, chart, 0, 0, 0, 1.0);
        EXPECT_EQ(across(line[0]), P) << at;
        EXPECT_EQ(across(candle[0]), P - 50) << at;
        EXPECT_EQ(across(candle[1]), P + 50) << at;
    }
}

TEST_F(StockCatVal, MarksStartAtTheHeldBaseAndAreNotClipped) {
    make(1);
    // Base 120 lies above the axis: held at the body's top edge, marks measured from there.
    stock(0, BG_GROUP_HLCO2, {{120, 10, -30}, {50, 10, -10}});
    createDataHLco2_CatVal(gfx, chart, 0);
    // With the base held at y = 0, offset 10 ends at 0 - 1000 and offset -30 at 0 + 3000. Measured
    // from where 120 would really fall, 9999 - 12000 = -2001, both ends would lie 2001 higher.
    EXPECT_EQ(pts(kid(mark(0, 0), 0)), "(500,-1000)(500,3000)");
    EXPECT_EQ(kid(mark(0, 0), 0)->clip, nullptr);
    EXPECT_EQ(marks(0)->box.y0, -1000);
    // Offsets of both signs cross the base.
    EXPECT_EQ(pts(kid(mark(0, 1), 0)), "(1500,3999)(1500,5999)");
    // The base line is clipped to the body.
    ASSERT_GT(nKids(baseLine(0)), 0);
    EXPECT_NE(kid(baseLine(0), 0)->clip, nullptr);
}

TEST_F(StockCatVal, SeriesGraphicHoldsLineAndMarksInTheTypesOrder) {
    struct Row {
        CatBuilder build;
        int type;
        bool marksFirst;
    };
    for (const Row& r : {Row{createDataHLco1_CatVal, BG_GROUP_HLCO1, true},
                         Row{createDataHLco2_CatVal, BG_GROUP_HLCO2, false},
                         Row{createDataHLco3_CatVal, BG_GROUP_HLCO3, false}}) {
        make(1);
        // A label kind has to be set for the label slot to be filled, which is checked further
        // down.
        labels(stock(0, r.type, {{50, 10, -10, 5, -5}, {60, 10, -10, 5, -5}}), BG_LABEL_VALUE);
        r.build(gfx, chart, 0);
        thing* g = graphic(0);
        ASSERT_EQ(nKids(g), 2) << r.type;
        EXPECT_EQ(g->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP) << r.type;
        EXPECT_EQ(g->attr.lineWeight, 7);
        thing* ms = marks(0, r.marksFirst);
        EXPECT_EQ(nKids(ms), 2) << r.type;
        // Each mark is a group and the base line a POLY, so these two type checks tell which child
        // is which and would catch a changed order.
        EXPECT_EQ(kid(ms, 0)->type, GROUP) << r.type;
        EXPECT_EQ(ms->attr.lineWeight, 7);
        EXPECT_EQ(kid(baseLine(0, r.marksFirst), 0)->type, POLY) << r.type;
        EXPECT_NE(slot(CHPOS_DATALAB, 0), nullptr) << r.type;
        // The graphic spans marks and line.
        EXPECT_LE(g->box.y0, ms->box.y0);
        EXPECT_GE(g->box.y1, ms->box.y1);
    }
}

TEST_F(StockCatVal, MarkSizesDoNotFollowTheSlot) {
    for (double spacing : {100.0, 5000.0}) {
        make(1);
        // The two spacings are fifty times apart, so a mark sized as a share of the category slot
        // could not pass both rounds.
        chart->xAxes[0].majorSpacing = spacing;
        stock(0, BG_GROUP_HLCO1, {{50, 10, -10}});
        createDataHLco1_CatVal(gfx, chart, 0);
        const GRect tick = kid(mark(0, 0, true), 1)->box;
        // A tick runs from the centre to one side, so it is half as long as the cross-bars and the
        // candle are wide.
        EXPECT_EQ(tick.x1 - tick.x0, 50) << spacing;
        make(1);
        chart->xAxes[0].majorSpacing = spacing;
        stock(0, BG_GROUP_HLCO2, {{50, 10, -10, 5, -5}});
        createDataHLco2_CatVal(gfx, chart, 0);
        EXPECT_EQ(kid(mark(0, 0), 1)->box.x1 - kid(mark(0, 0), 1)->box.x0, 100) << spacing;
        EXPECT_EQ(kid(mark(0, 0), 3)->box.x1 - kid(mark(0, 0), 3)->box.x0, 100) << spacing;
    }
}

TEST_F(StockCatVal, ASeriesWithoutMarksDrawsNothing) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    // No points; no point of 3 or 5 values; values that are not finite; axes the chart lacks.
    const std::vector<std::vector<Values>> cases{{},
                                                 {{50}, {50, 10}, {50, 1, 2, 3}},
                                                 {{nan, 10, -10}, {50, inf, -10}, {50, 10, -10, 5, nan}},
                                                 {{50, 10, -10}}};
    for (CatBuilder build : {createDataHLco1_CatVal, createDataHLco2_CatVal, createDataHLco3_CatVal,
                             createDataHiLo1_CatVal, createDataHiLo2_CatVal, createDataHiLo3_CatVal}) {
        for (size_t c = 0; c < cases.size(); ++c) {
            make(1);
            // The same series type serves all six builders. In the second case the points do have
            // base values, so an empty slot also shows that no base line is drawn for a series
            // without marks.
            BgGroup& g = stock(0, BG_GROUP_HLCO2, cases[c]);
            if (c == 3) g.Y_AXIS = 3;
            EXPECT_EQ(build(gfx, chart, 0), 0);
            EXPECT_FALSE(anySlotFilled()) << c;
            // The series is marked as handled even though nothing was drawn for it, and its fill
            // index is left at the value it came with.
            EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK) << c;
            EXPECT_EQ(chart->groups[0].dataAttr.fillIndex, 300);
        }
    }
}

TEST_F(StockCatVal, TheBaseLineIsDrawnUnfilledAndTheFillComesBack) {
    make(1);
    stock(0, BG_GROUP_HLCO2, {{50, 10, -10, 5, -5}});
    createDataHLco2_CatVal(gfx, chart, 0);
    EXPECT_EQ(chart->groups[0].dataAttr.fillIndex, 300);
    // The line carries index 0 while the series and the graphic around it keep 300: the change
    // made for the line must not outlast it.
    EXPECT_EQ(kid(baseLine(0), 0)->attr.fillIndex, 0);
    EXPECT_EQ(graphic(0)->attr.fillIndex, 300);
    // A rebuild starts from the kept value.
    drop();
    // The chart's series live on after drop(), so the second build starts from what the first one
    // left in dataAttr. A 0 left behind there would now show up in the graphic.
    charttest::chartGroup(gfx, chart, 0);
    createDataHLco2_CatVal(gfx, chart, 0);
    EXPECT_EQ(chart->groups[0].dataAttr.fillIndex, 300);
    EXPECT_EQ(graphic(0)->attr.fillIndex, 300);
}

TEST_F(StockCatVal, OffsetsWithoutALogarithmHaveNoLength) {
    make(1);
    BgAxis& y = chart->yAxes[0];
    // The kind bits are cleared before the new kind goes in, so the old kind does not mix with it
    // and the other flags stay.
    y.flags = (y.flags & ~AXIS_KIND_MASK) | AXIS_LOG;
    y.MIN_VALUE = 1;
    y.MAX_VALUE = 100;
    // Base, high and open are 10, low is 0 and close is -5. The last two have no logarithm, so
    // their ends stay at the base; the four parts are still all made.
    stock(0, BG_GROUP_HLCO2, {{10, 10, 0, -5, 10}});
    createDataHLco2_CatVal(gfx, chart, 0);
    const int base = ch_get_coord(gfx, chart, 1, 0, 0, 10);
    thing* m = mark(0, 0);
    ASSERT_EQ(nKids(m), 4);
    const std::vector<GPoint> line = pointsOf(kid(m, 0)), candle = pointsOf(kid(m, 3));
    EXPECT_EQ(line[0].y, base - 5000);  // log 10 is half of log 100
    EXPECT_EQ(line[1].y, base);
    EXPECT_EQ(candle[2].y, base);  // the close of -5
    EXPECT_EQ(candle[0].y, base - 5000);
}

TEST_F(StockCatVal, TheDataBuilderDrawsStockSeries) {
    make(2);
    stock(0, BG_GROUP_HLCO1, {{50, 10, -10}});
    stock(1, BG_GROUP_HLCO3, {{50, 10, -10, 5, -5}});
    // One call draws both series, each in its own style: line and two ticks for the first, line
    // and candle for the second.
    EXPECT_EQ(createCatValData(gfx, chart), 0);
    EXPECT_EQ(nKids(kid(marks(0, true), 0)), 3);
    EXPECT_EQ(nKids(kid(marks(1), 0)), 2);
}

// The recolouring after an attribute change finds each candle the build made and gives it the
// fill the build gave.
TEST_F(StockCatVal, RecolouringFindsTheCandles) {
    struct Row {
        CatBuilder build;
        // The index of the candle among the children of a mark, which is also its last: 3 after a
        // line and two cross-bars, 1 after a line alone.
        int type, candle;
    };
    for (const Row& r :
         {Row{createDataHLco2_CatVal, BG_GROUP_HLCO2, 3}, Row{createDataHLco3_CatVal, BG_GROUP_HLCO3, 1}}) {
        make(1);
        // The unmarked first point has no mark to count.
        stock(0, r.type, {{50}, {50, 10, -10, 8, 2}, {50, 10, -10, 2, 8}});
        r.build(gfx, chart, 0);
        ch_save_old_state(gfx, chart);
        Attr built[2];
        for (int j = 0; j < 2; ++j) {
            thing* c = kid(mark(0, j), r.candle);
            ASSERT_NE(c, nullptr);
            built[j] = c->attr;
            // Clearing the fill first means that the values checked below can only come from
            // set_hilo_colors.
            c->attr.fillFg = c->attr.fillBg = c->attr.fillStyle = c->attr.fillIndex = 0;
        }
        set_hilo_colors(gfx, chart, chart->thing);
        // Mark 0 has close 8 above open 2 and mark 1 the reverse, so their colours are opposite.
        // Matching marks to points by plain index, without skipping the unmarked first point,
        // would give wrong colours here.
        for (int j = 0; j < 2; ++j) {
            const Attr& now = kid(mark(0, j), r.candle)->attr;
            EXPECT_EQ(now.fillFg, built[j].fillFg) << r.type << " " << j;
            EXPECT_EQ(now.fillBg, built[j].fillBg) << r.type << " " << j;
            EXPECT_EQ(now.fillStyle, 5) << r.type;
            EXPECT_EQ(now.fillIndex, 1000) << r.type;
        }
    }
}

// Value-value stock series stand at their x values: x 0..100 over the body, y 0..100.
class StockValVal : public vvtest::SeriesChart {
protected:
    // xs needs at least as many entries as ys, as both are read with the same index.
    BgGroup& stock(int k, int type, const std::vector<Values>& ys, const std::vector<double>& xs) {
        std::vector<vvtest::Pt> p;
        // The first y value goes in with the x value to create the point; the loop below then
        // writes the full list and its count over it.
        for (size_t i = 0; i < ys.size(); ++i) p.push_back({xs[i], ys[i].empty() ? 0 : ys[i][0]});
        BgGroup& g = series(k, type, p);
        for (size_t i = 0; i < ys.size(); ++i) {
            g.DATA[i].nY = static_cast<int>(ys[i].size());
            for (size_t j = 0; j < ys[i].size(); ++j) g.DATA[i].Y[j] = ys[i][j];
        }
        g.dataAttr.fillFg = 11;
        g.dataAttr.fillBg = 12;
        return g;
    }
    thing* marks(int k, bool marksFirst = false) { return child(CHPOS_DATAGRP, k, marksFirst ? 0 : 1); }
    // Every mark's points, one string per mark thing.
    std::vector<std::string> all(int k, bool marksFirst = false) {
        // Holds points only, without the colours that the category-value counterpart adds.
        std::vector<std::string> v;
        for (int m = 0; m < nKids(marks(k, marksFirst)); ++m)
            for (int c = 0; c < nKids(kid(marks(k, marksFirst), m)); ++c)
                v.push_back(str(pointsOf(kid(kid(marks(k, marksFirst), m), c))));
        return v;
    }
};

TEST_F(StockValVal, MarksStandAtTheFirstXValue) {
    make(1);
    BgGroup& g = stock(0, BG_GROUP_HLCO2, {{50, 10, -10, 5, -5}, {50, 10, -10}, {50, 10, -10}}, {20, 40, 60});
    g.DATA[1].nX = 0;  // no x value: no mark
    // The count still says there is an x value, but it is not a number, so the point gets no mark;
    // the third point thus covers a different condition from the second.
    g.DATA[2].X[0] = std::nan("");
    EXPECT_EQ(createDataHLco2_ValVal(gfx, chart, &chart->xAxes[0], 0), 0);
    ASSERT_EQ(nKids(marks(0)), 1);
    thing* m = kid(marks(0), 0);
    ASSERT_EQ(nKids(m), 4);
    // x = 20 stands at 2000, and offsets of 10 each way from the base at 4999 give 3999 and 5999.
    EXPECT_EQ(str(pointsOf(kid(m, 0))), "(2000,3999)(2000,5999)");
    EXPECT_EQ(str(pointsOf(kid(m, 3))), "(1950,5499)(2050,5499)(2050,4499)(1950,4499)(1950,5499)");
    // Made from the chart's defaults, without serial ids; then given the series' attributes.
    EXPECT_EQ(kid(m, 3)->id, 0);
    // Close 5 is above open -5, so the foreground is the series' background colour.
    EXPECT_EQ(kid(m, 3)->attr.fillFg, 12);
    EXPECT_EQ(kid(m, 0)->attr.lineWeight, 1);
    EXPECT_EQ(m->attr.lineWeight, 7);
    EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
}

TEST_F(StockValVal, Hlco3IsDrawnAsHlco2AndHlco1PutsItsMarksFirst) {
    make(3);
    const std::vector<Values> ys{{50, 10, -10, 5, -5}, {30, 10, -10}};
    stock(0, BG_GROUP_HLCO2, ys, {20, 40});
    stock(1, BG_GROUP_HLCO3, ys, {20, 40});
    stock(2, BG_GROUP_HLCO1, ys, {20, 40});
    EXPECT_EQ(createValValData(gfx, chart), 0);
    EXPECT_EQ(all(1), all(0));
    // Four parts for the point with five values and three for the one with three. The type with
    // ticks has no candle and makes three for each, 6 in all.
    EXPECT_EQ(all(0).size(), 7u);
    EXPECT_EQ(all(2, true).size(), 6u);
    EXPECT_EQ(child(CHPOS_DATAGRP, 2, 1)->type, GROUP);
    EXPECT_EQ(kid(child(CHPOS_DATAGRP, 2, 1), 0)->type, POLY);  // the base line second
    EXPECT_TRUE(slot(CHPOS_DATAGRP, 1)->flags & CHDATAGROUP);
}

// The high-low styles draw the marks of the high-low-close-open ones: a bar with ticks (hilo1),
// with cross-bars and a box (hilo2), with a box alone (hilo3, category-value).
TEST_F(StockCatVal, HighLowSeriesDrawTheSameMarks) {
    struct Row {
        CatBuilder hilo, hlco;
        int hiloType, hlcoType;
        bool marksFirst;
    };
    // The points cover three values, close above open, a high and a low with their signs reversed
    // (-5 and 15) together with close below open, and close equal to open.
    const std::vector<Values> points{
        {50, 20, -10}, {50, 20, -10, 8, 2}, {40, -5, 15, 2, 8}, {60, 10, -10, 4, 4}};
    for (bool horizontal : {false, true})
        for (const Row& r :
             {Row{createDataHiLo1_CatVal, createDataHLco1_CatVal, BG_GROUP_HILO1, BG_GROUP_HLCO1, true},
              Row{createDataHiLo2_CatVal, createDataHLco2_CatVal, BG_GROUP_HILO2, BG_GROUP_HLCO2, false},
              Row{createDataHiLo3_CatVal, createDataHLco3_CatVal, BG_GROUP_HILO3, BG_GROUP_HLCO3, false}}) {
            make(2, false, 1, horizontal);
            stock(0, r.hiloType, points);
            stock(1, r.hlcoType, points);
            EXPECT_EQ(r.hilo(gfx, chart, 0), 0);
            r.hlco(gfx, chart, 1);
            // Both series hold the same points in the same categories, so equal lists mean equal
            // positions and equal colours, part by part.
            EXPECT_EQ(all(0, r.marksFirst), all(1, r.marksFirst)) << r.hiloType;
            EXPECT_EQ(nKids(marks(0, r.marksFirst)), 4) << r.hiloType;
            EXPECT_EQ(kid(baseLine(0, r.marksFirst), 0)->type, POLY) << r.hiloType;
            EXPECT_TRUE(graphic(0)->flags & CHDATAGROUP);
        }
}

TEST_F(StockCatVal, HighLowMarksByStyle) {
    make(1);
    stock(0, BG_GROUP_HILO1, {{50, 20, -10}});
    createDataHiLo1_CatVal(gfx, chart, 0);
    // With three values the ticks sit at the bar's ends: toward larger a at y[1], the other at y[2].
    EXPECT_EQ(pts(kid(mark(0, 0, true), 1)), "(550,2999)(500,2999)");
    EXPECT_EQ(pts(kid(mark(0, 0, true), 2)), "(500,5999)(450,5999)");

    struct Row {
        CatBuilder build;
        int type;
        std::vector<int> kinds3, kinds5;  // the thing types of a mark of 3 and of 5 values
    };
    for (const Row& r :
         {Row{createDataHiLo2_CatVal, BG_GROUP_HILO2, {LINE, LINE, LINE}, {LINE, LINE, LINE, RECT}},
          Row{createDataHiLo3_CatVal, BG_GROUP_HILO3, {LINE}, {LINE, RECT}}}) {
        make(1);
        stock(0, r.type, {{50, 20, -10}, {50, 20, -10, 8, 2}});
        r.build(gfx, chart, 0);
        // Mark 0 comes from the point with three values and mark 1 from the one with five; the
        // order of the types is checked as well as their number.
        for (int m = 0; m < 2; ++m) {
            const std::vector<int>& want = m == 0 ? r.kinds3 : r.kinds5;
            ASSERT_EQ(nKids(mark(0, m)), static_cast<int>(want.size())) << r.type;
            for (size_t c = 0; c < want.size(); ++c)
                EXPECT_EQ(kid(mark(0, m), static_cast<int>(c))->type, want[c]);
        }
    }
    // The box of hilo3 spans y[4] to y[3], 100 wide, colours exchanged as the y[3] length is longer.
    thing* box = kid(mark(0, 1), 1);
    // Taken from the last row's chart: y[4] = 2 lies at 4999 - 200 = 4799 and y[3] = 8 at 4199.
    EXPECT_EQ(pts(box), "(1450,4799)(1550,4799)(1550,4199)(1450,4199)(1450,4799)");
    EXPECT_EQ(box->attr.fillFg, 12);
    EXPECT_EQ(box->attr.fillStyle, 5);
    EXPECT_EQ(box->attr.fillIndex, 1000);
}

TEST_F(StockCatVal, AHorizontalHighLowBarRunsAcross) {
    make(1, false, 1, true);
    stock(0, BG_GROUP_HILO2, {{50, 20, -10}});
    createDataHiLo2_CatVal(gfx, chart, 0);
    const int p = ch_get_coord(gfx, chart, 0, 0, 0, 0.0), b = ch_get_coord(gfx, chart, 1, 0, 0, 50);
    const std::vector<GPoint> bar = pointsOf(kid(mark(0, 0), 0)), cross = pointsOf(kid(mark(0, 0), 1));
    EXPECT_EQ(bar[0].y, p);
    EXPECT_EQ(bar[1].y, p);
    // Larger values lie to the right here, so offset 20 adds 2000 to the base position and -10
    // takes 1000 off it.
    EXPECT_EQ(bar[0].x, b + 2000);
    EXPECT_EQ(bar[1].x, b - 1000);
    EXPECT_EQ(cross[0].x, b + 2000);
    EXPECT_EQ(cross[1].x, b + 2000);
    EXPECT_EQ(cross[1].y - cross[0].y, 100);
}

TEST_F(StockValVal, HighLowSeriesInValueValueCharts) {
    make(4);
    const std::vector<Values> ys{{50, 10, -10, 5, -5}, {30, 10, -10}};
    stock(0, BG_GROUP_HILO2, ys, {20, 40});
    stock(1, BG_GROUP_HILO3, ys, {20, 40});
    stock(2, BG_GROUP_HILO1, ys, {20, 40});
    stock(3, BG_GROUP_HLCO1, ys, {20, 40});
    EXPECT_EQ(createValValData(gfx, chart), 0);
    // A value-value hilo3 has the cross-bars of hilo2.
    EXPECT_EQ(all(1), all(0));
    EXPECT_EQ(all(0).size(), 7u);
    EXPECT_EQ(all(2, true), all(3, true));
    // With five values the tick sits at the close, 5 above the base at y = 4499, and not at the
    // high at 3999. It runs from 50 right of the centre back to x = 2000.
    EXPECT_EQ(str(pointsOf(kid(kid(marks(2, true), 0), 1))), "(2050,4499)(2000,4499)");
    EXPECT_EQ(kid(kid(marks(0), 0), 3)->id, 0);
}
