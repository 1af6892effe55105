// Test fixture of the document code: a graphics task with a context, a scratch directory for
// document files and the host's converter bound to the library's calls it takes.
#ifndef GRAPHICS_CORE_DOCS_TESTING_H
#define GRAPHICS_CORE_DOCS_TESTING_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/converter_testing.h"
#include "core/docopen.h"
#include "core/memory.h"
#include "core/task_testing.h"
#include "kvs_files.h"

// The document as the converter writes it.
inline std::string convertedText(GFX* gfx) {
    DocInfo out{};
    EXPECT_EQ(geConvertDoc(gfx, &out, 1, 0), 0);
    std::string s(out.text ? out.text : "", out.textLength);
    gfree(gfx, out.text);
    return s;
}

struct DocFixture : TaskFixture {
    std::string dir;
    void SetUp() override {
        TaskFixture::SetUp();
        kvs::setConverterExports(converterCalls());
        char tmpl[] = "/tmp/kvdocsXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        makeContext();
    }
    void TearDown() override {
        kvs::setConverterExports(nullptr);
        std::filesystem::remove_all(dir);
        TaskFixture::TearDown();
    }
    std::string file(const std::string& name, const std::string& text) const {
        std::string p = dir + "/" + name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A container: a directory holding one file per segment.
    std::string container(const std::string& name, const std::map<std::string, std::string>& segs) const {
        std::string p = dir + "/" + name;
        std::filesystem::create_directory(p);
        for (auto& [seg, text] : segs) std::ofstream(p + "/" + seg, std::ios::binary) << text;
        return p;
    }
    void setPath(const std::string& p, uint32_t flags = 0) {
        std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", p.c_str());
        g->docInfo.flags = flags;
    }
    int topCount(int pageIndex = 0) const {
        if (!g->pages || pageIndex >= g->pageCount) return -1;
        auto* d = static_cast<GroupData*>(g->pages[pageIndex].root.data);
        return d ? d->nitems : 0;
    }
    thing* top(int i, int pageIndex = 0) const {
        return static_cast<GroupData*>(g->pages[pageIndex].root.data)->items[i];
    }
};

#endif
