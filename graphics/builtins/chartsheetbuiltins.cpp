// The chart builtins of the data sheet: its cells and headings, its named parts and column
// widths, cell texts and ranges, the data link and the spreadsheet on the chart's data source.
// A chart without a sheet is never read through: the setters that need one answer "Bad Data",
// the getters give no result. Changes of the sheet, its parts and widths mark the document
// modified, so that closing keeps them.
#include <cstring>

#include "builtins/chartargs.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/cleardoc.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/ssbg.h"
#include "msgids.h"

namespace {

// The helpers that fill a buffer of this size are given only its address, so it must hold the
// longest text they write and the closing zero.
enum { CH_CELL_TEXT_SIZE = 1025 };

// These numbers arrive as the first argument of grChartSheetUtils, so they are part of what
// callers pass and cannot be renumbered freely.
enum SheetOp { SHEET_GET_PART = 1, SHEET_SET_PART = 2, SHEET_PARSE_RANGE = 3 };

char* badData(GFX* gfx) {
    return grTextError(gfx, "Bad Data");
}

// The zeroed record is a valid empty sheet: no rows, no columns and a null parts list. The result
// is null when memory runs out, so callers must check it. Once stored in a chart the sheet is
// released through bgFreeDataSheet.
BgSheet* newSheet(GFX* gfx) {
    auto* sheet = static_cast<BgSheet*>(gloc(gfx, sizeof(BgSheet)));
    if (sheet) std::memset(static_cast<void*>(sheet), 0, sizeof *sheet);
    return sheet;
}

// The lines of the array and the elements of its widest line, headings included.
void arrayShape(DataPtr array, int* lines, int* elements) {
    *lines = static_cast<int>(KvArraySize(array));
    *elements = 0;
    for (int i = 0; i < *lines; ++i) {
        DataPtr line = KvArrayElement(array, i);
        // A line that is null or not an array still counts as a line but adds no width. A single
        // heading line of four elements gives 1 and 4.
        if (line && KvIsArray(line) && KvArraySize(line) > *elements)
            *elements = static_cast<int>(KvArraySize(line));
    }
}

}  // namespace

// Yes is reported as -1 and no as 0. Having no sheet is an ordinary answer here, not an error.
char* grChartHasDataSheet(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    *result = KvMakeIntData(chart->sheet ? -1 : 0);
    return nullptr;
}

char* grChartCreateDataSheet(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr array = grArg(arg, 1);
    // The array is checked before the old sheet is touched, so a refused call leaves the chart's
    // sheet as it was.
    if (!array || !KvIsArray(array)) return badData(gfx);
    // A sheet made again starts empty; the old one's blocks are released rather than lost.
    if (chart->sheet) bgFreeDataSheet(gfx, chart->sheet, chart->sheetOrientation);
    // The result goes straight into the chart, so if the allocation fails the chart holds null and
    // not the address of the sheet just freed.
    chart->sheet = newSheet(gfx);
    if (!chart->sheet) return nullptr;
    extractSheetInfoFromORN(gfx, array, chart, chart->sheet);
    // This marks the document modified. With 0 no chart poke is sent, which the tests check.
    chChanged(gfx, 0);
    return nullptr;
}

// Refills the existing sheet and answers with the number of lines and elements, headings included.
// Unlike grChartCreateDataSheet it never makes a sheet, so one must already be there.
char* grChartSetData(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr array = grArg(arg, 1);
    if (!array || !KvIsArray(array) || !chart->sheet) return badData(gfx);
    extractSheetInfoFromORN(gfx, array, chart, chart->sheet);
    int lines = 0, elements = 0;
    // nRows and nColumns leave out the heading line and heading column, so one is added to each: a
    // 3 by 3 array is stored as 2 by 2 and answered as {3, 3}.
    if (chart->sheet->nRows > 0 || chart->sheet->nColumns > 0) {
        lines = chart->sheet->nRows + 1;
        elements = chart->sheet->nColumns + 1;
    } else {
        // An array with only a heading line leaves both counts at 0, so the answer is measured on
        // the array itself.
        arrayShape(array, &lines, &elements);
    }
    GrResult r;
    r.add(lines).add(elements);
    *result = r.take();
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetData(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // The sheet may be null here. The helper then makes no result, which is what a getter gives
    // for a chart without a sheet.
    createSheetInfoForORN(gfx, chart, chart->sheet, result);
    return nullptr;
}

char* grChartDestroyDataSheet(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // Removing a sheet that is not there succeeds quietly and does not mark the document.
    if (!chart->sheet) return nullptr;
    bgFreeDataSheet(gfx, chart->sheet, chart->sheetOrientation);
    // The chart lives on after its sheet, and the other builtins test this pointer to learn
    // whether there is one, so it must be cleared after the free.
    chart->sheet = nullptr;
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetGroupName(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    BgSheet* sheet = chart->sheet;
    if (!sheet) return nullptr;
    GrResult r;
    // A new sheet has no parts list, so the pointer is tested along with the count. An empty slot
    // adds an empty name, which keeps the position of each name equal to the index of its part.
    for (int i = 0; sheet->parts && i < sheet->nParts; ++i)
        r.addStr(sheet->parts[i] ? sheet->parts[i]->name : "");
    *result = r.take();
    return nullptr;
}

// Three operations share one entry. The arguments are the operation, the chart, and then a part
// name or a range, so the chart is at position 1 and not 0 as in the other builtins.
char* grChartSheetUtils(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int op = grArgInt(arg, 0, 0);
    // The operation is checked before the chart is looked up, so an unknown one such as 4 gives
    // neither a result nor an error, whatever chart is named.
    if (op != SHEET_GET_PART && op != SHEET_SET_PART && op != SHEET_PARSE_RANGE) return nullptr;
    BgChart* chart = chChartArg(gfx, arg, 1);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    if (!chart->sheet) return op == SHEET_SET_PART ? badData(gfx) : nullptr;
    switch (op) {
        case SHEET_GET_PART:
            if (const char* name = grArgString(arg, 2, nullptr))
                bgGetPartInfo(gfx, chart, nullptr, name, result);
            break;
        case SHEET_SET_PART:
            if (const char* name = grArgString(arg, 2, nullptr)) {
                // The value may be missing. A new part without one is dropped by the helper, yet
                // the document is marked either way.
                bgSetPartInfo(gfx, chart, nullptr, name, grArg(arg, 3));
                chChanged(gfx, 0);
            }
            break;
        default:
            // Only SHEET_PARSE_RANGE can reach the default case, since other values were turned
            // away above. The flag comes after the range in the arguments but before it in this
            // call.
            bgParseRange(gfx, chart, nullptr, grArgFlag(arg, 3) ? 1 : 0, grArg(arg, 2), result);
            break;
    }
    return nullptr;
}

char* grChartSheetDestroyPart(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    if (!chart->sheet) return badData(gfx);
    // The outcome of the removal is not looked at, so a name that matches no part marks the
    // document as well.
    bgDestroyPart(gfx, chart, grArgString(arg, 1, nullptr));
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetSheetHeadings(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    createSheetHeadingsInfoForORN(gfx, chart, chart->sheet, result);
    return nullptr;
}

char* grChartSetSheetHeadings(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    if (!chart->sheet) return badData(gfx);
    // A missing list of widths is passed on as null, which puts the columns back to their default
    // width.
    extractSheetHeadingsInfoFromORN(gfx, grArg(arg, 1), chart, chart->sheet);
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetRangeStr(GFX* gfx, DataPtr arg, DataPtr* result) {
    // The chart is looked up only so that a wrong name is reported. The text is made from the
    // numbers alone.
    if (!chChartArg(gfx, arg, 0)) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr cells = grArg(arg, 1);
    // The order is first row, first column, last row, last column, and a missing number counts as
    // 0. {1, 0, 5, 3} gives "A1..C5": column 0 is A, while the last column is one past the C that
    // is written.
    const BgSheetArea area{grArgInt(cells, 0, 0), grArgInt(cells, 1, 0), grArgInt(cells, 2, 0),
                           grArgInt(cells, 3, 0)};
    char text[CH_CELL_TEXT_SIZE];
    // The text starts out empty, so the answer is an empty string if the helper writes nothing.
    text[0] = 0;
    bgGetRangeStr(gfx, &area, text);
    *result = KvMakeStrData(-1, text);
    return nullptr;
}

char* grChartGetGrpRange(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    BgSheetArea area{0, 0, 0, 0};
    // A text that cannot be read as a range, or the name of no known part, gives no result and no
    // error.
    if (!parseSheetArea(gfx, chart->sheet, grArgString(arg, 1, nullptr), &area)) return nullptr;
    // The rows as the text numbers them, the columns from 0.
    GrResult r;
    // "A2..C5" is parsed as rows 1 to 4 and columns 0 to 2 and answered as {2, 0, 5, 2}.
    r.add(area.firstRow + 1L).add(area.firstColumn).add(area.lastRow + 1L).add(area.lastColumn);
    *result = r.take();
    return nullptr;
}

char* grChartGetCoordinate(GFX* gfx, DataPtr arg, DataPtr* result) {
    if (!chChartArg(gfx, arg, 0)) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr start = grArg(arg, 1);
    const BgSheetArea area{grArgInt(start, 0, 0), grArgInt(start, 1, 0), 0, 0};
    char text[CH_CELL_TEXT_SIZE];
    text[0] = 0;
    // The last two arguments are steps from the start cell. From {2, 1}, which is B2, the steps 1
    // and 5 give "B3" and the steps 0 and 2 give "D2": a step along the rows wins over one along
    // the columns.
    bgGetCoordinate(gfx, &area, grArgInt(arg, 2, 0), grArgInt(arg, 3, 0), text);
    *result = KvMakeStrData(-1, text);
    return nullptr;
}

char* grChartNoRanges(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // Without a flag the setting stays as it is. While the bit is set, grLoadDataSource gives no
    // result.
    if (grArg(arg, 1)) {
        if (grArgFlag(arg, 1))
            chart->flags2 |= CHART2_NO_RANGES;
        else
            chart->flags2 &= ~CHART2_NO_RANGES;
    }
    return nullptr;
}

char* grChartSetDataLink(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    if (const char* name = grArgString(arg, 1, nullptr)) {
        // The index counts from 1. An empty name yields 0, which leaves the chart linked to no
        // entry, while an absent name changes nothing.
        chart->sourceIndex = verifyLinkName(gfx, name);
        chart->sourceKind = CHART_SOURCE_LINK;
    }
    return nullptr;
}

char* grChartGetDataLink(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    if (chart->sourceKind != CHART_SOURCE_LINK) return nullptr;
    // The list counts from 0, so index 2 reads entry 1. After an empty name the index is 0, the
    // lookup of -1 finds no name and there is no result.
    if (const char* name = getNameFromLinkList(gfx, chart->sourceIndex - 1))
        *result = KvMakeStrData(-1, name);
    return nullptr;
}

char* grLoadDataSource(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int first = grArgInt(arg, 1, 0);
    const int second = grArgInt(arg, 2, 0);
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    if (chart->flags2 & CHART2_NO_RANGES) return nullptr;
    char* path = nullptr;
    int temporary = 0;
    // Zero means success here. The call also tells whether the file was made just for this
    // request.
    if (grChartGetPathname(gfx, chart, &path, &temporary) == 0 && path) {
        const int uid = KvReturnSSUidForGE(path, first, second);
        // 0 is a valid uid, so only a negative one means that no spreadsheet was started.
        if (uid >= 0) *result = KvMakeIntData(uid);
        // A temporary file may go only after the host has been asked, because the request names it
        // by its path.
        if (temporary) KvDeleteTempfile(path);
    }
    // The path is owned by this function whatever the call returned, so it is freed outside the
    // condition.
    gfree(gfx, path);
    return nullptr;
}
