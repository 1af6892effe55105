#include "core/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "core/dispose.h"
#include "core/loop_testing.h"
#include "core/mouse.h"
#include "core/task.h"
#include "core/window_testing.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "msgids.h"

namespace {

using Kernel = LoopFixture;

std::vector<uint8_t> bytesOf(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end() + 1);
}

TEST_F(Kernel, WithTheQuitBitSetAWaitingMessageIsNotHandled) {
    kvs::postMessage(task, GE_MSG_MENUBAR, bytesOf("gr_macro"));
    g->modeFlags |= MF_QUIT;
    geSetMouseState(&g->event, MOUSE_DOWN);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    ASSERT_EQ(kvs::taken(task).size(), 1u);
    EXPECT_EQ(kvs::taken(task)[0].disposal, kvs::Disposal::None);
    EXPECT_TRUE(kvs::newMacroTasks().empty());
}

TEST_F(Kernel, TheWakeUpMessageWakesTheLoopAndEndsItWithTheQuitBit) {
    g->modeFlags |= MF_QUIT;
    grQueueDummy(g);
    ASSERT_EQ(kvs::sent().size(), 1u);
    const kvs::Sent& s = kvs::sent()[0];
    EXPECT_EQ(s.to, g->pid);
    EXPECT_EQ(s.code, 210);
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.bytes, std::vector<uint8_t>(1048, 0));
    EXPECT_EQ(geGetMessage(g, &g->event), 0);  // a message, not a time-out
    EXPECT_EQ(g->event.code, 210);
    EXPECT_EQ(kvs::queued(task), 0u);
    // The loop of the task runs no more turns.
    EXPECT_EQ(doGraphicsEdStuff(g), 0);
    EXPECT_TRUE(kvs::taken(task).size() == 1u);
}

TEST_F(Kernel, DummyUnknownAndReservedCodesChangeNothing) {
    for (int code : {210, 207, 208, 209, 999, -5}) {
        kvs::postMessage(task, code, {1, 2, 3});
        geSetMouseState(&g->event, MOUSE_DOWN);
        g->event.flags |= GEV_FILTER;
        EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE) << code;
        EXPECT_FALSE(g->event.flags & GEV_FILTER) << code;
        EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::None) << code;
    }
}

// The host's filing exit is grDoFiling [1], which ends the editor.
TEST_F(Kernel, AnIdleLoopIsEndedByTheHostsFilingExit) {
    kvs::setIdleLimit(3);
    long long before = kvs::clockMs();
    EXPECT_EQ(doGraphicsEdStuff(g), 0);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    // Three idle waits of 32767 ms on the stand-in's clock, then the exit message.
    EXPECT_EQ(kvs::clockMs() - before, 3 * 32767);
    ASSERT_GE(kvs::taken(task).size(), 1u);
    EXPECT_EQ(kvs::taken(task)[0].code, GE_MSG_ASYNC);
    EXPECT_EQ(kvs::taken(task)[0].disposal, kvs::Disposal::Absorbed);
}

TEST_F(Kernel, ScrollActionsMoveTheViewByTheirDeltas) {
    // Scrolling needs a main window.
    ASSERT_EQ(openUnmappedWindow(g, 5500, 5200, "scroll"), 0);
    struct {
        int action, value, delta;
    } cases[] = {{3, 0, -10250}, {4, 0, 10250}, {1, 0, -750}, {2, 0, 750},
                 {5, 40, 60},    {5, 100, 0},   {9, 0, 0}};
    g->zoomX = 500;
    g->winDesc.hScroll = 100;
    for (auto& c : cases) {
        g->scrollX = 20000;
        // The scroll bar's position follows every scroll.
        g->winDesc.hScroll = 100;
        kvs::postMessage(task, GE_MSG_SCROLL, kvs::words({c.action, 0, c.value, 0}));
        EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
        // The view moves by minus the delta.
        EXPECT_EQ(g->scrollX, 20000 - c.delta) << c.action << " " << c.value;
        EXPECT_EQ(g->scrollY, 0);
        EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Discarded);
    }
    // The tool stays what it was.
    EXPECT_EQ(g->tool, 0);
}

TEST_F(Kernel, TimeOutWithArmedEdgesMakesUpAMoveToThoseEdges) {
    GeEvent& ev = g->event;
    g->scrollX = 1000;
    g->scrollY = 2000;
    g->zoomY = 2000;
    ev.waitMs = 750;
    ev.curX = ev.curY = 7;
    geSetEdgeTimer(&ev, 8 | 1);
    EXPECT_EQ(getEvent(g, &ev), MOUSE_MOVE);
    EXPECT_EQ(ev.curX, 1000);             // left edge
    EXPECT_EQ(ev.curY, 5200 / 2 + 2000);  // bottom edge at 200 %
    EXPECT_EQ(geEdgeScroll(&ev), 9);

    // Right and top.
    geSetEdgeTimer(&ev, 2 | 4);
    EXPECT_EQ(getEvent(g, &ev), MOUSE_MOVE);
    EXPECT_EQ(ev.curX, 5500 + 1000);
    EXPECT_EQ(ev.curY, 2000);
}

TEST_F(Kernel, TimeOutWhileIdleChangesNothing) {
    GeEvent& ev = g->event;
    geSetEdgeTimer(&ev, 8);
    ev.curX = 5;
    EXPECT_EQ(getEvent(g, &ev), MOUSE_NONE);  // both waits 32767
    EXPECT_EQ(ev.curX, 5);
    ev.waitMs = 750;
    geSetEdgeTimer(&ev, 0);
    EXPECT_EQ(getEvent(g, &ev), MOUSE_NONE);
    EXPECT_EQ(ev.curX, 5);
    g->modeFlags |= MF_PIXEL_EDIT;
    geSetEdgeTimer(&ev, 8);
    EXPECT_EQ(getEvent(g, &ev), MOUSE_NONE);
}

TEST_F(Kernel, ProfileKeyIsReadWithinItsRecord) {
    kvs::setProfile(5262, "10");
    std::vector<uint8_t> rec(128, 0);
    std::memcpy(rec.data() + 24, "prof5262", 9);
    kvs::postMessage(task, GE_MSG_PROF, rec);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(g->pickTolerance, 20);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Copied);

    // A change word other than 0 re-reads nothing.
    kvs::setProfile(5262, "20");
    rec[20] = 1;
    kvs::postMessage(task, GE_MSG_PROF, rec);
    getEvent(g, &g->event);
    EXPECT_EQ(g->pickTolerance, 20);

    // A name that runs to the end of the record, and a record cut short, are read safely.
    std::vector<uint8_t> full(128, 'A');
    std::memset(full.data() + 20, 0, 4);
    kvs::postMessage(task, GE_MSG_PROF, full);
    getEvent(g, &g->event);
    kvs::postMessage(task, GE_MSG_PROF, {0, 0, 0});
    getEvent(g, &g->event);
    kvs::postMessage(task, GE_MSG_PROF, std::vector<uint8_t>(300, 'B'));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(g->pickTolerance, 20);
}

TEST_F(Kernel, MenuBarStartsTheNamedMacroOrSaysThereIsNone) {
    short id = 0;
    ASSERT_EQ(TmCreate(&id, &g->shell, &g->winDesc), 0);
    kvs::postMessage(task, GE_MSG_MENUBAR, bytesOf("gr_open_dlg"));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    ASSERT_EQ(kvs::newMacroTasks().size(), 1u);
    EXPECT_EQ(kvs::newMacroTasks()[0].first, "gr_open_dlg");
    EXPECT_EQ(kvs::newMacroTasks()[0].second, "");
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);
    EXPECT_EQ(kvs::activeTaskCalls(), 1);

    kvs::postMessage(task, GE_MSG_MENUBAR, bytesOf(""));
    kvs::postMessage(task, GE_MSG_MENUBAR);
    getEvent(g, &g->event);
    getEvent(g, &g->event);
    EXPECT_EQ(kvs::newMacroTasks().size(), 1u);
    ASSERT_TRUE(kvs::lastCallOf<kvs::KvDirectInfoMessageCall>());
    EXPECT_EQ(kvs::lastCallOf<kvs::KvDirectInfoMessageCall>()->text, "!No macro to run");

    // A name that is not terminated is read within the message, never past it.
    kvs::postMessage(task, GE_MSG_MENUBAR, std::vector<uint8_t>{'g', 'r', '_', 'x'});
    getEvent(g, &g->event);
    ASSERT_EQ(kvs::newMacroTasks().size(), 2u);
    EXPECT_EQ(kvs::newMacroTasks()[1].first, "gr_x");
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);
}

TEST_F(Kernel, LostPrimarySelectionCollapsesTheTextSelection) {
    thing* text = makeThing(g, TEXTBOX, nullptr);
    g->activeText = text;
    g->textSel[0] = 2;
    g->textSel[1] = 5;
    g->textSel[2] = 5;
    std::vector<uint8_t> msg(1048, 0);
    msg[0] = 3;
    msg[1040] = 1;  // the clipboard: nothing changes
    kvs::postMessage(task, GE_MSG_WINXFER, msg);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(g->textSel[1], 5);
    EXPECT_FALSE(g->stateFlags & SF_SELECTION_CHANGED);

    msg[1040] = 0;
    kvs::postMessage(task, GE_MSG_WINXFER, msg);
    getEvent(g, &g->event);
    EXPECT_EQ(g->textSel[1], 2);
    EXPECT_EQ(g->textSel[2], 2);
    EXPECT_EQ(g->selectionWords[0], 2);
    EXPECT_EQ(g->selectionWords[1], 2);
    // The loss is told to the dialogs once, and the flag that carried it is spent.
    ASSERT_TRUE(kvs::lastCallOf<kvs::TmPokeDialogsCall>());
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPokeDialogsCall>()->code, POKE_UNMARKED);
    EXPECT_FALSE(g->stateFlags & SF_SELECTION_CHANGED);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Copied);
    g->activeText = nullptr;
    disposeThing(g, text, 0);
}

TEST_F(Kernel, LostPrimarySelectionWithoutTextDropsTheMarksAndShapeEdit) {
    g->markCount = 2;
    g->modeFlags |= MF_SHAPE_EDIT;
    std::vector<uint8_t> msg(1048, 0);
    msg[0] = 3;
    kvs::postMessage(task, GE_MSG_WINXFER, msg);
    getEvent(g, &g->event);
    EXPECT_EQ(g->markCount, 0);
    EXPECT_FALSE(g->modeFlags & MF_SHAPE_EDIT);
    // A short transfer message is read as a whole record padded with zeros (kind 0).
    kvs::postMessage(task, GE_MSG_WINXFER, {1});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
}

TEST_F(Kernel, ExposeRedrawsAndMarksTheWindowDrawn) {
    kvs::postMessage(task, GE_MSG_SYSEV, kvs::words({2, 0, 10, 20, 30, 40}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_TRUE(g->stateFlags & SF_EXPOSED);
    EXPECT_EQ(g->clipRect.x1, g->winRect.x1);  // the clip is the window again
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Discarded);
    g->stateFlags = 0;
    kvs::postMessage(task, GE_MSG_SYSEV, kvs::words({7}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_FALSE(g->stateFlags & SF_EXPOSED);
}

TEST_F(Kernel, PointerMotionTracksThePointWithoutEdges) {
    g->zoomX = 2000;
    g->scrollX = 100;
    geSetEdgeScroll(&g->event, 8);
    kvs::postMessage(task, GE_MSG_POINTER, kvs::words({0, 0, 300, 50}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(g->event.curX, 250);
    EXPECT_EQ(g->event.curY, 50);
    EXPECT_EQ(geEdgeScroll(&g->event), 0);
    EXPECT_EQ(kvs::lastRulerMark().x, 300);
    EXPECT_EQ(kvs::lastCursor().tool, 0);
}

// The host's filing exit is grDoFiling [1], which ends the editor.
TEST_F(Kernel, MacroMessagesOutsideTheBuiltinIdsAreRefused) {
    DataPtr v = KvMakeIntData(1);
    int ref = kvs::postAsyncMacro(task, 6999, v);
    KvFreeData(v);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(kvs::taken(task).back().ref, ref);
    EXPECT_TRUE(kvs::taken(task).back().rejected);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);

    // A filing message without its argument runs nothing; with [1] the editor ends.
    kvs::postMessage(task, GE_MSG_ASYNC, kvs::words({7062}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_FALSE(g->modeFlags & MF_QUIT);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);
    DataPtr exit = KvAddIntToArray(KvMakeArray(1), 0, 1);
    kvs::postAsyncMacro(task, 7062, exit);
    KvFreeData(exit);
    getEvent(g, &g->event);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    ASSERT_EQ(kvs::sent().size(), 1u);
    EXPECT_EQ(kvs::sent()[0].code, 210);

    kvs::clearRetErr();
    g->modeFlags &= ~MF_QUIT;
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);  // the wake-up message
    EXPECT_EQ(g->event.code, 210);
    kvs::postSyncMacro(task, 7337);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(kvs::lastRetErr(), 4124);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::Error);
    EXPECT_EQ(kvs::taken(task).back().reply.code, 4124);
    // An id without an operation is answered with an empty text.
    kvs::postSyncMacro(task, 7013);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::Text);
    EXPECT_EQ(kvs::taken(task).back().reply.text, "");
}

GFX* g_busy = nullptr;
void clearBusyOnThird(int) {
    if (kvs::sleepCount() == 3) g_busy->stateFlags &= ~SF_BUSY;
}

TEST_F(Kernel, ABusyContextYieldsUntilTheBitIsCleared) {
    g_busy = g;
    g->stateFlags |= SF_BUSY;
    kvs::setSleepHook(clearBusyOnThird);
    EXPECT_EQ(geGetMessage(g, &g->event), 1);
    EXPECT_EQ(kvs::sleepCount(), 3);
}

TEST_F(Kernel, KeyboardNoticeEndsTheModeAtTheTextPoint) {
    g->modeFlags |= MF_ROTATE;
    g->textX = 123;
    g->textY = 456;
    kvs::postMessage(task, GE_MSG_KEYBOARD, {'a', 0});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_FALSE(g->modeFlags & MF_ROTATE);
    EXPECT_EQ(g->event.downX, 123);
    EXPECT_EQ(g->event.curY, 456);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Discarded);

    // In the pixel editor the notice is only discarded.
    g->modeFlags |= MF_PIXEL_EDIT | MF_ROTATE;
    g->textX = 9;
    kvs::postMessage(task, GE_MSG_KEYBOARD, {'b', 0});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_TRUE(g->modeFlags & MF_ROTATE);
    EXPECT_EQ(g->event.downX, 123);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Discarded);
}

}  // namespace
