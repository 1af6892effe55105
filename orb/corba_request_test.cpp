// Requests against scripted peers: building and oneway, refused and silent connections, foreign,
// exception and bad replies, location forwards and deferred calls.
#include "corba_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "fake_peer.h"
#include "kvs_socket.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fixture for the tests here that use TEST_F. Each starts from a reset host with a known user name
// and a five-second reply time-out, so a call that gets no answer ends in a failure instead of
// hanging the suite. A test plays the caller on its own thread while a fake::peer runs a scripted
// server, and macro values made through the helpers are freed together at the end.
class Requests : public ::testing::Test {
protected:
    // The user name is fixed along with the time-out because the header length checked below (48)
    // is an exact number, and the machine's real login must not be able to disturb it. Tests that
    // need another time-out set the key again.
    void SetUp() override {
        kvs::reset();
        kvs::setUserName("ann");
        kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, "5");
    }
    // Runs after the test's local objects are gone. A request destroyed while still waiting must
    // therefore have left the deferred list by itself, or the last check finds it. The escape
    // count catches exceptions that got out of a callback into the host's loop, which no assertion
    // inside a test would see.
    void TearDown() override {
        for (auto v : vals) KvFreeData(v);
        EXPECT_EQ(kvs::callbackEscapes(), 0);
        EXPECT_EQ(kvorb_deferred_waiting(), 0);
    }
    DataPtr i(long n) { return keep(KvMakeIntData(n)); }
    DataPtr f(double d) { return keep(KvMakeFloatData(d)); }
    DataPtr s(const char* t) { return keep(KvMakeStrData(-1, t)); }
    // Registers the value for release in TearDown, so it can be passed straight into add_arg and
    // still outlives the requests made in the test. Do not free such a value in the test as well.
    DataPtr keep(DataPtr v) {
        vals.push_back(v);
        return v;
    }
    // The caller owns the result. The key is passed with its length because object keys are
    // binary. Declare the object before its requests: locals are destroyed in reverse order, and a
    // request holds a plain pointer to its target.
    static corba_object* object(unsigned short port, const std::string& key = std::string("\1\2\3", 3)) {
        return new corba_object(new ior(key.data(), static_cast<int>(key.size()), port, "127.0.0.1"));
    }
    std::vector<DataPtr> vals;
};

TEST_F(Requests, BuildingIdsAndGrowth) {
    std::unique_ptr<corba_object> obj(object(1717));
    // Ids count the process's requests from 1: each takes the count after it.
    const CORBA_ULong before = _reqId;
    // Created in two separate declarators, so a takes its id before b does: with a count of 10
    // beforehand, a gets 11 and b gets 12.
    std::unique_ptr<corba_request> a(obj->create_request("op")), b(obj->create_request("op"));
    EXPECT_EQ(a->request_id(), before + 1);
    EXPECT_EQ(b->request_id(), a->request_id() + 1);
    EXPECT_EQ(a->header_length(), 48);
    EXPECT_EQ(a->message_length(), 48);
    // 600 bytes of arguments: the send buffer grows in steps and keeps every byte.
    std::string big(560, 'x');
    // The string's length goes at 48 and its characters at 52. 560 characters and the terminating
    // NUL end at 613, and three bytes of padding bring the long to 616, a multiple of four. The
    // message ends at 620, which 512 bytes cannot hold and 640 can.
    a->add_arg(s(big.c_str()), tk_string);
    a->add_arg(i(0x01020304), tk_long);
    EXPECT_EQ(a->message_length(), 48 + 4 + 561 + 3 + 4);
    EXPECT_EQ(a->buffer_size(), 640);  // 384, 512, 640
    EXPECT_EQ(std::string(a->send_buffer() + 52, 560), big);
    // The bytes come out most significant first, whatever the machine's own order, which the
    // comparison with 1 2 3 4 fixes.
    EXPECT_EQ(std::memcmp(a->send_buffer() + 616, "\1\2\3\4", 4), 0);
    // A large argument takes the same steps at once: the smallest 256 + 128k that holds it.
    std::string huge(100000, 'y');
    b->add_arg(s(huge.c_str()), tk_string);
    EXPECT_EQ(b->message_length(), 48 + 4 + 100001);
    // The message needs 48 + 4 + 100001 = 100053 bytes. Less 256 that is 99797, or 779.7 steps of
    // 128; rounded up to 780 steps the size is 256 + 99840 = 100096. Growing in one go must give
    // the same figure as growing step by step, since buffer_size is visible to callers.
    EXPECT_EQ(b->buffer_size(), 100096);
    EXPECT_EQ(std::string(b->send_buffer() + 52, huge.size()), huge);
    // Kinds without a basic CDR kind are refused.
    try {
        // The throw has to come from add_arg. If it returns normally, ADD_FAILURE marks the test
        // as failed, a pattern used throughout these tests where the exception's text matters and
        // EXPECT_THROW would not show it.
        a->add_arg(i(1), tk_any);
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_STREQ(e.text(), "CDR Exception: Unknown CORBA type encountered.");
    }
    EXPECT_THROW(a->get_val(tk_TypeCode), kvorb_exception);
    EXPECT_THROW(a->get_val(tk_long), kvorb_exception);  // no reply yet
}

// Octet 20 is the response-expected flag: 12 bytes of GIOP header, 4 for an empty service context
// list and 4 for the request id come before it. A oneway call clears it, and the peer must not
// answer.
TEST_F(Requests, OnewayDiffersOnlyInOctetTwenty) {
    fake::peer p;
    std::vector<char> got;
    // The peer's script runs beside the test and writes to got by reference, so got may be read
    // only after join. The same holds for the other variables that scripts fill in.
    p.run([&](fake::peer& pp) { got = fake::read_message(pp.accept()); });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    r->add_arg(i(9), tk_long);
    // Copied before sending, because sending changes the buffer in place: the flag and the size
    // are patched there.
    std::vector<char> before(r->send_buffer(), r->send_buffer() + r->message_length());
    r->send_oneway();
    p.join();
    ASSERT_EQ(got.size(), before.size());
    EXPECT_EQ(got[20], 0);
    EXPECT_EQ(before[20], 1);
    got[20] = 1;
    // The four bytes at offset 8 hold the message size, which is not final while arguments can
    // still be added. Taking them from the received message and setting the flag back leaves the
    // rest to be compared byte for byte.
    std::memcpy(before.data() + 8, got.data() + 8, 4);  // the size, patched when sent
    EXPECT_EQ(got, before);
    EXPECT_EQ(r->reader(), nullptr);
}

TEST_F(Requests, RefusedConnectionText) {
    unsigned short port;
    {
        // Opening a peer and letting it go yields a port number that was just free and on which
        // nobody listens now, so the connect is refused at once instead of timing out.
        fake::peer closed;
        port = closed.port();
    }
    std::unique_ptr<corba_object> obj(object(port));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    try {
        r->invoke();
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_EQ(std::string(e.text()),
                  "Connection refused: Communication Failure:connect(): : Host = 127.0.0.1: Port = " +
                      std::to_string(port));
        EXPECT_EQ(e.code, 1u);
    }
}

// The peer keeps the connection open for 1.8 s after reading the request. The caller must give up
// after 1 s, and the limit of 1.6 s lies below the peer's 1.8 s, so an end of file from the peer
// cannot be mistaken for the time-out.
TEST_F(Requests, SilentServerTimesOut) {
    kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, "1");
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::read_message(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    auto t = Clock::now();
    try {
        r->invoke();
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_NE(std::string(e.text()).find("timed out: Communication Failure:read(): "), std::string::npos)
            << e.text();
    }
    EXPECT_LT(Clock::now() - t, std::chrono::milliseconds(1600));
    // A timed-out connection cannot be kept: the late reply could still arrive on it and would be
    // met by a later call.
    EXPECT_EQ(connectorList.number_of_elements(), 0);  // the connection went with the time-out
    p.join();
}

TEST_F(Requests, ForeignReplyIsNotTakenAsTheAnswer) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        auto m = fake::read_message(c);
        auto v = fake::parse_request(m);
        // The stray reply comes first and carries a different value, so the 2 read below proves
        // that invoke passed over it by its id and read on, rather than taking the first reply on
        // the connection.
        fake::write_all(c, fake::reply(v.id + 77, NO_EXCEPTION, [](cdr& w) { w.write_long(1); }));
        fake::write_all(c, fake::reply(v.id, NO_EXCEPTION, [](cdr& w) { w.write_long(2); }));
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    ASSERT_EQ(r->invoke(), 1);
    CORBA_Long v;
    *r >> v;
    EXPECT_EQ(v, 2);
    p.join();
}

TEST_F(Requests, ExceptionReplies) {
    struct Case {
        CORBA_ULong status;
        const char* id;
        bool minor;
        const char* text;
        // The minor code, which the exception carries as its code and also appends to the text
        // after the repository id. A user exception has no such field in its body, so its code is
        // 0.
        unsigned long code;
    } cases[] = {{SYSTEM_EXCEPTION, "IDL:Demo/Failure:1.0", true, "IDL:Demo/Failure:1.0 :3", 3},
                 {USER_EXCEPTION, "IDL:Demo/Empty:1.0", false, "IDL:Demo/Empty:1.0 :0", 0}};
    for (auto& c : cases) {
        fake::peer p;
        p.run([&](fake::peer& pp) {
            int fd = pp.accept();
            auto m = fake::read_message(fd);
            auto v = fake::parse_request(m);
            fake::write_all(fd, fake::reply(v.id, c.status, [&](cdr& w) {
                                w.write_string(c.id);
                                if (c.minor) {
                                    // A system exception's body goes on after the repository id
                                    // with the minor code and the completion status, in that
                                    // order. A user exception's body here ends with the id, and
                                    // nothing may be read beyond it.
                                    w.write_ulong(3);
                                    w.write_enum(1);
                                }
                            }));
        });
        std::unique_ptr<corba_object> obj(object(p.port()));
        std::unique_ptr<corba_request> r(obj->create_request("op"));
        try {
            r->invoke();
            ADD_FAILURE();
        } catch (const kvorb_exception& e) {
            EXPECT_STREQ(e.text(), c.text);
            EXPECT_EQ(e.code, c.code);
        }
        p.join();
    }
}

// The first three messages are refused on their twelve-byte header alone: wrong magic, a body size
// of about 2 GB, and a type that is not a reply. The last two are cut short, one after two of
// eight announced body bytes, the other inside the header.
TEST_F(Requests, BadRepliesAreRefused) {
    struct Case {
        std::vector<char> bytes;
        const char* text;
    } cases[] = {
        {{'G', 'I', 'O', 'Q', 1, 0, 0, 1, 0, 0, 0, 0},
         "Protocol Error: Received message not in IIOP format."},
        {{'G', 'I', 'O', 'P', 1, 0, 0, 1, 0x7f, 0x7f, 0x7f, 0x7f}, "Protocol Error: Message too large."},
        {{'G', 'I', 'O', 'P', 1, 0, 0, 0, 0, 0, 0, 0}, "Protocol Error: Incorrect message type received."},
        {{'G', 'I', 'O', 'P', 1, 0, 0, 1, 0, 0, 0, 8, 0, 0}, "Communication Error: in read"},
        {{'G', 'I', 'O', 'P'}, "Communication Error: in read"},
    };
    for (auto& c : cases) {
        fake::peer p;
        p.run([&](fake::peer& pp) {
            int fd = pp.accept();
            fake::read_message(fd);
            // Ending the sending side right after the bytes matters for the truncated messages.
            // Without it the caller would wait for the rest until the time-out and fail with
            // another text.
            fake::write_all(fd, c.bytes);
            ::shutdown(fd, SHUT_WR);
        });
        std::unique_ptr<corba_object> obj(object(p.port()));
        std::unique_ptr<corba_request> r(obj->create_request("op"));
        try {
            r->invoke();
            ADD_FAILURE() << c.text;
        } catch (const kvorb_exception& e) {
            EXPECT_STREQ(e.text(), c.text);
        }
        p.join();
        // After a bad message nothing tells where the next one begins, so the connection must be
        // dropped and not left for the next call.
        EXPECT_EQ(connectorList.number_of_elements(), 0);
    }
}

// Sending again is right here because the connection had already served a call and then went idle.
// Compare the tests with a fresh connection further down, where the same ending is reported as an
// error.
TEST_F(Requests, CloseConnectionMakesTheNextCallConnectAgainOnce) {
    fake::peer p;
    std::vector<CORBA_ULong> ids;
    p.run([&](fake::peer& pp) {
        int c1 = pp.accept();
        auto m = fake::read_message(c1);
        auto v = fake::parse_request(m);
        fake::write_all(c1, fake::reply(v.id, NO_EXCEPTION));
        // Idle: the server says it closes the connection.
        fake::write_all(c1, fake::message(5, nullptr));
        ::shutdown(c1, SHUT_WR);
        fake::read_message(c1, 1000);  // the next request may still arrive here; it is dropped
        int c2 = pp.accept();
        m = fake::read_message(c2);
        v = fake::parse_request(m);
        ids.push_back(v.id);
        fake::write_all(c2, fake::reply(v.id, NO_EXCEPTION, [](cdr& w) { w.write_long(5); }));
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> a(obj->create_request("op"));
    ASSERT_EQ(a->invoke(), 1);
    // Gives the close message time to arrive, so the second request meets a connection that the
    // server has already given up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::unique_ptr<corba_request> b(obj->create_request("op"));
    ASSERT_EQ(b->invoke(), 1);
    EXPECT_EQ(b->reader()->read_long(), 5);
    p.join();
    EXPECT_EQ(p.accepted, 2);
    ASSERT_EQ(ids.size(), 1u);
    // The repeated send keeps the request's id. Had it been sent as a new request, the id seen by
    // the server would no longer match b's.
    EXPECT_EQ(ids[0], b->request_id());
    // The old connection has left the list and the new one has taken its place.
    EXPECT_EQ(connectorList.number_of_elements(), 1);
}

// The server took the request and hung up without a word. It may have carried out the operation,
// so the call is not repeated: accepted stays at 1 and the caller gets the error.
TEST_F(Requests, EndOfFileOnAFreshConnectionIsAnError) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::read_message(c);
        ::shutdown(c, SHUT_RDWR);
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    try {
        r->invoke();
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_STREQ(e.text(), "Communication Error: in read");
    }
    p.join();
    EXPECT_EQ(p.accepted, 1);
}

// The arguments cannot simply be copied behind a new header, since CDR alignment counts from the
// start of the message. With key "k" the header ends at 48, the long lies at 48, then four bytes
// of padding, and the double at 56. With the five-byte key it ends at 52, the long lies at 52 and
// the double follows at 56 with no padding.
TEST_F(Requests, ForwardMarshalsTheArgumentsAgain) {
    fake::peer a, b;
    CORBA_ULong id_a = 0, id_b = 0;
    CORBA_Long got_long = 0;
    double got_double = 0;
    std::string key_b;
    const std::string long_key = "key-5";
    b.run([&](fake::peer& pp) {
        int c = pp.accept();
        auto m = fake::read_message(c);
        auto v = fake::parse_request(m);
        id_b = v.id;
        key_b = v.key;
        cdr r(m.data(), static_cast<int>(m.size()));
        // Reading starts at the arguments' offset in the whole message, not in a cut-out copy, so
        // that the double's alignment is reckoned as the sender reckoned it.
        r.init_reader(v.order, v.args_at);
        got_long = r.read_long();
        got_double = r.read_double();
        fake::write_all(c, fake::reply(v.id, NO_EXCEPTION, [](cdr& w) { w.write_long(99); }));
    });
    a.run([&](fake::peer& pp) {
        int c = pp.accept();
        auto m = fake::read_message(c);
        auto v = fake::parse_request(m);
        id_a = v.id;
        ior target(long_key.data(), static_cast<int>(long_key.size()), b.port(), "127.0.0.1");
        fake::write_all(c, fake::reply(v.id, LOCATION_FORWARD, [&](cdr& w) { target.writeIOR(&w); }));
    });
    std::unique_ptr<corba_object> obj(object(a.port(), "k"));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    r->add_arg(i(7), tk_long);
    r->add_arg(f(2.5), tk_double);
    int old_header = r->header_length();
    ASSERT_EQ(r->invoke(), 1);
    a.join();
    b.join();
    // A shift by a multiple of eight would keep all padding the same and a plain copy would pass
    // unnoticed. This guards the choice of the two keys.
    EXPECT_NE((r->header_length() - old_header) % 8, 0);  // the arguments had to move
    EXPECT_EQ(id_a, r->request_id());
    EXPECT_EQ(id_b, r->request_id());
    EXPECT_EQ(key_b, long_key);
    EXPECT_EQ(got_long, 7);
    EXPECT_EQ(got_double, 2.5);
    EXPECT_EQ(r->reader()->read_long(), 99);
    // The forward changes the object itself, so later calls go straight to the new target until
    // app_terminated restores the original one.
    EXPECT_EQ(obj->port(), b.port());
    obj->app_terminated();
    EXPECT_EQ(obj->port(), a.port());
}

// Three requests share one connection, and the replies are matched to them by id. The pauses are
// staged: the stray reply comes about 200 ms after the first two and the connection ends about 200
// ms later. The 300 ms of polling ends between the two, so the fourth request is sent while the
// connection is still up.
TEST_F(Requests, DeferredRepliesAndFailures) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        auto m1 = fake::read_message(c);
        auto m2 = fake::read_message(c);
        auto m3 = fake::read_message(c);
        auto v1 = fake::parse_request(m1), v2 = fake::parse_request(m2), v3 = fake::parse_request(m3);
        // Answered out of order; the third's reply arrives after it is gone.
        fake::write_all(c, fake::reply(v2.id, NO_EXCEPTION, [](cdr& w) { w.write_long(2); }));
        fake::write_all(c, fake::reply(v1.id, NO_EXCEPTION, [](cdr& w) { w.write_long(1); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fake::write_all(c, fake::reply(v3.id, NO_EXCEPTION, [](cdr& w) { w.write_long(3); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::shutdown(c, SHUT_RDWR);
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r1(obj->create_request("op")), r2(obj->create_request("op")),
        r3(obj->create_request("op"));
    r1->send_deferred();
    r2->send_deferred();
    r3->send_deferred();
    // The event loop has not run since the sends, so no reply can have been taken in yet, even if
    // one is already waiting on the socket.
    EXPECT_FALSE(r1->reply_ready());
    // Destroying a waiting request must take it off the deferred list. Otherwise the reply that
    // comes later would be delivered to freed memory.
    r3.reset();  // given up before its reply comes
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return r1->reply_ready() && r2->reply_ready(); }, 3000));
    EXPECT_EQ(r1->reader()->read_long(), 1);
    EXPECT_EQ(r2->reader()->read_long(), 2);
    EXPECT_EQ(kvorb_deferred_waiting(), 0);
    kvs::pollSocketsUntil([] { return false; }, 300);  // the stray reply is read and dropped

    // The connection ends while a deferred request waits: it fails, it does not hang.
    std::unique_ptr<corba_request> r4(obj->create_request("op"));
    r4->send_deferred();
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return r4->reply_ready(); }, 3000));
    EXPECT_THROW(r4->check_deferred(), kvorb_exception);
    p.join();
}

TEST_F(Requests, AGarbledMessageReadByTheEventLoopFailsTheDeferredRequest) {
    // Read by the connection's read callback, not by a waiting caller: nothing escapes into
    // the host's loop (the fixture counts escapes), the request fails and the connection goes.
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::read_message(c);
        fake::write_all(c, {'G', 'I', 'O', 'P', 1, 0, 0, 1, 0x7f, 0x7f, 0x7f, 0x7f});
        // Keeps the peer's end open for a while, so the failure comes from the oversized message
        // and not from an end of file.
        fake::read_message(c, 1000);
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> d(obj->create_request("op"));
    d->send_deferred();
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return d->reply_ready(); }, 3000));
    EXPECT_THROW(d->check_deferred(), kvorb_exception);
    EXPECT_EQ(connectorList.number_of_elements(), 0);
    p.join();
}

// The synchronous call is the one that reads the nonsense, but the connection is shared, so the
// deferred request loses its reply too. It must be failed at that moment: the event loop never
// runs in this test, and reply_ready is true straight away.
TEST_F(Requests, ABrokenConnectionFailsTheDeferredRequestsOnIt) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::read_message(c);
        fake::read_message(c);
        fake::write_all(c, {'n', 'o', 'n', 's', 'e', 'n', 's', 'e', 0, 0, 0, 0});
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> d(obj->create_request("op")), s(obj->create_request("op"));
    d->send_deferred();
    EXPECT_THROW(s->invoke(), kvorb_exception);
    EXPECT_TRUE(d->reply_ready());
    EXPECT_THROW(d->check_deferred(), kvorb_exception);
    p.join();
}

}  // namespace

// ---- deferred replies that fail after they were taken in ----

namespace {

// A peer that answers each request it reads on the connection with the reply reply_of
// makes for it, accepting a new connection whenever the old one ends.
void answer(fake::peer& p, int requests, const std::function<std::vector<char>(CORBA_ULong)>& reply_of) {
    int c = -1;
    for (int n = 0; n < requests; n++) {
        std::vector<char> m;
        // An empty result means that the old connection brought no further request within 300 ms,
        // so the next one is expected on a new connection. A failed accept or an empty first read
        // ends the script early, which keeps join from hanging when fewer requests come than
        // planned.
        if (c >= 0) m = fake::read_message(c, 300);
        if (m.empty()) {
            c = p.accept(3000);
            if (c < 0) return;
            m = fake::read_message(c);
            if (m.empty()) return;
        }
        fake::write_all(c, reply_of(fake::parse_request(m).id));
    }
}

// Turns the stored failure into text that can be compared. The fixed answer for a request without
// one lets a test check for success in the same way.
std::string failure_of(corba_request& r) {
    try {
        r.check_deferred();
    } catch (const kvorb_exception& e) {
        return e.text();
    }
    return "no failure";
}

}  // namespace

TEST_F(Requests, ADeferredReplyWhoseProcessingFailsFailsTheRequest) {
    // Each reply is taken in whole, then cannot be processed: the request fails with what
    // went wrong and no result is read from the bytes behind the header.
    fake::peer bad_id, loop;
    bad_id.run([](fake::peer& p) {
        answer(p, 1, [](CORBA_ULong id) {
            return fake::reply(id, SYSTEM_EXCEPTION, [](cdr& w) {
                // Far beyond what the message holds. In 32 bits, adding this length to an offset
                // of 32 wraps round to 16, so a check on the sum alone would let it pass; the read
                // must still be refused.
                w.write_ulong(0xfffffff0u);  // the repository id's length
                w.write_long(1229212730);
            });
        });
    });
    loop.run([&](fake::peer& p) {
        ior self(std::string("\1\2\3", 3).data(), 3, loop.port(), "127.0.0.1");
        // Enough for the first send and eight forwards. Each answer points back to this same peer,
        // so only the request's own limit on forwards ends the chain.
        answer(p, 9, [&](CORBA_ULong id) {
            return fake::reply(id, LOCATION_FORWARD, [&](cdr& w) {
                self.writeIOR(&w);
                w.write_long(21);
            });
        });
    });
    struct Case {
        fake::peer* peer;
        const char* text;
    } cases[] = {{&bad_id, "CDR Exception: Read past the end of the buffer."},
                 {&loop, "Protocol Error: Too many forwards."}};
    for (auto& c : cases) {
        std::unique_ptr<corba_object> obj(object(c.peer->port()));
        std::unique_ptr<corba_request> r(obj->create_request("op"));
        r->send_deferred();
        ASSERT_TRUE(kvs::pollSocketsUntil([&] { return r->reply_ready(); }, 5000)) << c.text;
        EXPECT_EQ(failure_of(*r), c.text);
        // The long written behind each reply's header would look like a result. With the reader
        // gone, get_val throws instead of handing out those bytes.
        EXPECT_EQ(r->reader(), nullptr);
        EXPECT_THROW(r->get_val(tk_long), kvorb_exception);
        c.peer->join();
    }
}

TEST_F(Requests, ADeferredRequestForwardedToANowhereFailsWithTheConnectError) {
    // The forward lets go of the connection whose read callback is running; it stays alive
    // until the callback returns (the sanitizer catches a use after free).
    unsigned short nowhere;
    {
        fake::peer closed;
        nowhere = closed.port();
    }
    fake::peer p;
    p.run([&](fake::peer& pp) {
        ior there(std::string("k").data(), 1, nowhere, "127.0.0.1");
        answer(pp, 1, [&](CORBA_ULong id) {
            return fake::reply(id, LOCATION_FORWARD, [&](cdr& w) { there.writeIOR(&w); });
        });
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    r->send_deferred();
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return r->reply_ready(); }, 5000));
    // The connect fails inside the read callback, where no caller could catch it. The error is
    // stored in the request and has the same text as a refused synchronous call.
    EXPECT_EQ(failure_of(*r),
              "Connection refused: Communication Failure:connect(): : Host = 127.0.0.1: Port = " +
                  std::to_string(nowhere));
    // The first connection went with the forward; the object keeps the one it tried.
    ASSERT_EQ(connectorList.number_of_elements(), 1);
    EXPECT_EQ(static_cast<kvsocket*>(connectorList.element(0))->port(), nowhere);
    p.join();
}

// A silent connection gives the event loop nothing to read, so polling alone would never notice
// the time-out. It is reply_ready that compares the clock with the due time, which is why it is
// called in the polling condition.
TEST_F(Requests, ADeferredCallToASilentPeerFailsAtFetchAfterTheTimeOut) {
    kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, "1");
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        fake::read_message(c);
        fake::read_message(c, 2500);  // never answers; waits for the end
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    auto t = Clock::now();
    r->send_deferred();
    kvs::pollSocketsUntil([] { return false; }, 600);
    EXPECT_FALSE(r->reply_ready());  // within the time-out it is still on its way
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return r->reply_ready(); }, 3000));
    EXPECT_GE(Clock::now() - t, std::chrono::milliseconds(1000));
    EXPECT_LT(Clock::now() - t, std::chrono::milliseconds(2000));
    EXPECT_EQ(failure_of(*r),
              "Connection timed out: Communication Failure:read(): : Host = 127.0.0.1: Port = " +
                  std::to_string(p.port()));
    EXPECT_EQ(kvorb_deferred_waiting(), 0);
    obj.reset();
    p.join();
}

TEST_F(Requests, AReplyArrivingInPartsNeverHoldsTheEventLoop) {
    // The three parts go out at about 0, 700 and 1400 ms, so the whole reply fits well within
    // three seconds.
    kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, "3");
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        auto m = fake::read_message(c);
        auto whole = fake::reply(fake::parse_request(m).id, NO_EXCEPTION, [](cdr& w) { w.write_long(77); });
        // Five bytes of the header, then the rest of the header and half the body, then the rest.
        for (auto [from, to] : {std::pair<size_t, size_t>{0, 5}, {5, 18}, {18, whole.size()}}) {
            fake::write_all(c, std::vector<char>(whole.begin() + static_cast<long>(from),
                                                 whole.begin() + static_cast<long>(to)));
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
        }
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> r(obj->create_request("op"));
    r->send_deferred();
    // Each round of the event loop waits at most 20 ms for something to read, and then
    // reads only what has come.
    auto longest = Clock::duration::zero();
    auto until = Clock::now() + std::chrono::seconds(5);
    while (!r->reply_ready() && Clock::now() < until) {
        auto t = Clock::now();
        kvs::pollSockets(20);
        // Keeps the slowest round. A callback that stayed to wait for the next part would take
        // nearly 700 ms; one that returns at once stays near 20 ms, and the limit of 400 ms lies
        // between the two.
        longest = std::max(longest, Clock::now() - t);
    }
    ASSERT_TRUE(r->reply_ready());
    EXPECT_LT(longest, std::chrono::milliseconds(400));  // the parts come 700 ms apart
    EXPECT_EQ(failure_of(*r), "no failure");
    EXPECT_EQ(r->reader()->read_long(), 77);
    p.join();
}

// The bytes already taken in belong to the connection's stream, not to whoever read them. If
// get_result began a new message at the eighth byte, it would take the middle of a header for its
// start.
TEST_F(Requests, ASynchronousCallReadsOnFromAPartTheEventLoopTookIn) {
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        auto md = fake::read_message(c);
        auto ms = fake::read_message(c);
        auto d = fake::reply(fake::parse_request(md).id, NO_EXCEPTION, [](cdr& w) { w.write_long(1); });
        auto s = fake::reply(fake::parse_request(ms).id, NO_EXCEPTION, [](cdr& w) { w.write_long(2); });
        fake::write_all(c, std::vector<char>(d.begin(), d.begin() + 7));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        std::vector<char> rest(d.begin() + 7, d.end());
        // The rest of the first reply and the whole second one arrive in a single write, so the
        // reader must also stop at the message boundary and keep what follows.
        rest.insert(rest.end(), s.begin(), s.end());
        fake::write_all(c, rest);
    });
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> d(obj->create_request("op")), s(obj->create_request("op"));
    d->send_deferred();
    // Sends without waiting, which invoke would not do. That leaves room to run the event loop
    // between the send and get_result.
    s->on_wire();
    kvs::pollSocketsUntil([] { return false; }, 200);  // the first seven bytes are taken in
    EXPECT_FALSE(d->reply_ready());
    ASSERT_EQ(s->get_result(), 1);
    EXPECT_EQ(s->reader()->read_long(), 2);
    // Ready without another round of the event loop: while waiting for its own reply, the
    // synchronous call handed this one to the request it belongs to.
    ASSERT_TRUE(d->reply_ready());
    EXPECT_EQ(d->reader()->read_long(), 1);
    p.join();
}

TEST_F(Requests, CloseConnectionFromTheServerIsAnIncorrectMessageType) {
    // On a fresh connection a synchronous call is not sent again; a deferred one fails.
    fake::peer p;
    p.run([](fake::peer& pp) {
        // Each failure costs the connection, so the second call has to connect anew. Two accepts
        // for two calls also show that neither request was sent twice.
        for (int n = 0; n < 2; n++) {
            int c = pp.accept();
            fake::read_message(c);
            fake::write_all(c, fake::message(5, nullptr));
            ::shutdown(c, SHUT_WR);
        }
    });
    const char* text = "Protocol Error: Incorrect message type received.";
    std::unique_ptr<corba_object> obj(object(p.port()));
    std::unique_ptr<corba_request> s(obj->create_request("op"));
    try {
        s->invoke();
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_STREQ(e.text(), text);
    }
    std::unique_ptr<corba_request> d(obj->create_request("op"));
    d->send_deferred();
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return d->reply_ready(); }, 3000));
    EXPECT_EQ(failure_of(*d), text);
    p.join();
    EXPECT_EQ(p.accepted, 2);
}

// The setting is in seconds and the result in milliseconds, with -1 for no limit. Values that are
// not a positive number give no limit, and large ones are cut to a day: 86400 s is 86400000 ms,
// which fits an int, whereas 999999999 s would overflow it once multiplied by 1000.
TEST_F(Requests, TheReplyTimeOutIsTheSettingsAndWithoutItThereIsNone) {
    struct {
        const char* value;
        int ms;
    } cases[] = {{nullptr, -1},
                 {"", -1},
                 {"0", -1},
                 {"-3", -1},
                 {"abc", -1},
                 {"5", 5000},
                 {"86400", 86400000},
                 {"999999999", 86400000},
                 {"99999999999999999999", 86400000}};
    for (const auto& c : cases) {
        // Clears the fixture's own setting and the previous case's value, so the unset case is
        // really unset.
        kvs::reset();
        if (c.value) kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, c.value);
        EXPECT_EQ(kvorb_reply_timeout_ms(), c.ms) << (c.value ? c.value : "unset");
    }
}

TEST_F(Requests, WithoutATimeOutTheConnectionsEndStillEndsTheWait) {
    // End of file, a CloseConnection and a reset each end a wait that has no time limit.
    struct {
        const char* name;
        std::function<void(int)> end;
        const char* text;
    } cases[] = {
        {"end of file", [](int c) { ::shutdown(c, SHUT_RDWR); }, "Communication Error: in read"},
        {"CloseConnection",
         [](int c) {
             fake::write_all(c, fake::message(5, nullptr));
             ::shutdown(c, SHUT_WR);
         },
         "Protocol Error: Incorrect message type received."},
        {"reset",
         [](int c) {
             linger l{1, 0};  // a close with no linger time resets the connection
             ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
             ::close(c);
         },
         "Communication Failure:read(): "},
    };
    for (const auto& c : cases) {
        // Removes the fixture's five-second time-out. What ends the wait below can then only be
        // the connection.
        kvs::reset();
        fake::peer p;
        p.run([&](fake::peer& pp) {
            int fd = pp.accept();
            fake::read_message(fd);
            // Lets the caller settle into its wait first, so the end of the connection has to wake
            // it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            c.end(fd);
        });
        std::unique_ptr<corba_object> obj(object(p.port()));
        std::unique_ptr<corba_request> r(obj->create_request("op"));
        auto t = Clock::now();
        try {
            r->invoke();
            ADD_FAILURE() << c.name;
        } catch (const kvorb_exception& e) {
            // Only a part is compared, because the text of a reset starts with the system's own
            // wording for the error.
            EXPECT_NE(std::string(e.text()).find(c.text), std::string::npos) << c.name << ": " << e.text();
        }
        EXPECT_LT(Clock::now() - t, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(connectorList.number_of_elements(), 0) << c.name;
        p.join();
    }
}

// A correct server that takes longer than any time-out a caller might have guessed: without
// the setting, its reply is waited for. Takes 35 s; the suite is started first (cmake/kv.cmake).
TEST(SlowReply, AServerThatAnswersAfter35SecondsIsAnswered) {
    // This test does not use the fixture, so no time-out is set after the reset and the object is
    // built by hand below.
    kvs::reset();
    fake::peer p;
    p.run([](fake::peer& pp) {
        int c = pp.accept();
        auto m = fake::read_message(c);
        auto v = fake::parse_request(m);
        std::this_thread::sleep_for(std::chrono::seconds(35));
        fake::write_all(c, fake::reply(v.id, NO_EXCEPTION, [](cdr& w) { w.write_long(42); }));
    });
    std::unique_ptr<corba_object> obj(new corba_object(new ior("\1\2\3", 3, p.port(), "127.0.0.1")));
    std::unique_ptr<corba_request> r(obj->create_request("slow"));
    auto t = Clock::now();
    ASSERT_EQ(r->invoke(), 1);
    // Shows that the result really came from the late reply and that nothing cut the wait short.
    EXPECT_GE(Clock::now() - t, std::chrono::seconds(35));
    EXPECT_EQ(r->reader()->read_long(), 42);
    p.join();
}
