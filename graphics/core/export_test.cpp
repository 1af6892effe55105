#include "core/export.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
    EXPECT_LE(n, 90u);
}

}  // namespace
