// Chart parts by name, and a part's attribute set changed in the record and on the drawing.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "kv/data.h"

namespace {

using charttest::slotChart;
using charttest::zeroed;

class ChartParts : public ObjectDoc {
protected:
    // {result, part, number} of a name.
    std::vector<int> name(const std::string& s) {
        DataPtr v = KvMakeStrData(static_cast<long>(s.size()), s.data());
        int part = -5, number = -5;
        const int r = extractChartPartFromORN(gfx, c, v, &part, &number);
        KvFreeData(v);
        return r ? std::vector<int>{1} : std::vector<int>{0, part, number};
    }
    thing* group(int n) { return charttest::partGroup(gfx, n, RECT); }
    static thing* child(thing* g, int i) { return tData<GroupData>(g)->items[i]; }
    BgChart* c = nullptr;
};

TEST_F(ChartParts, Names) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 2, 1, 2);
    std::snprintf(c->groups[1].name, sizeof c->groups[1].name, "%s", "sales");  // not a part name
    using V = std::vector<int>;
    const std::pair<const char*, V> cases[] = {
        {"default", {0, 0, 0}},
        {"minor horizontal grid", {0, 1, 0}},
        {"minor x grid", {0, 1, 0}},
        {"major vertical grid", {0, 4, 0}},
        {"major z grid", {0, 6, 0}},
        {"tik label, axis y1", {0, 14, 1}},
        {"tik, axis z0", {0, 16, 0}},
        {"line, axis x", {0, 7, 0}},
        {"line, axis x1", {0, 7, 1}},
        {"label, axis y 1", {0, 13, 1}},  // read as atoi reads
        {"line, axis x2", {1}},
        {"line, axis w0", {1}},
        {"line, axis ", {1}},
        {"line, axis x-1", {1}},
        {"line, axis x4294967296", {1}},  // overflows an int
        {"line, axis x99999999999999999999", {1}},
        {"data 0", {0, 19, 0}},
        {"label, data 0", {0, 20, 0}},
        {"data 1", {1}},
        {"sales", {1}},
        {"label, sales", {1}},
        {"title", {0, 21, 0}},
        {"Title", {1}},
        {"subtitle", {0, 22, 0}},
        {"footer", {0, 23, 0}},
        {"legend box", {0, 24, 0}},
        {"legend title", {0, 25, 0}},
        {"legend labels", {0, 26, 0}},
        {"", {1}},
    };
    for (const auto& [n, want] : cases) EXPECT_EQ(name(n), want) << n;
    EXPECT_EQ(name(std::string(1025, 'd')), V{1});
    int part = -5, number = -5;
    DataPtr num = KvMakeIntData(3);
    EXPECT_EQ(extractChartPartFromORN(gfx, c, num, &part, &number), 1);
    EXPECT_EQ(extractChartPartFromORN(gfx, c, nullptr, &part, &number), 1);
    EXPECT_EQ(part, -5);  // untouched for a value that is no string
    KvFreeData(num);
}

TEST_F(ChartParts, ReadingAPartMergesItsPresentWords) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
    c->titleAttr.mask0 = A0_FILL_FG;
    c->titleAttr.fillFg = 4;
    c->titleAttr.fillBg = 9;  // not present
    Attr out{};
    out.fillBg = 3;
    extractChartPartAttr(gfx, c, BG_PART_TITLE, 0, &out);
    EXPECT_EQ(out.fillFg, 4);
    EXPECT_EQ(out.fillBg, 3);
    EXPECT_TRUE(out.mask0 & A0_FILL_FG);
}

// A drawn chart with one x axis (ticks as their own group), one group in its series slot, and a
// legend with the group's sample.
class DrawnParts : public ChartParts {
protected:
    void SetUp() override {
        ChartParts::SetUp();
        c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
        drawing = charttest::chartGroup(gfx, c, 0);
        ch_save_old_state(gfx, c);
        axis = group(3);
        thing* line = group(2);
        tData<GroupData>(axis)->items[0] = line;
        put(CHPOS_FG_X_AXIS, 0, axis);
        series = group(2);
        put(CHPOS_DATAGRP, 0, series);
        legend = group(4);
        put(CHPOS_LEGEND, 0, legend);
        put(CHPOS_TITLE, 0, makeThing(gfx, RECT, nullptr));
        red.mask0 = A0_FILL_FG;
        red.fillFg = 5;
    }
    void put(int kind, int index, thing* t) {
        tData<GroupData>(drawing)->items[ch_old_pos(gfx, c, kind, index)] = t;
    }
    thing* at(int kind, int index = 0) {
        return tData<GroupData>(drawing)->items[ch_old_pos(gfx, c, kind, index)];
    }
    void set(int part, int number = 0) { updateChartPartAttr(gfx, c, 0, part, number, &red, 1); }
    thing* drawing = nullptr;
    thing* axis = nullptr;
    thing* series = nullptr;
    thing* legend = nullptr;
    Attr red{};
};

TEST_F(DrawnParts, TicksWithoutTheirOwnSetChangeOnlyTheRecord) {
    thing* line = child(axis, 0);
    set(BG_PART_X_TIK);
    EXPECT_EQ(c->xAxes[0].tikAttr.fillFg, 5);
    EXPECT_EQ(child(line, 1)->attr.fillFg, 0);
    // The line part then goes to the line and ticks alike.
    set(BG_PART_X_LINE);
    EXPECT_EQ(child(line, 0)->attr.fillFg, 5);
    EXPECT_EQ(child(line, 1)->attr.fillFg, 5);
    // With their own set the two are apart.
    c->xAxes[0].flags |= AXIS_USE_TIK_ATTRIBUTES;
    red.fillFg = 6;
    set(BG_PART_X_LINE);
    EXPECT_EQ(child(line, 0)->attr.fillFg, 6);
    EXPECT_EQ(child(line, 1)->attr.fillFg, 5);
    red.fillFg = 7;
    set(BG_PART_X_TIK);
    EXPECT_EQ(child(line, 1)->attr.fillFg, 7);
    set(BG_PART_X_TIK_LABEL);
    EXPECT_EQ(child(axis, 1)->attr.fillFg, 7);
    set(BG_PART_X_LABEL);
    EXPECT_EQ(child(axis, 2)->attr.fillFg, 7);
}

TEST_F(DrawnParts, SeriesRecolourReachesEveryLevelAndTheLegendSample) {
    set(BG_PART_DATA);
    EXPECT_EQ(c->groups[0].dataAttr.fillFg, 5);
    EXPECT_EQ(series->attr.fillFg, 5);
    EXPECT_EQ(child(series, 0)->attr.fillFg, 5);
    EXPECT_EQ(child(series, 1)->attr.fillFg, 5);
    EXPECT_FALSE(child(series, 0)->flags & SOLIDGROUP);  // the stop flag is put back
    EXPECT_EQ(child(legend, 3)->attr.fillFg, 5);

    c->legendFlags |= LEGEND_DISABLED;
    red.fillFg = 8;
    set(BG_PART_DATA);
    EXPECT_EQ(series->attr.fillFg, 8);
    EXPECT_EQ(child(legend, 3)->attr.fillFg, 5);
    set(BG_PART_LEGEND_BOX);
    EXPECT_EQ(child(legend, 0)->attr.fillFg, 0);
    EXPECT_EQ(c->legendBoxAttr.fillFg, 8);
}

TEST_F(DrawnParts, PartsOutsideTheTableStoreNothingButStillRedraw) {
    // Shown on the page, so that the re-check finds it: it clears the frame's line.
    tAddToGroup(gfx, gfx->rootGroup, drawing, -1);
    thing* frame = makeThing(gfx, RECT, nullptr);
    put(CHPOS_FRAME_BG, 0, frame);
    for (int part : {27, -1}) {
        frame->attr.lineWeight = 4;
        updateChartPartAttr(gfx, c, 0, part, 0, &red, part < 0);
        EXPECT_EQ(frame->attr.lineWeight, 0) << part;
        EXPECT_EQ(frame->attr.fillFg, 0);
    }
    EXPECT_EQ(c->defaultAttr.fillFg, 0);
    EXPECT_EQ(c->titleAttr.fillFg, 0);
    EXPECT_FALSE(gfx->modeFlags & MF_DEFER_REDRAW);  // the redraw flushed what it deferred
    set(BG_PART_TITLE);
    EXPECT_EQ(at(CHPOS_TITLE)->attr.fillFg, 5);
    // A group added since the build changes in the record only.
    c->nGroups = 1;
    set(BG_PART_DATA, 3);  // no such group: nothing at all
    EXPECT_EQ(c->groups[0].dataAttr.fillFg, 0);
}

}  // namespace
