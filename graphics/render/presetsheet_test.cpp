// Contact sheets of the preset shapes drawn on the X server, each shape in its own cell
// captioned with its number, held to their references in testdata/reference/: the basic
// outlines, line callouts, ribbons, badges, stars and 183 to 189 in preset-shapes-1.png, and all
// 204 numbers in preset-shapes-all.png. A sheet that differs names the cells that differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/pictures_testing.h"
#include "core/window_testing.h"
#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "render/preset_testing.h"
#include "render/presetframe.h"
#include "render/scaledraw.h"

namespace {

// Each shape with adjust values that show it well.
const std::vector<std::pair<int, std::vector<int>>>& sheetShapes() {
    // The list is built once, on the first call. Its order is the order of the cells on the first
    // sheet, and a pixel check there counts on the diamond being third, so new shapes should go in
    // after it. adjustFor searches the same list, so both sheets draw these shapes with the same
    // values.
    static const std::vector<std::pair<int, std::vector<int>>> list = [] {
        // Each callout family takes x, y pairs for the points of its leader: two pairs for a
        // straight one, three with one bend, four with two.
        const std::vector<int> one{-8288, 24500, -1800, 4000}, two{-10080, 24300, -3600, 4000, -1800, 4000},
            three{23400, 24400, 25200, 21600, 25200, 4000, 23400, 4000};
        std::vector<std::pair<int, std::vector<int>>> l = {
            {0, {}},
            {3, {3600}},
            {5, {}},
            {6, {10800}},
            {7, {}},
            {8, {5400}},
            {9, {5400}},
            {10, {5400}},
            {11, {6324}},
            {12, {5400}},
            {13, {}},
            {14, {16200, 5400}},
            {16, {16200}},
            {17, {5400}},
            {18, {1350, 25920}},
            {22, {3600}},
            {24, {5400}},
            {110, {}},
            {111, {}},
            {112, {5400}},
            {118, {5400}},
            {120, {5400}},
            {128, {10800}},
            {177, {3600}},
            {203, {}},
            {54, {5400, 2700}},
            {55, {5400, 18900}},
            {56, {16200}},
            {57, {}},
            {58, {2700}},
            {59, {2538}},
            {60, {2700}},
            {183, {6480, 8640, 6171}},
            {184, {5400}},
            {185, {10800}},
            {186, {3700}},
            {187, {1800}},
            {188, {8100}},
            {189, {1404, 10800}},
        };
        // 179 to 182 share the outline of 42, so they take its two pairs as well.
        for (int n : {42, 45, 48, 51, 179, 180, 181, 182}) l.push_back({n, one});
        for (int n : {43, 46, 49, 52}) l.push_back({n, two});
        for (int n : {44, 47, 50, 53}) l.push_back({n, three});
        return l;
    }();
    return list;
}

// Draws a set of shapes into one window and compares the picture with a stored reference. sheet()
// opens the window, places each shape with shape(), draws it, adds the captions and then runs the
// comparison. window() has to come first, since it sets up the rectangles and the colour map that
// the drawing uses.
class PresetSheet : public PresetDoc {
protected:
    enum { COLS = 10, CELL = 2000 };
    bool window(int w, int h) {
        // False makes the caller skip its test, so a machine without a display does not report a
        // failure.
        if (!kvs::xAvailable()) return false;
        if (openUnmappedWindow(gfx, w, h, "preset shapes") != 0) return false;
        gfx->winRect = GRect{0, 0, w, h};
        // The visible and clip rectangles cover the whole window, so no cell is cut off.
        gfx->visRect = gfx->clipRect = gfx->winRect;
        // White, black and red in map 0.
        gfx->ncmaps = 1;
        gfx->cmaps = static_cast<Cmap*>(gloc(gfx, sizeof(Cmap)));
        gfx->cmaps[0].count = 3;
        gfx->cmaps[0].entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * 3));
        // Zeroed entries have no ink, which makes entry 0 white. Entry 1 then gets full black, and
        // entry 2 gets magenta and yellow, which together give red.
        std::memset(gfx->cmaps[0].entries, 0, sizeof(CmapEntry) * 3);
        // Static, because the entries keep a pointer to it after this method has returned.
        static char none[] = "";
        for (int i = 0; i < 3; ++i) gfx->cmaps[0].entries[i].name = none;
        gfx->cmaps[0].entries[1].black = 255;
        gfx->cmaps[0].entries[2].magenta = gfx->cmaps[0].entries[2].yellow = 255;
        return true;
    }
    thing* shape(int n, const std::vector<int>& adj, int x0, int y0, int x1, int y1) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        auto* d = static_cast<RectData*>(t->data);
        d->shape = n;
        // At most eight values are copied. With fewer, the remaining ones stay as boxThing left
        // them.
        for (size_t i = 0; i < adj.size() && i < 8; ++i) d->adjust[i] = adj[i];
        Attr& a = t->attr;
        a.mask0 |= 0x3ff;
        a.fillIndex = 250;  // a light tint of red over white
        a.fillStyle = 5;
        // The colour fields are indexes into map 0 from window(): red over white for the fill, and
        // black for the outline.
        a.fillFg = 2;
        a.fillBg = 0;
        a.lineFillIndex = 1000;
        a.lineFillStyle = 5;
        a.lineFillFg = 1;
        a.lineFillBg = 0;
        a.drawFunction = 3;
        a.lineWeight = 1;
        return t;
    }
    // The caption in an X core font, straight onto the window's backing pixmap.
    void caption(int px, int py, const std::string& text) {
        Display* dpy = kvs::xDisplay();
        const Pixmap pm = kvs::windowPixmap(gfx->shell);
        // Returning here leaves the counter unchanged, so a caption that could not be drawn shows
        // up in sheet()'s count.
        if (!dpy || !pm) return;
        XFontStruct* font = XLoadQueryFont(dpy, "fixed");
        // A second name is tried, since a server need not have the short alias.
        if (!font) font = XLoadQueryFont(dpy, "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso8859-1");
        GC gc = XCreateGC(dpy, pm, 0, nullptr);
        XSetForeground(dpy, gc, BlackPixel(dpy, DefaultScreen(dpy)));
        if (font) XSetFont(dpy, gc, font->fid);
        XDrawString(dpy, pm, gc, px, py, text.c_str(), static_cast<int>(text.size()));
        XFreeGC(dpy, gc);
        if (font) XFreeFont(dpy, font);
        // Only a caption drawn with a loaded font counts. Without one the text is still drawn in
        // the context's default font, and the count in sheet() then fails.
        captions += font ? 1 : 0;
    }
    bool sheet(const std::vector<int>& numbers, int cols, int cell, const std::string& file);
    int captions = 0;
};

// Adjust values for the numbers of every family that show each shape's features; the rest
// take none.
std::vector<int> adjustFor(int n) {
    // The shared list is searched first, so the switch is reached only for numbers that are not in
    // it.
    for (const auto& [k, v] : sheetShapes())
        if (k == n) return v;
    switch (n) {
        case 23:
            return {5400};
        case 61:
            return {2700};
        case 62:
        case 63:
        case 64:
        case 107:
            return {1350, 25920};
        case 65:
            return {1404, 10800};
        case 66:
            return {18900};
        case 67:
        case 69:
            return {5400, 5400};
        case 68:
            return {16200, 5400};
        case 70:
            return {4300, 5400};
        case 71:
            return {5770, 4300};
        case 77:
            return {6480, 8640, 4320};
        case 78:
            return {14400, 5400, 3600, 8100};
        case 79:
            return {7200, 5400, 18000, 8100};
        case 80:
            return {7200, 5400, 3600, 8100};
        case 81:
            return {14400, 5400, 18000, 8100};
        case 82:
        case 83:
            return {5400, 5400, 2700, 8100};
        case 84:
            return {5400, 8100, 2700, 9400};
        case 85:
        case 190:
            return {2700};
        case 86:
        case 87:
            return {1800};
        case 88:
        case 89:
            return {1800, 10800};
        case 90:
            return {9340, 18500, 6200};
        case 91:
            return {9340, 18500, 7200};
        case 92:
            return {12960, 1800};
        case 93:
            return {2500};
        case 94:
        case 95:
            return {16200, 5400};
        case 97:
            return {17520};
        case 98:
        case 99:
            return {2700};
        case 103:
        case 104:
            return {12960, 19440, 14400};
        case 105:
            return {12960, 19440, 7200};
        case 106:
            return {12960, 19440, 14400};
        default:
            // 191 to 201 share one value. Any other number gets an empty list, and shape() then
            // sets no adjust values.
            return n >= 191 && n <= 201 ? std::vector<int>{1400} : std::vector<int>{};
    }
}

// Draws the numbers in captioned cells and writes the sheet; false without an X server.
bool PresetSheet::sheet(const std::vector<int>& numbers, int cols, int cell, const std::string& file) {
    // Rounds up to whole rows: 204 numbers in 12 columns give (204 + 11) / 12 = 17.
    const int rows = static_cast<int>((numbers.size() + cols - 1) / cols);
    if (!window(cols * cell, rows * cell)) return false;
    // Offsets of the shape's frame within its cell. A cell of 2000 gives 400 and 2000 - 333 =
    // 1667, and the pixel checks in the tests are placed by these bounds.
    const int in = cell / 5, out = cell - cell / 6;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Cells fill row by row, and the caption loop repeats this arithmetic so that each number
        // lands on its own shape.
        const int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell;
        thing* t = shape(numbers[i], adjustFor(numbers[i]), cx + in, cy + in, cx + out, cy + out);
        scaleRect(gfx, t, t->flags, 0);
    }
    // Captions go in a second pass, after all the shapes are drawn, so a leader or tail that
    // reaches into a neighbouring cell cannot paint over a number.
    kvs::xSync();
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell;
        // A number that builds nothing draws the plain rectangle; say so, lest it look missing.
        const bool plain = grSShapeTable[numbers[i]] == grSShapeNothing;
        // Moved 4 pixels in and 13 down, because X places text by its baseline and the cell's top
        // edge would otherwise cut it off.
        caption(kvs::unitsToPixelsX(cx) + 4, kvs::unitsToPixelsY(cy) + 13,
                std::to_string(numbers[i]) + (plain ? " (plain rectangle)" : ""));
    }
    // Waits until the server has handled the captions before the picture is read back.
    kvs::xSync();
    EXPECT_EQ(captions, static_cast<int>(numbers.size()));
    const PictureCheck c = checkPicture(gfx->shell, "render", file);
    if (!c.ok) {
        // Which cells differ, by number, so that a changed geometry names its shape.
        std::map<size_t, int> cells;
        // Finds a cell by converting each cell edge to pixels and stopping at the first edge
        // beyond px. This uses the same conversion that placed the captions, so rounding cannot
        // shift a border pixel into the wrong cell.
        auto cellOf = [cell](int px, int (*toPx)(int)) {
            int k = 0;
            while (toPx((k + 1) * cell) <= px) ++k;
            return static_cast<size_t>(k);
        };
        // Counts differing pixels under row * cols + column, the same index that the drawing loop
        // used.
        for (const auto& [x, y] : c.differing)
            ++cells[cellOf(y, kvs::unitsToPixelsY) * cols + cellOf(x, kvs::unitsToPixelsX)];
        std::string named;
        // The map is sorted, so the names come in sheet order. The last row may have cells without
        // a shape, such as 55 to 59 when 55 shapes stand in ten columns, and those are named by
        // cell.
        for (const auto& [k, n] : cells)
            named +=
                (named.empty() ? "" : ", ") +
                (k < numbers.size() ? "shape " + std::to_string(numbers[k]) : "cell " + std::to_string(k)) +
                " (" + std::to_string(n) + " pixels)";
        // This failure does not stop the method, so the size check below still runs.
        ADD_FAILURE() << c.message << "; cells that differ: " << named;
    }
    // file_size throws when the file does not exist, so a picture that was not written fails the
    // test too.
    EXPECT_GT(std::filesystem::file_size(picturePath(file)), 1000u);
    return true;
}

TEST_F(PresetSheet, EveryShapeOfThePartInItsOwnCaptionedCell) {
    std::vector<int> numbers;
    for (const auto& e : sheetShapes()) numbers.push_back(e.first);
    // GTEST_SKIP returns from the function it stands in, so it has to be here in the test body;
    // sheet() can only report false.
    if (!sheet(numbers, COLS, CELL, "preset-shapes-1.png")) GTEST_SKIP() << "no X server";
    // The diamond's middle (the third cell) is filled; a corner of its cell is not.
    EXPECT_NE(kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(2 * CELL + 1000), kvs::unitsToPixelsY(1000)),
              0xffffffu);
    // (410, 1660) lies just inside the frame's lower left corner, which spans 400 to 1667. A plain
    // rectangle would fill it, but the diamond leaves it white.
    EXPECT_EQ(kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(2 * CELL + 410), kvs::unitsToPixelsY(1660)),
              0xffffffu);
}

TEST_F(PresetSheet, AllTwoHundredFourNumbersSideBySide) {
    std::vector<int> numbers;
    // Numbers run from 0 without gaps, so a shape's number is also its cell index, and each one is
    // a valid index into grSShapeTable.
    for (int n = 0; n < SSHAPE_COUNT; ++n) numbers.push_back(n);
    if (!sheet(numbers, 12, 1800, "preset-shapes-all.png")) GTEST_SKIP() << "no X server";
    // A number that builds nothing shows the plain rectangle: cell 1, filled in its middle.
    EXPECT_NE(kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(1800 + 900), kvs::unitsToPixelsY(900)), 0xffffffu);
}

}  // namespace
