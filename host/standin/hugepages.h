// Memory on 2 MiB pages for the task memory's large, randomly read parts: the small-block
// arenas and the table of live blocks. On 4 KiB pages a walk over a large document or a look-up
// in a large table leaves the processor's address cache at almost every step; on 2 MiB pages
// the same memory takes a few dozen entries of it.
#ifndef HOST_STANDIN_HUGEPAGES_H
#define HOST_STANDIN_HUGEPAGES_H

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kvs::detail {

inline constexpr size_t kHugePage = size_t{2} << 20;

// A mapping of bytes (a whole number of huge pages) aligned to the huge page, or null. Its pages
// are made zeroed when first touched. The huge pages are only asked for: where the system makes
// none the mapping works on small ones.
inline void* mapHuge(size_t bytes) {
    if (bytes == 0 || bytes % kHugePage || bytes > SIZE_MAX - kHugePage) return nullptr;
    const size_t span = bytes + kHugePage;
    void* m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    const auto raw = reinterpret_cast<uintptr_t>(m);
    const uintptr_t base = (raw + kHugePage - 1) & ~(kHugePage - 1);
    if (base > raw) munmap(m, base - raw);
    if (const uintptr_t tail = raw + span - (base + bytes))
        munmap(reinterpret_cast<void*>(base + bytes), tail);
    madvise(reinterpret_cast<void*>(base), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(base);
}

inline void unmapHuge(void* p, size_t bytes) {
    if (p) munmap(p, bytes);
}

// An allocator for a large container: a request of a huge page or more is mapped on huge pages,
// anything smaller comes from the C allocator.
template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    static size_t mapped(size_t n) { return (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage; }

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T) / 2) throw std::bad_alloc();
        const size_t bytes = n * sizeof(T);
        void* p = bytes >= kHugePage ? mapHuge(mapped(n)) : std::malloc(bytes ? bytes : 1);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        if (n * sizeof(T) >= kHugePage)
            unmapHuge(p, mapped(n));
        else
            std::free(p);
    }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace kvs::detail

#endif
