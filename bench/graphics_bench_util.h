// The set-up the graphics benchmarks share: a bare context with one empty page, or one made by
// initGE, an unmapped window for it, the teardown that frees them, and a reproducible mix of
// things to draw.
#ifndef BENCH_GRAPHICS_BENCH_UTIL_H
#define BENCH_GRAPHICS_BENCH_UTIL_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/context.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/toolkit.h"
#include "kvstandin.h"

namespace bench {

// The context's one page, its root group empty and the paint list.
inline void onePage(GFX* gfx) {
    gfx->pageCount = 1;
    gfx->pages = static_cast<page*>(gloc(gfx, sizeof(page)));
    std::memset(gfx->pages, 0, sizeof(page));
    gfx->pages[0].root.type = GROUP;
    makeData(gfx, &gfx->pages[0].root, GROUP);
    gfx->rootGroup = &gfx->pages[0].root;
}

// A context of task 1 with one page whose root group is empty; at 1:1 zoom unless told not to.
// The caller resets the stand-in first when it wants a clean task.
inline GFX* bareGfx(bool fullZoom = true) {
    auto* gfx = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
    gfx->pid = 1;
    if (fullZoom) gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
    onePage(gfx);
    return gfx;
}

// Room for n children of the root group; the caller fills them and sets nitems.
inline GroupData* rootItems(GFX* gfx, int n) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    g->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * n));
    return g;
}

// A fresh task's context made by initGE, at 1:1 zoom and keeping no undo.
inline GFX* initGfx() {
    kvs::reset();
    auto* gfx = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
    gfx->pid = 1;
    gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
    gfx->optionFlags |= OF_NO_UNDO;
    initGE(gfx, 1);
    return gfx;
}

// The context's blocks belong to its task, which the reset frees with its windows.
inline void freeGfx(GFX* gfx) {
    std::free(gfx);
    kvs::reset();
}

// An unmapped window of w x h units as the context's shell; TmCreate's result.
inline int openUnmappedWindow(GFX* gfx, int w, int h, const char* title) {
    KvWinDesc d{};
    d.flags = KV_WF_UNMAPPED;
    d.w = w;
    d.h = h;
    d.title = title;
    short id = 0;
    return TmCreate(&id, &gfx->shell, &d);
}

// A small deterministic generator, so that every run builds the same document.
inline uint32_t nextRandom(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// The thing's outline: one path through the points.
inline void setPath(GFX* gfx, thing* t, const std::vector<GPoint>& pts) {
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->npaths = 1;
    Path& p = t->paths[0];
    std::memset(&p, 0, sizeof p);
    p.npts = static_cast<int>(pts.size());
    p.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * pts.size()));
    std::memcpy(p.pts, pts.data(), sizeof(GPoint) * pts.size());
}

// The i-th of a mix of rectangles, ellipses, lines and polygons, 100 to 600 units a side at a
// place drawn from seed within spanX x spanY of ox, oy; solid fills of five colours and three
// line weights.
inline thing* mixedThing(GFX* gfx, int i, int ox, int oy, int spanX, int spanY, uint32_t& seed) {
    const int x = ox + static_cast<int>(nextRandom(seed) % spanX),
              y = oy + static_cast<int>(nextRandom(seed) % spanY);
    const int w = 100 + static_cast<int>(nextRandom(seed) % 500),
              h = 100 + static_cast<int>(nextRandom(seed) % 500);
    static const int kinds[] = {RECT, ELL, LINE, POLY};
    const int type = kinds[i % 4];
    thing* t = makeThing(gfx, type, nullptr);
    switch (type) {
        case LINE:
            setPath(gfx, t, {{x, y}, {x + w, y + h}});
            break;
        case POLY:
            setPath(gfx, t, {{x, y}, {x + w, y}, {x + w / 2, y + h}, {x, y + h / 2}, {x, y}});
            break;
        default:
            setPath(gfx, t, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
            if (type == ELL) static_cast<EllData*>(t->data)->end = 3600;
    }
    t->box = GRect{x, y, x + w, y + h};
    Attr& a = t->attr;
    a.mask0 = A0_FILL_INDEX | A0_FILL_STYLE | A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_INDEX |
              A0_LINE_FILL_STYLE | A0_LINE_FILL_FG | A0_LINE_FILL_BG | A0_DRAW_FUNCTION | A0_LINE_WEIGHT;
    a.fillIndex = type == LINE ? 0 : 1000;
    a.fillStyle = type == LINE ? 0 : 5;
    a.fillFg = 2 + i % 5;
    a.fillBg = 0;
    a.lineFillIndex = 1000;
    a.lineFillStyle = 5;
    a.lineFillFg = 1;
    a.lineFillBg = 0;
    a.drawFunction = 3;
    a.lineWeight = 14 * (1 + i % 3);
    return t;
}

// A bare context for the length of a benchmark, on a clean task.
struct BareDoc {
    GFX* gfx;
    explicit BareDoc(bool fullZoom = true) {
        kvs::reset();
        gfx = bareGfx(fullZoom);
    }
    ~BareDoc() { freeGfx(gfx); }
    BareDoc(const BareDoc&) = delete;
    BareDoc& operator=(const BareDoc&) = delete;
};

}  // namespace bench

#endif
