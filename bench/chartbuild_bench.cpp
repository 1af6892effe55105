// Rebuilding a category-value chart of four bar series of 250 and 2,500 points (createChart and
// its snapshot, the old drawing replaced on the page and freed), against making as many things
// as the build leaves in its drawing with makePrim, one path each, and calcExtents in a loop.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_util.h"
#include "chart/layout/layout.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "edit/edit.h"
#include "graphics_bench_util.h"

namespace {

// A cat-val chart of four bar series of n values each over a frame of 8000 by 6000.
struct ChartDoc : bench::BareDoc {
    BgChart* chart;
    explicit ChartDoc(int n) {
        gfx->milsPerInch = 1000;
        gfx->nextThingId = 1;
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 0, 0, 0, 0);
        const int32_t frame[4] = {0, 0, 7999, 5999};
        std::memcpy(chart->frameRect, frame, sizeof frame);
        setChartDefaults(gfx, chart);
        chart->flags = (chart->flags & ~CHART_TYPE_MASK) | BG_CHART_CAT_VAL;
        chart->legendFlags |= LEGEND_DISABLED;
        chart->nGroups = 4;
        chart->groups = charttest::zeroed<BgGroup>(gfx, 4);
        uint32_t seed = 7;
        for (int k = 0; k < 4; ++k) {
            BgGroup& g = chart->groups[k];
            charttest::setType(g, BG_GROUP_BAR);
            g.builtIndex = -1;
            g.dataAttr = g.labelAttr = gfx->newAttr;
            g.nData = n;
            g.DATA = charttest::zeroed<BgDatum>(gfx, n);
            for (int i = 0; i < n; ++i) {
                g.DATA[i].nY = 1;
                g.DATA[i].Y[0] = 1 + bench::nextRandom(seed) % 100;
            }
        }
    }
    // One rebuild as the redraw makes it.
    void rebuild() {
        thing* old = chart->thing;
        if (createChart(gfx, chart, 0, old, nullptr) == 0) ch_save_old_state(gfx, chart);
        if (old && chart->thing != old) disposeThing(gfx, old, 1);
    }
};

int leafCount(thing* t) {
    if (!t) return 0;
    if (t->type != GROUP) return 1;
    int n = 0;
    auto* d = tData<GroupData>(t);
    for (int i = 0; d && i < d->nitems; ++i) n += leafCount(d->items[i]);
    return n;
}

// The things one rebuild of a chart of n points a series leaves in its drawing.
int thingsBuilt(int n) {
    ChartDoc doc(n);
    doc.rebuild();
    return leafCount(doc.chart->thing);
}

void BM_Rebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ChartDoc doc(n);
    doc.rebuild();
    for (auto _ : state) {
        doc.rebuild();
        benchmark::DoNotOptimize(doc.chart->thing);
    }
    state.counters["things"] = leafCount(doc.chart->thing);
    state.counters["per point"] = bench::perItem(state, 4 * n);
}

// As many rectangles of five points, made, measured and freed.
void BM_Plain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int count = thingsBuilt(n);
    bench::BareDoc doc;
    GFX* gfx = doc.gfx;
    for (auto _ : state) {
        for (int k = 0; k < count; ++k) {
            thing* t = makePrim(gfx, RECT);
            t->flags |= CHARTPART;
            t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
            std::memset(t->paths, 0, sizeof(Path));
            t->npaths = 1;
            t->paths->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
            t->paths->npts = 5;
            for (int i = 0; i < 5; ++i) t->paths->pts[i] = GPoint{k * 10 + i, (k + i) % 100};
            calcExtents(gfx, t);
            benchmark::DoNotOptimize(t);
            disposeThing(gfx, t, 1);
        }
    }
    state.counters["things"] = count;
    state.counters["per point"] = bench::perItem(state, 4 * n);
}

BENCHMARK(BM_Rebuild)->Arg(250)->Arg(2500);
BENCHMARK(BM_Plain)->Arg(250)->Arg(2500);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {
            {"rebuild over makePrim loop, 250 points", "BM_Rebuild/250", "BM_Plain/250"},
            {"rebuild over makePrim loop, 2500 points", "BM_Rebuild/2500", "BM_Plain/2500"},
            {"rebuild growth 2500 over 250", "BM_Rebuild/2500", "BM_Rebuild/250"},
        });
}
