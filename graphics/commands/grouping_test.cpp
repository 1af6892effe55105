/*
 * Runs the grouping, rotation, shape and text-box commands on a small document and compares the
 * list by thing ids, along with marks, modes and the kind of undo record. Things made by add are
 * numbered from 1 in list order, so index 1 holds id 2. Tests of undo take the page as text after
 * marking and just before the command, then hand it to undoesAndRedoes. Where a command must leave
 * undo alone, a record of another kind is planted first and must still be there afterwards.
 */
#include <vector>

#include "commands/undo_testing.h"
#include "core/extents.h"
#include "core/textedit.h"

using Grouping = UndoDoc;

namespace {

void mark(GFX* gfx, thing* t) {
    markPart(gfx, t, 1, 0);
}

// An empty slot shows up as 0, so a hole among the children fails the comparison instead of going
// unnoticed.
std::vector<int> childIds(thing* g) {
    std::vector<int> v;
    auto* d = static_cast<GroupData*>(g->data);
    for (int i = 0; i < d->nitems; ++i) v.push_back(d->items[i] ? d->items[i]->id : 0);
    return v;
}

}  // namespace

TEST_F(Grouping, MarkedThingsGroupAtTheTopAndUndo) {
    for (int i = 0; i < 5; ++i) add(RECT, i * 200);
    mark(gfx, at(1));
    mark(gfx, at(3));
    // Only one of the two things is locked, which must be enough to lock the group.
    at(3)->flags |= LOCKED;
    const std::string before = page();
    thing* g = groupMarked(gfx);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(at(3), g);
    // Ids 2 and 4 leave the list, 1, 3 and 5 close up, and the group lands behind them at index 3.
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 5, g->id}));
    EXPECT_EQ(childIds(g), (std::vector<int>{2, 4}));
    EXPECT_TRUE(g->flags & LOCKED);
    EXPECT_TRUE(g->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_GROUP);
    EXPECT_TRUE(undoesAndRedoes(before));
}

TEST_F(Grouping, OneMarkedThingComesBackWithoutUndo) {
    add();
    thing* b = add(RECT, 200);
    mark(gfx, b);
    // UNDO_HIDE serves as a marker: had groupMarked started a record of its own, the kind would
    // have changed.
    setUndo(gfx, UNDO_HIDE, 0);
    EXPECT_EQ(groupMarked(gfx), b);
    EXPECT_EQ(gfx->undoKind, UNDO_HIDE);
    EXPECT_TRUE(b->flags & MARKED);
    EXPECT_TRUE(b->flags & SUBMARKED);
    EXPECT_EQ(count(), 2);
    // A chart object in the selection: no group and no message.
    thing* c = add(RECT, 400);
    c->flags |= BGOBJ;
    mark(gfx, c);
    EXPECT_EQ(groupMarked(gfx), nullptr);
    EXPECT_EQ(getMarkedContainer(gfx), nullptr);
}

TEST_F(Grouping, UngroupPutsTheChildrenInTheGroupsPlaceAndLeavesCharts) {
    add(RECT, 0);
    add(RECT, 200);
    // The groups are built by hand so that the child ids are known: 10 to 12 at index 2, followed
    // by chart group 99. Both are marked, but just the first may come apart, moving 99 from index
    // 3 to 5.
    thing* g = makeThing(gfx, GROUP, nullptr);
    g->id = 50;
    auto* gd = static_cast<GroupData*>(g->data);
    gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * 3));
    gd->nitems = 3;
    for (int i = 0; i < 3; ++i) {
        gd->items[i] = boxThing(RECT, 400 + i * 200, 0, 500 + i * 200, 100);
        gd->items[i]->id = 10 + i;
    }
    calcExtents(gfx, g);
    tAddToPaintList(gfx, g, -1, 0);
    thing* cg = makeThing(gfx, GROUP, nullptr);
    cg->chart = 2;
    cg->id = 99;
    tAddToPaintList(gfx, cg, -1, 0);
    mark(gfx, g);
    mark(gfx, cg);
    const std::string before = page();
    ungroupMarked(gfx, 0);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 10, 11, 12, 99}));
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(at(i)->flags & MARKED) << i;
    EXPECT_TRUE(cg->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_UNGROUP);
    EXPECT_TRUE(undoesAndRedoes(before));
}

TEST_F(Grouping, UngroupWithoutUndoLeavesTheRecord) {
    add(RECT, 0);
    add(RECT, 200);
    mark(gfx, at(0));
    mark(gfx, at(1));
    groupMarked(gfx);
    setUndo(gfx, UNDO_HIDE, 0);
    // One position is planted in the record, so an undoCount still at 1 shows that ungrouping
    // added no nodes of its own.
    addPositionToUndoList(gfx, 0);
    ungroupMarked(gfx, 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(gfx->undoKind, UNDO_HIDE);
    EXPECT_EQ(gfx->undoCount, 1);
}

TEST_F(Grouping, RotationTakesSelectionsUpTo23000) {
    struct {
        int width, height;
        bool rotates;
    } cases[] = {{23000, 100, true}, {23001, 100, false}, {100, 23000, true}, {100, 23001, false}};
    for (auto c : cases) {
        // The fixture is already set up when the test starts, so each case first tears it down. A
        // fresh document keeps rotate mode and marks from one case out of the next.
        TearDown();
        SetUp();
        thing* t = boxThing(RECT, 0, 0, c.width, c.height);
        tAddToPaintList(gfx, t, -1, 0);
        // Makes the extent equal to the box, so that the limit is tested at exactly 23000 and
        // 23001.
        t->extent = t->box;
        mark(gfx, t);
        setRot(gfx);
        EXPECT_EQ((gfx->modeFlags & MF_ROTATE) != 0, c.rotates) << c.width << "x" << c.height;
        if (c.rotates) {
            EXPECT_EQ(gfx->event.pickStrokeType, 2);
            EXPECT_EQ(gfx->event.pickStrokeMoves, 1);
        }
    }
}

TEST_F(Grouping, ShapeEditingConvertsInPolygonModeAndEndsOnTheSecondCall) {
    thing* r = add(RECT, 0);
    mark(gfx, r);
    ellShape(gfx);  // a rectangle has no arc
    EXPECT_FALSE(gfx->modeFlags & MF_SHAPE_EDIT);
    EXPECT_EQ(r->type, RECT);
    polyShape(gfx);
    EXPECT_EQ(r->type, POLY);
    EXPECT_TRUE(r->flags & POINTEDIT);
    EXPECT_TRUE(gfx->modeFlags & MF_SHAPE_EDIT);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    // The thing is already in point editing, so this call converts nothing; it flips the mode off
    // and clears the marks.
    polyShape(gfx);
    EXPECT_FALSE(gfx->modeFlags & MF_SHAPE_EDIT);
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_FALSE(r->flags & (MARKED | POINTEDIT | GHOST));
}

TEST_F(Grouping, TextBoxEditingOfAPlaceholderEditsItsContent) {
    thing* p = makeThing(gfx, PLACEHOLDER, nullptr);
    thing* box = boxThing(TEXTBOX, 0, 0, 1000, 500);
    // textboxEdit looks up the template of such text to choose the tool, yet the active text must
    // remain the box itself.
    box->flags |= TEMPLATETEXT;
    static_cast<PlaceholderData*>(p->data)->content = box;
    p->id = 3;
    tAddToPaintList(gfx, p, -1, 0);
    markPart(gfx, p, 1, 0);
    textboxEdit(gfx);
    EXPECT_EQ(geGetActiveText(gfx), box);
    terminateTextEdit(gfx);
}
