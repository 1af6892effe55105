/*
 * Draws on a real X window through the toolkit calls and reads single pixels back to check fills,
 * strokes, raster operations, clipping, images and request replay. The fixture opens a new window
 * for a test, and its helpers build colours, attributes and paths. A test passes these to a
 * drawing call, then compares chosen pixels, or the whole image, with the expected colour.
 * Coordinates go in as window units and come back as pixels, at 40/3 units a pixel, so 400 units
 * is pixel 30. Without an X server the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

// A window of 3000 by 2000 window units (225 by 150 pixels at the default 40/3 dot size),
// unmapped.
struct XDraw : ::testing::Test {
    void* shell = nullptr;
    short id = 0;
    void SetUp() override {
        kvs::reset();
        // The skip returns from SetUp, so neither the window nor the test body is reached;
        // TearDown still runs.
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
        KvWinDesc d{};
        d.flags = KV_WF_UNMAPPED;
        d.w = 3000;
        d.h = 2000;
        d.title = "draw";
        ASSERT_EQ(TmCreate(&id, &shell, &d), 0);
    }
    void TearDown() override { kvs::reset(); }

    // Components run from 0 to 255, and a larger int would be cut to its low byte. cmyk(0, 255,
    // 255, 0) is the red that reads back as 0xff0000.
    static KvColorEntry cmyk(int c, int m, int y, int k) {
        KvColorEntry e{};
        e.cyan = static_cast<uint8_t>(c);
        e.magenta = static_cast<uint8_t>(m);
        e.yellow = static_cast<uint8_t>(y);
        e.black = static_cast<uint8_t>(k);
        return e;
    }
    // Solid red fill, black outline, copy.
    static KvPathAttr solid(int op = 3) {
        // Fields not set here stay zero, line width and line style among them; a test changes only
        // what it is about.
        KvPathAttr a{};
        a.fillFore = cmyk(0, 255, 255, 0);
        a.fillBack = cmyk(0, 0, 0, 0);
        a.lineFore = cmyk(0, 0, 0, 255);
        a.lineBack = cmyk(0, 0, 0, 0);
        a.fillStyle = 5;
        a.fillIndex = 1000;
        a.lineFillStyle = 5;
        a.lineFillIndex = 1000;
        a.rasterOp = op;
        a.pathFlags = KV_PA_FILL | KV_PA_LINE;
        return a;
    }
    // The path points into pts without owning it, so the vector must outlive the path and must not
    // be resized while the path is in use. The fifth point repeats the first, which closes the
    // outline for stroking too.
    static KvPath rect(std::vector<KvPoint>& pts, int x0, int y0, int x1, int y1) {
        pts = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        return KvPath{5, 0, pts.data(), nullptr};
    }
    const int clipAll[4] = {0, 0, 3000, 2000};
};

TEST_F(XDraw, FillsAndStrokesInDevicePixels) {
    std::vector<KvPoint> pts;
    KvPath p = rect(pts, 400, 400, 1600, 1200);
    KvPathAttr a = solid();
    TmPolyline(shell, 1, &a, &p, clipAll, nullptr);
    // 400 units = 30 pixels, 1600 = 120, 1200 = 90.
    EXPECT_EQ(kvs::pixelAt(shell, 60, 60), 0xff0000u);
    // Unit 400 is exactly pixel 30, so this probe lies on the left edge and shows the outline
    // drawn over the fill.
    EXPECT_EQ(kvs::pixelAt(shell, 30, 60), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(shell, 10, 10), 0xffffffu);
    EXPECT_EQ(kvs::pixelAt(shell, 150, 60), 0xffffffu);
    const auto c = kvs::lastCallOf<kvs::TmPolylineCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->paths, 1);
    EXPECT_EQ(c->rasterOp, 3);
    EXPECT_EQ(c->points, 5);
}

TEST_F(XDraw, SubpathsFillAsOneEvenOddFigure) {
    std::vector<KvPoint> outer, inner;
    // Both rectangles run the same way round, so a winding rule would fill the inner one as well;
    // only even-odd leaves the hole. In pixels the outer spans 15 to 150 by 15 to 120, the inner
    // 60 to 105 by 45 to 75.
    KvPath ps[2] = {rect(outer, 200, 200, 2000, 1600), rect(inner, 800, 600, 1400, 1000)};
    KvPathAttr a = solid();
    a.pathFlags = KV_PA_FILL;
    TmPolyline(shell, 2, &a, ps, clipAll, nullptr);
    EXPECT_EQ(kvs::pixelAt(shell, 30, 30), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(shell, 82, 60), 0xffffffu);  // the hole
}

// A text box is erased with a 0 % tint drawn black-only when its view has no erase colour: the
// tint lays no ink and the text under it stays, while a full tint drawn black-only is black.
TEST_F(XDraw, BlackOnlyTintsPaintTheirInkOnly) {
    std::vector<KvPoint> under, over;
    KvPath u = rect(under, 400, 400, 1600, 1200);
    KvPathAttr red = solid();
    red.pathFlags = KV_PA_FILL;
    TmPolyline(shell, 1, &red, &u, clipAll, nullptr);
    // The second rectangle surrounds the first: pixel (60, 60) lies in both and tells whether the
    // red survives, (20, 20) lies in the second alone and tells whether bare paper is touched.
    KvPath o = rect(over, 200, 200, 2000, 1600);
    KvPathAttr none = solid();
    none.fillIndex = 0;
    none.pathFlags = KV_PA_FILL | KV_PA_BLACK_FILL_FORE | KV_PA_BLACK_FILL_BACK | KV_PA_BLACK_LINE_FORE |
                     KV_PA_BLACK_LINE_BACK;
    TmPolyline(shell, 1, &none, &o, clipAll, nullptr);
    EXPECT_EQ(kvs::pixelAt(shell, 60, 60), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(shell, 20, 20), 0xffffffu);
    KvPathAttr full = none;
    full.fillIndex = 1000;
    TmPolyline(shell, 1, &full, &o, clipAll, nullptr);
    EXPECT_EQ(kvs::pixelAt(shell, 60, 60), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(shell, 20, 20), 0x000000u);
}

TEST_F(XDraw, ExclusiveOrTwiceRestoresEveryPixel) {
    std::vector<KvPoint> a0, a1;
    KvPath under = rect(a0, 100, 100, 1500, 1500);
    KvPathAttr base = solid();
    base.fillFore = cmyk(255, 0, 0, 0);
    TmPolyline(shell, 1, &base, &under, clipAll, nullptr);
    std::vector<uint32_t> before = kvs::windowImage(shell);
    KvPath over = rect(a1, 700, 300, 2600, 1800);
    KvPathAttr x = solid(6);
    x.lineWidth = 60;
    x.lineStyle = 2;
    TmPolyline(shell, 1, &x, &over, clipAll, nullptr);
    // Without this check, a call that drew nothing at all would pass the final comparison too.
    EXPECT_NE(kvs::windowImage(shell), before);
    // Over white the colour shows as itself.
    EXPECT_EQ(kvs::pixelAt(shell, 180, 100), 0xff0000u);
    // The attributes and path must be the same as in the first call: exclusive-or cancels only
    // when the same pixels get the same ink again, the wide outline over its own fill included.
    TmPolyline(shell, 1, &x, &over, clipAll, nullptr);
    EXPECT_EQ(kvs::windowImage(shell), before);
}

TEST_F(XDraw, OperationsZeroAndFifteenPaintWhiteAndBlack) {
    std::vector<KvPoint> pts;
    KvPath p = rect(pts, 0, 0, 3000, 2000);
    KvPathAttr a = solid(15);
    TmPolyline(shell, 1, &a, &p, clipAll, nullptr);
    EXPECT_EQ(kvs::pixelAt(shell, 100, 100), 0x000000u);
    // Drawn over the black just painted, so that white here proves ink was laid and is not merely
    // the window's initial white.
    a.rasterOp = 0;
    TmPolyline(shell, 1, &a, &p, clipAll, nullptr);
    EXPECT_EQ(kvs::pixelAt(shell, 100, 100), 0xffffffu);
}

TEST_F(XDraw, ClippedToRectangleAndMask) {
    std::vector<KvPoint> pts, mpts;
    KvPath p = rect(pts, 0, 0, 3000, 2000);
    KvPath m = rect(mpts, 0, 0, 1000, 2000);
    KvClipList mask{&m, 1};
    KvPathAttr a = solid();
    a.pathFlags = KV_PA_FILL;
    // The rectangle ends at pixel row 75 and the mask at pixel column 75. Each white probe below
    // fails just one of the two limits, so neither can stand in for the other.
    const int clip[4] = {0, 0, 3000, 1000};
    TmPolyline(shell, 1, &a, &p, clip, &mask);
    EXPECT_EQ(kvs::pixelAt(shell, 30, 30), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(shell, 30, 100), 0xffffffu);  // below the rectangle
    EXPECT_EQ(kvs::pixelAt(shell, 120, 30), 0xffffffu);  // outside the mask
}

TEST_F(XDraw, AFrameOnTheClipsLastRowAndColumnIsDrawn) {
    // The clip {x, y, width, height} ends on units 1650 and 1150, where the frame lies.
    std::vector<KvPoint> pts;
    KvPath p = rect(pts, 150, 150, 1650, 1150);
    KvPathAttr a = solid();
    a.pathFlags = KV_PA_LINE;
    // Unit 1650 is 123.75 pixels and 1150 is 86.25, so the frame falls on column 123 and row 86.
    // The clip ends at 1651 and 1151, inside those same pixels, which must therefore count as part
    // of it.
    const int clip[4] = {150, 150, 1501, 1001};
    TmPolyline(shell, 1, &a, &p, clip, nullptr);
    EXPECT_EQ(kvs::pixelAt(shell, 50, 86), 0x000000u);   // bottom edge
    EXPECT_EQ(kvs::pixelAt(shell, 123, 50), 0x000000u);  // right edge
    EXPECT_EQ(kvs::pixelAt(shell, 50, 87), 0xffffffu);   // past the clip
}

TEST_F(XDraw, HugeCoordinatesDoNotWrap) {
    // A triangle whose far corners lie beyond Xlib's 16-bit range still covers the window's
    // top-left part and nothing wraps round to the other side.
    std::vector<KvPoint> pts = {{0, 0}, {2000000000, 0}, {0, 2000000000}, {0, 0}};
    KvPath p{4, 0, pts.data(), nullptr};
    KvPathAttr a = solid();
    TmPolyline(shell, 1, &a, &p, clipAll, nullptr);
    // 2000000000 units are 150 million pixels, far past 32767. This pixel is near the window's
    // bottom right corner yet well inside the triangle, so a wrapped corner would leave it white.
    EXPECT_EQ(kvs::pixelAt(shell, 200, 140), 0xff0000u);
    std::vector<KvPoint> far = {{-2000000000, 1000}, {2000000000, 1000}};
    KvPath line{2, 0, far.data(), nullptr};
    a.pathFlags = KV_PA_LINE;
    TmPolyline(shell, 1, &a, &line, clipAll, nullptr);
    // Unit 1000 is row 75. The pixel was red from the triangle, so black can only come from the
    // line, whose two ends both lie outside the window.
    EXPECT_EQ(kvs::pixelAt(shell, 10, 75), 0x000000u);
}

TEST_F(XDraw, CurvesAreFlattened) {
    // One cubic segment from (300, 1500) to (2700, 1500), both controls at the top.
    std::vector<KvPoint> pts = {{300, 1500}, {2700, 1500}}, ctl = {{300, 100}, {2700, 100}};
    KvPath p{2, 2, pts.data(), ctl.data()};
    KvPathAttr a = solid();
    a.pathFlags = KV_PA_FILL;
    TmPolyline(shell, 1, &a, &p, clipAll, nullptr);
    // At its middle the curve reaches (1500 + 3 * 100 + 3 * 100 + 1500) / 8 = 450 units, about row
    // 34, and the fill closes along the chord at row 112. Row 80 is between them. Row 20 is above
    // the curve but below the control points, so joining the controls with straight lines would
    // wrongly fill it.
    EXPECT_EQ(kvs::pixelAt(shell, 112, 80), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(shell, 112, 20), 0xffffffu);
}

TEST_F(XDraw, FillRectAndImageAndPng) {
    TmFillRect(shell, 0, 0, 0, 3000, 2000, 15, 0, nullptr, 0, 0, 0, 0, clipAll);
    EXPECT_EQ(kvs::pixelAt(shell, 5, 5), 0x000000u);
    TmFillRect(shell, 0, 0, 0, 3000, 2000, 10, 0, nullptr, 0, 0, 0, 0, clipAll);
    EXPECT_EQ(kvs::pixelAt(shell, 5, 5), 0xffffffu);
    // A 2 by 2 one-bit image: black on the diagonal, drawn 4 times its size.
    uint8_t px[4] = {0x80, 0, 0x40, 0};
    KvImageBody im{};
    im.height = 2;
    // Rows are two bytes apart, so the second row starts at px[2], where 0x40 sets its second
    // pixel. In the 80 pixel box a source pixel covers 40 by 40, which puts the probes in source
    // pixels (0, 0), (1, 0) and (1, 1).
    im.width = 2;
    im.depth = 1;
    im.rowbytes = 2;
    im.pixels = px;
    const int box[4] = {0, 0, 1067, 1067};  // 80 pixels
    KvPathAttr a = solid();
    // Type data of its own: a null one would make box a position, a pel a pixel.
    KvPutImage(shell, 1, box, &im, &a, &im, 1000, 1000, nullptr, clipAll);
    EXPECT_EQ(kvs::pixelAt(shell, 10, 10), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(shell, 60, 10), 0xffffffu);
    EXPECT_EQ(kvs::pixelAt(shell, 60, 60), 0x000000u);
    std::string path = ::testing::TempDir() + "xdraw.png";
    ASSERT_TRUE(kvs::writePng(shell, path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Eight signature bytes, then the header chunk's length and type, put the width at bytes 16 to
    // 19 and the height at 20 to 23. Both sizes are below 256, so the last byte of each holds the
    // whole value.
    unsigned char sig[24];
    ASSERT_EQ(std::fread(sig, 1, 24, f), 24u);
    std::fclose(f);
    EXPECT_EQ(std::memcmp(sig + 1, "PNG", 3), 0);
    EXPECT_EQ(sig[19], 225);  // width, big-endian at 16
    EXPECT_EQ(sig[23], 150);
    std::remove(path.c_str());
}

TEST_F(XDraw, RequestsReplayToTheSamePixels) {
    kvs::recordXRequests(true);
    std::vector<KvPoint> pts;
    KvPath p = rect(pts, 400, 400, 1600, 1200);
    KvPathAttr a = solid();
    TmPolyline(shell, 1, &a, &p, clipAll, nullptr);
    // One request for the fill and one for the outline. This must be an ASSERT, because the copy
    // below reads two entries.
    ASSERT_EQ(kvs::xRequests().size(), 2u);
    std::vector<uint32_t> drawn = kvs::windowImage(shell);
    TmFillRect(shell, 0, 0, 0, 3000, 2000, 0, 0, nullptr, 0, 0, 0, 0, clipAll);
    // Recording is still on during the overpainting above, so only the first two requests are
    // taken; replaying that rectangle as well would cover the figure again.
    std::vector<kvs::XRequest> reqs(kvs::xRequests().begin(), kvs::xRequests().begin() + 2);
    kvs::replayXRequests(kvs::windowPixmap(shell), reqs);
    EXPECT_EQ(kvs::windowImage(shell), drawn);
}

}  // namespace
