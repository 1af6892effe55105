// A freehand stroke of 10,000 and 100,000 moves through the freehand tool's handler against
// pushing the same points onto a std::vector. The stroke's point array grows one point a move
// through the task allocator, so the time per point must stay flat from 10,000 to 100,000.
// Each is run five times; the median, min and max are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_util.h"
#include "graphics_bench_util.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kvstandin.h"

namespace {

struct Doc : bench::BareDoc {
    Doc() {
        gfx->tool = 6;
        // Keep the marks: the stroke's press then leaves the (empty) selection alone.
        gfx->event.flags |= GEV_EXTEND;
    }
};

GPoint pointAt(int i) {
    return GPoint{1000 + (i % 997), 1000 + (i % 991)};
}

void BM_DoStrok(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc;
    GFX* gfx = doc.gfx;
    GeEvent& ev = gfx->event;
    for (auto _ : state) {
        ev.curX = ev.prevX = 0;
        ev.curY = ev.prevY = 0;
        doStrok(gfx, 1);
        for (int i = 0; i < n; ++i) {
            const GPoint p = pointAt(i);
            ev.prevX = ev.curX;
            ev.prevY = ev.curY;
            ev.curX = p.x;
            ev.curY = p.y;
            doStrok(gfx, 2);
        }
        thing* t = gfx->pickedThing;
        benchmark::DoNotOptimize(t->paths[0].pts);
        state.PauseTiming();
        gfx->pickedThing = gfx->lastPrim = gfx->newestPart = nullptr;
        disposeThing(gfx, t, 1);
        state.ResumeTiming();
    }
    state.counters["ns_per_point"] = bench::perItem(state, n);
}

void BM_VectorPush(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<GPoint> pts;
        pts.push_back(GPoint{0, 0});
        for (int i = 0; i < n; ++i) pts.push_back(pointAt(i));
        benchmark::DoNotOptimize(pts.data());
    }
    state.counters["ns_per_point"] = bench::perItem(state, n);
}

}  // namespace

BENCHMARK(BM_DoStrok)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(5)
    ->Apply(bench::minMaxStats)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorPush)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(5)
    ->Apply(bench::minMaxStats)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {
        {"stroke 100000 moves over vector push (median)", "BM_DoStrok/100000/repeats:5_median",
         "BM_VectorPush/100000/repeats:5_median"},
        {"stroke 10000 moves over vector push (median)", "BM_DoStrok/10000/repeats:5_median",
         "BM_VectorPush/10000/repeats:5_median"},
        {"stroke 100000 over 10000 moves (10 = linear)", "BM_DoStrok/100000/repeats:5_median",
         "BM_DoStrok/10000/repeats:5_median"},
        {"  min", "BM_DoStrok/100000/repeats:5_min", "BM_DoStrok/10000/repeats:5_min"},
        {"  max", "BM_DoStrok/100000/repeats:5_max", "BM_DoStrok/10000/repeats:5_max"},
        {"vector 100000 over 10000 (10 = linear)", "BM_VectorPush/100000/repeats:5_median",
         "BM_VectorPush/10000/repeats:5_median"},
    });
}
