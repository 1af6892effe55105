/*
 * Plays clicks on plain things, groups and chart parts and checks the marks, status line, started
 * macro tasks and undo record they leave. For charts, the fixture puts one part in a chart slot,
 * makes it the group's selected child and marks the group; click() then sends a press and a
 * release. Tests of a single decision skip the gesture and call the chart click functions or
 * doSingleClick directly.
 */
#include <gtest/gtest.h>

#include "core/chart_testing.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/docfile.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/mouse.h"
#include "core/ornmacro.h"
#include "core/pasterows.h"
#include "core/things.h"
#include "core/xfertargets.h"
#include "edit/drag_testing.h"
#include "edit/dragmove.h"
#include "edit/edit.h"
#include "gfx.h"
#include "page.h"

// The chart of these tests has two x axes, one y and one z axis and three data groups, and is
// drawn as a build draws it, each part in its slot: a part whose id is kAxisId stands in the
// slot of the z axis (axis number 3), one whose id is kGroupId in the series slot of data
// group 2, any other in the frame background slot, which lies in no axis or group.
namespace {
constexpr int kAxisId = 9001, kGroupId = 9002;

class Click : public GestureDoc {
protected:
    // A chart group holding one part with the role flags, selected as the group's child; the
    // part is kept in `part`.
    thing* chartWith(uint32_t role, int id) {
        part = rect(100, 100, 400, 300);
        // rect() has put the part on the page; emptying the root list leaves it to the chart group
        // alone.
        rootData()->nitems = 0;
        part->flags |= role;
        part->id = id;
        thing* g = drawnChart();
        const int kind = id == kAxisId ? CHPOS_FG_Z_AXIS : id == kGroupId ? CHPOS_DATAGRP : CHPOS_FRAME_BG;
        const int slot = charttest::inSlot(gfx, g, chart(), kind, id == kGroupId ? 2 : 0, part);
        ch_save_old_state(gfx, chart());
        // The selected child is stored counted from one, so slot 0 is kept as 1.
        static_cast<GroupData*>(g->data)->reserved = slot + 1;
        add(g);
        marked(g);
        return g;
    }
    BgChart* chart() {
        // Made on first use and then reused, so the drawn group and the slot lookup work on the
        // same chart record.
        if (!gfx->ncharts) charttest::slotChart(gfx, BG_CHART_CAT_VAL, 2, 1, 1, 3);
        return &gfx->charts[0];
    }
    thing* drawnChart() { return charttest::chartGroup(gfx, chart(), 0); }
    thing* part = nullptr;

    void click(thing* t, bool twice) {
        // The press lands one unit inside the top left corner. The double-click flag is added
        // after it, so it is there when the release is handled.
        down(t, 15, t->box.x0 + 1, t->box.y0 + 1);
        if (twice) gfx->event.clickFlags |= CLICK_DOUBLE;
        up();
    }
};

TEST_F(Click, ASingleClickKeepsTheOnlyMarkAndNarrowsTwo) {
    thing* a = marked(rect(0, 0, 100, 100));
    click(a, false);
    EXPECT_TRUE(a->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 1);
    thing* b = marked(rect(300, 0, 400, 100));
    ASSERT_EQ(gfx->markCount, 2);
    click(b, false);
    EXPECT_TRUE(b->flags & MARKED);
    EXPECT_FALSE(a->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 1);
    // 301 is the box's left edge, 300, plus the one unit that click() adds.
    EXPECT_EQ(gfx->textX, 301);  // the text point follows the click
    // Keep marks toggles.
    gfx->event.flags |= GEV_EXTEND;
    // The click before took the mark off a, so this toggle sets it again and b keeps its own: two
    // marks.
    click(a, false);
    EXPECT_TRUE(a->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 2);
}

TEST_F(Click, ADoubleClickOnAPlainGroupDoesNothing) {
    thing* a = rect(0, 0, 100, 100);
    thing* b = rect(200, 0, 300, 100);
    rootData()->nitems = 0;
    thing* g = makeThing(gfx, GROUP, nullptr);
    auto* d = static_cast<GroupData*>(g->data);
    d->items = static_cast<thing**>(gloc(gfx, 2 * sizeof(thing*)));
    d->items[0] = a;
    d->items[1] = b;
    d->nitems = 2;
    // The first child counts as selected, yet the double click must not reach it: a stays unmarked
    // and no task starts.
    d->reserved = 1;
    add(g);
    marked(g);
    const size_t tasks = kvs::startedTasks().size();
    click(g, true);
    EXPECT_TRUE(g->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_FALSE(a->flags & MARKED);
    EXPECT_EQ(kvs::startedTasks().size(), tasks);
}

TEST_F(Click, ADoubleClickOnAChartsZAxisOpensItsDialog) {
    thing* g = chartWith(CHAXIS, kAxisId);
    click(g, true);
    EXPECT_EQ(lastStatus(), "?tZ Axis.");
    ASSERT_FALSE(kvs::startedTasks().empty());
    EXPECT_EQ(kvs::startedTasks().back().macroId, GEOrnMacroId(737));
    // The first argument is the axis number, 3 for z, found from the slot the part stands in.
    EXPECT_EQ(kvs::startedTasks().back().args, "3 52");
    EXPECT_TRUE(part->flags & MARKED);
}

TEST_F(Click, ChartPartDialogsByType) {
    struct Case {
        uint32_t role;
        int id;
        const char* status;
        int macro;  // 0: none started
        const char* args;
    } cases[] = {
        {CHTITLE, 1, "?tTitle.", 741, "0"},
        {CHFOOTER, 1, "?tFooter.", 741, "2"},
        {CHLEGEND, 1, "?tLegend.", 744, "0"},
        {CHDATAGROUP, kGroupId, "?tDataGroup.", 742, "2"},
        {CHFRAME, kGroupId, "?tFrame & Grids.", 740, "2"},
        {CHDATALABEL, kGroupId, "?tDataLabel.", 0, ""},
        {CHBODY, 1, "?tBody.", 0, ""},
        {0, 1, "?tDouble Click.", 0, ""},
    };
    for (const Case& c : cases) {
        unMarkAll(gfx);
        // The chart group of the case before is still on the page, so the list is emptied for each
        // round.
        rootData()->nitems = 0;
        thing* g = chartWith(c.role, c.id);
        const size_t tasks = kvs::startedTasks().size();
        doChartDoubleClick(gfx, g, part);
        EXPECT_EQ(lastStatus(), c.status);
        if (c.macro) {
            ASSERT_EQ(kvs::startedTasks().size(), tasks + 1) << c.status;
            EXPECT_EQ(kvs::startedTasks().back().macroId, GEOrnMacroId(c.macro));
            EXPECT_EQ(kvs::startedTasks().back().args, c.args);
        } else {
            EXPECT_EQ(kvs::startedTasks().size(), tasks) << c.status;
        }
    }
}

TEST_F(Click, SingleClicksNameTheChartPart) {
    struct Case {
        uint32_t role;
        int id;
        const char* status;
    } cases[] = {
        {CHAXIS, kAxisId, "?tZ Axis."},
        {CHAXISLABEL, kAxisId, "?tZ Axis Label."},
        {CHSUBTITLE, 1, "?tSubTitle."},
        {CHDATALABEL, kGroupId, "?tDataLabel."},
    };
    for (const Case& c : cases) {
        unMarkAll(gfx);
        rootData()->nitems = 0;
        thing* g = chartWith(c.role, c.id);
        click(g, false);
        EXPECT_EQ(lastStatus(), c.status);
    }
    // A data label outside any data group leaves the status line alone.
    unMarkAll(gfx);
    rootData()->nitems = 0;
    thing* g = chartWith(CHDATALABEL, 1);
    // Id 1 puts the part in the frame background slot, outside any data group. The recorded calls
    // are cleared first, so an empty status proves that this click wrote none.
    kvs::clearToolkitCalls();
    doChartSingleClick(gfx, g, part);
    EXPECT_EQ(lastStatus(), "");
}

TEST_F(Click, PartNamesFromTheParent) {
    thing* g = chartWith(0, 1);
    thing* child = part;
    // The parent stands in the z axis slot.
    thing* parent = boxThing(RECT, 0, 0, 10, 10);
    charttest::inSlot(gfx, g, chart(), CHPOS_FG_Z_AXIS, 0, parent);
    EXPECT_EQ(getPartTypeFromParent(gfx, nullptr, g, child), nullptr);
    // With both flags set, the legend name wins over the body.
    parent->flags = CHLEGEND | CHBODY;
    EXPECT_STREQ(getPartTypeFromParent(gfx, parent, g, child), "?tLegend Part.");
    // For an axis the parent's slot gives the name, so the child may lie outside every axis. For
    // an axis label the child's own slot is asked, which gives no name here.
    parent->flags = CHAXIS;
    EXPECT_STREQ(getPartTypeFromParent(gfx, parent, g, child), "?tZ Axis Part.");
    parent->flags = CHAXISLABEL;
    EXPECT_EQ(getPartTypeFromParent(gfx, parent, g, child), nullptr);  // the child is in no axis
    parent->flags = CHFRAME;
    EXPECT_STREQ(getPartTypeFromParent(gfx, parent, g, child), "?tFrame & Grids.");
}

TEST_F(Click, DoubleClicksOnRectanglesFlagOrConvertThemForPointEditing) {
    thing* t = rect(100, 100, 500, 400);
    click(t, true);
    EXPECT_TRUE(t->flags & POINTEDIT);
    EXPECT_EQ(t->type, RECT);
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_TRUE(t->flags & MARKED);

    thing* u = rect(800, 100, 1200, 400);
    unMarkAll(gfx);
    // This rectangle is marked before the double click, and it becomes a POLY with an undo record
    // for one thing. The first one only gained the POINTEDIT flag and left no undo.
    marked(u);
    click(u, true);
    EXPECT_EQ(u->type, POLY);
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_EQ(gfx->undoCount, 1);
    EXPECT_TRUE(gfx->modeFlags & MF_SHAPE_EDIT);
    EXPECT_TRUE(u->flags & MARKED);
    EXPECT_TRUE(u->flags & POINTEDIT);
}

TEST_F(Click, TheOutlineCollapseBoxChecksItsSegment) {
    page pages[2] = {};
    OutlineSeg segs[1] = {};
    segs[0].page = 1;
    Template tm{};
    tm.outline.segs = segs;
    tm.outline.nsegs = 1;
    gfx->tmpl = &tm;
    // The pages and the template live on this test's stack, so the fixture's own pages go back
    // before it is torn down.
    page* saved = gfx->pages;
    const int count = gfx->pageCount;
    gfx->pages = pages;
    gfx->pageCount = 2;
    thing* box = makeThing(gfx, INSET, nullptr);
    auto* d = static_cast<InsetData*>(box->data);
    d->iflags = 6 << 6;
    // Indexes 5 and -1 fall outside the single segment, and only 0 reaches it. Its page is 1, so
    // that page's flag flips once to 0x10; a second flip would clear it again.
    for (int index : {5, -1, 0}) {
        d->index = index;
        gfx->pickedThing = box;
        doSingleClick(gfx);
    }
    EXPECT_EQ(pages[1].flags, 0x10u);  // toggled once, by the segment in range
    EXPECT_EQ(pages[0].flags, 0u);
    EXPECT_EQ(tm.outline.flags & 0x4, 0x4u);
    gfx->pages = saved;
    gfx->pageCount = count;
    gfx->tmpl = nullptr;
}

}  // namespace
