// The 3-D series primitives: depth slabs, drawing order for the view, face shading, projected
// faces, and the faces of 3-D bars and strata slabs.
#include "chart/series/series3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "core/colormaps.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "kv/drawing.h"
#include "kv/tasks.h"
#include "kv/texts.h"

namespace {

GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

// Appends into the room the caller gave the child array, growing it only when it is full, so
// that a caller filling the rest of its array by index keeps its room.
int append(GFX* gfx, thing* group, thing* child) {
    GroupData* d = groupOf(group);
    if (d && d->items && d->nitems >= 0 &&
        KvSizeOfThisMemory(d->items) >= sizeof(thing*) * (static_cast<size_t>(d->nitems) + 1)) {
        d->items[d->nitems++] = child;
        return d->nitems;
    }
    return chAppendChild(gfx, group, child);
}

// Replaces the group's children by order[0 .. n - 1] of the old array, in a new array of
// exactly n entries.
template <class Place>
void permute(GFX* gfx, GroupData* d, int n, Place placeOf) {
    auto* items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(d->nitems)));
    if (!items) return;
    for (int i = 0; i < d->nitems; ++i) items[i < n ? placeOf(i) : i] = d->items[i];
    gfree(gfx, d->items);
    d->items = items;
}

// Black of the document map, remembered while the map keeps it where it was found: one search
// per build, not one per face. Matched by inks, since the names are stored translated.
struct BlackCache {
    GFX* gfx = nullptr;
    int index = -1;
};
BlackCache g_black;

bool isBlack(const CmapEntry* e) {
    return e && !e->transparent && e->value == 0 && e->cyan == 0 && e->magenta == 0 && e->yellow == 0 &&
           e->black == 255;
}

int blackIndex(GFX* gfx) {
    if (g_black.gfx == gfx && isBlack(geCmapEntryAt(gfx, 0, g_black.index))) return g_black.index;
    int index = -1;
    // Shading is part of building the drawing, not an edit of the user's: no undo step and no
    // refresh of the ribbon and dialogs when black has to be added.
    if (!geCheckForColorMatch(gfx, 0, nullptr, 0, 0, 0, 0, 0, 255, &index))
        index = loadCmapEntry(gfx, 0, XLT("Black"), 0, 0, 0, 0, 0, 255);
    g_black = {gfx, index};
    return index;
}

// The child at `child` of the group in slot `slot` of the previous drawing, or null.
thing* previousFace(GFX* gfx, BgChart* chart, int kind, int index, int child) {
    GroupData* top = groupOf(chart->previousThing);
    if (!top || !top->items) return nullptr;
    const int slot = ch_old_pos(gfx, chart, kind, index);
    if (slot < 0 || slot >= top->nitems) return nullptr;
    GroupData* g = groupOf(top->items[slot]);
    if (!g || !g->items || child < 0 || child >= g->nitems) return nullptr;
    return g->items[child];
}

void shade(GFX* gfx, thing* face) {
    if (face) ch_set_3d_shades(gfx, &face->attr, 500, face->attr.fillFg, face->attr.fillBg);
}

// A polygon chart part of one path of n points with a copy of attr.
thing* newFace(GFX* gfx, int n, const Attr* attr) {
    thing* t = makePrim(gfx, POLY);
    if (!t) return nullptr;
    t->flags |= CHARTPART;
    if (attr) t->attr = *attr;
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    if (!p) return t;
    std::memset(p, 0, sizeof *p);
    p->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(n > 0 ? n : 1)));
    p->npts = p->pts && n > 0 ? n : 0;
    t->paths = p;
    t->npaths = 1;
    return t;
}

// A face of the 3-D outline: rotated in place (unless the right-angle view does the work),
// projected, measured.
thing* projectedFace(GFX* gfx, BgChart* chart, Path3D* path, const Attr* attr) {
    thing* t = newFace(gfx, path->npts, attr);
    if (!t) return nullptr;
    if (!chart->rightAngles) bg_rotate_points(gfx, chart, path);
    if (t->paths && t->paths->npts > 0) bg_project_points(gfx, chart, path, t->paths);
    calcExtents(gfx, t);
    return t;
}

// A face of four corners closed by the first, from a copy: the caller's corners stay.
thing* quadFace(GFX* gfx, BgChart* chart, const Point3D (&q)[4], const Attr* attr) {
    Point3D pts[5] = {q[0], q[1], q[2], q[3], q[0]};
    Path3D path{5, 0, pts, nullptr};
    return projectedFace(gfx, chart, &path, attr);
}

// The three visible faces of a bar box: front, cap (across the bar's length) and long side.
struct BarFaces {
    Point3D front[4], cap[4], side[4];
};

BarFaces barFaces(GFX* gfx, BgChart* chart, const Point3D (&bar)[2]) {
    const int xlo = std::min(bar[0].x, bar[1].x), xhi = std::max(bar[0].x, bar[1].x);
    const int ylo = std::min(bar[0].y, bar[1].y), yhi = std::max(bar[0].y, bar[1].y);
    const int zlo = std::min(bar[0].z, bar[1].z), zhi = std::max(bar[0].z, bar[1].z);
    const int Y = ch_top_view(gfx, chart) ? ylo : yhi;
    const int X = ch_left_view(gfx, chart) ? xlo : xhi;
    BarFaces f{{{xlo, ylo, zlo, 0}, {xhi, ylo, zlo, 0}, {xhi, yhi, zlo, 0}, {xlo, yhi, zlo, 0}}, {}, {}};
    const Point3D across[4] = {{xlo, Y, zlo, 0}, {xhi, Y, zlo, 0}, {xhi, Y, zhi, 0}, {xlo, Y, zhi, 0}};
    const Point3D upright[4] = {{X, ylo, zlo, 0}, {X, yhi, zlo, 0}, {X, yhi, zhi, 0}, {X, ylo, zhi, 0}};
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    std::copy(horizontal ? upright : across, (horizontal ? upright : across) + 4, f.cap);
    std::copy(horizontal ? across : upright, (horizontal ? across : upright) + 4, f.side);
    return f;
}

}  // namespace

void reorder_for_3D(GFX* gfx, BgChart* chart, thing* group, int force) {
    GroupData* d = groupOf(group);
    if (!chart || !chart->threeD || !d || d->nitems < 1 || !d->items) return;
    if (!ch_left_view(gfx, chart) && !force) return;
    const int n = d->nitems;
    permute(gfx, d, n, [n](int i) { return n - 1 - i; });
}

void reorder_stack_for_3D(GFX* gfx, BgChart* chart, thing* group, int nBlocks, int blockSize) {
    GroupData* d = groupOf(group);
    if (!chart || !chart->threeD || !ch_left_view(gfx, chart) || !d || d->nitems < 1 || !d->items) return;
    if (nBlocks < 1 || blockSize < 1 || int64_t{nBlocks} * blockSize > d->nitems) return;
    permute(gfx, d, nBlocks * blockSize, [nBlocks, blockSize](int i) {
        return blockSize * (nBlocks - 1 - i / blockSize) + i % blockSize;
    });
}

void get_z_info(GFX* gfx, BgChart* chart, int row, int* front, int* back) {
    if (!chart) return;
    const int rows = std::max(1, z_cat_group_count(gfx, chart));  // no row would divide by zero
    const double D = static_cast<double>(chart->bodyDepth) / rows;
    const double g = chart->nZAxes > 0 && chart->zAxes ? chart->zAxes[0].BAR_MARGIN : 25.0;
    const double off = 2.0 * g + 100.0 != 0.0 ? D * g / (2.0 * g + 100.0) : 0.0;
    if (front) *front = grTrunc32(row * D + off);
    if (back) *back = grTrunc32(row * D + D - off);
}

void ch_set_3d_shades(GFX* gfx, Attr* attr, int fill, int foreground, int) {
    if (!attr) return;
    if (OrnbColorState() == 1) fill = 375;
    attr->fillIndex = fill;
    attr->fillFg = foreground;
    // Without a document map there is no black to point at: the background stays.
    const int black = blackIndex(gfx);
    if (black >= 0) attr->fillBg = black;
}

void ch_create_3d_shades(GFX* gfx, BgChart* chart, int series, int child, thing* face) {
    if (!chart || !face) return;
    switch (chChartType(chart)) {
        case BG_CHART_CAT_VAL: {
            if (!face->paths || face->npaths < 1 || face->paths[0].npts <= 4 || !face->paths[0].pts) return;
            const GPoint* p = face->paths[0].pts;
            // A vertical edge gives an infinite or undefined slope; undefined shades.
            const double s1 = (static_cast<double>(p[1].y) - p[0].y) / (static_cast<double>(p[1].x) - p[0].x);
            const double s2 = (static_cast<double>(p[2].y) - p[0].y) / (static_cast<double>(p[2].x) - p[0].x);
            thing* old = previousFace(gfx, chart, CHPOS_DATAGRP, series, child);
            if (s1 - s2 > 0) {
                if (old) {
                    old->attr.fillIndex = face->attr.fillIndex;
                    old->attr.fillFg = face->attr.fillFg;
                    old->attr.fillBg = face->attr.fillBg;
                }
                return;
            }
            shade(gfx, face);
            shade(gfx, old);
            return;
        }
        case BG_CHART_PERCENT:
            shade(gfx, face);
            shade(gfx, previousFace(gfx, chart, CHPOS_3D_DATA, chart->nGroups - 1, child));
            return;
        default:
            return;
    }
}

int ch_create_3D_edge(GFX* gfx, BgChart* chart, thing* group, Path3D* path, const Attr* attr, int series) {
    GroupData* d = groupOf(group);
    if (!chart || !path || path->npts < 1 || !path->pts) return d ? d->nitems : 0;
    thing* face = projectedFace(gfx, chart, path, attr);
    if (!face) return d ? d->nitems : 0;
    ch_create_3d_shades(gfx, chart, series, d ? d->nitems : 0, face);
    return append(gfx, group, face);
}

int ch_create_3D_bar2(GFX* gfx, BgChart* chart, BgGroup*, thing* front, thing* side, const Point3D (&bar)[2],
                      const Attr* attr, int assoc) {
    GroupData* fd = groupOf(front);
    if (!chart) return fd ? fd->nitems : 0;
    const BarFaces f = barFaces(gfx, chart, bar);
    // Shading writes attribute words only, so it may come after the projection.
    auto shaded = [&](const Point3D(&q)[4]) {
        thing* t = quadFace(gfx, chart, q, attr);
        if (t) {
            ch_set_3d_shades(gfx, &t->attr, 500, t->attr.fillFg, t->attr.fillBg);
            t->assoc = assoc;
        }
        return t;
    };
    thing* cap = shaded(f.cap);
    thing* face = quadFace(gfx, chart, f.front, attr);
    thing* longSide = shaded(f.side);
    thing* pair = chEmptyGroup(gfx, attr, 0);
    if (pair) {
        pair->assoc = assoc;
        append(gfx, pair, longSide);
        append(gfx, pair, cap);
        calcExtents(gfx, pair);
    } else {
        disposeThing(gfx, longSide, 1);
        disposeThing(gfx, cap, 1);
    }
    append(gfx, side, pair);
    return append(gfx, front, face);
}

void ch_create_3D_bar(GFX* gfx, BgChart* chart, thing* group, const Point3D (&bar)[2], const Attr* attr) {
    if (!chart) return;
    const BarFaces f = barFaces(gfx, chart, bar);
    thing* box = chEmptyGroup(gfx, attr, 0);
    if (!box) return;
    append(gfx, box, quadFace(gfx, chart, f.front, attr));
    append(gfx, box, quadFace(gfx, chart, f.side, attr));
    append(gfx, box, quadFace(gfx, chart, f.cap, attr));
    calcExtents(gfx, box);
    append(gfx, group, box);
}

void ch_create_3D_strata(GFX* gfx, BgChart* chart, BgGroup* series, thing* group, const Path3D* path,
                         const Attr* attr) {
    if (!chart || !series || !path || path->npts < 5 || !path->pts) return;
    const Point3D* g = path->pts;
    const int zero = ch_get_coord(gfx, chart, 1, series->Y_AXIS, 0, 0.0);
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    // Down from the edge a-b to the value axis' zero.
    auto drop = [&](const Point3D& a, const Point3D& b) {
        Point3D q[4] = {a, b, b, a};
        for (int k = 2; k < 4; ++k) (horizontal ? q[k].x : q[k].y) = zero;
        return quadFace(gfx, chart, q, attr);
    };
    Point3D slab[5] = {g[0], g[1], g[2], g[3], g[4]};
    Path3D slabPath{5, 0, slab, nullptr};
    thing* face1 = projectedFace(gfx, chart, &slabPath, attr);
    thing* face2 = drop(g[0], g[1]);
    thing* face3 = ch_left_view(gfx, chart) ? drop(g[0], g[3]) : drop(g[1], g[2]);
    thing* box = chEmptyGroup(gfx, attr, 0);
    if (!box) {
        for (thing* t : {face1, face2, face3}) disposeThing(gfx, t, 1);
        return;
    }
    append(gfx, box, face2);
    append(gfx, box, face3);
    append(gfx, box, face1);
    calcExtents(gfx, box);
    append(gfx, group, box);
}
