// A drag with the rectangle tool over a page of N things, sticky points, guides and the grid on:
// each mouse move snaps the point and moves the exclusive-or echo on the X server. The sticky
// search asks the index the gesture built at its second search, so the time per move stays flat
// from 1,000 to 10,000 things. Beside it the same two polylines a move draws (erase and draw),
// straight through XDrawLines on the same server.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_util.h"
#include "graphics_bench_util.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

struct Doc : bench::BareDoc {
    explicit Doc(int n) {
        GroupData* g = bench::rootItems(gfx, n);
        // Short lines in a band well away from the drag, so that every one is tried and none holds.
        for (int i = 0; i < n; ++i) {
            thing* t = makeThing(gfx, LINE, nullptr);
            const int x = 100000 + (i % 100) * 200, y = 100000 + (i / 100) * 20;
            t->box = GRect{x, y, x + 100, y};
            t->id = i + 1;
            g->items[i] = t;
        }
        g->nitems = n;
        bench::openUnmappedWindow(gfx, 6000, 4000, "bench");
        gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 6000, 4000};
        gfx->dotWholeX = gfx->dotWholeY = 14;
        gfx->dotTolX = gfx->dotTolY = 70;
        gfx->pickTolerance = 90;
        gfx->gridMils = 250;
        gfx->guideWords[0] = 3000;
        gfx->guideWords[1] = 2000;
        gfx->modeFlags |= MF_SNAP_POINTER | MF_STICKY | MF_GUIDES | MF_SNAP_GRID;
        gfx->event.strokeType = STK_RECT;
        gfx->event.strokeFree = 1;
    }
};

// The pointer walks a closed path inside the window.
void pointAt(GFX* gfx, long i) {
    gfx->event.curX = 500 + static_cast<int>((i * 37) % 4000);
    gfx->event.curY = 400 + static_cast<int>((i * 53) % 3000);
}

void BM_EchoDrag(benchmark::State& state) {
    if (!kvs::xAvailable()) {
        state.SkipWithError("no X server");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Doc doc(n);
    GFX* gfx = doc.gfx;
    pointAt(gfx, 0);
    echoStroke(gfx, 1);
    gfx->event.prevX = gfx->event.curX;
    gfx->event.prevY = gfx->event.curY;
    long i = 1;
    for (auto _ : state) {
        pointAt(gfx, i++);
        setPoint(gfx);
        echoStroke(gfx, 2);
        gfx->event.prevX = gfx->event.curX;
        gfx->event.prevY = gfx->event.curY;
        kvs::xSync();
        kvs::clearToolkitCalls();
    }
    echoStroke(gfx, 0);
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

// A whole gesture: the press, two moves and the release; the second move builds the gesture's
// index.
void BM_EchoPress(benchmark::State& state) {
    if (!kvs::xAvailable()) {
        state.SkipWithError("no X server");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Doc doc(n);
    GFX* gfx = doc.gfx;
    long i = 1;
    for (auto _ : state) {
        pointAt(gfx, i);
        echoStroke(gfx, 1);
        gfx->event.prevX = gfx->event.curX;
        gfx->event.prevY = gfx->event.curY;
        for (int k = 1; k <= 2; ++k) {
            pointAt(gfx, i + k);
            setPoint(gfx);
            echoStroke(gfx, 2);
            gfx->event.prevX = gfx->event.curX;
            gfx->event.prevY = gfx->event.curY;
        }
        echoStroke(gfx, 0);
        kvs::xSync();
        kvs::clearToolkitCalls();
        i += 3;
    }
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

// The two rectangles a move draws, in pixels, inverted straight into the window's pixmap.
void BM_XDrawLines(benchmark::State& state) {
    if (!kvs::xAvailable()) {
        state.SkipWithError("no X server");
        return;
    }
    Doc doc(1);
    Display* d = kvs::xDisplay();
    Pixmap pix = kvs::windowPixmap(doc.gfx->shell);
    XGCValues v{};
    v.function = GXxor;
    v.foreground = 0xffffff;
    GC gc = XCreateGC(d, pix, GCFunction | GCForeground, &v);
    auto rect = [&](int x0, int y0, int x1, int y1) {
        XPoint p[5] = {
            {static_cast<short>(kvs::unitsToPixelsX(x0)), static_cast<short>(kvs::unitsToPixelsY(y0))},
            {static_cast<short>(kvs::unitsToPixelsX(x1)), static_cast<short>(kvs::unitsToPixelsY(y0))},
            {static_cast<short>(kvs::unitsToPixelsX(x1)), static_cast<short>(kvs::unitsToPixelsY(y1))},
            {static_cast<short>(kvs::unitsToPixelsX(x0)), static_cast<short>(kvs::unitsToPixelsY(y1))},
            {static_cast<short>(kvs::unitsToPixelsX(x0)), static_cast<short>(kvs::unitsToPixelsY(y0))}};
        XDrawLines(d, pix, gc, p, 5, CoordModeOrigin);
    };
    long i = 1;
    int px = 500, py = 400;
    for (auto _ : state) {
        const int x = 500 + static_cast<int>((i * 37) % 4000), y = 400 + static_cast<int>((i * 53) % 3000);
        ++i;
        rect(500, 400, px, py);
        rect(500, 400, x, y);
        px = x;
        py = y;
        kvs::xSync();
    }
    XFreeGC(d, gc);
}

}  // namespace

BENCHMARK(BM_EchoDrag)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EchoPress)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XDrawLines)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto r = reporter.ratio("BM_EchoDrag/1000", "BM_EchoDrag/100"))
        std::printf("\ntime per move, 1000 things over 100: %.2f (10 = linear)\n", *r);
    if (auto r = reporter.ratio("BM_EchoDrag/10000", "BM_EchoDrag/1000"))
        std::printf("time per move, 10000 things over 1000: %.2f (10 = linear)\n", *r);
    reporter.printRatios(
        {{"drag move, 1000 things, over XDrawLines", "BM_EchoDrag/1000", "BM_XDrawLines"},
         {"drag move, 10000 things, over XDrawLines", "BM_EchoDrag/10000", "BM_XDrawLines"}});
    benchmark::Shutdown();
    return 0;
}
