// The pixel editor's flood fill over 1,000², 2,000² and 4,000² visible cells of one colour, and
// over 4,000² cells of a random image 70 % of one colour, against a plain scanline fill of the
// same cells written here. The cells are put back before each run, outside the timing. The
// window is not drawn in (the fill's own work is the point); the undo copy is timed.
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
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
#include "pixel/pxflood.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "bench_util.h"

namespace {

struct Case {
    GFX* gfx = nullptr;
    PixedState* px = nullptr;
    std::vector<uint8_t> start;  // the cells before the fill
    std::vector<uint8_t> plain;  // the plain fill's cells
    int64_t filled = 0;
};

// An editor on a small image whose current cells are then made n x n, opaque.
GFX* editorOn(int n, bool random, std::vector<uint8_t>& start) {
    kvs::reset();
    const PID task = kvs::newTask(0, true, "pxflood bench");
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
    for (int i = 0; i < 5; ++i) loadCmapEntry(gfx, map, "c", 0, 0, i * 50, 0, 0, 0);
    thing* img = makeThing(gfx, IMAGE, &gfx->newAttr);
    auto* d = tData<ImageData>(img);
    d->width = d->height = 64;
    d->depth = 8;
    d->rowbytes = 64;
    d->maskrowbytes = 8;
    d->cmap = map;
    d->pixels = static_cast<uint8_t*>(gloc(gfx, 64 * 64));
    d->mask = static_cast<uint8_t*>(gloc(gfx, 64 * 8));
    std::memset(d->pixels, 0, 64 * 64);
    std::memset(d->mask, 0xff, 64 * 8);
    auto* root = tData<GroupData>(gfx->rootGroup);
    root->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    root->items[0] = img;
    root->nitems = 1;
    initPixed(gfx, img);
    PixedState* px = gfx->pixed;
    if (!px) return nullptr;
    kvs::setIsMain(0);
    const size_t cells = static_cast<size_t>(n) * n, maskRow = (static_cast<size_t>(n) + 7) / 8;
    auto grow = [&](uint8_t*& p, size_t bytes) {
        gfree(gfx, p);
        p = static_cast<uint8_t*>(gloc(gfx, bytes));
        return p != nullptr;
    };
    const int cur = px->curCells & 1;
    if (!grow(px->pixCells[cur], cells) || !grow(px->maskCells[cur], maskRow * n) ||
        !grow(px->cellUndoPixels, cells) || !grow(px->cellUndoMask, maskRow * n))
        return nullptr;
    std::memset(px->maskCells[cur], 0xff, maskRow * n);
    px->pixCellBytes[cur] = static_cast<int>(cells);
    px->maskCellBytes[cur] = static_cast<int>(maskRow * n);
    px->pixRowBytes = n;
    px->maskRowBytes = static_cast<int>(maskRow);
    px->pixBitOff = px->maskBitOff = 0;
    px->visCols = px->visRows = n;
    px->flags &= ~(PXF_FLOOD8 | PXF_MAGNIFIED);
    px->fgColor = 4;
    start.assign(cells, 0);
    uint32_t seed = 71u;
    if (random)
        for (uint8_t& c : start)
            if (bench::nextRandom(seed) % 100 >= 70)
                c = static_cast<uint8_t>(1 + bench::nextRandom(seed) % 3);
    return gfx;
}

std::map<std::pair<int, bool>, Case>& cases() {
    static std::map<std::pair<int, bool>, Case> c;
    return c;
}

// One editor at a time: the set-up of another resets the host.
Case* caseOf(int n, bool random) {
    auto it = cases().find({n, random});
    if (it != cases().end() && it->second.px) return &it->second;
    cases().clear();
    Case& c = cases()[{n, random}];
    c.gfx = editorOn(n, random, c.start);
    if (!c.gfx) return nullptr;
    c.px = c.gfx->pixed;
    c.plain = c.start;
    return &c;
}

// A plain four-way scanline fill of the cells of value from, from (x, y), with to.
int64_t scanlineFill(uint8_t* cells, int n, int x, int y, uint8_t from, uint8_t to) {
    if (from == to || cells[static_cast<size_t>(y) * n + x] != from) return 0;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    int64_t filled = 0;
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        uint8_t* row = cells + static_cast<size_t>(sy) * n;
        if (row[sx] != from) continue;
        int l = sx, r = sx;
        while (l > 0 && row[l - 1] == from) --l;
        while (r < n - 1 && row[r + 1] == from) ++r;
        std::memset(row + l, to, static_cast<size_t>(r - l + 1));
        filled += r - l + 1;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= n) continue;
            const uint8_t* next = cells + static_cast<size_t>(ny) * n;
            for (int i = l; i <= r; ++i)
                if (next[i] == from && (i == l || next[i - 1] != from)) seeds.emplace_back(i, ny);
        }
    }
    return filled;
}

void perCell(benchmark::State& st, int64_t cells) {
    st.counters["cells"] = static_cast<double>(cells);
    st.counters["s_per_cell"] =
        benchmark::Counter(static_cast<double>(cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Flood(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const bool random = st.range(1) != 0;
    Case* c = caseOf(n, random);
    if (!c) return st.SkipWithError("the editor could not be set up");
    uint8_t* cells = c->px->pixCells[c->px->curCells & 1];
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy(cells, c->start.data(), c->start.size());
        st.ResumeTiming();
        doFlood(c->gfx, c->px, 0, 0, 0);
    }
    int64_t filled = 0;
    for (size_t i = 0; i < c->start.size(); ++i) filled += cells[i] != c->start[i];
    perCell(st, filled);
}

void Scanline(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const bool random = st.range(1) != 0;
    Case* c = caseOf(n, random);
    if (!c) return st.SkipWithError("the editor could not be set up");
    int64_t filled = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy(c->plain.data(), c->start.data(), c->start.size());
        st.ResumeTiming();
        filled = scanlineFill(c->plain.data(), n, 0, 0, c->start[0], 4);
        benchmark::DoNotOptimize(c->plain.data());
    }
    perCell(st, filled);
}

BENCHMARK(Flood)->Args({1000, 0})->Args({2000, 0})->Args({4000, 0})->Args({4000, 1})->Unit(
    benchmark::kMillisecond);
BENCHMARK(Scanline)->Args({1000, 0})->Args({2000, 0})->Args({4000, 0})->Args({4000, 1})->Unit(
    benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    kvs::reset();
    bench::runWithRatios(
        argc, argv,
        {
            {"doFlood 4000² one colour, ours / scanline", "Flood/4000/0", "Scanline/4000/0"},
            {"doFlood 4000² random 70 %, ours / scanline", "Flood/4000/1", "Scanline/4000/1"},
            {"doFlood one colour, 2000² / 1000²", "Flood/2000/0", "Flood/1000/0"},
            {"doFlood one colour, 4000² / 2000²", "Flood/4000/0", "Flood/2000/0"},
        });
    cases().clear();
    kvs::reset();
    return 0;
}
