// Sockets: ports, hosts and shared connections, connecting once, short and timed reads, and the
// event loop's read callbacks.
#include "iiopsocket.h"

#include <gtest/gtest.h>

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

}  // namespace
