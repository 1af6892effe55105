// The bridge against real omniORB peers: every operation of the probe server invoked through
// the exported entries as the builder calls them, the values the server saw, the reply
// values as macro values, deferred results, attributes, exceptions and the format texts.
#include "bridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "argwalk.h"
#include "corba_object.h"
#include "corba_request.h"
#include "ifaceinfo.h"
#include "irpeers.h"
#include "kv/builder.h"
#include "kv/data.h"
#include "kvs_corbaobj.h"
#include "kvs_socket.h"
#include "kvstandin.h"

// Looks the bridge's entries up by name in the export table and calls them with macro values, as
// the host would. The suite launches one set of peers. Each fixture test then creates a class
// object and an instance from the probe's reference, which fills the interface registry, and drops
// them again afterwards. Results and host aborts are turned into text so that they compare as
// plain strings, and the server's own record of its last call is read back as a second check. The
// two tests at the end use no peers: they cover callback objects, the order of the table and the
// choice of model.
extern "C" const KvExportEntry* CORBAGetExportTable();

namespace {

// Walks the table up to the entry with a null name. ADD_FAILURE marks the test as failed but does
// not stop it, so the null goes on to the caller.
void* entry(const char* name) {
    for (const KvExportEntry* e = CORBAGetExportTable(); e->name; e++)
        if (std::strcmp(e->name, name) == 0) return e->func;
    ADD_FAILURE() << "no entry " << name;
    return nullptr;
}
// The table stores untyped pointers, so the compiler cannot check F. Each alias below has to match
// the entry's real parameters and result; when an entry changes, change its alias too.
template <class F>
F bound(const char* name) {
    return reinterpret_cast<F>(entry(name));
}

using CreateClassFn = void* (*)(DataPtr, DataPtr, DataPtr, int*);
using CreateFn = void* (*)(DataPtr, void*, int*, DataPtr);
using InvokeFn = DataPtr (*)(void*, char*, DataPtr, int*);
using DeleteFn = void (*)(void*);
using ModeFn = void (*)(void*, int, DataPtr);
using DeferredFn = DataPtr (*)(void*, DataPtr, int*, DataPtr);
using ByNameFn = DataPtr (*)(DataPtr, DataPtr);
using ListFn = DataPtr (*)(DataPtr, DataPtr, DataPtr);
using FormatsFn = DataPtr (*)(void*, DataPtr, DataPtr);
using ExistsFn = int (*)(void*, const char*);

// Macro values, written as text: 7, 2.5, "s", [a, b], - (missing).
DataPtr V(long n) {
    return KvMakeIntData(n);
}
DataPtr Vf(double d) {
    return KvMakeFloatData(d);
}
DataPtr Vs(const char* s) {
    return KvMakeStrData(-1, s);
}
// Nested calls build nested arrays. The array takes over the items, so callers free just the
// outermost value. KvAddDataToArray returns the array to go on with, hence the assignment in the
// loop.
DataPtr A(std::initializer_list<DataPtr> items) {
    DataPtr a = KvMakeArray(0);
    long i = 0;
    for (DataPtr v : items) a = KvAddDataToArray(a, i++, v);
    return a;
}

// Recurses into arrays, so a struct inside a sequence shows as [[1, 2], [3, 4]]. Whole floats
// print without a decimal point: 3.0 gives 3, the same text as the integer 3.
std::string show(DataPtr v) {
    if (!v) return "-";
    if (KvIsArray(v)) {
        std::string s = "[";
        for (long i = 0; i < KvArraySize(v); i++) s += (i ? ", " : "") + show(KvArrayElement(v, i));
        return s + "]";
    }
    if (KvIsInt(v)) return std::to_string(KvIntFromDataPtr(v));
    if (KvIsFloat(v)) {
        // %g prints at most six significant digits, so even -1.23457e+308 takes 13 characters and
        // fits.
        char b[32];
        std::snprintf(b, sizeof b, "%g", KvFloatFromDataPtr(v));
        return b;
    }
    // Anything that is not an array, an integer or a float is read as a string. The quotes added
    // here are why expected strings in the tables begin with an escaped quote.
    const char* s = KvStrPtrFromDataPtr(v);
    return s ? std::string("\"") + s + "\"" : "?";
}

class BridgeTest : public ::testing::Test {
protected:
    // Without built peers this leaves the pointer null and each test skips itself in SetUp. A
    // failed launch also shows up there, through the assertion on peers.
    static void SetUpTestSuite() {
        if (!ir_peers::available()) return;
        kvs::reset();
        peers = ir_peers::launch();
    }
    static void TearDownTestSuite() {
        ir_peers::finish(peers);
        bldrResetOrbChoice();
        bldrExtInfoListClear();
    }
    // GoogleTest still runs TearDown after a skip or a failed assertion here, with obj and klass
    // possibly null. The model choice is reset and the variable unset before the first entry is
    // called, so that the tests run on model 0 whatever the environment says.
    void SetUp() override {
        if (!ir_peers::available()) GTEST_SKIP() << "omniORB test peers not built";
        ASSERT_NE(peers, nullptr) << "the test peers did not start";
        bldrExtInfoListClear();
        bldrResetOrbChoice();
        unsetenv("ORB_TO_USE");
        // A creation spec is an array of value and kind: the stringified reference first, then 1
        // for creation from such a reference.
        DataPtr spec = A({Vs(peers->probe_ref.c_str()), V(1)});
        int err = 0;
        DataPtr name = Vs("Probe");
        klass = bound<CreateClassFn>("bldrExtCreateClassObj")(name, spec, nullptr, &err);
        KvFreeData(name);
        ASSERT_NE(klass, nullptr);
        // The class object is passed along because the instance takes its interface information
        // from it; both end up holding the same info object.
        obj = bound<CreateFn>("bldrExtCreateObject")(spec, klass, &err, nullptr);
        ASSERT_NE(obj, nullptr);
        KvFreeData(spec);
    }
    // Replies can make further bridge objects that belong to the host's macro values. Those are
    // deleted here as well, after the two the fixture made itself, and the registry gives up its
    // holds last.
    void TearDown() override {
        auto del = bound<DeleteFn>("bldrExtDeleteObject");
        if (obj) del(obj);
        if (klass) del(klass);
        kvs::releaseCorbaObjects([](void* ext) { delete static_cast<bldrkvorb*>(ext); });
        bldrExtInfoListClear();
    }

    // Invokes and shows the result; an abort shows as "abort <code> <text> | <detail>".
    std::string call(void* target, const char* method, DataPtr args) {
        int err = 0;
        std::string r;
        try {
            DataPtr v =
                bound<InvokeFn>("bldrInvokeMethodOnExtObj")(target, const_cast<char*>(method), args, &err);
            r = show(v);
            if (v) KvFreeData(v);
        } catch (const kvs::OrnAbort& a) {
            r = "abort " + std::to_string(a.code) + " " + a.text + " | " + a.detail;
        }
        // Reached after a normal reply and after an abort, because the abort is caught above. This
        // helper takes over its arguments, which lets a caller write A({...}) in place and forget
        // it.
        KvFreeData(args);
        return r;
    }
    std::string call(const char* method, DataPtr args) { return call(obj, method, args); }
    // A call like any other, sent in the object's current mode. It gives the server's text only in
    // mode 1, so a test that changes the mode must change it back first.
    std::string last() { return call("lastCall", A({})); }

    static ir_peers* peers;
    // A test that deletes one of these itself must set it to null, or TearDown would delete it a
    // second time.
    void* klass = nullptr;
    void* obj = nullptr;
};
ir_peers* BridgeTest::peers = nullptr;

TEST_F(BridgeTest, EveryOperationWithTheValuesTheServerSees) {
    struct op {
        const char* method;
        // A function rather than a value: the arguments are built just before the call that frees
        // them, so no row holds macro values while other rows run.
        std::function<DataPtr()> args;
        const char* result;
        const char* seen;
    };
    // A reply with one value shows bare, as 42 for ping. With more values it becomes an array, the
    // return value first: mixed gives 14 and then its out string. Booleans are -1 and 0 in macro
    // values, so flags with -1 reaches the server as true and its false comes back as 0.
    const std::vector<op> ops = {
        {"ping", [] { return A({}); }, "42", "\"ping\""},
        {"mixed",
         [] {
             return A({V(7), Vs(""), Vf(2.5)});
         },
         "[14, \"out\"]", "\"mixed 7 2.5\""},
        {"shorts",
         [] {
             // All three parameters get a value, although the server reports just 5 and 9. The
             // reply holds the result -5, then 10 and 65535, the last being an unsigned short at
             // its upper limit that must not turn into -1.
             return A({V(5), V(9), V(0)});
         },
         "[-5, 10, 65535]", "\"shorts 5 9\""},
        {"ulongs", [] { return A({V(7)}); }, "8", "\"ulongs 7\""},
        {"floats", [] { return A({Vf(1.5)}); }, "3", "\"floats 1.5\""},
        {"doubles", [] { return A({Vf(10.0)}); }, "2.5", "\"doubles 10\""},
        {"flags", [] { return A({V(-1)}); }, "0", "\"flags true\""},
        {"flags", [] { return A({V(0)}); }, "-1", "\"flags false\""},
        {"letter", [] { return A({Vs("a")}); }, "\"A\"", "\"letter a\""},
        {"text",
         [] {
             return A({Vs("abc"), Vs("")});
         },
         "[\"abc\", \"ABC\"]", "\"text abc\""},
        {"color", [] { return A({V(1)}); }, "2", "\"color 1\""},
        {"point",
         [] {
             return A({A({V(3), V(4)})});
         },
         "[4, 3]", "\"point 3 4\""},
        {"shape",
         [] {
             // Struct members go by position: a nested struct, a sequence, a fixed array of three
             // and a string, each as its own array element.
             return A({A({A({V(1), V(2)}), A({V(5), V(6)}), A({V(7), V(8), V(9)}), Vs("lbl")})});
         },
         "[[1, 2], [5, 6], [7, 8, 9], \"lbl\"]", "\"shape 1 2 [5 6] [7 8 9] lbl\""},
        {"longs",
         [] {
             return A({A({V(5), V(6)})});
         },
         "[5, 6, 2]", "\"longs 5 6\""},
        {"longs", [] { return A({A({})}); }, "[0]", "\"longs\""},
        {"points",
         [] {
             return A({A({A({V(1), V(2)}), A({V(3), V(4)})})});
         },
         "[[1, 2], [3, 4]]", "\"points 1,2 3,4\""},
        {"triple",
         [] {
             return A({A({V(1), V(2), V(3)})});
         },
         "[3, 2, 1]", "\"triple 1 2 3\""},
        {"choice",
         [] {
             // A union is an array of discriminator and value. Here 1 selects the number 42, and
             // the reply carries 2 with a string, so both directions depend on choosing the member
             // type from the discriminator.
             return A({A({V(1), V(42)})});
         },
         "[2, \"42\"]", "\"choice 1 42\""},
        {"choice",
         [] {
             return A({A({V(2), Vs("abcd")})});
         },
         "[1, 4]", "\"choice 2 abcd\""},
        // A short discriminator goes out as a short; the selected member may be a struct.
        {"pick",
         [] {
             return A({A({V(1), Vf(2.5)})});
         },
         "[2, [2, -1]]", "\"pick 1 2.5\""},
        {"pick",
         [] {
             return A({A({V(2), A({V(3), V(4)})})});
         },
         "[1, 7.5]", "\"pick 2 3 4\""},
        // Values of the wrong shape go out as zeros and empty sequences, never as a crash.
        {"point", [] { return A({V(3)}); }, "[0, 0]", "\"point 0 0\""},
        {"longs", [] { return A({V(3)}); }, "[0]", "\"longs\""},
        {"mixed", [] { return A({}); }, "[0, \"out\"]", "\"mixed 0 0\""},
    };
    for (const op& o : ops) {
        // The reply is compared before last() is called, and last() must follow at once, since the
        // next operation would replace the server's record. EXPECT lets the remaining rows run
        // after a mismatch.
        EXPECT_EQ(call(o.method, o.args()), o.result) << o.method;
        EXPECT_EQ(last(), o.seen) << o.method;
    }
    // Letter case of the macro's name does not matter; the repository's spelling goes out.
    EXPECT_EQ(call("PING", A({})), "42");
}

// Builds a request without sending it and checks the bytes. CDR aligns each primitive to its own
// size, counted from the start of the message, and an out parameter contributes no bytes to the
// request.
TEST_F(BridgeTest, DoubleAfterAnOutStringGoesToTheNextMultipleOfEight) {
    auto* b = static_cast<bldrkvorb*>(obj);
    auto* info = dynamic_cast<bldrkvorbinfo*>(b->infoObject());
    std::unique_ptr<corba_request> req(b->object_reference()->create_request("mixed"));
    DataPtr args = A({V(7), Vs(""), Vf(2.5)});
    // The walker takes the parameter types from the info object, so the list for this method and
    // argument count has to be there before the first argument is added.
    info->arg_types_list("mixed", 3);
    kvorb_args walker;
    for (long i = 0; i < 3; i++) walker.add_arg(req.get(), info, KvArrayElement(args, i), -1);
    KvFreeData(args);
    // Rounds the end of the header up to a multiple of four, where the long goes. A header of 61
    // bytes would put it at 64.
    int at = req->header_length();
    at = (at + 3) / 4 * 4;
    const auto* m = reinterpret_cast<const unsigned char*>(req->send_buffer());
    EXPECT_EQ(m[at + 3], 7);  // the long, big-endian
    // The first multiple of eight after the long. With the long at 64 it ends at 68, and (64 + 4 +
    // 7) / 8 * 8 gives 72, four bytes of padding; with the long at 60 the result is 64 and there
    // is none.
    int dbl = (at + 4 + 7) / 8 * 8;
    EXPECT_EQ(req->message_length(), dbl + 8);  // nothing written for the out string
    const unsigned char two_and_a_half[8] = {0x40, 0x04, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(m + dbl, two_and_a_half, 8), 0);
}

TEST_F(BridgeTest, ObjectReferencesBothWays) {
    // Taken as a starting point because the test needs just the difference: one returned reference
    // must make exactly one host object.
    int before = static_cast<int>(kvs::corbaObjects().size());
    int err = 0;
    DataPtr args = A({Vs("ann")});
    // Calls the entry directly instead of through call(), which would free the result; the macro
    // object is needed for the rest of the test.
    DataPtr account =
        bound<InvokeFn>("bldrInvokeMethodOnExtObj")(obj, const_cast<char*>("account"), args, &err);
    KvFreeData(args);
    ASSERT_TRUE(KvIsArray(account));
    EXPECT_EQ(show(KvArrayElement(account, 1)), "[\"Account\", \"\"]");
    ASSERT_EQ(static_cast<int>(kvs::corbaObjects().size()), before + 1);
    // From the macro object back to the bridge object behind it, which then serves as the target
    // of further calls.
    void* ext = KvCorbaObjectId(account);
    ASSERT_NE(ext, nullptr);
    // The new object invokes on its own server object, then travels as an argument.
    EXPECT_EQ(call(ext, "owner", A({})), "\"ann\"");
    // in, out and inout of an alias type, then the attribute that it changed.
    EXPECT_EQ(call(ext, "deposit", A({V(5), Vs(""), V(2)})), "[5, \"deposited 5\", 3]");
    // Holds because the deposit of 5 is the only one so far on this account. The refused deposit
    // comes afterwards for that reason.
    EXPECT_EQ(call(ext, "balance", A({})), "5");
    EXPECT_EQ(call(ext, "deposit", A({V(-1), Vs(""), V(0)})), "abort 99 IDL:Bank/Refused:1.0 :1 | deposit");
    // One argument sets the attribute and gives no value, shown as a dash; no argument reads it.
    EXPECT_EQ(call(ext, "owner", A({Vs("bob")})), "-");
    EXPECT_EQ(call(ext, "owner", A({})), "\"bob\"");
    // The argument array is freed by call() together with its elements, so a copy travels and the
    // original stays valid until it is freed below.
    EXPECT_EQ(call("ownerOf", A({KvCopyData(account)})), "\"bob\"");
    EXPECT_EQ(last(), "\"ownerOf bob\"");
    KvFreeData(account);
}

TEST_F(BridgeTest, AttributesAndUserExceptions) {
    // The number of arguments decides what is sent for an attribute: none becomes _get_counter,
    // one becomes _set_counter.
    EXPECT_EQ(call("counter", A({})), "0");
    EXPECT_EQ(last(), "\"_get_counter\"");
    EXPECT_EQ(call("counter", A({V(5)})), "-");
    EXPECT_EQ(last(), "\"_set_counter 5\"");
    EXPECT_EQ(call("Counter", A({})), "5");
    EXPECT_EQ(call("label", A({})), "\"probe\"");
    EXPECT_EQ(call("fail", A({V(3)})), "abort 99 IDL:Bank/Refused:1.0 :3 | fail");
    // Compares just the nine characters of "abort 99 ", leaving the rest of the text open.
    EXPECT_EQ(call("nothing", A({})).substr(0, 9), "abort 99 ");
    // A oneway operation returns at once; the server still gets it.
    EXPECT_EQ(call("notify", A({Vs("hi")})), "-");
    EXPECT_EQ(last(), "\"notify hi\"");
    // A read-only attribute called with an argument is still read, and converts nothing.
    EXPECT_EQ(call("label", A({Vs("x")})), "-");
    // An empty sequence inside a struct leaves the next member in step.
    EXPECT_EQ(call("shape", A({A({A({V(1), V(2)}), A({}), A({V(7), V(8), V(9)}), Vs("e")})})),
              "[[1, 2], [], [7, 8, 9], \"e\"]");
    // Mode 2 sends oneway whatever the operation and reads nothing.
    bound<ModeFn>("bldrExtSetInvocationMode")(obj, 2, nullptr);
    EXPECT_EQ(call("ulongs", A({V(41)})), "-");
    // Back to synchronous mode before last(), which would otherwise bring no text back. The record
    // then proves that the server did receive the 41 whose result was not read.
    bound<ModeFn>("bldrExtSetInvocationMode")(obj, 1, nullptr);
    EXPECT_EQ(last(), "\"ulongs 41\"");
}

TEST_F(BridgeTest, ClassesByRegisteredNameAndCreationKinds) {
    // The class's interface is registered: no remote call is made for it, even to a
    // reference whose server does not answer.
    int err = 0;
    DataPtr dead = A({Vs("IOR:000000000000000d49444c3a50726f62653a312e3000000000000000"), V(1)});
    DataPtr name = Vs("Probe");
    void* k = bound<CreateClassFn>("bldrExtCreateClassObj")(name, dead, nullptr, &err);
    ASSERT_NE(k, nullptr);
    // Compares pointers, not contents: the new class object holds the very info object that
    // SetUp's class creation registered.
    EXPECT_EQ(static_cast<bldrkvorb*>(k)->infoObject(), bldrExtInfoFromList("Probe"));
    // Naming service, initial reference and user information make no object.
    for (long kind : {2, 3, 4}) {
        DataPtr spec = A({Vs("x"), V(kind)});
        EXPECT_EQ(bound<CreateFn>("bldrExtCreateObject")(spec, k, &err, nullptr), nullptr) << kind;
        KvFreeData(spec);
    }
    bound<DeleteFn>("bldrExtDeleteObject")(k);
    bound<DeleteFn>("bldrExtDeleteObject")(nullptr);
    // A null object gives a null list. The cast is written out because this signature is used
    // nowhere else.
    EXPECT_EQ(reinterpret_cast<DataPtr (*)(void*, DataPtr)>(entry("bldrExtObjMethodList"))(nullptr, nullptr),
              nullptr);
    // An object fresh from the factory has no interface yet, so a method name is answered with 0
    // instead of an abort.
    std::unique_ptr<bldrkvorb> bare(newExtCorbaObject());
    EXPECT_EQ(bound<ExistsFn>("bldrExtMethodExists")(bare.get(), "ping"), 0);
    KvFreeData(dead);
    KvFreeData(name);
}

TEST_F(BridgeTest, DeferredRequestsAreFetchedOnceByNumber) {
    bound<ModeFn>("bldrExtSetInvocationMode")(obj, 3, nullptr);
    // In mode 3 a call returns the request's number in place of its result. Numbers start at 0 for
    // each object and rise by one.
    EXPECT_EQ(call("ping", A({})), "0");
    EXPECT_EQ(call("ulongs", A({V(1)})), "1");
    EXPECT_EQ(call("ulongs", A({V(2)})), "2");
    // Does for deferred results what call() does for direct ones, with the same abort text, so
    // that refusals compare as strings.
    auto fetch = [&](long id) {
        int err = 0;
        DataPtr i = V(id);
        std::string r;
        try {
            DataPtr v = bound<DeferredFn>("bldrDeferredInvocationResult")(obj, i, &err, nullptr);
            r = show(v);
            if (v) KvFreeData(v);
        } catch (const kvs::OrnAbort& a) {
            r = "abort " + std::to_string(a.code) + " " + a.text + " | " + a.detail;
        }
        KvFreeData(i);
        return r;
    };
    // Before the event loop has read the replies, a fetch is refused and may come again.
    EXPECT_EQ(fetch(1), "abort 99 Deferred result not yet arrived. | 1 :");
    // Replies are taken in by the socket loop, not by the fetch. This is an ASSERT because each
    // fetch below needs its reply to have arrived.
    ASSERT_TRUE(kvs::pollSocketsUntil([] { return kvorb_deferred_waiting() == 0; }, 5000));
    // Number 1 was ulongs with 1, hence 2. Results may be fetched in any order: 0 and 2 follow
    // later.
    EXPECT_EQ(fetch(1), "2");
    EXPECT_EQ(fetch(1), "abort 99 Invalid deferred request id. | 1 :");
    EXPECT_EQ(fetch(5), "abort 99 Invalid deferred request id. | 5 :");
    EXPECT_EQ(fetch(0), "42");
    EXPECT_EQ(fetch(2), "3");

    // Deleting an object with a request still pending takes it off the waiting list.
    EXPECT_EQ(call("ping", A({})), "3");
    EXPECT_EQ(kvorb_deferred_waiting(), 1);
    bound<DeleteFn>("bldrExtDeleteObject")(obj);
    obj = nullptr;
    EXPECT_EQ(kvorb_deferred_waiting(), 0);
    // Gives the late reply to that last ping time to arrive when its object no longer exists;
    // handling it must not touch the deleted request.
    kvs::pollSockets(100);
}

TEST_F(BridgeTest, InfoObjectsAreSharedAndTheStatusIsClearedPerCreation) {
    auto* k = static_cast<bldrkvorb*>(klass);
    auto* o = static_cast<bldrkvorb*>(obj);
    EXPECT_EQ(k->infoObject(), o->infoObject());
    bldrextinfobase* info = o->infoObject();
    EXPECT_EQ(bldrExtInfoFromList("Probe"), info);
    bound<DeleteFn>("bldrExtDeleteObject")(klass);
    klass = nullptr;
    // The instance still works because it has its own hold on the shared info object; deleting the
    // class object dropped just one of the holders.
    EXPECT_EQ(call("ping", A({})), "42");
    EXPECT_EQ(bound<ExistsFn>("bldrExtMethodExists")(obj, "LASTCALL"), 1);

    int err = 0;
    DataPtr bad = A({Vs(peers->probe_ref.c_str()), V(5)});
    EXPECT_EQ(bound<CreateFn>("bldrExtCreateObject")(bad, obj, &err, nullptr), nullptr);
    EXPECT_EQ(err, -1);
    DataPtr good = A({Vs(peers->probe_ref.c_str()), V(1)});
    // err still holds -1 from the failed creation. It must be cleared on entry, or this creation
    // would return null as well.
    void* again = bound<CreateFn>("bldrExtCreateObject")(good, obj, &err, nullptr);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(call(again, "ping", A({})), "42");
    bound<DeleteFn>("bldrExtDeleteObject")(again);
    KvFreeData(bad);
    KvFreeData(good);
}

TEST_F(BridgeTest, FormatsOfTheInterfaceTypesAndConstants) {
    DataPtr ref = Vs(peers->repo_ref.c_str());
    DataPtr lines = bound<ListFn>("bldrExtListOfObjects")(ref, nullptr, nullptr);
    EXPECT_EQ(show(lines), "[\"Bank:Account\", \"Bank:Teller\", \"Base\", \"Probe\"]");
    KvFreeData(lines);
    KvFreeData(ref);

    DataPtr name = Vs("Bank:Account");
    // Account's writable attribute owner is listed twice, each time with the reading and the
    // writing form, while balance has a reading form only and is listed once.
    DataPtr helps = reinterpret_cast<DataPtr (*)(DataPtr)>(entry("bldrExtHelpOnAllMethods"))(name);
    EXPECT_EQ(show(helps),
              "[\"Money deposit( in Money amount, out tk_string receipt, inout tk_long count )\", \"oneway "
              "tk_void notify( in "
              "tk_string msg )\", \"tk_alias balance( )\", \"tk_string owner( ) / tk_null "
              "owner(tk_string)\", \"tk_string owner( ) / "
              "tk_null owner(tk_string)\"]");
    KvFreeData(helps);
    DataPtr names = A({Vs("ping"), Vs("LASTCALL"), Vs("none")});
    helps = bound<FormatsFn>("bldrExtHelpOnMethod")(obj, names, nullptr);
    // The unknown name leaves a null element, so answers keep the positions of the names asked
    // for.
    EXPECT_EQ(show(helps), "[\"tk_long ping(  )\", \"tk_string lastCall(  )\", -]");
    KvFreeData(helps);
    KvFreeData(names);
    DataPtr info = bound<ByNameFn>("bldrExtAdditionalInfo")(name, nullptr);
    KvFreeData(name);
    ASSERT_EQ(KvArraySize(info), 6);
    EXPECT_EQ(show(KvArrayElement(info, 0)), "\"'Typedefines..., Structs...\"");
    EXPECT_EQ(show(KvArrayElement(info, 3)),
              "[\"tk_long MAX_ACCOUNTS 10\", \"tk_string BANK_NAME Savings\", \"tk_short LEVEL -3\", "
              "\"tk_double RATE 2.5\"]");
    EXPECT_EQ(show(KvArrayElement(info, 5)), "[]");
    // An element of info, not a copy, so it is not freed by itself and is valid until info is
    // freed.
    DataPtr formats = KvArrayElement(info, 1);
    // Money (an alias of long), then the Point struct.
    EXPECT_EQ(show(KvArrayElement(formats, 0)), "[\"' Money \", \"' of tk_long\", \" \"]");
    // A struct gives a heading, two lines for each member and a closing blank: 1 + 2 * 2 + 1 = 6
    // for Point and ten for Shape with its four members. The last member's name has no comma.
    EXPECT_EQ(show(KvArrayElement(formats, 5)),
              "[\"format Point\", \" \tx,\", \"' of tk_long\", \" \ty\", \"' of tk_long\", \" \"]");
    // Shape: a struct member, a sequence alias, an array alias and a string.
    EXPECT_EQ(show(KvArrayElement(formats, 8)),
              "[\"format Shape\", \"\tformat  \t Point\torigin,\", \"' of type format Point\", \"\t "
              "LongSeq\tvalues,\", "
              "\" ' of type LongSeq \t\", \"\t Triple\tcorners,\", \" ' of type Triple \t\", \" \tlabel\", "
              "\"' of tk_string\", "
              "\" \"]");
    KvFreeData(info);

    DataPtr s = bound<FormatsFn>("bldrExtStructsAsFormats")(obj, nullptr, nullptr);
    // Probe's info holds no typedefs of its own: no heading either.
    EXPECT_EQ(show(s), "[]");
    KvFreeData(s);

    DataPtr unknown = Vs("Nope");
    try {
        bound<ByNameFn>("bldrExtAdditionalInfo")(unknown, nullptr);
        // Reached only if the call returns normally, so a missing abort fails the test instead of
        // passing unnoticed.
        ADD_FAILURE() << "no abort";
    } catch (const kvs::OrnAbort& a) {
        EXPECT_EQ(a.code, 99);
        EXPECT_EQ(a.text, "No information on object.");
        EXPECT_EQ(a.detail, "Nope");
    }
    KvFreeData(unknown);
}

TEST(ExportTable, CallbackObjectsReplaceTheirRemoteObject) {
    kvs::reset();
    using RegisterFn = void* (*)(int, int, void*);
    auto* ext = static_cast<bldrkvorb*>(bound<RegisterFn>("bldrExtRegisterCallBack")(5, 7, nullptr));
    ASSERT_NE(ext, nullptr);
    auto* first = static_cast<corba_object*>(ext->objectPtr());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->is_callback());
    EXPECT_EQ(first->object_dex(), 5);
    // The second registration gives the object a new remote object. The pointer is fetched again
    // below, and the first one is no longer used.
    ext->registerForCallbacks(6, 8, nullptr);
    auto* second = static_cast<corba_object*>(ext->objectPtr());
    EXPECT_EQ(second->object_dex(), 6);
    EXPECT_EQ(second->object_uid(), 8);
    bound<DeleteFn>("bldrExtDeleteObject")(ext);
}

TEST(ExportTable, SortedNamesModelChoiceAndFixedAnswers) {
    const KvExportEntry* t = CORBAGetExportTable();
    EXPECT_EQ(CORBAGetExportTable(), t);
    EXPECT_EQ(bldrImportHookRuns(), 1);
    int n = 0;
    for (; t[n].name; n++)
        if (n) {
            // Strictly ascending by strcmp, which also rules out the same name twice. A new entry
            // must go in at its sorted place and raise the count below.
            EXPECT_LT(std::strcmp(t[n - 1].name, t[n].name), 0) << t[n].name;
        }
    EXPECT_EQ(n, 19);
    EXPECT_EQ(t[n].func, nullptr);

    auto use = reinterpret_cast<DataPtr (*)()>(entry("bldrUseKvORB"));
    auto dummy = reinterpret_cast<DataPtr (*)()>(entry("bldrDummyCallToLoadLibrary"));
    DataPtr u = use(), d = dummy();
    EXPECT_EQ(KvIntFromDataPtr(u), -1);
    EXPECT_EQ(KvIntFromDataPtr(d), 1);
    KvFreeData(u);
    KvFreeData(d);

    struct choice {
        const char* value;
        int model;
    };
    // The comparison is exact and case matters: orbplus falls back to model 0 like an unset or
    // unknown value.
    for (choice c : {choice{nullptr, 0}, {"ORBIX", 0}, {"ORBPLUS", 1}, {"orbplus", 0}, {"other", 0}}) {
        // The choice is kept after it is first read, so each round must forget it before setting
        // the variable.
        bldrResetOrbChoice();
        if (c.value)
            setenv("ORB_TO_USE", c.value, 1);
        else
            unsetenv("ORB_TO_USE");
        EXPECT_EQ(bldrOrbToUse(), c.model) << (c.value ? c.value : "unset");
        // Model 1 keeps one controller; model 0 makes a fresh one for each call and deletes the
        // one before. The first controller's mode tells the two apart: a fresh one has mode 1.
        BuilderCorba* a = bldrControlForType();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getModeOfInvocation(nullptr), 1);
        a->setModeOfInvocation(2, nullptr);
        // With model 0 this call deletes the object a points to. In that branch a may be checked
        // for poisoning but not called.
        BuilderCorba* b = bldrControlForType();
        ASSERT_NE(b, nullptr);
        if (c.model == 1) {
            EXPECT_EQ(a, b);
            EXPECT_EQ(b->getModeOfInvocation(nullptr), 2);
        } else {
            EXPECT_EQ(b->getModeOfInvocation(nullptr), 1);
#if defined(__SANITIZE_ADDRESS__)
            // Deleted, not left behind: its memory is freed (and poisoned).
            EXPECT_TRUE(__asan_address_is_poisoned(a));
#endif
        }
        // A later change of the variable has no effect.
        setenv("ORB_TO_USE", c.model ? "ORBIX" : "ORBPLUS", 1);
        EXPECT_EQ(bldrOrbToUse(), c.model);
    }
    unsetenv("ORB_TO_USE");
    bldrResetOrbChoice();
}

}  // namespace
