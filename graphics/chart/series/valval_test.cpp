// Value-value series on a hand-scaled chart: the data builder's choice by type, lines broken at
// gaps with their running box and body clip, curves, bubbles and the strata closing.
#include "chart/series/valval.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "chart/series/valval_testing.h"
#include "kvstandin.h"

namespace {

using vvtest::pointsOf;
using vvtest::Pt;
using vvtest::str;

class ValVal : public vvtest::SeriesChart {};

enum { P = BG_DATUM_PLOT, U = BG_DATUM_SUBSTITUTE, S = BG_DATUM_SPAN, G = BG_DATUM_GAP };

TEST_F(ValVal, TypesWithoutABuilderDrawNothing) {
    for (int type : {2, 3, 4, 7, 8, 10, 11, 12, 18, 19, 20, 31}) {
        make(1);
        ys(0, BG_GROUP_LINE, {10, 20});
        charttest::setType(chart->groups[0], type);
        EXPECT_EQ(createValValData(gfx, chart), 0) << type;
        EXPECT_TRUE(allSlotsEmpty()) << type;
        EXPECT_FALSE(chart->groups[0].flags & GROUP_PASS_MARK) << type;
    }
    // Hidden series are passed over; the others are drawn last first, and the 3-D flag changes
    // nothing.
    for (int threeD : {0, 1}) {
        make(3);
        chart->threeD = threeD;
        ys(0, BG_GROUP_LINE, {50, 50});
        ys(1, BG_GROUP_CURVE, {10, 20, 30});
        ys(2, BG_GROUP_BUBBLE, {50});
        chart->groups[2].DATA[0].nY = 2;
        chart->groups[2].DATA[0].Y[1] = 10;
        chart->groups[1].flags |= GROUP_HIDDEN;
        EXPECT_EQ(createValValData(gfx, chart), 0);
        EXPECT_EQ(lines(0), std::vector<std::string>{"(0,4999)(100,4999)"}) << threeD;
        EXPECT_EQ(slot(CHPOS_DATAGRP, 1), nullptr);
        EXPECT_FALSE(chart->groups[1].flags & GROUP_PASS_MARK);
        ASSERT_EQ(count(CHPOS_DATAGRP, 2), 1);
        EXPECT_EQ(child(CHPOS_DATAGRP, 2, 0)->type, ELL);
        // The marks stay as the builders left them.
        EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
        EXPECT_TRUE(chart->groups[2].flags & GROUP_PASS_MARK);
    }
}

TEST_F(ValVal, LinesBreakAtGapsUnderTheBodyClip) {
    const double nan = std::nan("");
    struct {
        std::vector<Pt> pts;
        std::vector<std::string> lines;
    } cases[] = {
        {{{0, 50}, {10, 50, G}, {20, 50}, {30, 50}}, {"(0,4999)", "(2000,4999)(3000,4999)"}},
        {{{0, 50, G}, {10, 50, S}, {20, 50}}, {"(2000,4999)"}},
        {{{0, 50}, {10, 50, S}, {20, 50}}, {"(0,4999)(2000,4999)"}},
        {{{0, 50}, {10, 50}, {20, 50, G}}, {"(0,4999)(1000,4999)"}},  // the empty last run goes
        {{{0, 50, U}, {10, 50}}, {"(0,9999)(1000,4999)"}},            // a substitute stands at 0
        {{{0, 150}, {200, 50}}, {"(0,-5001)(20000,4999)"}},           // off the axes, where it falls
        // A value that is no number breaks the line as a gap does.
        {{{0, 50}, {10, nan}, {20, 50}, {INFINITY, 50}, {40, 50}},
         {"(0,4999)", "(2000,4999)", "(4000,4999)"}},
    };
    for (const auto& c : cases) {
        make(1);
        series(0, BG_GROUP_LINE, c.pts);
        EXPECT_EQ(createDataLine_ValVal(gfx, chart, &chart->xAxes[0], 0), 0);
        EXPECT_EQ(lines(0), c.lines);
        thing* grp = slot(CHPOS_DATAGRP, 0);
        ASSERT_NE(grp, nullptr);
        EXPECT_TRUE(grp->flags & CHDATAGROUP);
        EXPECT_TRUE(grp->flags & CHARTPART);
        EXPECT_EQ(grp->attr.lineWeight, 7);
        for (int i = 0; i < count(CHPOS_DATAGRP, 0); ++i) {
            thing* poly = child(CHPOS_DATAGRP, 0, i);
            EXPECT_EQ(poly->attr.lineWeight, 7);
            ASSERT_NE(poly->clip, nullptr);
            ASSERT_EQ(poly->clip->npaths, 1);
            std::vector<GPoint> clip(poly->clip->paths[0].pts,
                                     poly->clip->paths[0].pts + poly->clip->paths[0].npts);
            EXPECT_EQ(str(clip), "(0,0)(9999,0)(9999,9999)(0,9999)(0,0)");
        }
        EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);  // no label kind: no label group
        EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
    }
    // The running box is not reset at a gap: the second run's box covers the first run too.
    make(1);
    series(0, BG_GROUP_LINE, {{0, 50}, {10, 50, G}, {20, 80}, {30, 60}});
    createDataLine_ValVal(gfx, chart, nullptr, 0);
    const GRect b0 = child(CHPOS_DATAGRP, 0, 0)->box, b1 = child(CHPOS_DATAGRP, 0, 1)->box;
    EXPECT_EQ(str({{b0.x0, b0.y0}, {b0.x1, b0.y1}}), "(0,4999)(0,4999)");
    EXPECT_EQ(str({{b1.x0, b1.y0}, {b1.x1, b1.y1}}), "(0,1999)(3000,4999)");

    // Nothing drawable (only gaps and spans, no point, or axes the chart has not): nothing stored,
    // the mark set, 0.
    for (int variant = 0; variant < 3; ++variant) {
        make(1);
        BgGroup& g =
            variant == 1 ? series(0, BG_GROUP_LINE, {}) : series(0, BG_GROUP_LINE, {{0, 1, G}, {1, 2, S}});
        if (variant == 2) {
            series(0, BG_GROUP_LINE, {{0, 1}, {1, 2}});
            g.Y_AXIS = 1;
        }
        const size_t before = kvs::blockCount(gfx->pid);
        EXPECT_EQ(createDataLine_ValVal(gfx, chart, nullptr, 0), 0);
        EXPECT_EQ(createDataCurve_ValVal(gfx, chart, nullptr, 0), 0);
        EXPECT_EQ(createDataStrata_ValVal(gfx, chart, nullptr, 0), 0);
        EXPECT_TRUE(allSlotsEmpty()) << variant;
        EXPECT_EQ(kvs::blockCount(gfx->pid), before) << variant;
        EXPECT_TRUE(g.flags & GROUP_PASS_MARK);
    }
}

TEST_F(ValVal, LineLabelsStandAboveTheirPoints) {
    for (int pos : {0, 1, 2}) {
        make(1, BG_CHART_VAL_VAL, true);
        BgGroup& g = series(0, BG_GROUP_LINE, {{10, 50}, {20, 60}});
        g.LABEL_X_OFFSET = 10;
        g.LABEL_Y_OFFSET = 20;
        labels(g, BG_LABEL_VALUE, pos);
        createDataLine_ValVal(gfx, chart, nullptr, 0);
        // Horizontal: (10, 50) lies at (5000, 8999); the offsets are exchanged and negated.
        EXPECT_EQ(lines(0), std::vector<std::string>{"(5000,8999)(6000,7999)"});
        ASSERT_EQ(count(CHPOS_DATALAB, 0), 2);
        thing* label = child(CHPOS_DATALAB, 0, 0);
        EXPECT_TRUE(slot(CHPOS_DATALAB, 0)->flags & CHDATALABEL);
        EXPECT_EQ(label->box.y1, 8999 - 10 - 100);
        const int ax = 5000 - 20;
        const double at = pos == 0   ? label->box.x0
                          : pos == 2 ? label->box.x1
                                     : (label->box.x0 + label->box.x1) / 2.0;
        EXPECT_NEAR(at, ax, pos == 1 ? 1 : 0) << pos;
    }
    // Percentages are of the largest plotted value; a gap's value is no part of it.
    make(1);
    BgGroup& pc = series(0, BG_GROUP_LINE, {{0, 50}, {10, 100}, {20, 400, G}});
    labels(pc, BG_LABEL_PERCENT);
    createDataLine_ValVal(gfx, chart, nullptr, 0);
    thing* half = create_bg_lab(gfx, 0, 0, 100.0, &pc.DATA[0], &pc, chart);
    ASSERT_TRUE(half && child(CHPOS_DATALAB, 0, 0));
    EXPECT_EQ(textOf(child(CHPOS_DATALAB, 0, 0)), textOf(half));
    disposeThing(gfx, half, 1);
}

TEST_F(ValVal, CurvesSmoothRunsOfThreeOrMore) {
    make(1);
    series(0, BG_GROUP_CURVE, {{0, 10}, {10, 20}, {20, 10}, {30, 0, G}, {40, 10}, {50, 20}});
    EXPECT_EQ(createDataCurve_ValVal(gfx, chart, nullptr, 0), 0);
    ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2);
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->paths[0].nctl, 4);
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 1)->paths[0].nctl, 0);  // two points stay straight
    // Smoothing keeps the running box.
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 1)->box.x0, 0);
}

TEST_F(ValVal, BubblesSizedByTheSecondValue) {
    make(1);
    BgGroup& g = series(0, BG_GROUP_BUBBLE, {{20, 50}, {40, 50}, {60, 50}, {150, 50}, {80, 50}});
    for (int i : {0, 2, 3, 4}) g.DATA[i].nY = 2;
    g.DATA[0].Y[1] = 100;  // the whole y range: one major spacing across
    g.DATA[2].Y[1] = -50;  // a negative size, passed on as it is
    g.DATA[3].Y[1] = 10;   // off the x axis: held at the body's edge
    g.DATA[4].Y[1] = 10;
    g.DATA[4].nX = 0;     // no x value: no bubble
    g.DATA[1].Y[1] = 10;  // one y value: no bubble
    g.LABEL_X_OFFSET = 30;
    g.LABEL_Y_OFFSET = 40;
    labels(g, BG_LABEL_VALUE, 0);
    EXPECT_EQ(createDataBubble_ValVal(gfx, chart, nullptr, 0), 0);
    ASSERT_EQ(count(CHPOS_DATAGRP, 0), 3);
    thing* grp = slot(CHPOS_DATAGRP, 0);
    EXPECT_TRUE(grp->flags & CHDATAGROUP);
    EXPECT_EQ(grp->attr.lineWeight, 7);
    thing* whole = child(CHPOS_DATAGRP, 0, 0);
    EXPECT_EQ(whole->type, ELL);
    EXPECT_EQ(str({{whole->box.x0, whole->box.y0}, {whole->box.x1, whole->box.y1}}),
              "(1500,4499)(2500,5499)");
    EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 1))[0].x, 6000 + 250);  // corners exchanged
    EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 1))[0].y, 4999 + 250);
    EXPECT_EQ((child(CHPOS_DATAGRP, 0, 2)->box.x0 + child(CHPOS_DATAGRP, 0, 2)->box.x1) / 2, 9999);
    // Labels: beside the bubble by its size, centred on the anchor's height.
    ASSERT_EQ(count(CHPOS_DATALAB, 0), 3);
    thing* label = child(CHPOS_DATALAB, 0, 0);
    EXPECT_EQ(label->box.x0, 2000 + 30 + 1000);
    EXPECT_NEAR((label->box.y0 + label->box.y1) / 2.0, 4999 + 40, 1);
    for (int pos : {1, 2}) {
        make(1, BG_CHART_VAL_VAL, true);  // horizontal: the offsets are taken as they are
        BgGroup& h = series(0, BG_GROUP_BUBBLE, {{20, 50}});
        h.DATA[0].nY = 2;
        h.DATA[0].Y[1] = 100;
        h.LABEL_X_OFFSET = 30;
        labels(h, BG_LABEL_VALUE, pos);
        createDataBubble_ValVal(gfx, chart, nullptr, 0);
        thing* l = child(CHPOS_DATALAB, 0, 0);
        ASSERT_NE(l, nullptr);
        if (pos == 2) {
            EXPECT_EQ(l->box.x1, 5000 + 30 - 1000);
        } else {
            EXPECT_NEAR((l->box.x0 + l->box.x1) / 2.0, 5000 + 30, 1);
        }
    }
    // No point with two values: nothing stored, the mark set.
    make(1);
    series(0, BG_GROUP_BUBBLE, {{20, 50}});
    EXPECT_EQ(createDataBubble_ValVal(gfx, chart, nullptr, 0), 0);
    EXPECT_TRUE(allSlotsEmpty());
    EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
}

TEST_F(ValVal, StrataClosesRunsDownToTheZeroLine) {
    for (bool horizontal : {false, true}) {
        make(1, BG_CHART_VAL_VAL, horizontal);
        series(0, BG_GROUP_LINE, {{10, 50}, {20, 80}, {30, 0, G}, {40, 30}});
        EXPECT_EQ(createDataStrata_ValVal(gfx, chart, nullptr, 0), 0);
        ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2);
        thing* area = child(CHPOS_DATAGRP, 0, 0);
        if (!horizontal) {
            EXPECT_EQ(str(pointsOf(area)), "(1000,4999)(2000,1999)(2000,9999)(1000,9999)(1000,4999)");
            EXPECT_EQ(str({{area->box.x0, area->box.y0}, {area->box.x1, area->box.y1}}),
                      "(1000,1999)(2000,9999)");
            EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, 1))), "(4000,6999)");  // one point: as it was
        } else {
            EXPECT_EQ(str(pointsOf(area)), "(5000,8999)(8000,7999)(0,7999)(0,8999)(5000,8999)");
        }
    }
}

TEST_F(ValVal, BodyClipReplacesTheOldOne) {
    make(1);
    thing* t = create_bg_bar(gfx, 0, 0, 10, 10, &gfx->newAttr);
    addChartBodyClip(gfx, chart, t);
    const size_t once = kvs::blockCount(gfx->pid);
    chart->bodyRect[2] = 500;
    addChartBodyClip(gfx, chart, t);
    EXPECT_EQ(kvs::blockCount(gfx->pid), once);  // the old mask is freed, not lost
    ASSERT_EQ(t->clip->paths[0].npts, 5);
    EXPECT_EQ(t->clip->paths[0].pts[1].x, 500);
    disposeThing(gfx, t, 1);
}

}  // namespace

namespace {

// Through the axis scaling: every point of a line lands inside the body the scaled axes span,
// in x order where the data run in x order.
TEST_F(ValVal, LinesOnAxesTheScalingSet) {
    make(1);
    for (BgAxis* a : {&chart->xAxes[0], &chart->yAxes[0]})
        a->flags = uint32_t{AXIS_VALUE} | AXIS_AUTO_MAX | AXIS_AUTO_MIN | AXIS_AUTO_BAS;
    series(0, BG_GROUP_LINE, {{12, 3}, {40, 77}, {57, 31}, {96, 64}});
    EXPECT_EQ(adjustAxesMinMax(gfx, chart), nullptr);
    EXPECT_EQ(createValValData(gfx, chart), 0);
    const std::vector<GPoint> v = pointsOf(child(CHPOS_DATAGRP, 0, 0));
    ASSERT_EQ(v.size(), 4u);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_GE(v[i].x, 0);
        EXPECT_LE(v[i].x, 10000);
        EXPECT_GE(v[i].y, -1);  // an axis end lies a unit past the body, which counts both edges
        EXPECT_LE(v[i].y, 9999);
        if (i) {
            EXPECT_GT(v[i].x, v[i - 1].x);
        }
    }
    EXPECT_LT(v[1].y, v[3].y);  // 77 above 64: higher values stand higher on the page
}

}  // namespace
