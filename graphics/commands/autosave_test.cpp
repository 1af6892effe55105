#include "core/autosave.h"

#include <cerrno>
#include <filesystem>

#include "core/context.h"
#include "core/docs_testing.h"
#include "core/kernel.h"
#include "kv/files.h"
#include "kvs_clock.h"
#include "kvs_messages.h"
#include "msgids.h"

struct AutosaveTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        openWindow();
        setPath(file("work.gtx", "*START GRAPHICS VERSION=210\n*END GRAPHICS\n"));
        g->autosaveSecs = 60;
        g->optionFlags |= OF_AUTOSAVE;
        g->event.flags = (g->event.flags & ~GEV_MOUSE_STATE) | MOUSE_NONE;
        kvs::setClock(1000000);
        ge_start_autosave_timer(g);  // nothing changed yet: no start
        g->stateFlags |= SF_MODIFIED_SINCE_AUTOSAVE;
        ge_start_autosave_timer(g);
    }
    std::string backup() const { return std::string(PellUserBackupDir) + "/work.gtx.bak"; }
};

TEST_F(AutosaveTest, WhenAnAutosaveIsDue) {
    EXPECT_EQ(g->lastAutosave, 1000000);
    EXPECT_EQ(ge_need_autosave(g), 1);
    struct Case {
        const char* what;
        void (*change)(GFX*);
    } cases[] = {
        {"autosave off", [](GFX* x) { x->optionFlags &= ~OF_AUTOSAVE; }},
        {"read-only", [](GFX* x) { x->docInfo.flags |= DI_READONLY; }},
        {"unchanged", [](GFX* x) { x->stateFlags &= ~SF_MODIFIED_SINCE_AUTOSAVE; }},
        {"interval 0", [](GFX* x) { x->autosaveSecs = 0; }},
        {"button down", [](GFX* x) { x->event.flags = (x->event.flags & ~GEV_MOUSE_STATE) | MOUSE_DOWN; }},
        {"dragging", [](GFX* x) { x->event.flags = (x->event.flags & ~GEV_MOUSE_STATE) | MOUSE_MOVE; }},
        {"edge scrolling", [](GFX* x) { x->event.flags |= 1u << GEV_EDGE_TIMER_SHIFT; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GFX saved = *g;
        c.change(g);
        EXPECT_EQ(ge_need_autosave(g), 0);
        kvs::setClock(1000000 + 3600);
        EXPECT_EQ(ge_autosave(g), 0);
        kvs::setClock(1000000);
        *g = saved;
    }
    g->event.flags = (g->event.flags & ~GEV_MOUSE_STATE) | MOUSE_UP;  // released
    EXPECT_EQ(ge_need_autosave(g), 1);
}

// t is the smaller of waitMs and the time left; the wait is t when t is at least 32767, else
// 32767.
TEST_F(AutosaveTest, TheWaitIsTheTimeLeftButNeverBelow32767) {
    struct Case {
        long elapsed;  // seconds since the last autosave, of an interval of 60
        int waitMs;
        int autosaveWaitMs;
    } cases[] = {
        {0, 32767, 32767},  // 60 s left, the edge check's idle wait
        {55, 32767, 32767},  // 5 s left
        {90, 32767, 32767},  // overdue
        {10, 200, 32767},
        {10, 40000, 40000},  // 50 s left, a longer wait
        {0, 90000, 60000},   // the time left is the smaller
    };
    GeEvent& ev = g->event;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        kvs::setClock(1000000 + c.elapsed);
        ev.waitMs = c.waitMs;
        ev.autosaveWaitMs = -1;
        ge_set_autosave_timer(g, &ev);
        EXPECT_EQ(ev.autosaveWaitMs, c.autosaveWaitMs) << c.waitMs;
    }
    g->stateFlags &= ~SF_MODIFIED_SINCE_AUTOSAVE;  // no save due: the wait is left alone
    ev.autosaveWaitMs = 123;
    ge_set_autosave_timer(g, &ev);
    EXPECT_EQ(ev.autosaveWaitMs, 123);
}

TEST_F(AutosaveTest, WritesTheBackupAndItsDescriptor) {
    DocInfo d;
    geAutosaveDescriptor(g, "/b/x.bak", &d);
    EXPECT_EQ(d.flags, 0x800u);
    EXPECT_STREQ(d.path, "/b/x.bak");
    EXPECT_EQ(d.revision, 0);

    kvs::setClock(1000000 + 60);
    EXPECT_EQ(ge_autosave(g), 0);  // the interval has not run out yet
    kvs::setClock(1000000 + 61);
    ASSERT_EQ(ge_autosave(g), 1);
    EXPECT_TRUE(std::filesystem::exists(backup()));
    EXPECT_EQ(read(backup()).rfind("*START GRAPHICS VERSION=210\n", 0), 0u);
    EXPECT_EQ(g->lastAutosave, 1000061);
    EXPECT_TRUE(g->stateFlags & SF_AUTOSAVED);
    EXPECT_FALSE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    EXPECT_EQ(kvs::lockOwner(backup()), 0);
    EXPECT_EQ(kvs::lockOwner(g->docInfo.path), 0);  // the document itself is not touched
    EXPECT_EQ(kvs::countCalls("KvDirectInfoMessage") >= 2, true);
    geAutosaveDescriptor(g, "/b/x.bak", &d);
    EXPECT_EQ(d.flags, 0x801u);
    // Nothing changed since: no second autosave.
    kvs::setClock(1000000 + 500);
    EXPECT_EQ(ge_autosave(g), 0);
}

TEST_F(AutosaveTest, ABackupThatCannotBeMadeSwitchesAutosaveOff) {
    kvs::setBackupError(GE_MSG_FILE_ERRNO + EACCES);
    kvs::setCatalogueText(GE_MSG_FILE_ERRNO + EACCES, "Permission denied");
    kvs::setClock(1000000 + 61);
    ASSERT_EQ(ge_autosave(g), 1);
    EXPECT_FALSE(g->optionFlags & OF_AUTOSAVE);
    bool shown = false;
    for (const auto& c : kvs::callsOf<kvs::KvDirectInfoMessageCall>())
        if (c.text == "!Error: AutoSave failed:" + std::string(PellUserBackupDir) + ":Permission denied")
            shown = true;
    EXPECT_TRUE(shown);
    EXPECT_EQ(ge_autosave(g), 0);
}

TEST_F(AutosaveTest, ABackupThatCannotBeLockedIsSkippedSilently) {
    kvs::setLockError(10299);
    kvs::setClock(1000000 + 61);
    ASSERT_EQ(ge_autosave(g), 1);
    EXPECT_TRUE(g->optionFlags & OF_AUTOSAVE);
    EXPECT_TRUE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    EXPECT_FALSE(std::filesystem::exists(backup()));
    kvs::setLockError(0);
    EXPECT_EQ(ge_autosave(g), 1);
    EXPECT_TRUE(std::filesystem::exists(backup()));
}

TEST_F(AutosaveTest, AFailedWriteKeepsAutosaveOnAndTriesAgain) {
    char b[KV_PATH_SIZE];
    ASSERT_EQ(KvMakeBackupFile(g->docInfo.path, b), 0);
    std::filesystem::create_directory(b);  // nothing can be written there
    kvs::setClock(1000000 + 61);
    ASSERT_EQ(ge_autosave(g), 1);
    EXPECT_TRUE(g->optionFlags & OF_AUTOSAVE);
    EXPECT_TRUE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    EXPECT_FALSE(g->stateFlags & SF_AUTOSAVED);
    bool shown = false;
    for (const auto& c : kvs::callsOf<kvs::KvDirectInfoMessageCall>())
        if (c.text.rfind("!Error: AutoSave failed:" + std::string(b) + ":", 0) == 0) shown = true;
    EXPECT_TRUE(shown);
    std::filesystem::remove(b);
    EXPECT_EQ(ge_autosave(g), 1);
    EXPECT_TRUE(g->stateFlags & SF_AUTOSAVED);
}

// The save is tried only when the loop's wait times out: messages that keep arriving, even after
// the interval has run out, postpone it to the first quiet wait.
TEST_F(AutosaveTest, SteadyMessagesPostponeIt) {
    kvs::setClock(1000000 + 61);
    GeEvent& ev = g->event;
    ev.waitMs = GE_MAX_WAIT_MS;
    ge_set_autosave_timer(g, &ev);
    for (int turn = 0; turn < 3; ++turn) {
        kvs::postMessage(task, 999);  // a message arrives on this turn: no time-out
        geKernel(g, &ev);
        EXPECT_EQ(kvs::queued(task), 0u);
        EXPECT_FALSE(std::filesystem::exists(backup())) << turn;
        EXPECT_TRUE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    }
    geKernel(g, &ev);  // nothing arrives: the wait of 32767 ms times out
    EXPECT_EQ(ev.waitMs, GE_MAX_WAIT_MS);
    EXPECT_TRUE(std::filesystem::exists(backup()));
    EXPECT_TRUE(g->stateFlags & SF_AUTOSAVED);
    EXPECT_FALSE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
}
