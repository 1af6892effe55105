// What the benchmarks share: a console reporter that keeps each benchmark's mean time, so that a
// run can print the ratio of a pair at its end, and the small pieces every benchmark's set-up and
// main repeat.
#ifndef BENCH_BENCH_UTIL_H
#define BENCH_BENCH_UTIL_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The mean time of each benchmark run, in the unit it reports in, by its name: real time,
    // or the process's CPU time when the X server's share is not the project's work. A name run
    // more than once keeps its least time.
    std::map<std::string, double> times;
    bool onCpu = false;
    // The process's CPU time of each, kept beside whichever the ratios use, for the benchmarks
    // that print both.
    std::map<std::string, double> cpuTimes;

    void ReportRuns(const std::vector<Run>& runs) override {
        auto keepLeast = [](std::map<std::string, double>& m, const std::string& name, double t) {
            auto [it, fresh] = m.emplace(name, t);
            if (!fresh) it->second = std::min(it->second, t);
        };
        for (auto& r : runs) {
            if (!r.iterations) continue;
            keepLeast(times, r.benchmark_name(), onCpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime());
            keepLeast(cpuTimes, r.benchmark_name(), r.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of a over the time of b; none when either did not run or b took no time.
    std::optional<double> ratio(const std::string& a, const std::string& b) const {
        auto x = times.find(a), y = times.find(b);
        if (x == times.end() || y == times.end() || !(y->second > 0)) return std::nullopt;
        return x->second / y->second;
    }

    // Every benchmark ends the same way: "time ratios:", then one line per pair with its label
    // and the project's time over the peer's. A pair that did not run prints "not run".
    struct Pair {
        std::string label, ours, peer;
    };
    void printRatios(const std::vector<Pair>& pairs) const {
        std::printf("\ntime ratios:\n");
        for (auto& p : pairs) {
            if (auto r = ratio(p.ours, p.peer))
                std::printf("  %-56s %6.2f\n", p.label.c_str(), *r);
            else
                std::printf("  %-56s %6s\n", p.label.c_str(), "not run");
        }
    }
};

// A time per item: the run's iterations times the items each does, as an inverted rate.
inline benchmark::Counter perItem(const benchmark::State& state, double items) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * items,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// For ->Apply: the min and max of the repetitions beside the mean, median and deviation.
inline void minMaxStats(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// n characters of words, a line break every 700: the text the text benchmarks lay out.
inline std::vector<unsigned short> sampleText(int n) {
    static const char words[] = "the quick brown fox jumps over a lazy dog while seven wizards box ";
    std::vector<unsigned short> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        t[static_cast<size_t>(i)] = (i + 1) % 700 == 0 ? 10 : words[i % (sizeof words - 1)];
    return t;
}

// The main of a benchmark that ends with its pairs' ratios and nothing else.
inline int runWithRatios(int argc, char** argv, const std::vector<RatioReporter::Pair>& pairs,
                         bool onCpu = false) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.onCpu = onCpu;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (onCpu) std::printf("\n(on the process's CPU time)");
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#endif
