// The 3-D pie: each slice's wedge tilted by the elevation and turned by the rotation about the
// pie's centre as its top face, and the stretches of its outline that face the viewer drawn
// down the projected depth as side faces, all in one group ordered from the rims that face the
// viewer least to those that face it most.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/pies.h"
#include "chart/series/primitives.h"
#include "chart/series/series3d.h"
#include "core/extents.h"
#include "core/extrude.h"
#include "core/memory.h"
#include "core/shapes.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A growing array in the task's memory, freed with its holder on every way out.
template <class T>
class TaskArray {
public:
    explicit TaskArray(GFX* gfx) : gfx_(gfx) {}
    ~TaskArray() { gfree(gfx_, data_); }
    TaskArray(const TaskArray&) = delete;
    TaskArray& operator=(const TaskArray&) = delete;

    // By value: v may be an element of this array, which growing moves.
    bool push(T v) {
        if (n_ == cap_) {
            if (cap_ > INT_MAX / 2) return false;
            const int cap = cap_ ? cap_ * 2 : 32;
            auto* d = static_cast<T*>(regloc(gfx_, data_, sizeof(T) * static_cast<size_t>(cap)));
            if (!d) return false;
            data_ = d;
            cap_ = cap;
        }
        data_[n_++] = v;
        return true;
    }
    void clear() { n_ = 0; }
    int size() const { return n_; }
    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }

private:
    GFX* gfx_;
    T* data_ = nullptr;
    int n_ = 0, cap_ = 0;
};

struct OutlinePoint {
    GPoint p;
    int straight;  // 1 when the point ends a straight segment
};

// A stretch of a slice's outline: points[first .. first + count - 1] of the shared pool.
struct Run {
    int series;  // 1-based
    int facing;
    int straightStart;
    double least, greatest;
    int first, count;
};

// A list of runs: order[first .. first + count - 1] are run numbers.
struct RunList {
    int first, count;
};

// The tilt by the elevation and the turn by the rotation, about the origin.
struct View {
    double se, ce, sr, cr;
    GPoint turn(int64_t x, int64_t y) const {
        const double z = 0.0;
        const int yt = grTrunc32(y * ce + z * se);
        const int zt = grTrunc32(-y * se + z * ce);
        const int xt = grTrunc32(x * cr - zt * sr);
        return GPoint{xt, yt};
    }
};

bool straightSegment(const GPoint* pts, const GPoint* ctl, int k) {
    const GPoint &a = pts[2 * k], &b = pts[2 * k + 1], &c1 = ctl[2 * k], &c2 = ctl[2 * k + 1];
    return c1.x == a.x && c1.y == a.y && c2.x == b.x && c2.y == b.y;
}

// The wedge of the slice as a chain of points: straight segments by their ends, curved ones
// sampled 25 times.
bool buildOutline(GFX* gfx, const BgPieLayout& l, const BgPieSlice& s, TaskArray<OutlinePoint>& out) {
    out.clear();
    const int x0 = grClamp32(int64_t{l.x0} + s.dx), x1 = grClamp32(int64_t{l.x1} + s.dx);
    const int y0 = grClamp32(int64_t{l.y0} + s.dy), y1 = grClamp32(int64_t{l.y1} + s.dy);
    const GPoint square[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    // The arc maker reads angles from 0 on: a pie started before 12 o'clock keeps its span.
    int start = s.a0 % 3600;
    if (start < 0) start += 3600;
    const int end = grClamp32(int64_t{start} + (int64_t{s.a1} - s.a0));
    GPoint pts[ELL_PATH_ROOM + 2], ctl[ELL_PATH_ROOM + 2];
    Path arc{0, 0, pts, ctl};
    ellToPath(gfx, square, start, end, 1, &arc);
    if (arc.npts < 2) return true;
    if (!out.push({pts[0], 0})) return false;
    for (int k = 0; k < arc.npts / 2; ++k) {
        if (straightSegment(pts, ctl, k)) {
            if (!out.push({pts[2 * k + 1], 1})) return false;
            continue;
        }
        const GPoint bez[4] = {pts[2 * k], ctl[2 * k], ctl[2 * k + 1], pts[2 * k + 1]};
        GPoint curve[26];
        bezierToCurve(gfx, bez, curve);
        for (int i = 1; i <= 25; ++i)
            if (!out.push({curve[i], 0})) return false;
    }
    return true;
}

thing* polygon(GFX* gfx, int n, uint32_t flags, const Attr* attr) {
    thing* t = makePrim(gfx, POLY);
    if (!t) return nullptr;
    t->flags |= flags;
    if (attr) t->attr = *attr;
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(n > 0 ? n : 1)));
    if (p && pts) {
        *p = Path{n, 0, pts, nullptr};
        t->paths = p;
        t->npaths = 1;
    } else {
        gfree(gfx, p);
        gfree(gfx, pts);
    }
    return t;
}

// Cuts the slice's outline where its side turns toward or away from the viewer, and before
// every straight point; neighbouring runs share their boundary point, each run keeping its own
// copy of it in the pool.
bool cutRuns(GFX* gfx, const TaskArray<OutlinePoint>& o, GPoint depth, int series, TaskArray<GPoint>& pool,
             TaskArray<Run>& runs) {
    const int n = o.size();
    if (n < 2) return true;
    Run run{series, 0, o[1].straight, 0.0, 0.0, 0, 0};
    int start = 0;  // the run's first outline point
    bool visible = false;
    double lastNonZero = 0.0;
    auto close = [&](int last) {
        run.facing = visible && lastNonZero < 0.0;
        run.first = pool.size();
        run.count = last - start + 1;
        for (int i = start; i <= last; ++i)
            if (!pool.push(o[i].p)) return false;
        return runs.push(run);
    };
    for (int k = 1; k < n; ++k) {
        const double v = getInflectionVal(gfx, o[k].p, o[k - 1].p, depth);
        if (k == 1) {
            run.least = run.greatest = v;
            visible = v != 0.0;
        } else {
            const bool turns = visible && ((lastNonZero < 0.0 && v > 0.0) || (lastNonZero > 0.0 && v < 0.0));
            if (o[k].straight || turns) {
                if (!close(k - 1)) return false;
                start = k - 1;
                run.straightStart = o[k].straight;
                run.least = run.greatest = v;
            }
            if (!visible && v != 0.0) visible = true;
        }
        run.least = std::min(run.least, v);
        run.greatest = std::max(run.greatest, v);
        if (v != 0.0) lastNonZero = v;
    }
    return close(n - 1);
}

// The side face of a run of n points: the points, then the same back again moved by the depth,
// then the first once more.
thing* sideFace(GFX* gfx, BgChart* chart, const Run& r, const TaskArray<GPoint>& pool, GPoint depth,
                int child) {
    const BgGroup* g = &chart->groups[r.series - 1];
    const int n = r.count;
    thing* t = polygon(gfx, 2 * n + 1, CHARTPART | CHDATAGROUP, &g->dataAttr);
    if (!t) return nullptr;
    if (t->paths) {
        GPoint* p = t->paths[0].pts;
        for (int i = 0; i < n; ++i) {
            const GPoint& q = pool[r.first + i];
            const GPoint& b = pool[r.first + n - 1 - i];
            p[i] = q;
            p[n + i] = GPoint{grClamp32(int64_t{b.x} + depth.x), grClamp32(int64_t{b.y} + depth.y)};
        }
        p[2 * n] = pool[r.first];
    }
    ch_create_3d_shades(gfx, chart, r.series - 1, child, t);
    t->assoc = r.series;
    calcExtents(gfx, t);
    return t;
}

// The label of slice s, its anchor half the diameter (and the label offsets) out from the
// slice's centre along its middle angle, turned with the view.
thing* sliceLabel(GFX* gfx, BgChart* chart, BgGroup* g, const BgPieLayout& l, const BgPieSlice& s,
                  const View& view) {
    BgDatum* p = &g->DATA[0];
    const int rx = grTrunc32(l.D / 2.0 + get_x_dat_lab_offset(gfx, g, p));
    const int ry = grTrunc32(l.D / 2.0 + get_y_dat_lab_offset(gfx, g, p));
    const GPoint a =
        view.turn(grTrunc32(s.dx + rx * std::cos(s.phi)), grTrunc32(s.dy - ry * std::sin(s.phi)));
    const int lx = grClamp32(int64_t{a.x} + l.cx), ly = grClamp32(int64_t{a.y} + l.cy);
    thing* label = create_bg_lab(gfx, lx, ly, l.sum, p, g, chart);
    chPlacePieLabel(gfx, label, g, lx, ly, s.phi);
    return label;
}

// The first and last runs of the largest slice's list, the two ends of its rim, move to a list
// of their own; false when the arrays cannot grow.
bool orderLargestEndsApart(int largest, const TaskArray<Run>& runs, TaskArray<RunList>& lists,
                           TaskArray<int>& order) {
    for (int k = 0; k < lists.size(); ++k) {
        RunList& own = lists[k];
        if (own.count < 1 || runs[order[own.first]].series != largest) continue;
        const RunList extra{order.size(), own.count >= 2 ? 2 : 1};
        if (!order.push(order[own.first])) return false;
        if (own.count >= 2 && !order.push(order[own.first + own.count - 1])) return false;
        lists[k] = RunList{own.first + 1, std::max(0, own.count - 2)};
        if (!lists.push(extra)) return false;
        break;
    }
    return true;
}

}  // namespace

void chSortPieLists(double* keys, int* order, int n) {
    // Swapping the greater key in leaves every key between the two places no greater than the
    // new one, so the scan goes on from the swapped place: the same swaps as rescanning.
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k)
            if (keys[k] > keys[j]) {
                std::swap(keys[j], keys[k]);
                std::swap(order[j], order[k]);
            }
}

void create3DPercentData(GFX* gfx, BgChart* chart) {
    BgPieLayout l;
    if (!chPieLayout(gfx, chart, &l)) return;
    if (2.0 * l.maxAbs < l.sum) l.largest = 0;
    const double e = std::clamp(chart->pitch, -90, 90) * 2.0 * kPi / 360.0;
    const double r = std::clamp(chart->yaw, -90, 90) * 2.0 * kPi / 360.0;
    const View view{std::sin(e), std::cos(e), std::sin(r), std::cos(r)};
    // The depth vector: (0, 0, L) tilted and turned; half the diameter at 100 %.
    const int L = grTrunc32(static_cast<double>(l.D) * std::clamp(chart->depthPercent, 0, 100) / 200.0);
    const int vy = grTrunc32(L * view.se);
    const int vz = grTrunc32(L * view.ce);
    const GPoint depth{grTrunc32(-vz * view.sr), vy};
    const int64_t mx = (int64_t{l.x0} + l.x1) / 2, my = (int64_t{l.y0} + l.y1) / 2;

    TaskArray<OutlinePoint> outline(gfx);
    TaskArray<GPoint> pool(gfx);
    TaskArray<Run> runs(gfx);
    TaskArray<RunList> lists(gfx);
    TaskArray<int> order(gfx);
    int current = chart->pieStart % 3600;
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup* g = &chart->groups[i];
        if (!chIsPieSlice(chart, g)) continue;
        const BgPieSlice s = chPieSliceAt(chart, l, i, current);
        if (!buildOutline(gfx, l, s, outline)) return;
        for (int k = 0; k < outline.size(); ++k) {
            const GPoint t = view.turn(outline[k].p.x - mx, outline[k].p.y - my);
            outline[k].p = GPoint{grClamp32(t.x + mx), grClamp32(t.y + my)};
        }
        const int firstRun = runs.size();
        if (!cutRuns(gfx, outline, depth, i + 1, pool, runs)) return;
        if (!lists.push({order.size(), runs.size() - firstRun})) return;
        for (int k = firstRun; k < runs.size(); ++k)
            if (!order.push(k)) return;

        thing* top = nullptr;
        if (outline.size() > 0 && (top = polygon(gfx, outline.size(), CHARTPART, &g->dataAttr))) {
            for (int k = 0; top->paths && k < outline.size(); ++k) top->paths[0].pts[k] = outline[k].p;
            calcExtents(gfx, top);
        }
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, i, top);

        chStoreSlot(gfx, chart, CHPOS_DATALAB, i, sliceLabel(gfx, chart, g, l, s, view));
        g->flags |= GROUP_PASS_MARK;
        current = s.a1;
    }

    // The largest slice's first and last runs, the two ends of its rim, are ordered apart.
    if (l.largest && !orderLargestEndsApart(l.largest, runs, lists, order)) return;

    // Each list's key: the least facing value of its runs that start on the arc, at most 0.
    TaskArray<double> keys(gfx);
    TaskArray<int> sorted(gfx);
    for (int k = 0; k < lists.size(); ++k) {
        double b = 0.0;
        for (int j = 0; j < lists[k].count; ++j) {
            const Run& run = runs[order[lists[k].first + j]];
            if (!run.straightStart) b = std::min(b, run.least);
        }
        if (!keys.push(b) || !sorted.push(k)) return;
    }
    if (lists.size() > 0) chSortPieLists(&keys[0], &sorted[0], lists.size());

    thing* side = makePrim(gfx, GROUP);
    if (!side) return;
    side->flags |= CHARTPART | CHDATAGROUP;
    side->attr = chart->defaultAttr;
    int total = 0;
    for (int k = 0; k < lists.size(); ++k) total += lists[k].count;
    auto* d = tData<GroupData>(side);
    if (d && total > 0) {
        d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(total)));
        for (int k = 0; d->items && k < lists.size(); ++k) {
            const RunList& list = lists[sorted[k]];
            for (int j = 0; j < list.count; ++j) {
                const Run& run = runs[order[list.first + j]];
                const int child = d->nitems;
                d->items[d->nitems++] = run.facing ? sideFace(gfx, chart, run, pool, depth, child) : nullptr;
            }
        }
    }
    calcExtents(gfx, side);
    chStoreSlot(gfx, chart, CHPOS_3D_DATA, chart->nGroups - 1, side);
}
