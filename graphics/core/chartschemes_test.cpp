// A presentation's colour scheme on a chart's record and on its drawing.
#include <gtest/gtest.h>

#include <vector>

#include "core/chart_testing.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/schemes.h"
#include "core/things.h"
#include "gfx.h"
#include "page.h"

namespace {

using charttest::setType;
using charttest::slotChart;
using charttest::zeroed;

// Scheme positions.
enum {
    COLOR01 = 0,
    COLOR02 = 1,
    COLOR03 = 2,
    COLOR04 = 3,
    COLOR05 = 4,
    COLOR08 = 7,
    COLOR09 = 8,
    COLOR10 = 9
};

class ChartSchemes : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->ncmaps = 1;
        gfx->cmaps = zeroed<Cmap>(gfx);
        gfx->cmaps[0].count = 60;
        gfx->cmaps[0].entries = zeroed<CmapEntry>(gfx, 60);
        // Color01..Color10 are 1..10, Shadow 11, the accents 20..34: all distinct.
        for (int p = 0; p < 10; ++p) at(p) = p + 1;
        at(SCHEME_SHADOW_SLOT) = 11;
        for (int a = 0; a < 15; ++a) at(SCHEME_FIRST_ACCENT + a) = 20 + a;
    }
    int32_t& at(int position) { return *geSchemeSlotWord(&scheme, position); }
    std::vector<int> dataColours() {
        std::vector<int> out;
        for (int i = 0; i < c->nGroups; ++i) out.push_back(c->groups[i].dataAttr.fillFg);
        return out;
    }
    thing* group(int n, int childType) { return charttest::partGroup(gfx, n, childType); }
    static thing* child(thing* g, int i) { return tData<GroupData>(g)->items[i]; }
    ColorScheme scheme{};
    BgChart* c = nullptr;
};

TEST_F(ChartSchemes, AccentsFirstThenTheMainColours) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 17);
    for (int i = 0; i < 17; ++i) setType(c->groups[i], BG_GROUP_BAR);
    chartAttrColorScheme(gfx, c, &scheme, nullptr, 0);
    const std::vector<int> got = dataColours();
    for (int i = 0; i < 15; ++i) EXPECT_EQ(got[i], 20 + i) << i;
    EXPECT_EQ(got[15], 1);  // Color01
    EXPECT_EQ(got[16], 2);  // Color02
    // Bars keep the main line colour; labels take the text rule.
    EXPECT_EQ(c->groups[0].dataAttr.lineFillFg, 3);
    EXPECT_EQ(c->groups[0].dataAttr.fillBg, 9);
    EXPECT_EQ(c->groups[0].labelAttr.fillFg, 2);
    EXPECT_EQ(c->groups[0].labelAttr.fillBg, 7);
}

TEST_F(ChartSchemes, ThreeColoursCycleOverHiddenGroupsToo) {
    // Every position repeats k1 but Accent02 (k2) and Accent03 (k3); Color05 and Color10 differ
    // from all and never colour a group.
    for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p) at(p) = 40;
    at(SCHEME_FIRST_ACCENT + 1) = 41;
    at(SCHEME_FIRST_ACCENT + 2) = 42;
    at(COLOR05) = 50;
    at(COLOR10) = 51;
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 6);
    c->groups[1].flags |= GROUP_HIDDEN;
    chartAttrColorScheme(gfx, c, &scheme, nullptr, 0);
    EXPECT_EQ(dataColours(), (std::vector<int>{40, 41, 42, 40, 41, 42}));
}

TEST_F(ChartSchemes, NoChartColourLeavesTheGroupsTheirColours) {
    for (int i = 0; i < 60; ++i) gfx->cmaps[0].entries[i].transparent = 1;
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 2);
    c->groups[1].dataAttr.fillFg = 13;
    chartAttrColorScheme(gfx, c, &scheme, nullptr, 0);
    EXPECT_EQ(dataColours(), (std::vector<int>{0, 13}));
    // The other sets still follow the scheme.
    EXPECT_EQ(c->defaultAttr.fillFg, 4);
    EXPECT_EQ(c->titleAttr.fillFg, 2);
}

TEST_F(ChartSchemes, SeriesRulesByType) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 2);
    setType(c->groups[0], BG_GROUP_HLCO1);
    setType(c->groups[1], BG_GROUP_LINE);
    chartAttrColorScheme(gfx, c, &scheme, nullptr, 0);
    const Attr& h = c->groups[0].dataAttr;
    EXPECT_EQ(h.fillFg, 4);  // Color04
    EXPECT_EQ(h.fillBg, 20);
    EXPECT_EQ(h.lineFillFg, 20);
    EXPECT_EQ(h.lineFillBg, 8);
    EXPECT_EQ(h.shadowColor, 11);
    const Attr& l = c->groups[1].dataAttr;
    EXPECT_EQ(l.fillFg, 21);
    EXPECT_EQ(l.lineFillFg, 21);
    EXPECT_EQ(l.fillBg, 9);
    // The legend box and axis lines lose their fill in the record.
    EXPECT_EQ(c->legendBoxAttr.fillIndex, 0);
    EXPECT_EQ(c->legendBoxAttr.fillStyle, 0);
    EXPECT_EQ(c->legendBoxAttr.fillFg, 4);
    EXPECT_EQ(c->xAxes[0].lineAttr.fillStyle, 0);
    EXPECT_EQ(c->xAxes[0].tikLabelAttr.fillFg, 2);
}

// A chart shown through a placeholder: a line group drawn at its slot, a legend with its
// sample, and a title text box.
class SchemedDrawing : public ChartSchemes {
protected:
    void SetUp() override {
        ChartSchemes::SetUp();
        c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
        setType(c->groups[0], BG_GROUP_LINE);
        drawing = charttest::chartGroup(gfx, c, 0);
        ch_save_old_state(gfx, c);
        series = group(2, RECT);
        series->flags |= CHDATAGROUP;
        put(CHPOS_DATAGRP, 0, series);
        legend = group(4, RECT);
        legend->flags |= CHLEGEND;
        legend->attr.mask0 = A0_FILL_FG;
        child(legend, 0)->attr.mask0 = A0_FILL_FG | A0_FILL_STYLE;
        child(legend, 0)->attr.fillStyle = 5;
        put(CHPOS_LEGEND, 0, legend);
        title = makeThing(gfx, TEXTBOX, nullptr);
        title->flags |= CHTITLE;
        title->attr.mask0 = A0_FILL_FG | A0_LINE_FILL_FG;
        put(CHPOS_TITLE, 0, title);
        holder = makeThing(gfx, PLACEHOLDER, nullptr);
        auto* p = tData<PlaceholderData>(holder);
        p->kind = 4;
        p->pref = 1;
        p->content = drawing;
    }
    void put(int kind, int index, thing* t) {
        tData<GroupData>(drawing)->items[ch_old_pos(gfx, c, kind, index)] = t;
    }
    thing* drawing = nullptr;
    thing* series = nullptr;
    thing* legend = nullptr;
    thing* title = nullptr;
    thing* holder = nullptr;
};

TEST_F(SchemedDrawing, RecordAndDrawingTakeTheScheme) {
    chartApplyColorScheme(gfx, holder, &scheme);
    EXPECT_EQ(c->groups[0].dataAttr.fillFg, 20);
    for (thing* t : {series, child(series, 0), child(series, 1)}) {
        EXPECT_EQ(t->attr.fillFg, 20);
        EXPECT_EQ(t->attr.lineFillFg, 3);  // Color03 on the drawn series
        EXPECT_EQ(t->attr.fillBg, 9);
    }
    // The sample shows the group's new data colours.
    EXPECT_EQ(child(legend, 3)->attr.fillFg, 20);
    EXPECT_EQ(child(legend, 3)->attr.lineFillFg, 20);
    // The drawn legend box only changes colours, and only those it has.
    EXPECT_EQ(child(legend, 0)->attr.fillFg, 4);
    EXPECT_EQ(child(legend, 0)->attr.fillStyle, 5);
    EXPECT_EQ(child(legend, 0)->attr.fillBg, 0);
    EXPECT_EQ(legend->attr.fillFg, 4);
    EXPECT_EQ(title->attr.fillFg, 2);  // a text box takes Color02
    EXPECT_EQ(title->attr.lineFillFg, 3);
    EXPECT_EQ(title->attr.fillBg, 0);
}

TEST_F(SchemedDrawing, GroupsAddedSinceTheBuildAreReadAtTheirOldSlots) {
    // A second group added since the build moves every new slot; the drawing keeps the old ones.
    c->groups = static_cast<BgGroup*>(regloc(gfx, c->groups, sizeof(BgGroup) * 2));
    std::memset(static_cast<void*>(&c->groups[1]), 0, sizeof(BgGroup));
    c->groups[1].builtIndex = -1;
    c->nGroups = 2;
    ASSERT_NE(ch_new_pos(gfx, c, CHPOS_DATAGRP, 0), ch_old_pos(gfx, c, CHPOS_DATAGRP, 0));
    chartApplyColorScheme(gfx, holder, &scheme);
    EXPECT_EQ(c->groups[1].dataAttr.fillFg, 21);
    EXPECT_EQ(child(series, 0)->attr.fillFg, 20);
}

TEST_F(SchemedDrawing, PlaceholdersNamingNoChartAreLeftAlone) {
    for (int number : {0, 2, -1}) {
        tData<PlaceholderData>(holder)->pref = number;
        chartApplyColorScheme(gfx, holder, &scheme);
        EXPECT_EQ(c->defaultAttr.fillFg, 0) << number;
        EXPECT_EQ(child(series, 0)->attr.fillFg, 0);
    }
    tData<PlaceholderData>(holder)->pref = 1;
    tData<PlaceholderData>(holder)->content = nullptr;
    chartApplyColorScheme(gfx, holder, &scheme);
    EXPECT_EQ(c->defaultAttr.fillFg, 0);
    tData<PlaceholderData>(holder)->content = drawing;
}

}  // namespace
