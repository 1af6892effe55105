// Reordering pages by dragging thumbnails in the slide sorter and markers in the outline view.
#include "pages/reorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/undo.h"
#include "core/context.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "edit/pointer.h"
#include "pages/pages.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The slide sorter.

struct SlideSort : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        g->docKind = DOC_PRESENTATION;
        g->zoomX = g->zoomY = 1000;
        g->pageOriginX = g->pageOriginY = 0;
    }
    void TearDown() override {
        if (g->dragOutline) disposeThing(g, g->dragOutline, 1);
        g->dragOutline = nullptr;
        DocFixture::TearDown();
    }
    // A grid record of the given layout (thumbnails 2500 x 2000, gaps 500).
    void grid(int pages, int columns) {
        while (g->pageCount < pages) gAppendPage(g);
        for (int i = 0; i < g->pageCount; ++i) g->pages[i].transEffect = 100 + i;
        g->viewMode = VIEW_SORTER;
        g->winRect = GRect{0, 0, 250 + columns * (cellWidth() + 500), 20000};
        g->pageList = gCreatePagelist(g, nullptr);
        ASSERT_EQ(g->pageList->perRow, columns);
        g->rootGroup = g->pageList->group;
    }
    int cellWidth() const { return (g->print.pageWidth - g->print.leftMargin - g->print.rightMargin) / 3; }
    int dropAt(int x, int y) {
        g->event.curX = x;
        g->event.curY = y;
        calcSlidePos(g);
        return g->pageList->dropIndex;
    }
    thing* thumb(int i) { return static_cast<GroupData*>(g->pageList->group->data)->items[i]; }
};

TEST_F(SlideSort, ColumnFollowsTheCentresOfTheThumbnails) {
    grid(9, 3);
    Pagelist* pl = g->pageList;
    pl->cellWidth = 2500;  // pitch 3000, first centre at 1750
    const int y = pl->vGap + 10;
    struct {
        int x, col;
    } cases[] = {{1000, 0}, {1749, 0}, {1750, 1}, {4750, 2}, {7749, 2}, {7750, 3}, {20000, 3}};
    for (auto c : cases) {
        EXPECT_EQ(dropAt(c.x, y), c.col) << c.x;
        EXPECT_EQ(g->xform[XF_TO_X], c.col * 3000) << c.x;
        EXPECT_EQ(g->xform[XF_TO_Y], 0);
    }
    EXPECT_EQ(g->drawFlags & (DF_SCALE_X | DF_SCALE_Y), DF_SCALE_X | DF_SCALE_Y);
}

TEST_F(SlideSort, EightPagesInFourColumns) {
    grid(8, 4);
    Pagelist* pl = g->pageList;
    ASSERT_EQ(pl->rows, 3);
    const int pitchX = pl->hGap + pl->cellWidth, pitchY = pl->vGap + pl->cellHeight;
    const int xLast = pl->hGap + pl->cellWidth / 2 + 3 * pitchX;
    const int yFirst = pl->vGap + pl->cellHeight + pl->vGap / 2;
    EXPECT_EQ(dropAt(xLast + 1, pl->vGap + 10), 4);  // past the first row's last centre
    // The empty third row ends at the page count at any x.
    for (int x : {0, xLast / 2, xLast + 5000}) EXPECT_EQ(dropAt(x, yFirst + pitchY + 10), 8) << x;
    EXPECT_EQ(dropAt(0, yFirst), 0);      // on yFirst: row 0
    EXPECT_EQ(dropAt(0, yFirst + 1), 4);  // one unit below: row 1
    // Below the last row the column would be negative; the indicator shows the end gap.
    EXPECT_EQ(dropAt(xLast + 1, yFirst + 5 * pitchY), 8);
    EXPECT_EQ(g->xform[XF_TO_X], 0);
    EXPECT_EQ(g->xform[XF_TO_Y], 2 * pitchY);
}

TEST_F(SlideSort, IndicatorTrianglesAreHalfAsTallAtTwiceTheZoom) {
    grid(4, 2);
    g->zoomX = g->zoomY = 2000;
    g->pickedThing = thumb(0);
    sortSlides(g, 1);
    thing* ind = g->dragOutline;
    ASSERT_NE(ind, nullptr);
    EXPECT_TRUE(ind->flags & GHOST);
    auto* d = static_cast<GroupData*>(ind->data);
    ASSERT_EQ(d->nitems, 3);
    const Path& top = d->items[0]->paths[0];
    ASSERT_EQ(top.npts, 3);
    EXPECT_EQ(top.pts[1].y - top.pts[0].y, 62);  // h = 125 x 1000 / 2000
    EXPECT_EQ(top.pts[0].x, 125);                // a quarter of the gap
    EXPECT_EQ(top.pts[2].x, 125 + 249);
    EXPECT_EQ(d->items[2]->type, LINE);
    EXPECT_EQ(g->dragWidth, 250);
    EXPECT_EQ(g->dragHeight, g->pageList->cellHeight);
}

TEST_F(SlideSort, DragMovesThePageAndReleaseDisposesTheIndicator) {
    grid(4, 4);
    Pagelist* pl = g->pageList;
    g->pickedThing = thumb(0);
    g->handleType = HT_MOVE;
    GeEvent& ev = g->event;
    ev.downX = ev.prevX = ev.curX = pl->hGap + 10;
    ev.downY = ev.prevY = ev.curY = pl->vGap + 10;
    sortSlides(g, 1);
    ASSERT_NE(g->dragOutline, nullptr);
    ev.curX = 10000000;  // far right: after the last thumbnail
    sortSlides(g, 2);
    EXPECT_TRUE(ev.flags & GEV_MOVED);
    EXPECT_EQ(pl->dropIndex, 4);
    ev.prevX = ev.curX;
    sortSlides(g, 0);
    EXPECT_EQ(g->dragOutline, nullptr);
    EXPECT_FALSE(ev.flags & GEV_MOVED);
    EXPECT_FALSE(g->modeFlags & MF_DRAGGING);
    EXPECT_FALSE(g->drawFlags & (DF_SCALE_X | DF_SCALE_Y));
    const int want[] = {1, 2, 3, 0};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(g->pages[j].transEffect, 100 + want[j]) << j;
}

TEST_F(SlideSort, ClickAndRepeatedPressLeaveNoIndicator) {
    grid(4, 4);
    g->pickedThing = thumb(1);
    sortSlides(g, 1);
    sortSlides(g, 1);  // a press without a release replaces the indicator
    ASSERT_NE(g->dragOutline, nullptr);
    sortSlides(g, 0);  // a click
    EXPECT_EQ(g->dragOutline, nullptr);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(g->pages[j].transEffect, 100 + j);
}

// ---------------------------------------------------------------------------------------------
// The outline view.

struct OutlineSort : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        g->docKind = DOC_PRESENTATION;
        grCreateTemplate(g);
        g->zoomX = g->zoomY = 1000;
        g->winRect = GRect{0, 0, 20000, 15000};
    }
    void TearDown() override {
        dkvtextI(geOutlineEditOf(g));  // what the engine holds for the outline text
        DocFixture::TearDown();
    }
    thing* strOf(const std::string& s) { return textOfBytes(g, s); }
    thing* boxOf(const std::string& s) {
        thing* b = makeThing(g, TEXTBOX, &g->newAttr);
        addStrToTextBox(g, b, strOf(s), -1);
        return b;
    }
    thing* ph(int pageIx, int kind, int slot, thing* content) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->slot = slot;
        d->content = content;
        d->prect = GRect{1000, 1000, 9000, 3000};
        addToPage(g, &g->pages[pageIx], t, -1);
        return t;
    }
    void clearPage(int j) {
        auto* gd = tData<GroupData>(&g->pages[j].root);
        while (gd->nitems > 0) delThingFromPage(g, &g->pages[j], gd->items[gd->nitems - 1]);
    }
    // n pages, each a title "Tk" and a body "Bk" (kind 2); pages tagged 100 + k.
    void pages(int n) {
        while (g->pageCount < n) gAppendPage(g);
        for (int j = 0; j < n; ++j) {
            clearPage(j);
            g->pages[j].transEffect = 100 + j;
            ph(j, 1, 0, boxOf("T" + std::to_string(j)));
            ph(j, 2, 3, boxOf("B" + std::to_string(j)));
        }
    }
    void open() {
        g->viewMode = VIEW_OUTLINER;
        grUpdatePagelist(g);
        ASSERT_NE(g->pageList, nullptr);
        g->rootGroup = g->pageList->group;
    }
    GroupData* list() { return tData<GroupData>(g->rootGroup); }
    // The marker of kind for segment s.
    thing* marker(int kind, int s) {
        for (int i = 1; i < list()->nitems; ++i) {
            thing* m = list()->items[i];
            auto* d = static_cast<InsetData*>(m->data);
            if (((d->iflags >> 6) & 7) == kind && d->index == s) return m;
        }
        return nullptr;
    }
    std::vector<int> order() {
        std::vector<int> v;
        for (int j = 0; j < g->pageCount; ++j) v.push_back(g->pages[j].transEffect - 100);
        return v;
    }
    // Press on the marker, one move to y, release there.
    void drag(thing* m, int y) {
        GeEvent& ev = g->event;
        g->pickedThing = m;
        g->handleType = HT_MOVE;
        ev.downX = ev.prevX = ev.curX = m->box.x0 + 10;
        ev.downY = ev.prevY = ev.curY = (m->box.y0 + m->box.y1) / 2;
        sortOutline(g, 1);
        ev.curY = y;
        sortOutline(g, 2);
        ev.prevY = ev.curY;
        sortOutline(g, 0);
    }
    GroupData* root(int j) { return tData<GroupData>(&g->pages[j].root); }
};

TEST_F(OutlineSort, FirstPageDraggedBelowTheLastMarkerGoesToTheEnd) {
    pages(3);
    open();
    thing* m = marker(OMARK_SLIDE_ICON, 0);
    ASSERT_NE(m, nullptr);
    g->docInfo.flags &= ~DI_MODIFIED;
    drag(m, 1000000);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(g->event.flags & GEV_MOVED);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    // The drop is one undo step that puts the pages back.
    EXPECT_EQ(g->undoKind, UNDO_DATA_CHANGE);
    undoLast(g);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
}

TEST_F(OutlineSort, LastPageAboveEveryMarkerGoesToTheFront) {
    pages(3);
    open();
    thing* m = marker(OMARK_SLIDE_ICON, 4);
    ASSERT_NE(m, nullptr);
    m->box.y0 = m->box.y1 = -1000000;
    EXPECT_EQ(grOMoveBackward(g, m), 0);  // no candidate above it
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1}));
}

// Dragged up as far as it goes, a page marker stops at the top of the text, below the first
// page's body marker, whose next segment is a title: the page moves in before that title.
TEST_F(OutlineSort, PageDraggedToTheTopLandsBeforeTheFirstTitleBelowTheDrop) {
    pages(3);
    open();
    thing* body0 = root(0)->items[1];
    drag(marker(OMARK_SLIDE_ICON, 4), -1000000);
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(root(0)->items[1], body0);
}

// Dropped just below another page's title, a page marker makes its page follow that page and
// take its body, appended after its own.
TEST_F(OutlineSort, PageDroppedBelowATitleTakesThatPagesBody) {
    pages(3);
    open();
    thing* body1 = root(1)->items[1];
    thing* m = marker(OMARK_SLIDE_ICON, 4);
    m->box.y0 = marker(OMARK_SLIDE_ICON, 2)->box.y0 + 1;
    m->box.y1 = m->box.y0 + 784;
    EXPECT_EQ(grOMoveBackward(g, m), 1);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(root(1)->nitems, 1);  // the title stays
    ASSERT_EQ(root(2)->nitems, 3);
    EXPECT_EQ(root(2)->items[2], body1);
}

TEST_F(OutlineSort, DropWithoutShiftChangesNothingAndKeepsTheUndoStep) {
    pages(2);
    open();
    setUndo(g, UNDO_MOVE, 0);
    thing* m = marker(OMARK_SLIDE_ICON, 0);
    GeEvent& ev = g->event;
    g->pickedThing = m;
    g->handleType = HT_MOVE;
    ev.downX = ev.curX = m->box.x0;
    ev.downY = ev.curY = m->box.y0;
    sortOutline(g, 1);
    ev.flags |= GEV_MOVED;
    ev.curY += 500;
    g->xform[XF_TO_Y] = 0;
    const GRect box = m->box;
    sortOutline(g, 0);
    EXPECT_EQ(order(), (std::vector<int>{0, 1}));
    EXPECT_EQ(g->undoKind, UNDO_MOVE);
    EXPECT_EQ(m->box.y0, box.y0);
    EXPECT_FALSE(ev.flags & GEV_MOVED);
}

// A body segment dragged to the last page: an empty placeholder of its kind there takes it,
// else the last empty one, else a kept copy; the placeholder it left stays, emptied.
TEST_F(OutlineSort, SegmentContentGoesToTheBestEmptyPlaceholder) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        pages(2);
        clearPage(1);
        ph(1, 1, 0, boxOf("T1"));
        thing *same = nullptr, *other = nullptr, *other2 = nullptr;
        if (variant == 0) other = ph(1, 3, 4, nullptr), same = ph(1, 2, 3, nullptr), ph(1, 3, 5, nullptr);
        if (variant == 1) other = ph(1, 3, 4, nullptr), other2 = ph(1, 5, 5, nullptr);
        if (variant == 2) ph(1, 2, 3, boxOf("full"));
        open();
        thing* body = root(0)->items[1];
        thing* content = tData<PlaceholderData>(body)->content;
        thing* m = marker(OMARK_BODY, 1);
        ASSERT_NE(m, nullptr);
        const int before = root(1)->nitems;
        drag(m, 1000000);
        EXPECT_EQ(tData<PlaceholderData>(body)->content, nullptr);
        EXPECT_EQ(root(0)->nitems, 2);  // the emptied placeholder stays on its page
        if (variant == 0) {
            EXPECT_EQ(tData<PlaceholderData>(same)->content, content);
        }
        if (variant == 1) {
            EXPECT_EQ(tData<PlaceholderData>(other2)->content, content);
            EXPECT_EQ(tData<PlaceholderData>(other)->content, nullptr);
        }
        if (variant == 2) {
            ASSERT_EQ(root(1)->nitems, before + 1);
            thing* copy = root(1)->items[before];
            EXPECT_TRUE(tData<PlaceholderData>(copy)->pflags & 1);
            EXPECT_EQ(tData<PlaceholderData>(copy)->content, content);
        }
        EXPECT_EQ(order(), (std::vector<int>{0, 1}));
    }
}

TEST_F(OutlineSort, KeptCopiesGiveTheirContentAwayOrGo) {
    pages(1);
    clearPage(0);
    thing* empty = ph(0, 2, 3, nullptr);
    thing* kept = ph(0, 2, 4, boxOf("x"));
    tData<PlaceholderData>(kept)->pflags |= 1;
    thing* keptEmpty = ph(0, 2, 5, nullptr);
    tData<PlaceholderData>(keptEmpty)->pflags |= 1;
    thing* content = tData<PlaceholderData>(kept)->content;
    gCheckForInactiveObjects(g, 0);
    EXPECT_EQ(tData<PlaceholderData>(empty)->content, content);
    ASSERT_EQ(root(0)->nitems, 1);
    EXPECT_EQ(root(0)->items[0], empty);
}

TEST_F(OutlineSort, ReArrangeLandsAfterALaterAnchorAndBeforeAnEarlierOne) {
    pages(1);
    clearPage(0);
    thing* a = ph(0, 2, 1, nullptr);
    thing* b = ph(0, 2, 2, nullptr);
    thing* c = ph(0, 2, 3, nullptr);
    grOReArrangeObjects(g, a, c, 0);
    EXPECT_EQ(root(0)->items[2], a);  // after c
    grOReArrangeObjects(g, a, b, 0);
    EXPECT_EQ(root(0)->items[0], a);  // before b
    grOReArrangeObjects(g, b, nullptr, 0);
    EXPECT_EQ(root(0)->items[2], b);  // no anchor: the end
    EXPECT_EQ(root(0)->items[1], c);
}

TEST_F(OutlineSort, MarkerWithASegmentOutsideTheOutlineMovesNothing) {
    pages(2);
    open();
    thing* m = marker(OMARK_SLIDE_ICON, 0);
    static_cast<InsetData*>(m->data)->index = 99;
    const int old[4] = {m->box.x0, m->box.y0, m->box.x1, m->box.y1};
    m->box.y0 += 100000;
    EXPECT_EQ(grOutlineSort(g, m, old), 1);
    EXPECT_EQ(grOMoveForward(g, m), 0);
    EXPECT_EQ(order(), (std::vector<int>{0, 1}));
    EXPECT_EQ(grOutlineGetNextObject(g, 0, 12345), nullptr);
}

}  // namespace
