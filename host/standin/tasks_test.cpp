#include "kv/tasks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kv/data.h"
#include "kv/texts.h"
#include "kvstandin.h"

namespace {

struct StandIn : ::testing::Test {
    void SetUp() override { kvs::reset(); }
    void TearDown() override { kvs::reset(); }
};

int g_freed = 0;
PID g_freedTask = 0;
void countFree(PID task) {
    ++g_freed;
    g_freedTask = task;
}

TEST_F(StandIn, EndingATaskFreesWhatItOwnsAndKeepsWhatItHandedOn) {
    PID a = kvs::newTask(), b = kvs::newTask();
    void* kept = TaskAlloc(a, 10);
    void* given = TaskAlloc(a, 20);
    ASSERT_EQ(KvReallocToAnotherTask(given, b), 0);
    EXPECT_EQ(KvOwnerOfThisMemory(given), b);
    EXPECT_EQ(kvs::bytesOwned(a), 10u);
    TaskFree(b, kept);  // not b's block: left alone
    EXPECT_EQ(KvOwnerOfThisMemory(kept), a);
    g_freed = 0;
    KvSetTaskData(a, kept, countFree, nullptr);
    kvs::endTask(a);
    EXPECT_EQ(g_freed, 1);
    EXPECT_EQ(g_freedTask, a);
    EXPECT_EQ(KvOwnerOfThisMemory(kept), 0);
    EXPECT_EQ(kvs::bytesOwned(b), 20u);
    TaskFree(b, given);
    EXPECT_EQ(kvs::blockCount(b), 0u);
}

TEST_F(StandIn, ReallocKeepsOwnerAndCopyGoesToTheNamedTask) {
    PID a = kvs::newTask(), b = kvs::newTask();
    char* p = (char*)TaskAlloc(a, 4);
    std::memcpy(p, "abc", 4);
    p = (char*)TaskRealloc(a, p, 4000);
    EXPECT_EQ(KvOwnerOfThisMemory(p), a);
    EXPECT_EQ(KvSizeOfThisMemory(p), 4000u);
    char* c = (char*)TaskCopy(p, b);
    EXPECT_STREQ(c, "abc");
    EXPECT_EQ(KvOwnerOfThisMemory(c), b);
}

TEST_F(StandIn, ArraysHaveMissingElementsAndGrow) {
    DataPtr a = KvMakeArray(3);
    EXPECT_EQ(KvArraySize(a), 3);
    EXPECT_EQ(KvArrayElement(a, 1), nullptr);
    a = KvAddStrToArray(a, 5, "x");
    a = KvAddIntToArray(a, 0, 7);
    EXPECT_EQ(KvArraySize(a), 6);
    EXPECT_STREQ(KvStrPtrFromArray(a, 5), "x");
    EXPECT_EQ(KvIntFromArray(a, 0), 7);
    EXPECT_EQ(KvArrayElement(a, -1), nullptr);
    EXPECT_EQ(KvArrayElement(a, 6), nullptr);
    DataPtr c = KvTaskCopyData(kvs::newTask(), a);
    KvFreeData(a);
    EXPECT_STREQ(KvStrPtrFromArray(c, 5), "x");
    KvFreeData(c);
}

TEST_F(StandIn, CatalogueAndProfile) {
    kvs::setCatalogueText(10254, "Cannot open file");
    char buf[1025];
    EXPECT_STREQ(StrGet(10254, buf), "Cannot open file");
    EXPECT_STREQ(StrGet(1, buf), "");
    EXPECT_EQ(GetProfileByCode(5308), nullptr);
    kvs::setProfile(5308, "1");
    EXPECT_STREQ(GetProfileByCode(5308), "1");
    kvs::setTranslation("Red", "Rot");
    EXPECT_STREQ(XLT("Red"), "Rot");
    EXPECT_STREQ(XLT("Blue"), "Blue");
}

TEST_F(StandIn, CatalogueHasTheLayerAndSchemeColourNames) {
    char buf[1025];
    EXPECT_STREQ(StrGet(23614, buf), "Layer 1");
    EXPECT_STREQ(StrGet(23626, buf), "Custom Color");
    EXPECT_STREQ(StrGet(23653, buf), "Title Text");
    EXPECT_STREQ(StrGet(23663, buf), "Shadow");
    EXPECT_STREQ(StrGet(23678, buf), "Accent 15");
    EXPECT_STREQ(StrGet(23679, buf), "No Color");
    for (int id = 23653; id <= 23679; ++id) EXPECT_STRNE(StrGet(id, buf), "") << id;
}

TEST_F(StandIn, TopLevelTasksAndTaskDataReleasedOnce) {
    PID top = kvs::newTask(0, true), child = kvs::newTask(top), grandchild = kvs::newTask(child);
    EXPECT_EQ(PellTopPidFromPid(grandchild), top);
    EXPECT_EQ(PellTopPidFromPid(child), top);
    EXPECT_EQ(PellTopPidFromPid(top), top);
    EXPECT_EQ(PellTopPidFromPid(999), 999);  // no such task: itself
    EXPECT_TRUE(KvIsGraphicsTask(top));
    EXPECT_FALSE(KvIsGraphicsTask(child));
    EXPECT_FALSE(KvIsGraphicsTask(999));
    g_freed = 0;
    KvSetTaskData(top, reinterpret_cast<void*>(7), countFree, nullptr);
    EXPECT_EQ(KvGetTaskData(top), reinterpret_cast<void*>(7));
    KvFreeTaskData(top);
    EXPECT_EQ(g_freed, 1);
    EXPECT_EQ(g_freedTask, top);
    EXPECT_EQ(KvGetTaskData(top), nullptr);
    KvFreeTaskData(top);  // released already: the callback does not run again
    kvs::endTask(top);
    EXPECT_EQ(g_freed, 1);
    EXPECT_EQ(KvSetTaskData(999, nullptr, nullptr, nullptr), -1);
}

TEST_F(StandIn, TheRunningTaskMakesItselfTopLevel) {
    // As the host starts a graphics task: under the main task, with a macro task under it.
    PID task = kvs::newTask(1, true), macro = kvs::newTask(task), other = kvs::newTask(1);
    EXPECT_EQ(PellTopPidFromPid(task), 1);
    kvs::setRunningTask(task);
    KvMakeMeTopLevelTask(1);
    EXPECT_EQ(PellTopPidFromPid(task), task);
    EXPECT_EQ(PellTopPidFromPid(macro), task);
    EXPECT_EQ(PellTopPidFromPid(other), 1);
    KvMakeMeTopLevelTask(0);
    EXPECT_EQ(PellTopPidFromPid(task), 1);
    EXPECT_EQ(PellTopPidFromPid(macro), 1);
    KvMakeMeTopLevelTask(1);
    kvs::reset();  // a new task of the same number starts under its parent again
    EXPECT_EQ(PellTopPidFromPid(kvs::newTask(1)), 1);
}

TEST_F(StandIn, GrowingAListOneEntryAtATimeMovesItRarely) {
    PID a = kvs::newTask();
    int* list = nullptr;
    int moves = 0;
    for (int n = 1; n <= 10000; ++n) {
        int* grown = static_cast<int*>(TaskRealloc(a, list, sizeof(int) * n));
        ASSERT_NE(grown, nullptr);
        if (grown != list) ++moves;
        list = grown;
        list[n - 1] = n;
    }
    EXPECT_LT(moves, 40);
    EXPECT_EQ(KvSizeOfThisMemory(list), sizeof(int) * 10000);
    EXPECT_EQ(kvs::bytesOwned(a), sizeof(int) * 10000);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(list[i], i + 1);
    int* shrunk = static_cast<int*>(TaskRealloc(a, list, sizeof(int)));
    EXPECT_EQ(shrunk, list);  // shrinking keeps the block where it is
    EXPECT_EQ(shrunk[0], 1);
    EXPECT_EQ(KvSizeOfThisMemory(shrunk), sizeof(int));
}

}  // namespace
