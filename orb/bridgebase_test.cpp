// The parts every object model shares: method and help lists, creation by kind, interface names
// and the registry of interface information.
#include "bridgebase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv/data.h"
#include "kvstandin.h"

namespace {

std::string str(DataPtr v) {
    const char* s = v ? KvStrPtrFromDataPtr(v) : nullptr;
    return s ? s : "<none>";
}

// Methods f (with a return value) and g (without), help "help f" / "help g".
class fake_info : public bldrcorbainfo {
public:
    std::vector<std::pair<std::string, bool>> methods;
    int number_of_methods(DataPtr) override { return static_cast<int>(methods.size()); }
    const char* method_name(int i, DataPtr) override {
        return i >= 0 && i < static_cast<int>(methods.size()) ? methods[static_cast<size_t>(i)].first.c_str()
                                                              : nullptr;
    }
    DataPtr helpOnMethod(const char* name, DataPtr) override {
        for (auto& m : methods)
            if (m.first == name) return KvMakeStrData(-1, ("help " + m.first).c_str());
        return nullptr;
    }
    DataPtr additionalInfo(DataPtr) override { return nullptr; }
    int method_has_return(const char* name, DataPtr) override {
        for (auto& m : methods)
            if (m.first == name) return m.second;
        return 0;
    }
    DataPtr structsAsFormats(DataPtr, DataPtr) override { return nullptr; }
    DataPtr interfaceNameFromObject(void*, int*) override {
        asked++;
        DataPtr a = KvMakeArray(0);
        a = KvAddStrToArray(a, 0, "Asked");
        return KvAddStrToArray(a, 1, "");
    }
    int asked = 0;
};

class fake_corba : public BuilderCorba {
public:
    fake_info* info = nullptr;
    void* obj = nullptr;
    int released = 0;
    int made = 0;
    DataPtr invokeMethod(char*, DataPtr, int*, DataPtr) override { return nullptr; }
    DataPtr listOfObjects(DataPtr, DataPtr, DataPtr) override { return nullptr; }
    bldrextinfobase* infoObject() override { return info; }
    void infoObject(bldrextinfobase*) override {}
    bldrextinfobase* newInfoObject() override { return nullptr; }
    void* objectPtr() override { return obj; }
    void registerForCallbacks(int, int, void*) override {}
    void app_terminated() override {}
    void setModeOfInvocation(int, DataPtr) override {}
    int getModeOfInvocation(DataPtr) override { return 1; }
    DataPtr deferredInvocationResult(DataPtr, int*, DataPtr) override { return nullptr; }
    void _createUsingSOR(DataPtr, int*, DataPtr) override {
        made++;
        obj = this;
    }
    void _createUsingNamingService(DataPtr, int*, DataPtr) override {}
    void _createUsingInitialReference(DataPtr, int*, DataPtr) override {}
    void _createUsingUserInfo(DataPtr, int*, DataPtr) override {}
    void* _objectFromString(DataPtr) override { return &made; }
    void* _objectFromNamingService(DataPtr) override { return nullptr; }
    void* _objectFromInitialReference(DataPtr) override { return nullptr; }
    void releaseObject(void* o) override {
        if (o == &made) released++;
    }
};

DataPtr spec_of(const char* value, long kind) {
    DataPtr s = KvMakeArray(0);
    s = KvAddStrToArray(s, 0, value);
    return KvAddIntToArray(s, 1, kind);
}

class BridgeBase : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        bldrExtInfoListClear();
    }
    void TearDown() override { bldrExtInfoListClear(); }
};

TEST_F(BridgeBase, MethodListMarksReturnsAndIsNullWithoutMethods) {
    fake_info info;
    EXPECT_EQ(info.methodList(nullptr), nullptr);
    info.methods = {{"f", true}, {"g", false}};
    DataPtr list = info.methodList(nullptr);
    ASSERT_EQ(KvArraySize(list), 2);
    EXPECT_EQ(str(KvArrayElement(list, 0)), "?f");
    EXPECT_EQ(str(KvArrayElement(list, 1)), "!g");
    KvFreeData(list);
}

TEST_F(BridgeBase, HelpListsByNameAndForAllMethods) {
    fake_info info;
    DataPtr all = info.helpOnAllMethods(nullptr);
    EXPECT_TRUE(KvIsArray(all));
    EXPECT_EQ(KvArraySize(all), 0);
    KvFreeData(all);

    info.methods = {{"f", true}, {"g", false}};
    DataPtr one = KvMakeStrData(-1, "g");
    DataPtr help = info.helpOnMethodList(one, nullptr);
    EXPECT_FALSE(KvIsArray(help));
    EXPECT_EQ(str(help), "help g");
    KvFreeData(help);
    KvFreeData(one);

    DataPtr names = KvAddStrToArray(KvMakeArray(0), 0, "f");
    DataPtr helps = info.helpOnMethodList(names, nullptr);
    ASSERT_TRUE(KvIsArray(helps));
    ASSERT_EQ(KvArraySize(helps), 1);
    EXPECT_EQ(str(KvArrayElement(helps, 0)), "help f");
    KvFreeData(helps);
    KvFreeData(names);

    EXPECT_EQ(info.methodExists("f", nullptr), 1);
    EXPECT_EQ(info.methodExists("h", nullptr), 0);
}

TEST_F(BridgeBase, CreateObjectByKindClearsTheStatusFirst) {
    fake_corba b;
    int err = 0;
    DataPtr bad = spec_of("IOR:00", 5);
    EXPECT_EQ(b.createObject(bad, &err, nullptr), nullptr);
    EXPECT_EQ(err, -1);
    // The failure above must not turn a good creation into none.
    DataPtr good = spec_of("IOR:00", 1);
    EXPECT_EQ(b.createObject(good, &err, nullptr), &b);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(b.made, 1);
    KvFreeData(bad);
    KvFreeData(good);
}

TEST_F(BridgeBase, InterfaceNameOfARegisteredNameAsksNothingAndReleasesTheObject) {
    auto* registered = new fake_info;
    registered->object_name("Bank:Account");
    bldrAddExtInfoToList(registered);

    fake_corba b;
    fake_info own;
    b.info = &own;
    int err = 0;
    DataPtr object = KvMakeStrData(-1, "IOR:00");
    DataPtr kind = KvAddIntToArray(KvMakeArray(0), 0, 1);
    kind = KvAddStrToArray(kind, 1, "Bank:Account");
    DataPtr r = b.getInterfaceName(object, kind, &err);
    ASSERT_EQ(KvArraySize(r), 1);
    EXPECT_EQ(str(KvArrayElement(r, 0)), "Bank:Account");
    EXPECT_EQ(own.asked, 0);
    EXPECT_EQ(b.released, 1);
    KvFreeData(r);

    // An unregistered name asks the object, and the object is still released.
    DataPtr other = KvAddIntToArray(KvMakeArray(0), 0, 1);
    other = KvAddStrToArray(other, 1, "Teller");
    r = b.getInterfaceName(object, other, &err);
    EXPECT_EQ(str(KvArrayElement(r, 0)), "Asked");
    EXPECT_EQ(own.asked, 1);
    EXPECT_EQ(b.released, 2);
    KvFreeData(r);

    DataPtr unknown = KvMakeIntData(9);
    EXPECT_EQ(b.getInterfaceName(object, unknown, &err), nullptr);
    EXPECT_EQ(err, -1);
    for (DataPtr v : {object, kind, other, unknown}) KvFreeData(v);
}

TEST_F(BridgeBase, RegistryKeepsTheFirstOfOneNameAndSharesOwnership) {
    auto* first = new fake_info;
    first->object_name("Admin");
    auto* second = new fake_info;
    second->object_name("Admin");
    bldrAddExtInfoToList(first);
    bldrAddExtInfoToList(second);
    EXPECT_EQ(bldrExtInfoFromList("Admin"), first);
    EXPECT_EQ(bldrExtInfoFromList("admin"), nullptr);
    delete second;

    // A holder that lets go never frees what the registry still holds.
    bldrextinfobase* slot = nullptr;
    bldrHoldInfo(&slot, first);
    EXPECT_EQ(first->holder_count(), 2);
    bldrHoldInfo(&slot, nullptr);
    EXPECT_EQ(first->holder_count(), 1);
    EXPECT_EQ(bldrExtInfoFromList("Admin"), first);
}

TEST_F(BridgeBase, ClassInfoStringsFromElementsOneToSix) {
    fake_info info;
    DataPtr a = KvMakeArray(0);
    const char* v[] = {"zero", "host", "impl", "marker", "ihost", "iimpl", "imarker"};
    for (int i = 0; i < 7; i++) a = KvAddStrToArray(a, i, v[i]);
    info.update_class_info(a);
    EXPECT_STREQ(info.host(), "host");
    EXPECT_STREQ(info.impl(), "impl");
    EXPECT_STREQ(info.server_name(), "impl");
    EXPECT_STREQ(info.marker(), "marker");
    EXPECT_STREQ(info.intf_host(), "ihost");
    EXPECT_STREQ(info.intf_impl(), "iimpl");
    EXPECT_STREQ(info.intf_marker(), "imarker");
    KvFreeData(a);
    // A missing element leaves its field as it was.
    DataPtr b = KvAddStrToArray(KvMakeArray(0), 1, "other");
    info.update_class_info(b);
    EXPECT_STREQ(info.host(), "other");
    EXPECT_STREQ(info.impl(), "impl");
    KvFreeData(b);
}

}  // namespace
