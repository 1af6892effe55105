// Series attributes and data labels: the kind a point is drawn as, which series stack, a
// series' largest value, label texts by kind and format, and where line and bar labels go.
#include <gtest/gtest.h>

#include <string>

#include "chart/layout/layout.h"
#include "core/chart_testing.h"
#include "core/memory.h"
#include "pages/text_testing.h"

namespace {

using charttest::slotChart;

class DataLabels : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        gfx->milsPerInch = 1000;
        chart = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
        group = &chart->groups[0];
        group->nData = 1;
        group->DATA = charttest::zeroed<BgDatum>(gfx);
        datum = &group->DATA[0];
        datum->nY = 1;
        labels = makeThing(gfx, GROUP, nullptr);
    }
    void label(int kind, int pos = 0) {
        group->flags = (group->flags & ~(0x1fu << GROUP_LABEL_TYPE_SHIFT)) |
                       static_cast<uint32_t>(kind) << GROUP_LABEL_TYPE_SHIFT |
                       static_cast<uint32_t>(pos) << GROUP_LABEL_ALIGNMENT_SHIFT;
    }
    // The text of the label of a point of value v against sum, or "(none)".
    std::string labelText(double v, double sum) {
        datum->Y[0] = v;
        thing* box = create_bg_lab(gfx, 500, 700, sum, datum, group, chart);
        if (!box) return "(none)";
        EXPECT_TRUE(box->flags & CHARTPART);
        EXPECT_EQ(box->box.x0, 500);
        EXPECT_EQ(box->box.y0, 700);
        std::string s = textOf(box);
        disposeThing(gfx, box, 1);
        for (char& c : s)
            if (c == '\r') c = '\n';
        return s;
    }
    GroupData* placed() { return tData<GroupData>(labels); }
    thing* last() { return placed()->items[placed()->nitems - 1]; }
    BgChart* chart = nullptr;
    BgGroup* group = nullptr;
    BgDatum* datum = nullptr;
    thing* labels = nullptr;
};

TEST_F(DataLabels, KindsStackingAndTheLargestValue) {
    struct {
        int own, nullKind, kind;
    } kinds[] = {{0, 2, 0}, {3, 2, 3}, {4, 0, 0}, {4, 1, 1}, {4, 2, 2}, {4, 3, 3}};
    for (const auto& k : kinds) {
        chart->flags = (chart->flags & ~(3u << CHART_NULL_KIND_SHIFT)) | static_cast<uint32_t>(k.nullKind)
                                                                             << CHART_NULL_KIND_SHIFT;
        datum->flags = static_cast<uint32_t>(k.own);
        EXPECT_EQ(chDatumKind(chart, datum), k.kind) << k.own << " " << k.nullKind;
    }
    for (int t = 0; t < BG_GROUP_TYPES; ++t)
        EXPECT_EQ(ch_is_stacked(gfx, t), t == 8 || t == 10 || t == 12 || t == 18 || t == 19) << t;
    EXPECT_EQ(ch_is_stacked(gfx, BG_GROUP_STACKED_CUSTOM_BAR), 0);

    BgGroup g{};
    BgDatum d[4] = {};
    g.DATA = d;
    g.nData = 4;
    d[0].Y[0] = -5;
    d[1].Y[0] = -2;
    d[2].Y[0] = 90;
    d[2].flags = BG_DATUM_GAP;  // not plotted
    d[3].Y[0] = 70;
    d[3].flags = BG_DATUM_NULL;  // takes the null kind: not plotted
    EXPECT_EQ(ch_get_grp_max(gfx, chart, &g), 0.0);
    d[1].Y[0] = 12;
    EXPECT_EQ(ch_get_grp_max(gfx, chart, &g), 12.0);
    g.nData = 0;
    EXPECT_EQ(ch_get_grp_max(gfx, chart, &g), 0.0);
}

TEST_F(DataLabels, TextsByKind) {
    datum->LABEL_STRING = charttest::text(gfx, "note");
    struct Case {
        int kind;
        double value, sum;
        const char* text;
    } cases[] = {
        {BG_LABEL_NONE, 5, 10, "(none)"},
        {BG_LABEL_VALUE, 5, 10, "5"},
        {BG_LABEL_PERCENT, -20, 80, "-0.25"},  // cat-val: the sign kept
        {BG_LABEL_PERCENT, 5, 0, "0"},         // no sum: no share
        {BG_LABEL_STRING, 5, 10, "note"},
        {BG_LABEL_VALUE_PERCENT, 5, 20, "5\n25.00%"},
        {BG_LABEL_VALUE_STRING, 5, 10, "5\nnote"},
        {BG_LABEL_PERCENT_STRING, 5, 20, "25.00%\nnote"},
        {7, 5, 10, "(none)"},
    };
    for (const Case& c : cases) {
        label(c.kind);
        EXPECT_EQ(labelText(c.value, c.sum), c.text) << c.kind;
    }
    gfree(gfx, datum->LABEL_STRING);
    datum->LABEL_STRING = nullptr;
    label(BG_LABEL_STRING);
    EXPECT_EQ(labelText(5, 10), "(none)");
    label(BG_LABEL_VALUE_STRING);
    EXPECT_EQ(labelText(5, 10), "5");  // no trailing newline
}

TEST_F(DataLabels, PercentagesInPiesAndTheSeriesFormat) {
    chart->flags = BG_CHART_PERCENT;
    label(BG_LABEL_PERCENT);
    EXPECT_EQ(labelText(-20, 80), "0.25");
    // A pie being rebuilt takes the Percentage style with two places into the series' format
    // (its units untouched), and keeps it for the builds after.
    group->LABEL_FORMAT.UNITS = 0;
    chart->flags2 |= CHART2_NEEDS_REBUILD;
    EXPECT_EQ(labelText(-20, 80), "25.00%");
    EXPECT_EQ(group->LABEL_FORMAT.STYLE, KV_NUM_PERCENTAGE);
    EXPECT_EQ(group->LABEL_FORMAT.RADIX_PLACES, 2);
    EXPECT_EQ(group->LABEL_FORMAT.UNITS, 0);
    chart->flags2 &= ~CHART2_NEEDS_REBUILD;
    EXPECT_EQ(labelText(-20, 80), "25.00%");

    chart->flags = BG_CHART_CAT_VAL;
    BgNumberFormat& f = group->LABEL_FORMAT;
    f.STYLE = KV_NUM_CURRENCY;
    f.UNITS = 10;
    f.RADIX_PLACES = 0;
    label(BG_LABEL_VALUE_PERCENT);
    EXPECT_EQ(labelText(400, 800), "$40\n50.00%");  // the percentage in units 1, two places
    EXPECT_EQ(f.STYLE, KV_NUM_CURRENCY);
    EXPECT_EQ(f.UNITS, 10);
    EXPECT_EQ(f.RADIX_PLACES, 0);
    f.STYLE = KV_NUM_PERCENTAGE;  // a percentage format of its own is used as it is
    EXPECT_EQ(labelText(400, 800), "4000%\n5%");
}

TEST_F(DataLabels, ALongPointTextIsKeptWhole) {
    const std::string own(3000, 'x');
    datum->LABEL_STRING = charttest::text(gfx, own.c_str());
    label(BG_LABEL_VALUE_STRING);
    EXPECT_EQ(labelText(5, 10), "5\n" + own);
}

TEST_F(DataLabels, LineLabelsSitAboveTheirVertex) {
    label(BG_LABEL_VALUE, 0);
    datum->Y[0] = 12;
    create_line_dlabel(gfx, chart, group, datum, 1000, 2000, 0, 0, labels);
    ASSERT_EQ(placed()->nitems, 1);
    GRect b = last()->box;
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    EXPECT_GT(w, 0);
    EXPECT_EQ(b.x0, 1000);  // x 1000 .. 1000 + w
    EXPECT_EQ(b.y1, 1900);  // y 1900 - h .. 1900
    EXPECT_EQ(b.y0, 1900 - h);

    struct Case {
        bool horizontal;
        int pos, dx, dy, left, bottom;  // label offsets; wanted x0 (or x1, centre) and y1
    } cases[] = {
        {false, 2, 0, 0, 1000, 1900},  // right edge at the vertex
        {false, 1, 0, 0, 1000, 1900},  // centred
        {false, 0, 30, 40, 1030, 1940},
        {true, 0, 30, 40, 960, 1870},  // across: the offsets trade places and signs
    };
    for (const Case& c : cases) {
        label(BG_LABEL_VALUE, c.pos);
        chart->flags = BG_CHART_CAT_VAL | (c.horizontal ? uint32_t(CHART_VERTICAL) : 0u);
        group->LABEL_X_OFFSET = c.dx;
        group->LABEL_Y_OFFSET = c.dy;
        create_line_dlabel(gfx, chart, group, datum, 1000, 2000, 0, 0, labels);
        b = last()->box;
        const int x = c.pos == 0 ? b.x0 : c.pos == 2 ? b.x1 : static_cast<int>((b.x0 + b.x1) / 2.0);
        EXPECT_NEAR(x, c.left, c.pos == 1 ? 1 : 0) << c.pos << c.horizontal;
        EXPECT_EQ(b.y1, c.bottom) << c.pos << c.horizontal;
        EXPECT_EQ(b.x1 - b.x0, w);
    }
    const int n = placed()->nitems;
    label(BG_LABEL_NONE);
    create_line_dlabel(gfx, chart, group, datum, 1000, 2000, 0, 0, labels);
    EXPECT_EQ(placed()->nitems, n);
}

TEST_F(DataLabels, BarLabelsTakeTheirOffsetByDirection) {
    label(BG_LABEL_VALUE, 0);
    datum->Y[0] = 12;
    group->LABEL_X_OFFSET = 30;
    group->LABEL_Y_OFFSET = 40;
    struct Case {
        bool horizontal;
        Point3D base, end;
        int left, edge;  // wanted x0, and y1 (vertical chart) or the box's vertical centre
    } cases[] = {
        {false, {1000, 3000, 0, 0}, {1200, 2000, 0, 0}, 1130, 2040},  // up the page
        {false, {1000, 2000, 0, 0}, {1200, 3000, 0, 0}, 1130, 2960},  // down the page
        {true, {1000, 2000, 0, 0}, {3000, 2200, 0, 0}, 2960, 2070},   // to the right
        {true, {3000, 2000, 0, 0}, {1000, 2200, 0, 0}, 1040, 2070},   // to the left
    };
    for (const Case& c : cases) {
        chart->flags = BG_CHART_CAT_VAL | (c.horizontal ? uint32_t(CHART_VERTICAL) : 0u);
        const Point3D bar[2] = {c.base, c.end};
        create_bar_dlabel(gfx, chart, group, datum, bar, 0, labels);
        const GRect b = last()->box;
        EXPECT_EQ(b.x0, c.left) << c.end.x << " " << c.end.y;
        EXPECT_EQ(c.horizontal ? static_cast<int>((b.y0 + b.y1) / 2.0) : b.y1, c.edge)
            << c.end.x << " " << c.end.y;
    }
}

TEST_F(DataLabels, ThreeDLabelsGoThroughTheView) {
    label(BG_LABEL_VALUE, 0);
    datum->Y[0] = 12;
    chart->threeD = 1;
    chart->pitch = 10;  // seen from below: not a top view
    chart->yaw = 30;    // from the left
    chart->bodyRect[0] = 0;
    chart->bodyRect[1] = 0;
    chart->bodyRect[2] = 4000;
    chart->bodyRect[3] = 3000;
    chart->bodyDepth = 1000;
    auto page = [&](int x, int y, int z) {
        Point3D p{x, y, z, 0};
        Path3D path{1, 0, &p, nullptr};
        GPoint out{};
        Path flat{1, 0, &out, nullptr};
        bg_rotate_points(gfx, chart, &path);
        bg_project_points(gfx, chart, &path, &flat);
        return out;
    };
    create_line_dlabel(gfx, chart, group, datum, 1000, 2000, 800, 0, labels);
    GPoint at = page(1000, 2000, 800);
    EXPECT_EQ(last()->box.x0, at.x);
    EXPECT_EQ(last()->box.y1, at.y - 100);

    // A vertical bar pointing up, not seen from the top, is labelled at its base's depth.
    const Point3D bar[2] = {{1000, 3000, 200, 0}, {1200, 2000, 700, 0}};
    create_bar_dlabel(gfx, chart, group, datum, bar, 0, labels);
    at = page(1100, 2000, 200);
    ASSERT_NE(at.x, page(1100, 2000, 700).x);
    EXPECT_EQ(last()->box.x0, at.x);
    EXPECT_EQ(last()->box.y1, at.y);
    // Seen from the top it takes the value end's depth.
    chart->pitch = -10;
    create_bar_dlabel(gfx, chart, group, datum, bar, 0, labels);
    at = page(1100, 2000, 700);
    EXPECT_EQ(last()->box.x0, at.x);
}

}  // namespace
