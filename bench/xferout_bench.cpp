// A clipboard STRING request for a copy of 1,000 text boxes, answered by the editor's message
// loop to `xclip -o`, against `xclip -o` reading the same bytes from an `xclip -i` owner. Both
// round trips include starting xclip. Needs the X server and xclip
// (cmake/with-xvfb.sh build/run/bench/xferout_bench).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_util.h"
#include "commands/commands.h"
#include "core/context.h"
#include "core/groups.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/registry.h"
#include "core/things.h"
#include "edit/edit.h"
#include "face/export.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/toolkit.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvstandin.h"
#include "pages/pages.h"
#include "xclip_testing.h"

namespace {

const int kBoxes = 1000;

struct Editor {
    PID task = 0;
    GFX* gfx = nullptr;
    std::string text;  // what the copy's STRING answer holds
};

Editor& editor() {
    static Editor e;
    return e;
}

// A graphics task's main context with a window and kBoxes marked text boxes, copied.
bool setUp() {
    Editor& e = editor();
    kvs::reset();
    kvs::setIdleLimit(0);
    kvs::setXSelections(true);
    kvs::setConverterExports(GEGetExportTable());
    if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) return false;
    e.task = kvs::newTask(0, true, "graphics");
    kvs::setRunningTask(e.task);
    if (GrCreateMainGFX(&e.gfx) != 0) return false;
    GFX* g = e.gfx;
    g->zoomX = g->zoomY = GE_ZOOM_ONE;
    g->optionFlags |= OF_NO_UNDO;
    initGE(g, 1);
    if (bench::openUnmappedWindow(g, 8000, 8000, "transfer bench") != 0) return false;
    for (int i = 0; i < kBoxes; ++i) {
        char s[40];
        std::snprintf(s, sizeof s, "text box %d of the copy; ", i);
        const int n = static_cast<int>(std::strlen(s));
        thing* t = makeThing(g, TEXT, &g->newAttr);
        auto* td = static_cast<TextData*>(t->data);
        td->chars = static_cast<uint16_t*>(gloc(g, 2 * (n + 1)));
        for (int k = 0; k <= n; ++k) td->chars[k] = static_cast<unsigned char>(s[k]);
        td->len = n;
        thing* b = makeThing(g, TEXTBOX, &g->newAttr);
        b->id = g->nextThingId++;
        b->box = GRect{500, 500 + 10 * i, 500, 500 + 10 * i};
        addStrToTextBox(g, b, t, -1);
        tAddToPaintList(g, b, -1, 1);
        markPart(g, b, 1, 0);
        e.text += s;
    }
    return xCopyMarked(g) == 1;
}

void serve() {
    Editor& e = editor();
    while (kvs::queued(e.task)) getEvent(e.gfx, &e.gfx->event);
}

void BM_EditorAnswersXclip(benchmark::State& state) {
    Editor& e = editor();
    registerGEselection(e.gfx, 1);
    for (auto _ : state) {
        kvs::XclipResult r = kvs::runXclip({"-o", "-selection", "clipboard", "-t", "STRING"}, serve);
        if (r.out != e.text) {
            state.SkipWithError("the answer differs from the copy");
            break;
        }
    }
}

void BM_XclipAnswersXclip(benchmark::State& state) {
    Editor& e = editor();
    // xclip keeps serving in the background until the clipboard is taken from it.
    kvs::runXclip({"-i", "-selection", "clipboard"}, nullptr, e.text);
    for (auto _ : state) {
        kvs::XclipResult r = kvs::runXclip({"-o", "-selection", "clipboard", "-t", "STRING"}, nullptr);
        if (r.out != e.text) {
            state.SkipWithError("xclip's answer differs");
            break;
        }
    }
    registerGEselection(e.gfx, 1);  // and the background xclip ends
    kvs::pollSelections(20);
    serve();
}

template <class F>
void configure(F* b) {
    b->Unit(benchmark::kMillisecond)
        ->MinTime(0.5)
        ->Repetitions(5)
        ->Apply(bench::minMaxStats)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (!setUp()) {
        std::printf("needs an X server (DISPLAY) and xclip\n");
        return 0;
    }
    configure(benchmark::RegisterBenchmark("BM_EditorAnswersXclip", BM_EditorAnswersXclip));
    configure(benchmark::RegisterBenchmark("BM_XclipAnswersXclip", BM_XclipAnswersXclip));
    return bench::runWithRatios(argc, argv,
                                {{"editor's clipboard STRING round trip over xclip's, median, 1000 boxes",
                                  "BM_EditorAnswersXclip/min_time:0.500/repeats:5_median",
                                  "BM_XclipAnswersXclip/min_time:0.500/repeats:5_median"}});
}
