#include <vector>

#include "core/extents.h"
#include "edit/edit_testing.h"
#include "edit/pathedit.h"
#include "kvs_drawing.h"

namespace {

class PathEdit : public PathDoc {
protected:
    // One gesture on handle (kind, index) of path 0: press at the down point, the moves, release.
    void gesture(EditFunc fn, int index, int sub, GPoint down, std::vector<GPoint> moves) {
        gfx->handleVertex = index;
        gfx->handlePath = 0;
        gfx->editSubMode = sub;
        gfx->event.downX = down.x;
        gfx->event.downY = down.y;
        at(down.x, down.y);
        fn(gfx, 1);
        for (GPoint m : moves) {
            // The event loop's order: the echo follows, then the edit function sees the move.
            at(m.x, m.y);
            echoStroke(gfx, 2);
            fn(gfx, 2);
            gfx->event.prevX = m.x;
            gfx->event.prevY = m.y;
        }
        echoStroke(gfx, 0);
        fn(gfx, 0);
        gfx->event.strokeType = gfx->event.pickStrokeType = STK_NONE;
    }
};

// A closed curve: a triangle whose controls sit a little off their points.
constexpr GPoint C0{1000, 1000}, C1{2000, 1000}, C2{1500, 1800};

TEST_F(PathEdit, DraggingVertexZeroOfAClosedCurveMovesItsControlsAndTheClosingCopy) {
    thing* t = poly({C0, C1, C2, C0},
                    {{1100, 900}, {1900, 900}, {2100, 1100}, {1600, 1700}, {1400, 1700}, {900, 1100}});
    gesture(shapeVertex, 0, 0, C0, {{1050, 1020}, {1100, 1040}});
    const Path& p = t->paths[0];
    EXPECT_EQ(pts(p), (std::vector<GPoint>{{1100, 1040}, C1, C2, {1100, 1040}}));
    EXPECT_EQ(p.ctl[0], (GPoint{1200, 940}));
    EXPECT_EQ(p.ctl[5], (GPoint{1000, 1140}));
    EXPECT_EQ(p.ctl[1], (GPoint{1900, 900}));
    EXPECT_EQ(p.ctl[4], (GPoint{1400, 1700}));
    EXPECT_TRUE(t->flags & POINTEDIT);
    EXPECT_FALSE(gfx->modeFlags & MF_PATH_EDIT);
    EXPECT_FALSE(gfx->event.flags & GEV_MOVED);
}

TEST_F(PathEdit, TheVertexEchoKindFollowsThePlaceOfThePoint) {
    struct Case {
        bool curve;
        int v;
        int kind;
    } cases[] = {{false, 2, STK_ONE_LINE},
                 {false, 0, STK_ONE_LINE},
                 {false, 1, STK_TWO_LINE},
                 {true, 2, STK_CURVE_END},
                 {true, 1, STK_TWO_CURVE}};
    for (const Case& c : cases) {
        thing* t = c.curve ? poly({C0, C1, C2}, {C0, C0, C1, C1, C2, C2}) : poly({C0, C1, C2});
        gfx->handleVertex = c.v;
        gfx->handlePath = 0;
        gfx->editSubMode = 0;
        moveVertex(gfx, t, c.v, 0, 1);
        at(1200, 1300);
        moveVertex(gfx, t, c.v, 0, 2);
        EXPECT_EQ(gfx->event.pickStrokeType, c.kind) << c.curve << " " << c.v;
        echoStroke(gfx, 0);
        moveVertex(gfx, t, c.v, 0, 0);
    }
}

TEST_F(PathEdit, AClickWithoutAMoveOnAVertexChangesNothing) {
    thing* t = poly({C0, C1, C2});
    gesture(shapeVertex, 1, 0, C1, {});
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{C0, C1, C2}));
    EXPECT_TRUE(t->flags & POINTEDIT);
}

TEST_F(PathEdit, APullOnAPolylineVertexMakesACurveWhoseOtherSegmentsStayStraight) {
    thing* t = poly({C0, C1, C2});
    gesture(shapeVertex, 0, 1, C0, {{900, 800}, {800, 700}});
    const Path& p = t->paths[0];
    ASSERT_EQ(p.nctl, 4);
    EXPECT_EQ(ctl(p), (std::vector<GPoint>{{800, 700}, C1, C1, C2}));
    EXPECT_TRUE(t->flags & POINTEDIT);
}

TEST_F(PathEdit, AClickInAddModeOnAVertexLeavesPointEditAndThePath) {
    thing* t = poly({C0, C1, C2});
    gesture(shapeVertex, 1, 1, C1, {});
    EXPECT_EQ(t->paths[0].nctl, 0);
    EXPECT_EQ(t->paths[0].ctl, nullptr);
    EXPECT_FALSE(t->flags & POINTEDIT);
    // A double click keeps the mode.
    gfx->event.clickFlags |= 1;
    gesture(shapeVertex, 1, 1, C1, {});
    EXPECT_TRUE(t->flags & POINTEDIT);
    EXPECT_EQ(gfx->event.clickFlags & 7, 0u);
}

TEST_F(PathEdit, AddModeOnAnInnerVertexPullsIncomingThenOutgoingThenIncoming) {
    thing* t = poly({C0, C1, C2}, {C0, C1, C1, C2});
    gesture(shapeVertex, 1, 1, C1, {{2100, 900}});
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{C0, {2100, 900}, C1, C2}));
    gesture(shapeVertex, 1, 1, C1, {{2200, 1200}});
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{C0, {2100, 900}, {2200, 1200}, C2}));
    gesture(shapeVertex, 1, 1, C1, {{1900, 800}});
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{C0, {1900, 800}, {2200, 1200}, C2}));
}

TEST_F(PathEdit, DeletingAControlPutsItBackOnItsPoint) {
    thing* t = poly({C0, C1, C2}, {{1100, 900}, {1900, 900}, {2100, 1100}, {1600, 1700}});
    gesture(shapeCtl, 1, 2, {1900, 900}, {});
    gesture(shapeCtl, 2, 2, {2100, 1100}, {});
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{{1100, 900}, C1, C1, {1600, 1700}}));
}

TEST_F(PathEdit, DraggingAControlMovesItAloneAndAClickEndsPointEdit) {
    thing* t = poly({C0, C1, C2}, {{1100, 900}, {1900, 900}, {2100, 1100}, {1600, 1700}});
    gesture(shapeCtl, 2, 0, {2100, 1100}, {{2200, 1200}, {2300, 1250}});
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{{1100, 900}, {1900, 900}, {2300, 1250}, {1600, 1700}}));
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{C0, C1, C2}));
    gesture(shapeCtl, 2, 0, {2300, 1250}, {});
    EXPECT_FALSE(t->flags & POINTEDIT);
}

TEST_F(PathEdit, DeletingVerticesKeepsTwoPointsOpenAndThreeClosed) {
    thing* tri = poly({C0, C1, C2, C0});
    gesture(shapeVertex, 1, 2, C1, {});
    EXPECT_EQ(tri->paths[0].npts, 4);
    thing* two = poly({C0, C1});
    gesture(shapeVertex, 0, 2, C0, {});
    EXPECT_EQ(two->paths[0].npts, 2);
}

TEST_F(PathEdit, DeletingVertexZeroOfAClosedCurveKeepsItClosed) {
    const GPoint D{900, 1500};
    // Segments: C0-C1 (a, b), C1-C2 (c, d), C2-D (e, f), D-C0 (g, h).
    const GPoint a{1, 1}, b{2, 2}, c{3, 3}, d{4, 4}, e{5, 5}, f{6, 6}, g{7, 7}, h{8, 8};
    thing* t = poly({C0, C1, C2, D, C0}, {a, b, c, d, e, f, g, h});
    gesture(shapeVertex, 0, 2, C0, {});
    const Path& p = t->paths[0];
    EXPECT_EQ(pts(p), (std::vector<GPoint>{C1, C2, D, C1}));
    // The new closing segment runs from D with its outgoing control g to C1 with its old b.
    EXPECT_EQ(ctl(p), (std::vector<GPoint>{c, d, e, f, g, b}));
}

TEST_F(PathEdit, DeletingAnInnerVertexJoinsItsNeighboursWithTheirOuterControls) {
    const GPoint D{900, 1500};
    const GPoint a{1, 1}, b{2, 2}, c{3, 3}, d{4, 4}, e{5, 5}, f{6, 6};
    thing* t = poly({C0, C1, C2, D}, {a, b, c, d, e, f});
    gesture(shapeVertex, 1, 2, C1, {});
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{C0, C2, D}));
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{a, d, e, f}));
    gesture(shapeVertex, 2, 2, D, {});  // the last point: its end segment goes
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{C0, C2}));
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{a, d}));
}

// Deleting an end point of an open polyline echoes the dropped segment alone; an inner point
// echoes its two segments and, as a third drawing, the line that joins its neighbours.
TEST_F(PathEdit, DeletingAnEndPointDrawsNoJoiningLine) {
    TmAmSE = 1;
    for (const auto& [v, lines] : {std::pair{0, 1u}, std::pair{1, 3u}, std::pair{2, 1u}}) {
        thing* t = poly({C0, C1, C2});
        gfx->handleVertex = v;
        gfx->handlePath = 0;
        gfx->editSubMode = 2;
        gfx->event.downX = t->paths[0].pts[v].x;
        gfx->event.downY = t->paths[0].pts[v].y;
        at(gfx->event.downX, gfx->event.downY);
        shapeVertex(gfx, 1);
        kvs::clearToolkitCalls();
        shapeVertex(gfx, 0);
        EXPECT_EQ(kvs::countCalls("TmPolyline"), lines) << v;
        EXPECT_EQ(t->paths[0].npts, 2) << v;
        gfx->event.strokeType = gfx->event.pickStrokeType = STK_NONE;
    }
    TmAmSE = 0;
}

TEST_F(PathEdit, PathsOfOnePointBadIndexesAndShortControlArraysAreSafe) {
    thing* one = poly({C0});
    for (int sub = 0; sub < 3; ++sub) gesture(shapeVertex, 0, sub, C0, {{1200, 1200}});
    EXPECT_EQ(pts(one->paths[0]), (std::vector<GPoint>{C0}));
    EXPECT_EQ(one->paths[0].nctl, 0);
    thing* t = poly({C0, C1, C2});
    gfx->handlePath = 5;
    shapeVertex(gfx, 1);
    at(1, 1);
    shapeVertex(gfx, 2);
    shapeVertex(gfx, 0);
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{C0, C1, C2}));
    // A vertex index past the path counts as point 0; a control index past it does nothing.
    gesture(shapeVertex, 99, 0, C0, {{1010, 1010}});
    EXPECT_EQ(t->paths[0].pts[0], (GPoint{1010, 1010}));
    gesture(shapeCtl, 99, 0, C0, {{5, 5}});
    EXPECT_EQ(t->paths[0].nctl, 0);
    // Two controls for three points: the missing ones go onto their points before the edit.
    thing* s = poly({C0, C1, C2}, {{1100, 900}, {1900, 900}});
    s->paths[0].nctl = 2;
    gesture(shapeVertex, 2, 0, C2, {{1500, 1900}});
    EXPECT_EQ(ctl(s->paths[0]), (std::vector<GPoint>{{1100, 900}, {1900, 900}, C1, {1500, 1900}}));
}

TEST_F(PathEdit, EchoesDrawnAndTakenAwayLeaveThePixelsAsTheyWere) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    openWindow();
    thing* t = poly({C0, C1, C2, {900, 1500}},
                    {{1100, 900}, {1900, 900}, {2100, 1100}, {1600, 1700}, C2, {900, 1500}});
    const std::vector<uint32_t> before = kvs::windowImage(gfx->shell);
    // Each gesture ends where it began, so the outline it redraws is the one it took away.
    gesture(shapeVertex, 1, 0, C1, {{2300, 1300}, {2500, 700}, C1});
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    gesture(shapeVertex, 3, 0, {900, 1500}, {{600, 1700}, {900, 1500}});
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    gesture(shapeCtl, 2, 0, {2100, 1100}, {{2600, 1500}, {2400, 300}, {2100, 1100}});
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    gfx->event.downX = 1500;
    gesture(shapeSeg, 2, 0, {1700, 1400}, {{1900, 1200}, {1000, 500}, {1700, 1400}});
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{C0, C1, C2, {900, 1500}}));
    // Moves that change the path still draw every echo an even number of times: taking the
    // new outline away again by the reverse move restores the window.
    gesture(shapeVertex, 2, 0, C2, {{1400, 1900}});
    EXPECT_NE(kvs::windowImage(gfx->shell), before);
    gesture(shapeVertex, 2, 0, {1400, 1900}, {C2});
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
}

}  // namespace
