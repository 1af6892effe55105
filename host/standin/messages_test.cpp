#include "kv/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/texts.h"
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

TEST(StandInMessages, TheRecordOfTakenAndSentMessagesKeepsTheLastOnes) {
    // A window's task takes a message for every key and pointer move, for as long as it runs.
    kvs::reset();
    PID t = kvs::newTask(0, true), other = kvs::newTask(0, true);
    kvs::setRunningTask(t);
    const size_t n = 3 * kvs::kRecordKept + 5;
    for (size_t i = 0; i < n; ++i) {
        kvs::postMessage(t, 300 + static_cast<int>(i % 7), kvs::words({static_cast<int32_t>(i)}));
        void* payload;
        int wb, code, ref, wa;
        ASSERT_EQ(KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa), 0);
        int32_t word;
        std::memcpy(&word, payload, sizeof word);
        ASSERT_EQ(word, static_cast<int32_t>(i));  // the message taken last is whole
        ASSERT_EQ(IPCXsendMes(0, other, &word, sizeof word, 400, t), 0);
    }
    ASSERT_EQ(kvs::taken(t).size(), kvs::kRecordKept);
    EXPECT_EQ(kvs::takenDropped(t), n - kvs::kRecordKept);
    int32_t first, last;
    std::memcpy(&first, kvs::taken(t).front().bytes.data(), sizeof first);
    std::memcpy(&last, kvs::taken(t).back().bytes.data(), sizeof last);
    EXPECT_EQ(first, static_cast<int32_t>(n - kvs::kRecordKept));
    EXPECT_EQ(last, static_cast<int32_t>(n - 1));
    ASSERT_EQ(kvs::sent().size(), kvs::kRecordKept);
    std::memcpy(&last, kvs::sent().back().bytes.data(), sizeof last);
    EXPECT_EQ(last, static_cast<int32_t>(n - 1));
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

// Each macro message keeps the task's last answer to it; a request carries its data value, and
// a macro of the task's own runs where it was queued.
TEST(StandInMessages, MacroMessagesKeepTheirAnswersAndTheTasksOwnMacrosRunInOrder) {
    kvs::reset();
    PID t = kvs::newTask(0, true);
    kvs::setRunningTask(t);
    void* payload;
    int wb, code, ref, wa;
    auto take = [&] { return KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa); };

    DataPtr v = KvAddStrToArray(KvAddIntToArray(KvMakeArray(2), 0, 7), 1, "x");
    kvs::postSyncMacro(t, 7209, v);
    std::vector<int> order;
    kvs::postMacroRun(t, [&] { order.push_back(int(kvs::taken(t).size())); });
    kvs::postSyncMacro(t, 7013);
    ASSERT_EQ(take(), 0);
    ASSERT_EQ(OrnHasMsgData(), 1);
    DataPtr got = OrnGetMsgData();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(KvIntFromArray(got, 0), 7);
    EXPECT_STREQ(KvStrPtrFromArray(got, 1), "x");
    KvFreeData(got);
    OrnReturnData(v);  // taken over
    const kvs::Reply& r = kvs::taken(t).back().reply;
    EXPECT_EQ(r.kind, kvs::Reply::Kind::Value);
    DataPtr back = kvs::replyValue(r);
    EXPECT_EQ(KvIntFromArray(back, 0), 7);
    KvFreeData(back);

    ASSERT_EQ(take(), 0);  // the macro ran first, after one message
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(OrnHasMsgData(), 0);
    EXPECT_EQ(OrnGetMsgData(), nullptr);
    OrnRetStrErr(4135, "bad", "why");
    EXPECT_EQ(kvs::taken(t).back().reply.kind, kvs::Reply::Kind::TextError);
    EXPECT_EQ(kvs::taken(t).back().reply.detail, "why");
    OrnRespond("done");  // the last answer counts
    EXPECT_EQ(kvs::taken(t).back().reply.kind, kvs::Reply::Kind::Text);
    EXPECT_EQ(kvs::taken(t).back().reply.text, "done");
    EXPECT_EQ(kvs::taken(t)[0].reply.kind, kvs::Reply::Kind::Value);
    kvs::reset();
}

TEST(StandInMessages, TheOneArgumentMessageFormReadsDoublePercentAsOne) {
    EXPECT_STREQ(KvS("50%% done, %s"), "50% done, %s");
    EXPECT_STREQ(KvS(nullptr), "");
    const std::string longText(3000, 'a');
    EXPECT_EQ(std::strlen(KvS(longText.c_str())), 1024u);
}

}  // namespace
