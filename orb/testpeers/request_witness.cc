// Requests checked against omniORB: its naming service, omniMapper's LOCATION_FORWARD and
// the tests' own Echo server, all on 127.0.0.1, started and stopped by the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "corba_object.h"
#include "corba_request.h"
#include "kvs_builder.h"
#include "kvs_socket.h"
#include "kvstandin.h"
#include "peer_process.h"
#include "peer_support.h"

namespace {

using Clock = std::chrono::steady_clock;

long ms_since(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

const char* const kNamingContext = "IDL:omg.org/CosNaming/NamingContext:1.0";

// Owns the data made for request arguments and frees it at the end of the scope. The tests declare
// it ahead of their requests, so it is destroyed after them and the arguments outlive the requests
// that were given them.
struct values {
    std::vector<DataPtr> v;
    ~values() {
        for (auto p : v) KvFreeData(p);
    }
    DataPtr i(long n) { return keep(KvMakeIntData(n)); }
    DataPtr f(double d) { return keep(KvMakeFloatData(d)); }
    DataPtr s(const char* t) { return keep(KvMakeStrData(-1, t)); }
    // Also takes over data made elsewhere, such as the result of get_val() in the add case, so
    // that it is freed with the rest.
    DataPtr keep(DataPtr p) {
        v.push_back(p);
        return p;
    }
};

// The tests share one omniNames and one Echo server, started once for the suite. State inside
// those servers therefore carries over from test to test (bound names, the note() sum, the last
// callback outcome), while SetUp() resets the client side each time.
class Peers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        names = new peer::naming_service;
        // A failed ASSERT returns from this function at once. The server pointer is then still
        // null, which the delete in TearDownTestSuite() accepts.
        ASSERT_TRUE(names->start()) << "omniNames did not start";
        server_dir = peer::temp_dir("echo");
        server = new peer::process;
        std::string file = server_dir + "/echo.ior";
        // One server thread a connection: omniORB would otherwise answer requests sent on
        // one connection in any order, and the hand-over cases below need them in order.
        ASSERT_TRUE(server->start({KVTEST_SERVER, file, "-ORBendPoint", "giop:tcp:127.0.0.1:",
                                   "-ORBmaxServerThreadPerConnection", "1"},
                                  server_dir + "/log.txt"));
        // start() reports no more than a successful fork, so the reference file is what tells that
        // the server is up; the wait for it ends after ten seconds.
        echo_ref = peer::read_reference(file, 10000);
        ASSERT_FALSE(echo_ref.empty()) << "the test server wrote no reference";
        // genior builds a reference from type, host, port and key without calling the service. Its
        // output ends in a newline, which trim() takes off.
        names_ref = peer::trim(peer::run("genior " + std::string(kNamingContext) + " 127.0.0.1 " +
                                         std::to_string(names->port) + " NameService"));
    }
    static void TearDownTestSuite() {
        // Deleting the process object stops the server, so its log and reference file are no
        // longer in use when the directory is removed below.
        delete server;
        server = nullptr;
        delete names;
        names = nullptr;
        std::system(("rm -rf '" + server_dir + "'").c_str());
    }
    void SetUp() override {
        kvs::reset();
        kvs::setProfileStr(KVORB_REPLY_TIMEOUT_KEY, "10");
    }
    void TearDown() override {
        EXPECT_EQ(kvs::callbackEscapes(), 0);
        // The locals of the test body are already destroyed here, so a connector still in the list
        // was kept by something other than the test's own objects.
        EXPECT_EQ(connectorList.number_of_elements(), 0) << "a connection outlived its objects";
    }

    // A member because it reads the protected references of the fixture, and void because the
    // ASSERT macros return without a value.
    void bind_resolve_list();

    static peer::naming_service* names;
    static peer::process* server;
    static std::string server_dir, echo_ref, names_ref;
};
peer::naming_service* Peers::names = nullptr;
peer::process* Peers::server = nullptr;
std::string Peers::server_dir, Peers::echo_ref, Peers::names_ref;

// One synchronous call without arguments that answers a boolean.
int ask_boolean(corba_object& obj, const char* op, const char* arg = nullptr) {
    values v;
    std::unique_ptr<corba_request> r(obj.create_request(op));
    // A null arg sends the request with no arguments at all, as _non_existent needs; _is_a passes
    // the repository id to ask about.
    if (arg) r->add_arg(v.s(arg), tk_string);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(r->invoke(), 1);
    return r->reader()->read_boolean();
}

TEST_F(Peers, NamingContextObjectOperations) {
    corba_object ns(names_ref.c_str());
    EXPECT_EQ(ask_boolean(ns, "_non_existent"), 0);
    EXPECT_EQ(ask_boolean(ns, "_is_a", kNamingContext), 1);
    EXPECT_EQ(ask_boolean(ns, "_is_a", "IDL:KvTest/Echo:1.0"), 0);
    std::unique_ptr<corba_request> r(ns.create_request("_interface"));
    try {
        r->invoke();
        ADD_FAILURE() << "no exception";
    } catch (const kvorb_exception& e) {
        // Just the start of the text is compared, so the details after the colon may vary.
        EXPECT_EQ(std::string(e.text()).rfind("IDL:omg.org/CORBA/INTF_REPOS:1.0 :", 0), 0u) << e.text();
    }
}

// A CosNaming name travels as a sequence length followed by an id and a kind string for each
// component. Added in this order, the three arguments spell a name of one component.
void add_name(corba_request& r, values& v, const char* id) {
    r.add_arg(v.i(1), tk_ulong);  // one name component
    r.add_arg(v.s(id), tk_string);
    r.add_arg(v.s(""), tk_string);
}

TEST_F(Peers, NamingBindResolveAndList) {
    try {
        // The steps sit in a function of their own so that a remote exception from one of them
        // fails the test with its text.
        bind_resolve_list();
    } catch (const kvorb_exception& e) {
        FAIL() << e.text();
    }
}

void Peers::bind_resolve_list() {
    values v;
    corba_object ns(names_ref.c_str());
    corba_object echo(echo_ref.c_str());
    // The process id and the request counter keep the name from being taken already, which bind
    // would answer with an exception.
    std::string name = "kvtest-" + std::to_string(getpid()) + "-" + std::to_string(_reqId);
    {
        std::unique_ptr<corba_request> r(ns.create_request("bind"));
        add_name(*r, v, name.c_str());
        r->add_objref(&echo);
        EXPECT_EQ(r->invoke(), 1);
    }
    {
        std::unique_ptr<corba_request> r(ns.create_request("resolve"));
        add_name(*r, v, name.c_str());
        ASSERT_EQ(r->invoke(), 1);
        // The caller owns the ior that object_reference() returns. It is compared by host, port
        // and key, the parts that decide where a call goes.
        std::unique_ptr<ior> got(r->object_reference());
        EXPECT_STREQ(got->host(), echo.host());
        EXPECT_EQ(got->port(), echo.port());
        // The lengths must agree before the memcmp below, which would otherwise read past the end
        // of a shorter key.
        ASSERT_EQ(got->objectKeyLen(), echo.objectKeyLen());
        EXPECT_EQ(std::memcmp(got->objectKey(), echo.objectKey(), echo.objectKeyLen()), 0);
    }
    {
        std::unique_ptr<corba_request> r(ns.create_request("list"));
        // Asks for up to 1000 bindings in the first batch, so that the new one is expected there
        // and the iterator that follows the list can stay unread.
        r->add_arg(v.i(1000), tk_ulong);
        ASSERT_EQ(r->invoke(), 1);
        cdr* rd = r->reader();
        CORBA_ULong n = rd->read_seq_length(12);
        bool found = false;
        for (CORBA_ULong i = 0; i < n; i++) {
            // Two strings of at least five bytes each (a four-byte length and the terminating
            // zero) make ten the smallest size of a component, against which the count can be
            // checked.
            CORBA_ULong parts = rd->read_seq_length(10);
            std::string id;
            for (CORBA_ULong k = 0; k < parts; k++) {
                std::string part = rd->read_string_s();
                // The kind is not compared, but it must be read to bring the reader to the next
                // component.
                rd->read_string_s();
                if (k == 0) id = part;
            }
            // Read for each binding, matching or not, because the next binding starts right behind
            // it.
            CORBA_ULong type = rd->read_enum();
            if (id == name && type == 0) found = true;  // nobject
        }
        EXPECT_TRUE(found);
    }
    {
        std::unique_ptr<corba_request> r(ns.create_request("resolve"));
        add_name(*r, v, "no-such-name");
        try {
            r->invoke();
            ADD_FAILURE() << "resolved an unknown name";
        } catch (const kvorb_exception& e) {
            EXPECT_EQ(std::string(e.text()).rfind("IDL:omg.org/CosNaming/NamingContext/NotFound:1.0 :", 0),
                      0u)
                << e.text();
        }
    }
}

TEST_F(Peers, EchoValuesAndExceptions) {
    values v;
    corba_object echo(echo_ref.c_str());
    {
        std::unique_ptr<corba_request> r(echo.create_request("add"));
        r->add_arg(v.i(2), tk_long);
        r->add_arg(v.i(-5), tk_long);
        ASSERT_EQ(r->invoke(), 1);
        // The result belongs to the caller; v frees it along with the arguments.
        DataPtr got = v.keep(r->get_val(tk_long));
        EXPECT_EQ(KvIntFromDataPtr(got), -3);
    }
    {
        std::unique_ptr<corba_request> r(echo.create_request("mix"));
        r->add_arg(v.s("A"), tk_char);
        r->add_arg(v.f(2.5), tk_double);
        r->add_arg(v.s("abc"), tk_string);
        r->add_arg(v.i(4), tk_short);
        ASSERT_EQ(r->invoke(), 1);
        double d;
        *r >> d;
        EXPECT_EQ(d, 65 + 2.5 + 3 + 4);
    }
    {
        std::unique_ptr<corba_request> r(echo.create_request("repeat"));
        // One byte above 127 in the middle of the text has to come back unchanged. The escape ends
        // before the l, which is not a hex digit.
        r->add_arg(v.s("h\xe9llo"), tk_string);
        ASSERT_EQ(r->invoke(), 1);
        EXPECT_EQ(r->reader()->read_string_s(), "h\xe9llo");
    }
    {
        std::unique_ptr<corba_request> r(echo.create_request("oops"));
        r->add_arg(v.i(7), tk_long);
        try {
            r->invoke();
            ADD_FAILURE();
        } catch (const kvorb_exception& e) {
            // The server throws Failed with the code 7 and a reason. The text carries the
            // repository id and the code, without the reason, and the code is also available as a
            // number.
            EXPECT_STREQ(e.text(), "IDL:KvTest/Failed:1.0 :7");
            EXPECT_EQ(e.code, 7u);
        }
    }
    std::unique_ptr<corba_request> r(echo.create_request("no_such_operation"));
    try {
        r->invoke();
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_EQ(std::string(e.text()).rfind("IDL:omg.org/CORBA/BAD_OPERATION:1.0 :", 0), 0u) << e.text();
    }
}

TEST_F(Peers, TwoObjectsShareOneConnection) {
    auto a = std::make_unique<corba_object>(echo_ref.c_str());
    auto b = std::make_unique<corba_object>(echo_ref.c_str());
    std::unique_ptr<corba_request> ra(a->create_request("ping")), rb(b->create_request("ping"));
    EXPECT_EQ(ra->invoke(), 1);
    EXPECT_EQ(rb->invoke(), 1);
    // The checks below dereference the connector, so a null one has to end the test here.
    ASSERT_NE(a->connector(), nullptr);
    EXPECT_EQ(a->connector(), b->connector());
    // Two objects and two requests exist at this point, yet the count is 2: objects hold the
    // connection, requests do not.
    EXPECT_EQ(a->connector()->references(), 2);
    EXPECT_EQ(connectorList.number_of_elements(), 1);
    // Ids count up across objects.
    EXPECT_EQ(rb->request_id(), ra->request_id() + 1);
    ra.reset();
    a.reset();
    // One of the two references is gone and the connection must stay up for b.
    EXPECT_TRUE(b->connector()->is_connected());
    b.reset();
    // rb still exists here, so the empty list shows again that a request alone does not keep a
    // connector.
    EXPECT_EQ(connectorList.number_of_elements(), 0);
}

long noted(corba_object& echo) {
    std::unique_ptr<corba_request> r(echo.create_request("noted"));
    EXPECT_EQ(r->invoke(), 1);
    return r->reader()->read_long();
}

TEST_F(Peers, OnewayGetsNoReplyAndDoesNotBlock) {
    values v;
    corba_object echo(echo_ref.c_str());
    // The server's sum lasts as long as the server does, so the test checks the difference and not
    // an absolute value.
    long before = noted(echo);
    auto t = Clock::now();
    std::unique_ptr<corba_request> r(echo.create_request("note"));
    r->add_arg(v.i(5), tk_long);
    r->send_oneway();
    EXPECT_LT(ms_since(t), 500);
    // A oneway call has no reply and therefore nothing to read from.
    EXPECT_EQ(r->reader(), nullptr);
    // Without a reply nothing tells when the server has handled the note, so the sum is polled.
    EXPECT_TRUE(peer::wait_for([&] { return noted(echo) == before + 5; }, 5000));
}

TEST_F(Peers, DeferredRepliesAreFetchedLaterByNumber) {
    values v;
    corba_object echo(echo_ref.c_str());
    std::vector<std::unique_ptr<corba_request>> deferred;
    for (int i = 0; i < 3; i++) {
        deferred.emplace_back(echo.create_request("add"));
        deferred.back()->add_arg(v.i(i), tk_long);
        deferred.back()->add_arg(v.i(100), tk_long);
        deferred.back()->send_deferred();
    }
    EXPECT_EQ(kvorb_deferred_waiting(), 3);
    // Polling alone must bring in the three replies; no request is asked for its result until the
    // count is down to zero.
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return kvorb_deferred_waiting() == 0; }, 5000));
    // Fetched in another order than sent, so each reply has to be matched to its own request: the
    // sums are 102, 100 and 101.
    for (int i : {2, 0, 1}) {
        ASSERT_TRUE(deferred[i]->reply_ready());
        deferred[i]->check_deferred();
        EXPECT_EQ(deferred[i]->reader()->read_long(), i + 100);
    }
    // A synchronous call meets the deferred reply first and hands it over.
    std::unique_ptr<corba_request> d(echo.create_request("add"));
    d->add_arg(v.i(20), tk_long);
    d->add_arg(v.i(22), tk_long);
    d->send_deferred();
    std::unique_ptr<corba_request> s(echo.create_request("ping"));
    // The server works through one connection in order, so the reply to add arrives ahead of the
    // one to ping. invoke() must store it for d instead of taking it for its own.
    EXPECT_EQ(s->invoke(), 1);
    EXPECT_TRUE(d->reply_ready());
    EXPECT_EQ(kvorb_deferred_waiting(), 0);
    EXPECT_EQ(d->reader()->read_long(), 42);
    // A remote exception on a deferred call waits for whoever fetches it.
    std::unique_ptr<corba_request> bad(echo.create_request("oops"));
    bad->add_arg(v.i(3), tk_long);
    bad->send_deferred();
    // Polling does not throw although the reply is an exception; it surfaces in check_deferred().
    ASSERT_TRUE(kvs::pollSocketsUntil([&] { return bad->reply_ready(); }, 5000));
    EXPECT_THROW(bad->check_deferred(), kvorb_exception);
}

TEST_F(Peers, LocationForwardFromOmniMapper) {
    std::string dir = peer::temp_dir("mapper");
    unsigned short port = peer::free_port();
    {
        // The inner scope closes the file, and so writes it out, before omniMapper is started to
        // read it.
        std::ofstream cfg(dir + "/map.cfg");
        cfg << "NameService corbaloc::127.0.0.1:" << names->port << "/NameService\n";
        cfg << "Echo " << echo_ref << "\n";
    }
    peer::process mapper;
    ASSERT_TRUE(mapper.start({"omniMapper", "-port", std::to_string(port), "-config", dir + "/map.cfg"},
                             dir + "/log.txt"));
    ASSERT_TRUE(peer::wait_for([&] { return peer::port_open(port); }, 10000));
    {
        // This reference names the mapper's port, so the first call goes to the mapper, which
        // answers with the location of the real service.
        std::string text = peer::trim(peer::run(std::string("genior ") + kNamingContext + " 127.0.0.1 " +
                                                std::to_string(port) + " NameService"));
        corba_object ns(text.c_str());
        values v;
        std::unique_ptr<corba_request> r(ns.create_request("_is_a"));
        r->add_arg(v.s(kNamingContext), tk_string);
        CORBA_ULong id = r->request_id();
        ASSERT_EQ(r->invoke(), 1);
        EXPECT_EQ(r->reader()->read_boolean(), 1);
        // The request sent again to the new location keeps its id.
        EXPECT_EQ(r->request_id(), id);
        // The forward changes the object itself and not just this one request, which is why its
        // port is now that of omniNames.
        EXPECT_EQ(ns.port(), names->port);
        EXPECT_EQ(r->connection()->port(), names->port);
        // Later calls go straight to the forward target.
        EXPECT_EQ(ask_boolean(ns, "_non_existent"), 0);
        EXPECT_EQ(ns.connector()->port(), names->port);

        // A key of another length moves the arguments: they are marshalled again.
        std::string etext =
            peer::trim(peer::run("genior IDL:KvTest/Echo:1.0 127.0.0.1 " + std::to_string(port) + " Echo"));
        corba_object e(etext.c_str());
        std::unique_ptr<corba_request> m(e.create_request("mix"));
        m->add_arg(v.s("A"), tk_char);
        m->add_arg(v.f(2.5), tk_double);
        m->add_arg(v.s("abc"), tk_string);
        m->add_arg(v.i(4), tk_short);
        ASSERT_EQ(m->invoke(), 1);
        EXPECT_EQ(m->reader()->read_double(), 74.5);
    }
    // Stopped before its directory is removed. The destructor calls stop() again, which returns at
    // once because the process is already reaped.
    mapper.stop();
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(Peers, OmniClientCallsTheCallbackObject) {
    values v;
    kvs::registerMacroObject(5, 7);
    corba_object echo(echo_ref.c_str());
    {
        // The inner scope ends the life of the callback object before the check on CallbackSock at
        // the end of the test.
        corba_object cb(5, 7, nullptr);
        std::unique_ptr<corba_request> r(echo.create_request("later"));
        r->add_objref(&cb);
        r->add_arg(v.i(42), tk_long);
        ASSERT_EQ(r->invoke(), 1);
        // later() replies first and calls back about 50 ms afterwards from its own thread, so the
        // incoming call is seen only by polling.
        ASSERT_TRUE(kvs::pollSocketsUntil([] { return !kvs::methodCalls().empty(); }, 5000));
        const auto& c = kvs::methodCalls()[0];
        EXPECT_EQ(c.dex, 5);
        EXPECT_EQ(c.uid, 7);
        EXPECT_EQ(c.op, "done");
        EXPECT_FALSE(c.hasArgs);  // the name alone: the arguments are not decoded
        // The two-way callback was answered: the server saw it return normally.
        EXPECT_TRUE(peer::wait_for(
            [&] {
                // The server sets its result after done() has returned there. Polling first lets
                // the answer go out before the question is asked; until then the result is still
                // -1.
                kvs::pollSockets(10);
                std::unique_ptr<corba_request> q(echo.create_request("callback_result"));
                q->invoke();
                return q->reader()->read_long() == 0;
            },
            5000));
    }
    // A callback object the builder does not know: the peer gets an exception, not silence.
    {
        corba_object cb(8, 9, nullptr);
        std::unique_ptr<corba_request> r(echo.create_request("later"));
        r->add_objref(&cb);
        r->add_arg(v.i(1), tk_long);
        ASSERT_EQ(r->invoke(), 1);
        // The result still holds 0 from the first half, so the wait can end only when the second
        // callback has failed and set it to 1.
        EXPECT_TRUE(peer::wait_for(
            [&] {
                kvs::pollSockets(10);
                std::unique_ptr<corba_request> q(echo.create_request("callback_result"));
                q->invoke();
                return q->reader()->read_long() == 1;
            },
            5000));
    }
    EXPECT_EQ(CallbackSock, nullptr);
}

TEST_F(Peers, IdleConnectionClosedByTheServerConnectsAgainOnce) {
    // A separate omniNames with a one-second scan, so that the shared one keeps its connections.
    peer::naming_service idle;
    ASSERT_TRUE(idle.start(1));
    std::string text = peer::trim(peer::run(std::string("genior ") + kNamingContext + " 127.0.0.1 " +
                                            std::to_string(idle.port) + " NameService"));
    corba_object ns(text.c_str());
    EXPECT_EQ(ask_boolean(ns, "_non_existent"), 0);
    int first = ns.connector()->channel();
    // omniNames closes a connection that stays idle for its scan period (GIOP CloseConnection).
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_EQ(ask_boolean(ns, "_non_existent"), 0);
    // A different channel proves that a new connection was made, and the single list entry that
    // the closed one was not left beside it.
    EXPECT_NE(ns.connector()->channel(), first);
    EXPECT_EQ(connectorList.number_of_elements(), 1);
    EXPECT_EQ(ask_boolean(ns, "_is_a", kNamingContext), 1);
}

}  // namespace
