// The geometry of the basic outlines, line callouts, ribbons, badges and stars, and numbers 183
// to 189, built in an upright frame; and the arithmetic held at the 32-bit limits.
#include <gtest/gtest.h>

#include <climits>

#include "core/shapes.h"
#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

// Builds one preset at a time and compares its paths, control points and text box with coordinates
// worked out by hand, mostly on frames whose sides divide evenly into the 21600 scale of the
// adjust values. With a side of 2160, for example, an adjust value of 2160 becomes 216 units.
// Expected arcs come from ellChain, which runs the ellipse code directly and reshapes its output
// to match a built path. The last test goes through all the numbers with extreme input and counts
// the memory blocks left behind. Each build overwrites s, so anything needed later is copied out
// first.
class PresetShapes : public PresetDoc {
protected:
    // The chain form of ellToPath over the box from a to b, as the ellipse pieces take it.
    Pts ellChain(const GPoint box[5], int a, int b) {
        GPoint p[ELL_PATH_ROOM], c[ELL_PATH_ROOM];
        Path seg{0, 0, p, c};
        ellToPath(gfx, box, a, b, 0, &seg);
        Pts out;
        // ellToPath stores a start and an end for each piece, and each end repeats the next start.
        // Taking the even entries and then the very last point turns 8 points into the 5 of a
        // chain. An empty arc gives an empty list.
        for (int j = 0; j + 1 < seg.npts; j += 2) out.push_back(p[j]);
        if (seg.npts > 0) out.push_back(p[seg.npts - 1]);
        return out;
    }
};

TEST_F(PresetShapes, StarCoordinatesFollowIntegerDivision) {
    // The frame is only 16 wide, so truncation shows: the two feet land at x 112 and 103, which is
    // 4 and 5 units from the centre at 108. Arithmetic that mirrored or rounded the points would
    // fail here.
    build(13, 100, 200, 16, 72);
    ASSERT_EQ(s.n, 1);
    EXPECT_EQ(pts(0), (Pts{{108, 200},
                           {110, 227},
                           {116, 227},
                           {111, 245},
                           {112, 272},
                           {108, 256},
                           {103, 272},
                           {105, 245},
                           {100, 227},
                           {106, 227},
                           {108, 200}}));
    EXPECT_EQ(s.T0, (GPoint{105, 227}));
    EXPECT_EQ(s.T1, (GPoint{111, 256}));
}

TEST_F(PresetShapes, RoundedRectangleIsAChainOfNinePoints) {
    // With a1 = 0 the corners shrink to nothing but keep their pieces: four sides and four corners
    // make 8 pieces, so 9 points and 16 controls. Repeated points must not be merged.
    build(3, 0, 0, 1000, 500, {0});
    ASSERT_EQ(s.n, 1);
    EXPECT_EQ(
        pts(0),
        (Pts{{0, 0}, {1000, 0}, {1000, 0}, {1000, 500}, {1000, 500}, {0, 500}, {0, 500}, {0, 0}, {0, 0}}));
    EXPECT_EQ(ctl(0).size(), 16u);
    // d from the smaller side: 500 * 2160 / 21600 = 50; the corner curve's first control on
    // the corner, its second on its end.
    build(177, 0, 0, 1000, 500, {2160});
    // Piece k runs from point k to point k + 1 and owns controls 2k and 2k + 1, so controls 2 and
    // 3 belong to the first corner, after the top side.
    EXPECT_EQ(pts(0)[0], (GPoint{50, 0}));
    EXPECT_EQ(ctl(0)[2], (GPoint{1000, 0}));
    EXPECT_EQ(ctl(0)[3], (GPoint{1000, 50}));
    EXPECT_EQ(ctl(0)[0], (GPoint{50, 0}));  // a straight piece: its own ends
    EXPECT_EQ(ctl(0)[1], (GPoint{950, 0}));
    EXPECT_EQ(s.T0, (GPoint{50, 0}));
    EXPECT_EQ(s.T1, (GPoint{950, 500}));
    // Scooped corners bow inward; the text reaches the right edge.
    build(22, 0, 0, 1000, 500, {2160});
    EXPECT_EQ(ctl(0)[2], (GPoint{950, 50}));
    EXPECT_EQ(s.T0, (GPoint{50, 50}));
    EXPECT_EQ(s.T1, (GPoint{1000, 450}));
}

TEST_F(PresetShapes, SharedNumbersBuildTheSameOutline) {
    const std::pair<int, int> same[] = {{0, 110}, {0, 203},  {3, 177},  {5, 111},  {6, 128},  {8, 112},
                                        {9, 120}, {10, 118}, {42, 179}, {42, 180}, {42, 181}, {42, 182}};
    for (auto [a, b] : same) {
        build(a, 10, 20, 3000, 1700, {4000, 5000, 17000, 19000});
        // Where there are several paths, the second is compared. For the line callouts that is the
        // leader, which the adjust values move.
        const Pts first = pts(1 < s.n ? 1 : 0);
        const int n = s.n;
        build(b, 10, 20, 3000, 1700, {4000, 5000, 17000, 19000});
        EXPECT_EQ(s.n, n) << a << " " << b;
        EXPECT_EQ(pts(1 < s.n ? 1 : 0), first) << a << " " << b;
    }
}

TEST_F(PresetShapes, TriangleTextAndCubeFaces) {
    build(6, 0, 0, 2160, 1000, {0});
    EXPECT_EQ(pts(0)[0], (GPoint{0, 0}));  // the apex on the left edge
    EXPECT_EQ(s.T0, (GPoint{0, 250}));
    build(6, 0, 0, 2160, 1000, {10800});
    // Half the width times a1 over 21600 gives the left edge of the text, and the right edge lies
    // half a width further on: 540 + 1080 = 1620.
    EXPECT_EQ(s.T0, (GPoint{540, 250}));  // (1080 * 10800) / 21600
    EXPECT_EQ(s.T1, (GPoint{1620, 1000}));
    // The depth is 2160 * 2160 / 21600 = 216. The first path is the top face, and the text box is
    // the front face below and left of it.
    build(17, 0, 0, 2160, 2160, {2160});
    ASSERT_EQ(s.n, 3);
    EXPECT_EQ(pts(0), (Pts{{216, 0}, {2160, 0}, {1944, 216}, {0, 216}, {216, 0}}));
    EXPECT_EQ(s.T0, (GPoint{0, 216}));
    EXPECT_EQ(s.T1, (GPoint{1944, 2160}));
}

TEST_F(PresetShapes, RingOfAnEvenSquareWithHalfTheSideLeavesTheInnerPieceEmpty) {
    // d = 1000 * 10800 / 21600 = 500, so the inner box runs from 500 to 500. The list still has
    // two entries; the second one is just empty.
    build(24, 0, 0, 1000, 1000, {10800});
    ASSERT_EQ(s.n, 2);
    EXPECT_EQ(pts(0).size(), 5u);  // four quarters
    EXPECT_EQ(ctl(0).size(), 8u);
    EXPECT_EQ(s.list[1].npts, 0);
    EXPECT_EQ(s.list[1].nctl, 0);
    EXPECT_EQ(s.T0, (GPoint{665, 665}));  // read after the move by d = 500
    build(24, 0, 0, 1000, 1000, {0});
    EXPECT_EQ(s.T0, (GPoint{165, 165}));
    EXPECT_EQ(s.T1, (GPoint{835, 835}));
}

TEST_F(PresetShapes, BarredCircleArcs) {
    // 2160 * 7200 / 21600 = 720, so the inner box spans 720 to 1440. The two arcs are half
    // circles, the second wrapping past 3600.
    build(58, 0, 0, 2160, 2160, {7200});
    ASSERT_EQ(s.n, 5);
    GPoint inner[5];
    grSShapeBox(inner, 720, 720, 1440, 1440);
    EXPECT_EQ(pts(1), ellChain(inner, 1350, 3150));
    EXPECT_EQ(pts(2), ellChain(inner, 3150, 1350));
    // The chords are listed crosswise: path 3 joins the ends of arc 2, and path 4 those of arc 1.
    EXPECT_EQ(pts(3), (Pts{pts(2).front(), pts(2).back()}));
    EXPECT_EQ(pts(4), (Pts{pts(1).front(), pts(1).back()}));
    // One unit less takes the other case: the inset truncates from 719.9 to 719, and each arc now
    // covers 901 tenths of a degree instead of 1800.
    build(58, 0, 0, 2160, 2160, {7199});
    grSShapeBox(inner, 719, 719, 1441, 1441);
    EXPECT_EQ(pts(1), ellChain(inner, 1799, 2700));
    EXPECT_EQ(pts(2), ellChain(inner, 3599, 900));
}

TEST_F(PresetShapes, BarredCircleWithAnEmptyInnerBoxHasNoChords) {
    build(58, 0, 0, 1000, 1000, {10800});
    ASSERT_EQ(s.n, 5);
    // An inset of 500 leaves no inner box, so the arcs have no end points for a chord to join. All
    // four inner paths must be empty while the list keeps its five entries.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(s.list[i].npts, 0) << i;
    EXPECT_GT(s.list[0].npts, 0);
}

TEST_F(PresetShapes, LineCalloutsAddTheirAccentBars) {
    // The values are x, y pairs scaled by width and height: x = 2160 * -2160 / 21600 = -216 and y
    // = 1080 * 21600 / 21600 = 1080 for the first point.
    build(42, 0, 0, 2160, 1080, {-2160, 21600, 1080, 2160});
    ASSERT_EQ(s.n, 2);
    EXPECT_EQ(pts(1), (Pts{{-216, 1080}, {108, 108}}));
    build(45, 0, 0, 2160, 1080, {-2160, 21600, 1080, 2160});
    ASSERT_EQ(s.n, 3);
    // The accent bar stands at the x of the leader's last pair and runs the full height of the
    // frame.
    EXPECT_EQ(pts(2), (Pts{{108, 0}, {108, 1080}}));
    build(49, 0, 0, 2160, 1080, {0, 0, 2160, 2160, 4320, 4320});
    ASSERT_EQ(s.n, 2);
    // A leader with a bend is traced out and back again, so three pairs make six points and,
    // below, four pairs make eight.
    EXPECT_EQ(pts(1), (Pts{{0, 0}, {216, 108}, {432, 216}, {432, 216}, {216, 108}, {0, 0}}));
    build(53, 0, 0, 2160, 1080, {0, 0, 0, 0, 0, 0, 6480, 6480});
    ASSERT_EQ(s.n, 3);
    EXPECT_EQ(pts(1).size(), 8u);  // equal values collapse, the count stays
    EXPECT_EQ(pts(2), (Pts{{648, 0}, {648, 1080}}));
    for (int n : {46, 47, 51, 52}) EXPECT_EQ(build(n, 0, 0, 100, 100).n, 3) << n;
    for (int n : {43, 44, 48, 50, 179}) EXPECT_EQ(build(n, 0, 0, 100, 100).n, 2) << n;
}

TEST_F(PresetShapes, RibbonWithA2ZeroReachesTheBottom) {
    // The frame is 21600 wide, so horizontal adjust values equal their coordinates: the panel's
    // right side is 21600 - 5400 = 16200.
    build(54, 0, 0, 21600, 7200, {5400, 0});
    ASSERT_EQ(s.n, 5);
    const Pts p = pts(0);
    ASSERT_EQ(p.size(), 21u);
    EXPECT_EQ(ctl(0).size(), 40u);
    EXPECT_EQ(p[2], (GPoint{0, 7200}));           // h1 = 0: the tail on the bottom edge
    EXPECT_EQ(p[13], (GPoint{16200 - 2160, 0}));  // h2 = H: the panel's top on the frame's top
    build(55, 0, 0, 21600, 7200, {5400, 21600});
    EXPECT_EQ(pts(0)[0], (GPoint{0, 0}));
    EXPECT_EQ(pts(0).size(), 21u);
}

TEST_F(PresetShapes, StarsMoveTheirInnerPointsWithA1) {
    build(59, 0, 0, 10000, 10000, {0});
    // Eight tips and eight inner points, plus the first point repeated to close the outline, make
    // 17; the sixteen-tipped star below has 33 in the same way.
    ASSERT_EQ(pts(0).size(), 17u);
    EXPECT_EQ(pts(0)[3], (GPoint{10000 - 425, 3125}));
    build(59, 0, 0, 10000, 10000, {10800});
    // At 10800 the inner points meet in the centre of the frame.
    EXPECT_EQ(pts(0)[3], (GPoint{5000, 5000}));
    build(60, 0, 0, 10000, 10000, {0});
    ASSERT_EQ(pts(0).size(), 33u);
    EXPECT_EQ(pts(0)[7], (GPoint{10000 - 100, 3950}));
    EXPECT_EQ(pts(0)[5], (GPoint{10000 - 825, 2250}));
    EXPECT_EQ(s.T0, (GPoint{1675, 1675}));
}

TEST_F(PresetShapes, BracketsTakeTheSmallerSide) {
    // Both orientations must give a depth of 100, since 1000 is the smaller side in each: 1000 *
    // 2160 / 21600.
    for (auto [w, h] : {std::pair{3000, 1000}, std::pair{1000, 3000}}) {
        build(186, 0, 0, w, h, {2160});
        ASSERT_EQ(s.n, 2);
        EXPECT_EQ(pts(0), (Pts{{100, 0}, {0, 100}, {0, h - 100}, {100, h}})) << w;
        EXPECT_EQ(pts(1), (Pts{{w - 100, 0}, {w, 100}, {w, h - 100}, {w - 100, h}})) << w;
        EXPECT_EQ(ctl(0).size(), 6u);
        build(187, 0, 0, w, h, {2160});
        ASSERT_EQ(pts(0).size(), 7u);
        // The brace starts at twice the depth, because each half has two curves of one depth: one
        // out to the spine and one to the middle point.
        EXPECT_EQ(pts(0)[0], (GPoint{200, 0}));
        EXPECT_EQ(pts(0)[3], (GPoint{0, h / 2}));
        EXPECT_EQ(pts(1)[3], (GPoint{w, h / 2}));
        EXPECT_EQ(ctl(1).size(), 12u);
    }
}

TEST_F(PresetShapes, DoubleWaveSlantsByA2) {
    build(189, 0, 0, 1000, 1000, {1404, 10800});
    Pts p = pts(0);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0], (GPoint{0, 65}));
    EXPECT_EQ(p[1], (GPoint{500, 0}));
    EXPECT_EQ(p[3], (GPoint{1000, 935}));
    // a2 is measured from 10800. Here it is 2160 below, and the slant is twice 1000 * 2160 /
    // 21600, so 200 units; the same distance above 10800 slants the other way.
    build(189, 0, 0, 1000, 1000, {1404, 8640});
    p = pts(0);
    EXPECT_EQ(p[0], (GPoint{200, 65}));  // upper left in
    EXPECT_EQ(p[2], (GPoint{1000, 65}));
    EXPECT_EQ(p[3], (GPoint{800, 935}));  // lower right in
    EXPECT_EQ(p[5], (GPoint{0, 935}));
    build(189, 0, 0, 1000, 1000, {1404, 12960});
    p = pts(0);
    EXPECT_EQ(p[2], (GPoint{800, 65}));
    EXPECT_EQ(p[5], (GPoint{200, 935}));
}

TEST_F(PresetShapes, ThreeHeadedArrowWithEqualValuesHasNoShaftDepth) {
    // The depth comes from the difference of a1 and a2. When they are equal g is 0, and the
    // quotient worked out below must still end as n = 0.
    build(183, 0, 0, 2160, 2160, {5400, 5400, 2160});
    const Pts p = pts(0);
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(p[9].y, 2160);  // B - n with n = 0
    EXPECT_EQ(p[10].y, 2160);
    build(183, 0, 0, 2160, 2160, {4320, 6480, 2160});
    EXPECT_EQ(pts(0)[9].y, 2160 - 216);  // g = 216: n = trunc(2160 / (2160 / 216))
}

TEST_F(PresetShapes, SunMoonAndFourPointedStar) {
    // The inset is 2000 * 2700 / 21600 = 250, which leaves an ellipse box 1500 wide; the text
    // starts 225 further in, at 475.
    build(184, 0, 0, 2000, 2000, {2700});
    ASSERT_EQ(s.n, 9);
    EXPECT_EQ(pts(1), (Pts{{1000, 0}, {1216, 230}, {784, 230}, {1000, 0}}));
    EXPECT_EQ(s.C[0], (GPoint{250, 250}));  // the corners moved to the ellipse box
    EXPECT_EQ(s.T0, (GPoint{475, 475}));
    build(184, 0, 0, 2000, 2000, {0});  // below 2700 the same formulas go on
    EXPECT_EQ(s.n, 9);
    build(185, 0, 0, 1000, 1000, {0});
    ASSERT_EQ(s.n, 2);
    // With a1 = 0 the moon's inner curve falls on its outer one, so both paths hold the same
    // points.
    EXPECT_EQ(pts(0), pts(1));
    EXPECT_EQ(pts(0).front(), (GPoint{1000, 1000}));
    EXPECT_EQ(pts(0).back(), (GPoint{1000, 0}));
    build(188, 0, 0, 1000, 1000, {0});
    EXPECT_EQ(pts(0)[1], (GPoint{855, 145}));
    EXPECT_EQ(s.T0, (GPoint{167, 167}));
}

TEST_F(PresetShapes, ProductsAreFormedWide) {
    // 200000 * 20000 overflows 32 bits; the product is formed wide.
    build(8, 0, 0, 200000, 1000, {20000});
    // 4000000000 / 21600 truncates to 185185.
    EXPECT_EQ(pts(0)[0], (GPoint{185185, 0}));
    build(8, 0, 0, 2000000000, 1000, {INT_MAX});
    EXPECT_EQ(pts(0)[0].x, INT_MAX);  // held at the limit
}

// Every number, extreme adjust values and extreme frames: nothing overflows (the sanitizers
// watch), every path built is whole and the same when built again (nothing undefined was read),
// a number outside the table builds nothing, and everything built is released.
TEST_F(PresetShapes, ExtremeValuesStayDefined) {
    const std::initializer_list<int> adj[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, INT_MAX, 0, -1, 1, INT_MAX, INT_MIN, 7200},
    };
    size_t b = kvs::blockCount(gfx->pid);
    // Building one thing measures how many blocks it keeps, so that the final count can allow for
    // the things.
    rectShape(0);
    const size_t perThing = kvs::blockCount(gfx->pid) - b;
    size_t builds = 0;
    b = kvs::blockCount(gfx->pid);
    struct Frame {
        int L, T, W, H;
    };
    // The first frame has sides close to the 32-bit limit, the second has its right edge exactly
    // at INT_MAX and its top at INT_MIN, and the third is a single unit.
    const Frame frames[] = {
        {-1000000000, -1000000000, 2000000000, 2000000000}, {INT_MAX - 10, INT_MIN, 10, 5}, {0, 0, 1, 1}};
    auto paths = [&] {
        // The points are copied by value, because the next build replaces the arrays in s.
        std::vector<std::pair<Pts, Pts>> out;
        for (int i = 0; i < s.n; ++i) {
            const Path& p = s.list[i];
            EXPECT_GE(p.npts, 0);
            EXPECT_GE(p.nctl, 0);
            EXPECT_TRUE(p.npts == 0 || p.pts);
            EXPECT_TRUE(p.nctl == 0 || p.ctl);
            out.emplace_back(p.pts ? pts(i) : Pts{}, p.ctl ? ctl(i) : Pts{});
        }
        return out;
    };
    // Two numbers are tried on either side of the table, from -2 to SSHAPE_COUNT + 1.
    for (int n = -2; n <= SSHAPE_COUNT + 1; ++n)
        for (const auto& a : adj)
            for (const Frame& f : frames) {
                SCOPED_TRACE(testing::Message() << "number " << n << " frame " << f.L << "," << f.T);
                build(n, f.L, f.T, f.W, f.H, a);
                ASSERT_GE(s.n, 0);
                ASSERT_TRUE(s.n == 0 || s.list);
                if (n < 0 || n >= SSHAPE_COUNT) {
                    EXPECT_EQ(s.n, 0);
                }
                const auto first = paths();
                const GPoint t0 = s.T0, t1 = s.T1;
                build(n, f.L, f.T, f.W, f.H, a);
                EXPECT_EQ(paths(), first);
                EXPECT_EQ(s.T0, t0);
                EXPECT_EQ(s.T1, t1);
                builds += 2;
            }
    // The last result is still held in s. Without this release its list and arrays would be
    // counted as left over.
    grSShapeRelease(s);
    // The rectangle things stay with the document; no list or array does.
    EXPECT_EQ(kvs::blockCount(gfx->pid) - b, builds * perThing);
}

}  // namespace
