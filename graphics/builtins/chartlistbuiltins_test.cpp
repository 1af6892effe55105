/*
 * Exercises the builtins that create, rename, destroy, reset and list charts, judging them by the
 * returned message, the result and the chart records left in gfx. The helpers put things into a
 * page's paint list, because destroying, resetting and listing charts depend on which drawings
 * stand there. Calls name a chart by its text but the checks use its position, so the order of the
 * make() calls decides what chart(k) means.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builtins/chartbuiltins_testing.h"
#include "core/chart_testing.h"

namespace {

class ChartListBuiltins : public ChartDoc {
protected:
    // A drawing of chart k on page p: a chart group in the page's paint list.
    thing* drawOn(int k, int p = 0) {
        // tAddToPaintList takes no page, so the root group is pointed at page p for the one call
        // and then put back; otherwise later additions would land on that page too.
        thing* g = charttest::chartGroup(gfx, chart(k), k);
        thing* keep = gfx->rootGroup;
        gfx->rootGroup = &gfx->pages[p].root;
        tAddToPaintList(gfx, g, -1, 1);
        gfx->rootGroup = keep;
        return g;
    }
    // The id is what a create call passes as its third argument to be put into this placeholder.
    thing* placeholder(int id, GRect area) {
        thing* t = makeThing(gfx, PLACEHOLDER, nullptr);
        t->id = id;
        auto* ph = tData<PlaceholderData>(t);
        ph->kind = 4;
        ph->prect = area;
        tAddToPaintList(gfx, t, -1, 1);
        return t;
    }
    std::vector<int32_t> frame(int k = 0) { return {chart(k)->frameRect, chart(k)->frameRect + 4}; }
};

TEST_F(ChartListBuiltins, DefaultNamesRescanFromTheFirstChartAfterEachClash) {
    const struct {
        std::vector<const char*> existing;
        const char* next;
    } cases[] = {{{}, "Chart"},
                 {{"Chart"}, "Chart2"},
                 {{"Chart3", "Chart"}, "Chart4"},  // as many clashes as charts: the scan's bound
                 {{"Chart2"}, "Chart"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        while (gfx->ncharts) grDeleteChartFromList(gfx, 0);
        // In the third case Chart3 stands before Chart, so the clash with Chart is met at the
        // second record. The next candidate, Chart3, is caught only because the scan starts over,
        // which leads to Chart4 although Chart2 is free.
        for (const char* n : c.existing) make(n);
        EXPECT_EQ(make(), c.next);
    }
    EXPECT_EQ(run(grChartGetCharts), "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Chart2", "Chart"}));
}

TEST_F(ChartListBuiltins, CreateRefusesBadInputBeforeTheTableGrows) {
    make("Sales");
    // One character over the limit: a name of 1027 is still accepted at the end of this test.
    const std::string tooLong(1028, 'n');
    const struct {
        DataPtr arg;
        int msg;
    } cases[] = {
        {S("Sales"), GE_MSG_CHART_NOT_ARRAY},      {nullptr, GE_MSG_CHART_NOT_ARRAY},
        {A({I(7)}), GE_MSG_CHART_NAME_NOT_TEXT},   {A({S(tooLong.c_str())}), GE_MSG_CHART_NAME_NOT_TEXT},
        {A({S("Sales")}), GE_MSG_CHART_NAME_USED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(grChartCreate, c.arg), err(c.msg));
        EXPECT_EQ(gfx->ncharts, 1);
    }
    EXPECT_EQ(make(std::string(1027, 'n').c_str()), std::string(1027, 'n'));
    EXPECT_FALSE(modified());
}

TEST_F(ChartListBuiltins, CreateTakesAnExtentOfFourFromUnitsElseTheDefaultPlusTheOrigin) {
    gfx->pageOriginX = 500;
    gfx->pageOriginY = 250;
    // Three numbers make no extent, so the frame is the default 0, 0, 4000, 4000 moved by the
    // origin 500, 250.
    make("three", A({F(1), F(1), F(2)}));
    EXPECT_EQ(frame(0), (std::vector<int32_t>{500, 250, 4500, 4250}));
    // Each axis is put in order by itself: x 4 and 1 become 1500 and 4500, y 3 and 0.5 become 750
    // and 3250, at 1000 dots a unit plus the origin.
    make("reversed", A({F(4), F(3), F(1), F(0.5)}));
    EXPECT_EQ(frame(1), (std::vector<int32_t>{1500, 750, 4500, 3250}));
    make("unmatched", A({F(1), F(1), F(2), F(2)}), I(99));
    EXPECT_EQ(frame(2), (std::vector<int32_t>{1500, 1250, 2500, 2250}));
}

TEST_F(ChartListBuiltins, CreateInAPlaceholderTakesItsAreaAndBecomesItsChart) {
    gfx->pageOriginX = 500;
    thing* p = placeholder(41, GRect{100, 200, 2100, 1700});
    auto* ph = tData<PlaceholderData>(p);
    ph->content = makeThing(gfx, GROUP, nullptr);
    make("first");
    make("placed", A({F(0), F(0), F(1), F(1)}), I(41));
    // The left edge is 100 and not 600: the placeholder's area is taken as it stands, without the
    // origin, and the extent passed is ignored.
    EXPECT_EQ(frame(1), (std::vector<int32_t>{100, 200, 2100, 1700}));
    // pref counts charts from one, so the chart at index 1 is stored as 2.
    EXPECT_EQ(ph->pref, 2);
    EXPECT_EQ(ph->content, nullptr);
}

TEST_F(ChartListBuiltins, CreateSavesTheShadowKindAndClearsPresentationFills) {
    gfx->newAttr.shadowType = 2;
    gfx->newAttr.fillIndex = 7;
    gfx->newAttr.fillStyle = 5;
    gfx->docKind = DOC_PRESENTATION;
    make("shown");
    BgChart* c = chart();
    EXPECT_EQ(c->savedShadow, 2);
    // The shadow type moves into savedShadow and is zeroed in the attributes for new things; the
    // chart's default set holds 0 too.
    EXPECT_EQ(gfx->newAttr.shadowType, 0);
    EXPECT_EQ(c->defaultAttr.shadowType, 0);
    EXPECT_EQ(c->defaultAttr.fillIndex, 0);
    EXPECT_EQ(c->defaultAttr.fillStyle, 0);
    EXPECT_EQ(c->thing, nullptr);
    EXPECT_EQ(c->nXAxes, 1);  // the defaults are in
}

TEST_F(ChartListBuiltins, RenameRefusesAnyNameInUseItsOwnIncluded) {
    make("Sales");
    make("Costs");
    // The name check doesn't skip the chart being renamed, so giving a chart its present name is
    // refused like a clash with another.
    EXPECT_EQ(run(grChartRename, A({S("Sales"), S("Sales")})), err(GE_MSG_CHART_NAME_USED));
    EXPECT_EQ(run(grChartRename, A({S("Sales"), S("Costs")})), err(GE_MSG_CHART_NAME_USED));
    EXPECT_EQ(run(grChartRename, A({S("Sales"), S(std::string(1028, 'x').c_str())})),
              err(GE_MSG_CHART_NAME_NOT_TEXT));
    EXPECT_EQ(run(grChartRename, A({S("Sales"), I(3)})), err(GE_MSG_CHART_NAME_NOT_TEXT));
    EXPECT_EQ(run(grChartRename, A({S("Nobody"), S("Gains")})), err(GE_MSG_NO_SUCH_CHART));
    EXPECT_FALSE(modified());
    EXPECT_EQ(run(grChartRename, A({S("Sales"), S("Revenue")})), "");
    EXPECT_STREQ(chart(0)->name, "Revenue");
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART), 0u);
}

TEST_F(ChartListBuiltins, DestroyRemovesDrawingAndRecordFlushingOnlyTheCurrentPageUnlessQuiet) {
    pagesUpTo(gfx, 2);
    // Page 0 is the current page. The three cases show that a flush needs both the current page
    // and a call that isn't quiet.
    const struct {
        int page;
        long quiet;
        bool flushed;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page * 10 + c.quiet);
        make("gone");
        make("stays");
        // This drawing belongs to the second chart, which becomes the first once the record before
        // it goes. Its number must drop from 1 to 0 or the chart would lose its drawing.
        thing* later = drawOn(1, 0);
        drawOn(0, c.page);
        thinClient();
        const size_t notices = pokes(POKE_MARKED);
        EXPECT_EQ(run(grChartDestroy, A({S("gone"), I(c.quiet)})), "");
        EXPECT_EQ(cacheFlushes() > 0, c.flushed);
        EXPECT_EQ(findChartObject(gfx, 0, nullptr), later);  // renumbered to the first chart
        EXPECT_EQ(tData<GroupData>(&gfx->pages[c.page].root)->nitems, c.page == 0 ? 1 : 0);
        ASSERT_EQ(gfx->ncharts, 1);
        EXPECT_STREQ(chart()->name, "stays");
        EXPECT_EQ(pokes(POKE_MARKED), notices + 1);
        // Empties the chart list so that the next case again gets its two charts at 0 and 1.
        run(grChartDestroy, A({S("stays"), I(1)}));
    }
}

TEST_F(ChartListBuiltins, DestroyWithoutADrawingStillRemovesTheRecord) {
    make("bare");
    EXPECT_EQ(run(grChartDestroy, A({S("none")})), err(GE_MSG_NO_SUCH_CHART));
    EXPECT_EQ(run(grChartDestroy, A({S("bare")})), "");
    EXPECT_EQ(gfx->ncharts, 0);
}

TEST_F(ChartListBuiltins, CurrentChartsAreThoseOfMarkedShownThings) {
    make("one");
    make("two");
    EXPECT_EQ(run(grChartGetCurrent), "");
    ASSERT_TRUE(result && KvIsArray(result));
    EXPECT_EQ(KvArraySize(result), 0);

    thing* a = drawOn(0);
    thing* b = drawOn(1);
    thing* p = placeholder(5, GRect{0, 0, 10, 10});
    tData<PlaceholderData>(p)->content = charttest::chartGroup(gfx, chart(1), 1);
    thing* plain = makeThing(gfx, GROUP, nullptr);
    tAddToPaintList(gfx, plain, -1, 1);
    for (thing* t : {a, b, p, plain}) t->flags |= MARKED;
    // Once hidden, b no longer counts though it is marked, so "two" can come only from the
    // placeholder whose content draws that chart; the plain group adds nothing.
    b->flags |= HIDDEN;
    run(grChartGetCurrent);
    EXPECT_EQ(texts(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(ChartListBuiltins, ResetKeepsNameFrameAndShadowAndFreesTheRest) {
    gfx->newAttr.shadowType = 3;
    make("kept", A({F(1), F(1), F(2), F(2)}));
    BgChart* c = chart();
    charttest::fillChart(gfx, *c);  // axes, groups, texts and a sheet to free
    drawOn(0);
    gfx->newAttr.shadowType = 4;
    EXPECT_EQ(run(grChartChangeType, A({S("kept")})), "");
    EXPECT_STREQ(c->name, "kept");
    EXPECT_EQ(frame(), (std::vector<int32_t>{1000, 1000, 2000, 2000}));
    // The saved shadow is still the one from creation, while the default set is built anew from
    // the present attributes and so takes the 4.
    EXPECT_EQ(c->savedShadow, 3);
    EXPECT_EQ(c->defaultAttr.shadowType, 4);
    EXPECT_EQ(c->nGroups, 0);
    EXPECT_EQ(c->sheet, nullptr);
    EXPECT_EQ(c->nXAxes, 1);
    EXPECT_EQ(c->thing, nullptr);
    EXPECT_EQ(findChartObject(gfx, 0, nullptr), nullptr);

    // Reset in a presentation clears the fill words as creation does.
    DataPtr mode = KvAddIntToArray(KvMakeArray(0), 0, 1);
    ASSERT_EQ(run(grSetPresentationMode, mode), "");
    ASSERT_EQ(gfx->docKind, DOC_PRESENTATION);
    // Nothing marked: a 40 % fill goes to the attributes for new things.
    DataPtr fill = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 0, 0), 1, 40);
    ASSERT_EQ(run(grSetPercentFill, fill), "");
    ASSERT_EQ(gfx->newAttr.fillStyle, 5);
    EXPECT_EQ(run(grChartChangeType, A({S("kept")})), "");
    EXPECT_EQ(c->defaultAttr.fillIndex, 0);
    EXPECT_EQ(c->defaultAttr.fillStyle, 0);
}

}  // namespace
