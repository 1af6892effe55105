/*
 * Tests the link table, the flags of chart things, and the loading of a colour map or pages from a
 * second document. The link tests add names with verifyLinkName, plant references in a page,
 * charts, a part and an undo copy, and let checkLinks decide whether a link may go. The merge
 * tests use two contexts, src as the source and the fixture's gfx as the destination, and read the
 * undo state of gfx to see what was recorded.
 */
#include <cstring>
#include <string>

#include "commands/undo_testing.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/copy.h"
#include "core/dispose.h"

using Links = UndoDoc;

namespace {

void charts(GFX* gfx, std::initializer_list<std::pair<int, int>> sources) {
    gfx->ncharts = static_cast<int>(sources.size());
    gfx->charts = static_cast<BgChart*>(gloc(gfx, sizeof(BgChart) * sources.size()));
    std::memset(gfx->charts, 0, sizeof(BgChart) * sources.size());
    int i = 0;
    for (auto [kind, index] : sources) {
        gfx->charts[i].sourceKind = kind;
        gfx->charts[i++].sourceIndex = index;
    }
}

// The inset's index counts from zero, unlike the link numbers held by pages and charts, so index 2
// refers to link 3.
thing* linkedInset(GFX* gfx, int index) {
    thing* t = makeThing(gfx, INSET, nullptr);
    auto* d = static_cast<InsetData*>(t->data);
    // The kind of an inset sits in iflags from bit 6 up, hence the shift.
    d->iflags = INSET_LINKED << 6;
    d->index = index;
    return t;
}

}  // namespace

// verifyLinkName returns the new link's number counted from one, or 0 for an empty name, and a
// repeated name gets a second entry. getNameFromLinkList counts from zero: with two links, 1 is
// the last valid index and 2 gives null.
TEST_F(Links, AddedLinksAreNumberedAndLookedUp) {
    EXPECT_EQ(verifyLinkName(gfx, ""), 0);
    EXPECT_EQ(verifyLinkName(gfx, "a.snd"), 1);
    EXPECT_EQ(verifyLinkName(gfx, "a.snd"), 2);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_STREQ(getNameFromLinkList(gfx, 1), "a.snd");
    EXPECT_EQ(getNameFromLinkList(gfx, -1), nullptr);
    EXPECT_EQ(getNameFromLinkList(gfx, 2), nullptr);
}

// checkLinks is more than a query: it returns 1 while the link is in use, but for an unused link
// it removes the entry, renumbers the charts and returns 0.
TEST_F(Links, ALinkInUseStaysAndAnUnusedOneGoesWithTheChartsRenumbered) {
    for (const char* n : {"one", "two", "three", "four"}) verifyLinkName(gfx, n);
    gfx->pages[0].audioFlags = 1 << 1;  // the page's sound is link 1
    gfx->pages[0].audioLink = 1;
    charts(gfx, {{CHART_SOURCE_LINK, 2}, {CHART_SOURCE_EMBED, 3}, {CHART_SOURCE_LINK, 4}});
    EXPECT_EQ(checkPagesforLinks(gfx, 1), 1);
    EXPECT_EQ(checkPagesforLinks(gfx, 2), 0);
    EXPECT_EQ(checkChartforLinks(gfx, 3), 0);  // an embed source is no link
    EXPECT_EQ(checkLinks(gfx, 1), 1);
    EXPECT_EQ(checkLinks(gfx, 2), 1);
    // Link 3 is named by an inset of a part and by an undo copy of a thing.
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
    gfx->nparts = 1;
    gfx->parts[0] = part{linkedInset(gfx, 2), 0, nullptr};
    EXPECT_EQ(checkLinks(gfx, 3), 1);
    // Freed without touching the tables, as a part leaving the list would not be.
    tClearListRefs(gfx, gfx->parts[0].thing);
    disposeThing(gfx, gfx->parts[0].thing, 1);
    // The part's thing has been freed, so the count must drop to zero before links are checked
    // again.
    gfx->nparts = 0;
    thing* gone = linkedInset(gfx, 2);
    setUndo(gfx, UNDO_DATA_CHANGE, 0);
    copyThingToUndoList(gfx, 0, gone);
    tClearListRefs(gfx, gone);
    disposeThing(gfx, gone, 1);
    EXPECT_EQ(checkLinks(gfx, 3), 1);
    // The undo copy is the last user of link 3, so the same call that returned 1 above now removes
    // the link.
    clearUndoList(gfx);

    EXPECT_EQ(checkLinks(gfx, 3), 0);
    EXPECT_EQ(gfx->nlinks, 3);
    EXPECT_STREQ(getNameFromLinkList(gfx, 2), "four");
    // This chart's link 4 moved down to 3, while link 2 lies below the removed number and stays.
    EXPECT_EQ(gfx->charts[2].sourceIndex, 3);
    EXPECT_EQ(gfx->charts[0].sourceIndex, 2);
    EXPECT_EQ(gfx->charts[1].sourceIndex, 3);  // embeds keep their numbers
    // Called on its own, it lowers chart links above the given number: 2 becomes 1.
    updateChartLinks(gfx, 1);
    EXPECT_EQ(gfx->charts[0].sourceIndex, 1);
}

// One call on the group must reach the text box inside it and the text inside that. Three of the
// eleven bits survive, the chart number returns to 0, and a null thing is accepted.
TEST_F(Links, ChartFlagsLeaveCopiesAsOrdinaryDrawing) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* box = makeThing(gfx, TEXTBOX, nullptr);
    thing* text = makeThing(gfx, TEXT, nullptr);
    auto* bd = static_cast<TextBoxData*>(box->data);
    bd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    bd->items[0] = text;
    bd->nitems = 1;
    auto* gd = static_cast<GroupData*>(g->data);
    gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    gd->items[0] = box;
    gd->nitems = 1;
    const uint32_t all = 0xffe0000u;  // bits 17 to 27
    for (thing* t : {g, box, text}) {
        t->flags |= all;
        t->chart = 4;
    }
    clearChartFlags(gfx, g);
    clearChartFlags(gfx, nullptr);
    for (thing* t : {g, box, text}) {
        EXPECT_EQ(t->flags & all, CHBODY | CHDATALABEL | CHFRAME);
        EXPECT_EQ(t->chart, 0);
    }
    disposeThing(gfx, g, 1);
}

// ---------------------------------------------------------------------------------------------
// Colour maps and pages from another document.

namespace {

struct MergeFiles : UndoDoc {
    void SetUp() override {
        UndoDoc::SetUp();
        src = bareContext(1);
        onePage(src);
    }
    void TearDown() override {
        std::free(src);
        UndoDoc::TearDown();
    }
    static void map(GFX* g, std::initializer_list<int> colours) {
        Cmap m{};
        m.count = static_cast<int>(colours.size());
        m.entries = static_cast<CmapEntry*>(gloc(g, sizeof(CmapEntry) * m.count));
        std::memset(m.entries, 0, sizeof(CmapEntry) * m.count);
        int i = 0;
        for (int c : colours) {
            m.entries[i].cyan = static_cast<uint8_t>(c);
            m.entries[i].name = static_cast<char*>(gloc(g, 1));
            m.entries[i++].name[0] = 0;
        }
        g->cmaps = static_cast<Cmap*>(gloc(g, sizeof(Cmap)));
        g->cmaps[0] = m;
        g->ncmaps = 1;
    }
    GFX* src = nullptr;
};

}  // namespace

// The entries must be a separate array, not the source's pointer, and the undo node must hold the
// replaced map with its single entry.
TEST_F(MergeFiles, TheColourMapIsLoadedWithItsUndo) {
    map(src, {1, 2, 3});
    map(gfx, {9});
    EXPECT_EQ(grLoadCmap(src, gfx), 0);
    ASSERT_EQ(gfx->cmaps[0].count, 3);
    EXPECT_EQ(gfx->cmaps[0].entries[2].cyan, 3);
    EXPECT_NE(gfx->cmaps[0].entries, src->cmaps[0].entries);
    EXPECT_EQ(gfx->undoKind, UNDO_CMAP_MODIFY);
    ASSERT_EQ(gfx->undoCount, 1);
    EXPECT_EQ(gfx->undoNodes[0].savedCmaps[0].count, 1);
}

// grMergeFiles also returns 0 when a template is absent, so the result alone proves nothing. It
// leaves before setUndo, which is why the undo kind is checked too.
TEST_F(MergeFiles, PagesAreAppendedOnlyBetweenPresentations) {
    add(RECT, 0);
    thing* r = makeThing(src, RECT, nullptr);
    onePath(src, r, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    tAddToGroup(src, &src->pages[0].root, r, -1);
    EXPECT_EQ(grMergeFiles(src, gfx), 0);
    EXPECT_EQ(gfx->pageCount, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
}
