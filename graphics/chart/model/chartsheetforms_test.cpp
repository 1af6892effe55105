// The macro forms of data sheets, column widths, number formats, chart classes, the chart type
// information and the legend.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/model/chartforms_testing.h"
#include "kvstandin.h"

namespace {

using charttest::slotChart;
using namespace formtest;

// Checks the conversions by feeding them macro values, looking at the stored fields and reading
// the result back as text. The fixture gives each test a chart with a zeroed sheet, so the first
// extract finds no old contents to free. Its helpers run the create functions and show what they
// return, with '-' for an unset element. The unit is set so that 1.0 is 1000 dots, which turns a
// margin of 0.5 into 500.
class SheetForms : public FormDoc {
protected:
    void SetUp() override {
        FormDoc::SetUp();
        gfx->unitMils = 1000;  // inches
        gfx->unitDecimals = 3;
        chart = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
        chart->sheet = charttest::zeroed<BgSheet>(gfx);
    }
    std::string sheetBack() {
        DataPtr out = nullptr;
        createSheetInfoForORN(gfx, chart, chart->sheet, &out);
        return show(keep(out));
    }
    std::string widths() {
        // An address no real value has marks the result, which tells a result left alone apart
        // from one set to null.
        DataPtr out = reinterpret_cast<DataPtr>(1);
        createSheetHeadingsInfoForORN(gfx, chart, chart->sheet, &out);
        if (out == reinterpret_cast<DataPtr>(1)) return "untouched";
        return show(keep(out));
    }
    std::string format(BgNumberFormat& f) {
        DataPtr out = nullptr;
        createNumberFormatForORN(gfx, &out, &f);
        return show(keep(out));
    }
    BgChart* chart = nullptr;
};

// Three rows of four: an integer, a float, texts and empty cells, with the corner left empty.
DataPtr table3x4() {
    return A({A({nullptr, S("Q1"), S("Q2"), S("Q3")}), A({S("East"), I(42), S("n/a"), nullptr}),
              A({S("West"), F(1.5), nullptr, I(7)})});
}

TEST_F(SheetForms, SheetArrayPlacesHeadingsByOrientationAndReadsBack) {
    for (int orientation : {0, 1}) {
        if (orientation) {  // a new chart: the lists' lengths follow the orientation they were made with
            chart = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
            chart->sheet = charttest::zeroed<BgSheet>(gfx);
        }
        chart->sheetOrientation = orientation;
        ASSERT_EQ(extractSheetInfoFromORN(gfx, keep(table3x4()), chart, chart->sheet), 0);
        BgSheet* sh = chart->sheet;
        EXPECT_EQ(sh->nRows, 2);
        EXPECT_EQ(sh->nColumns, 3);
        // The same names move between the two lists with the orientation, while the array read
        // back does not change.
        char** columns = orientation == 1 ? sh->firstHeadings : sh->secondHeadings;
        char** rows = orientation == 1 ? sh->secondHeadings : sh->firstHeadings;
        EXPECT_STREQ(columns[2], "Q3");
        EXPECT_STREQ(rows[1], "West");
        EXPECT_EQ(sh->cells[0][0]->kind, CELL_NUMBER);
        EXPECT_EQ(sh->cells[0][2]->kind, CELL_EMPTY);
        // The corner is never written and shows as '-', while empty cells come back as empty
        // strings.
        EXPECT_EQ(sheetBack(), "[[-,'Q1','Q2','Q3'],['East',42,'n/a',''],['West',1.5,'',7]]");
    }
    DataPtr out = nullptr;
    createSheetInfoForORN(gfx, chart, chart->sheet, &out);
    keep(out);
    EXPECT_TRUE(KvIsFloat(KvArrayElement(KvArrayElement(out, 1), 1)));  // 42 comes back as 42.0
}

TEST_F(SheetForms, TrailingEmptyRowsAndColumnsAreNotStoredAndOldContentsGo) {
    DataPtr full = keep(table3x4());
    // The array is four by four, but only its first two rows and columns hold anything, so one row
    // and one column of cells remain.
    DataPtr padded = keep(A({A({nullptr, S("Q1"), nullptr, nullptr}), A({S("East"), I(1), nullptr, nullptr}),
                             sized(4, {}), sized(4, {})}));
    DataPtr headingsOnly = keep(A({A({S("only headings"), S("x")})}));
    // Taken after the input arrays exist, so that it measures only what the sheet keeps.
    const size_t before = kvs::blockCount(gfx->pid);
    extractSheetInfoFromORN(gfx, full, chart, chart->sheet);
    extractSheetInfoFromORN(gfx, padded, chart, chart->sheet);
    EXPECT_EQ(chart->sheet->nRows, 1);
    EXPECT_EQ(chart->sheet->nColumns, 1);
    DataPtr back = nullptr;
    createSheetInfoForORN(gfx, chart, chart->sheet, &back);
    EXPECT_EQ(show(back), "[[-,'Q1'],['East',1]]");
    // Freed at once, so that it cannot count towards the blocks compared below.
    KvFreeData(back);
    // A heading row with no data below it empties the sheet, and no new heading lists are
    // allocated.
    extractSheetInfoFromORN(gfx, headingsOnly, chart, chart->sheet);
    EXPECT_EQ(chart->sheet->nRows, 0);
    EXPECT_EQ(chart->sheet->cells, nullptr);
    EXPECT_EQ(kvs::blockCount(gfx->pid), before);  // nothing of the earlier sheets is left
    BgChart* bare = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
    DataPtr out = reinterpret_cast<DataPtr>(1);
    createSheetInfoForORN(gfx, bare, bare->sheet, &out);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SheetForms, ColumnWidthsDefaultToEighty) {
    EXPECT_EQ(widths(), "untouched");  // no columns, no widths
    extractSheetInfoFromORN(gfx, keep(table3x4()), chart, chart->sheet);
    EXPECT_EQ(widths(), "[80,80,80,80]");
    // Three widths are kept although the sheet has four columns with its headings; the null
    // becomes 0 and 30.7 loses its fraction.
    extractSheetHeadingsInfoFromORN(gfx, keep(A({I(10), nullptr, F(30.7)})), chart, chart->sheet);
    EXPECT_EQ(widths(), "[10,0,30]");
    extractSheetHeadingsInfoFromORN(gfx, keep(S("no array")), chart, chart->sheet);
    EXPECT_EQ(chart->sheet->nWidths, 4);
    EXPECT_EQ(widths(), "[80,80,80,80]");
    EXPECT_EQ(extractSheetHeadingsInfoFromORN(gfx, nullptr, chart, nullptr), 1);
}

TEST_F(SheetForms, NumberFormatsByStyleName) {
    BgNumberFormat f{};
    // "mm/dd/yy" is the fourth date row, and date ids start at 1.
    extractNumberFormatFromORN(gfx, &f, keep(A({S("Date"), S("mm/dd/yy")})));
    EXPECT_EQ(f.STYLE, 7);
    EXPECT_EQ(f.AUX_STYLE_INFO, 4);
    EXPECT_EQ(format(f), "['Date','mm/dd/yy',0,0,-,-,-,-,-,-,-,-,0,0]");
    // No style is given, so the text is looked up among the dates of the style set before; unknown
    // there, it resets the sub-style to 0.
    extractNumberFormatFromORN(gfx, &f, keep(A({nullptr, S("no such date")})));
    EXPECT_EQ(f.AUX_STYLE_INFO, 0);
    // A date sub-style of 0 and stale ids send no element 1.
    EXPECT_EQ(format(f), "['Date',-,0,0,-,-,-,-,-,-,-,-,0,0]");
    // The three styles that have a table of sub-styles; 99 lies beyond each of them.
    for (int style : {1, 7, 10}) {
        BgNumberFormat stale{};
        stale.STYLE = style;
        stale.AUX_STYLE_INFO = 99;
        DataPtr o = nullptr;
        createNumberFormatForORN(gfx, &o, &stale);
        EXPECT_EQ(show(KvArrayElement(keep(o), 1)), "-") << style;
    }
    BgNumberFormat stale{};
    stale.STYLE = 40;
    DataPtr o = nullptr;
    createNumberFormatForORN(gfx, &o, &stale);
    EXPECT_EQ(show(KvArrayElement(keep(o), 0)), "-");

    BgNumberFormat t{};
    t.STYLE = 10;
    t.AUX_STYLE_INFO = 2;
    // Unlike a date, an unknown time name keeps the stored sub-style.
    extractNumberFormatFromORN(gfx, &t, keep(A({nullptr, S("no such time")})));
    EXPECT_EQ(t.AUX_STYLE_INFO, 2);
    // The space at the end makes this no known name, which counts as the leading symbol.
    extractNumberFormatFromORN(gfx, &t, keep(A({S("Currency"), S("Leading Symbol ")})));
    EXPECT_EQ(t.STYLE, 1);
    EXPECT_EQ(t.AUX_STYLE_INFO, 0);
    extractNumberFormatFromORN(gfx, &t, keep(A({nullptr, S("Trailing Symbol")})));
    EXPECT_EQ(t.AUX_STYLE_INFO, 1);
    // The unknown style and the null sub-style change nothing, the 5 is no string and leaves the
    // suffix unset, only the '.' of ".," is taken, and the empty string clears the decimal
    // separator.
    extractNumberFormatFromORN(gfx, &t,
                               keep(A({S("no style"), nullptr, I(3), I(1), S("$"), I(5), nullptr, nullptr,
                                       nullptr, nullptr, S(".,"), S(""), I(-4), I(0)})));
    EXPECT_EQ(t.STYLE, 1);
    EXPECT_EQ(t.THOUSANDS_SEPERATOR, '.');
    EXPECT_EQ(t.DECIMAL_SEPERATOR, 0);
    EXPECT_EQ(t.DISPLAY_FORMAT_ERRORS, 1);
    EXPECT_EQ(format(t), "['Currency','Trailing Symbol',3,1,'$',-,-,-,-,-,'.',-,-1,0]");
    EXPECT_EQ(extractNumberFormatFromORN(gfx, &t, nullptr), 1);
}

TEST_F(SheetForms, ChartClassesByName) {
    struct Case {
        DataPtr in;
        int type;
    } cases[] = {{S("histo_hyt"), 10}, {S("percent"), 0}, {S("val-strata"), 9},
                 {S("pie"), 1},        {I(3), 1},         {nullptr, 1}};
    for (const Case& c : cases) {
        // -1 is no class, so a default that was not written would show up in the comparison.
        int type = -1;
        extractChartTypeNameFromORN(gfx, keep(c.in), &type);
        EXPECT_EQ(type, c.type) << show(c.in);
    }
    for (auto [type, name] : std::initializer_list<std::pair<int, const char*>>{
             {10, "'histo_hyt'"}, {4, "'spider'"}, {12, "'cat-val'"}, {-1, "'cat-val'"}}) {
        DataPtr out = nullptr;
        createChartTypeNameForORN(gfx, type, &out);
        EXPECT_EQ(show(keep(out)), name);
    }
    extractChartTypeInfoFromORN(gfx, keep(A({I(25), F(12.75), I(900)})), chart);
    EXPECT_EQ(chart->barMargin, 25.0);
    EXPECT_EQ(chart->barOverlap, 12.0);
    EXPECT_EQ(chart->pieStart, 900);
}

TEST_F(SheetForms, LegendFieldsInElementOrder) {
    // Any value but 0 sets a flag, so the 2 reads back as -1; 0 entries per line become 1, the 3
    // counts by its low bit, the 6 is cut to 2, and element 19 is not read.
    DataPtr in = A({I(2),        I(0),    I(-1),    nullptr, I(1),   I(0),        A({S("Sales"), S("2024")}),
                    S("centre"), F(0.25), S("Top"), F(-1.0), F(0.5), F(0.1),      F(0.2),
                    F(0.3),      F(0.4),  F(0.6),   I(3),    I(6),   S("ignored")});
    ASSERT_EQ(extractLegendInfoFromORN(gfx, keep(in), chart), 0);
    EXPECT_EQ(chart->legendPerLine, 1);
    EXPECT_STREQ(chart->legendTitle, "Sales\n2024");
    EXPECT_EQ((chart->legendFlags >> LEGEND_HORIZONTAL_ALIGNMENT_SHIFT) & 3, 2u);  // unknown: right
    EXPECT_EQ((chart->legendFlags >> LEGEND_VERTICAL_ALIGNMENT_SHIFT) & 3, 2u);    // "Top": bottom
    EXPECT_EQ(chart->legendMarginTop, 500);
    EXPECT_EQ(chart->legendMarginBottom, 100);
    EXPECT_EQ(chart->legendMarginRow, 200);
    EXPECT_EQ(chart->legendMarginLeft, 300);
    EXPECT_EQ(chart->legendMarginRight, 400);
    EXPECT_EQ(chart->legendMarginColumn, 600);
    DataPtr out = nullptr;
    createLegendInfoForORN(gfx, chart, &out);
    EXPECT_EQ(show(keep(out)),
              "[-1,0,-1,0,-1,1,['Sales','2024'],'right',0.25,'bottom',-1,0.5,0.1,0.2,0.3,0.4,0.6,1,2,-]");
    // Only four elements are given, and -1 entries per line is raised to 1.
    extractLegendInfoFromORN(gfx, keep(sized(20, {{5, I(-1)}, {7, S("left")}, {9, S("middle")}, {6, S("")}})),
                             chart);
    EXPECT_EQ(chart->legendPerLine, 1);
    createLegendInfoForORN(gfx, chart, &out);
    EXPECT_EQ(show(KvArrayElement(keep(out), 7)), "'left'");
    EXPECT_EQ(show(KvArrayElement(out, 9)), "'middle'");
    EXPECT_EQ(show(KvArrayElement(out, 6)), "['']");
    // A null title reads back as one unset element, where the empty title above gave one empty
    // string.
    gfree(gfx, chart->legendTitle);
    chart->legendTitle = nullptr;
    createLegendInfoForORN(gfx, chart, &out);
    EXPECT_EQ(show(KvArrayElement(keep(out), 6)), "[-]");
}

}  // namespace
