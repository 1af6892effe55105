// Data sheet cells and ranges in A1 syntax, the named data parts of a sheet with their element
// trees, evaluating a part against an area, sizing a sheet from a macro table, and the chart
// placeholder of an id.
#include <ctype.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <climits>
#include <string>

#include "chart/chart.h"
#include "chart/model/chartlines.h"
#include "core/cleardoc.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "thing.h"

namespace {

// Longest text accepted for one side of a range. parseRange sizes its copies at one more for the
// terminator.
constexpr size_t kMaxSide = 9;
// Longest text one element may hold: 1024 characters pass, 1025 are refused.
constexpr size_t kMaxElementText = 1024;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of entries a heading list holds under the chart's orientation.
int firstHeadingCount(BgChart* chart) {
    // Orientation 1 puts the column headings in firstHeadings and the row headings in
    // secondHeadings; other values swap them. Loops over either list must be bounded by the
    // matching count.
    return chart->sheetOrientation == 1 ? chart->sheet->nColumns : chart->sheet->nRows;
}
int secondHeadingCount(BgChart* chart) {
    return chart->sheetOrientation == 1 ? chart->sheet->nRows : chart->sheet->nColumns;
}

// A request is either a string or an array whose first entry is the string. A null request or a
// null first entry gives null.
const char* requestText(DataPtr request) {
    if (!request) return nullptr;
    if (KvIsArray(request)) {
        DataPtr first = KvArrayElement(request, 0);
        return first ? KvStrPtrFromDataPtr(first) : nullptr;
    }
    return KvStrPtrFromDataPtr(request);
}

// The comparison is exact and case-sensitive, and the first match wins. Null slots and unnamed
// parts are passed over; at is written on a hit alone.
BgPart* findPart(BgSheet* sheet, const char* name, int* at = nullptr) {
    for (int i = 0; sheet->parts && i < sheet->nParts; ++i) {
        BgPart* p = sheet->parts[i];
        if (p && p->name && strcmp(p->name, name) == 0) {
            if (at) *at = i;
            return p;
        }
    }
    return nullptr;
}

// strnlen stops one character past the limit, so a very long text is not walked to its end. Null
// counts as short enough.
bool tooLong(const char* s) {
    return s && strnlen(s, kMaxElementText + 1) > kMaxElementText;
}

// Null stays null here, which keeps an element without text distinct from one holding an empty
// string.
DataPtr textValue(const char* s) {
    return s ? KvMakeStrData(-1, s) : nullptr;
}

}  // namespace

// Writes a one-cell area with zero-based column and row. The area is written even when the text is
// rejected, so a caller that needs its old values must parse into a local. "A0" is accepted and
// yields row -1, which callers have to range-check themselves.
int parseCell(GFX*, BgSheet*, const char* text, BgSheetArea* area) {
    if (!text || !area) return 0;
    const char* p = text;
    int column = 0, letters = 0;
    bool valid = true;
    for (; isalpha(static_cast<unsigned char>(*p)); ++p) {
        // A third letter ends the parse, since column names stop at ZZ, and the column falls back
        // to 0.
        if (letters == 2) {
            valid = false;
            column = 0;
            break;
        }
        const int c = toupper(static_cast<unsigned char>(*p));
        if (c < 'A' || c > 'Z') continue;
        // Adding 1 to the first letter before scaling makes "AA" follow "Z": for "AB", A gives 0,
        // then (0 + 1) * 26 + 1 = 27.
        column = letters == 0 ? c - 'A' : (column + 1) * 26 + (c - 'A');
        ++letters;
    }
    area->firstColumn = area->lastColumn = column;
    // 64 bits let row * 10 plus a digit be formed before the INT_MAX check without overflowing.
    int64_t row = 0;
    if (!valid || letters == 0 || !isDigit(*p)) {
        valid = false;
    } else {
        for (; isDigit(*p); ++p) {
            row = row * 10 + (*p - '0');
            if (row > INT_MAX) {  // a row that no int holds names no cell
                valid = false;
                row = 0;
                break;
            }
        }
        // Text after the digits rejects the cell, yet the row read so far is still stored: "A1x"
        // fails with row 0.
        if (valid && *p) valid = false;
    }
    area->firstRow = area->lastRow = static_cast<int32_t>(row - 1);
    return valid ? 1 : 0;
}

// Cuts the text at the first dot and skips the character after it. Both sides are parsed into
// locals, so a failure leaves the caller's area untouched. "A1.B5" fails because its second side
// is read as "5", which has no letter.
int parseRange(GFX* gfx, BgSheet* sheet, const char* text, BgSheetArea* area) {
    if (!text || !area) return 0;
    const char* dot = strchr(text, '.');
    const size_t firstLen = dot ? static_cast<size_t>(dot - text) : strlen(text);
    const char* second = "";
    // When the dot is the last character, stepping over two would pass the terminator, so the
    // second side becomes empty and is rejected by parseCell.
    if (dot) second = dot[1] ? dot + 2 : dot + 1;
    const size_t secondLen = strlen(second);
    if (firstLen > kMaxSide || secondLen > kMaxSide) return 0;
    char a[kMaxSide + 1], b[kMaxSide + 1];
    memcpy(a, text, firstLen);
    a[firstLen] = 0;
    memcpy(b, second, secondLen + 1);
    BgSheetArea x, y;
    if (!parseCell(gfx, sheet, a, &x) || !parseCell(gfx, sheet, b, &y)) return 0;
    // The corners may come in either order: "B5..A1" gives rows 0 to 4 and columns 0 to 1, both
    // ends inclusive.
    area->firstColumn = x.firstColumn < y.firstColumn ? x.firstColumn : y.firstColumn;
    area->firstRow = x.firstRow < y.firstRow ? x.firstRow : y.firstRow;
    area->lastColumn = x.lastColumn > y.lastColumn ? x.lastColumn : y.lastColumn;
    area->lastRow = x.lastRow > y.lastRow ? x.lastRow : y.lastRow;
    return 1;
}

int parseSheetArea(GFX* gfx, BgSheet* sheet, const char* text, BgSheetArea* area) {
    if (!text) return 0;
    // The two branches differ on failure: parseRange leaves the area alone, parseCell has already
    // written to it.
    return strstr(text, "..") ? parseRange(gfx, sheet, text, area) : parseCell(gfx, sheet, text, area);
}

// Prints the row exactly as passed, so the caller supplies a one-based number. out needs 14 bytes:
// two letters, up to eleven characters of an int and the terminator. A column outside 0 to 701
// leaves it empty.
void computeCell(GFX*, int row, int column, char* out) {
    if (!out) return;
    out[0] = 0;
    if (column < 0 || column > 701) return;  // beyond ZZ no two letters name it
    // The leading letter counts from 1, hence the - 1 in the two-letter form: column 27 gives 27 /
    // 26 - 1 = 0 for A and 27 % 26 = 1 for B.
    if (column < 26)
        snprintf(out, 14, "%c%d", 'A' + column, row);
    else
        snprintf(out, 14, "%c%c%d", 'A' + column / 26 - 1, 'A' + column % 26, row);
}

// Expects one-based rows and a lastColumn one past the end, unlike the zero-based inclusive areas
// parseRange fills. Rows 1 to 5 with columns 0 and 2 print as "A1..B5". out must hold 1025 bytes,
// since the whole of it is cleared.
int bgGetRangeStr(GFX* gfx, const BgSheetArea* area, char* out) {
    if (!out) return 0;
    memset(out, 0, 1025);
    if (!area) return 0;
    char a[16], b[16];
    computeCell(gfx, area->firstRow, area->firstColumn, a);
    computeCell(gfx, area->lastRow, area->lastColumn - 1, b);
    snprintf(out, 1025, "%s..%s", a, b);
    return 1;
}

// Mode 1 names the cell below the area's first one and ignores offset; other modes go offset
// columns to the right in the first row. With first row 1 and column 0, mode 1 gives "A2" and mode
// 0 with offset 2 gives "C1". A column past ZZ leaves the text empty, still with result 1.
int bgGetCoordinate(GFX* gfx, const BgSheetArea* area, int mode, int offset, char* out) {
    if (!out) return 0;
    memset(out, 0, 1025);
    if (!area) return 0;
    char a[16];
    if (mode == 1)
        computeCell(gfx, area->firstRow + 1, area->firstColumn, a);
    else
        computeCell(gfx, area->firstRow, area->firstColumn + offset, a);
    snprintf(out, 1025, "%s", a);
    return 1;
}

DataPtr* bgParseRange(GFX* gfx, BgChart* chart, void* unused, int asStrings, DataPtr request, DataPtr* out) {
    if (!out) return out;
    *out = nullptr;
    // Without a text there is nothing to choose a parser by, and *out stays null.
    const char* first = requestText(request);
    if (!first) return out;
    // Requests carry the names in the user's language, so they are compared with translations
    // looked up on each call.
    const std::string category = XLT("Category Range"), xValues = XLT("X-Values"), legend = XLT("Legend");
    // The category names must match in full, while the legend name is searched for within the text
    // because a number follows it, as in "Legend 2". What matches neither is taken as a cell or
    // range.
    if (category == first || xValues == first)
        bgParseCatRange(gfx, chart, unused, asStrings, request, out);
    else if (strstr(first, legend.c_str()))
        bgParseLegRange(gfx, chart, unused, asStrings, request, out);
    else
        bgParseDataRange(gfx, chart, unused, asStrings, request, out);
    return out;
}

int bgParseCatRange(GFX*, BgChart* chart, void*, int asStrings, DataPtr, DataPtr* out) {
    if (!out) return 0;
    *out = nullptr;
    if (!chart || !chart->sheet) return 0;
    BgSheet* sh = chart->sheet;
    // The result has one entry per sheet column whatever the orientation; entries beyond the
    // headings held stay unset.
    const int n = sh->nColumns > 0 ? sh->nColumns : 0;
    // With orientation 1 the list holds the row headings; only its own entries are read.
    const int held = secondHeadingCount(chart);
    DataPtr a = KvMakeArray(n);
    for (int i = 0; i < n && i < held && sh->secondHeadings; ++i) {
        const char* h = sh->secondHeadings[i];
        if (asStrings == 1) {
            a = KvAddStrToArray(a, i, h);
        } else {
            // A heading that does not start with a number, or is null, counts as 0.
            a = KvAddIntToArray(a, i, grClamp32(h ? strtol(h, nullptr, 10) : 0));
        }
    }
    *out = a;
    return 0;
}

// Takes the first run of digits in the request as a one-based heading number, so "Legend 2" reads
// firstHeadings[1]. Without digits the number is 0 and *out stays null.
int bgParseLegRange(GFX*, BgChart* chart, void*, int, DataPtr request, DataPtr* out) {
    if (!out) return 0;
    *out = nullptr;
    if (!chart || !chart->sheet) return 0;
    const char* s = requestText(request);
    if (!s) return 0;
    while (*s && !isDigit(*s)) ++s;
    int64_t n = 0;
    // Stopping once the value passes INT_MAX keeps a long run of digits from overflowing 64 bits;
    // the bounds check then rejects it.
    for (; isDigit(*s) && n <= INT_MAX; ++s) n = n * 10 + (*s - '0');
    BgSheet* sh = chart->sheet;
    // The number is checked against the rows as well as the list's own length, since with
    // orientation 1 the list is as long as the columns.
    if (n >= 1 && n <= sh->nRows && n <= firstHeadingCount(chart) && sh->firstHeadings)
        *out = KvMakeStrData(-1, sh->firstHeadings[n - 1] ? sh->firstHeadings[n - 1] : "");
    return 0;
}

// Reads the first row of the area alone: "B2..D3" yields B2, C2 and D2. Text that does not parse
// leaves *out null, whereas an area outside the sheet gives a list with one empty string.
int bgParseDataRange(GFX* gfx, BgChart* chart, void*, int asStrings, DataPtr request, DataPtr* out) {
    if (!out) return 0;
    *out = nullptr;
    if (!chart || !chart->sheet) return 0;
    BgSheet* sh = chart->sheet;
    BgSheetArea area;
    if (!parseSheetArea(gfx, sh, requestText(request), &area)) return 0;
    // This also catches row -1, which parseCell accepts for "A0". The first row and column need no
    // upper check because parsed areas are normalised.
    if (area.lastColumn > sh->nColumns - 1 || area.lastRow > sh->nRows - 1 || area.firstRow < 0 ||
        area.firstColumn < 0) {
        *out = KvAddStrToArray(KvMakeArray(1), 0, "");
        return 0;
    }
    const int n = area.lastColumn - area.firstColumn + 1;
    DataPtr a = KvMakeArray(n);
    BgCell** row = sh->cells ? sh->cells[area.firstRow] : nullptr;
    for (int i = 0; row && i < n; ++i) {
        BgCell* c = row[area.firstColumn + i];
        // Empty cells are skipped but keep their index, so later values stay in their column
        // positions.
        if (!c) continue;
        // Numbers go in as numbers whatever asStrings says; it decides merely whether a text cell
        // gives its text or an empty string.
        if (c->kind == CELL_NUMBER)
            a = KvAddFloatToArray(a, i, c->number);
        else if (c->kind == CELL_TEXT)
            a = KvAddStrToArray(a, i, asStrings == 1 ? c->text : "");
    }
    *out = a;
    return 0;
}

// Builds a tree in a blank element: kind 0 is a leaf with text, kind 1 a list of children. Old
// contents are overwritten without being released, so a filled element must go through
// bgCopydataElements. The result is 1 if a text anywhere below was too long.
int bgExtractDataElements(GFX* gfx, BgElement* e, DataPtr value) {
    if (!e) return 0;
    if (!value || !KvIsArray(value)) {
        e->kind = 0;
        e->count = 1;
        e->children = nullptr;
        const char* s = value ? KvStrPtrFromDataPtr(value) : nullptr;
        if (tooLong(s)) {
            e->string = nullptr;
            return 1;
        }
        e->string = s ? chartforms::copyText(gfx, s) : nullptr;
        return 0;
    }
    const long n = KvArraySize(value);
    e->kind = 1;
    e->string = nullptr;
    e->count = static_cast<int32_t>(n);
    e->children =
        n > 0 ? static_cast<BgElement**>(gloc(gfx, sizeof(BgElement*) * static_cast<size_t>(n))) : nullptr;
    int refused = 0;
    for (long i = 0; i < n; ++i) {
        DataPtr v = KvArrayElement(value, i);
        // The slot is cleared before the null check because a missing value leaves a null child,
        // which readers of the tree test for.
        e->children[i] = nullptr;
        if (!v) continue;
        auto* c = static_cast<BgElement*>(gloc(gfx, sizeof(BgElement)));
        memset(c, 0, sizeof *c);
        // The flag is collected rather than returned at once, so siblings of a refused text are
        // still built.
        refused |= bgExtractDataElements(gfx, c, v);
        e->children[i] = c;
    }
    return refused;
}

// Merges a value into a filled element. Null entries leave their child alone and a list never
// shrinks: two entries over three children update the first two and keep the third. A result of 1
// means some text was refused while the rest was applied.
int bgCopydataElements(GFX* gfx, BgElement* e, DataPtr value) {
    if (!e) return 0;
    if (!value || !KvIsArray(value)) {
        const char* s = value ? KvStrPtrFromDataPtr(value) : nullptr;
        if (tooLong(s)) return 1;  // refused: the element keeps what it held
        // The children go before the array that points to them; a leaf has none to release.
        if (e->kind != 0)
            for (int i = 0; e->children && i < e->count; ++i) bgFreeItem(gfx, e->children[i]);
        gfree(gfx, e->children);
        e->children = nullptr;
        e->kind = 0;
        e->count = 1;
        const size_t n = s ? strlen(s) + 1 : 1;
        // An absent text is stored as an empty string here, while bgExtractDataElements stores
        // null.
        e->string = static_cast<char*>(regloc(gfx, e->string, n));
        memcpy(e->string, s ? s : "", n);
        return 0;
    }
    const long size = KvArraySize(value);
    // A leaf has count 1 but no child array, so its old length must be taken as 0.
    const int old = e->kind != 0 ? e->count : 0;
    if (e->kind == 0) {  // a leaf turning into a list gives up its text
        gfree(gfx, e->string);
        e->string = nullptr;
        e->children = nullptr;
    }
    const int count = size > old ? static_cast<int>(size) : old;
    e->kind = 1;
    if (count > 0) {
        e->children = static_cast<BgElement**>(
            regloc(gfx, e->children, sizeof(BgElement*) * static_cast<size_t>(count)));
        // Slots added by the resize hold no valid pointers until cleared, and the loop below tests
        // them for null.
        for (int i = old; i < count; ++i) e->children[i] = nullptr;
    }
    e->count = count;
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        // The index can run past the value's own size when the old list was longer; the null
        // expected there leaves those children as they were.
        DataPtr v = KvArrayElement(value, i);
        if (!v) continue;
        BgElement* c = e->children[i];
        if (!c) {
            c = static_cast<BgElement*>(gloc(gfx, sizeof(BgElement)));
            // A zeroed element is an empty leaf, which the recursive call can fill or turn into a
            // list.
            memset(c, 0, sizeof *c);
            e->children[i] = c;
        }
        refused |= bgCopydataElements(gfx, c, v);
    }
    return refused;
}

// The inverse of bgExtractDataElements. Null children and leaves without text give null, so holes
// return at the same index.
DataPtr bgComposeDataElements(GFX* gfx, BgElement* e, DataPtr) {
    if (!e) return nullptr;
    if (e->kind == 0) return textValue(e->string);
    // An empty list reads back as null, not as an empty array.
    if (e->count < 1) return nullptr;
    DataPtr a = KvMakeArray(e->count);
    for (int i = 0; e->children && i < e->count; ++i)
        a = chartforms::putValue(a, i, bgComposeDataElements(gfx, e->children[i], a));
    return a;
}

int bgGetPartInfo(GFX* gfx, BgChart* chart, void*, const char* name, DataPtr* out) {
    if (!out) return 0;
    *out = nullptr;
    if (!chart || !chart->sheet || !name) return 0;
    // A missing part is told by the null in *out, not by the result, which is 0 either way.
    if (BgPart* p = findPart(chart->sheet, name)) *out = bgComposeDataElements(gfx, &p->element, nullptr);
    return 0;
}

// Merges into a part of that name or appends a new one. A result of 1 reports an overlong text,
// but the part and its other texts stay.
int bgSetPartInfo(GFX* gfx, BgChart* chart, void*, const char* name, DataPtr value) {
    if (!chart || !chart->sheet || !name) return 0;
    BgSheet* sh = chart->sheet;
    if (BgPart* p = findPart(sh, name)) return value ? bgCopydataElements(gfx, &p->element, value) : 0;
    if (!value) return 0;  // a new part without a value is not kept
    sh->parts =
        static_cast<BgPart**>(regloc(gfx, sh->parts, sizeof(BgPart*) * static_cast<size_t>(sh->nParts + 1)));
    auto* p = static_cast<BgPart*>(gloc(gfx, sizeof(BgPart)));
    // The element has to be blank before bgExtractDataElements fills it, and its name is set
    // before the part is counted.
    memset(p, 0, sizeof *p);
    p->name = chartforms::copyText(gfx, name);
    sh->parts[sh->nParts++] = p;
    return bgExtractDataElements(gfx, &p->element, value);
}

void bgDestroyPart(GFX* gfx, BgChart* chart, const char* name) {
    if (!chart || !chart->sheet) return;
    BgSheet* sh = chart->sheet;
    int at = -1;
    if (name && findPart(sh, name, &at)) {
        bgFreePart(gfx, sh->parts[at]);
        // Closing the gap by shifting keeps the order of the parts, which bgGetGroupName follows.
        for (int i = at; i + 1 < sh->nParts; ++i) sh->parts[i] = sh->parts[i + 1];
        // When the last part goes, the array is freed and its pointer cleared, so a later
        // bgSetPartInfo starts again from null.
        if (--sh->nParts > 0) {
            sh->parts = static_cast<BgPart**>(
                regloc(gfx, sh->parts, sizeof(BgPart*) * static_cast<size_t>(sh->nParts)));
        } else {
            gfree(gfx, sh->parts);
            sh->parts = nullptr;
        }
    }
    // Runs even if the name is null or matched no part, so a call marks the groups in either case.
    for (int g = 0; chart->groups && g < chart->nGroups; ++g) chart->groups[g].flags |= GROUP_CHANGED;
}

// Tells whether some text in the tree covers exactly the area's rows. Columns are not compared, so
// "A2..D2" matches an area with first and last row 1 whatever its columns. Text that does not
// parse is no match.
int bgEvaluateRange(GFX* gfx, BgSheet* sheet, BgElement* e, const BgSheetArea* area) {
    if (!e || !area) return 0;
    if (e->kind == 0 && e->count == 1 && e->string) {
        BgSheetArea a;
        if (!parseSheetArea(gfx, sheet, e->string, &a)) return 0;
        return a.firstRow == area->firstRow && a.lastRow == area->lastRow ? 1 : 0;
    }
    for (int i = 0; e->children && i < e->count; ++i)
        if (e->children[i] && bgEvaluateRange(gfx, sheet, e->children[i], area)) return 1;
    return 0;
}

void bgGetGroupName(GFX* gfx, BgSheet* sheet, const BgSheetArea* area, DataPtr* out) {
    if (!sheet || !area || !out) return;
    DataPtr names = nullptr;
    long n = 0;
    auto add = [&](const char* name) {
        // Created at the first hit, so *out is left as it was when no part matches.
        if (!names) names = KvMakeArray(0);
        names = KvAddStrToArray(names, n++, name);
    };
    for (int i = 0; sheet->parts && i < sheet->nParts; ++i) {
        BgPart* p = sheet->parts[i];
        if (!p) continue;
        // A list part adds its name once, at its first matching child, and the scan goes on. A
        // matching leaf part adds its name and ends the scan, so later parts are not looked at.
        if (p->element.kind == 1) {
            for (int c = 0; p->element.children && c < p->element.count; ++c)
                if (p->element.children[c] && bgEvaluateRange(gfx, sheet, p->element.children[c], area)) {
                    add(p->name);
                    break;
                }
        } else if (bgEvaluateRange(gfx, sheet, &p->element, area)) {
            add(p->name);
            break;
        }
    }
    if (names) *out = names;
}

// Trims empty rows and columns from the end of a table. Row 1 sets where the column search starts,
// since row 0 may be longer. A value that is no array gives 0 rows and 1 column.
void computeRowsAndCols(GFX*, DataPtr table, int* rows, int* columns) {
    long nRows = table && KvIsArray(table) ? KvArraySize(table) : 0;
    DataPtr row1 = nRows > 1 ? KvArrayElement(table, 1) : nullptr;
    long nCols = row1 && KvIsArray(row1) ? KvArraySize(row1) : 0;
    // Rows that are null or not arrays count as empty, and indexes past a row's end are expected
    // to give null.
    auto has = [&](long r, long c) {
        DataPtr row = KvArrayElement(table, r);
        return row && KvIsArray(row) && KvArrayElement(row, c) != nullptr;
    };
    // Starts at the size itself, not the last index, so row 0 can add one column: if row 1 has one
    // entry and row 0 is filled at index 1, the result is 2 columns.
    long c = nCols;
    for (; c >= 1; --c) {
        bool any = false;
        for (long r = 0; r < nRows && !any; ++r) any = has(r, c);
        if (any) break;
    }
    nCols = c >= 1 ? c + 1 : 1;
    long r = nRows;
    for (; r >= 1; --r) {
        bool any = false;
        for (long k = 0; k < nCols && !any; ++k) any = has(r, k);
        if (any) break;
    }
    // Row 0 alone does not count: with nothing filled below it the table has 0 rows.
    nRows = r >= 1 ? r + 1 : 0;
    if (rows) *rows = grClamp32(nRows);
    if (columns) *columns = grClamp32(nCols);
}

::thing* bgGetTemplateThingFromId(GFX* gfx, int id) {
    auto* root = gfx ? tData<GroupData>(gfx->rootGroup) : nullptr;
    // Searches the direct items of the root group and does not enter groups inside it.
    for (int i = 0; root && root->items && i < root->nitems; ++i) {
        ::thing* t = root->items[i];
        auto* ph = tData<PlaceholderData>(t);
        // A matching id is not enough; the thing must also carry placeholder data of kind 4.
        if (ph && ph->kind == 4 && t->id == id) return t;
    }
    return nullptr;
}
