// The macro library: its export table, macro ids asked of the host, and the order in which the
// modules are installed.
#include <gtest/gtest.h>

#include "kvs_modules.h"
#include "kvstandin.h"
#include "macros.h"

namespace {

TEST(MacroLibrary, ExportTableRunsTheImportHookOnceAndEndsWithTheNullPair) {
    const KvExportEntry* t = ORGetExportTable();
    EXPECT_EQ(macros::importHookRuns(), 1);
    EXPECT_EQ(ORGetExportTable(), t);
    EXPECT_EQ(macros::importHookRuns(), 1);
    EXPECT_STREQ(t[0].name, "OROrnMacroId");
    EXPECT_STREQ(t[1].name, "OrnInstallLibModules");
    EXPECT_EQ(t[2].name, nullptr);
    EXPECT_EQ(t[2].func, nullptr);
}

TEST(MacroLibrary, MacroIdAsksTheHostAgainUntilItKnowsTheStartIndex) {
    kvs::reset();
    kvs::setModuleStartInd("or_syms", 0);
    EXPECT_EQ(OROrnMacroId(0), 0);
    EXPECT_EQ(OROrnMacroId(7), 7);
    EXPECT_EQ(kvs::startIndQueries("or_syms"), 2);
    kvs::setModuleStartInd("or_syms", 400);
    EXPECT_EQ(OROrnMacroId(0), 400);
    kvs::setModuleStartInd("or_syms", 900);
    EXPECT_EQ(OROrnMacroId(2), 402);
    EXPECT_EQ(kvs::startIndQueries("or_syms"), 3);
    kvs::reset();
}

TEST(MacroLibrary, InstallsStandardLibraryThenObjectsThenApplications) {
    kvs::reset();
    OrnInstallLibModules();
    EXPECT_EQ(kvs::installCalls(), (std::vector<int>{31, 55, 17}));
    EXPECT_EQ(macros::appCount(), 17);
    EXPECT_TRUE(kvs::moduleErrors().empty()) << kvs::moduleErrors()[0];
    ASSERT_EQ(kvs::installedModules().size(), 103u);
    EXPECT_EQ(kvs::installedModules()[0].name, "mainlib");
    EXPECT_EQ(kvs::installedModules()[31].name, "bldrdlg");
    EXPECT_EQ(kvs::installedModules()[86].name, "fstable");
    kvs::reset();
}

}  // namespace
