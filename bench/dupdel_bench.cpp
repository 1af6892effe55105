// Select all, duplicate, delete and undo over N things: each command is one pass over the
// paint list, so the time per thing stays flat from 5,000 to 50,000.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_util.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/groups.h"
#include "core/things.h"
#include "graphics_bench_util.h"
#include "kvstandin.h"

namespace {

struct Doc : bench::BareDoc {
    explicit Doc(int n) {
        gfx->gridMils = 100;
        GroupData* g = bench::rootItems(gfx, n);
        for (int i = 0; i < n; ++i) {
            thing* t = makeThing(gfx, RECT, nullptr);
            const int x = (i % 100) * 150, y = (i / 100) * 150;
            bench::setPath(gfx, t, {{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}, {x, y}});
            t->box = t->extent = GRect{x, y, x + 100, y + 100};
            t->id = i + 1;
            g->items[i] = t;
        }
        g->nitems = n;
    }
    ~Doc() { clearUndoList(gfx); }
};

// One round: all N marked, duplicated (2N), the N copies deleted, the delete undone and redone.
void BM_DuplicateDeleteUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n);
    GFX* gfx = doc.gfx;
    for (auto _ : state) {
        markAll(gfx);
        copyMarked(gfx);
        delMarked(gfx);
        undoLast(gfx);
        undoLast(gfx);
    }
    if (static_cast<GroupData*>(gfx->rootGroup->data)->nitems != n) state.SkipWithError("count changed");
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

}  // namespace

// The median of five repetitions: on a loaded machine a single mean of the larger size swings
// by half as other work takes the cache.
BENCHMARK(BM_DuplicateDeleteUndo)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Apply(bench::minMaxStats);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The time per thing at 50,000 over that at 5,000: near 1 when the work is linear.
    std::printf("\ntime per thing, 50000 over 5000:\n");
    auto r = reporter.ratio("BM_DuplicateDeleteUndo/50000/repeats:5_median",
                            "BM_DuplicateDeleteUndo/5000/repeats:5_median");
    if (r)
        std::printf("  %-24s %6.2f\n", "BM_DuplicateDeleteUndo", *r / 10.0);
    else
        std::printf("  %-24s %6s\n", "BM_DuplicateDeleteUndo", "not run");
    reporter.printRatios(
        {{"select, duplicate, delete, undo+redo, 50000 over 5000 (10 = linear)",
          "BM_DuplicateDeleteUndo/50000/repeats:5_median", "BM_DuplicateDeleteUndo/5000/repeats:5_median"},
         {"select, duplicate, delete, undo+redo, 5000 over 500 (10 = linear)",
          "BM_DuplicateDeleteUndo/5000/repeats:5_median", "BM_DuplicateDeleteUndo/500/repeats:5_median"}});
    benchmark::Shutdown();
    return 0;
}
