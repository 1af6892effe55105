/*
 * Checks duplicating and deleting marked things on a page, marked slides in the sorter, and
 * placeholders of the notes page. The page tests compare list order, marks and undo nodes. The
 * slide tests first call sorter, which builds the pages and makes their thumbnails the root group;
 * fill comes after it because it goes by the page count. Undo is checked by comparing text, and a
 * second undoLast carries out the command again.
 */
#include <vector>

#include "commands/undo_testing.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/viewswitch.h"

using DupDel = UndoDoc;

namespace {

void mark(GFX* gfx, thing* t) {
    markPart(gfx, t, 1, 0);
}

// A placeholder holding a rectangle as its content.
thing* filledPlaceholder(GFX* gfx, int x) {
    // The caller adds the placeholder to the paint list; the content hangs only from its
    // PlaceholderData and is no list item of its own.
    thing* p = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* d = static_cast<PlaceholderData*>(p->data);
    d->kind = 2;
    thing* c = makeThing(gfx, RECT, nullptr);
    onePath(gfx, c, {{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}, {x, 0}});
    c->flags |= TEMPLATETEXT;
    c->id = 900 + x;
    d->content = c;
    d->pref = 0;
    p->box = c->box = GRect{x, 0, x + 100, 100};
    return p;
}

}  // namespace

TEST_F(DupDel, DuplicateLiesOneGridStepAwayOnTopAndTakesTheMarks) {
    // Copies move by one grid step on both axes, so the ellipse's left edge goes from 400 to 525.
    gfx->gridMils = 125;
    thing* a = add(RECT, 0);
    add(RECT, 200);
    thing* c = add(ELL, 400);
    mark(gfx, a);
    mark(gfx, c);
    const std::string before = page();
    copyMarked(gfx);
    ASSERT_EQ(count(), 5);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    EXPECT_EQ(gfx->undoCount, 2);
    // The copies keep their sources' order, above everything, moved by the grid step.
    EXPECT_EQ(at(3)->type, RECT);
    EXPECT_EQ(at(4)->type, ELL);
    EXPECT_EQ(at(3)->box, (GRect{125, 125, 225, 225}));
    EXPECT_EQ(at(4)->box, (GRect{525, 125, 625, 225}));
    EXPECT_NE(at(3)->id, a->id);
    for (int i = 0; i < 5; ++i) EXPECT_EQ((at(i)->flags & MARKED) != 0, i >= 3) << i;
    // The source trades MARKED for SUBMARKED, so markCount covers only the two copies.
    EXPECT_TRUE(a->flags & SUBMARKED);
    EXPECT_EQ(gfx->markCount, 2);
    EXPECT_TRUE(undoesAndRedoes(before));
}

TEST_F(DupDel, DuplicatedPlaceholderAndChartPartsBecomeOrdinaryThings) {
    thing* p = filledPlaceholder(gfx, 0);
    tAddToPaintList(gfx, p, -1, 0);
    thing* chart = add(GROUP, 300);
    // CHARTPART is what makes copyMarked call clearChartFlags; that takes off CHTITLE and the
    // chart number but leaves CHBODY.
    chart->flags |= CHARTPART | CHTITLE | CHBODY;
    chart->chart = 2;
    mark(gfx, p);
    mark(gfx, chart);
    copyMarked(gfx);
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(at(2)->type, RECT);  // the content, not a placeholder
    EXPECT_FALSE(at(2)->flags & TEMPLATETEXT);
    EXPECT_FALSE(at(3)->flags & (CHARTPART | CHTITLE));
    EXPECT_TRUE(at(3)->flags & CHBODY);
    EXPECT_EQ(at(3)->chart, 0);
}

TEST_F(DupDel, DeleteKeepsLockedThingsAndEmptiesFilledPlaceholders) {
    thing* a = add(RECT, 0);
    thing* locked = add(RECT, 200);
    thing* p = filledPlaceholder(gfx, 400);
    tAddToPaintList(gfx, p, -1, 0);
    thing* empty = makeThing(gfx, PLACEHOLDER, nullptr);
    empty->id = 77;
    tAddToPaintList(gfx, empty, -1, 0);
    thing* d = add(ELL, 600);
    locked->flags |= LOCKED;
    for (thing* t : {a, locked, p, empty, d}) mark(gfx, t);
    const std::string before = page();

    // The walk runs from the top down. The ellipse, the empty placeholder, the filled
    // placeholder's content and the first rectangle give one undo node each; the locked thing is
    // passed over before its mark is touched.
    delMarked(gfx);
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(at(0), locked);
    EXPECT_TRUE(locked->flags & MARKED);
    // A filled placeholder loses only its content; removing the frame itself takes another delete.
    EXPECT_EQ(at(1), p);
    EXPECT_EQ(static_cast<PlaceholderData*>(p->data)->content, nullptr);
    EXPECT_EQ(gfx->undoCount, 4);

    undoLast(gfx);
    EXPECT_EQ(page(), before);
    ASSERT_NE(static_cast<PlaceholderData*>(p->data)->content, nullptr);
    undoLast(gfx);
    EXPECT_EQ(count(), 2);
}

TEST_F(DupDel, DeleteEndsShapeEditingAndNothingMarkedLeavesTheUndoAlone) {
    add(RECT, 0);
    // With nothing marked both commands return before setUndo, so this earlier kind must survive.
    setUndo(gfx, UNDO_HIDE, 0);
    delMarked(gfx);
    copyMarked(gfx);
    EXPECT_EQ(gfx->undoKind, UNDO_HIDE);
    mark(gfx, at(0));
    // delMarked leaves this mode only after something was really deleted, hence the mark set
    // first.
    gfx->modeFlags |= MF_SHAPE_EDIT;
    delMarked(gfx);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(gfx->modeFlags & MF_SHAPE_EDIT);
}

// ---------------------------------------------------------------------------------------------
// The slide sorter.

namespace {

struct SlideDupDel : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        g->docKind = DOC_PRESENTATION;
        ASSERT_EQ(grCreateTemplate(g), 0);
        g->zoomX = g->zoomY = 1000;
    }
    void TearDown() override {
        // The undo nodes hold pages and things of this context, so they go before the base fixture
        // takes it down.
        clearUndoList(g);
        DocFixture::TearDown();
    }
    void sorter(int pages) {
        while (g->pageCount < pages) gAppendPage(g);
        for (int i = 0; i < g->pageCount; ++i) g->pages[i].transEffect = 100 + i;  // page tags
        g->viewMode = VIEW_SORTER;
        g->tmpl->savedPageCount = 0;  // entering the sorter saves the page fields afresh
        g->loadedView = VIEW_SORTER;  // its paint list is the thumbnails
        g->winRect = GRect{0, 0, 40000, 40000};
        grUpdatePagelist(g);
        ASSERT_NE(g->pageList, nullptr);
        // The helpers thumb, thumbs and marked read the root group, so it must be the thumbnail
        // list from here on.
        g->rootGroup = g->pageList->group;
        setUndo(g, UNDO_NOTHING, 0);
    }
    // Looked up anew on each call, because grUpdatePagelist rebuilds the thumbnails and a pointer
    // kept across a command could be stale.
    thing* thumb(int i) { return static_cast<GroupData*>(g->rootGroup->data)->items[i]; }
    int thumbs() { return static_cast<GroupData*>(g->rootGroup->data)->nitems; }
    // A copied page carries its source's tag, so a repeated number shows where the copy sits.
    std::vector<int> tags() {
        std::vector<int> v;
        for (int i = 0; i < g->pageCount; ++i) v.push_back(g->pages[i].transEffect);
        return v;
    }
    // Page i holds i + 1 rectangles with ids of their own, so that every page reads differently.
    void fill() {
        for (int i = 0; i < g->pageCount; ++i)
            for (int k = 0; k <= i; ++k) {
                thing* r = makeThing(g, RECT, &g->newAttr);
                onePath(g, r, {{k, i}, {k + 50, i}, {k + 50, i + 50}, {k, i + 50}, {k, i}});
                // Page index 2, for instance, gets ids 1020, 1021 and 1022, so no two pages share
                // an id in documents as small as these.
                r->id = 1000 + 10 * i + k;
                addToPage(g, &g->pages[i], r, -1);
            }
    }
    // Every page's things as the converter writes them.
    std::string doc() { return convertedText(g); }
    std::vector<int> marked() {
        std::vector<int> v;
        for (int i = 0; i < thumbs(); ++i)
            if (thumb(i)->flags & MARKED) v.push_back(i);
        return v;
    }
};

}  // namespace

TEST_F(SlideDupDel, DuplicatedSlidesFollowTheirSourcesWithTheMarks) {
    sorter(4);
    markPart(g, thumb(0), 1, 0);
    markPart(g, thumb(2), 1, 0);
    // Walking down, page 2 is copied to 3 first, then page 0 to 1, which pushes the earlier copy
    // on to 4; hence the marks at 1 and 4.
    copyMarkedSlides(g);
    EXPECT_EQ(tags(), (std::vector<int>{100, 100, 101, 102, 102, 103}));
    ASSERT_EQ(thumbs(), 6);
    EXPECT_EQ(marked(), (std::vector<int>{1, 4}));
    EXPECT_EQ(g->undoKind, UNDO_PAGE_INSERT);
    EXPECT_EQ(g->undoCount, 2);
}

TEST_F(SlideDupDel, DeletingEverySlideKeepsTheLastPageWhole) {
    sorter(3);
    thing* r = makeThing(g, RECT, &g->newAttr);
    addToPage(g, &g->pages[0], r, -1);
    const int onFirst = topCount(0);
    for (int i = 0; i < thumbs(); ++i) markPart(g, thumb(i), 1, 0);
    delMarkedSlides(g);
    ASSERT_EQ(g->pageCount, 1);
    EXPECT_EQ(tags(), (std::vector<int>{100}));
    EXPECT_EQ(topCount(0), onFirst);  // not taken into the undo record
    EXPECT_EQ(g->undoKind, UNDO_PAGE_DELETE);
    // Page 2 was recorded before page 1, and reverseUndoList turned the two round. Pages put back
    // in ascending order each land at their final index.
    ASSERT_EQ(g->undoCount, 2);
    // Ascending page order.
    EXPECT_EQ(g->undoNodes[0].pos, 1);
    EXPECT_EQ(g->undoNodes[1].pos, 2);
    EXPECT_EQ(thumbs(), 1);
}

// Pages 2 and 4 of five deleted in the sorter come back at their places with their thumbnails
// marked; undoing again deletes them again.
TEST_F(SlideDupDel, DeletedSlidesComeBackAtTheirPlacesMarked) {
    sorter(5);
    fill();
    const std::string before = doc();
    markPart(g, thumb(1), 1, 0);
    markPart(g, thumb(3), 1, 0);
    delMarkedSlides(g);
    ASSERT_EQ(tags(), (std::vector<int>{100, 102, 104}));
    const std::string deleted = doc();
    // delMarkedSlides flips off the mark of each deleted thumbnail, so the rebuild, which hands
    // flags on by position, cannot give it to a page that stayed.
    EXPECT_TRUE(marked().empty());

    undoLast(g);
    EXPECT_EQ(tags(), (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(doc(), before);
    ASSERT_EQ(thumbs(), 5);
    EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
    EXPECT_EQ(g->markCount, 2);
    EXPECT_EQ(g->viewMode, VIEW_SORTER);
    EXPECT_EQ(g->rootGroup, g->pageList->group);  // still the thumbnails
    // Undoing a delete leaves a record of the opposite kind, so the next undoLast takes the pages
    // out again.
    EXPECT_EQ(g->undoKind, UNDO_PAGE_INSERT);

    undoLast(g);
    EXPECT_EQ(tags(), (std::vector<int>{100, 102, 104}));
    EXPECT_EQ(doc(), deleted);
    EXPECT_EQ(thumbs(), 3);
    undoLast(g);
    EXPECT_EQ(doc(), before);
}

TEST_F(SlideDupDel, DuplicatedSlidesUndoAndRedoToTheSameDocument) {
    sorter(4);
    fill();
    const std::string before = doc();
    markPart(g, thumb(0), 1, 0);
    markPart(g, thumb(2), 1, 0);
    copyMarkedSlides(g);
    ASSERT_EQ(tags(), (std::vector<int>{100, 100, 101, 102, 102, 103}));
    const std::string copied = doc();

    // The recorded positions are those right after each source, so the undo removes the copies and
    // the sources keep their ids.
    undoLast(g);
    EXPECT_EQ(tags(), (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(thumbs(), 4);
    undoLast(g);
    EXPECT_EQ(tags(), (std::vector<int>{100, 100, 101, 102, 102, 103}));
    EXPECT_EQ(doc(), copied);
    EXPECT_EQ(thumbs(), 6);
    undoLast(g);
    EXPECT_EQ(doc(), before);
}

// In the notes editor, deleting the slide's picture or the speaker notes tells the dialogs
// which of the two went.
namespace {
struct NotesDupDel : DocFixture {};
}  // namespace

TEST_F(NotesDupDel, DeletingANotesPagePlaceholderTellsTheDialogsWhichWent) {
    initGE(g, 1);
    g->docKind = DOC_PRESENTATION;
    ASSERT_EQ(grCreateTemplate(g), 0);
    grSwitchPresentationMode(g, VIEW_NOTES);
    ASSERT_EQ(g->viewMode, VIEW_NOTES);
    GroupData* list = tData<GroupData>(g->rootGroup);
    ASSERT_NE(list, nullptr);
    std::vector<std::pair<int, int>> pokes;  // placeholder kind, notice
    for (int kind : {5, 6}) {
        for (int i = 0; i < list->nitems; ++i) {
            PlaceholderData* p = tData<PlaceholderData>(list->items[i]);
            if (!p || p->kind != kind) continue;
            unMarkAll(g);
            markPart(g, list->items[i], 1, 1);
            // Drops the previous round's calls; otherwise lastCallOf could return the notice for
            // kind 5 while kind 6 is tested.
            kvs::clearToolkitCalls();
            // The notice goes out only when the placeholder itself is removed. One that still had
            // content would just be emptied, and 0 would be noted below.
            delMarked(g);
            const auto poke = kvs::lastCallOf<kvs::TmPokeDialogsCall>();
            pokes.emplace_back(kind, poke ? poke->code : 0);
            // delMarked has closed up the list, so i no longer names the same thing.
            break;
        }
    }
    EXPECT_EQ(pokes, (std::vector<std::pair<int, int>>{{5, POKE_SLIDE_IMAGE}, {6, POKE_SPEAKER_NOTES}}));
    // Done by hand because this fixture, unlike SlideDupDel, has no TearDown of its own.
    clearUndoList(g);
}
