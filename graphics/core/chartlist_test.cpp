// The chart list: appending and deleting charts, with every holder of a chart number kept in
// step, and the undo list's deletion of the charts only it held.
#include <gtest/gtest.h>

#include <cstring>

#include "core/chart_testing.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "core/undolist.h"
#include "gfx.h"
#include "page.h"

namespace {

using charttest::slotChart;
using charttest::zeroed;

class ChartList : public ObjectDoc {
protected:
    // n charts named "chart 1" .. "chart n".
    void charts(int n) {
        for (int i = 0; i < n; ++i) {
            BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 1);
            std::snprintf(c->name, sizeof c->name, "chart %d", i + 1);
        }
    }
    // A rendered chart of number n (a bare group).
    thing* drawing(int n) {
        thing* t = makeThing(gfx, GROUP, nullptr);
        t->chart = n;
        return t;
    }
    thing* placeholder(int n, thing* content) {
        thing* t = makeThing(gfx, PLACEHOLDER, nullptr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = 4;
        d->pref = n;
        d->content = content;
        return t;
    }
    static int word(thing* t) { return static_cast<PlaceholderData*>(t->data)->pref; }
    thing* onPage(thing* t, page* pg = nullptr) {
        tAddToGroup(gfx, pg ? &pg->root : gfx->rootGroup, t, -1);
        return t;
    }
    static void groupPage(GFX* g, page& pg) {
        pg.root.type = GROUP;
        makeData(g, &pg.root, GROUP);
    }
    std::string name(int i) const { return gfx->charts[i].name; }
};

TEST_F(ChartList, AddingAndDeletingTheOnlyChart) {
    BgChart c{};
    std::strcpy(c.name, "only");
    EXPECT_EQ(addChartToList(gfx, &c), 1);
    EXPECT_EQ(name(0), "only");
    thing* t = onPage(drawing(1));
    grDeleteChartFromList(gfx, 0);
    EXPECT_EQ(gfx->ncharts, 0);
    EXPECT_EQ(gfx->charts, nullptr);
    EXPECT_EQ(t->chart, 0);  // left naming no chart rather than a chart to come
}

TEST_F(ChartList, DeletingTheFirstOfThreeRenumbersTheHoldersOfTheRest) {
    charts(3);
    thing* first = onPage(drawing(1));
    thing* second = onPage(drawing(2));
    thing* content = drawing(3);
    thing* third = onPage(placeholder(3, content));
    thing* empty = onPage(placeholder(2, nullptr));
    grDeleteChartFromList(gfx, 0);
    ASSERT_EQ(gfx->ncharts, 2);
    EXPECT_EQ(name(0), "chart 2");
    EXPECT_EQ(name(1), "chart 3");
    EXPECT_EQ(first->chart, 0);
    EXPECT_EQ(second->chart, 1);
    EXPECT_EQ(word(third), 2);
    EXPECT_EQ(content->chart, 2);
    EXPECT_EQ(word(empty), 1);
}

TEST_F(ChartList, DeletingTheLastChartMovesNothing) {
    charts(3);
    thing* a = onPage(drawing(1));
    thing* b = onPage(drawing(2));
    thing* c = onPage(drawing(3));
    grDeleteChartFromList(gfx, 2);
    ASSERT_EQ(gfx->ncharts, 2);
    EXPECT_EQ(name(1), "chart 2");
    EXPECT_EQ(a->chart, 1);
    EXPECT_EQ(b->chart, 2);
    EXPECT_EQ(c->chart, 0);
    // An index that names no chart deletes nothing.
    grDeleteChartFromList(gfx, 2);
    grDeleteChartFromList(gfx, -1);
    compressChartList(gfx, 5);
    EXPECT_EQ(gfx->ncharts, 2);
    EXPECT_EQ(b->chart, 2);
}

// Every holder is renumbered, wherever it lies: nested on a page, in the page's notes, on a
// master page, on a page parked while a master is edited, in a user-defined part, and in the
// undo list (a deleted thing and a page copy), including a second holder of the same number.
TEST_F(ChartList, EveryHolderOfAMovedChartIsRenumbered) {
    charts(3);
    thing* nested = drawing(3);
    thing* outer = onPage(makeThing(gfx, GROUP, nullptr));
    tAddToGroup(gfx, outer, nested, -1);
    gfx->pages[0].notes = makeThing(gfx, GROUP, nullptr);
    thing* note = drawing(2);
    tAddToGroup(gfx, gfx->pages[0].notes, note, -1);

    gfx->tmpl = zeroed<Template>(gfx);
    Template* tm = gfx->tmpl;
    groupPage(gfx, tm->slideMaster);
    groupPage(gfx, tm->handoutMaster);
    groupPage(gfx, tm->outlineMaster);
    groupPage(gfx, tm->notesMaster);
    thing* master = onPage(placeholder(3, drawing(3)), &tm->slideMaster);
    tm->titleMaster = zeroed<page>(gfx);
    groupPage(gfx, *tm->titleMaster);
    thing* title = onPage(drawing(2), tm->titleMaster);
    tm->savedPageCount = 1;
    tm->savedPages = zeroed<page>(gfx);
    groupPage(gfx, tm->savedPages[0]);
    thing* parked = onPage(drawing(3), &tm->savedPages[0]);

    gfx->nparts = 1;
    gfx->parts = zeroed<part>(gfx);
    gfx->parts[0].thing = drawing(2);

    gfx->undoCount = 2;
    gfx->undoNodes = zeroed<UndoNode>(gfx, 2);
    gfx->undoNodes[0].savedThing = drawing(3);
    gfx->undoNodes[1].savedPage = zeroed<page>(gfx);
    groupPage(gfx, *gfx->undoNodes[1].savedPage);
    thing* copy = onPage(drawing(2), gfx->undoNodes[1].savedPage);

    grDeleteChartFromList(gfx, 0);
    EXPECT_EQ(nested->chart, 2);
    EXPECT_EQ(note->chart, 1);
    EXPECT_EQ(word(master), 2);
    EXPECT_EQ(static_cast<PlaceholderData*>(master->data)->content->chart, 2);
    EXPECT_EQ(title->chart, 1);
    EXPECT_EQ(parked->chart, 2);
    EXPECT_EQ(gfx->parts[0].thing->chart, 1);
    EXPECT_EQ(gfx->undoNodes[0].savedThing->chart, 2);
    EXPECT_EQ(copy->chart, 1);
}

// With a master page shown as the page list the same things are reached twice; they move down
// once.
TEST_F(ChartList, AThingReachedTwiceMovesDownOnce) {
    charts(3);
    gfx->tmpl = zeroed<Template>(gfx);
    Template* tm = gfx->tmpl;
    groupPage(gfx, tm->slideMaster);
    thing* t = onPage(drawing(3), &tm->slideMaster);
    tm->savedPages = gfx->pages;
    tm->savedPageCount = gfx->pageCount;
    gfx->pages = &tm->slideMaster;
    gfx->pageCount = 1;
    grDeleteChartFromList(gfx, 1);
    EXPECT_EQ(t->chart, 2);
    gfx->pages = tm->savedPages;  // the fixture's own page
    gfx->pageCount = tm->savedPageCount;
}

// Clearing a page deletes the charts of its chart placeholders while the page is half cleared.
TEST_F(ChartList, ClearingAPageDeletesItsPlaceholdersCharts) {
    charts(3);
    pagesUpTo(gfx, 2);
    onPage(placeholder(1, drawing(1)), &gfx->pages[1]);
    onPage(placeholder(3, nullptr), &gfx->pages[1]);
    thing* kept = onPage(drawing(2));
    gClearPage(gfx, &gfx->pages[1], 1);
    ASSERT_EQ(gfx->ncharts, 1);
    EXPECT_EQ(name(0), "chart 2");
    EXPECT_EQ(kept->chart, 1);
}

class UndoCharts : public ChartList {
protected:
    // A placeholder's content thing, kept alone in an undo node as a deleted chart drawing.
    thing* savedContent(int n) {
        thing* t = drawing(n);
        t->flags |= TEMPLATETEXT;
        gfx->undoKind = UNDO_DELETE;
        gfx->undoCount = 1;
        gfx->undoNodes = zeroed<UndoNode>(gfx);
        gfx->undoNodes[0].savedThing = t;
        gfx->undoNodes[0].contentFlag = 1;
        return t;
    }
};

TEST_F(UndoCharts, ReleasingTheOnlyHolderDeletesItsChartAndRenumbersTheRest) {
    charts(3);
    savedContent(1);
    thing* b = onPage(drawing(2));
    thing* c = onPage(placeholder(3, drawing(3)));
    clearUndoList(gfx);
    ASSERT_EQ(gfx->ncharts, 2);
    EXPECT_EQ(name(0), "chart 2");
    EXPECT_EQ(b->chart, 1);
    EXPECT_EQ(word(c), 2);
    EXPECT_EQ(gfx->undoNodes, nullptr);
}

TEST_F(UndoCharts, AChartStillShownIsKept) {
    charts(2);
    savedContent(2);
    thing* shown = onPage(placeholder(2, drawing(2)));
    clearUndoList(gfx);
    ASSERT_EQ(gfx->ncharts, 2);
    EXPECT_EQ(word(shown), 2);
}

}  // namespace
