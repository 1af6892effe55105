/*
 * Drives the attribute conversions both ways on a small test document and checks the values that
 * come out. Most tests take the ready-made attribute, change one or two fields, convert it and
 * look at the path attribute; some convert that back to see what survives. Gradients and user
 * fills must be put into the context's tables before an attribute names them by index. The last
 * tests cover packed colours, scaled line widths, font indices and hidden things, which read the
 * context directly.
 */
#include "core/pathattr.h"

#include "core/color_testing.h"
#include "core/fills.h"

class PathAttrs : public ColourDoc {
protected:
    Attr attr() {
        Attr a{};
        a.fillFg = 1;
        a.fillBg = 2;
        a.lineFillFg = 7;
        a.lineFillBg = 12;
        a.shadowColor = 6;
        a.fillIndex = 1;
        a.lineFillIndex = 1;
        a.drawFunction = 3;
        return a;
    }
    // A failed ASSERT returns from this helper only, so the calling test runs on without the
    // gradient.
    void addGradient(int kind) {
        GradDesc d{kind, 11, 22, 33};
        ASSERT_EQ(setGradientInfo(gfx, "", &d), 1);
    }
    // A 16 x 2 fill, with its own map when colour is set.
    void addFill(bool colour) {
        // The table grows by one entry, but the count rises only after the entry is complete. The
        // row size is computed from the entry itself, so its width and colour map are set before
        // the bitmap is allocated. Without colour, the map index stays 0 from the memset, which
        // means no map of its own.
        int n = gfx->nfills;
        gfx->fills = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * (n + 1)));
        UDFill& f = gfx->fills[n];
        std::memset(&f, 0, sizeof f);
        f.height = 2;
        f.width = 16;
        f.name = wide("f", &f.nameLength);
        if (colour) {
            Cmap m{0, nullptr};
            copyCmap(gfx, &gfx->cmaps[0], &m);
            f.cmapIndex = addCmap(gfx, &m);
        }
        f.bitmap = static_cast<uint8_t*>(gloc(gfx, geFillRowBytes(&f) * 2));
        gfx->nfills = n + 1;
    }
};

TEST_F(PathAttrs, PatternZeroIsNoFill) {
    Attr a = attr();
    a.fillIndex = 0;
    PathAttr pa;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    // Pattern numbers count from 1 in the attribute and from 0 in the path attribute: 1 becomes 0,
    // and 0 becomes -1, which clears the visible flag.
    EXPECT_EQ(pa.fillIndex, -1);
    EXPECT_FALSE(pa.pathFlags & PA_FILL_VISIBLE);
    EXPECT_TRUE(pa.pathFlags & PA_LINE_VISIBLE);
    a.fillIndex = 1;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    EXPECT_EQ(pa.fillIndex, 0);
    EXPECT_TRUE(pa.pathFlags & PA_FILL_VISIBLE);
    EXPECT_STREQ(pa.fillFore.name, "Black");
    EXPECT_EQ(pa.fillFore.black, 255);
    EXPECT_STREQ(pa.lineBack.name, "Green");
    EXPECT_STREQ(pa.shadowColor.name, "Grey 50");
    EXPECT_EQ(pa.pathFlags & (PA_RAW_COLORS | 1u | 0x18u), 0u);
}

TEST_F(PathAttrs, GradientsAndBackAgain) {
    for (int kind : {0, 1, 2, 3, 9}) addGradient(kind);
    // The attribute says only style 6 and a table index; the gradient's kind picks the path style.
    // Kinds 0, 1 and 2 give 2, 3 and 4, while 3 and the unknown 9 both give 6.
    const int expected[] = {2, 3, 4, 6, 6};
    for (int i = 0; i < 5; ++i) {
        Attr a = attr();
        a.fillStyle = 6;
        a.fillIndex = i;
        PathAttr pa;
        gsetPathAttrFromAttr(gfx, &a, &pa);
        EXPECT_EQ(pa.fillStyle, expected[i]) << i;
        EXPECT_TRUE(pa.pathFlags & PA_FILL_IS_GRADIENT);
        EXPECT_EQ(pa.fillGradient1, 11);
        EXPECT_EQ(pa.fillGradient2, 22);
        EXPECT_EQ(pa.fillGradient3, 33);
        Attr back = attr();
        // Values no conversion yields, so the checks below pass only if both fields are written.
        // Entries 3 and 4 share style and numbers, so their indices cannot be told apart from
        // those alone.
        back.fillStyle = back.fillIndex = -5;
        gextractAttrFromPathAttr(gfx, &pa, &back);
        EXPECT_EQ(back.fillStyle, 6);
        EXPECT_EQ(back.fillIndex, i);
        EXPECT_EQ(back.fillFg, 1);
        EXPECT_EQ(back.lineFillBg, 12);
        EXPECT_EQ(back.shadowColor, 6);
    }
    Attr a = attr();
    // Entry 1 has kind 1, hence line style 3. The interior keeps its plain pattern, so the two
    // gradient flags must be set independently.
    a.lineFillStyle = 6;
    a.lineFillIndex = 1;
    PathAttr pa;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    EXPECT_EQ(pa.lineFillStyle, 3);
    EXPECT_TRUE(pa.pathFlags & PA_LINE_IS_GRADIENT);
    EXPECT_FALSE(pa.pathFlags & PA_FILL_IS_GRADIENT);
}

TEST_F(PathAttrs, PatternRoundTripAndNewColours) {
    Attr a = attr();
    a.fillIndex = 4;
    PathAttr pa;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    pa.fillBack.cyan = 9;  // a colour the map lacks is added
    pa.fillBack.name = nullptr;
    Attr back = a;
    gextractAttrFromPathAttr(gfx, &pa, &back);
    EXPECT_EQ(back.fillStyle, 0);
    EXPECT_EQ(back.fillIndex, 4);
    // Map 0 starts with 48 entries, 0 to 47, so the new colour lands at 48 and the count becomes
    // 49.
    EXPECT_EQ(back.fillBg, 48);
    EXPECT_EQ(gfx->cmaps[0].count, 49);
}

TEST_F(PathAttrs, UserFills) {
    addFill(false);
    addFill(true);
    Attr a = attr();
    a.fillStyle = 1;
    a.fillIndex = 0;
    PathAttr pa;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    EXPECT_EQ(pa.fillBitmapDepth, 1);
    EXPECT_EQ(pa.fillCmap, nullptr);
    EXPECT_EQ(pa.fillBitmapHeight, 2);
    EXPECT_EQ(pa.fillBitmapWidth, 16);
    // The path attribute borrows the table's bitmap and name pointers; it must not free them or
    // outlive the fill.
    EXPECT_EQ(pa.fillBitmap, gfx->fills[0].bitmap);
    EXPECT_EQ(pa.fillName, gfx->fills[0].name);
    EXPECT_TRUE(pa.pathFlags & PA_FILL_VISIBLE);
    a.fillIndex = 1;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    EXPECT_EQ(pa.fillBitmapDepth, 8);
    EXPECT_EQ(pa.fillCmap, &gfx->cmaps[1]);
}

TEST_F(PathAttrs, IndicesOutsideTheirTablesDrawAsNone) {
    addGradient(1);
    addFill(false);
    for (int style : {1, 6}) {
        // Each table holds one entry, so only index 0 is valid and 1 is the first past the end.
        for (int index : {-1, 1, 500}) {
            Attr a = attr();
            a.fillStyle = style;
            a.fillIndex = index;
            PathAttr pa;
            gsetPathAttrFromAttr(gfx, &a, &pa);
            EXPECT_EQ(pa.fillStyle, 0) << style << " " << index;
            EXPECT_EQ(pa.fillIndex, -1);
            EXPECT_FALSE(pa.pathFlags & (PA_FILL_VISIBLE | PA_FILL_IS_GRADIENT));
            EXPECT_EQ(pa.fillBitmap, nullptr);
        }
    }
    // Built-in pattern numbers run 0..25; any other draws as no pattern.
    for (int index : {-1, 26, INT32_MIN, INT32_MAX}) {
        Attr a = attr();
        a.fillStyle = 0;
        // Subtracting 1 from INT32_MIN would overflow, so the range has to be tested before the
        // number is shifted to count from 0.
        a.fillIndex = index;
        PathAttr pa;
        gsetPathAttrFromAttr(gfx, &a, &pa);
        EXPECT_EQ(pa.fillIndex, -1) << index;
        EXPECT_FALSE(pa.pathFlags & PA_FILL_VISIBLE) << index;
    }
    {
        Attr a = attr();
        a.fillStyle = 3;  // a radial gradient keeps its (unused) index as it is
        a.fillIndex = INT32_MIN;
        PathAttr pa;
        gsetPathAttrFromAttr(gfx, &a, &pa);
        EXPECT_EQ(pa.fillIndex, INT32_MIN);
        EXPECT_TRUE(pa.pathFlags & PA_FILL_VISIBLE);
    }
    for (int color : {-1, 48, 1 << 30}) {
        Attr a = attr();
        a.fillFg = color;
        a.shadowColor = color;
        PathAttr pa;
        gsetPathAttrFromAttr(gfx, &a, &pa);
        EXPECT_EQ(pa.fillFore.transparent, 1u) << color;
        EXPECT_STREQ(pa.fillFore.name, "");
        EXPECT_EQ(pa.shadowColor.transparent, 1u);
        Attr back = a;
        gextractAttrFromPathAttr(gfx, &pa, &back);
        EXPECT_EQ(back.fillFg, 0);  // the transparent entry; nothing added
        EXPECT_EQ(gfx->cmaps[0].count, 48);
    }
    // A fill whose own map is gone reads as one bit a pixel.
    gfx->fills[0].cmapIndex = 7;
    Attr a = attr();
    a.fillStyle = 1;
    a.fillIndex = 0;
    PathAttr pa;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    EXPECT_EQ(pa.fillBitmapDepth, 1);
    EXPECT_EQ(pa.fillCmap, nullptr);
}

TEST_F(PathAttrs, RasterOpsAndRawColours) {
    // Pairs of drawFunction and expected rasterOp: 0, 3, 6 and 15 pass through, while 7 and -2
    // fall back to 3.
    const int cases[][2] = {{0, 0}, {6, 6}, {15, 15}, {7, 3}, {3, 3}, {-2, 3}};
    for (auto& c : cases) {
        Attr a = attr();
        a.drawFunction = c[0];
        PathAttr pa;
        gsetPathAttrFromAttr(gfx, &a, &pa);
        EXPECT_EQ(pa.rasterOp, c[1]) << c[0];
    }
    Attr a = attr();
    a.fillFg = 0;  // transparent
    gfx->optionFlags |= OF_TEXT_OUTLINE;
    PathAttr pa;
    gsetPathAttrFromAttr(gfx, &a, &pa);
    // Outline mode overrides even the transparent entry, and colour 7 packs as plain black here
    // although it gives 0x00FFFF00 otherwise.
    EXPECT_EQ(pa.fillFore.transparent, 0u);
    EXPECT_EQ(pa.pathFlags & PA_RAW_COLORS, PA_RAW_COLORS);
    EXPECT_EQ(packedCMYK(gfx, 7, 0), 255u);
}

TEST_F(PathAttrs, PackedCmyk) {
    EXPECT_EQ(packedCMYK(gfx, 7, 0), 0x00FFFF00u);
    EXPECT_EQ(packedCMYK(gfx, 1, 0), 255u);
    // Read by bytes: cyan 30, magenta 100, yellow 220, black 30.
    EXPECT_EQ(packedCMYK(gfx, 39, 0), 0x1E64DC1Eu);
    EXPECT_EQ(packedCMYK(gfx, 48, 0), 255u);
    EXPECT_EQ(packedCMYK(gfx, -1, 0), 255u);
    EXPECT_EQ(packedCMYK(gfx, 7, 1), 255u);
}

TEST_F(PathAttrs, LineWidthAtZoom) {
    struct Case {
        // The scaled results equal (width - 1) * zoom / 1000 rounded down: width 10 at zoom 500
        // gives 9 * 500 / 1000 = 4, and width 2 gives 0. Widths 0 and 1, and any width here at
        // zoom 1000, come back unchanged.
        int zoom, width, expected;
    } cases[] = {{2000, 2, 2}, {500, 10, 4}, {1000, 10, 10},          {500, 1, 1},
                 {3000, 0, 0}, {500, 2, 0},  {10000, 200000, 1999990}};
    for (const Case& c : cases) {
        gfx->zoomX = c.zoom;
        EXPECT_EQ(rez_line(gfx, c.width), c.expected) << c.zoom << " " << c.width;
    }
}

TEST_F(PathAttrs, FontIndices) {
    EXPECT_EQ(GetFontIndex(gfx, "Times"), 0);
    EXPECT_EQ(GetFontIndex(gfx, "Helvetica"), 1);
    EXPECT_EQ(GetFontIndex(gfx, "Times"), 0);
    // Names are matched by exact case, so this is a third font, while the repeated "Times" added
    // nothing.
    EXPECT_EQ(GetFontIndex(gfx, "times"), 2);
    EXPECT_EQ(gfx->nfonts, 3);
}

TEST_F(PathAttrs, HiddenThings) {
    // A page with two layers, the second hidden, and a paint list with a placeholder.
    gfx->pages = static_cast<page*>(std::calloc(1, sizeof(page)));
    gfx->pageCount = 1;
    layer layers[2] = {{0, 0, nullptr}, {LAYER_HIDDEN, 0, nullptr}};
    gfx->pages[0].layers = layers;
    gfx->pages[0].nlayers = 2;
    thing text{}, holder{}, root{}, loose{};
    text.flags = TEMPLATETEXT;
    holder.type = PLACEHOLDER;
    holder.flags = HIDDEN;
    PlaceholderData pd{};
    // The text is not hidden itself and is not in the paint list; it is reached only as the
    // placeholder's content, which is how its holder is found.
    pd.content = &text;
    holder.data = &pd;
    thing* items[] = {&loose, &holder};
    GroupData gd{2, 0, items};
    root.type = GROUP;
    root.data = &gd;
    gfx->rootGroup = &root;

    EXPECT_EQ(tHidden(gfx, nullptr), 0);
    EXPECT_EQ(tHidden(gfx, &text), 1);  // its placeholder is hidden
    EXPECT_EQ(tGetTextTemplate(gfx, &text), &holder);
    EXPECT_EQ(tGetTextTemplate(gfx, &loose), nullptr);
    loose.layer = 1;
    EXPECT_EQ(tHidden(gfx, &loose), 1);
    loose.layer = 2;  // not a layer of the page: visible
    EXPECT_EQ(tHidden(gfx, &loose), 0);
    loose.layer = -3;
    EXPECT_EQ(tHidden(gfx, &loose), 0);
    loose.layer = 0;
    EXPECT_EQ(tHidden(gfx, &loose), 0);
    loose.flags = HIDDEN;
    EXPECT_EQ(tHidden(gfx, &loose), 1);
    // Only the page array is on the heap. The layers and things are locals, so the context must
    // drop its pointers to them before the test returns.
    std::free(gfx->pages);
    gfx->pages = nullptr;
    gfx->rootGroup = nullptr;
}
