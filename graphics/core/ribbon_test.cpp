#include "core/ribbon.h"

#include "core/attr_testing.h"
#include "core/pixedstate.h"
#include "gfx.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"

class Ribbon : public AttrDoc {
protected:
    void SetUp() override {
        AttrDoc::SetUp();
        KvWinDesc desc{};
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &gfx->shell, &desc), 0);
        kvs::clearToolkitCalls();
    }
    // Palette items of the last load: the colour words and the names and icons.
    static kvs::KvLoadPaletteColormapCall palette() {
        const auto c = kvs::lastCallOf<kvs::KvLoadPaletteColormapCall>();
        EXPECT_TRUE(c);
        return c.value_or(kvs::KvLoadPaletteColormapCall{});
    }
    static long word(int i) { return palette().colors.at(i); }
    static std::string name(int i) { return palette().names.at(i); }
    static std::string icon(int i) { return palette().icons.at(i); }
};

TEST_F(Ribbon, TheDefaultMapGivesFortyNineItemsAndFortyEightSwatches) {
    loadColormapIntoRibbon(gfx);
    ASSERT_EQ(palette().count, 49);
    EXPECT_EQ(palette().mapFlag, 1);  // a colour map
    EXPECT_EQ(icon(0), "gp_ncolr");
    EXPECT_EQ(word(0), 0);
    const int black = getColormapEntryByName(gfx, 0, "Black");
    const int white = getColormapEntryByName(gfx, 0, "White");
    const int red = getColormapEntryByName(gfx, 0, "Red");
    EXPECT_EQ(word(black), 0x01000000);
    EXPECT_EQ(word(white), 0x01FFFFFF);
    EXPECT_EQ(word(red), 0x010000FF);
    EXPECT_EQ(icon(red), "gp_color");
    EXPECT_EQ(name(red), color(red));
    EXPECT_EQ(name(48), XLT("Edit Colormap..."));
    EXPECT_EQ(icon(48), "gpudfill");
    EXPECT_EQ(word(48), 0);
    EXPECT_EQ(palette().colors2.at(red), 0x010000FF);  // the second list is the same

    const auto r = kvs::lastCallOf<kvs::KvLoadNewRibbonCall>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 48);
    EXPECT_EQ(kvs::countCalls("KvChangeRibbonColor"), 48u);
    const auto last = kvs::lastCallOf<kvs::KvChangeRibbonColorCall>();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->alpha, 255);
    EXPECT_EQ(last->position, 47);
    // Nothing marked: the ribbon shows the defaults' fill colour.
    EXPECT_EQ(r->current, gfx->newAttr.fillFg);
    EXPECT_EQ(r->caption, color(gfx->newAttr.fillFg));
}

TEST_F(Ribbon, InkSumsCapBeforeTheSubtraction) {
    CmapEntry e{};
    e.cyan = 200;
    e.black = 100;
    EXPECT_EQ(geDisplayColorWord(&e), 0x01000000u + 0 + 155u * 256 + 155u * 65536);
}

TEST_F(Ribbon, TheCurrentColourFollowsTheSelectionAndThePaletteMode) {
    thing* a = onPage(box(RECT, 0, 0, 10, 10), true);
    thing* b = onPage(box(RECT, 0, 0, 10, 10), true);
    a->attr.fillFg = 5;
    b->attr.fillFg = 6;
    loadColormapIntoRibbon(gfx);
    auto r = kvs::lastCallOf<kvs::KvLoadNewRibbonCall>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->current, -1);
    EXPECT_EQ(r->caption, XLT("Undefined"));

    a->attr.lineFillFg = b->attr.lineFillFg = 9;
    kvs::setColorpalMode(2);
    loadColormapIntoRibbon(gfx);
    r = kvs::lastCallOf<kvs::KvLoadNewRibbonCall>();
    EXPECT_EQ(r->current, 9);
    EXPECT_EQ(r->caption, color(9));

    b->attr.fillFg = 5;
    kvs::setColorpalMode(7);  // as mode 0
    loadColormapIntoRibbon(gfx);
    EXPECT_EQ(kvs::lastCallOf<kvs::KvLoadNewRibbonCall>()->current, 5);
}

// Each palette mode shows its own colour of the selection: 0 the fill, 1 the fill's background,
// 2 the line, 3 the line's background, 4 the shadow.
TEST_F(Ribbon, EachPaletteModeShowsItsColourOfTheSelection) {
    thing* t = onPage(box(RECT, 0, 0, 10, 10), true);
    t->attr.fillFg = 5;
    t->attr.fillBg = 6;
    t->attr.lineFillFg = 7;
    t->attr.lineFillBg = 8;
    t->attr.shadowColor = 9;
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        kvs::setColorpalMode(mode);
        loadColormapIntoRibbon(gfx);
        const auto r = kvs::lastCallOf<kvs::KvLoadNewRibbonCall>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->current, 5 + mode);
        EXPECT_EQ(r->caption, color(5 + mode));
    }
}

TEST_F(Ribbon, ThePixelEditorShowsItsImageMap) {
    gfx->modeFlags |= MF_PIXEL_EDIT;
    loadColormapIntoRibbon(gfx);
    auto r = kvs::lastCallOf<kvs::KvLoadNewRibbonCall>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 48);
    EXPECT_EQ(r->pixel, 1);
    EXPECT_EQ(r->current, -1);  // no editor state: no current colour
    EXPECT_EQ(r->caption, XLT("Undefined"));
    EXPECT_EQ(palette().count, 49);

    // The editor's foreground, or its background in the background palette mode.
    PixedState px{};
    px.fgColor = 3;
    px.bgColor = 5;
    gfx->pixed = &px;
    loadColormapIntoRibbon(gfx);
    EXPECT_EQ(kvs::lastCallOf<kvs::KvLoadNewRibbonCall>()->current, 3);
    kvs::setColorpalMode(1);
    loadColormapIntoRibbon(gfx);
    EXPECT_EQ(kvs::lastCallOf<kvs::KvLoadNewRibbonCall>()->current, 5);
    gfx->pixed = nullptr;
}

TEST_F(Ribbon, AWindowWithoutHostPalettesOnlyFeedsTheThinClient) {
    gfx->winDesc.flags |= KV_WF_UNMAPPED;
    loadColormapIntoRibbon(gfx);
    EXPECT_EQ(kvs::countCalls("KvLoadPaletteColormap"), 0u);
    EXPECT_EQ(kvs::countCalls("KvLoadNewRibbon"), 0u);
}

TEST_F(Ribbon, SchemeColoursAndTheirCommandItem) {
    presentation();
    ColorScheme& s = gfx->pages[0].scheme;
    for (int& w : s.slots) w = 1;
    s.color05 = s.color10 = 1;
    s.slots[1] = 5000;  // Color06 names no entry of the map
    int custom[1] = {7};
    s.customColors = custom;
    s.customCount = 1;
    gfx->pages[0].flags |= PAGE_OWN_SCHEME;
    onPage(box(RECT, 0, 0, 10, 10), true)->attr.fillFg = 7;
    loadColormapIntoRibbon(gfx);
    const kvs::KvLoadPaletteColormapCall p = palette();
    const int n = static_cast<int>(p.count) - 1;
    ASSERT_EQ(n, 3);  // black, the colour of no entry, the custom red
    EXPECT_EQ(p.mapFlag, 0);
    EXPECT_EQ(name(n), XLT("Custom..."));
    EXPECT_EQ(word(1), 0x01000000);
    EXPECT_EQ(icon(1), "gp_color");
    EXPECT_EQ(name(2), std::string(XLT2("Short Custom Color Prefix", "Custom")) + "01");
    EXPECT_EQ(word(2), 0x010000FF);
    const auto r = kvs::lastCallOf<kvs::KvLoadNewRibbonCall>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->current, 2);  // the custom red is the selection's colour
    EXPECT_EQ(r->caption, name(2));
    // The colour of no entry shows as no ink at all.
    int swatch = 0;
    for (const auto& c : kvs::callsOf<kvs::KvChangeRibbonColorCall>())
        if (c.position == 1) {
            EXPECT_EQ(c.cyan + c.magenta + c.yellow + c.black, 0);
            ++swatch;
        }
    EXPECT_EQ(swatch, 1);
    // The ribbon asks for a custom slot's colour as the palette does: asking only for the slot's
    // scheme colour would give none, and the custom red would show as black in the ribbon
    // beside a red palette swatch.
    const CmapEntry* red = geCmapEntryAt(gfx, 0, 7);
    int custom2 = 0;
    for (const auto& c : kvs::callsOf<kvs::KvChangeRibbonColorCall>())
        if (c.position == 2) {
            EXPECT_EQ(c.cyan, red->cyan);
            EXPECT_EQ(c.magenta, red->magenta);
            EXPECT_EQ(c.yellow, red->yellow);
            EXPECT_EQ(c.black, red->black);
            EXPECT_GT(c.magenta + c.yellow, 0);
            ++custom2;
        }
    EXPECT_EQ(custom2, 1);
    s.customColors = nullptr;
    s.customCount = 0;
}

TEST_F(Ribbon, UpdateRibbonFollowsOnlyTheHostsMode) {
    kvs::setColorpalMode(3);
    updateRibbon(gfx, 0, 2);
    EXPECT_EQ(gfx->paletteAttr.colorPaletteMode, 0);
    updateRibbon(gfx, 0, 3);
    EXPECT_EQ(gfx->paletteAttr.colorPaletteMode, 3);
    gfx->shell = nullptr;
    updateRibbon(gfx, 0, 4);
    EXPECT_EQ(gfx->paletteAttr.colorPaletteMode, 3);
}
