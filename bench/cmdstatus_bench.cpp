// One menu update of a graphics window: a new serial (the selection facts refreshed once), then
// the status of every command the ordinary views' rules name, on a page of 10,000 things of which
// every other one is marked, against one countMarks walk of the same page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_util.h"
#include "builtins/install.h"
#include "commands/commands.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/registry.h"
#include "core/things.h"
#include "edit/edit.h"
#include "graphics_bench_util.h"
#include "kv/tasks.h"
#include "kvstandin.h"

namespace {

enum { THINGS = 10000 };

struct Doc {
    GFX* gfx = nullptr;
    std::vector<int> offsets;
    Doc() {
        kvs::reset();
        PID task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        gfx = KvGetGFXfromUID(GrCreateGFX(task, 1));
        bench::onePage(gfx);
        for (int i = 0; i < THINGS; ++i) {
            thing* t = makeThing(gfx, i % 3 ? RECT : LINE, &gfx->newAttr);
            t->id = i + 1;
            tAddToPaintList(gfx, t, -1, 1);
            if (i % 2) markPart(gfx, t, 1, 0);
        }
        if (gfx->markCount != THINGS / 2) std::abort();
        offsets.resize(static_cast<size_t>(geBaseMenubarOffsets(nullptr, 0)));
        geBaseMenubarOffsets(offsets.data(), static_cast<int>(offsets.size()));
    }
    ~Doc() { kvs::reset(); }
};

Doc& doc() {
    static Doc d;
    return d;
}

void BM_MenuUpdate(benchmark::State& state) {
    Doc& d = doc();
    const int base = GEOrnMacroId(0);
    int serial = 0;
    for (auto _ : state) {
        ++serial;
        int sum = 0;
        for (int off : d.offsets) sum += GECmdStatus(0, serial, 0, base + off);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["commands"] = static_cast<double>(d.offsets.size());
}

void BM_CountMarks(benchmark::State& state) {
    Doc& d = doc();
    for (auto _ : state) {
        countMarks(d.gfx);
        benchmark::DoNotOptimize(d.gfx->markCount);
    }
}

}  // namespace

BENCHMARK(BM_MenuUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountMarks)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"menu update over one countMarks walk", "BM_MenuUpdate", "BM_CountMarks"}});
}
