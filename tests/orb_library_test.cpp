// liborb.so loaded as the host loads it: its table bound by name, every host call resolved
// against the stand-in, and one object driven against the omniORB test peers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "../orb/irpeers.h"
#include "kv/data.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace {

using CreateClassFn = void* (*)(DataPtr, DataPtr, DataPtr, int*);
using CreateFn = void* (*)(DataPtr, void*, int*, DataPtr);
using InvokeFn = DataPtr (*)(void*, char*, DataPtr, int*);
using DeleteFn = void (*)(void*);

TEST(OrbLibrary, TableOfNineteenSortedEntriesThatAllBind) {
    kvm::Library& orb = kvt::loadedLibrary("orb");
    ASSERT_NE(orb.table, nullptr);
    // The count comes from kvm::tableSize and the loop below stops at the first null name, so an
    // added or removed entry means changing the 19 here.
    EXPECT_EQ(kvm::tableSize(orb.table), 19u);
    for (size_t i = 0; orb.table[i].name; i++) {
        EXPECT_NE(orb.table[i].func, nullptr) << orb.table[i].name;
        // Entry 0 has no predecessor to compare with. The comparison is strict, so a duplicated
        // name fails just as a misplaced one does.
        if (i) {
            EXPECT_LT(std::strcmp(orb.table[i - 1].name, orb.table[i].name), 0);
        }
    }
    auto use = kvm::bindAs<DataPtr (*)()>(orb, "bldrUseKvORB");
    ASSERT_NE(use, nullptr);
    DataPtr v = use();
    EXPECT_EQ(KvIntFromDataPtr(v), -1);
    KvFreeData(v);
}

TEST(OrbLibrary, AnObjectFromItsReferenceInvokedThroughTheTable) {
    std::string peers = kvm::libDir() + "/../testpeers/";
    std::string repo = peers + "kvtest_irserver", probe = peers + "kvtest_probeserver";
    // access returns 0 on success, so a nonzero result for either program skips the test instead
    // of failing it.
    if (access(repo.c_str(), X_OK) || access(probe.c_str(), X_OK))
        GTEST_SKIP() << "omniORB test peers not built";
    peer_process r, p;
    // The repository must start first: the first line it prints becomes the InterfaceRepository
    // reference on the probe server's command line.
    ASSERT_TRUE(r.start(repo, {"--timeout", "30", "-ORBendPoint", "giop:tcp:127.0.0.1:"}, 1));
    ASSERT_TRUE(p.start(probe,
                        {"--timeout", "30", "-ORBendPoint", "giop:tcp:127.0.0.1:", "-ORBInitRef",
                         "InterfaceRepository=" + r.lines[0]},
                        2));

    kvm::Library& orb = kvt::loadedLibrary("orb");
    auto klassFn = kvm::bindAs<CreateClassFn>(orb, "bldrExtCreateClassObj");
    auto createFn = kvm::bindAs<CreateFn>(orb, "bldrExtCreateObject");
    auto invokeFn = kvm::bindAs<InvokeFn>(orb, "bldrInvokeMethodOnExtObj");
    auto deleteFn = kvm::bindAs<DeleteFn>(orb, "bldrExtDeleteObject");
    // Slot 0 holds the first line the probe server printed, slot 1 the integer 1. The same array
    // goes to both the class and the object call, so it is freed only after them.
    DataPtr spec = KvAddIntToArray(KvAddStrToArray(KvMakeArray(0), 0, p.lines[0].c_str()), 1, 1);
    DataPtr name = KvMakeStrData(-1, "Probe");
    int err = 0;
    void* klass = klassFn(name, spec, nullptr, &err);
    ASSERT_NE(klass, nullptr);
    void* obj = createFn(spec, klass, &err, nullptr);
    ASSERT_NE(obj, nullptr);
    DataPtr args = KvMakeArray(0);
    // Each add returns the array to use from then on, hence the reassignment.
    args = KvAddIntToArray(args, 0, 7);
    args = KvAddStrToArray(args, 1, "");
    args = KvAddFloatToArray(args, 2, 2.5);
    // A writable array, because InvokeFn takes a plain char* and a string literal does not convert
    // to one.
    char method[] = "mixed";
    DataPtr result = invokeFn(obj, method, args, &err);
    ASSERT_TRUE(KvIsArray(result));
    // The 7 passed in slot 0 comes back as 14, and the empty string in slot 1 as "out".
    EXPECT_EQ(KvIntFromArray(result, 0), 14);
    EXPECT_STREQ(KvStrPtrFromArray(result, 1), "out");
    for (DataPtr d : {result, args, name, spec}) KvFreeData(d);
    // Teardown reverses creation: the object goes before its class, and both go while the peers
    // still run.
    deleteFn(obj);
    deleteFn(klass);
    p.stop();
    r.stop();
}

}  // namespace
