// The chart extent: the layout held in the frame, the ordered body, the 3-D fits and the room test.
#include "chart/layout/chartextent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "chart/chart.h"
#include "chart/layout/layout_testing.h"

namespace {

using charttest::Rect;
using charttest::rectOf;
using charttest::setRect;

// A cat-val chart without axes or titles: only the clamp and the 3-D fits act on it.
BgChart plain(const Rect& frame, const Rect& margins, const Rect& layout) {
    // Value-initialisation zeroes the record, so threeD, rightAngles, depthPercent and the view
    // angles are 0 until a test sets them.
    BgChart c{};
    c.flags = BG_CHART_CAT_VAL;
    setRect(c.frameRect, frame);
    setRect(c.margins, margins);
    setRect(c.layoutRect, layout);
    return c;
}

TEST(ChartExtent, TheLayoutIsHeldInsideTheFrameLessItsMargins) {
    // The limits are the frame's edges moved in by the margins: x from 0 + 100 to 7999 - 300 =
    // 7699, y from 0 + 200 to 5999 - 400 = 5599. A layout already inside them passes through
    // unchanged.
    const Rect frame{0, 0, 7999, 5999}, margins{100, 200, 300, 400};
    struct Case {
        const char* what;
        Rect layout, clamped, body;
    } cases[] = {
        {"larger: clamped", frame, {100, 200, 7699, 5599}, {100, 200, 7699, 5599}},
        {"smaller: kept", {1000, 1000, 5000, 4000}, {1000, 1000, 5000, 4000}, {1000, 1000, 5000, 4000}},
        {"x2 left of x1: a body with the two swapped",
         {5000, 4000, 1000, 1000},
         {5000, 4000, 1000, 1000},
         {1000, 1000, 5000, 4000}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BgChart c = plain(frame, margins, k.layout);
        // A non-zero depth is planted so that the check below shows it being written to 0, not
        // merely left alone.
        c.bodyDepth = 77;
        adjustChartExtent(nullptr, &c);
        EXPECT_EQ(rectOf(c.layoutRect), k.clamped);
        EXPECT_EQ(rectOf(c.bodyRect), k.body);
        EXPECT_EQ(c.bodyDepth, 0);  // a 2-D chart has no depth
    }
}

TEST(ChartExtent, HugeMarginsNeverWrap) {
    // The left limit is 2000000000 + 2000000000, past INT_MAX, and the right one is its negative,
    // past INT_MIN; both have to saturate. Top and bottom both come to exactly 0.
    BgChart c = plain({2000000000, -2000000000, -2000000000, 2000000000},
                      {2000000000, 2000000000, 2000000000, 2000000000}, {0, 0, 100, 100});
    adjustChartExtent(nullptr, &c);
    EXPECT_EQ(rectOf(c.layoutRect), (Rect{INT_MAX, 0, INT_MIN, 0}));
    // The body orders the crossed x edges, which leaves it a huge width but no height, so the room
    // test still answers 0.
    EXPECT_EQ(rectOf(c.bodyRect), (Rect{INT_MIN, 0, INT_MAX, 0}));
    EXPECT_EQ(chart_has_room_for_body(nullptr, &c), 0);
}

// Rotated view: the turned box of the fitted body fills the room of the flat one and is centred on
// it.
TEST(ChartExtent, TheRotatedBodyShrinksSoItsTurnedBoxFillsTheRoom) {
    struct Case {
        // The last depth is above 100 on purpose: depthOf clamps the percentage, so 150 has to act
        // as 100.
        int yaw, pitch, depth;
    } cases[] = {{-45, -10, 50}, {30, 20, 50}, {-20, 0, 100}, {60, -40, 150}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.yaw << " " << k.pitch << " " << k.depth);
        // Edges are inclusive, so 0 to 3999 is 4000 wide and 0 to 1999 is 2000 high.
        const Rect room{0, 0, 3999, 1999};
        BgChart c = plain(room, {0, 0, 0, 0}, room);
        c.threeD = 1;
        c.rightAngles = 0;
        c.yaw = k.yaw;
        c.pitch = k.pitch;
        c.depthPercent = k.depth;
        adjustChartExtent(nullptr, &c);
        const Rect b = rectOf(c.bodyRect);
        const int w = b.x2 - b.x1 + 1, h = b.y2 - b.y1 + 1;
        EXPECT_LT(w, 4000);
        EXPECT_LT(h, 2000);
        EXPECT_NEAR(double(w) / 4000, double(h) / 2000, 0.002);  // shrunk by one factor
        // The stored depth is worked out again from the final, truncated body, not scaled from the
        // first depth, so it can be compared exactly.
        EXPECT_EQ(c.bodyDepth, std::min(k.depth, 100) * std::min(w, h) / 100);
        // The same corner order as boxCorners: the front face at depth 0, then the back face.
        // Turning the stored body and depth once more checks the box that would be drawn, not the
        // intermediate one of the fit.
        Point3D p[8] = {{b.x1, b.y1, 0, 0},           {b.x2, b.y1, 0, 0},
                        {b.x2, b.y2, 0, 0},           {b.x1, b.y2, 0, 0},
                        {b.x1, b.y2, c.bodyDepth, 0}, {b.x2, b.y2, c.bodyDepth, 0},
                        {b.x2, b.y1, c.bodyDepth, 0}, {b.x1, b.y1, c.bodyDepth, 0}};
        Path3D path{8, 0, p, nullptr};
        bg_rotate_points(nullptr, &c, &path);
        int x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Point3D& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        const int slack = 4;  // truncations of the corners and the body
        EXPECT_GE(x0, room.x1 - slack);
        EXPECT_LE(x1, room.x2 + slack);
        EXPECT_GE(y0, room.y1 - slack);
        EXPECT_LE(y1, room.y2 + slack);
        // The fit takes the smaller of the two ratios, so just one direction is sure to be filled;
        // the other may have room to spare.
        EXPECT_TRUE(x1 - x0 >= 4000 - 2 * slack || y1 - y0 >= 2000 - 2 * slack);  // fills one way
        // The room's centre is (0 + 3999) / 2 = 1999.5 across and (0 + 1999) / 2 = 999.5 down.
        EXPECT_NEAR((x0 + x1) / 2.0, 1999.5, slack);
        EXPECT_NEAR((y0 + y1) / 2.0, 999.5, slack);
    }
}

TEST(ChartExtent, TheDepthComesFromTheViewKind) {
    const Rect room{0, 0, 3999, 1999};
    struct Case {
        const char* what;
        int rightAngles;
        int yaw, pitch;
        Rect body;
        int32_t depth;
    } cases[] = {
        // 50 % of the smaller side; unturned, the box is its front face: nothing shrinks.
        {"rotated view seen head on", 0, 0, 0, room, 1000},
        {"right-angle view: the volume's depth", 1, 0, 0, room, 1000},
        {"another view kind: left as it was", 2, -45, -10, room, 77},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BgChart c = plain(room, {0, 0, 0, 0}, room);
        c.threeD = 1;
        c.rightAngles = k.rightAngles;
        c.yaw = k.yaw;
        c.pitch = k.pitch;
        c.depthPercent = 50;
        // The planted 77 tells a depth that was computed from one that no branch touched.
        c.bodyDepth = 77;
        adjustChartExtent(nullptr, &c);
        EXPECT_EQ(rectOf(c.bodyRect), k.body);
        EXPECT_EQ(c.bodyDepth, k.depth);
        EXPECT_EQ(c.viewBox[0], k.rightAngles == 1 ? 3999 : 0);  // only the right-angle view sets it
    }
}

TEST(ChartExtent, RoomForTheBody) {
    struct Case {
        // The comparison is strict, so a body whose two edges coincide has no room, and neither
        // has one whose edges are crossed.
        Rect body;
        int room;
    } cases[] = {{{0, 0, 10, 10}, 1}, {{0, 0, 0, 10}, 0}, {{0, 0, 10, 0}, 0}, {{10, 0, 0, 10}, 0}};
    for (const Case& k : cases) {
        BgChart c{};
        setRect(c.bodyRect, k.body);
        EXPECT_EQ(chart_has_room_for_body(nullptr, &c), k.room) << k.body;
    }
}

}  // namespace
