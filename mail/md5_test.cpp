// MD5: the RFC's test suite strings, whole files as md5sum digests them, and updates in pieces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mail.h"

namespace {

std::string md5sumOf(const std::string& path) {
    std::string cmd = "md5sum '" + path + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    char buf[128] = {};
    if (!std::fgets(buf, sizeof buf, p)) buf[0] = 0;
    pclose(p);
    return std::string(buf).substr(0, 32);
}

TEST(Md5, StringsGiveTheDigestsOfTheRfcTestSuite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& [text, digest] : suite) {
        char out[33];
        MDString(text, out);
        EXPECT_STREQ(out, digest) << '"' << text << '"';
    }
}

TEST(Md5, FilesAreDigestedWholeAsMd5sumDoes) {
    char dir[] = "/tmp/md5testXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (size_t size : {0, 1, 55, 56, 63, 64, 65, 1023, 1024, 1025, 2048, 100000}) {
        std::string path = std::string(dir) + "/f" + std::to_string(size);
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (size_t i = 0; i < size; ++i) std::fputc((int)((i * 131 + 7) & 0xff), f);
        std::fclose(f);
        char out[33];
        MDFile(path.c_str(), out);
        EXPECT_EQ(out, md5sumOf(path)) << size << " bytes";
        unlink(path.c_str());
    }
    char out[33] = "x";
    MDFile((std::string(dir) + "/missing").c_str(), out);
    EXPECT_STREQ(out, "");
    rmdir(dir);
}

TEST(Md5, UpdatesInPiecesGiveTheSameDigest) {
    std::string data(5000, 'q');
    for (size_t i = 0; i < data.size(); ++i) data[i] = (char)('a' + i % 26);
    char whole[33];
    MDString(data.c_str(), whole);
    MD5_CTX ctx;
    MD5Init(&ctx);
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 2 + 1)
        MD5Update(&ctx, reinterpret_cast<const unsigned char*>(data.data()) + at,
                  (unsigned)std::min(step, data.size() - at));
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    char pieces[33];
    MDFormat(digest, pieces);
    EXPECT_STREQ(pieces, whole);
}

}  // namespace
