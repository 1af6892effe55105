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
#ifndef HOST_STANDIN_SMALLBLOCKS_H
#define HOST_STANDIN_SMALLBLOCKS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hugepages.h"

namespace kvs::detail {

class SmallBlocks {
public:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargest = 1024;
    // Address space only: a page is made when it is first touched.
    static constexpr size_t kArenaBytes = size_t{64} << 20;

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
            return p;
        }
        if (void* p = carve(bytes)) {
            ++out_;
            return p;
        }
        return std::malloc(bytes);
    }

    // p with the size it was taken for (any size of the same grain will do). An arena block
    // joins its list; any other goes back to the C allocator.
    void give(void* p, size_t size) {
        if (!p) return;
        if (!owns(p)) {
            std::free(p);
            return;
        }
        --out_;
        // A size no arena block has is a caller's fault: the block is left unused rather than
        // handed out for more than it holds.
        if (size > kLargest) return;
        const size_t bytes = grainBytes(size);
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
    bool owns(const void* p) const {
        const auto a = reinterpret_cast<uintptr_t>(p);
        for (const Arena& r : arenas_)
            if (a >= r.base && a < r.base + kArenaBytes) return true;
        return false;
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
        const uintptr_t used = arenas_.size() > 1 ? kArenaBytes : next_ - first;
        for (size_t i = 1; i < arenas_.size(); ++i)
            unmapHuge(reinterpret_cast<void*>(arenas_[i].base), kArenaBytes);
        arenas_.resize(1);
        if (used > kHugePage)
            madvise(reinterpret_cast<void*>(first + kHugePage), used - kHugePage, MADV_DONTNEED);
        next_ = first;
        end_ = first + kArenaBytes;
    }

    size_t keptBytes() const { return kept_; }
    size_t arenaCount() const { return arenas_.size(); }

private:
    struct Arena {
        uintptr_t base;
    };

    static size_t grainBytes(size_t size) { return size ? (size + kGrain - 1) / kGrain * kGrain : kGrain; }

    void* carve(size_t bytes) {
        if (next_ + bytes > end_ && !mapArena()) return nullptr;
        void* p = reinterpret_cast<void*>(next_);
        next_ += bytes;
        return p;
    }

    bool mapArena() {
        void* m = mapHuge(kArenaBytes);
        if (!m) return false;
        const auto base = reinterpret_cast<uintptr_t>(m);
        try {
            arenas_.push_back(Arena{base});
        } catch (...) {
            unmapHuge(m, kArenaBytes);
            return false;
        }
        next_ = base;
        end_ = base + kArenaBytes;
        return true;
    }

    void unmapArenas() {
        for (const Arena& r : arenas_) unmapHuge(reinterpret_cast<void*>(r.base), kArenaBytes);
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
