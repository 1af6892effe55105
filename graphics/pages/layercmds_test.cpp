#include <gtest/gtest.h>

#include "core/groups.h"
#include "core/object_testing.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "gfx.h"
#include "pages/layers.h"
#include "pages/pages.h"

namespace {

// A page of four layers named "0" to "3" with a rectangle on each layer given.
class LayerCmds : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->pickTolerance = 90;
        for (int i = 0; i < 4; ++i) {
            const uint16_t name[1] = {static_cast<uint16_t>('0' + i)};
            int n = -1;
            setLayerName(gfx, &gfx->pages[0], &n, name, 1, 0);
            ASSERT_EQ(n, i);
        }
    }
    thing* on(int layerNo, bool marked = false) {
        thing* t = boxThing(RECT, 0, 0, 100, 100);
        t->extent = t->box = GRect{0, 0, 100, 100};
        t->layer = layerNo;
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        if (marked) markPart(gfx, t, 1, 0);
        return t;
    }
    layer& L(int i) { return gfx->pages[0].layers[i]; }
};

TEST_F(LayerCmds, HideUnmarkedSparesMarkedAndHiddenOrLockedLayers) {
    thing* marked = on(0, true);
    thing* plain = on(0);
    thing* onHidden = on(1);
    thing* onLocked = on(2);
    L(1).flags |= LAYER_HIDDEN;
    L(2).flags |= LAYER_LOCKED;
    hideUnMarked(gfx);
    EXPECT_FALSE(marked->flags & HIDDEN);
    EXPECT_TRUE(plain->flags & HIDDEN);
    EXPECT_FALSE(onHidden->flags & HIDDEN);
    EXPECT_FALSE(onLocked->flags & HIDDEN);
    EXPECT_EQ(gfx->undoKind, UNDO_HIDE);

    hideMarked(gfx);
    EXPECT_TRUE(marked->flags & HIDDEN);
    EXPECT_FALSE(marked->flags & MARKED);
}

TEST_F(LayerCmds, MarkRevealSkipsLockedLayers) {
    thing* a = on(0);
    thing* b = on(2);
    thing* c = on(1);
    for (thing* t : {a, b, c}) tSetHidden(gfx, t, 1);
    L(2).flags |= LAYER_LOCKED;
    L(1).flags |= LAYER_HIDDEN;
    markReveal(gfx);
    EXPECT_EQ(gfx->undoKind, UNDO_REVEAL);
    for (thing* t : {a, b, c}) EXPECT_FALSE(t->flags & HIDDEN);
    EXPECT_TRUE(a->flags & MARKED);
    EXPECT_FALSE(b->flags & MARKED);
    EXPECT_FALSE(c->flags & MARKED);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
}

TEST_F(LayerCmds, HiddenAndLockedFlagsReachEverythingInside) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* child = boxThing(RECT, 0, 0, 100, 100);
    tAddToGroup(gfx, g, child, -1);
    tAddToGroup(gfx, gfx->rootGroup, g, -1);
    tSetHidden(gfx, g, 1);
    EXPECT_TRUE(child->flags & HIDDEN);
    tSetLock(gfx, g, 1);
    EXPECT_TRUE(child->flags & LOCKED);
    tChangeLayer(gfx, g, 3);
    EXPECT_EQ(child->layer, 3);
}

TEST_F(LayerCmds, SetLayerNameAddsOnlyNewNamesWithUndo) {
    const uint16_t two[1] = {'2'}, fresh[3] = {'n', 'e', 'w'};
    int n = -1;
    setUndo(gfx, UNDO_NOTHING, 0);
    EXPECT_EQ(setLayerName(gfx, &gfx->pages[0], &n, two, 1, 1), 2);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    EXPECT_EQ(setLayerName(gfx, &gfx->pages[0], &n, fresh, 3, 1), 4);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(gfx->undoKind, UNDO_LAYER_INSERT);
    EXPECT_EQ(L(4).flags, LAYER_PRINTABLE);
}

TEST_F(LayerCmds, ChangeLayerWithNothingMarkedSetsTheLayerForNewThings) {
    gChangeLayer(gfx, 2);
    EXPECT_EQ(gfx->curLayer, 2);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    // A number outside the layers does nothing.
    gfx->docInfo.flags &= ~DI_MODIFIED;
    for (int bad : {-1, 4, 1000}) gChangeLayer(gfx, bad);
    EXPECT_EQ(gfx->curLayer, 2);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);

    thing* t = on(0, true);
    gChangeLayer(gfx, 3);
    EXPECT_EQ(t->layer, 3);
    EXPECT_EQ(gfx->curLayer, 2);
    EXPECT_EQ(gfx->undoKind, UNDO_ATTR_CHANGE);
}

// The things of a deleted layer go to layer 0 and keep their own flags. Kept at their number, as
// the text has it, they would silently land on the next layer up (the layers above move down)
// and take its hidden and locked state; their cleared flag word would lose their lock and a
// placeholder content's role; and after the last layer they would sit on no layer and never
// print. A current layer above the deleted one follows its layer down for the same reason:
// otherwise new things would go on the next layer up, or past the last one.
TEST_F(LayerCmds, DeletingALayerMovesItsThingsToLayerZeroNotOntoTheNextLayerWithFlagsLost) {
    thing* low = on(1);
    thing* gone = on(2, true);
    thing* high = on(3);
    gone->flags |= LOCKED;
    L(2).flags |= LAYER_HIDDEN;
    gfx->curLayer = 3;
    deleteLayer(gfx, 2);
    ASSERT_EQ(gfx->pages[0].nlayers, 3);
    EXPECT_EQ(L(2).name[0], '3');
    EXPECT_EQ(low->layer, 1);
    EXPECT_EQ(high->layer, 2);
    EXPECT_EQ(gone->layer, 0);
    EXPECT_TRUE(gone->flags & LOCKED);  // its own flags stay, its mark goes
    EXPECT_FALSE(gone->flags & MARKED);
    EXPECT_EQ(gfx->curLayer, 2);  // followed its layer down
    EXPECT_EQ(gfx->undoKind, UNDO_LAYER_DELETE);

    // The last layer: its things go to layer 0 too, and print.
    thing* top = on(2);
    deleteLayer(gfx, 2);
    EXPECT_EQ(top->layer, 0);
    EXPECT_EQ(tPrintable(gfx, top), 1);

    // Layer 0 and numbers outside the layers stay.
    for (int bad : {0, -1, 2, 99}) deleteLayer(gfx, bad);
    EXPECT_EQ(gfx->pages[0].nlayers, 2);
}

TEST_F(LayerCmds, LayerFlagsSkipTheMasterLayerAndBadNumbers) {
    L(3).flags |= LAYER_MASTER;
    hideLayer(gfx, 3);
    lockLayer(gfx, 3);
    nonprintableLayer(gfx, 3);
    EXPECT_EQ(L(3).flags, LAYER_PRINTABLE | LAYER_MASTER);
    for (int bad : {-1, 4}) {
        hideLayer(gfx, bad);
        lockLayer(gfx, bad);
    }
    thing* t = on(1, true);
    hideLayer(gfx, 1);
    EXPECT_TRUE(L(1).flags & LAYER_HIDDEN);
    EXPECT_FALSE(t->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_LAYER_MODIFY);
    showLayer(gfx, 1);
    EXPECT_FALSE(L(1).flags & LAYER_HIDDEN);
    lockLayer(gfx, 1);
    EXPECT_TRUE(layerIsLocked(gfx, 1));
    EXPECT_EQ(layerNotSelectable(gfx, 1), 1);
    markLayer(gfx, 1);
    EXPECT_FALSE(t->flags & MARKED);
    unlockLayer(gfx, 1);
    markLayer(gfx, 1);
    EXPECT_TRUE(t->flags & MARKED);
    nonprintableLayer(gfx, 1);
    EXPECT_EQ(tPrintable(gfx, t), 0);
    printableLayer(gfx, 1);
    EXPECT_EQ(tPrintable(gfx, t), 1);
    EXPECT_EQ(tPrintable(gfx, nullptr), 1);
    int count = -1;
    hideLayer(gfx, 2);
    EXPECT_EQ(countHiddenLayers(gfx, &count), 1);
    EXPECT_EQ(count, 1);
}

TEST_F(LayerCmds, LayerInfoOfAMissingLayerIsEmptyAndPrintable) {
    on(1);
    on(1);
    uint16_t name[4] = {9, 9, 9, 9};
    int len = -1, locked = -1, hidden = -1, count = -1, printable = -1;
    getLayerInfo(gfx, -1, name, 4, &len, &locked, &hidden, &count, &printable);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(printable, 1);
    L(1).flags |= LAYER_LOCKED;
    getLayerInfo(gfx, 1, name, 4, &len, &locked, &hidden, &count, &printable);
    EXPECT_EQ(name[0], '1');
    EXPECT_EQ(name[1], 0);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(count, 2);
    // A name longer than the room is cut and still ends in 0.
    const uint16_t longName[6] = {'l', 'o', 'n', 'g', 'e', 'r'};
    int n = 0;
    setLayerName(gfx, &gfx->pages[0], &n, longName, 6, 0);
    getLayerInfo(gfx, n, name, 4, &len, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(len, 3);
    EXPECT_EQ(name[3], 0);
}

TEST_F(LayerCmds, LockingThingsIsNotUndoable) {
    thing* a = on(0, true);
    thing* b = on(0);
    setUndo(gfx, UNDO_APPEND, 0);
    lockMarked(gfx);
    EXPECT_TRUE(a->flags & LOCKED);
    EXPECT_FALSE(b->flags & LOCKED);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    tSetLock(gfx, b, 1);
    unlockMarked(gfx);
    EXPECT_FALSE(a->flags & LOCKED);
    EXPECT_TRUE(b->flags & LOCKED);
    unlockAll(gfx);
    EXPECT_FALSE(b->flags & LOCKED);
}

}  // namespace
