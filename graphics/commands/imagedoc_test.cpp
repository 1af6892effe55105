/*
 * Opens image documents through PXOpenDoc and inspects the single image thing that results, or the
 * message code and what is left behind after a failure. New images come from a path with no file
 * behind it, and read images from small PBM and PGM files written by the test. The expected row
 * sizes follow from rounding up to whole bytes and then to an even count. A lock must be held
 * after a successful read and gone after a failed one.
 */
#include "commands/imagedoc.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/docs_testing.h"
#include "core/options.h"
#include "kv/files.h"
#include "msgids.h"

using ImageDocTest = DocFixture;

namespace {
// Gives null unless the page holds exactly one thing, so each test that uses it also checks that
// nothing else was placed.
const ImageData* onlyImage(GFX* g) {
    auto* root = tData<GroupData>(g->rootGroup);
    if (!root || root->nitems != 1) return nullptr;
    return tData<ImageData>(root->items[0]);
}
}  // namespace

TEST_F(ImageDocTest, NewImagesAtLeastTenByTen) {
    g->docKind = DOC_IMAGE;
    g->newImageHeight = 0;
    g->newImageWidth = 0;
    setPath(dir + "/new.pbm");
    ASSERT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), 0);
    const ImageData* d = onlyImage(g);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 10);
    EXPECT_EQ(d->height, 10);
    EXPECT_EQ(d->depth, 1);
    EXPECT_EQ(d->rowbytes, 2);
    EXPECT_EQ(d->mask, nullptr);
    EXPECT_EQ(g->docKind, DOC_IMAGE);

    // Opening created no file, so the same path makes a new image again. At 11 pixels wide, a
    // colour row takes 12 bytes and a mask row 2, which gives 20 mask bytes over 10 rows.
    g->newImageColor = 1;
    g->newImageWidth = 11;
    ASSERT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), 0);
    d = onlyImage(g);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->depth, 8);
    EXPECT_EQ(d->rowbytes, 12);
    ASSERT_NE(d->mask, nullptr);
    EXPECT_EQ(d->maskrowbytes, 2);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(d->mask[i], 0);
    EXPECT_GT(d->cmap, 0);
    EXPECT_EQ(geCmapAt(g, d->cmap)->count, 2);
}

// A new image task's size from -Ih and -Iw: a side of 1 or less becomes 10, one of 2 stays.
TEST_F(ImageDocTest, ASideOfOneOrLessBecomesTen) {
    struct Case {
        const char *h, *w;
        int height, width;
    } cases[] = {
        {"1", "1", 10, 10}, {"2", "1", 2, 10}, {"1", "2", 10, 2}, {"-5", "0", 10, 10}, {"2", "3", 2, 3}};
    setPath(dir + "/new.pbm");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h) + " x " + c.w);
        std::vector<std::string> args{"graphics", "-I", "-Ih", c.h, "-Iw", c.w};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change or go away while argv is
        // in use.
        for (auto& a : args) argv.push_back(a.data());
        // A result equal to the argument count shows that every option and its value were
        // consumed.
        ASSERT_EQ(grParseArgs(g, static_cast<int>(argv.size()), argv.data()), static_cast<int>(argv.size()));
        ASSERT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), 0);
        const ImageData* d = onlyImage(g);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->height, c.height);
        EXPECT_EQ(d->width, c.width);
    }
}

TEST_F(ImageDocTest, NewImageTooLargeToHoldIsAnErrorAndMakesNoThing) {
    struct Case {
        int height, width, color;
    };
    // Each case passes INT_MAX in its own way. A row of INT_MAX pixels rounds up to 2147483648
    // bytes, and two such rows make 4294967296; ten one-bit pixels take 2 bytes, which over
    // 2000000000 rows is 4000000000.
    const Case cases[] = {
        {2000000000, 2000000000, 0},  // far past what a 32-bit size can address
        {2000000000, 2000000000, 1},  // the same in colour, with a mask and a colour map
        {2, INT_MAX, 1},              // the row size itself would not fit its word
        {50000, 50000, 1},            // 2.5e9 bytes of pixels
        {2000000000, 10, 0},          // small rows, too many of them
    };
    g->docKind = DOC_IMAGE;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        g->newImageHeight = c.height;
        g->newImageWidth = c.width;
        g->newImageColor = c.color;
        setPath(dir + "/big.pgm", DI_CREATE);
        EXPECT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), GE_MSG_FILE_ERRNO + ENOMEM);
        // The size is refused only after the reset, so the page is empty and not the one from the
        // previous case.
        EXPECT_EQ(topCount(), 0);
        EXPECT_EQ(g->ncmaps, 1);  // no colour map made for it stays behind
        EXPECT_FALSE(g->docInfo.flags & DI_CREATE);
    }
    // An image of ordinary size is still made whole.
    g->newImageHeight = 4;
    // The last case left colour off, so this image has rows of 500 bytes, 2000 bytes in all.
    g->newImageWidth = 4000;
    ASSERT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), 0);
    const ImageData* d = onlyImage(g);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->pixels, nullptr);
}

TEST_F(ImageDocTest, ErrorsOfTheOpen) {
    setPath(dir + "/none.pbm", DI_READONLY);
    EXPECT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), GE_MSG_NO_FILE_READ_ONLY);
    std::string p = file("a.pbm", "P4\n8 1\n\x01");
    setPath(p, DI_CREATE);
    EXPECT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), GE_MSG_NEW_FILE_EXISTS);
    // The header promises nine rows of one byte, but only one byte follows.
    std::string bad = file("bad.pbm", "P4\n8 9\n\x01");
    setPath(bad);
    EXPECT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), GE_MSG_NOT_GRAPHICS);
    // The file was locked before it was read, so the failed read has to release the lock.
    EXPECT_EQ(kvs::lockOwner(bad), 0);
}

TEST_F(ImageDocTest, LeastSignificantBitFirstFileShowsInOrder) {
    const char text[] = "P4\n# lsb-first\n12 1\n\x80\x10";
    std::string p = file("lsb.pbm", std::string(text, sizeof text - 1));
    setPath(p);
    ASSERT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), 0);
    const ImageData* d = onlyImage(g);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pixels[0], 0x80);
    // With the highest bit first, 0x10 in the second byte is pixel 8 + 3 = 11, the last of the
    // twelve.
    EXPECT_EQ(d->pixels[1], 0x10);
    EXPECT_EQ(kvs::lockOwner(p), task);
    EXPECT_EQ(g->imageInfo[0], 75);
}

TEST_F(ImageDocTest, MaskOfAnEightBitFileFromItsColours) {
    const char text[] = "P5\n# transparent 7\n3 2\n255\n\x07\x01\x07\x00\x07\x05";
    // The length is passed explicitly because the pixel data contains a zero byte, at which a
    // plain C string would end.
    std::string p = file("t.pgm", std::string(text, sizeof text - 1));
    setPath(p);
    ASSERT_EQ(PXOpenDoc(g, &g->docInfo, 0, 0), 0);
    const ImageData* d = onlyImage(g);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->depth, 8);
    EXPECT_EQ(d->rowbytes, 4);
    EXPECT_EQ(d->pixels[4 + 2], 0x05);
    EXPECT_EQ(d->mask[0], 0x40);  // only the middle pixel of row 0 has a colour
    // Row 1 holds 0, 7 and 5, so pixels 0 and 2 have a colour: 0x80 + 0x20 = 0xa0. Its mask begins
    // at byte 2, since a mask row of 3 pixels is padded to 2 bytes.
    EXPECT_EQ(d->mask[2], 0xa0);
}
