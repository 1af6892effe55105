// Interface information read from a real interface repository: the omniORB test repository
// of orb/testpeers/ir, which describes bank.idl, and the probe server that answers
// _interface through it. omniORB marshals everything these tests read.
#include "ifaceinfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corba_object.h"
#include "irpeers.h"
#include "kv/data.h"
#include "kvstandin.h"

namespace {

// A null array gives an empty vector, so a listing that aborted shows up as a failed comparison
// and not as a crash.
std::vector<std::string> strings_of(DataPtr arr) {
    std::vector<std::string> v;
    for (long i = 0; arr && i < KvArraySize(arr); i++) {
        const char* s = KvStrPtrFromArray(arr, i);
        v.push_back(s ? s : "<none>");
    }
    return v;
}

// Copies the text and leaves the value to the caller, which is why the tests free each help text
// after comparing it.
std::string str(DataPtr v) {
    const char* s = v ? KvStrPtrFromDataPtr(v) : nullptr;
    return s ? s : "<none>";
}

// One set of peers serves the whole suite, as starting it per test would repeat the launch. The
// list of registered info objects is global, so it is emptied before and after each test;
// otherwise a later listing would find old entries and read nothing new.
class RepositoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peers = ir_peers::launch(); }
    static void TearDownTestSuite() {
        ir_peers::finish(peers);
        bldrExtInfoListClear();
    }
    void SetUp() override {
        // The skip has to come before the assertion, so that a build without the peers is reported
        // as skipped and not as failed.
        if (!ir_peers::available()) GTEST_SKIP() << "omniORB test peers not built";
        ASSERT_NE(peers, nullptr) << "the test repository did not start";
        kvs::reset();
        bldrExtInfoListClear();
    }
    void TearDown() override { bldrExtInfoListClear(); }

    // The controller lives only for this call; the info objects it made outlive it in the global
    // list. An abort is recorded as a failure and null is returned, so ref is freed on both ways
    // out.
    DataPtr list_repository() {
        bldrkvorbinfo controller;
        DataPtr ref = KvMakeStrData(-1, peers->repo_ref.c_str());
        DataPtr lines = nullptr;
        try {
            lines = controller.query_repository(ref, nullptr, nullptr);
        } catch (const kvs::OrnAbort& a) {
            ADD_FAILURE() << "listing aborted: " << a.code << " " << a.text << " " << a.detail;
        }
        KvFreeData(ref);
        return lines;
    }
    // The pointer is borrowed from the list and is good until the list is cleared. An unknown name
    // gives null.
    static bldrkvorbinfo* registered(const char* name) {
        return dynamic_cast<bldrkvorbinfo*>(bldrExtInfoFromList(name));
    }

    static ir_peers* peers;
};
ir_peers* RepositoryTest::peers = nullptr;

TEST_F(RepositoryTest, ListingNamesEveryInterfaceWithItsModulePath) {
    DataPtr lines = list_repository();
    // The interfaces of the module come first, because query_repository walks modules before
    // top-level interfaces.
    EXPECT_EQ(strings_of(lines), (std::vector<std::string>{"Bank:Account", "Bank:Teller", "Base", "Probe"}));
    KvFreeData(lines);
    for (const char* name : {"Bank:Account", "Bank:Teller", "Base", "Probe"}) {
        bldrkvorbinfo* info = registered(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_STREQ(info->object_name(), name);
    }

    // A second listing gives the same lines and makes no new info objects.
    bldrkvorbinfo* account = registered("Bank:Account");
    // An unchanged count shows that the second listing found the entry and did not register it
    // again.
    int holders = account->holder_count();
    lines = list_repository();
    EXPECT_EQ(strings_of(lines), (std::vector<std::string>{"Bank:Account", "Bank:Teller", "Base", "Probe"}));
    KvFreeData(lines);
    EXPECT_EQ(registered("Bank:Account"), account);
    EXPECT_EQ(account->holder_count(), holders);
}

TEST_F(RepositoryTest, MethodsAttributesAndHelpTexts) {
    KvFreeData(list_repository());
    bldrkvorbinfo* account = registered("Bank:Account");
    ASSERT_NE(account, nullptr);
    // deposit, notify, then balance (read-only: one place) and owner (writable: two).
    EXPECT_EQ(account->number_of_methods(nullptr), 5);
    DataPtr methods = account->methodList(nullptr);
    // The mark follows method_has_return: notify returns tk_void and gets "!", the others "?".
    // Both places of owner read alike, since the question is asked by name and the getter decides.
    EXPECT_EQ(strings_of(methods),
              (std::vector<std::string>{"?deposit", "!notify", "?balance", "?owner", "?owner"}));
    KvFreeData(methods);
    // The last valid index is 4; one past the end gives null.
    EXPECT_EQ(account->method_name(5, nullptr), nullptr);

    DataPtr h = account->helpOnMethod("notify", nullptr);
    EXPECT_EQ(str(h), "oneway tk_void notify( in tk_string msg )");
    KvFreeData(h);
    h = account->helpOnMethod("deposit", nullptr);
    // Money is an alias and shows its own name, while the basic types show their kind. The line
    // also covers all three parameter modes.
    EXPECT_EQ(str(h), "Money deposit( in Money amount, out tk_string receipt, inout tk_long count )");
    KvFreeData(h);
    h = account->helpOnMethod("owner", nullptr);
    EXPECT_EQ(str(h), "tk_string owner( ) / tk_null owner(tk_string)");
    KvFreeData(h);
    EXPECT_EQ(account->helpOnMethod("nothing", nullptr), nullptr);

    // Base's operations come before the derived interface's own.
    bldrkvorbinfo* probe = registered("Probe");
    ASSERT_NE(probe, nullptr);
    // The description of the base and the interface's own are kept apart, base first, so index 0
    // below is the base's ping.
    ASSERT_EQ(probe->interface_count(), 2);
    EXPECT_STREQ(probe->method_name(0, nullptr), "ping");
    h = probe->helpOnMethod("counter", nullptr);
    EXPECT_EQ(str(h), "tk_long counter( ) / tk_null counter(tk_long)");
    KvFreeData(h);
    h = probe->helpOnMethod("label", nullptr);
    EXPECT_EQ(str(h), "tk_string label( )");
    KvFreeData(h);
    h = probe->helpOnMethod("ping", nullptr);
    // Two blanks stand between the parentheses, one from each, as there is no parameter to
    // separate them.
    EXPECT_EQ(str(h), "tk_long ping(  )");
    KvFreeData(h);
    EXPECT_EQ(probe->methodExists("MIXED", nullptr), 1);
    // The lookup ignores case, but the wire name must be the repository's spelling, "mixed".
    EXPECT_EQ(probe->corba_method_name("MIXED", 3), "mixed");
    EXPECT_EQ(probe->corba_method_name("Counter", 0), "_get_counter");
    EXPECT_EQ(probe->corba_method_name("counter", 1), "_set_counter");
    // label is read-only, so even with an argument the getter's name comes back.
    EXPECT_EQ(probe->corba_method_name("label", 1), "_get_label");
    EXPECT_EQ(probe->corba_method_name("nothing", 0), "");
}

TEST_F(RepositoryTest, TypeCodesOfRealDescriptions) {
    KvFreeData(list_repository());
    bldrkvorbinfo* probe = registered("Probe");
    ASSERT_NE(probe, nullptr);

    OperationDescription* shape = probe->find_method_desc("shape");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->result->kind(), tk_struct);
    // A struct's parameters are its name followed by a name and a type for each member, so four
    // members make 9.
    EXPECT_EQ(shape->result->param_count(), 2 * 4 + 1);  // four members
    EXPECT_STREQ(shape->result->string_param(0), "Shape");

    OperationDescription* choice = probe->find_method_desc("choice");
    ASSERT_NE(choice, nullptr);
    TypeCode* u = choice->result;
    ASSERT_EQ(u->kind(), tk_union);
    EXPECT_EQ(u->type_param(1)->kind(), tk_long);
    // Three parameters stand before the members, and each member takes three more, its type last.
    // Nine parameters thus mean 9 / 3 - 1 = 2 members, with their types at 5 and 8.
    EXPECT_EQ(u->param_count() / 3 - 1, 2);
    EXPECT_EQ(u->type_param(5)->kind(), tk_long);
    EXPECT_EQ(u->type_param(8)->kind(), tk_string);

    OperationDescription* mixed = probe->find_method_desc("mixed");
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->parameters->number_of_elements(), 3);
    EXPECT_EQ(mixed->parameters->element(1)->mode, 1u);
    probe->arg_types_list("mixed", 3);
    EXPECT_EQ(probe->argListSize(), 3);
    EXPECT_EQ(probe->arg_type1(0), tk_long);
    // The out parameter (mode 1) has no value to send. It still keeps its place in the list as -1,
    // so index 2 remains the third argument.
    EXPECT_EQ(probe->arg_type1(1), -1);
    EXPECT_EQ(probe->arg_type1(2), tk_double);

    // A recursive struct (through a sequence) decodes; it has no flat type list.
    bldrkvorbinfo* teller = registered("Bank:Teller");
    ASSERT_NE(teller, nullptr);
    OperationDescription* tree = teller->find_method_desc("tree");
    ASSERT_NE(tree, nullptr);
    TypeCode* node = tree->result;
    ASSERT_EQ(node->kind(), tk_struct);
    // Parameter 4 is the type of the second member. From there the path leads through an alias
    // (its type is parameter 1) to a sequence, whose parameter 0 is the element type. That element
    // is a reference back to the struct being described, not another copy of it.
    TypeCode* elem = node->type_param(4)->type_param(1)->type_param(0);
    EXPECT_TRUE(elem->is_recursive_ref());
    EXPECT_STREQ(elem->string_param(0), "Node");

    // Constants and typedefs of the module reach the module's interfaces.
    bldrkvorbinfo* account = registered("Bank:Account");
    std::vector<std::string> consts, types;
    for (auto& c : account->constants()) consts.push_back(c.name);
    for (auto& t : account->typedefs()) types.push_back(t.name);
    EXPECT_EQ(consts, (std::vector<std::string>{"MAX_ACCOUNTS", "BANK_NAME", "LEVEL", "RATE"}));
    // The five aliases precede the structs because update_interface_list gathers them in that
    // order; a change of order there shows up here.
    EXPECT_EQ(types, (std::vector<std::string>{"Money", "LongSeq", "Triple", "PointSeq", "NodeSeq", "Point",
                                               "Pair", "Node", "Shape"}));
    EXPECT_EQ(account->constants()[0].value->long_value(), 10);
    EXPECT_STREQ(account->constants()[1].value->string_value(), "Savings");
}

TEST_F(RepositoryTest, InterfaceOfAnObjectThroughItsRepository) {
    auto* obj = new corba_object(peers->probe_ref.c_str());
    auto* info = new bldrkvorbinfo;
    // The test's own hold, given back by release() below, keeps info usable apart from the hold of
    // the list.
    info->retain();
    DataPtr names = info->interfaceNameFromObject(obj, nullptr);
    EXPECT_EQ(strings_of(names), (std::vector<std::string>{"Probe", ""}));
    KvFreeData(names);
    EXPECT_EQ(registered("Probe"), info);
    // The count covers both descriptions, base and derived, 25 places in all; a writable attribute
    // takes two of them.
    EXPECT_EQ(info->number_of_methods(nullptr), 1 + 21 + 3);
    // A second object of the same interface leaves its own info object as it was.
    bldrkvorbinfo other;
    names = other.interfaceNameFromObject(obj, nullptr);
    EXPECT_EQ(strings_of(names), (std::vector<std::string>{"Probe", ""}));
    KvFreeData(names);
    EXPECT_EQ(other.interface_count(), 0);
    EXPECT_EQ(registered("Probe"), info);
    info->release();
    delete obj;
}

TEST_F(RepositoryTest, FailuresEndTheMacroWithCode99AndNothingElseEscapes) {
    bldrkvorbinfo controller;
    // In these tests an abort arrives as a kvs::OrnAbort exception, so the ADD_FAILURE after each
    // call is reached only if the call returned normally. The null reference is refused before a
    // repository handle is taken.
    try {
        controller.query_repository(nullptr, nullptr, nullptr);
        ADD_FAILURE() << "no abort";
    } catch (const kvs::OrnAbort& a) {
        EXPECT_EQ(a.code, 99);
    }

    // A repository that is gone: the connection error, as an abort.
    ir_peers gone;
    ASSERT_TRUE(gone.start(10));
    // Both references are copied while the peers run. After stop() they are still well-formed, but
    // nobody answers at them.
    std::string ref = gone.repo_ref;
    std::string probe = gone.probe_ref;
    gone.stop();
    DataPtr r = KvMakeStrData(-1, ref.c_str());
    try {
        // The same controller serves all the failing listings: each one that took a handle gives
        // it back, so the next starts from its own reference.
        controller.query_repository(r, nullptr, nullptr);
        ADD_FAILURE() << "no abort";
    } catch (const kvs::OrnAbort& a) {
        EXPECT_EQ(a.code, 99);
        EXPECT_FALSE(a.text.empty());
        EXPECT_EQ(a.detail, "");
    }
    KvFreeData(r);

    // An object whose server is gone, and a reference text that is not one.
    corba_object dead(probe.c_str());
    bldrkvorbinfo info;
    try {
        info.interfaceNameFromObject(&dead, nullptr);
        ADD_FAILURE() << "no abort";
    } catch (const kvs::OrnAbort& a) {
        EXPECT_EQ(a.code, 99);
    }
    // The prefix is right, but "zz" is not hexadecimal, so the text cannot be decoded into a
    // reference.
    DataPtr bad = KvMakeStrData(-1, "IOR:zz");
    try {
        controller.query_repository(bad, nullptr, nullptr);
        ADD_FAILURE() << "no abort";
    } catch (const kvs::OrnAbort& a) {
        EXPECT_EQ(a.code, 99);
    }
    KvFreeData(bad);
}

}  // namespace
