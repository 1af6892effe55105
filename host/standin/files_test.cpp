// The stand-in file layer's open: plain reads and writes, and no write through a link.
#include "kv/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FilesOpen : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kvfiles.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(FilesOpen, WritesAppendsAndReadsAPlainFile) {
    const std::string p = (dir / "plain").string();
    FILE* f = KFfopen(p.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("one", f);
    EXPECT_EQ(KFfclose(p.c_str(), 0, f), 0);
    f = KFfopen(p.c_str(), "a");
    ASSERT_NE(f, nullptr);
    std::fputs("two", f);
    EXPECT_EQ(KFfclose(p.c_str(), 0, f), 0);
    EXPECT_EQ(read(p), "onetwo");
    f = KFfopen(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, f), 6u);
    KFfclose(p.c_str(), 1, f);
    EXPECT_EQ(KFfopen(nullptr, "r"), nullptr);
    EXPECT_EQ(KFfopen(p.c_str(), "x"), nullptr);
}

// A link is followed for reading, never for writing: the file behind it is left as it was.
TEST_F(FilesOpen, RefusesToWriteThroughALink) {
    const fs::path target = dir / "target", link = dir / "link";
    std::ofstream(target) << "kept";
    fs::create_symlink(target, link);
    for (const char* mode : {"w", "wb", "a", "r+", "w+"}) {
        errno = 0;
        EXPECT_EQ(KFfopen(link.c_str(), mode), nullptr) << mode;
        EXPECT_EQ(errno, ELOOP) << mode;
    }
    EXPECT_EQ(read(target), "kept");
    FILE* f = KFfopen(link.c_str(), "r");
    ASSERT_NE(f, nullptr);
    KFfclose(link.c_str(), 1, f);
}

}  // namespace
