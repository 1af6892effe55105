// The set-up the graphics benchmarks share: a bare context with one empty page, or one made by
// initGE, an unmapped window for it, and the teardown that frees them.
#ifndef BENCH_GRAPHICS_BENCH_UTIL_H
#define BENCH_GRAPHICS_BENCH_UTIL_H

#include <cstdlib>
#include <cstring>

#include "core/context.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/toolkit.h"
#include "kvstandin.h"

namespace bench {

// A context of task 1 with one page whose root group is empty; at 1:1 zoom unless told not to.
// The caller resets the stand-in first when it wants a clean task.
inline GFX* bareGfx(bool fullZoom = true) {
    auto* gfx = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
    gfx->pid = 1;
    if (fullZoom) gfx->zoomX = gfx->zoomY = 1000;
    gfx->pageCount = 1;
    gfx->pages = static_cast<page*>(gloc(gfx, sizeof(page)));
    std::memset(gfx->pages, 0, sizeof(page));
    gfx->pages[0].root.type = GROUP;
    makeData(gfx, &gfx->pages[0].root, GROUP);
    gfx->rootGroup = &gfx->pages[0].root;
    return gfx;
}

// Room for n children of the root group; the caller fills them and sets nitems.
inline GroupData* rootItems(GFX* gfx, int n) {
    auto* g = static_cast<GroupData*>(gfx->rootGroup->data);
    g->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * n));
    return g;
}

// A fresh task's context made by initGE, at 1:1 zoom and keeping no undo.
inline GFX* initGfx() {
    kvs::reset();
    auto* gfx = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
    gfx->pid = 1;
    gfx->zoomX = gfx->zoomY = 1000;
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
