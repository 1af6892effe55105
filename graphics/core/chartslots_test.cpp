// The slots of a rendered chart group, before and after a rebuild, and the things that render
// a chart.
#include <gtest/gtest.h>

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

using charttest::setType;
using charttest::slotChart;

// Checks where each part of a chart lands among the slots of its rendered group. Two lookups are
// compared: the live one follows the chart as it stands now, the old one follows the summary that
// ch_save_old_state stored at the last build. A test must point c at a chart before it calls pos
// or old, since both pass c straight on.
class ChartSlots : public ObjectDoc {
protected:
    int pos(int kind, int index = 0) { return ch_new_pos(gfx, c, kind, index); }
    int old(int kind, int index = 0) { return ch_old_pos(gfx, c, kind, index); }
    BgChart* c = nullptr;
};

// With A axes in all and G groups, the positions here fit one layout. Fixed slots 0 to 7 come
// first, then background x and y axes from 8, then a face and data pair per group from A+7, labels
// from A+7+2G, the front border at A+7+3G, front axes from A+8+3G and the title at 2A+9+3G. For A
// = 3 and G = 2 the title is 6+9+6 = 21.
TEST_F(ChartSlots, ReverseOrderWithTwoGroups) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 2);
    // The size is 2A+3G+14, here 6+6+14 = 26, so the error slot at 25 is the last one.
    EXPECT_EQ(ch_new_size(gfx, c), 26);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(pos(k), k);
    EXPECT_EQ(pos(CHPOS_BG_X_AXIS), 8);
    EXPECT_EQ(pos(CHPOS_BG_Y_AXIS), 9);
    EXPECT_EQ(pos(CHPOS_3D_DATA, 1), 10);
    EXPECT_EQ(pos(CHPOS_DATAGRP, 1), 11);
    // Faces sit one slot below the data of their own group, so a group's pair stays adjacent: 12
    // and 13 for group 0.
    EXPECT_EQ(pos(CHPOS_3D_DATA, 0), 12);
    EXPECT_EQ(pos(CHPOS_DATAGRP, 0), 13);
    EXPECT_EQ(pos(CHPOS_DATALAB, 1), 14);
    EXPECT_EQ(pos(CHPOS_DATALAB, 0), 15);
    EXPECT_EQ(pos(CHPOS_FG_BORDER), 16);
    EXPECT_EQ(pos(CHPOS_FG_X_AXIS), 17);
    EXPECT_EQ(pos(CHPOS_FG_Y_AXIS), 18);
    EXPECT_EQ(pos(CHPOS_FG_Z_AXIS), 19);
    EXPECT_EQ(pos(CHPOS_BG_Z_AXIS), 19);  // the z axis has one slot
    EXPECT_EQ(pos(CHPOS_TITLE), 21);      // 20 stays empty
    EXPECT_EQ(pos(CHPOS_SUBTITLE), 22);
    EXPECT_EQ(pos(CHPOS_FOOTER), 23);
    EXPECT_EQ(pos(CHPOS_LEGEND), 24);
    EXPECT_EQ(pos(CHPOS_ERROR), 25);
    // Kinds outside the table give themselves.
    EXPECT_EQ(pos(23), 23);
    EXPECT_EQ(pos(-1), -1);
    // The per-kind functions are the same formulas.
    EXPECT_EQ(ch_new_datagrp_pos(gfx, c, 1), 11);
    EXPECT_EQ(ch_new_title_pos(gfx, c, 0), 21);
}

TEST_F(ChartSlots, NoGroupsAndThreeGroups) {
    // Without groups the pairs and labels take no room, and the front border moves down to A+7 =
    // 10.
    c = slotChart(gfx, BG_CHART_VAL_VAL, 1, 1, 1, 0);
    EXPECT_EQ(ch_new_size(gfx, c), 20);
    EXPECT_EQ(pos(CHPOS_FG_BORDER), 10);
    EXPECT_EQ(pos(CHPOS_FG_X_AXIS), 11);
    EXPECT_EQ(pos(CHPOS_FG_Y_AXIS), 12);
    EXPECT_EQ(pos(CHPOS_FG_Z_AXIS), 13);
    EXPECT_EQ(pos(CHPOS_TITLE), 15);
    EXPECT_EQ(pos(CHPOS_ERROR), 19);

    c = slotChart(gfx, BG_CHART_VAL_VAL, 1, 1, 1, 3);
    // Each group's place is counted from the end, G-1-g. Group 0 has place 2, which gives data at
    // 11+2*2 = 15, faces at 10+2*2 = 14 and its label at 16+2 = 18.
    const int series[] = {15, 13, 11}, faces[] = {14, 12, 10}, labels[] = {18, 17, 16};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(pos(CHPOS_DATAGRP, g), series[g]) << g;
        EXPECT_EQ(pos(CHPOS_3D_DATA, g), faces[g]) << g;
        EXPECT_EQ(pos(CHPOS_DATALAB, g), labels[g]) << g;
    }
}

// In these classes data and labels run with the group index, while the faces still run against it.
// Group 0 therefore has data at 11 but faces at 12, and the two no longer form a pair.
TEST_F(ChartSlots, ForwardOrderOfTheStrataClasses) {
    struct Case {
        int type, threeD;
    } forward[] = {{BG_CHART_NEG_STRATA, 0}, {BG_CHART_VAL_STRATA, 0}, {BG_CHART_STRATA, 1}};
    for (const Case& k : forward) {
        c = slotChart(gfx, k.type, 1, 1, 1, 2);
        // The plain strata class takes the forward order only when this is set; the other two take
        // it in 2-D as well.
        c->threeD = k.threeD;
        EXPECT_EQ(pos(CHPOS_DATAGRP, 0), 11) << k.type;
        EXPECT_EQ(pos(CHPOS_DATAGRP, 1), 13) << k.type;
        EXPECT_EQ(pos(CHPOS_3D_DATA, 1), 10) << k.type;
        EXPECT_EQ(pos(CHPOS_3D_DATA, 0), 12) << k.type;
        EXPECT_EQ(pos(CHPOS_DATALAB, 0), 14) << k.type;
        EXPECT_EQ(pos(CHPOS_DATALAB, 1), 15) << k.type;
    }
    // A 2-D strata chart is in the reverse order.
    c = slotChart(gfx, BG_CHART_STRATA, 1, 1, 1, 2);
    EXPECT_EQ(pos(CHPOS_DATAGRP, 0), 13);
}

TEST_F(ChartSlots, SeveralAxesPerDirection) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 2, 2, 1);  // A = 6, G = 1
    EXPECT_EQ(pos(CHPOS_BG_X_AXIS, 1), 9);
    EXPECT_EQ(pos(CHPOS_BG_Y_AXIS, 0), 10);
    EXPECT_EQ(pos(CHPOS_BG_Y_AXIS, 1), 11);
    EXPECT_EQ(pos(CHPOS_3D_DATA), 13);  // 12, a z axis's background place, stays empty
    EXPECT_EQ(pos(CHPOS_FG_X_AXIS, 1), 18);
    EXPECT_EQ(pos(CHPOS_FG_Z_AXIS, 1), 22);
    // The shared slot of a z axis holds for later z axes too, not just for the first.
    EXPECT_EQ(pos(CHPOS_BG_Z_AXIS, 1), 22);
    EXPECT_EQ(pos(CHPOS_TITLE), 24);
}

// Groups 0 bar, 1 stacked bar of stack 1, 2 bar, 3 stacked bar of stack 1.
BgChart* barsAndAStack(GFX* gfx) {
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 4);
    c->threeD = 1;
    const int types[] = {BG_GROUP_BAR, BG_GROUP_STACKED_BAR, BG_GROUP_BAR, BG_GROUP_STACKED_BAR};
    for (int g = 0; g < 4; ++g) {
        setType(c->groups[g], types[g]);
        // The two stacked groups share one stack id, which is what makes them members of the same
        // stack.
        c->groups[g].STACK_ID = types[g] == BG_GROUP_STACKED_BAR ? 1 : 0;
    }
    return c;
}

TEST_F(ChartSlots, StackedThreeDKeepsABarStackTogether) {
    c = barsAndAStack(gfx);
    // Only the two plain bars start out marked, so a lookup that cleared or set the mark on all
    // groups would show up in the check further down.
    c->groups[0].flags |= GROUP_PASS_MARK;
    c->groups[2].flags |= GROUP_PASS_MARK;
    // Places by group index. Plain reverse order would be 3, 2, 1, 0; here group 1 moves next to
    // its stack mate 3, and group 2 comes after both. From the lowest slot up, the groups are
    // drawn 3, 1, 2, 0.
    const int expected[] = {3, 1, 2, 0};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(ch_get_new_relative_pos(gfx, c, g), expected[g]) << g;
        EXPECT_EQ(pos(CHPOS_DATAGRP, g), 3 + 8 + 2 * expected[g]) << g;
        EXPECT_EQ(pos(CHPOS_3D_DATA, g), 3 + 7 + 2 * expected[g]) << g;
    }
    // The marks are put back as they were.
    const bool marks[] = {true, false, true, false};
    for (int g = 0; g < 4; ++g) EXPECT_EQ((c->groups[g].flags & GROUP_PASS_MARK) != 0, marks[g]) << g;
    // The labels keep the reverse order.
    EXPECT_EQ(pos(CHPOS_DATALAB, 0), 3 + 12 + 6);

    // Without stacks the stacked 3-D order is the reverse order.
    for (int g = 0; g < 4; ++g) setType(c->groups[g], BG_GROUP_BAR);
    // 17-2g is the usual 3+8+2*(3-g), so group 0 is at 17 and group 3 at 11.
    for (int g = 0; g < 4; ++g) EXPECT_EQ(pos(CHPOS_DATAGRP, g), 17 - 2 * g) << g;
}

TEST_F(ChartSlots, OldPositionsReadTheLastBuild) {
    c = barsAndAStack(gfx);
    ch_save_old_state(gfx, c);
    ASSERT_EQ(c->nOldGroups, 4);
    EXPECT_EQ(c->oldGroups[1].type, BG_GROUP_STACKED_BAR);
    EXPECT_EQ(c->oldGroups[1].stackId, 1);
    // One summary is marked beforehand: the old lookup must give the same places and leave this
    // bit set on group 3 and clear on group 0.
    c->oldGroups[3].flags |= 1;
    const int expected[] = {3, 1, 2, 0};
    for (int g = 0; g < 4; ++g) EXPECT_EQ(ch_get_old_relative_pos(gfx, c, g), expected[g]) << g;
    EXPECT_EQ(c->oldGroups[3].flags & 1, 1u);
    EXPECT_EQ(c->oldGroups[0].flags & 1, 0u);

    // A change of class (and a new group) before the rebuild: the drawing keeps its slots.
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 2);
    ch_save_old_state(gfx, c);
    // Only the class bits change, and no new snapshot is taken. The live lookup switches to
    // forward order at once, while the old one must still describe the slots of the existing
    // drawing.
    c->flags = (c->flags & ~CHART_TYPE_MASK) | BG_CHART_NEG_STRATA;
    EXPECT_EQ(old(CHPOS_DATAGRP, 0), 13);
    EXPECT_EQ(old(CHPOS_DATAGRP, 1), 11);
    EXPECT_EQ(old(CHPOS_DATALAB, 0), 15);
    EXPECT_EQ(pos(CHPOS_DATAGRP, 0), 11);
    EXPECT_EQ(pos(CHPOS_DATAGRP, 1), 13);
    EXPECT_EQ(ch_old_datagrp_pos(gfx, c, 0), 13);
    EXPECT_EQ(ch_old_error_pos(gfx, c, 0), 25);
}

TEST_F(ChartSlots, TheSnapshotOfABuild) {
    c = slotChart(gfx, BG_CHART_HISTOGRAM, 2, 1, 1, 2);
    c->flags |= CHART_VERTICAL;
    c->threeD = 1, c->pitch = -10, c->yaw = -45, c->depthPercent = 50, c->projection = 7, c->rightAngles = 1;
    c->groups[1].nData = 4;
    c->groups[1].X_AXIS = 1;
    setType(c->groups[1], BG_GROUP_PERCENTAGE_BAR);
    c->groups[1].STACK_ID = 2;
    ch_save_old_state(gfx, c);
    // The built class is kept in four bits of the same flags word, apart from the live class bits.
    EXPECT_EQ((c->flags >> CHART_BUILT_TYPE_SHIFT) & 0xf, static_cast<uint32_t>(BG_CHART_HISTOGRAM));
    EXPECT_TRUE(c->flags & CHART_BUILT_VERTICAL);
    // The six stored values are in the order 3-D switch, pitch, yaw, depth, projection, right
    // angles.
    EXPECT_EQ(std::vector<int>(c->built3D, c->built3D + 6), (std::vector<int>{1, -10, -45, 50, 7, 1}));
    EXPECT_EQ(c->builtNXAxes, 2);
    EXPECT_EQ(c->builtNYAxes, 1);
    EXPECT_EQ(c->builtNZAxes, 1);
    ASSERT_EQ(c->nOldGroups, 2);
    const BgOldGroup& o = c->oldGroups[1];
    EXPECT_EQ(o.nData, 4);
    EXPECT_EQ(o.type, BG_GROUP_PERCENTAGE_BAR);
    EXPECT_EQ(o.stackId, 2);
    EXPECT_EQ(o.xAxis, 1);
    // Saving also ties each live group to its summary by index and clears its changed mark.
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(c->groups[g].builtIndex, g);
        EXPECT_FALSE(c->groups[g].flags & GROUP_CHANGED);
    }
    // The groups all gone: no summaries are kept.
    c->nGroups = 0;
    // The built copy of this flag must follow it down as well as up, so a second save has to clear
    // the bit that the first one set.
    c->flags &= ~CHART_VERTICAL;
    ch_save_old_state(gfx, c);
    EXPECT_EQ(c->nOldGroups, 0);
    EXPECT_EQ(c->oldGroups, nullptr);
    EXPECT_FALSE(c->flags & CHART_BUILT_VERTICAL);
}

TEST_F(ChartSlots, StackingTests) {
    std::vector<int> stacking;
    // The range starts below zero so that a negative type is tested too; it must count as not
    // stacked.
    for (int t = -1; t <= 31; ++t)
        if (ch_is_stacked(gfx, t)) stacking.push_back(t);
    EXPECT_EQ(stacking, (std::vector<int>{8, 10, 12, 18, 19}));
    BgGroup g{};
    setType(g, BG_GROUP_STACKED_BAR);
    g.STACK_ID = 2;
    g.X_AXIS = 1;
    // The last two arguments are the x axis and then the stack id. Both must match the group's
    // own, as the next two checks show by changing one at a time.
    EXPECT_EQ(grp_is_stacked(gfx, nullptr, &g, 1, 2), 1);
    EXPECT_EQ(grp_is_stacked(gfx, nullptr, &g, 0, 2), 0);
    EXPECT_EQ(grp_is_stacked(gfx, nullptr, &g, 1, 1), 0);
    setType(g, BG_GROUP_STACKED_STRATA);  // stacks, but is no bar stack member
    EXPECT_EQ(grp_is_stacked(gfx, nullptr, &g, 1, 2), 0);
    // The fields are filled by position, so this depends on their order in the record: type, stack
    // id and x axis are the last three.
    BgOldGroup o{0, 0, BG_GROUP_PERCENTAGE_BAR, 2, 1};
    EXPECT_EQ(old_grp_is_stacked(gfx, nullptr, &o, 1, 2), 1);
    o.type = BG_GROUP_BAR;
    EXPECT_EQ(old_grp_is_stacked(gfx, nullptr, &o, 1, 2), 0);
}

TEST_F(ChartSlots, AxisSlotsFollowBehindDataIn2DOnly) {
    // Here A = 4 and G = 1, so the front x axes are at 15 and 16 and the background ones at 8 and
    // 9. The flagged second x axis goes to 9 in 2-D and to 16 once the chart is 3-D, where the
    // flag is ignored.
    c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 1, 1, 1);
    c->xAxes[1].flags |= AXIS_BEHIND_DATA;
    c->zAxes[0].flags |= AXIS_BEHIND_DATA;
    EXPECT_EQ(getAxisPos(gfx, c, 0, 0), pos(CHPOS_FG_X_AXIS, 0));
    EXPECT_EQ(getAxisPos(gfx, c, 0, 1), pos(CHPOS_BG_X_AXIS, 1));
    EXPECT_EQ(getAxisPos(gfx, c, 1, 0), pos(CHPOS_FG_Y_AXIS, 0));
    EXPECT_EQ(getAxisPos(gfx, c, 2, 0), pos(CHPOS_FG_Z_AXIS, 0));  // the same slot either way
    EXPECT_EQ(getAxisPos(gfx, c, 0, 5), pos(CHPOS_FG_X_AXIS, 5));  // no record: in front
    // Directions are 0 for x, 1 for y and 2 for z; any other gives -1 instead of a slot.
    EXPECT_EQ(getAxisPos(gfx, c, 3, 0), -1);
    c->threeD = 1;
    EXPECT_EQ(getAxisPos(gfx, c, 0, 1), pos(CHPOS_FG_X_AXIS, 1));
}

TEST_F(ChartSlots, FindingTheThingsOfAChart) {
    c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 1);
    // Starts at a value that is no valid answer, which proves that a failed search writes -1
    // rather than leaving the variable alone.
    int page = 7;
    EXPECT_EQ(findChartObject(gfx, 0, &page), nullptr);
    EXPECT_EQ(page, -1);
    EXPECT_EQ(findChartElementThing(gfx, c, CHPOS_TITLE, 0), nullptr);  // no drawing

    pagesUpTo(gfx, 3);
    thing* g = charttest::chartGroup(gfx, c, 0);
    thing* title = boxThing(RECT, 0, 0, 10, 10);
    charttest::inSlot(gfx, g, c, CHPOS_TITLE, 0, title);
    ch_save_old_state(gfx, c);
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->kind = 4;
    // The chart number in a placeholder counts from one, so 1 refers to chart 0, the index passed
    // to findChartObject below.
    pd->pref = 1;
    pd->content = g;
    tAddToGroup(gfx, &gfx->pages[2].root, ph, -1);
    EXPECT_EQ(findChartObject(gfx, 0, &page), ph);  // the placeholder, not its content
    EXPECT_EQ(page, 2);
    EXPECT_EQ(findChartElementThing(gfx, c, CHPOS_TITLE, 0), title);
    EXPECT_EQ(findChartElementThing(gfx, c, CHPOS_LEGEND, 0), nullptr);  // an empty slot
    EXPECT_EQ(findChartElementThing(gfx, c, CHPOS_ERROR, 40), nullptr);  // an index past the slots
    // An unknown kind stands for itself as a position, so this asks for a negative slot, which
    // must be refused before the group's items are read.
    EXPECT_EQ(findChartElementThing(gfx, c, -3, 0), nullptr);
}

TEST_F(ChartSlots, DataLabelOffsets) {
    BgGroup g{};
    g.LABEL_X_OFFSET = 100;
    g.LABEL_Y_OFFSET = -40;
    BgDatum d{};
    d.LABEL_X_OFFSET = 5;
    d.LABEL_Y_OFFSET = 7;
    // The datum has offsets of its own, but without its flags they are ignored and the group's
    // values come back unchanged.
    EXPECT_EQ(get_x_dat_lab_offset(gfx, &g, &d), 100);
    EXPECT_EQ(get_y_dat_lab_offset(gfx, &g, &d), -40);
    d.flags = DATUM_X_OFFSET_SET;
    // With the flag set the datum's offset is added to the group's, not put in its place: 100+5 =
    // 105. Each direction has its own flag, so y stays at -40.
    EXPECT_EQ(get_x_dat_lab_offset(gfx, &g, &d), 105);
    EXPECT_EQ(get_y_dat_lab_offset(gfx, &g, &d), -40);
    // This assignment replaces the x flag rather than joining it; y is now -40+7 = -33.
    d.flags = DATUM_Y_OFFSET_SET;
    EXPECT_EQ(get_y_dat_lab_offset(gfx, &g, &d), -33);
}

}  // namespace
