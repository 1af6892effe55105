// Arrowheads.
#include "core/arrows.h"

#include <algorithm>

#include "core/shapes.h"
#include "core/things.h"

int pythag(GFX*, int x, int y) {
    if (x == 0 && y == 0) return 0;
    // The sum is formed in 64 bits: inside the page it can pass 2^31. Below that the seed and
    // the steps are those of the 32-bit form, so small arguments give the same results.
    const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(x) * x) +
                       static_cast<uint64_t>(static_cast<int64_t>(y) * y);
    int k = 0;  // leading bit pairs of n that are both zero, counted over 64 bits
    while (k < 32 && ((n >> (62 - 2 * k)) & 3u) == 0) ++k;
    uint64_t g = uint64_t{1} << (32 - k);
    for (int i = 0; i < 3; ++i) g = (g + n / g) >> 1;
    // Sums beyond the 32-bit range get as many more steps as it takes to settle, so a
    // direction across the whole page keeps its length.
    if (n > static_cast<uint64_t>(INT32_MAX)) {
        for (uint64_t next = (g + n / g) >> 1; next < g; next = (g + n / g) >> 1) g = next;
    }
    return g > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(g);
}

int gsetArrowSize(GFX*, int width) {
    const double w = width < 2 ? width : static_cast<double>(width) - 1;
    const int64_t s = grTrunc32(w * 75 / 1000);
    if (s <= 0) return 180;
    return grClamp32(28 * s + 180);
}

namespace {

// In double: points from a document may lie anywhere in the 32-bit range, where the square of
// a difference passes even 64 bits; below that the value is exact.
double dist2(int64_t tx, int64_t ty, const GPoint& c) {
    const double dx = static_cast<double>(tx - c.x), dy = static_cast<double>(ty - c.y);
    return dx * dx + dy * dy;
}

// A base point closer to the tip than about 70.7 units gives no usable direction.
constexpr int64_t kMinDist2 = 5000;

int fillInfo(GFX* gfx, int kind, const GPoint& tip, const GPoint& base, ArrowInfo* info) {
    info->tipX = tip.x;
    info->tipY = tip.y;
    info->dirX = grClamp32(static_cast<int64_t>(tip.x) - base.x);
    info->dirY = grClamp32(static_cast<int64_t>(tip.y) - base.y);
    info->length = pythag(gfx, info->dirX, info->dirY);
    return kind;
}

}  // namespace

int gCalcArrow1(GFX* gfx, const Path* path, const Attr* attr, ArrowInfo* info) {
    if (!attr || attr->firstSymbol == 0 || !path || !path->pts || path->npts < 1) return 0;
    const GPoint tip = path->pts[0];
    const bool hasCtl = path->nctl > 0 && path->ctl;
    GPoint cand;
    int idx = 1;
    if (hasCtl) {
        cand = path->ctl[0];
        if (dist2(tip.x, tip.y, cand) > kMinDist2) return fillInfo(gfx, attr->firstSymbol, tip, cand, info);
    }
    for (; idx <= path->npts - 1; ++idx) {
        cand = path->pts[idx];
        if (dist2(tip.x, tip.y, cand) > kMinDist2) return fillInfo(gfx, attr->firstSymbol, tip, cand, info);
    }
    return 0;
}

int gCalcArrow2(GFX* gfx, const Path* path, const Attr* attr, ArrowInfo* info) {
    if (!attr || attr->finalSymbol == 0 || !path || !path->pts || path->npts < 1) return 0;
    const int n = path->npts;
    const GPoint tip = path->pts[n - 1];
    const bool hasCtl = path->nctl > 0 && path->ctl;
    GPoint cand;
    if (hasCtl) {
        cand = path->ctl[path->nctl - 1];
        if (dist2(tip.x, tip.y, cand) > kMinDist2) return fillInfo(gfx, attr->finalSymbol, tip, cand, info);
    }
    for (int idx = n - 2; idx >= 0; --idx) {
        cand = path->pts[idx];
        if (dist2(tip.x, tip.y, cand) > kMinDist2) return fillInfo(gfx, attr->finalSymbol, tip, cand, info);
    }
    return 0;
}

namespace {

GPoint pt(int64_t x, int64_t y) {
    return GPoint{grClamp32(x), grClamp32(y)};
}

// Arithmetic shift right by 2, rounding toward minus infinity.
int64_t sar2(int64_t v) {
    return v >> 2;
}

}  // namespace

void gCreateArrowPath(GFX* gfx, const ArrowInfo* info, int w, int h, int e, Path* outline, Path* bar) {
    outline->npts = outline->nctl = 0;
    bar->npts = bar->nctl = 0;
    if (info->length <= 0) return;
    // 64-bit throughout: the line width of a document is not trusted to keep w * dir small.
    const int64_t a = static_cast<int64_t>(w) * info->dirX / info->length;
    const int64_t b = static_cast<int64_t>(h) * info->dirY / info->length;
    const int64_t tx = info->tipX, ty = info->tipY;
    const int64_t bx = tx - a, by = ty - b;
    const GPoint tip = pt(tx, ty);
    GPoint* o = outline->pts;
    switch (e) {
        case 0:
        case 2:
        case 4:
        case 5: {
            const int64_t a1 = a * 8 / 32, b1 = b * 8 / 32;
            const GPoint L = pt(bx - b1, by + a1), R = pt(bx + b1, by - a1);
            o[0] = L, o[1] = tip, o[2] = R, o[3] = L;
            outline->npts = 4;
            if (e == 4 || e == 5) {
                bar->pts[0] = pt(tx - b1, ty + a1);
                bar->pts[1] = pt(tx + b1, ty - a1);
                bar->npts = 2;
            }
            break;
        }
        case 1:
        case 3:
        case 6:
        case 7: {
            const int64_t a1 = a * 10 / 32, b1 = b * 10 / 32;
            const GPoint L = pt(bx - b1, by + a1), R = pt(bx + b1, by - a1);
            const GPoint N = pt(bx + sar2(3 * a1), by + sar2(3 * b1));
            o[0] = L, o[1] = tip, o[2] = R, o[3] = N, o[4] = L;
            outline->npts = 5;
            if (e == 6 || e == 7) {
                bar->pts[0] = pt(tx - b1, ty + a1);
                bar->pts[1] = pt(tx + b1, ty - a1);
                bar->npts = 2;
            }
            break;
        }
        case 8:
        case 9: {
            const int64_t a1 = a * 8 / 32, b1 = b * 8 / 32;
            const int64_t p1x = bx - b1 + sar2(3 * a1), p1y = by + a1 + sar2(3 * b1);
            const int64_t p2x = bx + b1 + sar2(3 * a1), p2y = by - a1 + sar2(3 * b1);
            const GPoint B = pt(bx, by);
            o[0] = B;
            o[1] = pt(p1x, p1y);
            o[2] = pt(p1x + a, p1y + b);
            o[3] = tip;
            o[4] = pt(p2x + a, p2y + b);
            o[5] = pt(p2x, p2y);
            o[6] = B;
            outline->npts = 7;
            break;
        }
        case 10:
        case 11: {
            const int64_t a2 = a / 2, b2 = b / 2;
            const double mx = static_cast<double>(bx + a2), my = static_cast<double>(by + b2);
            const double U = a2 * 1.4, V = b2 * 1.4;
            GPoint c[5];
            c[0] = GPoint{grTrunc32(mx - U), grTrunc32(my - V)};
            c[1] = GPoint{grTrunc32(mx + V), grTrunc32(my - U)};
            c[2] = GPoint{grTrunc32(mx + U), grTrunc32(my + V)};
            c[3] = GPoint{grTrunc32(mx - V), grTrunc32(my + U)};
            c[4] = c[0];
            ellToPath(gfx, c, 0, 3600, 0, outline);
            break;
        }
        default:
            break;
    }
}

int gGetArrowSize(GFX* gfx, const thing* t, GRect* start, GRect* end) {
    if (!t || t->npaths < 1 || !t->paths) return 0;
    const Path* first = &t->paths[0];
    const Path* ends = first;
    if (t->clip && t->clip->npaths > 0 && t->clip->paths && t->clip->paths[0].npts > 0 &&
        t->clip->paths[0].pts)
        ends = &t->clip->paths[0];
    if (!ends->pts || ends->npts < 1) return 0;
    const GPoint f = ends->pts[0], l = ends->pts[ends->npts - 1];
    *start = GRect{f.x, f.y, f.x, f.y};
    *end = GRect{l.x, l.y, l.x, l.y};
    const int width = t->attr.lineWeight <= 0 ? 1 : t->attr.lineWeight;
    const int size = gsetArrowSize(gfx, width);
    auto take = [start](const Path& p) {
        for (int i = 0; i < p.npts; ++i) {
            start->x0 = std::min(start->x0, p.pts[i].x);
            start->y0 = std::min(start->y0, p.pts[i].y);
            start->x1 = std::max(start->x1, p.pts[i].x);
            start->y1 = std::max(start->y1, p.pts[i].y);
        }
    };
    for (int which = 1; which <= 2; ++which) {
        ArrowInfo info;
        const int kind =
            which == 1 ? gCalcArrow1(gfx, first, &t->attr, &info) : gCalcArrow2(gfx, first, &t->attr, &info);
        if (!kind) continue;
        GPoint opts[ARROW_PATH_ROOM], octl[ARROW_PATH_ROOM], bpts[ARROW_PATH_ROOM], bctl[ARROW_PATH_ROOM];
        Path outline{0, 0, opts, octl}, bar{0, 0, bpts, bctl};
        // A symbol word below 1 names no arrowhead (and the lowest one has no predecessor).
        gCreateArrowPath(gfx, &info, size, size, kind > 0 ? kind - 1 : -1, &outline, &bar);
        take(outline);
        take(bar);
    }
    return 1;
}
