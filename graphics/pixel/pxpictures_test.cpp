// The pixel editor's window drawn on the X server and held to its references in
// testdata/reference/: the cell pane and the image pane at two pitches with the location box
// and the crop handles, the box around an image the cells show whole, a floating region's
// outline and crop handles moved in. Each is also checked at sample pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kv/drawing.h"
#include "pixel/pxtools.h"
// Last: they include Xlib.
#include "pixel/pxdraw_testing.h"
#include "core/pictures_testing.h"

namespace {

constexpr uint32_t kRed = 0xff0000, kWhite = 0xffffff, kBlack = 0x000000, kGreen = 0x00ff00;

struct PxPictures : PixelView {
    // A 120 x 90 image of 8-pel tiles in red, green, white and black, a transparent block at
    // columns 20..35, rows 10..25, and a green diagonal.
    void tiles() {
        const int kinds[4] = {PXT_RED, PXT_GREEN, PXT_WHITE, PXT_BLACK};
        for (int y = 0; y < data()->height; ++y)
            for (int x = 0; x < data()->width; ++x) setPixel(x, y, kinds[(x / 8 + y / 8) % 4]);
        for (int y = 10; y < std::min(26, data()->height); ++y)
            for (int x = 20; x < std::min(36, data()->width); ++x) setPixel(x, y, PXT_RED, false);
        for (int i = 0; i < std::min(data()->width, data()->height); ++i) setPixel(i, i, PXT_GREEN);
    }
    // The view at pitch p with the cells' origin at (col, row), the whole window drawn.
    void show(int p, int col, int row) {
        px->originCol = col;
        px->originRow = row;
        atPitch(p);
        PXdrawWindow(g, 0);
    }
    // The colour tiles() gives image pixel (x, y), transparent ones the cleared pane's white.
    static uint32_t colour(int x, int y) {
        if (x == y) return kGreen;
        if (x >= 20 && x < 36 && y >= 10 && y < 26) return kWhite;
        const uint32_t kinds[4] = {kRed, kGreen, kWhite, kBlack};
        return kinds[(x / 8 + y / 8) % 4];
    }
    void write(const char* name) { expectPicture(g->shell, "pixel", name); }
    // The window's pixel of the image pane's pel of image pixel (x, y).
    uint32_t pel(int x, int y) const {
        return at(px->imagePane.x0 + x - px->paneScrollX, px->imagePane.y0 + y - px->paneScrollY);
    }
    // The window's pixel at the middle of visible cell (c, r).
    uint32_t cell(int c, int r) const {
        return at(px->gridX + c * px->pitchX + px->pitchX / 2, px->gridY + r * px->pitchY + px->pitchY / 2);
    }
};

// Pitch 5: full cells that touch; pitch 10: spaced cells inset in the grid. Either way the
// location box is an inverted frame four pels wide around the cells' part of the image in the
// image pane, the crop handles stand above and left of the pane, and a transparent cell shows
// the cleared pane's white (the host's colour for function 0), as the pane's masked pel does.
TEST_F(PxPictures, CellsAndImageAtTwoPitches) {
    ASSERT_TRUE(enter(120, 90));
    if (!haveX()) GTEST_SKIP() << "no X server";
    tiles();
    for (int p : {5, 10}) {
        SCOPED_TRACE(p);
        show(p, 10, 6);
        write(p == 5 ? "pixed-pitch5.png" : "pixed-pitch10.png");
        EXPECT_FALSE(px->flags & PXF_WHOLE_IMAGE);
        EXPECT_EQ(at(0, 0), kBlack);  // the window: function 15
        // The box keeps the view inside the image: at pitch 5 the 88 rows start at row 2.
        const int x0 = px->originCol, y0 = px->originRow;
        EXPECT_EQ(x0, 10);
        EXPECT_EQ(y0, std::min(6, 90 - px->visRows));
        for (int r : {0, 3, 9})
            for (int c : {0, 5, 11, 17}) EXPECT_EQ(cell(c, r), colour(x0 + c, y0 + r)) << c << "," << r;
        EXPECT_EQ(cell(22 - x0, 12 - y0), kWhite);  // image pixel (22, 12): transparent
        EXPECT_EQ(pel(22, 12), kWhite);
        // The frame: the pels 1..4 outside the view's part inverted, the part and the pels
        // beyond the frame as they are.
        const int x1 = x0 + px->visCols - 1, y1 = y0 + px->visRows - 1;
        const int midY = y0 + 3, midX = x0 + 3;
        for (int d = 0; d <= 5; ++d) {
            const uint32_t flip = d >= 1 && d <= 4 ? 0xffffffu : 0u;
            EXPECT_EQ(pel(x0 - d, midY), colour(x0 - d, midY) ^ flip) << "left " << d;
            if (y0 - d >= 0) {  // above the image the first row's crop line runs through the frame
                EXPECT_EQ(pel(midX, y0 - d), colour(midX, y0 - d) ^ flip) << "top " << d;
            }
            if (x1 + d < 120) {
                EXPECT_EQ(pel(x1 + d, midY), colour(x1 + d, midY) ^ flip) << "right " << d;
            }
            if (y1 + d < 90) {
                EXPECT_EQ(pel(midX, y1 + d), colour(midX, y1 + d) ^ flip) << "bottom " << d;
            }
        }
    }
}

// Cells that show the whole image: the frame stands around the image pane, white on the
// window's black, and the pane shows the image as it is.
TEST_F(PxPictures, LocationBoxAroundTheWholeImage) {
    ASSERT_TRUE(enter(24, 16));
    if (!haveX()) GTEST_SKIP() << "no X server";
    tiles();
    show(10, 0, 0);
    write("pixed-whole-image.png");
    ASSERT_TRUE(px->flags & PXF_WHOLE_IMAGE);
    const PxRect& ip = px->imagePane;
    ASSERT_EQ(ip.x1 - ip.x0, 24);
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(at(ip.x0 - d, ip.y0 + 5), kWhite) << d;
        EXPECT_EQ(at(ip.x1 - 1 + d, ip.y0 + 5), kWhite) << d;
        EXPECT_EQ(at(ip.x0 + 5, ip.y0 - d), kWhite) << d;
        EXPECT_EQ(at(ip.x0 + 5, ip.y1 - 1 + d), kWhite) << d;
    }
    EXPECT_EQ(at(ip.x0 - 5, ip.y0 + 5), kBlack);
    EXPECT_EQ(at(ip.x1 + 4, ip.y0 + 5), kBlack);
    for (int y : {0, 7, 15})
        for (int x : {0, 9, 23}) EXPECT_EQ(pel(x, y), colour(x, y)) << x << "," << y;
}

// A grabbed region dragged three cells right and two down: its picture over the cells it
// covers, its hole cleared, and its outline, drawn with exclusive or, around it.
TEST_F(PxPictures, FloatingRegionAndItsOutline) {
    ASSERT_TRUE(enter(40, 30));
    if (!haveX()) GTEST_SKIP() << "no X server";
    tiles();
    show(10, 0, 0);
    px->toolState = PX_STATE_REGION_SELECT;
    PXgrabRegion(g, px, 1, 0, 2, 2);
    PXgrabRegion(g, px, 0, 0, 6, 5);
    PXgrabRegion(g, px, 0, 1, 6, 5);
    ASSERT_TRUE(px->floatPixels);
    px->grabCol = px->grabRow = 0;
    PXdragRegion(g, px, 1, 0, 2, 2);
    PXdragRegion(g, px, 0, 0, 5, 4);
    PXdragRegion(g, px, 0, 1, 5, 4);
    write("pixed-floating-region.png");
    EXPECT_EQ(px->floatCol, 5);
    EXPECT_EQ(px->floatRow, 4);
    EXPECT_EQ(cell(5, 4), colour(2, 2));  // the region's first pixel at its new place
    EXPECT_EQ(cell(2, 2), kWhite);        // the hole
}

// The crop handles after the first column's handle was dragged to column 30 and the last
// row's to row 60: the handle moved last shows its crop line through the pane, and the box
// is still shown around the cells' part, in the margins too.
TEST_F(PxPictures, CropHandlesMovedIn) {
    ASSERT_TRUE(enter(120, 90));
    if (!haveX()) GTEST_SKIP() << "no X server";
    tiles();
    show(10, 0, 0);
    const PxRect ip = px->imagePane;
    // The pointer at (x, y) pels for the action and for the rubber band the graphics task echoes.
    auto act = [&](int x, int y, int phase) {
        PXpelToMil(g, x, y, &g->event.curX, &g->event.curY);
        PXdoCropAction(g, px, x, y, phase);
    };
    auto drag = [&](int i, int x, int y) {
        const PxRect& b = px->cropHandles[i];
        act((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, 1);
        ASSERT_EQ(px->cropHandle, i);
        act(x, y, 2);
        act(x, y, 0);
    };
    drag(0, ip.x0 + 30, ip.y0 - 10);
    drag(3, ip.x0 - 10, ip.y0 + 60);
    write("pixed-crop.png");
    EXPECT_EQ(px->cropFirstCol, 30);
    EXPECT_EQ(px->cropLastRow, 60);
    // The box's frame in the left margin survives the margins' clearing.
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(at(ip.x0 - d, ip.y0 + 20), kWhite) << d;
}

}  // namespace
