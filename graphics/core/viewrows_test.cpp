/*
 * Runs core with every view row emptied, as in a program without the editor. One test calls the
 * entries and checks that the context keeps its values; the other marks a thing and checks that
 * the bookkeeping does not depend on drawing handles.
 */
#include "core/viewrows.h"

#include <gtest/gtest.h>

#include "core/marks.h"
#include "core/object_testing.h"
#include "core/viewswitch.h"

namespace {

// Core as a program without the editor sees it: every row of the view empty.
struct NoEditor : ObjectDoc {
    void SetUp() override {
        ObjectDoc::SetUp();
        // The rows are global to the process, so they are kept here and put back in TearDown
        // before the base class cleans up; otherwise later tests would run without them.
        saved = geViewRows;
        geViewRows = GeViewRows{};
    }
    void TearDown() override {
        geViewRows = saved;
        ObjectDoc::TearDown();
    }
    GeViewRows saved{};
};

TEST_F(NoEditor, TheViewsEntriesLeaveTheContextAsItWas) {
    gfx->tool = 3;
    gfx->scrollX = gfx->scrollY = 700;
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SLIDES;
    // Asks for a fitted page, so a zoom that really ran could show up in the zoomX check below.
    gfx->drawFlags |= DF_FIT_PAGE;
    setPalette(gfx, 2);
    newScrollBars(gfx, 1, 1);
    grZoomToFit(gfx, 0, 0);
    markPrim(gfx, 0, 0);
    grSwitchPresentationMode(gfx, VIEW_SORTER);
    geStartWindowView(gfx);
    EXPECT_EQ(vpCtl(gfx, 100, 100), 0);
    EXPECT_EQ(gfx->tool, 3);
    EXPECT_EQ(gfx->zoomX, GE_ZOOM_ONE);
    EXPECT_EQ(gfx->scrollX, 700);
    EXPECT_EQ(gfx->scrollY, 700);
    EXPECT_EQ(gfx->viewMode, VIEW_SLIDES);
}

TEST_F(NoEditor, MarkingStillCountsWithNoHandlesToDraw) {
    thing* r = boxThing(RECT, 0, 0, 100, 100);
    markPart(gfx, r, 1, 1);
    EXPECT_TRUE(r->flags & MARKED);
    EXPECT_EQ(gfx->firstMarked, r);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 1);
    // The same call on a marked thing takes the mark off again, and both counts must return to 0.
    markPart(gfx, r, 1, 1);
    EXPECT_FALSE(r->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 0);
}

}  // namespace
