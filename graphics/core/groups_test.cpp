#include "core/groups.h"

#include <vector>

#include "core/extents.h"
#include "core/object_testing.h"

namespace {

using Groups = ObjectDoc;

std::vector<thing*> items(thing* g) {
    const GroupData* d = static_cast<const GroupData*>(g->data);
    return std::vector<thing*>(d->items, d->items + d->nitems);
}

// Adding to the paint list marks the document modified as well.
TEST_F(Groups, InsertionKeepsDrawingOrder) {
    thing* a = boxThing(RECT, 0, 0, 10, 10);
    thing* b = boxThing(RECT, 20, 0, 30, 10);
    thing* c = boxThing(RECT, 40, 0, 50, 10);
    thing* d = boxThing(RECT, 60, 0, 70, 10);
    tAddToPaintList(gfx, a, -1, 0);
    tAddToPaintList(gfx, c, 1, 0);  // index equal to the count appends
    tAddToPaintList(gfx, b, 1, 0);
    tAddToPaintList(gfx, d, 0, 1);
    EXPECT_EQ(items(gfx->rootGroup), (std::vector<thing*>{d, a, b, c}));
    thing* e = boxThing(RECT, 0, 0, 1, 1);
    tAddToGroup(gfx, gfx->rootGroup, e, 5);  // count + 1: unchanged
    EXPECT_EQ(rootData()->nitems, 4);
    EXPECT_EQ(gfx->docInfo.flags & DI_MODIFIED, DI_MODIFIED);
    EXPECT_EQ(gfx->rootGroup->box, (GRect{0, 0, 50, 10}));  // d was added keeping the extents

    removeFromPaintList(gfx, 1);
    EXPECT_EQ(items(gfx->rootGroup), (std::vector<thing*>{d, b, c}));
    EXPECT_EQ(gfx->rootGroup->box, (GRect{20, 0, 70, 10}));
    EXPECT_EQ(removeFromGroup(gfx, gfx->rootGroup, 3), 0);  // out of range: nothing
    EXPECT_EQ(removeFromGroup(gfx, gfx->rootGroup, -1), 0);
    EXPECT_EQ(items(gfx->rootGroup), (std::vector<thing*>{d, b, c}));
    EXPECT_EQ(objIndex(gfx, e), 3);  // not there: the count
    EXPECT_EQ(objIndex(gfx, c), 2);
}

TEST_F(Groups, RemovingTheLastEntryEmptiesTheGroup) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    tAddToGroup(gfx, g, boxThing(RECT, 0, 0, 1, 1), 0);
    EXPECT_EQ(removeFromGroup(gfx, g, 0), 1);
    EXPECT_EQ(static_cast<GroupData*>(g->data)->nitems, 0);
    EXPECT_EQ(static_cast<GroupData*>(g->data)->items, nullptr);
}

TEST_F(Groups, PlaceholdersOfTheLayoutKeepTheirPlace) {
    thing* fixed = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(fixed->data)->content = boxThing(RECT, 0, 0, 5, 5);
    thing* loose = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(loose->data)->pflags = 1;
    static_cast<PlaceholderData*>(loose->data)->content = boxThing(RECT, 0, 0, 5, 5);
    tAddToGroup(gfx, gfx->rootGroup, fixed, -1);
    tAddToGroup(gfx, gfx->rootGroup, loose, -1);
    EXPECT_EQ(removeFromGroup(gfx, gfx->rootGroup, 0), 1);
    EXPECT_EQ(rootData()->nitems, 2);
    EXPECT_EQ(static_cast<PlaceholderData*>(fixed->data)->content, nullptr);
    EXPECT_EQ(removeFromGroup(gfx, gfx->rootGroup, 1), 1);  // free-standing: it goes
    EXPECT_EQ(items(gfx->rootGroup), (std::vector<thing*>{fixed}));
    EXPECT_EQ(removeFromGroup(gfx, gfx->rootGroup, 0), 1);  // empty now: it goes too
    EXPECT_EQ(rootData()->nitems, 0);
}

TEST_F(Groups, Searches) {
    thing* inner = makeThing(gfx, GROUP, nullptr);
    thing* deep = boxThing(RECT, 0, 0, 1, 1);
    thing* child = makeThing(gfx, GROUP, nullptr);
    tAddToGroup(gfx, child, deep, -1);
    tAddToGroup(gfx, inner, child, -1);
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    thing* content = boxThing(RECT, 0, 0, 1, 1);
    static_cast<PlaceholderData*>(ph->data)->content = content;
    tAddToGroup(gfx, gfx->rootGroup, nullptr, -1);
    tAddToGroup(gfx, gfx->rootGroup, ph, -1);
    tAddToGroup(gfx, gfx->rootGroup, inner, -1);
    EXPECT_EQ(objIndex(gfx, content), 1);
    EXPECT_EQ(objIndex(gfx, child), 2);  // a direct child of a top-level group
    EXPECT_EQ(objIndex(gfx, deep), 3);   // a grandchild is not found
    EXPECT_EQ(tIndexInPage(gfx, &gfx->pages[0], nullptr), 3);
    EXPECT_EQ(inPaintList(gfx, deep), 1);  // at any depth
    EXPECT_EQ(inPaintList(gfx, content), 1);
    EXPECT_EQ(inPaintList(gfx, gfx->rootGroup), 1);
    thing* stranger = boxThing(RECT, 0, 0, 1, 1);
    EXPECT_EQ(inPaintList(gfx, stranger), 0);
    EXPECT_EQ(thingSearch(gfx, nullptr, stranger), 0);
}

TEST_F(Groups, PageListsLeaveStrangersAlone) {
    page* pg = &gfx->pages[0];
    thing* a = boxThing(RECT, 0, 0, 10, 10);
    addToPage(gfx, pg, a, -1);
    EXPECT_EQ(pg->root.box, (GRect{0, 0, 10, 10}));
    thing* stranger = boxThing(RECT, 0, 0, 1, 1);
    delThingFromPage(gfx, pg, stranger);
    EXPECT_EQ(items(&pg->root), (std::vector<thing*>{a}));
    delChartObject(gfx, pg, nullptr);
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(ph->data)->pflags = 1;
    addToPage(gfx, pg, ph, -1);
    delChartObject(gfx, pg, ph);  // a placeholder always keeps its place here
    EXPECT_EQ(items(&pg->root), (std::vector<thing*>{a, ph}));
    delThingFromPage(gfx, pg, a);
    EXPECT_EQ(items(&pg->root), (std::vector<thing*>{ph}));
}

}  // namespace
