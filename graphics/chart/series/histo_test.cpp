// Histogram bars on a hand-made chart group: which series get a bar, how the width weights share
// the axis, bars below zero, labels, and the shared depth row of 3-D bars.
#include "chart/series/histo.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "chart/series/series_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"

namespace {

using charttest::setType;
using charttest::zeroed;

using seriestest::items;

// A histogram whose body runs from x 0 to 899 and y 0 to 9999, bar gap 25, values -100 to 100
// on the y axis (the value v at y = 4999 - 50 v).
class Histo : public seriestest::ChartDoc {
protected:
    void make(int groups, bool horizontal = false) {
        drop();
        chart = charttest::slotChart(gfx, BG_CHART_HISTOGRAM, 1, 1, 1, groups);
        if (horizontal) chart->flags |= CHART_VERTICAL;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        chart->bodyRect[2] = horizontal ? 9999 : 899;
        chart->bodyRect[3] = horizontal ? 899 : 9999;
        chart->barMargin = 25;
        chart->xAxes[0].flags = AXIS_HISTOGRAM;
        BgAxis& y = chart->yAxes[0];
        y.flags = AXIS_VALUE;
        y.MIN_VALUE = -100;
        y.MAX_VALUE = 100;
        for (int i = 0; i < groups; ++i) chart->groups[i].flags = 0;
        charttest::chartGroup(gfx, chart, 0);
    }
    static int Y(double v) { return static_cast<int>(9999 - 50 * (v + 100)); }
    BgGroup& series(int k, int type, double x, double y, int kind = BG_DATUM_PLOT) {
        BgGroup& g = chart->groups[k];
        setType(g, type);
        g.nData = 2;
        g.DATA = zeroed<BgDatum>(gfx, 2);
        g.DATA[0].flags = static_cast<uint32_t>(kind);
        g.DATA[0].nX = g.DATA[0].nY = 1;
        g.DATA[0].X[0] = x;
        g.DATA[0].Y[0] = y;
        g.DATA[1].X[0] = 50;  // later points are never read
        g.DATA[1].Y[0] = 90;
        g.labelAttr = gfx->newAttr;
        return g;
    }
    void labels(BgGroup& g, int kind, int pos = 0) {
        g.flags = (g.flags & ~(0x1fu << GROUP_LABEL_TYPE_SHIFT)) |
                  static_cast<uint32_t>(kind) << GROUP_LABEL_TYPE_SHIFT |
                  static_cast<uint32_t>(pos) << GROUP_LABEL_ALIGNMENT_SHIFT;
    }
    // The bar's extent along the category axis, or {-1, -1} when the series has none.
    std::pair<int, int> span(int k) {
        const thing* t = slot(CHPOS_DATAGRP, k);
        if (!t) return {-1, -1};
        return {t->box.x0, t->box.x1};
    }
};

TEST_F(Histo, WidthWeightsShareTheAxis) {
    struct Series {
        int type;
        double x;
        int kind;
    };
    struct {
        std::vector<Series> series;
        std::vector<std::pair<int, int>> spans;
        int nullKind = BG_DATUM_SUBSTITUTE;  // what a null first point is drawn as
    } cases[] = {
        // The three bars of weights 1, 2, 1: T = 350, the bars fill 64 to 833.
        {{{BG_GROUP_BAR, 1, 0}, {BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, 0}},
         {{64, 256}, {256, 641}, {641, 833}}},
        // A negative weight counts by its size.
        {{{BG_GROUP_BAR, -1, 0}, {BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, 0}},
         {{64, 256}, {256, 641}, {641, 833}}},
        // A series of another type before the bars draws nothing and moves no bar.
        {{{BG_GROUP_LINE, 1, 0}, {BG_GROUP_BAR, 1, 0}, {BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, 0}},
         {{-1, -1}, {64, 256}, {256, 641}, {641, 833}}},
        // No width, or a first point that is not plotted, takes no room: T = 250.
        {{{BG_GROUP_BAR, 0, 0}, {BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, 0}},
         {{-1, -1}, {90, 570}, {570, 810}}},
        {{{BG_GROUP_BAR, 1, BG_DATUM_SUBSTITUTE}, {BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, 0}},
         {{-1, -1}, {90, 570}, {570, 810}}},
        {{{BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, BG_DATUM_GAP}, {BG_GROUP_BAR, 1, 0}},
         {{90, 570}, {-1, -1}, {570, 810}}},
        {{{BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, 0}, {BG_GROUP_BAR, 1, BG_DATUM_SPAN}},
         {{90, 570}, {570, 810}, {-1, -1}}},
        {{{BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, BG_DATUM_NULL}, {BG_GROUP_BAR, 1, 0}},
         {{90, 570}, {-1, -1}, {570, 810}}},
        // Under the null kind "plot" the null point is a bar like the others.
        {{{BG_GROUP_BAR, 2, 0}, {BG_GROUP_BAR, 1, BG_DATUM_NULL}, {BG_GROUP_BAR, 1, 0}},
         {{64, 449}, {449, 641}, {641, 833}},
         BG_DATUM_PLOT},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.series.size());
        make(n);
        chart->flags |= static_cast<uint32_t>(c.nullKind) << CHART_NULL_KIND_SHIFT;
        for (int k = 0; k < n; ++k) series(k, c.series[k].type, c.series[k].x, 5, c.series[k].kind);
        chart->groups[n - 1].flags |= GROUP_HIDDEN;  // drawn all the same
        EXPECT_EQ(createHistoData(gfx, chart), 0);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(span(k), c.spans[k]) << n << " " << k;
            EXPECT_EQ(chart->groups[k].flags & GROUP_PASS_MARK, 0u);  // left as they were
        }
        const int drawn = c.spans[n - 1].first >= 0 ? n - 1 : n - 2;
        const thing* bar = slot(CHPOS_DATAGRP, drawn);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->type, RECT);
        EXPECT_EQ(bar->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP);
        EXPECT_EQ(bar->box.y0, Y(5));
        EXPECT_EQ(bar->box.y1, Y(0));
    }
}

TEST_F(Histo, BarsBelowZeroAndTheirLabels) {
    make(2);
    BgGroup& up = series(0, BG_GROUP_BAR, 1, 40);
    BgGroup& down = series(1, BG_GROUP_BAR, 1, -40);
    up.LABEL_Y_OFFSET = down.LABEL_Y_OFFSET = 100;
    up.LABEL_X_OFFSET = 10;
    labels(up, BG_LABEL_VALUE, 0);
    labels(down, BG_LABEL_VALUE, 2);
    createHistoData(gfx, chart);
    const thing* bar = slot(CHPOS_DATAGRP, 1);
    EXPECT_EQ(bar->box.y0, Y(0));
    EXPECT_EQ(bar->box.y1, Y(-40));  // hangs from zero downward
    const thing* a = slot(CHPOS_DATALAB, 0);
    const thing* b = slot(CHPOS_DATALAB, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->type, TEXTBOX);
    // Bars of 360 from 90 and from 450: the labels stand on their anchors, moved by the y
    // offset, toward the base for the bar below zero.
    EXPECT_EQ(a->box.y1, Y(40) + 100);
    EXPECT_EQ(a->box.x0, 90 + 180 + 10);
    EXPECT_EQ(b->box.y1, Y(-40) - 100);
    EXPECT_EQ(b->box.x1, 450 + 180);
}

TEST_F(Histo, HorizontalBarsRunUpFromTheBottom) {
    make(2, true);
    series(0, BG_GROUP_BAR, 1, 40);
    series(1, BG_GROUP_BAR, 1, -40);
    createHistoData(gfx, chart);
    const int zero = ch_get_coord(gfx, chart, 1, 0, 0, 0.0);
    const thing* a = slot(CHPOS_DATAGRP, 0);
    const thing* b = slot(CHPOS_DATAGRP, 1);
    EXPECT_EQ(a->box.y1, 899 - 90);  // the first bar at the bottom
    EXPECT_EQ(a->box.y0, 899 - 90 - 360);
    EXPECT_EQ(a->box.x0, zero);
    EXPECT_EQ(b->box.x1, zero);  // reaches left of zero
    EXPECT_EQ(b->box.y1, a->box.y0);
}

TEST_F(Histo, PercentLabelsAreOfTheLargestDrawnValue) {
    make(3);
    labels(series(0, BG_GROUP_BAR, 1, 20), BG_LABEL_PERCENT);
    series(1, BG_GROUP_BAR, 1, 80);
    series(2, BG_GROUP_BAR, 0, 500);  // not drawn: no part of the base
    createHistoData(gfx, chart);
    BgGroup& g = chart->groups[0];
    thing* quarter = create_bg_lab(gfx, 0, 0, 80.0, &g.DATA[0], &g, chart);
    ASSERT_TRUE(quarter && slot(CHPOS_DATALAB, 0));
    EXPECT_EQ(textOf(slot(CHPOS_DATALAB, 0)), textOf(quarter));
    disposeThing(gfx, quarter, 1);
    // Only negative values: the base is 0.0 and every label shows 0.
    make(1);
    labels(series(0, BG_GROUP_BAR, 1, -20), BG_LABEL_PERCENT);
    createHistoData(gfx, chart);
    thing* none = create_bg_lab(gfx, 0, 0, 0.0, &chart->groups[0].DATA[0], &chart->groups[0], chart);
    ASSERT_TRUE(none && slot(CHPOS_DATALAB, 0));
    EXPECT_EQ(textOf(slot(CHPOS_DATALAB, 0)), textOf(none));
    disposeThing(gfx, none, 1);
}

TEST_F(Histo, BadValuesDrawNoWrongBar) {
    make(2);
    series(0, BG_GROUP_BAR, 1, std::numeric_limits<double>::quiet_NaN());
    series(1, BG_GROUP_BAR, 1, 5).Y_AXIS = 2;  // no such axis
    createHistoData(gfx, chart);
    ASSERT_NE(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0)->box.y0, Y(0));  // a value that is no number stands at 0
    EXPECT_EQ(slot(CHPOS_DATAGRP, 1), nullptr);
    make(0);
    EXPECT_EQ(createHistoData(gfx, chart), 0);
    EXPECT_EQ(chBuildSeries(gfx, chart, BG_CHART_HISTO_HYT), 0);
}

TEST_F(Histo, DepthRowOfTheBars) {
    make(1);
    struct {
        int depth;
        double gap;
        int front, back;
    } cases[] = {{600, 25, 100, 500}, {600, 0, 0, 600}, {600, -10, 0, 600}, {100, 50, 25, 75}};
    for (const auto& c : cases) {
        chart->bodyDepth = c.depth;
        chart->zAxes[0].BAR_MARGIN = c.gap;
        int front = -1, back = -1;
        get_z_hst_info(gfx, chart, &front, &back);
        EXPECT_EQ(front, c.front) << c.gap;
        EXPECT_EQ(back, c.back) << c.gap;
    }
}

// A 3-D histogram seen from the right: one faces group for the chart in the last series' 3-D
// slot, a front face and a label per bar.
TEST_F(Histo, ThreeDBarsShareOneFacesGroup) {
    for (int yaw : {-30, 30}) {
        make(4);
        chart->threeD = 1;
        chart->pitch = 10;
        chart->yaw = yaw;
        chart->bodyDepth = 600;
        chart->zAxes[0].BAR_MARGIN = 25;
        series(0, BG_GROUP_LINE, 1, 5);
        labels(series(1, BG_GROUP_BAR, 1, 5), BG_LABEL_VALUE);
        series(2, BG_GROUP_BAR, 0, 5);  // no width: no bar
        series(3, BG_GROUP_BAR, 2, -5).flags |= GROUP_HIDDEN;
        EXPECT_EQ(createHistoData(gfx, chart), 0);
        thing* faces = slot(CHPOS_3D_DATA, 3);
        GroupData* d = items(faces);
        ASSERT_TRUE(d && d->nitems == 2) << yaw;
        // Seen from the left the faces come in reverse series order.
        EXPECT_EQ(d->items[0]->assoc, yaw > 0 ? 3 : 1);
        EXPECT_EQ(d->items[1]->assoc, yaw > 0 ? 1 : 3);
        for (int k : {1, 3}) {
            GroupData* bar = items(slot(CHPOS_DATAGRP, k));
            ASSERT_TRUE(bar && bar->nitems == 1) << k;
            EXPECT_TRUE(slot(CHPOS_DATAGRP, k)->flags & CHDATAGROUP);
        }
        EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
        EXPECT_EQ(slot(CHPOS_DATAGRP, 2), nullptr);
        ASSERT_NE(slot(CHPOS_DATALAB, 1), nullptr);
        EXPECT_TRUE(slot(CHPOS_DATALAB, 1)->flags & CHDATALABEL);
        EXPECT_EQ(slot(CHPOS_DATALAB, 3), nullptr);  // shows no labels
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(chart->groups[k].flags & GROUP_PASS_MARK);
    }
    make(0);
    chart->threeD = 1;
    EXPECT_EQ(createHistoData(gfx, chart), 0);  // no series: no slot written
}

}  // namespace
