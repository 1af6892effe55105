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

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/extents.h"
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
    // Names for the categories on the chart's first x axis, as its data sheet gives them.
    void categories(BgChart* c, int n) {
        static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        BgAxis& x = c->xAxes[0];
        x.TIK_LABELS = charttest::zeroed<char*>(gfx, static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) x.TIK_LABELS[i] = charttest::text(gfx, kNames[i]);
        x.nLabels = n;
    }
    // The characters of a text box, its texts one after another.
    static std::string textOf(thing* box) {
        std::string s;
        auto* d = tData<TextBoxData>(box);
        for (int i = 0; d && i < d->nitems; ++i)
            if (auto* t = tData<TextData>(d->items[i]))
                for (int k = 0; k < t->len; ++k) s += static_cast<char>(t->chars[k]);
        return s;
    }
    // The text boxes inside t, depth first.
    static void textBoxes(thing* t, std::vector<thing*>* out) {
        if (!t) return;
        if (t->type == TEXTBOX) out->push_back(t);
        if (t->type != GROUP) return;
        auto* d = tData<GroupData>(t);
        for (int i = 0; d && i < d->nitems; ++i) textBoxes(d->items[i], out);
    }
    // Each category label of the first x axis is drawn: a box per name, in ink.
    void expectCategoryLabels(BgChart* c) {
        std::vector<thing*> boxes;
        textBoxes(slot(c, CHPOS_FG_X_AXIS), &boxes);
        textBoxes(slot(c, CHPOS_BG_X_AXIS), &boxes);
        ASSERT_EQ(static_cast<int>(boxes.size()), c->xAxes[0].nLabels);
        for (thing* b : boxes) EXPECT_GT(inkIn(b->box, kRgb[C_BLACK]), 0) << "category label";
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
    // A line of black pixels across (x, y): black there or a pixel above or below, as a line
    // placed by its own rounding lies.
    bool blackAcross(int x, int y) {
        for (int dy : {0, -13, 13})
            if (at(x, y + dy) == kRgb[C_BLACK]) return true;
        return false;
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
    // A pie's percent labels, built while the chart waits for its rebuild, read as percentages
    // with two places (the first slice's as given), and the series keep that format.
    void expectPercentLabels(BgChart* c, const std::string& first) {
        for (int i = 0; i < c->nGroups; ++i) {
            EXPECT_EQ(c->groups[i].LABEL_FORMAT.STYLE, KV_NUM_PERCENTAGE) << "series " << i;
            EXPECT_EQ(c->groups[i].LABEL_FORMAT.RADIX_PLACES, 2) << "series " << i;
        }
        std::vector<thing*> boxes;
        textBoxes(slot(c, CHPOS_DATALAB, 0), &boxes);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(textOf(boxes[0]), first);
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
    c->flags2 |= CHART2_NEEDS_REBUILD;  // as a chart read from its file is built
    shoot(c, "pie");
    expectSliceColours(c);
    expectSampleColours(c);
    expectPercentLabels(c, "30.00%");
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
    c->flags2 |= CHART2_NEEDS_REBUILD;
    shoot(c, "pie-3d");
    expectPercentLabels(c, "40.00%");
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
        // are (from 5), and each stack of shares is measured from where 0 maps, the axis's
        // start, so it ends 5 short of 100 (the cent-val chart below is the percentage chart
        // proper).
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
        categories(c, 4);
        series(c, k.type, C_RED, kFour, 1);
        series(c, k.type, C_BLUE, k.second, 1);
        shoot(c, k.name);
        expectCategoryLabels(c);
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
        categories(c, 4);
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
    categories(c, 6);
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
    categories(c, 4);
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
    categories(c, 5);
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
    categories(c, 4);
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
    categories(c, 4);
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
        categories(c, 4);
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

// Custom bars draw each bar as a picture of the document's part: stretched over the whole bar,
// or repeated along it as tiles. The part is a green column under a black cap.
TEST_F(ChartGallery, CustomBars) {
    thing* column = makeThing(gfx, GROUP, nullptr);
    {
        GroupData* d = tData<GroupData>(column);
        d->nitems = 2;
        d->items = charttest::zeroed<thing*>(gfx, 2);
        Attr body = gfx->newAttr, cap = gfx->newAttr;
        solidInks(body, C_GREEN, C_BLACK, C_WHITE);
        solidInks(cap, C_BLACK, C_BLACK, C_WHITE);
        d->items[0] = create_bg_bar(gfx, 0, 0, 99, 199, &body);
        d->items[1] = create_bg_bar(gfx, 0, 0, 99, 19, &cap);
        calcExtents(gfx, column);
        gfx->parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part)));
        gfx->parts[0] = {column, 6, charttest::zeroed<uint16_t>(gfx, 7)};
        for (int i = 0; i < 6; ++i) gfx->parts[0].name[i] = static_cast<uint16_t>("column"[i]);
        gfx->nparts = 1;
    }
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"custom-bars", BG_GROUP_CUSTOM_BAR}, {"stacked-custom-bars", BG_GROUP_STACKED_CUSTOM_BAR}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        BgChart* c = chart(BG_CHART_CAT_VAL, k.name);
        categories(c, 4);
        for (int s = 0; s < 2; ++s) {
            BgGroup& g = series(c, k.type, s ? C_BLUE : C_RED, s ? std::vector<Point>{{15}, {25}, {45}, {30}} : kFour);
            g.CUSTOM_PART_NAME = charttest::text(gfx, "column");
        }
        shoot(c, k.name);
        expectCategoryLabels(c);
        // Every bar shows the part: its green column and its black cap, and none of the
        // series' own colour.
        for (int s = 0; s < 2; ++s) {
            auto* bars = tData<GroupData>(slot(c, CHPOS_DATAGRP, s));
            ASSERT_NE(bars, nullptr);
            ASSERT_EQ(bars->nitems, 4);
            for (int i = 0; i < 4; ++i) {
                const GRect& b = bars->items[i]->box;
                EXPECT_GT(inkIn(b, kRgb[C_GREEN]), 0) << "series " << s << " bar " << i;
                EXPECT_GT(inkIn(b, kRgb[C_BLACK]), 0) << "series " << s << " bar " << i;
                EXPECT_EQ(inkIn(b, kRgb[c->groups[s].dataAttr.fillFg]), 0) << "series " << s << " bar " << i;
            }
        }
        // Stretched, a bar holds one copy of the part; tiled, a tall bar holds several.
        auto* tall = tData<GroupData>(tData<GroupData>(slot(c, CHPOS_DATAGRP, 0))->items[1]);
        if (k.type == BG_GROUP_CUSTOM_BAR)
            EXPECT_EQ(tall->nitems, 2);
        else
            EXPECT_GT(tall->nitems, 1);
    }
    disposeThing(gfx, column, 1);
    gfx->nparts = 0;
}

// Strata charts that stack signed values: a neg-strata chart stacks every series but the last
// by its size and the last with its sign; a val-strata chart stacks all with their signs.
TEST_F(ChartGallery, SignedStrata) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"neg-strata", BG_CHART_NEG_STRATA}, {"val-strata", BG_CHART_VAL_STRATA}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        BgChart* c = chart(k.type, k.name);
        categories(c, 4);
        series(c, BG_GROUP_STACKED_STRATA, C_RED, {{20}, {-15}, {25}, {10}}, 1);
        series(c, BG_GROUP_STACKED_STRATA, C_BLUE, {{15}, {-10}, {20}, {-5}}, 1);
        shoot(c, k.name);
        expectCategoryLabels(c);
        // The value that each band's middle reaches at category 2 (both positive) and 1.
        const double start = std::max(0.0, c->yAxes[0].MIN_VALUE);
        const int x2 = ch_get_coord(gfx, c, 0, 0, 0, 2);
        EXPECT_EQ(at(x2, ch_get_coord(gfx, c, 1, 0, 0, (start + 20) / 2)), kRgb[C_BLUE]);
        EXPECT_EQ(at(x2, ch_get_coord(gfx, c, 1, 0, 0, 20 + 25 / 2.0)), kRgb[C_RED]);
        // At category 1 the lead (last) series is -10 in both: below the zero line.
        EXPECT_LT(c->yAxes[0].MIN_VALUE, 0.0);
        const int x1 = ch_get_coord(gfx, c, 0, 0, 0, 1);
        EXPECT_EQ(at(x1, ch_get_coord(gfx, c, 1, 0, 0, -5)), kRgb[C_BLUE]);
        // The red band (series 0) lies on it: in a neg-strata chart by its size 15, up to 15
        // (the band from -10 up, painted under the blue one), in a val-strata chart with its
        // sign, from -10 down to -25.
        const double redMiddle = k.type == BG_CHART_NEG_STRATA ? 7.5 : -17.5;
        EXPECT_EQ(at(x1, ch_get_coord(gfx, c, 1, 0, 0, redMiddle)), kRgb[C_RED]);
    }
}

TEST_F(ChartGallery, ThreeDLines) {
    if (!page("lines-3d")) GTEST_SKIP() << "no X server";
    BgChart* c = chart(BG_CHART_CAT_VAL, "3-D lines");
    c->threeD = 1;
    categories(c, 5);
    series(c, BG_GROUP_LINE, C_RED, {{10}, {30}, {20}, {45}, {35}});
    series(c, BG_GROUP_LINE, C_BLUE, {{25}, {15}, {40}, {30}, {50}});
    for (int s = 0; s < 2; ++s) solidInks(c->groups[s].dataAttr, s ? C_BLUE : C_RED, C_BLACK, C_WHITE);
    shoot(c, "lines-3d");
    expectCategoryLabels(c);
    // Each line is a ribbon of faces in its colour.
    const GRect body{c->bodyRect[0], c->bodyRect[1], c->bodyRect[2], c->bodyRect[3]};
    for (int s = 0; s < 2; ++s) {
        EXPECT_NE(slot(c, CHPOS_DATAGRP, s), nullptr) << "series " << s;
        EXPECT_GT(inkIn(body, kRgb[c->groups[s].dataAttr.fillFg]), 0) << "series " << s;
    }
}

// The other stock kinds: high-low-close-open drawn as bars with ticks (hlco3), and high-low
// ranges as bars and as lines (hilo2, hilo3).
TEST_F(ChartGallery, MoreStockKinds) {
    struct Case {
        const char* name;
        int type;
        int nY;
    } cases[] = {{"stock-hlco3", BG_GROUP_HLCO3, 5}, {"stock-hilo2", BG_GROUP_HILO2, 3}, {"stock-hilo3", BG_GROUP_HILO3, 3}};
    const double close[] = {40, 52, 44, 66, 58};
    const double offsets[5][4] = {{10, -10, 0, -5}, {8, -14, 0, -11}, {11, -2, 0, 6}, {4, -21, 0, -19}, {7, -8, 0, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        BgChart* c = chart(BG_CHART_CAT_VAL, k.name);
        categories(c, 5);
        BgGroup& g = series(c, k.type, C_RED, {{0}, {0}, {0}, {0}, {0}});
        patternFill(g);
        for (int i = 0; i < g.nData; ++i) {
            g.DATA[i].nY = k.nY;
            g.DATA[i].Y[0] = close[i];
            for (int j = 1; j < k.nY; ++j) g.DATA[i].Y[j] = offsets[i][j - 1];
        }
        shoot(c, k.name);
        expectCategoryLabels(c);
        ASSERT_NE(slot(c, CHPOS_DATAGRP, 0), nullptr);
        // Each day's range spans its high and low: ink of the series at both ends' middle.
        for (int i = 0; i < g.nData; ++i) {
            const int x = ch_get_coord(gfx, c, 0, 0, 0, i);
            const int mid = ch_get_coord(gfx, c, 1, 0, 0, close[i] + (offsets[i][0] + offsets[i][1]) / 2);
            int ink = 0;
            for (int dx = -60; dx <= 60; dx += 10) ink += at(x + dx, mid) != kRgb[C_WHITE];
            EXPECT_GT(ink, 0) << "day " << i;
        }
    }
}

// Spider and surface charts draw no series (their data builders draw nothing); a spider chart
// has no frame either, so it shows its titles and legend alone, a surface chart its frame.
TEST_F(ChartGallery, SpiderAndSurfaceChartsDrawNoSeries) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"spider", BG_CHART_SPIDER}, {"surface", BG_CHART_SURFACE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        BgChart* c = chart(k.type, k.name);
        series(c, BG_GROUP_LINE, C_RED, kFour);
        shoot(c, k.name);
        EXPECT_EQ(slot(c, CHPOS_DATAGRP, 0), nullptr);
        EXPECT_NE(slot(c, CHPOS_LEGEND), nullptr);
        EXPECT_EQ(slot(c, CHPOS_FRAME_BG) != nullptr, k.type == BG_CHART_SURFACE);
        EXPECT_EQ(slot(c, CHPOS_FG_Y_AXIS) != nullptr, k.type == BG_CHART_SURFACE);
    }
}

// A grid line is drawn where it lies: ink at the middle of its first segment.
#define EXPECT_GRID_INK(c, kind)                                                                     \
    do {                                                                                             \
        std::vector<thing*> lines;                                                                   \
        leaves(slot(c, kind), &lines);                                                               \
        ASSERT_FALSE(lines.empty()) << #kind;                                                        \
        for (thing* l : lines) {                                                                     \
            const Path& p = l->paths[0];                                                             \
            ASSERT_GE(p.npts, 2);                                                                    \
            EXPECT_NE(at((p.pts[0].x + p.pts[1].x) / 2, (p.pts[0].y + p.pts[1].y) / 2), kRgb[C_WHITE]) \
                << #kind;                                                                            \
        }                                                                                            \
    } while (0)

// The features of the frame and the texts around it, each in a chart of its own.
TEST_F(ChartGallery, FramesTitlesAndLabels) {
    enum Feature { GRIDS, LOG_GRIDS, TITLES, DEPTH_AXIS, BAR_VALUE_LABELS };
    struct Case {
        const char* name;
        Feature feature;
    } cases[] = {{"grids", GRIDS},
                 {"log-grids", LOG_GRIDS},
                 {"titles", TITLES},
                 {"depth-axis", DEPTH_AXIS},
                 {"bar-value-labels", BAR_VALUE_LABELS}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!page(k.name)) GTEST_SKIP() << "no X server";
        rootData()->nitems = 0;
        const bool log = k.feature == LOG_GRIDS;
        BgChart* c = chart(log ? BG_CHART_VAL_VAL : BG_CHART_CAT_VAL, k.name);
        BgAxis &x = c->xAxes[0], &y = c->yAxes[0];
        if (k.feature == GRIDS || log) {
            // The first x axis's major grid, the first y axis's major and minor grids.
            c->flags |= CHART_MAJOR_H_GRIDS | CHART_MAJOR_V_GRIDS | CHART_MINOR_V_GRIDS;
            // Minor ticks outside, so that they show between the major ones.
            y.flags = (y.flags & ~(3u << AXIS_MINOR_TIK_TYPE_SHIFT)) | 2u << AXIS_MINOR_TIK_TYPE_SHIFT;
        }
        if (log) {
            y.flags = (y.flags & ~AXIS_KIND_MASK) | AXIS_LOG;
            x.flags = (x.flags & ~AXIS_KIND_MASK) | AXIS_VALUE;
            series(c, BG_GROUP_LINE, C_RED,
                   {{2, 0, 0, 1, 1}, {30, 0, 0, 1, 2.5}, {150, 0, 0, 1, 4}, {900, 0, 0, 1, 7}, {5000, 0, 0, 1, 9}});
        } else {
            categories(c, 4);
            if (k.feature == DEPTH_AXIS) c->threeD = 1;
            series(c, BG_GROUP_BAR, C_RED, kFour);
            series(c, BG_GROUP_BAR, C_BLUE, {{15}, {25}, {45}, {30}});
            if (k.feature == BAR_VALUE_LABELS)
                for (int s = 0; s < 2; ++s) labels(c->groups[s], BG_LABEL_VALUE);
        }
        if (k.feature == TITLES) {
            c->subtitle = charttest::text(gfx, "A subtitle");
            c->footer = charttest::text(gfx, "A footer");
            x.LABEL = charttest::text(gfx, "Month");
            y.LABEL = charttest::text(gfx, "Sales");
        }
        if (k.feature == DEPTH_AXIS) {
            BgAxis& z = c->zAxes[0];
            z.TIK_LABELS = charttest::zeroed<char*>(gfx, 2);
            z.TIK_LABELS[0] = charttest::text(gfx, "North");
            z.TIK_LABELS[1] = charttest::text(gfx, "South");
            z.nLabels = 2;
            z.labelAttr.fillFg = z.tikLabelAttr.fillFg = C_BLACK;
        }
        shoot(c, k.name);
        switch (k.feature) {
            case GRIDS: {
                EXPECT_GRID_INK(c, CHPOS_MAJOR_X_GRID);
                EXPECT_GRID_INK(c, CHPOS_MAJOR_Y_GRID);
                EXPECT_GRID_INK(c, CHPOS_MINOR_Y_GRID);
                // Lines across the body where the y axis maps each major value and each minor
                // value between them, seen left of the first bar.
                ASSERT_GT(y.nMinor, 1);
                const int gx = c->bodyRect[0] + 60;
                for (int i = 0; i <= y.nMajor; ++i)
                    for (int j = 0; j < (i < y.nMajor ? y.nMinor : 1); ++j) {
                        const double v = y.MIN_VALUE + (i + static_cast<double>(j) / y.nMinor) * y.majorStep;
                        EXPECT_TRUE(blackAcross(gx, ch_get_coord(gfx, c, 1, 0, 0, v))) << v;
                    }
                break;
            }
            case LOG_GRIDS: {
                EXPECT_GRID_INK(c, CHPOS_MAJOR_X_GRID);
                EXPECT_GRID_INK(c, CHPOS_MAJOR_Y_GRID);
                EXPECT_GRID_INK(c, CHPOS_MINOR_Y_GRID);
                // Major lines at the decades, minor ones at the mantissas between them; none
                // halfway between two mantissas.
                const int gx = ch_get_coord(gfx, c, 0, 0, 0, 0.5);  // left of the line's first point
                for (double v : {10.0, 100.0, 1000.0, 20.0, 50.0, 300.0, 4000.0})
                    EXPECT_TRUE(blackAcross(gx, ch_get_coord(gfx, c, 1, 0, 0, v))) << v;
                EXPECT_EQ(at(gx, ch_get_coord(gfx, c, 1, 0, 0, 25.0)), kRgb[C_WHITE]);
                // The minor ticks between the decades, outside the axis line, at the mantissas.
                const int tx = c->bodyRect[0] - 20;
                for (double v : {2.0, 20.0, 50.0, 500.0})
                    EXPECT_TRUE(blackAcross(tx, ch_get_coord(gfx, c, 1, 0, 0, v))) << v;
                EXPECT_NE(at(tx, ch_get_coord(gfx, c, 1, 0, 0, 25.0)), kRgb[C_BLACK]);
                break;
            }
            case TITLES:
                for (int kind : {CHPOS_SUBTITLE, CHPOS_FOOTER}) {
                    thing* t = slot(c, kind);
                    ASSERT_NE(t, nullptr) << kind;
                    EXPECT_GT(inkIn(t->box, kRgb[C_BLACK]), 0) << kind;
                }
                for (int kind : {CHPOS_FG_X_AXIS, CHPOS_FG_Y_AXIS}) {
                    std::vector<thing*> boxes;
                    textBoxes(slot(c, kind), &boxes);
                    const std::string want = kind == CHPOS_FG_X_AXIS ? "Month" : "Sales";
                    auto it = std::find_if(boxes.begin(), boxes.end(), [&](thing* b) { return textOf(b) == want; });
                    ASSERT_NE(it, boxes.end()) << want;
                    EXPECT_GT(inkIn((*it)->box, kRgb[C_BLACK]), 0) << want;
                }
                break;
            case DEPTH_AXIS: {
                std::vector<thing*> boxes;
                textBoxes(slot(c, CHPOS_FG_Z_AXIS), &boxes);
                textBoxes(slot(c, CHPOS_BG_Z_AXIS), &boxes);
                std::vector<std::string> texts;
                for (thing* b : boxes) {
                    texts.push_back(textOf(b));
                    EXPECT_GT(inkIn(b->box, kRgb[C_BLACK]), 0) << texts.back();
                }
                EXPECT_NE(std::find(texts.begin(), texts.end(), "North"), texts.end());
                EXPECT_NE(std::find(texts.begin(), texts.end(), "South"), texts.end());
                break;
            }
            case BAR_VALUE_LABELS:
                for (int s = 0; s < 2; ++s) {
                    std::vector<thing*> boxes;
                    textBoxes(slot(c, CHPOS_DATALAB, s), &boxes);
                    ASSERT_EQ(boxes.size(), 4u) << "series " << s;
                    for (int i = 0; i < 4; ++i) {
                        char want[16];
                        std::snprintf(want, sizeof want, "%g", c->groups[s].DATA[i].Y[0]);
                        EXPECT_EQ(textOf(boxes[static_cast<size_t>(i)]), want) << "series " << s;
                        EXPECT_GT(inkIn(boxes[static_cast<size_t>(i)]->box, kRgb[C_BLACK]), 0);
                        // One label height above its bar's top (the highest bar's label thus
                        // stands above the body, over the title's band).
                        const GRect& b = boxes[static_cast<size_t>(i)]->box;
                        EXPECT_NEAR(b.y1 + (b.y1 - b.y0), ch_get_coord(gfx, c, 1, 0, 0, c->groups[s].DATA[i].Y[0]), 2);
                    }
                }
                break;
        }
    }
}

}  // namespace
