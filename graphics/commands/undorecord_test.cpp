/*
 * Checks what recording puts into the undo nodes, and what happens to the document's link, map and
 * chart tables when things move in and out of them. Insets and images name table entries by index,
 * so taking a thing off the page moves its entries into the node and renumbers the things that
 * stay. Several tests then give the thing back and follow its indices into the tables again.
 */
#include <cstdlib>

#include "commands/undo_testing.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/groups.h"

namespace {

// The builders give a thing its id but do not place it; a test puts it on the page with
// tAddToPaintList or into a group. The tables must be set up with links() or maps() so that the
// indices passed to inset() and image() exist.
class UndoRecord : public UndoDoc {
protected:
    thing* inset(int link) {
        thing* t = makeThing(gfx, INSET, nullptr);
        auto* d = static_cast<InsetData*>(t->data);
        // The inset's kind is stored above the low six bits of iflags; insetKind reads it back in
        // the tests.
        d->iflags = INSET_LINKED << 6;
        d->index = link;
        t->id = gfx->nextThingId++;
        return t;
    }
    void links(std::initializer_list<const char*> paths) {
        gfx->nlinks = static_cast<int>(paths.size());
        gfx->links = static_cast<LinkInfo*>(gloc(gfx, sizeof(LinkInfo) * paths.size()));
        // Cleared first, so fields other than path start as zero or null.
        std::memset(gfx->links, 0, sizeof(LinkInfo) * paths.size());
        int i = 0;
        for (const char* p : paths) gfx->links[i++].path = geDupStr(gfx, p);
    }
    // An empty list is allowed and gives a group without children, which is enough for the chart
    // tests.
    thing* group(std::initializer_list<thing*> items) {
        thing* g = makeThing(gfx, GROUP, nullptr);
        for (thing* t : items) tAddToGroup(gfx, g, t, -1);
        g->id = gfx->nextThingId++;
        return g;
    }
    // Maps 0..n-1, map k with k + 1 entries, so that a map is known by its size.
    void maps(int n) {
        gfx->ncmaps = n;
        gfx->cmaps = static_cast<Cmap*>(gloc(gfx, sizeof(Cmap) * n));
        for (int k = 0; k < n; ++k) {
            gfx->cmaps[k].count = k + 1;
            gfx->cmaps[k].entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * (k + 1)));
            std::memset(gfx->cmaps[k].entries, 0, sizeof(CmapEntry) * (k + 1));
            for (int e = 0; e <= k; ++e) gfx->cmaps[k].entries[e].name = geDupStr(gfx, "c");
        }
    }
    thing* image(int map) {
        thing* t = makeThing(gfx, IMAGE, nullptr);
        static_cast<ImageData*>(t->data)->cmap = map;
        t->id = gfx->nextThingId++;
        return t;
    }
    static int mapOf(thing* t) { return static_cast<ImageData*>(t->data)->cmap; }
};

}  // namespace

TEST_F(UndoRecord, NoUndoFlagAndKindZeroRecordNothing) {
    thing* t = add();
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyThingToUndoList(gfx, 0, t);
    // Cleared by hand so the checks below can tell whether setUndo sets it again.
    gfx->docInfo.flags &= ~DI_MODIFIED;

    // With undo switched off, setUndo returns without touching the old record: its kind and single
    // node stay, and the document is not flagged as modified.
    gfx->optionFlags |= OF_NO_UNDO;
    setUndo(gfx, 5, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_EQ(gfx->undoCount, 1);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);
    copyThingToUndoList(gfx, 0, t);
    EXPECT_EQ(gfx->undoCount, 1);

    gfx->optionFlags &= ~OF_NO_UNDO;
    // Kind zero does drop the old list and flag the document, but the recording calls after it
    // must add no node.
    setUndo(gfx, UNDO_NOTHING, 1);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(gfx->undoCount, 0);
    copyThingToUndoList(gfx, 0, t);
    incrementUndoCounter(gfx);
    addPositionToUndoList(gfx, 3);
    EXPECT_EQ(gfx->undoCount, 0);
    EXPECT_EQ(gfx->undoNodes, nullptr);
}

TEST_F(UndoRecord, ReverseUndoList) {
    setUndo(gfx, UNDO_MOVE, 0);
    addPositionToUndoList(gfx, 7);
    // A list of one node has to come through unchanged; the second reversal covers an even count,
    // turning 0, 1, 2, 3 into 3, 2, 1, 0.
    reverseUndoList(gfx);
    EXPECT_EQ(gfx->undoNodes[0].pos, 7);
    for (int i = 1; i < 4; ++i) addPositionToUndoList(gfx, i);
    gfx->undoNodes[0].pos = 0;
    reverseUndoList(gfx);
    std::vector<int> order;
    for (int i = 0; i < gfx->undoCount; ++i) order.push_back(gfx->undoNodes[i].pos);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
}

// Three linked insets of one group, taken: each entry goes into the node by itself, in order,
// and the entry left in the document is renumbered for the inset on the page.
TEST_F(UndoRecord, TakenGroupMovesItsLinkEntriesIntoTheNode) {
    links({"a", "b", "c", "d"});
    thing* g = group({inset(0), inset(1), inset(2)});
    thing* other = inset(3);
    tAddToPaintList(gfx, other, -1, 0);

    setUndo(gfx, UNDO_DELETE, 1);
    addThingToUndoList(gfx, 0, g);
    UndoNode& u = gfx->undoNodes[0];
    ASSERT_EQ(u.linkCount, 3);
    auto* gd = static_cast<GroupData*>(g->data);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(u.savedLinks[i].path, std::string(1, char('a' + i)).c_str());
        EXPECT_EQ(insetKind(tData<InsetData>(gd->items[i])), INSET_LINKED);
        // While the group is held, an inset's index counts within the node's savedLinks, not
        // within gfx->links.
        EXPECT_EQ(tData<InsetData>(gd->items[i])->index, i) << i;
    }
    ASSERT_EQ(gfx->nlinks, 1);
    EXPECT_STREQ(gfx->links[0].path, "d");
    // Entry "d" slid from 3 to 0 when the three before it left, so the inset still on the page
    // must follow it.
    EXPECT_EQ(tData<InsetData>(other)->index, 0);

    // Given back, the group names document entries again.
    tRestoreFromUndoList(gfx, &u, g);
    // All four entries are in the document again. The paths are looked up through each inset's
    // index, so the check does not depend on where in the table they land.
    ASSERT_EQ(gfx->nlinks, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(gfx->links[tData<InsetData>(gd->items[i])->index].path,
                     std::string(1, char('a' + i)).c_str());
}

TEST_F(UndoRecord, EmptyPromptPlaceholderIsSavedShallow) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    thing* box = makeThing(gfx, TEXTBOX, nullptr);
    static_cast<PlaceholderData*>(ph->data)->content = box;
    tAddToPaintList(gfx, ph, -1, 0);
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyThingToUndoList(gfx, 0, ph);
    thing* saved = gfx->undoNodes[0].savedThing;
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved, ph);
    // The copy is a separate placeholder with no content, while the live one keeps its box; a
    // shared pointer would give the box two owners.
    EXPECT_EQ(static_cast<PlaceholderData*>(saved->data)->content, nullptr);
    EXPECT_EQ(static_cast<PlaceholderData*>(ph->data)->content, box);
}

// Two images of a group with maps 1 and 2 of four: the maps move into the node and are deleted
// from the document highest first, so map 3 survives as map 1.
TEST_F(UndoRecord, TakenImagesTakeTheirMapsAndTheRightOnesAreDeleted) {
    maps(4);
    thing* a = image(1);
    thing* b = image(2);
    thing* c = image(2);  // shares b's map
    thing* keep = image(3);
    thing* g = group({a, b, c});
    tAddToPaintList(gfx, g, -1, 0);
    tAddToPaintList(gfx, keep, -1, 0);

    setUndo(gfx, UNDO_INSERT, 1);
    // Records the group as just inserted at position 0, so that the undo below is what takes it
    // out.
    addTemplateInfoToUndoList(gfx, 0, 0);
    undoLast(gfx);  // takes the group out into the node
    ASSERT_EQ(gfx->undoKind, UNDO_DELETE);
    UndoNode& u = gfx->undoNodes[0];
    // Three images but two distinct maps: b and c share one, which must be saved once. The saved
    // sizes 2 and 3 identify the old maps 1 and 2.
    ASSERT_EQ(u.cmapCount, 2);
    EXPECT_EQ(u.savedCmaps[0].count, 2);
    EXPECT_EQ(u.savedCmaps[1].count, 3);
    EXPECT_EQ(mapOf(a), 1);
    EXPECT_EQ(mapOf(b), 2);
    EXPECT_EQ(mapOf(c), 2);
    ASSERT_EQ(gfx->ncmaps, 2);
    // Of the sizes 1, 2, 3, 4 the document keeps 1 and 4. Deleting map 1 first would shift the
    // rest down, and deleting map 2 would then hit the one of size 4.
    EXPECT_EQ(gfx->cmaps[1].count, 4);
    EXPECT_EQ(mapOf(keep), 1);

    undoLast(gfx);  // puts it back with its maps
    ASSERT_EQ(gfx->ncmaps, 4);
    EXPECT_EQ(gfx->cmaps[mapOf(a)].count, 2);
    EXPECT_EQ(gfx->cmaps[mapOf(b)].count, 3);
    // Sharing survives the round trip: b and c name one map again, not two equal ones.
    EXPECT_EQ(mapOf(b), mapOf(c));
    EXPECT_EQ(gfx->cmaps[mapOf(keep)].count, 4);
}

TEST_F(UndoRecord, ReleasingASavedChartCopyClearsTheChartsPointersToIt) {
    gfx->ncharts = 1;
    gfx->charts = static_cast<BgChart*>(std::calloc(1, sizeof(BgChart)));
    gfx->charts[0].frameRect[2] = 500;
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    thing* shown = group({});
    // A thing counts charts from 1, while gfx->charts and findChartinUndoList count from 0, so
    // chart 1 is entry 0.
    shown->chart = 1;
    shown->flags |= TEMPLATETEXT;
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->kind = 4;
    pd->pref = 1;
    pd->content = shown;
    tAddToPaintList(gfx, ph, -1, 0);
    gfx->charts[0].thing = shown;

    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyThingToUndoList(gfx, 0, shown);
    thing* saved = gfx->undoNodes[0].savedThing;
    EXPECT_EQ(gfx->undoNodes[0].chartFrame[2], 500);
    EXPECT_EQ(findChartinUndoList(gfx, 0), saved);
    EXPECT_EQ(findChartinUndoList(gfx, 1), nullptr);
    // Makes the chart point at the copy owned by the undo list; clearing the list frees that copy,
    // so this pointer has to be reset while the one to the live thing stays.
    gfx->charts[0].previousThing = saved;

    clearUndoList(gfx);
    EXPECT_EQ(gfx->charts[0].previousThing, nullptr);
    EXPECT_EQ(gfx->charts[0].thing, shown);
    std::free(gfx->charts);
    // The test allocated the table itself, so it frees it and empties the fields before the
    // fixture is torn down.
    gfx->charts = nullptr;
    gfx->ncharts = 0;
}

TEST_F(UndoRecord, FindChartPrefersTheLastNode) {
    setUndo(gfx, UNDO_DELETE, 0);
    thing* a = group({});
    thing* b = group({});
    a->chart = b->chart = 3;
    a->flags |= TEMPLATETEXT;
    b->flags |= TEMPLATETEXT;
    addThingToUndoList(gfx, 0, a);
    addThingToUndoList(gfx, 1, b);
    // Both nodes hold chart 3, looked up as index 2; the later node wins.
    EXPECT_EQ(findChartinUndoList(gfx, 2), b);
}
