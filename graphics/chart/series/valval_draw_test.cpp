// A value-value chart drawn on the X server: a line running off the body is cut at its edge, a
// bubble and a smoothed polynomial trend are filled and stroked in their series' inks.
#include <gtest/gtest.h>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "core/chart_testing.h"
#include "render/drawing_testing.h"
#include "render/redraw.h"

namespace {

class ValValDrawn : public DrawDoc {
protected:
    // Body (600, 400)-(2400, 1600): x 0..100 over 1801 units, y 0..100 over 1201.
    BgChart* valVal(int groups) {
        BgChart* chart = charttest::slotChart(gfx, BG_CHART_VAL_VAL, 1, 1, 0, groups);
        int32_t* b = chart->bodyRect;
        b[0] = 600, b[1] = 400, b[2] = 2400, b[3] = 1600;
        for (BgAxis* a : {&chart->xAxes[0], &chart->yAxes[0]}) {
            a->flags = AXIS_VALUE;
            a->MIN_VALUE = 0;
            a->MAX_VALUE = 100;
            a->majorSpacing = 300;
        }
        chart->defaultAttr = gfx->sysAttr;
        for (int i = 0; i < groups; ++i) chart->groups[i].flags = 0;
        return chart;
    }
    BgGroup& series(BgChart* chart, int k, int type, std::initializer_list<std::pair<double, double>> pts,
                    int ink) {
        BgGroup& g = chart->groups[k];
        charttest::setType(g, type);
        g.nData = static_cast<int>(pts.size());
        g.DATA = charttest::zeroed<BgDatum>(gfx, pts.size());
        int i = 0;
        for (const auto& p : pts) {
            g.DATA[i].nX = g.DATA[i].nY = 1;
            g.DATA[i].X[0] = p.first;
            g.DATA[i].Y[0] = p.second;
            ++i;
        }
        g.dataAttr = gfx->sysAttr;
        solidInks(g.dataAttr, ink, ink, C_WHITE);
        g.dataAttr.lineWeight = 40;
        if (type != BG_GROUP_BUBBLE) g.dataAttr.fillIndex = g.dataAttr.fillStyle = 0;  // lines: no fill
        return g;
    }
};

TEST_F(ValValDrawn, BubbleAndTrendCurveInsideALineCutAtTheBody) {
    if (!window()) GTEST_SKIP() << "no X server";
    BgChart* chart = valVal(3);
    series(chart, 0, BG_GROUP_LINE, {{50, 50}, {150, 50}}, C_RED);  // runs on past the right edge
    BgGroup& bubble = series(chart, 1, BG_GROUP_BUBBLE, {{25, 75}}, C_BLUE);
    bubble.DATA[0].nY = 2;
    bubble.DATA[0].Y[1] = 100;  // one major spacing across: 300
    BgGroup& trend = series(chart, 2, BG_GROUP_TRENDLINE, {{10, 10}, {50, 90}, {90, 10}, {70, 70}}, C_BLACK);
    trend.TREND.TYPE = BG_TREND_POLYNOMIAL;
    trend.TREND.T_ORDER = 2;
    thing* group = charttest::chartGroup(gfx, chart, 0);
    ASSERT_EQ(createValValData(gfx, chart), 0);
    calcExtents(gfx, group);
    add(group);
    drawPart(gfx, group, 0);

    const int y50 = 1600 - 600;           // y 50, on the line
    EXPECT_EQ(at(2000, y50), 0xff0000u);  // inside the body
    EXPECT_EQ(at(2390, y50), 0xff0000u);  // at its edge
    EXPECT_EQ(at(2480, y50), 0xffffffu);  // past it: cut off
    EXPECT_EQ(at(1050, 700), 0x0000ffu);  // the bubble's middle, x 25 y 75
    // The fitted parabola through its own points, at its top (x 50, y 90) and where it falls.
    EXPECT_EQ(at(1500, 1600 - 1080), 0x000000u);
    EXPECT_EQ(at(1500, 1600 - 800), 0xffffffu);
}

}  // namespace
