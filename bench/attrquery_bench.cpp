// The query builtin's "inside" search over pages of 1,000 and 10,000 things against a plain loop
// over the same defining boxes, and the attribute builtin setting a fill colour on 1,000 and
// 10,000 marked things against writing the same words in a loop. Each is one pass over the
// things, so the time grows tenfold from 1,000 to 10,000.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench_util.h"
#include "builtins/handlers.h"
#include "core/attrarrays.h"
#include "core/things.h"
#include "graphics_bench_util.h"
#include "kv/data.h"

namespace {

// Every benchmark in this program runs on a page built here: n five-point rectangles in the root
// group, either all marked or none.
struct Doc : bench::BareDoc {
    explicit Doc(int n, bool marked) {
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        // One colour map of two entries, White at index 0 and Black at index 1. These names are
        // the ones fillColour passes to the attribute builtin, so the two places must agree.
        gfx->ncmaps = 1;
        gfx->cmaps = static_cast<Cmap*>(gloc(gfx, sizeof(Cmap)));
        gfx->cmaps[0].count = 2;
        gfx->cmaps[0].entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * 2));
        std::memset(gfx->cmaps[0].entries, 0, sizeof(CmapEntry) * 2);
        const char* names[] = {"White", "Black"};
        for (int i = 0; i < 2; ++i) {
            // Six bytes hold exactly the five letters of either name and the terminating null; a
            // longer name needs a larger block.
            gfx->cmaps[0].entries[i].name = static_cast<char*>(gloc(gfx, 6));
            std::strcpy(gfx->cmaps[0].entries[i].name, names[i]);
        }
        gfx->cmaps[0].entries[1].black = 255;
        GroupData* g = bench::rootItems(gfx, n);
        // The seed is fixed, so pages of equal n have the same boxes and both sides of a ratio
        // work on the same input.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> pos(0, 120000), size(200, 4000);
        for (int i = 0; i < n; ++i) {
            // Declarators are evaluated left to right, so the draws keep their order. Corners
            // start at 0 to 120000 and sides are 200 to 4000 long, so x1 and y1 reach 124000 at
            // most.
            const int x0 = pos(rng), y0 = pos(rng), x1 = x0 + size(rng), y1 = y0 + size(rng);
            thing* t = makeThing(gfx, RECT, nullptr);
            t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
            t->npaths = 1;
            t->paths[0] = Path{5, 0, static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5)), nullptr};
            const GPoint pts[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
            std::memcpy(t->paths[0].pts, pts, sizeof pts);
            t->attr.mask0 = A0_FILL_FG | A0_FILL_STYLE | A0_FILL_INDEX;
            t->attr.fillStyle = 5;
            t->attr.fillIndex = 1000;
            // Both rectangles are written straight from the corners, since nothing here measures
            // the path; box is what BM_InsideLoop tests.
            t->extent = t->box = GRect{x0, y0, x1, y1};
            if (marked) t->flags |= MARKED;
            g->items[i] = t;
        }
        g->nitems = n;
        // The count has to agree with the MARKED flags set in the loop above: n or none.
        gfx->markCount = marked ? n : 0;
    }
};

// [null, "inside", the square of 64 inches at the page's top left]: about a quarter of the things.
DataPtr insideQuery() {
    DataPtr area = KvMakeArray(0);
    // Gives 0, 0, 64, 64. With unitMils at 1000 that is the 64000 limit BM_InsideLoop compares
    // with.
    for (long i = 0; i < 4; ++i) area = KvAddFloatToArray(area, i, i < 2 ? 0.0 : 64.0);
    DataPtr q = KvAddDataToArray(KvMakeArray(0), 0, KvMakeNullData());
    q = KvAddStrToArray(q, 1, "inside");
    // The caller frees only the outer array, which holds the area from here on.
    return KvAddArrayToArray(q, 2, area);
}

void BM_QueryInside(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n, false);
    DataPtr q = insideQuery();
    for (auto _ : state) {
        DataPtr result = nullptr;
        char* err = grQuery(doc.gfx, q, &result);
        benchmark::DoNotOptimize(err);
        benchmark::DoNotOptimize(result);
        // Freeing the result is inside the timed loop, so its cost counts towards the query.
        KvFreeData(result);
    }
    KvFreeData(q);
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

// The floor: the ids of the things whose boxes lie in the square, into a vector.
void BM_InsideLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n, false);
    const auto* g = static_cast<const GroupData*>(doc.gfx->rootGroup->data);
    std::vector<int> ids;
    for (auto _ : state) {
        // clear keeps the vector's capacity, so later rounds append without allocating.
        ids.clear();
        for (int k = 0; k < g->nitems; ++k) {
            const GRect& b = g->items[k]->box;
            // Edges count as inside: a box ending exactly at 64000 is taken, one ending at 64001
            // is not.
            if (b.x0 >= 0 && b.y0 >= 0 && b.x1 <= 64000 && b.y1 <= 64000) ids.push_back(g->items[k]->id);
        }
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

// A fill group naming the foreground colour, alternately black and white.
DataPtr fillColour(const char* name) {
    DataPtr a = KvMakeArray(0);
    // Every attribute group starts as null, and only the fill group is then replaced, with the
    // colour name at its position 1.
    for (long i = 0; i < GR_ATTR_COUNT; ++i) a = KvAddDataToArray(a, i, KvMakeNullData());
    DataPtr fill = KvAddStrToArray(KvMakeArray(0), 1, name);
    return KvAddArrayToArray(a, GR_ATTR_BACKFILL, fill);
}

void BM_SetAtts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n, true);
    DataPtr colours[2] = {fillColour("Black"), fillColour("White")};
    int k = 0;
    for (auto _ : state) {
        // Colours alternate, Black on round 0, White on round 1, so each call has a different
        // colour to write. Both arrays are built before timing and used again every second round,
        // hence freed only after the loop.
        char* err = grSetAtts(doc.gfx, colours[k++ & 1], nullptr);
        benchmark::DoNotOptimize(err);
    }
    KvFreeData(colours[0]);
    KvFreeData(colours[1]);
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

// The floor: the same word written into every marked thing.
void BM_SetWordLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Doc doc(n, true);
    auto* g = static_cast<GroupData*>(doc.gfx->rootGroup->data);
    int k = 0;
    for (auto _ : state) {
        const int colour = k++ & 1;
        for (int i = 0; i < g->nitems; ++i)
            if (g->items[i]->flags & MARKED) g->items[i]->attr.fillFg = colour;
        // Makes the stores count as observed; otherwise the compiler could drop a round's writes
        // because the next round overwrites them.
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_thing"] = bench::perItem(state, n);
}

}  // namespace

// Each Arg is appended to the registered name, giving BM_QueryInside/1000 and so on. The pairs in
// main look times up by that exact text, and one that finds no time prints "not run".
BENCHMARK(BM_QueryInside)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsideLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetAtts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetWordLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Each ratio is the first name's time over the second's: 200 microseconds against 20 prints
    // 10.00.
    return bench::runWithRatios(
        argc, argv,
        {
            {"query inside over box loop, 1000 things", "BM_QueryInside/1000", "BM_InsideLoop/1000"},
            {"query inside over box loop, 10000 things", "BM_QueryInside/10000", "BM_InsideLoop/10000"},
            {"query inside, 10000 over 1000 (10 = linear)", "BM_QueryInside/10000", "BM_QueryInside/1000"},
            {"set attributes over word loop, 1000 things", "BM_SetAtts/1000", "BM_SetWordLoop/1000"},
            {"set attributes over word loop, 10000 things", "BM_SetAtts/10000", "BM_SetWordLoop/10000"},
            {"set attributes, 10000 over 1000 (10 = linear)", "BM_SetAtts/10000", "BM_SetAtts/1000"},
        });
}
