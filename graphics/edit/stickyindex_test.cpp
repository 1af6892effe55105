#include "edit/stickyindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

// The grid's candidates are exactly the items with a box holding the point, each once, highest
// first: items of one to three boxes of every size (none, points, wide, reversed) on random
// pages, some in far crowds, asked inside, on edges and outside.
TEST(ZoneGrid, CandidatesAreTheItemsWithABoxHoldingThePoint) {
    std::mt19937 rng(3);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    for (int page = 0; page < 40; ++page) {
        const int n = static_cast<int>(pick(0, 400));
        const int64_t reach = page % 3 ? 50000 : int64_t{1} << 33;
        std::vector<ItemZone> zones;
        for (int i = 0; i < n; ++i)
            for (int k = static_cast<int>(pick(1, 3)); k > 0; --k) {
                const int64_t x = pick(0, 3) ? pick(-reach, reach) : pick(-10, 10);
                const int64_t y = pick(0, 3) ? pick(-reach, reach) : pick(-10, 10);
                const int64_t size = pick(0, 9) == 0 ? reach : pick(0, 2) ? 2000 : 0;
                PageZone z{x, y, x + pick(0, size), y + pick(0, size)};
                if (pick(0, 19) == 0) std::swap(z.x0, z.x1);  // empty
                zones.push_back(ItemZone{i, z});
            }
        std::shuffle(zones.begin(), zones.end(), rng);
        ZoneGrid grid;
        grid.build(zones, static_cast<size_t>(n));
        EXPECT_EQ(grid.items(), static_cast<size_t>(n));
        std::vector<int> got;
        for (int q = 0; q < 300; ++q) {
            int64_t x = pick(-reach - 10, reach + 10), y = pick(-reach - 10, reach + 10);
            if (!zones.empty() && q % 2) {
                const PageZone& z =
                    zones[static_cast<size_t>(pick(0, static_cast<int64_t>(zones.size()) - 1))].zone;
                x = (pick(0, 1) ? z.x0 : z.x1) + pick(-1, 1);
                y = (pick(0, 1) ? z.y0 : z.y1) + pick(-1, 1);
            }
            std::vector<int> want;
            for (const ItemZone& z : zones)
                if (z.zone.holds(x, y)) want.push_back(z.item);
            std::sort(want.begin(), want.end(), std::greater<int>());
            want.erase(std::unique(want.begin(), want.end()), want.end());
            grid.candidates(x, y, &got);
            ASSERT_EQ(got, want) << page << " " << q;
        }
    }
}

}  // namespace
