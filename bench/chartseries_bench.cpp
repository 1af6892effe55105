// A line and a bar series of 1,000 and 10,000 points, value labels off and on, through the
// category-value builders, against making the same things with makePrim, one path each, and
// calcExtents in a plain loop; the labelled series also against that loop plus the same label
// texts made as text boxes by tCreateTextbox.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "chart/chart_testing.h"
#include "chart/series/catval.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "edit/edit.h"
#include "graphics_bench_util.h"
#include "kv/numformat.h"
#include "pages/textediting.h"

namespace {

// A chart of one series of n values over a body of n categories, 10 units each.
struct ChartDoc : bench::BareDoc {
    BgChart* chart;
    explicit ChartDoc(int n, int type, bool labels) {
        gfx->milsPerInch = 1000;
        gfx->nextThingId = 1;
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
        chart->bodyRect[2] = n * 10 - 1;
        chart->bodyRect[3] = 9999;
        BgAxis& x = chart->xAxes[0];
        x.flags = AXIS_CATEGORY;
        x.majorSpacing = 10;
        x.BAR_MARGIN = 25;
        x.nSideBySide = 1;
        chart->yAxes[0].flags = AXIS_VALUE;
        chart->yAxes[0].MAX_VALUE = 100;
        BgGroup& g = chart->groups[0];
        g.flags = static_cast<uint32_t>(type) << GROUP_TYPE_SHIFT;
        if (labels) g.flags |= static_cast<uint32_t>(BG_LABEL_VALUE) << GROUP_LABEL_TYPE_SHIFT;
        g.nData = n;
        g.DATA = charttest::zeroed<BgDatum>(gfx, n);
        uint32_t seed = 7;
        for (int i = 0; i < n; ++i) {
            g.DATA[i].nY = 1;
            g.DATA[i].Y[0] = bench::nextRandom(seed) % 100;
        }
        charttest::chartGroup(gfx, chart, 0);
    }
    ~ChartDoc() { disposeThing(gfx, chart->thing, 1); }
};

void BM_Series(benchmark::State& state, int type, bool labels) {
    const int n = static_cast<int>(state.range(0));
    ChartDoc doc(n, type, labels);
    for (auto _ : state) {
        doc.chart->groups[0].flags &= ~GROUP_PASS_MARK;
        int slot = 0;
        if (type == BG_GROUP_LINE)
            createDataLine_CatVal(doc.gfx, doc.chart, 0);
        else
            createDataBar_CatVal(doc.gfx, doc.chart, 0, &slot);
        benchmark::DoNotOptimize(doc.chart->thing);
    }
    state.counters["per point"] = bench::perItem(state, n);
}

// The things of a series made directly: one polyline of n points, or n bars of five points.
void makePlainThings(GFX* gfx, int type, int n) {
    const int count = type == BG_GROUP_LINE ? 1 : n;
    const int points = type == BG_GROUP_LINE ? n : 5;
    for (int k = 0; k < count; ++k) {
        thing* t = makePrim(gfx, type == BG_GROUP_LINE ? POLY : RECT);
        t->flags |= CHARTPART;
        t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        std::memset(t->paths, 0, sizeof(Path));
        t->npaths = 1;
        t->paths->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * points));
        t->paths->npts = points;
        for (int i = 0; i < points; ++i) t->paths->pts[i] = GPoint{k * 10 + i, (k + i) % 100};
        calcExtents(gfx, t);
        benchmark::DoNotOptimize(t);
        disposeThing(gfx, t, 1);
    }
}

// The same things made directly.
void BM_Plain(benchmark::State& state, int type) {
    const int n = static_cast<int>(state.range(0));
    bench::BareDoc doc;
    GFX* gfx = doc.gfx;
    for (auto _ : state) {
        makePlainThings(gfx, type, n);
    }
    state.counters["per point"] = bench::perItem(state, n);
}

// The plain loop above plus each label text of the labelled series made as a text box by the
// text-box call, with the series' label attributes; like a series' labels, the boxes are all
// held until the next build disposes them.
void BM_PlainTextBoxes(benchmark::State& state, int type) {
    const int n = static_cast<int>(state.range(0));
    ChartDoc doc(n, type, true);
    GFX* gfx = doc.gfx;
    const BgGroup& g = doc.chart->groups[0];
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
        char b[1025];
        FormatNumber(g.DATA[i].Y[0], &g.LABEL_FORMAT, b, sizeof b);
        texts.emplace_back(b);
    }
    Attr attr;
    set_data_attr(gfx, &attr, &g.labelAttr);
    const int layout = 100 * gfx->milsPerInch;
    std::vector<thing*> boxes(static_cast<size_t>(n));
    for (auto _ : state) {
        makePlainThings(gfx, type, n);
        for (int i = 0; i < n; ++i)
            boxes[static_cast<size_t>(i)] =
                tCreateTextbox(gfx, i * 10, 500, layout, layout, texts[static_cast<size_t>(i)].c_str(), &attr);
        benchmark::DoNotOptimize(boxes.data());
        for (thing* box : boxes) disposeThing(gfx, box, 1);
    }
    state.counters["per point"] = bench::perItem(state, n);
}

BENCHMARK_CAPTURE(BM_Series, Line, BG_GROUP_LINE, false)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Series, LineLabels, BG_GROUP_LINE, true)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Series, Bar, BG_GROUP_BAR, false)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Series, BarLabels, BG_GROUP_BAR, true)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Plain, Line, BG_GROUP_LINE)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Plain, Bar, BG_GROUP_BAR)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_PlainTextBoxes, Line, BG_GROUP_LINE)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_PlainTextBoxes, Bar, BG_GROUP_BAR)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {
            {"line over makePrim loop, 1000 points", "BM_Series/Line/1000", "BM_Plain/Line/1000"},
            {"line over makePrim loop, 10000 points", "BM_Series/Line/10000", "BM_Plain/Line/10000"},
            {"labelled line over makePrim loop, 1000", "BM_Series/LineLabels/1000", "BM_Plain/Line/1000"},
            {"labelled line over makePrim loop, 10000", "BM_Series/LineLabels/10000", "BM_Plain/Line/10000"},
            {"bars over makePrim loop, 1000 points", "BM_Series/Bar/1000", "BM_Plain/Bar/1000"},
            {"bars over makePrim loop, 10000 points", "BM_Series/Bar/10000", "BM_Plain/Bar/10000"},
            {"labelled bars over makePrim loop, 1000", "BM_Series/BarLabels/1000", "BM_Plain/Bar/1000"},
            {"labelled bars over makePrim loop, 10000", "BM_Series/BarLabels/10000", "BM_Plain/Bar/10000"},
            {"labelled line over line + text boxes, 1000", "BM_Series/LineLabels/1000",
             "BM_PlainTextBoxes/Line/1000"},
            {"labelled line over line + text boxes, 10000", "BM_Series/LineLabels/10000",
             "BM_PlainTextBoxes/Line/10000"},
            {"labelled bars over bars + text boxes, 1000", "BM_Series/BarLabels/1000",
             "BM_PlainTextBoxes/Bar/1000"},
            {"labelled bars over bars + text boxes, 10000", "BM_Series/BarLabels/10000",
             "BM_PlainTextBoxes/Bar/10000"},
            {"line growth 10000 over 1000", "BM_Series/Line/10000", "BM_Series/Line/1000"},
            {"labelled line growth 10000 over 1000", "BM_Series/LineLabels/10000",
             "BM_Series/LineLabels/1000"},
            {"bars growth 10000 over 1000", "BM_Series/Bar/10000", "BM_Series/Bar/1000"},
            {"labelled bars growth 10000 over 1000", "BM_Series/BarLabels/10000", "BM_Series/BarLabels/1000"},
        });
}
