// The macro forms of a chart's data sheet and column widths, of number formats, of the chart
// class and type information, and of the legend.
#include <string.h>

#include "chart/chart.h"
#include "chart/model/chartlines.h"
#include "core/memory.h"
#include "core/units.h"
#include "gfx.h"
#include "kv/data.h"

using chartforms::copyText;
using chartforms::intOf;

namespace {

// Converts chart settings to and from the values that macros exchange. Extract functions read a
// value into the chart, sheet or number format and return 1 when they have nothing to work on,
// otherwise 0; the create functions hand a new value back through their result pointer. An
// element's position decides which field it belongs to, so the reading and the writing side must
// agree on it. Texts taken from a macro are copied with gfx's allocator, and the old ones are
// released or replaced.
constexpr int kDefaultWidth = 80;

void freeStrings(GFX* gfx, char** list, int n) {
    for (int i = 0; list && i < n; ++i) gfree(gfx, list[i]);
    gfree(gfx, list);
}

// Releases the headings and cells, keeping the widths and parts.
void releaseContents(GFX* gfx, BgChart* chart, BgSheet* sh) {
    // The list lengths follow the orientation, so it must still be the one the sheet was filled
    // with: with 1 the first headings are the nColumns column names, otherwise the nRows row
    // names.
    const bool one = chart && chart->sheetOrientation == 1;
    freeStrings(gfx, sh->firstHeadings, one ? sh->nColumns : sh->nRows);
    freeStrings(gfx, sh->secondHeadings, one ? sh->nRows : sh->nColumns);
    sh->firstHeadings = sh->secondHeadings = nullptr;
    for (int r = 0; sh->cells && r < sh->nRows; ++r) {
        BgCell** row = sh->cells[r];
        for (int c = 0; row && c < sh->nColumns; ++c) {
            if (row[c] && row[c]->kind == CELL_TEXT) gfree(gfx, row[c]->text);
            gfree(gfx, row[c]);
        }
        gfree(gfx, row);
    }
    gfree(gfx, sh->cells);
    sh->cells = nullptr;
    sh->nRows = sh->nColumns = 0;
}

char* headingOf(GFX* gfx, DataPtr v) {
    return copyText(gfx, v ? KvStrPtrFromDataPtr(v) : nullptr);
}

char** newList(GFX* gfx, int n) {
    auto** l = static_cast<char**>(gloc(gfx, sizeof(char*) * static_cast<size_t>(n)));
    memset(l, 0, sizeof(char*) * static_cast<size_t>(n));
    return l;
}

DataPtr element(DataPtr a, long i) {
    return KvArrayElement(a, i);
}

// Gives null for a missing element and for one of another type, so callers can skip both with one
// test.
const char* stringOf(DataPtr v) {
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
}

void setFlag(uint32_t* flags, uint32_t bit, bool on) {
    *flags = on ? (*flags | bit) : (*flags & ~bit);
}

// Replaces one field of the flags. The mask is the field's width before shifting, and v is cut to
// it: with mask 3 a v of 6 stores 2, and the neighbouring bits keep their values.
void setBits(uint32_t* flags, int shift, uint32_t mask, uint32_t v) {
    *flags = (*flags & ~(mask << shift)) | ((v & mask) << shift);
}

// The name of an id in a table, or null for an id the table does not hold.
const char* nameOfRow(const BgNameId* table, int rows, int row) {
    return row >= 0 && row < rows ? table[row].name : nullptr;
}

}  // namespace

// The array's first row holds the column headings and the first element of each later row its row
// heading, so a 3 by 4 array becomes 2 rows and 3 columns of cells. An array without extent
// empties the sheet and still returns 0.
int extractSheetInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart, BgSheet* sh) {
    if (!sh) return 1;
    int nr = 0, nc = 0;
    computeRowsAndCols(gfx, array, &nr, &nc);
    // The old contents must go while nRows and nColumns still hold the old sizes, since the
    // release walks the lists by them.
    releaseContents(gfx, chart, sh);
    if (nr < 1 || nc < 1) return 0;
    sh->nRows = nr - 1;
    sh->nColumns = nc - 1;
    char** columns = newList(gfx, nc - 1 > 0 ? nc - 1 : 1);
    char** rows = newList(gfx, nr - 1 > 0 ? nr - 1 : 1);
    DataPtr head = element(array, 0);
    for (int j = 1; j < nc; ++j) columns[j - 1] = headingOf(gfx, head ? element(head, j) : nullptr);
    sh->cells =
        static_cast<BgCell***>(gloc(gfx, sizeof(BgCell**) * static_cast<size_t>(nr > 1 ? nr - 1 : 1)));
    for (int r = 1; r < nr; ++r) {
        DataPtr row = element(array, r);
        rows[r - 1] = headingOf(gfx, row ? element(row, 0) : nullptr);
        auto** cells =
            static_cast<BgCell**>(gloc(gfx, sizeof(BgCell*) * static_cast<size_t>(nc > 1 ? nc - 1 : 1)));
        for (int c = 1; c < nc; ++c) {
            auto* cell = static_cast<BgCell*>(gloc(gfx, sizeof(BgCell)));
            // A value that is neither a number nor a string leaves the cell as zeroed here, which
            // reads as CELL_EMPTY.
            memset(cell, 0, sizeof *cell);
            DataPtr v = row ? element(row, c) : nullptr;
            if (v && KvIsNumber(v)) {
                cell->kind = CELL_NUMBER;
                cell->number = KvFloatFromDataPtr(v);
            } else if (v && KvIsString(v)) {
                cell->kind = CELL_TEXT;
                cell->text = copyText(gfx, KvStrPtrFromDataPtr(v));
            }
            cells[c - 1] = cell;
        }
        sh->cells[r - 1] = cells;
    }
    // Orientation 1 makes the column names the first headings. releaseContents and
    // createSheetInfoForORN apply the same rule, so the three have to change together.
    const bool one = chart && chart->sheetOrientation == 1;
    sh->firstHeadings = one ? columns : rows;
    sh->secondHeadings = one ? rows : columns;
    return 0;
}

// Rebuilds the array with the headings in row 0 and column 0; the corner element is never set.
// Numbers go out as floats, so a 42 read as an integer comes back as 42.0, and an empty cell is
// added as a null string. Without a sheet the result is null.
void createSheetInfoForORN(GFX*, BgChart* chart, BgSheet* sh, DataPtr* result) {
    if (!result) return;
    *result = nullptr;
    if (!sh) return;
    const bool one = chart && chart->sheetOrientation == 1;
    char** columns = one ? sh->firstHeadings : sh->secondHeadings;
    char** rows = one ? sh->secondHeadings : sh->firstHeadings;
    DataPtr a = KvMakeArray(sh->nRows + 1);
    DataPtr head = KvMakeArray(sh->nColumns + 1);
    for (int j = 0; j < sh->nColumns; ++j)
        head = KvAddStrToArray(head, j + 1, columns ? columns[j] : nullptr);
    a = KvAddArrayToArray(a, 0, head);
    for (int r = 0; r < sh->nRows; ++r) {
        DataPtr row = KvMakeArray(sh->nColumns + 1);
        row = KvAddStrToArray(row, 0, rows ? rows[r] : nullptr);
        BgCell** cells = sh->cells ? sh->cells[r] : nullptr;
        for (int c = 0; c < sh->nColumns; ++c) {
            BgCell* cell = cells ? cells[c] : nullptr;
            if (cell && cell->kind == CELL_NUMBER)
                row = KvAddFloatToArray(row, c + 1, cell->number);
            else if (cell && cell->kind == CELL_TEXT)
                row = KvAddStrToArray(row, c + 1, cell->text);
            else
                row = KvAddStrToArray(row, c + 1, nullptr);
        }
        a = KvAddArrayToArray(a, r + 1, row);
    }
    *result = a;
}

// Replaces the stored widths. An array gives as many widths as it has elements, whatever the
// number of columns; anything else gives the default for each data column plus one for the row
// headings, so 3 columns get 4 widths.
int extractSheetHeadingsInfoFromORN(GFX* gfx, DataPtr array, BgChart*, BgSheet* sh) {
    if (!sh) return 1;
    gfree(gfx, sh->widths);
    sh->widths = nullptr;
    sh->nWidths = 0;
    const bool given = array && KvIsArray(array);
    const long n = given ? KvArraySize(array) : sh->nColumns + 1;
    // An empty array leaves no stored widths, and the create function then sends defaults if the
    // sheet has columns.
    if (n <= 0 || n > INT32_MAX) return 0;
    sh->widths = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t) * static_cast<size_t>(n)));
    for (long i = 0; i < n; ++i) sh->widths[i] = given ? intOf(KvArrayElement(array, i)) : kDefaultWidth;
    sh->nWidths = static_cast<int32_t>(n);
    return 0;
}

// A sheet with neither widths nor columns leaves the result as the caller set it, unlike a missing
// sheet, which sets it to null.
void createSheetHeadingsInfoForORN(GFX*, BgChart*, BgSheet* sh, DataPtr* result) {
    if (!result) return;
    if (!sh) {
        *result = nullptr;
        return;
    }
    if (sh->nWidths > 0 && sh->widths) {
        DataPtr a = KvMakeArray(sh->nWidths);
        for (int i = 0; i < sh->nWidths; ++i) a = KvAddIntToArray(a, i, sh->widths[i]);
        *result = a;
    } else if (sh->nColumns > 0) {
        DataPtr a = KvMakeArray(sh->nColumns + 1);
        for (int i = 0; i <= sh->nColumns; ++i) a = KvAddIntToArray(a, i, kDefaultWidth);
        *result = a;
    }
}

// Updates the format in place: a null element leaves its field alone, so a macro can change a
// single setting.
int extractNumberFormatFromORN(GFX* gfx, BgNumberFormat* f, DataPtr array) {
    if (!f || !array || !KvIsArray(array)) return 1;
    // The names below are compared with the translated tables, which hold null names until this
    // call has filled them.
    init_format_strs(gfx);
    if (const char* s = stringOf(element(array, 0)))
        for (const BgNameId& row : bg_numformat_types)
            if (strcmp(row.name, s) == 0) {
                f->STYLE = row.id;
                break;
            }
    // Read after element 0, because the style just set decides which table the name belongs to;
    // without a known style name the style already stored is used.
    if (DataPtr aux = element(array, 1)) {
        const char* s = KvStrPtrFromDataPtr(aux);
        if (!s) s = "";
        if (f->STYLE == 1) {
            f->AUX_STYLE_INFO = strcmp(s, bg_moneyformat_types[1].name) == 0 ? 1 : 0;
        } else if (f->STYLE == 7) {
            // An unknown date name resets the sub-style to 0, an id no date has, whereas an
            // unknown time name below keeps the old one.
            f->AUX_STYLE_INFO = 0;
            for (const BgNameId& row : bg_dateformat_types)
                if (strcmp(row.name, s) == 0) {
                    f->AUX_STYLE_INFO = row.id;
                    break;
                }
        } else if (f->STYLE == 10) {
            for (const BgNameId& row : bg_timeformat_types)
                if (strcmp(row.name, s) == 0) {
                    f->AUX_STYLE_INFO = row.id;
                    break;
                }
        }
    }
    if (DataPtr v = element(array, 2)) f->UNITS = intOf(v);
    if (DataPtr v = element(array, 3)) f->RADIX_PLACES = intOf(v);
    char** texts[6] = {&f->PREFIX, &f->SUFFIX, &f->AM_STR, &f->PM_STR, &f->TRUE_STR, &f->FALSE_STR};
    for (int i = 0; i < 6; ++i)
        if (const char* s = stringOf(element(array, 4 + i)))
            chartforms::replaceText(gfx, texts[i], copyText(gfx, s));
    // Only the first character counts: ".," stores '.', and an empty string stores 0, for which
    // the create function sends no separator.
    if (const char* s = stringOf(element(array, 10))) f->THOUSANDS_SEPERATOR = s[0];
    if (const char* s = stringOf(element(array, 11))) f->DECIMAL_SEPERATOR = s[0];
    if (DataPtr v = element(array, 12)) f->DISPLAY_FORMAT_ERRORS = intOf(v) != 0;
    if (DataPtr v = element(array, 13)) f->TRIM_STRING = intOf(v) != 0;
    return 0;
}

void createNumberFormatForORN(GFX* gfx, DataPtr* result, BgNumberFormat* f) {
    if (!result) return;
    *result = nullptr;
    if (!f) return;
    init_format_strs(gfx);
    DataPtr a = KvMakeArray(14);
    if (const char* s = nameOfRow(bg_numformat_types, 12, f->STYLE)) a = KvAddStrToArray(a, 0, s);
    // A stored sub-style that its table does not hold (a date's 0, a stale id) sends nothing.
    const char* aux = nullptr;
    if (f->STYLE == 1) aux = nameOfRow(bg_moneyformat_types, 2, f->AUX_STYLE_INFO);
    // Date ids start at 1, so id 4 is row 3, and a stored 0 becomes row -1, for which nameOfRow
    // gives null.
    if (f->STYLE == 7) aux = nameOfRow(bg_dateformat_types, 20, f->AUX_STYLE_INFO - 1);
    if (f->STYLE == 10) aux = nameOfRow(bg_timeformat_types, 6, f->AUX_STYLE_INFO);
    if (aux) a = KvAddStrToArray(a, 1, aux);
    a = KvAddIntToArray(a, 2, f->UNITS);
    a = KvAddIntToArray(a, 3, f->RADIX_PLACES);
    const char* texts[6] = {f->PREFIX, f->SUFFIX, f->AM_STR, f->PM_STR, f->TRUE_STR, f->FALSE_STR};
    for (int i = 0; i < 6; ++i)
        if (texts[i]) a = KvAddStrToArray(a, 4 + i, texts[i]);
    const char seps[2] = {f->THOUSANDS_SEPERATOR, f->DECIMAL_SEPERATOR};
    for (int i = 0; i < 2; ++i)
        if (seps[i]) {
            const char one[2] = {seps[i], 0};
            a = KvAddStrToArray(a, 10 + i, one);
        }
    // True goes out as -1; the reader takes any value but 0 as true.
    a = KvAddIntToArray(a, 12, f->DISPLAY_FORMAT_ERRORS ? -1 : 0);
    a = KvAddIntToArray(a, 13, f->TRIM_STRING ? -1 : 0);
    *result = a;
}

// Sets cat-val first, so a value that is not a string or names no class still yields a valid type.
// Each name occurs once, so the order of kOrder does not affect the result.
int extractChartTypeNameFromORN(GFX*, DataPtr value, int* type) {
    static const BgNameId kOrder[] = {
        {"percent", 0}, {"cat-val", 1}, {"val-val", 2},  {"histogram", 3},  {"histo_hyt", 10}, {"spider", 4},
        {"strata", 5},  {"surface", 6}, {"cent-val", 7}, {"neg-strata", 8}, {"val-strata", 9}};
    if (!type) return 1;
    *type = BG_CHART_CAT_VAL;
    if (const char* s = stringOf(value))
        for (const BgNameId& row : kOrder)
            if (strcmp(row.name, s) == 0) {
                *type = row.id;
                break;
            }
    return 0;
}

void createChartTypeNameForORN(GFX*, int type, DataPtr* result) {
    if (!result) return;
    // The id is used as the row number, so it is checked first; 12 or -1 is sent as cat-val.
    const char* s = type >= 0 && type < BG_CHART_TYPES ? bg_chart_types[type].name : "cat-val";
    *result = KvMakeStrData(-1, s);
}

int extractChartTypeInfoFromORN(GFX*, DataPtr array, BgChart* chart) {
    if (!chart || !array || !KvIsArray(array)) return 1;
    if (DataPtr v = element(array, 0)) chart->barMargin = intOf(v);
    if (DataPtr v = element(array, 1)) chart->barOverlap = intOf(v);
    if (DataPtr v = element(array, 2)) chart->pieStart = intOf(v);
    return 0;
}

void createChartTypeInfoForORN(GFX*, BgChart*, DataPtr*) {}

int extractLegendInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart) {
    if (!chart || !array || !KvIsArray(array)) return 1;
    static const uint32_t kFlags[5] = {LEGEND_DISABLED, LEGEND_USES_X_SPACE, LEGEND_USES_Y_SPACE,
                                       LEGEND_TEXT_BEFORE_SAMPLE, LEGEND_ARRANGE_BY_ROW};
    for (int i = 0; i < 5; ++i)
        if (DataPtr v = element(array, i)) setFlag(&chart->legendFlags, kFlags[i], intOf(v) != 0);
    if (DataPtr v = element(array, 5)) {
        // At least one entry per line: 0 and negative values become 1.
        const int n = intOf(v);
        chart->legendPerLine = n < 1 ? 1 : n;
    }
    if (DataPtr v = element(array, 6))
        chartforms::replaceText(gfx, &chart->legendTitle, chartforms::textFromLines(gfx, v));
    // Names are matched exactly, and any other text falls to the last choice: "centre" aligns
    // right and, below, "Top" aligns to the bottom.
    if (const char* s = stringOf(element(array, 7)))
        setBits(&chart->legendFlags, LEGEND_HORIZONTAL_ALIGNMENT_SHIFT, 3,
                strcmp(s, "left") == 0     ? 0
                : strcmp(s, "center") == 0 ? 1
                                           : 2);
    if (DataPtr v = element(array, 8)) chart->legendOffsetX = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    if (const char* s = stringOf(element(array, 9)))
        setBits(&chart->legendFlags, LEGEND_VERTICAL_ALIGNMENT_SHIFT, 3,
                strcmp(s, "top") == 0      ? 0
                : strcmp(s, "middle") == 0 ? 1
                                           : 2);
    if (DataPtr v = element(array, 10)) chart->legendOffsetY = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    // Elements 11 to 16 in this order, which createLegendInfoForORN repeats; a change to one must
    // be made in both.
    int32_t* margins[6] = {&chart->legendMarginTop,  &chart->legendMarginBottom, &chart->legendMarginRow,
                           &chart->legendMarginLeft, &chart->legendMarginRight,  &chart->legendMarginColumn};
    for (int i = 0; i < 6; ++i)
        if (DataPtr v = element(array, 11 + i)) *margins[i] = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    // Only the lowest bit counts here, so -1 and 3 set the flag and 2 clears it, unlike the five
    // flags above.
    if (DataPtr v = element(array, 17))
        setFlag(&chart->legendFlags, LEGEND_PROPORTIONAL_MARGINS, intOf(v) & 1);
    if (DataPtr v = element(array, 18))
        setBits(&chart->legendFlags, LEGEND_TITLE_ALIGNMENT_SHIFT, 3, static_cast<uint32_t>(intOf(v)));
    return 0;
}

void createLegendInfoForORN(GFX* gfx, BgChart* chart, DataPtr* result) {
    if (!result) return;
    *result = nullptr;
    if (!chart) return;
    const uint32_t f = chart->legendFlags;
    DataPtr a = KvMakeArray(20);
    static const uint32_t kFlags[5] = {LEGEND_DISABLED, LEGEND_USES_X_SPACE, LEGEND_USES_Y_SPACE,
                                       LEGEND_TEXT_BEFORE_SAMPLE, LEGEND_ARRANGE_BY_ROW};
    for (int i = 0; i < 5; ++i) a = KvAddIntToArray(a, i, (f & kFlags[i]) ? -1 : 0);
    a = KvAddIntToArray(a, 5, chart->legendPerLine);
    // A missing title goes out as an array with one unset element, which differs from an empty
    // title, sent as one empty string.
    a = KvAddArrayToArray(a, 6,
                          chart->legendTitle ? chartforms::linesOfText(chart->legendTitle) : KvMakeArray(1));
    // A two-bit field can hold 3, so each table has a fourth name: 3 reads as right or top.
    static const char* const kH[4] = {"left", "center", "right", "right"};
    static const char* const kV[4] = {"top", "middle", "bottom", "top"};
    a = KvAddStrToArray(a, 7, kH[(f >> LEGEND_HORIZONTAL_ALIGNMENT_SHIFT) & 3]);
    a = KvAddFloatToArray(a, 8, grDotsToUnits(gfx, chart->legendOffsetX));
    a = KvAddStrToArray(a, 9, kV[(f >> LEGEND_VERTICAL_ALIGNMENT_SHIFT) & 3]);
    a = KvAddFloatToArray(a, 10, grDotsToUnits(gfx, chart->legendOffsetY));
    const int32_t margins[6] = {chart->legendMarginTop,   chart->legendMarginBottom,
                                chart->legendMarginRow,   chart->legendMarginLeft,
                                chart->legendMarginRight, chart->legendMarginColumn};
    for (int i = 0; i < 6; ++i) a = KvAddFloatToArray(a, 11 + i, grDotsToUnits(gfx, margins[i]));
    a = KvAddIntToArray(a, 17, (f & LEGEND_PROPORTIONAL_MARGINS) ? 1 : 0);
    a = KvAddIntToArray(a, 18, (f >> LEGEND_TITLE_ALIGNMENT_SHIFT) & 3);
    *result = a;
}
