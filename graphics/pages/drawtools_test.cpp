/*
 * Draws with the tools at two levels and checks the thing made, its marks, the undo kind and the
 * tool left selected. gesture() sets a press point and runs only a tool's release phase, while
 * drag() sends a press, two moves and a release through the mouse entries, for which markPrim must
 * have chosen the tool. Tests that call makePrim or makeTextBox directly dispose of the things
 * themselves.
 */
#include "edit/drawtools.h"

#include <gtest/gtest.h>

#include "core/dispose.h"
#include "core/kernel.h"
#include "core/mouse.h"
#include "core/textedit.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "edit/edit_testing.h"
#include "edit/marks.h"
#include "gfx.h"
#include "pages/pages.h"

namespace {

class DrawTools : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        gfx->pickFlags |= PICK_READY;
    }
    // One event through the core's mouse entry and phase handler, window units.
    int mouse(int (*entry)(GFX*, MouseRec*), int x, int y, uint32_t extra = 0) {
        MouseRec r{MR_WINDOW | MR_BUTTON1 | extra, x, y};
        const int state = entry(gfx, &r);
        // The handler is given only the event, so the state returned by the entry has to be stored
        // there first.
        geSetMouseState(&gfx->event, state);
        geMouseHandler(gfx, &gfx->event);
        return state;
    }
    void drag(int x0, int y0, int x1, int y1) {
        mouse(doMouseDown1, x0, y0);
        // The first move stops halfway, so the tool sees two moves: from 600,400 to 1800,1400 it
        // passes 1200,900.
        mouse(doMouseMove, (x0 + x1) / 2, (y0 + y1) / 2);
        mouse(doMouseMove, x1, y1);
        mouse(doMouseUp, x1, y1);
    }
    // The release of a box tool from down to up, without the dispatcher.
    void gesture(ToolHandler tool, int x0, int y0, int x1, int y1) {
        gfx->event.downX = x0;
        gfx->event.downY = y0;
        at(x1, y1);
        tool(gfx, TP_UP);
    }
    uint32_t pixel(int x, int y) {
        return kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(x), kvs::unitsToPixelsY(y));
    }
    int things() { return rootData()->nitems; }
    thing* last() { return things() ? rootData()->items[things() - 1] : nullptr; }
};

TEST_F(DrawTools, BoxToolsKeepThePressPointFirstAndOrderTheirBox) {
    // The drag runs from the lower right to the upper left. The path keeps the press point as its
    // first and closing fifth point, while the box is put in ascending order.
    gesture(doRect, 2000, 1500, 1000, 500);
    thing* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, RECT);
    ASSERT_EQ(t->npaths, 1);
    ASSERT_EQ(t->paths[0].npts, 5);
    EXPECT_EQ(t->paths[0].pts[0], (GPoint{2000, 1500}));
    EXPECT_EQ(t->paths[0].pts[4], (GPoint{2000, 1500}));
    EXPECT_EQ(t->box, (GRect{1000, 500, 2000, 1500}));
    EXPECT_LE(t->extent.x0, t->extent.x1);
    // The text point moves to the middle of the box: (1000 + 2000) / 2 = 1500 and (500 + 1500) / 2
    // = 1000.
    EXPECT_EQ(gfx->textX, 1500);
    EXPECT_EQ(gfx->textY, 1000);
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    EXPECT_EQ(gfx->lastPrim, nullptr);
    EXPECT_EQ(gfx->newestPart, t);

    gesture(doRRect, 0, 0, 1003, 402);
    auto* r = static_cast<RectData*>(last()->data);
    // The corner radii are a quarter of each side, rounded down: 1003 / 4 = 250 and 402 / 4 = 100.
    EXPECT_EQ(r->xRad, 250);
    EXPECT_EQ(r->yRad, 100);

    gesture(doCircle, 0, 0, 500, 500);
    auto* e = static_cast<EllData*>(last()->data);
    EXPECT_EQ(e->sides, 8);
    EXPECT_EQ(e->end, 3600);
}

TEST_F(DrawTools, AConstrainedEllipseIsACircleInTheDragsDirection) {
    gfx->modeFlags |= MF_CONSTRAIN;
    gesture(doEll, 1000, 1000, 1300, 1120);
    // The longer side counts: the drag is 300 by 120, so both sides become 300. The second drag
    // goes up, so the box grows from 1000 to 700 instead.
    EXPECT_EQ(last()->box, (GRect{1000, 1000, 1300, 1300}));
    EXPECT_FALSE(gfx->modeFlags & MF_CONSTRAIN);
    auto* e = static_cast<EllData*>(last()->data);
    EXPECT_EQ(e->sides, 0);
    EXPECT_EQ(e->start, 0);
    EXPECT_EQ(e->end, 3600);
    // The first gesture used up the constrain flag, so it is set again.
    gfx->modeFlags |= MF_CONSTRAIN;
    gesture(doEll, 1000, 1000, 1300, 880);
    EXPECT_EQ(last()->box, (GRect{1000, 700, 1300, 1000}));
}

TEST_F(DrawTools, FlatBoxesAndPointLinesMakeNothing) {
    gesture(doRect, 100, 100, 100, 900);
    gesture(doEll, 100, 100, 900, 100);
    gesture(doLine, 100, 100, 100, 100);
    EXPECT_EQ(things(), 0);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    // A line needs length in only one direction, so a vertical one is made where a box of zero
    // width was not.
    gesture(doLine, 100, 100, 100, 900);
    ASSERT_EQ(things(), 1);
    EXPECT_EQ(last()->type, LINE);
    EXPECT_EQ(last()->paths[0].npts, 2);
}

TEST_F(DrawTools, EllFlipMirrorsAboutTheAxis) {
    struct {
        // Each angle is taken from the axis and the two ends change places: 300 to 900 about 1800
        // gives 1800 - 900 = 900 and 1800 - 300 = 1500. Results are brought into one turn of 3600,
        // and the end gets another turn when it would not lie past the start: 2700 to 900 about 0
        // gives 2700 and 900 + 3600 = 4500.
        int start, end, axis, wantStart, wantEnd;
    } cases[] = {{300, 900, 1800, 900, 1500}, {0, 3600, 0, 0, 3600}, {2700, 900, 0, 2700, 4500}};
    for (auto& c : cases) {
        int s = c.start, e = c.end;
        ellFlip(gfx, &s, &e, c.axis);
        EXPECT_EQ(s, c.wantStart) << c.start << " " << c.end << " " << c.axis;
        EXPECT_EQ(e, c.wantEnd) << c.start << " " << c.end << " " << c.axis;
    }
}

TEST_F(DrawTools, RectangleThroughTheMouseEntryIsDrawnMarkedAndUndoable) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    openWindow();
    gfx->newAttr.mask0 |= 0x7ff;
    gfx->newAttr.fillIndex = 1000;
    gfx->newAttr.fillStyle = 5;
    gfx->newAttr.fillFg = C_RED;
    gfx->newAttr.lineFillIndex = 1000;
    gfx->newAttr.lineFillStyle = 5;
    gfx->newAttr.lineFillFg = C_BLACK;
    gfx->newAttr.drawFunction = 3;
    gfx->newAttr.lineWeight = 1;
    markPrim(gfx, TOOL_RECTANGLE, 0);
    drag(600, 400, 1800, 1400);
    ASSERT_EQ(things(), 1);
    thing* t = last();
    EXPECT_EQ(t->type, RECT);
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
    // The first point is the middle of the rectangle and shows the red fill; the second lies
    // outside it, on the white page.
    EXPECT_EQ(pixel(1200, 900), 0xff0000u);
    EXPECT_EQ(pixel(300, 200), 0xffffffu);

    // A click without a move selects instead of drawing.
    markPrim(gfx, TOOL_RECTANGLE, 0);
    mouse(doMouseDown1, 2500, 1700);
    mouse(doMouseUp, 2500, 1700);
    EXPECT_EQ(things(), 1);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);

    // A freehand stroke of one point is dropped.
    markPrim(gfx, TOOL_FREEFORM, 0);
    mouse(doMouseDown1, 2500, 1700);
    mouse(doMouseUp, 2500, 1700);
    EXPECT_EQ(things(), 1);
}

TEST_F(DrawTools, FreehandKeepsEveryMovedPoint) {
    markPrim(gfx, TOOL_FREEFORM, 0);
    at(100, 100);
    doStrok(gfx, TP_DOWN);
    ASSERT_NE(gfx->pickedThing, nullptr);
    for (int i = 1; i <= 50; ++i) {
        // The stroke adds a point only when the current position differs from the previous one, so
        // both are kept up by hand. The press and 50 moves of 10 by 5 make 51 points, the last at
        // 100 + 500 = 600 and 100 + 250 = 350.
        gfx->event.prevX = gfx->event.curX;
        gfx->event.prevY = gfx->event.curY;
        at(100 + 10 * i, 100 + 5 * i);
        doStrok(gfx, TP_MOVE);
        gfx->event.prevX = gfx->event.curX;
        gfx->event.prevY = gfx->event.curY;
        doStrok(gfx, TP_MOVE);  // no move since the last event: nothing added
    }
    doStrok(gfx, TP_UP);
    ASSERT_EQ(things(), 1);
    thing* t = last();
    EXPECT_EQ(t->type, STROKE);
    ASSERT_EQ(t->paths[0].npts, 51);
    EXPECT_EQ(t->paths[0].pts[50], (GPoint{600, 350}));
    EXPECT_EQ(gfx->pickedThing, nullptr);
}

TEST_F(DrawTools, NewThingsFollowTheSchemeOutsideHandouts) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SLIDES;
    thing* a = makePrim(gfx, RECT);
    EXPECT_TRUE(a->flags & SCHEMECOLOR);
    gfx->viewMode = VIEW_HANDOUTS;
    thing* b = makePrim(gfx, RECT);
    EXPECT_FALSE(b->flags & SCHEMECOLOR);
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(gfx->lastPrim, b);
    disposeThing(gfx, a, 1);
    disposeThing(gfx, b, 1);
}

TEST_F(DrawTools, ANewTextBoxTakesTheNewTextSetUnchanged) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SLIDES;
    gfx->modeFlags |= MF_FULL_FILL;
    gfx->textX = 700;
    gfx->textY = 800;
    Attr set{};
    set.mask0 = 0x3;
    set.fillIndex = 7;
    set.fillStyle = 0;
    set.lineWeight = 30;
    gfx->textAttr = &set;
    thing* t = makeTextBox(gfx);
    // The set is a local of this test, so the context must not keep pointing at it.
    gfx->textAttr = nullptr;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->attr.fillIndex, 7);
    EXPECT_EQ(t->attr.fillStyle, 0);
    EXPECT_EQ(t->attr.lineWeight, 30);
    EXPECT_FALSE(t->flags & SCHEMECOLOR);
    EXPECT_EQ(t->box, (GRect{700, 800, 700, 800}));
    EXPECT_EQ(gfx->lastPrim, nullptr);
    EXPECT_EQ(geGetActiveText(gfx), t);
    // The new box is still the active text; that link is cut before the box is disposed of.
    geSetActiveText(gfx, nullptr);
    disposeThing(gfx, t, 1);

    // Without one the profile's solid fill applies.
    thing* u = makePrim(gfx, TEXTBOX);
    EXPECT_EQ(u->attr.fillStyle, 5);
    EXPECT_EQ(u->attr.fillIndex, 1000);
    EXPECT_EQ(u->attr.lineWeight, 0);
    EXPECT_TRUE(u->flags & SCHEMECOLOR);
    disposeThing(gfx, u, 1);
}

TEST_F(DrawTools, KeepMarksLeavesTheSelection) {
    thing* r = boxThing(RECT, 0, 0, 1000, 1000);
    r->extent = r->box = GRect{0, 0, 1000, 1000};
    tAddToGroup(gfx, gfx->rootGroup, r, -1);
    markPart(gfx, r, 1, 0);
    // Making a new thing drops the present marks unless GEV_EXTEND is set, as the second line
    // shows once the flag is cleared.
    gfx->event.flags |= GEV_EXTEND;
    thing* a = makePrim(gfx, LINE);
    EXPECT_TRUE(r->flags & MARKED);
    gfx->event.flags &= ~GEV_EXTEND;
    thing* b = makePrim(gfx, LINE);
    EXPECT_FALSE(r->flags & MARKED);
    disposeThing(gfx, a, 1);
    disposeThing(gfx, b, 1);
}

TEST_F(DrawTools, TheKeepToolFlagKeepsTheDrawingTool) {
    gfx->optionFlags |= OF_TOOL_STAYS;
    markPrim(gfx, TOOL_RECTANGLE, 0);
    gesture(doRect, 0, 0, 500, 500);
    EXPECT_EQ(gfx->tool, TOOL_RECTANGLE);
}

TEST_F(DrawTools, SmallTextBoxesPlaceTheTextPoint) {
    // Both sides must be over 100 whatever the direction of the drag: 100 by 500 is too narrow,
    // while -101 by 101 is enough.
    GRect small{0, 0, 100, 500}, big{0, 0, -101, 101};
    EXPECT_EQ(enough_for_textbox(gfx, &small), 0);
    EXPECT_EQ(enough_for_textbox(gfx, &big), 1);
    markPrim(gfx, TOOL_FORMATTED_TEXT, 0);
    at(400, 400);
    gfx->event.downX = gfx->event.downY = 400;
    doTxtbox(gfx, TP_DOWN);
    EXPECT_TRUE(gfx->pickFlags & PICK_AREA_SELECT);
    at(450, 900);
    // The box is 50 wide and 500 high, too narrow for text, so nothing is made and the text point
    // goes to the release point.
    doTxtbox(gfx, TP_UP);
    EXPECT_EQ(things(), 0);
    EXPECT_EQ(gfx->textX, 450);
    EXPECT_EQ(gfx->textY, 900);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
}

}  // namespace
