#include "edit/stickyindex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The grid's candidates hold every box that holds the point, each once, highest first: boxes of
// every size (none, points, wide, inverted) on random pages, asked inside, on edges and outside.
TEST(ZoneGrid, CandidatesHoldEveryBoxThatHoldsThePoint) {
    std::mt19937 rng(3);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    for (int page = 0; page < 40; ++page) {
        const int n = static_cast<int>(pick(0, 400));
        const int64_t reach = page % 3 ? 50000 : int64_t{1} << 33;
        std::vector<PageZone> zones(static_cast<size_t>(n));
        for (PageZone& z : zones) {
            const int64_t x = pick(-reach, reach), y = pick(-reach, reach);
            const int64_t size = pick(0, 9) == 0 ? reach : pick(0, 2) ? 2000 : 0;
            z = PageZone{x, y, x + pick(0, size), y + pick(0, size)};
            if (pick(0, 19) == 0) std::swap(z.x0, z.x1);  // empty
        }
        ZoneGrid grid;
        grid.build(zones);
        EXPECT_EQ(grid.items(), zones.size());
        std::vector<int> got;
        for (int q = 0; q < 300; ++q) {
            int64_t x = pick(-reach - 10, reach + 10), y = pick(-reach - 10, reach + 10);
            if (n && q % 2) {
                const PageZone& z = zones[static_cast<size_t>(pick(0, n - 1))];
                x = pick(0, 1) ? z.x0 : z.x1;
                y = pick(0, 1) ? z.y0 : z.y1 + pick(-1, 1);
            }
            grid.candidates(x, y, &got);
            for (size_t k = 1; k < got.size(); ++k) ASSERT_GT(got[k - 1], got[k]);
            size_t k = 0;
            for (int i = n - 1; i >= 0; --i) {
                const PageZone& z = zones[static_cast<size_t>(i)];
                if (z.empty() || x < z.x0 || x > z.x1 || y < z.y0 || y > z.y1) continue;
                while (k < got.size() && got[k] > i) ++k;
                ASSERT_TRUE(k < got.size() && got[k] == i) << page << " " << q << " " << i;
            }
        }
    }
}

}  // namespace
