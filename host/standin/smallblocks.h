// Small task blocks: cut from large arenas on huge pages, and kept for reuse once freed, a list
// per 16-byte size handed out again newest first.
//
// A document's things are small blocks by the hundred thousand and its walks read them in
// turn. On the 4 KiB pages the C allocator hands out, a walk over a large document leaves the
// processor's address cache every few things; the arenas ask for 2 MiB pages, so the same
// document takes a few dozen entries of it. The blocks carry no header, so a thing and its
// type data sit closer too.
//
// A document frees and makes its things in thousands at a time (an undo record dropped, a copy
// made); a list pop reads only the list, where the C allocator merges and sorts each chunk.
//
// A freed block serves only its own size again, and arena memory goes back to the system only
// when no block is out (a task reset), so until then the pool holds what its largest moment
// needed.
//
// Beside each arena lies a table of marks, one for each grain, where the task memory keeps the
// record of the block that starts there (its owner, size and room). Finding a block's record
// is then a subtraction and an index, and the records of neighbouring blocks are neighbours;
// an address inside a block, or one whose block was given back, finds an empty mark.
#ifndef HOST_STANDIN_SMALLBLOCKS_H
#define HOST_STANDIN_SMALLBLOCKS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "hugepages.h"

namespace kvs::detail {

// The record of an arena block, kept by the task memory: room is the block's capacity plus 1, so
// that a mark of 0 is no block.
struct BlockMark {
    uint32_t owner;
    uint16_t size;
    uint16_t room;
    bool live() const { return room != 0; }
};
static_assert(sizeof(BlockMark) == 8, "two marks share the grain's eighth of a cache line");

class SmallBlocks {
public:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargest = 1024;
    // Address space only: a page is made when it is first touched.
    static constexpr size_t kArenaBytes = size_t{64} << 20;
    static constexpr size_t kMarkBytes = kArenaBytes / kGrain * sizeof(BlockMark);
    static_assert(kLargest < UINT16_MAX, "an arena block's size and room fit a mark");

    SmallBlocks() = default;
    SmallBlocks(const SmallBlocks&) = delete;
    SmallBlocks& operator=(const SmallBlocks&) = delete;
    ~SmallBlocks() { unmapArenas(); }

    // A block of at least size bytes (at least 1), or null when memory is out. Blocks larger
    // than kLargest, and small ones once no arena can be mapped, come from the C allocator.
    void* take(size_t size) {
        if (size > kLargest) return std::malloc(size);
        const size_t bytes = grainBytes(size);
        if (auto& list = lists_[bytes / kGrain]; !list.empty()) {
            void* p = list.back();
            list.pop_back();
            kept_ -= bytes;
            ++out_;
            return opened(p, size, bytes);
        }
        if (void* p = carve(bytes)) {
            ++out_;
            return opened(p, size, bytes);
        }
        return std::malloc(bytes);
    }

    // p with the size it was taken for (any size of the same grain will do). An arena block
    // joins its list; any other goes back to the C allocator.
    void give(void* p, size_t size) { give(p, size, mark(p)); }

    // The same, with p's mark as mark(p) gave it (null: not an arena block).
    void give(void* p, size_t size, BlockMark* m) {
        if (!p) return;
        if (!m) {
            std::free(p);
            return;
        }
        *m = BlockMark{};
        --out_;
        // A size no arena block has is a caller's fault: the block is left unused rather than
        // handed out for more than it holds.
        if (size > kLargest) return;
        const size_t bytes = grainBytes(size);
        poison(p, bytes);
        // A list that cannot grow leaves the block unused in its arena.
        try {
            lists_[bytes / kGrain].push_back(p);
        } catch (...) {
            return;
        }
        kept_ += bytes;
    }

    // p, taken for cap bytes with its first keep in use, as a block of size bytes (more than
    // cap) holding the same first keep bytes: an arena block moves to a new block, any other is
    // grown by the C allocator. Null when memory is out; p is then as it was.
    void* grow(void* p, size_t keep, size_t cap, size_t size) {
        if (!owns(p)) return std::realloc(p, size);
        void* q = take(size);
        if (!q) return nullptr;
        if (keep) std::memcpy(q, p, keep < size ? keep : size);
        give(p, cap);
        return q;
    }

    // Whether p lies in one of the arenas.
    bool owns(const void* p) const { return arenaOf(p) != nullptr; }

    // The mark of the grain p starts, when p lies in an arena at a grain's start; null for any
    // other address (no arena block starts there).
    BlockMark* mark(const void* p) const {
        const Arena* r = arenaOf(p);
        const uintptr_t off = reinterpret_cast<uintptr_t>(p) - (r ? r->base : 0);
        return r && off % kGrain == 0 ? &r->marks[off / kGrain] : nullptr;
    }

    // f(block, mark) for every live mark, in address order within each arena. f may empty the
    // mark it is given (give the block back), nothing else.
    template <class F>
    void forEachMark(F&& f) const {
        for (const Arena& r : arenas_) {
            const uintptr_t top = &r == &arenas_.back() ? next_ : r.top;
            for (size_t i = 0, n = (top - r.base) / kGrain; i < n; ++i)
                if (r.marks[i].live()) f(reinterpret_cast<void*>(r.base + i * kGrain), r.marks[i]);
        }
    }

    // Once every arena block is given back, the lists are emptied and the arenas given back,
    // all but the first: it starts again from its beginning, holding on to its first huge page
    // so that a short run after a reset makes no page anew. While some block is still out,
    // nothing changes.
    void drain() {
        if (out_ != 0) return;
        for (auto& list : lists_) {
            list.clear();
            list.shrink_to_fit();
        }
        kept_ = 0;
        if (arenas_.empty()) return;
        const uintptr_t first = arenas_.front().base;
        const uintptr_t used = arenas_.size() > 1 ? arenas_.front().top - first : next_ - first;
        for (size_t i = 1; i < arenas_.size(); ++i) unmap(arenas_[i]);
        arenas_.resize(1);
        // Every mark is empty again, as every block was given back; the pages past the first of
        // each go back to the system.
        const size_t usedMarks = used / kGrain * sizeof(BlockMark);
        if (used > kHugePage)
            madvise(reinterpret_cast<void*>(first + kHugePage), used - kHugePage, MADV_DONTNEED);
        if (usedMarks > kHugePage)
            madvise(reinterpret_cast<char*>(arenas_.front().marks) + kHugePage, usedMarks - kHugePage,
                    MADV_DONTNEED);
        next_ = first;
        end_ = first + kArenaBytes;
    }

    size_t keptBytes() const { return kept_; }
    size_t arenaCount() const { return arenas_.size(); }

private:
    struct Arena {
        uintptr_t base;
        BlockMark* marks;  // kMarkBytes, one for each grain
        uintptr_t top;     // the end of what was carved, once the arena is no longer the newest
    };

    static size_t grainBytes(size_t size) { return size ? (size + kGrain - 1) / kGrain * kGrain : kGrain; }

    const Arena* arenaOf(const void* p) const {
        const auto a = reinterpret_cast<uintptr_t>(p);
        for (const Arena& r : arenas_)
            if (a - r.base < kArenaBytes) return &r;
        return nullptr;
    }

    // Under AddressSanitizer a block open to use is its size; its grain's rest and a kept
    // block are poisoned, so that a use past the size or after a give is still caught.
    static void* opened(void* p, size_t size, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(p, size);
        if (bytes > size) ASAN_POISON_MEMORY_REGION(static_cast<char*>(p) + size, bytes - size);
#else
        (void)size;
        (void)bytes;
#endif
        return p;
    }
    static void poison(void* p, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(p, bytes);
#else
        (void)p;
        (void)bytes;
#endif
    }
    static void unmap(const Arena& r) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<void*>(r.base), kArenaBytes);
#endif
        unmapHuge(reinterpret_cast<void*>(r.base), kArenaBytes);
        unmapHuge(r.marks, kMarkBytes);
    }

    void* carve(size_t bytes) {
        if (next_ + bytes > end_ && !mapArena()) return nullptr;
        void* p = reinterpret_cast<void*>(next_);
        next_ += bytes;
        return p;
    }

    bool mapArena() {
        void* m = mapHuge(kArenaBytes);
        if (!m) return false;
        void* marks = mapHuge(kMarkBytes);
        const Arena r{reinterpret_cast<uintptr_t>(m), static_cast<BlockMark*>(marks), 0};
        try {
            if (!marks) throw std::bad_alloc();
            arenas_.reserve(arenas_.size() + 1);
        } catch (...) {
            unmapHuge(m, kArenaBytes);
            unmapHuge(marks, kMarkBytes);
            return false;
        }
        if (!arenas_.empty()) arenas_.back().top = next_;
        arenas_.push_back(r);
        next_ = r.base;
        end_ = r.base + kArenaBytes;
        return true;
    }

    void unmapArenas() {
        for (const Arena& r : arenas_) unmap(r);
        arenas_.clear();
        next_ = end_ = 0;
    }

    std::vector<void*> lists_[kLargest / kGrain + 1];
    std::vector<Arena> arenas_;
    uintptr_t next_ = 0;  // the unused rest of the newest arena
    uintptr_t end_ = 0;
    size_t kept_ = 0;  // bytes on the lists
    size_t out_ = 0;   // arena blocks taken and not given back
};

}  // namespace kvs::detail

#endif
