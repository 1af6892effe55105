/*
 * Feeds the fill code small P4 and P5 images built as strings and checks the stored fill byte by
 * byte. The fixture supplies the document g, and its add() takes a file in through setFillName and
 * returns the index into g->fills. Tests compare geCmapCount before and after to see colour maps
 * come and go, and ask kvs::lockOwner and kvs::tempFiles whether a lock or temporary file is left
 * behind. Where an editor is needed, a handler given to kvs::setProcHandler plays its part.
 */
#include "core/bitmapfill.h"

#include <sys/time.h>

#include "core/colormaps.h"
#include "core/context.h"
#include "core/docs_testing.h"
#include "core/memory.h"
#include "core/things.h"
#include "kv/files.h"

namespace {
// A P4 file: rows of (w + 7) / 8 bytes.
std::string pbm(int w, int h, const std::string& rows, bool lsb = false) {
    // The optional comment line goes between the magic and the size, where the format allows
    // comments.
    return "P4\n" + std::string(lsb ? "# lsb-first\n" : "") + std::to_string(w) + " " + std::to_string(h) +
           "\n" + rows;
}
// A P5 file of 8-bit pixels.
std::string pgm(int w, int h, const std::string& pixels) {
    return "P5\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" + pixels;
}
// Widens one char at a time, which is enough for the plain ASCII names used here.
std::u16string u(const char* s) {
    std::u16string r;
    while (*s) r += static_cast<char16_t>(*s++);
    return r;
}
}  // namespace

struct FillTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
    }
    // Within a test each name has to be new, because a name already in the list gives back its
    // fill without reading path.
    int add(const std::string& path, int colour, const char* name = "fill") {
        std::u16string n = u(name);
        int index = -1;
        EXPECT_EQ(setFillName(g, &index, reinterpret_cast<const UDChar*>(n.data()),
                              static_cast<int>(n.size()), path.c_str(), colour),
                  1);
        return index;
    }
};

TEST_F(FillTest, RowSizes) {
    // 20 bits need 3 bytes, made even as 4; 9 bits need 2, already even; 11 one-byte pixels become
    // 12.
    EXPECT_EQ(geRowBytes(20, 1), 4);
    EXPECT_EQ(geRowBytes(9, 1), 2);
    EXPECT_EQ(geRowBytes(11, 8), 12);
    // The file packs a row into 3 bytes and the fill keeps 4, so file bytes 3 to 5 land at 4 to 6.
    int i = add(file("w20.pbm", pbm(20, 2, std::string("\xf0\x00\x0f\xaa\xbb\xcc", 6))), 0);
    const UDFill& f = g->fills[i];
    EXPECT_EQ(f.width, 20);
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(f.cmapIndex, 0);
    EXPECT_EQ(f.bitmap[0], 0xf0);
    EXPECT_EQ(f.bitmap[2], 0x0f);
    EXPECT_EQ(f.bitmap[4], 0xaa);  // second row starts at byte 4
    EXPECT_EQ(f.bitmap[6], 0xcc);
    EXPECT_EQ(kvs::lockOwner(dir + "/w20.pbm"), 0);
}

TEST_F(FillTest, LeastSignificantBitFirstIsReversed) {
    int i = add(file("lsb.pbm", pbm(8, 1, "\x80", true)), 0);
    EXPECT_EQ(g->fills[i].bitmap[0], 0x80);
}

TEST_F(FillTest, ColourImagesKeepTheirColoursOnlyWithTheFlag) {
    // The explicit length is needed because the literal starts with a zero byte and would
    // otherwise give an empty string.
    std::string p =
        file("c.pgm", pgm(11, 1, std::string("\x00\xff\x00\xff\x00\xff\x00\xff\x00\xff\x00", 11)));
    int maps = geCmapCount(g);
    int c = add(p, 1, "colour");
    EXPECT_GT(g->fills[c].cmapIndex, 0);
    EXPECT_EQ(geCmapCount(g), maps + 1);
    EXPECT_EQ(g->fills[c].bitmap[1], 0xff);
    int m = add(p, 0, "mono");
    EXPECT_EQ(g->fills[m].cmapIndex, 0);
    EXPECT_EQ(geCmapCount(g), maps + 1);
    // Grey 0 is black: the dark pixels are set, most significant bit leftmost.
    EXPECT_EQ(g->fills[m].bitmap[0], 0xaa);
    // Eleven pixels take 8 bits of the first byte and 3 of the second; the mask leaves the 5
    // unused bits out.
    EXPECT_EQ(g->fills[m].bitmap[1] & 0xe0, 0xa0);
}

TEST_F(FillTest, OneBitImageWithTheColourFlagBecomesEightBit) {
    int maps = geCmapCount(g);
    // 0xa0 starts with the bits 101, so the three pixels become the bytes 1, 0, 1, indexes into
    // the two-entry map.
    int i = add(file("m.pbm", pbm(3, 1, "\xa0")), 1);
    const UDFill& f = g->fills[i];
    ASSERT_GT(f.cmapIndex, 0);
    EXPECT_EQ(geCmapAt(g, f.cmapIndex)->count, 2);
    EXPECT_EQ(geCmapCount(g), maps + 1);
    EXPECT_EQ(f.bitmap[0], 1);
    EXPECT_EQ(f.bitmap[1], 0);
    EXPECT_EQ(f.bitmap[2], 1);
}

TEST_F(FillTest, ReplacingAColourFillByOneBitDeletesItsMap) {
    int maps = geCmapCount(g);
    int i = add(file("c.pgm", pgm(2, 1, std::string("\x00\xff", 2))), 1);
    ASSERT_EQ(geCmapCount(g), maps + 1);
    std::string mono = file("m.pbm", pbm(2, 1, "\x40"));
    // Here the index is an input: replace 1 overwrites fill i in place. Success is 0, where
    // setFillName gives 1.
    EXPECT_EQ(readFillbitmap(g, mono.c_str(), &i, 0, 1), 0);
    EXPECT_EQ(g->fills[i].cmapIndex, 0);
    EXPECT_EQ(geCmapCount(g), maps);
    EXPECT_EQ(g->fills[i].bitmap[0], 0x40);
}

TEST_F(FillTest, AnExistingNameReadsNothingAndErrorsChangeNothing) {
    int i = add(file("a.pbm", pbm(8, 1, "\x01")), 0, "same");
    int again = -1;
    std::u16string n = u("same");
    // The missing path shows that the name is looked up before the file is opened; under a new
    // name the same path fails.
    EXPECT_EQ(setFillName(g, &again, reinterpret_cast<const UDChar*>(n.data()), 4, "/no/such/file", 0), 1);
    EXPECT_EQ(again, i);
    EXPECT_EQ(g->nfills, 1);
    std::u16string other = u("other");
    EXPECT_EQ(setFillName(g, &again, reinterpret_cast<const UDChar*>(other.data()), 5, "/no/such/file", 0),
              0);
    EXPECT_EQ(setFillName(g, &again, reinterpret_cast<const UDChar*>(other.data()), 5, nullptr, 0), 0);
    std::string bad = file("bad.pbm", "P4\n8 4\n\x01");  // rows missing
    EXPECT_EQ(setFillName(g, &again, reinterpret_cast<const UDChar*>(other.data()), 5, bad.c_str(), 0), 0);
    EXPECT_EQ(g->nfills, 1);
    EXPECT_EQ(kvs::lockOwner(bad), 0);
    int wrong = 7;
    EXPECT_NE(readFillbitmap(g, bad.c_str(), &wrong, 0, 1), 0);  // no such fill to replace
}

TEST_F(FillTest, ImageThingOutline) {
    thing* t = makeThing(g, IMAGE, &g->newAttr);
    fill_image_thing(g, t, 75, 150, 1);
    auto* d = static_cast<ImageData*>(t->data);
    ASSERT_EQ(d->xform.npts1, 5);
    EXPECT_EQ(t->box.x0, g->pageOriginX);
    // Both sides use one scale: 1000 / 75 and 2000 / 150 are each 13 1/3 units a pixel.
    EXPECT_EQ(t->box.x1 - t->box.x0, 1000);
    EXPECT_EQ(t->box.y1 - t->box.y0, 2000);
    EXPECT_EQ(d->width, 75);
    EXPECT_EQ(d->height, 150);
}

TEST_F(FillTest, TheBitmapEditorGetsOneArgumentEach) {
    std::string p = file("e.im", "x");
    // The name holds spaces and a dash, so splitting it would turn -Z into an option; it has to
    // stay inside the one -N argument.
    EXPECT_EQ(bitmap_edit(g, "x -Z evil", p.c_str()), 0);
    ASSERT_EQ(kvs::procCalls().size(), 1u);
    const kvs::ProcCall& c = kvs::procCalls()[0];
    EXPECT_EQ(c.app, 110);
    ASSERT_EQ(c.argv.size(), 4u);
    EXPECT_EQ(c.argv[0], "-v" + p);
    EXPECT_EQ(c.argv[1], "-Nx -Z evil");
    EXPECT_EQ(c.argv[2], "-R");
    EXPECT_EQ(c.argv[3], "-L");
    EXPECT_EQ(bitmap_edit(g, "n", "/no/such/file"), 1);
}

// The fill takes the editor's file back only when the editor leaves it with a later modification
// time.
TEST_F(FillTest, EditingAPattern) {
    int i = add(file("a.pbm", pbm(8, 1, "\x01")), 0, "pat");
    // An editor that saves nothing leaves the fill as it was and the temporary file goes.
    kvs::setProcHandler([](const kvs::ProcCall&) { return 0; });
    EXPECT_EQ(editPattern(g, i), 0);
    EXPECT_EQ(g->fills[i].bitmap[0], 0x01);
    EXPECT_TRUE(kvs::tempFiles().empty());
    // An editor that writes a new image: the fill takes it.
    kvs::setProcHandler([](const kvs::ProcCall& c) {
        // The first argument is -v followed directly by the path, so dropping two characters
        // leaves the path.
        std::string path = c.argv[0].substr(2);
        std::ofstream(path, std::ios::binary) << "P4\n16 1\n\x12\x34";
        // The stream above is a temporary, closed at the end of its statement, so no later write
        // resets this time. A time far ahead counts as later even when the edit takes less than
        // one clock step.
        struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
        utimes(path.c_str(), later);
        return 0;
    });
    EXPECT_EQ(editPattern(g, i), 0);
    EXPECT_EQ(g->fills[i].width, 16);
    EXPECT_EQ(g->fills[i].bitmap[1], 0x34);
    EXPECT_TRUE(kvs::tempFiles().empty());
    // The list holds one fill, so index 5 names none and the call reports failure.
    EXPECT_EQ(editPattern(g, 5), 1);
}
