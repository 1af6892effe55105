/*
 * Drives the context registry on a simulated host: tasks are made, contexts are created under
 * them, then looked up by uid, task or data value, freed, dumped, or used to convert mouse
 * positions. The registry is global state, so the fixture empties it before and after a test;
 * literal uids such as 1 and 2 rely on that restart. GrCreateMainGFX is given no task, so
 * setRunningTask has to come before it, whereas GrCreateSecondaryGFX is handed its task.
 */
#include "core/registry.h"

#include <gtest/gtest.h>

#include "core/context.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kvs_pointer.h"
#include "kvstandin.h"

namespace {

struct Registry : ::testing::Test {
    void SetUp() override {
        kvs::reset();
        // Comes after the host reset because it only forgets the slots and leaves the contexts
        // themselves alone.
        grResetRegistry();
    }
    void TearDown() override {
        kvs::reset();
        grResetRegistry();
    }
};

TEST_F(Registry, NewContextsGetUidsFromOneAndAreFoundByUidAndTask) {
    // The first argument is the parent task, 0 for none; true makes it a graphics task, which the
    // mouse conversion and isDeletableGFX tests depend on.
    PID task = kvs::newTask(0, true);
    kvs::setRunningTask(task);
    GFX* main = nullptr;
    ASSERT_EQ(GrCreateMainGFX(&main), 0);
    GFX* second = nullptr;
    ASSERT_EQ(GrCreateSecondaryGFX(task, &second), 0);
    EXPECT_EQ(main->uid, 1);
    EXPECT_EQ(second->uid, 2);
    EXPECT_EQ(GrNumGFX(), 2);
    EXPECT_EQ(KvGetGFXfromUID(1), main);
    EXPECT_EQ(KvGetGFXfromUID(2), second);
    EXPECT_EQ(KvGetGFXfromPID(task), main);  // the main context is the task's data
    EXPECT_EQ(KvGetPIDfromGFX(2), task);
    EXPECT_TRUE(main->stateFlags & SF_MAIN);
    EXPECT_FALSE(second->stateFlags & SF_MAIN);
    GFX* found = nullptr;
    EXPECT_EQ(extractGraphicFromDataPtr(nullptr, &found), 0);  // no value: the caller's own
    EXPECT_EQ(found, main);
    DataPtr null = KvMakeNullData();
    found = nullptr;
    EXPECT_EQ(extractGraphicFromDataPtr(null, &found), 0);  // the null value likewise
    EXPECT_EQ(found, main);
    KvFreeData(null);
}

TEST_F(Registry, FreedContextIsNoLongerFound) {
    PID task = kvs::newTask(0, true);
    kvs::setRunningTask(task);
    GFX* g = nullptr;
    ASSERT_EQ(GrCreateMainGFX(&g), 0);
    int uid = g->uid;
    EXPECT_EQ(GrFreeGFXbyUID(uid), 0);
    EXPECT_EQ(KvGetGFXfromUID(uid), nullptr);
    EXPECT_EQ(KvGetGFXfromPID(task), nullptr);
    EXPECT_EQ(KvGetPIDfromGFX(uid), 0);
    int slot;
    GFX* out;
    // The slot itself is gone after a free, hence the unknown uid error and not GE_ERR_BAD_SLOT.
    EXPECT_EQ(GrRetrieveGFX(uid, &slot, &out), GE_ERR_NO_SUCH_UID);
    EXPECT_EQ(GrNumGFX(), 0);
    EXPECT_EQ(kvs::blockCount(task), 0u);  // the context took every block it made with it
    // Freeing the only context leaves an empty registry that works as before.
    GFX* again = nullptr;
    ASSERT_EQ(GrCreateSecondaryGFX(task, &again), 0);
    EXPECT_EQ(again->uid, uid + 1);  // uids are never reused
}

TEST_F(Registry, ContextMarkedFreedInItsSlotIsReportedNotReturned) {
    PID task = kvs::newTask();
    GFX* g = nullptr;
    ASSERT_EQ(GrCreateSecondaryGFX(task, &g), 0);
    // Setting the mark by hand keeps the slot in place, so the uid still leads to a slot but the
    // lookups must refuse to hand out its context.
    g->freed = 1;  // as while it is being released
    int slot;
    GFX* out;
    EXPECT_EQ(GrRetrieveGFX(g->uid, &slot, &out), GE_ERR_BAD_SLOT);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(KvGetGFXfromUID(g->uid), nullptr);
    EXPECT_EQ(KvGetPIDfromGFX(g->uid), 0);
    KvFreeGFXbyPID(task);  // skips it
    EXPECT_EQ(GrNumGFX(), 1);
    EXPECT_EQ(GrFetchGFX(0), g);
    // With the mark cleared, the same call that skipped the context now frees it.
    g->freed = 0;
    KvFreeGFXbyPID(task);
    EXPECT_EQ(GrNumGFX(), 0);
}

// As after a hand-over that registered the moved context again: the later slot is found, also
// when its context is freed, and freeing by uid takes the later slot first.
TEST_F(Registry, TwoSlotsWithOneUidFindTheLaterSlot) {
    PID task = kvs::newTask();
    GFX* first = nullptr;
    GFX* later = nullptr;
    ASSERT_EQ(GrCreateSecondaryGFX(task, &first), 0);
    ASSERT_EQ(GrCreateSecondaryGFX(task, &later), 0);
    const int uid = first->uid;
    // The second context was made with uid 2. Overwriting that with 1 puts uid 1 in slots 0 and 1
    // and leaves no slot with uid 2, which is why looking up 2 gives -1 below.
    later->uid = uid;
    EXPECT_EQ(GrRetrieveSlotIndex(uid), 1);
    EXPECT_EQ(GrRetrieveSlotIndex(2), -1);
    int slot = -1;
    GFX* out = nullptr;
    EXPECT_EQ(GrRetrieveGFX(uid, &slot, &out), 0);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(out, later);
    EXPECT_EQ(KvGetGFXfromUID(uid), later);
    later->freed = 1;  // the later slot still wins, and reports its context as freed
    EXPECT_EQ(GrRetrieveGFX(uid, &slot, &out), GE_ERR_BAD_SLOT);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(KvGetGFXfromUID(uid), nullptr);
    later->freed = 0;
    EXPECT_EQ(GrFreeGFXbyUID(uid), 0);
    EXPECT_EQ(GrNumGFX(), 1);
    EXPECT_EQ(KvGetGFXfromUID(uid), first);  // now the one slot left
    EXPECT_EQ(GrFreeGFXbyUID(uid), 0);
    EXPECT_EQ(GrNumGFX(), 0);
    EXPECT_EQ(GrFreeGFXbyUID(uid), GE_ERR_NO_SUCH_UID);
}

TEST_F(Registry, HandlesOfTheWrongKindOrUnknownUidsFindNothing) {
    PID task = kvs::newTask();
    GFX* g = nullptr;
    ASSERT_EQ(GrCreateSecondaryGFX(task, &g), 0);
    DataPtr good = KvMakeGFXData(g);
    EXPECT_EQ(KvGFXFromData(good), g);
    EXPECT_EQ(KvMakeGFXData(nullptr), nullptr);
    // The registered context has uid 1, so the string "1" and the float 1.0 would find it if
    // values were converted to integers. They must find nothing: the kind of the value counts as
    // well as its number.
    struct {
        const char* what;
        DataPtr v;
    } bad[] = {
        {"string", KvMakeStrData(-1, "1")}, {"float", KvMakeFloatData(1.0)},     {"array", KvMakeArray(1)},
        {"unknown uid", KvMakeIntData(99)}, {"negative uid", KvMakeIntData(-1)},
    };
    for (auto& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(KvGFXFromData(b.v), nullptr);
        // Starts at a valid context so that the null check below proves the failing call overwrote
        // it.
        GFX* out = g;
        EXPECT_EQ(extractGraphicFromDataPtr(b.v, &out), GE_ERR_NO_SUCH_UID);
        EXPECT_EQ(out, nullptr);
        KvFreeData(b.v);
    }
    // A null pointer finds nothing here, unlike in extractGraphicFromDataPtr, which takes it to
    // mean the caller's own context.
    EXPECT_EQ(KvGFXFromData(nullptr), nullptr);
    EXPECT_EQ(GrFetchGFX(-1), nullptr);
    EXPECT_EQ(GrFetchGFX(GrNumGFX()), nullptr);
    // Uses the returned array, since adding an element may move it. Only element 1 is set: element
    // 0 stays unset and 5 lies past the size of 2, and both must give null.
    DataPtr arr = KvAddGFXToArray(KvMakeArray(2), 1, g);
    EXPECT_EQ(KvGFXFromArray(arr, 1), g);
    EXPECT_EQ(KvGFXFromArray(arr, 0), nullptr);
    EXPECT_EQ(KvGFXFromArray(arr, 5), nullptr);
    KvFreeData(arr);
    KvFreeData(good);
}

TEST_F(Registry, EndingATaskFreesItsContextsThroughItsTaskData) {
    PID a = kvs::newTask(0, true), b = kvs::newTask(0, true);
    kvs::setRunningTask(a);
    GFX *ga = nullptr, *ga2 = nullptr, *gb = nullptr;
    ASSERT_EQ(GrCreateMainGFX(&ga), 0);
    ASSERT_EQ(GrCreateSecondaryGFX(a, &ga2), 0);
    kvs::setRunningTask(b);
    ASSERT_EQ(GrCreateMainGFX(&gb), 0);
    int ub = gb->uid;
    // Task a holds uid 1, its main context, and uid 2, a secondary one; b holds uid 3. Ending a
    // must release both of its contexts, not just the main one, and leave uid 3 findable.
    kvs::endTask(a);
    EXPECT_EQ(GrNumGFX(), 1);
    EXPECT_EQ(KvGetGFXfromUID(ub), gb);
    EXPECT_EQ(KvGetGFXfromUID(1), nullptr);
    EXPECT_EQ(KvGetGFXfromUID(2), nullptr);
}

TEST_F(Registry, OnlyTheCallingGraphicsTasksOwnContextIsNotDeletable) {
    PID task = kvs::newTask(0, true);
    kvs::setRunningTask(task);
    GFX *main = nullptr, *other = nullptr;
    ASSERT_EQ(GrCreateMainGFX(&main), 0);
    ASSERT_EQ(GrCreateSecondaryGFX(task, &other), 0);
    // The answer depends on which task is running as well as on the context: the same main context
    // becomes deletable below once an unrelated task runs.
    EXPECT_EQ(isDeletableGFX(main), 0);
    EXPECT_EQ(isDeletableGFX(other), 1);
    kvs::setRunningTask(kvs::newTask(task));  // a macro task under the graphics task
    EXPECT_EQ(isDeletableGFX(main), 0);
    kvs::setRunningTask(kvs::newTask());  // an unrelated task
    EXPECT_EQ(isDeletableGFX(main), 1);
}

TEST_F(Registry, MouseFlagArray) {
    window_relative_mouse = 1;
    // With no modifier held and only the first flag set, there is nothing to package and the
    // result is null, not an array of zeros.
    EXPECT_EQ(grPackageMouseData(1, 0, 0), nullptr);
    kvs::setModifiers(true, false);
    DataPtr a = grPackageMouseData(1, 0, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(KvArraySize(a), 9);
    // The elements that are set hold -1 or 0, so 99 cannot clash with a real value. An unset
    // element is a null pointer, which is checked apart from integer 0.
    const long want[9] = {-1, -1, 0, 0, 99, 99, -1, 0, 0};  // 99: not set
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        if (want[i] == 99)
            EXPECT_EQ(KvArrayElement(a, i), nullptr);
        else
            EXPECT_EQ(KvIntFromArray(a, i), want[i]);
    }
    KvFreeData(a);
    // Three inputs differ from the first call: the modifiers, window_relative_mouse and the last
    // flag. Element 0 goes from -1 to 0 and element 3 from 0 to -1.
    kvs::setModifiers(false, false);
    window_relative_mouse = 0;
    a = grPackageMouseData(1, 0, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(KvIntFromArray(a, 0), 0);
    EXPECT_EQ(KvIntFromArray(a, 3), -1);
    KvFreeData(a);
}

TEST_F(Registry, MousePositionInUserUnits) {
    PID task = kvs::newTask(0, true);
    kvs::setRunningTask(task);
    GFX* g = nullptr;
    ASSERT_EQ(GrCreateMainGFX(&g), 0);
    double ux = -1, uy = -1;
    // Window position 500, 250 at zoom 100 %, scrolled to the page origin: 0.5 and 0.25 inch.
    EXPECT_EQ(grMouseDotsToUnits(task, 500, 250, &ux, &uy), 1);
    EXPECT_DOUBLE_EQ(ux, 0.5);
    EXPECT_DOUBLE_EQ(uy, 0.25);
    g->zoomX = g->zoomY = 2000;  // 200 %: half the distance
    EXPECT_EQ(grMouseDotsToUnits(task, 500, 250, &ux, &uy), 1);
    EXPECT_DOUBLE_EQ(ux, 0.25);
    EXPECT_DOUBLE_EQ(uy, 0.125);
    // The zoom is still 2000 here, yet 1234 gives 1.234 and not 0.617: in this mode the position
    // is divided by 1000 only, without the zoom.
    window_relative_mouse = 1;  // already page units from the origin
    EXPECT_EQ(grMouseDotsToUnits(task, 1234, 0, &ux, &uy), 1);
    EXPECT_DOUBLE_EQ(ux, 1.234);
    window_relative_mouse = 0;
    // On failure both outputs are set to 0; ux still held 1.234 from the call before.
    EXPECT_EQ(grMouseDotsToUnits(kvs::newTask(), 1, 1, &ux, &uy), 0);  // not a graphics task
    EXPECT_EQ(ux, 0.0);
    EXPECT_EQ(uy, 0.0);
}

TEST_F(Registry, DumpListsEverySlot) {
    testing::internal::CaptureStdout();
    GfxDumpInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "There are no GFX structures\n");
    GFX* g = nullptr;
    ASSERT_EQ(GrCreateSecondaryGFX(kvs::newTask(), &g), 0);
    g->freed = 1;
    // Reading the captured text ended the first capture, so a new one is needed for the second
    // dump.
    testing::internal::CaptureStdout();
    GfxDumpInfo();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("  uid: 1  pid: "), std::string::npos);
    EXPECT_NE(out.find("***INVALID***\n"), std::string::npos);
    g->freed = 0;
}

}  // namespace
