// The mail library's export table: the import hook runs once, and the names are sorted.
#include <gtest/gtest.h>

#include <cstring>

#include "mail.h"

namespace {

TEST(MailLibrary, ExportTableRunsTheImportHookOnceAndIsSorted) {
    const KvExportEntry* t = MAILGetExportTable();
    EXPECT_EQ(mail::importHookRuns(), 1);
    EXPECT_EQ(MAILGetExportTable(), t);
    EXPECT_EQ(mail::importHookRuns(), 1);
    size_t n = 0;
    for (; t[n].name; ++n)
        if (n) {
            EXPECT_LT(std::strcmp(t[n - 1].name, t[n].name), 0) << t[n].name;
        }
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(t[n].func, nullptr);
    EXPECT_EQ(t[0].func, (void*)&MailOrnInstall);
    EXPECT_EQ(t[n - 1].func, (void*)&OrnbReplaceSpace);
}

}  // namespace
