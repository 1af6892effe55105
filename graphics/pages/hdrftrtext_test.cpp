/*
 * Checks how header and footer text is chosen, expanded, converted, recoloured and printed. The
 * fixture adds two main helpers to a PrintDoc: one expands a code string and returns an owned
 * copy, the other appends a line of three strings to a header or footer set. Date tests pin the
 * clock first, and compare with the formatter's own output where the wording does not matter. The
 * last test prints a sheet, rasterises it and compares the rows that hold ink.
 */
#include "pages/hdrftrtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/memory.h"
#include "kv/data.h"
#include "kv/dates.h"
#include "kvs_clock.h"
#include "pages/print_testing.h"

namespace {

struct HdrFtr : PrintDoc {
    // The result comes back both as the return value and through out. Both name one block, so it
    // is freed once, after its text is copied. page counts from zero.
    std::string expand(const char* text, int page = 0, int count = 1) {
        char* out = nullptr;
        char* r = expand_hdrftr_kvtxt(g, text, &out, g->docInfo.path, g->docInfo.name, page, count);
        EXPECT_EQ(r, out);
        std::string s = r ? r : "<null>";
        gfree(g, r);
        return s;
    }
    static std::string fmt(long t, int f) {
        char buf[KV_DATE_TEXT_SIZE];
        Formatdt(t, f, buf, sizeof buf);
        return buf;
    }
    // Each line takes three consecutive slots: left at 0, middle at 1, right at 2. With one line
    // present the next starts at slot 3. The array may move as it grows, so a pointer returned
    // earlier must not be used after another call on the same array.
    HdrFtrString* line(HdrFtrPage& set, bool header, const char* left, const char* right = nullptr) {
        int32_t& n = header ? set.hLineCount : set.fLineCount;
        HdrFtrString*& lines = header ? set.hLines : set.fLines;
        lines = static_cast<HdrFtrString*>(regloc(g, lines, sizeof(HdrFtrString) * 3 * (n + 1)));
        HdrFtrString* l = &lines[n * 3];
        // Slots that put skips keep the null text set here; the round trip relies on it for the
        // middle string.
        std::memset(l, 0, sizeof(HdrFtrString) * 3);
        ++n;
        auto put = [&](HdrFtrString& s, const char* t) {
            if (!t) return;
            s.text = static_cast<char*>(gloc(g, std::strlen(t) + 1));
            std::strcpy(s.text, t);
            s.size = 240000;
            s.color = black;
        };
        put(l[0], left);
        put(l[2], right);
        return l;
    }
};

constexpr long kDec21 = 1797868509;  // Monday 21 December 2026, 15:55:09 UTC

TEST_F(HdrFtr, TheSetOfAPage) {
    PrintInfo& p = g->print;
    while (g->pageCount < 3) gAppendPage(g);
    g->curPage = 0;
    const struct {
        uint32_t flags;
        int index, count, set;
    } cases[] = {
        {HFF_EVEN_ODD | HFF_FIRST, 0, 3, HF_FIRST},
        {HFF_EVEN_ODD | HFF_FIRST, 1, 3, HF_EVEN},
        {HFF_EVEN_ODD | HFF_FIRST, 2, 3, HF_BASE},
        {HFF_FINAL | HFF_FIRST, 0, 1, HF_FIRST},
        {HFF_FINAL, 0, 1, HF_FINAL},
        {0, 1, 3, HF_BASE},
    };
    // Index 1 is the second page, hence even. On a one-page document the first-page set wins over
    // the final one.
    for (const auto& c : cases) {
        p.hdrFtrFlags = c.flags;
        EXPECT_EQ(grChooseHdrFtrPage(g, c.index, c.count), &p.hdrFtr[c.set]) << c.flags << " " << c.index;
    }
    // A page's own set wins over the flags. The pointer is cleared again because own lives only
    // until the test returns.
    HdrFtrPage own{};
    g->pages[0].hdrFtr = &own;
    p.hdrFtrFlags = HFF_FIRST;
    EXPECT_EQ(grChooseHdrFtrPage(g, 0, 3), &own);
    g->pages[0].hdrFtr = nullptr;
}

TEST_F(HdrFtr, CodesExpand) {
    kvs::setClock(kDec21);
    setPath("report.gfx");
    EXPECT_EQ(expand("Page #g of #c", 1, 7), "Page 2 of 7");
    EXPECT_EQ(expand("#n"), "report.gfx");  // no separator: the whole path
    setPath("/home/u/report.gfx");
    EXPECT_EQ(expand("#n in #p"), "report.gfx in /home/u/report.gfx");
    std::snprintf(g->docInfo.name, sizeof g->docInfo.name, "Q4");
    // With this flag set, #n gives the stored name instead of the last part of the path.
    g->docInfo.flags |= DI_NAMED;
    EXPECT_EQ(expand("#n"), "Q4");
    EXPECT_EQ(expand("#x stays, ## is one, end #"), "#x stays, # is one, end #");
    // The digits after the letter pick a format and end at the first non-digit, so the full stop
    // survives.
    EXPECT_EQ(expand("#d0."), fmt(kDec21, 4) + ".");
    EXPECT_EQ(expand("#d"), "December 21, 2026");
    EXPECT_EQ(expand("#d15"), fmt(kDec21, 13));
    EXPECT_EQ(expand("#t9"), fmt(kDec21, 500));
    EXPECT_EQ(expand("#t2"), "3:55:09 PM");
    EXPECT_EQ(expand("#f"), fmt(0, 4));  // a file that cannot be read has time 0
}

TEST_F(HdrFtr, AnExpansionLongerThanItsCodeIsKeptWhole) {
    // The path has 1 + 900 + 6 = 907 characters, from a code of two.
    std::string path = "/" + std::string(900, 'd') + "/x.gfx";
    setPath(path);
    EXPECT_EQ(expand("[#p]"), "[" + path + "]");
}

TEST_F(HdrFtr, MacroFormsRoundTrip) {
    HdrFtrPage set{};
    line(set, true, "Page #g", "right");
    set.hLines[0].style = 0x1 | 0x4 | (2u << 3) | 0x20;
    set.hDistance = 750;
    DataPtr arr = createHdrFtrPage(g, &set);
    HdrFtrPage back{};
    extractHdrFtrPage(g, arr, &back);
    KvFreeData(arr);
    // The array is already freed here, so the strings read back must not point into it.
    EXPECT_EQ(back.hDistance, 750);
    ASSERT_EQ(back.hLineCount, 1);
    EXPECT_STREQ(back.hLines[0].text, "Page #g");
    EXPECT_STREQ(back.hLines[2].text, "right");
    EXPECT_EQ(back.hLines[1].text, nullptr);
    EXPECT_EQ(back.hLines[0].size, 240000);
    EXPECT_EQ(back.hLines[0].style, set.hLines[0].style);
    EXPECT_EQ(back.hLines[0].color, black);
    // A value that is not an array leaves the set alone.
    DataPtr n = KvMakeIntData(3);
    extractHdrFtrPage(g, n, &back);
    KvFreeData(n);
    EXPECT_EQ(back.hLineCount, 1);
}

TEST_F(HdrFtr, SchemeRecoloursEveryString) {
    HdrFtrPage sets[HF_COUNT] = {};
    line(sets[HF_ODD], false, "a", "b");
    ColorScheme scheme{};
    scheme.slots[2] = 9;
    grSetHdrFtrTemplateScheme(g, sets, &scheme);
    EXPECT_EQ(sets[HF_ODD].fLines[0].color, 9);
    EXPECT_EQ(sets[HF_ODD].fLines[2].color, 9);
}

TEST_F(HdrFtr, EmptyStringsTakeNoRoom) {
    HdrFtrString s{};
    TextEdit te;
    KvtRect r{};
    EXPECT_EQ(create_text_for_hdrftr(g, &s, &te, &r, 0, 1), 0);
    char empty[] = "";
    s.text = empty;
    EXPECT_EQ(create_text_for_hdrftr(g, &s, &te, &r, 0, 1), 0);
}

// Rows of the sheet that hold dark ink between columns x0 and x1 (thousandths of an inch).
std::vector<int> inkRows(const PrintDoc::Raster& r, int x0, int x1) {
    std::vector<int> rows;
    for (int py = 0; py < r.h; ++py) {
        bool ink = false;
        // The raster has 75 pixels to the inch: 500 to 3000 thousandths become columns 37 up to,
        // but not including, 225.
        for (int px = x0 * 75 / 1000; px < x1 * 75 / 1000 && px < r.w && !ink; ++px)
            ink = PrintDoc::dark(r.px[static_cast<size_t>(py) * r.w + px]);
        if (ink) rows.push_back(py);
    }
    return rows;
}

TEST_F(HdrFtr, TheSecondFooterLineIsLowest) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    rect(0, 1000, 1000, 2000, 2000, red);
    HdrFtrPage& set = g->print.hdrFtr[HF_BASE];
    set.fDistance = 500;
    line(set, false, "First", nullptr);   // left
    line(set, false, nullptr, "Second");  // right
    ASSERT_EQ(print(), 0) << e1 << ":" << e2;
    PrintDoc::Raster r = rasterise(kvs::lastPrintFile(), 1);
    ASSERT_GT(r.w, 0);
    std::vector<int> left = inkRows(r, 500, 3000), right = inkRows(r, 5500, 8000);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // Rows are listed from the top down, so the lowest ink on the left must lie above the highest
    // on the right.
    EXPECT_LT(left.back(), right.front());
    // The limit is row 795, while the distance of 500 falls at about row 787, which leaves a few
    // rows of slack.
    EXPECT_LT(right.back(), (11000 - 400) * 75 / 1000);  // above the footer distance
}

}  // namespace
