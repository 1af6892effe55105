// The toolkit's filled rectangles with the built-in patterns under each raster operation, its
// selection handles, and its grid lines and dots.
#include <gtest/gtest.h>

#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

class XFill : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
        KvWinDesc d{};
        d.flags = KV_WF_UNMAPPED;
        d.w = 3000;
        d.h = 2000;
        d.title = "xfill";
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &shell, &d), 0);
        entries[1].black = 255;
        entries[2].magenta = entries[2].yellow = 255;
        for (auto& e : entries) e.name = empty;
    }
    void TearDown() override { kvs::reset(); }
    // Pixels of the 8 by 8 cell at device (16, 16) where set equals the pattern's set bits.
    int matching(int pattern, uint32_t set, uint32_t clear) {
        unsigned char bits[8];
        EXPECT_TRUE(kvs::builtinPattern(pattern, bits));
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                n += kvs::pixelAt(shell, 16 + x, 16 + y) == ((bits[y] >> x) & 1 ? set : clear);
        return n;
    }
    void* shell = nullptr;
    char empty[1] = {0};
    KvColorEntry entries[3] = {};
    KvColorMap map{3, entries};
    const int all[4] = {0, 0, 3000, 2000};
};

TEST_F(XFill, EachOperationPaintsThePatternsBitsAsDocumented) {
    // The pattern is anchored at the origin, so the cell at device 16 is the pattern itself.
    TmFillRect(shell, 1, 0, 0, 3000, 2000, 3, 10, &map, 2, 0, 0, 0, all);
    EXPECT_EQ(matching(10, 0xff0000, 0xffffff), 64);
    TmFillRect(shell, 1, 0, 0, 3000, 2000, 0, 14, &map, 2, 0, 0, 0, all);  // the desk
    EXPECT_EQ(matching(14, 0xffffff, 0xc0c0c0), 64);
    TmFillRect(shell, 1, 0, 0, 3000, 2000, 0, 0, &map, 2, 0, 0, 0, all);
    TmFillRect(shell, 1, 0, 0, 3000, 2000, 15, 9, &map, 2, 0, 0, 0, all);  // set bits black only
    EXPECT_EQ(matching(9, 0x000000, 0xffffff), 64);
    const std::vector<uint32_t> before = kvs::windowImage(shell);
    for (int op : {10, 6}) {
        TmFillRect(shell, 1, 0, 0, 3000, 2000, op, 7, &map, 1, 0, 0, 0, all);
        EXPECT_NE(kvs::windowImage(shell), before) << op;
        TmFillRect(shell, 1, 0, 0, 3000, 2000, op, 7, &map, 1, 0, 0, 0, all);
        EXPECT_EQ(kvs::windowImage(shell), before) << op;  // twice restores
    }
    unsigned char bits[8];
    EXPECT_FALSE(kvs::builtinPattern(26, bits));
    EXPECT_FALSE(kvs::builtinPattern(-1, bits));
}

TEST_F(XFill, AFillStaysInsideItsClip) {
    const int clip[4] = {400, 400, 400, 400};  // device 30 .. 60
    TmFillRect(shell, 1, 0, 0, 3000, 2000, 15, 0, &map, 0, 0, 0, 0, clip);
    EXPECT_EQ(kvs::pixelAt(shell, 29, 40), 0xffffffu);
    EXPECT_EQ(kvs::pixelAt(shell, 30, 30), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(shell, 59, 59), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(shell, 60, 40), 0xffffffu);
    // A rectangle far outside 16-bit pixels is held to the band around the window.
    TmFillRect(shell, 1, -2000000000, 0, 2100000000, 2000, 0, 0, &map, 0, 0, 0, 0, all);
    EXPECT_EQ(kvs::pixelAt(shell, 40, 40), 0xffffffu);
}

TEST_F(XFill, GridPointsAreClippedToTheirRectangle) {
    const int16_t pts[6] = {100, 100, 1500, 100, 2900, 100};
    KvDrawPoints(shell, 3, pts, 0, 2000, 0, 2000);
    EXPECT_EQ(kvs::pixelAt(shell, kvs::unitsToPixelsX(100), kvs::unitsToPixelsY(100)), kvs::kGridDotColor);
    EXPECT_EQ(kvs::pixelAt(shell, kvs::unitsToPixelsX(1500), kvs::unitsToPixelsY(100)), kvs::kGridDotColor);
    EXPECT_EQ(kvs::pixelAt(shell, kvs::unitsToPixelsX(2900), kvs::unitsToPixelsY(100)), 0xffffffu);
    const int16_t col[4] = {500, 0, 500, 1900};
    KvDrawLines(shell, 2, col, 0, 3000, 300, 600);  // top and bottom clip the line
    EXPECT_EQ(kvs::pixelAt(shell, kvs::unitsToPixelsX(500), kvs::unitsToPixelsY(450)), kvs::kGridLineColor);
    EXPECT_EQ(kvs::pixelAt(shell, kvs::unitsToPixelsX(500), kvs::unitsToPixelsY(200)), 0xffffffu);
    EXPECT_EQ(kvs::pixelAt(shell, kvs::unitsToPixelsX(500), kvs::unitsToPixelsY(700)), 0xffffffu);
    KvDrawLines(shell, 0, col, 0, 3000, 0, 2000);
    KvDrawPoints(shell, 2, nullptr, 0, 3000, 0, 2000);
    EXPECT_EQ(kvs::countCalls("KvDrawLines"), 2u);
}

}  // namespace
