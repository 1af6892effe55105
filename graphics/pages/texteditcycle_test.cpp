// Opening and closing an edit: emptied texts removed or kept by kind, the redraw of the old
// area read back from the window, and the open record following zooms and shifts.
#include <gtest/gtest.h>

#include "core/window_testing.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "pages/editing_testing.h"
#include "render/render.h"

namespace {

class TextEditCycle : public EditingDoc {
protected:
    bool window() {
        if (!kvs::xAvailable()) return false;
        return openUnmappedWindow(gfx, 8000, 6000, "edit cycle") == 0;
    }
};

TEST_F(TextEditCycle, ClosingAnEmptiedUnboundedBoxRemovesItAndRedrawsItsArea) {
    if (!window()) GTEST_SKIP() << "no X server";
    rePicture(gfx, 1, &gfx->winRect);
    kvs::xSync();
    const auto blank = kvs::windowImage(gfx->shell);
    thing* box = open("Hello world", 0, 11);
    ASSERT_NE(box, nullptr);
    geDispTx(gfx, te());  // the text as the window shows it while edited
    kvs::xSync();
    ASSERT_NE(kvs::windowImage(gfx->shell), blank);
    geDeleteTextKey(gfx, 2);
    ASSERT_EQ(te()->nchars, 0);
    // The deleted text's pixels stay until the close redraws the old area.
    EXPECT_EQ(terminateTextEdit(gfx), nullptr);
    kvs::xSync();
    EXPECT_EQ(kvs::windowImage(gfx->shell), blank);
    EXPECT_EQ(gfx->activeText, nullptr);
    EXPECT_EQ(static_cast<GroupData*>(gfx->rootGroup->data)->nitems, 0);
    EXPECT_TRUE(gfx->stateFlags & SF_REGISTER_SELECTION);
}

// Removing the emptied box measures the page again; the box must no longer be the active text
// then, or measuring the other text box reads the freed one (AddressSanitizer saw it).
TEST_F(TextEditCycle, AnEmptiedBoxBesideAnotherTextIsRemovedWithoutBeingReadAfterFree) {
    thing* other = onPage(measured(boxOf({"xy"})));
    open("ab", 0, 2);
    geDeleteTextKey(gfx, 2);
    ASSERT_EQ(te()->nchars, 0);
    EXPECT_EQ(terminateTextEdit(gfx), nullptr);
    EXPECT_EQ(gfx->activeText, nullptr);
    auto* root = static_cast<GroupData*>(gfx->rootGroup->data);
    ASSERT_EQ(root->nitems, 1);
    EXPECT_EQ(root->items[0], other);
}

TEST_F(TextEditCycle, AnEmptyBoundedBoxStays) {
    thing* box = onPage(boxOf({""}));
    onePath(gfx, box, {{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}, {1000, 1000}});
    ASSERT_EQ(textEditThing(gfx, box, 0, 0, 0), box);
    EXPECT_EQ(terminateTextEdit(gfx), box);
    EXPECT_TRUE(listed(box));
    EXPECT_TRUE(box->flags & MARKED);
}

TEST_F(TextEditCycle, AnEmptyPlaceholderTextLosesOnlyItsContent) {
    openList("", 0);
    thing* ph = static_cast<GroupData*>(gfx->rootGroup->data)->items[0];
    EXPECT_EQ(terminateTextEdit(gfx), nullptr);
    ASSERT_EQ(static_cast<GroupData*>(gfx->rootGroup->data)->nitems, 1);
    EXPECT_EQ(static_cast<PlaceholderData*>(ph->data)->content, nullptr);
}

TEST_F(TextEditCycle, AMastersPromptIsSavedThenDropped) {
    thing* content = openList("Title", 0, 8);
    content->flags |= PROMPTTEXT;
    thing* ph = static_cast<GroupData*>(gfx->rootGroup->data)->items[0];
    EXPECT_EQ(terminateTextEdit(gfx), nullptr);
    EXPECT_TRUE(ph->flags & MARKED);
    EXPECT_EQ(static_cast<PlaceholderData*>(ph->data)->content, nullptr);
}

TEST_F(TextEditCycle, ClosingWithNothingOpenAnswersNone) {
    EXPECT_EQ(terminateTextEdit(gfx), nullptr);
    EXPECT_EQ(geShiftTextEdit(gfx, 5, 5, 0, 0), 0);
    EXPECT_EQ(geZoomTextEdit(gfx, 1000, 1000, 2000, 2000, 0, 0, 0, 0), 0);
    GPoint p{};
    gfx->textX = 12;
    EXPECT_EQ(geSuspendTextEdit(gfx, &p), 0);
    EXPECT_EQ(p.x, 12);
}

TEST_F(TextEditCycle, AZoomScalesTheRecordAndAZeroShiftLeavesIt) {
    open("abc");
    KvtPoint before{};
    kvtGetPos(te(), &before);
    ASSERT_NE(before.x, 0);
    EXPECT_EQ(geShiftTextEdit(gfx, 0, 0, 0, 0), 1);
    KvtPoint same{};
    kvtGetPos(te(), &same);
    EXPECT_EQ(same.x, before.x);
    EXPECT_EQ(geZoomTextEdit(gfx, 1000, 1000, 2000, 1000, 0, 0, 0, 0), 1);
    KvtPoint after{};
    kvtGetPos(te(), &after);
    EXPECT_EQ(after.x, 2 * before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(te()->redraw, 1);
    EXPECT_EQ(geShiftTextEdit(gfx, 10, -20, 0, 0), 1);
    kvtGetPos(te(), &same);
    EXPECT_EQ(same.x, after.x + 10);
    EXPECT_EQ(same.y, after.y - 20);
}

TEST_F(TextEditCycle, OpeningPlacesTheCursor) {
    open("abcdef", 0, 0);
    EXPECT_EQ(te()->cursor, 0);
    terminateTextEdit(gfx);
    thing* box = static_cast<GroupData*>(gfx->rootGroup->data)->items[0];
    // A negative start takes the character under the text point: past the end here.
    gfx->textX = 100000;
    gfx->textY = 1000;
    textEditThing(gfx, box, -1, -1, 0);
    EXPECT_EQ(te()->cursor, 6);
    // Suspending closes and answers the text point; restarting opens at it again.
    GPoint p{};
    EXPECT_EQ(geSuspendTextEdit(gfx, &p), 1);
    EXPECT_EQ(gfx->activeText, nullptr);
    geRestartTextEdit(gfx, &p);
    EXPECT_EQ(gfx->activeText, box);
    EXPECT_EQ(gfx->tool, 1);
}

TEST_F(TextEditCycle, AnotherThingOpensNothing) {
    thing* r = onPage(box(RECT, 0, 0, 100, 100));
    EXPECT_EQ(textEditThing(gfx, r, 0, 0, 0), r);
    EXPECT_EQ(gfx->activeText, nullptr);
    thing* ph = onPage(placeholder(3, nullptr));
    EXPECT_EQ(textEditThing(gfx, ph, 0, 0, 0), ph);
}

}  // namespace
