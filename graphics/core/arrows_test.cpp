/*
 * Checks the arrowhead code from the integer root and the size rule up to the finished polygons
 * and the rectangles that cover them. The polygon case sets a symbol on a straight line, lets
 * gCalcArrow2 fill an ArrowInfo, and hands that to gCreateArrowPath, whose points are compared
 * with exact lists. Built supplies the arrays which that call writes into, because a Path merely
 * points at its storage. Extreme widths and coordinates show that results are held at the 32-bit
 * limits instead of wrapping.
 */
#include "core/arrows.h"

#include <cmath>
#include <vector>

#include "core/object_testing.h"

namespace {

using Arrows = ObjectDoc;

// Copies the points out so that lists can be compared by value; a path with npts of 0 gives an
// empty vector.
std::vector<GPoint> points(const Path& p) {
    return std::vector<GPoint>(p.pts, p.pts + p.npts);
}

struct Built {
    GPoint opts[ARROW_PATH_ROOM], octl[ARROW_PATH_ROOM], bpts[ARROW_PATH_ROOM], bctl[ARROW_PATH_ROOM];
    // Both paths point into the arrays of this same object, so a copied Built would still write
    // into the arrays of the one it was copied from.
    Path outline{0, 0, opts, octl}, bar{0, 0, bpts, bctl};
};

TEST_F(Arrows, Pythag) {
    // For 1,1 the sum is 2 and the seed is 2; the steps settle on 1, the root rounded down.
    const int cases[][3] = {{3, 4, 5}, {0, 0, 0}, {1000, 0, 1000}, {0, -1000, 1000}, {-3, -4, 5}, {1, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(pythag(gfx, c[0], c[1]), c[2]) << c[0] << "," << c[1];
    // Across the whole page the sum passes 32 bits; the root stays close to the true one.
    const int r = pythag(gfx, 128000, 128000);
    EXPECT_NEAR(r, std::sqrt(2.0) * 128000, 2);
    // The true root is about 3.04e9, above INT32_MAX.
    EXPECT_EQ(pythag(gfx, INT32_MAX, INT32_MIN), INT32_MAX);  // held, not wrapped
}

// The square root in its original 32-bit arithmetic (defined while x*x + y*y fits).
int pythag32(int x, int y) {
    // With a sum of 0 the first step would bring g to 0 and the second would divide by it.
    if (x == 0 && y == 0) return 0;
    const int32_t n = x * x + y * y;
    int k = 0;
    while (k < 16 && ((static_cast<uint32_t>(n) >> (30 - 2 * k)) & 3u) == 0) ++k;
    // The seed is a power of two above the root: for 3,4 the sum is 25, k stops at 13 and g starts
    // at 8.
    int32_t g = 0x10000 >> k;
    for (int i = 0; i < 3; ++i) g = (g + n / g) >> 1;
    return g;
}

TEST_F(Arrows, PythagMatchesTheTextWhereItsSumFits) {
    for (int x = -46000; x <= 46000; x += 383)
        for (int y = 0; y <= 46000; y += 397) {
            // The sum is formed in 64 bits to skip the pairs for which pythag32 would overflow a
            // signed int, which is undefined.
            if (static_cast<int64_t>(x) * x + static_cast<int64_t>(y) * y > INT32_MAX) continue;
            ASSERT_EQ(pythag(gfx, x, y), pythag32(x, y)) << x << "," << y;
        }
}

TEST_F(Arrows, SizeByWidth) {
    // Width 15 gives 14 * 75 / 1000 = 1.05, cut to 1, so 28 + 180 = 208; width 14 gives 0.975, cut
    // to 0, and stays at 180.
    const int cases[][2] = {{1, 180}, {14, 180}, {15, 208}, {28, 236}, {0, 180}, {-5, 180}};
    for (const auto& c : cases) EXPECT_EQ(gsetArrowSize(gfx, c[0]), c[1]) << c[0];
    EXPECT_EQ(gsetArrowSize(gfx, INT32_MAX), INT32_MAX);  // held, not wrapped
}

TEST_F(Arrows, KindsOnAStraightLine) {
    thing* t = withPath(LINE, {{0, 0}, {1000, 0}});
    t->attr.lineWeight = 14;
    t->attr.finalSymbol = 1;
    ArrowInfo info{};
    ASSERT_EQ(gCalcArrow2(gfx, &t->paths[0], &t->attr, &info), 1);
    EXPECT_EQ(info.tipX, 1000);
    EXPECT_EQ(info.dirX, 1000);
    EXPECT_EQ(info.length, 1000);
    // Width 14 gives size 180, so the base lies at x = 820. Kind 1 has half-width 180 * 8 / 32 =
    // 45; kind 2 has 180 * 10 / 32 = 56 and its notch at 820 + 42 = 862.
    const int size = gsetArrowSize(gfx, 14);
    struct Case {
        int kind;
        std::vector<GPoint> outline, bar;
    };
    const Case cases[] = {
        {1, {{820, 45}, {1000, 0}, {820, -45}, {820, 45}}, {}},
        {2, {{820, 56}, {1000, 0}, {820, -56}, {862, 0}, {820, 56}}, {}},
        {5, {{820, 45}, {1000, 0}, {820, -45}, {820, 45}}, {{1000, 45}, {1000, -45}}},
        {8, {{820, 56}, {1000, 0}, {820, -56}, {862, 0}, {820, 56}}, {{1000, 56}, {1000, -56}}},
        {9, {{820, 0}, {853, 45}, {1033, 45}, {1000, 0}, {1033, -45}, {853, -45}, {820, 0}}, {}},
    };
    for (const Case& c : cases) {
        Built b;
        gCreateArrowPath(gfx, &info, size, size, c.kind - 1, &b.outline, &b.bar);
        EXPECT_EQ(points(b.outline), c.outline) << "kind " << c.kind;
        EXPECT_EQ(points(b.bar), c.bar) << "kind " << c.kind;
    }
    // The dot is a whole ellipse halfway between the base and the tip.
    Built dot;
    gCreateArrowPath(gfx, &info, size, size, 10, &dot.outline, &dot.bar);
    // Eight points and eight control points fit the ARROW_PATH_ROOM of 10.
    EXPECT_EQ(dot.outline.npts, 8);
    EXPECT_EQ(dot.outline.nctl, 8);
    EXPECT_EQ(dot.bar.npts, 0);
    for (int e : {-1, 12, 99}) {
        Built none;
        gCreateArrowPath(gfx, &info, size, size, e, &none.outline, &none.bar);
        EXPECT_EQ(none.outline.npts, 0) << e;
    }
}

TEST_F(Arrows, BasePointMustLieFarEnoughFromTheTip) {
    ArrowInfo info{};
    // The squared length is 3600, not above the limit of 5000, so neither end finds a base point.
    thing* shortLine = withPath(LINE, {{0, 0}, {60, 0}});
    shortLine->attr.firstSymbol = shortLine->attr.finalSymbol = 1;
    EXPECT_EQ(gCalcArrow1(gfx, &shortLine->paths[0], &shortLine->attr, &info), 0);
    EXPECT_EQ(gCalcArrow2(gfx, &shortLine->paths[0], &shortLine->attr, &info), 0);

    // The last segment is 50 long: the direction comes from the point before it.
    thing* poly = withPath(POLY, {{0, 0}, {1000, 0}, {1050, 0}});
    poly->attr.finalSymbol = 3;
    ASSERT_EQ(gCalcArrow2(gfx, &poly->paths[0], &poly->attr, &info), 3);
    EXPECT_EQ(info.dirX, 1050);

    // A curve's first control point gives the start direction when it lies far enough away.
    thing* curve = withPath(POLY, {{0, 0}, {100, 0}, {200, 0}});
    curve->attr.firstSymbol = 2;
    // The first control point is 200 away and wins over the next path point, which would have
    // given dirX = -100.
    GPoint ctl[4] = {{0, 200}, {60, 0}, {140, 0}, {164, 0}};
    curve->paths[0].ctl = ctl;
    curve->paths[0].nctl = 4;
    ASSERT_EQ(gCalcArrow1(gfx, &curve->paths[0], &curve->attr, &info), 2);
    EXPECT_EQ(info.dirX, 0);
    EXPECT_EQ(info.dirY, -200);
    // The control points are a local array, so the thing must not go on pointing at them after the
    // test.
    curve->paths[0].ctl = nullptr;
    curve->paths[0].nctl = 0;

    // The points are far enough apart, so the 0 comes from a first symbol of 0.
    thing* none = withPath(LINE, {{0, 0}, {1000, 0}});
    EXPECT_EQ(gCalcArrow1(gfx, &none->paths[0], &none->attr, &info), 0);
}

TEST_F(Arrows, WideLinesAcrossThePageDoNotOverflow) {
    thing* t = withPath(LINE, {{-64000, -64000}, {64000, 64000}});
    t->attr.lineWeight = INT32_MAX;
    t->attr.firstSymbol = 9;
    t->attr.finalSymbol = 11;
    GRect s{}, e{};
    ASSERT_EQ(gGetArrowSize(gfx, t, &s, &e), 1);  // the sanitizers watch the arithmetic
    // The start rectangle begins as the point (-64000, -64000) and can only grow from there.
    EXPECT_LE(s.x0, -64000);
}

TEST_F(Arrows, PointsFromAnywhereInTheIntRangeFindTheirDirection) {
    // Outside the page, as a damaged document may hold them: the squared distance passes 64 bits.
    const int B = 2000000000;
    thing* t = withPath(LINE, {{-B, 0}, {B, 0}});
    t->attr.firstSymbol = t->attr.finalSymbol = 1;
    ArrowInfo info{};
    EXPECT_EQ(gCalcArrow1(gfx, &t->paths[0], &t->attr, &info), 1);
    EXPECT_EQ(info.tipX, -B);
    // The difference is -4000000000, which is clamped.
    EXPECT_EQ(info.dirX, INT32_MIN);
    EXPECT_EQ(gCalcArrow2(gfx, &t->paths[0], &t->attr, &info), 1);
    EXPECT_EQ(info.tipX, B);
    EXPECT_EQ(info.dirX, INT32_MAX);
    EXPECT_EQ(info.dirY, 0);
}

TEST_F(Arrows, CoveredRectangles) {
    thing* t = withPath(LINE, {{0, 0}, {1000, 0}});
    t->attr.lineWeight = 14;
    t->attr.finalSymbol = 1;
    GRect s{}, e{};
    ASSERT_EQ(gGetArrowSize(gfx, t, &s, &e), 1);
    // Both arrowheads are merged into the start rectangle, so the end arrow stretches it to x =
    // 1000 while the end rectangle stays a single point.
    EXPECT_EQ(s, (GRect{0, -45, 1000, 45}));
    EXPECT_EQ(e, (GRect{1000, 0, 1000, 0}));
    thing* empty = makeThing(gfx, LINE, nullptr);
    EXPECT_EQ(gGetArrowSize(gfx, empty, &s, &e), 0);
}

}  // namespace
