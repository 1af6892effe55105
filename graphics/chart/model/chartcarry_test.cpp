// Carrying the attributes of a chart's drawn parts over to the drawing of a rebuild, with text
// measured by the text engine on the X server's fonts.
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/copy.h"
#include "core/extents.h"
#include "core/object_testing.h"
#include "pages/pages.h"
#include "pages/text_testing.h"

namespace {

using charttest::slotChart;
using charttest::zeroed;

// Checks copyChartAttrs, which carries what a user set on a chart's drawn parts over to the parts
// of a new drawing. The fixture builds a chart with one x axis, one y axis and two groups, a
// drawing for the state before and a group of empty slots for the state after. A test fills
// matching slots through putOld and putNew, changes flags where needed, runs the carry and reads
// the new parts. The last argument chooses between keeping the user's text sizes (1) and taking
// the builder's (0).
class ChartCarry : public TextDoc {
protected:
    // The old state is saved while the chart still matches the drawing in before; a test marks
    // groups or axes as changed afterwards. The new group is sized by ch_new_size and its slots
    // start null, so a part that a test does not put there is absent.
    void SetUp() override {
        TextDoc::SetUp();
        c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 2);
        before = charttest::chartGroup(gfx, c, 0);
        ch_save_old_state(gfx, c);
        after = makeThing(gfx, GROUP, nullptr);
        auto* d = tData<GroupData>(after);
        d->nitems = ch_new_size(gfx, c);
        d->items = zeroed<thing*>(gfx, static_cast<size_t>(d->nitems));
    }
    void putOld(int kind, int index, thing* t) { items(before)[ch_old_pos(gfx, c, kind, index)] = t; }
    void putNew(int kind, int index, thing* t) { items(after)[ch_new_pos(gfx, c, kind, index)] = t; }
    static thing** items(thing* g) { return tData<GroupData>(g)->items; }
    thing* group(std::initializer_list<thing*> children) {
        thing* t = makeThing(gfx, GROUP, nullptr);
        auto* d = tData<GroupData>(t);
        d->nitems = static_cast<int>(children.size());
        d->items = zeroed<thing*>(gfx, children.size());
        int i = 0;
        for (thing* ch : children) d->items[i++] = ch;
        return t;
    }
    // A measured title box at the size, centred on (cx, cy), with its outline as its path.
    thing* title(const char* s, int size, int cx, int cy) {
        gfx->newAttr.fontSize = size;
        thing* t = boxOf({s});
        // Measuring comes before outline, which takes its corners from the measured box.
        tRemeasureTextbox(gfx, 0, 0, 2147483647, 2147483647, t);
        outline(t);
        // The shift is the wanted centre less the present midpoint: a box from 0 to 400 has
        // midpoint 200, so with cx 3000 it moves by 2800. Integer division can leave the centre
        // one unit off, which the tests allow for.
        shiftThing(gfx, t, cx - (t->box.x0 + t->box.x1) / 2, cy - (t->box.y0 + t->box.y1) / 2);
        calcExtents(gfx, t);
        return t;
    }
    void outline(thing* t) {
        const GRect b = t->box;
        onePath(gfx, t, {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}});
        calcExtents(gfx, t);
    }
    static int width(thing* t) { return t->box.x1 - t->box.x0; }
    BgChart* c = nullptr;
    thing* before = nullptr;
    thing* after = nullptr;
};

TEST_F(ChartCarry, MovedChartKeepsTheUsersTitleSizeFittedWhereTheBuilderCentredIt) {
    thing* user = title("Sales", 240000, 3000, 1000);
    // Font and colour are set on the user's box, not on its text run, and differ from the
    // builder's, so finding 6 on the new run below shows that the carry reaches down from the box
    // to its text.
    user->attr.fontIndex = 1;
    user->attr.fillFg = 6;
    thing* built = title("Sales", 120000, 5000, 2000);
    const int builtWidth = width(built);
    putOld(CHPOS_TITLE, 0, user);
    putNew(CHPOS_TITLE, 0, built);
    EXPECT_EQ(copyChartAttrs(gfx, c, before, after, 1), 0);
    EXPECT_EQ(built->attr.fontSize, 240000);
    EXPECT_EQ(built->attr.fontIndex, 1);
    EXPECT_EQ(tData<TextBoxData>(built)->items[0]->attr.fillFg, 6);
    ASSERT_EQ(built->npaths, 1);
    EXPECT_EQ(built->paths[0].npts, 5);
    // The outline fits the larger text, about as wide as the user's.
    EXPECT_GT(width(built), builtWidth * 3 / 2);
    EXPECT_NEAR(width(built), width(user), 2);
    // The centre stays at the builder's (5000, 2000), not the user's (3000, 1000).
    EXPECT_NEAR((built->box.x0 + built->box.x1) / 2, 5000, 1);
    EXPECT_NEAR((built->box.y0 + built->box.y1) / 2, 2000, 1);
}

TEST_F(ChartCarry, ResizedChartTakesTheNewSizeButKeepsFontAndColours) {
    thing* user = title("Sales", 240000, 3000, 1000);
    user->attr.fontIndex = 2;
    user->attr.fillFg = 6;
    user->attr.spaceAbove = 400;
    thing* built = title("Sales", 60000, 5000, 2000);
    // 880 is set on the built box alone; the carry must leave it and make paraLineSpace follow it,
    // so the box ends with 880 in both words.
    built->attr.fieldLineSpace = 880;
    putOld(CHPOS_TITLE, 0, user);
    putNew(CHPOS_TITLE, 0, built);
    copyChartAttrs(gfx, c, before, after, 0);
    thing* run = tData<TextBoxData>(built)->items[0];
    for (thing* t : {built, run}) {
        EXPECT_EQ(t->attr.fontSize, 60000);
        EXPECT_EQ(t->attr.fontIndex, 2);
        EXPECT_EQ(t->attr.fillFg, 6);
        EXPECT_EQ(t->attr.paraLineSpace, t->attr.fieldLineSpace);
        // The user's 400 is dropped along with the text size, so spacing above does not survive a
        // resize.
        EXPECT_EQ(t->attr.spaceAbove, 0);
    }
    EXPECT_EQ(built->attr.fieldLineSpace, 880);
}

TEST_F(ChartCarry, ChangedTitlesAndGroupsKeepTheBuildersAttributes) {
    thing* user = title("Sales", 240000, 3000, 1000);
    thing* built = title("Costs", 120000, 5000, 2000);
    putOld(CHPOS_TITLE, 0, user);
    putNew(CHPOS_TITLE, 0, built);
    thing* oldBars[2];
    thing* newBars[2];
    for (int i = 0; i < 2; ++i) {
        oldBars[i] = makeThing(gfx, RECT, nullptr);
        oldBars[i]->attr.fillFg = 10 + i;
        newBars[i] = makeThing(gfx, RECT, nullptr);
        putOld(CHPOS_DATAGRP, i, group({oldBars[i]}));
        putNew(CHPOS_DATAGRP, i, group({newBars[i]}));
    }
    c->groups[1].flags |= GROUP_CHANGED;
    before->id = 41;
    before->layer = 3;
    before->attr.tagIndex = 2;
    // Attribute words from 32 up have their bits in mask1, so the bit number is the word number
    // less 32: word 40 would be bit 8.
    before->attr.mask1 |= 1u << (AW_tagIndex - 32);
    copyChartAttrs(gfx, c, before, after, 1);
    EXPECT_EQ(built->attr.fontSize, 120000);
    EXPECT_EQ(newBars[0]->attr.fillFg, 10);
    EXPECT_EQ(newBars[1]->attr.fillFg, 0);
    EXPECT_EQ(after->id, 41);
    EXPECT_EQ(after->layer, 3);
    EXPECT_EQ(after->attr.tagIndex, 2);
    EXPECT_TRUE(after->attr.mask1 & (1u << (AW_tagIndex - 32)));
}

TEST_F(ChartCarry, AxisWithNewTickLabelsCarriesWithoutSizesOnce) {
    // Builds an axis with the line and ticks in child 0, the tick labels in child 1 and the title
    // in child 2. The label is handed back through the pointer because the checks need it after it
    // has gone into the nested groups.
    auto axis = [&](int size, int colour, thing** label) {
        gfx->newAttr.fontSize = size;
        thing* line = makeThing(gfx, LINE, nullptr);
        line->attr.fillFg = colour;
        thing* ticks = makeThing(gfx, LINE, nullptr);
        ticks->attr.fillFg = colour;
        *label = boxOf({"Q1"});
        (*label)->attr.fillFg = colour;
        return group({group({line, ticks}), group({*label}), boxOf({"Axis"})});
    };
    thing *oldLabel, *newLabel;
    putOld(CHPOS_FG_X_AXIS, 0, axis(240000, 5, &oldLabel));
    thing* fresh = axis(60000, 0, &newLabel);
    putNew(CHPOS_FG_X_AXIS, 0, fresh);
    c->xAxes[0].flags |= AXIS_LABELS_CHANGED;
    copyChartAttrs(gfx, c, before, after, 1);
    EXPECT_EQ(newLabel->attr.fillFg, 5);
    EXPECT_EQ(newLabel->attr.fontSize, 60000);  // as if resized
    // The carry clears the flag itself, so the loss of sizes lasts for one carry.
    EXPECT_FALSE(c->xAxes[0].flags & AXIS_LABELS_CHANGED);
    thing* lineGroup = items(fresh)[0];
    EXPECT_EQ(items(lineGroup)[0]->attr.fillFg, 5);
    EXPECT_EQ(items(lineGroup)[1]->attr.fillFg, 0);  // the ticks keep the builder's
    // The next carry keeps sizes again.
    copyChartAttrs(gfx, c, before, after, 1);
    EXPECT_EQ(newLabel->attr.fontSize, 240000);
}

TEST_F(ChartCarry, OnlyAxesOfBothBuildsAndFirstLegendPartsAreCarried) {
    thing* legendOld = group({makeThing(gfx, RECT, nullptr), makeThing(gfx, RECT, nullptr),
                              makeThing(gfx, RECT, nullptr), makeThing(gfx, RECT, nullptr)});
    thing* legendNew = group({makeThing(gfx, RECT, nullptr), makeThing(gfx, RECT, nullptr),
                              makeThing(gfx, RECT, nullptr), makeThing(gfx, RECT, nullptr)});
    for (int i = 0; i < 4; ++i) items(legendOld)[i]->attr.fillFg = 7;
    putOld(CHPOS_LEGEND, 0, legendOld);
    putNew(CHPOS_LEGEND, 0, legendNew);
    copyChartAttrs(gfx, c, before, after, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items(legendNew)[i]->attr.fillFg, 7) << i;
    EXPECT_EQ(items(legendNew)[3]->attr.fillFg, 0);  // samples follow their series
    // Nothing to carry from or to.
    EXPECT_EQ(copyChartAttrs(gfx, c, nullptr, after, 1), 0);
    EXPECT_EQ(copyChartAttrs(gfx, c, before, nullptr, 0), 0);
}

}  // namespace
