// The chart lines of the converter's text form (CONVERTER.md): the chart table, one "chart" block
// an entry, each line in a fixed order and each read beside its writing. A chart's drawing is
// built again from its record at the open, so the file keeps only its place (see
// isChartDrawing); the build's own scratch (stack lists, tick spacing, stack totals) is not kept
// either, the next build makes it again.
#include "chartlines.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "kv/converter.h"
#include "thingform.h"

namespace kvs::cvt {

namespace {

// The kind of placeholder that holds a chart's drawing, its reference the chart's number.
enum { KIND_CHART = 4 };

// Bounds of a chart's counts, so that a file cannot make the reader allocate without end, and
// the number of its attribute sets.
enum {
    MAX_AXES = 255,
    MAX_GROUPS = 4096,
    MAX_LABELS = 100000,
    MAX_SHEET_SIDE = 65536,
    MAX_SHEET_CELLS = 1 << 20,
    CHART_ATTR_SETS = 13,
};
// The chart parts of the attribute sets of axes (four a direction from 7: line, ticks, title,
// tick labels) and of a series (its data and data labels).
enum { PART_FIRST_AXIS = 7, AXIS_PARTS = 4, PART_DATA = 19, PART_DATA_LABELS = 20 };
// The last series type a series at the last build may have been built as.
enum { LAST_SERIES_TYPE = 31 };

// The chart parts of the "attr" lines of a chart, in their order, and the sets they name.
const int kChartParts[CHART_ATTR_SETS] = {0, 1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25, 26};

Attr* chartAttr(BgChart* c, int k) {
    Attr* const sets[CHART_ATTR_SETS] = {
        &c->defaultAttr,    &c->minorXGridAttr,  &c->majorXGridAttr,  &c->minorYGridAttr, &c->majorYGridAttr,
        &c->minorZGridAttr, &c->majorZGridAttr,  &c->titleAttr,       &c->subtitleAttr,   &c->footerAttr,
        &c->legendBoxAttr,  &c->legendTitleAttr, &c->legendLabelsAttr};
    return sets[k];
}

// The integer words of a chart's "words" line, in record order; the counts of the blocks that
// follow are among them.
std::vector<int32_t*> chartWords(BgChart* c, int32_t* flags, int32_t* flags2, int32_t* hasSheet) {
    std::vector<int32_t*> w{flags,      flags2,          &c->baseLabelMarginX, &c->baseLabelMarginY,
                            &c->nXAxes, &c->builtNXAxes, &c->nYAxes,           &c->builtNYAxes,
                            &c->nZAxes, &c->builtNZAxes};
    for (int32_t* a : {c->frameRect, c->margins, c->layoutRect, c->bodyRect})
        for (int k = 0; k < 4; ++k) w.push_back(&a[k]);
    for (int32_t* p :
         {&c->bodyDepth, &c->pieStart, &c->titleOffsetX, &c->titleOffsetY, &c->subtitleOffsetX,
          &c->subtitleOffsetY, &c->footerOffsetX, &c->footerOffsetY, &c->nGroups, &c->nOldGroups})
        w.push_back(p);
    w.push_back(reinterpret_cast<int32_t*>(&c->legendFlags));
    for (int32_t* p : {&c->legendOffsetX, &c->legendOffsetY, &c->legendPerLine, &c->legendMarginTop,
                       &c->legendMarginBottom, &c->legendMarginLeft, &c->legendMarginRight,
                       &c->legendMarginRow, &c->legendMarginColumn, &c->threeD, &c->pitch, &c->yaw,
                       &c->depthPercent, &c->projection, &c->rightAngles})
        w.push_back(p);
    for (int k = 0; k < 6; ++k) w.push_back(&c->built3D[k]);
    for (int k = 0; k < 6; ++k) w.push_back(&c->viewBox[k]);
    for (int32_t* p : {&c->viewOffset[0], &c->viewOffset[1], &c->sheetOrientation, &c->sourceKind,
                       &c->sourceIndex, &c->savedShadow, hasSheet})
        w.push_back(p);
    return w;
}

// The ranges of the words that size or name something: counts, the depth percentage, the kind of
// data source; any other word is any 32-bit integer.
bool chartWordInRange(const BgChart* c, const int32_t* w, int32_t v, const int32_t* hasSheet) {
    if (w == &c->nXAxes || w == &c->nYAxes || w == &c->nZAxes) return v >= 0 && v <= MAX_AXES;
    if (w == &c->nGroups || w == &c->nOldGroups) return v >= 0 && v <= MAX_GROUPS;
    if (w == &c->depthPercent) return v >= 0 && v <= 100;
    if (w == &c->sourceKind) return v >= CHART_SOURCE_NONE && v <= CHART_SOURCE_EMBED;
    if (w == hasSheet) return v == 0 || v == 1;
    return true;
}

// A whole word that is a finite decimal number.
bool readReal(std::istringstream& in, double& v) {
    std::string w;
    if (!nextWord(in, w)) return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtod(w.c_str(), &end);
    // An overflow reads as infinite and is refused; an underflow (ERANGE with a subnormal or 0,
    // as the writer's own subnormals give) reads as strtod gives it.
    const bool inRange = !errno || (errno == ERANGE && std::fabs(v) <= DBL_MIN);
    return end == w.c_str() + w.size() && !w.empty() && inRange && std::isfinite(v) &&
           w.find_first_of("xXpP") == std::string::npos;  // decimal only, no hexadecimal floats
}

// The shortest decimal text that reads back as the same double. The reader takes finite reals
// only, so a value that is not (a spreadsheet's pushed point, a fit with nothing to fit) is
// written as 0 rather than as a word that refuses the document.
void addReal(std::string& out, double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    out += ' ';
    out += buf;
}

// The next line of a chart block, which must start with word; in then holds the rest of it.
bool chartLine(Reader& r, const char* word, std::istringstream& in) {
    startLine(r.at);
    if (r.at >= r.lines.size()) return false;
    in.clear();
    in.str(r.lines[r.at++]);
    std::string w;
    if (!nextWord(in, w)) return false;
    return w == word;
}

// A string word read into a fixed record field of size bytes (the terminator included).
bool readInlineString(std::istringstream& in, char* field, size_t size) {
    std::string w, bytes;
    if (!nextWord(in, w)) return false;
    if (w == "-") {
        field[0] = 0;
        return true;
    }
    if (!stringWordBytes(w, bytes) || bytes.size() >= size) return false;
    std::memcpy(field, bytes.data(), bytes.size());
    field[bytes.size()] = 0;
    return true;
}

// "attr PART M0 M1 W0 ... W53": one attribute set of a chart, part as expected.
bool readChartAttr(Reader& r, int part, Attr* a) {
    std::istringstream in;
    int32_t p = 0;
    return chartLine(r, "attr", in) && readIntIn(in, p, part, part) && readAttrWords(r, in, *a);
}

void writeChartAttr(std::string& out, int part, const Attr& a) {
    out += "attr";
    addNum(out, part);
    addAttrWords(out, a);
    out += "\n";
}

// "format DFE TRIM STYLE AUX UNITS RADIX THOUSANDS DECIMAL PREFIX SUFFIX AM PM TRUE FALSE".
bool readFormat(Reader& r, BgNumberFormat& f, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t thousands = 0, decimal = 0;
    if (!chartLine(r, "format", in) || !readInt(in, f.DISPLAY_FORMAT_ERRORS) || !readInt(in, f.TRIM_STRING) ||
        !readInt(in, f.STYLE) || !readInt(in, f.AUX_STYLE_INFO) || !readInt(in, f.UNITS) ||
        !readInt(in, f.RADIX_PLACES) || !readIntIn(in, thousands, 0, 255) || !readIntIn(in, decimal, 0, 255))
        return false;
    f.THOUSANDS_SEPERATOR = static_cast<char>(thousands);
    f.DECIMAL_SEPERATOR = static_cast<char>(decimal);
    for (char** s : {&f.PREFIX, &f.SUFFIX, &f.AM_STR, &f.PM_STR, &f.TRUE_STR, &f.FALSE_STR})
        if (!readStringWord(r, in, *s, code)) return false;
    code = KV_CVT_BAD_TEXT;
    return atLineEnd(in);
}

void writeFormat(std::string& out, const BgNumberFormat& f) {
    out += "format";
    for (int32_t v :
         {f.DISPLAY_FORMAT_ERRORS, f.TRIM_STRING, f.STYLE, f.AUX_STYLE_INFO, f.UNITS, f.RADIX_PLACES})
        addNum(out, v);
    addNum(out, static_cast<unsigned char>(f.THOUSANDS_SEPERATOR));
    addNum(out, static_cast<unsigned char>(f.DECIMAL_SEPERATOR));
    for (const char* s : {f.PREFIX, f.SUFFIX, f.AM_STR, f.PM_STR, f.TRUE_STR, f.FALSE_STR}) addWord(out, s);
    out += "\n";
}

// A zeroed array of n records in a new block; n 0 is no block.
template <class T>
bool zeroedArray(Reader& r, T*& out, int32_t n) {
    out = nullptr;
    if (n <= 0) return true;
    out = static_cast<T*>(r.c.gloc(r.gfx, sizeof(T) * static_cast<size_t>(n)));
    if (out) std::memset(static_cast<void*>(out), 0, sizeof(T) * static_cast<size_t>(n));
    return out != nullptr;
}

// "axis DIR FLAGS BARGAP BAROVERLAP LXM LYM TIKM VALUE MAJSIZE NMAJOR MINSIZE NMINOR FILTER
// SHOWN PERIOD MIN MAX BASE TITLE NLABELS", its format, its four sets and its labels.
bool readAxis(Reader& r, int dir, BgAxis& a, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t d = 0, flags = 0, n = 0;
    if (!chartLine(r, "axis", in) || !readIntIn(in, d, dir, dir) || !readInt(in, flags) ||
        !readReal(in, a.BAR_MARGIN) || !readReal(in, a.BAR_OVERLAP) || !readInt(in, a.LABEL_X_MARGIN) ||
        !readInt(in, a.LABEL_Y_MARGIN) || !readInt(in, a.TIK_MARGIN) || !readReal(in, a.VALUE) ||
        !readInt(in, a.MAJOR_TIK_SIZE) || !readInt(in, a.nMajor) || !readInt(in, a.MINOR_TIK_SIZE) ||
        !readInt(in, a.nMinor) || !readInt(in, a.TIK_FILTER) || !readInt(in, a.customShown) ||
        !readInt(in, a.customPeriod) || !readReal(in, a.MIN_VALUE) || !readReal(in, a.MAX_VALUE) ||
        !readReal(in, a.BAS_VALUE) || !readStringWord(r, in, a.LABEL, code))
        return false;
    code = KV_CVT_BAD_TEXT;
    if (!readIntIn(in, n, 0, MAX_LABELS) || !atLineEnd(in)) return false;
    a.flags = static_cast<uint32_t>(flags);
    if (!readFormat(r, a.TIK_FORMAT, code)) return false;
    code = KV_CVT_BAD_TEXT;
    Attr* const sets[] = {&a.lineAttr, &a.tikAttr, &a.labelAttr, &a.tikLabelAttr};
    for (int k = 0; k < AXIS_PARTS; ++k)
        if (!readChartAttr(r, PART_FIRST_AXIS + AXIS_PARTS * dir + k, sets[k])) return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, a.TIK_LABELS, n) || !zeroedArray(r, a.TIK_FLAGS, n)) return false;
    a.nLabels = n;
    for (int i = 0; i < n; ++i) {
        code = KV_CVT_BAD_TEXT;
        if (!chartLine(r, "label", in) || !readInt(in, a.TIK_FLAGS[i]) ||
            !readStringWord(r, in, a.TIK_LABELS[i], code))
            return false;
        code = KV_CVT_BAD_TEXT;
        if (!atLineEnd(in)) return false;
    }
    return true;
}

void writeAxis(std::string& out, int dir, const BgAxis& a) {
    out += "axis";
    addNum(out, dir);
    addNum(out, static_cast<int32_t>(a.flags));
    addReal(out, a.BAR_MARGIN), addReal(out, a.BAR_OVERLAP);
    for (int32_t v : {a.LABEL_X_MARGIN, a.LABEL_Y_MARGIN, a.TIK_MARGIN}) addNum(out, v);
    addReal(out, a.VALUE);
    for (int32_t v : {a.MAJOR_TIK_SIZE, a.nMajor, a.MINOR_TIK_SIZE, a.nMinor, a.TIK_FILTER, a.customShown,
                      a.customPeriod})
        addNum(out, v);
    addReal(out, a.MIN_VALUE), addReal(out, a.MAX_VALUE), addReal(out, a.BAS_VALUE);
    addWord(out, a.LABEL);
    const int32_t n = a.TIK_LABELS || a.TIK_FLAGS ? std::max(0, a.nLabels) : 0;
    addNum(out, n);
    out += "\n";
    writeFormat(out, a.TIK_FORMAT);
    const Attr* const sets[] = {&a.lineAttr, &a.tikAttr, &a.labelAttr, &a.tikLabelAttr};
    for (int k = 0; k < AXIS_PARTS; ++k)
        writeChartAttr(out, PART_FIRST_AXIS + AXIS_PARTS * dir + k, *sets[k]);
    for (int i = 0; i < n; ++i) {
        out += "label";
        addNum(out, a.TIK_FLAGS ? a.TIK_FLAGS[i] : 0);
        addWord(out, a.TIK_LABELS ? a.TIK_LABELS[i] : nullptr);
        out += "\n";
    }
}

// "datum FLAGS LXO LYO NX NY NZ X1 .. X5 Y1 .. Y5 Z1 .. Z5 LABEL".
bool readDatum(Reader& r, BgDatum& d, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t flags = 0;
    if (!chartLine(r, "datum", in) || !readInt(in, flags) || !readInt(in, d.LABEL_X_OFFSET) ||
        !readInt(in, d.LABEL_Y_OFFSET) || !readIntIn(in, d.nX, 0, BG_MAX_VALUES) ||
        !readIntIn(in, d.nY, 0, BG_MAX_VALUES) || !readIntIn(in, d.nZ, 0, BG_MAX_VALUES))
        return false;
    d.flags = static_cast<uint32_t>(flags);
    for (double* values : {d.X, d.Y, d.Z})
        for (int k = 0; k < BG_MAX_VALUES; ++k)
            if (!readReal(in, values[k])) return false;
    if (!readStringWord(r, in, d.LABEL_STRING, code)) return false;
    code = KV_CVT_BAD_TEXT;
    return atLineEnd(in);
}

void writeDatum(std::string& out, const BgDatum& d) {
    out += "datum";
    for (int32_t v : {static_cast<int32_t>(d.flags), d.LABEL_X_OFFSET, d.LABEL_Y_OFFSET, d.nX, d.nY, d.nZ})
        addNum(out, v);
    for (const double* values : {d.X, d.Y, d.Z})
        for (int k = 0; k < BG_MAX_VALUES; ++k) addReal(out, values[k]);
    addWord(out, d.LABEL_STRING);
    out += "\n";
}

// An axis index of a series: one of the chart's axes in that direction (0 when it has none yet:
// the build makes the first).
bool axisIndexIn(int32_t v, int32_t axes) {
    return v >= 0 && v < std::max(axes, 1);
}

// "group FLAGS BUILT LXO LYO XAXIS YAXIS ZAXIS STACK BUFFERS WATCH CUSTOM LEGEND NAME NDATA",
// its format, its data and label sets, its trend line and its data.
bool readGroup(Reader& r, const BgChart& c, BgGroup& g, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t flags = 0, n = 0;
    if (!chartLine(r, "group", in) || !readInt(in, flags) || !readInt(in, g.builtIndex) ||
        !readInt(in, g.LABEL_X_OFFSET) || !readInt(in, g.LABEL_Y_OFFSET) || !readInt(in, g.X_AXIS) ||
        !axisIndexIn(g.X_AXIS, c.nXAxes) || !readInt(in, g.Y_AXIS) || !axisIndexIn(g.Y_AXIS, c.nYAxes) ||
        !readInt(in, g.Z_AXIS) || !axisIndexIn(g.Z_AXIS, c.nZAxes) || !readInt(in, g.STACK_ID) ||
        !readInt(in, g.NUM_BUFFERS) || !readInt(in, g.ENABLE_WATCH) ||
        !readStringWord(r, in, g.CUSTOM_PART_NAME, code) || !readStringWord(r, in, g.LEGEND_STRING, code))
        return false;
    code = KV_CVT_BAD_TEXT;
    if (!readInlineString(in, g.name, sizeof g.name) || !readIntIn(in, n, 0, MAX_POINTS) || !atLineEnd(in))
        return false;
    g.flags = static_cast<uint32_t>(flags);
    if (!readFormat(r, g.LABEL_FORMAT, code)) return false;
    code = KV_CVT_BAD_TEXT;
    if (!readChartAttr(r, PART_DATA, &g.dataAttr) || !readChartAttr(r, PART_DATA_LABELS, &g.labelAttr))
        return false;
    BgTrendFormat& t = g.TREND;
    if (!chartLine(r, "trend", in) || !readInt(in, t.TYPE) || !readInt(in, t.T_ORDER) ||
        !readIntIn(in, t.nCorrelations, 0, BG_MAX_CORRELATIONS) || !readReal(in, t.R_SQUARED))
        return false;
    for (double& v : t.CORRELATIONS)
        if (!readReal(in, v)) return false;
    if (!atLineEnd(in)) return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, g.DATA, n)) return false;
    g.nData = n;
    for (int i = 0; i < n; ++i)
        if (!readDatum(r, g.DATA[i], code)) return false;
    return true;
}

void writeGroup(std::string& out, const BgGroup& g) {
    out += "group";
    for (int32_t v : {static_cast<int32_t>(g.flags), g.builtIndex, g.LABEL_X_OFFSET, g.LABEL_Y_OFFSET,
                      g.X_AXIS, g.Y_AXIS, g.Z_AXIS, g.STACK_ID, g.NUM_BUFFERS, g.ENABLE_WATCH})
        addNum(out, v);
    addWord(out, g.CUSTOM_PART_NAME);
    addWord(out, g.LEGEND_STRING);
    addWord(out, g.name);
    const int32_t n = g.DATA ? std::max(0, g.nData) : 0;
    addNum(out, n);
    out += "\n";
    writeFormat(out, g.LABEL_FORMAT);
    writeChartAttr(out, PART_DATA, g.dataAttr);
    writeChartAttr(out, PART_DATA_LABELS, g.labelAttr);
    out += "trend";
    addNum(out, g.TREND.TYPE), addNum(out, g.TREND.T_ORDER), addNum(out, g.TREND.nCorrelations);
    addReal(out, g.TREND.R_SQUARED);
    for (double v : g.TREND.CORRELATIONS) addReal(out, v);
    out += "\n";
    for (int i = 0; i < n; ++i) writeDatum(out, g.DATA[i]);
}

// "strings N S1 ... SN": an array of N string words (none when N is 0).
bool readStrings(Reader& r, const char* word, char**& out, int32_t n, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t count = 0;
    if (!chartLine(r, word, in) || !readIntIn(in, count, n, n)) return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, out, n)) return false;
    for (int i = 0; i < n; ++i)
        if (!readStringWord(r, in, out[i], code)) return false;
    code = KV_CVT_BAD_TEXT;
    return atLineEnd(in);
}

void writeStrings(std::string& out, const char* word, char* const* s, int32_t n) {
    out += word;
    addNum(out, n);
    for (int i = 0; i < n; ++i) addWord(out, s ? s[i] : nullptr);
    out += "\n";
}

// "element KIND TEXT COUNT CHILDREN" and, when CHILDREN is 1, its COUNT children (each an
// "element" line or "none"), depth first. A leaf keeps its count without children.
bool readElement(Reader& r, BgElement& e, int depth, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t n = 0, children = 0;
    if (depth > MAX_DEPTH) {
        startLine(r.at);
        noteWhy("things nest deeper than 64 groups");
        return false;
    }
    if (!chartLine(r, "element", in) || !readInt(in, e.kind) || !readStringWord(r, in, e.string, code))
        return false;
    code = KV_CVT_BAD_TEXT;
    if (!readIntIn(in, n, 0, MAX_CHILDREN) || !readIntIn(in, children, 0, 1) || !atLineEnd(in)) return false;
    code = KV_CVT_NO_MEMORY;
    if (children && !zeroedArray(r, e.children, n)) return false;
    e.count = n;
    for (int i = 0; children && i < n; ++i) {
        if (r.at < r.lines.size() && r.lines[r.at] == "none") {
            ++r.at;
            continue;
        }
        code = KV_CVT_NO_MEMORY;
        if (!zeroedArray(r, e.children[i], 1)) return false;
        if (!readElement(r, *e.children[i], depth + 1, code)) return false;
    }
    return true;
}

void writeElement(std::string& out, const BgElement* e) {
    if (!e) {
        out += "none\n";
        return;
    }
    const int32_t n = std::clamp(e->count, 0, int32_t{MAX_CHILDREN});
    out += "element";
    addNum(out, e->kind);
    addWord(out, e->string);
    addNum(out, n);
    addNum(out, e->children ? 1 : 0);
    out += "\n";
    for (int i = 0; e->children && i < n; ++i) writeElement(out, e->children[i]);
}

// "sheet COLUMNS ROWS WIDTHS RANGES", then "widths", the two "headings" lines, a "row" line a
// row (a cell a word: "-" none, "." empty, a string word, or a number) and the ranges ("range
// NAME" and its element tree).
bool readSheet(Reader& r, BgChart& c, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t cols = 0, rows = 0, nWidths = 0, nParts = 0;
    if (!chartLine(r, "sheet", in) || !readIntIn(in, cols, 0, MAX_SHEET_SIDE) ||
        !readIntIn(in, rows, 0, MAX_SHEET_SIDE) || int64_t{cols} * rows > MAX_SHEET_CELLS ||
        !readIntIn(in, nWidths, 0, MAX_SHEET_SIDE) || !readIntIn(in, nParts, 0, MAX_GROUPS) || !atLineEnd(in))
        return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, c.sheet, 1)) return false;
    BgSheet& s = *c.sheet;
    // Counts are set as their blocks are made, so that a refused sheet frees what it holds.
    if (!zeroedArray(r, s.widths, nWidths)) return false;
    s.nWidths = nWidths;
    code = KV_CVT_BAD_TEXT;
    std::vector<int32_t> v;
    int32_t count = 0;
    if (!chartLine(r, "widths", in) || !readIntIn(in, count, nWidths, nWidths) || !readInts(in, v, nWidths) ||
        !atLineEnd(in))
        return false;
    for (int i = 0; i < nWidths; ++i) s.widths[i] = v[i];
    const bool byColumns = c.sheetOrientation == 1;
    s.nColumns = cols;
    s.nRows = rows;
    if (!readStrings(r, "headings", s.firstHeadings, byColumns ? cols : rows, code) ||
        !readStrings(r, "headings", s.secondHeadings, byColumns ? rows : cols, code))
        return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, s.cells, rows)) return false;
    for (int i = 0; i < rows; ++i) {
        code = KV_CVT_BAD_TEXT;
        if (!chartLine(r, "row", in)) return false;
        code = KV_CVT_NO_MEMORY;
        if (!zeroedArray(r, s.cells[i], cols)) return false;
        for (int k = 0; k < cols; ++k) {
            code = KV_CVT_BAD_TEXT;
            std::string w;
            if (!nextWord(in, w)) return false;
            if (w == "-") continue;
            code = KV_CVT_NO_MEMORY;
            if (!zeroedArray(r, s.cells[i][k], 1)) return false;
            BgCell& cell = *s.cells[i][k];
            code = KV_CVT_BAD_TEXT;
            if (w == ".") {
                cell.kind = CELL_EMPTY;
            } else if (w[0] == '=') {  // "-" alone is no cell; "-2.5" a number
                std::istringstream one(w);
                cell.kind = CELL_TEXT;
                cell.text = nullptr;
                if (!readStringWord(r, one, cell.text, code) || !cell.text) return false;
            } else {
                std::istringstream one(w);
                cell.kind = CELL_NUMBER;
                if (!readReal(one, cell.number)) return false;
            }
        }
        code = KV_CVT_BAD_TEXT;
        if (!atLineEnd(in)) return false;
    }
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, s.parts, nParts)) return false;
    s.nParts = nParts;
    for (int i = 0; i < nParts; ++i) {
        code = KV_CVT_NO_MEMORY;
        if (!zeroedArray(r, s.parts[i], 1)) return false;
        code = KV_CVT_BAD_TEXT;
        if (!chartLine(r, "range", in) || !readStringWord(r, in, s.parts[i]->name, code)) return false;
        code = KV_CVT_BAD_TEXT;
        if (!atLineEnd(in) || !readElement(r, s.parts[i]->element, 0, code)) return false;
    }
    return true;
}

void writeSheet(std::string& out, const BgChart& c) {
    const BgSheet& s = *c.sheet;
    const int32_t cols = std::max(0, s.nColumns), rows = std::max(0, s.nRows);
    const int32_t nWidths = s.widths ? std::max(0, s.nWidths) : 0,
                  nParts = s.parts ? std::max(0, s.nParts) : 0;
    out += "sheet";
    addNum(out, cols), addNum(out, rows), addNum(out, nWidths), addNum(out, nParts);
    out += "\nwidths";
    addNum(out, nWidths);
    for (int i = 0; i < nWidths; ++i) addNum(out, s.widths[i]);
    out += "\n";
    const bool byColumns = c.sheetOrientation == 1;
    writeStrings(out, "headings", s.firstHeadings, byColumns ? cols : rows);
    writeStrings(out, "headings", s.secondHeadings, byColumns ? rows : cols);
    for (int i = 0; i < rows; ++i) {
        out += "row";
        for (int k = 0; k < cols; ++k) {
            const BgCell* cell = s.cells && s.cells[i] ? s.cells[i][k] : nullptr;
            if (!cell) {
                out += " -";
            } else if (cell->kind == CELL_TEXT) {
                addWord(out, cell->text ? cell->text : "");
            } else if (cell->kind == CELL_NUMBER && std::isfinite(cell->number)) {
                addReal(out, cell->number);
            } else {
                out += " .";
            }
        }
        out += "\n";
    }
    for (int i = 0; i < nParts; ++i) {
        const BgPart* p = s.parts[i];
        out += "range";
        addWord(out, p ? p->name : nullptr);
        out += "\n";
        writeElement(out, p ? &p->element : nullptr);
    }
}

void writeChart(std::string& out, const BgChart& chart) {
    auto& c = const_cast<BgChart&>(chart);  // the word list is shared with the reader; nothing is changed
    out += "chart";
    addWord(out, c.name);
    out += "\nwords";
    // The rebuild mark belongs to this session: a chart read is always built again.
    int32_t flags = static_cast<int32_t>(c.flags),
            flags2 = static_cast<int32_t>(c.flags2 & ~CHART2_NEEDS_REBUILD);
    int32_t hasSheet = c.sheet ? 1 : 0;
    BgChart counts = c;
    counts.nXAxes = c.xAxes ? std::clamp(c.nXAxes, 0, int32_t{MAX_AXES}) : 0;
    counts.nYAxes = c.yAxes ? std::clamp(c.nYAxes, 0, int32_t{MAX_AXES}) : 0;
    counts.nZAxes = c.zAxes ? std::clamp(c.nZAxes, 0, int32_t{MAX_AXES}) : 0;
    counts.nGroups = c.groups ? std::clamp(c.nGroups, 0, int32_t{MAX_GROUPS}) : 0;
    counts.nOldGroups = c.oldGroups ? std::clamp(c.nOldGroups, 0, int32_t{MAX_GROUPS}) : 0;
    counts.depthPercent = std::clamp(c.depthPercent, 0, 100);
    if (counts.sourceKind < CHART_SOURCE_NONE || counts.sourceKind > CHART_SOURCE_EMBED)
        counts.sourceKind = CHART_SOURCE_NONE;
    for (int32_t* w : chartWords(&counts, &flags, &flags2, &hasSheet)) addNum(out, *w);
    out += "\nreals";
    addReal(out, std::isfinite(c.barMargin) ? c.barMargin : 0),
        addReal(out, std::isfinite(c.barOverlap) ? c.barOverlap : 0);
    for (double v : c.viewScale) addReal(out, std::isfinite(v) ? v : 0);
    out += "\n";
    for (int k = 0; k < CHART_ATTR_SETS; ++k) writeChartAttr(out, kChartParts[k], *chartAttr(&c, k));
    out += "texts";
    for (const char* s : {c.title, c.subtitle, c.footer, c.legendTitle}) addWord(out, s);
    out += "\n";
    const BgAxis* axes[3] = {c.xAxes, c.yAxes, c.zAxes};
    const int32_t nAxes[3] = {counts.nXAxes, counts.nYAxes, counts.nZAxes};
    for (int dir = 0; dir < 3; ++dir)
        for (int i = 0; i < nAxes[dir]; ++i) writeAxis(out, dir, axes[dir][i]);
    for (int i = 0; i < counts.nGroups; ++i) writeGroup(out, c.groups[i]);
    for (int i = 0; i < counts.nOldGroups; ++i) {
        const BgOldGroup& o = c.oldGroups[i];
        out += "old";
        for (int32_t v : {static_cast<int32_t>(o.flags), o.nData, o.type, o.stackId, o.xAxis}) addNum(out, v);
        out += "\n";
    }
    if (c.sheet) writeSheet(out, c);
    out += "end\n";
}

}  // namespace

// One "chart" block, appended to the chart table; the entry stays in the table whatever the
// outcome, each of its counts set only once its array is there, so that a refused document frees
// all it holds with the table.
int readChart(Reader& r, std::istringstream& first) {
    GFX* g = r.gfx;
    if (g->ncharts < 0 || g->ncharts >= MAX_GROUPS) return KV_CVT_BAD_TEXT;
    auto* table = static_cast<BgChart*>(r.c.regloc(g, g->charts, sizeof(BgChart) * (g->ncharts + 1)));
    if (!table) return KV_CVT_NO_MEMORY;
    g->charts = table;
    BgChart& c = table[g->ncharts++];
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    if (!readInlineString(first, c.name, sizeof c.name) || !atLineEnd(first)) return KV_CVT_BAD_TEXT;

    std::istringstream in;
    int32_t flags = 0, flags2 = 0, hasSheet = 0;
    BgChart counts{};
    const std::vector<int32_t*> words = chartWords(&counts, &flags, &flags2, &hasSheet);
    if (!chartLine(r, "words", in)) return KV_CVT_BAD_TEXT;
    for (int32_t* w : words)
        if (!readInt(in, *w) || !chartWordInRange(&counts, w, *w, &hasSheet)) return KV_CVT_BAD_TEXT;
    if (!atLineEnd(in)) return KV_CVT_BAD_TEXT;
    // The words go into the record but for the counts, which its arrays set as they are made.
    const int32_t nAxes[3] = {counts.nXAxes, counts.nYAxes, counts.nZAxes};
    const int32_t nGroups = counts.nGroups, nOld = counts.nOldGroups;
    counts.nXAxes = counts.nYAxes = counts.nZAxes = counts.nGroups = counts.nOldGroups = 0;
    {
        const std::vector<int32_t*> from = chartWords(&counts, &flags, &flags2, &hasSheet);
        int32_t f = 0, f2 = 0, sh = 0;
        const std::vector<int32_t*> to = chartWords(&c, &f, &f2, &sh);
        for (size_t k = 0; k < from.size(); ++k) *to[k] = *from[k];
    }
    // A chart read is built again before it is shown: its drawing in the file is the last one.
    c.flags = static_cast<uint32_t>(flags);
    c.flags2 = static_cast<uint32_t>(flags2) | CHART2_NEEDS_REBUILD;
    if (!chartLine(r, "reals", in) || !readReal(in, c.barMargin) || !readReal(in, c.barOverlap) ||
        !readReal(in, c.viewScale[0]) || !readReal(in, c.viewScale[1]) || !atLineEnd(in))
        return KV_CVT_BAD_TEXT;
    for (int k = 0; k < CHART_ATTR_SETS; ++k)
        if (!readChartAttr(r, kChartParts[k], chartAttr(&c, k))) return KV_CVT_BAD_TEXT;
    int code = KV_CVT_BAD_TEXT;
    if (!chartLine(r, "texts", in)) return KV_CVT_BAD_TEXT;
    for (char** s : {&c.title, &c.subtitle, &c.footer, &c.legendTitle})
        if (!readStringWord(r, in, *s, code)) return code;
    if (!atLineEnd(in)) return KV_CVT_BAD_TEXT;

    BgAxis** axes[3] = {&c.xAxes, &c.yAxes, &c.zAxes};
    int32_t* axisCounts[3] = {&c.nXAxes, &c.nYAxes, &c.nZAxes};
    for (int dir = 0; dir < 3; ++dir) {
        if (!zeroedArray(r, *axes[dir], nAxes[dir])) return KV_CVT_NO_MEMORY;
        *axisCounts[dir] = nAxes[dir];
        for (int i = 0; i < nAxes[dir]; ++i)
            if (!readAxis(r, dir, (*axes[dir])[i], code)) return code;
    }
    if (!zeroedArray(r, c.groups, nGroups)) return KV_CVT_NO_MEMORY;
    c.nGroups = nGroups;
    for (int i = 0; i < nGroups; ++i)
        if (!readGroup(r, c, c.groups[i], code)) return code;
    if (!zeroedArray(r, c.oldGroups, nOld)) return KV_CVT_NO_MEMORY;
    c.nOldGroups = nOld;
    for (int i = 0; i < nOld; ++i) {
        BgOldGroup& o = c.oldGroups[i];
        int32_t f = 0;
        if (!chartLine(r, "old", in) || !readInt(in, f) || !readIntIn(in, o.nData, 0, MAX_POINTS) ||
            !readIntIn(in, o.type, 0, LAST_SERIES_TYPE) || !readInt(in, o.stackId) ||
            !readIntIn(in, o.xAxis, 0, MAX_AXES) || !atLineEnd(in))
            return KV_CVT_BAD_TEXT;
        o.flags = static_cast<uint32_t>(f);
    }
    if (hasSheet && !readSheet(r, c, code)) return code;
    if (!chartLine(r, "end", in) || !atLineEnd(in)) return KV_CVT_BAD_TEXT;
    return 0;
}

// After the read: each chart knows its drawing, found as the library finds it (a top-level thing
// of a page with its number, or the content of a chart placeholder with it).
void linkChartDrawings(GFX* g) {
    for (int i = 0; g->charts && i < g->ncharts; ++i) {
        BgChart& c = g->charts[i];
        c.thing = nullptr;
        for (int p = 0; !c.thing && g->pages && p < g->pageCount; ++p) {
            const auto* d = static_cast<const GroupData*>(g->pages[p].root.data);
            for (int k = 0; d && d->items && k < d->nitems && !c.thing; ++k) {
                thing* t = d->items[k];
                if (!t) continue;
                if (t->type == PLACEHOLDER) {
                    const auto* ph = tData<PlaceholderData>(t);
                    if (ph && ph->kind == KIND_CHART && ph->pref == i + 1) c.thing = ph->content;
                } else if (t->chart == i + 1) {
                    c.thing = t;
                }
            }
        }
    }
}

void writeCharts(std::string& out, const GFX* g) {
    for (int i = 0; g->charts && i < g->ncharts; ++i) writeChart(out, g->charts[i]);
}

bool isChartDrawing(const GFX* g, const thing* t) {
    return g && t && t->chart > 0 && t->chart <= g->ncharts && g->charts &&
           g->charts[t->chart - 1].thing == t;
}

}  // namespace kvs::cvt
