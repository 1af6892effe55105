// A line and a bar series of 1,000 and 10,000 points, value labels off and on, through the
// category-value builders, against making the same things with makePrim, one path each, and
// calcExtents in a plain loop; the labelled series also against the unlabelled series plus the
// same label texts made as text boxes by tCreateTextbox, and against the plain loop plus them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "chart/series/catval.h"
#include "core/chart_testing.h"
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

// The series built again into its slots, which disposes the previous build's things.
void buildSeries(ChartDoc& doc, int type) {
    doc.chart->groups[0].flags &= ~GROUP_PASS_MARK;
    int slot = 0;
    if (type == BG_GROUP_LINE)
        createDataLine_CatVal(doc.gfx, doc.chart, 0);
    else
        createDataBar_CatVal(doc.gfx, doc.chart, 0, &slot);
}

// Each benchmark starts on a fresh stand-in, whose block table and arenas grow with the first
// rounds; the rounds timed come after two, so that each replaces one before it, as every build
// but a chart's first does, on the memory that the steady state has.
constexpr int kUntimedRounds = 2;

void BM_Series(benchmark::State& state, int type, bool labels) {
    const int n = static_cast<int>(state.range(0));
    ChartDoc doc(n, type, labels);
    for (int k = 0; k < kUntimedRounds; ++k) buildSeries(doc, type);
    for (auto _ : state) {
        buildSeries(doc, type);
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
    for (int k = 0; k < kUntimedRounds; ++k) makePlainThings(gfx, type, n);
    for (auto _ : state) {
        makePlainThings(gfx, type, n);
    }
    state.counters["per point"] = bench::perItem(state, n);
}

// The label texts of the labelled series and their attribute set, as the text-box call takes them.
struct LabelTexts {
    std::vector<std::string> texts;
    Attr attr;
    int layout;
    LabelTexts(GFX* gfx, const BgGroup& g) : layout(100 * gfx->milsPerInch) {
        for (int i = 0; i < g.nData; ++i) {
            char b[1025];
            FormatNumber(g.DATA[i].Y[0], &g.LABEL_FORMAT, b, sizeof b);
            texts.emplace_back(b);
        }
        set_data_attr(gfx, &attr, &g.labelAttr);
    }
    thing* box(GFX* gfx, int i, int x, int y) const {
        return tCreateTextbox(gfx, x, y, layout, layout, texts[static_cast<size_t>(i)].c_str(), &attr);
    }
};

// The plain loop above plus each label text of the labelled series made as a text box by the
// text-box call, with the series' label attributes; the boxes are disposed at the end of each
// round.
void BM_PlainTextBoxes(benchmark::State& state, int type) {
    const int n = static_cast<int>(state.range(0));
    ChartDoc doc(n, type, true);
    GFX* gfx = doc.gfx;
    const LabelTexts labels(gfx, doc.chart->groups[0]);
    std::vector<thing*> boxes(static_cast<size_t>(n));
    auto round = [&] {
        makePlainThings(gfx, type, n);
        for (int i = 0; i < n; ++i) boxes[static_cast<size_t>(i)] = labels.box(gfx, i, i * 10, 500);
        benchmark::DoNotOptimize(boxes.data());
        for (thing* box : boxes) disposeThing(gfx, box, 1);
    };
    for (int k = 0; k < kUntimedRounds; ++k) round();
    for (auto _ : state) round();
    state.counters["per point"] = bench::perItem(state, n);
}

// The series without labels, built by the same builder, plus the label texts of the labelled
// series made as text boxes by the text-box call. Like a series' labels, which the next build
// disposes when it stores its own, the boxes of a round are disposed after the next round made
// its own; so the pair leaves what a label costs beyond one text box.
void BM_SeriesTextBoxes(benchmark::State& state, int type) {
    const int n = static_cast<int>(state.range(0));
    ChartDoc doc(n, type, false);
    GFX* gfx = doc.gfx;
    // The texts and attributes of the labelled series over the same values.
    BgGroup& g = doc.chart->groups[0];
    g.flags |= static_cast<uint32_t>(BG_LABEL_VALUE) << GROUP_LABEL_TYPE_SHIFT;
    const LabelTexts labels(gfx, g);
    g.flags &= ~(static_cast<uint32_t>(7) << GROUP_LABEL_TYPE_SHIFT);
    std::vector<thing*> boxes(static_cast<size_t>(n)), held(static_cast<size_t>(n));
    auto round = [&] {
        buildSeries(doc, type);
        for (int i = 0; i < n; ++i) boxes[static_cast<size_t>(i)] = labels.box(gfx, i, i * 10, 500);
        benchmark::DoNotOptimize(boxes.data());
        for (thing* box : held) disposeThing(gfx, box, 1);
        held.swap(boxes);
    };
    for (int k = 0; k < kUntimedRounds; ++k) round();
    for (auto _ : state) round();
    for (thing* box : held) disposeThing(gfx, box, 1);
    state.counters["per point"] = bench::perItem(state, n);
}

BENCHMARK_CAPTURE(BM_Series, Line, BG_GROUP_LINE, false)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_Series, LineLabels, BG_GROUP_LINE, true)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_Series, Bar, BG_GROUP_BAR, false)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_Series, BarLabels, BG_GROUP_BAR, true)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_Plain, Line, BG_GROUP_LINE)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_Plain, Bar, BG_GROUP_BAR)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_PlainTextBoxes, Line, BG_GROUP_LINE)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_PlainTextBoxes, Bar, BG_GROUP_BAR)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_SeriesTextBoxes, Line, BG_GROUP_LINE)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);
BENCHMARK_CAPTURE(BM_SeriesTextBoxes, Bar, BG_GROUP_BAR)->Arg(1000)->Arg(10000)->Apply(bench::minMaxStats);

// Keeps each benchmark's least time over its repetitions for the ratios, and shows the least,
// the median and the most of them rather than every repetition.
class LeastOfRepetitions : public bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) {
                if (!r.iterations) continue;
                for (auto* m : {&times, &cpuTimes}) {
                    const double t = m == &times && !onCpu ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
                    auto [it, fresh] = m->emplace(r.benchmark_name(), t);
                    if (!fresh) it->second = std::min(it->second, t);
                }
                if (r.repetitions <= 1) shown.push_back(r);
            } else if (r.aggregate_name == "min" || r.aggregate_name == "median" || r.aggregate_name == "max") {
                shown.push_back(r);
            }
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
};

}  // namespace

// The ratios are of the process's CPU time, the least of each benchmark's repetitions, which run
// in a shuffled order: a share of the machine taken by other work then falls on both sides of a
// pair alike, and the least run is the one least disturbed. A command line that names the
// repetitions or the order decides for itself.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=15";
    static char minTime[] = "--benchmark_min_time=0.1";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool namesRepetitions = false, namesTime = false, namesOrder = false;
    for (int i = 1; i < argc; ++i) {
        namesRepetitions |= std::strstr(argv[i], "benchmark_repetitions") != nullptr;
        namesTime |= std::strstr(argv[i], "benchmark_min_time") != nullptr;
        namesOrder |= std::strstr(argv[i], "random_interleaving") != nullptr;
    }
    if (!namesRepetitions) args.insert(args.begin() + 1, repetitions);
    if (!namesTime) args.insert(args.begin() + 1, minTime);
    if (!namesOrder) args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    LeastOfRepetitions reporter;
    reporter.onCpu = true;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n(on the process's CPU time, the least of each benchmark's repetitions)");
    reporter.printRatios(
        {
            {"line over makePrim loop, 1000 points", "BM_Series/Line/1000", "BM_Plain/Line/1000"},
            {"line over makePrim loop, 10000 points", "BM_Series/Line/10000", "BM_Plain/Line/10000"},
            {"labelled line over makePrim loop, 1000", "BM_Series/LineLabels/1000", "BM_Plain/Line/1000"},
            {"labelled line over makePrim loop, 10000", "BM_Series/LineLabels/10000", "BM_Plain/Line/10000"},
            {"bars over makePrim loop, 1000 points", "BM_Series/Bar/1000", "BM_Plain/Bar/1000"},
            {"bars over makePrim loop, 10000 points", "BM_Series/Bar/10000", "BM_Plain/Bar/10000"},
            {"labelled bars over makePrim loop, 1000", "BM_Series/BarLabels/1000", "BM_Plain/Bar/1000"},
            {"labelled bars over makePrim loop, 10000", "BM_Series/BarLabels/10000", "BM_Plain/Bar/10000"},
            {"labelled line over line series + text boxes, 1000", "BM_Series/LineLabels/1000",
             "BM_SeriesTextBoxes/Line/1000"},
            {"labelled line over line series + text boxes, 10000", "BM_Series/LineLabels/10000",
             "BM_SeriesTextBoxes/Line/10000"},
            {"labelled bars over bar series + text boxes, 1000", "BM_Series/BarLabels/1000",
             "BM_SeriesTextBoxes/Bar/1000"},
            {"labelled bars over bar series + text boxes, 10000", "BM_Series/BarLabels/10000",
             "BM_SeriesTextBoxes/Bar/10000"},
            {"labelled line over makePrim loop + text boxes, 1000", "BM_Series/LineLabels/1000",
             "BM_PlainTextBoxes/Line/1000"},
            {"labelled line over makePrim loop + text boxes, 10000", "BM_Series/LineLabels/10000",
             "BM_PlainTextBoxes/Line/10000"},
            {"labelled bars over makePrim loop + text boxes, 1000", "BM_Series/BarLabels/1000",
             "BM_PlainTextBoxes/Bar/1000"},
            {"labelled bars over makePrim loop + text boxes, 10000", "BM_Series/BarLabels/10000",
             "BM_PlainTextBoxes/Bar/10000"},
            {"line growth 10000 over 1000", "BM_Series/Line/10000", "BM_Series/Line/1000"},
            {"labelled line growth 10000 over 1000", "BM_Series/LineLabels/10000",
             "BM_Series/LineLabels/1000"},
            {"bars growth 10000 over 1000", "BM_Series/Bar/10000", "BM_Series/Bar/1000"},
            {"labelled bars growth 10000 over 1000", "BM_Series/BarLabels/10000", "BM_Series/BarLabels/1000"},
        });
    benchmark::Shutdown();
    return 0;
}
