// The chart build: the room test, the axes made first, the stack counts, the cent-val choice,
// where the new drawing goes (a page at any depth, a placeholder, nowhere) and what the build
// puts back as it found it.
#include "chart/layout/build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/layout/layout.h"
#include "core/chart_testing.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "pages/text_testing.h"

namespace {

using charttest::setType;
using charttest::slotChart;

class ChartBuild : public TextDoc {
protected:
    // A chart of the type with the defaults of a new chart on a frame of 8000 by 6000, titled
    // "Sales" unless told not to.
    BgChart* chart(int type, bool titled = true) {
        gfx->charts = static_cast<BgChart*>(regloc(gfx, gfx->charts, sizeof(BgChart) * (gfx->ncharts + 1)));
        BgChart* c = &gfx->charts[gfx->ncharts++];
        std::memset(static_cast<void*>(c), 0, sizeof *c);
        const int32_t frame[4] = {0, 0, 7999, 5999};
        std::memcpy(c->frameRect, frame, sizeof frame);
        setChartDefaults(gfx, c);
        c->flags = (c->flags & ~CHART_TYPE_MASK) | static_cast<uint32_t>(type);
        if (titled) c->title = charttest::text(gfx, "Sales");
        return c;
    }
    // Series of a type on x axis `axis` with values 1, 2, 3 (only the last as given when value
    // is set).
    BgGroup& series(BgChart* c, int type, int stackId = 0, int axis = 0) {
        c->groups = static_cast<BgGroup*>(regloc(gfx, c->groups, sizeof(BgGroup) * (c->nGroups + 1)));
        BgGroup& g = c->groups[c->nGroups++];
        std::memset(static_cast<void*>(&g), 0, sizeof g);
        setType(g, type);
        g.STACK_ID = stackId;
        g.X_AXIS = axis;
        g.builtIndex = -1;
        g.nData = 3;
        g.DATA = charttest::zeroed<BgDatum>(gfx, 3);
        for (int i = 0; i < 3; ++i) {
            g.DATA[i].nY = 1;
            g.DATA[i].Y[0] = i + 1;
        }
        g.dataAttr = g.labelAttr = gfx->newAttr;
        return g;
    }
    // A drawing of chart index k: a group of one rectangle.
    thing* oldDrawing(int k) {
        thing* g = makeThing(gfx, GROUP, nullptr);
        add(box(RECT, 0, 0, 10, 10), g);
        g->chart = k + 1;
        g->flags |= CHARTPART;
        return g;
    }
    static thing* slot(thing* group, int s) { return tData<GroupData>(group)->items[s]; }
    GroupData* rootData() { return tData<GroupData>(gfx->rootGroup); }
};

TEST_F(ChartBuild, AFrameWithoutRoomInsideItsMarginsChangesNothing) {
    struct Case {
        int32_t frame[4], margins[4];
        bool frameHasRoom;
    } cases[] = {
        {{0, 0, 1000, 6000}, {500, 0, 500, 0}, false},  // x1 + left = x2 - right
        {{0, 0, 8000, 1000}, {0, 400, 0, 600}, false},  // y1 + top = y2 - bottom
        {{0, 0, 1000, 6000}, {500, 0, 499, 0}, true},   // one unit: too little for a body
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frameHasRoom);
        BgChart* c = chart(BG_CHART_CAT_VAL);
        std::memcpy(c->frameRect, k.frame, sizeof k.frame);
        std::memcpy(c->margins, k.margins, sizeof k.margins);
        c->nXAxes = c->nYAxes = c->nZAxes = 0;
        c->xAxes = c->yAxes = c->zAxes = nullptr;
        const int32_t sentinel[4] = {1, 2, 3, 4};
        std::memcpy(c->layoutRect, sentinel, sizeof sentinel);
        EXPECT_EQ(createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr), 2);
        if (!k.frameHasRoom) {
            EXPECT_EQ(c->nXAxes + c->nYAxes + c->nZAxes, 0);
            EXPECT_EQ(std::memcmp(c->layoutRect, sentinel, sizeof sentinel), 0);
        } else {
            EXPECT_EQ(c->nXAxes + c->nYAxes + c->nZAxes, 3);  // the body test comes later
        }
        EXPECT_EQ(c->thing, nullptr);
        EXPECT_TRUE(c->flags2 & CHART2_NEVER_BUILT);
    }
    EXPECT_EQ(rootData()->nitems, 0);
}

TEST_F(ChartBuild, AChartWithoutAxesGetsOneOfEachAValueXAxisForValVal) {
    for (int type : {BG_CHART_CAT_VAL, BG_CHART_VAL_VAL}) {
        SCOPED_TRACE(type);
        BgChart* c = chart(type);
        c->nXAxes = c->nYAxes = c->nZAxes = 0;
        c->xAxes = c->yAxes = c->zAxes = nullptr;
        EXPECT_EQ(createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr), 0);
        ASSERT_EQ(c->nXAxes, 1);
        EXPECT_EQ(c->nYAxes, 1);
        EXPECT_EQ(c->nZAxes, 1);
        EXPECT_EQ(chAxisKind(&c->xAxes[0]), type == BG_CHART_VAL_VAL ? AXIS_VALUE : AXIS_CATEGORY);
        EXPECT_EQ(chAxisKind(&c->yAxes[0]), AXIS_VALUE);
    }
}

// Nothing to draw: no group, nothing on the page, and the chart still counts as never built.
// A pie without titles, legend or series keeps the one part its frame always gives it, the body
// rectangle; a spider chart has no frame, so nothing at all is left.
TEST_F(ChartBuild, AChartThatMakesNoPartSucceedsWithNoDrawing) {
    BgChart* c = chart(BG_CHART_SPIDER, false);
    c->legendFlags |= LEGEND_DISABLED;
    EXPECT_EQ(createChart(gfx, c, 0, nullptr, nullptr), 0);
    EXPECT_EQ(c->thing, nullptr);
    EXPECT_EQ(rootData()->nitems, 0);
    EXPECT_TRUE(c->flags2 & CHART2_NEVER_BUILT);

    c = chart(BG_CHART_PERCENT, false);
    c->legendFlags |= LEGEND_DISABLED;
    EXPECT_EQ(createChart(gfx, c, 1, nullptr, nullptr), 0);
    ASSERT_NE(c->thing, nullptr);
    GroupData* d = tData<GroupData>(c->thing);
    for (int i = 0; i < d->nitems; ++i)
        EXPECT_EQ(d->items[i] != nullptr, i == CHPOS_FRAME_BG) << "slot " << i;
}

TEST_F(ChartBuild, ATrendWithNothingToDrawFailsTheBuildButAnEmptyMovingAverageDoesNot) {
    // A trend series whose points are all gaps: the curve builder answers 4, and the build
    // disposes the whole chart group and places nothing; a moving average answers 0.
    for (int type : {BG_CHART_CAT_VAL, BG_CHART_VAL_VAL})
        for (int kind : {BG_TREND_LINEAR, BG_TREND_MOVING_AVG}) {
            SCOPED_TRACE(testing::Message() << type << " " << kind);
            // The trend is the first series, so that it is built last (series go last to first).
            BgChart* c = chart(type);
            series(c, BG_GROUP_TRENDLINE);
            series(c, BG_GROUP_LINE);
            BgGroup& t = c->groups[0];
            t.TREND.TYPE = kind;
            t.TREND.T_ORDER = 2;
            for (int i = 0; i < t.nData; ++i) t.DATA[i].flags |= BG_DATUM_GAP;
            const int before = rootData()->nitems;
            testing::internal::CaptureStdout();
            const int r = createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr);
            testing::internal::GetCapturedStdout();
            if (kind == BG_TREND_LINEAR) {
                EXPECT_EQ(r, 4);
                EXPECT_EQ(c->thing, nullptr);
                EXPECT_EQ(rootData()->nitems, before);
                EXPECT_TRUE(c->flags2 & CHART2_NEVER_BUILT);
            } else {
                EXPECT_EQ(r, 0);
                EXPECT_NE(c->thing, nullptr);
                EXPECT_EQ(rootData()->nitems, before + 1);
            }
        }
}

TEST_F(ChartBuild, AChartGroupHasASlotForEveryPartAndTheChartNumber) {
    chart(BG_CHART_CAT_VAL);
    BgChart* c = chart(BG_CHART_CAT_VAL);
    series(c, BG_GROUP_LINE);
    thing* picked = onPage(box(RECT, 0, 0, 5, 5), true);
    gfx->lastPrim = picked;
    EXPECT_EQ(createChart(gfx, c, 1, nullptr, nullptr), 0);
    thing* g = c->thing;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->type, GROUP);
    EXPECT_EQ(g->chart, 2);
    EXPECT_TRUE(g->flags & CHARTPART);
    EXPECT_EQ(tData<GroupData>(g)->nitems, ch_new_size(gfx, c));
    thing* title = slot(g, ch_new_pos(gfx, c, CHPOS_TITLE, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->flags & CHTITLE);
    EXPECT_FALSE(c->flags2 & CHART2_NEVER_BUILT);
    // Appended to the current page; the user's selection and last primitive are not the chart's.
    ASSERT_EQ(rootData()->nitems, 2);
    EXPECT_EQ(rootData()->items[1], g);
    EXPECT_TRUE(picked->flags & MARKED);
    EXPECT_EQ(gfx->lastPrim, nullptr);
}

TEST_F(ChartBuild, TheKeepMarksFlagIsPutBackAsItWasFound) {
    for (uint32_t before : {0u, uint32_t{GEV_EXTEND}}) {
        for (int type : {int{BG_CHART_CAT_VAL}, 12}) {
            SCOPED_TRACE(testing::Message() << before << " type " << type);
            BgChart* c = chart(type);
            gfx->event.flags = before | GEV_MOVED;
            createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr);
            EXPECT_EQ(gfx->event.flags, before | GEV_MOVED);
        }
    }
}

TEST_F(ChartBuild, WithADataSheetAPlaceholderTakesTheDrawingElseItIsNotPlaced) {
    for (bool withSheet : {true, false}) {
        SCOPED_TRACE(withSheet);
        BgChart* c = chart(BG_CHART_CAT_VAL);
        if (withSheet) c->sheet = charttest::sheet(gfx);
        thing* ph = onPage(makeThing(gfx, PLACEHOLDER, nullptr));
        auto* pd = tData<PlaceholderData>(ph);
        pd->kind = 4;
        pd->pref = gfx->ncharts;
        const int before = rootData()->nitems;
        EXPECT_EQ(createChart(gfx, c, gfx->ncharts - 1, nullptr, ph), 0);
        ASSERT_NE(c->thing, nullptr);
        EXPECT_EQ(pd->content, c->thing);
        EXPECT_TRUE(c->thing->flags & TEMPLATETEXT);
        EXPECT_EQ(rootData()->nitems, before);
    }
    BgChart* c = chart(BG_CHART_CAT_VAL);
    c->sheet = charttest::sheet(gfx);
    const int before = rootData()->nitems;
    EXPECT_EQ(createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr), 0);
    ASSERT_NE(c->thing, nullptr);  // built for the caller, on no page
    EXPECT_EQ(rootData()->nitems, before);
    EXPECT_EQ(c->thing->chart, gfx->ncharts);
    disposeThing(gfx, c->thing, 1);
}

// The old drawing's place is found on any page and inside groups, with or without a sheet.
TEST_F(ChartBuild, TheNewDrawingTakesTheOldOnesPlaceWhereverItLies) {
    thing* other = charttest::secondPage(gfx);
    for (bool withSheet : {false, true}) {
        SCOPED_TRACE(withSheet);
        BgChart* c = chart(BG_CHART_CAT_VAL);
        if (withSheet) c->sheet = charttest::sheet(gfx);
        const int k = gfx->ncharts - 1;
        thing* holder = makeThing(gfx, GROUP, nullptr);
        add(box(RECT, 0, 0, 5, 5), holder);
        thing* old = oldDrawing(k);
        add(old, holder);
        add(holder, other);
        c->thing = old;
        EXPECT_EQ(createChart(gfx, c, k, old, nullptr), 0);
        ASSERT_NE(c->thing, nullptr);
        EXPECT_NE(c->thing, old);
        EXPECT_EQ(tData<GroupData>(holder)->items[1], c->thing);
        EXPECT_EQ(holder->box.x1, c->thing->box.x1);  // the holder's extents follow
        EXPECT_EQ(rootData()->nitems, 0);
        disposeThing(gfx, old, 1);
    }
}

TEST_F(ChartBuild, AnOldDrawingOnNoPageLeavesNothingBehind) {
    BgChart* c = chart(BG_CHART_CAT_VAL);
    thing* old = oldDrawing(0);
    c->thing = old;
    EXPECT_EQ(createChart(gfx, c, 0, old, nullptr), CH_BUILD_UNPLACED);
    EXPECT_EQ(c->thing, nullptr);
    EXPECT_EQ(rootData()->nitems, 0);
    EXPECT_TRUE(c->flags2 & CHART2_NEVER_BUILT);
    EXPECT_EQ(tData<GroupData>(old)->nitems, 1);  // the old drawing is not touched
}

TEST_F(ChartBuild, AnUnknownChartTypeKeepsTheOldDrawingAndGivesOne) {
    for (int type : {11, 15}) {
        SCOPED_TRACE(type);
        BgChart* c = chart(type);
        const int k = gfx->ncharts - 1;
        thing* old = onPage(oldDrawing(k));
        c->thing = old;
        const int before = rootData()->nitems;
        EXPECT_EQ(createChart(gfx, c, k, old, nullptr), 1);
        EXPECT_EQ(c->thing, old);
        EXPECT_EQ(rootData()->nitems, before);
        EXPECT_EQ(rootData()->items[before - 1], old);
        EXPECT_TRUE(c->flags2 & CHART2_NEVER_BUILT);
    }
}

TEST_F(ChartBuild, StacksAreCountedPerXAxisInTheOrderTheyFirstAppear) {
    struct S {
        int type, stackId, axis;
        bool hidden;
    };
    struct Case {
        const char* what;
        int chartType;
        std::vector<S> series;
        std::vector<int> sideBySide;             // per x axis
        std::vector<std::vector<int>> stackIds;  // per x axis
    } cases[] = {
        {"strata: strata side by side, the rest by stack",
         BG_CHART_STRATA,
         {{7, 0, 0, false},
          {12, 2, 0, false},
          {7, 0, 0, true},
          {19, 1, 0, false},
          {12, 2, 0, false},
          {2, 3, 0, false}},
         {2},
         {{2, 1, 3}}},
        {"neg-strata counts as other charts",
         BG_CHART_NEG_STRATA,
         {{7, 0, 0, false}, {2, 0, 0, false}, {10, 5, 0, false}, {12, 6, 0, false}},
         {1},
         {{5}}},
        {"val-strata counts as other charts",
         BG_CHART_VAL_STRATA,
         {{7, 0, 0, false}, {2, 0, 0, false}, {18, 5, 0, false}},
         {1},
         {{5}}},
        {"bars side by side, hidden ones too; stacked and percentage bars by id",
         BG_CHART_CAT_VAL,
         {{2, 0, 0, false},
          {3, 0, 0, true},
          {4, 0, 0, false},
          {11, 9, 0, false},
          {0, 0, 0, false},
          {10, 4, 0, false},
          {18, 4, 0, true},
          {10, 7, 0, false},
          {5, 0, 0, false}},
         {4},
         {{4, 7}}},
        {"one id on two x axes counts on each",
         BG_CHART_CAT_VAL,
         {{10, 1, 0, false}, {10, 1, 1, false}, {10, 1, 0, false}, {2, 0, 1, false}},
         {0, 1},
         {{1}, {1}}},
        {"an axis index outside the axes counts on axis 0",
         BG_CHART_CAT_VAL,
         {{2, 0, 7, false}, {10, 3, -2, false}},
         {1, 0},
         {{3}, {}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int nx = static_cast<int>(k.sideBySide.size());
        BgChart* c = slotChart(gfx, k.chartType, nx, 1, 1, static_cast<int>(k.series.size()));
        // What an earlier count left is replaced, not added to.
        c->xAxes[0].nSideBySide = 9;
        c->xAxes[0].nStacks = 1;
        c->xAxes[0].stackIds = charttest::zeroed<int32_t>(gfx, 1);
        for (size_t i = 0; i < k.series.size(); ++i) {
            BgGroup& g = c->groups[i];
            setType(g, k.series[i].type);
            g.STACK_ID = k.series[i].stackId;
            g.X_AXIS = k.series[i].axis;
            if (k.series[i].hidden) g.flags |= GROUP_HIDDEN;
        }
        ch_count_stacks(gfx, c);
        for (int a = 0; a < nx; ++a) {
            const BgAxis& x = c->xAxes[a];
            EXPECT_EQ(x.nSideBySide, k.sideBySide[a]) << "axis " << a;
            ASSERT_EQ(x.nStacks, static_cast<int>(k.stackIds[a].size())) << "axis " << a;
            EXPECT_EQ(std::vector<int>(x.stackIds, x.stackIds + x.nStacks), k.stackIds[a]) << "axis " << a;
        }
        // Hidden series are in the snapshot too.
        ch_save_old_state(gfx, c);
        EXPECT_EQ(c->nOldGroups, c->nGroups);
    }
}

// Percentage strata alone make a strata chart on string axes; any other series a
// category-value chart whose strata-or-category axes stay.
TEST_F(ChartBuild, ACentValChartIsBuiltByItsSeries) {
    struct Case {
        std::vector<int> types;
        int xKind;
    } cases[] = {
        {{19, 19}, AXIS_STRING},
        {{19, 10}, AXIS_CENT_CATEGORY},
        {{0}, AXIS_CENT_CATEGORY},
        {{}, AXIS_STRING},  // no series: taken as all percentage strata
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.types.size());
        BgChart* c = chart(BG_CHART_CENT_VAL);
        ch_create_axis(gfx, c, 0);
        c->xAxes[0].flags = (c->xAxes[0].flags & ~AXIS_KIND_MASK) | AXIS_CENT_CATEGORY;
        c->xAxes[1].flags = (c->xAxes[1].flags & ~AXIS_KIND_MASK) | AXIS_VALUE;
        for (int t : k.types) series(c, t, 1);
        EXPECT_EQ(createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr), 0);
        EXPECT_EQ(chAxisKind(&c->xAxes[0]), k.xKind);
        EXPECT_EQ(chAxisKind(&c->xAxes[1]), AXIS_VALUE);  // only kind 6 changes
        EXPECT_NE(c->thing, nullptr);
    }
}

// A log axis whose ends the user fixed keeps them, still fixed, whatever the build snapped.
TEST_F(ChartBuild, FixedLogAxisEndsSurviveTheBuild) {
    BgChart* c = chart(BG_CHART_CAT_VAL);
    BgGroup& g = series(c, BG_GROUP_LINE);
    g.DATA[0].Y[0] = 5, g.DATA[1].Y[0] = 50, g.DATA[2].Y[0] = 500;
    BgAxis& y = c->yAxes[0];
    y.flags = (y.flags & ~(AXIS_KIND_MASK | AXIS_AUTO_MIN | AXIS_AUTO_MAX)) | AXIS_LOG;
    y.MIN_VALUE = 3;
    y.MAX_VALUE = 700;
    EXPECT_EQ(createChart(gfx, c, 0, nullptr, nullptr), 0);
    EXPECT_EQ(y.MIN_VALUE, 3);
    EXPECT_EQ(y.MAX_VALUE, 700);
    EXPECT_FALSE(y.flags & (AXIS_AUTO_MIN | AXIS_AUTO_MAX));
}

// The scaling's complaint about a log axis with data at or below zero is shown in the error
// slot.
TEST_F(ChartBuild, TheAxisErrorTextGoesIntoTheErrorSlot) {
    BgChart* c = chart(BG_CHART_CAT_VAL);
    BgGroup& g = series(c, BG_GROUP_LINE);
    g.DATA[0].Y[0] = -5;
    BgAxis& y = c->yAxes[0];
    y.flags = (y.flags & ~AXIS_KIND_MASK) | AXIS_LOG;
    EXPECT_EQ(createChart(gfx, c, 0, nullptr, nullptr), 0);
    ASSERT_NE(c->thing, nullptr);
    thing* err = slot(c->thing, ch_new_pos(gfx, c, CHPOS_ERROR, 0));
    ASSERT_NE(err, nullptr);
    EXPECT_TRUE(err->flags & CHARTPART);
}

// A chart's groups gain their children one at a time: the child array holds exactly the
// children, in the order appended, empty slots included, and is seldom moved, so a build of
// many points does not copy it at every step.
TEST_F(ChartBuild, AppendedChildrenKeepTheirOrderAndTheArrayIsSeldomMoved) {
    thing* group = makePrim(gfx, GROUP);
    GroupData* g = tData<GroupData>(group);
    std::vector<thing*> made;
    int moves = 0;
    for (int i = 0; i < 5000; ++i) {
        thing* child = i % 7 == 3 ? nullptr : makePrim(gfx, RECT);
        thing** before = g->items;
        ASSERT_EQ(chAppendChild(gfx, group, child), i + 1);
        moves += g->items != before;
        made.push_back(child);
    }
    EXPECT_LT(moves, 40);
    EXPECT_EQ(KvSizeOfThisMemory(g->items), sizeof(thing*) * made.size());
    ASSERT_EQ(g->nitems, static_cast<int>(made.size()));
    EXPECT_TRUE(std::equal(made.begin(), made.end(), g->items));
    disposeThing(gfx, group, 1);
}

}  // namespace
