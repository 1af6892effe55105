// Small freed blocks kept for reuse: a list per 16-byte size, handed out again newest first.
// A document frees and makes its things in thousands at a time (an undo record dropped, a copy
// made); the C allocator then merges and sorts each free chunk, reading a header of cold memory
// for it, where a list pop reads only the list.
#ifndef HOST_STANDIN_SMALLBLOCKS_H
#define HOST_STANDIN_SMALLBLOCKS_H

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace kvs::detail {

class SmallBlocks {
public:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargest = 1024;

    // maxBytes: what the lists may hold at once, so that a long session keeps little unused.
    explicit SmallBlocks(size_t maxBytes) : maxBytes_(maxBytes) {}
    SmallBlocks(const SmallBlocks&) = delete;
    SmallBlocks& operator=(const SmallBlocks&) = delete;
    ~SmallBlocks() { drain(); }

    // A block of at least size bytes (at least 1), or null when memory is out.
    void* take(size_t size) {
        if (size > kLargest) return std::malloc(size);
        const size_t cls = (size + kGrain - 1) / kGrain;
        if (auto& list = lists_[cls]; !list.empty()) {
            void* p = list.back();
            list.pop_back();
            bytes_ -= cls * kGrain;
            return p;
        }
        // Made whole grains, so that once given back the block joins the list it is taken from.
        return std::malloc(cls ? cls * kGrain : 1);
    }

    // p came from malloc (through take or not); it is kept, or freed when it is large or the
    // lists are full.
    void give(void* p) {
        if (!p) return;
        // The list a block joins is of the largest size it holds whole.
        const size_t usable = malloc_usable_size(p);
        const size_t cls = usable / kGrain;
        if (cls == 0 || usable > kLargest || bytes_ + cls * kGrain > maxBytes_) {
            std::free(p);
            return;
        }
        // A list that cannot grow leaves the block to the C allocator.
        try {
            lists_[cls].push_back(p);
        } catch (...) {
            std::free(p);
            return;
        }
        bytes_ += cls * kGrain;
    }

    // Every kept block back to the C allocator.
    void drain() {
        for (auto& list : lists_) {
            for (void* p : list) std::free(p);
            list.clear();
            list.shrink_to_fit();
        }
        bytes_ = 0;
    }

    size_t keptBytes() const { return bytes_; }

private:
    size_t maxBytes_;
    size_t bytes_ = 0;
    std::vector<void*> lists_[kLargest / kGrain + 1];
};

}  // namespace kvs::detail

#endif
