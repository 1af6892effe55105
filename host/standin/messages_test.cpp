#include <gtest/gtest.h>

#include "kv/messages.h"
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

}  // namespace
