// Undo and redo of a delete (kind 3) and of a paint-order step (kind 10) of N things: each is one
// pass over the paint list, so the time per node stays flat from 5,000 to 50,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_util.h"
#include "commands/undo.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "graphics_bench_util.h"
#include "kvstandin.h"

namespace {

// The context stays at the zero zoom calloc leaves.
struct Doc : bench::BareDoc {
    explicit Doc(int n) : BareDoc(false) {
        GroupData* g = bench::rootItems(gfx, n);
        for (int i = 0; i < n; ++i) {
            thing* t = makeThing(gfx, RECT, nullptr);
            t->id = i + 1;
            g->items[i] = t;
        }
        g->nitems = n;
    }
    ~Doc() { clearUndoList(gfx); }
};

// A delete of every other thing, recorded highest position first; each iteration undoes it
// (the things go back) and redoes it (they come out again).
void BM_UndoDelete(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(2 * n);
    GFX* gfx = doc.gfx;
    setUndo(gfx, UNDO_INSERT, 0);
    for (int i = 2 * n - 1; i >= 0; i -= 2) addTemplateInfoToUndoList(gfx, i, 0);
    undoLast(gfx);  // now a delete of n things
    for (auto _ : state) {
        undoLast(gfx);
        undoLast(gfx);
    }
    state.counters["ns_per_node"] = bench::perItem(state, n);
}

// Every other thing brought one place forward; each iteration undoes and redoes the step.
void BM_UndoMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(2 * n);
    GFX* gfx = doc.gfx;
    setUndo(gfx, UNDO_MOVE, 0);
    for (int i = 0; i < 2 * n; i += 2) addShiftToUndoList(gfx, i + 1, i);
    for (auto _ : state) {
        undoLast(gfx);
        undoLast(gfx);
    }
    state.counters["ns_per_node"] = bench::perItem(state, n);
}

}  // namespace

static const char* const kMedian = "/repeats:5_median";

// The median of five repetitions: on a loaded machine a single mean of the larger size swings
// by half as other work takes the cache.
static void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(500)
        ->Arg(5000)
        ->Arg(50000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    bench::minMaxStats(b);
}
BENCHMARK(BM_UndoDelete)->Apply(sizes);
BENCHMARK(BM_UndoMove)->Apply(sizes);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The time per node at 50,000 over that at 5,000: near 1 when the work is linear.
    std::printf("\ntime per node, 50000 over 5000:\n");
    for (const char* name : {"BM_UndoDelete", "BM_UndoMove"}) {
        auto r =
            reporter.ratio(std::string(name) + "/50000" + kMedian, std::string(name) + "/5000" + kMedian);
        if (r)
            std::printf("  %-20s %6.2f\n", name, *r / 10.0);
        else
            std::printf("  %-20s %6s\n", name, "not run");
    }
    const std::string m = kMedian;
    reporter.printRatios(
        {{"undo+redo delete, 50000 over 5000 (10 = linear)", "BM_UndoDelete/50000" + m,
          "BM_UndoDelete/5000" + m},
         {"undo+redo move, 50000 over 5000 (10 = linear)", "BM_UndoMove/50000" + m, "BM_UndoMove/5000" + m},
         {"undo+redo delete, 5000 over 500 (10 = linear)", "BM_UndoDelete/5000" + m, "BM_UndoDelete/500" + m},
         {"undo+redo move, 5000 over 500 (10 = linear)", "BM_UndoMove/5000" + m, "BM_UndoMove/500" + m}});
    benchmark::Shutdown();
    return 0;
}
