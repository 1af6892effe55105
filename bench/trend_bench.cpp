// An order-3 trend fit of 5,000 and 50,000 points through the chart model's least squares
// (column-scaled Householder QR with refinement) against LAPACK's dgels on the same design.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench_util.h"
#include "chart/chart.h"
#include "graphics_bench_util.h"

// Times two least-squares solvers on one synthetic cubic and prints their time ratios at two
// sizes. Design generates the points; each benchmark lays them out as its solver expects, solves
// in the timed loop, then checks the cubic coefficient so that a wrong answer is not reported as a
// time.
extern "C" void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a,
                       const int* lda, double* b, const int* ldb, double* work, const int* lwork, int* info);

namespace {

constexpr int kCoef = 4;  // x, x^2, x^3 and the constant, last

// Points on a cubic with a reproducible scatter, x spread over [-5, 5).
struct Design {
    std::vector<double> x, y;
    explicit Design(int n) : x(n), y(n) {
        uint32_t seed = 12345;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits of the wrapping 32-bit seed, scaled to [-0.5, 0.5).
            const double noise = (seed >> 8) / double(1u << 24) - 0.5;
            // Multiplying by 10.0 first keeps the division in floating point: with n = 5000 the
            // step is 0.002, from -5 up to 4.998.
            x[i] = -5.0 + 10.0 * i / n;
            y[i] = 2.0 - 1.5 * x[i] + 0.25 * x[i] * x[i] + 0.125 * x[i] * x[i] * x[i] + noise;
        }
    }
};

void BM_TrendFit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::BareDoc doc;
    GFX* gfx = doc.gfx;
    Design d(n);
    double** rows = matrix_alloc(gfx, n, kCoef);
    double** covar = matrix_alloc(gfx, kCoef, kCoef);
    for (int i = 0; i < n; ++i) {
        rows[i][0] = d.x[i];
        rows[i][1] = std::pow(d.x[i], 2);
        rows[i][2] = std::pow(d.x[i], 3);
    }
    // One sigma for all points, since the dgels side carries no weights.
    std::vector<double> sigma(n, 1.0);
    double coef[kCoef];
    int list[kCoef];
    for (auto _ : state) {
        for (int i = 0; i < kCoef; ++i) coef[i] = 0.0, list[i] = i;
        if (bg_lfit(gfx, rows, d.y.data(), sigma.data(), n, coef, kCoef, list, kCoef, covar, nullptr,
                    get_row_from_array) != 0)
            state.SkipWithError("fit refused");
        benchmark::DoNotOptimize(coef);
    }
    // Index 2 is the x^3 term, generated as 0.125; the tolerance leaves room for the scatter.
    if (std::fabs(coef[2] - 0.125) > 1e-3) state.SkipWithError("wrong cubic coefficient");
    matrix_free(gfx, rows, n, kCoef);
    matrix_free(gfx, covar, kCoef, kCoef);
}

// The same design by columns (x, x^2, x^3, 1), copied in each round since dgels overwrites it.
void BM_Dgels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Design d(n);
    std::vector<double> a0(static_cast<size_t>(n) * kCoef), a(a0.size()), b(n);
    for (int i = 0; i < n; ++i) {
        a0[i] = d.x[i];
        // Columns lie end to end, as LAPACK expects: for n = 5000, x^2 starts at 5000 and the
        // constants at 15000.
        a0[n + i] = std::pow(d.x[i], 2);
        a0[2 * n + i] = std::pow(d.x[i], 3);
        a0[3 * n + i] = 1.0;
    }
    const int m = n, cols = kCoef, nrhs = 1;
    int info = 0, lwork = -1;
    double query = 0;
    // With lwork at -1, dgels only writes its preferred workspace size to query and solves
    // nothing.
    dgels_("N", &m, &cols, &nrhs, a.data(), &m, b.data(), &m, &query, &lwork, &info);
    lwork = static_cast<int>(query);
    std::vector<double> work(static_cast<size_t>(lwork > 1 ? lwork : 1));
    for (auto _ : state) {
        std::memcpy(a.data(), a0.data(), sizeof(double) * a0.size());
        // The solution replaces the start of b, so the right-hand side needs restoring too; both
        // copies are inside the timing.
        std::memcpy(b.data(), d.y.data(), sizeof(double) * n);
        dgels_("N", &m, &cols, &nrhs, a.data(), &m, b.data(), &m, work.data(), &lwork, &info);
        if (info != 0) state.SkipWithError("dgels failed");
        benchmark::DoNotOptimize(b.data());
    }
    if (std::fabs(b[2] - 0.125) > 1e-3) state.SkipWithError("wrong cubic coefficient");
}

}  // namespace

BENCHMARK(BM_TrendFit)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dgels)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // These names must match the registered function and argument, such as BM_Dgels/5000.
    return bench::runWithRatios(
        argc, argv,
        {{"order-3 fit of 5000 points over dgels", "BM_TrendFit/5000", "BM_Dgels/5000"},
         {"order-3 fit of 50000 points over dgels", "BM_TrendFit/50000", "BM_Dgels/50000"}});
}
