// A graphics task started through the library's task entry, bound by name as the host does.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "graphics_entry.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

// Starts graphics tasks with different arguments and checks how each one ends: its exit code, its
// window and the memory blocks left to it. A run is over when run() returns, so the checks use the
// host's records. What can be seen only while the task is up is gathered by a hook, lookWhenUp,
// into a global.
struct GraphicsTask : ::testing::Test {
    static kvm::Library& lib() { return kvt::loadedLibrary("graphics"); }
    void SetUp() override {
        kvs::reset();
        ASSERT_NE(kvt::bindGraphicsEntry(), nullptr);
    }
    void TearDown() override { kvs::reset(); }
    int run(std::vector<std::string> args, PID* task = nullptr) {
        PID t = kvs::newTask(1, true, "graphics");
        // Handed out before the run, so the test can still ask the host about the task once it has
        // ended.
        if (task) *task = t;
        return kvt::runGraphics(t, std::move(args));
    }
};

TEST_F(GraphicsTask, PasteOnlyRunEndsWithZeroOwningNothing) {
    PID t = 0;
    EXPECT_EQ(run({"-P", "5"}, &t), 0);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    EXPECT_EQ(kvs::lastExit().task, t);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
    EXPECT_FALSE(kvs::taskAlive(t));
}

TEST_F(GraphicsTask, BatchRunMakesItsWindowAndEnds) {
    EXPECT_EQ(run({"-E", "11", "-N", "Report"}), 0);
    ASSERT_NE(kvs::lastWindow(), nullptr);
    EXPECT_EQ(kvs::lastWindow()->title, "Report");
    // The record of the window outlives it, so the title can be read although the window is
    // closed.
    EXPECT_FALSE(kvs::lastWindow()->open);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(GraphicsTask, FailedReadEndsWithTheReadsCode) {
    EXPECT_EQ(run({"-q", "-v", "/nonexistent/drawing.gr"}), 10254);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(GraphicsTask, NewImageTooLargeToHoldEndsWithTheOutOfMemoryCode) {
    PID t = 0;
    // Each size fits a 32-bit int, but their product is 4,000,000,000,000,000,000 pixels, more
    // than memory can hold. On Linux ENOMEM is 12, so the code is 10264.
    EXPECT_EQ(run({"-I", "-Ih", "2000000000", "-Iw", "2000000000"}, &t), 10252 + ENOMEM);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    // The failure must come before the task reports itself ready.
    EXPECT_FALSE(kvs::taskSaidOk(t));
    EXPECT_EQ(kvs::lastExit().task, t);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

// What the task saw of itself once it was up, through the library's exported mouse units.
struct SeenWhenUp {
    using MouseUnits = int (*)(PID, int, int, double*, double*);
    MouseUnits mouseUnits = nullptr;
    PID top = 0;
    // Starts at -1, so a hook that never ran cannot pass for a call that returned 1.
    int found = -1;
};
// Global because the hook is a plain function that receives only the task's id.
SeenWhenUp g_seen;

// Runs inside the task, so PELLpid() names the task under test. It calls through mouseUnits
// unchecked, so the pointer must be bound before the run.
void lookWhenUp(PID task) {
    g_seen.top = PellTopPidFromPid(task);
    double ux = 0, uy = 0;
    g_seen.found = g_seen.mouseUnits(PELLpid(), 30, 60, &ux, &uy);
}

TEST_F(GraphicsTask, StartedUnderTheMainTaskItIsItsOwnTopTask) {
    // Clears what an earlier run may have left, since the global outlives a single test.
    g_seen = SeenWhenUp{};
    g_seen.mouseUnits = kvm::bindAs<SeenWhenUp::MouseUnits>(lib(), "grMouseDotsToUnits");
    ASSERT_NE(g_seen.mouseUnits, nullptr);
    kvs::setOnImOk(lookWhenUp);
    // Drops messages sent earlier, so a 210 found below comes from this run.
    kvs::clearSent();
    PID t = 0;
    // Idle, the task is asked to end by the host and wakes itself to do so.
    EXPECT_EQ(run({}, &t), 0);
    EXPECT_EQ(g_seen.top, t);
    EXPECT_EQ(g_seen.found, 1);
    bool woke = false;
    for (const kvs::Sent& s : kvs::sent())
        if (s.code == 210) {
            woke = true;
            EXPECT_EQ(s.top, t);
        }
    EXPECT_TRUE(woke);
}

TEST_F(GraphicsTask, ExportedUnitsAndStatusCallsBindByName) {
    EXPECT_NE(kvm::bind(lib(), "grUnitsToDots"), nullptr);
    EXPECT_NE(kvm::bind(lib(), "textMsg"), nullptr);
}

}  // namespace
