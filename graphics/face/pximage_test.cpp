#include "pixel/pximage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/copy.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "face/export.h"
#include "msgids.h"
#include "pixel/pxtools.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

struct PxImage : PixelView {
    Cmap* map() const { return pxImageCmap(g, px); }
    std::vector<uint8_t> pixels() const {
        return std::vector<uint8_t>(data()->pixels, data()->pixels + data()->height * data()->rowbytes);
    }
    std::vector<uint8_t> mask() const {
        return std::vector<uint8_t>(data()->mask, data()->mask + data()->height * data()->maskrowbytes);
    }
    bool opaqueAt(int x, int y) const {
        return data()->mask[y * data()->maskrowbytes + x / 8] & (0x80 >> (x % 8));
    }
    CmapEntry entry(int i) const { return map()->entries[i]; }
    void setEntry(int i, int c, int m, int y, int k, bool clear = false) {
        CmapEntry& e = map()->entries[i];
        e.cyan = static_cast<uint8_t>(c);
        e.magenta = static_cast<uint8_t>(m);
        e.yellow = static_cast<uint8_t>(y);
        e.black = static_cast<uint8_t>(k);
        e.transparent = clear ? 1 : 0;
    }
    static std::vector<int> inks(const CmapEntry& e) { return {e.cyan, e.magenta, e.yellow, e.black}; }
};

// The nearest colour folds the black into the inks: the first exact match wins, and among equal
// distances the last; transparent entries are never chosen.
TEST_F(PxImage, NearestColour) {
    ASSERT_TRUE(enter(4, 4));
    Cmap m{0, nullptr};
    const int i = addCmap(g, &m);
    for (const char* n : {"a", "b", "c", "d"}) loadCmapEntry(g, i, n, 0, 0, 0, 0, 0, 0);
    Cmap* map = &g->cmaps[i];
    const auto set = [&](int e, int c, int mg, int y, int k, bool clear = false) {
        map->entries[e].cyan = static_cast<uint8_t>(c);
        map->entries[e].magenta = static_cast<uint8_t>(mg);
        map->entries[e].yellow = static_cast<uint8_t>(y);
        map->entries[e].black = static_cast<uint8_t>(k);
        map->entries[e].transparent = clear;
    };
    set(0, 10, 10, 10, 0, true);  // transparent: never chosen, even when exact
    set(1, 100, 100, 100, 0);
    set(2, 0, 0, 0, 100);  // the same colour folded
    set(3, 255, 100, 100, 0);
    EXPECT_EQ(find_nearest_pixel(g, px, 10, 10, 10, 0, map), 2);     // nearest of 1 and 2: the last
    EXPECT_EQ(find_nearest_pixel(g, px, 100, 100, 100, 0, map), 1);  // equal to 1 and 2: the first
    EXPECT_EQ(find_nearest_pixel(g, px, 200, 0, 0, 100, map), 3);    // folds to entry 3 exactly
    for (int e = 0; e < 4; ++e) map->entries[e].transparent = 1;
    EXPECT_EQ(find_nearest_pixel(g, px, 1, 2, 3, 4, map), 0);
    const Cmap empty{0, nullptr};
    EXPECT_EQ(find_nearest_pixel(g, px, 1, 2, 3, 4, &empty), 0);
    // A pixel index past the map stands for entry 0; an empty map has no entry.
    EXPECT_EQ(pxEntryOf(map, 200), &map->entries[0]);
    EXPECT_EQ(pxEntryOf(&empty, 0), nullptr);
}

// The colour shift scales its amounts by 0.255 in single precision and recomputes the black;
// amounts beyond -1000..1000 are held to it.
TEST_F(PxImage, ColourShift) {
    ASSERT_TRUE(enter(4, 4));
    struct Case {
        int s1, s2, s3;
        std::vector<int> before, after;
    };
    const Case cases[] = {
        {1000, 0, 0, {255, 0, 0, 0}, {1, 0, 0, 0}},
        {3, 3, 3, {100, 100, 100, 0}, {50, 50, 50, 50}},
        {100, 4, 3, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 25, 1, 0: brighter than white stays white
        {-1000, -1000, -1000, {0, 0, 0, 0}, {127, 127, 127, 127}},
        {-9000, -1000, -1000, {0, 0, 0, 0}, {127, 127, 127, 127}},  // held to -1000
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.s1) + " " + std::to_string(k.s2) + " " + std::to_string(k.s3));
        setEntry(PXT_RED, k.before[0], k.before[1], k.before[2], k.before[3]);
        setEntry(PXT_CLEAR, 7, 7, 7, 7, true);
        colorShift(g, px, k.s1, k.s2, k.s3);
        EXPECT_EQ(inks(entry(PXT_RED)), k.after);
        EXPECT_EQ(inks(entry(PXT_CLEAR)), (std::vector<int>{7, 7, 7, 7}));  // transparent: kept
        EXPECT_EQ(px->undoKind, PX_UNDO_CMAP);
    }
    // Its undo swaps the map back, and again forward.
    setEntry(PXT_RED, 255, 0, 0, 0);
    colorShift(g, px, 1000, 0, 0);
    pixedUndo(g);
    EXPECT_EQ(inks(entry(PXT_RED)), (std::vector<int>{255, 0, 0, 0}));
    pixedUndo(g);
    EXPECT_EQ(inks(entry(PXT_RED)), (std::vector<int>{1, 0, 0, 0}));
}

// Invert: white becomes C = M = Y = 128, K 127 and black white; a mono image has every byte
// complemented, the bits past the width too.
TEST_F(PxImage, Invert) {
    ASSERT_TRUE(enter(4, 4));
    invertImage(g);
    EXPECT_EQ(inks(entry(PXT_WHITE)), (std::vector<int>{128, 128, 128, 127}));
    EXPECT_EQ(inks(entry(PXT_BLACK)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(px->undoKind, PX_UNDO_CMAP);
    PXshutDown(g, px, 0);
    ASSERT_TRUE(enter(5, 3, false));
    data()->pixels[0] = 0x88;
    const std::vector<uint8_t> before = pixels();
    inCells(g, px);
    invertImage(g);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pixels()[i], static_cast<uint8_t>(~before[i])) << i;
    EXPECT_EQ(px->undoKind, PX_UNDO_IMAGE);
    pixedUndo(g);
    EXPECT_EQ(pixels(), before);
}

// Replacing a colour sets the mask from the new colour only when either is transparent.
TEST_F(PxImage, ReplaceColour) {
    struct Case {
        int a, b;
        bool maskedBefore, opaqueAfter;
    };
    for (const Case k : {Case{PXT_CLEAR, PXT_GREEN, true, true}, Case{PXT_CLEAR, PXT_CLEAR, false, false},
                         Case{PXT_RED, PXT_GREEN, true, false}, Case{PXT_RED, PXT_CLEAR, false, false}}) {
        SCOPED_TRACE(k.a * 10 + k.b);
        if (g->pixed) PXshutDown(g, g->pixed, 0);
        ASSERT_TRUE(enter(6, 3));
        setPixel(2, 1, k.a, !k.maskedBefore);
        setPixel(3, 1, PXT_BLACK);
        inCells(g, px);
        changeColorAtoB(g, px, k.a, k.b);
        EXPECT_EQ(data()->pixels[data()->rowbytes + 2], k.b);
        EXPECT_EQ(opaqueAt(2, 1), k.opaqueAfter);
        EXPECT_EQ(data()->pixels[data()->rowbytes + 3], PXT_BLACK);
        EXPECT_TRUE(opaqueAt(3, 1));
        EXPECT_EQ(px->undoKind, PX_UNDO_IMAGE);
    }
    // A mono image's pixels are bits: read as bytes of colour indices the rows would be walked
    // past their ends, so its pixels stay as they are.
    PXshutDown(g, g->pixed, 0);
    ASSERT_TRUE(enter(20, 3, false));
    for (int i = 0; i < data()->height * data()->rowbytes; ++i) data()->pixels[i] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> bits = pixels();
    changeColorAtoB(g, px, 1, 0);
    EXPECT_EQ(pixels(), bits);
    EXPECT_EQ(px->undoKind, PX_UNDO_IMAGE);
}

// Mono to colour and back gives the starting bits; between, paper is transparent index 0 and
// ink opaque index 1. Undoing each conversion gives back the other form.
TEST_F(PxImage, ConversionBothWaysAndItsUndo) {
    ASSERT_TRUE(enter(10, 3, false));
    for (int i = 0; i < data()->height * data()->rowbytes; ++i)
        data()->pixels[i] = static_cast<uint8_t>(i * 37 + 5);
    for (int y = 0; y < 3; ++y)
        data()->pixels[y * data()->rowbytes + 1] &= 0xc0;  // bits past the width clear
    const std::vector<uint8_t> mono = pixels();
    const int monoRowBytes = data()->rowbytes;
    inCells(g, px);
    ConvertImageType(g);
    ASSERT_TRUE(px->flags & PXF_COLOR);
    EXPECT_EQ(data()->depth, 8);
    EXPECT_GT(data()->cmap, 0);
    EXPECT_EQ(data()->maskrowbytes, monoRowBytes);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool ink = mono[y * monoRowBytes + x / 8] & (0x80 >> (x % 8));
            EXPECT_EQ(data()->pixels[y * data()->rowbytes + x], ink ? 1 : 0) << x << "," << y;
            EXPECT_EQ(opaqueAt(x, y), ink) << x << "," << y;
        }
    EXPECT_EQ(px->undoKind, PX_UNDO_TYPE);
    const std::vector<uint8_t> color = pixels();

    // Undo: the mask bits are the mono image again; a second undo redoes.
    pixedUndo(g);
    EXPECT_FALSE(px->flags & PXF_COLOR);
    EXPECT_EQ(data()->cmap, 0);
    EXPECT_EQ(pixels(), mono);
    pixedUndo(g);
    EXPECT_TRUE(px->flags & PXF_COLOR);
    EXPECT_EQ(pixels(), color);

    // And back to mono: the starting bits.
    ASSERT_GE(map()->count, 2);
    setEntry(1, 1, 2, 3, 4);
    const int entries = map()->count;
    ConvertImageType(g);
    EXPECT_FALSE(px->flags & PXF_COLOR);
    EXPECT_EQ(pixels(), mono);
    EXPECT_EQ(data()->maskrowbytes, 0);
    // The parked colour pixels are no mask to anything that copies or draws the image.
    thing* copy = tCopy(g, img, 1, 0, 1, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(tData<ImageData>(copy)->mask, nullptr);
    disposeThing(g, copy, 1);
    PXdrawWindow(g, 0);
    kvs::setConverterExports(GEGetExportTable());
    const std::string text = convertedText(g);
    kvs::setConverterExports(nullptr);
    EXPECT_NE(text.find("pixels "), std::string::npos);
    EXPECT_EQ(text.find("mask "), std::string::npos) << "a saved mask of no row bytes";
    // Undoing colour to mono gives the colour pixels and the saved entries under a new index.
    const int before = g->ncmaps;
    pixedUndo(g);
    EXPECT_TRUE(px->flags & PXF_COLOR);
    EXPECT_EQ(pixels(), color);
    EXPECT_EQ(data()->cmap, before);
    EXPECT_EQ(map()->count, entries);
    EXPECT_EQ(inks(entry(1)), (std::vector<int>{1, 2, 3, 4}));
}

// A colour image without a mask plane is opaque everywhere, so its mono image is all ink. The
// text's exchange of planes would give the mono image the missing mask: no pixels at all.
TEST_F(PxImage, AnUnmaskedColourImageTurnsMonoAllInk) {
    ASSERT_TRUE(enter(10, 3));
    gfree(g, data()->mask);
    data()->mask = nullptr;
    inCells(g, px);
    const std::vector<uint8_t> color = pixels();
    ConvertImageType(g);
    ASSERT_FALSE(px->flags & PXF_COLOR);
    ASSERT_TRUE(data()->pixels);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(data()->pixels[y * data()->rowbytes + x / 8] & (0x80 >> (x % 8))) << x << "," << y;
    pixedUndo(g);
    EXPECT_TRUE(px->flags & PXF_COLOR);
    EXPECT_EQ(pixels(), color);
}

// The edge filter turns a uniform image into the background but for the edge columns of its
// inner rows; softening a 2 x 2 image gives all four the nearest colour of their average; both
// leave an image of one row or column alone.
TEST_F(PxImage, Filters) {
    ASSERT_TRUE(enter(5, 4));
    px->bgColor = PXT_GREEN;
    PXfindEdge(g);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool kept = (x == 0 || x == 4) && y > 0 && y < 3;
            EXPECT_EQ(data()->pixels[y * data()->rowbytes + x], kept ? PXT_RED : PXT_GREEN) << x << "," << y;
        }
    EXPECT_EQ(px->undoKind, PX_UNDO_IMAGE);
    pixedUndo(g);
    EXPECT_EQ(data()->pixels[data()->rowbytes + 2], PXT_RED);

    PXshutDown(g, px, 0);
    ASSERT_TRUE(enter(2, 2, true, PXT_WHITE));
    setPixel(1, 1, PXT_BLACK);
    setEntry(PXT_GREEN, 0, 0, 0, 64);  // the average of three whites and a black
    inCells(g, px);
    softenImage(g, px);
    for (int i : {0, 1}) {
        EXPECT_EQ(data()->pixels[i], PXT_GREEN);
        EXPECT_EQ(data()->pixels[data()->rowbytes + i], PXT_GREEN);
    }
    EXPECT_TRUE(opaqueAt(1, 1));

    PXshutDown(g, px, 0);
    ASSERT_TRUE(enter(1, 6));
    const std::vector<uint8_t> before = pixels();
    softenImage(g, px);
    PXfindEdge(g);
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(px->undoKind, PX_UNDO_NONE);
}

// The mask follows an edited map; pen colours from attributes reach a mono image's own colours.
TEST_F(PxImage, MaskRefreshAndPenColours) {
    ASSERT_TRUE(enter(4, 2));
    setPixel(1, 0, PXT_GREEN);
    inCells(g, px);
    map()->entries[PXT_GREEN].transparent = 1;
    data()->pixels[data()->rowbytes] = 200;  // past the map: entry 0, opaque
    pxupdate_for_cmap_edit(g, px);
    EXPECT_FALSE(opaqueAt(1, 0));
    EXPECT_TRUE(opaqueAt(0, 0));
    EXPECT_TRUE(opaqueAt(0, 1));
    EXPECT_TRUE(px->flags & PXF_MODIFIED);

    PXshutDown(g, px, 0);
    ASSERT_TRUE(enter(8, 2, false));
    px->undoKind = PX_UNDO_IMAGE;
    modifyColor(g, px, 1, 5, 1, 6);
    EXPECT_EQ(img->attr.fillFg, 5);
    EXPECT_EQ(img->attr.fillBg, 6);
    EXPECT_EQ(px->paletteAttr.fillFg, 5);
    EXPECT_EQ(px->undoKind, PX_UNDO_NONE);
    EXPECT_TRUE(px->flags & PXF_MODIFIED);
}

// Cell undo swaps the cells with their copy and marks them dirty, so the next write-back takes
// the restored cells; kinds 2 and 4 do nothing while the image is unmodified; an undo while a
// region is dragged returns to the selection tool.
TEST_F(PxImage, UndoKinds) {
    ASSERT_TRUE(enter(4, 4));
    const int cur = px->curCells & 1;
    const uint8_t before = px->pixCells[cur][0];
    px->pixCells[cur][0] = PXT_GREEN;  // a cell edit, written back
    px->flags |= PXF_CELLS_DIRTY;
    px->undoKind = PX_UNDO_CELLS;
    outCells(g, px);
    ASSERT_EQ(data()->pixels[0], PXT_GREEN);
    pixedUndo(g);
    EXPECT_EQ(px->pixCells[px->curCells & 1][0], before);
    EXPECT_TRUE(px->flags & PXF_CELLS_DIRTY);
    outCells(g, px);
    EXPECT_EQ(data()->pixels[0], before);
    EXPECT_EQ(pxundoCode(g, px), PX_UNDO_CELLS);

    for (int kind : {PX_UNDO_IMAGE, PX_UNDO_TYPE}) {
        px->undoKind = kind;
        px->flags &= ~PXF_MODIFIED;
        const std::vector<uint8_t> now = pixels();
        const bool color = px->flags & PXF_COLOR;
        pixedUndo(g);
        EXPECT_EQ(pixels(), now) << kind;
        EXPECT_EQ((px->flags & PXF_COLOR) != 0, color) << kind;
    }
    px->undoKind = PX_UNDO_NONE;
    px->toolState = PX_STATE_REGION_DRAGGED;
    px->floatW = px->floatH = 1;
    px->floatPixels = static_cast<uint8_t*>(gloc(g, 1));
    px->floatMask = static_cast<uint8_t*>(gloc(g, 1));
    pixedUndo(g);
    EXPECT_EQ(px->floatPixels, nullptr);  // the floating region was dropped first
    EXPECT_EQ(px->toolState, PX_STATE_REGION_SELECT);
    EXPECT_EQ(g->paletteAttr.schemeWords[1], PX_SELECTION_TOOL);
}

}  // namespace
