// The export table: sorted, closed, and holding exactly the names a host binds.
#include "core/export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/exportnames_testing.h"

namespace {

const std::vector<std::string>& kHostNames = grHostExportNames();

// Host names whose functions come with the chart, pixel editor and builtins folders; each
// enters the table, and leaves this list, when its function is built.
const std::set<std::string> kNotBuiltYet = {
    "OrnbAssignGraphic",
    "OrnbCreateGraphic",
    "OrnbDestroyGraphic",
    "OrnbGetGraphic",
    "OrnbLoadGraphic",
    "OrnbReadGraphicBuffer",
    "OrnbReadGraphicFile",
    "OrnbReadRasterInfo",
    "OrnbWriteGraphicBuffer",
    "OrnbWriteGraphicFile",
};

std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    for (const KvExportEntry* t = GEGetExportTable(); t->name; ++t) out.push_back(t->name);
    return out;
}

TEST(ExportTable, SameTableEveryCallAndTheHookRunsOnce) {
    const KvExportEntry* first = GEGetExportTable();
    const KvExportEntry* second = GEGetExportTable();
    EXPECT_EQ(first, second);
    EXPECT_EQ(geImportHookRuns(), 1);
}

TEST(ExportTable, NamesInByteOrderEndingWithTheNullPair) {
    const KvExportEntry* t = GEGetExportTable();
    size_t n = 0;
    for (; t[n].name; ++n) {
        ASSERT_NE(t[n].func, nullptr) << t[n].name;
        if (n) {
            EXPECT_LT(std::strcmp(t[n - 1].name, t[n].name), 0) << t[n - 1].name << " / " << t[n].name;
        }
    }
    EXPECT_EQ(t[n].func, nullptr);
    EXPECT_LE(n, kHostNames.size());
}

// Every name in the table is a host name, and every host name whose function exists is there.
TEST(ExportTable, HoldsExactlyTheHostNamesThatAreBuilt) {
    ASSERT_EQ(kHostNames.size(), 90u);
    const std::set<std::string> host(kHostNames.begin(), kHostNames.end());
    for (size_t i = 1; i < kHostNames.size(); ++i)
        EXPECT_LT(std::strcmp(kHostNames[i - 1].c_str(), kHostNames[i].c_str()), 0) << kHostNames[i];
    for (const std::string& n : kNotBuiltYet) EXPECT_TRUE(host.count(n)) << n << " is no host name";
    std::vector<std::string> expected;
    for (const std::string& n : kHostNames)
        if (!kNotBuiltYet.count(n)) expected.push_back(n);
    const std::vector<std::string> got = tableNames();
    for (const std::string& n : got) EXPECT_TRUE(host.count(n)) << n << " is not a host name";
    EXPECT_EQ(got, expected);
}

}  // namespace
