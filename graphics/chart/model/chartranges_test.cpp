// Cells and ranges of a data sheet, part requests, named data parts and their element trees,
// sheet sizes from macro tables and the chart placeholder of an id.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/model/chartforms_testing.h"
#include "core/groups.h"
#include "core/things.h"
#include "kvstandin.h"

namespace {

using charttest::slotChart;
using namespace formtest;

// The helpers turn results into text for comparison: "-" stands for null, brackets for a list and
// single quotes for a string.
class Ranges : public FormDoc {
protected:
    std::string request(BgChart* ch, DataPtr req, int asStrings = 1) {
        // Starts as a non-null marker, so a path that failed to set the result would not pass for
        // null.
        DataPtr out = reinterpret_cast<DataPtr>(1);
        DataPtr* r = bgParseRange(gfx, ch, nullptr, asStrings, keep(req), &out);
        EXPECT_EQ(r, &out);
        keep(out);
        return show(out);
    }
    std::string part(BgChart* ch, const char* name) {
        DataPtr out = nullptr;
        // The result is 0 for a missing part too, so tests look at the text instead.
        EXPECT_EQ(bgGetPartInfo(gfx, ch, nullptr, name, &out), 0);
        return show(keep(out));
    }
};

TEST_F(Ranges, CellsParseToColumnAndZeroBasedRow) {
    // The expected columns hold for rejected texts as well, because parseCell writes the area
    // either way. "ABC1" drops back to column 0 at its third letter, while "B99999999999" keeps
    // column 1 and loses its row.
    struct Case {
        const char* text;
        int valid, column, row;
    } cases[] = {
        {"a1", 1, 0, 0},    {"AB12", 1, 27, 11}, {"ZZ1", 1, 701, 0},         {"A0", 1, 0, -1},
        {"ABC1", 0, 0, -1}, {"A", 0, 0, -1},     {"12", 0, 0, -1},           {"1A", 0, 0, -1},
        {" A1", 0, 0, -1},  {"A1x", 0, 0, 0},    {"B99999999999", 0, 1, -1},
    };
    for (const Case& c : cases) {
        // The sevens differ from every expected value, so a field left unwritten shows up.
        BgSheetArea a{7, 7, 7, 7};
        EXPECT_EQ(parseCell(gfx, nullptr, c.text, &a), c.valid) << c.text;
        EXPECT_EQ(a.firstColumn, c.column) << c.text;
        EXPECT_EQ(a.lastColumn, c.column) << c.text;
        EXPECT_EQ(a.firstRow, c.row) << c.text;
        EXPECT_EQ(a.lastRow, c.row) << c.text;
    }
}

TEST_F(Ranges, RangesAreNormalisedAndBadOnesLeaveTheArea) {
    BgSheetArea a{7, 7, 7, 7};
    // Reversed corners: the area must still run from row 0, column 0 to row 4, column 1.
    EXPECT_EQ(parseSheetArea(gfx, nullptr, "B5..A1", &a), 1);
    EXPECT_EQ(a.firstRow, 0);
    EXPECT_EQ(a.firstColumn, 0);
    EXPECT_EQ(a.lastRow, 4);
    EXPECT_EQ(a.lastColumn, 1);
    // One text per reason: a single dot, a first and a second side of ten characters, two empty
    // second sides, and trailing text after a cell.
    for (const char* bad : {"A1.B5", "A123456789..B1", "A1..B123456789", "A1..", "A1.", "A1..B2x"}) {
        BgSheetArea b{7, 7, 7, 7};
        EXPECT_EQ(parseRange(gfx, nullptr, bad, &b), 0) << bad;
        // Still 7, since parseRange writes the area after both sides have parsed.
        EXPECT_EQ(b.firstRow, 7) << bad;
        EXPECT_EQ(b.lastColumn, 7) << bad;
    }
    EXPECT_EQ(parseSheetArea(gfx, nullptr, "C3", &a), 1);  // no "..": a cell
    EXPECT_EQ(a.firstColumn, 2);
}

TEST_F(Ranges, CellAndRangeTexts) {
    char buf[1025];
    // The row comes before the column and is printed as given: column 27 is "AB", row 12 stays 12.
    computeCell(gfx, 12, 27, buf);
    EXPECT_STREQ(buf, "AB12");
    computeCell(gfx, 3, 701, buf);
    EXPECT_STREQ(buf, "ZZ3");
    computeCell(gfx, 3, 702, buf);  // past ZZ
    EXPECT_STREQ(buf, "");
    // The fields are first row, first column, last row, last column. These functions take
    // one-based rows and a last column one past the end, so 2 stands for B.
    BgSheetArea a{1, 0, 5, 2};
    EXPECT_EQ(bgGetRangeStr(gfx, &a, buf), 1);
    EXPECT_STREQ(buf, "A1..B5");
    // The offset of 9 must have no effect in mode 1.
    EXPECT_EQ(bgGetCoordinate(gfx, &a, 1, 9, buf), 1);
    EXPECT_STREQ(buf, "A2");
    EXPECT_EQ(bgGetCoordinate(gfx, &a, 0, 2, buf), 1);
    EXPECT_STREQ(buf, "C1");
}

TEST_F(Ranges, DataRequestsReadTheFirstRowOfTheArea) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    sheetOf(ch, 3, 4);
    // Each number is ten times its row plus its column, so 11 to 13 are row 1, columns 1 to 3. Row
    // 2 of the area is not read.
    EXPECT_EQ(request(ch, A({S("B2..D3")})), "[11,12,13]");
    EXPECT_EQ(request(ch, A({S("A1..C1")})), "[0,'t',2]");  // the text cell of row 0
    EXPECT_EQ(request(ch, A({S("A1..C1")}), 0), "[0,'',2]");
    // Column 25 lies outside the four columns, which gives the one-entry list with an empty
    // string.
    EXPECT_EQ(request(ch, A({S("Z1..Z1")})), "['']");
    EXPECT_EQ(request(ch, A({S("A0")})), "['']");  // row -1
    // Two letters may name a column; the third makes the parse fail, so the result is null and not
    // that list.
    EXPECT_EQ(request(ch, A({S("hello")})), "-");
    ch->sheet->cells[1][2]->kind = CELL_EMPTY;
    // A bare string works as a request without an array around it, and the emptied cell leaves a
    // hole in place.
    EXPECT_EQ(request(ch, S("B2..D2")), "[11,-,13]");
}

TEST_F(Ranges, LegendAndCategoryRequests) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    sheetOf(ch, 3, 4);
    EXPECT_EQ(request(ch, A({S("Legend 2")})), "'r1'");
    // With three rows there are three headings, so 4 is out of bounds; "Legend" without a number
    // reads as 0.
    EXPECT_EQ(request(ch, A({S("Legend 4")})), "-");
    EXPECT_EQ(request(ch, A({S("Legend")})), "-");
    EXPECT_EQ(request(ch, A({S("Legend 99999999999999999999")})), "-");
    EXPECT_EQ(request(ch, A({S("Category Range")})), "['c0','c1','c2','c3']");
    // The size of 3 is what the old heading "c1" takes with its terminator, so the new text fits
    // its block.
    std::snprintf(ch->sheet->secondHeadings[1], 3, "42");
    // Headings that are not numbers read as 0.
    EXPECT_EQ(request(ch, A({S("X-Values")}), 0), "[0,42,0,0]");
    kvs::setTranslation("Category Range", "Kategorien");  // requests are told by translated names
    EXPECT_EQ(request(ch, A({S("Kategorien")})), "['c0','42','c2','c3']");
}

TEST_F(Ranges, RequestsWithOrientationOneStayInsideTheHeadingLists) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    ch->sheetOrientation = 1;
    sheetOf(ch, 2, 4);  // secondHeadings: the 2 row headings
    // The list is as long as the four columns, but just two row headings exist to fill it.
    EXPECT_EQ(request(ch, A({S("Category Range")})), "['r0','r1',-,-]");
    // 3 would fit the four column headings, but the sheet has two rows.
    EXPECT_EQ(request(ch, A({S("Legend 3")})), "-");  // a legend number is bounded by the rows too
    BgChart* wide = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    wide->sheetOrientation = 1;
    sheetOf(wide, 4, 2);  // firstHeadings: the 2 column headings
    EXPECT_EQ(request(wide, A({S("Legend 2")})), "'c1'");
    // Here the rows would allow 3 and the heading list, with two entries, does not.
    EXPECT_EQ(request(wide, A({S("Legend 3")})), "-");
    BgChart* bare = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);  // no sheet
    EXPECT_EQ(request(bare, A({S("A1")})), "-");
}

TEST_F(Ranges, PartsAreSetReadAndUpdatedInPlace) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 2);
    BgSheet* sh = sheetOf(ch, 3, 4);
    // Covers the three shapes a child can take: a text, a hole and a nested list.
    EXPECT_EQ(bgSetPartInfo(gfx, ch, nullptr, "data 0", keep(A({S("A1..C1"), nullptr, A({S("B2")})}))), 0);
    ASSERT_EQ(sh->nParts, 1);
    EXPECT_EQ(part(ch, "data 0"), "['A1..C1',-,['B2']]");
    EXPECT_EQ(part(ch, "Data 0"), "-");  // names are case-sensitive

    // Two elements over three children: the list keeps three, the third as it was.
    EXPECT_EQ(bgSetPartInfo(gfx, ch, nullptr, "data 0", keep(A({S("D1"), S("E1")}))), 0);
    EXPECT_EQ(sh->parts[0]->element.count, 3);
    EXPECT_EQ(part(ch, "data 0"), "['D1','E1',['B2']]");
    // A leaf replaces the list, and a list the leaf.
    bgSetPartInfo(gfx, ch, nullptr, "data 0", keep(S("A2")));
    // The leaf must not bring back the longer list it replaced.
    EXPECT_EQ(part(ch, "data 0"), "'A2'");
    bgSetPartInfo(gfx, ch, nullptr, "data 0", keep(A({S("A3")})));
    // One entry, because a leaf's count of 1 is not taken for an old child.
    EXPECT_EQ(part(ch, "data 0"), "['A3']");

    // A new part without a value is not kept; an existing one is left as it is.
    bgSetPartInfo(gfx, ch, nullptr, "other", nullptr);
    bgSetPartInfo(gfx, ch, nullptr, "data 0", nullptr);
    EXPECT_EQ(sh->nParts, 1);
    EXPECT_EQ(part(ch, "data 0"), "['A3']");
}

TEST_F(Ranges, OverlongTextsAreRefused) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    sheetOf(ch, 1, 1);
    // One character over the limit and exactly at it.
    const std::string longText(1025, 'A'), fits(1024, 'A');
    // The refusal is reported, yet the part is created with its first text.
    EXPECT_EQ(bgSetPartInfo(gfx, ch, nullptr, "p", keep(A({S("A1"), S(longText.c_str())}))), 1);
    EXPECT_EQ(part(ch, "p"), "['A1',-]");  // the refused leaf holds no text
    // Now the first leaf is refused and keeps "A1", while the second, empty since the call before,
    // takes the text of 1024 characters.
    EXPECT_EQ(bgSetPartInfo(gfx, ch, nullptr, "p", keep(A({S(longText.c_str()), S(fits.c_str())}))), 1);
    DataPtr out = nullptr;
    bgGetPartInfo(gfx, ch, nullptr, "p", &out);
    keep(out);
    EXPECT_EQ(show(KvArrayElement(out, 0)), "'A1'");  // kept
    EXPECT_EQ(std::string(KvStrPtrFromArray(out, 1)), fits);
}

TEST_F(Ranges, DestroyingAPartMarksEveryGroupChanged) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 2);
    BgSheet* sh = sheetOf(ch, 3, 4);
    for (const char* n : {"a", "b", "c"}) bgSetPartInfo(gfx, ch, nullptr, n, keep(S("A1")));
    // Counted once the three parts exist, so the later difference is what removing one of them
    // releases.
    const size_t blocks = kvs::blockCount(gfx->pid);
    for (int g = 0; g < 2; ++g) ch->groups[g].flags = 0;
    // An unknown name removes nothing but still has to mark both groups.
    bgDestroyPart(gfx, ch, "missing");
    EXPECT_EQ(sh->nParts, 3);
    EXPECT_TRUE(ch->groups[0].flags & GROUP_CHANGED);
    EXPECT_TRUE(ch->groups[1].flags & GROUP_CHANGED);
    bgDestroyPart(gfx, ch, "b");
    ASSERT_EQ(sh->nParts, 2);
    // The remaining parts move up and keep their order.
    EXPECT_STREQ(sh->parts[0]->name, "a");
    EXPECT_STREQ(sh->parts[1]->name, "c");
    EXPECT_EQ(kvs::blockCount(gfx->pid), blocks - 3);  // the name, the part and the leaf's text
}

TEST_F(Ranges, PartsEvaluatedAgainstAnAreaGiveGroupNames) {
    BgChart* ch = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    BgSheet* sh = sheetOf(ch, 3, 4);
    // "bad" is no cell, since it has three letters, and the null child is skipped; "A2..D2" then
    // matches row 1.
    bgSetPartInfo(gfx, ch, nullptr, "one", keep(A({S("bad"), nullptr, S("A2..D2")})));
    bgSetPartInfo(gfx, ch, nullptr, "two", keep(A({S("B2")})));
    bgSetPartInfo(gfx, ch, nullptr, "three", keep(S("Z2")));  // a leaf ends the scan
    bgSetPartInfo(gfx, ch, nullptr, "four", keep(S("A2")));
    // Zero-based row 1. The columns are arbitrary because they are not compared.
    const BgSheetArea row2{1, 0, 1, 0};
    EXPECT_EQ(bgEvaluateRange(gfx, sh, &sh->parts[0]->element, &row2), 1);
    const BgSheetArea row3{2, 0, 2, 0};
    EXPECT_EQ(bgEvaluateRange(gfx, sh, &sh->parts[0]->element, &row3), 0);
    DataPtr out = nullptr;
    bgGetGroupName(gfx, sh, &row2, &out);
    // "three" matches by its row although column Z is outside the sheet. "four" would match too,
    // but the scan has ended by then.
    EXPECT_EQ(show(keep(out)), "['one','two','three']");
    DataPtr none = reinterpret_cast<DataPtr>(1);
    bgGetGroupName(gfx, sh, &row3, &none);
    EXPECT_EQ(none, reinterpret_cast<DataPtr>(1));  // nothing found: untouched
}

TEST_F(Ranges, SheetSizesFromTables) {
    auto size = [&](DataPtr t) {
        // Starting from -1 shows that both sizes are written.
        int r = -1, c = -1;
        computeRowsAndCols(gfx, keep(t), &r, &c);
        return std::to_string(r) + "x" + std::to_string(c);
    };
    auto row4 = [] { return A({S("h"), I(1), I(2), I(3)}); };
    EXPECT_EQ(size(A({row4(), row4(), row4()})), "3x4");
    EXPECT_EQ(size(A({row4(), sized(4, {}), sized(6, {})})), "0x4");              // only row 0 holds anything
    // Row 1 has a single entry, but the search begins at index 1, where row 0 holds a number, so
    // two columns remain.
    EXPECT_EQ(size(A({row4(), A({S("only a heading")}), sized(4, {})})), "2x2");  // row 1 bounds the columns
    // "c5" at index 5 is not reached: row 1 has two entries, so the search starts at index 2 and
    // stops at index 1.
    EXPECT_EQ(size(A({A({nullptr, S("c1"), nullptr, nullptr, nullptr, S("c5")}), sized(2, {{1, I(1)}})})),
              "2x2");
    // A value that is no table.
    EXPECT_EQ(size(I(3)), "0x1");
}

TEST_F(Ranges, ChartPlaceholderById) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    tData<PlaceholderData>(ph)->kind = 4;
    ph->id = 17;
    thing* other = makeThing(gfx, PLACEHOLDER, nullptr);
    other->id = 18;  // not a chart placeholder
    // Added ahead of the chart placeholder, so the search for 17 has to pass over it.
    tAddToPaintList(gfx, other, -1, 1);
    tAddToPaintList(gfx, ph, -1, 1);
    EXPECT_EQ(bgGetTemplateThingFromId(gfx, 17), ph);
    EXPECT_EQ(bgGetTemplateThingFromId(gfx, 18), nullptr);
}

}  // namespace
