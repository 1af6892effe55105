/*
 * Drives undoLast over a small page and checks what the page holds afterwards. A test builds the
 * page, opens a record with setUndo, fills it through the add, copy or increment calls, and makes
 * the edit by hand. The first undoLast then takes the edit back and rewrites the list in gfx into
 * its inverse, so the next call acts as redo and undoKind names what that call would reverse.
 * Where a thing's old content matters, the copy has to be recorded before the content is changed.
 */
#include "commands/undo_testing.h"
#include "core/extents.h"
#include "msgids.h"

using UndoPerform = UndoDoc;

namespace {

// The code of the last status message and of the last notice to the dialogs; -1 for none.
int statusCode() {
    // The result is tested before it is read, so a test in which no such call was made compares
    // against -1 instead of following a null.
    const auto c = kvs::lastCallOf<kvs::KvDirectInfoCodeCall>();
    return c ? static_cast<int>(c->code) : -1;
}
int pokeCode() {
    const auto c = kvs::lastCallOf<kvs::TmPokeDialogsCall>();
    return c ? static_cast<int>(c->code) : -1;
}

}  // namespace

// An append record holds a count, not positions: five things with a count of 3 means the last
// three come off and 1 and 2 stay. The way back is recorded as an insertion of three nodes, not as
// an append, and the third call shows that this form can be undone as well.
TEST_F(UndoPerform, AppendedThingsComeOffAndBackInOrder) {
    for (int i = 0; i < 5; ++i) add(RECT, i * 200);
    setUndo(gfx, UNDO_APPEND, 1);
    for (int i = 0; i < 3; ++i) incrementUndoCounter(gfx);
    const std::vector<int> all = ids();

    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
    undoLast(gfx);
    EXPECT_EQ(ids(), all);
    EXPECT_EQ(gfx->undoKind, UNDO_INSERT);
    EXPECT_EQ(gfx->undoCount, 3);
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
}

// More nodes than things on the page: the removal stops with the nodes' things, not past them.
TEST_F(UndoPerform, AppendWithMoreNodesThanThings) {
    add();
    add();
    setUndo(gfx, UNDO_APPEND, 1);
    for (int i = 0; i < 5; ++i) incrementUndoCounter(gfx);
    undoLast(gfx);
    EXPECT_EQ(count(), 0);
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
}

TEST_F(UndoPerform, DrawingAndAttributeChangeRoundTripThingByThing) {
    add(RECT, 0);
    add(ELL, 300);
    const std::string before = page();

    // Drawing a thing: kind 1.
    thing* drawn = add(LINE, 600);
    setUndo(gfx, UNDO_APPEND, 1);
    incrementUndoCounter(gfx);
    const std::string drawnPage = page();
    (void)drawn;
    undoLast(gfx);
    EXPECT_EQ(page(), before);
    undoLast(gfx);
    EXPECT_EQ(page(), drawnPage);

    // An attribute change: kind 5.
    setUndo(gfx, UNDO_ATTR_CHANGE, 1);
    // The copy must be taken while the thing still has its old fill and line weight; taken after
    // the next lines it would save the new values and undo would change nothing.
    copyThingToUndoList(gfx, 1, at(1));
    at(1)->attr.fillIndex = 17;
    at(1)->attr.lineWeight = 40;
    calcExtents(gfx, at(1));
    const std::string changed = page();
    undoLast(gfx);
    EXPECT_EQ(page(), drawnPage);
    // An attribute change is its own inverse: the saved and the current state trade places, so the
    // kind stays the same for the redo.
    EXPECT_EQ(gfx->undoKind, UNDO_ATTR_CHANGE);
    undoLast(gfx);
    EXPECT_EQ(page(), changed);
    // The same on the X server's pixels: undopixels_test.cpp.
}

// The saved copy carries id 2 and position 1. When undo finds id 99 there instead, it must not
// overwrite that stranger, so it inserts the copy before it, giving 1, 2, 99, 3. The inverse is
// then an insertion, and the second call removes just the thing put in.
TEST_F(UndoPerform, DataChangeOfAThingNoLongerThereInsertsTheSavedVersion) {
    add();
    thing* t = add();
    add();
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyThingToUndoList(gfx, 1, t);
    at(1)->id = 99;  // another thing stands there now
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 99, 3}));
    EXPECT_EQ(gfx->undoKind, UNDO_INSERT);
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 99, 3}));

    // A position past the end appends, and the insertion names where it went.
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyShiftedThingToUndoList(gfx, 40, 40, at(0));
    at(0)->id = 50;
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{50, 99, 3, 1}));
    ASSERT_EQ(gfx->undoCount, 1);
    // The node has to hold the real index 3, not the recorded 40, because the following undoLast
    // takes the thing out by this position.
    EXPECT_EQ(gfx->undoNodes[0].pos, 3);
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{50, 99, 3}));
}

TEST_F(UndoPerform, DataChangeThatMovedTheThingPutsItBack) {
    thing* a = add();
    add();
    add();
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    // The first position is where the thing stands after the edit, the second where it stood
    // before. The copy is made while fillFg is still 0.
    copyShiftedThingToUndoList(gfx, 2, 0, a);  // changed and brought to the front
    a->attr.fillFg = 5;
    // Slots are filled from the left, so each at() reads a slot not yet overwritten; a is held in
    // a local because slot 0 goes first.
    rootData()->items[0] = at(1);
    rootData()->items[1] = at(2);
    rootData()->items[2] = a;
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(at(0)->attr.fillFg, 0);
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(at(2)->attr.fillFg, 5);
    // Compares pointers: redo brings the original object back to the page, not another copy of it.
    EXPECT_EQ(at(2), a);
}

TEST_F(UndoPerform, MoveTwiceGivesTheOrderAfterTheMove) {
    for (int i = 0; i < 4; ++i) add();
    // Held here because the shift below overwrites slot 0.
    thing* a = at(0);
    // To the front: 2 3 4 1.
    std::memmove(&rootData()->items[0], &rootData()->items[1], sizeof(thing*) * 3);
    rootData()->items[3] = a;
    setUndo(gfx, UNDO_MOVE, 1);
    // Now at 3, before at 0: undo moves the thing from 3 to 0, and redo needs the same pair the
    // other way round.
    addShiftToUndoList(gfx, 3, 0);
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(gfx->undoKind, UNDO_MOVE);
}

TEST_F(UndoPerform, GroupUndoneAndRedoneIntoTheSameGroup) {
    for (int i = 0; i < 4; ++i) add(RECT, i * 200);
    // Things 1, 3 and 4 were grouped; the group stands at 1.
    thing* g = makeThing(gfx, GROUP, nullptr);
    g->id = 10;
    thing* members[] = {at(0), at(2), at(3)};
    for (thing* m : members) tAddToGroup(gfx, g, m, -1);
    thing* b = at(1);
    // The page is rewritten by hand to thing 2 followed by the group; nitems drops to 2, so the
    // old pointers in slots 2 and 3 no longer count.
    rootData()->items[0] = b;
    rootData()->items[1] = g;
    rootData()->nitems = 2;
    setUndo(gfx, UNDO_GROUP, 1);
    // The first node is the group's own position; the nodes after it are the places its members
    // had before grouping, in rising order. Putting them back at 0, 2 and 3 around thing 2 gives
    // 1, 2, 3, 4.
    addPositionToUndoList(gfx, 1);
    for (int p : {0, 2, 3}) addPositionToUndoList(gfx, p);

    undoLast(gfx);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(gfx->undoKind, UNDO_UNGROUP);
    undoLast(gfx);
    ASSERT_EQ(ids(), (std::vector<int>{2, 10}));
    EXPECT_EQ(at(1), g);
    auto* gd = static_cast<GroupData*>(g->data);
    ASSERT_EQ(gd->nitems, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gd->items[i], members[i]);
    EXPECT_EQ(gfx->undoKind, UNDO_GROUP);
}

// Node indices read from the list are checked: a group whose children have no nodes keeps them.
TEST_F(UndoPerform, GroupRecordShortOfNodesLosesNothing) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* a = boxThing(RECT, 0, 0, 10, 10);
    thing* b = boxThing(RECT, 0, 0, 10, 10);
    tAddToGroup(gfx, g, a, -1);
    tAddToGroup(gfx, g, b, -1);
    tAddToPaintList(gfx, g, -1, 0);
    setUndo(gfx, UNDO_GROUP, 1);
    addPositionToUndoList(gfx, 0);
    addPositionToUndoList(gfx, 0);  // one child position only
    undoLast(gfx);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(at(0), a);
    // The second child has no node, so it stays in slot 1 of the group, which is off the page but
    // still held for the redo.
    EXPECT_EQ(static_cast<GroupData*>(g->data)->items[1], b);
    undoLast(gfx);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(at(0), g);
}

TEST_F(UndoPerform, HideAndRevealSwap) {
    add();
    thing* t = add();
    t->flags |= HIDDEN;
    setUndo(gfx, UNDO_HIDE, 1);
    addPositionToUndoList(gfx, 1);
    addPositionToUndoList(gfx, 9);  // past the end: skipped
    undoLast(gfx);
    EXPECT_FALSE(t->flags & HIDDEN);
    // Revealing also marks the thing, and hiding it again has to clear the mark, or a hidden thing
    // would stay selected.
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_REVEAL);
    undoLast(gfx);
    EXPECT_TRUE(t->flags & HIDDEN);
    EXPECT_FALSE(t->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_HIDE);
}

TEST_F(UndoPerform, NothingToUndoIsReportedWithABeep) {
    openWindow();
    for (int kind : {0, 14, 18, 31, -1, 36, 99}) {
        // Forgets the message of the previous round, which would otherwise satisfy the check for
        // this kind.
        kvs::clearToolkitCalls();
        setUndo(gfx, kind, 0);
        undoLast(gfx);
        EXPECT_EQ(statusCode(), GE_MSG_NOTHING_TO_UNDO) << kind;
    }
}

TEST_F(UndoPerform, OutlineViewUndoesOnlyOutlineKindsAndKeepsTheMarks) {
    openWindow();
    thing* t = add();
    t->flags |= MARKED;
    gfx->markCount = 1;
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    // An append is not an outline kind, so in this view undoLast reports that there is nothing to
    // undo and leaves both the thing and its mark alone.
    setUndo(gfx, UNDO_APPEND, 0);
    incrementUndoCounter(gfx);
    undoLast(gfx);
    EXPECT_EQ(statusCode(), GE_MSG_NOTHING_TO_UNDO);
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_EQ(count(), 1);
}

TEST_F(UndoPerform, DeletedPlaceholderContentReturnsToItsPlaceholder) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    thing* content = boxThing(RECT, 0, 0, 10, 10);
    content->flags |= TEMPLATETEXT;
    content->chart = 0;
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->content = content;
    tAddToPaintList(gfx, ph, -1, 0);
    setUndo(gfx, UNDO_INSERT, 1);
    // Position 0 names the placeholder, and the 1 says that the thing inserted was its content.
    // Undo therefore empties the placeholder and leaves it on the page, so the count stays 1.
    addTemplateInfoToUndoList(gfx, 0, 1);
    undoLast(gfx);
    EXPECT_EQ(pd->content, nullptr);
    EXPECT_EQ(count(), 1);
    undoLast(gfx);
    EXPECT_EQ(pd->content, content);
    EXPECT_EQ(gfx->undoKind, UNDO_INSERT);
    ASSERT_EQ(gfx->undoCount, 1);
    // The flag must survive the round trip, or a further undo would act on the placeholder itself.
    EXPECT_EQ(gfx->undoNodes[0].contentFlag, 1);
}

TEST_F(UndoPerform, UndoMarksTheDocumentAndPokesTheDialogs) {
    openWindow();
    add();
    setUndo(gfx, UNDO_APPEND, 1);
    incrementUndoCounter(gfx);
    undoLast(gfx);
    // Looks at the last notice sent, so the attribute notice has to be the final one of the undo.
    EXPECT_EQ(pokeCode(), POKE_ATTRIBUTES);
}
