// Text lines of a document read through the loaded graphics library: the host's converter
// makes text boxes with the library's CvtAttrText, which calls the converter back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics_entry.h"
#include "kv/tasks.h"
#include "kvs_cvttext.h"
#include "kvs_files.h"
#include "kvs_textengine.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace {

using ContextOf = void* (*)(PID);
ContextOf g_contextOf = nullptr;
std::string g_seen;

struct DocText : ::testing::Test {
    static kvm::Library& lib() { return kvt::loadedLibrary("graphics"); }
    std::string dir;
    void SetUp() override {
        kvs::reset();
        kvs::setConverterExports(lib().table);
        kvs::setConverterTextExports(lib().table);
        kvs::setTextEngineExports(lib().table);
        g_contextOf = kvm::bindAs<ContextOf>(lib(), "KvGetGFXfromPID");
        ASSERT_TRUE(kvt::bindGraphicsEntry() && g_contextOf);
        char tmpl[] = "/tmp/kvdoctextXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        g_seen.clear();
    }
    void TearDown() override {
        kvs::setOnImOk(nullptr);
        kvs::setConverterExports(nullptr);
        kvs::setConverterTextExports(nullptr);
        kvs::setTextEngineExports(nullptr);
        std::filesystem::remove_all(dir);
        kvs::reset();
    }
};

}  // namespace

TEST_F(DocText, TextLinesBecomeMeasuredTextBoxes) {
    std::string p = dir + "/t.gtx";
    std::ofstream(p) << "*START GRAPHICS VERSION=210\n"
                        "page\n"
                        "text 5 60000 60000 240000 A title line\n"
                        "rect 6 60000 61000 62000 62000\n"
                        "text 7 60000 63000 abc not a size\n"
                        "*END GRAPHICS\n";
    std::ofstream(dir + "/good.gtx") << "*START GRAPHICS VERSION=210\n"
                                        "page\n"
                                        "text 5 60000 60000 240000 A title line\n"
                                        "rect 6 60000 61000 62000 62000\n"
                                        "*END GRAPHICS\n";
    kvs::setOnImOk([](PID task) { g_seen = kvs::describeDocument(g_contextOf(task)); });
    const int bad = kvt::runGraphics(kvs::newTask(1, true, "graphics"), {"-n", "-q", "-E", "11", "-v", p});
    EXPECT_NE(bad, 0);  // a text line without a size is refused
    g_seen.clear();
    EXPECT_EQ(kvt::runGraphics(kvs::newTask(1, true, "graphics"),
                               {"-n", "-q", "-E", "11", "-v", dir + "/good.gtx"}),
              0);
    EXPECT_NE(g_seen.find("page 1: 2 things"), std::string::npos) << g_seen;
    const size_t at = g_seen.find("text box 5: box 60000 ");
    ASSERT_NE(at, std::string::npos) << g_seen;
    // Measured: a 24-point line is wider than an inch and about a third of an inch high.
    int x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(g_seen.c_str() + at, "text box 5: box %d %d %d %d", &x0, &y0, &x1, &y1), 4);
    EXPECT_GT(x1 - x0, 1000);
    EXPECT_GT(y1 - y0, 250);
    EXPECT_LT(y1 - y0, 500);
    EXPECT_LT(y0, 60000);  // the text stands on its baseline at the point
}
