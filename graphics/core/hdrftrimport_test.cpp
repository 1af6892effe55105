/*
 * Runs the header and footer import on containers built from segment text, and tests the decoding
 * of an attribute word on its own. A test joins a revision line, the key lines of a block and its
 * text lines into a string; the fixture writes it to a new container, opens, imports and closes
 * that. The result is then read from the print settings of the context, and the segment is looked
 * up on disk. The settings last for a whole test, so a second import there starts from what the
 * first one left.
 */
#include "core/hdrftrimport.h"

#include <filesystem>

#include "core/colormaps.h"
#include "core/context.h"
#include "core/docs_testing.h"
#include "kv/docs.h"
#include "kv/files.h"

namespace {
// Gives the twelve key lines that start a block, in one fixed order; text lines go after them. The
// counts are written unchecked, so a test can ask for 50 or -3 lines.
std::string block(int pageType, int hCount, int fCount, int hDist = 300, int fDist = 400) {
    return "pageType " + std::to_string(pageType) +
           "\nlMargin 0\nrMargin 0\ntMargin 0\nbMargin 0\nhDistance " + std::to_string(hDist) +
           "\nfDistance " + std::to_string(fDist) + "\nrevBars 0\ndAtt 0\nmControl 0\nHlineCount " +
           std::to_string(hCount) + "\nFlineCount " + std::to_string(fCount) + "\n";
}
}  // namespace

struct HdrFtrTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
    }
    // Imports a container holding the segment text; the result of the import.
    int import(const std::string& text, int readOnly = 0) {
        // The counter gives each import a container of its own, c1.d, c2.d and so on, so a segment
        // deleted by one import cannot affect the next.
        std::string c = container("c" + std::to_string(++n) + ".d", {{"1.pfa", text}});
        seg = c + "/1.pfa";
        char d[KV_PATH_SIZE];
        EXPECT_EQ(FSOpenDocument(c.c_str(), readOnly ? 2 : 1, d), 0);
        int rc = geOpenRev2HdrFtr(g, d, readOnly);
        FSClsDoc(d, -1);
        return rc;
    }
    bool segmentThere() const { return std::filesystem::exists(seg); }
    const HdrFtrPage& base() const { return g->print.hdrFtr[HF_BASE]; }
    int n = 0;
    std::string seg;
};

TEST_F(HdrFtrTest, TheGreenUnderlinedExample) {
    EXPECT_EQ(import("printFormatRev 1\n" + block(2, 2, 0) + "HcentText 1 60000004\nChapter One\n"), 0);
    EXPECT_TRUE(segmentThere());  // ends right after a text line: applied and kept
    const HdrFtrPage& e = base();
    EXPECT_EQ(e.hDistance, 300);
    EXPECT_EQ(e.fDistance, 400);
    ASSERT_EQ(e.hLineCount, 2);
    const HdrFtrString& s = e.hLines[1 * 3 + 1];
    EXPECT_STREQ(s.text, "Chapter One");
    // The word 60000004 is hexadecimal: the top digit 6 selects green and the 4 is underline kind
    // 1. The zeros between leave font 0 and 12 pt, sizes being in 1/10000 pt.
    EXPECT_EQ(s.size, 120000);
    EXPECT_EQ(s.font, 0);
    EXPECT_EQ(s.color, getColormapEntryByName(g, 0, "Green"));
    EXPECT_GE(s.color, 0);
    EXPECT_EQ(s.style, 1u << 3);                                       // underline kind 1
    for (int k = 0; k < 3; ++k) EXPECT_EQ(e.hLines[k].text, nullptr);  // line 0: three empty strings
    EXPECT_EQ(e.fLineCount, 0);
}

// A count of 2 with texts for line 0 only: line 1 is three zeroed strings, and so are the
// parts of line 0 that no key named.
TEST_F(HdrFtrTest, ALineWithoutTextsIsThreeEmptyStrings) {
    EXPECT_EQ(import("printFormatRev 1\n" + block(2, 2, 2) + "HleftText 0 10000000\nleft\n" +
                     "HrightText 0 0\nright\n" + "FcentText 0 0\nfoot\n"),
              0);
    const HdrFtrPage& e = base();
    ASSERT_EQ(e.hLineCount, 2);
    ASSERT_NE(e.hLines, nullptr);
    EXPECT_STREQ(e.hLines[0].text, "left");
    EXPECT_EQ(e.hLines[0].color, 1);  // colour code 1 is "Black", entry 1
    EXPECT_EQ(e.hLines[0].size, 120000);
    EXPECT_STREQ(e.hLines[2].text, "right");
    ASSERT_EQ(e.fLineCount, 2);
    EXPECT_STREQ(e.fLines[1].text, "foot");
    // A word without size or colour bits still yields 12 pt and colour 1, so the zeros expected
    // here show that no attributes were applied to these parts.
    struct Case {
        const HdrFtrString* s;
        const char* what;
    } empty[] = {{&e.hLines[1], "header line 0, centre"}, {&e.hLines[3], "header line 1, inner"},
                 {&e.hLines[4], "header line 1, centre"}, {&e.hLines[5], "header line 1, outer"},
                 {&e.fLines[3], "footer line 1, inner"},  {&e.fLines[5], "footer line 1, outer"}};
    for (const Case& c : empty) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.s->text, nullptr);
        EXPECT_EQ(c.s->font, 0);
        EXPECT_EQ(c.s->size, 0);
        EXPECT_EQ(c.s->color, 0);
        EXPECT_EQ(c.s->style, 0u);
    }
}

// The cases show where the fields start: style code at bit 2 (0x24 >> 2 is 9), size code at bit 19
// (0x00500000 >> 19 is 10), font code at bit 24, colour code at bit 28. In the resulting style the
// underline kind starts at bit 3, so 2u << 3 is kind 2.
TEST_F(HdrFtrTest, AttributeWords) {
    struct Case {
        uint32_t word;
        uint32_t style;
        int size;
        const char* font;  // null: index 0
    } cases[] = {
        {0x00000001, 0x1, 120000, nullptr},               // bold
        {0x00000040, 0x2, 120000, nullptr},               // italic
        {0x00000010, 0x4, 120000, nullptr},               // style 4: struck through
        {0x00000024, 0x20 | (1u << 3), 120000, nullptr},  // style 9: underline 1, word
        {0x00000018, 0x4 | (2u << 3), 120000, nullptr},   // style 6
        {0x00080000, 0, 100000, nullptr},                 // size code 1: 10 pt
        {0x00500000, 0, 360000, nullptr},                 // size code 10: 36 pt
        {0x06000000, 0, 120000, "Symbol"},                // font code 6
        {0x0f000000, 0, 120000, "Zapf Chancery"},         // font code 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        HdrFtrString s{};
        setHdrFtrTextAttrs(g, &s, c.word);
        EXPECT_EQ(s.style, c.style);
        EXPECT_EQ(s.size, c.size);
        if (c.font)
            EXPECT_STREQ(g->fonts[s.font], c.font);
        else
            EXPECT_EQ(s.font, 0);
        EXPECT_EQ(s.color, 1);
    }
    HdrFtrString s{};
    // 0xa0000000 >> 28 is colour code 10; the string gets entry 1, as it does for code 0.
    setHdrFtrTextAttrs(g, &s, 0xa0000000u);  // "Dark Gray" is not a default colour: stays valid
    EXPECT_EQ(s.color, 1);
}

TEST_F(HdrFtrTest, NoSegmentChangesNothing) {
    std::string c = container("empty.d", {});
    char d[KV_PATH_SIZE];
    ASSERT_EQ(FSOpenDocument(c.c_str(), 1, d), 0);
    EXPECT_EQ(geOpenRev2HdrFtr(g, d, 0), 0);
    FSClsDoc(d, -1);
    EXPECT_EQ(base().hLineCount, 0);
}

TEST_F(HdrFtrTest, OnlyTheRevisionLineIsDeletedUnlessReadOnly) {
    EXPECT_EQ(import("printFormatRev 1\n", 1), 0);
    EXPECT_TRUE(segmentThere());
    EXPECT_EQ(import("printFormatRev 1\n"), 1);
    EXPECT_FALSE(segmentThere());
    EXPECT_EQ(base().hLineCount, 0);
}

TEST_F(HdrFtrTest, MalformedSegmentsAreNeverDeleted) {
    const std::string bad[] = {
        "printRev 1\n" + block(2, 1, 0),
        "printFormatRev 1\n" + block(2, 1, 0).replace(block(2, 1, 0).find("revBars"), 7, "revbars"),
        "printFormatRev 1\n" + block(2, 1, 0) + "HleftText 0 0\n",  // key line without its text
        "printFormatRev 1\nnot a block\n",
    };
    // The third text has a well-formed set of keys and still leaves the line count at 0: a block
    // whose last key line lacks its text is not applied.
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(import(text), 0);
        EXPECT_TRUE(segmentThere());
        EXPECT_EQ(base().hLineCount, 0);
    }
}

TEST_F(HdrFtrTest, BlocksByPageType) {
    // pageType 3 is read through and ignored; 2 then 6 both fill element 0, the second wins.
    std::string text = "printFormatRev 1\n" + block(3, 1, 0) + "HleftText 0 0\nignored\n" +
                       block(2, 1, 0, 100) + "HleftText 0 0\nfirst\n" + block(6, 1, 1, 200) +
                       "HleftText 0 0\nsecond\n" + "FrightText 0 0\nfoot\n" + block(0, 1, 0, 50) +
                       "HcentText 0 0\ntitle page\n\n";
    EXPECT_EQ(import(text), 1);  // the empty line after the last block ends the segment: deleted
    EXPECT_FALSE(segmentThere());
    // The later block replaces the distances and the footers too, not just the header line:
    // hDistance goes from 100 to 200 and the footer count from 0 to 1.
    EXPECT_EQ(base().hDistance, 200);
    EXPECT_STREQ(base().hLines[0].text, "second");
    ASSERT_EQ(base().fLineCount, 1);
    EXPECT_STREQ(base().fLines[2].text, "foot");
    EXPECT_TRUE(g->print.hdrFtrFlags & HFF_EVEN_ODD);
    EXPECT_TRUE(g->print.hdrFtrFlags & HFF_FIRST);
    EXPECT_STREQ(g->print.hdrFtr[HF_FIRST].hLines[1].text, "title page");
    EXPECT_EQ(g->print.hdrFtr[HF_EVEN].hLineCount, 0);
}

TEST_F(HdrFtrTest, LineNumbersCountsAndPoolAreBounded) {
    std::string longText(700, 'x');
    std::string text = "printFormatRev 1\n" + block(2, 50, -3) + "HleftText 12 0\nconsumed\n" +
                       "HleftText 9 0\nninth\n" + "HcentText 0 0\n" + longText + "\nHrightText 0 0\n" +
                       longText + "\n";
    EXPECT_EQ(import(text), 0);
    const HdrFtrPage& e = base();
    ASSERT_EQ(e.hLineCount, HF_BLOCK_LINES);  // a block holds ten lines
    EXPECT_STREQ(e.hLines[9 * 3].text, "ninth");
    EXPECT_EQ(std::string(e.hLines[1].text), longText);
    EXPECT_EQ(e.hLines[2].text, nullptr);  // no room left in the pool
    EXPECT_EQ(e.fLineCount, 0);
}

TEST_F(HdrFtrTest, LastLineWithoutLineFeedLosesItsLastCharacter) {
    EXPECT_EQ(import("printFormatRev 1\n" + block(2, 1, 0) + "HleftText 0 0\nPage"), 0);
    EXPECT_STREQ(base().hLines[0].text, "Pag");
}
