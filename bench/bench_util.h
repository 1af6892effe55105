// What the benchmarks share: a console reporter that keeps each benchmark's mean time, so that a
// run can print the ratio of a pair at its end.
#ifndef BENCH_BENCH_UTIL_H
#define BENCH_BENCH_UTIL_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The mean time of each benchmark run, in the unit it reports in, by its name.
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.iterations) times[r.benchmark_name()] = r.GetAdjustedRealTime();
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

}  // namespace bench

#endif
