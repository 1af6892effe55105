// Filling a presentation from an outline file of 100 and 1,000 slides, each a title and five
// list lines, against reading the same file line by line; the time grows with the slides,
// linearly (10 from 100 to 1,000).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench_util.h"
#include "builtins/handlers.h"
#include "core/groups.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/data.h"
#include "kvs_masters.h"
#include "pages/pagelist.h"
#include "pages/pages.h"

namespace {

// Both placeholders of a page get this same rectangle, so kind and slot alone tell them apart. The
// box is set before the thing goes onto the page.
void placeholder(GFX* gfx, page* pg, int kind, int slot) {
    thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    auto* d = static_cast<PlaceholderData*>(t->data);
    d->kind = kind;
    d->slot = slot;
    d->prect = GRect{1000, 1000, 9000, 3000};
    t->box = d->prect;
    addToPage(gfx, pg, t, -1);
}

// Each new page an empty title and list, as a basic-page layout gives.
void placeLayout(void* gp, int index) {
    auto* gfx = static_cast<GFX*>(gp);
    // Valid indexes run from 0 to pageCount - 1; any other is ignored.
    if (index < 0 || index >= gfx->pageCount) return;
    page* pg = &gfx->pages[index];
    auto* gd = static_cast<GroupData*>(pg->root.data);
    // A page that already holds something is left as it is, so a second call for the same page
    // adds no second pair.
    if (gd && gd->nitems > 0) return;
    placeholder(gfx, pg, 1, 0);
    placeholder(gfx, pg, 2, 3);
}

// Writes the file and returns its path; the caller removes it. The process id and the slide count
// in the name keep runs side by side, and the two sizes, from sharing a file. The stream closes on
// return, so the text is complete before anyone reads it.
std::string outlineFile(int slides) {
    std::string path =
        "/tmp/kvoutline_bench_" + std::to_string(getpid()) + "_" + std::to_string(slides) + ".txt";
    std::ofstream out(path, std::ios::binary);
    for (int j = 0; j < slides; ++j) {
        out << "Slide " << j << "\n";
        // Points 0, 2 and 4 get one tab and points 1 and 3 get two, so the list lines alternate
        // between two depths.
        for (int k = 0; k < 5; ++k) out << "\t" << (k % 2 ? "\t" : "") << "point " << k << " of the slide\n";
    }
    return path;
}

void BM_LoadOutline(benchmark::State& state) {
    const std::string path = outlineFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Only the grLoadOutline call is timed. Each iteration needs a document of its own,
        // because a load leaves its pages behind, and building, checking and freeing that document
        // happen while the clock stands still.
        state.PauseTiming();
        GFX* gfx = bench::initGfx();
        kvs::setLayoutPlacer(placeLayout);
        gfx->docKind = DOC_PRESENTATION;
        grCreateTemplate(gfx);
        gfx->viewMode = VIEW_SLIDES;
        placeLayout(gfx, 0);
        DataPtr arg = KvAddStrToArray(KvMakeArray(0), 0, path.c_str());
        DataPtr result = nullptr;
        state.ResumeTiming();
        char* err = grLoadOutline(gfx, arg, &result);
        state.PauseTiming();
        // One page beyond the file's slides is expected: 100 slides must leave 101 pages.
        // SkipWithError does not leave the function, so the argument and the document are still
        // freed below.
        if (err || gfx->pageCount != state.range(0) + 1) state.SkipWithError("the outline did not load");
        KvFreeData(arg);
        bench::freeGfx(gfx);
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}

void BM_ReadLines(benchmark::State& state) {
    const std::string path = outlineFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        // The summed lengths give the loop a result that DoNotOptimize can hold on to, so the
        // reading is not optimised away.
        size_t n = 0;
        while (std::getline(in, line)) n += line.size();
        benchmark::DoNotOptimize(n);
    }
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_LoadOutline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"outline of 100 slides over reading its lines", "BM_LoadOutline/100", "BM_ReadLines/100"},
         {"outline of 1,000 slides over reading its lines", "BM_LoadOutline/1000", "BM_ReadLines/1000"},
         {"outline, 1,000 over 100 slides (10 = linear)", "BM_LoadOutline/1000", "BM_LoadOutline/100"}});
}
