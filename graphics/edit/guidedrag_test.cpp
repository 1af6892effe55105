// Dragging the guides: a click leaves them, a drag moves only its own guide by the distance
// dragged, and with grid snapping the guide lands on a grid line.
#include <gtest/gtest.h>

#include "edit/edit_testing.h"
#include "render/render.h"

namespace {

class GuideDrag : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        static char shell[1];
        gfx->shell = shell;  // recorded only
        gfx->modeFlags |= MF_GUIDES;
        gfx->print.pageWidth = 2000;
        gfx->print.pageHeight = 1600;
    }
    void TearDown() override {
        gfx->shell = nullptr;
        EditDoc::TearDown();
    }
    void press(EditFunc f, int x, int y) {
        GeEvent& ev = gfx->event;
        ev.flags &= ~GEV_MOVED;
        ev.downX = ev.prevX = ev.curX = x;
        ev.downY = ev.prevY = ev.curY = y;
        f(gfx, 1);
    }
    void move(EditFunc f, int x, int y) {
        GeEvent& ev = gfx->event;
        ev.curX = x;
        ev.curY = y;
        f(gfx, 2);
        ev.flags |= GEV_MOVED;
        ev.prevX = ev.curX;
        ev.prevY = ev.curY;
    }
    void release(EditFunc f) {
        f(gfx, 0);
        gfx->event.flags &= ~GEV_MOVED;
    }
};

TEST_F(GuideDrag, APressAndReleaseWithoutAMoveLeavesTheGuideAndDrawsNothing) {
    kvs::clearToolkitCalls();
    press(shapeHGuide, 500, 803);
    EXPECT_EQ(gfx->dragOffsetY, 3);
    release(shapeHGuide);
    EXPECT_EQ(gr_get_y_guide(gfx), 800);
    EXPECT_EQ(gfx->dragOffsetY, 0);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u);
}

TEST_F(GuideDrag, EachGuideMovesOnlyOnItsOwnAxisAndIsNotLimitedToThePage) {
    press(shapeVGuide, 1000, 300);
    move(shapeVGuide, 1400, 900);
    move(shapeVGuide, 2600 + 5000, 100);
    kvs::clearToolkitCalls();
    release(shapeVGuide);
    EXPECT_EQ(gr_get_x_guide(gfx), 1000 + 6600);
    EXPECT_EQ(gr_get_y_guide(gfx), 800);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 2u);  // the echo off, the guide at its place
    press(shapeHGuide, 10, 800);
    move(shapeHGuide, 3000, 1100);
    release(shapeHGuide);
    EXPECT_EQ(gr_get_x_guide(gfx), 7600);
    EXPECT_EQ(gr_get_y_guide(gfx), 1100);
}

// The dragged guide does not snap to the guides themselves: a short drag moves it.
TEST_F(GuideDrag, AShortDragIsNotPulledBackOntoTheGuide) {
    press(shapeVGuide, 1000, 300);
    move(shapeVGuide, 1020, 300);
    release(shapeVGuide);
    EXPECT_EQ(gr_get_x_guide(gfx), 1020);
}

TEST_F(GuideDrag, WithGridSnappingTheGuideLandsOnAGridLine) {
    gfx->modeFlags |= MF_SNAP_GRID;
    gfx->gridMils = 100;
    // The press is 30 units right of the guide at 1000: the offset carries that difference.
    press(shapeVGuide, 1030, 500);
    EXPECT_EQ(gfx->dragOffsetX, 30);
    move(shapeVGuide, 1272, 500);
    release(shapeVGuide);
    EXPECT_EQ(gr_get_x_guide(gfx) % 100, 0);
    EXPECT_EQ(gr_get_x_guide(gfx), 1200);
    EXPECT_EQ(gfx->dragOffsetX, 0);
}

}  // namespace
