// The stand-in file layer's open: plain reads and writes, no write through a link, and no read
// that waits on a FIFO or takes an empty folder or a loop of links for a document.
#include "kv/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kv/docs.h"
#include "kv/imagefile.h"
#include "kvs_files.h"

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

namespace {

// Every read of the file layer refuses a FIFO with no writer at once, with the reason: the
// alarm ends the test, rather than letting it hang, if one waits.
TEST_F(FilesOpen, NoReadWaitsOnAFifo) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(10);
    for (const char* mode : {"r", "r+"}) {
        errno = 0;
        EXPECT_EQ(KFTaskfopen(0, fifo.c_str(), mode), nullptr) << mode;
        EXPECT_EQ(errno, kvs::kNotRegularErrno) << mode;
        EXPECT_EQ(kvs::openRefusal(), "it is a FIFO (a named pipe), not a regular file");
    }
    EXPECT_EQ(KFfopen(fifo.c_str(), "r"), nullptr);
    EXPECT_EQ(errno, kvs::kNotRegularErrno);
    char tmp[KV_PATH_SIZE] = "";
    EXPECT_EQ(FSFilterDocToCurRev(fifo.c_str(), tmp), 0);
    KvImageRecord rec{};
    EXPECT_EQ(KvIMtoXImage(fifo.c_str(), fifo.c_str(), &rec), 10252 + kvs::kNotRegularErrno);
    // A FIFO planted as a container's segment is neither read nor written.
    const fs::path container = dir / "doc.d";
    fs::create_directory(container);
    const std::string seg = (container / "1.gc").string();
    ASSERT_EQ(mkfifo(seg.c_str(), 0600), 0);
    char open[KV_PATH_SIZE];
    ASSERT_EQ(FSOpenDocument(container.c_str(), 1, open), 0);
    EXPECT_EQ(TestForFileObject(open, seg.c_str()), 0);
    EXPECT_EQ(OpenFileObjFmode(open, seg.c_str(), "r"), nullptr);
    EXPECT_EQ(OpenFileObjFmode(open, seg.c_str(), "w"), nullptr);
    FSClsDoc(open, -1);
    alarm(0);
    EXPECT_TRUE(fs::is_fifo(seg));
    // A regular file opens as before, and clears the last refusal.
    std::ofstream(dir / "plain") << "text";
    FILE* f = KFTaskfopen(0, (dir / "plain").c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(kvs::openRefusal(), "");
    char buf[8] = "";
    EXPECT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "text");
    std::fclose(f);
}

// A folder is a document only as a container holding segments; a loop of links is a name that
// is there, so the open says why it cannot be read.
TEST_F(FilesOpen, AnEmptyFolderIsNoContainerAndALoopIsNoNewDocument) {
    fs::create_directory(dir / "empty");
    errno = 0;
    EXPECT_EQ(KFTaskfopen(0, (dir / "empty").c_str(), "r"), nullptr);
    EXPECT_EQ(errno, EISDIR);
    std::ofstream(dir / "empty" / "other") << "x";
    FILE* f = KFTaskfopen(0, (dir / "empty").c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    int ro = 1, group = 0, other = 0, exists = 0;
    KFGetAccessInfo((dir / "a").c_str(), &ro, &group, &other, &exists);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(KFTaskfopen(0, (dir / "a").c_str(), "r"), nullptr);
    EXPECT_EQ(errno, ELOOP);
    KFGetAccessInfo((dir / "missing").c_str(), &ro, &group, &other, &exists);
    EXPECT_EQ(exists, 0);
}

}  // namespace
