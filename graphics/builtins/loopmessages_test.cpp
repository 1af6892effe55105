#include "builtins/loopmessages.h"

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

using MacroMessages = LoopFixture;

// The host's filing exit is grDoFiling [1], which ends the editor.
TEST_F(MacroMessages, AnIdleLoopIsEndedByTheHostsFilingExit) {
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

// The host's filing exit is grDoFiling [1], which ends the editor.
TEST_F(MacroMessages, MacroMessagesOutsideTheBuiltinIdsAreRefused) {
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

TEST_F(MacroMessages, TheLoadedLibraryHasTheseRows) {
    EXPECT_EQ(geMessageRows[GE_MSG_SYNC], doSYNC);
    EXPECT_EQ(geMessageRows[GE_MSG_ASYNC], doASYNC);
}

}  // namespace
