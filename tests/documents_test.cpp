// Documents read and written through the loaded graphics library: the host's converter builds
// them only through the calls of the library's export table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics_entry.h"
#include "kv/converter.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace {

using ContextOf = void* (*)(PID);
using Filter = int (*)(void*, const char*, char*);
// Writes small documents into a temporary directory, opens them in a task of the graphics library
// and checks the exit code and what the task held. The document is described from a hook that runs
// inside the task, since the context belongs to the running task. The hook captures nothing, so
// the context lookup and its result pass through these globals. SetUp has to bind the library's
// calls before a test runs a task.
ContextOf g_contextOf = nullptr;
std::string g_seen;
std::string g_saved;

struct Documents : ::testing::Test {
    static kvm::Library& lib() { return kvt::loadedLibrary("graphics"); }
    std::string dir;
    void SetUp() override {
        kvs::reset();
        kvs::setConverterExports(lib().table);
        g_contextOf = kvm::bindAs<ContextOf>(lib(), "KvGetGFXfromPID");
        // Without the entry open() would call a null pointer, and without the lookup the hook
        // would, so SetUp stops here if either is missing.
        ASSERT_TRUE(kvt::bindGraphicsEntry() && g_contextOf);
        char tmpl[] = "/tmp/kvdoclibXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        g_seen.clear();
        g_saved.clear();
    }
    // The hook and the export table are taken out of the host before its state is reset, so
    // neither carries over into the next test.
    void TearDown() override {
        kvs::setOnImOk(nullptr);
        kvs::setConverterExports(nullptr);
        std::filesystem::remove_all(dir);
        kvs::reset();
    }
    // Runs a whole task from start to end and returns its exit code; nothing of the document is
    // left open for the test to look at afterwards.
    int open(const std::string& path) {
        return kvt::runGraphics(kvs::newTask(1, true, "graphics"), {"-n", "-q", "-E", "11", "-v", path});
    }
};

// The group takes the one line after it as its member, so the page holds two things, the rect and
// the group. The poly belongs to the part Arrow and does not count for the page.
const char* const kSample =
    "*START GRAPHICS VERSION=210\n"
    "page\n"
    "rect 1 60000 60000 62000 61000\n"
    "group 2 1\n"
    "line 3 60000 62000 64000 62000\n"
    "part Arrow\n"
    "poly 4 3 0 0 500 250 0 500\n"
    "*END GRAPHICS\n";

TEST_F(Documents, OpenedInAWindowlessTaskThroughTheExportTable) {
    std::string p = dir + "/a.gtx";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // task opens the file.
    std::ofstream(p) << kSample;
    kvs::setOnImOk([](PID task) {
        void* g = g_contextOf(task);
        g_seen = kvs::describeDocument(g);
    });
    EXPECT_EQ(open(p), 0);
    EXPECT_NE(g_seen.find("page 1: 2 things"), std::string::npos) << g_seen;
    EXPECT_NE(g_seen.find("rect 1: box 60000 60000 62000 61000"), std::string::npos) << g_seen;
    EXPECT_NE(g_seen.find("    line 3: box 60000 62000 64000 62000"), std::string::npos) << g_seen;
    EXPECT_NE(g_seen.find("part \"Arrow\""), std::string::npos) << g_seen;
    EXPECT_EQ(kvs::lockOwner(p), 0);  // the task released it when it ended
}

TEST_F(Documents, FilterOfAnOlderRevisionIsExported) {
    auto filter = kvm::bindAs<Filter>(lib(), "geFilterDocToCurRev");
    ASSERT_NE(filter, nullptr);
    std::string p = dir + "/old.gtx";
    std::ofstream(p) << "*START GRAPHICS VERSION=150\n*END GRAPHICS\n";
    char tmp[KV_PATH_SIZE] = "";
    // Nonzero means success here, and tmp then holds the path of the converted copy.
    ASSERT_NE(filter(nullptr, p.c_str(), tmp), 0);
    std::ifstream in(tmp);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "*START GRAPHICS VERSION=210");
    // The copy is the caller's to delete, and here 0 is the success value.
    EXPECT_EQ(KvDeleteTempfile(tmp), 0);
}

TEST_F(Documents, AMissingDocumentReadOnlyEndsTheTaskWith10254) {
    EXPECT_EQ(open(dir + "/none.gtx"), 10254);
}

}  // namespace
