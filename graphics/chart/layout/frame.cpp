// The chart frame: the body rectangle or the walls of a 3-D body, the decoration edges behind
// and in front of the data, then the axes and the grids that follow their ticks.
#include "chart/layout/frame.h"

#include <stdint.h>

#include "chart/layout/axes.h"
#include "chart/layout/axisconstruction.h"
#include "chart/layout/chartextent.h"
#include "chart/layout/grids.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "gfx.h"
#include "thing.h"

namespace {

// The six decoration bits, from CHART_CLOSE_TOP on.
enum : uint32_t {
    DECO_TOP = 1,
    DECO_BOTTOM = 2,
    DECO_LEFT = 4,
    DECO_RIGHT = 8,
    DECO_BACK = 16,
    DECO_FRONT = 32
};
constexpr int DECO_SHIFT = 21;

uint32_t decorations(const BgChart* c) {
    if (chChartType(c) == BG_CHART_PERCENT) return 0;  // a pie's body is never framed
    return (c->flags >> DECO_SHIFT) & 0x3f;
}

bool threeDFrame(const BgChart* c) {
    return c->threeD && chChartType(c) != BG_CHART_PERCENT;
}

void freePath(GFX* gfx, Path* p) {
    if (!p) return;
    gfree(gfx, p->pts);
    gfree(gfx, p->ctl);
    gfree(gfx, p);
}

// The default attributes without fill: edges and their groups outline, never cover.
Attr unfilled(const BgChart* c) {
    Attr a = c->defaultAttr;
    a.fillIndex = 0;
    a.fillStyle = 0;
    return a;
}

thing* newGroup(GFX* gfx, int entries) {
    thing* g = makePrim(gfx, GROUP);
    if (!g) return nullptr;
    g->flags |= CHARTPART | CHFRAME;
    auto* d = tData<GroupData>(g);
    d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(entries)));
    if (!d->items) {
        disposeThing(gfx, g, 1);
        return nullptr;
    }
    for (int i = 0; i < entries; ++i) d->items[i] = nullptr;
    d->nitems = entries;
    return g;
}

thing** entries(thing* g) {
    return tData<GroupData>(g)->items;
}

// A closed outline of the body box as a polygon of the default attributes without a line.
thing* wall(GFX* gfx, BgChart* c, Point3D (&q)[5]) {
    Attr a = c->defaultAttr;
    a.lineWeight = 0;
    return chFrameThing(gfx, POLY, chProjectedPath(gfx, c, q, 5), &a);
}

thing* walls(GFX* gfx, BgChart* c) {
    thing* g = newGroup(gfx, 3);
    if (!g) return nullptr;
    const int32_t x1 = c->bodyRect[0], y1 = c->bodyRect[1], x2 = c->bodyRect[2], y2 = c->bodyRect[3];
    const int32_t D = c->bodyDepth;
    const bool top = ch_top_view(gfx, c), left = ch_left_view(gfx, c);
    Point3D back[5] = {{x1, y1, D, 0}, {x2, y1, D, 0}, {x2, y2, D, 0}, {x1, y2, D, 0}, {x1, y1, D, 0}};
    const int32_t xs = left ? x2 : x1;
    Point3D side[5] = {{xs, y1, 0, 0}, {xs, y1, D, 0}, {xs, y2, D, 0}, {xs, y2, 0, 0}, {xs, y1, 0, 0}};
    Point3D floor[5] = {{x1, y2, 0, 0}, {x1, y2, D, 0}, {x2, y2, D, 0}, {x2, y2, 0, 0}, {x1, y2, 0, 0}};
    // Later entries are drawn over earlier ones: the wall nearest the eye comes last.
    thing** e = entries(g);
    e[0] = wall(gfx, c, back);
    thing* s = wall(gfx, c, side);
    thing* f = top ? wall(gfx, c, floor) : nullptr;
    if (top) {
        e[1] = left ? f : s;
        e[2] = left ? s : f;
    } else {
        e[1] = left ? s : nullptr;
        e[2] = left ? nullptr : s;
    }
    return g;
}

thing* bodyRectangle(GFX* gfx, BgChart* c) {
    const int32_t x1 = c->bodyRect[0], y1 = c->bodyRect[1], x2 = c->bodyRect[2], y2 = c->bodyRect[3];
    Path* p = chNewPagePath(gfx, 5);
    if (p) {
        const GPoint pts[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        for (int i = 0; i < 5; ++i) p->pts[i] = pts[i];
    }
    Attr a = c->defaultAttr;
    a.lineWeight = 0;
    if (chChartType(c) == BG_CHART_PERCENT) {
        a.fillIndex = 0;
        a.fillStyle = 0;
    }
    return chFrameThing(gfx, RECT, p, &a);
}

// The 2-D outline: top, bottom, left and right edge in entries 0 to 3 as the bits ask.
thing* flatEdges(GFX* gfx, BgChart* c, uint32_t bits) {
    thing* g = newGroup(gfx, 4);
    if (!g) return nullptr;
    g->attr = unfilled(c);
    const int32_t x1 = c->bodyRect[0], y1 = c->bodyRect[1], x2 = c->bodyRect[2], y2 = c->bodyRect[3];
    thing** e = entries(g);
    if (bits & DECO_TOP) e[0] = createFrameEdge(gfx, c, x1, y1, x2, y1);
    if (bits & DECO_BOTTOM) e[1] = createFrameEdge(gfx, c, x1, y2, x2, y2);
    if (bits & DECO_LEFT) e[2] = createFrameEdge(gfx, c, x1, y1, x1, y2);
    if (bits & DECO_RIGHT) e[3] = createFrameEdge(gfx, c, x2, y1, x2, y2);
    calcExtents(gfx, g);
    return g;
}

// The faces of the body box an edge borders.
enum Face { TOP, FLOOR, BACK, FRONT, SIDE_X1, SIDE_X2 };

struct BoxEdge {
    bool x2From, y2From, backFrom;  // from: x2 or x1, y2 or y1, depth D or 0
    bool x2To, y2To, backTo;
    Face a, b;
};

// The twelve edges of the body box.
const BoxEdge kEdges[12] = {
    {false, false, true, true, false, true, TOP, BACK},         // 0
    {true, false, true, true, false, false, TOP, SIDE_X2},      // 1
    {false, false, false, true, false, false, TOP, FRONT},      // 2
    {false, false, true, false, false, false, TOP, SIDE_X1},    // 3
    {false, true, true, true, true, true, FLOOR, BACK},         // 4
    {true, true, true, true, true, false, FLOOR, SIDE_X2},      // 5
    {false, true, false, true, true, false, FLOOR, FRONT},      // 6
    {false, true, true, false, true, false, FLOOR, SIDE_X1},    // 7
    {true, true, true, true, false, true, SIDE_X2, BACK},       // 8
    {true, true, false, true, false, false, SIDE_X2, FRONT},    // 9
    {false, true, false, false, false, false, SIDE_X1, FRONT},  // 10
    {false, true, true, false, false, true, SIDE_X1, BACK},     // 11
};

// The edges drawn after the data, by view: [from above][from the left].
const int kFrontEdges[2][2][3] = {{{6, 7, 10}, {5, 6, 9}}, {{2, 3, 10}, {1, 2, 9}}};

bool frontEdge(int k, bool top, bool left) {
    for (int f : kFrontEdges[top][left])
        if (f == k) return true;
    return false;
}

}  // namespace

thing* chFrameThing(GFX* gfx, int type, Path* path, const Attr* attr) {
    if (!path) return nullptr;
    thing* t = makePrim(gfx, type);
    if (!t) {
        freePath(gfx, path);
        return nullptr;
    }
    t->flags |= CHARTPART | CHFRAME;
    t->attr = *attr;
    t->paths = path;
    t->npaths = 1;
    calcExtents(gfx, t);
    return t;
}

void chStoreFrameSlot(GFX* gfx, BgChart* chart, int kind, thing* t) {
    GroupData* d = tData<GroupData>(chart->thing);
    const int s = ch_new_pos(gfx, chart, kind, 0);
    if (!d || !d->items || s < 0 || s >= d->nitems) {
        disposeThing(gfx, t, 1);
        return;
    }
    d->items[s] = t;
}

thing* createFrameEdge(GFX* gfx, BgChart* chart, int x0, int y0, int x1, int y1) {
    Path* p = chNewPagePath(gfx, 2);
    if (p) {
        p->pts[0] = GPoint{x0, y0};
        p->pts[1] = GPoint{x1, y1};
    }
    const Attr a = unfilled(chart);
    return chFrameThing(gfx, LINE, p, &a);
}

thing* createFrameEdges(GFX* gfx, BgChart* chart, int rear) {
    thing* g = newGroup(gfx, 12);
    if (!g) return nullptr;
    g->attr = unfilled(chart);
    const uint32_t bits = decorations(chart);
    const bool top = ch_top_view(gfx, chart), left = ch_left_view(gfx, chart);
    // Seen from the left the side faces change places.
    bool face[6];
    face[TOP] = bits & DECO_TOP;
    face[FLOOR] = bits & DECO_BOTTOM;
    face[BACK] = bits & DECO_BACK;
    face[FRONT] = bits & DECO_FRONT;
    face[SIDE_X1] = bits & (left ? DECO_RIGHT : DECO_LEFT);
    face[SIDE_X2] = bits & (left ? DECO_LEFT : DECO_RIGHT);
    const int32_t* b = chart->bodyRect;
    const int32_t D = chart->bodyDepth;
    bool any = false;
    thing** e = entries(g);
    for (int k = 0; k < 12; ++k) {
        const BoxEdge& E = kEdges[k];
        if (!face[E.a] && !face[E.b]) continue;
        if (frontEdge(k, top, left) == (rear != 0)) continue;
        Point3D q[2] = {{E.x2From ? b[2] : b[0], E.y2From ? b[3] : b[1], E.backFrom ? D : 0, 0},
                        {E.x2To ? b[2] : b[0], E.y2To ? b[3] : b[1], E.backTo ? D : 0, 0}};
        GPoint out[2] = {};
        Path page{2, 0, out, nullptr};
        chProjectPoints(gfx, chart, q, 2, &page);
        e[k] = createFrameEdge(gfx, chart, out[0].x, out[0].y, out[1].x, out[1].y);
        any = any || e[k];
    }
    if (!any) {
        disposeThing(gfx, g, 1);
        return nullptr;
    }
    calcExtents(gfx, g);
    return g;
}

int createFrameBackground(GFX* gfx, BgChart* chart) {
    if (!chart_has_room_for_body(gfx, chart)) return 2;
    const uint32_t bits = decorations(chart);
    thing* background = threeDFrame(chart) ? walls(gfx, chart) : bodyRectangle(gfx, chart);
    if (background) calcExtents(gfx, background);
    chStoreFrameSlot(gfx, chart, CHPOS_FRAME_BG, background);
    if (threeDFrame(chart) && bits) {
        chStoreFrameSlot(gfx, chart, CHPOS_BG_BORDER, createFrameEdges(gfx, chart, 1));
    } else if (bits & (DECO_TOP | DECO_BOTTOM | DECO_LEFT | DECO_RIGHT)) {
        chStoreFrameSlot(gfx, chart, CHPOS_BG_BORDER, flatEdges(gfx, chart, bits));
    }
    // The back face alone borders no edge in front of the data.
    if (threeDFrame(chart) && (bits & ~DECO_BACK))
        chStoreFrameSlot(gfx, chart, CHPOS_FG_BORDER, createFrameEdges(gfx, chart, 0));
    return 0;
}

int createChartFrame(GFX* gfx, BgChart* chart) {
    if (!gfx || !chart) return 2;
    const int r = createFrameBackground(gfx, chart);
    if (r != 0) return r;
    if (chChartType(chart) == BG_CHART_PERCENT) return 0;  // no axes and no grids
    const int axes = createChartAxes(gfx, chart);
    if (axes != 0) return axes;
    createFrameGrids(gfx, chart);
    return 0;
}
