// Presses at random points on a root group of N things of mixed kinds: the pointer's search
// (pointSub) against a plain loop over the same things' extent boxes. Both are one pass over
// the children, so the time per thing stays flat from 1,000 to 10,000.
#include <benchmark/benchmark.h>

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
#include "edit/pointer.h"
#include "kvstandin.h"

namespace {

// Gives the thing a single path holding a copy of the points, in memory from gloc. The path has no
// control points: their count is 0 and their array null.
void path(GFX* gfx, thing* t, std::initializer_list<GPoint> pts) {
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->npaths = 1;
    t->paths[0] = Path{static_cast<int>(pts.size()), 0,
                       static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * pts.size())), nullptr};
    int i = 0;
    for (const GPoint& p : pts) t->paths[0].pts[i++] = p;
}

// The seed is fixed, so both benchmarks search the same things at a given n. The farthest corner
// is 120000 + 4000 = 124000, inside the root's box of 128000.
struct Doc : bench::BareDoc {
    explicit Doc(int n) {
        gfx->pickTolerance = 90;
        gfx->dotTolX = gfx->dotTolY = 70;
        gfx->rootGroup->box = GRect{0, 0, 128000, 128000};
        GroupData* g = bench::rootItems(gfx, n);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> pos(0, 120000), size(200, 4000);
        // RECT stands twice among the six, so about a third of the things are rectangles.
        static const int kinds[] = {RECT, ELL, POLY, LINE, RECT, IMAGE};
        for (int i = 0; i < n; ++i) {
            const int k = kinds[i % 6];
            const int x0 = pos(rng), y0 = pos(rng), x1 = x0 + size(rng), y1 = y0 + size(rng);
            thing* t = makeThing(gfx, k, nullptr);
            // A line has just its two ends. The other shapes repeat their first point at the end
            // to close the outline: four points for the triangle, five for the box.
            if (k == LINE)
                path(gfx, t, {{x0, y0}, {x1, y1}});
            else if (k == POLY)
                path(gfx, t, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}});
            else
                path(gfx, t, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
            if (k == ELL) static_cast<EllData*>(t->data)->end = 3600;
            // The kinds repeat every six things, an even number, so the fill index follows the
            // kind: rectangles and polygons get 0, ellipses, lines and images get 1.
            t->attr.fillIndex = i % 2;
            // The extent is set by hand to the bare box, with no call to calcExtents, and this is
            // the box the plain loop tests.
            t->extent = t->box = GRect{x0, y0, x1, y1};
            if (i % 10 == 0) t->flags |= MARKED;
            g->items[i] = t;
        }
        g->nitems = n;
        // Must agree with the MARKED flags set above, one at every tenth index from 0. It does so
        // for sizes divisible by ten: 1,000 things have 100 marks.
        gfx->markCount = n / 10;
    }
};

// Both benchmarks take the same 256 points in the same order. The range ends at 124000, the
// farthest a thing can reach, and the seed differs from the one that placed the things.
std::vector<GPoint> presses() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pos(0, 124000);
    std::vector<GPoint> out(256);
    for (GPoint& p : out) p = GPoint{pos(rng), pos(rng)};
    return out;
}

void BM_PointSub(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n);
    GFX* gfx = doc.gfx;
    const auto pts = presses();
    size_t i = 0;
    for (auto _ : state) {
        const GPoint& p = pts[i++ % pts.size()];
        gfx->event.curX = p.x;
        gfx->event.curY = p.y;
        // The results and the point are set afresh for each press, since pointSub receives their
        // addresses and could otherwise start from the last press's values.
        int h = 0, v = 0, pi = 0;
        GPoint pt = p;
        benchmark::DoNotOptimize(pointSub(gfx, gfx->rootGroup, &h, &v, &pi, &pt, 1));
    }
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

// The floor: the topmost thing whose extent box holds the point, nothing more.
void BM_ExtentLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n);
    const auto* g = static_cast<const GroupData*>(doc.gfx->rootGroup->data);
    const auto pts = presses();
    size_t i = 0;
    for (auto _ : state) {
        const GPoint& p = pts[i++ % pts.size()];
        thing* found = nullptr;
        // Runs from the last item down and stops at the first hit, so a press that hits nothing
        // looks at all n boxes. Edges count as inside.
        for (int k = g->nitems - 1; k >= 0 && !found; --k) {
            const GRect& e = g->items[k]->extent;
            if (e.x0 <= p.x && p.x <= e.x1 && e.y0 <= p.y && p.y <= e.y1) found = g->items[k];
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

}  // namespace

BENCHMARK(BM_PointSub)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExtentLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The first two ratios show what pointSub costs beyond the box test, the last two how each
    // search grows with ten times the things. The names must match the registered ones, size
    // included.
    return bench::runWithRatios(argc, argv, {
        {"pointSub over extent loop, 1000 things", "BM_PointSub/1000", "BM_ExtentLoop/1000"},
        {"pointSub over extent loop, 10000 things", "BM_PointSub/10000", "BM_ExtentLoop/10000"},
        {"pointSub, 10000 over 1000 (10 = linear)", "BM_PointSub/10000", "BM_PointSub/1000"},
        {"extent loop, 10000 over 1000 (10 = linear)", "BM_ExtentLoop/10000", "BM_ExtentLoop/1000"},
    });
}
