// The chart builtins over a data sheet of 1,000 and 10,000 rows by 10 columns: filling it
// (grChartSetData) and reading it back (grChartGetData), and drawing the chart (grChartDraw)
// against the layout's build (createChart) on the same record, in one run. It prints the draw
// builtin's time over the build's and the 1,000-to-10,000 growth of each (10 if linear).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_util.h"
#include "builtins/handlers.h"
#include "chart/chart.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "graphics_bench_util.h"
#include "kv/data.h"

namespace {

constexpr int kColumns = 10;

// The heading line, then rows of a heading and kColumns numbers.
DataPtr sheetArray(int rows) {
    DataPtr a = KvMakeArray(rows + 1);
    DataPtr head = KvMakeArray(kColumns + 1);
    char name[32];
    for (int c = 1; c <= kColumns; ++c) {
        std::snprintf(name, sizeof name, "C%d", c);
        head = KvAddStrToArray(head, c, name);
    }
    a = KvAddArrayToArray(a, 0, head);
    for (int r = 1; r <= rows; ++r) {
        DataPtr line = KvMakeArray(kColumns + 1);
        std::snprintf(name, sizeof name, "R%d", r);
        line = KvAddStrToArray(line, 0, name);
        for (int c = 1; c <= kColumns; ++c) line = KvAddFloatToArray(line, c, r * 0.5 + c);
        a = KvAddArrayToArray(a, r, line);
    }
    return a;
}

// A context with one chart "c" holding a sheet of the given rows.
struct SheetDoc : bench::BareDoc {
    explicit SheetDoc(int rows) {
        gfx->unitMils = 1000;
        DataPtr result = nullptr;
        DataPtr arg = KvAddStrToArray(KvMakeArray(0), 0, "c");
        if (char* text = grChartCreate(gfx, arg, &result)) gfree(gfx, text);
        KvFreeData(result);
        KvFreeData(arg);
        call(grChartCreateDataSheet, sheetArray(rows));
    }
    // Runs a chart handler on [c, value] (value taken over); the result is dropped.
    bool call(char* (*h)(GFX*, DataPtr, DataPtr*), DataPtr value = nullptr) {
        DataPtr arg = KvAddStrToArray(KvMakeArray(0), 0, "c");
        if (value) arg = KvAddDataToArray(arg, 1, value);
        DataPtr result = nullptr;
        char* text = h(gfx, arg, &result);
        const bool ok = !text;
        if (text) gfree(gfx, text);
        KvFreeData(result);
        KvFreeData(arg);
        return ok;
    }
};

void BM_SetData(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    SheetDoc doc(rows);
    DataPtr table = sheetArray(rows);
    DataPtr arg = KvAddArrayToArray(KvAddStrToArray(KvMakeArray(0), 0, "c"), 1, table);
    for (auto _ : state) {
        DataPtr result = nullptr;
        if (char* text = grChartSetData(doc.gfx, arg, &result)) {
            gfree(doc.gfx, text);
            state.SkipWithError("set data refused");
        }
        KvFreeData(result);
    }
    if (doc.gfx->charts[0].sheet->nRows != rows) state.SkipWithError("wrong row count");
    KvFreeData(arg);
}

void BM_GetData(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    SheetDoc doc(rows);
    for (auto _ : state)
        if (!doc.call(grChartGetData)) state.SkipWithError("get data refused");
}

// The draw builtin whole, and the build it calls, on the same record; both fail alike until
// the layout's build draws (the draw builtin then reports the failure's text).
void BM_Draw(benchmark::State& state) {
    SheetDoc doc(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        doc.gfx->charts[0].flags2 &= ~CHART2_NEVER_BUILT;  // a failure must not remove the chart
        doc.call(grChartDraw);
    }
}

void BM_CreateChart(benchmark::State& state) {
    SheetDoc doc(static_cast<int>(state.range(0)));
    BgChart* chart = &doc.gfx->charts[0];
    for (auto _ : state) {
        thing* previous = findChartObject(doc.gfx, 0, nullptr);
        if (createChart(doc.gfx, chart, 0, previous, nullptr) == 0) {
            ch_save_old_state(doc.gfx, chart);
            if (previous && previous != chart->thing) disposeThing(doc.gfx, previous, 1);
        }
    }
}

}  // namespace

BENCHMARK(BM_SetData)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetData)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"draw builtin over createChart, 1000 rows", "BM_Draw/1000", "BM_CreateChart/1000"},
         {"draw builtin over createChart, 10000 rows", "BM_Draw/10000", "BM_CreateChart/10000"},
         {"set data growth, 1000 to 10000 rows", "BM_SetData/10000", "BM_SetData/1000"},
         {"get data growth, 1000 to 10000 rows", "BM_GetData/10000", "BM_GetData/1000"},
         {"draw builtin growth, 1000 to 10000 rows", "BM_Draw/10000", "BM_Draw/1000"}});
}
