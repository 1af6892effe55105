// Paste of 1,000 and 10,000 lines of plain text as text boxes (each measured by the text
// engine) and of a graphics document of 1,000 and 10,000 things, each from a transfer file as
// data arriving from another window. Prints the time per line and per thing, and how the
// paste's time grows from 1,000 to 10,000 (10 is linear). Uses the X server when there is one
// (cmake/with-xvfb.sh build/bench/bench/paste_bench).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_util.h"
#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/paste_testing.h"
#include "core/dispose.h"
#include "core/export.h"
#include "edit/edit.h"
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

void run(benchmark::State& state, const std::string& bytes, XferTarget target) {
    const int n = static_cast<int>(state.range(0));
    GFX* gfx = document();
    unsigned char msg[XFER_REQUEST_SIZE];
    requestFor(bytes, target, msg);
    for (auto _ : state) {
        doXferIn(gfx, msg, 0);
        state.PauseTiming();
        if (static_cast<GroupData*>(gfx->rootGroup->data)->nitems != n)
            state.SkipWithError("paste incomplete");
        emptyPage(gfx);
        state.ResumeTiming();
    }
    state.counters["us_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

template <class F>
void configure(F* b) {
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    bench::minMaxStats(b);
}

}  // namespace

int main(int argc, char** argv) {
    configure(benchmark::RegisterBenchmark("BM_PasteTextLines", BM_PasteTextLines));
    configure(benchmark::RegisterBenchmark("BM_PasteDocument", BM_PasteDocument));
    return bench::runWithRatios(
        argc, argv,
        {{"text lines, median, 10000 over 1000 (10 = linear)", "BM_PasteTextLines/10000/repeats:5_median",
          "BM_PasteTextLines/1000/repeats:5_median"},
         {"document things, median, 10000 over 1000 (10 = linear)", "BM_PasteDocument/10000/repeats:5_median",
          "BM_PasteDocument/1000/repeats:5_median"}});
}
