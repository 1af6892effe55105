#include "kv/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kv/data.h"
#include "kvs_messages.h"
#include "kvstandin.h"

extern "C" void FSPokeAll(const char* path, int kind);

namespace {

TEST(StandInMessages, FileNoticesReachEveryOtherTaskWithAQueue) {
    kvs::reset();
    PID a = kvs::newTask(0, true), b = kvs::newTask(0, true);
    kvs::postMessage(b, 999);  // b has a queue
    kvs::postMessage(a, 999);
    kvs::setRunningTask(a);
    FSPokeAll("/tmp/doc.gr", 18);
    EXPECT_EQ(kvs::queued(a), 1u);  // nothing to the sender
    ASSERT_EQ(kvs::queued(b), 2u);
    kvs::setRunningTask(b);
    void* payload;
    int wb, code, ref, wa;
    ASSERT_EQ(KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa), 0);
    ASSERT_EQ(KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa), 0);
    EXPECT_EQ(code, 101);
    EXPECT_EQ(kvs::taken(b).back().noticeKind, 18);
    EXPECT_EQ(kvs::taken(b).back().noticePath, "/tmp/doc.gr");
    kvs::reset();
}

TEST(StandInMessages, MacroValuesAreReadWithinTheirPayload) {
    kvs::reset();
    PID t = kvs::newTask(0, true);
    kvs::setRunningTask(t);
    DataPtr v = KvAddStrToArray(KvMakeArray(1), 0, "abc");
    kvs::postAsyncMacro(t, 7062, v);
    KvFreeData(v);
    // A string whose length word runs far past the payload, and a number cut short.
    std::vector<uint8_t> longText = {0, 0, 0, 0, 's', 0xff, 0xff, 0xff, 0x7f, 'x'};
    kvs::postMessage(t, 203, longText);
    kvs::postMessage(t, 203, {0, 0, 0, 0, 'i', 1, 2});
    void* payload;
    int wb, code, ref, wa;
    ASSERT_EQ(KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa), 0);
    DataPtr whole = KvMemRead(static_cast<char*>(payload) + 4);
    ASSERT_TRUE(KvIsArray(whole));
    EXPECT_STREQ(KvStrPtrFromArray(whole, 0), "abc");
    KvFreeData(whole);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa), 0);
        EXPECT_EQ(KvMemRead(static_cast<char*>(payload) + 4), nullptr);
    }
    kvs::reset();
}

}  // namespace
