// Point editing on one curve of 1,000, 10,000 and 100,000 points, in an unmapped window on the X
// server: one move of a vertex drag under way (its echo draws only the vertex's two segments,
// so it costs the same at every size), the whole drag (press, 20 moves, release: the first move
// takes the point marks of every vertex off and the release puts them back, so that part grows
// with the path), and an add-mode click that inserts a point on a segment followed by the
// delete-mode click that takes it out again, with the window and without one (the point marks
// then draw nothing), set against one memmove of the same point and control arrays up and one
// back down. The ratios are taken on the process's CPU time: the X server's drawing, which
// other work on a loaded machine stretches, is not the editor's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_util.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "edit/pathedit.h"
#include "graphics_bench_util.h"
#include "kvs_drawing.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

// A zigzag curve of n points across the window, its controls on their points.
struct Doc : bench::BareDoc {
    thing* t = nullptr;
    explicit Doc(int n, bool window = true) {
        if (window) bench::openUnmappedWindow(gfx, 3000, 2000, "pathedit");
        gfx->winRect = GRect{0, 0, 3000, 2000};
        gfx->visRect = gfx->clipRect = gfx->winRect;
        gfx->pickTolerance = 90;
        gfx->event.pickStrokeMoves = gfx->event.strokeMoves = 1;
        gfx->optionFlags |= OF_NO_UNDO;
        GroupData* g = bench::rootItems(gfx, 1);
        t = makeThing(gfx, POLY, nullptr);
        t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        t->npaths = 1;
        auto* p = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * n));
        auto* c = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 2 * (n - 1)));
        for (int i = 0; i < n; ++i) p[i] = GPoint{100 + static_cast<int>(2800LL * i / n), i % 2 ? 600 : 1400};
        for (int i = 0; i + 1 < n; ++i) {
            c[2 * i] = p[i];
            c[2 * i + 1] = p[i + 1];
        }
        t->paths[0] = Path{n, 2 * (n - 1), p, c};
        calcExtents(gfx, t);
        t->flags |= MARKED | POINTEDIT | GHOST;
        g->items[0] = t;
        g->nitems = 1;
        gfx->pickedThing = t;
    }
    void at(int x, int y) {
        gfx->event.curX = x;
        gfx->event.curY = y;
    }
    // One gesture on handle index of path 0, as the event loop runs it: press, moves, release.
    void gesture(EditFunc fn, int index, int sub, GPoint down, int moves, int dx) {
        gfx->handleVertex = index;
        gfx->handlePath = 0;
        gfx->editSubMode = sub;
        gfx->event.flags &= ~GEV_MOVED;
        gfx->event.downX = gfx->event.prevX = down.x;
        gfx->event.downY = gfx->event.prevY = down.y;
        at(down.x, down.y);
        fn(gfx, 1);
        for (int m = 1; m <= moves; ++m) {
            at(down.x + m * dx, down.y + m);
            echoStroke(gfx, 2);
            fn(gfx, 2);
            gfx->event.prevX = gfx->event.curX;
            gfx->event.prevY = gfx->event.curY;
        }
        echoStroke(gfx, 0);
        fn(gfx, 0);
        gfx->event.strokeType = gfx->event.pickStrokeType = STK_NONE;
        t->flags |= POINTEDIT;
    }
};

// One move of a vertex drag under way: the echo taken off and drawn again, the point moved.
void BM_VertexMove(benchmark::State& st) {
    if (!kvs::xAvailable()) {
        st.SkipWithError("no X server");
        return;
    }
    Doc d(static_cast<int>(st.range(0)));
    GFX* gfx = d.gfx;
    const int v = d.t->paths[0].npts / 2;
    const GPoint down = d.t->paths[0].pts[v];
    d.gesture(shapeVertex, v, 0, down, 0, 0);  // a first click, as a drag follows one
    gfx->handleVertex = v;
    gfx->handlePath = 0;
    gfx->editSubMode = 0;
    gfx->event.flags &= ~GEV_MOVED;
    gfx->event.downX = gfx->event.prevX = down.x;
    gfx->event.downY = gfx->event.prevY = down.y;
    d.at(down.x, down.y);
    shapeVertex(gfx, 1);
    // The drag's first move takes every point mark off; the moves timed are those after it.
    d.at(down.x + 1, down.y + 1);
    echoStroke(gfx, 2);
    shapeVertex(gfx, 2);
    gfx->event.prevX = gfx->event.curX;
    gfx->event.prevY = gfx->event.curY;
    kvs::xSync();
    kvs::clearToolkitCalls();
    long m = 0;
    for (auto _ : st) {
        ++m;
        d.at(down.x + static_cast<int>(m % 40), down.y + static_cast<int>(m % 25));
        echoStroke(gfx, 2);
        shapeVertex(gfx, 2);
        gfx->event.prevX = gfx->event.curX;
        gfx->event.prevY = gfx->event.curY;
        // The wait for the X server's drawing is its share, not the editor's.
        st.PauseTiming();
        kvs::xSync();
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
    echoStroke(gfx, 0);
    shapeVertex(gfx, 0);
}

void BM_VertexDrag(benchmark::State& st) {
    Doc d(static_cast<int>(st.range(0)));
    const int v = d.t->paths[0].npts / 2;
    int dx = 2;
    for (auto _ : st) {
        d.gesture(shapeVertex, v, 0, d.t->paths[0].pts[v], 20, dx);
        dx = -dx;
        kvs::xSync();
        kvs::clearToolkitCalls();
    }
    st.counters["per_move"] = bench::perItem(st, 20);
}

// An add-mode click in the middle of segment i inserts point i; a delete-mode click removes it.
// Without a window the same edits draw nothing: the point marks of every vertex, taken off at
// each press and put back at each release, are then timed apart as the difference.
void insertDelete(benchmark::State& st, bool window) {
    Doc d(static_cast<int>(st.range(0)), window);
    const int i = d.t->paths[0].npts / 2;
    for (auto _ : st) {
        const GPoint a = d.t->paths[0].pts[i - 1], b = d.t->paths[0].pts[i];
        d.gesture(shapeSeg, i, 1, GPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}, 0, 0);
        d.gesture(shapeVertex, i, 2, d.t->paths[0].pts[i], 0, 0);
        if (!window) continue;  // nothing was sent to the X server
        kvs::xSync();
        kvs::clearToolkitCalls();
    }
    if (d.t->paths[0].npts != st.range(0)) st.SkipWithError("the path did not come back to its size");
}

void BM_InsertDelete(benchmark::State& st) {
    insertDelete(st, true);
}

void BM_InsertDeleteWithoutWindow(benchmark::State& st) {
    insertDelete(st, false);
}

// The same arrays moved once up by one slot and once back down.
void BM_Memmove(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0)), i = n / 2;
    std::vector<GPoint> p(n + 1), c(2 * n);
    const size_t P = sizeof(GPoint);
    for (auto _ : st) {
        std::memmove(p.data() + i + 1, p.data() + i, P * (n - i));
        std::memmove(c.data() + 2 * i + 1, c.data() + 2 * i - 1, P * (2 * (n - 1) - (2 * i - 1)));
        benchmark::ClobberMemory();
        std::memmove(p.data() + i, p.data() + i + 1, P * (n - i));
        std::memmove(c.data() + 2 * i - 1, c.data() + 2 * i + 1, P * (2 * (n - 1) - (2 * i - 1)));
        benchmark::ClobberMemory();
    }
}

// On a loaded machine the same moves take up to three quarters as long again for a second or
// so at a time, at any size: each size is run fifteen times for a short while, in an order shuffled
// across the sizes, and the ratio takes the least of each size's runs, so that every size is
// measured in the quiet spells too.
void moveSizes(benchmark::internal::Benchmark* b) {
    for (int k = 0; k < 15; ++k) b->Arg(1000)->Arg(10000)->Arg(100000);
}
BENCHMARK(BM_VertexMove)->Apply(moveSizes)->Unit(benchmark::kMicrosecond)->MinTime(0.02);
BENCHMARK(BM_VertexDrag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertDelete)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertDeleteWithoutWindow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memmove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char shuffle[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, shuffle);  // a flag given on the command line still wins
    int n = static_cast<int>(args.size());
    return bench::runWithRatios(
        n, args.data(),
        {
            {"vertex move echo, 100,000 / 1,000 points", "BM_VertexMove/100000/min_time:0.020",
             "BM_VertexMove/1000/min_time:0.020"},
            {"vertex move echo, 10,000 / 1,000 points", "BM_VertexMove/10000/min_time:0.020",
             "BM_VertexMove/1000/min_time:0.020"},
            {"whole vertex drag, 100,000 / 1,000 points", "BM_VertexDrag/100000", "BM_VertexDrag/1000"},
            {"whole vertex drag, 10,000 / 1,000 points", "BM_VertexDrag/10000", "BM_VertexDrag/1000"},
            {"insert+delete / memmove, 1,000 points", "BM_InsertDelete/1000", "BM_Memmove/1000"},
            {"insert+delete / memmove, 10,000 points", "BM_InsertDelete/10000", "BM_Memmove/10000"},
            {"insert+delete / memmove, 100,000 points", "BM_InsertDelete/100000", "BM_Memmove/100000"},
            {"insert+delete without the window / memmove, 1,000 points", "BM_InsertDeleteWithoutWindow/1000",
             "BM_Memmove/1000"},
            {"insert+delete without the window / memmove, 10,000 points",
             "BM_InsertDeleteWithoutWindow/10000", "BM_Memmove/10000"},
            {"insert+delete without the window / memmove, 100,000 points",
             "BM_InsertDeleteWithoutWindow/100000", "BM_Memmove/100000"},
        },
        true);
}
