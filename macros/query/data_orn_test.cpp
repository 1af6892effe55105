// The query library: its export table and the installer of its modules.
#include <gtest/gtest.h>

#include "kvs_modules.h"
#include "kvstandin.h"
#include "query.h"

namespace {

TEST(QueryLibrary, TableAndInstaller) {
    kvs::reset();
    const KvExportEntry* t = DBGetExportTable();
    EXPECT_EQ(DBGetExportTable(), t);
    EXPECT_EQ(query::importHookRuns(), 1);
    EXPECT_STREQ(t[0].name, "DBOrnInstall");
    EXPECT_EQ(t[1].name, nullptr);
    EXPECT_EQ(t[1].func, nullptr);
    DBOrnInstall();
    EXPECT_EQ(kvs::installCalls(), std::vector<int>{8});
    EXPECT_TRUE(kvs::moduleErrors().empty()) << kvs::moduleErrors()[0];
    ASSERT_EQ(kvs::installedModules().size(), 8u);
    EXPECT_EQ(kvs::installedModules()[5].name, "sql3");
    EXPECT_EQ(kvs::installedModules()[5].macros, 0);
    EXPECT_EQ(kvs::installedModules()[5].codeBytes, 4);
    kvs::reset();
}

}  // namespace
