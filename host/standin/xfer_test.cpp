/*
 * Checks that a transfer request survives encoding to bytes and back, that directory handles map
 * both ways, and that only a private directory is accepted. The byte checks use literal offsets,
 * so a moved field fails here even when encoder and decoder still agree.
 */
#include "kv/xfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "kvs_xfer.h"
#include "kvstandin.h"

namespace {

// Copies instead of casting, since b + off need not be aligned; the word is in host byte order, as
// the encoder writes it.
uint32_t wordAt(const unsigned char* b, int off) {
    uint32_t v;
    std::memcpy(&v, b + off, sizeof v);
    return v;
}

TEST(XferRequest, FieldsTravelAtTheirOffsetsAndComeBackWhole) {
    XferRequest r{};
    r.kind = XFER_KIND_LOST;
    r.target = KvXA_GE_FILE;
    r.dir = 0xA1B2C3D4u;
    std::strcpy(r.file, "req7");
    r.bin = 1;
    r.spare = -5;
    unsigned char b[XFER_REQUEST_SIZE];
    // Non-zero filler exposes any byte the encoder leaves unwritten.
    std::memset(b, 0xEE, sizeof b);
    KvXferRequestEncode(&r, b);
    EXPECT_EQ(wordAt(b, 0), 3u);
    EXPECT_EQ(wordAt(b, 4), KvXA_GE_FILE);
    EXPECT_EQ(wordAt(b, 8), 0xA1B2C3D4u);
    EXPECT_STREQ(reinterpret_cast<const char*>(b + 12), "req7");
    EXPECT_EQ(b[12 + 5], 0);  // the rest of the name field is cleared
    EXPECT_EQ(wordAt(b, 1040), 1u);
    EXPECT_EQ(static_cast<int32_t>(wordAt(b, 1044)), -5);

    XferRequest back;
    KvXferRequestDecode(b, &back);
    // This also compares the bytes after the name's terminator, which match because r starts
    // zeroed and the whole field is copied.
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST(XferRequest, ANameThatFillsItsFieldIsDecodedAsItTravelled) {
    unsigned char b[XFER_REQUEST_SIZE] = {};
    std::memset(b + XFER_OFF_FILE, 'a', XFER_FILE_SIZE);
    XferRequest r;
    KvXferRequestDecode(b, &r);
    EXPECT_EQ(r.file[XFER_FILE_SIZE - 1], 'a');  // not terminated: the reader must check
    EXPECT_EQ(r.bin, 0);
}

TEST(XferDirs, TheEditorsDirectoryIsHandleOneAndUnknownHandlesNameNothing) {
    EXPECT_EQ(KvXferDirHandle(&XferDoc), 1u);
    EXPECT_EQ(KvXferDirFromHandle(1), &XferDoc);
    EXPECT_EQ(KvXferDirFromHandle(0), nullptr);
    EXPECT_EQ(KvXferDirFromHandle(12345), nullptr);
    // Static because the registry keeps the pointer until exit; its empty path makes the cleanup
    // skip it.
    static KvXferDir other{};
    uint32_t h = kvs::registerXferDir(&other);
    EXPECT_GT(h, 1u);
    EXPECT_EQ(kvs::registerXferDir(&other), h);
    EXPECT_EQ(KvXferDirFromHandle(h), &other);
    EXPECT_EQ(XferDoc.path[0], '/');
}

TEST(XferDirs, OnlyAPrivateDirectoryOfTheUserIsUsed) {
    std::string base = std::string(XferDoc.path) + "-t";
    std::string fresh = base + "-fresh", open = base + "-open", link = base + "-link";
    // A leftover directory would bypass the creation branch.
    rmdir(fresh.c_str());
    ASSERT_TRUE(kvs::ensurePrivateDir(fresh.c_str()));
    struct stat sb;
    ASSERT_EQ(stat(fresh.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0700u);
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    // 0755 & 077 leaves 055, so the group and other bits cause the refusal.
    chmod(open.c_str(), 0755);
    EXPECT_FALSE(kvs::ensurePrivateDir(open.c_str()));
    // The link's target would pass by itself; lstat sees the link, which is no directory.
    ASSERT_EQ(symlink(fresh.c_str(), link.c_str()), 0);
    EXPECT_FALSE(kvs::ensurePrivateDir(link.c_str()));  // a planted link is not followed
    EXPECT_FALSE(kvs::ensurePrivateDir("relative/dir"));
    unlink(link.c_str());
    rmdir(open.c_str());
    rmdir(fresh.c_str());
}

}  // namespace
