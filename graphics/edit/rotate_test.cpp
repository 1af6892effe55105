/*
 * Checks the rotate and shear gestures from press to commit, and the arithmetic beneath them
 * directly. The gesture tests mark rectangles, set the mode bits and then call press, to and
 * release in that order, looking at the pending transform between moves and at the geometry and
 * undo state at the end. The others fill in the event or the rotation fields by hand and call
 * calcTransform, checkRot or getStrokeDistance.
 */
#include "edit/rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/docfile.h"
#include "core/modified.h"
#include "core/pasterows.h"
#include "core/transform.h"
#include "core/xfertargets.h"
#include "edit/drag_testing.h"
#include "edit/edit.h"
#include "gfx.h"
#include "render/render.h"

namespace {

class Rotate : public GestureDoc {
protected:
    // The event loop's phases in rotate or shear mode.
    void press(int x, int y) {
        GeEvent& ev = gfx->event;
        ev.flags &= ~GEV_MOVED;
        markPart(gfx, nullptr, 1, 0);
        at(x, y);
        ev.downX = ev.prevX = x;
        ev.downY = ev.prevY = y;
        shearMarked(gfx, 1);
    }
    void to(int x, int y) {
        at(x, y);
        shearMarked(gfx, 2);
        // Updated only after the call, because during a move prevX and prevY must still name the
        // previous point, where the read-out was drawn.
        gfx->event.prevX = x;
        gfx->event.prevY = y;
        gfx->event.flags |= GEV_MOVED;
    }
    void release() { shearMarked(gfx, 0); }
};

TEST_F(Rotate, CheckRotSnapsNearQuarterTurns) {
    struct Case {
        float cos, sin;
        bool snapped;
        float wantCos, wantSin;
    } cases[] = {
        {0.9995f, 0.03f, true, 1, 0},   {0.998f, 0.06f, false, 0.998f, 0.06f},
        {1.0004f, 0.0f, true, 1, 0},    {-0.9995f, 0.03f, true, -1, 0},
        {0.03f, -0.9995f, true, 0, -1}, {0.5f, 0.866f, false, 0.5f, 0.866f},
        {1.2f, 0.1f, true, 1, 0},  // longer than the norm: the distances are integer estimates
    };
    for (const Case& c : cases) {
        // A norm other than 1 shows that the ratios are tested and not the raw fields.
        gfx->rotNorm = 2.0f;
        gfx->rotCos = c.cos * 2;
        gfx->rotSin = c.sin * 2;
        // Set beforehand, so the unsnapped cases prove that checkRot clears it.
        gfx->drawFlags |= DF_QUARTER_TURN;
        checkRot(gfx, 0.001);
        EXPECT_EQ((gfx->drawFlags & DF_QUARTER_TURN) != 0, c.snapped) << c.cos;
        if (c.snapped) {
            EXPECT_EQ(gfx->rotNorm, 1.0f);
            EXPECT_EQ(gfx->rotCos, c.wantCos);
            EXPECT_EQ(gfx->rotSin, c.wantSin);
        } else {
            EXPECT_EQ(gfx->rotNorm, 2.0f);
            EXPECT_FLOAT_EQ(gfx->rotCos, c.wantCos * 2);
        }
    }
    gfx->rotNorm = 0;
    checkRot(gfx, 0.001);  // no length: nothing to snap, nothing divided
    EXPECT_FALSE(gfx->drawFlags & DF_QUARTER_TURN);
}

TEST_F(Rotate, ATopEdgeShearRightHalvesBackOverTheHeight) {
    thing* t = marked(rect(1000, 800, 1400, 1000));
    // The handle's position below is taken from the extent, which has to be current.
    calcExtents(gfx, gfx->rootGroup);
    gfx->modeFlags |= MF_ROTATE | MF_SHEAR;
    const int handleY = t->extent.y0 - 70;  // the top side's handle lies a handle offset above
    press(1200, handleY);
    ASSERT_EQ(gfx->shearHandle, HANDLE_LOW_Y);
    EXPECT_EQ(gfx->shearHeight, 200);
    to(1300, handleY);
    // The drag of 100 over the height of 200, negative because the top edge is the one that moves.
    EXPECT_FLOAT_EQ(gfx->shearFx, -0.5f);
    EXPECT_EQ(gfx->xform[XF_FROM_X], 1200);
    EXPECT_EQ(gfx->xform[XF_TO_X], 1300);
    release();
    // The bottom edge stays, the top moves right by 100.
    EXPECT_EQ(t->paths[0].pts[0], (GPoint{1100, 800}));
    EXPECT_EQ(t->paths[0].pts[2], (GPoint{1400, 1000}));
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_FALSE(gfx->modeFlags & (MF_ROTATE | MF_SHEAR));
    EXPECT_TRUE(t->flags & MARKED);
}

TEST_F(Rotate, AShearPressOffTheHandlesChangesNothing) {
    thing* t = marked(rect(1000, 800, 1400, 1000));
    gfx->modeFlags |= MF_ROTATE | MF_SHEAR;
    press(2500, 1800);
    EXPECT_EQ(gfx->shearHandle, 0);
    to(2600, 1800);
    release();
    EXPECT_EQ(t->box, (GRect{1000, 800, 1400, 1000}));
    // No undo step is made for a gesture that changed nothing, yet the mode still ends.
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_FALSE(gfx->modeFlags & MF_ROTATE);
}

TEST_F(Rotate, ARotationNeverFarFromItsCentreChangesNothing) {
    thing* t = marked(rect(1000, 800, 1400, 1000));
    gfx->modeFlags |= MF_ROTATE;
    press(1200, 900);
    to(1800, 900);  // 600 away
    // Also 600 from the centre, now straight down. Both moves stay under the 700 needed for a
    // baseline.
    to(1200, 1500);
    release();
    EXPECT_EQ(t->box, (GRect{1000, 800, 1400, 1000}));
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_FALSE(gfx->modeFlags & MF_ROTATE);
}

TEST_F(Rotate, AQuarterTurnAboutThePress) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    thing* t = marked(rect(1000, 800, 1400, 1000));
    drawScreen(gfx);
    gfx->modeFlags |= MF_ROTATE;
    press(1200, 900);
    to(2000, 900);  // the baseline, 800 to the right
    const auto baseline = kvs::windowImage(gfx->shell);
    to(1200, 1700);  // a quarter turn clockwise
    EXPECT_TRUE(gfx->drawFlags & DF_QUARTER_TURN);
    EXPECT_NE(kvs::windowImage(gfx->shell), baseline);  // the ghost turned
    release();
    // The 400 by 200 box about (1200, 900) becomes 200 by 400 about the same centre: x from 1100
    // to 1300, y from 700 to 1100. One unit of rounding is allowed.
    EXPECT_NEAR(t->box.x0, 1100, 1);
    EXPECT_NEAR(t->box.x1, 1300, 1);
    EXPECT_NEAR(t->box.y0, 700, 1);
    EXPECT_NEAR(t->box.y1, 1100, 1);
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_EQ(gfx->dragOutline, nullptr);
    // The point at y 1050 lay below the old box, which ended at 1000, and is inside the new one;
    // the centre is inside both.
    EXPECT_EQ(pixel(1200, 1050), pixel(1200, 900));  // painted where it now lies
}

TEST_F(Rotate, AboveTheGhostLimitOneOutlineIsDrawnAndDisposed) {
    for (int i = 0; i < 6; ++i) marked(rect(100 + 200 * i, 100, 250 + 200 * i, 200));
    gfx->modeFlags |= MF_ROTATE;
    press(600, 150);
    ASSERT_NE(gfx->dragOutline, nullptr);
    // 900 from the centre, so this move fixes the baseline and draws the first outline before the
    // calls are counted.
    to(1500, 150);
    kvs::clearToolkitCalls();
    to(600, 1050);
    EXPECT_EQ(calls("TmPolyline"), 2u);  // the outline erased and drawn again
    release();
    EXPECT_EQ(gfx->dragOutline, nullptr);
    EXPECT_EQ(gfx->markCount, 6);
}

TEST_F(Rotate, LongDragsKeepTheirAngle) {
    // Window units beyond the 16-bit range: a quarter turn stays a quarter turn.
    gfx->modeFlags |= MF_ROTATE;
    gfx->xform[XF_FROM_X] = gfx->xform[XF_FROM_Y] = 0;
    const GPoint baseline{40000, 0};
    gfx->event.curX = 0;
    gfx->event.curY = 40000;
    // The shear arguments are zero because a rotation does not read them.
    calcTransform(gfx, &baseline, 40000, 40000, 0, 0, 0, 0, 0);
    EXPECT_TRUE(gfx->drawFlags & DF_SHEAR);
    EXPECT_TRUE(gfx->drawFlags & DF_QUARTER_TURN);
    EXPECT_EQ(gfx->rotCos, 0.0f);
    // The raw value is -1.6e9 over a norm of 1.6e9, snapped to exactly -1.
    EXPECT_EQ(gfx->rotSin, -1.0f);
    gfx->event.curX = 40000;
    gfx->event.curY = 40000;
    // 56568 is 40000 times the square root of 2, truncated. Sine and cosine are -1.6e9 and 1.6e9,
    // so the angle is -45 degrees whatever the norm.
    calcTransform(gfx, &baseline, 56568, 40000, 0, 0, 0, 0, 0);
    EXPECT_NEAR(std::atan2(gfx->rotSin, gfx->rotCos) * 180 / M_PI, -45, 0.01);
    // Distance 0 means the pointer is back at the press point, which switches the transform off.
    calcTransform(gfx, &baseline, 0, 40000, 0, 0, 0, 0, 0);
    EXPECT_FALSE(gfx->drawFlags & DF_SHEAR);
}

TEST_F(Rotate, StrokeDistanceIsInWindowUnits) {
    gfx->zoomX = gfx->zoomY = 2000;
    gfx->event.downX = 0;
    gfx->event.downY = 0;
    gfx->event.curX = 300;
    gfx->event.curY = 400;
    // Twice the document distance of 500, because the zoom is double.
    EXPECT_EQ(getStrokeDistance(gfx), 1000);
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->event.curX = 30000;
    gfx->event.curY = 40000;
    // The squares add up to 2.5e9, more than a signed 32-bit integer can hold.
    EXPECT_EQ(getStrokeDistance(gfx), 50000);
}

}  // namespace
