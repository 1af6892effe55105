#include "edit/echo.h"

#include <gtest/gtest.h>

#include "edit/edit_testing.h"
#include "kv/data.h"
#include "kvs_javanotify.h"

namespace {

using Echo = EditDoc;

TEST_F(Echo, SquarifyKeepsTheQuadrantOnTheLongerSide) {
    struct {
        GRect in, want;
    } cases[] = {{{0, 0, -30, 10}, {0, 0, -30, 30}},
                 {{0, 0, 10, -30}, {0, 0, 30, -30}},
                 {{5, 5, 25, 25}, {5, 5, 25, 25}},
                 {{0, 0, 20, -20}, {0, 0, 20, -20}},
                 {{0, 0, 0, 30}, {0, 0, 30, 30}}};  // no width: squared to the right
    for (auto& c : cases) {
        GRect r = c.in;
        gesquarify(gfx, &r);
        EXPECT_EQ(r, c.want) << c.in;
    }
}

// Each figure is checked by the extent of the polyline that the press draws.
TEST_F(Echo, FiguresOfTheBoxEchoes) {
    openWindow(4000, 2000);  // twice as wide as high
    struct {
        int type, dx, dy;
        int points;
        GRect box;
    } cases[] = {
        {STK_WINDOW_RECT, 100, 10, 5, {1000, 1000, 1100, 1050}},
        {STK_WINDOW_RECT, 10, 100, 5, {1000, 1000, 1200, 1100}},
        {STK_WINDOW_RECT, -100, -10, 5, {900, 950, 1000, 1000}},
        {STK_ROUNDED_RECT, 10, 3, 5, {1000, 1000, 1010, 1003}},
        {STK_ROUNDED_RECT, 400, 200, 105, {1000, 1000, 1400, 1200}},
        {STK_RECT, 0, 200, 0, {}},
        {STK_SQUARE, 100, -300, 5, {1000, 700, 1300, 1000}},
        {STK_ONE_CURVE, 300, 40, 2, {1000, 1000, 1300, 1040}},
        {STK_REGULAR_POLY, 400, 400, 9, {}},
    };
    for (auto& c : cases) {
        kvs::clearToolkitCalls();
        GPoint a[8];
        for (GPoint& p : a) p = GPoint{1000, 1000};
        setStroke(gfx, c.type, 0, a);
        press(a[0].x + c.dx, a[0].y + c.dy);
        auto e = echoes();
        ASSERT_EQ(e.size(), 1u) << c.type;
        ASSERT_EQ(static_cast<int>(e[0].size()), c.points) << c.type << " " << c.dx << "," << c.dy;
        if (c.box.x1) {
            EXPECT_EQ(bounds(e[0]), c.box) << c.type << " " << c.dx << "," << c.dy;
        }
    }
}

TEST_F(Echo, AConstrainedEllipseIsACircleOnTheLongerSide) {
    openWindow();
    const GPoint a{1000, 1000};
    setStroke(gfx, STK_CIRCLE, 0, &a);
    kvs::clearToolkitCalls();
    press(1120, 700);
    const auto c = kvs::lastCallOf<kvs::EllipseCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ((std::vector<long>{c->x, c->y, c->width, c->height}), (std::vector<long>{1000, 700, 300, 300}));
    // The host's points are taken only within the buffer it was given.
    EXPECT_EQ(c->capacity, ECHO_ELLIPSE_POINTS);
    auto e = echoes();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_LE(e[0].size(), static_cast<size_t>(ECHO_ELLIPSE_POINTS));
}

TEST_F(Echo, TheHostEllipseKeepsToItsCapacity) {
    int box[4] = {0, 0, 100, 50};
    KvPoint pts[ECHO_ELLIPSE_POINTS + 8];
    EXPECT_EQ(ellipse(box, 0, 3600, pts, 200), ECHO_ELLIPSE_POINTS);
    EXPECT_EQ(ellipse(box, 0, 3600, pts, 10), 10);
    EXPECT_EQ(ellipse(box, 0, 3600, pts, 1), 0);
    EXPECT_EQ(ellipse(box, 0, 3600, nullptr, 65), 0);
}

TEST_F(Echo, BezierSamplesStartAndEndExactly) {
    const GPoint c[4] = {{3, 7}, {100, -50}, {200, 400}, {301, 99}};
    GPoint out[ECHO_CURVE_POINTS];
    bezierToCurve(gfx, c, out);
    EXPECT_EQ(out[0], c[0]);
    EXPECT_EQ(out[25], c[3]);
    GPoint first[4], second[4];
    createLinkedBeziers(gfx, GPoint{500, 100}, c, first, second);
    // The joint stays smooth: both controls lie on one line through it.
    const long long ax = first[2].x - c[3].x, ay = first[2].y - c[3].y;
    const long long bx = second[1].x - c[3].x, by = second[1].y - c[3].y;
    EXPECT_EQ(ax * by - ay * bx, 0);
    EXPECT_EQ(second[3], (GPoint{500, 100}));
}

TEST_F(Echo, AMoveErasesAtThePreviousPointAndTheReleaseErases) {
    openWindow();
    const GPoint a{1000, 1000};
    setStroke(gfx, STK_RECT, 0, &a);
    kvs::clearToolkitCalls();
    press(1200, 1300);
    // Back at the anchor's x: nothing to draw, yet the call is made.
    move(1000, 1500);
    move(1400, 1500);
    release();
    auto e = echoes();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0], e[1]);  // drawn at the press, erased by the first move
    EXPECT_TRUE(e[2].empty());
    EXPECT_TRUE(e[3].empty());
    EXPECT_EQ(e[4], e[5]);  // drawn by the last move, erased by the release
    EXPECT_EQ(bounds(e[5]), (GRect{1000, 1000, 1400, 1500}));
    // The box tools see no moves.
    EXPECT_EQ(echoStroke(gfx, 2), 0);
    gfx->event.strokeMoves = 1;
    EXPECT_EQ(echoStroke(gfx, 2), 1);
}

TEST_F(Echo, ARectangleDragOnTheServerLeavesThePixelsAsTheyWere) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    openWindow();
    add(boxThing(RECT, 200, 200, 900, 700));
    const std::vector<uint32_t> before = kvs::windowImage(gfx->shell);
    gfx->event.strokeFree = 1;
    gfx->event.strokeType = STK_RECT;
    press(300, 300);
    move(1500, 1200);
    EXPECT_NE(kvs::windowImage(gfx->shell), before);
    move(2400, 1800);
    move(600, 1700);
    release();
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
}

TEST_F(Echo, TheThinClientGetsEveryEchoPolylineEmptyOnesToo) {
    gfx->stateFlags |= SF_JAVA_WINDOW;
    const GPoint a{1000, 1000};
    setStroke(gfx, STK_RECT, 0, &a);
    kvs::clearJavaMessages();
    press(1000, 1300);  // no width: an empty polyline
    move(1200, 1300);
    release();
    const auto& m = kvs::javaMessages();
    ASSERT_EQ(m.size(), 4u);  // press, move (erase and draw), release
    for (const auto& j : m) EXPECT_EQ(j.code, 809);
    EXPECT_EQ(KvArraySize(m[0].value), 0);
    EXPECT_EQ(KvArraySize(m[2].value), 10);
}

// A stroke type outside the table's 20 rows echoes as type 0 (none) does: one empty polyline
// at the press, the move and the release, where a rectangle echoes four with its points.
TEST_F(Echo, AStrokeTypeOutsideTheTableEchoesNothing) {
    openWindow();
    const struct {
        int type;
        size_t echoes;
        bool empty;
    } cases[] = {{STK_RECT, 4, false}, {STK_NONE, 3, true}, {20, 3, true},
                 {77, 3, true},        {-1, 3, true},       {INT32_MIN, 3, true}};
    for (const auto& c : cases) {
        const GPoint a{1000, 1000};
        setStroke(gfx, c.type, 0, &a);
        kvs::clearToolkitCalls();
        press(1200, 1300);
        move(1400, 1500);
        release();
        const auto e = echoes();
        ASSERT_EQ(e.size(), c.echoes) << c.type;
        for (const auto& pts : e) EXPECT_EQ(pts.empty(), c.empty) << c.type;
        EXPECT_EQ(kvs::countCalls("ellipse"), 0u) << c.type;
    }
}

}  // namespace

namespace {

TEST_F(Echo, FarPointsAtAHighZoomAreClampedNotWrapped) {
    gfx->zoomX = gfx->zoomY = 10000;
    EXPECT_EQ(geDevPoint(gfx, INT32_MAX, INT32_MIN), (GPoint{INT32_MAX, INT32_MIN}));
    gfx->zoomX = gfx->zoomY = 0;  // taken as 100 %
    EXPECT_EQ(geDevPoint(gfx, 1234, 567), (GPoint{1234, 567}));
}

}  // namespace
