#include "kv/tasks.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "kv/data.h"
#include "kv/texts.h"
#include "kvstandin.h"
#include "standin_internal.h"

namespace {

struct StandIn : ::testing::Test {
    void SetUp() override { kvs::reset(); }
    void TearDown() override { kvs::reset(); }
};

// The task memory's tests run with small blocks from the arenas, as the release builds keep
// them, and each from the C allocator, as the sanitizer builds do.
struct TaskBlocks : StandIn, ::testing::WithParamInterface<bool> {
    bool was = false;
    void SetUp() override {
        StandIn::SetUp();
        was = kvs::detail::smallBlocksPooled();
        ASSERT_TRUE(kvs::detail::poolSmallBlocks(GetParam()));
    }
    void TearDown() override {
        kvs::reset();
        kvs::detail::poolSmallBlocks(was);
    }
};
INSTANTIATE_TEST_SUITE_P(Blocks, TaskBlocks, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
    return i.param ? "FromTheArenas" : "FromTheCAllocator";
});

int g_freed = 0;
PID g_freedTask = 0;
void countFree(PID task) {
    ++g_freed;
    g_freedTask = task;
}

TEST_P(TaskBlocks, EndingATaskFreesWhatItOwnsAndKeepsWhatItHandedOn) {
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

TEST_P(TaskBlocks, ReallocKeepsOwnerAndCopyGoesToTheNamedTask) {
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

TEST_P(TaskBlocks, GrowingAListOneEntryAtATimeMovesItRarely) {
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

// One block through every way its record can be kept: its size alone, then size and spare room
// once realloc gives it room, and back. Each step keeps the bytes, the owner and the counts.
TEST_P(TaskBlocks, ABlockKeepsItsRecordAsItGainsAndLosesSpareRoom) {
    PID a = kvs::newTask(), b = kvs::newTask();
    struct Step {
        size_t size;
        bool stays;  // the block keeps its address
    };
    // 10 has no room; 15 doubles it to 20; 20 fills it; 5 shrinks in place; 60 is past twice the
    // room, so the room becomes the size again; 61 doubles it to 120.
    const Step steps[] = {{15, false}, {20, true}, {5, true}, {60, false}, {61, false}};
    auto* p = static_cast<unsigned char*>(TaskAlloc(a, 10));
    ASSERT_NE(p, nullptr);
    std::memset(p, 7, 10);
    size_t kept = 10;
    for (const Step& s : steps) {
        auto* q = static_cast<unsigned char*>(TaskRealloc(a, p, s.size));
        ASSERT_NE(q, nullptr) << s.size;
        if (s.stays) {
            EXPECT_EQ(q, p) << s.size;
        }
        p = q;
        kept = kept < s.size ? kept : s.size;
        for (size_t i = 0; i < kept; ++i) ASSERT_EQ(p[i], 7) << s.size;
        std::memset(p, 7, s.size);
        kept = s.size;
        EXPECT_EQ(KvSizeOfThisMemory(p), s.size);
        EXPECT_EQ(KvOwnerOfThisMemory(p), a);
        EXPECT_EQ(kvs::blockCount(a), 1u);
        EXPECT_EQ(kvs::bytesOwned(a), s.size);
    }
    ASSERT_EQ(KvReallocToAnotherTask(p, b), 0);
    EXPECT_EQ(KvOwnerOfThisMemory(p), b);
    EXPECT_EQ(KvSizeOfThisMemory(p), 61u);
    auto* c = static_cast<unsigned char*>(TaskCopy(p, a));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(KvSizeOfThisMemory(c), 61u);
    EXPECT_EQ(std::memcmp(c, p, 61), 0);
    TaskFree(a, p);  // not its owner now
    EXPECT_EQ(KvOwnerOfThisMemory(p), b);
    kvs::endTask(b);
    EXPECT_EQ(KvOwnerOfThisMemory(p), 0);
    EXPECT_EQ(KvSizeOfThisMemory(p), 0u);
    EXPECT_EQ(KvOwnerOfThisMemory(c), a);
    TaskFree(a, c);
    EXPECT_EQ(kvs::blockCount(a), 0u);
}

// The registry's answers against a plain model of what each live block is: random runs of
// allocating, growing and shrinking, freeing by the right and the wrong owner, handing over,
// copying and ending tasks, with enough blocks live at once that the table grows many times.
TEST_P(TaskBlocks, TheBlockRegistryAnswersAsAPlainModelOfItsBlocks) {
    struct Model {
        PID owner;
        size_t size;
        unsigned char fill;
    };
    std::mt19937 rng(82);
    std::map<void*, Model> live;
    std::vector<void*> handed;
    const PID tasks[3] = {kvs::newTask(), kvs::newTask(), kvs::newTask()};
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    auto anyLive = [&]() {
        auto it = live.begin();
        std::advance(it, static_cast<long>(pick(live.size())));
        return it;
    };
    auto fillOf = [](void* p, const Model& m) {
        auto* b = static_cast<unsigned char*>(p);
        for (size_t i = 0; i < m.size; ++i)
            if (b[i] != static_cast<unsigned char>(m.fill + i)) return false;
        return true;
    };
    auto write = [](void* p, const Model& m) {
        auto* b = static_cast<unsigned char*>(p);
        for (size_t i = 0; i < m.size; ++i) b[i] = static_cast<unsigned char>(m.fill + i);
    };
    for (int step = 0; step < 60000; ++step) {
        unsigned op = live.empty() ? 0 : rng() % 100;
        // Live blocks rise to a few thousand, then fall, then rise again.
        bool filling = (step / 15000) % 2 == 0;
        if (op < (filling ? 40u : 15u)) {
            Model m{tasks[pick(3)], pick(5) == 0 ? 0 : pick(200), static_cast<unsigned char>(rng())};
            void* p = TaskAlloc(m.owner, m.size);
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(live.count(p), 0u);
            write(p, m);
            live[p] = m;
        } else if (op < 60) {
            auto it = anyLive();
            Model m = it->second;
            size_t size = pick(3) == 0 ? pick(m.size + 1) : m.size + pick(400);
            void* p = TaskRealloc(m.owner, it->first, size);
            ASSERT_NE(p, nullptr);
            live.erase(it);
            Model grown = m;
            grown.size = size < m.size ? size : m.size;
            ASSERT_TRUE(fillOf(p, grown)) << "realloc lost the block's bytes";
            m.size = size;
            write(p, m);
            live[p] = m;
        } else if (op < 75 + (filling ? 0u : 25u)) {
            auto it = anyLive();
            void* p = it->first;
            PID wrong = it->second.owner == tasks[0] ? tasks[1] : tasks[0];
            TaskFree(wrong, p);  // not its owner: left alone
            ASSERT_EQ(KvOwnerOfThisMemory(p), it->second.owner);
            TaskFree(it->second.owner, p);
            live.erase(it);
            ASSERT_EQ(KvOwnerOfThisMemory(p), 0);
            ASSERT_EQ(KvSizeOfThisMemory(p), 0u);
        } else if (op < 85) {
            auto it = anyLive();
            PID to = tasks[pick(3)];
            ASSERT_EQ(KvReallocToAnotherTask(it->first, to), 0);
            it->second.owner = to;
            handed.push_back(it->first);
        } else if (op < 95) {
            auto it = anyLive();
            Model m = it->second;
            m.owner = tasks[pick(3)];
            void* c = TaskCopy(it->first, m.owner);
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(fillOf(c, m));
            live[c] = m;
        } else {
            auto it = anyLive();
            void* p = it->first;
            const Model& m = it->second;
            ASSERT_EQ(KvOwnerOfThisMemory(p), m.owner);
            ASSERT_EQ(KvSizeOfThisMemory(p), m.size);
            ASSERT_TRUE(fillOf(p, m));
            if (m.size > 1) {  // inside a block is no block
                ASSERT_EQ(KvOwnerOfThisMemory(static_cast<char*>(p) + 1), 0);
                ASSERT_EQ(KvSizeOfThisMemory(static_cast<char*>(p) + 1), 0u);
            }
        }
        if (step % 5000 == 4999) {
            for (auto& [p, m] : live) {
                ASSERT_EQ(KvOwnerOfThisMemory(p), m.owner);
                ASSERT_EQ(KvSizeOfThisMemory(p), m.size);
                ASSERT_TRUE(fillOf(p, m));
            }
            for (PID t : tasks) {
                size_t n = 0, bytes = 0;
                for (auto& [p, m] : live)
                    if (m.owner == t) ++n, bytes += m.size;
                ASSERT_EQ(kvs::blockCount(t), n);
                ASSERT_EQ(kvs::bytesOwned(t), bytes);
            }
            ASSERT_EQ(kvs::handOvers(), handed);
        }
    }
    // Ending one task frees what it owns, and only that.
    kvs::endTask(tasks[1]);
    for (auto it = live.begin(); it != live.end();)
        it = it->second.owner == tasks[1] ? live.erase(it) : std::next(it);
    EXPECT_EQ(kvs::blockCount(tasks[1]), 0u);
    for (auto& [p, m] : live) ASSERT_EQ(KvOwnerOfThisMemory(p), m.owner);
}

TEST_P(TaskBlocks, UnknownAddressesHaveNoOwnerNoSizeAndAreRefused) {
    PID a = kvs::newTask();
    char* block = static_cast<char*>(TaskAlloc(a, 16));
    int local = 0;
    static char image[32];
    void* const unknown[] = {nullptr, &local, image, block + 1, block + 16};
    for (void* p : unknown) {
        EXPECT_EQ(KvOwnerOfThisMemory(p), 0) << p;
        EXPECT_EQ(KvSizeOfThisMemory(p), 0u) << p;
        if (!p) continue;
        EXPECT_EQ(KvReallocToAnotherTask(p, a), -1) << p;
        EXPECT_EQ(TaskRealloc(a, p, 64), nullptr) << p;
        EXPECT_EQ(TaskCopy(p, a), nullptr) << p;
        TaskFree(a, p);
    }
    EXPECT_TRUE(kvs::handOvers().empty());
    EXPECT_EQ(kvs::blockCount(a), 1u);
    EXPECT_EQ(kvs::bytesOwned(a), 16u);
    EXPECT_EQ(KvOwnerOfThisMemory(block), a);
    TaskFree(a, block);
    EXPECT_EQ(KvOwnerOfThisMemory(block), 0);
    EXPECT_EQ(TaskRealloc(a, block, 8), nullptr);  // freed: unknown again
}

#if defined(__SANITIZE_ADDRESS__)
// The spare room a block keeps past its size is poisoned, however it came to have it.
TEST_P(TaskBlocks, TheRoomPastABlocksSizeIsPoisoned) {
    PID a = kvs::newTask();
    char* p = static_cast<char*>(TaskAlloc(a, 10));
    p = static_cast<char*>(TaskRealloc(a, p, 100));
    EXPECT_EQ(__asan_region_is_poisoned(p, 100), nullptr);
    p = static_cast<char*>(TaskRealloc(a, p, 20));  // shrinks in place, room kept
    EXPECT_EQ(__asan_region_is_poisoned(p, 20), nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(p, 21), p + 20);
    EXPECT_TRUE(__asan_address_is_poisoned(p + 99));
    p = static_cast<char*>(TaskRealloc(a, p, 30));  // grows back within its room
    EXPECT_EQ(__asan_region_is_poisoned(p, 31), p + 30);
    p = static_cast<char*>(TaskRealloc(a, p, 500));  // moves, with room again
    EXPECT_EQ(__asan_region_is_poisoned(p, 501), p + 500);
    TaskFree(a, p);
    EXPECT_TRUE(__asan_address_is_poisoned(p));      // freed: a use after free is caught
    char* q = static_cast<char*>(TaskAlloc(a, 24));  // the rest of its grain is poisoned too
    EXPECT_EQ(__asan_region_is_poisoned(q, 25), q + 24);
    TaskFree(a, q);
}
#endif

}  // namespace
