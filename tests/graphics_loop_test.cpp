// A graphics task of the built library taking its messages through the stand-in host's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_entry.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

struct GraphicsLoop : ::testing::Test {
    void SetUp() override {
        kvs::reset();
        ASSERT_NE(kvt::bindGraphicsEntry(), nullptr);
        task = kvs::newTask(1, true, "graphics");
    }
    void TearDown() override { kvs::reset(); }
    int run() { return kvt::runGraphics(task, {}); }
    PID task = 0;
};

TEST_F(GraphicsLoop, TheTaskTakesEveryMessageAndEndsWhenTheHostClosesIt) {
    std::string name = "gr_page_dlg";
    kvs::postMessage(task, 205, kvs::words({1, 0, 0, 0}));
    kvs::postMessage(task, 202, std::vector<uint8_t>(name.begin(), name.end() + 1));
    kvs::postMessage(task, 4711, {9, 9});
    kvs::postMessage(task, 210, std::vector<uint8_t>(1048, 0));
    EXPECT_EQ(run(), 0);
    const auto& taken = kvs::taken(task);
    // Four were posted; the fifth is the host's request to end. The assertion stops the test
    // before the indexing below could run past a shorter list.
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken[0].disposal, kvs::Disposal::Discarded);
    EXPECT_EQ(taken[1].disposal, kvs::Disposal::Absorbed);
    EXPECT_EQ(taken[2].disposal, kvs::Disposal::None);
    EXPECT_EQ(taken[3].code, 210);
    // Idle waits until the host asked it to end.
    EXPECT_EQ(taken[4].code, 203);
    ASSERT_EQ(kvs::newMacroTasks().size(), 1u);
    // The text sent with message 202 comes back as the name of the new macro task.
    EXPECT_EQ(kvs::newMacroTasks()[0].first, name);
    EXPECT_EQ(kvs::countCalls("TmTerm"), 1u);
    EXPECT_EQ(kvs::lastExit().task, task);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

}  // namespace
