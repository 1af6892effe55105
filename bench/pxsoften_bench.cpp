// The pixel editor's soften filter: softenImage of 512 x 512 and 1024 x 1024 colour images of
// random pixels with a map of 256 random colours, against a plain loop over bare arrays that
// averages the same blocks and searches the same map the same way. The image is put back before
// each run, outside the timing, so that every run searches as much. The window is not drawn in
// (the filter's cost is the point), but the write-back, undo copy and cell reading are timed.
#include <algorithm>
#include <cstdint>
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
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "pixel/pixel.h"
#include "pixel/pximage.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "bench_util.h"

namespace {

struct Case {
    GFX* gfx = nullptr;
    PixedState* px = nullptr;
    std::vector<uint8_t> start;  // the pixels before the filter
    // The plain loop's map (C, M, Y, K a row) and its output.
    std::vector<uint8_t> inks;
    std::vector<uint8_t> out;
};

GFX* editorOn(int n, std::vector<uint8_t>& inks) {
    kvs::reset();
    const PID task = kvs::newTask(0, true, "pxsoften bench");
    kvs::setRunningTask(task);
    GFX* gfx = grMainInit(task, 0, 1);
    if (!gfx) return nullptr;
    if (!gfx->rootGroup) bench::onePage(gfx);
    gfx->optionFlags |= OF_NO_UNDO;
    gfx->winDesc.w = 8000;
    gfx->winDesc.h = 6000;
    gfx->winDesc.flags |= KV_WF_UNMAPPED;
    short id = 0;
    if (TmCreate(&id, &gfx->shell, &gfx->winDesc) != 0) return nullptr;
    Cmap m{0, nullptr};
    if (gfx->ncmaps == 0) addCmap(gfx, &m);
    const int map = addCmap(gfx, &m);
    uint32_t seed = 77u;
    inks.clear();
    for (int i = 0; i < 256; ++i) {
        uint8_t v[4];
        for (uint8_t& b : v) b = static_cast<uint8_t>(bench::nextRandom(seed) & 0xff);
        loadCmapEntry(gfx, map, "c", 0, 0, v[0], v[1], v[2], v[3]);
        inks.insert(inks.end(), v, v + 4);
    }
    thing* img = makeThing(gfx, IMAGE, &gfx->newAttr);
    auto* d = tData<ImageData>(img);
    d->width = d->height = n;
    d->depth = 8;
    d->rowbytes = n;
    d->maskrowbytes = n / 8;
    d->cmap = map;
    d->pixels = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(n) * n));
    d->mask = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(n) * n / 8));
    std::memset(d->mask, 0xff, static_cast<size_t>(n) * n / 8);
    for (int i = 0; i < n * n; ++i) d->pixels[i] = static_cast<uint8_t>(bench::nextRandom(seed) & 0xff);
    auto* root = tData<GroupData>(gfx->rootGroup);
    root->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    root->items[0] = img;
    root->nitems = 1;
    initPixed(gfx, img);
    // No drawing: the window's fills and polylines are skipped.
    kvs::setIsMain(0);
    return gfx->pixed ? gfx : nullptr;
}

std::map<int, Case>& cases() {
    static std::map<int, Case> c;
    return c;
}

// One editor at a time: the set-up of another size resets the host.
Case* caseOf(int n) {
    auto it = cases().find(n);
    if (it != cases().end() && it->second.px) return &it->second;
    // The editor's blocks belong to its task, which the next set-up's reset frees.
    cases().clear();
    Case& c = cases()[n];
    c.gfx = editorOn(n, c.inks);
    if (!c.gfx) return nullptr;
    c.px = c.gfx->pixed;
    const ImageData* d = pxImage(c.px);
    c.start.assign(d->pixels, d->pixels + static_cast<size_t>(n) * n);
    c.out.assign(c.start.size(), 0);
    return &c;
}

int fold(int ink, int black) {
    return std::min(ink + black, 255);
}

// The nearest of the bare map's 256 colours, as the editor searches it (none transparent).
int nearest(const uint8_t* inks, int C, int M, int Y, int K) {
    const int c = fold(C, K), m = fold(M, K), y = fold(Y, K);
    int best = 0, bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = inks + 4 * i;
        const int d =
            std::abs(c - fold(e[0], e[3])) + std::abs(m - fold(e[1], e[3])) + std::abs(y - fold(e[2], e[3]));
        if (d == 0) return i;
        if (bestDistance < 0 || d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void plainSoften(const uint8_t* src, uint8_t* dst, int W, int H, const uint8_t* inks) {
    for (int y = 0; y < H; ++y) {
        const bool top = y == 0, bottom = y == H - 1;
        for (int x = 0; x < W; ++x) {
            const bool left = x == 0, right = x == W - 1;
            if ((left || right) && !top && !bottom) {
                dst[y * W + x] = src[y * W + x];
                continue;
            }
            const int x0 = left ? 0 : (right ? W - 2 : x - 1), x1 = left ? 1 : (right ? W - 1 : x + 1);
            const int y0 = top ? 0 : (bottom ? H - 2 : y - 1), y1 = top ? 1 : (bottom ? H - 1 : y + 1);
            const int size = (x1 - x0 + 1) * (y1 - y0 + 1);
            int C = 0, M = 0, Y = 0, K = 0;
            for (int j = y0; j <= y1; ++j)
                for (int i = x0; i <= x1; ++i) {
                    const uint8_t* e = inks + 4 * src[j * W + i];
                    C += e[0];
                    M += e[1];
                    Y += e[2];
                    K += e[3];
                }
            dst[y * W + x] = static_cast<uint8_t>(nearest(inks, C / size, M / size, Y / size, K / size));
        }
    }
}

void SoftenImage(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    Case* c = caseOf(n);
    if (!c) return st.SkipWithError("the editor could not be set up");
    ImageData* d = pxImage(c->px);
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy(d->pixels, c->start.data(), c->start.size());
        c->px->flags &= ~PXF_CELLS_DIRTY;
        kvs::clearToolkitCalls();
        st.ResumeTiming();
        softenImage(c->gfx, c->px);
    }
    st.counters["pixels"] = static_cast<double>(n) * n;
}

void PlainLoop(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    Case* c = caseOf(n);
    if (!c) return st.SkipWithError("the editor could not be set up");
    for (auto _ : st) {
        plainSoften(c->start.data(), c->out.data(), n, n, c->inks.data());
        benchmark::DoNotOptimize(c->out.data());
    }
    st.counters["pixels"] = static_cast<double>(n) * n;
}

BENCHMARK(SoftenImage)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    kvs::reset();
    bench::runWithRatios(
        argc, argv,
        {
            {"softenImage 512 x 512, ours / plain loop", "SoftenImage/512", "PlainLoop/512"},
            {"softenImage 1024 x 1024, ours / plain loop", "SoftenImage/1024", "PlainLoop/1024"},
            {"softenImage, 1024 x 1024 / 512 x 512", "SoftenImage/1024", "SoftenImage/512"},
        });
    cases().clear();
    kvs::reset();
    return 0;
}
