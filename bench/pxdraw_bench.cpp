// Drawing the cells of the pixel editor: drawCells of a 400 x 300 cell view of random runs of
// colours, at pitch 5 (full cells, a fill per run) and at pitch 10 (spaced cells in a grid), into
// an unmapped window on the X server, against replaying the same X requests, recorded from one
// drawing, straight through Xlib. Each drawing and each replay ends with XSync. Also prints the
// fills of one drawing at pitch 5 beside the runs of equal cells, which must be equal. Needs an
// X server (DISPLAY, or run under cmake/with-xvfb.sh).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/task.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "pixel/pixel.h"
#include "pixel/pxdraw.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "bench_util.h"
#include "kvs_drawing.h"

namespace {

constexpr int kCols = 400, kRows = 300;
// 5 mils a pel, so that the 16-bit window size holds the 4,600 x 3,100 pels of pitch 10.
constexpr int kWinW = 23000, kWinH = 15500;

struct View {
    GFX* gfx = nullptr;
    PixedState* px = nullptr;
    std::vector<kvs::XRequest> requests;  // what one drawCells sends to the server
    long fills = 0;                       // its cell fills
};

long runsOf(const ImageData* d) {
    long runs = 0;
    for (int r = 0; r < d->height; ++r) {
        const uint8_t* row = d->pixels + r * d->rowbytes;
        for (int c = 0; c < d->width; ++c) runs += c == 0 || row[c] != row[c - 1];
    }
    return runs;
}

long& runCount() {
    static long n = 0;
    return n;
}

// The editor on a 400 x 300 colour image of random runs, one colour of five each.
GFX* makeEditor() {
    kvs::setDisplayDots(5, 1, 5, 1);
    const PID task = kvs::newTask(0, true, "pxdraw bench");
    kvs::setRunningTask(task);
    GFX* gfx = grMainInit(task, 0, 1);
    if (!gfx) return nullptr;
    // The context's device ratio as the toolkit's.
    gfx->dotMilsX = gfx->dotMilsY = 5;
    gfx->dotDivX = gfx->dotDivY = 1;
    if (!gfx->rootGroup) bench::onePage(gfx);
    gfx->optionFlags |= OF_NO_UNDO;
    gfx->winDesc.w = kWinW;
    gfx->winDesc.h = kWinH;
    gfx->winDesc.flags |= KV_WF_UNMAPPED;
    short id = 0;
    if (TmCreate(&id, &gfx->shell, &gfx->winDesc) != 0) return nullptr;
    Cmap m{0, nullptr};
    if (gfx->ncmaps == 0) addCmap(gfx, &m);
    const int map = addCmap(gfx, &m);
    loadCmapEntry(gfx, map, "White", 0, 0, 0, 0, 0, 0);
    loadCmapEntry(gfx, map, "Black", 0, 0, 0, 0, 0, 255);
    loadCmapEntry(gfx, map, "Red", 0, 0, 0, 255, 255, 0);
    loadCmapEntry(gfx, map, "Green", 0, 0, 255, 0, 255, 0);
    loadCmapEntry(gfx, map, "Blue", 0, 0, 255, 255, 0, 0);
    thing* img = makeThing(gfx, IMAGE, &gfx->newAttr);
    auto* d = tData<ImageData>(img);
    d->width = kCols;
    d->height = kRows;
    d->depth = 8;
    d->rowbytes = kCols;
    d->maskrowbytes = kCols / 8;
    d->cmap = map;
    d->pixels = static_cast<uint8_t*>(gloc(gfx, kCols * kRows));
    d->mask = static_cast<uint8_t*>(gloc(gfx, kCols / 8 * kRows));
    std::memset(d->mask, 0xff, kCols / 8 * kRows);
    uint32_t seed = 2027u;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols;) {
            const int len = 1 + static_cast<int>(bench::nextRandom(seed) % 12);
            const auto color = static_cast<uint8_t>(bench::nextRandom(seed) % 5);
            for (int i = 0; i < len && c < kCols; ++i, ++c) d->pixels[r * kCols + c] = color;
        }
    runCount() = runsOf(d);
    auto* root = tData<GroupData>(gfx->rootGroup);
    root->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    root->items[0] = img;
    root->nitems = 1;
    initPixed(gfx, img);
    return gfx->pixed ? gfx : nullptr;
}

GFX*& editor() {
    static GFX* g = nullptr;
    return g;
}

std::map<int, View>& views() {
    static std::map<int, View> v;
    return v;
}

// The view at a pitch, its requests recorded from one drawing.
View* viewAt(int pitch) {
    auto it = views().find(pitch);
    if (it != views().end()) return it->second.px ? &it->second : nullptr;
    View& v = views()[pitch];
    if (!kvs::xAvailable()) return nullptr;
    if (!editor()) editor() = makeEditor();
    if (!editor()) return nullptr;
    v.gfx = editor();
    v.px = v.gfx->pixed;
    v.px->pitchX = v.px->pitchY = pitch;
    calcSubWindows(v.gfx, v.px);
    initCells(v.gfx, v.px);
    if (v.px->visCols != kCols || v.px->visRows != kRows) {
        std::fprintf(stderr, "the view is %d x %d cells in a window of %d x %d pels (%d/%d mils a pel)\n",
                     v.px->visCols, v.px->visRows, v.px->winW, v.px->winH, v.gfx->dotMilsX, v.gfx->dotDivX);
        v.px = nullptr;
        return nullptr;
    }
    kvs::clearToolkitCalls();
    kvs::clearXRequests();
    kvs::recordXRequests(true);
    drawCells(v.gfx, v.px);
    kvs::recordXRequests(false);
    v.requests = kvs::xRequests();
    for (const auto& f : kvs::callsOf<kvs::TmFillRectCall>()) v.fills += f.op == 3;
    kvs::clearXRequests();
    kvs::clearToolkitCalls();
    kvs::xSync();
    return &v;
}

// Both benchmarks of a pitch draw the same view, so the view is set up again before each.
void DrawCells(benchmark::State& st) {
    View* v = viewAt(static_cast<int>(st.range(0)));
    if (!v) return st.SkipWithError("no X server or no view: set DISPLAY or run under cmake/with-xvfb.sh");
    v->px->pitchX = v->px->pitchY = static_cast<int>(st.range(0));
    calcSubWindows(v->gfx, v->px);
    for (auto _ : st) {
        drawCells(v->gfx, v->px);
        kvs::xSync();
        // The stand-in keeps every toolkit call for tests; empty it outside the timing.
        st.PauseTiming();
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
    st.counters["x_requests"] = static_cast<double>(v->requests.size());
}

void XlibReplay(benchmark::State& st) {
    View* v = viewAt(static_cast<int>(st.range(0)));
    if (!v) return st.SkipWithError("no X server or no view: set DISPLAY or run under cmake/with-xvfb.sh");
    const Pixmap target = kvs::windowPixmap(v->gfx->shell);
    for (auto _ : st) {
        kvs::replayXRequests(target, v->requests);
        kvs::xSync();
    }
    st.counters["x_requests"] = static_cast<double>(v->requests.size());
}

BENCHMARK(DrawCells)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(XlibReplay)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    kvs::reset();
    bench::runWithRatios(argc, argv,
                         {
                             {"drawCells at pitch 5, ours / Xlib replay", "DrawCells/5", "XlibReplay/5"},
                             {"drawCells at pitch 10, ours / Xlib replay", "DrawCells/10", "XlibReplay/10"},
                         });
    if (auto it = views().find(5); it != views().end() && it->second.px)
        std::printf("\ncell fills at pitch 5: %ld, runs of equal cells: %ld (%s)\n", it->second.fills,
                    runCount(), it->second.fills == runCount() ? "equal" : "NOT equal");
    // The editor's blocks belong to its task, which the reset frees with its window.
    views().clear();
    editor() = nullptr;
    kvs::reset();
    return 0;
}
