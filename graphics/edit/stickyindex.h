// A uniform grid over page coordinates that buckets one closed box per thing of a list, so
// that a point's search tries only the things whose box holds it. The sticky search builds one
// for a gesture: the box of a thing is the region outside which it cannot take the pointer.
#ifndef GRAPHICS_EDIT_STICKYINDEX_H
#define GRAPHICS_EDIT_STICKYINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A closed box of page coordinates; empty when x0 > x1 or y0 > y1.
struct PageZone {
    int64_t x0, y0, x1, y1;
    bool empty() const { return x0 > x1 || y0 > y1; }
};

class ZoneGrid {
public:
    // zones[i] is the box of the list's item i.
    void build(const std::vector<PageZone>& zones);
    // Every item whose box holds (x, y), and perhaps others, each once, highest index first.
    void candidates(int64_t x, int64_t y, std::vector<int>* out) const;
    std::size_t items() const { return count_; }

private:
    std::size_t count_ = 0;
    int64_t x0_ = 0, y0_ = 0, cellW_ = 1, cellH_ = 1;
    int64_t cols_ = 0, rows_ = 0;
    PageZone bounds_{0, 0, -1, -1};
    std::vector<int> start_;  // cell c's items are entries_[start_[c] .. start_[c + 1])
    std::vector<int> entries_;
    std::vector<int> wide_;  // items whose box spans too many cells to bucket: tried everywhere
};

#endif
