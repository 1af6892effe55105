// Sockets: ports, hosts and shared connections, connecting once, short and timed reads, and the
// event loop's read callbacks.
#include "iiopsocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "fake_peer.h"
#include "kvs_socket.h"
#include "kvstandin.h"

namespace {

class Sockets : public ::testing::Test {
protected:
    void SetUp() override { kvs::reset(); }
};

TEST_F(Sockets, PortsHostsAndSharing) {
    kvsocket a(0, "a");
    EXPECT_EQ(a.port(), 1717);
    EXPECT_EQ(a.is_same_port_host(1717, "a"), 0);
    EXPECT_EQ(a.is_same_port_host(0, "a"), 0);
    EXPECT_EQ(a.is_same_port_host(1717, "A"), -1);
    EXPECT_EQ(a.is_same_port_host(1718, "a"), -1);
    EXPECT_FALSE(a.is_connected());
    EXPECT_EQ(a.inc_reference(), 1);
    EXPECT_EQ(a.dec_reference(), 0);
}

TEST_F(Sockets, ConnectOnceAndShortReadAtEndOfFile) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::write_all(c, {'1', '2', '3', '4', '5'});
        ::shutdown(c, SHUT_WR);
        char b;
        fake::read_n(c, &b, 1, 2000);
    });
    kvsocket s(p.port(), "127.0.0.1");
    s.connect(0, nullptr);
    ASSERT_TRUE(s.is_connected());
    int channel = s.channel();
    EXPECT_GT(channel, 0);
    EXPECT_TRUE(kvs::channelReadUp(channel));
    s.connect(0, nullptr);  // already connected: nothing happens
    EXPECT_EQ(s.channel(), channel);
    char buf[12];
    EXPECT_EQ(s.read(buf, 12, 0), 5);
    s.write("x", 1, 0);
    s.close();
    EXPECT_EQ(kvs::channelCount(), 0);
    p.join();
}

// Hosts are looked up by name: "localhost" reaches the peer, and a name that does not resolve
// fails in the form of every connection error.
TEST_F(Sockets, HostNamesResolveAndAnUnknownOneFails) {
    fake::peer p;
    p.run([](fake::peer& pp) { ::close(pp.accept()); });
    kvsocket s(p.port(), "localhost");
    s.connect(0, nullptr);
    EXPECT_TRUE(s.is_connected());
    s.close();
    p.join();

    kvsocket bad(1717, "no-such-host.invalid");
    try {
        bad.connect(0, nullptr);
        FAIL() << "connected to an unknown host";
    } catch (const kvorb_exception& e) {
        const std::string text = e.text();
        EXPECT_NE(text.find(": Communication Failure:connect(): : Host = no-such-host.invalid: Port = 1717"),
                  std::string::npos)
            << text;
    }
}

TEST_F(Sockets, HostTimedReadGivesUp) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        char b;
        fake::read_n(c, &b, 1, 2000);
    });
    kvsocket s(p.port(), "127.0.0.1");
    s.connect(0, nullptr);
    char buf[4];
    EXPECT_EQ(KvTimedReadBytes(s.channel(), buf, 4, 100, 0), KV_SOCK_TIMEOUT);
    try {
        s.read_for(buf, 4, 50);
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_EQ(std::string(e.text()),
                  "Connection timed out: Communication Failure:read(): : Host = 127.0.0.1: Port = " +
                      std::to_string(p.port()));
    }
    s.write("x", 1, 0);
    s.close();
    p.join();
}

// Writes of size bytes through the host's writer and directly, each on its own connection and
// thread, to a peer that reads nothing for wait; then it reads all. true for each that wrote.
std::pair<bool, bool> writeToALateReader(std::chrono::seconds wait) {
    const int size = 32 << 20;
    fake::peer p;
    p.run([wait](fake::peer& pp) {
        int a = pp.accept(), b = pp.accept();
        std::this_thread::sleep_for(wait);
        std::vector<char> sink(size);
        fake::read_n(a, sink.data(), sink.size(), 60000);
        fake::read_n(b, sink.data(), sink.size(), 60000);
    });
    kvsocket host(p.port(), "127.0.0.1"), direct(p.port(), "127.0.0.1");
    host.connect(0, nullptr);
    direct.connect(0, nullptr);
    const std::vector<char> data(size, 'x');
    auto writes = [&data](kvsocket& s, int how) {
        try {
            return s.write(data.data(), static_cast<int>(data.size()), how) == static_cast<int>(data.size());
        } catch (const kvorb_exception&) {
            return false;
        }
    };
    bool viaHost = false;
    std::thread t([&] { viaHost = writes(host, KVSOCKET_THROUGH_HOST); });
    const bool viaFd = writes(direct, KVSOCKET_DIRECT);
    t.join();
    host.close();
    direct.close();
    p.join();
    return {viaHost, viaFd};
}

// With the reply time-out set, a write to a peer that takes nothing gives up after it, both
// through the host's writer and directly.
TEST_F(Sockets, AWriteToAPeerThatTakesNothingGivesUpAfterTheReplyTimeOut) {
    kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, "1");
    const auto t = std::chrono::steady_clock::now();
    EXPECT_EQ(writeToALateReader(std::chrono::seconds(4)), std::make_pair(false, false));
    EXPECT_LT(std::chrono::steady_clock::now() - t, std::chrono::seconds(20));
}

int g_calls = 0;
void count_call(int channel) {
    g_calls++;
    char b[16];
    KvTimedReadBytes(channel, b, 1, 0, 0);
}
void throwing_call(int) {
    throw 1;
}

TEST_F(Sockets, EventLoopRunsReadCallbacks) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::write_all(c, {'a'});
        char b;
        fake::read_n(c, &b, 1, 2000);
        ::shutdown(c, SHUT_WR);  // end of file wakes the next callback
    });
    kvsocket s(p.port(), "127.0.0.1");
    s.connect(0, nullptr);
    g_calls = 0;
    s.register_me(count_call);
    EXPECT_EQ(KvSocketGetCallBackInfo(s.channel()), &s);
    EXPECT_TRUE(kvs::pollSocketsUntil([] { return g_calls == 1; }, 2000));
    s.unregister_me();
    EXPECT_FALSE(kvs::channelReadUp(s.channel()));
    EXPECT_EQ(kvs::pollSockets(10), 0);
    // A callback that throws is a fault the stand-in counts, never a crash.
    s.register_me(throwing_call);
    s.write("x", 1, 0);
    p.join();
    kvs::pollSocketsUntil([] { return kvs::callbackEscapes() > 0; }, 1000);
    EXPECT_EQ(kvs::callbackEscapes(), 1);
    s.close();
}

// Without the setting a write waits for a peer that reads late, however late: this one reads
// after 35 s. The suite is started first (cmake/kv.cmake).
TEST(SlowWrite, APeerThatReadsAfter35SecondsGetsEveryByte) {
    kvs::reset();
    EXPECT_EQ(writeToALateReader(std::chrono::seconds(35)), std::make_pair(true, true));
}

}  // namespace
