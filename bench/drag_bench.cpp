// A pointer drag of N marked things (press, 50 moves, release) against updatePart on each of
// them in a plain loop, and spreading them against std::sort of their centres, over pages of
// 1,000 and 10,000 things, windowless. Above the ghost limit a move draws one outline, so the
// drag is the commit's loop plus a constant per move; the spread sorts in the order of the
// selection scan the arrange commands keep for its order of ties, found in n log n (100 things
// added for the spread, so that its growth shows as a line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench_util.h"
#include "graphics_bench_util.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

struct Doc : bench::BareDoc {
    explicit Doc(int n) {
        gfx->dragEchoLimit = 5;
        GroupData* g = bench::rootItems(gfx, n);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> pos(0, 120000), size(200, 4000);
        for (int i = 0; i < n; ++i) {
            const int x0 = pos(rng), y0 = pos(rng), x1 = x0 + size(rng), y1 = y0 + size(rng);
            thing* t = makeThing(gfx, RECT, nullptr);
            t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
            t->npaths = 1;
            auto* p = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
            p[0] = {x0, y0};
            p[1] = {x1, y0};
            p[2] = {x1, y1};
            p[3] = {x0, y1};
            p[4] = p[0];
            t->paths[0] = Path{5, 0, p, nullptr};
            t->extent = t->box = GRect{x0, y0, x1, y1};
            g->items[i] = t;
        }
        g->nitems = n;
        for (int i = 0; i < n; ++i) markPart(gfx, g->items[i], 1, 0);
        gfx->optionFlags |= OF_NO_UNDO;
    }
    GroupData* list() const { return tData<GroupData>(gfx->rootGroup); }
};

void BM_Drag(benchmark::State& st) {
    Doc d(static_cast<int>(st.range(0)));
    GFX* gfx = d.gfx;
    GeEvent& ev = gfx->event;
    thing* picked = d.list()->items[0];
    int dir = 1;
    for (auto _ : st) {
        markPart(gfx, nullptr, 1, 0);
        gfx->pickedThing = picked;
        gfx->handleType = 15;
        ev.flags &= ~GEV_MOVED;
        ev.curX = ev.downX = ev.prevX = picked->box.x0 + 10;
        ev.curY = ev.downY = ev.prevY = picked->box.y0 + 10;
        editPart(gfx, 1);
        for (int m = 1; m <= 50; ++m) {
            ev.curX = ev.downX + dir * m;
            editPart(gfx, 2);
            ev.prevX = ev.curX;
            ev.flags |= GEV_MOVED;
        }
        editPart(gfx, 0);
        dir = -dir;
    }
}

void BM_UpdatePartLoop(benchmark::State& st) {
    Doc d(static_cast<int>(st.range(0)));
    GFX* gfx = d.gfx;
    int* x = gfx->xform;
    int dir = 1;
    for (auto _ : st) {
        x[XF_FROM_X] = x[XF_FROM_Y] = x[XF_TO_Y] = 0;
        x[XF_TO_X] = 50 * dir;
        x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
        GroupData* g = d.list();
        for (int i = 0; i < g->nitems; ++i) updatePart(gfx, g->items[i], 1);
        dir = -dir;
    }
}

void BM_Spread(benchmark::State& st) {
    Doc d(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        new_align(d.gfx, 14, 0, 0);
        // The stand-in toolkit's record of calls is for tests; left to grow, it would time
        // the allocator.
        st.PauseTiming();
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
}

void BM_SortCentres(benchmark::State& st) {
    Doc d(static_cast<int>(st.range(0)));
    GroupData* g = d.list();
    std::vector<int> c(g->nitems);
    for (auto _ : st) {
        for (int i = 0; i < g->nitems; ++i) c[i] = (g->items[i]->box.x0 + g->items[i]->box.x1) / 2;
        std::sort(c.begin(), c.end());
        benchmark::DoNotOptimize(c.data());
    }
}

BENCHMARK(BM_Drag)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdatePartLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spread)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCentres)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {
        {"drag / updatePart loop, 1,000 things", "BM_Drag/1000", "BM_UpdatePartLoop/1000"},
        {"drag / updatePart loop, 10,000 things", "BM_Drag/10000", "BM_UpdatePartLoop/10000"},
        {"drag growth 10,000 / 1,000 (10 = linear)", "BM_Drag/10000", "BM_Drag/1000"},
        {"spread / std::sort of centres, 1,000 things", "BM_Spread/1000", "BM_SortCentres/1000"},
        {"spread / std::sort of centres, 10,000 things", "BM_Spread/10000", "BM_SortCentres/10000"},
        {"spread growth 10,000 / 1,000 (100 = quadratic)", "BM_Spread/10000", "BM_Spread/1000"},
        {"spread growth 1,000 / 100 (100 = quadratic)", "BM_Spread/1000", "BM_Spread/100"},
    });
}
