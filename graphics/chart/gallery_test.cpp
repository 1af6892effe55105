// A gallery of small charts of each main kind, built by the chart engine onto a page, drawn on
// the X server and held to their references in testdata/reference/ (chart-NAME.png). Each is
// also checked at sample pixels: the title's ink, the slice colours on their middle lines, the
// bar tops where the value axis maps the values, the legend samples in their series' colours.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_testing.h"
#include "chart/layout/layout.h"
#include "core/pathattr.h"
#include "core/pictures_testing.h"
#include "render/drawing_testing.h"
#include "render/redraw.h"

namespace {

using charttest::setType;


enum { C_GREEN = 4, C_YELLOW = 5, C_CYAN = 6, C_MAGENTA = 7 };
const uint32_t kRgb[] = {0xffffff, 0x000000, 0xff0000, 0x0000ff, 0x00ff00, 0xffff00, 0x00ffff, 0xff00ff};

struct Point {
    double y;
    int kind = BG_DATUM_PLOT;
    double second = 0;  // y[1]: explode percentage, bubble size
    int nY = 1;
    double x = 0;  // value-value charts
};

class ChartGallery : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        palette();
        for (const char* f : {"Helvetica", "Times", "Courier"}) GetFontIndex(gfx, f);
        Attr& a = gfx->newAttr;
        a.fontIndex = 0;
        a.fontSize = 120000;
        a.charHScale = a.fieldHScale = a.fieldVScale = 10000;
        a.bulletScale = 1000;
        a.bulletChar = 111;
        solidInks(a, C_WHITE, C_BLACK, C_WHITE);
        gfx->zoomX = gfx->zoomY = 1000;
        gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 8000, 6000};
    }
    // Eight colours: white, black, red, blue, green, yellow, cyan, magenta.
    void palette() {
        Cmap& m = gfx->cmaps[0];
        m.entries = static_cast<CmapEntry*>(regloc(gfx, m.entries, sizeof(CmapEntry) * 8));
        std::memset(static_cast<void*>(&m.entries[4]), 0, sizeof(CmapEntry) * 4);
        for (int i = 4; i < 8; ++i) m.entries[i].name = charttest::text(gfx, "");
        m.count = 8;
        m.entries[C_GREEN].cyan = m.entries[C_GREEN].yellow = 255;
        m.entries[C_YELLOW].yellow = 255;
        m.entries[C_CYAN].cyan = 255;
        m.entries[C_MAGENTA].magenta = 255;
    }
    // A page of 8000 by 6000 window units (600 by 450 pixels); false without an X server.
    bool page(const char* title) {
        if (!kvs::xAvailable()) return false;
        return openUnmappedWindow(gfx, 8000, 6000, title) == 0;
    }
    // A chart of the type over the page, titled, with the defaults of a new chart.
    BgChart* chart(int type, const char* title) {
        gfx->charts = static_cast<BgChart*>(regloc(gfx, gfx->charts, sizeof(BgChart) * (gfx->ncharts + 1)));
        BgChart* c = &gfx->charts[gfx->ncharts++];
        std::memset(static_cast<void*>(c), 0, sizeof *c);
        const int32_t frame[4] = {100, 100, 7899, 5899};
        std::memcpy(c->frameRect, frame, sizeof frame);
        c->defaultAttr = gfx->newAttr;  // as a new chart takes it from the document
        setChartDefaults(gfx, c);
        c->flags = (c->flags & ~CHART_TYPE_MASK) | static_cast<uint32_t>(type);
        c->title = charttest::text(gfx, title);
        // Texts in black on the white the new things get.
        for (Attr* a :
             {&c->titleAttr, &c->subtitleAttr, &c->footerAttr, &c->legendLabelsAttr, &c->legendTitleAttr})
            a->fillFg = C_BLACK;
        for (int d = 0; d < 3; ++d) {
            int* n = nullptr;
            BgAxis* axes = chAxisArray(c, d, &n);
            for (int i = 0; axes && i < *n; ++i)
                axes[i].labelAttr.fillFg = axes[i].tikLabelAttr.fillFg = C_BLACK;
        }
        return c;
    }
    // A series of the type in a solid colour, with its points and legend text.
    BgGroup& series(BgChart* c, int type, int colour, const std::vector<Point>& points, int stackId = 0) {
        c->groups = static_cast<BgGroup*>(regloc(gfx, c->groups, sizeof(BgGroup) * (c->nGroups + 1)));
        BgGroup& g = c->groups[c->nGroups++];
        std::memset(static_cast<void*>(&g), 0, sizeof g);
        setType(g, type);
        g.builtIndex = -1;
        g.STACK_ID = stackId;
        g.dataAttr = g.labelAttr = gfx->newAttr;
        if (type == BG_GROUP_LINE || type == BG_GROUP_CURVE) {
            // A line in the colour, not filled.
            solidInks(g.dataAttr, colour, colour, C_WHITE);
            g.dataAttr.fillIndex = g.dataAttr.fillStyle = 0;
        } else {
            solidInks(g.dataAttr, colour, C_BLACK, C_WHITE);
        }
        g.dataAttr.lineWeight = 30;
        g.labelAttr.fillFg = C_BLACK;
        std::snprintf(g.name, sizeof g.name, "data %d", c->nGroups - 1);
        g.LEGEND_STRING = charttest::text(gfx, g.name);
        g.nData = static_cast<int>(points.size());
        g.DATA = charttest::zeroed<BgDatum>(gfx, points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            BgDatum& d = g.DATA[i];
            d.flags = static_cast<uint32_t>(points[i].kind);
            d.nY = points[i].nY;
            d.Y[0] = points[i].y;
            d.Y[1] = points[i].second;
            if ((c->flags & CHART_TYPE_MASK) == BG_CHART_VAL_VAL) {
                d.nX = 1;
                d.X[0] = points[i].x;
            }
        }
        return g;
    }
    // A stock series filled by pattern, so that its base line, drawn with fill value 0, is not
    // filled; its candles are filled solid whatever the series' fill.
    static void patternFill(BgGroup& g) {
        g.dataAttr.fillStyle = 0;
        g.dataAttr.fillIndex = 1;
    }
    static void labels(BgGroup& g, int kind) {
        g.flags = (g.flags & ~(7u << GROUP_LABEL_TYPE_SHIFT)) | static_cast<uint32_t>(kind)
                                                                    << GROUP_LABEL_TYPE_SHIFT;
    }
    // Builds the chart onto the page, draws the page and holds it to its reference.
    void shoot(BgChart* c, const std::string& name) {
        ASSERT_EQ(createChart(gfx, c, static_cast<int>(c - gfx->charts), nullptr, nullptr), 0);
        ch_save_old_state(gfx, c);
        ASSERT_NE(c->thing, nullptr);
        drawScreen(gfx);
        expectPicture(gfx->shell, "chart", "chart-" + name + ".png");
        // The title's ink: black pixels inside its box.
        thing* t = slot(c, CHPOS_TITLE);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(inkIn(t->box, kRgb[C_BLACK]), 0) << "no title ink";
    }
    thing* slot(BgChart* c, int kind, int index = 0) {
        return tData<GroupData>(c->thing)->items[ch_new_pos(gfx, c, kind, index)];
    }
    // Pixels of the colour inside a page box.
    int inkIn(const GRect& r, uint32_t rgb) {
        int n = 0;
        for (int y = r.y0; y <= r.y1; y += 10)
            for (int x = r.x0; x <= r.x1; x += 10) n += at(x, y) == rgb;
        return n;
    }
    // Every thing with paths inside t, depth first.
    static void leaves(thing* t, std::vector<thing*>* out) {
        if (!t) return;
        if (t->type == GROUP) {
            auto* d = tData<GroupData>(t);
            for (int i = 0; d && i < d->nitems; ++i) leaves(d->items[i], out);
        } else if (t->npaths > 0) {
            out->push_back(t);
        }
    }
    // Each slice shows its series' colour halfway out along its middle line.
    void expectSliceColours(BgChart* c) {
        for (int i = 0; i < c->nGroups; ++i) {
            std::vector<thing*> slices;
            leaves(slot(c, CHPOS_DATAGRP, i), &slices);
            ASSERT_FALSE(slices.empty()) << "series " << i;
            thing* s = slices[0];
            auto* e = tData<EllData>(s);
            const double mid = (e->start + e->end) / 20.0 * M_PI / 180.0;
            const double cx = (s->box.x0 + s->box.x1) / 2.0, cy = (s->box.y0 + s->box.y1) / 2.0,
                         r = (s->box.x1 - s->box.x0) / 4.0;
            EXPECT_EQ(at(static_cast<int>(cx + r * std::sin(mid)), static_cast<int>(cy - r * std::cos(mid))),
                      kRgb[c->groups[i].dataAttr.fillFg])
                << "slice " << i;
            EXPECT_NE(slot(c, CHPOS_DATALAB, i), nullptr) << "label of slice " << i;
        }
    }
    // The top of each bar of the series (value end of a vertical bar) lies where the y axis maps
    // its value: its colour just inside, another just beyond.
    void expectBarTops(BgChart* c, int seriesIndex) {
        std::vector<thing*> bars;
        leaves(slot(c, CHPOS_DATAGRP, seriesIndex), &bars);
        const BgGroup& g = c->groups[seriesIndex];
        ASSERT_EQ(static_cast<int>(bars.size()), g.nData);
        const uint32_t ink = kRgb[g.dataAttr.fillFg];
        for (int i = 0; i < g.nData; ++i) {
            const double v = g.DATA[i].Y[0];
            const int top = ch_get_coord(gfx, c, 1, 0, 0, v);
            const int x = (bars[i]->box.x0 + bars[i]->box.x1) / 2;
            const int inside = v >= 0 ? 40 : -40;
            EXPECT_EQ(at(x, top + inside), ink) << "bar " << i;
            EXPECT_NE(at(x, top - inside), ink) << "bar " << i;
        }
    }
    // The legend shows a sample in each series' colour.
    void expectSampleColours(BgChart* c) {
        thing* legend = slot(c, CHPOS_LEGEND);
        ASSERT_NE(legend, nullptr);
        for (int i = 0; i < c->nGroups; ++i)
            EXPECT_GT(inkIn(legend->box, kRgb[c->groups[i].dataAttr.fillFg]), 0) << "sample of series " << i;
    }
};

const std::vector<Point> kFour = {{30}, {55}, {20}, {45}};

TEST_F(ChartGallery, FlatPieWithAnExplodedSliceAndPercentLabels) {
    if (!page("pie")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_PERCENT, "Flat pie");
    const int colours[] = {C_RED, C_BLUE, C_GREEN, C_YELLOW, C_CYAN};
    const double values[] = {30, 20, 25, 15, 10};
    for (int i = 0; i < 5; ++i) {
        Point p{values[i]};
        if (i == 1) p.nY = 2, p.second = 15;  // pulled out by 15 % of the diameter
        labels(series(c, BG_GROUP_PIE, colours[i], {p}), BG_LABEL_PERCENT);
    }
    shoot(c, "pie");
    expectSliceColours(c);
    expectSampleColours(c);
}

TEST_F(ChartGallery, ThreeDPieWithAnExplodedSliceAndPercentLabels) {
    if (!page("pie-3d")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_PERCENT, "3-D pie");
    c->threeD = 1;
    const int colours[] = {C_RED, C_BLUE, C_GREEN, C_MAGENTA};
    const double values[] = {40, 25, 20, 15};
    for (int i = 0; i < 4; ++i) {
        Point p{values[i]};
        if (i == 0) p.nY = 2, p.second = 10;
        labels(series(c, BG_GROUP_PIE, colours[i], {p}), BG_LABEL_PERCENT);
    }
    shoot(c, "pie-3d");
    for (int i = 0; i < c->nGroups; ++i) EXPECT_NE(slot(c, CHPOS_DATAGRP, i), nullptr) << "slice " << i;
}

// The bar charts: plain, stacked with one value below zero, percentage, league and horizontal.
TEST_F(ChartGallery, BarCharts) {
    struct Case {
        const char* name;
        int type;
        bool horizontal;
        std::vector<Point> second;
    } cases[] = {
        {"bars", BG_GROUP_BAR, false, {{20}, {40}, {35}, {10}}},
        {"stacked-bars", BG_GROUP_STACKED_BAR, false, {{20}, {-15}, {35}, {10}}},
        // Percentage bars in a category-value chart: the axis is scaled on the values as they
        // are, so the stacks drawn as shares run past its end (the cent-val chart below is the
        // percentage chart proper).
        {"cat-val-percentage-bars", BG_GROUP_PERCENTAGE_BAR, false, {{20}, {40}, {35}, {10}}},
        {"league-bars", BG_GROUP_LEAGUE_BAR, false, {{20}, {40}, {35}, {10}}},
        {"horizontal-bars", BG_GROUP_BAR, true, {{20}, {40}, {35}, {10}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;  // a clean page for each
        BgChart* c = chart(BG_CHART_CAT_VAL, k.name);
        if (k.horizontal) c->flags |= CHART_VERTICAL;
        series(c, k.type, C_RED, kFour, 1);
        series(c, k.type, C_BLUE, k.second, 1);
        shoot(c, k.name);
        // Plain bars stand on the axis side by side, so each top is where its own value maps;
        // their width comes from the category spacing that the axes of the frame lay out.
        if (!k.horizontal && k.type == BG_GROUP_BAR) {
            expectBarTops(c, 0);
            expectBarTops(c, 1);
        }
        expectSampleColours(c);
    }
}

// Percentage charts: a cent-val chart shows each category's stack as shares of its total, so
// its value axis runs from 0 to 100 whatever the data's own sizes, and every stack is whole.
TEST_F(ChartGallery, PercentageChartsShowEachStackAsSharesOfItsTotal) {
    struct Case {
        const char* name;
        int seriesType;
    } cases[] = {
        {"cent-val-bars", BG_GROUP_PERCENTAGE_BAR},
        {"cent-val-strata", BG_GROUP_PERCENTAGE_STRATA},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        BgChart* c = chart(BG_CHART_CENT_VAL, k.name);
        c->xAxes[0].flags = (c->xAxes[0].flags & ~AXIS_KIND_MASK) | AXIS_CENT_CATEGORY;  // as cent-val makes it
        series(c, k.seriesType, C_RED, kFour, 1);
        series(c, k.seriesType, C_BLUE, {{20}, {40}, {35}, {10}}, 1);
        shoot(c, k.name);
        EXPECT_EQ(c->yAxes[0].MIN_VALUE, 0.0);
        EXPECT_EQ(c->yAxes[0].MAX_VALUE, 100.0);
        // Each category's stack fills the body to the 100 % line: the lower series' share of
        // the total in blue, the rest up to the top in red.
        const int top = ch_get_coord(gfx, c, 1, 0, 0, 100.0);
        for (int i = 0; i < 4; ++i) {
            const double lead = c->groups[1].DATA[i].Y[0], other = c->groups[0].DATA[i].Y[0];
            const double share = 100.0 * lead / (lead + other);
            // A strata chart's first and last categories lie on the body's edges: look just inside.
            const int x = std::clamp(ch_get_coord(gfx, c, 0, 0, 0, i), c->bodyRect[0] + 60, c->bodyRect[2] - 60);
            EXPECT_EQ(at(x, ch_get_coord(gfx, c, 1, 0, 0, share / 2)), kRgb[C_BLUE]) << "category " << i;
            EXPECT_EQ(at(x, ch_get_coord(gfx, c, 1, 0, 0, (share + 100) / 2)), kRgb[C_RED]) << "category " << i;
            EXPECT_EQ(at(x, top + 40), kRgb[C_RED]) << "category " << i;
        }
    }
}

TEST_F(ChartGallery, LinesAndCurvesWithAGapASpanAndValueLabels) {
    if (!page("lines")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "Lines and curves");
    labels(series(c, BG_GROUP_LINE, C_RED, {{10}, {30}, {0, BG_DATUM_GAP}, {25}, {40}, {35}}),
           BG_LABEL_VALUE);
    series(c, BG_GROUP_CURVE, C_BLUE, {{20}, {15}, {0, BG_DATUM_SPAN}, {45}, {30}, {50}});
    shoot(c, "lines");
    EXPECT_NE(slot(c, CHPOS_DATAGRP, 0), nullptr);
    EXPECT_NE(slot(c, CHPOS_DATAGRP, 1), nullptr);
    EXPECT_NE(slot(c, CHPOS_DATALAB, 0), nullptr);  // the value labels
    EXPECT_EQ(slot(c, CHPOS_DATALAB, 1), nullptr);
}

TEST_F(ChartGallery, Bubbles) {
    if (!page("bubbles")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "Bubbles");
    series(c, BG_GROUP_BUBBLE, C_GREEN, {{20, 0, 5, 2}, {40, 0, 10, 2}, {30, 0, 3, 2}, {10, 0, 8, 2}});
    shoot(c, "bubbles");
    std::vector<thing*> bubbles;
    leaves(slot(c, CHPOS_DATAGRP, 0), &bubbles);
    EXPECT_EQ(bubbles.size(), 4u);
}

TEST_F(ChartGallery, ValueValueOnALogAxis) {
    if (!page("valval-log")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_VAL_VAL, "Value-value, log y");
    BgAxis& y = c->yAxes[0];
    y.flags = (y.flags & ~AXIS_KIND_MASK) | AXIS_LOG;
    c->xAxes[0].flags = (c->xAxes[0].flags & ~AXIS_KIND_MASK) | AXIS_VALUE;  // points placed by their x
    std::vector<Point> pts = {
        {2, 0, 0, 1, 1}, {30, 0, 0, 1, 2.5}, {150, 0, 0, 1, 4}, {900, 0, 0, 1, 7}, {5000, 0, 0, 1, 9}};
    series(c, BG_GROUP_LINE, C_RED, pts);
    shoot(c, "valval-log");
    EXPECT_NE(slot(c, CHPOS_DATAGRP, 0), nullptr);
}

// A line running on past the x axis's fixed end, bubbles and a smoothed order-2 trend.
TEST_F(ChartGallery, ValueValueBubblesAndAPolynomialTrendCurve) {
    if (!page("valval-trend")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_VAL_VAL, "Value-value, bubbles and a trend");
    BgAxis& x = c->xAxes[0];
    x.flags =
        (x.flags & ~AXIS_KIND_MASK & ~AXIS_AUTO_MAX) | AXIS_VALUE;  // a new chart's x axis is a category one
    x.MAX_VALUE = 100;
    series(c, BG_GROUP_LINE, C_RED, {{50, 0, 0, 1, 40}, {50, 0, 0, 1, 150}});
    series(c, BG_GROUP_BUBBLE, C_GREEN, {{30, 0, 20, 2, 20}, {60, 0, 40, 2, 50}, {45, 0, 30, 2, 80}});
    BgGroup& trend = series(c, BG_GROUP_TRENDLINE, C_BLUE,
                            {{10, 0, 0, 1, 10}, {70, 0, 0, 1, 40}, {90, 0, 0, 1, 60}, {40, 0, 0, 1, 90}});
    trend.TREND.TYPE = BG_TREND_POLYNOMIAL;
    trend.TREND.T_ORDER = 2;
    for (int k : {0, 2})
        c->groups[k].dataAttr.fillIndex = c->groups[k].dataAttr.fillStyle = 0;  // strokes only
    shoot(c, "valval-trend");
    // The line is cut at the body's right edge: its ink just inside, none just beyond.
    const int y = ch_get_coord(gfx, c, 1, 0, 0, 50.0);
    EXPECT_EQ(at(c->bodyRect[2] - 40, y), kRgb[C_RED]);
    EXPECT_NE(at(c->bodyRect[2] + 60, y), kRgb[C_RED]);
    std::vector<thing*> bubbles, curves;
    leaves(slot(c, CHPOS_DATAGRP, 2), &curves);
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0]->paths[0].npts, 4);
    EXPECT_EQ(curves[0]->paths[0].nctl, 6);  // smoothed through its four points
    const GPoint v = curves[0]->paths[0].pts[1];
    EXPECT_EQ(at(v.x, v.y), kRgb[C_BLACK]);  // a trend series is outlined in black
    EXPECT_EQ(trend.DATA[1].Y[0], 70);  // the points keep their own values
    leaves(slot(c, CHPOS_DATAGRP, 1), &bubbles);
    ASSERT_EQ(bubbles.size(), 3u);
    // A bubble's size is a share of the y axis's major spacing, which the frame's ticks set.
    const GRect& b = bubbles[0]->box;
    EXPECT_EQ(at((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), kRgb[C_GREEN]);
}

TEST_F(ChartGallery, StockSeries) {
    if (!page("stock")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "Stock");
    // High, low, close and open of each day; the base line runs through the closes, from which
    // the other three are offsets.
    auto hlco = [](double h, double l, double cl, double o) {
        return std::vector<double>{cl, h - cl, l - cl, 0, o - cl};
    };
    BgGroup& a = series(c, BG_GROUP_HLCO1, C_RED, {{50}, {60}, {55}, {70}, {65}});
    patternFill(a);
    const std::vector<std::vector<double>> days = {hlco(50, 30, 40, 35), hlco(60, 38, 52, 41),
                                                   hlco(55, 42, 44, 50), hlco(70, 45, 66, 47),
                                                   hlco(65, 50, 58, 60)};
    for (int i = 0; i < a.nData; ++i) {
        a.DATA[i].nY = 5;
        for (int j = 0; j < 5; ++j) a.DATA[i].Y[j] = days[i][j];
    }
    BgGroup& b = series(c, BG_GROUP_HILO1, C_BLUE, {{25}, {30}, {28}, {35}, {33}});
    patternFill(b);
    for (int i = 0; i < b.nData; ++i) {
        b.DATA[i].nY = 3;
        b.DATA[i].Y[1] = 5;
        b.DATA[i].Y[2] = -10;
    }
    shoot(c, "stock");
    // Each point of both series has its mark, in the mark group that comes first.
    for (int s = 0; s < 2; ++s) {
        thing* graphic = slot(c, CHPOS_DATAGRP, s);
        ASSERT_NE(graphic, nullptr) << "series " << s;
        GroupData* marks = tData<GroupData>(tData<GroupData>(graphic)->items[0]);
        ASSERT_NE(marks, nullptr) << "series " << s;
        EXPECT_EQ(marks->nitems, 5) << "series " << s;
    }
}

// Candles filled in the series' colours: a falling day in the fill colour, a rising one in the
// fill background.
TEST_F(ChartGallery, StockCandles) {
    if (!page("stock-candles")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "Candles");
    BgGroup& g = series(c, BG_GROUP_HLCO2, C_RED, {{50}, {60}, {55}, {70}});
    patternFill(g);
    g.dataAttr.fillBg = C_GREEN;
    const double closeOpen[4][2] = {{10, -10}, {-10, 10}, {12, -8}, {-6, 12}};
    for (int i = 0; i < g.nData; ++i) {
        BgDatum& d = g.DATA[i];
        d.nY = 5;
        d.Y[1] = 20;
        d.Y[2] = -20;
        d.Y[3] = closeOpen[i][0];
        d.Y[4] = closeOpen[i][1];
    }
    shoot(c, "stock-candles");
    thing* graphic = slot(c, CHPOS_DATAGRP, 0);
    ASSERT_NE(graphic, nullptr);
    GroupData* marks = tData<GroupData>(tData<GroupData>(graphic)->items[1]);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->nitems, 4);
    for (int i = 0; i < 4; ++i) {
        thing* candle = tData<GroupData>(marks->items[i])->items[3];
        const GRect& r = candle->box;
        const uint32_t want = closeOpen[i][0] > closeOpen[i][1] ? kRgb[C_GREEN] : kRgb[C_RED];
        EXPECT_EQ(at((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2), want) << "candle " << i;
        EXPECT_EQ(at((r.x0 + r.x1) / 2, r.y0 + (r.y1 - r.y0) / 4), want) << "candle " << i;
        EXPECT_EQ(at((r.x0 + r.x1) / 2, r.y1 - (r.y1 - r.y0) / 4), want) << "candle " << i;
    }
}

TEST_F(ChartGallery, ThreeDBars) {
    if (!page("bars-3d")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "3-D bars");
    c->threeD = 1;
    series(c, BG_GROUP_BAR, C_RED, kFour);
    series(c, BG_GROUP_BAR, C_BLUE, {{15}, {25}, {45}, {30}});
    shoot(c, "bars-3d");
    EXPECT_NE(slot(c, CHPOS_3D_DATA, 0), nullptr);
    EXPECT_NE(slot(c, CHPOS_3D_DATA, 1), nullptr);
    // The front series' faces show whole: nothing drawn after the data (the axes' 3-D edges,
    // open polylines) covers them. Each face is sampled near its four corners and its centre.
    std::vector<thing*> fronts;
    leaves(slot(c, CHPOS_DATAGRP, 0), &fronts);
    ASSERT_EQ(fronts.size(), 4u);
    for (size_t i = 0; i < fronts.size(); ++i) {
        const GRect& b = fronts[i]->box;
        const int dx = (b.x1 - b.x0) / 5, dy = (b.y1 - b.y0) / 5;
        for (auto [x, y] : {std::pair{b.x0 + dx, b.y0 + dy}, {b.x1 - dx, b.y0 + dy}, {b.x0 + dx, b.y1 - dy},
                            {b.x1 - dx, b.y1 - dy}, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}})
            EXPECT_EQ(at(x, y), kRgb[C_RED]) << "front face " << i << " at " << x << "," << y;
    }
}

// Until the frame is drawn no chart shows a background, axes or grids.
TEST_F(ChartGallery, TheFrameCarriesAxesAndABackground) {
    if (!page("frame")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "Frame");
    series(c, BG_GROUP_BAR, C_RED, kFour);
    ASSERT_EQ(createChart(gfx, c, 0, nullptr, nullptr), 0);
    EXPECT_NE(slot(c, CHPOS_FRAME_BG), nullptr);
    EXPECT_NE(slot(c, CHPOS_FG_X_AXIS, 0), nullptr);
    EXPECT_NE(slot(c, CHPOS_FG_Y_AXIS, 0), nullptr);
}

// Strata stacks in 2-D and 3-D: each band shows its series' colour halfway up its own height.
TEST_F(ChartGallery, StackedStrata) {
    for (bool threeD : {false, true}) {
        const char* name = threeD ? "strata-3d" : "strata";
        SCOPED_TRACE(name);
        if (!page(name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        BgChart* c = chart(BG_CHART_STRATA, threeD ? "3-D stacked strata" : "Stacked strata");
        c->xAxes[0].flags =
            (c->xAxes[0].flags & ~AXIS_KIND_MASK) | AXIS_STRING;  // as a strata chart makes it
        c->threeD = threeD;
        series(c, BG_GROUP_STACKED_STRATA, C_RED, kFour, 1);
        series(c, BG_GROUP_STACKED_STRATA, C_BLUE, {{15}, {25}, {10}, {20}}, 1);
        shoot(c, name);
        for (int k : {0, 1}) EXPECT_NE(slot(c, CHPOS_DATAGRP, k), nullptr) << "band " << k;
        if (threeD) {
            EXPECT_NE(slot(c, CHPOS_3D_DATA, 1), nullptr);  // the walls
            const GRect body{c->bodyRect[0], c->bodyRect[1], c->bodyRect[2], c->bodyRect[3]};
            EXPECT_GT(inkIn(body, kRgb[C_RED]), 0);
            EXPECT_GT(inkIn(body, kRgb[C_BLUE]), 0);
            // The first category's band on the front face reaches the stack's total, 45, and
            // nothing drawn after it cuts it: red just below that height, over the axis line.
            // The front band's first category edge runs from the stack's top (45) down to
            // the blue band's: red all along it, with nothing drawn after the data cutting it.
            std::vector<thing*> band;
            leaves(slot(c, CHPOS_DATAGRP, 0), &band);
            ASSERT_EQ(band.size(), 1u);
            const Path& edge = band[0]->paths[0];
            ASSERT_GE(edge.npts, 3);
            const GPoint top = edge.pts[0], bottom = edge.pts[edge.npts - 2];
            EXPECT_EQ(top.x, bottom.x);
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(at(top.x + 30, top.y + (bottom.y - top.y) * k / 4), kRgb[C_RED]) << "at " << k << "/4";
            continue;
        }
        // The lead series (the last) lies on the baseline, the first series on it. The axis
        // may start above 0, so the lead band runs from the axis's start.
        const double start = std::max(0.0, c->yAxes[0].MIN_VALUE);
        for (int i = 1; i < 3; ++i) {
            const double lead = c->groups[1].DATA[i].Y[0], top = c->groups[0].DATA[i].Y[0];
            const int x = ch_get_coord(gfx, c, 0, 0, 0, i);
            EXPECT_EQ(at(x, ch_get_coord(gfx, c, 1, 0, 0, (start + lead) / 2)), kRgb[C_BLUE]) << "category " << i;
            EXPECT_EQ(at(x, ch_get_coord(gfx, c, 1, 0, 0, lead + top / 2)), kRgb[C_RED]) << "category " << i;
        }
    }
}

// A histogram of three bars whose widths follow the first x values 1, 2 and 1.
TEST_F(ChartGallery, Histogram) {
    if (!page("histogram")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_HISTOGRAM, "Histogram");
    c->xAxes[0].flags = (c->xAxes[0].flags & ~AXIS_KIND_MASK) | AXIS_HISTOGRAM;  // as a histogram makes it
    const int colours[] = {C_RED, C_BLUE, C_GREEN};
    const double widths[] = {1, 2, 1}, heights[] = {30, 20, 45};
    for (int i = 0; i < 3; ++i) {
        BgGroup& g = series(c, BG_GROUP_BAR, colours[i], {{heights[i]}});
        g.DATA[0].nX = 1;
        g.DATA[0].X[0] = widths[i];
    }
    shoot(c, "histogram");
    int lastRight = -1;
    for (int i = 0; i < 3; ++i) {
        const thing* bar = slot(c, CHPOS_DATAGRP, i);
        ASSERT_NE(bar, nullptr) << "bar " << i;
        if (lastRight >= 0) {
            EXPECT_EQ(bar->box.x0, lastRight) << "bars side by side";
        }
        lastRight = bar->box.x1;
        const int x = (bar->box.x0 + bar->box.x1) / 2;
        // Its top where the y axis maps its height, its colour inside and none above it.
        EXPECT_EQ(bar->box.y0, ch_get_coord(gfx, c, 1, 0, 0, heights[i])) << "bar " << i;
        EXPECT_EQ(at(x, (bar->box.y0 + bar->box.y1) / 2), kRgb[colours[i]]) << "bar " << i;
        EXPECT_NE(at(x, bar->box.y0 - 60), kRgb[colours[i]]) << "bar " << i;
    }
}

}  // namespace
