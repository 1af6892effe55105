/*
 * Checks the washed-out inks of default map entries and the two channel conversions against worked
 * values. The washout tests go through a real context, because grWashoutColor looks its entry up
 * by map and index, while the conversion tests need none.
 */
#include "core/colorconv.h"

#include "core/color_testing.h"

using Washout = ColourDoc;

// Grey 50 has value 127, raised by 64 + 32 to 223; the remaining 32 of each ink is split into 16
// and 16. Red has no cyan, so nothing is common to the inks and black stays 0.
TEST_F(Washout, WashedOutDefaults) {
    struct Case {
        int index;
        int c, m, y, k;
    } cases[] = {
        {1, 32, 32, 32, 32},  // Black: value 0 becomes 191
        {6, 16, 16, 16, 16},  // Grey 50: value 127 becomes 223
        {2, 0, 0, 0, 0},      // White stays
        {7, 0, 255, 255, 0},  // Red: value 255 already
    };
    for (const Case& c : cases) {
        CmapEntry out;
        ASSERT_EQ(grWashoutColor(gfx, 0, c.index, &out), 0);
        EXPECT_EQ(out.cyan, c.c) << c.index;
        EXPECT_EQ(out.magenta, c.m) << c.index;
        EXPECT_EQ(out.yellow, c.y) << c.index;
        EXPECT_EQ(out.black, c.k) << c.index;
    }
}

TEST_F(Washout, OutEntryCarriesNoNameNoFlag) {
    CmapEntry src{};
    src.transparent = 1;
    src.value = 77;
    src.black = 255;
    char name[] = "x";
    src.name = name;
    CmapEntry out;
    // Filled with a nonzero pattern first, so a field that GetWashoutColor left unwritten would
    // show.
    std::memset(&out, 0xab, sizeof out);
    GetWashoutColor(&src, &out);
    EXPECT_EQ(out.transparent, 0u);
    EXPECT_EQ(out.value, 0u);
    EXPECT_EQ(out.name, nullptr);
    EXPECT_EQ(out.black, 32);  // the inks are used as they are
}

TEST_F(Washout, BadIndexGivesNoColour) {
    CmapEntry out;
    // 48 is one past the last entry; the context has map 0 alone, so map 3 fails as well.
    EXPECT_EQ(grWashoutColor(gfx, 0, 48, &out), -1);
    EXPECT_EQ(grWashoutColor(gfx, 3, 1, &out), -1);
    EXPECT_EQ(out.name, nullptr);
}

TEST(ColorConv, RgbToHsv) {
    struct Case {
        int r, g, b, h, s, v;
    } cases[] = {
        {255, 255, 0, 42, 255, 255}, {0, 0, 255, 168, 255, 255},   {255, 0, 0, 0, 255, 255},
        {0, 255, 0, 84, 255, 255},   {0, 255, 255, 126, 255, 255}, {255, 0, 255, 210, 255, 255},
        {100, 100, 100, 0, 0, 100},  {255, 128, 0, 21, 255, 255},
    };
    for (const Case& c : cases) {
        int h, s, v;
        rgb_to_hsv(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(v, c.v) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorConv, HsvToRgb) {
    int r, g, b;
    hsv_to_rgb(255, 255, 200, &r, &g, &b);  // 255 is red again
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    // Saturation 0 returns before the hue is looked at.
    hsv_to_rgb(100, 0, 77, &r, &g, &b);  // grey whatever the hue
    EXPECT_EQ(r, 77);
    EXPECT_EQ(g, 77);
    EXPECT_EQ(b, 77);
    hsv_to_rgb(168, 255, 255, &r, &g, &b);  // 3.95 sextants: still short of pure blue
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 255);
    EXPECT_GT(g, 0);
}
