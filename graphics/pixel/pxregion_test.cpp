#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kv/drawing.h"
#include "kv/messages.h"
#include "pixel/pxtools.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

struct PxRegion : PixelView {
    int cur() const { return px->curCells & 1; }
    int cellColor(int c, int r) const { return px->pixCells[cur()][r * px->pixRowBytes + c]; }
    int cellOpaque(int c, int r) const {
        const int b = px->maskBitOff + c;
        return (px->maskCells[cur()][r * px->maskRowBytes + b / 8] >> (7 - b % 8)) & 1;
    }
    int cellBit(int c, int r) const {
        const int b = px->pixBitOff + c;
        return (px->pixCells[cur()][r * px->pixRowBytes + b / 8] >> (7 - b % 8)) & 1;
    }
    int imageColor(int x, int y) const { return data()->pixels[y * data()->rowbytes + x]; }
    int imageBit(int x, int y) const {
        return (data()->pixels[y * data()->rowbytes + x / 8] >> (7 - x % 8)) & 1;
    }
    void grab(int c0, int r0, int c1, int r1) {
        px->toolState = PX_STATE_REGION_SELECT;
        PXgrabRegion(g, px, 1, 0, c0, r0);
        PXgrabRegion(g, px, 0, 0, c1, r1);
        PXgrabRegion(g, px, 0, 1, c1, r1);
    }
};

// Either direction of the grab gives the same region, one cell a 1 x 1 one; the host is shown
// the region's picture at its top-left corner.
TEST_F(PxRegion, GrabInEitherDirection) {
    ASSERT_TRUE(enter(40, 30));
    atPitch(10);
    struct Case {
        int c0, r0, c1, r1, col, row, w, h;
    };
    const Case cases[] = {{2, 3, 5, 7, 2, 3, 4, 5}, {5, 7, 2, 3, 2, 3, 4, 5}, {4, 4, 4, 4, 4, 4, 1, 1}};
    for (const Case& k : cases) {
        kvs::clearToolkitCalls();
        grab(k.c0, k.r0, k.c1, k.r1);
        EXPECT_EQ(px->floatCol, k.col);
        EXPECT_EQ(px->floatRow, k.row);
        EXPECT_EQ(px->floatW, k.w);
        EXPECT_EQ(px->floatH, k.h);
        EXPECT_EQ(px->toolState, PX_STATE_REGION_FLOATS);
        const int32_t* w = px->cellRegion.words;
        EXPECT_EQ(w[3], k.w * 10);
        EXPECT_EQ(w[4], k.h * 10);
        EXPECT_EQ(w[9], px->gridX + k.col * 10);
        EXPECT_EQ(w[10], px->gridY + k.row * 10);
        const auto moves = kvs::callsOf<kvs::KvMoveRegionCall>();
        ASSERT_EQ(moves.size(), 2u);  // the cell pane's picture and the image pane's
        EXPECT_EQ(moves[0].op, 0);
        EXPECT_EQ(moves[0].x, w[9]);
        EXPECT_EQ(px->imageRegion.words[3], k.w);
        terminateRegionMode(g, px, 1);
        EXPECT_EQ(px->floatPixels, nullptr);
        EXPECT_EQ(px->toolState, PX_STATE_REGION_SELECT);
    }
}

// The hole keeps transparent pixels as they were and takes the background colour (transparent
// when it is); placing lets no transparent region pixel cover what lies beneath.
TEST_F(PxRegion, ColourHoleAndTransparentPixels) {
    ASSERT_TRUE(enter(40, 30));
    setPixel(3, 3, PXT_GREEN, false);
    setPixel(7, 7, PXT_BLACK);
    atPitch(10);
    setPixedBgcolor(g, px, PXT_WHITE);
    grab(2, 2, 4, 4);
    EXPECT_EQ(cellColor(2, 2), PXT_WHITE);
    EXPECT_EQ(cellOpaque(2, 2), 1);
    EXPECT_EQ(cellColor(3, 3), PXT_GREEN);  // transparent: left as it was
    EXPECT_EQ(cellOpaque(3, 3), 0);
    EXPECT_FALSE(px->flags & PXF_CELLS_DIRTY);
    placeRegion(g, px, 6, 6);
    EXPECT_EQ(cellColor(6, 6), PXT_RED);
    EXPECT_EQ(cellColor(7, 7), PXT_BLACK);  // under the region's transparent pixel
    EXPECT_EQ(cellOpaque(7, 7), 1);
    EXPECT_TRUE(px->flags & PXF_CELLS_DIRTY);
    terminateRegionMode(g, px, 0);

    setPixedBgcolor(g, px, PXT_CLEAR);
    grab(10, 10, 11, 11);
    EXPECT_EQ(cellOpaque(10, 10), 0);
    EXPECT_EQ(cellColor(10, 10), PXT_CLEAR);
    terminateRegionMode(g, px, 0);  // discarded: the hole stays
    EXPECT_EQ(cellOpaque(11, 11), 0);
}

// Region pixels that land outside the visible cells but inside the image go into the image;
// only those outside the image are dropped. Mono regions clear their hole and set and clear
// bits when placed.
TEST_F(PxRegion, PlacingKeepsPixelsInsideTheImage) {
    for (bool color : {true, false}) {
        SCOPED_TRACE(color);
        ASSERT_TRUE(enter(200, 150, color));
        if (!color)
            for (int x : {12, 13}) data()->pixels[20 * data()->rowbytes + x / 8] |= 0x80 >> (x % 8);
        atPitch(10);
        px->originCol = 10;
        px->originRow = 10;
        initCells(g, px);
        ASSERT_GT(px->visCols, 6);
        if (color) {
            for (int c = 0; c < 4; ++c) px->pixCells[cur()][10 * px->pixRowBytes + 2 + c] = PXT_GREEN;
        }
        grab(2, 10, 3, 10);
        if (!color) {
            EXPECT_EQ(cellBit(2, 10), 0);  // the hole
            EXPECT_EQ(cellBit(3, 10), 0);
        }
        // Placed two columns left of the view: image columns 10 - 2 and 10 - 1.
        placeRegion(g, px, -2, 10);
        terminateRegionMode(g, px, 0);
        px->flags |= PXF_CELLS_DIRTY;
        outCells(g, px);
        if (color) {
            EXPECT_EQ(imageColor(8, 20), PXT_GREEN);
            EXPECT_EQ(imageColor(9, 20), PXT_GREEN);
            EXPECT_EQ(imageColor(12, 20), PXT_WHITE);  // the hole
        } else {
            EXPECT_EQ(imageBit(8, 20), 1);
            EXPECT_EQ(imageBit(9, 20), 1);
            EXPECT_EQ(imageBit(12, 20), 0);
        }
        // At the image's own edge the pixels past it are dropped, and nothing else moves.
        px->originCol = 0;
        if (color)
            data()->pixels[20 * data()->rowbytes + 1] = PXT_BLACK;
        else
            data()->pixels[20 * data()->rowbytes] = 0x40;
        initCells(g, px);
        grab(0, 10, 1, 10);
        const std::vector<uint8_t> before(data()->pixels, data()->pixels + data()->rowbytes * data()->height);
        placeRegion(g, px, -1, 10);
        terminateRegionMode(g, px, 0);
        px->flags |= PXF_CELLS_DIRTY;
        outCells(g, px);
        EXPECT_EQ(color ? imageColor(0, 20) : imageBit(0, 20), color ? PXT_BLACK : 1);  // its second pixel
        EXPECT_EQ(data()->pixels[19 * data()->rowbytes], before[19 * data()->rowbytes]);
        PXshutDown(g, px, 0);
    }
}

// A drag moves only the pictures: the cells change at no step, the region's place changes at
// the release, and the release gives every mouse point back.
TEST_F(PxRegion, DragMovesThePictureThenTheRegion) {
    ASSERT_TRUE(enter(40, 30));
    atPitch(10);
    grab(2, 2, 3, 3);
    const std::vector<uint8_t> cells(px->pixCells[cur()], px->pixCells[cur()] + px->pixCellBytes[cur()]);
    kvs::clearToolkitCalls();
    px->grabCol = px->grabRow = 0;
    PXdragRegion(g, px, 1, 0, 2, 2);
    EXPECT_EQ(px->toolState, PX_STATE_REGION_DRAGGED);
    EXPECT_EQ(KvNoteAllMousePoints, 0);
    PXdragRegion(g, px, 0, 0, 6, 5);
    EXPECT_EQ(px->floatCol, 2);
    PXdragRegion(g, px, 0, 1, 9, 9);  // the release's own cell is not used
    EXPECT_EQ(KvNoteAllMousePoints, 1);
    EXPECT_EQ(px->floatCol, 6);
    EXPECT_EQ(px->floatRow, 5);
    EXPECT_EQ(px->toolState, PX_STATE_REGION_FLOATS);
    EXPECT_EQ(std::vector<uint8_t>(px->pixCells[cur()], px->pixCells[cur()] + px->pixCellBytes[cur()]),
              cells);
    const auto moves = kvs::callsOf<kvs::KvMoveRegionCall>();
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[2].op, 1);
    EXPECT_EQ(moves[2].x, px->gridX + 6 * 10);
    EXPECT_EQ(moves[3].x, px->imagePane.x0 - px->paneScrollX + px->originCol + 6);
    terminateRegionMode(g, px, 1);
    EXPECT_EQ(cellColor(6, 5), PXT_RED);
    EXPECT_EQ(cellColor(2, 2), PXT_WHITE);
}

// A repaint of the cells draws the floating region at its place; zooming or scrolling places it.
TEST_F(PxRegion, RepaintDrawsItAndTheViewPlacesIt) {
    ASSERT_TRUE(enter(200, 150));
    atPitch(10);
    for (int c = 2; c < 4; ++c) px->pixCells[cur()][2 * px->pixRowBytes + c] = PXT_GREEN;
    grab(2, 2, 3, 2);
    px->floatCol = 8;
    PXdrawWindow(g, 0);  // the whole window places it first
    EXPECT_EQ(px->floatPixels, nullptr);
    EXPECT_EQ(cellColor(8, 2), PXT_GREEN);
    grab(8, 2, 9, 2);
    px->floatCol = 12;
    drawCells(g, px);
    if (haveX()) {
        EXPECT_EQ(at(px->gridX + 12 * 10 + 5, px->gridY + 2 * 10 + 5), 0x00ff00u);
        EXPECT_EQ(at(px->gridX + 8 * 10 + 5, px->gridY + 2 * 10 + 5), 0xffffffu);
    }
    const int col = px->originCol + 12, row = px->originRow + 2;
    pxLarger(g, px);  // zooming places it first
    EXPECT_EQ(px->floatPixels, nullptr);
    px->flags |= PXF_CELLS_DIRTY;
    outCells(g, px);
    EXPECT_EQ(imageColor(col, row), PXT_GREEN);
}

// Read back from the server: the moving picture follows each drag and is gone after the end;
// the outline drawn twice leaves every pixel as it was.
// Keeping the edit places a region grabbed and never dragged, as every other end of a region
// does: the window system's pictures of it end with it, where the text's test of dirty cells
// left them past the mode, and the image keeps its pixels where the hole was.
TEST_F(PxRegion, KeepingPlacesARegionNeverDragged) {
    ASSERT_TRUE(enter(40, 30));
    for (int c = 2; c < 4; ++c)
        for (int r = 2; r < 4; ++r) setPixel(c, r, PXT_GREEN);
    atPitch(10);
    grab(2, 2, 3, 3);
    ASSERT_TRUE(px->floatPixels);
    ASSERT_FALSE(px->flags & PXF_CELLS_DIRTY);
    EXPECT_EQ(cellColor(2, 2), PXT_WHITE);  // the hole, in the cells only
    kvs::clearToolkitCalls();
    PXshutDown(g, px, 1);
    EXPECT_EQ(g->pixed, nullptr);
    int ended = 0;
    for (const auto& m : kvs::callsOf<kvs::KvMoveRegionCall>()) ended += m.op == 2;
    EXPECT_EQ(ended, 2);  // the cell pane's picture and the image pane's
    for (int c = 2; c < 4; ++c)
        for (int r = 2; r < 4; ++r) EXPECT_EQ(imageColor(c, r), PXT_GREEN) << c << "," << r;
    EXPECT_EQ(imageColor(1, 1), PXT_RED);
    EXPECT_EQ(imageColor(4, 4), PXT_RED);
}

TEST_F(PxRegion, PicturesOnTheServer) {
    ASSERT_TRUE(enter(40, 30));
    for (int c = 2; c < 4; ++c)
        for (int r = 2; r < 4; ++r) setPixel(c, r, PXT_GREEN);
    atPitch(10);
    PXdrawWindow(g, 0);
    if (!haveX()) GTEST_SKIP() << "no X server";
    const std::vector<uint32_t> shown = kvs::windowImage(g->shell);
    grab(2, 2, 3, 3);
    PXflashRegion(g, px, 0);  // the grab left one outline: now none
    EXPECT_EQ(kvs::windowImage(g->shell), shown);
    PXflashRegion(g, px, 0);
    const int y = px->gridY + 2 * 10 + 5;
    px->grabCol = px->grabRow = 0;
    PXdragRegion(g, px, 1, 0, 2, 2);
    EXPECT_EQ(at(px->gridX + 2 * 10 + 5, y), 0x00ff00u);  // the picture, still over the hole
    for (int c : {5, 9}) {
        PXdragRegion(g, px, 0, 0, c, 2);
        EXPECT_EQ(at(px->gridX + c * 10 + 5, y), 0x00ff00u) << c;
        EXPECT_EQ(at(px->gridX + 2 * 10 + 5, y), 0xffffffu) << c;  // the hole
    }
    EXPECT_EQ(at(px->gridX + 5 * 10 + 5, y), 0xff0000u);  // what lay under it came back
    KvMoveRegion(g->shell, 2, 0, 0, px->cellRegion.words);
    EXPECT_EQ(at(px->gridX + 9 * 10 + 5, y), 0xff0000u);
}

}  // namespace
