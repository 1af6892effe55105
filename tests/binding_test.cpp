// The graphics library loaded as the host loads it, and bound by name through its table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "../graphics/core/exportnames_testing.h"
#include "loader.h"

namespace {

// Every name the host binds through the table.
const std::set<std::string>& exportNames() {
    static const std::set<std::string> names(grHostExportNames().begin(), grHostExportNames().end());
    return names;
}

struct Binding : ::testing::Test {
    kvm::Library lib;
    void SetUp() override {
        lib.name = "graphics";
        lib.exportSymbol = "GEGetExportTable";
        std::string err;
        ASSERT_TRUE(kvm::load(lib, kvm::libDir(), err)) << err;
    }
    void TearDown() override { kvm::unload(lib); }
};

TEST_F(Binding, TheNamesListHasNinetyNames) {
    EXPECT_EQ(exportNames().size(), 90u);
}

TEST_F(Binding, TableIsSortedClosedAndEveryNameBinds) {
    const KvExportEntry* t = lib.table;
    ASSERT_NE(t, nullptr);
    size_t n = 0;
    for (; t[n].name || t[n].func; ++n) {
        ASSERT_NE(t[n].name, nullptr) << "pair " << n << " has a function but no name";
        SCOPED_TRACE(t[n].name);
        EXPECT_NE(t[n].func, nullptr);
        EXPECT_TRUE(exportNames().count(t[n].name)) << "not an exported name";
        if (n) {
            EXPECT_LT(std::strcmp(t[n - 1].name, t[n].name), 0);
        }
        EXPECT_EQ(kvm::bind(lib, t[n].name), t[n].func);
    }
    EXPECT_EQ(t[n].name, nullptr);
    EXPECT_EQ(t[n].func, nullptr);
    EXPECT_GE(n, 11u);  // at least the registry and memory calls
    EXPECT_EQ(kvm::bind(lib, "noSuchFunction"), nullptr);
    EXPECT_EQ(kvm::bind(lib, "GEGetExportTable"), nullptr);  // found by dlsym only
}

// Services without a caller in the library are found by their symbol, not through the table.
TEST_F(Binding, ServicesOutsideTheTableAreVisibleSymbols) {
    for (const char* name :
         {"gApplyCurrentAttrs", "gOMerge", "geRestartTextEdit", "geSuspendTextEdit", "geTextToggleColorUse",
          "grGetNextParagraph", "grGetNumOfBulletLevel", "grOutlineTextExtent"}) {
        EXPECT_NE(dlsym(lib.handle, name), nullptr) << name;
        EXPECT_EQ(kvm::bind(lib, name), nullptr) << name;
    }
}

TEST_F(Binding, TheTableFunctionGivesTheSameTableEachTime) {
    using TableFn = const KvExportEntry* (*)();
    auto fn = reinterpret_cast<TableFn>(dlsym(lib.handle, "GEGetExportTable"));
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(), lib.table);
    EXPECT_EQ(fn(), fn());
}

}  // namespace
