// The draw builtin around the chart layout's build. A failing build is one whose frame the
// margins fill (no room, 2); the commit tests' double of the build, while it is linked into these
// tests, fails on its flag instead. Cases that need a drawing to come out of the build run only
// with a build that draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builtins/chartbuiltins_testing.h"
#include "builtins/chartdraw.h"
#include "core/chart_testing.h"

namespace {

class ChartDrawBuiltin : public ChartDoc {
protected:
    void SetUp() override {
        ChartDoc::SetUp();
        make("c", A({F(0), F(0), F(4), F(3)}));
    }
    void failBuilds(BgChart* c) {
        const int half = (c->frameRect[2] - c->frameRect[0]) / 2;
        c->margins[0] = half;
        c->margins[2] = c->frameRect[2] - c->frameRect[0] - half;
    }
    std::vector<int32_t> frame() { return {chart()->frameRect, chart()->frameRect + 4}; }
};

TEST_F(ChartDrawBuiltin, TheRequestTakesNameExtentOfFourAndQuiet) {
    gfx->pageOriginX = 100;
    gfx->pageOriginY = 200;
    ChartDrawRequest r;
    grUnpackChartDraw(gfx, A({S("c"), A({F(4), F(3), F(1), F(1)}), I(1)}), &r);
    EXPECT_STREQ(r.name, "c");
    EXPECT_EQ(r.extentGiven, 1);
    EXPECT_EQ(std::vector<int32_t>(r.extent, r.extent + 4), (std::vector<int32_t>{1100, 1200, 4100, 3200}));
    EXPECT_EQ(r.quiet, 1);
    grUnpackChartDraw(gfx, A({S("c"), A({F(4), F(3), F(1)})}), &r);
    EXPECT_EQ(r.extentGiven, 0);
    EXPECT_EQ(r.quiet, 0);
    grUnpackChartDraw(gfx, A({I(3), A({F(4), F(3), F(1), F(1)}), I(1)}), &r);
    EXPECT_STREQ(r.name, "");
    EXPECT_EQ(r.extentGiven + r.quiet, 0);
}

TEST_F(ChartDrawBuiltin, BuildStatusesGiveTheirMessages) {
    const struct {
        int status, msg;
    } cases[] = {{1, GE_MSG_CHART_NOT_BUILT},
                 {2, GE_MSG_CHART_NO_ROOM},
                 {3, GE_MSG_UNKNOWN_AXIS},
                 {4, GE_MSG_TREND_VALUES},
                 {9, GE_MSG_CHART_NOT_BUILT}};
    for (const auto& c : cases) EXPECT_EQ(chBuildFailureMessage(c.status), c.msg) << c.status;
    EXPECT_EQ(run(grChartDraw, A({S("none")})), err(GE_MSG_NO_SUCH_CHART));
    EXPECT_EQ(run(grChartDraw, A({I(1)})), err(GE_MSG_NO_SUCH_CHART));
}

TEST_F(ChartDrawBuiltin, AFailedBuildKeepsTheDrawingZoomAndShadowKind) {
    thing* old = charttest::chartGroup(gfx, chart(), 0);
    tAddToPaintList(gfx, old, -1, 1);
    gfx->zoomX = gfx->zoomY = 2000;
    chart()->savedShadow = 2;
    gfx->docKind = DOC_PRESENTATION;
    chart()->defaultAttr.fillStyle = 5;
    failBuilds(chart());
    unmodify();
    EXPECT_EQ(run(grChartDraw, A({S("c")})), err(GE_MSG_CHART_NO_ROOM));
    EXPECT_EQ(gfx->zoomX, 2000);
    EXPECT_EQ(gfx->zoomY, 2000);
    EXPECT_EQ(gfx->newAttr.shadowType, 2);
    EXPECT_EQ(findChartObject(gfx, 0, nullptr), old);
    EXPECT_EQ(chart()->previousThing, nullptr);
    EXPECT_EQ(chart()->defaultAttr.fillStyle, 0);
    EXPECT_FALSE(modified());
    EXPECT_EQ(pokes(POKE_CHART_BUILT), 0u);
}

TEST_F(ChartDrawBuiltin, AFailedFirstBuildOfASheetChartRemovesItAndFreesItsPlaceholder) {
    thing* p = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* ph = tData<PlaceholderData>(p);
    ph->kind = 4;
    ph->pref = 1;
    tAddToPaintList(gfx, p, -1, 1);
    run(grChartCreateDataSheet, A({S("c"), A({A({nullptr, S("Q1")}), A({S("N"), F(1)})})}));
    chart()->flags2 |= CHART2_NEVER_BUILT;
    failBuilds(chart());
    EXPECT_EQ(run(grChartDraw, A({S("c")})), err(GE_MSG_CHART_NO_ROOM));
    EXPECT_EQ(gfx->ncharts, 0);
    EXPECT_EQ(ph->pref, 0);
    // Without a sheet, or once built, the chart stays.
    make("d");
    chart()->flags2 |= CHART2_NEVER_BUILT;
    failBuilds(chart());
    EXPECT_EQ(run(grChartDraw, A({S("d")})), err(GE_MSG_CHART_NO_ROOM));
    EXPECT_EQ(gfx->ncharts, 1);
}

// The build places a sheet chart only in a placeholder or in its old drawing's place; the first
// draw of one with neither puts it on the page, and the next draw replaces it there.
TEST_F(ChartDrawBuiltin, ASheetChartDrawnFirstWithoutAPlaceholderGoesOnThePage) {
    run(grChartCreateDataSheet, A({S("c"), A({A({nullptr, S("Q1")}), A({S("N"), F(1)})})}));
    ASSERT_NE(chart()->sheet, nullptr);
    const int before = rootData()->nitems;
    EXPECT_EQ(run(grChartDraw, A({S("c")})), "");
    ASSERT_NE(chart()->thing, nullptr);
    EXPECT_EQ(findChartObject(gfx, 0, nullptr), chart()->thing);
    EXPECT_EQ(rootData()->nitems, before + 1);
    EXPECT_FALSE(chart()->flags2 & CHART2_NEVER_BUILT);
    thing* first = chart()->thing;
    EXPECT_EQ(run(grChartDraw, A({S("c")})), "");
    EXPECT_NE(chart()->thing, first);
    EXPECT_EQ(findChartObject(gfx, 0, nullptr), chart()->thing);
    EXPECT_EQ(rootData()->nitems, before + 1);
}

TEST_F(ChartDrawBuiltin, AnExtentOfAnotherSizeRescalesAMovedOneDoesNot) {
    BgChart* c = chart();
    const int margin = c->margins[0];
    c->flags2 |= CHART2_NEEDS_REBUILD;
    run(grChartDraw, A({S("c"), A({F(1), F(1), F(5), F(4)})}));  // moved, same size
    EXPECT_EQ(frame(), (std::vector<int32_t>{1000, 1000, 5000, 4000}));
    EXPECT_EQ(c->margins[0], margin);
    EXPECT_FALSE(c->flags2 & CHART2_NEEDS_REBUILD);
    run(grChartDraw, A({S("c"), A({F(5), F(4), F(1), F(1)})}));  // the same, corners reversed
    EXPECT_EQ(frame(), (std::vector<int32_t>{1000, 1000, 5000, 4000}));
    EXPECT_EQ(c->margins[0], margin);
    run(grChartDraw, A({S("c"), A({F(0), F(0), F(2), F(3)})}));  // half as wide
    EXPECT_EQ(frame(), (std::vector<int32_t>{0, 0, 2000, 3000}));
    EXPECT_LT(c->margins[0], margin);
}

TEST_F(ChartDrawBuiltin, ABuildReplacesTheDrawingUnzoomedAndReports) {
    BgChart* c = chart();
    thing* old = charttest::chartGroup(gfx, c, 0);
    tAddToPaintList(gfx, old, -1, 1);
    old->flags |= LOCKED;
    c->flags2 |= CHART2_NEEDS_REBUILD;
    gfx->zoomX = gfx->zoomY = 2000;
    c->savedShadow = 1;
    unmodify();
    EXPECT_EQ(run(grChartDraw, A({S("c")})), "");
    thing* drawn = findChartObject(gfx, 0, nullptr);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, old);
    EXPECT_EQ(c->thing, drawn);
    EXPECT_TRUE(drawn->flags & LOCKED);  // the previous drawing's flags
    EXPECT_EQ(c->previousThing, nullptr);
    EXPECT_FALSE(c->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(gfx->zoomX, 2000);
    EXPECT_EQ(gfx->newAttr.shadowType, 1);
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART), 1u);
    EXPECT_EQ(pokes(POKE_CHART_BUILT), 1u);
}

}  // namespace
