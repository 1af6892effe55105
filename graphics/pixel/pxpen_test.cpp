#include "pixel/pxpen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kv/interact.h"
#include "kv/messages.h"
#include "pixel/pximage.h"
#include "pixel/pxtools.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

struct PxPen : PixelView {
    PixedState* enter(int w, int h, bool color = true, int fill = PXT_RED) {
        if (!PixelView::enter(w, h, color, fill)) return nullptr;
        PXdrawWindow(g, 0);
        px->fgColor = PXT_BLACK;
        px->bgColor = PXT_WHITE;
        away();
        kvs::clearToolkitCalls();
        return px;
    }
    // The last cell far off, as a press leaves it: the next dab paints its whole brush.
    void away() { px->lastCol = px->lastRow = -100; }
    uint32_t at_(int x, int y) const { return kvs::pixelAt(g->shell, x, y); }
    uint8_t* cells() const { return px->pixCells[px->curCells & 1]; }
    int cell(int c, int r) const { return cells()[r * px->pixRowBytes + c]; }
    void setCell(int c, int r, int v) { cells()[r * px->pixRowBytes + c] = static_cast<uint8_t>(v); }
    bool opaque(int c, int r) const {
        const int b = c + px->maskBitOff;
        return px->maskCells[px->curCells & 1][r * px->maskRowBytes + b / 8] & (0x80 >> (b % 8));
    }
    bool bit(int c, int r) const {
        const int b = c + px->pixBitOff;
        return cells()[r * px->pixRowBytes + b / 8] & (0x80 >> (b % 8));
    }
    void fillCells(int v) {
        for (int r = 0; r < px->visRows; ++r)
            for (int c = 0; c < px->visCols; ++c) setCell(c, r, v);
    }
    // The cells of the given colour, as "c,r" in row order.
    std::vector<std::string> cellsOf(int v) const {
        std::vector<std::string> out;
        for (int r = 0; r < px->visRows; ++r)
            for (int c = 0; c < px->visCols; ++c)
                if (cell(c, r) == v) out.push_back(std::to_string(c) + "," + std::to_string(r));
        return out;
    }
    // The brush as painted: its rows, "o" covered, "." not, of columns 2..6 for a built-in one.
    std::string shape(int from = 2, int to = 6) const {
        std::string s;
        for (int i = 0; i < px->brushHeight; ++i) {
            if (i) s += " / ";
            for (int j = from; j <= to; ++j)
                s += (px->brush[i * ((px->brushWidth + 7) / 8) + j / 8] >> (j % 8)) & 1 ? 'o' : '.';
        }
        return s;
    }
    // Cell-pane fills in order, as the cells they paint.
    std::vector<std::pair<int, int>> paintedCells() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& f : fills()) {
            const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
            const int w = static_cast<int>(f.width), h = static_cast<int>(f.height);
            if (w <= 1 && h <= 1) continue;  // the image pane's pel
            out.emplace_back((x - px->gridX - px->insetX) / px->pitchX,
                             (y - px->gridY - px->insetY) / px->pitchY);
        }
        return out;
    }
    int centreX(int c) const { return px->gridX + px->insetX + px->cellFillW / 2 + c * px->pitchX; }
    int centreY(int r) const { return px->gridY + px->insetY + px->cellFillH / 2 + r * px->pitchY; }
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string path = ::testing::TempDir() + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
};

// Each brush number loads its shape; numbers outside 0..17, and one too large for an int, keep
// the brush; a text without a number is brush 0.
TEST_F(PxPen, BuiltInBrushes) {
    ASSERT_TRUE(enter(16, 16));
    const char* shapes[18] = {
        "..... / .ooo. / .ooo. / .ooo. / .....", "..... / ..o.. / .ooo. / ..o.. / .....",
        ".ooo. / ooooo / ooooo / ooooo / .ooo.", "..... / ..o.. / ..o.. / ..o.. / .....",
        "..... / ..... / .ooo. / ..... / .....", "..o.. / ..o.. / ooooo / ..o.. / ..o..",
        "..... / .o... / ..o.. / ...o. / .....", "..... / ...o. / ..o.. / .o... / .....",
        "..... / .o.o. / ..o.. / .o.o. / .....", "ooooo / ooooo / ooooo / ooooo / ooooo",
        "..o.. / .ooo. / ooooo / .ooo. / ..o..", "..o.. / ..o.. / ..o.. / ..o.. / ..o..",
        "..... / ..... / ooooo / ..... / .....", "o.... / .o... / ..o.. / ...o. / ....o",
        "....o / ...o. / ..o.. / .o... / o....", "o...o / .o.o. / ..o.. / .o.o. / o...o",
        "..... / ..... / ..o.. / ..... / .....", ".o.o. / ..... / o.o.o / ..... / .o.o.",
    };
    EXPECT_EQ(shape(), shapes[16]);  // the start of the mode
    for (int n = 0; n < 18; ++n) {
        pxInitbrush_data(g, px, std::to_string(n).c_str());
        EXPECT_EQ(px->brushWidth, 8);
        EXPECT_EQ(px->brushHeight, 5);
        EXPECT_EQ(shape(), shapes[n]) << n;
        EXPECT_EQ(shape(0, 1), ".. / .. / .. / .. / ..") << n;
        EXPECT_EQ(shape(7, 7), ". / . / . / . / .") << n;
    }
    pxInitbrush_data(g, px, "13");
    for (const char* t : {"18", "-1", "99999999999", "4294967298"}) {
        pxInitbrush_data(g, px, t);
        EXPECT_EQ(shape(), shapes[13]) << t;
    }
    pxInitbrush_data(g, px, "brush");
    EXPECT_EQ(shape(), shapes[0]);
}

// The first dab paints the whole brush; a second on the same cell nothing; one a cell to the right
// only what the first did not cover. A box past the cells is clipped; a cell outside paints nothing.
TEST_F(PxPen, DabsPaintWhatThePreviousDidNot) {
    ASSERT_TRUE(enter(16, 16));
    pxInitbrush_data(g, px, "0");
    PXdoPen(g, px, 3, 5, 5);
    EXPECT_EQ(cellsOf(PXT_BLACK),
              (std::vector<std::string>{"4,4", "5,4", "6,4", "4,5", "5,5", "6,5", "4,6", "5,6", "6,6"}));
    EXPECT_TRUE(px->flags & PXF_CELLS_DIRTY);
    fillCells(PXT_RED);
    px->lastCol = px->lastRow = 5;
    PXdoPen(g, px, 3, 5, 5);
    EXPECT_TRUE(cellsOf(PXT_BLACK).empty());
    PXdoPen(g, px, 3, 6, 5);
    EXPECT_EQ(cellsOf(PXT_BLACK), (std::vector<std::string>{"7,4", "7,5", "7,6"}));

    fillCells(PXT_RED);
    away();
    pxInitbrush_data(g, px, "9");
    PXdoPen(g, px, 3, 0, 0);
    EXPECT_EQ(cellsOf(PXT_BLACK),
              (std::vector<std::string>{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1", "0,2", "1,2", "2,2"}));
    fillCells(PXT_RED);
    for (const auto& [c, r] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {px->visCols, 0}, {0, px->visRows}})
        PXdoPen(g, px, 3, c, r);
    EXPECT_TRUE(cellsOf(PXT_BLACK).empty());
}

// The spray lets a draw through below the density's bound; density 0 counts as light: 4095 of
// the 32768 values.
TEST_F(PxPen, SprayDensities) {
    ASSERT_TRUE(enter(8, 8));
    px->toolState = PX_STATE_SPRAY;
    for (const auto& [density, bound] :
         std::vector<std::pair<int, int>>{{0x80, 0xfff}, {0x84, 0x1fff}, {0x94, 0x3fff}, {0, 0xfff}}) {
        px->sprayDensity = static_cast<uint8_t>(density);
        srand(7);
        std::vector<int> want;
        for (int i = 0; i < 5000; ++i) want.push_back((rand() & 0x7fff) < bound);
        srand(7);
        std::vector<int> got;
        for (int i = 0; i < 5000; ++i) got.push_back(PXokToSpray(g, px));
        EXPECT_EQ(got, want) << density;
    }
    EXPECT_EQ(0xfff, 4095);
    px->toolState = PX_STATE_FREEHAND;
    srand(7);
    const int first = rand();
    srand(7);
    EXPECT_EQ(PXokToSpray(g, px), 1);
    EXPECT_EQ(rand(), first);  // no number is drawn off the spray
}

// A transparent foreground writes its index, clears the mask and shows the background; the
// colour-erase pen changes only cells of the source index, transparent or not; the erase pen
// paints the background and gives back the foreground.
TEST_F(PxPen, TransparentPaintAndErasers) {
    ASSERT_TRUE(enter(16, 16));
    pxInitbrush_data(g, px, "0");
    px->fgColor = PXT_CLEAR;
    PXdoPen(g, px, 3, 5, 5);
    EXPECT_EQ(cell(5, 5), PXT_CLEAR);
    EXPECT_FALSE(opaque(5, 5));
    EXPECT_TRUE(opaque(7, 5));
    for (const auto& f : fills()) EXPECT_EQ(f.op, 0);
    if (haveX()) {
        int x = px->gridX + 5 * px->pitchX + px->insetX + 1, y = px->gridY + 5 * px->pitchY + px->insetY + 1;
        EXPECT_EQ(at(x, y), 0xffffffu);  // the background, white
    }

    fillCells(PXT_RED);
    setCell(4, 4, PXT_GREEN);
    setCell(6, 6, PXT_RED);
    away();
    px->penKind = PX_PEN_COLOR_ERASE;
    px->sourceColor = PXT_RED;
    px->fgColor = PXT_BLACK;
    PXdoPen(g, px, 3, 5, 5);
    EXPECT_EQ(cell(4, 4), PXT_GREEN);
    EXPECT_EQ(cell(5, 5), PXT_WHITE);
    EXPECT_EQ(cell(6, 6), PXT_WHITE);
    EXPECT_EQ(cell(7, 5), PXT_RED);
    EXPECT_EQ(px->fgColor, PXT_BLACK);

    away();
    px->penKind = PX_PEN_ERASE;
    PXdoPen(g, px, 3, 10, 10);
    EXPECT_EQ(cell(9, 9), PXT_WHITE);
    EXPECT_EQ(px->fgColor, PXT_BLACK);
}

// Wash: a cell of the wash colour gives the first entry with its values; a masked cell, a
// transparent entry and an index past the map's count are washed as index 0. Blend: a corner
// averages its 2 x 2 block, an inner cell its 3 x 3 block. The expected entries follow from the
// entries' inks: each colour is folded (C + K, M + K, Y + K) and the nearest by the sum of the
// differences wins.
TEST_F(PxPen, WashAndBlend) {
    enum { PINK = 5, GREY = 6, LEAF = 7 };
    loadCmapEntry(g, colorMap, "Pink", 0, 0, 0, 128, 128, 0);  // folded (0, 128, 128)
    loadCmapEntry(g, colorMap, "Grey", 0, 0, 0, 0, 0, 128);    // folded (128, 128, 128)
    loadCmapEntry(g, colorMap, "Leaf", 0, 0, 226, 0, 226, 0);  // folded (226, 0, 226)
    ASSERT_TRUE(enter(16, 16));
    px->penKind = PX_PEN_WASH;
    px->washColor = PXT_RED;
    initialize_pixel_table(g, px);
    // Red (0, 255, 255, 0) washed toward itself is red.
    EXPECT_EQ(washedPixelAt(g, px, 3, 3, PXT_RED), PXT_RED);
    // White halfway to red: (0, 127, 127, 0), 2 from pink, 254 from white, 256 from red.
    setCell(4, 3, 200);
    setCell(5, 3, PXT_CLEAR);
    setPixel(6, 3, PXT_BLACK, false);
    inCells(g, px);
    setCell(4, 3, 200);
    setCell(5, 3, PXT_CLEAR);
    for (int c : {4, 5, 6}) EXPECT_EQ(washedPixelAt(g, px, c, 3, PXT_RED), PINK) << c;
    EXPECT_EQ(px->washTable[200], PINK);
    EXPECT_EQ(px->washTable[PXT_BLACK], PXT_RED);  // (0, 127, 127, 127) folds to (127, 254, 254)
    EXPECT_EQ(px->washTable[PXT_GREEN], GREY);     // (127, 127, 255, 0): 129 from grey, 255 from the next

    fillCells(PXT_WHITE);
    setCell(1, 0, PXT_BLACK);
    setCell(1, 1, PXT_BLACK);
    setCell(2, 0, PXT_BLACK);  // outside the corner's block
    // Two white and two black cells: K 510 / 4 = 127, folded (127, 127, 127): 3 from grey.
    EXPECT_EQ(blendedPixelAt(g, px, 0, 0), GREY);
    fillCells(PXT_GREEN);
    setCell(3, 3, 250);  // stands for entry 0, white
    // Eight green cells and one white: C and Y 8 x 255 / 9 = 226, leaf exactly.
    EXPECT_EQ(blendedPixelAt(g, px, 3, 3), LEAF);
    EXPECT_EQ(blendedPixelAt(g, px, 8, 8), PXT_GREEN);  // uniform stays
}

// The mono pen: paint and wash set, erase clears, the other kinds set or clear by the pen value,
// and the set function of the outlines sets.
TEST_F(PxPen, MonoPenKinds) {
    ASSERT_TRUE(enter(16, 16, false));
    pxInitbrush_data(g, px, "16");
    struct Case {
        int kind, pen, start;
        bool want;
    };
    for (const Case k :
         {Case{PX_PEN_PAINT, 0, 0, true}, Case{PX_PEN_WASH, 0, 0, true}, Case{PX_PEN_ERASE, 3, 1, false},
          Case{PX_PEN_FILL_STYLE, 0, 1, false}, Case{PX_PEN_FILL_STYLE, 3, 0, true},
          Case{PX_PEN_BLEND, 15, 0, true}, Case{PX_PEN_COLOR_ERASE, 0, 1, false}}) {
        SCOPED_TRACE(k.kind * 100 + k.pen);
        px->penKind = k.kind;
        uint8_t& b = cells()[2 * px->pixRowBytes + (2 + px->pixBitOff) / 8];
        const uint8_t m = static_cast<uint8_t>(0x80 >> ((2 + px->pixBitOff) % 8));
        b = static_cast<uint8_t>(k.start ? b | m : b & ~m);
        away();
        PXdoPen(g, px, k.pen, 2, 2);
        EXPECT_EQ(bit(2, 2), k.want);
    }
}

// Brush files: a one-bit file 5 wide gives 5 columns in rows of one byte, leftmost in bit 0; an
// 8-bit one is dithered, its even rows packed to the brush's; a long path, a file over 256 a
// side or one that does not read leave the brush and say so.
TEST_F(PxPen, BrushFiles) {
    ASSERT_TRUE(enter(16, 16));
    std::string bits = "P4\n5 3\n";
    bits += static_cast<char>(0x88);
    bits += static_cast<char>(0x50);
    bits += static_cast<char>(0x20);
    const std::string path = writeFile("pen_mono.pbm", bits);
    ASSERT_EQ(get_px_brush_data(g, px, path.c_str()), 0);
    EXPECT_EQ(px->brushWidth, 5);
    EXPECT_EQ(px->brushHeight, 3);
    EXPECT_EQ(shape(0, 4), "o...o / .o.o. / ..o..");
    EXPECT_EQ(px->brush[0], 0x11);
    EXPECT_EQ(px->brush[1], 0x0a);
    EXPECT_EQ(px->brush[2], 0x04);

    const std::string grey = writeFile("pen_grey.pgm", std::string("P5\n5 3\n255\n") + std::string(15, '\0'));
    ASSERT_EQ(get_px_brush_data(g, px, grey.c_str()), 0);
    EXPECT_EQ(shape(0, 4), "ooooo / ooooo / ooooo");

    pxInitbrush_data(g, px, "13");
    const std::string big = writeFile("pen_big.pbm", "P4\n257 1\n" + std::string(33, '\xff'));
    EXPECT_EQ(get_px_brush_data(g, px, big.c_str()), PX_BRUSH_REFUSED);
    const std::string longPath(sizeof(DocInfo::path), 'a');
    EXPECT_EQ(get_px_brush_data(g, px, longPath.c_str()), PX_BRUSH_REFUSED);
    EXPECT_NE(get_px_brush_data(g, px, (::testing::TempDir() + "pen_none.pbm").c_str()), 0);
    EXPECT_EQ(px->brushWidth, 8);
    EXPECT_EQ(shape(), "o.... / .o... / ..o.. / ...o. / ....o");
}

// Lines step by the four cases and end at their end cell.
TEST_F(PxPen, LineStepping) {
    ASSERT_TRUE(enter(16, 16));
    pxInitbrush_data(g, px, "16");
    struct Case {
        int c0, r0, c1, r1;
        std::vector<std::string> cells;
    };
    for (const Case& k :
         {Case{0, 0, 3, 1, {"0,0", "1,0", "2,1", "3,1"}}, Case{0, 0, 1, 3, {"0,0", "0,1", "1,2", "1,3"}},
          Case{0, 3, 1, 0, {"1,0", "1,1", "0,2", "0,3"}}, Case{0, 1, 3, 0, {"2,0", "3,0", "0,1", "1,1"}},
          Case{3, 1, 0, 0, {"0,0", "1,0", "2,1", "3,1"}}, Case{2, 2, 2, 2, {"2,2"}},
          // A decision value of 0 steps along the minor axis too.
          Case{0, 0, 2, 1, {"0,0", "1,1", "2,1"}}}) {
        SCOPED_TRACE(k.c0 * 1000 + k.r0 * 100 + k.c1 * 10 + k.r1);
        fillCells(PXT_RED);
        away();
        PXdrawLine(g, px, centreX(k.c0), centreY(k.r0), centreX(k.c1), centreY(k.r1), 3);
        EXPECT_EQ(cellsOf(PXT_BLACK), k.cells);
    }
}

// A freehand drag right dabs from the last cell, whose dab adds nothing; left the same dabs,
// leftmost first; straight down from the new cell upward.
TEST_F(PxPen, FreehandStrokes) {
    ASSERT_TRUE(enter(16, 16));
    pxInitbrush_data(g, px, "0");
    px->monoStroke = 3;
    struct Case {
        int c0, r0, c1, r1;
        std::pair<int, int> firstOfDrag;
        int cellsPainted;
    };
    for (const Case& k : {Case{2, 2, 6, 2, {4, 1}, 9 + 12}, Case{6, 2, 2, 2, {1, 1}, 9 + 27},
                          Case{2, 2, 2, 6, {1, 5}, 9 + 27}}) {
        SCOPED_TRACE(k.c0 * 10 + k.c1);
        fillCells(PXT_RED);
        away();
        PXdrawPixedStroke(g, px, 1, 0, k.c0, k.r0);
        kvs::clearToolkitCalls();
        PXdrawPixedStroke(g, px, 0, 0, k.c1, k.r1);
        const auto painted = paintedCells();
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front(), k.firstOfDrag);
        EXPECT_EQ(static_cast<int>(painted.size()) + 9, k.cellsPainted);
        const int lo = std::min(k.c0, k.c1) - 1, hi = std::max(k.c0, k.c1) + 1;
        const int top = std::min(k.r0, k.r1) - 1, bottom = std::max(k.r0, k.r1) + 1;
        EXPECT_EQ(static_cast<int>(cellsOf(PXT_BLACK).size()), (hi - lo + 1) * (bottom - top + 1));
    }
}

// Press and release on one cell: the line tool paints one dab, the rectangle tool four one-cell
// lines whose dabs all paint (the first dab of a line keeps the last cell).
TEST_F(PxPen, ShapeOnOneCell) {
    ASSERT_TRUE(enter(16, 16));
    pxInitbrush_data(g, px, "16");
    for (const auto& [tool, dabs] :
         std::vector<std::pair<int, int>>{{PX_STATE_LINE, 1}, {PX_STATE_RECTANGLE, 4}}) {
        SCOPED_TRACE(tool);
        fillCells(PXT_RED);
        away();
        kvs::clearToolkitCalls();
        auto run = tool == PX_STATE_LINE ? PXdrawPixedLine : PXdrawPixedRect;
        run(g, px, 1, 0, 3, 3);
        EXPECT_EQ(px->drawAttr.rasterOp, 6);
        EXPECT_TRUE(px->drawAttr.pathFlags & 4);
        run(g, px, 0, 1, 3, 3);
        EXPECT_EQ(cellsOf(PXT_BLACK), std::vector<std::string>{"3,3"});
        EXPECT_EQ(paintedCells(), (std::vector<std::pair<int, int>>(dabs, {3, 3})));
        EXPECT_EQ(px->drawAttr.rasterOp, 3);
        EXPECT_FALSE(px->flags & PXF_RUBBER_BAND);
    }
}

// The echoes of a drag are gone after the release: the window reads back as a redraw from the
// cells draws it.
TEST_F(PxPen, NoEchoIsLeft) {
    ASSERT_TRUE(enter(16, 16));
    if (!haveX()) GTEST_SKIP() << "no X server";
    pxInitbrush_data(g, px, "16");
    struct Tool {
        void (*run)(GFX*, PixedState*, int, int, int, int);
        bool pels;
    };
    for (const Tool t :
         {Tool{PXdrawPixedLine, false}, Tool{PXdrawPixedRect, false}, Tool{PXdrawPixedEllipse, true}}) {
        away();
        auto at = [&](int c, int r, int press, int release) {
            if (t.pels)
                t.run(g, px, press, release, centreX(c), centreY(r));
            else
                t.run(g, px, press, release, c, r);
        };
        at(2, 2, 1, 0);
        at(8, 6, 0, 0);
        at(10, 9, 0, 0);
        at(11, 9, 0, 1);
        KvSync();
        int w = 0, h = 0;
        ASSERT_TRUE(kvs::windowPixels(g->shell, &w, &h));
        std::vector<uint32_t> shown;
        for (int y = px->cellPane.y0; y < px->cellPane.y1; ++y)
            for (int x = px->cellPane.x0; x < px->cellPane.x1; ++x) shown.push_back(at_(x, y));
        PXdrawWindow(g, 0);
        KvSync();
        size_t i = 0, differ = 0;
        for (int y = px->cellPane.y0; y < px->cellPane.y1; ++y)
            for (int x = px->cellPane.x0; x < px->cellPane.x1; ++x) differ += shown[i++] != at_(x, y);
        EXPECT_EQ(differ, 0u);
        EXPECT_FALSE(cellsOf(PXT_BLACK).empty());
    }
}

// The ellipse keeps its press point as a corner of the box both ways, paints its outline at the
// release and gives back every pointer position.
TEST_F(PxPen, EllipseBoxAndRelease) {
    ASSERT_TRUE(enter(16, 16));
    pxInitbrush_data(g, px, "16");
    const int x0 = centreX(8), y0 = centreY(8);
    PXdrawPixedEllipse(g, px, 1, 0, x0, y0);
    EXPECT_EQ(KvNoteAllMousePoints, 0);
    PXdrawPixedEllipse(g, px, 0, 0, x0 - 40, y0 - 30);
    EXPECT_EQ(std::vector<int>(px->ellipseBox, px->ellipseBox + 4), (std::vector<int>{x0, y0, 40, 30}));
    EXPECT_TRUE(px->flags & PXF_RUBBER_BAND);
    EXPECT_GT(px->nLinePts, 0);
    PXdrawPixedEllipse(g, px, 0, 0, x0 + 50, y0 + 40);
    EXPECT_EQ(std::vector<int>(px->ellipseBox, px->ellipseBox + 4), (std::vector<int>{x0, y0, 50, 40}));
    PXdrawPixedEllipse(g, px, 0, 1, x0 + 50, y0 + 40);
    EXPECT_EQ(KvNoteAllMousePoints, 1);
    EXPECT_EQ(px->nLinePts, 0);
    EXPECT_EQ(px->drawAttr.rasterOp, 3);
    EXPECT_FALSE(px->flags & PXF_RUBBER_BAND);
    const auto black = cellsOf(PXT_BLACK);
    EXPECT_GT(black.size(), 4u);
    EXPECT_EQ(cell(8 + 50 / px->pitchX / 2, 8 + 40 / px->pitchY / 2), PXT_RED);  // the middle stays
}

}  // namespace
