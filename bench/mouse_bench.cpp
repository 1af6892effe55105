// 100,000 motion events of a drag with the selection tool through the mouse builtin, against
// the same records handed straight to doMouseMove and geMouseHandler: what the builtin's
// argument decoding adds to each event. Windowless, on an empty page.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_util.h"
#include "builtins/builtins.h"
#include "core/kernel.h"
#include "core/mouse.h"
#include "edit/edit.h"
#include "graphics_bench_util.h"
#include "kv/data.h"

namespace {

constexpr int kMoves = 100000;

struct Doc : bench::BareDoc {
    Doc() {
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 3000, 2000};
    }
};

// The builtin's argument of one motion event at window dots (x, y).
DataPtr motion(int x, int y) {
    DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, 1);
    a = KvAddFloatToArray(a, 1, x / 1000.0);
    return KvAddFloatToArray(a, 2, y / 1000.0);
}

void BM_MouseActionMoves(benchmark::State& st) {
    Doc d;
    GFX* gfx = d.gfx;
    std::vector<DataPtr> args;
    for (int i = 0; i < kMoves; ++i) args.push_back(motion(100 + i % 2000, 100 + i % 1500));
    DataPtr result = nullptr;
    for (auto _ : st)
        for (DataPtr a : args) benchmark::DoNotOptimize(grMouseAction(gfx, a, &result));
    for (DataPtr a : args) KvFreeData(a);
}

void BM_MouseMoveDirect(benchmark::State& st) {
    Doc d;
    GFX* gfx = d.gfx;
    for (auto _ : st)
        for (int i = 0; i < kMoves; ++i) {
            MouseRec r{MR_WINDOW | MR_BUTTON1, 100 + i % 2000, 100 + i % 1500};
            geSetMouseState(&gfx->event, doMouseMove(gfx, &r) & 0xf);
            geMouseHandler(gfx, &gfx->event);
        }
}

BENCHMARK(BM_MouseActionMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseMoveDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {
                                    {"100,000 moves: mouse builtin / doMouseMove + geMouseHandler",
                                     "BM_MouseActionMoves", "BM_MouseMoveDirect"},
                                });
}
