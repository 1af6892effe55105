// The grids of the first x, y and z axes: the dispatch by axis kind, the category and log
// routines, and the single lines in 2-D and 3-D.
#include "chart/layout/grids.h"

#include <algorithm>
#include <cmath>

#include "chart/layout/axes.h"
#include "chart/layout/axisconstruction.h"
#include "chart/layout/frame.h"
#include "chart/layout/seriesattrs.h"
#include "chart/layout/ticklayout.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "thing.h"

namespace {

// What differs between the x, y and z members of a family: the axis, its switches, its
// attribute sets and its slots.
struct GridDim {
    int dimension;  // 0 x, 1 y, 2 z
    uint32_t majorBit, minorBit;
    bool minorInState;  // the z minor switch lives in the second flag word
    Attr BgChart::*majorAttr;
    Attr BgChart::*minorAttr;
    int majorSlot, minorSlot;
};

const GridDim kX = {0,
                    CHART_MAJOR_H_GRIDS,
                    CHART_MINOR_H_GRIDS,
                    false,
                    &BgChart::majorXGridAttr,
                    &BgChart::minorXGridAttr,
                    CHPOS_MAJOR_X_GRID,
                    CHPOS_MINOR_X_GRID};
const GridDim kY = {1,
                    CHART_MAJOR_V_GRIDS,
                    CHART_MINOR_V_GRIDS,
                    false,
                    &BgChart::majorYGridAttr,
                    &BgChart::minorYGridAttr,
                    CHPOS_MAJOR_Y_GRID,
                    CHPOS_MINOR_Y_GRID};
const GridDim kZ = {2,
                    CHART_MAJOR_Z_GRIDS,
                    CHART2_MINOR_Z_GRIDS,
                    true,
                    &BgChart::majorZGridAttr,
                    &BgChart::minorZGridAttr,
                    CHPOS_MAJOR_Z_GRID,
                    CHPOS_MINOR_Z_GRID};

bool majorSwitch(const BgChart* c, const GridDim& g) {
    return c->flags & g.majorBit;
}
bool minorSwitch(const BgChart* c, const GridDim& g) {
    return (g.minorInState ? c->flags2 : c->flags) & g.minorBit;
}

// The tick counts as the tick layout bounds them: a count from a document or macro is never
// below 0 nor above the most ticks an axis is given.
int bounded(int n) {
    return std::clamp(n, 0, BG_MAX_TICKS);
}

thing* newGrid(GFX* gfx) {
    thing* t = makePrim(gfx, GROUP);
    if (t) t->flags |= CHARTPART | CHFRAME;
    return t;
}

// The lines of one axis's two grids as a routine makes them.
struct GridPair {
    GFX* gfx;
    BgChart* chart;
    const GridDim& dim;
    int vertical;
    thing* major;
    thing* minor;

    GridPair(GFX* g, BgChart* c, const GridDim& d)
        : gfx(g),
          chart(c),
          dim(d),
          vertical(d.dimension == 2 ? 0 : is_vert_axis(g, c, d.dimension)),
          major(newGrid(g)),
          minor(newGrid(g)) {}

    void line(bool isMajor, int p) {
        thing* group = isMajor ? major : minor;
        const Attr* attr = &(chart->*(isMajor ? dim.majorAttr : dim.minorAttr));
        if (dim.dimension == 2)
            create_z_grid(gfx, chart, group, p, attr);
        else
            create_grid(gfx, chart, group, vertical, p, attr);
    }
    void majorAt(double p) { line(true, grTrunc32(p)); }
    void minorAt(double p) { line(false, grTrunc32(p)); }

    // Minor slot first; a grid without lines leaves its slot empty.
    void store() {
        chStoreFrameSlot(gfx, chart, dim.minorSlot, tCleanupGroup(gfx, minor));
        chStoreFrameSlot(gfx, chart, dim.majorSlot, tCleanupGroup(gfx, major));
    }
};

void categoryGrids(GFX* gfx, BgChart* c, const GridDim& dim, int kind) {
    BgAxis* a = chAxisAt(c, dim.dimension, 0);
    if (!a) return;
    GridPair grid(gfx, c, dim);
    const bool depth = dim.dimension == 2, vertical = grid.vertical;
    // One interval at least on every axis: the 3-D step and the depth step divide by it.
    int n = bounded(a->nMajor);
    if (dim.dimension == 0 && kind == AXIS_STRING) --n;
    n = std::max(n, 1);
    // The minor intervals of all n together are held as well: two counts at their bounds would
    // ask for 10^10 lines.
    const int m = chMinorPerMajor(n, bounded(a->nMinor));
    const bool minorOn = minorSwitch(c, dim) && m != 0, majorOn = majorSwitch(c, dim) && a->nMajor != 0;
    const int32_t* b = c->bodyRect;
    const double D = c->bodyDepth;
    double s;
    if (depth)
        s = D / n;
    else if (c->threeD)
        s = (vertical ? static_cast<double>(b[3]) - b[1] + 1 : static_cast<double>(b[2]) - b[0] + 1) / n;
    else
        s = a->majorSpacing;
    const double ms = m != 0 ? s / m : 0.0;
    // Vertical axes and the depth run toward smaller coordinates, horizontal ones toward larger.
    const double sign = vertical || depth ? -1.0 : 1.0;
    auto P = [&](int i) {
        if (depth) return D - i * s;
        return vertical ? b[3] - a->firstTickOffset - i * s : b[0] + i * s;
    };
    const double E = depth ? 0.0 : vertical ? b[1] : b[2];
    auto skipped = [&](int i) { return ch_skip_tik(gfx, a, i) != 0; };
    // A vertical y axis draws its major lines a little lower than its ticks.
    const bool yVertical = dim.dimension == 1 && vertical;

    if (minorOn && majorOn) {
        for (int i = 0; i < n; ++i) {
            const bool skip = skipped(i);
            if (skip && !depth) continue;
            const int M = grTrunc32(yVertical ? P(i) + 2 : P(i));
            grid.line(true, M);
            if (skip) continue;  // the depth makes every major line, its minor lines keep the test
            for (int j = 1; j < m; ++j) grid.minorAt(M + sign * j * ms);
        }
        if (depth || !skipped(n)) grid.majorAt(E);
    } else if (minorOn && a->nMajor != 0) {
        const int k = chAxisKind(a);
        const bool valLog = k == AXIS_VALUE || k == AXIS_LOG;
        for (int i = 0; i < n; ++i) {
            if (skipped(i)) continue;
            for (int j = valLog ? 0 : 1; j < m; ++j) grid.minorAt(P(i) + sign * j * ms);
        }
        if (valLog) grid.minorAt(E);
    } else if (majorOn) {
        for (int i = 0; i <= n; ++i) {
            if (!depth && skipped(i)) continue;
            grid.majorAt(yVertical ? P(i) + 1 : P(i));
        }
    }
    grid.store();
}

void logGrids(GFX* gfx, BgChart* c, const GridDim& dim) {
    BgAxis* a = chAxisAt(c, dim.dimension, 0);
    if (!a) return;
    GridPair grid(gfx, c, dim);
    const bool depth = dim.dimension == 2, vertical = grid.vertical;
    // Ends fixed by the user at or below 0 have no logarithm: such an axis has no decades.
    const double lo = a->MIN_VALUE;
    if (!(lo > 0) || !(a->MAX_VALUE > 0) || !std::isfinite(lo) || !std::isfinite(a->MAX_VALUE)) {
        grid.store();
        return;
    }
    const int32_t* b = c->bodyRect;
    double len;
    if (depth)
        len = c->bodyDepth;
    else
        len = vertical ? static_cast<double>(b[3]) - b[1] + 1 : static_cast<double>(b[2]) - b[0] + 1;
    int n = 1;
    double L = len;
    extractLogAxisTikInfo(gfx, c, a, len, &n, &L);
    n = bounded(n);
    const double p10 = std::pow(10.0, std::floor(std::log10(lo)));
    const double mt = lo / p10;
    const double k0 = std::clamp(std::floor(mt), 1.0, 10.0);
    const double f = k0 == 1 ? 0.0 : std::log10(k0);
    // The decade start of the minimum, placed so that the minimum falls on the axis start.
    double O;
    if (depth)
        O = c->bodyDepth + L * f;
    else
        O = vertical ? b[3] + L * f : b[0] - L * f;
    // Every line but the origin's lies one unit nearer the origin than its exact place.
    auto place = [&](double t) { return vertical || depth ? O - t + 1 : O + t - 1; };
    const bool minorOn = minorSwitch(c, dim) && a->nMinor != 0, majorOn = majorSwitch(c, dim) && n != 0;

    if (minorOn && majorOn) {
        grid.majorAt(O);
        int ks = static_cast<int>(std::clamp(std::floor(mt), 2.0, 10.0));
        for (int d = 0; d < n; ++d) {
            for (int k = ks; k <= 9; ++k) grid.minorAt(place((d + std::log10(k)) * L));
            ks = 2;
            grid.majorAt(place((d + 1) * L));
        }
    } else if (minorOn) {
        int ks = static_cast<int>(k0);
        for (int d = 0; d < n; ++d) {
            for (int k = ks; k <= 9; ++k) grid.minorAt(place((d + std::log10(k)) * L));
            ks = 1;
        }
        grid.minorAt(place(n * L));
    } else if (majorOn) {
        grid.majorAt(O);
        for (int d = 1; d <= n; ++d) grid.majorAt(place(d * L));
    }
    grid.store();
}

// A new polyline of the points (projected in 3-D) with the grid's attributes, appended.
void addLine(GFX* gfx, BgChart* c, thing* group, Point3D* q, int npts, const Attr* attr) {
    Path* path;
    if (c->threeD) {
        path = chProjectedPath(gfx, c, q, npts);
    } else {
        path = chNewPagePath(gfx, npts);
        for (int i = 0; path && i < npts; ++i) path->pts[i] = GPoint{q[i].x, q[i].y};
    }
    thing* t = chFrameThing(gfx, POLY, path, attr);
    if (t) chAppendChild(gfx, group, t);
}

void runGridCall(GFX* gfx, BgChart* c, const BgGridCall& call) {
    if (call.routine) call.routine(gfx, c, call.kind);
    if (call.logRoutine) call.logRoutine(gfx, c);
}

}  // namespace

const std::array<BgGridRow, 8> bgGridDispatch = {{
    {{create_x_cat_grids, 0, nullptr}, {create_y_cat_grids, 0, nullptr}, {create_z_cat_grids, 0, nullptr}},
    {{create_x_val_grids, 1, nullptr}, {create_y_val_grids, 1, nullptr}, {create_z_val_grids, 1, nullptr}},
    {{nullptr, 0, create_x_log_grids}, {nullptr, 0, create_y_log_grids}, {nullptr, 0, create_z_log_grids}},
    {{create_x_hst_grids, 3, nullptr}, {create_y_hst_grids, 3, nullptr}, {nullptr, 0, nullptr}},
    {{create_x_str_grids, 4, nullptr}, {create_y_str_grids, 4, nullptr}, {create_z_str_grids, 4, nullptr}},
    {{create_x_val_grids, 1, nullptr}, {create_y_val_grids, 1, nullptr}, {create_z_val_grids, 1, nullptr}},
    {{create_x_cat_grids, 1, nullptr}, {create_y_val_grids, 1, nullptr}, {create_z_val_grids, 1, nullptr}},
    {{nullptr, 0, nullptr}, {nullptr, 0, nullptr}, {nullptr, 0, nullptr}},
}};

void createFrameGrids(GFX* gfx, BgChart* chart) {
    if (!gfx || !chart) return;
    if (chart->nXAxes > 0 && chart->nYAxes > 0) {
        BgAxis* x = chAxisAt(chart, 0, 0);
        BgAxis* y = chAxisAt(chart, 1, 0);
        if (x) runGridCall(gfx, chart, bgGridDispatch[chAxisKind(x)].x);
        if (y) runGridCall(gfx, chart, bgGridDispatch[chAxisKind(y)].y);
    }
    if (chart->threeD && chart->nZAxes >= 1) {
        BgAxis* z = chAxisAt(chart, 2, 0);
        if (z) runGridCall(gfx, chart, bgGridDispatch[chAxisKind(z)].z);
    }
}

void create_x_cat_grids(GFX* gfx, BgChart* chart, int kind) {
    categoryGrids(gfx, chart, kX, kind);
}
void create_y_cat_grids(GFX* gfx, BgChart* chart, int kind) {
    categoryGrids(gfx, chart, kY, kind);
}
void create_z_cat_grids(GFX* gfx, BgChart* chart, int kind) {
    categoryGrids(gfx, chart, kZ, kind);
}

void create_x_val_grids(GFX* gfx, BgChart* chart, int kind) {
    create_x_cat_grids(gfx, chart, kind);
}
void create_x_hst_grids(GFX* gfx, BgChart* chart, int kind) {
    create_x_cat_grids(gfx, chart, kind);
}
void create_x_str_grids(GFX* gfx, BgChart* chart, int kind) {
    create_x_cat_grids(gfx, chart, kind);
}
void create_y_val_grids(GFX* gfx, BgChart* chart, int kind) {
    create_y_cat_grids(gfx, chart, kind);
}
void create_y_hst_grids(GFX* gfx, BgChart* chart, int kind) {
    create_y_cat_grids(gfx, chart, kind);
}
void create_y_str_grids(GFX* gfx, BgChart* chart, int kind) {
    create_y_cat_grids(gfx, chart, kind);
}
void create_z_val_grids(GFX* gfx, BgChart* chart, int kind) {
    create_z_cat_grids(gfx, chart, kind);
}
void create_z_str_grids(GFX* gfx, BgChart* chart, int kind) {
    create_z_cat_grids(gfx, chart, kind);
}

void create_x_log_grids(GFX* gfx, BgChart* chart) {
    logGrids(gfx, chart, kX);
}
void create_y_log_grids(GFX* gfx, BgChart* chart) {
    logGrids(gfx, chart, kY);
}
void create_z_log_grids(GFX* gfx, BgChart* chart) {
    logGrids(gfx, chart, kZ);
}

void create_grid(GFX* gfx, BgChart* c, thing* group, int vertical, int p, const Attr* attr) {
    const int32_t* b = c->bodyRect;
    const int32_t D = c->bodyDepth;
    if (vertical ? (p < b[1] || p > b[3]) : (p < b[0] || p > b[2])) return;
    Point3D q[3] = {};
    int n;
    if (!c->threeD) {
        n = 2;
        if (vertical) {
            q[0] = Point3D{b[0], p, 0, 0};
            q[1] = Point3D{b[2], p, 0, 0};
        } else {
            q[0] = Point3D{p, b[1], 0, 0};
            q[1] = Point3D{p, b[3], 0, 0};
        }
    } else if (vertical) {
        // Along the back wall, then forward on the side wall of the view.
        n = 3;
        const bool left = ch_left_view(gfx, c);
        const int32_t near = left ? b[0] : b[2], side = left ? b[2] : b[0];
        q[0] = Point3D{near, p, D, 0};
        q[1] = Point3D{side, p, D, 0};
        q[2] = Point3D{side, p, 0, 0};
    } else if (ch_top_view(gfx, c)) {
        // Down the back wall, then forward across the floor.
        n = 3;
        q[0] = Point3D{p, b[1], D, 0};
        q[1] = Point3D{p, b[3], D, 0};
        q[2] = Point3D{p, b[3], 0, 0};
    } else {
        // Seen from below there is no floor: the line stays on the back wall.
        n = 2;
        q[0] = Point3D{p, b[3], D, 0};
        q[1] = Point3D{p, b[1], D, 0};
    }
    addLine(gfx, c, group, q, n, attr);
}

void create_z_grid(GFX* gfx, BgChart* c, thing* group, int p, const Attr* attr) {
    if (!c->threeD || p < 0 || p > c->bodyDepth) return;
    const int32_t* b = c->bodyRect;
    const bool left = ch_left_view(gfx, c);
    Point3D q[3] = {};
    int n;
    if (ch_top_view(gfx, c)) {
        // Across the floor, then up the side wall.
        n = 3;
        const int32_t near = left ? b[0] : b[2], side = left ? b[2] : b[0];
        q[0] = Point3D{near, b[3], p, 0};
        q[1] = Point3D{side, b[3], p, 0};
        q[2] = Point3D{side, b[1], p, 0};
    } else {
        n = 2;
        const int32_t side = left ? b[2] : b[0];
        q[0] = Point3D{side, b[3], p, 0};
        q[1] = Point3D{side, b[1], p, 0};
    }
    addLine(gfx, c, group, q, n, attr);
}
