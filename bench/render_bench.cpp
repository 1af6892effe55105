// Redrawing a page of 1,000 and of 10,000 mixed things (rectangles, ellipses, lines and
// polygons) with drawScreen into an unmapped window on the X server, against replaying the
// same X requests, recorded from one redraw, straight through Xlib. Each redraw and each replay
// ends with XSync, so both count the server's work. Needs an X server (DISPLAY, or run under
// cmake/with-xvfb.sh).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "core/colormaps.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "render/drawstate.h"
#include "render/redraw.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "bench_util.h"
#include "kvs_drawing.h"

namespace {

constexpr int kWinW = 8000, kWinH = 8000;  // window units: 600 x 600 pixels

struct Page {
    GFX* gfx = nullptr;
    std::vector<kvs::XRequest> requests;  // what one redraw sends to the server
};

// A drawing of n things on one page, shown in an unmapped window of its own.
GFX* makePage(int n) {
    GFX* gfx = bench::bareGfx();
    colormapInit(gfx);
    gfx->winRect = GRect{0, 0, kWinW, kWinH};
    gfx->visRect = gfx->clipRect = gfx->winRect;
    gfx->dotWholeX = gfx->dotWholeY = 14;
    gfx->dotTolX = gfx->dotTolY = 70;
    gfx->optionFlags |= RB_NO_BUSY;  // the busy cursor is not part of the drawing
    if (bench::openUnmappedWindow(gfx, kWinW, kWinH, "render bench") != 0) return nullptr;
    uint32_t seed = 12345u + static_cast<uint32_t>(n);
    for (int i = 0; i < n; ++i) {
        thing* t = bench::mixedThing(gfx, i, 0, 0, kWinW - 600, kWinH - 600, seed);
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        calcExtents(gfx, t);
    }
    return gfx;
}

std::map<int, Page>& pages() {
    static std::map<int, Page> p;
    return p;
}

// One page of each size for the whole run: both benchmarks of a size draw the same page.
Page* pageOf(int n) {
    std::map<int, Page>& pages = ::pages();
    auto it = pages.find(n);
    if (it != pages.end()) return it->second.gfx ? &it->second : nullptr;
    Page& p = pages[n];
    if (!kvs::xAvailable()) return nullptr;
    p.gfx = makePage(n);
    if (!p.gfx) return nullptr;
    kvs::clearXRequests();
    kvs::recordXRequests(true);
    drawScreen(p.gfx);
    kvs::recordXRequests(false);
    p.requests = kvs::xRequests();
    kvs::clearXRequests();
    kvs::clearToolkitCalls();
    kvs::xSync();
    return &p;
}

void DrawScreen(benchmark::State& st) {
    Page* p = pageOf(static_cast<int>(st.range(0)));
    if (!p) return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    for (auto _ : st) {
        drawScreen(p->gfx);
        kvs::xSync();
        // The stand-in keeps every toolkit call for tests; empty it outside the timing.
        st.PauseTiming();
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
    st.counters["x_requests"] = static_cast<double>(p->requests.size());
}

void XlibReplay(benchmark::State& st) {
    Page* p = pageOf(static_cast<int>(st.range(0)));
    if (!p) return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    const Pixmap target = kvs::windowPixmap(p->gfx->shell);
    for (auto _ : st) {
        kvs::replayXRequests(target, p->requests);
        kvs::xSync();
    }
    st.counters["x_requests"] = static_cast<double>(p->requests.size());
}

BENCHMARK(DrawScreen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(XlibReplay)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    kvs::reset();
    bench::runWithRatios(
        argc, argv,
        {
            {"redraw of 1,000 things, drawScreen / Xlib replay", "DrawScreen/1000", "XlibReplay/1000"},
            {"redraw of 10,000 things, drawScreen / Xlib replay", "DrawScreen/10000", "XlibReplay/10000"},
            {"drawScreen, 10,000 things / 1,000 things", "DrawScreen/10000", "DrawScreen/1000"},
            {"Xlib replay, 10,000 things / 1,000 things", "XlibReplay/10000", "XlibReplay/1000"},
        });
    // The pages' blocks belong to their task, which the reset frees with their windows.
    for (auto& [n, p] : pages()) std::free(p.gfx);
    pages().clear();
    kvs::reset();
    return 0;
}
