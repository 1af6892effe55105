/*
 * Checks how a pointer position becomes a picked thing, a handle code and a drag function, using
 * rectangles at known coordinates. Tests either ask pointSub for the hit alone, through press, or
 * set the event with at and run doPoint, where 1 presses and 0 releases. getHandleType gives the
 * cursor code for the same event position. Handle codes combine bits: 8 is the left side and 4 the
 * top, so 12 is the top left corner, 3 is the bottom right one and 15 moves the whole thing.
 */
#include "edit/pointer.h"

#include <gtest/gtest.h>

#include "core/groups.h"
#include "core/object_testing.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "pages/reorder.h"
#include "pages/textmouse.h"
#include "render/render.h"

namespace {

class Pointer : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->pickTolerance = 90;
        // Handles are aimed at 70 outside the box, so the corner of a rectangle at (0, 0) is
        // pressed at (-70, -70).
        gfx->dotTolX = gfx->dotTolY = 70;
        // The root box needs width and height, because a flat one narrows the handles once several
        // things are marked.
        gfx->rootGroup->box = GRect{0, 0, 10000, 10000};
    }
    thing* rect(int x0, int y0, int x1, int y1, bool marked) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        t->attr.fillIndex = 1;
        // Box and extent are written directly so that hits depend on the given corners. Marking
        // comes last, after the thing has joined the root group.
        t->extent = t->box = GRect{x0, y0, x1, y1};
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        if (marked) markPart(gfx, t, 1, 0);
        return t;
    }
    void at(int x, int y) {
        // Down and current point are the same, which makes this a press without any drag distance.
        gfx->event.curX = gfx->event.downX = x;
        gfx->event.curY = gfx->event.downY = y;
    }
    thing* press(int x, int y, int* handle) {
        at(x, y);
        int v = 0, p = 0;
        GPoint pt{x, y};
        return pointSub(gfx, gfx->rootGroup, handle, &v, &p, &pt, 1);
    }
};

TEST_F(Pointer, HandlesOfMarkedThingsComeBeforeBodies) {
    thing* lower = rect(0, 0, 1000, 1000, true);
    thing* upper = rect(500, 500, 1500, 1500, true);
    int h = 0;
    // The lower one's corner (1000 + 70, 1000 + 70) lies inside the upper one.
    EXPECT_EQ(press(1070, 1070, &h), lower);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(press(800, 800, &h), upper);
    EXPECT_EQ(h, 15);
}

// The corner point still hits an unmarked rectangle, but gives 15 instead of 12. The press stores
// thing, handle and drag function, and the release clears the thing and the function.
TEST_F(Pointer, AnUnmarkedCornerMoves) {
    thing* t = rect(0, 0, 1000, 1000, false);
    int h = 0;
    EXPECT_EQ(press(-70, -70, &h), t);
    EXPECT_EQ(h, 15);
    at(-70, -70);
    doPoint(gfx, 1);
    EXPECT_EQ(gfx->pickedThing, t);
    EXPECT_EQ(gfx->handleType, 15);
    EXPECT_EQ(gfx->dragFunc, editPart);
    EXPECT_EQ(grIsDragging(gfx), 1);
    doPoint(gfx, 0);
    EXPECT_EQ(gfx->pickedThing, nullptr);
    EXPECT_EQ(gfx->dragFunc, nullptr);
}

TEST_F(Pointer, FlatGroupBoxNarrowsTheHandle) {
    rect(0, 0, 1000, 1000, true);
    gfx->rootGroup->box = GRect{500, 0, 500, 1000};  // no width
    int h = 0;
    press(-70, -70, &h);
    EXPECT_EQ(h, 12);  // one marked thing keeps its corner
    rect(2000, 0, 3000, 1000, true);
    // Set again so that adding and marking the second rectangle cannot leave another box here.
    // With two marked things the missing width now drops the 8 bit.
    gfx->rootGroup->box = GRect{500, 0, 500, 1000};
    press(-70, -70, &h);
    EXPECT_EQ(h, 4);  // 12 keeps its 4 bit
    press(-70, 500, &h);
    EXPECT_EQ(h, 15);  // 8 keeps nothing
    gfx->rootGroup->box = GRect{500, 500, 500, 500};
    press(-70, -70, &h);
    EXPECT_EQ(h, 15);
    gfx->rootGroup->box = GRect{0, 0, 3000, 1000};
    // A forced handle replaces the 15 that a marked body would give at this point.
    gfx->forcedHandle = 10;
    press(500, 500, &h);
    EXPECT_EQ(h, 10);
    // The press turns the forced handle of a thing that is not marked into a move.
    thing* loose = rect(5000, 5000, 6000, 6000, false);
    at(5500, 5500);
    doPoint(gfx, 1);
    EXPECT_EQ(gfx->pickedThing, loose);
    EXPECT_EQ(gfx->handleType, 15);
    doPoint(gfx, 0);
}

// Distances decide which guide is tried: at (1500, 2100) the vertical one is 500 away and the
// horizontal one 100, so the answer is 0x200. The reach includes its limit: 180 hits and 181
// misses. The sorter view answers 0 even at a point that hit before.
TEST_F(Pointer, GuidesTryOnlyTheNearerOne) {
    gfx->modeFlags |= MF_GUIDES;
    gr_set_guides(gfx, 1000 - gr_get_x_guide(gfx), 2000 - gr_get_y_guide(gfx));  // x 1000, y 2000
    int h = 0;
    at(1100, 2100);  // equally far: the vertical one
    EXPECT_EQ(grGuideSub(gfx, &h), 1);
    EXPECT_EQ(h, 0x400);
    at(1500, 2100);
    EXPECT_EQ(grGuideSub(gfx, &h), 1);
    EXPECT_EQ(h, 0x200);
    at(1181, 2500);  // 2 x 90 is the reach
    EXPECT_EQ(grGuideSub(gfx, &h), 0);
    at(1180, 2500);
    EXPECT_EQ(grGuideSub(gfx, &h), 1);
    EXPECT_EQ(getHandleType(gfx), 2);
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SORTER;
    EXPECT_EQ(grGuideSub(gfx, &h), 0);
}

TEST_F(Pointer, EmptySpaceStartsABand) {
    thing* t = rect(0, 0, 1000, 1000, true);
    at(5000, 5000);
    // With the extend flag a press on empty space keeps existing marks; the same press without it,
    // further down, clears them.
    gfx->event.flags |= GEV_EXTEND;
    doPoint(gfx, 1);
    EXPECT_TRUE(t->flags & MARKED);  // keep-marks
    EXPECT_TRUE(gfx->pickFlags & PICK_AREA_SELECT);
    EXPECT_EQ(gfx->event.strokeType, 4);
    EXPECT_FALSE(gfx->modeFlags & MF_SNAP_POINTER);
    doPoint(gfx, 0);
    EXPECT_FALSE(gfx->pickFlags & PICK_AREA_SELECT);
    EXPECT_TRUE(gfx->modeFlags & MF_SNAP_POINTER);
    gfx->event.flags &= ~GEV_EXTEND;
    at(5000, 5000);
    doPoint(gfx, 1);
    EXPECT_FALSE(t->flags & MARKED);
    // Dragging the band over the thing and letting go marks it.
    gfx->event.downX = gfx->event.downY = -100;
    // The release takes the band from the event's two points, here (-100, -100) to (1100, 1100),
    // which encloses the rectangle although the press was at (5000, 5000).
    gfx->event.curX = gfx->event.curY = 1100;
    doPoint(gfx, 0);
    EXPECT_TRUE(t->flags & MARKED);
}

TEST_F(Pointer, ClicksDescendIntoGroups) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* a = boxThing(RECT, 0, 0, 1000, 1000);
    thing* b = boxThing(RECT, 2000, 0, 3000, 1000);
    for (thing* c : {a, b}) {
        c->attr.fillIndex = 1;
        // Points 0 and 2 of the path are opposite corners, so their x values give the child's
        // span.
        c->extent = c->box = GRect{c->paths[0].pts[0].x, 0, c->paths[0].pts[2].x, 1000};
        tAddToGroup(gfx, g, c, -1);
    }
    // The flag is set directly on the child while the group stays unmarked, a state the press has
    // to clear up.
    b->flags |= MARKED;
    EXPECT_EQ(b->extent.x0, 2000);
    g->extent = g->box = GRect{0, 0, 3000, 1000};
    tAddToGroup(gfx, gfx->rootGroup, g, -1);
    int h = 0;
    EXPECT_EQ(press(2500, 500, &h), g);
    EXPECT_EQ(h, 15);
    // The press returns the group, not the child; the hit on b, its second child, shows up as 2 in
    // this field.
    EXPECT_EQ(static_cast<GroupData*>(g->data)->reserved, 2);
    EXPECT_FALSE(b->flags & MARKED);  // an unmarked group loses its descendants' marks
}

TEST_F(Pointer, CursorCodes) {
    thing* t = rect(0, 0, 1000, 1000, false);
    at(5000, 5000);
    EXPECT_EQ(getHandleType(gfx), 0);
    gfx->modeFlags |= MF_SHAPE_EDIT;
    EXPECT_EQ(getHandleType(gfx), 0x40);
    gfx->modeFlags &= ~MF_SHAPE_EDIT;
    at(500, 500);
    EXPECT_EQ(getHandleType(gfx), 15);
    markPart(gfx, t, 1, 0);
    at(-70, -70);
    EXPECT_EQ(getHandleType(gfx), 12);
    at(-70, 500);
    EXPECT_EQ(getHandleType(gfx), 8);
    // Shear changes the codes of the sides: the left one goes from 8 to 4, and the top one gives
    // 2.
    gfx->modeFlags |= MF_SHEAR;
    EXPECT_EQ(getHandleType(gfx), 4);
    at(500, -70);
    EXPECT_EQ(getHandleType(gfx), 2);
    gfx->modeFlags &= ~MF_SHEAR;
    t->flags |= POINTEDIT;
    gfx->editSubMode = 2;
    at(500, 500);
    EXPECT_EQ(getHandleType(gfx), 0x30);
    // Neither the move code 15 nor 0x800 counts as a handle, while a combination of sides such as
    // 9 does.
    EXPECT_EQ(is_a_handle(gfx, 15), 0);
    EXPECT_EQ(is_a_handle(gfx, 0x800), 0);
    EXPECT_EQ(is_a_handle(gfx, 9), 1);
}

TEST_F(Pointer, EditFunctionsByView) {
    struct {
        int handle, kind, view;
        EditFunc want;
    } cases[] = {
        {0x200, DOC_DRAWING, VIEW_NONE, shapeHGuide},
        {0x8000, DOC_DRAWING, VIEW_NONE, shapeTextData},
        {3, DOC_DRAWING, VIEW_NONE, editPart},
        {0x8000, DOC_PRESENTATION, VIEW_OUTLINER, shapeOTextData},
        {15, DOC_PRESENTATION, VIEW_OUTLINER, sortOutline},
        {15, DOC_PRESENTATION, VIEW_SORTER, sortSlides},
        {0, DOC_DRAWING, VIEW_NONE, nullptr},
    };
    // The context is not reset between rows, so the last one also shows that handle 0 clears the
    // sortSlides left by the row before it.
    for (const auto& c : cases) {
        gfx->handleType = c.handle;
        gfx->docKind = c.kind;
        gfx->viewMode = c.view;
        grLoadEditFunction(gfx);
        EXPECT_EQ(gfx->dragFunc, c.want) << c.handle;
    }
}

}  // namespace
