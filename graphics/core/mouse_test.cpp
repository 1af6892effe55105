/*
 * Checks the mouse code against a fixture document: the selection type from the button and
 * modifier bits, the window to page conversion, the tool and thing predicates, and the dispatch by
 * mouse state. Context fields are set directly and the plain functions called on them, so no real
 * event is needed. The dispatch test also changes the global row table, which it saves first and
 * puts back.
 */
#include "core/mouse.h"

#include <gtest/gtest.h>

#include "core/loop_testing.h"

namespace {

using Mouse = LoopFixture;

TEST_F(Mouse, SelectTypesByButtonsAndModifiers) {
    // The expected types are plain numbers, so renumbering SelectType fails here too.
    struct {
        uint32_t flags;
        int type;
    } cases[] = {{0, 1},
                 {MR_BUTTON3, 1},
                 {MR_BUTTON1, 2},
                 {MR_BUTTON1 | MR_SHIFT | MR_CONTROL, 2},
                 {MR_BUTTON1 | MR_SHIFT, 3},
                 {MR_BUTTON1 | MR_CONTROL, 4},
                 {MR_BUTTON2, 5},
                 {MR_BUTTON1 | MR_BUTTON2, 2}};
    for (auto& c : cases) {
        MouseRec r{c.flags, 0, 0};
        EXPECT_EQ(getSelectType(g, &r), c.type) << c.flags;
    }
}

TEST_F(Mouse, PositionsConvertBetweenWindowAndPage) {
    g->zoomX = 2000;
    g->zoomY = 500;
    g->scrollX = 1000;
    g->scrollY = -50;
    // winRect.y0 is left as the fixture made it; the expected -8 needs it to be 0.
    g->winRect.x0 = 10;
    MouseRec r{MR_WINDOW | MR_BUTTON1, 111, 21};
    GPoint p = grExtractMousePosition(g, &r);
    EXPECT_EQ(p.x, 1050);  // (111 - 10) / 2, truncated, + 1000
    EXPECT_EQ(p.y, -8);    // 21 x 2 - 50
}

TEST_F(Mouse, Predicates) {
    thing* r = makeThing(g, RECT, nullptr);
    // Holds only if makeThing gives a RECT a data block with shape 0 and no text box.
    EXPECT_TRUE(isShapableType(g, r));
    static_cast<RectData*>(r->data)->shape = 5;
    EXPECT_FALSE(isShapableType(g, r));
    thing* e = makeThing(g, ELL, nullptr);
    EXPECT_TRUE(isShapableType(g, e));
    e->flags |= BGOBJ;
    EXPECT_FALSE(isShapableType(g, e));
    g->tool = 3;
    EXPECT_FALSE(okToEnterPointMode(g));
    // Only this bit changes between the two checks, so tool 3 has to be one whose answer depends
    // on pickFlags.
    g->pickFlags |= 1;
    EXPECT_TRUE(okToEnterPointMode(g));
    EXPECT_FALSE(isSquarableTool(g));
    g->tool = 9;
    EXPECT_TRUE(isSquarableTool(g));
    EXPECT_TRUE(isFilterable(g));
    g->tool = 6;
    EXPECT_FALSE(isFilterable(g));
}

// The handler runs the row of the mouse state with the previous state and then keeps the state;
// state 15 and an empty row run nothing.
std::vector<std::pair<int, int>> g_phases;
TEST_F(Mouse, TheHandlerRunsTheRowOfTheMouseState) {
    const auto saved = geMousePhaseRows;
    g_phases.clear();
    // A lambda converts to the plain function pointer of a row only without captures, so the calls
    // are recorded in a namespace-scope vector.
    geSetMousePhaseRow(MOUSE_DOWN, [](GFX*, int prev) { g_phases.emplace_back(MOUSE_DOWN, prev); });
    geSetMousePhaseRow(MOUSE_UP, nullptr);
    // MOUSE_NONE is outside the table, so this handler is never stored.
    geSetMousePhaseRow(MOUSE_NONE, [](GFX*, int prev) { g_phases.emplace_back(MOUSE_NONE, prev); });
    GeEvent& ev = g->event;
    geSetPrevMouseState(&ev, MOUSE_UP);
    geSetMouseState(&ev, MOUSE_DOWN);
    geMouseHandler(g, &ev);
    geSetMouseState(&ev, MOUSE_UP);
    geMouseHandler(g, &ev);
    geSetMouseState(&ev, MOUSE_NONE);
    geMouseHandler(g, &ev);
    // Restored before ASSERT_EQ, which leaves the test on failure and would otherwise keep these
    // rows in the table.
    geMousePhaseRows = saved;
    ASSERT_EQ(g_phases.size(), 1u);
    EXPECT_EQ(g_phases[0], std::make_pair(int{MOUSE_DOWN}, int{MOUSE_UP}));
    // Three events were handled and one handler ran, yet the last state was still kept.
    EXPECT_EQ(gePrevMouseState(&ev), MOUSE_NONE);
}

}  // namespace
