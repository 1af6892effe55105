#include "edit/tools.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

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
    // The guide reaches strictly less than twice the pick tolerance.
    ASSERT_EQ(gfx->zoomX, 1000);
    const int reach = 2 * gfx->pickTolerance;
    EXPECT_NE(snapped(1003 - reach, 2149).x, 1003);
    EXPECT_EQ(snapped(1004 - reach, 2149).x, 1003);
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
    thing* filled = add(boxThing(RECT, 0, 0, 10000, 10000));
    filled->box = GRect{0, 0, 10000, 10000};
    filled->attr.fillIndex = 1;  // found inside, at the pointer itself: no snap point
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
    markPrim(gfx, 20, 1);  // past 14 + the three parts: the pointer
    EXPECT_EQ(gfx->tool, 0);
    markPrim(gfx, 16, 1);  // the last part
    EXPECT_EQ(gfx->tool, 16);
    markPrim(gfx, 17, 1);
    EXPECT_EQ(gfx->tool, 0);
    EXPECT_EQ(gfx->toolArg, 0);
    // The tool codes with their plain and constrained echoes (stroke types 0 None, 1 Pen,
    // 2 OneLine, 4 Rect, 5 Ellipse, 6 HVLine, 9 Square, 10 Circle, 12 OneCurve, 14 WindowRect,
    // 15 RoundedRect, 16 RoundedSquare, 17 RegularPoly, 18 RegularSquarePoly).
    const struct {
        int tool;
        const char* name;
        int plain, constrained;
    } tools[] = {
        {1, "text_tool", 0, 0},
        {2, "line_tool", 6, 6},
        {3, "polyline_tool", 2, 2},
        {4, "rectangle_tool", 4, 9},
        {5, "ellipse_tool", 5, 10},
        {6, "freeform_tool", 1, 1},
        {7, "mono_digitizer_tool", 4, 9},
        {8, "rounded_rectangle_tool", 15, 16},
        {9, "polygon_tool", 17, 18},
        {10, "curve_tool", 12, 12},
        {11, "color_digitizer_tool", 4, 9},
        {12, "zoom_tool", 14, 14},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        gfx->tool = t.tool;
        gfx->modeFlags &= ~MF_CONSTRAIN;
        resetStrokeHandler(gfx);
        EXPECT_EQ(gfx->event.strokeType, t.plain);
        // Only None and Pen are called on every move.
        EXPECT_EQ(gfx->event.strokeMoves, t.plain <= 1 ? 1 : 0);
        gfx->modeFlags |= MF_CONSTRAIN;
        resetStrokeHandler(gfx);
        EXPECT_EQ(gfx->event.strokeType, t.constrained);
        EXPECT_EQ(gfx->event.strokeMoves, t.constrained <= 1 ? 1 : 0);
    }
    // The two tables whole, entries 0 and 13 unused.
    const int16_t plain[14] = {4, 0, 6, 2, 4, 5, 1, 4, 15, 17, 12, 4, 14, 4};
    const int16_t constrained[14] = {4, 0, 6, 2, 9, 10, 1, 9, 16, 18, 12, 9, 14, 9};
    EXPECT_EQ(std::vector<int16_t>(std_stroke_action, std_stroke_action + 14),
              std::vector<int16_t>(plain, plain + 14));
    EXPECT_EQ(std::vector<int16_t>(ctl_stroke_action, ctl_stroke_action + 14),
              std::vector<int16_t>(constrained, constrained + 14));
    // The pointer and the formatted-text tool take the pointer tool's stroke, constrained or not.
    for (int tool : {0, 13})
        for (bool constrain : {false, true}) {
            gfx->tool = tool;
            gfx->modeFlags = constrain ? gfx->modeFlags | MF_CONSTRAIN : gfx->modeFlags & ~MF_CONSTRAIN;
            gfx->event.pickStrokeType = STK_RECT;
            gfx->event.pickStrokeMoves = 0;
            resetStrokeHandler(gfx);
            EXPECT_EQ(gfx->event.strokeType, STK_RECT) << tool;
            EXPECT_EQ(gfx->event.strokeMoves, 0) << tool;
        }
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

// Within a gesture the search asks an index of the page; it must stop on the very thing and
// point the walk over every thing stops on, ties included. Random pages, many things sharing a
// place, at random zooms and tolerances, and pointer paths that keep close to the things.
TEST_F(Tools, TheGestureIndexSticksWhereTheWalkDoes) {
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int types[] = {LINE, RECT, ELL, POLY, STROKE};
    const int zooms[] = {250, 1000, 3000};
    gfx->modeFlags |= MF_STICKY;
    int stuck = 0, moves = 0;
    for (int doc = 0; doc < 48; ++doc) {
        rootData()->nitems = 0;
        gfx->lastSticky = nullptr;
        gfx->zoomX = zooms[pick(0, 2)];
        gfx->zoomY = zooms[pick(0, 2)];
        gfx->gridMils = pick(20, 600);
        gfx->dotTolX = pick(0, 100);
        gfx->dotTolY = pick(0, 100);
        // A page of a few things has cells as large as its zones, whose edges then count.
        const int n = doc % 2 ? pick(1, 250) : pick(1, 3);
        std::vector<thing*> made;
        for (int i = 0; i < n; ++i) {
            thing* t;
            if (!made.empty() && pick(0, 3) == 0) {
                // The same place as an earlier thing: which of them wins is the tie.
                const thing* o = made[static_cast<size_t>(pick(0, static_cast<int>(made.size()) - 1))];
                t = boxThing(o->type, o->box.x0, o->box.y0, o->box.x1, o->box.y1);
                t->box = o->box;
                t->extent = o->extent;
            } else {
                const int big = pick(0, 15) == 0 ? 40000 : pick(0, 3) ? 3000 : 40;
                const int x0 = pick(-20000, 20000), y0 = pick(-20000, 20000);
                const int x1 = x0 + pick(0, big), y1 = y0 + pick(0, big);
                const int type = types[pick(0, 4)];
                t = type == LINE ? withPath(LINE, {{x0, y0}, {x1, y1}}) : boxThing(type, x0, y0, x1, y1);
                t->box = GRect{x0, y0, x1, y1};
                const int g = pick(0, 200);
                // Ink round the box, given corner first, or away from the box.
                const int away = pick(0, 7) ? 0 : pick(-3000, 3000);
                t->extent = pick(0, 3) ? GRect{x0 - g, y0 - g, x1 + g, y1 + g} : GRect{x1, y1, x0, y0};
                t->extent.x0 += away;
                t->extent.x1 += away;
            }
            if (pick(0, 9) == 0) t->flags |= GHOST;
            made.push_back(add(t));
        }
        gfx->pickedThing = made[static_cast<size_t>(pick(0, n - 1))];
        beginStickyGesture(gfx);
        for (int step = 0; step < 200; ++step, ++moves) {
            const thing* t = made[static_cast<size_t>(pick(0, n - 1))];
            const int spread = pick(0, 2) ? 300 : 5000;
            // Near an edge or the middle of the thing's box, or further off.
            const int xs[3] = {t->box.x0, t->box.x1, (t->box.x0 + t->box.x1) / 2};
            const int ys[3] = {t->box.y0, t->box.y1, (t->box.y0 + t->box.y1) / 2};
            int x = xs[pick(0, 2)] + pick(-spread, spread);
            int y = ys[pick(0, 2)] + pick(-spread, spread);
            if (step % 4 == 0) {
                // On the edge of the handle round the centre: the handle size and half the
                // grid step in device units.
                const int reachX = (gfx->dotTolX + gfx->gridMils / 2) * 1000 / gfx->zoomX;
                const int reachY = (gfx->dotTolY + gfx->gridMils / 2) * 1000 / gfx->zoomY;
                x = (t->box.x0 + t->box.x1) / 2 + (pick(0, 1) ? reachX : -reachX) + pick(-1, 1);
                y = (t->box.y0 + t->box.y1) / 2 + (pick(0, 1) ? reachY : -reachY) + pick(-1, 1);
            }
            thing* before = gfx->lastSticky;
            const uint32_t gesture = gfx->stickyGesture;
            gfx->stickyGesture = 0;  // the walk
            at(x, y);
            const int walked = sticky(gfx);
            const GPoint walkedTo{gfx->event.curX, gfx->event.curY};
            thing* walkedThing = gfx->lastSticky;
            gfx->stickyGesture = gesture;
            gfx->lastSticky = before;
            at(x, y);
            ASSERT_EQ(sticky(gfx), walked) << doc << " " << step;
            ASSERT_EQ((GPoint{gfx->event.curX, gfx->event.curY}), walkedTo) << doc << " " << step;
            ASSERT_EQ(gfx->lastSticky, walkedThing) << doc << " " << step;
            stuck += walked;
        }
        endStickyGesture(gfx);
        EXPECT_EQ(gfx->stickyGesture, 0u);
    }
    // The paths do stick, often, and often not.
    EXPECT_GT(stuck, moves / 5);
    EXPECT_LT(stuck, moves * 4 / 5);
}

// A thing added or a zoom changed within the gesture is seen at the next move.
TEST_F(Tools, TheGestureIndexFollowsTheListAndTheZoom) {
    gfx->modeFlags |= MF_STICKY;
    gfx->gridMils = 250;
    auto line = [&](int y) {
        thing* t = add(withPath(LINE, {{0, y}, {20000, y}}));
        t->box = t->extent = GRect{0, y, 20000, y};
        return t;
    };
    line(1000);
    press(5000, 5000);
    EXPECT_EQ(snapped(5000, 1100), (GPoint{5000, 1000}));
    EXPECT_EQ(snapped(5000, 1100), (GPoint{5000, 1000}));  // the index is built
    thing* later = line(3000);
    EXPECT_EQ(snapped(5000, 3100), (GPoint{5000, 3000}));
    EXPECT_EQ(gfx->lastSticky, later);
    // At half the zoom the tolerance doubles: 200 away sticks.
    gfx->zoomX = gfx->zoomY = 500;
    EXPECT_EQ(snapped(5000, 3200), (GPoint{5000, 3000}));
    release();
    EXPECT_EQ(gfx->stickyGesture, 0u);
}

}  // namespace
