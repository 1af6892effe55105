#include "edit/palette.h"

#include <gtest/gtest.h>

// Before the X headers, whose macros would clash with its names.
#include "kvs_messages.h"
//
#include "edit/edit_testing.h"

namespace {

struct Palette : EditDoc {
    Attr withWidth(int w) {
        Attr a{};
        a.mask0 = 1u << AW_lineWeight;
        a.lineWeight = w;
        return a;
    }
};

TEST_F(Palette, GreyStepsOfAPercentage) {
    struct {
        int value, pattern;
    } cases[] = {{0, 1},    {62, 1},   {63, 13},  {500, 3}, {562, 3},
                 {563, 22}, {900, 14}, {937, 14}, {938, 5}, {1000, 5}};
    for (auto& c : cases) EXPECT_EQ(ge_percent_ix(gfx, c.value), c.pattern) << c.value;
}

TEST_F(Palette, WordsFromAnAttributeSet) {
    PaletteAttr rec{};
    struct {
        int width, slot;
    } widths[] = {{0, 0}, {1, 1}, {28, 2}, {42, 3}, {56, 4}, {70, 5}};
    for (auto& w : widths) {
        Attr a = withWidth(w.width);
        createPaletAttr(gfx, &rec, &a);
        EXPECT_EQ(rec.settings[2], w.slot) << w.width;
    }
    // A selection of mixed widths has no width: no choice shows, nor for anything else absent.
    Attr mixed{};
    createPaletAttr(gfx, &rec, &mixed);
    EXPECT_EQ(rec.settings[2], -1);
    for (int32_t v : rec.settings) EXPECT_EQ(v, -1);
    for (int32_t v : rec.colors) EXPECT_EQ(v, -1);
    // Fills by style; a value without its style shows nothing.
    struct {
        int style, value, code;
    } fills[] = {{5, 500, 3}, {5, 900, 14}, {0, 7, 7},  {1, 0, 29},
                 {6, 0, 29},  {2, 0, 26},   {3, 0, 27}, {4, 0, 28}};
    for (auto& f : fills) {
        Attr a{};
        a.mask0 = (1u << AW_fillStyle) | (1u << AW_fillIndex);
        a.fillStyle = f.style;
        a.fillIndex = f.value;
        createPaletAttr(gfx, &rec, &a);
        EXPECT_EQ(rec.settings[0], f.code) << f.style << " " << f.value;
    }
    Attr half{};
    half.mask0 = 1u << AW_fillIndex;
    half.fillIndex = 500;
    createPaletAttr(gfx, &rec, &half);
    EXPECT_EQ(rec.settings[0], -1);
}

TEST_F(Palette, PartNamesAreNarrowedToEightBits) {
    static uint16_t wide[] = {0x141, 'b', 'c'};
    gfx->nparts = 3;
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part) * 3));
    gfx->parts[0] = part{nullptr, 3, wide};
    gfx->parts[1] = part{nullptr, 0, wide};
    gfx->parts[2] = part{nullptr, -5, wide};  // a bad length from a document
    paletParts(gfx);
    char** n = gfx->paletteAttr.paletteParts;
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n[0], "Abc");
    EXPECT_STREQ(n[1], "");
    EXPECT_STREQ(n[2], "");
    EXPECT_EQ(n[3], nullptr);
    // Rebuilding frees the old names (the task's memory is counted at the end).
    paletParts(gfx);
    gfx->parts = nullptr;
    gfx->nparts = 0;
}

TEST_F(Palette, TheHostPaletteShowsTheToolAndTheSelection) {
    openWindow();
    setPalette(gfx, 2);
    const kvs::PaletteShown& p = kvs::paletteOf(gfx->shell);
    EXPECT_TRUE(p.set);
    markPrim(gfx, 4, 1);
    EXPECT_EQ(kvs::paletteOf(gfx->shell).rec.tool, 4);
    int tool = 0;
    getCurrentTool(gfx, &tool);
    EXPECT_EQ(tool, 4);
    // Without the host's palette nothing changes and the tool cannot be told.
    kvs::setPaletteFails(true);
    const int calls = kvs::paletteOf(gfx->shell).setCalls;
    setPaletteTool(gfx, 5);
    getCurrentTool(gfx, &tool);
    EXPECT_EQ(tool, -1);
    EXPECT_EQ(kvs::paletteOf(gfx->shell).setCalls, calls);
    EXPECT_EQ(gfx->paletteAttr.schemeWords[1], 4);
}

TEST_F(Palette, AWindowThatIsNotMainNeverTouchesTheHostPalette) {
    openWindow();
    kvs::setIsMain(0);
    kvs::clearToolkitCalls();
    setPalette(gfx, 2);
    setPalette(gfx, 1);
    EXPECT_EQ(kvs::countCalls("TmSetPalette"), 0u);
    EXPECT_EQ(kvs::countCalls("TmGetPalette"), 0u);
}

}  // namespace
