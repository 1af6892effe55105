#include <cstring>

#include "commands/undo_testing.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/fills.h"
#include "core/memory.h"
#include "kvs_toolkit.h"
#include "pages/layers.h"
#include "pages/pagerecord.h"
#include "pages/pages.h"

namespace {

struct UndoPages : UndoDoc {
    layer named(uint16_t c, uint32_t flags = 0) {
        auto* name = static_cast<uint16_t*>(gloc(gfx, 2 * sizeof(uint16_t)));
        name[0] = c;
        name[1] = 0;
        return layer{flags, 1, name};
    }
    void layers(std::initializer_list<uint16_t> names) {
        ::page& p = gfx->pages[0];
        p.nlayers = static_cast<int32_t>(names.size());
        p.layers = static_cast<layer*>(gloc(gfx, sizeof(layer) * names.size()));
        int i = 0;
        for (uint16_t c : names) p.layers[i++] = named(c);
    }
    std::string layerNames() {
        std::string s;
        for (int i = 0; i < gfx->pages[0].nlayers; ++i)
            s += static_cast<char>(gfx->pages[0].layers[i].name[0]);
        return s;
    }
    // Pages told apart by their transition word.
    void pages(int n) {
        for (int i = 1; i < n; ++i) gInsertPage(gfx, i - 1, 0, 0);
        for (int i = 0; i < n; ++i) gfx->pages[i].transEffect = i + 1;
    }
    std::vector<int> pageMarks() {
        std::vector<int> v;
        for (int i = 0; i < gfx->pageCount; ++i) v.push_back(gfx->pages[i].transEffect);
        return v;
    }
};

TEST_F(UndoPages, ADeletedLayerComesBackWithTheLayersOfTheThingsAboveIt) {
    layers({'a', 'b', 'c'});
    thing* above = add();
    above->layer = 2;
    setUndo(gfx, UNDO_LAYER_DELETE, 1);
    addLayerToUndoList(gfx, 1, &gfx->pages[0].layers[1]);
    addPositionToUndoList(gfx, 0);
    // The deletion itself: layer 1 goes, the thing above moves down.
    ::page& p = gfx->pages[0];
    gfree(gfx, p.layers[1].name);
    p.layers[1] = p.layers[2];
    p.nlayers = 2;
    above->layer = 1;

    undoLast(gfx);
    EXPECT_EQ(layerNames(), "abc");
    EXPECT_EQ(above->layer, 2);
    EXPECT_EQ(gfx->curLayer, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_LAYER_INSERT);
    undoLast(gfx);
    EXPECT_EQ(layerNames(), "ac");
    EXPECT_EQ(above->layer, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_LAYER_DELETE);
    undoLast(gfx);
    EXPECT_EQ(layerNames(), "abc");
}

TEST_F(UndoPages, UndoingAHideShowsTheThingsMarkedWithTheOldFlags) {
    layers({'a'});
    gfx->pages[0].layers[0].flags = LAYER_PRINTABLE;
    thing* t = add();
    setUndo(gfx, UNDO_LAYER_MODIFY, 1);
    addLayerToUndoList(gfx, 0, &gfx->pages[0].layers[0]);
    addPositionToUndoList(gfx, 0);
    gfx->pages[0].layers[0].flags = LAYER_HIDDEN;  // the hide
    t->flags |= HIDDEN;
    undoLast(gfx);
    EXPECT_EQ(gfx->pages[0].layers[0].flags, LAYER_PRINTABLE);
    EXPECT_EQ(t->flags & (HIDDEN | MARKED), MARKED);
    EXPECT_EQ(gfx->markCount, 1);
}

// The layer commands themselves record the steps undone here.
TEST_F(UndoPages, LayerCommandsUndoAndRedo) {
    ::page& p = gfx->pages[0];
    const uint16_t base[] = {'b'}, top[] = {'t'};
    int n = -1;
    if (p.nlayers == 0) setLayerName(gfx, &p, &n, base, 1, 0);
    setLayerName(gfx, &p, &n, top, 1, 1);
    ASSERT_EQ(n, 1);
    gChangeLayer(gfx, 1);  // nothing marked: the new layer takes the new things
    ASSERT_EQ(gfx->curLayer, 1);
    undoLast(gfx);  // the layer added goes, and the one below it is current
    EXPECT_EQ(p.nlayers, 1);
    EXPECT_EQ(gfx->curLayer, 0);
    EXPECT_EQ(gfx->undoKind, UNDO_LAYER_DELETE);
    undoLast(gfx);
    ASSERT_EQ(p.nlayers, 2);
    EXPECT_EQ(p.layers[1].name[0], 't');

    // Undoing a lock shows the layer's things marked; redoing it locks the layer again, its
    // things hidden from the pointer and unmarked.
    gfx->curLayer = 1;
    thing* t = add();
    ASSERT_EQ(t->layer, 1);
    lockLayer(gfx, 1);
    undoLast(gfx);
    EXPECT_FALSE(p.layers[1].flags & LAYER_LOCKED);
    EXPECT_EQ(t->flags & (HIDDEN | MARKED), MARKED);
    undoLast(gfx);
    EXPECT_TRUE(p.layers[1].flags & LAYER_LOCKED);
    EXPECT_EQ(t->flags & (HIDDEN | MARKED), HIDDEN);
}

// Map 0 shrank to 20 entries: every colour index of 20 or more goes to 0, in things, parts,
// header and footer strings, the new things' attributes and the page's scheme. Two faults of
// the plain reading are mended here. A scheme colour of 20 names no entry of a 20-entry map
// (it is one past the last), so it is reset like the other colours rather than only those above
// 20. And the first-page header and footer record (the fourth of five) is checked too: skipped,
// its colours of 20 and more would name no entry of the shrunk map.
TEST_F(UndoPages, RedoingAShrunkMapResetsTheColoursBeyondItSchemeColourTwentyAndEveryHeaderRecordIncluded) {
    colormapInit(gfx);
    ASSERT_GT(gfx->cmaps[0].count, 30);
    thing* t = add();
    t->attr.fillFg = 25, t->attr.lineFillFg = 19, t->attr.shadowColor = 20;
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
    gfx->parts[0] = part{boxThing(RECT, 0, 0, 5, 5), 0, nullptr};
    gfx->parts[0].thing->attr.fillBg = 40;
    gfx->nparts = 1;
    ::page& p = gfx->pages[0];
    p.flags |= PAGE_OWN_SCHEME;
    p.scheme.slots[0] = 20, p.scheme.slots[1] = 19, p.scheme.color10 = 30;
    HdrFtrString lines[6] = {};
    for (int k = 0; k < 6; ++k) lines[k].color = 18 + k;
    gfx->print.hdrFtr[HF_FIRST].hLines = lines;
    gfx->print.hdrFtr[HF_FIRST].hLineCount = 2;
    HdrFtrString last[3] = {};
    last[0].color = 20, last[1].color = 2;
    gfx->print.hdrFtr[HF_FINAL].fLines = last;
    gfx->print.hdrFtr[HF_FINAL].fLineCount = 1;
    gfx->newAttr.fillBg = 20, gfx->newAttr.lineFillBg = 3;

    setUndo(gfx, UNDO_CMAP_MODIFY, 1);
    copyCmapToUndoList(gfx, 0, &gfx->cmaps[0]);
    Cmap& m = gfx->cmaps[0];
    for (int i = 20; i < m.count; ++i) gfree(gfx, m.entries[i].name);
    m.count = 20;   // the change
    undoLast(gfx);  // the old map again: nothing is out of range
    EXPECT_GT(gfx->cmaps[0].count, 30);
    EXPECT_EQ(t->attr.fillFg, 25);
    undoLast(gfx);  // and the shrunk one
    EXPECT_EQ(gfx->cmaps[0].count, 20);
    EXPECT_EQ(t->attr.fillFg, 0);
    EXPECT_EQ(t->attr.lineFillFg, 19);
    EXPECT_EQ(t->attr.shadowColor, 0);
    EXPECT_EQ(gfx->parts[0].thing->attr.fillBg, 0);
    EXPECT_EQ(p.scheme.slots[0], 0);
    EXPECT_EQ(p.scheme.slots[1], 19);
    EXPECT_EQ(p.scheme.color10, 0);
    EXPECT_EQ(lines[1].color, 19);
    EXPECT_EQ(lines[2].color, 0);
    EXPECT_EQ(last[0].color, 0);
    EXPECT_EQ(last[1].color, 2);
    EXPECT_EQ(gfx->newAttr.fillBg, 0);
    EXPECT_EQ(gfx->newAttr.lineFillBg, 3);
    gfx->print.hdrFtr[HF_FIRST] = HdrFtrPage{};
    gfx->print.hdrFtr[HF_FINAL] = HdrFtrPage{};
}

// Another map's change (or an index past the list) resets nothing: the colours of things name
// entries of map 0, so bounding them by another map's count would reset good colours, and an
// index past the list would read a map that is not there.
TEST_F(UndoPages, OnlyTheDocumentMapBoundsTheColours) {
    colormapInit(gfx);
    Cmap small{0, nullptr};
    const int map = addCmap(gfx, &small);
    thing* t = add();
    t->attr.fillFg = 25;
    setUndo(gfx, UNDO_CMAP_MODIFY, 1);
    copyCmapToUndoList(gfx, map, &gfx->cmaps[map]);
    addPositionToUndoList(gfx, 99);
    loadCmapEntry(gfx, map, "x", 0, 0, 1, 1, 1, 1);
    undoLast(gfx);
    EXPECT_EQ(gfx->cmaps[map].count, 0);
    EXPECT_EQ(t->attr.fillFg, 25);
}

TEST_F(UndoPages, AFillDeletedWithItsMapComesBackWithANewMap) {
    colormapInit(gfx);
    Cmap m{0, nullptr};
    const int map = addCmap(gfx, &m);
    loadCmapEntry(gfx, map, "ink", 0, 0, 9, 8, 7, 6);
    gfx->fills = static_cast<UDFill*>(gloc(gfx, sizeof(UDFill)));
    gfx->fills[0] = UDFill{2, 2, 0, map, nullptr, static_cast<uint8_t*>(gloc(gfx, 4))};
    gfx->nfills = 1;
    setUndo(gfx, UNDO_FILL_DELETE, 1);
    addFillInfoToUndoList(gfx, 0, &gfx->fills[0]);
    // The deletion: the fill and its map go.
    gfree(gfx, gfx->fills[0].bitmap);
    gfree(gfx, gfx->fills);
    gfx->fills = nullptr;
    gfx->nfills = 0;
    deleteCMap(gfx, map);
    const int maps = gfx->ncmaps;

    undoLast(gfx);
    ASSERT_EQ(gfx->nfills, 1);
    EXPECT_EQ(gfx->ncmaps, maps + 1);
    EXPECT_EQ(gfx->fills[0].cmapIndex, maps);
    EXPECT_EQ(gfx->cmaps[maps].entries[0].cyan, 9);
    EXPECT_EQ(gfx->undoKind, UNDO_FILL_APPEND);
    undoLast(gfx);
    EXPECT_EQ(gfx->nfills, 0);
    EXPECT_EQ(gfx->ncmaps, maps);
    EXPECT_EQ(gfx->undoKind, UNDO_FILL_DELETE);
}

// A changed fill swaps whole with the node: size, name, map and bitmap go back, and forward again.
TEST_F(UndoPages, AModifiedFillSwapsBackAndForth) {
    auto fill = [&](int w, uint16_t c, uint8_t ink) {
        auto* name = static_cast<UDChar*>(gloc(gfx, 2 * sizeof(UDChar)));
        name[0] = c, name[1] = 0;
        UDFill f{2, w, 1, 0, name, nullptr};
        const size_t bytes = static_cast<size_t>(geFillRowBytes(&f)) * f.height;
        f.bitmap = static_cast<uint8_t*>(gloc(gfx, bytes));
        std::memset(f.bitmap, ink, bytes);
        return f;
    };
    gfx->fills = static_cast<UDFill*>(gloc(gfx, 2 * sizeof(UDFill)));
    gfx->fills[0] = fill(8, 'o', 0x0f);
    gfx->fills[1] = fill(8, 'k', 0x33);
    gfx->nfills = 2;
    setUndo(gfx, UNDO_FILL_MODIFY, 1);
    addFillInfoToUndoList(gfx, 1, &gfx->fills[1]);
    gfree(gfx, gfx->fills[1].name);
    gfree(gfx, gfx->fills[1].bitmap);
    gfx->fills[1] = fill(16, 'n', 0xf0);  // the change

    undoLast(gfx);
    EXPECT_EQ(gfx->undoKind, UNDO_FILL_MODIFY);
    EXPECT_EQ(gfx->fills[1].width, 8);
    EXPECT_EQ(gfx->fills[1].name[0], 'k');
    EXPECT_EQ(gfx->fills[1].bitmap[1], 0x33);
    EXPECT_EQ(gfx->fills[0].name[0], 'o');
    undoLast(gfx);
    EXPECT_EQ(gfx->fills[1].width, 16);
    EXPECT_EQ(gfx->fills[1].name[0], 'n');
    EXPECT_EQ(gfx->fills[1].bitmap[3], 0xf0);
    EXPECT_EQ(gfx->nfills, 2);
}

TEST_F(UndoPages, DeletedPagesComeBackAtTheirIndices) {
    pages(5);
    setUndo(gfx, UNDO_PAGE_DELETE, 1);
    for (int i : {3, 1}) {  // highest first, then in ascending order
        addPageToUndoList(gfx, i, &gfx->pages[i]);
        gDeletePage(gfx, i, 1, 0, 0);
    }
    reverseUndoList(gfx);
    EXPECT_EQ(pageMarks(), (std::vector<int>{1, 3, 5}));
    undoLast(gfx);
    EXPECT_EQ(pageMarks(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(gfx->undoKind, UNDO_PAGE_INSERT);
    ASSERT_EQ(gfx->undoCount, 2);
    EXPECT_EQ(gfx->undoNodes[0].pos, 1);
    EXPECT_EQ(gfx->undoNodes[1].pos, 3);
    EXPECT_EQ(gfx->curPage, 3);
    undoLast(gfx);
    EXPECT_EQ(pageMarks(), (std::vector<int>{1, 3, 5}));
    undoLast(gfx);
    EXPECT_EQ(pageMarks(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(UndoPages, LayoutWordsAndAPrintChangeOfARescale) {
    ::page& p = gfx->pages[0];
    p.layout = 3;
    for (int k = 0; k < 4; ++k) p.slotKinds[k] = 10 + k;
    setUndo(gfx, UNDO_PAGE_LAYOUT, 1);
    addPageLayoutToUndoList(gfx, &p);
    p.layout = 7;
    for (int k = 0; k < 4; ++k) p.slotKinds[k] = 20 + k;
    undoLast(gfx);
    EXPECT_EQ(p.layout, 3);
    EXPECT_EQ(p.slotKinds[3], 13);
    undoLast(gfx);
    EXPECT_EQ(p.layout, 7);
    EXPECT_EQ(p.slotKinds[0], 20);

    gfx->print.pageWidth = 8500;
    const GRect from{0, 0, 8500, 11000}, to{0, 0, 11000, 8500};
    // The page as the rescale left it: stretched from the old rectangle onto the new one.
    thing* box = boxThing(RECT, 0, 0, 11000, 8500);
    tAddToPaintList(gfx, box, -1, 0);
    setUndo(gfx, UNDO_PRINT_INFO_MODIFY, 1);
    copyPrintInfoToUndoList(gfx, &gfx->print, 0, 3);
    copyPrintScaleInfoToUndoList(gfx, 0, 3, &from, &to);
    gfx->print.pageWidth = 11000;
    undoLast(gfx);
    EXPECT_EQ(gfx->print.pageWidth, 8500);
    // Back from the new rectangle onto the old.
    EXPECT_NEAR(box->box.x1, 8500, 2);
    EXPECT_NEAR(box->box.y1, 11000, 2);
    EXPECT_EQ(gfx->undoNodes[1].scaleFrom[2], 11000);  // swapped for the redo
    undoLast(gfx);
    EXPECT_EQ(gfx->print.pageWidth, 11000);
    EXPECT_NEAR(box->box.x1, 11000, 2);
    EXPECT_NEAR(box->box.y1, 8500, 2);
}

// ---------------------------------------------------------------------------------------------
// A presentation's template, loaded from another one.

struct UndoTemplate : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        src = grMainInit(task, 0, 2);
        ASSERT_NE(src, nullptr);
        initGE(src, 1);
        for (GFX* c : {g, src}) {
            c->docKind = DOC_PRESENTATION;
            c->viewMode = VIEW_SLIDES;
            ASSERT_EQ(grCreateTemplate(c), 0);
        }
        gAppendPage(g);
        gLoadPage(g, 0);
        // The pages' placeholders are made after the scheme was first applied; applied once
        // more they show it, as they do after any template change.
        grSetTemplatePages(g, g->tmpl);
        setUndo(g, UNDO_NOTHING, 0);
    }
    void TearDown() override {
        clearUndoList(g);
        DocFixture::TearDown();
    }
    std::string doc() { return convertedText(g); }
    GFX* src = nullptr;
};

TEST_F(UndoTemplate, ALoadedTemplateUndoesAndRedoes) {
    // The other template is told apart by a thing on its slide master and a scheme colour.
    thing* mark = makeThing(src, RECT, &src->newAttr);
    onePath(src, mark, {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}});
    addToPage(src, &src->tmpl->slideMaster, mark, -1);
    src->tmpl->slideMaster.scheme.slots[6] = 5;
    Template* const own = g->tmpl;
    const int ownFill = g->newAttr.fillFg;
    const std::string before = doc();

    ASSERT_EQ(grLoadTemplate(src, g), 0);
    Template* const loaded = g->tmpl;
    ASSERT_NE(loaded, own);
    ASSERT_EQ(g->undoKind, UNDO_TEMPLATE);
    EXPECT_EQ(static_cast<GroupData*>(loaded->slideMaster.root.data)->nitems, 1);
    const std::string after = doc();

    kvs::clearToolkitCalls();
    undoLast(g);
    EXPECT_EQ(g->tmpl, own);
    EXPECT_EQ(g->newAttr.fillFg, ownFill);
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(g->undoKind, UNDO_TEMPLATE);
    EXPECT_NE(kvs::lastCall("clearPalette"), nullptr);
    undoLast(g);
    EXPECT_EQ(g->tmpl, loaded);
    EXPECT_EQ(doc(), after);
    undoLast(g);
    EXPECT_EQ(g->tmpl, own);
}

}  // namespace
