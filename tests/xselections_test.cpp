// The host's X selections as other X clients meet them: a claim that ends with its task or
// window leaves no request waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_selections.h"
#include "kvstandin.h"
#include "xclip_testing.h"
#include "xsellock_testing.h"

namespace {

const XferTarget kText[] = {KvXA_STRING, 0};

struct XSelections : ::testing::Test {
    kvs::XSelectionTestLock xlock;
    void SetUp() override {
        kvs::reset();
        kvs::setXSelections(true);
        if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    }
    void TearDown() override { kvs::reset(); }
};

TEST_F(XSelections, AClaimEndsWithItsTaskOrItsWindow) {
    for (const bool byWindow : {false, true}) {
        const PID task = kvs::newTask(1, true, "graphics");
        kvs::setRunningTask(task);
        short win = 0;
        void* shell = nullptr;
        KvWinDesc desc{};
        desc.w = 10;
        desc.h = 10;
        if (byWindow) {
            ASSERT_EQ(TmCreate(&win, &shell, &desc), 0);
        }
        ASSERT_EQ(KvRegisterSelectionAndConverters(0, win, kText), 1);
        kvs::setRunningTask(1);
        // A request is left waiting for the task, which never answers it.
        kvs::XclipResult waiting = kvs::runXclip({"-o", "-selection", "primary"}, nullptr, "", 300);
        EXPECT_FALSE(waiting.ran);
        if (byWindow) {
            TmTerm(win);
        } else {
            kvs::endTask(task);
        }
        EXPECT_FALSE(KvIAmSelectionOwner(KvXA_PRIMARY, win));
        const auto start = std::chrono::steady_clock::now();
        const kvs::XclipResult r = kvs::runXclip({"-o", "-selection", "primary"}, nullptr, "", 5000);
        EXPECT_TRUE(r.ran) << (byWindow ? "window" : "task");
        EXPECT_NE(r.status, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        kvs::endTask(task);
    }
}

}  // namespace
