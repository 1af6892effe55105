/*
 * Feeds presses, moves and releases to the gesture entries and checks the returned state, the
 * event record and the tool calls that follow. One helper joins an entry to the core's mouse
 * handler, so most tests see a whole gesture. Tests that need only an entry's own effect call it
 * directly, and no phase runs there. Tool calls are compared as pairs of tool number and phase,
 * where 1 is a press, 2 a move and 0 a release.
 */
#include "edit/gesture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/constrain.h"
#include "core/mouse.h"
#include "edit/tool_testing.h"
#include "kv/messages.h"

namespace {

struct Gesture : ToolLoopFixture {
    // One event through an entry and the phase handler, as the mouse builtin runs it.
    int event(int (*entry)(GFX*, MouseRec*), uint32_t flags, int x, int y) {
        MouseRec r{MR_WINDOW | flags, x, y};
        int state = entry(g, &r);
        // The entry only returns the state. It has to be stored before the handler runs, because
        // the handler chooses the phase by it.
        geSetMouseState(&g->event, state);
        geMouseHandler(g, &g->event);
        return state;
    }
};

TEST_F(Gesture, ButtonTwoClickSendsOnePasteMessageToItself) {
    EXPECT_EQ(event(doMouseDown1, MR_BUTTON2, 100, 100), MOUSE_NONE);
    // The press only marks the paste as pending. The message goes out at the release, which also
    // clears the mark, so a move in between sends nothing.
    EXPECT_TRUE(g->event.flags & GEV_PASTE_PENDING);
    EXPECT_TRUE(kvs::sent().empty());
    EXPECT_EQ(event(doMouseMove, MR_BUTTON2, 120, 100), MOUSE_NONE);
    EXPECT_EQ(event(doMouseUp, MR_BUTTON2, 120, 100), MOUSE_NONE);
    EXPECT_FALSE(g->event.flags & GEV_PASTE_PENDING);
    ASSERT_EQ(kvs::sent().size(), 1u);
    const kvs::Sent& s = kvs::sent()[0];
    EXPECT_EQ(s.code, 184);
    EXPECT_EQ(s.to, g->pid);
    // A four-byte kind comes first and the other 1044 bytes must be zero. This check stops the
    // test on a mismatch because the copy and the loop below read the bytes.
    ASSERT_EQ(s.bytes.size(), 1048u);
    int32_t kind;
    std::memcpy(&kind, s.bytes.data(), 4);
    EXPECT_EQ(kind, 2);
    for (size_t i = 4; i < s.bytes.size(); ++i) ASSERT_EQ(s.bytes[i], 0) << i;
    // No phase handler ran.
    EXPECT_TRUE(toolCalls().empty());
}

TEST_F(Gesture, PointerPressesExtendTheSelectionAndControlConstrains) {
    event(doMouseDown1, MR_BUTTON1 | MR_SHIFT, 10, 10);
    EXPECT_TRUE(g->event.flags & GEV_EXTEND);
    event(doMouseUp, MR_BUTTON1, 10, 10);
    event(doMouseDown1, MR_BUTTON1, 10, 10);
    EXPECT_FALSE(g->event.flags & GEV_EXTEND);
    event(doMouseUp, MR_BUTTON1, 10, 10);
    // Control is tested through the bare entry, so the constrain bit is seen before any phase
    // handler runs. The plain press above left GEV_EXTEND clear, so it is this press that sets it.
    MouseRec r{MR_WINDOW | MR_BUTTON1 | MR_CONTROL, 10, 10};
    EXPECT_EQ(doMouseDown1(g, &r), MOUSE_DOWN);
    EXPECT_TRUE(g->event.flags & GEV_EXTEND);
    EXPECT_TRUE(g->modeFlags & MF_CONSTRAIN);
    // Nothing without button 1 or 2.
    MouseRec none{MR_WINDOW, 10, 10};
    EXPECT_EQ(doMouseDown1(g, &none), MOUSE_NONE);
    EXPECT_EQ(doMouseMove(g, &none), MOUSE_NONE);
    EXPECT_EQ(doMouseUp(g, &none), MOUSE_NONE);
}

TEST_F(Gesture, ClickCountsAndTheMoveThatEndsThem) {
    MouseRec r{MR_WINDOW | MR_BUTTON1, 10, 10};
    doMouseDown3(g, &r);
    // The mask keeps the three click-count bits and drops the other bits of the click word.
    EXPECT_EQ(g->event.clickFlags & 7u, CLICK_TRIPLE);
    EXPECT_TRUE(isDoubleClickEvent(g));
    doMouseDown2(g, &r);
    // No release lies between these presses, so each entry must replace the earlier count and not
    // add its bit to it.
    EXPECT_EQ(g->event.clickFlags & 7u, CLICK_DOUBLE);
    doMouseDown4(g, &r);
    EXPECT_EQ(g->event.clickFlags & 7u, CLICK_QUADRUPLE);
    doMouseMove(g, &r);
    EXPECT_EQ(g->event.clickFlags & 7u, 0u);
    // A count outside one to four leaves no click bit set.
    doMouseSubDown(g, &r, 7);
    EXPECT_EQ(g->event.clickFlags & 7u, 0u);
}

TEST_F(Gesture, AClickWithTheRectangleToolSelectsWithThePointerTool) {
    g->tool = 4;
    event(doMouseDown1, MR_BUTTON1, 200, 300);
    event(doMouseUp, MR_BUTTON1, 200, 300);
    EXPECT_EQ(g->tool, 0);
    // The rectangle tool's press ran, its release did not; the pointer tool's release did.
    std::vector<std::pair<int, int>> want{{4, 1}, {0, 0}};
    EXPECT_EQ(toolCalls(), want);
    EXPECT_EQ(g->event.waitMs, 32767);
    EXPECT_EQ(g->event.autosaveWaitMs, 32767);
    EXPECT_TRUE(g->modeFlags & MF_SNAP_POINTER);
    EXPECT_EQ(KvNoteAllMousePoints, 1);
}

TEST_F(Gesture, TheTextToolKeepsItsToolOnAClick) {
    g->tool = 1;
    event(doMouseDown1, MR_BUTTON1, 200, 300);
    event(doMouseUp, MR_BUTTON1, 200, 300);
    EXPECT_EQ(g->tool, 1);
    std::vector<std::pair<int, int>> want{{1, 1}, {1, 0}};
    EXPECT_EQ(toolCalls(), want);
}

TEST_F(Gesture, ADragRunsEveryPhaseAndASecondMoveAtTheSamePointOnlyEchoes) {
    g->tool = 4;
    event(doMouseDown1, MR_BUTTON1, 100, 100);
    EXPECT_EQ(KvNoteAllMousePoints, 0);  // a filterable tool
    event(doMouseMove, MR_BUTTON1, 200, 150);
    // The point has not changed since the last move, so the list below holds a single {4, 2}.
    event(doMouseMove, MR_BUTTON1, 200, 150);
    EXPECT_TRUE(g->event.flags & GEV_MOVED);
    // Set by hand, to show that the release clears the constrain bit.
    g->modeFlags |= MF_CONSTRAIN;
    event(doMouseUp, MR_BUTTON1, 200, 150);
    std::vector<std::pair<int, int>> want{{4, 1}, {4, 2}, {4, 0}};
    EXPECT_EQ(toolCalls(), want);
    EXPECT_EQ(g->tool, 4);
    // The press point stays where the drag began while the current point follows the mouse to 200.
    EXPECT_EQ(g->event.downX, 100);
    EXPECT_EQ(g->event.curX, 200);
    EXPECT_FALSE(g->modeFlags & MF_CONSTRAIN);
    EXPECT_EQ(KvNoteAllMousePoints, 1);
}

TEST_F(Gesture, PointerShapeByToolAndMode) {
    g->tool = 0;
    geSetPointerCursor(g);
    EXPECT_FALSE(kvs::lastCursor().rotate);
    g->modeFlags |= MF_ROTATE;
    geSetPointerCursor(g);
    EXPECT_TRUE(kvs::lastCursor().rotate);
    // The rotate bit is still set here, so this shows that shear wins over the rotate shape.
    g->modeFlags |= MF_SHEAR;
    geSetPointerCursor(g);
    EXPECT_FALSE(kvs::lastCursor().rotate);
    g->tool = 5;
    geSetPointerCursor(g);
    EXPECT_EQ(kvs::lastCursor().tool, 5);
    EXPECT_EQ(kvs::lastCursor().handle, 0);
    // In pixel edit mode the call must set no cursor at all, so the count of settings has to stay
    // the same.
    int n = kvs::lastCursor().count;
    g->modeFlags |= MF_PIXEL_EDIT;
    geSetPointerCursor(g);
    EXPECT_EQ(kvs::lastCursor().count, n);
}

TEST_F(Gesture, PixelEditorTakesTheGestureAndNoPhaseRuns) {
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(event(doMouseDown1, MR_BUTTON1, 40, 50), MOUSE_NONE);
    EXPECT_EQ(event(doMouseUp, MR_BUTTON1, 40, 50), MOUSE_NONE);
    // The event record still takes the mouse position, although both entries return MOUSE_NONE.
    EXPECT_EQ(g->event.prevX, 40);
    EXPECT_TRUE(toolCalls().empty());
}

TEST_F(Gesture, TheLoadedLibraryRunsTheseHandlersForEachMouseState) {
    // The test does not install the rows itself; they must be in place by the time it starts.
    EXPECT_EQ(geMousePhaseRows[MOUSE_UP], geHandleMouseUp);
    EXPECT_EQ(geMousePhaseRows[MOUSE_DOWN], geHandleMouseDown);
    EXPECT_EQ(geMousePhaseRows[MOUSE_MOVE], geHandleMouseMove);
}

}  // namespace
