// Committing a pending transform to charts: they are rebuilt at their new extent.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/chart.h"
#include "chart/layout/layout.h"
#include "core/dispose.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "core/xform_testing.h"
#include "pages/text_testing.h"

namespace {

class ChartCommit : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        gfx->winRect = GRect{0, 0, 20000, 15000};
    }
    void TearDown() override {
        std::free(gfx->charts);
        gfx->charts = nullptr;
        gfx->ncharts = 0;
        TextDoc::TearDown();
    }
    void scale(int fromX, int numX, int denX, int fromY = 0, int numY = 1, int denY = 1) {
        pendingScale(gfx, fromX, numX, denX, fromY, numY, denY);
    }
    void move(int dx, int dy) { pendingMove(gfx, dx, dy); }
    // A chart record whose extent is r, titled "Sales", built by the chart engine onto the page,
    // its drawing's title recoloured by the user to colour 7 and the drawing given the id 77 and
    // the box r; its one data group was added since that build.
    thing* chart(const GRect& r) {
        gfx->charts = static_cast<BgChart*>(std::calloc(1, sizeof(BgChart)));
        gfx->ncharts = 1;
        BgChart& c = gfx->charts[0];
        c.frameRect[0] = r.x0, c.frameRect[1] = r.y0, c.frameRect[2] = r.x1, c.frameRect[3] = r.y1;
        setChartDefaults(gfx, &c);
        c.title = static_cast<char*>(gloc(gfx, 6));
        std::memcpy(c.title, "Sales", 6);
        EXPECT_EQ(createChart(gfx, &c, 0, nullptr, nullptr), 0);
        ch_save_old_state(gfx, &c);
        thing* g = c.thing;
        EXPECT_NE(g, nullptr);
        if (!g) return nullptr;
        g->box = g->extent = r;
        g->id = 77;
        thing* title = tData<GroupData>(g)->items[ch_new_pos(gfx, &c, CHPOS_TITLE, 0)];
        EXPECT_NE(title, nullptr);
        if (title) title->attr.fillFg = 7;
        c.flags2 |= CHART2_NEEDS_REBUILD;
        c.nGroups = 1;
        c.groups = static_cast<BgGroup*>(gloc(gfx, sizeof(BgGroup)));
        std::memset(static_cast<void*>(c.groups), 0, sizeof(BgGroup));
        c.groups[0].builtIndex = -1;
        c.groups[0].flags = GROUP_CHANGED;
        return g;
    }
    static GRect extentOf(const BgChart& c) {
        return GRect{c.frameRect[0], c.frameRect[1], c.frameRect[2], c.frameRect[3]};
    }
    static void expectRect(const GRect& r, int x0, int y0, int x1, int y1) {
        EXPECT_EQ(r.x0, x0);
        EXPECT_EQ(r.y0, y0);
        EXPECT_EQ(r.x1, x1);
        EXPECT_EQ(r.y1, y1);
    }
};

TEST_F(ChartCommit, ChartWhoseExtentDoesNotChangeIsNotRebuilt) {
    thing* g = chart(GRect{1000, 1000, 4999, 3999});
    gfx->scrollX = 200;
    move(0, 0);
    updatePart(gfx, g, 0);
    EXPECT_EQ(gfx->charts[0].thing, g);  // no new drawing
    EXPECT_EQ(gfx->charts[0].groups[0].builtIndex, -1);
    expectRect(g->box, 1000, 1000, 4999, 3999);
    EXPECT_TRUE(gfx->charts[0].flags2 & CHART2_NEEDS_REBUILD);
}

TEST_F(ChartCommit, MovedChartIsRebuiltWithoutRescale) {
    thing* g = chart(GRect{1000, 1000, 4999, 3999});
    g->flags |= MARKED;
    gfx->pickedThing = g;
    move(500, -200);
    updatePart(gfx, g, 0);
    EXPECT_EQ(gfx->charts[0].margins[0], 250);  // not rescaled
    const BgChart& c = gfx->charts[0];
    // The build's snapshot: the group is now the one at its index in the drawing.
    ASSERT_EQ(c.nOldGroups, 1);
    EXPECT_EQ(c.groups[0].builtIndex, 0);
    EXPECT_FALSE(c.groups[0].flags & GROUP_CHANGED);
    expectRect(extentOf(c), 1500, 800, 5499, 3799);
    EXPECT_FALSE(c.flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(c.previousThing, nullptr);
    thing* built = tData<GroupData>(gfx->rootGroup)->items[0];
    EXPECT_EQ(built, c.thing);
    EXPECT_EQ(tData<GroupData>(gfx->rootGroup)->nitems, 1);  // in the old drawing's place
    EXPECT_EQ(gfx->pickedThing, built);
    EXPECT_EQ(built->flags & (MARKED | SUBMARKED), MARKED | SUBMARKED);
    EXPECT_FALSE(gfx->event.flags & GEV_EXTEND);  // the keep-marks bit is put back
    // The user's colours and the drawing's identity come over to the new drawing.
    EXPECT_EQ(built->id, 77);
    thing* title = tData<GroupData>(built)->items[ch_new_pos(gfx, gfx->charts, CHPOS_TITLE, 0)];
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->attr.fillFg, 7);
}

TEST_F(ChartCommit, ResizedChartIsRescaledByTheRatioOfItsScales) {
    thing* g = chart(GRect{0, 0, 3999, 2999});
    scale(0, 1, 2, 0, 1, 2);
    updatePart(gfx, g, 0);
    EXPECT_NE(gfx->charts[0].thing, g);  // built anew
    EXPECT_EQ(gfx->charts[0].groups[0].builtIndex, 0);
    EXPECT_EQ(gfx->charts[0].margins[0], 125);
    EXPECT_EQ(gfx->charts[0].titleAttr.fontSize, 100000);
    expectRect(extentOf(gfx->charts[0]), 0, 0, 2000, 1500);
}

TEST_F(ChartCommit, ChartWhoseRebuildFailsKeepsItsExtentAndGroup) {
    thing* g = chart(GRect{0, 0, 3999, 2999});
    // Margins set since the build that meet across the frame: no build has room (2).
    gfx->charts[0].margins[0] = 2000;
    gfx->charts[0].margins[2] = 2000;
    gfx->scrollX = 100;
    scale(0, 1, 2, 0, 1, 2);
    updatePart(gfx, g, 0);
    EXPECT_EQ(gfx->charts[0].thing, g);
    // Scaled for the new extent, then back for the old one that the chart keeps.
    // 2000 and 250 x 0.50025 and back by its inverse, truncated each way.
    EXPECT_EQ(gfx->charts[0].margins[0], 1999);
    EXPECT_EQ(gfx->charts[0].margins[1], 249);
    EXPECT_EQ(gfx->charts[0].legendMarginTop, 99);
    expectRect(extentOf(gfx->charts[0]), 0, 0, 3999, 2999);
    EXPECT_EQ(tData<GroupData>(gfx->rootGroup)->items[0], g);
    expectRect(g->box, 0, 0, 3999, 2999);
    EXPECT_TRUE(gfx->charts[0].flags2 & CHART2_NEEDS_REBUILD);
    // No snapshot of a build that failed.
    EXPECT_EQ(gfx->charts[0].nOldGroups, 0);
    EXPECT_FALSE(gfx->event.flags & GEV_EXTEND);
    EXPECT_EQ(gfx->charts[0].groups[0].builtIndex, -1);
    EXPECT_TRUE(gfx->charts[0].groups[0].flags & GROUP_CHANGED);
}

TEST_F(ChartCommit, ChartIndexOutOfRangeIsIgnored) {
    thing* g = chart(GRect{0, 0, 3999, 2999});
    g->chart = 5;
    move(100, 100);
    updatePart(gfx, g, 0);
    EXPECT_EQ(gfx->charts[0].thing, g);
    expectRect(g->box, 0, 0, 3999, 2999);
}

}  // namespace
