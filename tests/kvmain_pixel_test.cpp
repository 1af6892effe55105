// kvmain's picture of the pixel editor: an image file opened as an image document is edited in
// the pixel editor, whose window is kept as a PNG file.
#include <gtest/gtest.h>

#include <string>

#include "kvmain_testing.h"
#include "pictures_testing.h"

namespace {

using namespace kvtest;

const std::string kTiles = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/tiles.pgm";

// Light pixels in the box x0..x1, y0..y1 (inclusive).
int lightIn(const Grey& g, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += g.at(x, y) > 200;
    return n;
}

// The window is black but for the cleared cell pane, whose 24 x 16 cells sit in a grid of black
// lines, and the image pane beside it.
TEST_F(Kvmain, PixelPictureShowsTheCellsInTheirGrid) {
    const fs::path png = dir / "tiles.png";
    Outcome r = kvmain({"pixel-picture", kTiles, png.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Grey g = readPng(png);
    ASSERT_GT(g.w, 300) << r.output;
    EXPECT_EQ(g.at(0, 0), 0);  // the window's black
    // A row through the middle of the window crosses the light pane and the grid's dark lines.
    int edges = 0;
    for (int x = 1; x < g.w; ++x) edges += (g.at(x, g.h / 2) > 128) != (g.at(x - 1, g.h / 2) > 128);
    EXPECT_GT(edges, 2 * 16) << "the cells' grid lines across the middle row";
    EXPECT_GT(lightIn(g, 0, 0, g.w - 1, g.h - 1), 1000);
}

// The cells show the whole 24 x 16 image, so the location box stands around the image pane:
// a frame four pels wide, inverted from the window's black to white, on every side. The
// picture is held to its reference (tests/testdata/reference/pixel-tiles.png).
TEST_F(Kvmain, PixelPictureHasTheLocationBox) {
    const fs::path png = picturePath("pixel-tiles.png");
    Outcome r = kvmain({"pixel-picture", kTiles, png});
    ASSERT_EQ(r.status, 0) << r.output;
    const Grey g = readPng(png);
    ASSERT_EQ(g.w, 413) << r.output;
    // The image pane, columns 350..373 and rows 142..157 of this window.
    const int x0 = 350, y0 = 142, x1 = 373, y1 = 157, mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    EXPECT_LT(g.at(x0, my), 100);  // the image's dark first column, not the frame
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(g.at(x0 - d, my), 255) << d;
        EXPECT_EQ(g.at(x1 + d, my), 255) << d;
        EXPECT_EQ(g.at(mx, y0 - d), 255) << d;
        EXPECT_EQ(g.at(mx, y1 + d), 255) << d;
    }
    EXPECT_EQ(g.at(x0 - 5, my), 0);
    EXPECT_EQ(g.at(x1 + 5, my), 0);
    EXPECT_EQ(g.at(mx, y0 - 5), 0);
    EXPECT_EQ(g.at(mx, y1 + 5), 0);
    const PictureCheck c = checkPictureFile(png, "tests", "pixel-tiles.png");
    EXPECT_TRUE(c.ok) << c.message;
}

TEST_F(Kvmain, PixelPictureOfNoImageFails) {
    Outcome r = kvmain({"pixel-picture", (dir / "none.pgm").string(), (dir / "none.png").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("cannot open"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "none.png"));
    EXPECT_EQ(kvmain({"pixel-picture", kTiles}).status, 2);
}

}  // namespace
