/*
 * Drives the pointer drag from press to release through the GestureDoc fixture: a test puts things
 * on the page, presses with down, moves with drag, releases with up, then checks boxes, marks,
 * undo fields, toolkit calls or window pixels. Mode flags such as MF_CONSTRAIN are set between the
 * press and the move, as a key held during the gesture would be. Some tests skip the gesture and
 * call fixEntry, get_sticky_mouse_boundary, grEnclosePoint or amTranslatingObject directly. Tests
 * that compare pixels need an X server and skip themselves without one.
 */
#include "edit/dragmove.h"

#include <gtest/gtest.h>

#include "core/docfile.h"
#include "core/modified.h"
#include "core/pasterows.h"
#include "core/redrawlist.h"
#include "core/transform.h"
#include "core/viewrows.h"
#include "core/xfertargets.h"
#include "edit/drag_testing.h"
#include "edit/edit.h"
#include "gfx.h"
#include "render/render.h"

namespace {

using Drag = GestureDoc;

TEST_F(Drag, ARightEdgeDragAnchorsTheLeftEdge) {
    // Both directions count: the width of 100 grows to 120 and shrinks to 80 while x0 stays at
    // 100.
    for (int d : {20, -20}) {
        thing* t = marked(rect(100, 100, 200, 300));
        down(t, HANDLE_HIGH_X, 200, 200);
        drag(200 + d, 200);
        up();
        EXPECT_EQ(t->box.x0, 100);
        EXPECT_EQ(width(t), 100 + d);
        EXPECT_EQ(height(t), 200);
        // The second pass adds its own rectangle in the same place; without this the first one
        // would still be marked and join the drag.
        unMarkAll(gfx);
    }
}

TEST_F(Drag, ConstrainedCornerDragKeepsTheProportions) {
    thing* t = marked(rect(0, 0, 100, 100));
    down(t, HANDLE_HIGH_X | HANDLE_HIGH_Y, 100, 100);
    gfx->modeFlags |= MF_CONSTRAIN;
    // The pointer alone would give 150 by 90; under the constraint the larger side, 150, sets
    // both.
    drag(150, 90);
    up();
    EXPECT_EQ(width(t), 150);
    EXPECT_EQ(height(t), 150);
    EXPECT_FALSE(gfx->modeFlags & MF_CONSTRAIN);
}

TEST_F(Drag, SlowDragMovesASixth) {
    thing* t = rect(500, 500, 700, 600);
    down(t, 15, 600, 550);
    gfx->modeFlags |= MF_CONSTRAIN2;
    // The pointer moves 60 in x and in y; a sixth of that is 10, so 500 becomes 510.
    drag(660, 610);
    up();
    EXPECT_EQ(t->box.x0, 510);
    EXPECT_EQ(t->box.y0, 510);
    EXPECT_FALSE(gfx->modeFlags & MF_CONSTRAIN2);
    // A resize follows a sixth of the movement too.
    thing* r = marked(rect(1000, 1000, 1100, 1100));
    down(r, HANDLE_HIGH_X | HANDLE_HIGH_Y, 1100, 1100);
    gfx->modeFlags |= MF_CONSTRAIN2;
    // Here 60 and 30 become 10 and 5, so the 100 by 100 box ends as 110 by 105.
    drag(1160, 1130);
    up();
    EXPECT_EQ(width(r), 110);
    EXPECT_EQ(height(r), 105);
}

TEST_F(Drag, AboveTheGhostLimitOnlyThePickedThingAndOneOutlineAreDrawn) {
    // Six is the first count above the limit and five the last one within it, so the two passes
    // meet on both sides of the edge.
    for (int count : {6, 5}) {
        unMarkAll(gfx);
        thing* first = nullptr;
        for (int i = 0; i < count; ++i) {
            thing* t = marked(rect(100 + 300 * i, 100, 300 + 300 * i, 300));
            if (!first) first = t;
        }
        down(first, 15, 200, 200);
        EXPECT_EQ(gfx->dragOutline != nullptr, count > 5);
        // Forgets the calls made by the press, so that the count below is that of the move alone.
        kvs::clearToolkitCalls();
        drag(250, 260);
        EXPECT_EQ(calls("TmPolyline"), count > 5 ? 2u : static_cast<size_t>(count));
        up();
        EXPECT_EQ(gfx->dragOutline, nullptr);  // released with the drag
        EXPECT_EQ(first->box.x0, 150);
        EXPECT_EQ(first->box.y0, 160);
        EXPECT_EQ(gfx->markCount, count);  // the marks come back
        // Empties the page for the next count; the things of this pass are no longer reached
        // through the root group.
        rootData()->nitems = 0;
    }
}

TEST_F(Drag, ADragOfAnUnmarkedThingMovesOnlyItAndTakesTheOldMarks) {
    thing* a = marked(rect(0, 0, 100, 100));
    thing* b = rect(500, 500, 600, 600);
    down(b, 15, 550, 550);
    drag(650, 550);
    // Checked before the release: the old mark has to be gone while the drag is still under way.
    EXPECT_FALSE(a->flags & MARKED);
    up();
    EXPECT_EQ(b->box.x0, 600);
    EXPECT_EQ(a->box.x0, 0);
}

TEST_F(Drag, ReleaseOnThePressPointChangesNothingAndRecordsNoUndo) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    thing* t = marked(rect(300, 300, 900, 700));
    drawScreen(gfx);
    // The reference is taken with the thing already marked, so the last comparison covers a page
    // in the same state.
    const auto before = kvs::windowImage(gfx->shell);
    const GRect box = t->box;
    down(t, 15, 600, 500);
    drag(800, 600);
    EXPECT_NE(kvs::windowImage(gfx->shell), before);  // the ghost
    // Back on the press point the offset is zero. The exclusive-or ghosts must have cancelled out
    // by the release, or the final image would differ from the first.
    drag(600, 500);
    up();
    EXPECT_EQ(t->box, box);
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
}

TEST_F(Drag, AMoveIsOneUndoStepAndRepaintsBothAreas) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    thing* t = rect(300, 300, 900, 700);
    drawScreen(gfx);
    // Both colours are read before the move: paper where the thing will land, ink where it stands.
    // Afterwards they must have changed places, which shows that the old area was repainted as
    // well as the new one. The offset is 900, 700, so x0 goes from 300 to 1200 and y0 from 300 to
    // 1000.
    const uint32_t paper = pixel(1500, 1200);
    const uint32_t ink = pixel(600, 500);
    down(t, 15, 600, 500);
    drag(1500, 1200);
    up();
    EXPECT_EQ(t->box, (GRect{1200, 1000, 1800, 1400}));
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_EQ(gfx->undoCount, 1);
    EXPECT_EQ(pixel(600, 500), paper);
    EXPECT_EQ(pixel(1500, 1200), ink);
}

TEST_F(Drag, AnImmovableThingIsNeitherGhostedNorChanged) {
    thing* t = rect(100, 100, 200, 200);
    t->flags |= LOCKED;
    down(t, 15, 150, 150);
    kvs::clearToolkitCalls();
    drag(400, 400);
    EXPECT_EQ(calls("TmPolyline"), 0u);
    up();
    EXPECT_EQ(t->box, (GRect{100, 100, 200, 200}));
    EXPECT_EQ(gfx->undoKind, 0);
}

TEST_F(Drag, AZeroWidthLineResizesAlongItsLength) {
    thing* t = withPath(LINE, {{100, 100}, {100, 500}});
    add(t);
    marked(t);
    down(t, HANDLE_HIGH_Y, 100, 500);
    // The line is 0 wide, yet the width kept for the drag is 1, so a resize has no zero width to
    // scale from.
    EXPECT_EQ(gfx->dragWidth, 1);
    drag(100, 700);
    up();
    EXPECT_EQ(t->box.y1, 700);
    EXPECT_EQ(t->box.x0, 100);
}

TEST_F(Drag, FixEntryAlignsThePressToTheEdgesOrTheGrid) {
    gfx->gridMils = 250;
    struct Case {
        int p;
        bool snap;
        int want;
    } cases[] = {
        {1100, false, 1000}, {1400, true, 1250},  {1400, false, 1400},
        {1125, false, 1125}, {1124, false, 1000}, {2875, false, 2875},  // half a step is not within
        {2900, false, 3000}, {2600, true, 2750},  {2100, true, 2250},
    };
    // The edges are 1000 and 3000, and half a step is 125. So 1124 goes to the edge and 1125
    // stays. With snap, 1400 is 400 from the low edge, which holds one whole step: 1250. 2100 is
    // nearer the high edge, 900 away, which holds three: 3000 - 750 = 2250.
    for (const Case& c : cases) {
        gfx->modeFlags = c.snap ? gfx->modeFlags | MF_SNAP_GRID : gfx->modeFlags & ~MF_SNAP_GRID;
        int p = c.p;
        fixEntry(gfx, &p, 1000, 3000);
        EXPECT_EQ(p, c.want) << c.p << (c.snap ? " snapped" : "");
    }
    // Equal distances go toward the low edge.
    gfx->gridMils = 300;
    // 2000 is 1000 from either edge; three whole steps of 300 from the low edge give 1900, while
    // the high edge would have given 2100.
    int mid = 2000;
    fixEntry(gfx, &mid, 1000, 3000);
    EXPECT_EQ(mid, 1900);
    // A grid step from a document that is not positive never divides.
    gfx->modeFlags |= MF_SNAP_GRID;
    for (int step : {0, -250}) {
        gfx->gridMils = step;
        int p = 1400;
        fixEntry(gfx, &p, 1000, 3000);
        EXPECT_EQ(p, 1400);
    }
}

TEST_F(Drag, TheStickyBoundaryOfAMeasuredTextBoxIsItsTopCorners) {
    thing* t = makeThing(gfx, TEXTBOX, nullptr);
    auto* d = static_cast<TextBoxData*>(t->data);
    GPoint pts[7] = {{0, 50}, {10, 20}, {300, 30}, {0, 0}, {0, 0}, {320, 50}, {5, 50}};
    d->xform.npts1 = 7;
    d->xform.pts1 = pts;
    int l = 0, tp = 0, r = 0, b = 0;
    get_sticky_mouse_boundary(gfx, t, &l, &tp, &r, &b);
    // The left and right come from the last two points (5 and 320), the top from the higher of
    // points 1 and 2 (20), the bottom from the 50 of the origin's level. The origin's own x of 0
    // is not used.
    EXPECT_EQ((GRect{l, tp, r, b}), (GRect{5, 20, 320, 50}));
    // The points are on this function's stack, so the text box must let go of them; without points
    // the boundary falls back to the box.
    d->xform.pts1 = nullptr;
    d->xform.npts1 = 0;
    t->box = GRect{1, 2, 3, 4};
    get_sticky_mouse_boundary(gfx, t, &l, &tp, &r, &b);
    EXPECT_EQ((GRect{l, tp, r, b}), (GRect{1, 2, 3, 4}));
}

TEST_F(Drag, PointHelpers) {
    GPoint p{-5, 50};
    const GRect box{0, 0, 10, 20};
    grEnclosePoint(gfx, &p, &box);
    EXPECT_EQ(p, (GPoint{0, 20}));
    gfx->event.curX = gfx->event.prevX = 3;
    gfx->event.curY = gfx->event.prevY = 3;
    // With no movement handle 5 counts as translating and 10 does not; one unit in x is enough for
    // 10, while 2 still does not count.
    EXPECT_EQ(amTranslatingObject(gfx, 5), 1);
    EXPECT_EQ(amTranslatingObject(gfx, 10), 0);
    gfx->event.curX = 4;
    EXPECT_EQ(amTranslatingObject(gfx, 10), 1);
    EXPECT_EQ(amTranslatingObject(gfx, 2), 0);
}

// A thing being dragged is drawn exclusive-or as its echo; while the window scrolls, the redraw
// leaves it out (the echo is the drag's to draw again), so the scrolled window shows the page
// without it.
TEST_F(Drag, AnExclusiveOrThingIsNotDrawnWhileTheWindowScrolls) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    thing* t = rect(1000, 600, 1600, 1000);
    drawScreen(gfx);
    down(t, 15, 1300, 800);
    drag(1350, 850);
    // Makes sure that the thing really is in its exclusive-or state, as otherwise the count of 0
    // below would prove nothing about it.
    ASSERT_TRUE(t->flags & GHOST);
    ASSERT_EQ(vpCtl(gfx, 0, -200), 1);
    kvs::xSync();
    // The window shows only the white and the grey dots of an empty view, nothing of the thing.
    int ink = 0;
    for (uint32_t px : kvs::windowImage(gfx->shell)) ink += px != 0xFFFFFFu && px != 0xC0C0C0u;
    EXPECT_EQ(ink, 0);
    // The gesture is still open after the scroll; the release ends it before the fixture is torn
    // down.
    up();
}

}  // namespace
