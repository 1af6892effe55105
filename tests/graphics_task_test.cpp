// A graphics task started through the library's task entry, bound by name as the host does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics_entry.h"
#include "kv/tasks.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

struct GraphicsTask : ::testing::Test {
    static kvm::Library& lib() { return kvt::loadedLibrary("graphics"); }
    void SetUp() override {
        kvs::reset();
        ASSERT_NE(kvt::bindGraphicsEntry(), nullptr);
    }
    void TearDown() override { kvs::reset(); }
    int run(std::vector<std::string> args, PID* task = nullptr) {
        PID t = kvs::newTask(1, true, "graphics");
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
    EXPECT_FALSE(kvs::lastWindow()->open);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(GraphicsTask, FailedReadEndsWithTheReadsCode) {
    EXPECT_EQ(run({"-q", "-v", "/nonexistent/drawing.gr"}), 10254);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(GraphicsTask, ExportedUnitsAndStatusCallsBindByName) {
    EXPECT_NE(kvm::bind(lib(), "grUnitsToDots"), nullptr);
    EXPECT_NE(kvm::bind(lib(), "textMsg"), nullptr);
}

}  // namespace
