/*
 * Drives the polyline and curve tools phase by phase and checks both the figure while it grows and
 * the thing it becomes. A figure under construction hangs from gfx->pickedThing and is not among
 * the root group's items; closing it or double clicking moves it there, while a figure with too
 * few points is dropped. Most tests choose a tool with markPrim, begin with start or a bare
 * TP_DOWN, and add points with vertex. The last test goes through the mouse dispatcher instead of
 * calling the tool directly.
 */
#include <gtest/gtest.h>

#include "core/kernel.h"
#include "core/mouse.h"
#include "core/undolist.h"
#include "edit/drawtools.h"
#include "edit/edit.h"
#include "edit/edit_testing.h"
#include "gfx.h"

namespace {

class PolyTool : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        doPoly(gfx, TP_FINISH);  // as choosing the tool does: ready for a new figure
    }
    // A press at the first vertex and a drag to the second, then a click for each further one.
    void vertex(ToolHandler tool, int x, int y, bool dbl = false) {
        at(x, y);
        tool(gfx, TP_DOWN);
        // Set between the press and the release, so only the release sees the double click.
        if (dbl) gfx->event.clickFlags |= CLICK_DOUBLE;
        gfx->pickFlags &= ~PICK_READY;  // the dispatcher clears it at every release
        tool(gfx, TP_UP);
    }
    void start(ToolHandler tool, GPoint a, GPoint b) {
        at(a.x, a.y);
        tool(gfx, TP_DOWN);
        // No handler runs between the two points, so the release alone has to place the second
        // vertex.
        at(b.x, b.y);
        gfx->pickFlags &= ~PICK_READY;
        tool(gfx, TP_UP);
    }
    Path* figure() { return gfx->pickedThing ? &gfx->pickedThing->paths[0] : nullptr; }
    // The newest item of the root group, or null while the group is empty.
    thing* last() { return rootData()->nitems ? rootData()->items[rootData()->nitems - 1] : nullptr; }
};

TEST_F(PolyTool, CurveControlsFollowTheRules) {
    markPrim(gfx, TOOL_CURVE, 0);
    start(doCurve, {0, 0}, {1000, 0});
    Path* p = figure();
    ASSERT_NE(p, nullptr);
    // Two controls per segment: 2 points give 2, 3 points give 4.
    ASSERT_EQ(p->nctl, 2);
    // With s = 3 x (first - second) / 5 = (-600, 0), the controls are first - s = (600, 0) and
    // second + s = (400, 0).
    EXPECT_EQ(p->ctl[0], (GPoint{600, 0}));
    EXPECT_EQ(p->ctl[1], (GPoint{400, 0}));
    vertex(doCurve, 1000, 1000);
    ASSERT_EQ(p->npts, 3);
    ASSERT_EQ(p->nctl, 4);
    // The new vertex reshapes the joint at (1000, 0): a fifth of the chord from (0, 0) to (1000,
    // 1000) is (200, 200), taken off for the control before the joint and added for the one after.
    // The last control lies three fifths of the way from the end point to that one: (1000 + 120,
    // 1000 - 480).
    EXPECT_EQ(p->ctl[1], (GPoint{800, -200}));
    EXPECT_EQ(p->ctl[2], (GPoint{1200, 200}));
    EXPECT_EQ(p->ctl[3], (GPoint{1120, 520}));
    EXPECT_EQ(rootData()->nitems, 0);  // still under construction
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
}

TEST_F(PolyTool, NegativeControlsTruncateTowardZero) {
    markPrim(gfx, TOOL_CURVE, 0);
    start(doCurve, {0, 0}, {-7000, 7001});
    Path* p = figure();
    ASSERT_NE(p, nullptr);
    // s = 3 x (7000, -7001) / 5 = (4200, -4200), the second truncated toward zero.
    EXPECT_EQ(p->ctl[0], (GPoint{-4200, 4200}));
    // The exact quotient is -4200.6; rounding down to -4201 would give 2800 here.
    EXPECT_EQ(p->ctl[1], (GPoint{-2800, 2801}));
}

TEST_F(PolyTool, AReleaseNearTheFirstVertexClosesTheFigure) {
    markPrim(gfx, TOOL_POLYLINE, 0);
    start(doPoly, {1000, 1000}, {2000, 1000});
    vertex(doPoly, 2000, 2000);
    vertex(doPoly, 1030, 1040);  // within the hit tolerance of (1000, 1000)
    EXPECT_EQ(gfx->pickedThing, nullptr);
    EXPECT_TRUE(gfx->pickFlags & PICK_READY);
    thing* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, POLY);
    const Path& p = t->paths[0];
    ASSERT_EQ(p.npts, 4);
    // The closing point is the first vertex itself, not the (1030, 1040) of the release.
    EXPECT_EQ(p.pts[3], p.pts[0]);
    EXPECT_EQ(p.nctl, 0);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
    EXPECT_TRUE(t->flags & MARKED);
}

TEST_F(PolyTool, ADoubleClickEndsWithoutANewVertex) {
    markPrim(gfx, TOOL_CURVE, 0);
    start(doCurve, {0, 0}, {1000, 0});
    vertex(doCurve, 1000, 1000);
    vertex(doCurve, 1000, 1000, true);
    thing* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->paths[0].npts, 3);
    EXPECT_EQ(t->paths[0].nctl, 4);
    // The tool uses up the flag; left set, it would make the next release look like a double click
    // too.
    EXPECT_EQ(gfx->event.clickFlags & CLICK_DOUBLE, 0u);
}

TEST_F(PolyTool, OnePointFiguresAreDiscarded) {
    markPrim(gfx, TOOL_POLYLINE, 0);
    at(500, 500);
    doPoly(gfx, TP_DOWN);
    ASSERT_NE(gfx->pickedThing, nullptr);
    doPoly(gfx, TP_FINISH);
    EXPECT_EQ(rootData()->nitems, 0);
    // Neither the last-primitive pointer nor the undo state may still refer to the discarded
    // figure.
    EXPECT_EQ(gfx->lastPrim, nullptr);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    // A finish with nothing under construction only makes the tool ready.
    gfx->pickFlags &= ~PICK_READY;
    doPoly(gfx, TP_FINISH);
    EXPECT_TRUE(gfx->pickFlags & PICK_READY);

    // A double click right after the first vertex.
    markPrim(gfx, TOOL_POLYLINE, 0);
    at(500, 500);
    doPoly(gfx, TP_DOWN);
    gfx->event.clickFlags |= CLICK_DOUBLE;
    // Far from the first vertex, so nearness to it plays no part in the result.
    at(5000, 5000);
    gfx->pickFlags &= ~PICK_READY;
    doPoly(gfx, TP_UP);
    // The release added the second vertex only when it was not a double click.
    EXPECT_EQ(rootData()->nitems, 0);
}

TEST_F(PolyTool, KeepToolKeepsThePolylineTool) {
    gfx->optionFlags |= OF_TOOL_STAYS;
    markPrim(gfx, TOOL_POLYLINE, 0);
    start(doPoly, {0, 0}, {1000, 0});
    vertex(doPoly, 1000, 1000, true);
    EXPECT_EQ(rootData()->nitems, 1);
    // Without the option the tool falls back to TOOL_SELECTION, as in the closing test.
    EXPECT_EQ(gfx->tool, TOOL_POLYLINE);
}

TEST_F(PolyTool, AClickThatStartsNoFigureSelectsAndDropsThePoint) {
    markPrim(gfx, TOOL_POLYLINE, 0);
    // A press and a release at the same place, with no drag between them to make a second vertex.
    for (auto entry : {doMouseDown1, doMouseUp}) {
        MouseRec r{MR_WINDOW | MR_BUTTON1, 800, 800};
        geSetMouseState(&gfx->event, entry(gfx, &r));
        geMouseHandler(gfx, &gfx->event);
    }
    EXPECT_EQ(rootData()->nitems, 0);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
    EXPECT_EQ(gfx->lastPrim, nullptr);
    EXPECT_EQ(gfx->newestPart, nullptr);
}

}  // namespace
