// The export table: sorted, closed, and holding exactly the names a host binds.
#include "face/export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/exportnames_testing.h"

namespace {

const std::vector<std::string>& kHostNames = grHostExportNames();

std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    // The closing pair's null name ends the walk; the table carries no count.
    for (const KvExportEntry* t = GEGetExportTable(); t->name; ++t) out.push_back(t->name);
    return out;
}

TEST(ExportTable, SameTableEveryCallAndTheHookRunsOnce) {
    const KvExportEntry* first = GEGetExportTable();
    const KvExportEntry* second = GEGetExportTable();
    EXPECT_EQ(first, second);
    // The counter belongs to the whole process, so it is 1 even when another test fetched the
    // table first.
    EXPECT_EQ(geImportHookRuns(), 1);
}

TEST(ExportTable, NamesInByteOrderEndingWithTheNullPair) {
    const KvExportEntry* t = GEGetExportTable();
    size_t n = 0;
    for (; t[n].name; ++n) {
        // Asserted for each entry, since a null function under a name would leave the host a call
        // it cannot make.
        ASSERT_NE(t[n].func, nullptr) << t[n].name;
        if (n) {
            // strcmp orders by bytes, so PXpellock comes before addStrToTextBox. Strictly less
            // also rules out a name entered twice.
            EXPECT_LT(std::strcmp(t[n - 1].name, t[n].name), 0) << t[n - 1].name << " / " << t[n].name;
        }
    }
    EXPECT_EQ(t[n].func, nullptr);
    EXPECT_LE(n, kHostNames.size());
}

// The table holds exactly the host's 90 names, in byte order.
TEST(ExportTable, HoldsExactlyTheHostNames) {
    ASSERT_EQ(kHostNames.size(), 90u);
    for (size_t i = 1; i < kHostNames.size(); ++i)
        EXPECT_LT(std::strcmp(kHostNames[i - 1].c_str(), kHostNames[i].c_str()), 0) << kHostNames[i];
    EXPECT_EQ(tableNames(), kHostNames);
}

}  // namespace
