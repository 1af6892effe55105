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

TEST_F(WindowMessages, ExposeRedrawsAndMarksTheWindowDrawn) {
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

TEST_F(WindowMessages, PointerMotionTracksThePointWithoutEdges) {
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

TEST_F(WindowMessages, TheLoadedLibraryHasTheseRows) {
    EXPECT_EQ(geMessageRows[GE_MSG_SYSEV], doSysEv);
    EXPECT_EQ(geMessageRows[GE_MSG_POINTER], doPointerEv);
}

}  // namespace
