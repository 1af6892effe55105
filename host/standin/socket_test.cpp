#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "kv/socket.h"
#include "kvs_socket.h"
#include "kvstandin.h"

namespace {

struct SocketPair : ::testing::Test {
    int peer = -1, channel = 0;
    void SetUp() override {
        kvs::reset();
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        peer = fds[1];
        channel = KvNoteSocket(fds[0], 0, 0, 1);
        ASSERT_GT(channel, 0);
    }
    void TearDown() override {
        if (peer >= 0) ::close(peer);
        kvs::reset();
    }
    void send(const std::string& s) { ASSERT_EQ(::write(peer, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
};

int g_calls;
std::string g_read;
void readTwo(int channel) {
    g_calls++;
    char b[2];
    if (KvTimedReadBytes(channel, b, 2, 1000, 0) == 2) g_read.append(b, 2);
}

TEST_F(SocketPair, ReadsAheadAndServesLaterReadsFromWhatWasTaken) {
    send("headerbody--tail");
    char b[16] = {0};
    ASSERT_EQ(KvTimedReadBytes(channel, b, 6, 1000, 0), 6);
    EXPECT_EQ(std::string(b, 6), "header");
    // The rest was taken in the same receive: it is there even after the peer has gone.
    ::close(peer);
    peer = -1;
    ASSERT_EQ(KvTimedReadBytes(channel, b, 6, 1000, 0), 6);
    EXPECT_EQ(std::string(b, 6), "body--");
    // A read longer than what is left gives what there was once the peer has closed.
    EXPECT_EQ(KvTimedReadBytes(channel, b, 10, 1000, 0), 4);
    EXPECT_EQ(std::string(b, 4), "tail");
}

TEST_F(SocketPair, TimesOutOnABlockingDescriptorAndKeepsWaitingAcrossArrivals) {
    char b[8];
    // Blocking descriptor (as a connected ORB socket is): the receive's own time-out ends the
    // wait in whole seconds, the rest is waited in poll.
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(KvTimedReadBytes(channel, b, 4, 1300, 0), KV_SOCK_TIMEOUT);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 1250);
    EXPECT_LT(ms, 2500);
    EXPECT_EQ(KvTimedReadBytes(channel, b, 4, 0, 0), KV_SOCK_TIMEOUT);
    send("ab");
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        send("cd");
    });
    EXPECT_EQ(KvTimedReadBytes(channel, b, 4, 5000, 0), 4);
    later.join();
    EXPECT_EQ(std::string(b, 4), "abcd");
}

TEST_F(SocketPair, BytesReadAheadWakeTheReadCallback) {
    g_calls = 0;
    g_read.clear();
    KvSocketSetReadCallBack(channel, readTwo);
    KvSockReadUp(channel);
    send("m1m2");
    // The first round's read takes both messages in; the second still finds its message,
    // though the descriptor has nothing more.
    EXPECT_EQ(kvs::pollSockets(1000), 1);
    EXPECT_EQ(kvs::pollSockets(0), 1);
    EXPECT_EQ(g_read, "m1m2");
    EXPECT_EQ(kvs::pollSockets(0), 0);
    EXPECT_EQ(g_calls, 2);
}

}  // namespace
