// Paste of a macro table value: one group on the page holding a bounded text box per placed
// cell and a group of lines that draws the grid.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/paste.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/mailhost.h"
#include "kv/pointer.h"
#include "render/render.h"

namespace {

// These defaults stand for a format that is left out or is not an array: Times, 18 points, plain.
struct TextFormat {
    std::string font = "Times";
    int64_t size = 18;  // points
    int bold = 0;       // element 3
    int italic = 0;     // element 4
    int ruling = 0;     // element 5
};

// The width is the raw number from the table value. readColumns converts it and keeps the laid-out
// width in a separate vector, so this field must not be used for placing cells.
struct Column {
    bool hasHeading = false;
    std::string heading;
    int64_t width = 1000;
    TextFormat body, head;
};

// A number read from an array element, or the default when the element is not one.
int64_t intAt(DataPtr arr, long i, int64_t dflt) {
    DataPtr e = KvArrayElement(arr, i);
    return e && KvIsNumber(e) ? static_cast<int64_t>(KvIntFromDataPtr(e)) : dflt;
}

// Each element falls back on its own, so a format that gives only a size keeps Times and stays
// plain. The size is not range-checked here: readColumns must put it through usableSize before
// anything multiplies it.
TextFormat readFormat(DataPtr f) {
    TextFormat t;
    if (!KvIsArray(f)) return t;
    if (DataPtr e = KvArrayElement(f, 1); e && KvIsString(e)) t.font = KvStrPtrFromDataPtr(e);
    t.size = intAt(f, 2, 18);
    t.bold = intAt(f, 3, 0) != 0;
    t.italic = intAt(f, 4, 0) != 0;
    t.ruling = grClamp32(intAt(f, 5, 0));
    return t;
}

// A size whose derived words (size × 10000, size × 2000) stay within 32 bits.
bool usableSize(int64_t size) {
    return size > 0 && size <= INT32_MAX / 10000;
}

// Starts again from the document's current attributes on every call, so nothing of the previous
// cell's format carries over into the next. The bits set at the end mark the six words as given.
// For 18 points the line space is 18 × 1000 / 72 = 250 and the font size word is 180000.
void setCellAttrs(GFX* gfx, Attr* a, const TextFormat& f) {
    *a = gfx->newAttr;
    a->fieldLineSpace = static_cast<int32_t>(f.size * 1000 / 72);
    a->fontSize = static_cast<int32_t>(f.size * 10000);
    a->italic = f.italic;
    a->bold = f.bold;
    a->ruling = f.ruling;
    a->fontIndex = GetFontIndex(gfx, f.font.c_str());
    for (int k : {AW_fieldLineSpace, AW_fontSize, AW_italic, AW_bold, AW_ruling, AW_fontIndex})
        attrSetBit(a, k);
}

bool fits32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// A placed cell: a non-null string of at least one character.
const char* cellText(DataPtr cell, long* len) {
    // A number is not a string, so its cell stays empty. The length is written only for a string,
    // so callers set it beforehand.
    if (!cell || !KvIsString(cell)) return nullptr;
    *len = KvStrLenFromDataPtr(cell);
    return *len > 0 ? KvStrPtrFromDataPtr(cell) : nullptr;
}

// Narrows to int without a check. ge_paste_qd has already tested the outermost coordinates of the
// table, and each grid line lies within them.
void addLine(GFX* gfx, thing* group, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    qdMakeLine(gfx, group, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
               static_cast<int>(y1));
}

}  // namespace

void qdMakeText(GFX* gfx, thing* group, const Attr* attrs, const char* text, int x, int y, int width,
                int height) {
    if (!text || !*text) return;
    qdMakeTextN(gfx, group, attrs, text, static_cast<long>(std::char_traits<char>::length(text)), x, y, width,
                height);
}

// Makes a text box with a fixed rectangular outline and appends it to the group. The length is
// passed separately, so the text needs no closing NUL; empty text makes no box.
void qdMakeTextN(GFX* gfx, thing* group, const Attr* attrs, const char* text, long len, int x, int y,
                 int width, int height) {
    if (!text || len <= 0) return;
    // The cap keeps the length small enough that twice the length plus one still fits 32 bits: 2 ×
    // (1073741822 + 1) = 2147483646.
    thing* box = asciiMakeTextBox(gfx, attrs, text, static_cast<int>(std::min<long>(len, INT32_MAX / 2 - 1)));
    if (!box) return;
    box->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* pts = static_cast<GPoint*>(gloc(gfx, 5 * sizeof(GPoint)));
    if (box->paths && pts) {
        // Right and bottom are inclusive: x 100 and width 1250 give 1349, so the next column
        // starts at 1350 without overlap. The fifth point repeats the first to close the outline.
        const int r = x + width - 1, b = y + height - 1;
        pts[0] = {x, y};
        pts[1] = {r, y};
        pts[2] = {r, b};
        pts[3] = {x, b};
        pts[4] = {x, y};
        box->paths[0] = Path{5, 0, pts, nullptr};
        box->npaths = 1;
        box->box = GRect{x, y, r, b};
    } else {
        // Reached when either allocation failed. The points have no path to belong to, so they are
        // released here, and the box still joins the group without its outline.
        gfree(gfx, pts);
    }
    calcExtents(gfx, box);
    tAddToGroup(gfx, group, box, -1);
}

// Builds a two-point path in the same way as the text box outline: once the path is stored the
// points belong to the line, otherwise they are freed here.
void qdMakeLine(GFX* gfx, thing* group, int x0, int y0, int x1, int y1) {
    thing* line = makeThing(gfx, LINE, &gfx->newAttr);
    if (!line) return;
    line->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* pts = static_cast<GPoint*>(gloc(gfx, 2 * sizeof(GPoint)));
    if (line->paths && pts) {
        pts[0] = {x0, y0};
        pts[1] = {x1, y1};
        line->paths[0] = Path{2, 0, pts, nullptr};
        line->npaths = 1;
    } else {
        gfree(gfx, pts);
    }
    calcExtents(gfx, line);
    tAddToGroup(gfx, group, line, -1);
}

// Collects the grid lines in a group of their own and appends it to the table. A line lies on the
// last unit of the row or column it closes, while the top and left frame lines lie one unit
// outside the cells. The tests compare the lines by index, so the order of the calls matters.
void qdMakeBorder(GFX* gfx, thing* table, int heading, int rows, int columns, int x0, int y0,
                  const int* widths, int rowHeight) {
    int64_t W = 0;
    for (int k = 0; k < columns; ++k) W += widths[k];
    const int64_t H = rowHeight;
    // Height of the body rows, to which the heading row is added below. Working in 64 bits keeps
    // the product from overflowing before the coordinates are narrowed.
    int64_t T = int64_t{rows} * H;
    thing* grid = makeThing(gfx, GROUP, &gfx->newAttr);
    if (!grid) return;
    const int64_t right = x0 + W - 1;
    int64_t y = y0;
    if (heading) {
        addLine(gfx, grid, x0, y0 + H - 1, right, y0 + H - 1);
        y = y0 + H;
        T += H;
    }
    for (int r = 1; r <= rows; ++r) addLine(gfx, grid, x0, y + r * H - 1, right, y + r * H - 1);
    int64_t x = x0;
    // Separators stand only between columns, so a single column gets none. They start at y0 and
    // therefore run through the heading row too.
    for (int k = 1; k < columns; ++k) {
        x += widths[k - 1];
        addLine(gfx, grid, x - 1, y0, x - 1, y0 + T - 1);
    }
    // Widened before subtracting, since the subtraction would otherwise be done in int and could
    // overflow at the lowest coordinate.
    addLine(gfx, grid, x0, int64_t{y0} - 1, right, int64_t{y0} - 1);
    // Falls on the same place as the line of the last row when there are rows; with no rows it is
    // still needed to close the frame.
    addLine(gfx, grid, x0, y0 + T - 1, right, y0 + T - 1);
    addLine(gfx, grid, int64_t{x0} - 1, y0, int64_t{x0} - 1, y0 + T - 1);
    addLine(gfx, grid, right, y0, right, y0 + T - 1);
    resizeGroup(gfx, grid);
    calcExtents(gfx, grid);
    tAddToGroup(gfx, table, grid, -1);
}

namespace {

// The column descriptions, each column's width in document units, the table's width W and its
// row height H; false for a column that cannot be laid out.
bool readColumns(DataPtr cols, std::vector<Column>& columns, std::vector<int>& widths, int64_t& W,
                 int64_t& H) {
    // Both vectors must already have one entry per column. On false the results are only partly
    // filled and must not be used.
    const long ncols = static_cast<long>(columns.size());
    W = H = 0;
    for (long i = 0; i < ncols; ++i) {
        Column& c = columns[static_cast<size_t>(i)];
        DataPtr d = KvArrayElement(cols, i);
        if (KvIsArray(d)) {
            if (DataPtr h = KvArrayElement(d, 0); h && KvIsString(h)) {
                // The length is given explicitly, so the heading is copied whole. An empty heading
                // string still counts as a heading, but qdMakeTextN makes no box for it.
                c.hasHeading = true;
                c.heading.assign(KvStrPtrFromDataPtr(h), static_cast<size_t>(KvStrLenFromDataPtr(h)));
            }
            c.width = intAt(d, 1, 1000);
            c.body = readFormat(KvArrayElement(d, 3));
            c.head = readFormat(KvArrayElement(d, 4));
        }
        // Sizes and widths come from another window: one that cannot be laid out makes the
        // whole value unusable rather than a table with wrapped-round coordinates.
        if (!usableSize(c.body.size) || !usableSize(c.head.size) || !fits32(c.width) || c.width < 0)
            return false;
        // The cast is sound because the range was tested just above. Only the first converted
        // number is used; scratch fills the other slot.
        int w = static_cast<int>(c.width), scratch = 0;
        conv_i_p32(&w, &scratch, &w, &scratch, 2);
        if (w < 0) return false;
        // Adds one line space of the body font to the converted width, so a converted width of
        // 1000 at 18 points becomes 1250. The size check above must come first, as it bounds this
        // product.
        const int64_t cw = int64_t{w} + c.body.size * 1000 / 72;
        if (!fits32(cw)) return false;
        widths[static_cast<size_t>(i)] = static_cast<int>(cw);
        W += cw;
        // All rows share the height of the largest body font: 18 points give 500, 36 give 1000.
        // Heading sizes do not count.
        H = std::max(H, c.body.size * 2000 / 72);
        if (!fits32(W)) return false;
    }
    return true;
}

// Where the table is laid out in the group, its cells H high.
struct TableGrid {
    // The vectors are borrowed from ge_paste_qd, so the grid must not outlive that call.
    const std::vector<Column>& columns;
    const std::vector<int>& widths;
    int64_t x0, y0;
    int iH;
};

// The heading line at the top, a cell for each column that has a heading.
void makeHeadings(GFX* gfx, thing* group, Attr* attrs, const TableGrid& g) {
    int64_t x = g.x0;
    for (size_t i = 0; i < g.columns.size(); ++i) {
        const Column& c = g.columns[i];
        if (c.hasHeading) {
            setCellAttrs(gfx, attrs, c.head);
            qdMakeTextN(gfx, group, attrs, c.heading.data(), static_cast<long>(c.heading.size()),
                        static_cast<int>(x), static_cast<int>(g.y0), g.widths[i], g.iH);
        }
        // Advances for a column without a heading too, so that later headings stay above their own
        // columns.
        x += g.widths[i];
    }
}

// The body lines from y on; a missing row leaves its line empty, and cells beyond the columns
// are dropped.
void makeBodyRows(GFX* gfx, thing* group, Attr* attrs, const TableGrid& g, DataPtr rows, int64_t y) {
    const long nrows = KvArraySize(rows), ncols = static_cast<long>(g.columns.size());
    for (long r = 0; r < nrows; ++r) {
        DataPtr row = KvArrayElement(rows, r);
        // A null row is passed over without moving y, so the next row is placed at the same y,
        // while the row count given to qdMakeBorder still includes it.
        if (!row || KvIsNull(row)) continue;
        const long slots = std::min(KvArraySize(row), ncols);
        int64_t x = g.x0;
        for (long i = 0; i < slots; ++i) {
            long len = 0;
            if (const char* text = cellText(KvArrayElement(row, i), &len)) {
                setCellAttrs(gfx, attrs, g.columns[static_cast<size_t>(i)].body);
                qdMakeTextN(gfx, group, attrs, text, len, static_cast<int>(x), static_cast<int>(y),
                            g.widths[static_cast<size_t>(i)], g.iH);
            }
            x += g.widths[static_cast<size_t>(i)];
        }
        y += g.iH;
    }
}

}  // namespace

// Expects element 0 to hold the rows and element 1 a description, whose element 0 holds the
// options and element 1 the columns. Returns 1 when nothing was added to the page and 0 after a
// paste. Each refusal comes before setUndo, so a refused value leaves the previous undo step in
// place. The value stays the caller's to free.
int ge_paste_qd(GFX* gfx, int centre, DataPtr value) {
    if (!KvIsArray(value) || KvArraySize(value) < 2) return 1;
    DataPtr rows = KvArrayElement(value, 0);
    DataPtr desc = KvArrayElement(value, 1);
    if (!KvIsArray(rows) || !KvIsArray(desc)) return 1;
    DataPtr cols = KvArrayElement(desc, 1);
    if (!KvIsArray(cols) || KvArraySize(cols) < 1) return 1;
    DataPtr options = KvArrayElement(desc, 0);
    const int heading = KvIsArray(options) && intAt(options, 0, 0) != 0;

    const long ncols = KvArraySize(cols);
    const long nrows = KvArraySize(rows);
    // The counts become 32-bit loop bounds and grid sizes.
    if (ncols > INT32_MAX / 2 || nrows > INT32_MAX / 2) return 1;
    std::vector<Column> columns(static_cast<size_t>(ncols));
    std::vector<int> widths(static_cast<size_t>(ncols));
    int64_t W = 0, H = 0;
    if (!readColumns(cols, columns, widths, W, H)) return 1;

    int64_t x0 = gfx->pageOriginX, y0 = gfx->pageOriginY;
    if (centre) {
        int cx = 0, cy = 0;
        geGetCenter(gfx, &cx, &cy);
        // Centred across only: the top edge of the table sits at the centre height.
        x0 = cx - W / 2;
        y0 = cy;
    }
    const int64_t gridRows = nrows + (heading ? 1 : 0);
    // Covers the frame lines one unit outside and the far edges, which makes the later casts to
    // int lossless. With 400 rows of height 5965222 the bottom is at 2386088800, beyond 32 bits,
    // and the table is refused.
    if (!fits32(x0 - 1) || !fits32(x0 + W) || !fits32(y0 - 1) || !fits32(y0 + gridRows * H)) return 1;

    Attr attrs;
    setCellAttrs(gfx, &attrs, columns[0].body);
    thing* group = makeThing(gfx, GROUP, &gfx->newAttr);
    if (!group) return 1;
    const TableGrid grid{columns, widths, x0, y0, static_cast<int>(H)};
    if (heading) makeHeadings(gfx, group, &attrs, grid);
    makeBodyRows(gfx, group, &attrs, grid, rows, heading ? y0 + H : y0);
    // Comes after the cells so that the grid is the last member of the group.
    qdMakeBorder(gfx, group, heading, static_cast<int>(nrows), static_cast<int>(ncols), static_cast<int>(x0),
                 static_cast<int>(y0), widths.data(), grid.iH);

    resizeGroup(gfx, group);
    calcExtents(gfx, group);
    // The step starts only now that there is something to take away again.
    setUndo(gfx, UNDO_APPEND, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    tAddToPaintList(gfx, group, -1, 0);
    drawPart(gfx, group, 0);
    addThingToUndoList(gfx, 1, nullptr);
    doPicture(gfx, 0);
    markPart(gfx, group, 1, 1);
    return 0;
}

// The outline view is tested first, so there the value is not even read. The value is freed
// whether or not a table was built, so the pasted things must not keep pointers into it.
void qdPaste(GFX* gfx, const XferRequest* req, int centre) {
    DataPtr value = nullptr;
    if (geInOutliner(gfx) || !geReadXferValue(gfx, req, &value)) return;
    ge_paste_qd(gfx, centre, value);
    if (value) KvTaskFreeData(gfx->pid, value);
}
