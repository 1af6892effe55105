// Paste of 100, 1,000 and 10,000 lines of plain text as text boxes (each measured by the text
// engine) and of a graphics document of as many things, each from a transfer file as data
// arriving from another window. Prints the time per line and per thing, and how the paste's
// time grows tenfold at each step (10 is linear): the median of nine repetitions of the CPU
// time a paste takes, each the best of three (see kTries). That is the Time column; the CPU
// column is the whole iteration's, its three pastes and the clearing of the page after each.
// Uses the X server when there is one
// (cmake/with-xvfb.sh build/bench/bench/paste_bench).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench_util.h"
#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/paste_testing.h"
#include "core/dispose.h"
#include "edit/edit.h"
#include "face/export.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/xfer.h"
#include "kvs_files.h"
#include "kvs_getselection.h"
#include "kvstandin.h"

namespace {

// The bytes as the file of a transfer request of the target, encoded as the message carries it.
std::string requestFor(const std::string& bytes, XferTarget target, unsigned char* msg) {
    std::string path;
    XferRequest req =
        requestNamed(bytes, ("bench" + std::to_string(static_cast<int>(target))).c_str(), target, &path);
    req.kind = XFER_KIND_ARRIVED;
    KvXferRequestEncode(&req, msg);
    return path;
}

// Takes the pasted things off the page again.
void emptyPage(GFX* gfx) {
    auto* g = static_cast<GroupData*>(gfx->rootGroup->data);
    for (int i = 0; i < g->nitems; ++i) disposeThing(gfx, g->items[i], 1);
    g->nitems = 0;
    clearMarkCounter(gfx);
    gfx->firstMarked = nullptr;
}

GFX* document() {
    GFX* gfx = bench::initGfx();
    kvs::setConverterExports(GEGetExportTable());
    gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 8000, 8000};
    return gfx;
}

// The CPU time this thread has used, in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Pastes per iteration; the iteration's time is the least of theirs. Other work on a shared
// machine only ever adds to a paste's time, and it adds most to the largest paste, whose
// memory no longer fits the CPU's own cache.
constexpr int kTries = 3;

void run(benchmark::State& state, const std::string& bytes, XferTarget target) {
    const int n = static_cast<int>(state.range(0));
    GFX* gfx = document();
    unsigned char msg[XFER_REQUEST_SIZE];
    requestFor(bytes, target, msg);
    // One paste before the clock starts: the first after the reset also grows the memory
    // registry and the heap from nothing.
    doXferIn(gfx, msg, 0);
    emptyPage(gfx);
    double timed = 0;  // the sum of the iterations' times
    for (auto _ : state) {
        double best = 0;
        for (int k = 0; k < kTries; ++k) {
            const double start = threadSeconds();
            doXferIn(gfx, msg, 0);
            const double took = threadSeconds() - start;
            if (k == 0 || took < best) best = took;
            if (static_cast<GroupData*>(gfx->rootGroup->data)->nitems != n)
                state.SkipWithError("paste incomplete");
            emptyPage(gfx);
        }
        state.SetIterationTime(best);
        timed += best;
    }
    // A rate would divide by the CPU time of every paste the iterations made, not the timed ones.
    state.counters["us_per_item"] = benchmark::Counter(timed * 1e6 / n, benchmark::Counter::kAvgIterations);
    kvs::setConverterExports(nullptr);
    bench::freeGfx(gfx);
}

void BM_PasteTextLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "pasted line " + std::to_string(i) + " of plain text\n";
    run(state, text, KvXA_STRING);
}

void BM_PasteDocument(benchmark::State& state) {
    std::string d = "*START GRAPHICS VERSION=210\n";
    for (int i = 0; i < state.range(0); ++i) {
        const int x = (i % 100) * 60, y = (i / 100) * 60;
        d += "rect " + std::to_string(i + 1) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(x + 40) + " " + std::to_string(y + 40) + "\n";
    }
    d += "*END GRAPHICS\n";
    run(state, d, KvXA_GE_FILE);
}

// On a loaded machine about one repetition in four runs while other work holds the cache or the
// CPU and takes half as long again or more; the median of nine stays an undisturbed one unless
// most of the run is disturbed.
constexpr int kRepetitions = 9;

template <class F>
void configure(F* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.2);
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    bench::minMaxStats(b);
}

// The name of a benchmark's median over its repetitions.
std::string median(const char* name, int n) {
    return std::string(name) + "/" + std::to_string(n) +
           "/min_time:0.200/repeats:" + std::to_string(kRepetitions) + "/manual_time_median";
}

}  // namespace

int main(int argc, char** argv) {
    configure(benchmark::RegisterBenchmark("BM_PasteTextLines", BM_PasteTextLines));
    configure(benchmark::RegisterBenchmark("BM_PasteDocument", BM_PasteDocument));
    // The repetitions of all sizes are run in a shuffled order, so that a change in the machine's
    // load falls on every size alike instead of on whichever size ran at that moment; a command
    // line that names the flag decides for itself.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool named = false;
    for (int i = 1; i < argc; ++i) named |= std::strstr(argv[i], "random_interleaving") != nullptr;
    if (!named) args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"text lines, median, 10000 over 1000 (10 = linear)",
                           median("BM_PasteTextLines", 10000), median("BM_PasteTextLines", 1000)},
                          {"document things, median, 10000 over 1000 (10 = linear)",
                           median("BM_PasteDocument", 10000), median("BM_PasteDocument", 1000)},
                          {"text lines, median, 1000 over 100 (10 = linear)",
                           median("BM_PasteTextLines", 1000), median("BM_PasteTextLines", 100)},
                          {"document things, median, 1000 over 100 (10 = linear)",
                           median("BM_PasteDocument", 1000), median("BM_PasteDocument", 100)}});
    benchmark::Shutdown();
    return 0;
}
