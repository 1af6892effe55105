// Every number 0 to 203 at once: its subpath count, the chain rule for controls, and identical
// output for the numbers that share a geometry.
#include <gtest/gtest.h>

#include "preset_testing.h"

namespace {

using Pts = std::vector<GPoint>;

class PresetTable : public PresetDoc {
protected:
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

TEST_F(PresetTable, EveryNumberBuildsItsSubpathsAsChains) {
    for (int n = 0; n < SSHAPE_COUNT; ++n) {
        build(n, 100, 200, 3000, 2000, {5400, 5400, 16200, 5400, 10800, 10800, 2000, 2000});
        EXPECT_EQ(s.n, kSubpaths[n]) << n;
        for (int i = 0; i < s.n; ++i) {
            const Path& p = s.list[i];
            EXPECT_GT(p.npts, 1) << n << " " << i;
            EXPECT_TRUE(p.nctl == 0 || p.nctl == 2 * (p.npts - 1)) << n << " " << i;
        }
    }
}

TEST_F(PresetTable, NumbersSharingAGeometryDrawAlike) {
    const std::vector<std::vector<int>> groups = {
        {0, 110, 203}, {3, 177}, {5, 111}, {6, 128}, {8, 112}, {9, 120}, {10, 118}, {42, 179, 180, 181, 182},
        {85, 190},
    };
    std::vector<int> plain;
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
        build(n, 0, 0, 3000, 2000, {n, 2 * n, -n});
        EXPECT_EQ(all(), rect) << n;
    }
}

TEST_F(PresetTable, NothingIsLeftToAStandIn) {
    // Every family of the index has its own geometry: a number outside the nothing-list builds.
    for (int n = 0; n < SSHAPE_COUNT; ++n)
        if (kSubpaths[n] > 0) {
            EXPECT_NE(grSShapeTable[n], grSShapeNothing) << n;
        }
}

}  // namespace
