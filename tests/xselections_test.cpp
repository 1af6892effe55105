// The host's X selections as other X clients meet them: xclip reading a copy too large for one
// property (INCR), and a claim that ends with its task or window leaves no request waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kv/docs.h"
#include "kv/messages.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_messages.h"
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

    // Answers every conversion request waiting for the running task with text.
    static void serve(const std::string& text) {
        void* payload = nullptr;
        int b, code = 0, ref, a;
        while (KvTimedGetMessage(0, &payload, &b, &code, &ref, &a) == 0) {
            if (code != 184 || !payload) continue;
            XferRequest req;
            KvXferRequestDecode(static_cast<unsigned char*>(payload), &req);
            if (req.kind != XFER_KIND_CONVERT) continue;
            KvXferDir* dir = KvXferDirFromHandle(req.dir);
            if (!dir) continue;
            const std::string name = std::string(dir->path) + "/" + req.file;
            KvFileObj* f = OpenFileObjFmode(dir->path, name.c_str(), "w");
            if (!f) continue;
            DocSegWrite(f, text.data(), static_cast<long>(text.size()), 0);
            CloseFileObject(f);
            KvDoneConvert(&req);
        }
    }
};

TEST_F(XSelections, ACopyLargerThanOneRequestIsReadWholeByXclip) {
    std::string big;
    big.reserve(17500000 + 64);
    for (int i = 0; big.size() < 17500000; ++i) big += "line " + std::to_string(i) + " of a long paste\n";
    ASSERT_EQ(KvRegisterSelectionAndConverters(1, 0, kText), 1);
    kvs::keepAnswerBytes(false);
    // The test serves from the host's own task, whose empty polls must not end it.
    kvs::setIdleLimit(0);
    const kvs::XclipResult r = kvs::runXclip(
        {"-o", "-selection", "clipboard", "-t", "STRING"}, [&] { serve(big); }, "", 30000);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.size(), big.size());
    EXPECT_TRUE(r.out == big);
}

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
