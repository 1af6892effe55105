/*
 * Drives the message loop by posting messages to the task, calling getEvent or geGetMessage, and
 * reading the context, the event and the record of how each message was disposed of. One call
 * takes one message, so a test that posts several calls getEvent once for each, in posting order.
 * With an empty queue the same call runs into the time-out, which is where edge scrolling makes up
 * mouse moves. Bits such as quit, busy or pixel editing are set before the call whose behaviour
 * they change.
 */
#include "core/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "core/dispose.h"
#include "core/loop_testing.h"
#include "core/mouse.h"
#include "core/notices.h"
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
    // Starts from a state other than the expected one, so that MOUSE_NONE can only come from
    // getEvent.
    geSetMouseState(&g->event, MOUSE_DOWN);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    // The message is still taken off the queue, but nothing is done with it.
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
    // A code such as -5 would be a negative index into the table of rows, so the range has to be
    // checked before the lookup.
    for (int code : {210, 207, 208, 209, 999, -5}) {
        kvs::postMessage(task, code, {1, 2, 3});
        geSetMouseState(&g->event, MOUSE_DOWN);
        // Set again in each round, since getEvent must clear it even for a message that does
        // nothing.
        g->event.flags |= GEV_FILTER;
        EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE) << code;
        EXPECT_FALSE(g->event.flags & GEV_FILTER) << code;
        EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::None) << code;
    }
}

TEST_F(Kernel, TimeOutWithArmedEdgesMakesUpAMoveToThoseEdges) {
    GeEvent& ev = g->event;
    g->scrollX = 1000;
    g->scrollY = 2000;
    g->zoomY = 2000;
    ev.waitMs = 750;
    ev.curX = ev.curY = 7;
    // The bits 8 | 1 arm the left and bottom edges, and 2 | 4 below the right and top ones. An
    // edge has an effect only together with a finite wait.
    geSetEdgeTimer(&ev, 8 | 1);
    EXPECT_EQ(getEvent(g, &ev), MOUSE_MOVE);
    EXPECT_EQ(ev.curX, 1000);             // left edge
    // The height is divided by the zoom before the scroll is added, which gives 4600. The zoom
    // across is left alone, so the right edge below is plainly 5500 + 1000.
    EXPECT_EQ(ev.curY, 5200 / 2 + 2000);  // bottom edge at 200 %
    // The made-up move leaves the edges armed, so the next time-out can scroll again.
    EXPECT_EQ(geEdgeScroll(&ev), 9);

    // Right and top.
    geSetEdgeTimer(&ev, 2 | 4);
    EXPECT_EQ(getEvent(g, &ev), MOUSE_MOVE);
    EXPECT_EQ(ev.curX, 5500 + 1000);
    EXPECT_EQ(ev.curY, 2000);
}

// Three ways to be idle: an edge without a finite wait, a finite wait without an edge, and both
// together while pixels are being edited.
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
    // The name starts at byte 24 of the record; the nine bytes are its eight characters and the
    // closing null.
    std::memcpy(rec.data() + 24, "prof5262", 9);
    kvs::postMessage(task, GE_MSG_PROF, rec);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    // The text 10 becomes a tolerance of 20, so the setting is converted on its way in and not
    // simply copied.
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
    // Bytes 20 to 23 are the change word. Left as letters they would end the handling before the
    // unterminated name is looked at.
    std::memset(full.data() + 20, 0, 4);
    kvs::postMessage(task, GE_MSG_PROF, full);
    getEvent(g, &g->event);
    // Three bytes end before the change word, and the 300 below run past the usual 128.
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

    // An empty name and a message without a body both start nothing, so the count of macro tasks
    // stays at 1.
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

GFX* g_busy = nullptr;
// The hook is handed only a number, so the context reaches it through g_busy. Until it clears the
// bit, geGetMessage goes on yielding.
void clearBusyOnThird(int) {
    if (kvs::sleepCount() == 3) g_busy->stateFlags &= ~SF_BUSY;
}

TEST_F(Kernel, ABusyContextYieldsUntilTheBitIsCleared) {
    g_busy = g;
    g->stateFlags |= SF_BUSY;
    kvs::setSleepHook(clearBusyOnThird);
    // With the bit cleared the queue is found empty, and 1 reports the time-out where 0 would be a
    // message.
    EXPECT_EQ(geGetMessage(g, &g->event), 1);
    EXPECT_EQ(kvs::sleepCount(), 3);
}

// Core's rows are there before any floor above is loaded; a row set for a code runs in place of
// doNonEv until it is emptied again, and codes outside the table are ignored.
int g_rowRuns = 0;
TEST_F(Kernel, EachCodeRunsItsRowAndAnEmptyRowIsNoEvent) {
    EXPECT_EQ(geMessageRows[GE_MSG_SCKC], doSCKC);
    EXPECT_EQ(geMessageRows[GE_MSG_SCKC2], doSCKC);
    EXPECT_EQ(geMessageRows[GE_MSG_PROF], doPROF);
    EXPECT_EQ(geMessageRows[GE_MSG_MENUBAR], doMenubar);
    EXPECT_EQ(geMessageRows[GE_MSG_DUMMY], nullptr);
    g_rowRuns = 0;
    // It captures nothing and so counts through g_rowRuns. The move it sets tells a message that
    // ran the row from one that did not.
    const GeMessageHandler count = [](GFX*, GeEvent* ev) {
        ++g_rowRuns;
        geSetMouseState(ev, MOUSE_MOVE);
    };
    // These two codes lie just outside the ends of the table, so setting them must store nothing.
    geSetMessageRow(-1, count);
    geSetMessageRow(GE_MSG_CODES, count);
    geSetMessageRow(208, count);
    for (int code : {208, -1, int{GE_MSG_CODES}}) kvs::postMessage(task, code, {});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_MOVE);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    // The table outlives the test, and the test of reserved codes needs 208 without a row, so it
    // is emptied here.
    geSetMessageRow(208, nullptr);
    kvs::postMessage(task, 208, {});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    // Four messages were posted, and only the first 208 found the row set.
    EXPECT_EQ(g_rowRuns, 1);
}

}  // namespace
