// The table of the converter's calls that the tests below the face hand the host's converter:
// each call is the export table's call of its name, so those tests bind what the host binds,
// and a document read through it reads as through the whole table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/cleardoc.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "face/export.h"
#include "kvs_cvttext.h"
#include "pages/converter_testing.h"

namespace {

// The names the host's converter binds, in byte order.
const std::vector<std::string> kConverterNames = {
    "CvtAttrText",
    "calcExtents",
    "colormapInit",
    "disposeThing",
    "freeCmap",
    "gfree",
    "gloc",
    "grApplyTemplateToChild",
    "grInitPresentationPrint",
    "makeThing",
    "regloc",
    "tAddToGroup",
    "tAddToPaintList",
};

TEST(ConverterCalls, EachIsTheExportTablesCallOfItsNameInByteOrder) {
    const KvExportEntry* t = converterCalls();
    std::vector<std::string> names;
    size_t n = 0;
    for (; t[n].name; ++n) {
        names.push_back(t[n].name);
        if (n) {
            EXPECT_LT(std::strcmp(t[n - 1].name, t[n].name), 0) << t[n - 1].name << " / " << t[n].name;
        }
        const KvExportEntry* e = GEGetExportTable();
        while (e->name && std::strcmp(e->name, t[n].name)) ++e;
        ASSERT_NE(e->name, nullptr) << t[n].name << " is not exported";
        EXPECT_EQ(e->func, t[n].func) << t[n].name;
    }
    EXPECT_EQ(t[n].func, nullptr);
    EXPECT_EQ(names, kConverterNames);
}

// Hands the converter's text services a table too, as kvmain does, and takes it back.
struct ConverterReading : DocFixture {
    void TearDown() override {
        kvs::setConverterTextExports(nullptr);
        DocFixture::TearDown();
    }
};

// A presentation with a text line, read through each table and written again.
TEST_F(ConverterReading, APresentationReadsTheSameThroughTheConvertersCallsAsThroughTheExportTable) {
    const std::string p = file("slides.gtx",
                               "*START GRAPHICS VERSION=210\n"
                               "master\npage\nlayout 1\ntitle Plans\nlist 1 First\nlist 1 Second\n"
                               "notes Speak slowly.\ntext 7 100 200 120000 Hello there\nrect 3 0 0 50 60\n"
                               "*END GRAPHICS\n");
    std::string written[2];
    const KvExportEntry* tables[2] = {converterCalls(), GEGetExportTable()};
    for (int i = 0; i < 2; ++i) {
        kvs::setConverterExports(tables[i]);
        kvs::setConverterTextExports(tables[i]);
        clearGE(g);
        setPath(p);
        ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0)
            << (i ? "export table: " : "converter's calls: ") << kvs::converterError();
        written[i] = convertedText(g);
    }
    for (const char* line :
         {"\nmaster\n", "\nlayout 1\n", "\nnotes Speak slowly.\n", "\nchars 11 72 101 108"})
        EXPECT_NE(written[1].find(line), std::string::npos) << line << " in\n" << written[1];
    EXPECT_EQ(written[0], written[1]);
}

}  // namespace
