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
    // The boxes of items 0 .. items - 1, quickest in rising order of item.
    void build(const std::vector<ItemZone>& zones, std::size_t items);
    // Every item with a box holding (x, y), each once, highest first.
    void candidates(int64_t x, int64_t y, std::vector<int>* out) const;
    std::size_t items() const { return count_; }

private:
    std::size_t count_ = 0;
    PageZone bounds_{0, 0, -1, -1};
    int shiftX_ = 0, shiftY_ = 0;  // a cell is 2^shiftX_ by 2^shiftY_ units
    int64_t cols_ = 0, rows_ = 0;
    std::vector<ItemZone> zones_;  // the boxes, highest item first
    // Cell c (row-major) holds the boxes zones_[entries_[start_[c] .. start_[c + 1])], rising.
    std::vector<int> start_;
    std::vector<int> entries_;
    std::vector<int> wide_;  // boxes over too many cells to bucket, rising: tried everywhere
};

#endif
