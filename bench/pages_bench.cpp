// Appending pages one at a time, building the slide sorter over them and moving one thumbnail:
// each step is linear in the page count, so the time per page stays flat from 200 to 2,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench_util.h"
#include "commands/undo.h"
#include "core/context.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kvstandin.h"
#include "pages/pages.h"

namespace {

// The clock runs through the whole body, so making and freeing the document count too, and
// ns_per_page spreads that cost over the n pages.
void BM_PagesSorter(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GFX* gfx = bench::initGfx();
        gfx->docKind = DOC_PRESENTATION;
        while (gfx->pageCount < n) gAppendPage(gfx);
        gfx->viewMode = VIEW_SORTER;
        gfx->winRect = GRect{0, 0, 40000, 800};
        gfx->pageList = gCreatePagelist(gfx, nullptr);
        auto* g = static_cast<GroupData*>(gfx->pageList->group->data);
        // The group's item at index 1 is the one moved. The drop index n lies one past the last
        // page's index, n - 1, so the move goes to the end.
        gfx->pickedThing = g->items[1];
        gfx->pageList->dropIndex = n;
        grPageSort(gfx);
        benchmark::DoNotOptimize(gfx->pages);
        bench::freeGfx(gfx);
    }
    state.counters["ns_per_page"] = bench::perItem(state, n);
}

}  // namespace

// The repetition count becomes part of the reported name, as in "/repeats:5_median". Changing it
// here means changing the names looked up in main.
BENCHMARK(BM_PagesSorter)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(bench::minMaxStats)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"append + sorter + move, median, 2000 over 200 (10 = linear)",
                           "BM_PagesSorter/2000/repeats:5_median", "BM_PagesSorter/200/repeats:5_median"}});
    // Ten times the pages should take ten times as long, so dividing by 10 leaves the growth per
    // page: a ratio of 12 prints 1.20. Nothing is printed when the ratio is not available.
    if (auto r = reporter.ratio("BM_PagesSorter/2000/repeats:5_median", "BM_PagesSorter/200/repeats:5_median"))
        std::printf("  time per page, 2000 over 200: %.2f\n", *r / 10.0);
    benchmark::Shutdown();
    return 0;
}
