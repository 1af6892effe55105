// An "hlco2" series of 10,000 and 100,000 points of five values built into a chart group,
// against making the same things (the groups, lines and rectangles with their paths, and the
// base line) with makeThing in a plain loop.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_util.h"
#include "chart/series/series.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "graphics_bench_util.h"

namespace {

// A chart of one stock series of n points over a body of n categories, 10 units each.
struct StockDoc : bench::BareDoc {
    BgChart* chart;
    explicit StockDoc(int n) {
        gfx->milsPerInch = 1000;
        gfx->nextThingId = 1;
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
        chart->bodyRect[2] = n * 10 - 1;
        chart->bodyRect[3] = 9999;
        BgAxis& x = chart->xAxes[0];
        x.flags = AXIS_CATEGORY;
        x.majorSpacing = 10;
        chart->yAxes[0].flags = AXIS_VALUE;
        chart->yAxes[0].MAX_VALUE = 100;
        BgGroup& g = chart->groups[0];
        g.flags = static_cast<uint32_t>(BG_GROUP_HLCO2) << GROUP_TYPE_SHIFT;
        g.nData = n;
        g.DATA = charttest::zeroed<BgDatum>(gfx, n);
        uint32_t seed = 7;
        for (int i = 0; i < n; ++i) {
            BgDatum& d = g.DATA[i];
            d.nY = 5;
            d.Y[0] = 20 + bench::nextRandom(seed) % 60;
            d.Y[1] = bench::nextRandom(seed) % 20;
            d.Y[2] = -double(bench::nextRandom(seed) % 20);
            d.Y[3] = double(bench::nextRandom(seed) % 20) - 10;
            d.Y[4] = double(bench::nextRandom(seed) % 20) - 10;
        }
        charttest::chartGroup(gfx, chart, 0);
    }
    ~StockDoc() { disposeThing(gfx, chart->thing, 1); }
};

void BM_Stock(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StockDoc doc(n);
    for (auto _ : state) {
        createDataHLco2_CatVal(doc.gfx, doc.chart, 0);
        benchmark::DoNotOptimize(doc.chart->thing);
    }
    state.counters["per point"] = bench::perItem(state, n);
}

thing* pathThing(GFX* gfx, int type, int points, int x, int y) {
    thing* t = makeThing(gfx, type, &gfx->newAttr);
    t->flags |= CHARTPART;
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    std::memset(t->paths, 0, sizeof(Path));
    t->npaths = 1;
    t->paths->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * points));
    t->paths->npts = points;
    for (int i = 0; i < points; ++i) t->paths->pts[i] = GPoint{x + (i & 1) * 100, y + i * 10};
    calcExtents(gfx, t);
    return t;
}

thing* group(GFX* gfx, int cap) {
    thing* g = makeThing(gfx, GROUP, &gfx->newAttr);
    g->flags |= CHARTPART;
    auto* d = tData<GroupData>(g);
    d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * cap));
    d->nitems = 0;
    return g;
}

// The same things made directly: a mark of three lines and a rectangle for every point in one
// mark group, one base line of n points, and the series group over both.
void BM_Plain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BareDoc doc;
    GFX* gfx = doc.gfx;
    for (auto _ : state) {
        thing* marks = group(gfx, n);
        for (int k = 0; k < n; ++k) {
            thing* m = group(gfx, 4);
            auto* md = tData<GroupData>(m);
            for (int c = 0; c < 3; ++c) md->items[md->nitems++] = pathThing(gfx, LINE, 2, k * 10, c * 100);
            md->items[md->nitems++] = pathThing(gfx, RECT, 5, k * 10, 500);
            calcExtents(gfx, m);
            auto* d = tData<GroupData>(marks);
            d->items[d->nitems++] = m;
        }
        calcExtents(gfx, marks);
        thing* line = group(gfx, 1);
        tData<GroupData>(line)->items[0] = pathThing(gfx, POLY, n, 0, 0);
        tData<GroupData>(line)->nitems = 1;
        calcExtents(gfx, line);
        thing* graphic = group(gfx, 2);
        tData<GroupData>(graphic)->items[0] = line;
        tData<GroupData>(graphic)->items[1] = marks;
        tData<GroupData>(graphic)->nitems = 2;
        calcExtents(gfx, graphic);
        benchmark::DoNotOptimize(graphic);
        disposeThing(gfx, graphic, 1);
    }
    state.counters["per point"] = bench::perItem(state, n);
}

BENCHMARK(BM_Stock)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {
            {"hlco2 over makeThing loop, 10000 points", "BM_Stock/10000", "BM_Plain/10000"},
            {"hlco2 over makeThing loop, 100000 points", "BM_Stock/100000", "BM_Plain/100000"},
            {"hlco2 growth 100000 over 10000", "BM_Stock/100000", "BM_Stock/10000"},
        });
}
