#include "smallblocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using kvs::detail::SmallBlocks;

// Every byte of the size asked for is written and read back: a block too small for its size is
// a heap overflow, which the sanitizer builds report.
void fill(void* p, size_t size, uint8_t v) {
    std::memset(p, v, size);
}
bool holds(const void* p, size_t size, uint8_t v) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < size; ++i)
        if (b[i] != v) return false;
    return true;
}

TEST(SmallBlocks, AFreedBlockComesBackForAnySizeOfItsGrainNewestFirst) {
    SmallBlocks pool(1 << 20);
    void* a = pool.take(40);
    void* b = pool.take(40);
    fill(a, 40, 1);
    fill(b, 40, 2);
    pool.give(a);
    pool.give(b);
    EXPECT_EQ(pool.keptBytes(), 2 * 48u);
    // 33..48 bytes share a grain; the block freed last is handed out first.
    void* c = pool.take(48);
    void* d = pool.take(33);
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);
    fill(c, 48, 3);
    fill(d, 33, 4);
    EXPECT_EQ(pool.keptBytes(), 0u);
    // A size of the next grain up is not served by them.
    pool.give(c);
    void* e = pool.take(49);
    EXPECT_NE(e, c);
    fill(e, 49, 5);
    pool.give(e);
    pool.give(d);
    pool.drain();
    EXPECT_EQ(pool.keptBytes(), 0u);
}

TEST(SmallBlocks, MixedSizesAlwaysHoldWhatWasAskedAndLargeOnesAreNotKept) {
    SmallBlocks pool(1 << 20);
    std::mt19937 rng(7);
    std::vector<std::pair<void*, size_t>> live;
    for (int step = 0; step < 20000; ++step) {
        if (live.empty() || rng() % 3) {
            const size_t size = rng() % (SmallBlocks::kLargest + 200);  // 0 and past the largest too
            void* p = pool.take(size);
            ASSERT_NE(p, nullptr);
            fill(p, size, static_cast<uint8_t>(size));
            live.emplace_back(p, size);
        } else {
            const size_t k = rng() % live.size();
            auto [p, size] = live[k];
            ASSERT_TRUE(holds(p, size, static_cast<uint8_t>(size))) << size;
            live[k] = live.back();
            live.pop_back();
            pool.give(p);
        }
    }
    for (auto [p, size] : live) {
        EXPECT_TRUE(holds(p, size, static_cast<uint8_t>(size)));
        pool.give(p);
    }
    EXPECT_LE(pool.keptBytes(), size_t{1} << 20);
    void* big = pool.take(SmallBlocks::kLargest + 1);
    const size_t before = pool.keptBytes();
    pool.give(big);
    EXPECT_EQ(pool.keptBytes(), before);
}

TEST(SmallBlocks, TheListsHoldNoMoreThanTheirLimit) {
    SmallBlocks pool(3 * 64);
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) blocks.push_back(pool.take(64));
    for (void* p : blocks) pool.give(p);
    EXPECT_EQ(pool.keptBytes(), 3 * 64u);  // the other two went back to the C allocator
    SmallBlocks none(0);
    none.give(none.take(16));
    EXPECT_EQ(none.keptBytes(), 0u);
}

}  // namespace
