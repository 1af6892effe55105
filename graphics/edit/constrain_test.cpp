/*
 * Feeds made-up mouse records to the mouse entry points and checks what becomes of each point:
 * held to an axis, clamped to a rectangle, left free, or turned into edge scrolling with a timer.
 * Some tests run the loop through event(), others call one step alone and read the record it
 * changed in place. Edges are reported as bits: 8 left, 4 top, 2 right, 1 bottom. Scroll position,
 * timer and wait all live in the shared g, so the calls within a test depend on their order.
 */
#include "core/constrain.h"

#include <gtest/gtest.h>

#include "core/mouse.h"
#include "core/window_testing.h"
#include "edit/tool_testing.h"
#include "kv/toolkit.h"

namespace {

struct Constrain : ToolLoopFixture {
    // One turn of the tool loop. The handler is given only the event, so the state the entry
    // returned must be stored there before the handler runs.
    int event(int (*entry)(GFX*, MouseRec*), uint32_t flags, int x, int y) {
        MouseRec r{MR_WINDOW | MR_BUTTON1 | flags, x, y};
        int state = entry(g, &r);
        geSetMouseState(&g->event, state);
        geMouseHandler(g, &g->event);
        return state;
    }
    // Scrolling needs a main window; the view starts away from the document's start.
    void scrollable(int x, int y) {
        ASSERT_EQ(openUnmappedWindow(g, 5500, 5200, "scroll"), 0);
        g->scrollX = x;
        g->scrollY = y;
    }
};

TEST_F(Constrain, AControlledLineIsHorizontalOrVertical) {
    // The axis with the larger distance wins: (300,100) keeps x and puts y back to the start's 0.
    // The tie (200,200) goes vertical.
    struct {
        int x, y, wantX, wantY;
    } cases[] = {{300, 100, 300, 0}, {100, 300, 0, 300}, {200, 200, 0, 200}};
    for (auto& c : cases) {
        g->tool = 2;
        event(doMouseDown1, MR_CONTROL, 0, 0);
        event(doMouseMove, MR_CONTROL, c.x, c.y);
        EXPECT_EQ(g->event.curX, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(g->event.curY, c.wantY) << c.x << "," << c.y;
        event(doMouseUp, MR_CONTROL, c.x, c.y);
    }
    // Without control the point is free.
    g->tool = 2;
    event(doMouseDown1, 0, 0, 0);
    event(doMouseMove, 0, 300, 100);
    EXPECT_EQ(g->event.curY, 100);
}

TEST_F(Constrain, ARectangleDraggedBeyondTheLeftEdgeScrollsAndArmsTheTimer) {
    scrollable(20000, 0);
    g->tool = 4;
    event(doMouseDown1, 0, 100, 100);
    // The entry is called directly, not through event(), so that the edge bits can be read before
    // the handler scrolls.
    MouseRec r{MR_WINDOW | MR_BUTTON1, -100, 100};
    EXPECT_EQ(doMouseMove(g, &r), MOUSE_MOVE);
    EXPECT_EQ(geEdgeScroll(&g->event), 8);
    EXPECT_EQ(geEdgeTimer(&g->event), 8);
    geSetMouseState(&g->event, MOUSE_MOVE);
    geMouseHandler(g, &g->event);
    // One step is 750 to the left, 20000 - 750. The 750 in waitMs below is the timer's wait, a
    // separate value.
    EXPECT_EQ(g->scrollX, 19250);
    EXPECT_EQ(g->scrollY, 0);
    EXPECT_EQ(g->event.waitMs, 750);
    // A further move beyond the same edge while the timer runs is left to the time-out.
    MouseRec again{MR_WINDOW | MR_BUTTON1, -120, 100};
    EXPECT_EQ(doMouseMove(g, &again), MOUSE_NONE);
    // The time-out makes up the move and scrolls another step.
    geSetMouseState(&g->event, getEvent(g, &g->event));
    EXPECT_EQ(geMouseState(&g->event), MOUSE_MOVE);
    geMouseHandler(g, &g->event);
    EXPECT_EQ(g->scrollX, 18500);
    // Back inside: the idle wait returns and the timer is cleared by the move.
    MouseRec inside{MR_WINDOW | MR_BUTTON1, 50, 100};
    EXPECT_EQ(doMouseMove(g, &inside), MOUSE_MOVE);
    EXPECT_EQ(g->event.waitMs, 32767);
    EXPECT_EQ(geEdgeTimer(&g->event), 0);
}

TEST_F(Constrain, BoundedToolsAreClampedToTheClip) {
    g->tool = 1;
    g->clipRect = GRect{5, 6, 5000, 5100};
    // One coordinate is past the right side and the other above the top, so x drops to 5000 and y
    // rises to 6; the result 0 means no edge is left to scroll for.
    MouseRec r{MR_WINDOW | MR_BUTTON1, 6000, -3};
    EXPECT_EQ(grMouseCheckEdges(g, &r), 0);
    EXPECT_EQ(r.x, 5000);
    EXPECT_EQ(r.y, 6);
    // Rotate mode clamps every tool.
    g->tool = 4;
    g->modeFlags |= MF_ROTATE;
    MouseRec s{MR_WINDOW | MR_BUTTON1, -10, 7000};
    EXPECT_EQ(grMouseCheckEdges(g, &s), 0);
    EXPECT_EQ(s.x, 5);
    EXPECT_EQ(s.y, 5100);
}

TEST_F(Constrain, CornersFreehandAndThinClientWindows) {
    scrollable(20000, 20000);
    g->tool = 4;
    MouseRec r{MR_WINDOW | MR_BUTTON1, -1, -1};
    // 12 is left and top together, 8 + 4. checkScroll then takes a step on both axes and clears
    // the pending edges.
    EXPECT_EQ(grMouseCheckEdges(g, &r), 12);
    checkScroll(g);
    EXPECT_EQ(g->scrollX, 19250);
    EXPECT_EQ(g->scrollY, 19250);
    EXPECT_EQ(geEdgeScroll(&g->event), 0);
    MouseRec b{MR_WINDOW | MR_BUTTON1, 6000, 6000};
    EXPECT_EQ(grMouseCheckEdges(g, &b), 3);

    g->tool = 6;
    // Tool 6 may leave the window: its point is neither moved nor reported as an edge.
    MouseRec f{MR_WINDOW | MR_BUTTON1, -40, 9000};
    EXPECT_EQ(grMouseCheckEdges(g, &f), 0);
    EXPECT_EQ(f.x, -40);
    EXPECT_EQ(f.y, 9000);

    g->tool = 1;
    g->stateFlags |= SF_JAVA_WINDOW;
    MouseRec j{MR_WINDOW | MR_BUTTON1, -40, 9000};
    EXPECT_EQ(grMouseCheckEdges(g, &j), 0);
    EXPECT_EQ(j.x, -40);
}

TEST_F(Constrain, TheOutlinerScrollsEveryToolOnlyVertically) {
    // Away from the left end, so that a horizontal step would show.
    scrollable(20000, 0);
    g->pageOriginX = g->pageOriginY = 0;
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_OUTLINER;
    g->tool = 1;
    MouseRec r{MR_WINDOW | MR_BUTTON1, -10, 6000};
    // Both edges are reported, left and bottom, yet checkScroll moves only y, from 0 to 750.
    EXPECT_EQ(grMouseCheckEdges(g, &r), 8 | 1);
    checkScroll(g);
    EXPECT_EQ(g->scrollX, 20000);
    EXPECT_EQ(g->scrollY, 750);
    EXPECT_EQ(g->event.waitMs, 750);
}

TEST_F(Constrain, ThePointerMarkersFollowInAGraphicsTask) {
    MouseRec r{MR_WINDOW | MR_BUTTON1, 70, 80};
    grMouseWindow(g, &r, 1);
    EXPECT_EQ(kvs::lastRulerMark().x, 70);
    EXPECT_EQ(kvs::lastRulerMark().y, 80);
    EXPECT_EQ(kvs::reschedules(), 0);
    // With a wait of 750 set, a point beyond the left edge arms the timer and causes one
    // reschedule; the inside point before caused none.
    g->event.waitMs = 750;
    g->tool = 4;
    MouseRec out{MR_WINDOW | MR_BUTTON1, -5, 80};
    grMouseWindow(g, &out, 1);
    EXPECT_EQ(geEdgeTimer(&g->event), 8);
    EXPECT_EQ(kvs::reschedules(), 1);
}

}  // namespace
