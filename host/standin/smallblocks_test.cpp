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

// With every block given back, a drain empties the lists and keeps at most the first arena.
void expectDrainedEmpty(SmallBlocks& pool) {
    pool.drain();
    EXPECT_EQ(pool.keptBytes(), 0u);
    EXPECT_LE(pool.arenaCount(), 1u);
}

TEST(SmallBlocks, AFreedBlockComesBackForAnySizeOfItsGrainNewestFirst) {
    SmallBlocks pool;
    void* a = pool.take(40);
    void* b = pool.take(40);
    fill(a, 40, 1);
    fill(b, 40, 2);
    pool.give(a, 40);
    pool.give(b, 40);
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
    pool.give(c, 48);
    void* e = pool.take(49);
    EXPECT_NE(e, c);
    fill(e, 49, 5);
    pool.give(e, 49);
    pool.give(d, 33);
    expectDrainedEmpty(pool);
}

TEST(SmallBlocks, MixedSizesAlwaysHoldWhatWasAskedAndLargeOnesAreNotKept) {
    SmallBlocks pool;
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
            pool.give(p, size);
        }
    }
    for (auto [p, size] : live) {
        EXPECT_TRUE(holds(p, size, static_cast<uint8_t>(size)));
        pool.give(p, size);
    }
    void* big = pool.take(SmallBlocks::kLargest + 1);
    EXPECT_FALSE(pool.owns(big));
    const size_t before = pool.keptBytes();
    pool.give(big, SmallBlocks::kLargest + 1);
    EXPECT_EQ(pool.keptBytes(), before);
    expectDrainedEmpty(pool);
}

TEST(SmallBlocks, ArenasAreAlignedToTheHugePageAndStayWhileABlockIsOutOrTheFirstIsRewound) {
    SmallBlocks pool;
    void* first = pool.take(336);
    ASSERT_TRUE(pool.owns(first));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % kvs::detail::kHugePage, 0u);
    // No header: the next block follows at once.
    void* second = pool.take(88);
    EXPECT_EQ(static_cast<char*>(second), static_cast<char*>(first) + 336);
    fill(first, 336, 1);
    fill(second, 88, 2);
    pool.give(first, 336);
    pool.drain();  // one block is still out: nothing goes
    EXPECT_EQ(pool.arenaCount(), 1u);
    EXPECT_TRUE(holds(second, 88, 2));
    EXPECT_EQ(pool.take(330), first);
    // A full arena is followed by another; carving touches no page.
    const size_t perArena = SmallBlocks::kArenaBytes / SmallBlocks::kLargest;
    std::vector<void*> big;
    for (size_t i = 0; i <= perArena; ++i) big.push_back(pool.take(SmallBlocks::kLargest));
    EXPECT_EQ(pool.arenaCount(), 2u);
    EXPECT_TRUE(pool.owns(big.back()));
    // The marks of both arenas are walked, up to what each had carved.
    *pool.mark(big.front()) = kvs::detail::BlockMark{1, 1, 2};
    *pool.mark(big.back()) = kvs::detail::BlockMark{2, 1, 2};
    std::vector<void*> marked;
    pool.forEachMark([&](void* p, const kvs::detail::BlockMark&) { marked.push_back(p); });
    EXPECT_EQ(marked, (std::vector<void*>{big.front(), big.back()}));
    for (void* p : big) pool.give(p, SmallBlocks::kLargest);
    pool.give(first, 330);
    pool.give(second, 88);
    expectDrainedEmpty(pool);
    // The first arena stays and starts again from its beginning, its first page still there.
    EXPECT_EQ(pool.arenaCount(), 1u);
    void* again = pool.take(100);
    EXPECT_EQ(again, first);
    fill(again, 100, 3);
    pool.give(again, 100);
}

TEST(SmallBlocks, GrowingKeepsTheContentsAndFreesAnArenaBlockToItsList) {
    SmallBlocks pool;
    auto* p = static_cast<uint8_t*>(pool.take(100));
    fill(p, 100, 7);
    // Within the small sizes the block moves and the old one is kept for its size.
    auto* q = static_cast<uint8_t*>(pool.grow(p, 60, 100, 500));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    EXPECT_TRUE(holds(q, 60, 7));
    EXPECT_EQ(pool.keptBytes(), 112u);
    fill(q, 500, 8);
    // Past them it lands in the C allocator, which grows it in place or not.
    auto* r = static_cast<uint8_t*>(pool.grow(q, 500, 500, 5000));
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(pool.owns(r));
    EXPECT_TRUE(holds(r, 500, 8));
    fill(r, 5000, 9);
    r = static_cast<uint8_t*>(pool.grow(r, 5000, 5000, 9000));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(holds(r, 5000, 9));
    pool.give(r, 9000);
    EXPECT_EQ(pool.keptBytes(), 112u + 512u);
}

TEST(SmallBlocks, AnArenaBlockHasAMarkAtItsStartOnlyAndGivingItBackEmptiesIt) {
    SmallBlocks pool;
    auto* a = static_cast<char*>(pool.take(40));
    auto* b = static_cast<char*>(pool.take(100));
    void* big = pool.take(SmallBlocks::kLargest + 1);
    ASSERT_NE(pool.mark(a), nullptr);
    EXPECT_EQ(pool.mark(a + 1), nullptr);  // not a grain's start
    EXPECT_EQ(pool.mark(big), nullptr);    // the C allocator's
    int local = 0;
    EXPECT_EQ(pool.mark(&local), nullptr);
    EXPECT_FALSE(pool.mark(a)->live());  // the pool leaves the record to its user
    *pool.mark(a) = kvs::detail::BlockMark{7, 40, 41};
    *pool.mark(b) = kvs::detail::BlockMark{8, 100, 101};
    // Inside a block lies the mark of a grain no block starts: empty.
    ASSERT_NE(pool.mark(a + 16), nullptr);
    EXPECT_FALSE(pool.mark(a + 16)->live());
    std::vector<std::pair<void*, uint32_t>> seen;
    pool.forEachMark([&](void* p, const kvs::detail::BlockMark& m) { seen.emplace_back(p, m.owner); });
    EXPECT_EQ(seen, (std::vector<std::pair<void*, uint32_t>>{{a, 7}, {b, 8}}));
    pool.give(a, 40);
    EXPECT_FALSE(pool.mark(a)->live());
    seen.clear();
    pool.forEachMark([&](void* p, const kvs::detail::BlockMark& m) { seen.emplace_back(p, m.owner); });
    EXPECT_EQ(seen, (std::vector<std::pair<void*, uint32_t>>{{b, 8}}));
    pool.give(b, 100);
    pool.give(big, SmallBlocks::kLargest + 1);
    expectDrainedEmpty(pool);
}

TEST(HugePageAllocator, LargeContainersAreMappedOnHugePagesAndSmallOnesAreNot) {
    std::vector<uint64_t, kvs::detail::HugePageAllocator<uint64_t>> v(kvs::detail::kHugePage / 8, 5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(v.data()) % kvs::detail::kHugePage, 0u);
    v.resize(v.size() * 3, 6);  // moved to a larger mapping, the old one given back
    EXPECT_EQ(v.front(), 5u);
    EXPECT_EQ(v.back(), 6u);
    std::vector<uint64_t, kvs::detail::HugePageAllocator<uint64_t>> small(100, 1);
    EXPECT_EQ(small[99], 1u);
    EXPECT_EQ(kvs::detail::mapHuge(kvs::detail::kHugePage + 1), nullptr);  // not a whole number
}

}  // namespace
