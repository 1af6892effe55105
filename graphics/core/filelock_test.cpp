/*
 * Checks the lock state of a document against a simulated host, which records the lock owner of a
 * file and the notices sent. Each test drives the lock, modify and unlock calls in order and
 * compares three things: the returned code, DI_LOCKED in the context and the host's record. The
 * last test covers path merging instead.
 */
#include "core/filelock.h"

#include "core/docs_testing.h"
#include "core/memory.h"
#include "kv/files.h"
#include "kv/tasks.h"

using LockTest = DocFixture;

TEST_F(LockTest, LockOnceNoticeAndUnlock) {
    std::string p = file("a.gtx", "x");
    int ro = 0;
    EXPECT_EQ(grLockFile(g, p.c_str(), 1, &ro), 0);
    EXPECT_EQ(kvs::lockOwner(p), task);
    EXPECT_TRUE(g->docInfo.flags & DI_LOCKED);
    ASSERT_EQ(kvs::fileNotices().size(), 1u);
    // The kinds are written as numbers, so a changed enum value fails here: 18 is FILE_LOCK, and
    // below 4 is FILE_MODIFIED and 6 is FILE_UNLOCK.
    EXPECT_EQ(kvs::fileNotices()[0].kind, 18);
    // Locking again touches nothing on the host.
    EXPECT_EQ(grLockFile(g, p.c_str(), 1, &ro), 0);
    EXPECT_EQ(kvs::fileNotices().size(), 1u);
    EXPECT_EQ(grModFile(g, p.c_str(), 0), 0);
    EXPECT_EQ(grUnlockFile(g, p.c_str(), 0), 0);
    EXPECT_EQ(kvs::lockOwner(p), 0);
    EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
    ASSERT_EQ(kvs::fileNotices().size(), 3u);
    EXPECT_EQ(kvs::fileNotices()[1].kind, 4);
    EXPECT_EQ(kvs::fileNotices()[2].kind, 6);
    // Unlocking an unlocked context is a no-op.
    EXPECT_EQ(grUnlockFile(g, p.c_str(), 0), 0);
    EXPECT_EQ(kvs::fileNotices().size(), 3u);
}

TEST_F(LockTest, LockedElsewhereOpensReadOnlyWithoutNotice) {
    std::string p = file("a.gtx", "x");
    PID other = kvs::newTask(0, true, "other");
    int oro = 0;
    ASSERT_EQ(KFTaskLockFile(p.c_str(), other, &oro, 0), 0);
    int ro = 0;
    // The call succeeds although another task holds the file; ro alone tells the caller that it
    // may not write.
    EXPECT_EQ(grLockFile(g, p.c_str(), 1, &ro), 0);
    EXPECT_EQ(ro, 1);
    EXPECT_TRUE(g->docInfo.flags & DI_LOCKED);
    EXPECT_TRUE(kvs::fileNotices().empty());
    EXPECT_EQ(grModFile(g, p.c_str(), 1), 0);
    EXPECT_EQ(grUnlockFile(g, p.c_str(), 1), 0);
    EXPECT_TRUE(kvs::fileNotices().empty());
    EXPECT_EQ(kvs::lockOwner(p), other);  // the writer's side stays
}

TEST_F(LockTest, NoNoticesFlagStillLocks) {
    std::string p = file("a.gtx", "x");
    g->docInfo.flags |= DI_NONOTICE;
    int ro = 0;
    EXPECT_EQ(grLockFile(g, p.c_str(), 0, &ro), 0);
    EXPECT_EQ(kvs::lockOwner(p), task);
    grModFile(g, p.c_str(), 0);
    grUnlockFile(g, p.c_str(), 0);
    EXPECT_EQ(kvs::lockOwner(p), 0);
    EXPECT_TRUE(kvs::fileNotices().empty());
}

// A host error must come back unchanged, with neither the flag set nor a notice sent.
TEST_F(LockTest, RefusedLockReturnsTheCodeAndStaysUnlocked) {
    kvs::setLockError(10299);
    int ro = 0;
    EXPECT_EQ(grLockFile(g, "/x/y", 1, &ro), 10299);
    EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
    EXPECT_TRUE(kvs::fileNotices().empty());
}

TEST_F(LockTest, ExpandPathAgainstNameOrPath) {
    setPath("/docs/a/drawing.gtx");
    char* r = gExpandPath(g, "pic.gtx");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r, "/docs/a/pic.gtx");
    gfree(g, r);
    std::snprintf(g->docInfo.name, sizeof g->docInfo.name, "%s", "/named/b.gtx");
    // Once DI_NAMED is set the name replaces the path as base; an absolute argument, tried last,
    // ignores both.
    g->docInfo.flags |= DI_NAMED;
    r = gExpandPath(g, "pic.gtx");
    EXPECT_STREQ(r, "/named/pic.gtx");
    gfree(g, r);
    r = gExpandPath(g, "/abs/pic.gtx");
    EXPECT_STREQ(r, "/abs/pic.gtx");
    gfree(g, r);
}
