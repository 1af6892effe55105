#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kv/drawing.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

struct PxCrop : PixelView {
    int hw() const {
        const PxRect& b = px->cropHandles[0];
        return b.x1 - b.x0;
    }
    int hh() const {
        const PxRect& b = px->cropHandles[2];
        return b.y1 - b.y0;
    }
    // A whole handle drag: press in the handle's box, release at (x, y).
    void dragHandle(int i, int x, int y) {
        const PxRect& b = px->cropHandles[i];
        PXdoCropAction(g, px, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, 1);
        ASSERT_EQ(px->cropHandle, i);
        PXdoCropAction(g, px, x, y, 2);
        PXdoCropAction(g, px, x, y, 0);
    }
    // Pixel (x, y) of the image as it is now: colour index, or the bit for a mono image.
    int pixel(int x, int y) const {
        const ImageData* d = data();
        return d->depth > 1 ? d->pixels[y * d->rowbytes + x]
                            : (d->pixels[y * d->rowbytes + x / 8] >> (7 - x % 8)) & 1;
    }
    int opaque(int x, int y) const {
        return (data()->mask[y * data()->maskrowbytes + x / 8] >> (7 - x % 8)) & 1;
    }
};

// The handles stand at the crop box, the lines of the first and last columns one pel outside
// the image; a handle scrolled up to 2 pels out of the pane stays, pinned, and is hidden further
// out or when twice its size is not less than the image.
TEST_F(PxCrop, HandlesAndTheirPinning) {
    ASSERT_TRUE(enter(120, 90));
    atPitch(10);
    drawCrops(g, px, 1, -1, -1);
    const PxRect ip = px->imagePane;
    int gx = 0, gy = 0;
    PXmilToPel(g, 100, 100, &gx, &gy);
    EXPECT_EQ(hw(), (px->marginX - gx) | 1);
    EXPECT_EQ(hh(), (px->marginY - gy) | 1);
    EXPECT_EQ(px->cropHandles[0].x0, ip.x0);
    EXPECT_EQ(px->cropHandles[0].y0, ip.y0 - px->marginY);
    EXPECT_EQ(px->cropHandles[1].x0, ip.x0 + 119 - (hw() - 1));
    EXPECT_EQ(px->cropHandles[2].x0, ip.x0 - px->marginX);
    EXPECT_EQ(px->cropHandles[3].y0, ip.y0 + 89 - (hh() - 1));

    struct Case {
        int first, scroll;
        bool shown;
    };
    // Line at x0 - scroll + first: 1 and 2 pels out stay pinned, 3 out is hidden.
    for (const Case& k : {Case{10, 11, true}, Case{10, 12, true}, Case{10, 13, false}}) {
        px->cropFirstCol = k.first;
        px->paneScrollX = k.scroll;
        drawCrops(g, px, 1, 0, -1);
        EXPECT_EQ(px->cropHandles[0].x0, k.shown ? ip.x0 : -1) << k.scroll;
    }
    px->paneScrollX = 0;
    px->cropFirstCol = 0;

    if (haveX()) {
        // The crop lines alone (mode 0): drawn with exclusive or, they show as changed pixels.
        PXdrawWindow(g, 0);
        const std::vector<uint32_t> before = kvs::windowImage(g->shell);
        drawCrops(g, px, 0, -1, 0);
        const std::vector<uint32_t> after = kvs::windowImage(g->shell);
        int w = 0, h = 0;
        kvs::windowPixels(g->shell, &w, &h);
        const auto changed = [&](int x, int y) { return before[y * w + x] != after[y * w + x]; };
        const int midY = (ip.y0 + ip.y1) / 2, midX = ip.x0 + 40;
        EXPECT_TRUE(changed(ip.x0 - 1, midY));  // first column 0: one pel left
        EXPECT_FALSE(changed(ip.x0, midY));
        EXPECT_TRUE(changed(ip.x0 + 120, midY));  // last column: one pel right
        EXPECT_TRUE(changed(midX, ip.y0 - 1));
        EXPECT_TRUE(changed(midX, ip.y0 + 90));
    }

    PXshutDown(g, px, 0);
    ASSERT_TRUE(enter(20, 100));
    atPitch(10);
    drawCrops(g, px, 1, -1, -1);
    EXPECT_EQ(px->cropHandles[0].x0, -1);  // 2 hw >= 20
    EXPECT_EQ(px->cropHandles[1].x0, -1);
    EXPECT_NE(px->cropHandles[2].x0, -1);
}

// A press on a handle draws it once more to take it off the screen. Repainting cells leaves the
// colour entries of the last cell painted, so the handle must be drawn in the foreground's ink
// each time, or the second drawing leaves a handle of another ink where it stood.
TEST_F(PxCrop, APressTakesTheHandleOffAfterTheCellsWereRepainted) {
    ASSERT_TRUE(enter(120, 90));
    atPitch(10);
    PXdrawWindow(g, 0);
    if (!haveX()) GTEST_SKIP() << "no X server";
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PXpelToMil(g, px->gridX, px->gridY, &x0, &y0);
    PXpelToMil(g, px->gridX + 40, px->gridY + 40, &x1, &y1);
    PXdrawDamagedWindow(g, px, x0, y0, x1, y1);  // red cells painted last
    const PxRect b = px->cropHandles[0];
    ASSERT_GT(b.x1, b.x0);
    const int strip = static_cast<int>(at(b.x1 + 2, b.y0 + 2));  // between the column handles
    ASSERT_NE(px->cropHandles[1].x0, -1);
    ASSERT_GT(px->cropHandles[1].x0, b.x1 + 2);
    const int px0 = (b.x0 + b.x1) / 2, py0 = (b.y0 + b.y1) / 2;
    PXdoCropAction(g, px, px0, py0, 1);
    ASSERT_EQ(px->cropHandle, 0);
    int left = 0;
    for (int y = b.y0 - 1; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (x != px0 && at(x, y) != static_cast<uint32_t>(strip)) ++left;  // the echo runs through x
    EXPECT_EQ(left, 0);
    PXdoCropAction(g, px, px0, py0, 0);
}

// A release past the opposite handle stops at its edge less twice the handle size; the drag
// marks the crop pending and the edit modified.
TEST_F(PxCrop, DragClampsAtTheOppositeEdge) {
    ASSERT_TRUE(enter(120, 90));
    atPitch(10);
    PXdrawWindow(g, 0);
    const PxRect ip = px->imagePane;
    px->flags &= ~PXF_MODIFIED;
    dragHandle(0, ip.x0 + 500, ip.y0 - 10);
    EXPECT_EQ(px->cropFirstCol, 119 - 2 * hw());
    EXPECT_EQ(px->cropPending, 1);
    EXPECT_TRUE(px->flags & PXF_MODIFIED);
    dragHandle(1, ip.x0 - 50, ip.y0 - 10);
    EXPECT_EQ(px->cropLastCol, 119);  // no room left below it
    dragHandle(0, ip.x0 + 30, ip.y0 - 10);
    EXPECT_EQ(px->cropFirstCol, 30);
    dragHandle(1, ip.x0 - 50, ip.y0 - 10);
    EXPECT_EQ(px->cropLastCol, 30 + 2 * hw());
    dragHandle(3, ip.x0 - 10, ip.y0 + 60);
    EXPECT_EQ(px->cropLastRow, 60);
    dragHandle(2, ip.x0 - 10, ip.y0 - 900);
    EXPECT_EQ(px->cropFirstRow, 0);
    PXdoCropAction(g, px, 1, 1, 1);  // no handle there
    EXPECT_EQ(px->cropHandle, -1);
}

// The cut keeps the crop box's pixels and mask bits, mono rows to the last kept one, and places
// the image over the kept part; the whole image rebuilds the same planes; a box outside the
// image cuts nothing.
TEST_F(PxCrop, TheCut) {
    ASSERT_TRUE(enter(40, 30));
    setPixel(5, 6, PXT_GREEN);
    setPixel(14, 9, PXT_BLACK, false);
    img->box = GRect{0, 0, 4000, 3000};
    ImageData* d = data();
    gfree(g, d->xform.pts1);
    d->xform.pts1 = static_cast<GPoint*>(gloc(g, 5 * sizeof(GPoint)));
    d->xform.npts1 = 5;
    const GPoint corners[5] = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}};
    memcpy(d->xform.pts1, corners, sizeof corners);
    px->cropFirstCol = 5;
    px->cropLastCol = 14;
    px->cropFirstRow = 6;
    px->cropLastRow = 9;
    doCrop(g, px);
    EXPECT_EQ(data()->width, 10);
    EXPECT_EQ(data()->height, 4);
    EXPECT_EQ(data()->rowbytes, 10);
    EXPECT_EQ(data()->maskrowbytes, 2);
    EXPECT_EQ(pixel(0, 0), PXT_GREEN);
    EXPECT_EQ(pixel(9, 3), PXT_BLACK);
    EXPECT_EQ(opaque(9, 3), 0);
    EXPECT_EQ(opaque(8, 3), 1);
    EXPECT_EQ(img->box.x0, 500);
    EXPECT_EQ(img->box.y0, 600);
    EXPECT_EQ(img->box.x1, 1500);
    EXPECT_EQ(img->box.y1, 1000);

    const std::vector<uint8_t> whole(data()->pixels, data()->pixels + 4 * data()->rowbytes);
    px->cropFirstCol = px->cropFirstRow = 0;
    px->cropLastCol = 9;
    px->cropLastRow = 3;
    doCrop(g, px);
    EXPECT_EQ(std::vector<uint8_t>(data()->pixels, data()->pixels + 4 * data()->rowbytes), whole);

    px->cropLastCol = 10;  // past the image
    doCrop(g, px);
    EXPECT_EQ(data()->width, 10);
    PXshutDown(g, px, 0);

    ASSERT_TRUE(enter(20, 10, false));
    for (int y = 2; y <= 5; ++y) data()->pixels[y * data()->rowbytes + 1] = 0x81;  // x 8 and 15
    px->cropFirstCol = 8;
    px->cropLastCol = 15;
    px->cropFirstRow = 2;
    px->cropLastRow = 5;
    doCrop(g, px);
    EXPECT_EQ(data()->height, 4);
    EXPECT_EQ(data()->rowbytes, 2);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(pixel(0, y), 1) << y;
        EXPECT_EQ(pixel(7, y), 1) << y;  // the last kept row too
        EXPECT_EQ(pixel(3, y), 0) << y;
    }
}

// A colour image without a mask plane, opaque as it is drawn, is cut like any other, where the
// text would copy mask bits from the missing plane: its cut is opaque.
TEST_F(PxCrop, AnUnmaskedColourImageIsCutOpaque) {
    ASSERT_TRUE(enter(40, 30));
    setPixel(6, 7, PXT_GREEN);
    gfree(g, data()->mask);
    data()->mask = nullptr;
    px->cropFirstCol = 5;
    px->cropFirstRow = 6;
    px->cropLastCol = 14;
    px->cropLastRow = 9;
    doCrop(g, px);
    EXPECT_EQ(data()->width, 10);
    EXPECT_EQ(data()->height, 4);
    EXPECT_EQ(pixel(1, 1), PXT_GREEN);
    ASSERT_TRUE(data()->mask);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_TRUE(opaque(x, y)) << x << "," << y;
}

// Keeping the edit with a moved crop box writes the pending cells first, then cuts.
TEST_F(PxCrop, KeepWritesTheCellsThenCuts) {
    ASSERT_TRUE(enter(40, 30));
    atPitch(10);
    px->pixCells[px->curCells & 1][7 * px->pixRowBytes + 6] = PXT_GREEN;
    px->flags |= PXF_CELLS_DIRTY;
    px->cropFirstCol = 5;
    px->cropFirstRow = 6;
    px->cropPending = 1;
    PXshutDown(g, px, 1);
    EXPECT_EQ(data()->width, 35);
    EXPECT_EQ(data()->height, 24);
    EXPECT_EQ(pixel(1, 1), PXT_GREEN);
}

}  // namespace
