// A million calls of the page builtin (7209) through the macro builtin entry against the same
// calls of its handler directly: what the entry, the context look-up and the dispatch cost.
// Five repetitions each; the ratio's median, min and max over the paired repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers.h"
#include "core/registry.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvstandin.h"

namespace {

enum { CALLS = 1000000, RUNS = 5 };

// The reset comes first and the task is made the running one before the context is created for it.
// arg is a one-element array holding 1; call has the function code at index 0 and that argument
// array at index 2.
struct Ctx {
    GFX* gfx = nullptr;
    DataPtr arg = nullptr;
    DataPtr call = nullptr;
    Ctx() {
        kvs::reset();
        PID task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        gfx = KvGetGFXfromUID(GrCreateGFX(task, 1));
        arg = KvAddIntToArray(KvMakeArray(0), 0, 1);
        call = KvMakeArray(3);
        call = KvAddIntToArray(call, 0, GR_GET_PAGE);
        // A copy goes in, so that arg stays a separate value for the direct handler calls.
        call = KvAddDataToArray(call, 2, KvCopyData(arg));
    }
};

// Built on first use and shared by both benchmarks, which fetch it before their timed loops, so
// the set-up is not measured.
Ctx& ctx() {
    static Ctx c;
    return c;
}

void BM_ThroughTheEntry(benchmark::State& state) {
    Ctx& c = ctx();
    for (auto _ : state) {
        for (int i = 0; i < CALLS; ++i) {
            OrnbGraphicFuncs(c.call);
            if (OrnRetData) KvFreeData(OrnRetData);
            // Cleared after the free, so that a call which sets no result cannot lead to a second
            // free of the old one.
            OrnRetData = nullptr;
        }
    }
}

void BM_HandlerDirectly(benchmark::State& state) {
    Ctx& c = ctx();
    for (auto _ : state) {
        for (int i = 0; i < CALLS; ++i) {
            DataPtr result = nullptr;
            char* text = grGetPage(c.gfx, c.arg, &result);
            benchmark::DoNotOptimize(text);
            if (result) KvFreeData(result);
        }
    }
}

// Keeps the time of every repetition, by benchmark.
struct Reporter : benchmark::ConsoleReporter {
    // Keyed by the bare function name, without the iteration and repetition suffixes, which is how
    // main looks the times up.
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the library also reports aggregates such as the mean; only the single
        // runs may enter the pairs.
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// One iteration is already CALLS calls, so each repetition yields one time.
BENCHMARK(BM_ThroughTheEntry)->Iterations(1)->Repetitions(RUNS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandlerDirectly)->Iterations(1)->Repetitions(RUNS)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& a = reporter.times["BM_ThroughTheEntry"];
    const auto& b = reporter.times["BM_HandlerDirectly"];
    std::printf("\ntime ratios (a million calls of 7209, grGetPage):\n");
    if (a.size() == b.size() && !a.empty()) {
        std::vector<double> r;
        // Pairs run i of one with run i of the other: 300 ms over 200 ms gives 1.50. After
        // sorting, index 5 / 2 = 2 is the median of five.
        for (size_t i = 0; i < a.size(); ++i)
            if (b[i] > 0) r.push_back(a[i] / b[i]);
        std::sort(r.begin(), r.end());
        if (!r.empty())
            std::printf("  %-56s %6.2f (min %.2f, max %.2f, %zu runs)\n",
                        "through the builtin entry over the handler", r[r.size() / 2], r.front(), r.back(),
                        r.size());
    } else {
        std::printf("  %-56s %6s\n", "through the builtin entry over the handler", "not run");
    }
    benchmark::Shutdown();
    return 0;
}
