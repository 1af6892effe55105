// The pixel editor's builtins on a real editor: what each passes on, the queries, the toggle,
// and that outside the editor they leave everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "kv/data.h"
#include "kvs_calls.h"
#include "msgids.h"
#include "pixel/pxdraw_testing.h"
#include "pixel/pxpen.h"

namespace {

using Handler = char* (*)(GFX*, DataPtr, DataPtr*);

struct PixelBuiltins : PixelView {
    DataPtr result = nullptr;
    void TearDown() override {
        KvFreeData(result);
        PixelView::TearDown();
    }
    // Runs a handler on arg (freed); none of them has an error text.
    void run(Handler h, DataPtr arg = nullptr) {
        KvFreeData(result);
        result = nullptr;
        EXPECT_EQ(h(g, arg, &result), nullptr);
        KvFreeData(arg);
    }
    static DataPtr ints(std::initializer_list<long> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (long n : v) a = KvAddIntToArray(a, i++, n);
        return a;
    }
    static DataPtr text(const std::string& s) { return KvAddStrToArray(KvMakeArray(0), 0, s.c_str()); }
    std::vector<long> resultInts() const {
        std::vector<long> v;
        for (long i = 0; result && i < KvArraySize(result); ++i) v.push_back(KvIntFromArray(result, i));
        return v;
    }
    std::vector<uint8_t> pixels() const {
        const ImageData* d = data();
        return {d->pixels, d->pixels + d->height * d->rowbytes};
    }
    // The colour map's bytes, entry by entry.
    std::vector<std::vector<uint8_t>> colours() const {
        const Cmap& m = g->cmaps[colorMap];
        std::vector<std::vector<uint8_t>> v;
        for (int i = 0; i < m.count; ++i) {
            const auto* b = reinterpret_cast<const uint8_t*>(&m.entries[i]);
            v.emplace_back(b, b + sizeof(CmapEntry));
        }
        return v;
    }
    // Each entry's red, green and blue, as the colour map's ink folds its black in.
    std::vector<std::array<int, 3>> rgbs() const {
        const Cmap& m = g->cmaps[colorMap];
        std::vector<std::array<int, 3>> v;
        const auto ink = [](int c, int k) { return 255 - std::min(255, c + k); };
        for (int i = 0; i < m.count; ++i) {
            const CmapEntry& e = m.entries[i];
            v.push_back({ink(e.cyan, e.black), ink(e.magenta, e.black), ink(e.yellow, e.black)});
        }
        return v;
    }
    static size_t pokes(long code) {
        size_t n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>()) n += c.code == code;
        return n;
    }
};

// Outside the editor every builtin but the toggle is ignored: no result, no change to the image,
// its colours, the editor's colours, styles or brush, and no dialog told.
TEST_F(PixelBuiltins, OutsideTheEditorNothingChanges) {
    ASSERT_TRUE(enter(8, 8));
    const auto before = pixels();
    const auto map = colours();
    const int fg = px->fgColor, bg = px->bgColor, style = pxGetStyleInfo(g, px);
    const int brushW = px->brushWidth, density = px->sprayDensity;
    const uint32_t flags = px->flags;
    g->modeFlags &= ~MF_PIXEL_EDIT;
    kvs::clearToolkitCalls();
    struct Case {
        Handler h;
        DataPtr arg;
    };
    const std::vector<Case> cases = {
        {grSetPixColor, ints({PXT_GREEN, 1})},
        {grPxFlood, ints({1, PXT_GREEN})},
        {grPxColorErase, ints({PXT_RED, PXT_GREEN, 1})},
        {grPxFill, ints({1, PXT_GREEN})},
        {grPxRestart, nullptr},
        {grPxSoften, nullptr},
        {grPxColorShift, ints({500, 500, 500})},
        {grPxSetTool, text("13")},
        {grPxSetToolStyle, ints({1})},
        {grPxInvertImage, nullptr},
        {grPxFloodStyle, ints({1})},
        {grPxgetpxinfo, nullptr},
        {grPxSetcolorfromimage, ints({1})},
        {grPxFindedges, nullptr},
        {grPxpenDensity, ints({3})},
        {grPxmodified, nullptr},
    };
    for (const Case& c : cases) {
        run(c.h, c.arg);
        EXPECT_EQ(result, nullptr);
    }
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(colours(), map);
    EXPECT_EQ(px->fgColor, fg);
    EXPECT_EQ(px->bgColor, bg);
    EXPECT_EQ(pxGetStyleInfo(g, px), style);
    EXPECT_EQ(px->brushWidth, brushW);
    EXPECT_EQ(px->sprayDensity, density);
    EXPECT_EQ(px->flags, flags);
    EXPECT_EQ(pokes(POKE_PIXED_RESTARTED), 0u);
}

// Fill and flood take their flag first and their colour second; the colours and the flood style
// come back in the info query.
TEST_F(PixelBuiltins, ColoursFillFloodAndTheInfoQuery) {
    ASSERT_TRUE(enter(8, 8));
    run(grSetPixColor, ints({PXT_BLACK}));  // flag off: the foreground
    run(grSetPixColor, ints({PXT_WHITE, 1}));
    run(grPxgetpxinfo);
    EXPECT_EQ(resultInts(), (std::vector<long>{PXT_BLACK, PXT_WHITE, 0}));

    run(grPxFill, ints({1, PXT_GREEN}));
    run(grPxgetpxinfo);
    EXPECT_EQ(resultInts(), (std::vector<long>{PXT_GREEN, PXT_WHITE, 1}));
    run(grPxFill);  // no elements: colour -1, the flag off
    run(grPxgetpxinfo);
    EXPECT_EQ(resultInts()[2], 0);

    run(grPxFill, ints({0, PXT_GREEN}));
    run(grPxFlood, ints({1}));  // no colour given keeps the colour
    run(grPxgetpxinfo);
    EXPECT_EQ(resultInts(), (std::vector<long>{PXT_GREEN, PXT_WHITE, 1}));
    run(grPxFloodStyle, ints({0}));
    run(grPxgetpxinfo);
    EXPECT_EQ(resultInts()[2], 0);
}

// Colour erase over the whole image changes colour a into b; the modified query follows.
TEST_F(PixelBuiltins, ColourEraseAndTheModifiedQuery) {
    ASSERT_TRUE(enter(4, 4));
    run(grPxmodified);
    EXPECT_EQ(resultInts(), (std::vector<long>{0}));
    run(grPxColorErase, ints({PXT_RED, PXT_GREEN, 1}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(data()->pixels[y * data()->rowbytes + x], PXT_GREEN);
    run(grPxmodified);
    EXPECT_EQ(resultInts(), (std::vector<long>{1}));
}

// A colour shift without its three amounts shifts no colour; inversion inverts them.
TEST_F(PixelBuiltins, ColourShiftAndInversion) {
    ASSERT_TRUE(enter(4, 4));
    const auto before = rgbs();
    run(grPxColorShift);
    EXPECT_EQ(rgbs(), before);
    run(grPxColorShift, ints({100}));
    EXPECT_NE(rgbs()[PXT_BLACK], before[PXT_BLACK]);

    const auto shifted = rgbs();
    run(grPxInvertImage);
    for (int i : {PXT_WHITE, PXT_BLACK, PXT_RED, PXT_GREEN})
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rgbs()[i][c], 255 - shifted[i][c]) << i;
}

// A text of letters and digits picks a built-in brush; any other character makes it a brush
// file's path; no text keeps the brush.
TEST_F(PixelBuiltins, ToolTextsPickBrushesOrBrushFiles) {
    ASSERT_TRUE(enter(16, 16));
    run(grPxSetTool, text("13"));
    const std::vector<uint8_t> thirteen(px->brush, px->brush + px->brushHeight);
    EXPECT_EQ(px->brushWidth, 8);

    const std::string path = ::testing::TempDir() + "tool_brush.pbm";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("P4\n5 3\n", f);
    std::fputc(0x88, f);
    std::fputc(0x50, f);
    std::fputc(0x20, f);
    std::fclose(f);
    run(grPxSetTool, text(path));
    EXPECT_EQ(px->brushWidth, 5);
    EXPECT_EQ(px->brushHeight, 3);

    run(grPxSetTool);
    EXPECT_EQ(px->brushWidth, 5);
    run(grPxSetTool, text("13"));
    EXPECT_EQ(std::vector<uint8_t>(px->brush, px->brush + px->brushHeight), thirteen);
    std::remove(path.c_str());
}

TEST_F(PixelBuiltins, StylesDensityColourPickAndRestart) {
    ASSERT_TRUE(enter(8, 8));
    run(grPxpenDensity, ints({4}));
    const int density = px->sprayDensity;
    run(grPxpenDensity);  // -1: the editor's own choice, whatever it keeps
    run(grPxpenDensity, ints({4}));
    EXPECT_EQ(px->sprayDensity, density);

    run(grPxSetcolorfromimage, ints({1}));
    EXPECT_NE(px->flags & PXF_COLOR_PICK, 0u);

    kvs::clearToolkitCalls();
    run(grPxRestart);
    EXPECT_EQ(pokes(POKE_PIXED_RESTARTED), 1u);
}

// On a colour display the toggle flips the colour-pixel option, twice leaving it as it was; on
// any other display it clears it each time. It works outside the editor too.
TEST_F(PixelBuiltins, ColourPixelToggle) {
    makeContext();
    const uint32_t start = g->optionFlags & OF_COLOR_PIXELS;
    kvs::setAmIColor(1);
    run(grToggleColorPix);
    EXPECT_NE(g->optionFlags & OF_COLOR_PIXELS, start);
    run(grToggleColorPix);
    EXPECT_EQ(g->optionFlags & OF_COLOR_PIXELS, start);
    kvs::setAmIColor(0);
    for (int i = 0; i < 2; ++i) {
        run(grToggleColorPix);
        EXPECT_EQ(g->optionFlags & OF_COLOR_PIXELS, 0u);
    }
    kvs::setAmIColor(1);
}

}  // namespace
