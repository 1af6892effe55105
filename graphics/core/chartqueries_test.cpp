// Series types by chart class, chart scale and text sizes, and the axis or data group a clicked
// part of a drawn chart belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/chart_testing.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "gfx.h"

namespace {

using charttest::inSlot;
using charttest::slotChart;

int updated(int chartType, int type) {
    BgChart c{};
    c.flags = static_cast<uint32_t>(chartType);
    return ch_update_grp_type(nullptr, &c, type);
}

TEST(ChartSeriesTypes, EachClassKeepsItsOwnTypes) {
    struct Case {
        int chartType;
        std::vector<int> kept;
        int otherwise;  // what every other type of 0 to 19 becomes
    } cases[] = {
        {BG_CHART_PERCENT, {}, BG_GROUP_PIE},
        {BG_CHART_CAT_VAL, {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 13, 14, 15, 16, 17, 18}, BG_GROUP_BAR},
        {BG_CHART_VAL_VAL, {0, 1, 5, 6, 9, 13, 14, 15, 16, 17}, BG_GROUP_LINE},
        {BG_CHART_HISTOGRAM, {}, BG_GROUP_BAR},
        {BG_CHART_HISTO_HYT, {}, BG_GROUP_BAR},
        {BG_CHART_SPIDER, {0, 1}, BG_GROUP_LINE},
        {BG_CHART_SURFACE, {0, 1}, BG_GROUP_LINE},  // a trendline too has no series here
        {BG_CHART_STRATA, {0, 2, 19}, BG_GROUP_STACKED_STRATA},
        {BG_CHART_NEG_STRATA, {0, 2, 19}, BG_GROUP_STACKED_STRATA},
        {BG_CHART_VAL_STRATA, {0, 2, 19}, BG_GROUP_STACKED_STRATA},
        {BG_CHART_CENT_VAL, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, -1},
        {11, {}, BG_GROUP_LINE},
    };
    for (const Case& c : cases)
        for (int t = 0; t < BG_GROUP_TYPES; ++t) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), t) != c.kept.end();
            EXPECT_EQ(updated(c.chartType, t), kept ? t : c.otherwise) << c.chartType << " " << t;
        }
    // Ids above 19 have no series type of their own: a line, where the class has no other rule.
    EXPECT_EQ(updated(BG_CHART_CAT_VAL, 20), BG_GROUP_LINE);
    EXPECT_EQ(updated(BG_CHART_SPIDER, 25), BG_GROUP_LINE);
    EXPECT_EQ(updated(BG_CHART_VAL_VAL, 31), BG_GROUP_LINE);
    EXPECT_EQ(updated(BG_CHART_STRATA, 20), BG_GROUP_STACKED_STRATA);
    EXPECT_EQ(updated(BG_CHART_PERCENT, 40), BG_GROUP_PIE);
}

TEST(ChartScale, AgainstTheReferenceChart) {
    struct Case {
        GRect r;
        double scale;
    } cases[] = {
        {{0, 0, 3999, 2999}, 1.0}, {{0, 0, 1999, 2999}, 0.5},      {{0, 0, 7999, 5999}, 1.0},
        {{0, 0, 3999, 1499}, 0.5}, {{100, 100, 1099, 2099}, 0.25}, {{-2147483647, 0, 2147483647, 2999}, 1.0},
    };
    for (const Case& c : cases) {
        double s = -1;
        getChartScale(nullptr, nullptr, &c.r, &s);
        EXPECT_DOUBLE_EQ(s, c.scale) << c.r.x0 << " " << c.r.x1;
    }
}

TEST(ChartTextSize, SnappedToTheStandardSizes) {
    struct Case {
        int size;
        double scale;
        int keep;
        int result;
    } cases[] = {
        {180000, 0.5, 1, 100000}, {100000, 0.65, 0, 60000},
        {100000, 0.68, 0, 80000}, {500000, 0.9, 0, 450000},
        {455000, 1.0, 0, 460000}, {454999, 1.0, 0, 450000},
        {180000, 1.0, 1, 180000}, {180000, 1.0, 0, 180000},
        {180000, 2.0, 1, 180000}, {10, 0.05, 0, 1},
        {59999, 1.0, 0, 59999},   {65999, 1.0, 0, 60000},
        {66000, 1.0, 0, 80000},   {395999, 1.0, 0, 360000},
        {396000, 1.0, 0, 400000}, {2000000000, 1000.0, 0, 2147480000},  // held at the int range, then rounded
        {-5000, 1.0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getChartTextSize(nullptr, nullptr, c.size, c.scale, c.keep), c.result)
            << c.size << " " << c.scale;
}

// A drawn chart of two x axes, one y and one z axis and two groups on the page; each axis part
// is a group of three children: the line group, the tick labels and the title.
class ChartClicks : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 1, 1, 2);
        drawn = charttest::chartGroup(gfx, c, 0);
        for (int i = 0; i < 2; ++i) x[i] = axisPart(CHPOS_FG_X_AXIS, i);
        y = axisPart(CHPOS_FG_Y_AXIS, 0);
        z = axisPart(CHPOS_FG_Z_AXIS, 0);
        for (int g = 0; g < 2; ++g) {
            series[g] = part(CHDATAGROUP);
            inSlot(gfx, drawn, c, CHPOS_DATAGRP, g, series[g]);
            labels[g] = part(CHDATALABEL);
            inSlot(gfx, drawn, c, CHPOS_DATALAB, g, labels[g]);
        }
        ch_save_old_state(gfx, c);
        tAddToGroup(gfx, gfx->rootGroup, drawn, -1);
    }
    thing* part(uint32_t role) {
        thing* t = makeThing(gfx, GROUP, nullptr);
        t->flags |= role;
        return t;
    }
    thing* axisPart(int kind, int i) {
        thing* p = part(CHAXIS);
        tAddToGroup(gfx, p, part(CHAXIS), -1);
        tAddToGroup(gfx, p, part(CHAXISLABEL), -1);
        tAddToGroup(gfx, p, part(CHAXISLABEL), -1);
        inSlot(gfx, drawn, c, kind, i, p);
        return p;
    }
    static thing* child(thing* t, int i) { return static_cast<GroupData*>(t->data)->items[i]; }
    std::vector<int> axisOf(thing* clicked, thing* chartThing = nullptr) {
        int kind = 0, number = 0;
        getAxisInfo(gfx, clicked, chartThing ? chartThing : drawn, &kind, &number);
        return {kind, number};
    }
    int groupOf(thing* clicked, thing* chartThing = nullptr) {
        int g = 0;
        getGroupInfo(gfx, clicked, chartThing ? chartThing : drawn, &g);
        return g;
    }

    BgChart* c = nullptr;
    thing* drawn = nullptr;
    thing *x[2] = {}, *y = nullptr, *z = nullptr, *series[2] = {}, *labels[2] = {};
};

TEST_F(ChartClicks, AxesByTheirFrontSlots) {
    const std::vector<int> none{-1, -1};
    EXPECT_EQ(axisOf(child(x[1], 1)), (std::vector<int>{50, 1}));  // the tick labels of x axis 1
    EXPECT_EQ(axisOf(child(x[0], 2)), (std::vector<int>{50, 0}));  // the title of x axis 0
    EXPECT_EQ(axisOf(x[1]), (std::vector<int>{50, 1}));
    EXPECT_EQ(axisOf(y), (std::vector<int>{51, 2}));  // numbered after the x axes
    EXPECT_EQ(axisOf(z), (std::vector<int>{52, 3}));
    EXPECT_EQ(axisOf(child(y, 0)), none);  // the line group carries no label flag
    EXPECT_EQ(axisOf(child(z, 1)), none);  // a z axis is matched as a whole only
    EXPECT_EQ(axisOf(series[0]), none);
    EXPECT_EQ(axisOf(nullptr), none);
    // An axis drawn behind the data stands in a background slot, which is not searched.
    thing* behind = part(CHAXIS);
    static_cast<GroupData*>(drawn->data)->items[ch_old_pos(gfx, c, CHPOS_BG_X_AXIS, 0)] = behind;
    EXPECT_EQ(axisOf(behind), none);
}

TEST_F(ChartClicks, GroupsByTheirSeriesSlots) {
    EXPECT_EQ(groupOf(series[0]), 0);
    EXPECT_EQ(groupOf(series[1]), 1);
    EXPECT_EQ(groupOf(labels[1]), -1);
    EXPECT_EQ(groupOf(y), -1);
    EXPECT_EQ(groupOf(nullptr), -1);
}

TEST_F(ChartClicks, TheDrawingIsFoundOnThePagesAsTheLastBuildLaidItOut) {
    // Inside a chart placeholder the content is searched, whichever of the two is given.
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* d = static_cast<PlaceholderData*>(ph->data);
    d->kind = 4;
    d->pref = 1;
    d->content = drawn;
    static_cast<GroupData*>(gfx->rootGroup->data)->items[0] = ph;
    EXPECT_EQ(groupOf(series[1], ph), 1);
    EXPECT_EQ(axisOf(y, drawn), (std::vector<int>{51, 2}));
    // A group added since the build does not move the drawing's slots.
    c->nGroups = 1;
    EXPECT_EQ(groupOf(series[1]), 1);
    // No chart of that number, or none on the pages: no match.
    drawn->chart = 4;
    EXPECT_EQ(groupOf(series[1], drawn), -1);
    drawn->chart = 1;
    d->pref = 0;
    EXPECT_EQ(groupOf(series[1]), -1);
    EXPECT_EQ(axisOf(y), (std::vector<int>{-1, -1}));
}

TEST(ChartRecords, RecordAtAnIndex) {
    GFX g{};
    BgChart charts[2]{};
    g.charts = charts;
    g.ncharts = 2;
    EXPECT_EQ(geChartRecordAt(&g, 1), &charts[1]);
    EXPECT_EQ(geChartRecordAt(&g, 2), nullptr);
    EXPECT_EQ(geChartRecordAt(&g, -1), nullptr);
    EXPECT_EQ(geChartRecordAt(nullptr, 0), nullptr);
}

}  // namespace
