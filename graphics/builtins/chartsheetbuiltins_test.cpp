#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/chartbuiltins_testing.h"
#include "kvs_spreadsheet.h"

namespace {

class ChartSheetBuiltins : public ChartDoc {
protected:
    void SetUp() override {
        ChartDoc::SetUp();
        make("c");
    }
    // Heading line [-, Q1, Q2], then rows [North, 1, 2] and [South, "x", missing].
    static DataPtr table() {
        return A({A({nullptr, S("Q1"), S("Q2")}), A({S("North"), F(1), F(2)}), A({S("South"), S("x")})});
    }
    // ASSERT_EQ can only be used in a function that returns void, and on failure it leaves this
    // helper but not the test that called it.
    void withSheet() { ASSERT_EQ(run(grChartCreateDataSheet, A({S("c"), table()})), ""); }
};

// The text marks no data sheet change modified, so closing the document would lose it; every
// change to a sheet marks the document here.
TEST_F(ChartSheetBuiltins, ASheetIsMadeFilledReadAndRemoved) {
    run(grChartHasDataSheet, A({S("c")}));
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    // Neither a text in place of the array nor a missing array may create a sheet or mark the
    // document.
    EXPECT_EQ(run(grChartCreateDataSheet, A({S("c"), S("cells")})), "Bad Data");
    EXPECT_EQ(run(grChartCreateDataSheet, A({S("c")})), "Bad Data");
    EXPECT_FALSE(modified());
    withSheet();
    EXPECT_TRUE(modified());
    run(grChartHasDataSheet, A({S("c")}));
    EXPECT_EQ(KvIntFromDataPtr(result), -1);
    EXPECT_EQ(chart()->sheet->nRows, 2);
    EXPECT_EQ(chart()->sheet->nColumns, 2);
    EXPECT_EQ(run(grChartGetData, A({S("c")})), "");
    EXPECT_EQ(texts(KvArrayElement(result, 0)), (std::vector<std::string>{"<none>", "Q1", "Q2"}));
    EXPECT_EQ(texts(KvArrayElement(result, 2)), (std::vector<std::string>{"South", "x", ""}));

    EXPECT_EQ(run(grChartSetData, A({S("c"), table()})), "");
    // The sheet holds 2 rows and 2 columns, and the heading line and column bring the answer to 3
    // and 3.
    EXPECT_EQ(ints(), (std::vector<long>{3, 3}));
    // A heading line alone leaves the sheet with no rows or columns, so the answer {1, 4} is the
    // shape of the array that was passed.
    EXPECT_EQ(run(grChartSetData, A({S("c"), A({A({nullptr, S("Q1"), S("Q2"), S("Q3")})})})), "");
    EXPECT_EQ(ints(), (std::vector<long>{1, 4}));
    EXPECT_EQ(chart()->sheet->nRows, 0);
    EXPECT_EQ(chart()->sheet->nColumns, 0);

    unmodify();
    EXPECT_EQ(run(grChartDestroyDataSheet, A({S("c")})), "");
    EXPECT_EQ(chart()->sheet, nullptr);
    EXPECT_TRUE(modified());
    // None of the sheet changes above may send a chart poke; they only mark the document.
    EXPECT_EQ(pokes(POKE_CHART), 0u);
    EXPECT_EQ(run(grChartDestroyDataSheet, A({S("nobody")})), err(GE_MSG_NO_SUCH_CHART));
}

TEST_F(ChartSheetBuiltins, WithoutASheetSettersSayBadDataAndGettersGiveNothing) {
    // Each case names a builtin and its arguments and says whether it is a setter, which must
    // answer "Bad Data", or a getter, which must stay silent. grChartSheetUtils is listed once for
    // each of its operations, because only operation 2 is a setter.
    const struct {
        Handler h;
        DataPtr arg;
        bool setter;
    } cases[] = {
        {grChartSetData, A({S("c"), table()}), true},
        {grChartSheetUtils, A({I(2), S("c"), S("Sales"), A({S("A1..B2")})}), true},
        {grChartSheetDestroyPart, A({S("c"), S("Sales")}), true},
        {grChartSetSheetHeadings, A({S("c"), A({I(10)})}), true},
        {grChartGetData, A({S("c")}), false},
        {grChartGetGroupName, A({S("c")}), false},
        {grChartGetSheetHeadings, A({S("c")}), false},
        {grChartSheetUtils, A({I(1), S("c"), S("Sales")}), false},
        {grChartSheetUtils, A({I(3), S("c"), A({S("Sales"), S("A1..B2")}), I(1)}), false},
        {grChartGetGrpRange, A({S("c"), S("A1..B2")}), false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(run(c.h, c.arg), c.setter ? "Bad Data" : "");
        // "A1..B2" names its cells directly and can be read without a sheet, so for this getter
        // only the absence of an error is checked.
        if (!c.setter && c.h != grChartGetGrpRange) {
            EXPECT_EQ(result, nullptr);
        }
    }
    EXPECT_FALSE(modified());
}

TEST_F(ChartSheetBuiltins, PartsAreSetReadListedAndRemoved) {
    withSheet();
    unmodify();
    // Operation 2 sets a part, 1 reads it and 3 parses a range.
    EXPECT_EQ(run(grChartSheetUtils, A({I(2), S("c"), S("Sales"), A({S("A1..B2")})})), "");
    EXPECT_TRUE(modified());
    run(grChartSheetUtils, A({I(2), S("c"), S("Empty")}));  // a new part without a value is dropped
    run(grChartGetGroupName, A({S("c")}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Sales"}));
    EXPECT_EQ(run(grChartSheetUtils, A({I(1), S("c"), S("Sales")})), "");
    ASSERT_NE(result, nullptr);
    // Asking for an unknown part is not an error; it just gives no result. The same holds for the
    // unknown operation 4 below.
    EXPECT_EQ(run(grChartSheetUtils, A({I(1), S("c"), S("Costs")})), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(run(grChartSheetUtils, A({I(4), S("c"), S("Sales")})), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(run(grChartSheetUtils, A({I(1), S("d"), S("Sales")})), err(GE_MSG_NO_SUCH_CHART));
    // The mark is cleared so that the removal has to set it by itself.
    unmodify();
    EXPECT_EQ(run(grChartSheetDestroyPart, A({S("c"), S("Sales")})), "");
    EXPECT_TRUE(modified());
    run(grChartGetGroupName, A({S("c")}));
    EXPECT_TRUE(texts().empty());
}

TEST_F(ChartSheetBuiltins, ColumnWidthsDefaultToEighty) {
    withSheet();
    run(grChartGetSheetHeadings, A({S("c")}));
    // Three widths for a sheet of two columns: the heading column has one too.
    EXPECT_EQ(ints(), (std::vector<long>{80, 80, 80}));
    unmodify();
    // The list replaces the widths as a whole. Two values are read back as two, with no default
    // added for the third column.
    run(grChartSetSheetHeadings, A({S("c"), A({I(10), I(20)})}));
    EXPECT_TRUE(modified());
    run(grChartGetSheetHeadings, A({S("c")}));
    EXPECT_EQ(ints(), (std::vector<long>{10, 20}));
    // Without a list the widths return to 80 for all three columns.
    run(grChartSetSheetHeadings, A({S("c")}));
    run(grChartGetSheetHeadings, A({S("c")}));
    EXPECT_EQ(ints(), (std::vector<long>{80, 80, 80}));
}

TEST_F(ChartSheetBuiltins, CellTextsAndRanges) {
    withSheet();
    EXPECT_EQ(run(grChartGetRangeStr, A({S("c"), A({I(1), I(0), I(5), I(3)})})), "");
    EXPECT_EQ(str(), "A1..C5");
    // Rows count from 1 and columns from 0. Both texts must give this rectangle, as corners in
    // reverse order are sorted.
    const std::vector<long> rect{2, 0, 5, 2};
    for (const char* text : {"A2..C5", "C5..A2"}) {
        EXPECT_EQ(run(grChartGetGrpRange, A({S("c"), S(text)})), "");
        EXPECT_EQ(ints(), rect) << text;
    }
    // A single cell is its own first and last corner. AB is column 1 * 26 + 2 = 28, which is 27
    // when counted from 0.
    run(grChartGetGrpRange, A({S("c"), S("AB3")}));
    EXPECT_EQ(ints(), (std::vector<long>{3, 27, 3, 27}));
    // The start is row 2, column 1, or B2. A row step of 1 leads to B3 and the 5 has no effect;
    // with a row step of 0, the column step of 2 leads to D2.
    run(grChartGetCoordinate, A({S("c"), A({I(2), I(1)}), I(1), I(5)}));
    EXPECT_EQ(str(), "B3");
    run(grChartGetCoordinate, A({S("c"), A({I(2), I(1)}), I(0), I(2)}));
    EXPECT_EQ(str(), "D2");
}

TEST_F(ChartSheetBuiltins, LinksAddAnEntryEachAndTheChartTakesTheLast) {
    // The same name is linked twice on purpose: entries are not shared, so the list grows to 2 and
    // the chart points to the second one.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(run(grChartSetDataLink, A({S("c"), S("/data/sales.ss")})), "");
    EXPECT_EQ(gfx->nlinks, 2);
    EXPECT_EQ(chart()->sourceKind, CHART_SOURCE_LINK);
    EXPECT_EQ(chart()->sourceIndex, 2);
    run(grChartGetDataLink, A({S("c")}));
    EXPECT_EQ(str(), "/data/sales.ss");
    run(grChartSetDataLink, A({S("c")}));  // no name: nothing changes
    EXPECT_EQ(chart()->sourceIndex, 2);
    // An empty name adds no entry but sets the index to 0, so the chart has no link name to give
    // back.
    run(grChartSetDataLink, A({S("c"), S("")}));
    EXPECT_EQ(gfx->nlinks, 2);
    EXPECT_EQ(chart()->sourceIndex, 0);
    EXPECT_EQ(run(grChartGetDataLink, A({S("c")})), "");
    EXPECT_EQ(result, nullptr);
}

TEST_F(ChartSheetBuiltins, TheDataSourceAsksTheHostUnlessTheChartHasNoRanges) {
    run(grChartSetDataLink, A({S("c"), S("/data/sales.ss")}));
    kvs::setSpreadsheetUid(17);
    // The link and the host are both ready, so the flag alone must be what stops the request.
    EXPECT_EQ(run(grChartNoRanges, A({S("c"), I(1)})), "");
    EXPECT_TRUE(chart()->flags2 & CHART2_NO_RANGES);
    EXPECT_EQ(run(grLoadDataSource, A({S("c"), I(3), I(4)})), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(kvs::spreadsheetRequests().empty());

    run(grChartNoRanges, A({S("c")}));  // no flag: unchanged
    EXPECT_TRUE(chart()->flags2 & CHART2_NO_RANGES);
    run(grChartNoRanges, A({S("c"), I(0)}));
    EXPECT_EQ(run(grLoadDataSource, A({S("c"), I(3), I(4)})), "");
    ASSERT_TRUE(result && KvIsInt(result));
    EXPECT_EQ(KvIntFromDataPtr(result), 17);
    // The blocked call left no request behind, so this is the first, and it carries the linked
    // path and both numbers unchanged.
    ASSERT_EQ(kvs::spreadsheetRequests().size(), 1u);
    EXPECT_EQ(kvs::spreadsheetRequests()[0].file, "/data/sales.ss");
    EXPECT_EQ(kvs::spreadsheetRequests()[0].first, 3);
    EXPECT_EQ(kvs::spreadsheetRequests()[0].second, 4);

    kvs::setSpreadsheetUid(0);  // uid 0 is a task as well
    EXPECT_EQ(run(grLoadDataSource, A({S("c")})), "");
    ASSERT_TRUE(result && KvIsInt(result));
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    // A negative uid means that the host started nothing, so there is no result, though the
    // request was still made, with 0 for the missing numbers.
    kvs::setSpreadsheetUid(-1);
    EXPECT_EQ(run(grLoadDataSource, A({S("c")})), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(kvs::spreadsheetRequests().back().first, 0);
    EXPECT_EQ(run(grLoadDataSource, A({S("d")})), err(GE_MSG_NO_SUCH_CHART));
}

}  // namespace
