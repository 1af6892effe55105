/*
 * Checks slide-show clicks, the opening of insets and the picked-child chain on small documents
 * built in each test. The fixture supplies pick tolerances and a table of two callbacks, and its
 * helper appends filled rectangles to the root group, so the first one added is the lowest. Clicks
 * are judged by the return value and by the macro tasks they start. Steps within a test build on
 * each other, as flags and picks set earlier stay in force.
 */
#include "edit/grouppick.h"

#include <gtest/gtest.h>

#include "core/groups.h"
#include "core/object_testing.h"
#include "kvs_messages.h"

namespace {

class GroupPick : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->pickTolerance = 90;
        gfx->dotTolX = gfx->dotTolY = 70;
        gfx->rootGroup->box = GRect{0, 0, 10000, 10000};
        gfx->ncallbacks = 2;
        gfx->callbacks = static_cast<Callback*>(gloc(gfx, sizeof(Callback) * 2));
        std::memset(gfx->callbacks, 0, sizeof(Callback) * 2);
        // Flag 4 makes both callbacks answer single clicks only, until a test changes it.
        gfx->callbacks[0] = Callback{4, const_cast<char*>("lower_click"), 0, nullptr};
        gfx->callbacks[1] = Callback{4, const_cast<char*>("upper_click"), 0, nullptr};
    }
    thing* rect(int x0, int y0, int x1, int y1, int callback) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        // Without a fill the inside test of a rectangle fails, and a click in its middle would
        // miss.
        t->attr.fillIndex = 1;
        t->extent = t->box = GRect{x0, y0, x1, y1};
        // A callback of 0 leaves the mask bit clear, so the rectangle has no callback.
        if (callback) {
            t->attr.mask1 |= A1_CALLBACK_INDEX;
            t->attr.callbackIndex = callback;
        }
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        return t;
    }
};

TEST_F(GroupPick, SlideShowClickRunsTheLowerCallback) {
    rect(0, 0, 1000, 1000, 1);
    rect(500, 500, 1500, 1500, 2);
    // A value far from the click at 800, so that a current point not put back would show.
    gfx->event.curX = gfx->event.curY = 7;
    // The point lies in both rectangles, 0 to 1000 and 500 to 1500, so the stacking order decides
    // which callback runs.
    const GPoint p{800, 800};
    EXPECT_EQ(geExecSlideshowButton(gfx, &p, 1), 1);
    ASSERT_EQ(kvs::newMacroTasks().size(), 1u);
    EXPECT_EQ(kvs::newMacroTasks()[0].first, "gr_do_callback$");
    // Finding the text at position 0 checks only how the arguments begin.
    EXPECT_EQ(kvs::newMacroTasks()[0].second.rfind("lower_click single_click ", 0), 0u);
    EXPECT_EQ(gfx->event.curX, 7);  // the current point is put back
    // A double click finds no double-click callback; nothing runs.
    EXPECT_EQ(geExecSlideshowButton(gfx, &p, 2), 0);
    // Only the double-click flag: a single click stops there without running anything.
    gfx->callbacks[0].cflags = 2;
    // The click counts as used, yet the number of tasks stays at 1. The upper rectangle is not
    // asked either.
    EXPECT_EQ(geExecSlideshowButton(gfx, &p, 1), 1);
    EXPECT_EQ(kvs::newMacroTasks().size(), 1u);
    EXPECT_EQ(geExecSlideshowButton(gfx, &p, 2), 1);
    EXPECT_EQ(kvs::newMacroTasks().size(), 2u);
    // A callback index beyond the table counts as none: the upper thing's callback runs.
    static_cast<GroupData*>(gfx->rootGroup->data)->items[0]->attr.callbackIndex = 9;
    // With index 9 in a table of two, the lower rectangle falls through to geExecInset, which
    // gives 0 for anything but an inset, and the search goes on.
    EXPECT_EQ(geExecSlideshowButton(gfx, &p, 1), 1);
    EXPECT_EQ(kvs::newMacroTasks().back().second.rfind("upper_click single_click ", 0), 0u);
}

TEST_F(GroupPick, InsetsOpenOnlyWhenTheyAsk) {
    thing* in = makeThing(gfx, INSET, nullptr);
    auto* d = static_cast<InsetData*>(in->data);
    d->iflags = 1 << 6;                  // linked
    EXPECT_EQ(geExecInset(gfx, in), 0);  // no link table
    gfx->nlinks = 1;
    gfx->links = static_cast<LinkInfo*>(gloc(gfx, sizeof(LinkInfo)));
    std::memset(gfx->links, 0, sizeof(LinkInfo));
    // The link entry exists now, but bit 0 of its flags is still clear.
    EXPECT_EQ(geExecInset(gfx, in), 0);
    gfx->links[0].inset.iflags = 1;
    EXPECT_EQ(geExecInset(gfx, in), 1);
    d->index = 1;  // beyond the table
    EXPECT_EQ(geExecInset(gfx, in), 0);
}

TEST_F(GroupPick, SmallestChildAndChartKinds) {
    thing* outer = makeThing(gfx, GROUP, nullptr);
    thing* inner = makeThing(gfx, GROUP, nullptr);
    thing* leaf = boxThing(RECT, 0, 0, 10, 10);
    thing* other = boxThing(RECT, 0, 0, 10, 10);
    tAddToGroup(gfx, inner, leaf, -1);
    tAddToGroup(gfx, outer, other, -1);
    tAddToGroup(gfx, outer, inner, -1);
    outer->flags |= MARKED;
    // The pick is written straight into the group's word. It counts from 1, so 2 means inner,
    // which was added after other.
    static_cast<GroupData*>(outer->data)->reserved = 2;
    EXPECT_EQ(getSmallestChild(gfx, outer), inner);  // inner is not marked
    inner->flags |= MARKED;
    static_cast<GroupData*>(inner->data)->reserved = 1;
    EXPECT_EQ(getSmallestChild(gfx, outer), leaf);
    static_cast<GroupData*>(inner->data)->reserved = 5;  // beyond its children
    EXPECT_EQ(getSmallestChild(gfx, outer), inner);
    EXPECT_EQ(getSmallestChild(gfx, nullptr), nullptr);

    static_cast<GroupData*>(inner->data)->reserved = 1;
    // The chain reaches leaf, but neither it nor a group above it has a chart role yet.
    EXPECT_EQ(getParentOfSmallestChild(gfx, outer), nullptr);
    inner->flags |= CHLEGEND;
    EXPECT_EQ(getParentOfSmallestChild(gfx, outer), inner);
    leaf->flags |= CHAXIS;
    // The climb starts at the leaf, so its own role wins over the legend role of inner.
    EXPECT_EQ(getParentOfSmallestChild(gfx, outer), leaf);

    thing t{};
    t.flags = CHSUBTITLE | CHLEGEND;  // bits 19 and 22
    // The subtitle comes before the legend in the role table, so its kind 3 is given.
    EXPECT_EQ(getSmallestChartType(gfx, &t), 3);
    t.flags = CHBODY | CHFRAME;
    EXPECT_EQ(getSmallestChartType(gfx, &t), 11);
    t.flags = CHBODY;
    EXPECT_EQ(getSmallestChartType(gfx, &t), 10);
    EXPECT_EQ(getSmallestChartType(gfx, nullptr), 0);

    clearUDOChildren(gfx, outer);
    // Both groups are still marked, which is what lets their words be reset.
    EXPECT_EQ(static_cast<GroupData*>(outer->data)->reserved, 0);
    EXPECT_EQ(static_cast<GroupData*>(inner->data)->reserved, 0);
}

}  // namespace
