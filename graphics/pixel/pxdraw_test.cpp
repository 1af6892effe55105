#include "pixel/pxdraw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "kv/drawing.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

constexpr uint32_t kRed = 0xff0000, kWhite = 0xffffff, kBlack = 0x000000;

struct PxDraw : PixelView {
    int opFills(int op) const {
        int n = 0;
        for (const auto& f : fills()) n += f.op == op;
        return n;
    }
    // The damaged rectangle in mils of the pels (x0, y0) .. (x1, y1).
    void damage(int x0, int y0, int x1, int y1) {
        int m[4];
        PXpelToMil(g, x0, y0, &m[0], &m[1]);
        PXpelToMil(g, x1, y1, &m[2], &m[3]);
        PXdrawDamagedWindow(g, px, m[0], m[1], m[2], m[3]);
    }
};

// The three kinds of cells, read back from the X server: full cells touch and a row of equal
// cells is one fill; spaced cells leave a one-pel gap; from pitch 10 the cells sit inset in a
// grid of black lines.
TEST_F(PxDraw, CellKindsByPitch) {
    struct Case {
        int pitch, inset, size;
        bool grid;
    };
    for (const Case k : {Case{5, 0, 5, false}, Case{6, 0, 5, false}, Case{10, 2, 7, true}}) {
        SCOPED_TRACE(k.pitch);
        if (g->pixed) PXshutDown(g, g->pixed, 0);
        ASSERT_TRUE(enter(10, 4));
        atPitch(k.pitch);
        ASSERT_EQ(px->visCols, 10);
        ASSERT_EQ(px->visRows, 4);
        drawCells(g, px);
        EXPECT_EQ(px->insetX, k.inset);
        EXPECT_EQ(px->cellFillW, k.size);
        EXPECT_EQ(px->cellFillH, k.size);
        EXPECT_EQ((px->flags & PXF_GRID_DRAWN) != 0, k.grid);
        EXPECT_EQ(kvs::countCalls("TmPolyline") > 0, k.grid);
        std::vector<kvs::TmFillRectCall> cells;
        for (const auto& f : fills())
            if (f.op == 3) cells.push_back(f);
        if (k.pitch == 5) {
            ASSERT_EQ(cells.size(), 4u);  // one fill a row
            EXPECT_EQ(cells[0].width, 50);
            EXPECT_EQ(cells[0].height, 5);
        } else {
            EXPECT_EQ(cells.size(), 40u);
            EXPECT_EQ(cells[0].width, k.size);
        }
        if (!haveX()) continue;
        const int x = px->gridX + k.inset, y = px->gridY + k.inset;
        EXPECT_EQ(at(x, y), kRed);
        EXPECT_EQ(at(x + k.size - 1, y + k.size - 1), kRed);
        EXPECT_EQ(at(x + k.size, y), k.pitch == 5 ? kRed : kWhite);  // the next cell, or the gap
        EXPECT_EQ(at(px->gridX + 9 * k.pitch + k.inset + k.size - 1, y), kRed);
        if (k.grid) {
            EXPECT_EQ(at(px->gridX, y + 3), kBlack);
            EXPECT_EQ(at(px->gridX + 10, y + 3), kBlack);
            EXPECT_EQ(at(px->gridX + 5, px->gridY), kBlack);
            EXPECT_EQ(at(px->gridX + 1, y + 3), kWhite);
        }
    }
}

// A transparent cell is cleared with function 0 whatever its colour byte, and splits a run.
TEST_F(PxDraw, TransparentCellIsClearedWhateverItsByte) {
    for (int pitch : {5, 10}) {
        SCOPED_TRACE(pitch);
        if (g->pixed) PXshutDown(g, g->pixed, 0);
        ASSERT_TRUE(enter(10, 4));
        setPixel(3, 1, PXT_BLACK, false);
        atPitch(pitch);
        drawCells(g, px);
        const int x = px->gridX + 3 * pitch + px->insetX, y = px->gridY + pitch + px->insetY;
        bool cleared = false;
        for (const auto& f : fills())
            cleared |= f.op == 0 && f.x == x && f.y == y && f.width == px->cellFillW;
        EXPECT_TRUE(cleared);
        if (pitch == 5) {
            EXPECT_EQ(opFills(3), 4 + 1);  // row 1 is two runs about the clear cell
        }
        if (haveX()) {
            EXPECT_EQ(at(x + 1, y + 1), kWhite);
            EXPECT_EQ(at(x + 1 - pitch, y + 1), kRed);
        }
    }
}

// A colour image read without a mask plane is drawn opaque: its cells are read and painted
// without the plane the text would read through a null pointer.
TEST_F(PxDraw, AColourImageWithoutAMaskIsOpaque) {
    ASSERT_TRUE(enter(10, 4));
    gfree(g, data()->mask);
    data()->mask = nullptr;
    atPitch(10);
    drawCells(g, px);
    EXPECT_EQ(opFills(0), 1);  // the pane's clearing: no cell is taken as transparent
    EXPECT_EQ(opFills(3), 10 * 4);
    PXdrawWindow(g, 0);
    if (haveX()) {
        EXPECT_EQ(at(px->gridX + px->insetX + 1, px->gridY + px->insetY + 1), kRed);
    }
}

// Colour images dither in grey where the display shows no colour (or NoColor asks it).
TEST_F(PxDraw, GreyDitherWithoutColour) {
    ASSERT_TRUE(enter(4, 4));
    struct Case {
        int color, amIColor, noColor, pattern;
    };
    for (const Case k : {Case{PXT_CLEAR, 0, 0, 0}, Case{PXT_BLACK, 0, 0, 14}, Case{PXT_WHITE, 0, 0, 0},
                         Case{PXT_RED, 1, 0, 0}, Case{PXT_BLACK, 1, 1, 14}, Case{PXT_BLACK, 1, 0, 0}}) {
        SCOPED_TRACE(k.color * 100 + k.amIColor * 10 + k.noColor);
        kvs::setAmIColor(k.amIColor);
        NoColor = static_cast<int16_t>(k.noColor);
        setPixedColor(g, px, k.color);
        kvs::clearToolkitCalls();
        pxFill(g, px, 10, 10, 5, 5, 3, 1);
        const auto f = kvs::lastCallOf<kvs::TmFillRectCall>();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->pattern, k.pattern);
        EXPECT_EQ(f->fore, k.color);
    }
    NoColor = 0;
    // The selected entry goes into both copies of the attributes; an index outside the map is 0.
    setPixedColor(g, px, PXT_CLEAR);
    EXPECT_TRUE(px->flags & PXF_FG_TRANSPARENT);
    EXPECT_TRUE(px->drawAttr.lineFore.transparent);
    setPixedBgcolor(g, px, 99);
    EXPECT_EQ(px->bgColor, 0);
    EXPECT_FALSE(px->flags & PXF_BG_TRANSPARENT);
    setPixedColor(g, px, -3);
    EXPECT_EQ(px->fgColor, 0);
    EXPECT_FALSE(px->flags & PXF_FG_TRANSPARENT);
    // The bands of the luminance, greys away from their edges; the tenth entry is never reached.
    const int bands[9][2] = {{245, 0}, {225, 1}, {195, 13}, {165, 2}, {135, 11},
                             {105, 3}, {75, 22}, {45, 4},   {15, 14}};
    for (const auto& b : bands) {
        CmapEntry e{};
        e.black = static_cast<uint8_t>(255 - b[0]);
        EXPECT_EQ(pxDitherPattern(e), b[1]) << b[0];
    }
}

// Entering draws the window; the location box inverts, so drawing it twice restores every
// pixel. Unmagnified there is no box and no cell is drawn.
TEST_F(PxDraw, LocationBoxTwiceRestoresAndUnmagnifiedDrawsNoCells) {
    ASSERT_TRUE(enter(100, 80));
    PXdrawWindow(g, 0);
    if (haveX()) {
        const std::vector<uint32_t> shown = kvs::windowImage(g->shell);
        locationBox(g, px);
        EXPECT_NE(kvs::windowImage(g->shell), shown);
        locationBox(g, px);
        EXPECT_EQ(kvs::windowImage(g->shell), shown);
    }
    atPitch(1);
    PXdrawWindow(g, 0);
    EXPECT_EQ(opFills(10), 0);
    EXPECT_EQ(opFills(3), 0);
    EXPECT_EQ(fills().size(), 4u);  // the window, the image pane and the two crop strips
    EXPECT_EQ(kvs::countCalls("KvPutImage"), 1u);
}

// The image pane draws the image a pel a pixel, masked pixels left, with KvRequestGreyscale
// set for the call only.
TEST_F(PxDraw, ImagePaneAtOnePelAPixel) {
    ASSERT_TRUE(enter(20, 10));
    setPixel(0, 0, PXT_GREEN);
    setPixel(1, 0, PXT_BLACK, false);
    atPitch(10);
    drawPixedImage(g, px);
    const kvs::TkCall* c = kvs::lastCall("KvPutImage");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ints.back(), 1);  // KvRequestGreyscale during the call
    EXPECT_EQ(KvRequestGreyscale, 0);
    // The crop handles were laid out with the pane: hidden, twice their size not less than the image.
    for (const PxRect& b : px->cropHandles) EXPECT_EQ(b.x0, -1);
    if (!haveX()) return;
    const int x = px->imagePane.x0, y = px->imagePane.y0;
    EXPECT_EQ(at(x, y), 0x00ff00u);
    EXPECT_EQ(at(x + 1, y), kWhite);  // masked: the cleared pane shows
    EXPECT_EQ(at(x + 19, y + 9), kRed);
    EXPECT_NE(at(x + 20, y), kRed);
}

// Damage in the margin above the image pane redraws the pane and its crop handles; damage in
// the cell pane repaints the cells it touches and nothing else. Either way the window comes
// back as it was.
TEST_F(PxDraw, DamageRedrawsWhereItFalls) {
    ASSERT_TRUE(enter(100, 80));
    setPixel(3, 4, PXT_GREEN);
    atPitch(10);
    PXdrawWindow(g, 0);
    std::vector<uint32_t> shown = haveX() ? kvs::windowImage(g->shell) : std::vector<uint32_t>{};
    kvs::clearToolkitCalls();
    const PxRect ip = px->imagePane;
    for (PxRect& b : px->cropHandles) b = PxRect{0, 0, 0, 0};
    damage(ip.x0 + 2, ip.y0 - px->marginY + 2, ip.x0 + 12, ip.y0 - 2);
    EXPECT_EQ(kvs::countCalls("KvPutImage"), 1u);
    for (const PxRect& b : px->cropHandles) EXPECT_GT(b.x1, b.x0);  // the handles laid out again
    EXPECT_EQ(opFills(3), 0);
    if (haveX()) {
        // The handles come back in the ink the whole window drew them in.
        EXPECT_EQ(kvs::windowImage(g->shell), shown);
    }

    kvs::clearToolkitCalls();
    for (PxRect& b : px->cropHandles) b = PxRect{0, 0, 0, 0};
    const int x0 = px->gridX + 2 * 10 + 3, y0 = px->gridY + 3 * 10 + 3;
    damage(x0, y0, px->gridX + 4 * 10 + 5, px->gridY + 5 * 10 + 5);
    EXPECT_EQ(kvs::countCalls("KvPutImage"), 0u);
    for (const PxRect& b : px->cropHandles) EXPECT_EQ(b.x0, 0);  // the strips were not touched
    EXPECT_EQ(opFills(3), 9);                                    // columns 2..4, rows 3..5
    if (haveX()) {
        EXPECT_EQ(kvs::windowImage(g->shell), shown);
    }
}

// With the whole image in the cells the location box's frame lies around the image pane. Damage
// over any part of it, in the strips right of and below the pane too, brings the window back
// as it was: the frame is drawn again only where the damage cleared it.
TEST_F(PxDraw, DamageAroundTheImagePaneRedrawsTheFrame) {
    ASSERT_TRUE(enter(20, 10));
    atPitch(10);
    ASSERT_TRUE(px->flags & PXF_WHOLE_IMAGE);
    PXdrawWindow(g, 0);
    if (!haveX()) GTEST_SKIP() << "no X server";
    const std::vector<uint32_t> shown = kvs::windowImage(g->shell);
    const PxRect ip = px->imagePane;
    EXPECT_EQ(at(ip.x1 + 2, ip.y0 + 3), kWhite);  // the frame, inverted from the window's black
    EXPECT_EQ(at(ip.x1 + 4, ip.y0 + 3), kBlack);
    const PxRect damages[] = {
        {ip.x1, ip.y0 + 2, ip.x1 + 3, ip.y0 + 6},          // the right strip only
        {ip.x0 + 3, ip.y1 + 1, ip.x0 + 9, ip.y1 + 8},      // across the bottom strip
        {ip.x0 - 10, ip.y0 - 10, ip.x0 + 2, ip.y0 + 2},    // the top left corner
        {ip.x0 + 5, ip.y0 - px->marginY, ip.x0 + 7, ip.y0},  // down the margin above
    };
    for (const PxRect& d : damages) {
        damage(d.x0, d.y0, d.x1, d.y1);
        EXPECT_EQ(kvs::windowImage(g->shell), shown) << d.x0 << "," << d.y0 << " " << d.x1 << "," << d.y1;
    }
}

// A damaged rectangle is cut to the window first: one beyond every edge redraws the window,
// one wholly outside draws nothing.
TEST_F(PxDraw, DamageIsCutToTheWindow) {
    ASSERT_TRUE(enter(30, 20));
    atPitch(10);
    PXdrawDamagedWindow(g, px, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(opFills(3), 30 * 20);
    kvs::clearToolkitCalls();
    int x = 0, y = 0;
    PXpelToMil(g, px->winW + 10, px->winH + 10, &x, &y);
    PXdrawDamagedWindow(g, px, x, y, INT_MAX, INT_MAX);
    EXPECT_TRUE(fills().empty());
}

// Pels and mils per axis: pels to mils rounds away from zero, mils to pels truncates, both in
// 64 bits.
TEST_F(PxDraw, PelsAndMils) {
    ASSERT_TRUE(enter(4, 4));
    struct Case {
        int mils, pels, pelIn, milOut, milIn, pelOut;
    };
    for (const Case k : {Case{10, 1, 2, 20, 25, 2}, Case{3, 2, 1, 2, 3, 2}, Case{3, 2, -1, -2, -3, -2},
                         Case{40, 3, INT_MAX, INT_MAX, INT_MAX, 161061273}}) {
        g->dotMilsX = g->dotMilsY = k.mils;
        g->dotDivX = g->dotDivY = k.pels;
        int a = 0, b = 0;
        PXpelToMil(g, k.pelIn, k.pelIn, &a, &b);
        EXPECT_EQ(a, k.milOut) << k.mils << ":" << k.pels << " " << k.pelIn;
        EXPECT_EQ(b, k.milOut);
        PXmilToPel(g, k.milIn, k.milIn, &a, &b);
        EXPECT_EQ(a, k.pelOut) << k.mils << ":" << k.pels << " " << k.milIn;
    }
}

// The point buffer holds 65 points: a further point first draws the buffered ones and the line
// goes on from the last of them. The outline of pxRect is five points, closed.
TEST_F(PxDraw, PolylineBufferNeverOverflows) {
    ASSERT_TRUE(enter(4, 4));
    px->drawAttr.rasterOp = 6;
    for (int i = 0; i < 70; ++i) {
        pxLine(g, px, i, i, PX_LINE_ADD);
        ASSERT_LE(px->nLinePts, PX_LINE_POINTS);
    }
    pxLine(g, px, 0, 0, PX_LINE_DRAW);
    const auto lines = kvs::callsOf<kvs::TmPolylineCall>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, 65);
    EXPECT_EQ(lines[1].points, 6);
    EXPECT_EQ(lines[1].rasterOp, 6);
    EXPECT_EQ(px->nLinePts, 0);
    EXPECT_EQ(px->drawAttr.lineWidth, 1);
    kvs::clearToolkitCalls();
    px->drawAttr.rasterOp = 0;
    pxRect(g, px, 1, 1, 5, 5);
    const auto r = kvs::lastCallOf<kvs::TmPolylineCall>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->points, 5);
    EXPECT_EQ(px->drawAttr.lineFillIndex, 4);
    EXPECT_EQ(px->drawAttr.pathFlags & 0x180u, 0x180u);
}

// Nothing is drawn while the window is not the main one.
TEST_F(PxDraw, NoDrawingWithoutTheMainWindow) {
    ASSERT_TRUE(enter(10, 4));
    atPitch(10);
    kvs::setIsMain(0);
    drawCells(g, px);
    pxRect(g, px, 1, 1, 5, 5);
    kvs::setIsMain(1);
    EXPECT_TRUE(fills().empty());
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u);
    EXPECT_EQ(px->nLinePts, 0);
}

// The entry points do nothing while there is no state.
TEST_F(PxDraw, EntryPointsWithoutAState) {
    ASSERT_EQ(g->pixed, nullptr);
    kvs::clearToolkitCalls();
    PXdrawWindow(g, 1);
    PXdrawDamagedWindow(g, nullptr, 0, 0, 1000, 1000);
    PXmouseAct(g, nullptr, 10, 10, 1);
    PXselectTool(g, 20006);
    GPoint out{-1, -1};
    pxSquarify(g, 400, 400, 1, &out, 1);
    EXPECT_EQ(isPxConstrainable(g), 0);
    drawCells(g, nullptr);
    updateCells(g, nullptr, 0, 0, 5, 5, 1);
    locationBox(g, nullptr);
    EXPECT_TRUE(kvs::toolkitCalls().empty());
}

}  // namespace
