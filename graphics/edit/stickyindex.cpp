#include "edit/stickyindex.h"

#include <algorithm>

namespace {

// A box over more cells than this is listed once, apart, instead of in each cell.
constexpr int64_t kMaxCellsPerZone = 16;

// The median of the boxes' sizes along one axis, at least 1: most boxes then span a cell or two.
int64_t typicalSize(const std::vector<ItemZone>& zones, bool alongX) {
    std::vector<int64_t> sizes;
    sizes.reserve(zones.size());
    for (const ItemZone& z : zones)
        sizes.push_back(alongX ? z.zone.x1 - z.zone.x0 + 1 : z.zone.y1 - z.zone.y0 + 1);
    auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), mid, sizes.end());
    return std::max<int64_t>(*mid, 1);
}

}  // namespace

void ZoneGrid::build(const std::vector<ItemZone>& given, std::size_t items) {
    count_ = items;
    zones_.clear();
    start_.clear();
    entries_.clear();
    wide_.clear();
    cols_ = rows_ = 0;
    zones_.reserve(given.size());
    for (auto z = given.rbegin(); z != given.rend(); ++z)
        if (!z->zone.empty() && z->item >= 0 && static_cast<std::size_t>(z->item) < items)
            zones_.push_back(*z);
    if (zones_.empty()) return;
    auto falling = [](const ItemZone& a, const ItemZone& b) { return a.item > b.item; };
    if (!std::is_sorted(zones_.begin(), zones_.end(), falling))
        std::stable_sort(zones_.begin(), zones_.end(), falling);
    bounds_ = zones_[0].zone;
    for (const ItemZone& iz : zones_) {
        bounds_.x0 = std::min(bounds_.x0, iz.zone.x0);
        bounds_.y0 = std::min(bounds_.y0, iz.zone.y0);
        bounds_.x1 = std::max(bounds_.x1, iz.zone.x1);
        bounds_.y1 = std::max(bounds_.y1, iz.zone.y1);
    }
    // Cells of about the boxes' typical size, doubled until there are at most about four a box. The
    // spans are below 2^35 (32-bit coordinates grown by tolerances), so nothing overflows.
    const int64_t w = bounds_.x1 - bounds_.x0 + 1, h = bounds_.y1 - bounds_.y0 + 1;
    const int64_t most = 4 * static_cast<int64_t>(zones_.size()) + 16;
    // Cells are powers of two in size, so that finding one is a shift.
    auto log2Above = [](int64_t v) {
        int k = 0;
        while ((int64_t{1} << k) < v) ++k;
        return k;
    };
    shiftX_ = log2Above(typicalSize(zones_, true));
    shiftY_ = log2Above(typicalSize(zones_, false));
    for (;;) {
        cols_ = ((w - 1) >> shiftX_) + 1;
        rows_ = ((h - 1) >> shiftY_) + 1;
        if (cols_ <= most && rows_ <= most && cols_ * rows_ <= most) break;
        if (cols_ > 1) ++shiftX_;
        if (rows_ > 1) ++shiftY_;
    }
    auto span = [&](const PageZone& z, int64_t* cx0, int64_t* cy0, int64_t* cx1, int64_t* cy1) {
        *cx0 = (z.x0 - bounds_.x0) >> shiftX_;
        *cx1 = (z.x1 - bounds_.x0) >> shiftX_;
        *cy0 = (z.y0 - bounds_.y0) >> shiftY_;
        *cy1 = (z.y1 - bounds_.y0) >> shiftY_;
        return (*cx1 - *cx0 + 1) * (*cy1 - *cy0 + 1) <= kMaxCellsPerZone;
    };
    // Two passes: count each cell's boxes, then place them in the boxes' order.
    std::vector<int> fill(static_cast<size_t>(cols_ * rows_) + 1, 0);
    for (const ItemZone& iz : zones_) {
        int64_t cx0, cy0, cx1, cy1;
        if (!span(iz.zone, &cx0, &cy0, &cx1, &cy1)) continue;
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx) ++fill[static_cast<size_t>(cy * cols_ + cx) + 1];
    }
    for (size_t c = 1; c < fill.size(); ++c) fill[c] += fill[c - 1];
    start_ = fill;
    entries_.resize(static_cast<size_t>(fill.back()));
    for (size_t k = 0; k < zones_.size(); ++k) {
        int64_t cx0, cy0, cx1, cy1;
        if (!span(zones_[k].zone, &cx0, &cy0, &cx1, &cy1)) {
            wide_.push_back(static_cast<int>(k));
            continue;
        }
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx)
                entries_[static_cast<size_t>(fill[static_cast<size_t>(cy * cols_ + cx)]++)] =
                    static_cast<int>(k);
    }
}

void ZoneGrid::candidates(int64_t x, int64_t y, std::vector<int>* out) const {
    out->clear();
    if (!cols_ || !bounds_.holds(x, y)) return;
    const size_t c =
        static_cast<size_t>(((y - bounds_.y0) >> shiftY_) * cols_ + ((x - bounds_.x0) >> shiftX_));
    const int* a = entries_.data() + start_[c];
    const int* aEnd = entries_.data() + start_[c + 1];
    const int* b = wide_.data();
    const int* bEnd = b + wide_.size();
    // Both lists rise through the boxes, so the items fall; an item of several boxes may show
    // in both, or twice in the cell.
    while (a != aEnd || b != bEnd) {
        const ItemZone& z = zones_[static_cast<size_t>(b == bEnd || (a != aEnd && *a < *b) ? *a++ : *b++)];
        if (z.zone.holds(x, y) && (out->empty() || out->back() != z.item)) out->push_back(z.item);
    }
}
