// The pixel editor's services to the builtins: colours, fill and flood, colour erase, tool
// styles, spray density, the colour pick, colours by name and the refreshes.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "pixel/pxdraw_testing.h"
#include "pixel/pxtools.h"

namespace {

// Fixture for these tests. It enters the editor on an image that starts out red, then calls one
// service at a time and checks the state record, the pixels and the recorded toolkit calls.
struct PxServices : PixelView {
    // Hides the base's enter to draw the window once and then drop the recorded calls, so that
    // redraws() counts what the tested call drew and not the opening. A failed entry gives
    // nullptr, which the callers' ASSERT_TRUE turns into the end of the test.
    PixedState* enter(int w, int h, bool color = true) {
        if (!PixelView::enter(w, h, color)) return nullptr;
        PXdrawWindow(g, 0);
        kvs::clearToolkitCalls();
        return px;
    }
    // Rows are found by rowbytes, not width, so padding at a row's end is not counted. Each pixel
    // is one byte holding a colour index.
    int count(int color) const {
        const ImageData* d = data();
        int n = 0;
        for (int y = 0; y < d->height; ++y)
            for (int x = 0; x < d->width; ++x) n += d->pixels[y * d->rowbytes + x] == color;
        return n;
    }
    // Window position half a pitch into column c, for handing a cell to PXmouseAct, which is given
    // positions and not cells.
    int cx(int c) const { return px->gridX + c * px->pitchX + px->pitchX / 2; }
    int cy(int r) const { return px->gridY + r * px->pitchY + px->pitchY / 2; }
    // Filled rectangles recorded since the last clearToolkitCalls(), used as the sign that the
    // window was drawn again.
    size_t redraws() const { return kvs::callsOf<kvs::TmFillRectCall>().size(); }
};

TEST_F(PxServices, SetColourForegroundAndBackground) {
    ASSERT_TRUE(enter(8, 8));
    // Loads the background entry through the full setter, so the copy taken next shows whether
    // pxSetColor touches it. With which at 1 it stores the index and nothing more.
    setPixedBgcolor(g, px, PXT_WHITE);
    const CmapEntry back = px->drawAttr.fillBack;
    pxSetColor(g, px, 1, PXT_GREEN);
    EXPECT_EQ(px->bgColor, PXT_GREEN);
    EXPECT_EQ(std::memcmp(&px->drawAttr.fillBack, &back, sizeof back), 0);  // entry not reloaded
    EXPECT_EQ(pxGetColor(g, px, 1), PXT_GREEN);

    // The source colour follows the foreground only while the pen is the colour eraser, so the
    // same call is made under both pens.
    px->penKind = PX_PEN_PAINT;
    px->sourceColor = PXT_WHITE;
    pxSetColor(g, px, 0, PXT_BLACK);
    EXPECT_EQ(px->fgColor, PXT_BLACK);
    EXPECT_EQ(px->sourceColor, PXT_WHITE);
    px->penKind = PX_PEN_COLOR_ERASE;
    pxSetColor(g, px, 0, PXT_RED);
    EXPECT_EQ(px->fgColor, PXT_RED);
    EXPECT_EQ(px->sourceColor, PXT_RED);
}

TEST_F(PxServices, FillFloodAndTheirConnectivity) {
    ASSERT_TRUE(enter(8, 8));
    // Only bit 0 of the connectivity argument counts: 3 and 5 turn eight-way filling on, 2 and 6
    // turn it off.
    pixedFill(g, px, PXT_GREEN, 3);
    EXPECT_EQ(px->fgColor, PXT_GREEN);
    EXPECT_EQ(pxGetStyleInfo(g, px), 1);
    pxFlood(g, px, -1, 2);
    EXPECT_EQ(px->fgColor, PXT_GREEN);  // -1 keeps the colour
    EXPECT_EQ(pxGetStyleInfo(g, px), 0);
    pxFlood(g, px, PXT_BLACK, 1);
    EXPECT_EQ(px->fgColor, PXT_BLACK);
    EXPECT_EQ(pxGetStyleInfo(g, px), 1);
    EXPECT_EQ(pxSetFoodStyle(g, px, 6), 0);
    EXPECT_EQ(pxGetStyleInfo(g, px), 0);
    EXPECT_EQ(pxSetFoodStyle(g, px, 5), 1);
    EXPECT_EQ(pxGetStyleInfo(g, px), 1);
    EXPECT_EQ(count(PXT_RED), 64);  // no pixel changes here
}

TEST_F(PxServices, ColourErase) {
    ASSERT_TRUE(enter(8, 8));
    // One green pixel among the 64 leaves 63 red, and shows later that the erase spares other
    // colours.
    setPixel(0, 0, PXT_GREEN);
    px->fgColor = PXT_RED;
    px->bgColor = PXT_BLACK;
    // The pen: from and to colours, -1 the foreground and background.
    pxColorErase(g, px, -1, -1, 0);
    // With wholeImage at 0, from falls back to the red foreground and becomes the source, and to
    // falls back to the black background and becomes the drawing colour. The pixels wait for the
    // pen.
    EXPECT_EQ(px->sourceColor, PXT_RED);
    EXPECT_EQ(px->fgColor, PXT_BLACK);
    EXPECT_EQ(count(PXT_RED), 63);
    // A colour past the map's five entries is refused, the image unchanged.
    for (const auto& [from, to] :
         std::vector<std::pair<int, int>>{{5, PXT_BLACK}, {PXT_RED, 5}, {255, 300}}) {
        // Valid indexes are 0 to 4 here, so 5 fails on either side. The modified flag must stay
        // clear as well, since nothing was written.
        pxColorErase(g, px, from, to, 1);
        EXPECT_EQ(count(PXT_RED), 63) << from << " " << to;
        EXPECT_EQ(px->flags & PXF_MODIFIED, 0u);
    }
    // The whole image at once.
    pxColorErase(g, px, PXT_RED, PXT_WHITE, 1);
    EXPECT_EQ(count(PXT_RED), 0);
    EXPECT_EQ(count(PXT_WHITE), 63);
    EXPECT_EQ(count(PXT_GREEN), 1);
    EXPECT_NE(px->flags & PXF_MODIFIED, 0u);
}

TEST_F(PxServices, ColourEraseOfAMonoImageDoesNothing) {
    ASSERT_TRUE(enter(8, 8, false));
    const int fg = px->fgColor, bg = px->bgColor, src = px->sourceColor;
    // isColor fails before either form is reached, so neither the whole-image change nor the pen's
    // colours take effect.
    pxColorErase(g, px, 1, 0, 1);
    pxColorErase(g, px, 1, 0, 0);
    EXPECT_EQ(px->fgColor, fg);
    EXPECT_EQ(px->bgColor, bg);
    EXPECT_EQ(px->sourceColor, src);
    EXPECT_EQ(px->flags & PXF_MODIFIED, 0u);
}

TEST_F(PxServices, ToolStyle) {
    const struct {
        bool color;
        int state, pen, value;
        int wantStyle, wantPen;
    } cases[] = {
        {false, PX_STATE_FREEHAND, PX_PEN_PAINT, 3, 3, PX_PEN_FILL_STYLE},
        {false, PX_STATE_FREEHAND, PX_PEN_FILL_STYLE, 0, 0, PX_PEN_PAINT},
        {false, PX_STATE_FREEHAND, PX_PEN_ERASE, 3, 3, PX_PEN_ERASE},
        {false, PX_STATE_LINE, PX_PEN_PAINT, 3, 3, PX_PEN_PAINT},  // the line tool keeps its pen
        {true, PX_STATE_FREEHAND, PX_PEN_PAINT, 3, -7, PX_PEN_PAINT},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(enter(8, 8, c.color));
        // A value no case passes in, so the colour image's row can show that the style was never
        // written.
        px->fillStyle = -7;
        px->toolState = c.state;
        px->penKind = c.pen;
        pxSetToolStyle(g, px, c.value);
        EXPECT_EQ(px->fillStyle, c.wantStyle) << c.color << c.state << c.pen;
        EXPECT_EQ(px->penKind, c.wantPen) << c.color << c.state << c.pen;
        // The next case enters again with its own kind of image, so the editor is shut down in
        // between.
        PXshutDown(g, px, 0);
    }
}

TEST_F(PxServices, SprayDensityAndModified) {
    ASSERT_TRUE(enter(8, 8));
    // The order of the rows matters: level 4 comes after 1 and must leave 0x94, and level -1 comes
    // after 2 and must leave 0x84.
    const struct {
        int level;
        uint8_t want;
    } cases[] = {{0, 0}, {1, 0x94}, {4, 0x94}, {2, 0x84}, {-1, 0x84}, {3, 0x80}};
    for (const auto& c : cases) {
        pxSetSprayDensity(g, px, c.level);
        EXPECT_EQ(px->sprayDensity, c.want) << c.level;
    }
    for (const uint32_t f :
         {0u, uint32_t{PXF_CELLS_DIRTY}, uint32_t{PXF_MODIFIED}, uint32_t{PXF_CELLS_DIRTY | PXF_MODIFIED}}) {
        // Both bits are cleared before f is put in, so each round tests exactly its own
        // combination. Either bit alone counts as modified.
        px->flags = (px->flags & ~(PXF_CELLS_DIRTY | PXF_MODIFIED)) | f;
        EXPECT_EQ(pxGetModified(g, px), f ? 1 : 0) << f;
    }
    px->flags &= ~PXF_MODIFIED;
    pxUpdate(g, px);
    EXPECT_EQ(pxGetModified(g, px), 1);
    EXPECT_GT(redraws(), 0u);
}

TEST_F(PxServices, ModifyColourOfThePaletteColours) {
    ASSERT_TRUE(enter(8, 8));
    px->paletteAttr.fillFg = PXT_RED;
    px->paletteAttr.fillBg = PXT_GREEN;
    px->fgColor = PXT_RED;
    // Green matches the palette's background, not its foreground, yet the match on either one goes
    // through setPixedColor and so moves the foreground.
    pxModifyColor(g, PXT_GREEN);
    EXPECT_EQ(px->fgColor, PXT_GREEN);  // the background's index is now the drawing colour
    EXPECT_GT(redraws(), 0u);
    kvs::clearToolkitCalls();
    // Black is neither palette colour, so the drawing colour stays and the rescale is skipped.
    pxModifyColor(g, PXT_BLACK);
    EXPECT_EQ(px->fgColor, PXT_GREEN);
    EXPECT_GT(redraws(), 0u);  // the window is redrawn in every case
}

TEST_F(PxServices, ColourByName) {
    ASSERT_TRUE(enter(8, 8));
    pxSetColorAttr(g, px, 0, "Green");
    EXPECT_EQ(px->fgColor, PXT_GREEN);
    EXPECT_EQ(px->paletteAttr.fillFg, PXT_GREEN);
    pxSetColorAttr(g, px, 1, "Black");
    EXPECT_EQ(px->bgColor, PXT_BLACK);
    EXPECT_EQ(px->paletteAttr.fillBg, PXT_BLACK);
    // The palette shows the editor's colours.
    EXPECT_EQ(g->paletteAttr.colors[0], PXT_GREEN);
    EXPECT_EQ(g->paletteAttr.colors[1], PXT_BLACK);
    // A name the map lacks changes nothing (it is never taken as index -1).
    for (const int which : {0, 1}) {
        // The lookup fails before which is looked at, so both values must leave all four fields
        // alone.
        pxSetColorAttr(g, px, which, "Mauve");
        EXPECT_EQ(px->fgColor, PXT_GREEN);
        EXPECT_EQ(px->bgColor, PXT_BLACK);
        EXPECT_EQ(px->paletteAttr.fillFg, PXT_GREEN);
        EXPECT_EQ(px->paletteAttr.fillBg, PXT_BLACK);
    }
    // Red is in the map, so this gets past the lookup and shows that which itself is checked.
    pxSetColorAttr(g, px, 2, "Red");  // other values set nothing
    EXPECT_EQ(px->fgColor, PXT_GREEN);
    EXPECT_EQ(px->bgColor, PXT_BLACK);
}

TEST_F(PxServices, ColourPickOnAMonoImageIsNeverSpentByTheCells) {
    ASSERT_TRUE(enter(16, 16, false));
    px->toolState = PX_STATE_RECTANGLE;
    pxSetColorFromImage(g, px, 1);
    // The pick is a two-bit field starting at bit 1: 2 asks for the background, 1 for the
    // foreground.
    EXPECT_EQ((px->flags & PXF_COLOR_PICK) >> 1, 2u);
    EXPECT_EQ(px->savedToolState, PX_STATE_RECTANGLE);
    // The tool state is parked in savedToolState and zeroed, so the rectangle tool does not act on
    // the click.
    EXPECT_EQ(px->toolState, 0);
    const auto c = kvs::lastCallOf<kvs::KvDirectInfoCodeCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, 23609);
    // A full click, press and release, on the cell at column 2, row 2.
    PXmouseAct(g, px, cx(2), cy(2), 1);
    PXmouseAct(g, px, cx(2), cy(2), 0);
    EXPECT_EQ((px->flags & PXF_COLOR_PICK) >> 1, 2u);  // still armed
    EXPECT_EQ(px->toolState, 0);
    pxSetColorFromImage(g, px, 0);
    // Arming again replaces the field. Without clearing it first, 2 and 1 would combine to 3.
    EXPECT_EQ((px->flags & PXF_COLOR_PICK) >> 1, 1u);
}

// enter() is not called, so the editor has no state at all.
TEST_F(PxServices, NothingWithoutTheState) {
    pxSetColor(g, nullptr, 0, 1);
    pixedFill(g, nullptr, 1, 1);
    pxFlood(g, nullptr, 1, 1);
    pxColorErase(g, nullptr, 0, 1, 1);
    pxSetToolStyle(g, nullptr, 1);
    EXPECT_EQ(pxSetFoodStyle(g, nullptr, 1), 0);
    EXPECT_EQ(pxGetStyleInfo(g, nullptr), 0);
    EXPECT_EQ(pxGetModified(g, nullptr), 0);
    pxSetColorFromImage(g, nullptr, 1);
    pxSetSprayDensity(g, nullptr, 1);
    pxSetColorAttr(g, nullptr, 0, "Red");
    pxPaletAttr(g, nullptr);
    pxUpdate(g, nullptr);
    // pxModifyColor takes the state from gfx rather than as an argument, so gfx must be seen to
    // have none for the next call to test anything.
    ASSERT_EQ(g->pixed, nullptr);
    pxModifyColor(g, 1);
    EXPECT_FALSE(kvs::lastCallOf<kvs::KvDirectInfoCodeCall>());
    EXPECT_EQ(redraws(), 0u);
}

}  // namespace
