// Trend lines: the reference datasets of certified regression results, the fitted kinds and
// the moving average on small groups, the fits that are not determined and are drawn flat, and
// the refusals of the value check that leave a group as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/object_testing.h"
#include "msgids.h"

namespace {

using charttest::zeroed;

// One certified dataset: the data columns (y first) and the certified values.
struct Certified {
    std::vector<std::vector<double>> rows;  // y, x1, x2, ...
    std::vector<double> b, sdB;             // B0, B1, ... and their standard deviations
    double residualSd = NAN, rSquared = NAN;
};

const char* const kDataDir = "/usr/share/gretl/data/nist/";

// The files give the line range of their data in the header ("Data (lines 61 to 96)"), then
// the certified parameters ("B3  estimate  sd"), the residual standard deviation and r-squared.
bool readCertified(const std::string& name, Certified& c) {
    std::ifstream in(kDataDir + name + ".dat");
    if (!in) return false;
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    int first = 0, last = 0;
    for (const std::string& l : lines) {
        if (l.find("Data ") == std::string::npos || l.find("(lines") == std::string::npos) continue;
        if (std::sscanf(l.c_str() + l.find("(lines"), "(lines %d to %d)", &first, &last) == 2) break;
    }
    if (first <= 0 || last < first || last > static_cast<int>(lines.size())) return false;
    for (int i = 0; i < first - 1; ++i) {
        std::istringstream ls(lines[i]);
        std::string tok;
        ls >> tok;
        if (tok.size() >= 2 && tok[0] == 'B' && std::isdigit(static_cast<unsigned char>(tok[1]))) {
            const size_t k = std::stoul(tok.substr(1));
            double est, sd;
            if (!(ls >> est >> sd)) return false;
            if (c.b.size() <= k) c.b.resize(k + 1, NAN), c.sdB.resize(k + 1, NAN);
            c.b[k] = est;
            c.sdB[k] = sd;
        }
        const std::string& l = lines[i];
        auto after = [&](const char* label, double& v) {
            const size_t at = l.find(label);
            if (at == std::string::npos) return;
            char* end = nullptr;
            const char* s = l.c_str() + at + std::strlen(label);
            const double d = std::strtod(s, &end);
            if (end != s) v = d;
        };
        after("Standard Deviation", c.residualSd);
        after("R-Squared", c.rSquared);
    }
    for (int i = first - 1; i < last; ++i) {
        std::istringstream ls(lines[i]);
        std::vector<double> row;
        for (double v; ls >> v;) row.push_back(v);
        if (!row.empty()) c.rows.push_back(row);
    }
    return !c.rows.empty() && !c.b.empty() && !std::isnan(c.residualSd);
}

// Significant digits of agreement; a certified 0 is measured against the scale of its kind.
double digits(double got, double want, double scaleOfZero) {
    const double err = std::fabs(got - want);
    if (err == 0.0) return 16.0;
    return -std::log10(err / (want != 0.0 ? std::fabs(want) : scaleOfZero));
}

class Trend : public ObjectDoc {
protected:
    // A chart of the class with one trendline group of n zeroed points.
    BgGroup* group(int n, int chartType = BG_CHART_VAL_VAL) {
        chart = charttest::slotChart(gfx, chartType, 1, 1, 0, 1);
        BgGroup* g = &chart->groups[0];
        charttest::setType(*g, BG_GROUP_TRENDLINE);
        g->nData = n;
        g->DATA = zeroed<BgDatum>(gfx, static_cast<size_t>(n));
        observed.assign(static_cast<size_t>(n), 0.0);
        return g;
    }
    BgGroup* points(std::vector<std::pair<double, double>> xy, int chartType = BG_CHART_VAL_VAL) {
        BgGroup* g = group(static_cast<int>(xy.size()), chartType);
        for (size_t i = 0; i < xy.size(); ++i) {
            g->DATA[i].X[0] = xy[i].first;
            g->DATA[i].Y[0] = observed[i] = xy[i].second;
            g->DATA[i].nX = g->DATA[i].nY = 1;
        }
        return g;
    }
    int run(BgGroup* g, int type, int order = 0, int useIndex = 0) {
        g->TREND.TYPE = type;
        g->TREND.T_ORDER = order;
        return bg_compute_trendvals(gfx, chart, g, useIndex, observed.data());
    }
    static void display(BgDatum& d, int kind) {
        d.flags = (d.flags & ~DATUM_DISPLAY_TYPE_MASK) | static_cast<uint32_t>(kind);
    }
    BgChart* chart = nullptr;
    std::vector<double> observed;
};

// ---- The certified datasets --------------------------------------------------------------

enum Route { BY_LINEAR, BY_POLY, BY_LFIT_NO_CONSTANT, BY_LFIT_PREDICTORS };

struct Dataset {
    const char* name;
    Route route;
    int order;      // polynomial order
    double digits;  // significant digits required of coefficients and residual sd
};

const Dataset kDatasets[] = {
    {"Norris", BY_LINEAR, 1, 9},           {"Pontius", BY_POLY, 2, 9},
    {"Wampler1", BY_POLY, 5, 9},           {"Wampler2", BY_POLY, 5, 9},
    {"Wampler3", BY_POLY, 5, 9},           {"Wampler4", BY_POLY, 5, 9},
    {"Wampler5", BY_POLY, 5, 9},           {"Filip", BY_POLY, 10, 7},
    {"NoInt1", BY_LFIT_NO_CONSTANT, 1, 9}, {"NoInt2", BY_LFIT_NO_CONSTANT, 1, 9},
    {"Longley", BY_LFIT_PREDICTORS, 6, 9},
};

TEST_F(Trend, CertifiedDatasets) {
    for (const Dataset& ds : kDatasets) {
        SCOPED_TRACE(ds.name);
        Certified c;
        ASSERT_TRUE(readCertified(ds.name, c)) << kDataDir << ds.name << ".dat (package gretl-data)";
        const int n = static_cast<int>(c.rows.size());
        double yScale = 0.0;
        for (auto& r : c.rows) yScale = std::max(yScale, std::fabs(r[0]));

        std::vector<double> b;    // B0, B1, ... as the certificate orders them
        std::vector<double> sdB;  // their standard deviations, when the route gives them
        double sse = 0.0, r2 = NAN;
        int params = 0;
        if (ds.route == BY_LINEAR || ds.route == BY_POLY) {
            std::vector<std::pair<double, double>> xy;
            for (auto& r : c.rows) xy.emplace_back(r[1], r[0]);
            BgGroup* g = points(xy);
            ASSERT_EQ(run(g, ds.route == BY_LINEAR ? BG_TREND_LINEAR : BG_TREND_POLYNOMIAL, ds.order), 0);
            const BgTrendFormat& tf = g->TREND;
            params = tf.nCorrelations;
            ASSERT_EQ(params, ds.order + 1);
            // The polynomial keeps its constant last; the line keeps a, b.
            if (ds.order == 1) {
                b = {tf.CORRELATIONS[0], tf.CORRELATIONS[1]};
            } else {
                b.push_back(tf.CORRELATIONS[ds.order]);
                for (int i = 0; i < ds.order; ++i) b.push_back(tf.CORRELATIONS[i]);
            }
            for (int j = 0; j < n; ++j) sse += std::pow(observed[j] - g->DATA[j].Y[0], 2);
            r2 = tf.R_SQUARED;
        } else {
            // Predictors in design rows with the constant's column last; the no-constant model
            // holds that coefficient at 0 by leaving it out of the fitted list.
            const int predictors = static_cast<int>(c.rows[0].size()) - 1;
            const int nCoef = predictors + 1;
            const int nFit = ds.route == BY_LFIT_NO_CONSTANT ? predictors : nCoef;
            double** x = matrix_alloc(gfx, n, nCoef);
            double** covar = matrix_alloc(gfx, nCoef, nCoef);
            std::vector<double> y(n), sigma(n, 1.0), coef(nCoef, 0.0);
            std::vector<int> list(nCoef);
            for (int i = 0; i < nCoef; ++i) list[i] = i;
            for (int i = 0; i < n; ++i) {
                y[i] = c.rows[i][0];
                for (int k = 0; k < predictors; ++k) x[i][k] = c.rows[i][k + 1];
            }
            ASSERT_EQ(bg_lfit(gfx, x, y.data(), sigma.data(), n, coef.data(), nCoef, list.data(), nFit, covar,
                              nullptr, get_row_from_array),
                      0);
            std::vector<double> values(nCoef);
            double mean = 0.0, sst = 0.0;
            for (double v : y) mean += v / n;
            for (int i = 0; i < n; ++i) {
                get_row_from_array(x, values.data(), i, nCoef);
                double f = 0.0;
                for (int k = 0; k < nCoef; ++k) f += values[k] * coef[k];
                sse += (y[i] - f) * (y[i] - f);
                sst += (y[i] - mean) * (y[i] - mean);
            }
            params = nFit;
            const double s = std::sqrt(sse / (n - params));
            if (ds.route == BY_LFIT_NO_CONSTANT) {
                EXPECT_EQ(coef[nCoef - 1], 0.0);
                b = {NAN, coef[0]};  // the certificate starts at B1
                sdB = {NAN, s * std::sqrt(covar[0][0])};
            } else {
                b = {coef[nCoef - 1]};
                sdB = {s * std::sqrt(covar[nCoef - 1][nCoef - 1])};
                for (int k = 0; k < predictors; ++k)
                    b.push_back(coef[k]), sdB.push_back(s * std::sqrt(covar[k][k]));
                r2 = 1.0 - sse / sst;
            }
            matrix_free(gfx, x, n, nCoef);
            matrix_free(gfx, covar, nCoef, nCoef);
        }
        ASSERT_EQ(b.size(), c.b.size());
        for (size_t k = 0; k < b.size(); ++k) {
            if (std::isnan(c.b[k])) continue;  // a coefficient the model has not
            EXPECT_GE(digits(b[k], c.b[k], 1.0), ds.digits) << "B" << k << " = " << b[k];
            if (k < sdB.size() && !std::isnan(sdB[k])) {
                EXPECT_GE(digits(sdB[k], c.sdB[k], 1.0), ds.digits - 2) << "sd(B" << k << ") = " << sdB[k];
            }
        }
        const double sd = std::sqrt(sse / (n - params));
        EXPECT_GE(digits(sd, c.residualSd, yScale), ds.digits) << "residual sd = " << sd;
        if (!std::isnan(r2)) {
            EXPECT_GE(digits(r2, c.rSquared, 1.0), ds.digits) << "r-squared = " << r2;
        }
    }
}

// ---- The kinds on small groups -----------------------------------------------------------

TEST_F(Trend, LineThroughThreePointsSortedByStoredX) {
    struct Case {
        std::vector<std::pair<double, double>> xy;
    } cases[] = {{{{1, 2}, {2, 4}, {3, 6}}}, {{{3, 6}, {1, 2}, {2, 4}}}};
    for (const Case& k : cases) {
        BgGroup* g = points(k.xy);
        ASSERT_EQ(run(g, BG_TREND_LINEAR), 0);
        EXPECT_NEAR(g->TREND.CORRELATIONS[0], 0.0, 1e-12);
        EXPECT_NEAR(g->TREND.CORRELATIONS[1], 2.0, 1e-12);
        EXPECT_EQ(g->TREND.nCorrelations, 2);
        EXPECT_DOUBLE_EQ(g->TREND.R_SQUARED, 1.0);
        for (int j = 0; j < 3; ++j) {
            EXPECT_DOUBLE_EQ(g->DATA[j].X[0], j + 1.0);
            EXPECT_NEAR(g->DATA[j].Y[0], 2.0 * (j + 1), 1e-12);
            EXPECT_NEAR(observed[j], 2.0 * (j + 1), 1e-12);
        }
    }
}

TEST_F(Trend, PositionsAsXCountEveryPointAndSortNothing) {
    // A span between two usable points leaves a hole in the x sequence: x = 1, 3, 4.
    BgGroup* g = points({{9, 1}, {9, 50}, {7, 3}, {8, 4}}, BG_CHART_CAT_VAL);
    display(g->DATA[1], 2);
    ASSERT_EQ(run(g, BG_TREND_LINEAR, 0, 1), 0);
    EXPECT_NEAR(g->TREND.CORRELATIONS[0], 0.0, 1e-12);
    EXPECT_NEAR(g->TREND.CORRELATIONS[1], 1.0, 1e-12);
    EXPECT_EQ(g->DATA[1].Y[0], 50.0);  // the span keeps its values
    EXPECT_EQ(g->DATA[2].X[0], 7.0);   // stored x untouched with positions
    EXPECT_NEAR(g->DATA[3].Y[0], 4.0, 1e-12);
}

TEST_F(Trend, CurvedKindsStoreTheirCoefficients) {
    // Exact curves through x = 1, 2, 4: the coefficients come back as they were made.
    struct Case {
        int type;
        double (*curve)(double);
        double c0, c1;  // CORRELATIONS[0], [1]
        int check;      // 0: r-squared from y; 1: from ln y
    } cases[] = {
        {BG_TREND_LOG10, [](double x) { return 3.0 + 2.0 * std::log(x); }, 3.0, 2.0, 0},
        {BG_TREND_POWER, [](double x) { return 5.0 * std::pow(x, 1.5); }, 5.0, 1.5, 1},
        {BG_TREND_EXPONENTIAL, [](double x) { return 2.0 * std::exp(0.5 * x); }, 2.0, 0.5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        BgGroup* g = points({{4, k.curve(4)}, {1, k.curve(1)}, {2, k.curve(2)}});
        ASSERT_EQ(run(g, k.type), 0);
        EXPECT_NEAR(g->TREND.CORRELATIONS[0], k.c0, 1e-12);
        EXPECT_NEAR(g->TREND.CORRELATIONS[1], k.c1, 1e-12);
        EXPECT_NEAR(g->TREND.R_SQUARED, 1.0, 1e-12);
        const double xs[] = {1, 2, 4};
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(g->DATA[j].X[0], xs[j], 1e-12);
            EXPECT_NEAR(g->DATA[j].Y[0], k.curve(xs[j]), 1e-9);
            EXPECT_NEAR(observed[j], k.curve(xs[j]), 1e-9);
        }
    }
}

TEST_F(Trend, PolynomialKeepsItsConstantLast) {
    // y = 1 + 2x + 3x^2: CORRELATIONS c1, c2, c0.
    std::vector<std::pair<double, double>> xy;
    for (double x : {2.0, -1.0, 0.0, 3.0, 1.0}) xy.emplace_back(x, 1 + 2 * x + 3 * x * x);
    BgGroup* g = points(xy);
    ASSERT_EQ(run(g, BG_TREND_POLYNOMIAL, 2), 0);
    EXPECT_EQ(g->TREND.nCorrelations, 3);
    EXPECT_NEAR(g->TREND.CORRELATIONS[0], 2.0, 1e-12);
    EXPECT_NEAR(g->TREND.CORRELATIONS[1], 3.0, 1e-12);
    EXPECT_NEAR(g->TREND.CORRELATIONS[2], 1.0, 1e-12);
    EXPECT_EQ(g->DATA[0].X[0], -1.0);
    EXPECT_NEAR(g->DATA[4].Y[0], 34.0, 1e-11);
}

TEST_F(Trend, MovingAverage) {
    BgGroup* g = points({{0, 1}, {0, 2}, {0, 6}, {0, 4}, {0, 8}});
    g->TREND.R_SQUARED = 0.5;
    ASSERT_EQ(run(g, BG_TREND_MOVING_AVG, 3), 0);
    EXPECT_DOUBLE_EQ(g->DATA[2].Y[0], 3.0);
    EXPECT_DOUBLE_EQ(g->DATA[3].Y[0], 4.0);
    EXPECT_DOUBLE_EQ(g->DATA[4].Y[0], 6.0);
    EXPECT_EQ(g->DATA[0].flags & DATUM_DISPLAY_TYPE_MASK, 3u);
    EXPECT_EQ(g->DATA[1].flags & DATUM_DISPLAY_TYPE_MASK, 3u);
    EXPECT_EQ(g->DATA[2].flags & DATUM_DISPLAY_TYPE_MASK, 0u);
    EXPECT_DOUBLE_EQ(g->TREND.R_SQUARED, 1.0);

    // Periods 0 and 1 change nothing; a window of spans and gaps makes its last point a span.
    for (int period : {0, 1}) {
        BgGroup* h = points({{0, 1}, {0, 2}, {0, 5}});
        display(h->DATA[2], 3);  // a gap stays a gap
        ASSERT_EQ(run(h, BG_TREND_MOVING_AVG, period), 0);
        EXPECT_EQ(h->DATA[1].Y[0], 2.0);
        EXPECT_EQ(h->DATA[0].flags, 0u);
        EXPECT_EQ(h->DATA[2].flags & DATUM_DISPLAY_TYPE_MASK, 3u) << period;
        EXPECT_DOUBLE_EQ(h->TREND.R_SQUARED, 1.0);
    }
    BgGroup* h = points({{0, 1}, {0, 2}, {0, 3}});
    display(h->DATA[0], 2);
    display(h->DATA[1], 3);
    ASSERT_EQ(run(h, BG_TREND_MOVING_AVG, 2), 0);
    EXPECT_EQ(h->DATA[1].flags & DATUM_DISPLAY_TYPE_MASK, 2u);
    EXPECT_EQ(h->DATA[2].Y[0], 3.0);

    // A period past the data marks the points there are, and no more.
    BgGroup* few = points({{0, 1}, {0, 2}});
    ASSERT_EQ(run(few, BG_TREND_MOVING_AVG, 40), 0);
    EXPECT_EQ(few->DATA[0].flags & DATUM_DISPLAY_TYPE_MASK, 3u);
    EXPECT_EQ(few->DATA[1].flags & DATUM_DISPLAY_TYPE_MASK, 3u);
    EXPECT_EQ(few->DATA[1].Y[0], 2.0);
}

TEST_F(Trend, RSquaredOfConstantObservationsIsZero) {
    BgGroup* g = points({{1, 2}, {2, 2}, {3, 2}});
    ASSERT_EQ(run(g, BG_TREND_LINEAR), 0);
    EXPECT_EQ(g->TREND.R_SQUARED, 0.0);
    // With no usable point the r-squared itself is not a number.
    for (int j = 0; j < 3; ++j) display(g->DATA[j], 3);
    EXPECT_TRUE(std::isnan(bg_compute_r_squared(gfx, chart, g, observed.data())));
}

// ---- Checks and refusals -----------------------------------------------------------------

TEST_F(Trend, RefusedDataLeaveTheGroupAsItWas) {
    // Only the value check refuses; a value it lets pass is fitted.
    struct Case {
        const char* what;
        int chartType, type;
        std::vector<std::pair<double, double>> xy;
        int gapPoint;  // a point made a gap, or -1
        int want;
    } cases[] = {
        {"power y of 0", BG_CHART_VAL_VAL, BG_TREND_POWER, {{1, 1}, {2, 0}, {3, 4}}, -1, GE_MSG_TREND_VALUES},
        {"power y of 0 in a gap", BG_CHART_VAL_VAL, BG_TREND_POWER, {{1, 1}, {2, 0}, {3, 4}}, 1, 0},
        {"exponential y below 0", BG_CHART_VAL_VAL, BG_TREND_EXPONENTIAL, {{1, 1}, {2, -1}}, -1, GE_MSG_TREND_VALUES},
        {"power x of 0", BG_CHART_VAL_VAL, BG_TREND_POWER, {{0, 1}, {2, 3}}, -1, GE_MSG_TREND_VALUES},
        {"log10 x of 0", BG_CHART_VAL_VAL, BG_TREND_LOG10, {{0, 1}, {2, 3}}, -1, GE_MSG_TREND_VALUES},
        {"category power y of 0", BG_CHART_CAT_VAL, BG_TREND_POWER, {{1, 0}, {2, 3}}, -1, GE_MSG_TREND_VALUES},
        {"category exponential y of 0", BG_CHART_CAT_VAL, BG_TREND_EXPONENTIAL, {{1, 2}, {2, 0}}, -1,
         GE_MSG_TREND_VALUES},
        {"category log10 x of 0", BG_CHART_CAT_VAL, BG_TREND_LOG10, {{0, 1}, {-3, 3}}, -1, 0},
        {"exponential y not a number", BG_CHART_VAL_VAL, BG_TREND_EXPONENTIAL, {{1, NAN}, {2, 3}}, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BgGroup* g = points(k.xy, k.chartType);
        if (k.gapPoint >= 0) display(g->DATA[k.gapPoint], 3);
        g->TREND.R_SQUARED = 0.25;
        g->TREND.nCorrelations = 7;
        g->TREND.CORRELATIONS[0] = 9.0;
        const std::vector<BgDatum> before(g->DATA, g->DATA + g->nData);
        const std::vector<double> obs = observed;
        testing::internal::CaptureStdout();
        EXPECT_EQ(run(g, k.type, 0, k.chartType == BG_CHART_CAT_VAL), k.want);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        if (k.want == 0) {
            EXPECT_EQ(g->TREND.nCorrelations, 2);
            continue;
        }
        EXPECT_EQ(g->TREND.R_SQUARED, 0.25);
        EXPECT_EQ(g->TREND.nCorrelations, 7);
        EXPECT_EQ(g->TREND.CORRELATIONS[0], 9.0);
        EXPECT_EQ(std::memcmp(before.data(), g->DATA, sizeof(BgDatum) * before.size()), 0);
        EXPECT_EQ(obs, observed);
    }
}

TEST_F(Trend, SingularFitsAreFlatAndNoPointGivesNoRSquared) {
    // A fit that is not determined (no usable point, one point, every x equal, a polynomial
    // with a zero column or fewer distinct x than parameters) keeps its coefficients and fitted
    // values at 0.0 and succeeds; the r-squared is computed from those values, and with no
    // usable point it is not a number. Only the polynomial, whose fit decomposes a matrix,
    // prints the singular text. The moving average prints nothing and answers 1.0.
    const double inf = INFINITY;
    struct Case {
        const char* what;
        int type, order;
        std::vector<std::pair<double, double>> xy;
        int gapPoint;
        double r2;  // NAN: not a number
    } cases[] = {
        {"linear, no point", BG_TREND_LINEAR, 0, {{1, 5}}, 0, NAN},
        {"log10, no point", BG_TREND_LOG10, 0, {{1, 5}}, 0, NAN},
        {"power, no point", BG_TREND_POWER, 0, {{1, 5}}, 0, NAN},
        {"exponential, no point", BG_TREND_EXPONENTIAL, 0, {{1, 5}}, 0, NAN},
        {"polynomial, no point", BG_TREND_POLYNOMIAL, 2, {{1, 5}}, 0, NAN},
        {"linear, one point", BG_TREND_LINEAR, 0, {{1, 5}}, -1, 0.0},
        {"log10, one point", BG_TREND_LOG10, 0, {{1, 5}}, -1, 0.0},
        {"power, one point", BG_TREND_POWER, 0, {{1, 5}}, -1, 0.0},
        {"exponential, one point", BG_TREND_EXPONENTIAL, 0, {{1, 5}}, -1, 0.0},
        {"polynomial, one point", BG_TREND_POLYNOMIAL, 2, {{1, 5}}, -1, 0.0},
        // E = 1 + 9 against D = 2; the logarithmic r-squared meets ln 0.
        {"linear, equal x", BG_TREND_LINEAR, 0, {{2, 1}, {2, 3}}, -1, -4.0},
        {"log10, equal x", BG_TREND_LOG10, 0, {{2, 1}, {2, 3}}, -1, -4.0},
        {"power, equal x", BG_TREND_POWER, 0, {{2, 1}, {2, 3}}, -1, -inf},
        {"exponential, equal x", BG_TREND_EXPONENTIAL, 0, {{2, 1}, {2, 3}}, -1, -inf},
        {"polynomial, equal x", BG_TREND_POLYNOMIAL, 3, {{5, 1}, {5, 3}, {5, 1}, {5, 3}, {5, 2}}, -1, -5.0},
        {"polynomial, every x 0", BG_TREND_POLYNOMIAL, 2, {{0, 1}, {0, 2}, {0, 3}}, -1, -6.0},
        {"polynomial, short of points", BG_TREND_POLYNOMIAL, 3, {{1, 1}, {3, 2}, {2, 3}}, -1, -6.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BgGroup* g = points(k.xy);
        if (k.gapPoint >= 0) display(g->DATA[k.gapPoint], 3);
        for (double& c : g->TREND.CORRELATIONS) c = 9.0;
        const std::vector<BgDatum> before(g->DATA, g->DATA + g->nData);
        testing::internal::CaptureStdout();
        ASSERT_EQ(run(g, k.type, k.order), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  k.type == BG_TREND_POLYNOMIAL ? "Error, in BG_LUDCMP, singular - matrix\n" : "");
        const int nCoef = k.type == BG_TREND_POLYNOMIAL ? k.order + 1 : 2;
        EXPECT_EQ(g->TREND.nCorrelations, nCoef);
        for (int i = 0; i < nCoef; ++i) EXPECT_EQ(g->TREND.CORRELATIONS[i], 0.0) << i;
        if (std::isnan(k.r2))
            EXPECT_TRUE(std::isnan(g->TREND.R_SQUARED)) << g->TREND.R_SQUARED;
        else
            EXPECT_EQ(g->TREND.R_SQUARED, k.r2);
        for (int j = 0; j < g->nData; ++j) {
            if (j == k.gapPoint) {
                EXPECT_EQ(std::memcmp(&before[j], &g->DATA[j], sizeof(BgDatum)), 0);
                continue;
            }
            EXPECT_EQ(g->DATA[j].Y[0], 0.0) << j;
        }
    }
    // The stored x still come back sorted, each with its own observed value.
    BgGroup* g = points({{3, 1}, {1, 2}, {2, 3}});
    testing::internal::CaptureStdout();
    ASSERT_EQ(run(g, BG_TREND_POLYNOMIAL, 3), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(observed, (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(g->DATA[0].X[0], 1.0);
    EXPECT_EQ(g->DATA[2].X[0], 3.0);

    // The moving average over no point and over one.
    for (int gap : {0, -1}) {
        BgGroup* m = points({{1, 5}});
        if (gap == 0) display(m->DATA[0], 3);
        testing::internal::CaptureStdout();
        ASSERT_EQ(run(m, BG_TREND_MOVING_AVG, 2), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(m->TREND.R_SQUARED, 1.0);
        EXPECT_EQ(m->DATA[0].flags & DATUM_DISPLAY_TYPE_MASK, 3u);
        EXPECT_EQ(m->DATA[0].Y[0], 5.0);
    }
}

TEST_F(Trend, AnIllConditionedPolynomialKeepsTheSolversFit) {
    // x far from 0 at a high order: the columns agree to more digits than a double has, yet
    // the points are distinct, so the fit is made and its r-squared taken from it.
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 12; ++i) {
        const double t = i - 5.5;
        xy.emplace_back(1e6 + i, 3.0 + 0.5 * t * t + ((i % 3) - 1) * 0.25);
    }
    BgGroup* g = points(xy);
    testing::internal::CaptureStdout();
    ASSERT_EQ(run(g, BG_TREND_POLYNOMIAL, 8), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g->TREND.nCorrelations, 9);
    bool anyNonZero = false;
    for (int i = 0; i < 9; ++i) anyNonZero |= g->TREND.CORRELATIONS[i] != 0.0;
    EXPECT_TRUE(anyNonZero);
    double sse = 0.0, sst = 0.0, mean = 0.0;
    for (int j = 0; j < 12; ++j) mean += observed[j] / 12;
    for (int j = 0; j < 12; ++j) {
        EXPECT_TRUE(std::isfinite(g->DATA[j].Y[0])) << j;
        sse += std::pow(observed[j] - g->DATA[j].Y[0], 2);
        sst += std::pow(observed[j] - mean, 2);
    }
    EXPECT_DOUBLE_EQ(g->TREND.R_SQUARED, 1.0 - sse / sst);
    EXPECT_GT(g->TREND.R_SQUARED, 0.9);
}

TEST_F(Trend, RSquaredKeepsTheDigitsFarFromZero) {
    // y = 1e8 + 1, 3, 2 about the line 1e8 + 1.5 + 0.5 x: E = 1.5 and D = 2, r-squared 0.25.
    // Q - S^2 / n loses D in the rounding of sums near 3e16 (a plainly wrong r-squared).
    BgGroup* g = points({{0, 1e8 + 1}, {1, 1e8 + 3}, {2, 1e8 + 2}});
    ASSERT_EQ(run(g, BG_TREND_LINEAR), 0);
    EXPECT_NEAR(g->TREND.R_SQUARED, 0.25, 1e-9);
    double s = 0.0, q = 0.0;
    for (double o : observed) s += o, q += o * o;
    EXPECT_GT(std::fabs((q - s * s / 3) - 2.0), 0.5) << "the text's D";
}

TEST_F(Trend, ALog10XThatIsNotPositiveTakesThePreviousPointsX) {
    // Only a direct call fits log10 over stored x in a category chart (the callers pass
    // positions there); the 0 takes the 1 before it.
    BgGroup* g = points({{1, 2}, {0, 2}, {std::exp(1.0), 4}}, BG_CHART_CAT_VAL);
    g->TREND.TYPE = BG_TREND_LOG10;
    ASSERT_EQ(bg_compute_trend_log(gfx, chart, g, 0, observed.data()), 0);
    EXPECT_EQ(g->DATA[0].X[0], 1.0);
    EXPECT_EQ(g->DATA[1].X[0], 1.0);
    EXPECT_NEAR(g->TREND.CORRELATIONS[0], 2.0, 1e-12);
    EXPECT_NEAR(g->TREND.CORRELATIONS[1], 2.0, 1e-12);
}

TEST_F(Trend, PolynomialOrderBeyondTheFormatComputesNothing) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 20; ++i) xy.emplace_back(i, i * i);
    BgGroup* g = points(xy);
    g->TREND.CORRELATIONS[12] = 7.0;
    const std::vector<BgDatum> before(g->DATA, g->DATA + g->nData);
    ASSERT_EQ(run(g, BG_TREND_POLYNOMIAL, 13), 0);
    EXPECT_EQ(g->TREND.CORRELATIONS[12], 7.0);
    EXPECT_EQ(std::memcmp(before.data(), g->DATA, sizeof(BgDatum) * before.size()), 0);
    // Order 12 is the largest there is room for.
    ASSERT_EQ(run(g, BG_TREND_POLYNOMIAL, 12), 0);
    EXPECT_EQ(g->TREND.nCorrelations, 13);
}

TEST_F(Trend, SortsInOrderWithTheirCompanions) {
    // A long reversed run sorts in good time (the old restart-after-every-swap sort was cubic).
    const int n = 200000;
    std::vector<double> keys(n), comp(n);
    for (int i = 0; i < n; ++i) keys[i] = n - i, comp[i] = -(n - i);
    const auto t0 = std::chrono::steady_clock::now();
    bgBubbleSort(keys.data(), comp.data(), n);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    for (int i = 0; i < n; ++i) ASSERT_TRUE(keys[i] == i + 1 && comp[i] == -(i + 1)) << i;

    // A key that is not a number compares false, so the exchange sort never moves it: it keeps
    // its place, with its companion, and the numbers are sorted around it.
    double k2[] = {3, NAN, 1, NAN, 2}, c2[] = {30, -1, 10, -2, 20};
    bgBubbleSort(k2, c2, 5);
    EXPECT_EQ(k2[0], 1);
    EXPECT_TRUE(std::isnan(k2[1]));
    EXPECT_EQ(k2[2], 2);
    EXPECT_TRUE(std::isnan(k2[3]));
    EXPECT_EQ(k2[4], 3);
    EXPECT_EQ(std::vector<double>(c2, c2 + 5), (std::vector<double>{10, -1, 20, -2, 30}));
    // Equal keys keep their data order. (The exchange sort's order of ties, here 1d 1b 2c 2a,
    // hangs on the whole array and has no n log n form; its restarting scans are cubic.)
    double k3[] = {2, 1, 2, 1}, c3[] = {'a', 'b', 'c', 'd'};
    bgBubbleSort(k3, c3, 4);
    EXPECT_EQ(std::vector<double>(c3, c3 + 4), (std::vector<double>{'b', 'd', 'a', 'c'}));

    double r0[] = {2, 20, 99}, r1[] = {1, 10, 98};
    double* rows[] = {r0, r1};
    double c[] = {200, 100};
    bgBubbleSortPoly(rows, c, 2, 2);
    EXPECT_EQ(r0[0], 1);
    EXPECT_EQ(r0[1], 10);
    EXPECT_EQ(r0[2], 99);  // past the width: left in place
    EXPECT_EQ(c[0], 100);
    double p0[] = {5, 50}, p1[] = {NAN, 7}, p2[] = {4, 40};
    double* prow[] = {p0, p1, p2};
    double pc[] = {500, 700, 400};
    bgBubbleSortPoly(prow, pc, 3, 2);
    EXPECT_EQ(p0[1], 40);
    EXPECT_EQ(p1[1], 7);
    EXPECT_EQ(p2[1], 50);
    EXPECT_EQ(std::vector<double>(pc, pc + 3), (std::vector<double>{400, 700, 500}));
}

TEST_F(Trend, LeastSquaresCodes) {
    double** x = matrix_alloc(gfx, 3, 2);
    double** covar = matrix_alloc(gfx, 2, 2);
    double y[] = {1, 2, 3}, sigma[] = {1, 1, 1};
    for (int i = 0; i < 3; ++i) x[i][0] = i;
    struct Case {
        std::vector<int> list;
        int nFit;
        int want;
    } cases[] = {{{0, 0}, 2, 333}, {{1, 1}, 1, 0}, {{5, 1}, 2, 333}, {{0, 1}, 2, 0}};
    testing::internal::CaptureStdout();
    for (const Case& k : cases) {
        double coef[2] = {0, 0.5};
        std::vector<int> list = k.list;
        EXPECT_EQ(
            bg_lfit(gfx, x, y, sigma, 3, coef, 2, list.data(), k.nFit, covar, nullptr, get_row_from_array),
            k.want);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Occured\nError Occured\n");
    // All x equal to 0 beside the constant, or fewer rows than coefficients: singular, said on
    // the standard output, the coefficients kept.
    for (int i = 0; i < 3; ++i) x[i][0] = 0;
    for (int rows : {3, 1}) {
        double coef[2] = {4, 5};
        int list[] = {0, 1};
        if (rows == 1) x[0][0] = 1;
        testing::internal::CaptureStdout();
        EXPECT_EQ(bg_lfit(gfx, x, y, sigma, rows, coef, 2, list, 2, covar, nullptr, get_row_from_array), 222);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error, in BG_LUDCMP, singular - matrix\n");
        EXPECT_EQ(coef[0], 4);
        EXPECT_EQ(coef[1], 5);
    }
    matrix_free(gfx, x, 3, 2);
    matrix_free(gfx, covar, 2, 2);
}

TEST_F(Trend, LuDecompositionSolves) {
    double** a = matrix_alloc(gfx, 3, 3);
    double** b = matrix_alloc(gfx, 3, 1);
    const double m[3][3] = {{0, 2, 1}, {1, 1, 1}, {2, 1, 3}};
    const double want[3] = {1, -2, 3};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a[i][j] = m[i][j];
        b[i][0] = m[i][0] * want[0] + m[i][1] * want[1] + m[i][2] * want[2];
    }
    int index[3];
    double parity = 0;
    ASSERT_EQ(bg_ludcmp(gfx, a, 3, index, &parity), 0);
    bg_lubksb(a, 3, index, b);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i][0], want[i], 1e-12);
    EXPECT_TRUE(parity == 1.0 || parity == -1.0);

    for (int j = 0; j < 3; ++j) a[1][j] = 0.0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(bg_ludcmp(gfx, a, 3, index, &parity), 222);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error, in BG_LUDCMP, singular - matrix\n");
    matrix_free(gfx, a, 3, 3);
    matrix_free(gfx, b, 3, 1);
}

}  // namespace
