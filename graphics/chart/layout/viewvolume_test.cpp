// The right-angle view: the volume the sheared body fills, and the shear by sectors.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart.h"
#include "chart/layout/chartextent.h"

namespace {

struct Box {
    int32_t v[6];
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    os << "{";
    for (int i = 0; i < 6; ++i) os << (i ? ", " : "") << b.v[i];
    return os << "}";
}
Box boxOf(const BgChart& c) {
    Box b;
    for (int i = 0; i < 6; ++i) b.v[i] = c.viewBox[i];
    return b;
}

// Body 4000 by 3000 whose first x axis takes a band of 500 at top and bottom.
struct Volume {
    BgAxis x{};
    BgChart c{};
    Volume(int yaw, int pitch, int depth) {
        x.LABEL_Y_MARGIN = 500;
        c.nXAxes = 1;
        c.xAxes = &x;
        c.bodyRect[2] = 3999;
        c.bodyRect[3] = 2999;
        c.threeD = 1;
        c.rightAngles = 1;
        c.yaw = yaw;
        c.pitch = pitch;
        c.depthPercent = depth;
    }
};

TEST(ViewVolume, ADepthWithinTheFrontSectorsShearsNothing) {
    struct Case {
        int yaw, pitch, depth;
        int32_t bodyDepth;
    } cases[] = {
        {0, 0, 50, 1000},    // 50 % of the smaller side, 2000
        {0, 0, 150, 2000},   // counts as 100
        {-45, -10, -20, 0},  // counts as 0: flat
        {45, 45, -20, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.yaw << " " << k.pitch << " " << k.depth);
        Volume v(k.yaw, k.pitch, k.depth);
        adjustViewVolume(nullptr, &v.c);
        EXPECT_EQ(boxOf(v.c), (Box{3999, 0, 2499, 500, k.bodyDepth, 0}));
        EXPECT_EQ(v.c.bodyDepth, k.bodyDepth);
        EXPECT_EQ(v.c.viewScale[0], 1.0);
        EXPECT_EQ(v.c.viewScale[1], 1.0);
        EXPECT_EQ(v.c.viewOffset[0], 0);
        EXPECT_EQ(v.c.viewOffset[1], 0);
    }
}

TEST(ViewVolume, TheDefaultViewShearsTheBackRightAndUp) {
    Volume v(-45, -10, 50);
    adjustViewVolume(nullptr, &v.c);
    // The back face at depth 1000 moves 1000 right and trunc(1000 tan 10) = 176 up.
    EXPECT_EQ(boxOf(v.c), (Box{4999, 0, 2499, 323, 1088, 0}));
    // The depth follows the sheared volume: 50 % of its smaller side, 2177.
    EXPECT_EQ(v.c.bodyDepth, 1088);
    EXPECT_DOUBLE_EQ(v.c.viewScale[0], 0.8);  // 4000 / 5000 against 2000 / 2177
    EXPECT_DOUBLE_EQ(v.c.viewScale[1], 0.8);
    EXPECT_EQ(v.c.viewOffset[0], -500);  // 1999.5 - 2499.5
    EXPECT_EQ(v.c.viewOffset[1], 88);    // 1499.5 - 1411
}

TEST(ViewVolume, ShearBySectors) {
    const double t30 = std::tan(30 * M_PI / 180), t10 = std::tan(10 * M_PI / 180);
    struct Case {
        int yaw, pitch;
        Point3D point, control;
    } cases[] = {
        {0, 0, {1500, 300, 100, 7}, {1500, 300, 100, 7}},
        // A quarter turn about the vertical through the centre (1000, 500, 200) to (1100, 300,
        // 700), then x + z tan 30; the control point is sheared unturned.
        {60, 0, {int32_t(1100 + 700 * t30), 300, 700, 7}, {int32_t(1500 + 100 * t30), 300, 100, 7}},
        {-60, 0, {int32_t(900 + 300 * t30), 300, -300, 7}, {int32_t(1500 - 100 * t30), 300, 100, 7}},
        // Beyond 90 the rotation leaves x; the elevation still moves y.
        {100, -10, {1500, int32_t(300 - 100 * t10), 100, 7}, {1500, int32_t(300 - 100 * t10), 100, 7}},
        // A quarter turn about the horizontal to (1500, 400, 400), then y - z tan 30.
        {0, 60, {1500, int32_t(400 - 400 * t30), 400, 7}, {1500, int32_t(300 - 100 * t30), 100, 7}},
        {-45, -10, {1600, int32_t(300 - 100 * t10), 100, 7}, {1600, int32_t(300 - 100 * t10), 100, 7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.yaw << " " << k.pitch);
        BgChart c{};
        const int32_t box[6] = {2000, 0, 1000, 0, 400, 0};
        std::copy(box, box + 6, c.viewBox);
        c.yaw = k.yaw;
        c.pitch = k.pitch;
        Point3D p{1500, 300, 100, 7}, q{1500, 300, 100, 7};
        Path3D path{1, 1, &p, &q};
        bg_do_projection(nullptr, &c, &path);
        EXPECT_EQ(p.x, k.point.x);
        EXPECT_EQ(p.y, k.point.y);
        EXPECT_EQ(p.z, k.point.z);
        EXPECT_EQ(p.w, 7);
        EXPECT_EQ(q.x, k.control.x);
        EXPECT_EQ(q.y, k.control.y);
        EXPECT_EQ(q.z, 100);
    }
}

TEST(ViewVolume, DepthCountsFromZeroHereAndFromTheNearDepthWhenDrawn) {
    BgChart c{};
    const int32_t box[6] = {2000, 0, 1000, 0, 400, 100};
    std::copy(box, box + 6, c.viewBox);
    c.yaw = -45;
    c.viewScale[0] = c.viewScale[1] = 1.0;
    Point3D a{1500, 300, 100, 0}, b = a;
    Path3D pa{1, 0, &a, nullptr}, pb{1, 0, &b, nullptr};
    bg_do_projection(nullptr, &c, &pa);
    bg_do_right_angle_projection(nullptr, &c, &pb);
    EXPECT_EQ(a.x, 1600);
    EXPECT_EQ(b.x, 1500);  // at the near depth: not moved
}

}  // namespace
