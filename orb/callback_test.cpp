// The callback server: listener, object keys and serving incoming calls to the host's macro
// objects, driven by raw GIOP clients in the test's own thread.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>

#include "callback.h"
#include "corba_request.h"
#include "fake_peer.h"
#include "kvs_builder.h"
#include "kvs_socket.h"
#include "kvstandin.h"

namespace {

class Callbacks : public ::testing::Test {
protected:
    void SetUp() override { kvs::reset(); }
    void TearDown() override {
        for (int c : clients) ::close(c);
        EXPECT_EQ(kvs::callbackEscapes(), 0);
    }
    int client(unsigned short port) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        clients.push_back(s);
        return s;
    }
    static std::vector<char> request(CORBA_ULong id, bool response, const std::string& key, const char* op,
                                     CORBA_Long arg = 0) {
        return fake::message(0, [&](cdr& w) {
            w.write_ulong(0);
            w.write_ulong(id);
            w.write_boolean(response);
            w.write_ulong(static_cast<CORBA_ULong>(key.size()));
            w.write_octets(key.data(), static_cast<int>(key.size()));
            w.write_string(op);
            w.write_ulong(0);  // empty principal
            w.write_long(arg);
        });
    }
    // Runs the event loop until the client has a message (or the time runs out).
    std::vector<char> answer(int fd, int ms = 2000) {
        std::vector<char> got;
        kvs::pollSocketsUntil(
            [&] {
                pollfd p{fd, POLLIN, 0};
                return ::poll(&p, 1, 0) > 0;
            },
            ms);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) got = fake::read_message(fd, 500);
        return got;
    }
    static std::string key(int dex, int uid) {
        std::string k(15, '\0');
        cdr w(k.data(), 15);
        w.init_writer(0, 0);
        w.write_long(dex);
        w.write_long(uid);
        return k;
    }
    std::vector<int> clients;
};

struct reply_view {
    CORBA_ULong id, status;
    std::string exception;
};
reply_view parse_reply(std::vector<char>& m) {
    cdr r(m.data(), static_cast<int>(m.size()));
    r.init_reader(m[6], 12);
    msgreply q(m.data(), &r);
    q.read_header(&r);
    reply_view v{q.request_id(), q.reply_status(), {}};
    if (v.status == SYSTEM_EXCEPTION) v.exception = r.read_string_s();
    return v;
}

TEST_F(Callbacks, ObjectsShareOneListenerOnLoopback) {
    auto a = std::make_unique<corba_object>(5, 7, nullptr);
    auto b = std::make_unique<corba_object>(6, 8, nullptr);
    ASSERT_NE(CallbackSock, nullptr);
    EXPECT_EQ(CallbackSock->references(), 2);
    EXPECT_EQ(a->port(), b->port());
    EXPECT_EQ(a->port(), CallbackPort);
    EXPECT_STREQ(a->host(), "127.0.0.1");
    EXPECT_STREQ(a->_get_ior()->typeId(), "IDL:kv_call_back:1.0");
    ASSERT_EQ(a->objectKeyLen(), 15u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a->objectKey()), 15), key(5, 7));
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(CallbackSock->socket_fd(), reinterpret_cast<sockaddr*>(&bound), &len);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), INADDR_LOOPBACK);
    a.reset();
    EXPECT_EQ(CallbackSock->references(), 1);
    b.reset();
    EXPECT_EQ(CallbackSock, nullptr);
    EXPECT_EQ(CallbackPort, 0);
    EXPECT_EQ(connectorList.number_of_elements(), 0);
    // The next callback object opens a new listener.
    corba_object c(1, 1, nullptr);
    EXPECT_NE(CallbackSock, nullptr);
    EXPECT_NE(CallbackPort, 0);
}

TEST_F(Callbacks, IncomingRequestsReachTheHostAndAreAnswered) {
    kvs::registerMacroObject(5, 7);
    corba_object obj(5, 7, nullptr);
    int c = client(CallbackPort);
    fake::write_all(c, request(11, true, key(5, 7), "ping", 42));
    auto m = answer(c);
    ASSERT_FALSE(m.empty());
    auto r = parse_reply(m);
    EXPECT_EQ(r.id, 11u);
    EXPECT_EQ(r.status, static_cast<CORBA_ULong>(NO_EXCEPTION));
    ASSERT_EQ(kvs::methodCalls().size(), 1u);
    const auto& call = kvs::methodCalls()[0];
    EXPECT_EQ(call.dex, 5);
    EXPECT_EQ(call.uid, 7);
    EXPECT_EQ(call.op, "ping");
    // The operation's name alone: its argument (42) is not decoded or passed on.
    EXPECT_FALSE(call.hasArgs);
    ASSERT_NE(obj.recvr_list(), nullptr);
    EXPECT_EQ(obj.recvr_list()->number_of_elements(), 1);

    // A oneway call is served and gets no reply; the next request on the same connection is
    // read by the connection's own callback.
    fake::write_all(c, request(12, false, key(5, 7), "tick"));
    fake::write_all(c, request(13, true, key(5, 7), "_is_a"));
    m = answer(c);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(parse_reply(m).id, 13u);
    ASSERT_EQ(kvs::methodCalls().size(), 2u);
    EXPECT_EQ(kvs::methodCalls()[1].op, "tick");
    EXPECT_EQ(obj.recvr_list()->number_of_elements(), 1);
}

// Every accepted connection is served by its own read callback from the accept on. The
// receiver list notes a connection by this machine's address and the calling peer's port, so
// two peers on different hosts that call from the same port are noted once; both are served.
TEST_F(Callbacks, PeersOnTwoHostsCallingFromOnePortAreBothServed) {
    kvs::registerMacroObject(5, 7);
    corba_object obj(5, 7, nullptr);
    auto from = [&](const char* address, unsigned short port) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        inet_pton(AF_INET, address, &own.sin_addr);
        own.sin_port = htons(port);
        EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&own), sizeof own), 0) << address;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(CallbackPort);
        EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to), 0) << address;
        clients.push_back(s);
        return s;
    };
    int a = from("127.0.0.1", 0);
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(a, reinterpret_cast<sockaddr*>(&bound), &len);
    int b = from("127.0.0.2", ntohs(bound.sin_port));
    CORBA_ULong id = 20;
    for (int round = 0; round < 2; ++round)
        for (int c : {a, b}) {
            fake::write_all(c, request(id, true, key(5, 7), "ping"));
            auto m = answer(c);
            ASSERT_FALSE(m.empty()) << "round " << round;
            EXPECT_EQ(parse_reply(m).id, id++);
        }
    EXPECT_EQ(kvs::methodCalls().size(), 4u);
    ASSERT_NE(obj.recvr_list(), nullptr);
    EXPECT_EQ(obj.recvr_list()->number_of_elements(), 1);
}

TEST_F(Callbacks, UnknownObjectsAndFailingMethodsGetExceptions) {
    kvs::registerMacroObject(5, 7);
    corba_object obj(5, 7, nullptr);
    corba_object other(9, 9, nullptr);  // the builder does not know it
    struct Case {
        std::string key;
        bool raises;
        const char* exception;
        size_t calls;
    } cases[] = {
        {std::string("\0\0\0\5", 4), false, "IDL:omg.org/CORBA/OBJECT_NOT_EXIST:1.0", 0},     // short key
        {key(5, 7).substr(0, 14) + "x", false, "IDL:omg.org/CORBA/OBJECT_NOT_EXIST:1.0", 0},  // bad tail
        {key(3, 3), false, "IDL:omg.org/CORBA/OBJECT_NOT_EXIST:1.0", 0},  // no such callback object
        {key(9, 9), false, "IDL:omg.org/CORBA/OBJECT_NOT_EXIST:1.0", 1},  // the host has none
        {key(5, 7), true, "IDL:omg.org/CORBA/UNKNOWN:1.0", 1},            // the method raises
    };
    for (auto& cs : cases) {
        size_t before = kvs::methodCalls().size();
        kvs::setMethodRaises(cs.raises);
        int c = client(CallbackPort);
        fake::write_all(c, request(21, true, cs.key, "go"));
        auto m = answer(c);
        ASSERT_FALSE(m.empty());
        auto r = parse_reply(m);
        EXPECT_EQ(r.status, static_cast<CORBA_ULong>(SYSTEM_EXCEPTION));
        EXPECT_EQ(r.exception, cs.exception);
        EXPECT_EQ(kvs::methodCalls().size() - before, cs.calls);
    }
    kvs::setMethodRaises(false);
}

TEST_F(Callbacks, BadMessagesCloseTheConnectionAndNothingEscapes) {
    corba_object obj(5, 7, nullptr);
    struct Case {
        std::vector<char> bytes;
        const char* error;
    } cases[] = {
        {fake::reply(1, NO_EXCEPTION), "Protocol Error: Incorrect message type received."},
        {{'G', 'I', 'O', 'X', 1, 0, 0, 0, 0, 0, 0, 0},
         "Protocol Error: Received message not in IIOP format."},
        {{'G', 'I', 'O', 'P', 1, 0, 0, 0, 0, 0x20, 0, 0}, "Protocol Error: Message too large."},
    };
    for (auto& cs : cases) {
        int c = client(CallbackPort);
        fake::write_all(c, cs.bytes);
        kvs::pollSocketsUntil([&] { return std::string(kvorb_last_callback_error()) == cs.error; }, 2000);
        EXPECT_STREQ(kvorb_last_callback_error(), cs.error);
        char byte;
        pollfd p{c, POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 1000), 0);
        EXPECT_LE(::recv(c, &byte, 1, 0), 0);  // closed (or reset) by the server
        kvorb_report_callback_error("");
    }
    // Only the listener is left open.
    EXPECT_EQ(connectorList.number_of_elements(), 1);
}

TEST_F(Callbacks, SlowPeerIsReadIncrementally) {
    kvs::registerMacroObject(5, 7);
    corba_object obj(5, 7, nullptr);
    int c = client(CallbackPort);
    auto msg = request(31, true, key(5, 7), "slow");
    for (size_t k = 0; k < msg.size(); k++) {
        ::send(c, &msg[k], 1, 0);
        auto t = std::chrono::steady_clock::now();
        kvs::pollSockets(50);
        // The host's loop is never held waiting for the rest.
        EXPECT_LT(std::chrono::steady_clock::now() - t, std::chrono::milliseconds(200));
        if (k + 1 < msg.size()) {
            EXPECT_TRUE(kvs::methodCalls().empty());
        }
    }
    auto m = answer(c);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(parse_reply(m).id, 31u);
    EXPECT_EQ(kvs::methodCalls().size(), 1u);
}

TEST_F(Callbacks, ListenerTakesTheHostsPortAndAddressSetting) {
    unsigned short port;
    {
        fake::peer probe;  // a port that is free once the probe is gone
        port = probe.port();
    }
    kvs::setChosenPort(port);
    kvs::setProfileStr(KVORB_CALLBACK_ADDRESS_KEY, "0.0.0.0");
    corba_object obj(5, 7, nullptr);
    EXPECT_EQ(CallbackPort, port);
    EXPECT_EQ(obj.port(), port);
    // Bound to every address, the reference names this machine's address.
    EXPECT_EQ(std::string(obj.host()), ior::getMyIPAddress());
}

TEST_F(Callbacks, AnAddressTheSettingNamesIsBoundAndNamedInTheReferences) {
    kvs::setProfileStr(KVORB_CALLBACK_ADDRESS_KEY, "127.0.0.2");
    corba_object obj(5, 7, nullptr);
    ASSERT_NE(CallbackSock, nullptr);
    EXPECT_STREQ(obj.host(), "127.0.0.2");
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(CallbackSock->socket_fd(), reinterpret_cast<sockaddr*>(&bound), &len);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), INADDR_LOOPBACK + 1);
}

TEST_F(Callbacks, ListenerFailureAbortsTheMacro) {
    kvs::setProfileStr(KVORB_CALLBACK_ADDRESS_KEY, "not-an-address");
    try {
        corba_object obj(5, 7, nullptr);
        ADD_FAILURE();
    } catch (const kvs::OrnAbort& a) {
        EXPECT_EQ(a.code, 99);
        EXPECT_NE(a.text.find("Bind Error: Host = "), std::string::npos) << a.text;
        EXPECT_EQ(a.text.substr(a.text.size() - 10), ": Port = 0");
    }
    EXPECT_EQ(CallbackSock, nullptr);
}

}  // namespace

namespace {

TEST_F(Callbacks, AMethodThatEndsTheLastCallbackObjectClosesTheServerSafely) {
    // The method takes the callback server and the calling connection down while that
    // connection's read callback runs: nothing is used after it is gone and the caller sees
    // the connection end. Served by the listener (first request) or by the connection's own
    // callback (a later one).
    for (int first_ok : {0, 1}) {
        kvs::reset();
        kvs::registerMacroObject(5, 7);
        auto* obj = new corba_object(5, 7, nullptr);
        int c = client(CallbackPort);
        if (first_ok) {
            fake::write_all(c, request(1, true, key(5, 7), "ping"));
            ASSERT_FALSE(answer(c).empty());
        }
        kvs::setMethodBody([&] {
            delete obj;
            obj = nullptr;
        });
        fake::write_all(c, request(2, true, key(5, 7), "quit"));
        kvs::pollSocketsUntil([&] { return obj == nullptr; }, 2000);
        kvs::setMethodBody(nullptr);
        ASSERT_EQ(obj, nullptr);
        EXPECT_EQ(CallbackReq, nullptr);
        EXPECT_EQ(CallbackSock, nullptr);
        EXPECT_EQ(connectorList.number_of_elements(), 0);
        EXPECT_TRUE(fake::read_message(c, 1000).empty());  // no reply: the connection ended
    }
}

}  // namespace
