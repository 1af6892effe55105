// 3-D chart points: rotation, the right-angle projection and the page projections.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "chart/chart.h"
#include "thing.h"

namespace {

// A 3-D chart whose body is {1000, 1000, 5000, 4000}, 1000 dots deep, and whose view box is
// that body (z from 0 to 1000) at scale 1 without offset.
BgChart chart3D() {
    BgChart c{};
    c.threeD = 1;
    c.pitch = -10;
    c.yaw = -45;
    c.rightAngles = 1;
    const int body[4] = {1000, 1000, 5000, 4000};
    std::copy(body, body + 4, c.bodyRect);
    c.bodyDepth = 1000;
    const int box[6] = {5000, 1000, 4000, 1000, 1000, 0};
    std::copy(box, box + 6, c.viewBox);
    c.viewScale[0] = c.viewScale[1] = 1.0;
    return c;
}

struct Points {
    explicit Points(std::vector<Point3D> p) : pts(std::move(p)) {
        path = Path3D{static_cast<int32_t>(pts.size()), 0, pts.data(), nullptr};
    }
    std::vector<Point3D> pts;
    Path3D path;
};

testing::AssertionResult is(const Point3D& p, int x, int y, int z) {
    if (p.x == x && p.y == y && p.z == z) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << p.x << "," << p.y << "," << p.z << ") is not (" << x << "," << y << "," << z << ")";
}

TEST(Chart3D, ViewSides) {
    BgChart c = chart3D();
    EXPECT_EQ(ch_top_view(nullptr, &c), 1);
    EXPECT_EQ(ch_left_view(nullptr, &c), 0);
    c.pitch = 1;
    c.yaw = 1;
    EXPECT_EQ(ch_top_view(nullptr, &c), 0);
    EXPECT_EQ(ch_left_view(nullptr, &c), 1);
    c.threeD = 0;
    c.pitch = -10;
    EXPECT_EQ(ch_top_view(nullptr, &c), 0);
    EXPECT_EQ(ch_left_view(nullptr, &c), 0);
}

TEST(Chart3D, RotationAboutTheBodyCentre) {
    BgChart c = chart3D();  // centre (3000, 2500, 500)
    // A quarter turn up (pitch clamped from 120 to 90): y takes the depth, z the height.
    c.pitch = 120;
    c.yaw = 0;
    Points p({{3000, 2600, 500, 77}, {3000, 2500, 700, 0}});
    bg_rotate_points(nullptr, &c, &p.path);
    EXPECT_TRUE(is(p.pts[0], 3000, 2500, 400));
    EXPECT_EQ(p.pts[0].w, 77);  // the fourth word is left alone
    EXPECT_TRUE(is(p.pts[1], 3000, 2700, 500));
    // A quarter turn sideways: x takes minus the depth.
    c.pitch = 0;
    c.yaw = 90;
    Points q({{3100, 2500, 500, 0}, {3000, 2500, 600, 0}});
    bg_rotate_points(nullptr, &c, &q.path);
    EXPECT_TRUE(is(q.pts[0], 3000, 2500, 600));
    EXPECT_TRUE(is(q.pts[1], 2900, 2500, 500));
    // The default view and back again comes home within a dot or two.
    c = chart3D();
    Points r({{1234, 3456, 789, 0}});
    bg_rotate_points(nullptr, &c, &r.path);
    EXPECT_FALSE(is(r.pts[0], 1234, 3456, 789));
    r.pts[0].z -= 500;  // the reverse turns z about 0, not about the body centre
    bg_back_trans(nullptr, &c, &r.path);
    EXPECT_NEAR(r.pts[0].x, 1234, 2);
    EXPECT_NEAR(r.pts[0].y, 3456, 2);
}

TEST(Chart3D, RotationsAboutTheViewBoxCentre) {
    BgChart c = chart3D();  // view-box centre (3000, 2500, 500)
    // rotate_about_x is not clamped: 120 degrees turns by 120.
    Points p({{0, 2500, 1500, 0}});
    rotate_about_x(nullptr, &c, &p.path, 120);
    // y' = 1000 sin 120, z' = 1000 cos 120 (-500 up to rounding), about the centre.
    EXPECT_EQ(p.pts[0].x, 0);
    EXPECT_EQ(p.pts[0].y, 2500 + 866);
    EXPECT_NEAR(p.pts[0].z, 500 - 500, 1);
    // rotate_about_y is clamped: 120 turns by 90.
    Points q({{4000, 0, 500, 0}});
    rotate_about_y(nullptr, &c, &q.path, 120);
    EXPECT_TRUE(is(q.pts[0], 3000, 0, 1500));
}

TEST(Chart3D, RightAngleShears) {
    struct Case {
        int yaw, pitch;
        Point3D in;
        int x, y;
    } cases[] = {
        {-45, 0, {2000, 2000, 300, 0}, 2300, 2000},  // t = -1: x + (z - z0)
        {45, 0, {2000, 2000, 300, 0}, 1700, 2000},   // t = 1: x - (z - z0)
        {0, 45, {2000, 2000, 300, 0}, 2000, 2300},   {0, -45, {2000, 2000, 300, 0}, 2000, 1700},
        {-45, 0, {2000, 2000, 0, 0}, 2000, 2000},    // z = z0 keeps its place
        {100, 0, {2000, 2000, 300, 0}, 2000, 2000},  // no horizontal step
        {0, -100, {2000, 2000, 300, 0}, 2000, 2000},
    };
    for (const Case& k : cases) {
        BgChart c = chart3D();
        c.yaw = k.yaw;
        c.pitch = k.pitch;
        Points p({k.in});
        bg_do_right_angle_projection(nullptr, &c, &p.path);
        EXPECT_EQ(p.pts[0].x, k.x) << k.yaw << " " << k.pitch;
        EXPECT_EQ(p.pts[0].y, k.y) << k.yaw << " " << k.pitch;
    }
    // Past 45 degrees the points are turned by 90 first, then sheared by tan(90 - yaw).
    BgChart c = chart3D();
    c.yaw = 46;
    c.pitch = 0;
    Points p({{4000, 2000, 500, 0}});  // turned to (3000, 2000, 1500)
    bg_do_right_angle_projection(nullptr, &c, &p.path);
    EXPECT_EQ(p.pts[0].x, static_cast<int>(3000 + 1500 * std::tan(44 * 2.0 * 3.141592653589793 / 360.0)));
    EXPECT_EQ(p.pts[0].z, 1500);
    // The view box scale and offset apply last, about the view-box centre.
    c = chart3D();
    c.yaw = 0;
    c.pitch = 0;
    c.viewScale[0] = 0.5;
    c.viewScale[1] = 2.0;
    c.viewOffset[0] = 10;
    c.viewOffset[1] = -20;
    Points s({{4000, 3000, 0, 0}});
    bg_do_right_angle_projection(nullptr, &c, &s.path);
    EXPECT_EQ(s.pts[0].x, 3000 + 500 + 10);
    EXPECT_EQ(s.pts[0].y, 2500 + 1000 - 20);
}

TEST(Chart3D, Projections) {
    BgChart c = chart3D();
    c.rightAngles = 0;
    c.projection = 10;  // d = 11000
    Points p({{2000, 1000, 0, 0}, {1000, 2200, 1000, 0}});
    GPoint out[2] = {};
    Path flat{2, 0, out, nullptr};
    bg_project_points(nullptr, &c, &p.path, &flat);
    EXPECT_EQ(out[0].x, 1000 + 916);
    EXPECT_EQ(out[0].y, 1000);
    EXPECT_EQ(out[1].x, 1000);
    EXPECT_EQ(out[1].y, 1000 + 1200 * 11000 / 13000);
    EXPECT_TRUE(is(p.pts[0], 2000, 1000, 0));  // the 3-D points stay
    // 120 behaves as 95 (d = 2500); below 0 as 0 (d = 12000), still in perspective.
    c.projection = 120;
    bg_project_points(nullptr, &c, &p.path, &flat);
    EXPECT_EQ(out[0].x, 1000 + 1000 * 2500 / 3500);
    c.projection = -5;
    bg_project_points(nullptr, &c, &p.path, &flat);
    EXPECT_EQ(out[0].x, 1000 + 1000 * 12000 / 13000);
    // A point at or behind the eye is not divided.
    c.projection = 95;
    Points eye({{3000, 3000, -3500, 0}, {3000, 3000, -9000, 0}});
    bg_project_points(nullptr, &c, &eye.path, &flat);
    EXPECT_EQ(out[0].x, 3000);
    EXPECT_EQ(out[1].y, 3000);
    // Projection 0: straight; right angles: the shear first, whatever the projection.
    c.projection = 0;
    bg_project_points(nullptr, &c, &p.path, &flat);
    EXPECT_EQ(out[1].x, 1000);
    EXPECT_EQ(out[1].y, 2200);
    c.projection = 50;
    c.rightAngles = 1;
    c.pitch = 0;
    bg_project_points(nullptr, &c, &p.path, &flat);
    EXPECT_EQ(out[1].x, 2000);  // sheared by yaw -45
    EXPECT_EQ(out[1].y, 2200);
}

TEST(Chart3D, CoordinatesBeyondTheIntRangeAreHeldAtIt) {
    BgChart c = chart3D();
    c.yaw = 0;
    c.pitch = 0;
    c.viewScale[0] = 1e12;
    c.viewScale[1] = -1e12;
    Points p({{4000, 3000, 0, 0}});
    bg_do_right_angle_projection(nullptr, &c, &p.path);
    EXPECT_EQ(p.pts[0].x, INT_MAX);
    EXPECT_EQ(p.pts[0].y, INT_MIN);
    c = chart3D();
    c.yaw = -45;
    c.pitch = 0;
    Points q({{INT_MAX - 10, 0, 1000, 0}});
    bg_do_right_angle_projection(nullptr, &c, &q.path);
    EXPECT_EQ(q.pts[0].x, INT_MAX);
}

}  // namespace
