/*
 * Checks how a mouse drag becomes the pending transform and how that transform reaches the things
 * of a page. The tests run through one shared context g: a drag is written into it, calcScale
 * turns the drag and a box into g->xform and the scale flags, and updatePart or updateAll then
 * applies these to things. The order matters, since each step reads what the one before left in g.
 * The later tests cover the outline box, page extent and box fitting, which need no drag.
 */
#include "core/transform.h"

#include <gtest/gtest.h>

#include "core/dispose.h"
#include "core/loop_testing.h"
#include "core/object_testing.h"

namespace {

struct Transform : LoopFixture {
    // The press is put at the origin, so dx and dy are the whole movement, in page units. w and h
    // are the box's size at the current zoom: a box 1000 wide at 200 % is passed as 2000.
    void drag(int handle, int dx, int dy, int w, int h) {
        g->handleType = handle;
        g->event.downX = g->event.downY = 0;
        g->event.curX = dx;
        g->event.curY = dy;
        g->dragWidth = w;
        g->dragHeight = h;
    }
    int* x() { return g->xform; }
};

TEST_F(Transform, HighXHandleAtTwoHundredPercent) {
    g->zoomX = g->zoomY = 2000;
    GRect box{0, 0, 1000, 1000};
    drag(HANDLE_HIGH_X, 100, 0, 2000, 2000);
    calcScale(g, &box);
    // The movement is zoomed before it is added to the width: 2000 + 100 * 2000 / 1000 = 2200.
    EXPECT_EQ(x()[XF_NUM_X], 2200);
    EXPECT_EQ(x()[XF_DEN_X], 2000);
    EXPECT_EQ(x()[XF_FROM_X], 0);  // the low edge stays
    EXPECT_TRUE(g->drawFlags & DF_SCALE_X);
    EXPECT_FALSE(g->drawFlags & DF_SCALE_Y);  // no y handle
}

TEST_F(Transform, LowEdgesAnchorTheHighOnes) {
    GRect box{100, 200, 1100, 700};
    g->scrollX = 50;
    drag(HANDLE_LOW_X | HANDLE_LOW_Y, -100, 40, 1000, 500);
    calcScale(g, &box);
    // The fixed point is the high edge less the scroll, 1100 - 50 = 1050. A low handle takes the
    // movement off the size, so -100 widens 1000 to 1100 and 40 shortens 500 to 460.
    EXPECT_EQ(x()[XF_FROM_X], 1050);
    EXPECT_EQ(x()[XF_TO_X], 1050);
    EXPECT_EQ(x()[XF_NUM_X], 1100);
    EXPECT_EQ(x()[XF_FROM_Y], 700);
    EXPECT_EQ(x()[XF_NUM_Y], 460);
    EXPECT_EQ(x()[XF_DEN_Y], 500);
}

TEST_F(Transform, DragSlowlyAndMovingBothEdges) {
    GRect box{0, 0, 1000, 1000};
    g->modeFlags |= MF_CONSTRAIN2;
    drag(HANDLE_LOW_X | HANDLE_HIGH_X, 59, 0, 1000, 1000);
    calcScale(g, &box);
    // With both edges of an axis held, the drag is a move: the scale is 1/1 and the distance is TO
    // less FROM. MF_CONSTRAIN2 reduces the 59 dragged to 9.
    EXPECT_EQ(x()[XF_TO_X], 9);
    EXPECT_EQ(x()[XF_FROM_X], 0);
    EXPECT_EQ(x()[XF_NUM_X], 1);
    EXPECT_EQ(x()[XF_DEN_X], 1);
}

TEST_F(Transform, ConstrainedProportionsFollowTheLargerChange) {
    GRect box{0, 0, 200, 100};
    g->modeFlags |= MF_CONSTRAIN;
    // nx = 200 + 100 = 300, ny = 100 - 400 = -300: a tie keeps x.
    drag(HANDLE_HIGH_X | HANDLE_HIGH_Y, 100, -400, 200, 100);
    calcScale(g, &box);
    EXPECT_EQ(x()[XF_NUM_X], 300);
    // y takes its size from x, 300 * 100 / 200 = 150, but keeps its own negative sign, so the flip
    // survives.
    EXPECT_EQ(x()[XF_NUM_Y], -150);
    // |nx| < |ny|: x follows y.
    drag(HANDLE_HIGH_X | HANDLE_HIGH_Y, 10, 300, 200, 100);
    calcScale(g, &box);
    EXPECT_EQ(x()[XF_NUM_Y], 400);
    // Here nx = 210 and ny = 400, so x becomes 400 * 200 / 100 = 800.
    EXPECT_EQ(x()[XF_NUM_X], 800);
}

TEST_F(Transform, AStraightLineIsNotScaledAcrossItself) {
    GRect box{0, 500, 1000, 500};
    g->modeFlags |= MF_CONSTRAIN;
    drag(HANDLE_HIGH_X | HANDLE_HIGH_Y, 100, 100, 1000, 0);
    calcScale(g, &box);
    EXPECT_TRUE(g->drawFlags & DF_SCALE_X);
    // The line has no height, so y gets no scaling although its handle is held and proportions are
    // constrained.
    EXPECT_FALSE(g->drawFlags & DF_SCALE_Y);
    EXPECT_EQ(x()[XF_NUM_X], 1100);
    // The pending transform never divides by the empty axis.
    EXPECT_EQ(skaleCoord(700, 500, 500, 1100, 0), 700);
    EXPECT_EQ(skaleCoord(10, 0, 0, 3, 2), 15);
    EXPECT_EQ(skaleCoord(-10, 0, 0, 3, 4), -8);  // -7.5 away from zero
}

TEST_F(Transform, UpdatePartAppliesTheTransformAndRestoresTheState) {
    pages(1);
    thing* r = add(0, rect(100, 100, 300, 200));
    GRect box = r->box;
    g->zoomX = g->zoomY = 2000;
    drag(HANDLE_LOW_X | HANDLE_HIGH_X | HANDLE_LOW_Y | HANDLE_HIGH_Y, 50, 25, 400, 200);
    calcScale(g, &box);
    // At 200 % the move of 50 is stored as 100. updatePart has to bring it to 100 % for the stored
    // points, then put back zoom and transform so that the next thing sees the same drag.
    int before[15];
    std::memcpy(before, g->xform, sizeof before);
    updatePart(g, r, 1);
    // A move of 50 and 25 page units, applied at 100 %.
    EXPECT_EQ(r->paths[0].pts[0].x, 150);
    EXPECT_EQ(r->paths[0].pts[0].y, 125);
    EXPECT_EQ(r->box.x1, 350);
    EXPECT_EQ(g->zoomX, 2000);
    EXPECT_EQ(std::memcmp(before, g->xform, sizeof before), 0);
    EXPECT_FALSE(g->drawFlags & (DF_SCALE_X | DF_SCALE_Y));

    // Only one zoom away from 100 %: no normalisation, so the transform is taken at the zoom.
    g->zoomY = 1000;
    // Zero serves as a marker: normalising would store the zoom of 2000 here.
    g->savedZoomX = g->savedZoomY = 0;
    updatePart(g, r, 1);
    EXPECT_EQ(g->savedZoomX, 0);
}

TEST_F(Transform, APlainGroupIsNormalisedByItsChildren) {
    pages(1);
    thing* grp = add(0, makeThing(g, GROUP, nullptr));
    thing* child = rect(100, 100, 300, 200);
    tAddToGroup(g, grp, child, -1);
    grp->box = grp->extent = child->box;
    g->zoomX = g->zoomY = 2000;
    GRect box = grp->box;
    drag(HANDLE_LOW_X | HANDLE_HIGH_X, 50, 0, 400, 200);
    calcScale(g, &box);
    updatePart(g, grp, 1);
    // 150 and not 200 shows that the child moved by 50 page units, once, and not by the zoomed
    // 100.
    EXPECT_EQ(child->paths[0].pts[0].x, 150);
    EXPECT_EQ(child->paths[0].pts[0].y, 100);
    EXPECT_EQ(g->zoomX, 2000);
    EXPECT_EQ(g->xform[XF_TO_X], 100);
}

TEST_F(Transform, UpdateAllUpdatesTheDragAndRefusesCharts) {
    pages(1);
    thing* a = add(0, rect(0, 0, 100, 100));
    thing* b = add(0, rect(0, 0, 100, 100));
    thing* c = add(0, rect(0, 0, 100, 100));
    // a and c differ just in BGOBJ, and b lacks SUBMARKED, so the sweep with a null thing must
    // move a alone.
    a->flags |= SUBMARKED;
    c->flags |= SUBMARKED | BGOBJ;
    GRect box{0, 0, 100, 100};
    drag(HANDLE_LOW_X | HANDLE_HIGH_X, 10, 0, 100, 100);
    calcScale(g, &box);
    updateAll(g, nullptr, 1);  // no outline shown: refused
    EXPECT_EQ(a->box.x0, 0);
    g->pickFlags |= PICK_OUTLINE_SHOWN;
    g->drawFlags |= DF_SHEAR;
    updateAll(g, nullptr, 1);
    EXPECT_EQ(a->box.x0, 10);
    EXPECT_EQ(b->box.x0, 0);
    EXPECT_EQ(c->box.x0, 0);
    // Naming c reaches it despite BGOBJ, but a pending shear still refuses it, though the same
    // flag did not stop the sweep from moving a.
    updateAll(g, c, 0);
    EXPECT_EQ(c->box.x0, 0);
    g->drawFlags &= ~DF_SHEAR;
    updateAll(g, c, 0);
    EXPECT_EQ(c->box.x0, 10);
}

TEST_F(Transform, ScaleExtentsAndTheOutlineBox) {
    pages(1);
    thing* a = add(0, rect(0, 0, 100, 100));
    thing* b = add(0, rect(200, 50, 300, 400));
    a->flags |= MARKED;
    b->flags |= MARKED;
    thing* o = getOutlineBox(g);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->box.x0, 0);
    EXPECT_EQ(o->box.x1, 300);
    EXPECT_EQ(o->box.y1, 400);
    EXPECT_TRUE(o->flags & GHOST);
    // One closed path of five points, the last repeating the first; point 2 is the corner opposite
    // the start. The caller disposes of the outline.
    ASSERT_EQ(o->npaths, 1);
    EXPECT_EQ(o->paths[0].npts, 5);
    EXPECT_EQ(o->paths[0].pts[2].x, 300);
    disposeThing(g, o, 1);
    g->zoomX = 2000;
    int w = 0, h = 0;
    // Each axis uses its own zoom: 300 * 2 = 600 across, while the height stays 400.
    markedSize(g, &w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 400);

    thing* ph = makeThing(g, PLACEHOLDER, nullptr);
    thing* tb = makeThing(g, TEXTBOX, nullptr);
    tb->npaths = 1;
    tb->box = GRect{1, 2, 3, 4};
    tb->extent = GRect{0, 0, 9, 9};
    static_cast<PlaceholderData*>(ph->data)->content = tb;
    GRect out{};
    // A placeholder is measured by its content: a text box with paths gives its box (x1 = 3), one
    // without gives its extent (x1 = 9).
    tGetScaleExtent(g, ph, &out);
    EXPECT_EQ(out.x1, 3);
    tb->npaths = 0;
    tGetScaleExtent(g, ph, &out);
    EXPECT_EQ(out.x1, 9);
}

TEST_F(Transform, SetBboxOfAnEmptyPageAndOfThingsBelowZero) {
    pages(1);
    g->dotWholeX = g->dotWholeY = 14;
    EXPECT_EQ(setBbox(g), 1);
    // With nothing to include, both corners stay at 32767 and are only widened by the 14 of
    // dotWhole. The result is 1 when the extent differs from savedExtent.
    EXPECT_EQ(g->docExtent.x0, 32767 - 14);
    EXPECT_EQ(g->docExtent.y0, 32767 - 14);
    EXPECT_EQ(g->docExtent.x1, 32767 + 14);
    g->savedExtent = g->docExtent;
    EXPECT_EQ(setBbox(g), 0) << "an empty page grows from 32767 again";

    // A thing wholly below zero adds nothing, so the left edge comes from the second rectangle.
    add(0, rect(-500, -500, -100, -100));
    thing* t = add(0, rect(100, 200, 300, 400));
    GRect e = t->extent;
    setBbox(g);
    EXPECT_EQ(g->docExtent.x0, e.x0 - 14);
    EXPECT_EQ(g->docExtent.y1, e.y1 + 14);
    // The clip is put back.
    EXPECT_EQ(g->clipRect.x1, 5500);
    // With nparts set the result is 1 even though the extent equals the saved one.
    g->nparts = 1;
    g->savedExtent = g->docExtent;
    EXPECT_EQ(setBbox(g), 1);
    g->nparts = 0;
}

TEST_F(Transform, FittingABoxUsesCopiesAndSixtyFourBitWidths) {
    const GRect from{0, 0, 199, 99}, open{500, 500, 2147483647, 2147483647}, to{1000, 0, 1999, 1999};
    g->scrollX = g->scrollY = 0;  // page units are window units
    GRect f = from, t = to;
    calculateTransform(g, &f, &t);
    EXPECT_EQ(f, from);
    EXPECT_EQ(t, to);
    const int* x = g->xform;
    // Centres map to centres, halves dropped: (0 + 199) / 2 = 99 and (1000 + 1999) / 2 = 1499.
    // Sizes count both edges, so 0 to 199 is 200 wide.
    EXPECT_EQ(x[XF_FROM_X], 99);
    EXPECT_EQ(x[XF_TO_X], 1499);
    EXPECT_EQ(x[XF_TO_Y], 999);
    EXPECT_EQ(x[XF_DEN_X], 200);
    EXPECT_EQ(x[XF_DEN_Y], 100);
    EXPECT_EQ(x[XF_NUM_X], 1000);  // the smaller scale, 5, for both axes
    EXPECT_EQ(x[XF_NUM_Y], 500);
    // A box without its second corner is its first point.
    GRect o = open;
    calculateTransform(g, &from, &o);
    // x points at the live transform, so it shows the second call. The target is one unit wide,
    // giving a scale of 1/200: 200 becomes 1 and 100 rounds down to 0.
    EXPECT_EQ(x[XF_TO_X], 500);
    EXPECT_EQ(x[XF_NUM_X], 1);
    EXPECT_EQ(x[XF_NUM_Y], 0);
}

}  // namespace
