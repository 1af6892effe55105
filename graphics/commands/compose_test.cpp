/*
 * Exercises combining marked shapes into one polygon, splitting it again, association numbers and
 * paint order moves. A test adds things, marks some, runs a command and reads back list order,
 * ids, marks and undo kind. Ids count up from 1 in the order of adding and a later list place lies
 * higher, so an expected id list tells both what survived and where it went.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "commands/undo_testing.h"

using Compose = UndoDoc;

namespace {

void mark(GFX* gfx, thing* t) {
    // markPart flips the mark (copyMarkedSlides sets and clears with this same call), so a second
    // call on one thing would unmark it.
    markPart(gfx, t, 1, 0);
}

std::vector<int> markedAt(UndoDoc* d, GFX* gfx) {
    (void)d;
    std::vector<int> v;
    auto* g = static_cast<GroupData*>(gfx->rootGroup->data);
    for (int i = 0; i < g->nitems; ++i)
        if (g->items[i] && (g->items[i]->flags & MARKED)) v.push_back(g->items[i]->id);
    return v;
}

}  // namespace

TEST_F(Compose, RectangleAndEllipseCombineIntoOnePolygonInTheRectanglesPlace) {
    add(LINE, 1000);
    thing* r = add(RECT, 0);
    r->attr.fillFg = 7;
    add(RECT, 2000);
    thing* e = add(ELL, 300);
    e->attr.fillFg = 9;
    mark(gfx, r);
    mark(gfx, e);
    const std::string before = page();
    composeMarked(gfx);
    ASSERT_EQ(count(), 3);
    thing* c = at(1);
    // The polygon takes over the rectangle's id, place and fill; the ellipse's fill 9 is dropped.
    EXPECT_EQ(c->id, 2);
    EXPECT_EQ(c->type, POLY);
    EXPECT_EQ(c->npaths, 2);
    EXPECT_EQ(c->attr.fillFg, 7);
    EXPECT_TRUE(c->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_COMBINE);
    EXPECT_TRUE(undoesAndRedoes(before));
}

TEST_F(Compose, FewerThanTwoShapesCombineNothing) {
    thing* r = add(RECT, 0);
    add(RECT, 200);
    mark(gfx, r);
    // Put in beforehand so that a new record from either command would show: one marked rectangle
    // gives nothing to join and nothing to split.
    setUndo(gfx, UNDO_HIDE, 0);
    composeMarked(gfx);
    uncomposeMarked(gfx);
    EXPECT_EQ(gfx->undoKind, UNDO_HIDE);
    EXPECT_EQ(count(), 2);
}

TEST_F(Compose, ThreePathPolygonSplitsIntoItsFirstPathAndTwoNewOnTop) {
    add(RECT, 0);
    thing* a = add(RECT, 500);
    thing* b = add(RECT, 1000);
    thing* d = add(RECT, 1500);
    for (thing* t : {a, b, d}) mark(gfx, t);
    composeMarked(gfx);
    ASSERT_EQ(count(), 2);
    thing* p = at(1);
    ASSERT_EQ(p->npaths, 3);
    // Moves the id counter clear of the ids in use, so the two split-off paths show up as 50 and
    // 51 while the first path keeps id 2.
    gfx->nextThingId = 50;
    const std::string before = page();
    uncomposeMarked(gfx);
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 50, 51}));
    EXPECT_EQ(at(1)->npaths, 1);
    EXPECT_EQ(at(1)->paths[0].pts[0].x, 500);
    EXPECT_EQ(at(2)->paths[0].pts[0].x, 1000);
    EXPECT_EQ(at(3)->paths[0].pts[0].x, 1500);
    EXPECT_EQ(at(3)->attr.fillFg, p->attr.fillFg);
    EXPECT_EQ(markedAt(this, gfx), (std::vector<int>{2, 50, 51}));
    EXPECT_EQ(gfx->undoKind, UNDO_UNCOMBINE);
    EXPECT_TRUE(undoesAndRedoes(before));
}

TEST_F(Compose, AssociationsStayDenseAcrossTheDocument) {
    thing* t[3] = {add(RECT, 0), add(RECT, 200), add(RECT, 400)};
    t[0]->assoc = 1;
    t[1]->assoc = 3;
    t[2]->assoc = 3;
    gfx->groupCount = 3;
    // Numbers 1, 3, 3 leave 2 unused, so 3 closes up to 2 and the count falls to 2.
    updateAssociations(gfx);
    EXPECT_EQ(gfx->groupCount, 2);
    EXPECT_EQ(t[1]->assoc, 2);
    EXPECT_EQ(t[0]->assoc, 1);

    // Number 2 lives on another page: nothing is renumbered.
    thing* other = makeThing(gfx, RECT, nullptr);
    other->assoc = 2;
    t[1]->assoc = t[2]->assoc = 3;
    gfx->groupCount = 3;
    auto* pages = static_cast<::page*>(regloc(gfx, gfx->pages, sizeof(::page) * 2));
    gfx->pages = pages;
    // The first page's root lies inside the array, which regloc may have moved, so the pointer is
    // taken again.
    gfx->rootGroup = &pages[0].root;
    std::memset(&pages[1], 0, sizeof(::page));
    pages[1].root.type = GROUP;
    makeData(gfx, &pages[1].root, GROUP);
    gfx->pageCount = 2;
    tAddToGroup(gfx, &pages[1].root, other, -1);
    updateAssociations(gfx);
    EXPECT_EQ(gfx->groupCount, 3);
    EXPECT_EQ(t[1]->assoc, 3);

    // Associating moves marked things to a new number; the emptied one goes at the next
    // renumbering.
    mark(gfx, t[0]);
    EXPECT_EQ(associateMarked(gfx), 4);
    EXPECT_EQ(t[0]->assoc, 4);
    // Only 2 (on the other page) and 3 are still in use, so they become 1 and 2.
    unassociateMarked(gfx);
    EXPECT_EQ(t[0]->assoc, 0);
    EXPECT_EQ(gfx->groupCount, 2);
    EXPECT_EQ(other->assoc, 1);
    EXPECT_EQ(t[1]->assoc, 2);
    unMarkAll(gfx);
    EXPECT_EQ(associateMarked(gfx), 0);
}

TEST_F(Compose, PaintOrderMovesKeepTheMarksAndUndo) {
    // The marked list holds positions, the order list holds ids: marking positions 0 and 2 and
    // moving to front lifts ids 1 and 3 over the rest, giving 2, 4, 5, 1, 3. Marked things may
    // pass each other: one step back with 0 and 1 marked gives 2, 1, since the bottom one has no
    // room but the next still moves.
    struct Case {
        void (*move)(GFX*);
        std::vector<int> marked;
        std::vector<int> order;
    } cases[] = {
        {markToFront, {0, 2}, {2, 4, 5, 1, 3}},   {markToBack, {1, 3}, {2, 4, 1, 3, 5}},
        {markBackward, {0, 1}, {2, 1, 3, 4, 5}},  {markBackward, {2, 4}, {1, 3, 2, 5, 4}},
        {markFrontward, {3, 4}, {1, 2, 3, 5, 4}}, {markFrontward, {0, 2}, {2, 1, 4, 3, 5}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (int i = 0; i < 5; ++i) add(RECT, i * 200);
        const std::string before = page();
        std::vector<int> wanted;
        for (int i : c.marked) {
            mark(gfx, at(i));
            wanted.push_back(at(i)->id);
        }
        markPart(gfx, nullptr, 1, 1);  // the arranging builtin asks for a snapshot first
        c.move(gfx);
        EXPECT_EQ(ids(), c.order);
        EXPECT_EQ(gfx->undoKind, UNDO_MOVE);
        std::vector<int> now = markedAt(this, gfx);
        // The ids in wanted ascend, while the move has changed the list order.
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, wanted);
        EXPECT_EQ(gfx->markCount, static_cast<int>(wanted.size()));
        undoLast(gfx);
        EXPECT_EQ(page(), before);
        undoLast(gfx);
        EXPECT_EQ(ids(), c.order);
    }
}
