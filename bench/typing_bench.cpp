// Typing one character into an open text box of 1,000 and 10,000 characters (insert, layout,
// geometry save, redisplay) against one engine layout of the same text after the same insert.
// Prints the ratio per keystroke at 10,000 characters and how a keystroke's time grows from
// 1,000 to 10,000 characters (10 is linear in the text). Uses the X server when there is one
// (cmake/with-xvfb.sh build/run/bench/typing_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_util.h"
#include "core/context.h"
#include "core/groups.h"
#include "core/redrawlist.h"
#include "core/textedit.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvstandin.h"
#include "pages/pages.h"

namespace {

const int kKeys = 200;  // keystrokes a repetition

GFX* document(int n) {
    GFX* gfx = bench::initGfx();
    gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 8000, 8000};
    if (kvs::xAvailable() && bench::openUnmappedWindow(gfx, 8000, 8000, "typing bench") != 0) gfx->shell = nullptr;
    thing* box = makeThing(gfx, TEXTBOX, &gfx->newAttr);
    box->id = gfx->nextThingId++;
    box->box = GRect{500, 500, 500, 500};
    static_cast<TextBoxData*>(box->data)->width = 7000;
    tAddToPaintList(gfx, box, -1, 0);
    textEditThing(gfx, box, 0, 0, 0);
    const auto text = bench::sampleText(n);
    TextEdit* te = geTextEditOf(gfx);
    insChars(te, text.data(), 0, n);
    if (char* err = constructForPrint(te)) freeErrString(err);
    geSetCursorPos(gfx, n / 2, n / 2);
    // The window drawn as its exposure draws it: the page under the text, then the text being
    // edited over it.
    drawScreen(gfx);
    return gfx;
}

void BM_Keystroke(benchmark::State& state) {
    GFX* gfx = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int k = 0; k < kKeys; ++k) insertTextChar(gfx, 'x');
        kvs::xSync();  // the X server's drawing of the keys is theirs
        state.PauseTiming();
        const int at = gfx->textSel[0];
        deleteTextChars(gfx, at - kKeys, at - 1);  // back to the size measured
        kvs::xSync();  // and that of this deletion is not
        state.ResumeTiming();
    }
    state.counters["us_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kKeys * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bench::freeGfx(gfx);
}

void BM_EngineLayout(benchmark::State& state) {
    GFX* gfx = document(static_cast<int>(state.range(0)));
    TextEdit* te = geTextEditOf(gfx);
    const unsigned short x = 'x';
    for (auto _ : state) {
        for (int k = 0; k < kKeys; ++k) {
            insChars(te, &x, te->cursor, 1);
            if (char* err = constructForPrint(te)) freeErrString(err);
        }
        state.PauseTiming();
        delChars(te, te->cursor - kKeys, kKeys);
        state.ResumeTiming();
    }
    bench::freeGfx(gfx);
}

template <class F>
void configure(F* b) {
    b->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    configure(benchmark::RegisterBenchmark("BM_Keystroke", BM_Keystroke));
    configure(benchmark::RegisterBenchmark("BM_EngineLayout", BM_EngineLayout));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"keystroke over engine layout, median, 10000 characters",
                           "BM_Keystroke/10000/repeats:5_median", "BM_EngineLayout/10000/repeats:5_median"},
                          {"keystroke over engine layout, median, 1000 characters",
                           "BM_Keystroke/1000/repeats:5_median", "BM_EngineLayout/1000/repeats:5_median"},
                          {"keystroke, median, 10000 over 1000 (10 = linear)",
                           "BM_Keystroke/10000/repeats:5_median", "BM_Keystroke/1000/repeats:5_median"}});
    benchmark::Shutdown();
    return 0;
}
