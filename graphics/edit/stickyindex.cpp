#include "edit/stickyindex.h"

#include <algorithm>
#include <cmath>

namespace {

// A box over more cells than this is listed once, apart, instead of in each cell.
constexpr int64_t kMaxCellsPerZone = 64;
constexpr int64_t kMaxAxisCells = 2048;

int64_t cellOf(int64_t v, int64_t origin, int64_t size, int64_t count) {
    return std::clamp((v - origin) / size, int64_t{0}, count - 1);
}

}  // namespace

void ZoneGrid::build(const std::vector<PageZone>& zones) {
    count_ = zones.size();
    start_.clear();
    entries_.clear();
    wide_.clear();
    bounds_ = PageZone{0, 0, -1, -1};
    bool any = false;
    for (const PageZone& z : zones) {
        if (z.empty()) continue;
        if (!any) {
            bounds_ = z;
            any = true;
            continue;
        }
        bounds_.x0 = std::min(bounds_.x0, z.x0);
        bounds_.y0 = std::min(bounds_.y0, z.y0);
        bounds_.x1 = std::max(bounds_.x1, z.x1);
        bounds_.y1 = std::max(bounds_.y1, z.y1);
    }
    cols_ = rows_ = 0;
    if (!any) return;
    // About one cell a thing, shaped like the boxes' bounds. The spans are below 2^34, as the
    // boxes are 32-bit coordinates grown by 32-bit tolerances.
    const int64_t w = bounds_.x1 - bounds_.x0 + 1, h = bounds_.y1 - bounds_.y0 + 1;
    const double target = static_cast<double>(std::max<size_t>(zones.size(), 1));
    cols_ = std::clamp(static_cast<int64_t>(std::sqrt(target * static_cast<double>(w) / static_cast<double>(h))),
                       int64_t{1}, std::min(w, kMaxAxisCells));
    rows_ = std::clamp(static_cast<int64_t>(target / static_cast<double>(cols_)), int64_t{1},
                       std::min(h, kMaxAxisCells));
    cellW_ = (w + cols_ - 1) / cols_;
    cellH_ = (h + rows_ - 1) / rows_;
    x0_ = bounds_.x0;
    y0_ = bounds_.y0;
    // Two passes: count each cell's items, then place them, highest index first.
    std::vector<int> fill(static_cast<size_t>(cols_ * rows_) + 1, 0);
    auto span = [&](const PageZone& z, int64_t* cx0, int64_t* cy0, int64_t* cx1, int64_t* cy1) {
        *cx0 = cellOf(z.x0, x0_, cellW_, cols_);
        *cx1 = cellOf(z.x1, x0_, cellW_, cols_);
        *cy0 = cellOf(z.y0, y0_, cellH_, rows_);
        *cy1 = cellOf(z.y1, y0_, cellH_, rows_);
        return (*cx1 - *cx0 + 1) * (*cy1 - *cy0 + 1) <= kMaxCellsPerZone;
    };
    for (size_t i = zones.size(); i-- > 0;) {
        const PageZone& z = zones[i];
        if (z.empty()) continue;
        int64_t cx0, cy0, cx1, cy1;
        if (!span(z, &cx0, &cy0, &cx1, &cy1)) continue;
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx) ++fill[static_cast<size_t>(cy * cols_ + cx) + 1];
    }
    for (size_t c = 1; c < fill.size(); ++c) fill[c] += fill[c - 1];
    start_ = fill;
    entries_.resize(static_cast<size_t>(fill.back()));
    for (size_t i = zones.size(); i-- > 0;) {
        const PageZone& z = zones[i];
        if (z.empty()) continue;
        int64_t cx0, cy0, cx1, cy1;
        if (!span(z, &cx0, &cy0, &cx1, &cy1)) {
            wide_.push_back(static_cast<int>(i));
            continue;
        }
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx)
                entries_[static_cast<size_t>(fill[static_cast<size_t>(cy * cols_ + cx)]++)] = static_cast<int>(i);
    }
}

void ZoneGrid::candidates(int64_t x, int64_t y, std::vector<int>* out) const {
    out->clear();
    if (!cols_ || x < bounds_.x0 || x > bounds_.x1 || y < bounds_.y0 || y > bounds_.y1) return;
    const size_t c = static_cast<size_t>(cellOf(y, y0_, cellH_, rows_) * cols_ + cellOf(x, x0_, cellW_, cols_));
    const int* a = entries_.data() + start_[c];
    const int* aEnd = entries_.data() + start_[c + 1];
    // Both lists fall; an item is in one of them only.
    out->resize(static_cast<size_t>(aEnd - a) + wide_.size());
    std::merge(a, aEnd, wide_.begin(), wide_.end(), out->begin(), [](int p, int q) { return p > q; });
}
