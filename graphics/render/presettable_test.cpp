// Every number 0 to 203 at once: its subpath count, the chain rule for controls, and identical
// output for the numbers that share a geometry.
#include <gtest/gtest.h>

#include "render/preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

class PresetTable : public PresetDoc {
protected:
    // Collects the points and controls of the most recent build, one pair for each subpath, so
    // that two shapes can be compared with a single ==. The next build changes s, so a result
    // needed later has to be taken before it.
    std::vector<std::pair<Pts, Pts>> all() const {
        std::vector<std::pair<Pts, Pts>> out;
        for (int i = 0; i < s.n; ++i) out.push_back({pts(i), ctl(i)});
        return out;
    }
};

// Subpaths of each number on one frame with the adjust values below.
const int kSubpaths[SSHAPE_COUNT] = {
    1, 0, 0, 1, 0, 1, 1, 1, 1, 1,  // 0
    1, 1, 1, 1, 1, 0, 1, 3, 1, 0,  // 10
    0, 0, 1, 4, 2, 0, 0, 0, 0, 0,  // 20
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 30
    0, 0, 2, 2, 2, 3, 3, 3, 2, 2,  // 40
    2, 3, 3, 3, 5, 5, 1, 1, 5, 1,  // 50
    1, 1, 1, 1, 2, 1, 2, 1, 1, 1,  // 60
    1, 1, 1, 1, 1, 1, 0, 1, 1, 1,  // 70
    1, 1, 1, 1, 1, 5, 1, 1, 1, 1,  // 80
    1, 1, 1, 1, 3, 1, 0, 4, 3, 3,  // 90
    0, 0, 1, 1, 1, 1, 1, 4, 0, 0,  // 100
    1, 1, 1, 3, 3, 1, 3, 1, 1, 1,  // 110
    1, 1, 1, 1, 3, 3, 2, 2, 1, 1,  // 120
    0, 1, 2, 4, 2, 1, 1, 1, 1, 1,  // 130
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 140
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 150
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 160
    1, 1, 1, 1, 1, 1, 1, 1, 1, 2,  // 170
    2, 2, 2, 1, 9, 2, 2, 2, 1, 1,  // 180
    5, 9, 7, 8, 6, 6, 7, 7, 6, 7,  // 190
    9, 6, 0, 1,                    // 200
};

// Points and controls of all subpaths together, on the same frame.
const int kPoints[SSHAPE_COUNT] = {
    5,  0,  0,  9,  0,  5,  4,  4,  5,  5,   // 0
    7,  9,  13, 11, 8,  0,  6,  15, 12, 0,   // 10
    0,  0,  9,  12, 10, 0,  0,  0,  0,  0,   // 20
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 30
    0,  0,  7,  11, 13, 9,  13, 15, 7,  11,  // 40
    13, 9,  13, 15, 29, 29, 7,  6,  17, 17,  // 50
    33, 65, 8,  12, 9,  5,  10, 8,  8,  8,   // 60
    11, 11, 25, 29, 12, 5,  0,  25, 12, 12,  // 70
    12, 12, 19, 19, 33, 25, 4,  4,  7,  7,   // 80
    13, 10, 10, 49, 18, 9,  0,  18, 19, 19,  // 90
    0,  0,  12, 12, 12, 12, 12, 20, 0,  0,   // 100
    5,  5,  5,  9,  9,  5,  19, 5,  7,  5,   // 110
    5,  5,  6,  5,  9,  9,  8,  8,  4,  4,   // 120
    0,  5,  9,  12, 9,  6,  6,  5,  5,  5,   // 130
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,   // 140
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,   // 150
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,   // 160
    5,  5,  5,  5,  5,  5,  5,  9,  6,  7,   // 170
    7,  7,  7,  18, 37, 6,  8,  14, 9,  7,   // 180
    25, 44, 43, 46, 29, 29, 34, 34, 41, 36,  // 190
    38, 45, 0,  5,                           // 200
};
// A total can mix straight and curved subpaths. Number 66 has 10 points but only 6 controls: its
// sheet has 6 points and no controls, its flap 4 points and 2 * 3 controls. Entries missing at the
// end would silently become 0, while one too many would not compile.
const int kControls[SSHAPE_COUNT] = {
    0, 0, 0,  16, 0,  0,  0,  0,  0,  0,   // 0
    0, 0, 0,  0,  0,  0,  0,  0,  22, 0,   // 10
    0, 0, 16, 12, 16, 0,  0,  0,  0,  0,   // 20
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 30
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 40
    0, 0, 0,  0,  40, 40, 0,  0,  20, 0,   // 50
    0, 0, 0,  22, 10, 8,  6,  0,  0,  0,   // 60
    0, 0, 0,  0,  0,  8,  0,  0,  0,  0,   // 70
    0, 0, 0,  0,  0,  0,  6,  6,  12, 12,  // 80
    0, 0, 18, 0,  0,  0,  0,  28, 0,  0,   // 90
    0, 0, 22, 0,  0,  0,  0,  32, 0,  0,   // 100
    0, 0, 0,  0,  0,  8,  8,  8,  0,  0,   // 110
    0, 8, 0,  8,  8,  8,  0,  0,  0,  0,   // 120
    0, 8, 8,  12, 14, 10, 10, 0,  0,  0,   // 130
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 140
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 150
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 160
    0, 0, 0,  0,  0,  0,  0,  16, 0,  0,   // 170
    0, 0, 0,  0,  8,  8,  12, 24, 0,  12,  // 180
    0, 0, 32, 16, 0,  0,  0,  0,  30, 0,   // 190
    0, 0, 0,  0,                           // 200
};

TEST_F(PresetTable, EveryNumberBuildsItsSubpathsAsChains) {
    for (int n = 0; n < SSHAPE_COUNT; ++n) {
        // The three tables hold for these adjust values and this frame. Other values can change
        // the counts without any change to the geometry code; the mouth of 97, for one, comes out
        // empty at a1 = 16521. The frame starts away from the origin and is not square.
        build(n, 100, 200, 3000, 2000, {5400, 5400, 16200, 5400, 10800, 10800, 2000, 2000});
        EXPECT_EQ(s.n, kSubpaths[n]) << n;
        int np = 0, nc = 0;
        for (int i = 0; i < s.n; ++i) {
            const Path& p = s.list[i];
            np += p.npts;
            nc += p.nctl;
            // A subpath needs two points to draw anything, so an empty piece fails here even if
            // the totals happen to match.
            EXPECT_GT(p.npts, 1) << n << " " << i;
            // Either the subpath is purely straight and has no controls, or every step has two,
            // straight steps included. Four points therefore go with 0 or 6 controls.
            EXPECT_TRUE(p.nctl == 0 || p.nctl == 2 * (p.npts - 1)) << n << " " << i;
        }
        EXPECT_EQ(np, kPoints[n]) << n;
        EXPECT_EQ(nc, kControls[n]) << n;
    }
}

TEST_F(PresetTable, NumbersSharingAGeometryDrawAlike) {
    // The first number of each group is the reference for the rest. Equal output means the same
    // subpaths in the same order with the same points and controls, not just equal counts.
    const std::vector<std::vector<int>> groups = {
        {0, 110, 203}, {3, 177}, {5, 111}, {6, 128}, {8, 112}, {9, 120}, {10, 118}, {42, 179, 180, 181, 182},
        {85, 190},
    };
    std::vector<int> plain;
    // The numbers 137 to 176 are handled apart from the groups because they are also expected to
    // ignore their adjust values.
    for (int n = 137; n <= 176; ++n) plain.push_back(n);
    for (auto g : groups) {
        build(g[0], 0, 0, 3000, 2000, {5400, 5400, 16200, 5400});
        const auto first = all();
        for (size_t i = 1; i < g.size(); ++i) {
            build(g[i], 0, 0, 3000, 2000, {5400, 5400, 16200, 5400});
            EXPECT_EQ(all(), first) << g[0] << " " << g[i];
        }
    }
    build(137, 0, 0, 3000, 2000, {});
    const auto rect = all();
    for (int n : plain) {
        // The values differ for each number and include a negative one, for example 137, 274 and
        // -137. Since the reference was built without any, an adjust value that had an effect
        // would show up as a difference.
        build(n, 0, 0, 3000, 2000, {n, 2 * n, -n});
        EXPECT_EQ(all(), rect) << n;
    }
}

TEST_F(PresetTable, NothingIsLeftToAStandIn) {
    // Every family of the index has its own geometry: a number outside the nothing-list builds.
    for (int n = 0; n < SSHAPE_COUNT; ++n)
        if (kSubpaths[n] > 0) {
            // Compares the table entry itself, so nothing is built here. Numbers with a subpath
            // count of 0, such as 2, are passed over and may have any entry.
            EXPECT_NE(grSShapeTable[n], grSShapeNothing) << n;
        }
}

}  // namespace
