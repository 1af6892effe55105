/*
 * Posts keyboard messages to the task and lets getEvent dispatch them, then reads the results from
 * the mode flags, the event and the record of taken messages. One case covers both branches of the
 * handler, and the other checks its entry in the message table.
 */
#include "pages/keymessage.h"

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

using KeyMessage = LoopFixture;

TEST_F(KeyMessage, KeyboardNoticeEndsTheModeAtTheTextPoint) {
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
    // This differs from the first text point, so downX still reading 123 shows that the whole
    // mode-ending branch was passed over.
    g->textX = 9;
    kvs::postMessage(task, GE_MSG_KEYBOARD, {'b', 0});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_TRUE(g->modeFlags & MF_ROTATE);
    EXPECT_EQ(g->event.downX, 123);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Discarded);
}

TEST_F(KeyMessage, TheLoadedLibraryHasTheseRows) {
    EXPECT_EQ(geMessageRows[GE_MSG_KEYBOARD], doKeyboardEv);
}

}  // namespace
