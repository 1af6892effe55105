#include "edit/tools.h"

#include <gtest/gtest.h>

#include "edit/edit_testing.h"
#include "render/render.h"

namespace {

struct Tools : EditDoc {
    void SetUp() override {
        EditDoc::SetUp();
        gfx->pageOriginX = gfx->pageOriginY = 0;
    }
    GPoint snapped(int x, int y) {
        at(x, y);
        setPoint(gfx);
        return GPoint{gfx->event.curX, gfx->event.curY};
    }
};

TEST_F(Tools, TheGridTakesTheLowerLineAtTheMidpoint) {
    gfx->modeFlags |= MF_SNAP_GRID;
    gfx->gridMils = 100;
    struct {
        int x, want;
    } cases[] = {{50, 0}, {51, 100}, {149, 100}, {-50, -100}, {-49, 0}};
    for (auto& c : cases) EXPECT_EQ(snapped(c.x, 0).x, c.want) << c.x;
    // Nothing snaps while snapping is off or the point was forced onto a line.
    gfx->modeFlags &= ~MF_SNAP_POINTER;
    EXPECT_EQ(snapped(51, 0).x, 51);
}

TEST_F(Tools, AGuideClaimsItsAxisAndTheGridTheOther) {
    gfx->modeFlags |= MF_SNAP_GRID | MF_GUIDES;
    gfx->gridMils = 100;
    gr_set_guides(gfx, 1003 - gr_get_x_guide(gfx), 50000 - gr_get_y_guide(gfx));  // x 1003
    // The dragged box's left edge is 3 units from the guide.
    thing* t = add(boxThing(RECT, 1000, 2000, 1400, 2400));
    gfx->pickedThing = t;
    gfx->dragFunc = editPart;  // dragging the picked thing
    EXPECT_EQ(snapped(1200, 2149), (GPoint{1203, 2100}));
    // Without a drag the point itself is aligned.
    gfx->dragFunc = nullptr;
    EXPECT_EQ(snapped(1010, 2149), (GPoint{1003, 2100}));
    EXPECT_EQ(snapped(1300, 2149), (GPoint{1300, 2100}));
}

TEST_F(Tools, StickyPointsAtHalfTheGridStep) {
    gfx->modeFlags |= MF_STICKY | MF_SNAP_GRID;
    gfx->gridMils = 250;
    add(withPath(LINE, {{0, 1000}, {20000, 1000}}))->box = GRect{0, 1000, 20000, 1000};
    EXPECT_EQ(snapped(5000, 1100), (GPoint{5000, 1000}));
    EXPECT_NE(gfx->lastSticky, nullptr);
    // 200 away is beyond the tolerance of 125: the grid takes it.
    EXPECT_EQ(snapped(5010, 1200), (GPoint{5000, 1250}));
    EXPECT_EQ(gfx->lastSticky, nullptr);
    EXPECT_EQ(gfx->pickTolerance, 90);
}

TEST_F(Tools, InsideAFilledRectangleNothingSticks) {
    gfx->modeFlags |= MF_STICKY;
    gfx->gridMils = 250;
    add(boxThing(RECT, 0, 0, 10000, 10000))->box = GRect{0, 0, 10000, 10000};
    EXPECT_EQ(snapped(3000, 4000), (GPoint{3000, 4000}));
    EXPECT_EQ(gfx->lastSticky, nullptr);
    // Near its edge it sticks, and the handle blinks four times on a main window.
    openWindow();
    kvs::clearToolkitCalls();
    EXPECT_EQ(snapped(10100, 4000), (GPoint{10000, 4000}));
    EXPECT_EQ(kvs::countCalls("KvSync"), 4u);
}

TEST_F(Tools, AForgottenStickyThingIsNotTouched) {
    gfx->modeFlags |= MF_STICKY;
    gfx->gridMils = 250;
    // A thing that is no longer on the page.
    thing gone{};
    gone.type = LINE;
    gfx->lastSticky = &gone;
    EXPECT_EQ(snapped(10, 10), (GPoint{10, 10}));
    EXPECT_EQ(gfx->lastSticky, nullptr);
}

TEST_F(Tools, ToolCodesAndTheirEchoes) {
    gfx->nparts = 3;
    markPrim(gfx, 20, 1);
    EXPECT_EQ(gfx->tool, 0);
    EXPECT_EQ(gfx->toolArg, 0);
    for (int tool = 1; tool < 13; ++tool) {
        gfx->tool = tool;
        gfx->modeFlags &= ~MF_CONSTRAIN;
        resetStrokeHandler(gfx);
        EXPECT_EQ(gfx->event.strokeType, std_stroke_action[tool]) << tool;
        EXPECT_EQ(gfx->event.strokeMoves, gfx->event.strokeType <= STK_PEN ? 1 : 0) << tool;
        gfx->modeFlags |= MF_CONSTRAIN;
        resetStrokeHandler(gfx);
        EXPECT_EQ(gfx->event.strokeType, ctl_stroke_action[tool]) << tool;
    }
    // The pointer takes its own stroke.
    gfx->tool = 0;
    gfx->event.pickStrokeType = STK_RECT;
    gfx->event.pickStrokeMoves = 0;
    resetStrokeHandler(gfx);
    EXPECT_EQ(gfx->event.strokeType, STK_RECT);
    EXPECT_EQ(gfx->event.strokeMoves, 0);
}

TEST_F(Tools, APartOfNoWidthIsPlacedTwoPixelsWide) {
    thing* p = boxThing(RECT, 1000, 1000, 1000, 1400);
    p->box = GRect{1000, 1000, INT32_MAX, 1400};
    p->flags |= BGOBJ;
    gfx->nparts = 1;
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
    gfx->parts[0] = part{p, 0, nullptr};
    gfx->tool = 14;
    resetStrokeHandler(gfx);
    EXPECT_EQ(gfx->event.strokeType, STK_M_RECT);
    EXPECT_EQ(gfx->event.anchors[0], (GPoint{-gfx->dotWholeX, -200}));
    EXPECT_EQ(gfx->event.anchors[1], (GPoint{gfx->dotWholeX, 200}));
    EXPECT_EQ(gfx->dragOffsetX, 0);
    EXPECT_EQ(gfx->dragOffsetY, 200);
}

}  // namespace
