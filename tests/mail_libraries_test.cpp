// The mail, macro and query libraries (and the graphics library's modules) loaded and bound
// as kvmain does, with every module they carry read by the stand-in's installer.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kv/ornmodule.h"
#include "kvs_modules.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace {

struct Libs : ::testing::Test {
    static kvm::Library& lib(const std::string& name) { return kvt::loadedLibrary(name); }
    void SetUp() override { kvs::reset(); }
    void TearDown() override { kvs::reset(); }

    static void install(const char* libName, const char* installer) {
        auto fn = kvm::bindAs<void (*)()>(lib(libName), installer);
        // A fatal assertion leaves only this helper, not the calling test. It still keeps a null
        // pointer from being called.
        ASSERT_NE(fn, nullptr) << installer;
        fn();
    }
    static std::vector<std::string> names() {
        std::vector<std::string> n;
        for (auto& m : kvs::installedModules()) n.push_back(m.name);
        return n;
    }
};

TEST_F(Libs, ExportTablesAreSortedEndWithTheNullPairAndBindByName) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> want = {
        {"mail",
         {"MailOrnInstall", "OrnbAddressParse", "OrnbDayArray", "OrnbDeleteMessages", "OrnbEncryptString",
          "OrnbFormatMailItem", "OrnbHasUnreadMail", "OrnbMailBltins", "OrnbMkRandKey", "OrnbNewMailCount",
          "OrnbReplaceSpace"}},
        {"macros", {"OROrnMacroId", "OrnInstallLibModules"}},
        {"query", {"DBOrnInstall"}},
    };
    for (auto& [name, fns] : want) {
        kvm::Library& l = lib(name);
        ASSERT_NE(l.table, nullptr) << name;
        // Fatal, because the loop below indexes the table by the expected list and the null pair
        // is then read at index fns.size().
        ASSERT_EQ(kvm::tableSize(l.table), fns.size()) << name;
        for (size_t i = 0; i < fns.size(); ++i) {
            EXPECT_EQ(fns[i], l.table[i].name);
            if (i) {
                // Strictly less, so a duplicate name fails as well as one out of order. The first
                // entry has no predecessor to compare with.
                EXPECT_LT(std::strcmp(l.table[i - 1].name, l.table[i].name), 0);
            }
            EXPECT_EQ(kvm::bind(l, fns[i].c_str()), l.table[i].func);
        }
        EXPECT_EQ(l.table[fns.size()].name, nullptr);
        EXPECT_EQ(l.table[fns.size()].func, nullptr);
        // A second call gives the same table.
        using TableFn = const KvExportEntry* (*)();
        auto fn = reinterpret_cast<TableFn>(dlsym(l.handle, l.exportSymbol.c_str()));
        ASSERT_NE(fn, nullptr);
        EXPECT_EQ(fn(), l.table);
        // The import hook is the library's own: the host cannot reach it.
        EXPECT_EQ(dlsym(l.handle, "InitShlibImportFuncPtrs"), nullptr);
    }
}

TEST_F(Libs, InstallersHandOverTheirTablesInOrderAndEveryModuleIsSound) {
    install("macros", "OrnInstallLibModules");
    EXPECT_EQ(kvs::installCalls(), (std::vector<int>{31, 55, 17}));
    install("mail", "MailOrnInstall");
    install("query", "DBOrnInstall");
    EXPECT_EQ(kvs::installCalls(), (std::vector<int>{31, 55, 17, 20, 8}));
    // The streamed message is evaluated only when the check fails, so element 0 is not read from
    // an empty list.
    EXPECT_TRUE(kvs::moduleErrors().empty()) << kvs::moduleErrors()[0];
    auto n = names();
    // The batch sizes fix the positions checked below: 31 + 55 + 17 + 20 + 8 = 131. Batches start
    // at indexes 0, 31, 86, 103 and 123, and the names checked are the first and last of each
    // batch. Adding or removing a module shifts every later index.
    ASSERT_EQ(n.size(), 131u);
    EXPECT_EQ(n[0], "mainlib");
    EXPECT_EQ(n[30], "filtwiz");
    EXPECT_EQ(n[31], "bldrdlg");
    EXPECT_EQ(n[85], "ocorba");
    EXPECT_EQ(n[86], "fstable");
    EXPECT_EQ(n[102], "printass");
    EXPECT_EQ(n[103], "vmcvtdoc");
    EXPECT_EQ(n[122], "imap");
    EXPECT_EQ(n[123], "sqllib");
    EXPECT_EQ(n[130], "sqldata");
    for (auto& m : kvs::installedModules()) {
        // These two are exported by their libraries but belong to no installed table; the next
        // test finds them by symbol instead.
        EXPECT_NE(m.name, "filedata");
        EXPECT_NE(m.name, "sqltest");
        // Each module is one exported object, so the installer bounded every pointer by it.
        const void* lo = nullptr;
        size_t size = 0;
        EXPECT_TRUE(kvs::moduleExtent(m.header, &lo, &size)) << m.name;
        EXPECT_EQ(lo, m.header);
        EXPECT_EQ(m.codeBytes, 4) << m.name;
    }
    // Installing again does the same and takes in nothing new.
    install("macros", "OrnInstallLibModules");
    EXPECT_EQ(kvs::installedModules().size(), 131u);
    EXPECT_TRUE(kvs::moduleErrors().empty());
}

TEST_F(Libs, ModulesOutsideEveryTableAreCarriedAndSound) {
    for (auto [libName, mod] :
         {std::pair{"macros", "ORN_BIN_filedata"}, std::pair{"query", "ORN_BIN_sqltest"}}) {
        void* h = dlsym(lib(libName).handle, mod);
        ASSERT_NE(h, nullptr) << mod;
        const void* lo = nullptr;
        size_t size = 0;
        // The extent has to be known first, since validateModule takes the object's start and size
        // as its bounds.
        ASSERT_TRUE(kvs::moduleExtent(h, &lo, &size));
        EXPECT_EQ(kvs::validateModule(h, lo, size), "");
    }
}

TEST_F(Libs, ModulesCarryTheNamesTheLibrariesRelyOn) {
    install("mail", "MailOrnInstall");
    install("macros", "OrnInstallLibModules");
    // Gives null for a name that is not installed, so both installs above must come first. The
    // header returned lies in the loaded library, not in the list being searched.
    auto find = [](const std::string& name) -> const OrnModuleHeader* {
        for (auto& m : kvs::installedModules())
            if (m.name == name) return static_cast<const OrnModuleHeader*>(m.header);
        return nullptr;
    };
    auto macros = [](const OrnModuleHeader* h) {
        std::vector<std::string> out;
        // The record list has no count; a null pointer ends it, so a module without macros yields
        // an empty vector.
        for (auto p = h->macros; *p; ++p) out.push_back(static_cast<const OrnMacroRecord*>(*p)->name);
        return out;
    };
    auto refs = [](const OrnModuleHeader* h) {
        std::vector<std::string> out;
        for (auto p = h->refs; *p; ++p) out.push_back(static_cast<const OrnRefRecord*>(*p)->name);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const char* s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    const OrnModuleHeader* forward = find("forward");
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(has(macros(forward), "MAIL_ADDRESSPARSE@"));
    EXPECT_EQ(static_cast<const OrnMacroRecord*>(forward->macros[0])->hash, 23u);
    EXPECT_TRUE(has(refs(forward), "ADDRESSPARSE@"));
    EXPECT_TRUE(has(refs(find("pop")), "MAIL_BLTINS$"));
    EXPECT_TRUE(has(refs(find("pop")), "ENCRYPT_STRING$"));
    EXPECT_TRUE(has(macros(find("mailbag")), "MD5_STRING@"));
    EXPECT_TRUE(has(refs(find("maillib")), "DELETE_MESSAGES@"));
    EXPECT_TRUE(has(refs(find("mail")), "MAKE_RANDOM_KEY$"));
    EXPECT_TRUE(has(macros(find("kvjava")), "POST_GE_IMAGES$"));
    EXPECT_EQ(std::string(find("inbox")->sourcePath), "/usr/build/pgms/kvmail/inbox.ors");
    EXPECT_EQ(std::string(find("imap")->sourcePath), "/usr/build/pgms/imap/imap.ors");
    EXPECT_EQ(std::string(find("ortree")->sourcePath), "/usr/build/pgms/kvorn/ortree.ors");
    // The inbox's record format: 17 untyped fields.
    auto* fmt = static_cast<const unsigned char*>(find("inbox")->formats);
    ASSERT_EQ(fmt[0], ORN_VAL_ARRAY);
    const void* desc;
    // The descriptor pointer sits 8 bytes into the value, behind the tag checked above. It is
    // copied out bytewise because fmt is only a byte pointer; the count at offset 4 and the name
    // pointer at offset 8 are read the same way.
    std::memcpy(&desc, fmt + 8, sizeof desc);
    auto* d = static_cast<const unsigned char*>(desc);
    uint32_t count;
    std::memcpy(&count, d + 4, 4);
    EXPECT_EQ(count, 18u);
    const void* name;
    std::memcpy(&name, d + 8, sizeof name);
    // The text starts two bytes past the address stored in the descriptor.
    EXPECT_STREQ(static_cast<const char*>(name) + 2, "INB_ITEM");
    // Property accessors without code of their own sit at the first code word, line 0.
    auto ochart = macros(find("ochart"));
    EXPECT_TRUE(has(ochart, "!TITLE_COLOR@") && has(ochart, "?TITLE_COLOR@"));
    for (auto p = find("ochart")->macros; *p; ++p) {
        auto* m = static_cast<const OrnMacroRecord*>(*p);
        EXPECT_EQ(m->code, find("ochart")->code);
        EXPECT_EQ(m->line, 0u);
        // Both "!TITLE_COLOR@" and "?TITLE_COLOR@" must carry the hash of the bare name, so the
        // leading mark takes no part in it. The loop holds every macro of this module to that one
        // hash.
        EXPECT_EQ(m->hash, OrnNameHash("TITLE_COLOR@"));
    }
    // The empty modules.
    for (const char* empty : {"sampler"}) {
        const OrnModuleHeader* h = find(empty);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->macros[0], nullptr);
        EXPECT_EQ(h->codeLast, h->code);
        EXPECT_EQ(h->constWords, 1u);
        // Both slots are null even though constWords is 1, so the list ends at its first entry.
        EXPECT_EQ(h->consts[0], nullptr);
        EXPECT_EQ(h->consts[1], nullptr);
    }
}

TEST_F(Libs, MacroIdsOfTheHostSymbolModuleAreCachedOnceKnown) {
    auto id = kvm::bindAs<int (*)(int)>(lib("macros"), "OROrnMacroId");
    ASSERT_NE(id, nullptr);
    // This test runs in a fresh library state only once per process; the cache may already
    // be set by another test, so only check what holds either way.
    int a = id(0);
    EXPECT_GT(a, 0);
    // Changed after the first call on purpose: an id worked out afresh from 777 would show up as a
    // difference from a + 5.
    kvs::setModuleStartInd("or_syms", 777);
    EXPECT_EQ(id(5), a + 5);  // cached: the host is not asked again
}

TEST_F(Libs, GraphicsModulesInstallAndAreSound) {
    kvm::Library& g = lib("graphics");
    ASSERT_NE(g.handle, nullptr);
    // Both are bound by name through the graphics export table.
    auto inst = kvm::bindAs<void (*)()>(g, "GEOrnInstall");
    ASSERT_NE(inst, nullptr);
    inst();
    // A single batch of 8, matching the eight names compared below in order. The reset in SetUp
    // keeps batches from other tests out of this list.
    EXPECT_EQ(kvs::installCalls(), std::vector<int>{8});
    EXPECT_TRUE(kvs::moduleErrors().empty()) << kvs::moduleErrors()[0];
    auto n = names();
    EXPECT_EQ(n, (std::vector<std::string>{"gelib", "gelib2", "gelib3", "gechart", "gechart2", "dialogs",
                                           "filtlib", "prchart"}));
    auto macroId = kvm::bindAs<int (*)(int)>(g, "GEOrnMacroId");
    ASSERT_NE(macroId, nullptr);
    // The argument is an offset from the module's first id, so 3 gives 5004.
    EXPECT_EQ(macroId(3), 5001 + 3);
}

}  // namespace
