// The array duplicate builtin making 1,000 and 10,000 copies of one marked thing against as
// many deep copies with tCopy: what placing, checking and appending each copy costs on top of
// copying it, and whether the builtin's time grows linearly with the number of copies.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_util.h"
#include "builtins/handlers.h"
#include "commands/undo.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/things.h"
#include "edit/edit.h"
#include "graphics_bench_util.h"
#include "kv/data.h"
#include "kvstandin.h"

namespace {

struct Doc : bench::BareDoc {
    thing* source = nullptr;
    Doc() {
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        GroupData* g = bench::rootItems(gfx, 1);
        source = makeThing(gfx, RECT, nullptr);
        bench::setPath(gfx, source, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
        source->box = source->extent = GRect{0, 0, 100, 100};
        g->items[0] = source;
        g->nitems = 1;
    }
    ~Doc() { clearUndoList(gfx); }
};

DataPtr args(int n) {
    DataPtr a = KvMakeArray(6);
    a = KvAddIntToArray(a, 0, n);
    const double rest[] = {0.01, 0.01, 1.0, 1.0, 0.0};
    for (int i = 0; i < 5; ++i) a = KvAddFloatToArray(a, i + 1, rest[i]);
    return a;
}

// One round: the source marked alone, n copies made, the copies taken away again by undo.
void BM_ArrayDuplicate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc;
    GFX* gfx = doc.gfx;
    DataPtr arg = args(n);
    for (auto _ : state) {
        markPart(gfx, doc.source, 1, 0);
        DataPtr result = nullptr;
        grArrayDuplicate(gfx, arg, &result);
        state.PauseTiming();
        if (static_cast<GroupData*>(gfx->rootGroup->data)->nitems != n + 1)
            state.SkipWithError("copies missing");
        undoLast(gfx);
        noMarks(gfx, 0, 0);
        state.ResumeTiming();
    }
    KvFreeData(arg);
    state.counters["ns_per_copy"] = bench::perItem(state, n);
}

void BM_TCopy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc;
    GFX* gfx = doc.gfx;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            thing* c = tCopy(gfx, doc.source, 1, 1, 0, 1);
            benchmark::DoNotOptimize(c);
            state.PauseTiming();
            disposeThing(gfx, c, 1);
            state.ResumeTiming();
        }
    }
    state.counters["ns_per_copy"] = bench::perItem(state, n);
}

}  // namespace

BENCHMARK(BM_ArrayDuplicate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(
        {{"array duplicate over tCopy, 1000 copies", "BM_ArrayDuplicate/1000", "BM_TCopy/1000"},
         {"array duplicate over tCopy, 10000 copies", "BM_ArrayDuplicate/10000", "BM_TCopy/10000"},
         {"array duplicate, 10000 over 1000 (10 = linear)", "BM_ArrayDuplicate/10000",
          "BM_ArrayDuplicate/1000"}});
    benchmark::Shutdown();
    return 0;
}
