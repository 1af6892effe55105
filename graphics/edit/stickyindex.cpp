#include "edit/stickyindex.h"

#include <algorithm>
#include <numeric>

namespace {

// A box over more cells than this is listed once, apart, instead of in each cell.
constexpr int64_t kMaxCellsPerZone = 16;

// The median of the boxes' sizes along one axis, at least 1: most boxes then span a cell or
// two whatever the page's spread, and crowds of boxes far from each other cost no cells.
int64_t typicalSize(const std::vector<ItemZone>& zones, bool alongX) {
    std::vector<int64_t> sizes;
    sizes.reserve(zones.size());
    for (const ItemZone& z : zones) sizes.push_back(alongX ? z.zone.x1 - z.zone.x0 + 1 : z.zone.y1 - z.zone.y0 + 1);
    auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), mid, sizes.end());
    return std::max<int64_t>(*mid, 1);
}

}  // namespace

uint64_t ZoneGrid::cellKey(int64_t cx, int64_t cy) const {
    return static_cast<uint64_t>(cx) << 32 | static_cast<uint64_t>(cy);
}

void ZoneGrid::build(const std::vector<ItemZone>& given, std::size_t items) {
    count_ = items;
    keys_.clear();
    entries_.clear();
    wide_.clear();
    std::vector<ItemZone> zones;
    zones.reserve(given.size());
    for (const ItemZone& z : given)
        if (!z.zone.empty() && z.item >= 0 && static_cast<std::size_t>(z.item) < items) zones.push_back(z);
    any_ = !zones.empty();
    if (!any_) return;
    bounds_ = zones[0].zone;
    for (const ItemZone& iz : zones) {
        bounds_.x0 = std::min(bounds_.x0, iz.zone.x0);
        bounds_.y0 = std::min(bounds_.y0, iz.zone.y0);
        bounds_.x1 = std::max(bounds_.x1, iz.zone.x1);
        bounds_.y1 = std::max(bounds_.y1, iz.zone.y1);
    }
    // The spans are below 2^35 (32-bit coordinates grown by tolerances); cells of at least a
    // 2^31st of them keep a cell's column and row in 31 bits each.
    const int64_t w = bounds_.x1 - bounds_.x0 + 1, h = bounds_.y1 - bounds_.y0 + 1;
    cellW_ = std::max(typicalSize(zones, true), (w >> 31) + 1);
    cellH_ = std::max(typicalSize(zones, false), (h >> 31) + 1);
    struct Cell {
        uint64_t key;
        ItemZone zone;
    };
    std::vector<Cell> cells;
    cells.reserve(zones.size() * 4);
    for (const ItemZone& iz : zones) {
        const PageZone& z = iz.zone;
        const int64_t cx0 = (z.x0 - bounds_.x0) / cellW_, cx1 = (z.x1 - bounds_.x0) / cellW_;
        const int64_t cy0 = (z.y0 - bounds_.y0) / cellH_, cy1 = (z.y1 - bounds_.y0) / cellH_;
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMaxCellsPerZone) {
            wide_.push_back(iz);
            continue;
        }
        for (int64_t cx = cx0; cx <= cx1; ++cx)
            for (int64_t cy = cy0; cy <= cy1; ++cy) cells.push_back(Cell{cellKey(cx, cy), iz});
    }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.key != b.key ? a.key < b.key : a.zone.item > b.zone.item;
    });
    keys_.reserve(cells.size());
    entries_.reserve(cells.size());
    for (const Cell& c : cells) {
        keys_.push_back(c.key);
        entries_.push_back(c.zone);
    }
    std::stable_sort(wide_.begin(), wide_.end(), [](const ItemZone& a, const ItemZone& b) { return a.item > b.item; });
}

void ZoneGrid::candidates(int64_t x, int64_t y, std::vector<int>* out) const {
    out->clear();
    if (!any_ || !bounds_.holds(x, y)) return;
    const uint64_t key = cellKey((x - bounds_.x0) / cellW_, (y - bounds_.y0) / cellH_);
    const auto range = std::equal_range(keys_.begin(), keys_.end(), key);
    const ItemZone* a = entries_.data() + (range.first - keys_.begin());
    const ItemZone* aEnd = entries_.data() + (range.second - keys_.begin());
    const ItemZone* b = wide_.data();
    const ItemZone* bEnd = b + wide_.size();
    // Both lists fall; an item of several boxes may show in both, or twice in the cell.
    while (a != aEnd || b != bEnd) {
        const ItemZone& z = b == bEnd || (a != aEnd && a->item >= b->item) ? *a++ : *b++;
        if (z.zone.holds(x, y) && (out->empty() || out->back() != z.item)) out->push_back(z.item);
    }
}
