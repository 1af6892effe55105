// A grid over page coordinates that buckets closed boxes of the things of a list, so that a
// point's search tries only the things with a box holding it. The sticky search builds one for
// a gesture: the boxes of a thing are the regions outside which it cannot take the pointer.
#ifndef GRAPHICS_EDIT_STICKYINDEX_H
#define GRAPHICS_EDIT_STICKYINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A closed box of page coordinates; empty when x0 > x1 or y0 > y1.
struct PageZone {
    int64_t x0, y0, x1, y1;
    bool empty() const { return x0 > x1 || y0 > y1; }
    bool holds(int64_t x, int64_t y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

// One of the boxes of the list's item `item`; an item may have several.
struct ItemZone {
    int item;
    PageZone zone;
};

class ZoneGrid {
public:
    // The boxes of items 0 .. items - 1, in any order.
    void build(const std::vector<ItemZone>& zones, std::size_t items);
    // Every item with a box holding (x, y), each once, highest first.
    void candidates(int64_t x, int64_t y, std::vector<int>* out) const;
    std::size_t items() const { return count_; }

private:
    uint64_t cellKey(int64_t cx, int64_t cy) const;
    std::size_t count_ = 0;
    bool any_ = false;
    PageZone bounds_{0, 0, -1, -1};
    int64_t cellW_ = 1, cellH_ = 1;
    // The occupied cells' keys, rising, each with its boxes, highest item first.
    std::vector<uint64_t> keys_;
    std::vector<ItemZone> entries_;
    std::vector<ItemZone> wide_;  // boxes over too many cells to bucket: tried everywhere
};

#endif
