/*
 * Posts raw message payloads to a simulated task and lets getEvent run them through the loop's
 * table, so dispatch and handlers are tested together. The results are read from the GFX state,
 * such as scroll origin, flags and event point, and from what the simulated toolkit recorded. Each
 * handled message has to come back as MOUSE_NONE, and the scroll and expose tests also check that
 * it was discarded.
 */
#include "edit/windowmessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

using WindowMessages = LoopFixture;

TEST_F(WindowMessages, ScrollActionsMoveTheViewByTheirDeltas) {
    // Scrolling needs a main window.
    ASSERT_EQ(openUnmappedWindow(g, 5500, 5200, "scroll"), 0);
    struct {
        int action, value, delta;
    } cases[] = {{3, 0, -10250}, {4, 0, 10250}, {1, 0, -750}, {2, 0, 750},
                 {5, 40, 60},    {5, 100, 0},   {9, 0, 0}};
    // At zoom 500 the 5500-wide window shows 11000 units, so a page step is 11000 - 750 = 10250.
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

TEST_F(WindowMessages, ExposeRedrawsAndMarksTheWindowDrawn) {
    kvs::postMessage(task, GE_MSG_SYSEV, kvs::words({2, 0, 10, 20, 30, 40}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_TRUE(g->stateFlags & SF_EXPOSED);
    EXPECT_EQ(g->clipRect.x1, g->winRect.x1);  // the clip is the window again
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Discarded);
    g->stateFlags = 0;
    // A system event of another kind has to be consumed without counting as an expose.
    kvs::postMessage(task, GE_MSG_SYSEV, kvs::words({7}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_FALSE(g->stateFlags & SF_EXPOSED);
}

TEST_F(WindowMessages, PointerMotionTracksThePointWithoutEdges) {
    g->zoomX = 2000;
    g->scrollX = 100;
    // Starts with an edge scroll set, so that the 0 expected below proves the handler cleared it.
    geSetEdgeScroll(&g->event, 8);
    kvs::postMessage(task, GE_MSG_POINTER, kvs::words({0, 0, 300, 50}));
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    // 300 window units at zoom 2000 are 150 document units, added to the scroll origin of 100.
    EXPECT_EQ(g->event.curX, 250);
    EXPECT_EQ(g->event.curY, 50);
    EXPECT_EQ(geEdgeScroll(&g->event), 0);
    EXPECT_EQ(kvs::lastRulerMark().x, 300);
    EXPECT_EQ(kvs::lastCursor().tool, 0);
}

TEST_F(WindowMessages, TheLoadedLibraryHasTheseRows) {
    EXPECT_EQ(geMessageRows[GE_MSG_SYSEV], doSysEv);
    EXPECT_EQ(geMessageRows[GE_MSG_SCROLL], doScroll);
    EXPECT_EQ(geMessageRows[GE_MSG_POINTER], doPointerEv);
}

}  // namespace
