// Trend lines: a data group's points replaced by their fitted line, logarithmic, power,
// exponential or polynomial curve, or moving average, with the coefficients and r-squared kept
// in the group's trend format.
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <new>

#include "chart/chart.h"
#include "core/memory.h"
#include "msgids.h"

namespace {

constexpr int kDisplaySpan = 2;
constexpr int kDisplayGap = 3;
constexpr int kDisplayNull = 4;
constexpr int kMaxOrder = BG_MAX_CORRELATIONS - 1;  // the constant takes the last coefficient

int displayType(const BgDatum& d) {
    return static_cast<int>(d.flags & DATUM_DISPLAY_TYPE_MASK);
}

void setDisplayType(BgDatum& d, int kind) {
    d.flags = (d.flags & ~DATUM_DISPLAY_TYPE_MASK) | (static_cast<uint32_t>(kind) & DATUM_DISPLAY_TYPE_MASK);
}

// Spans and gaps take no part in a fit; every other kind contributes its stored values.
bool usable(const BgChart* chart, const BgDatum& d) {
    int kind = displayType(d);
    if (kind == kDisplayNull) kind = static_cast<int>((chart->flags >> CHART_NULL_KIND_SHIFT) & 0x3);
    return kind != kDisplaySpan && kind != kDisplayGap;
}

int countUsable(const BgChart* chart, const BgGroup* group) {
    int n = 0;
    for (int j = 0; j < group->nData; ++j) n += usable(chart, group->DATA[j]);
    return n;
}

// The text of a singular system: the fit's coefficients and fitted values then stay 0.0.
void saySingular() {
    printf("Error, in BG_LUDCMP, singular - matrix\n");
    fflush(stdout);
}

// The sorts take no context, so their scratch is the heap's; a refused block leaves the order.
struct KeyIndex {
    double key;
    int index;
};

// The order the exchange sort leaves: a key that is not a number compares false with every key,
// so it is never moved and keeps its place; the numbers are sorted ascending around it. Equal
// keys keep their data order (the exchange sort's order of ties hangs on the whole array and
// has no n log n form). apply gets the places of the numbers and, for each, the old place whose
// entry moves there.
template <class Apply>
void sortByKeys(const double* keys, int n, Apply apply) {
    if (n <= 1) return;
    KeyIndex* ki = new (std::nothrow) KeyIndex[static_cast<size_t>(n)];
    int* places = new (std::nothrow) int[static_cast<size_t>(n)];
    if (ki && places) {
        int m = 0;
        for (int i = 0; i < n; ++i)
            if (!isnan(keys[i])) ki[m++] = {keys[i], i};
        for (int r = 0; r < m; ++r) places[r] = ki[r].index;
        std::stable_sort(ki, ki + m, [](const KeyIndex& a, const KeyIndex& b) { return a.key < b.key; });
        apply(places, ki, m);
    }
    delete[] places;
    delete[] ki;
}

// The fit points of the straight-line kinds, in data order of the usable points.
struct Pairs {
    double* x = nullptr;
    double* y = nullptr;
    int n = 0;
};

void freePairs(GFX* gfx, Pairs& p) {
    gfree(gfx, p.x);
    gfree(gfx, p.y);
    p = Pairs{};
}

enum LineKind { LINE_PLAIN, LINE_LOG, LINE_POWER, LINE_EXP };

double logOrZero(double v) {
    return v > 0.0 ? log(v) : 0.0;
}

// Fits U(y) = a + b T(x) over the usable points and writes the fitted curve back. With no usable
// point, or every x the same, the line is not determined (the fit's sums give 0 / 0): the
// coefficients and fitted values stay 0.0, so the trend is drawn flat. The straight-line fit
// has no matrix to decompose, so it says nothing. Always 0.
int lineTrend(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed, LineKind kind) {
    const int nUse = countUsable(chart, group);
    const size_t room = static_cast<size_t>(nUse > 0 ? nUse : 1);
    Pairs p;
    p.x = static_cast<double*>(gloc(gfx, sizeof(double) * room));
    p.y = static_cast<double*>(gloc(gfx, sizeof(double) * room));
    double* sig = static_cast<double*>(gloc(gfx, sizeof(double) * room));
    auto release = [&] {
        freePairs(gfx, p);
        gfree(gfx, sig);
    };
    // Without scratch nothing is computed and the points keep their values.
    if (!p.x || !p.y || !sig) {
        release();
        return 0;
    }
    for (int j = 0; j < group->nData; ++j) {
        const BgDatum& d = group->DATA[j];
        if (!usable(chart, d)) continue;
        double x = useIndex ? j + 1.0 : d.X[0];
        const double y = d.Y[0];
        switch (kind) {
            case LINE_PLAIN:
                break;
            case LINE_LOG:
                // A stored x that is not positive takes the previous data point's x; the first
                // point has none and keeps its own.
                if (!useIndex && !(x > 0.0) && !isnan(x) && j > 0) x = group->DATA[j - 1].X[0];
                x = log(x);
                break;
            case LINE_POWER:
                x = log(x);
                break;
            case LINE_EXP:
                break;
        }
        p.x[p.n] = x;
        p.y[p.n] = (kind == LINE_POWER || kind == LINE_EXP) ? logOrZero(y) : y;
        ++p.n;
    }
    if (!useIndex) bgBubbleSort(p.x, p.y, p.n);

    bool singular = p.n == 0;
    if (!singular) {
        singular = true;
        for (int i = 1; i < p.n && singular; ++i) singular = p.x[i] == p.x[0];
    }
    const bool expY = kind == LINE_POWER || kind == LINE_EXP;
    const bool expX = kind == LINE_LOG || kind == LINE_POWER;
    BgTrendFormat& tf = group->TREND;
    double a = 0.0, b = 0.0;
    if (singular) {
        tf.CORRELATIONS[0] = 0.0;
    } else {
        for (int i = 0; i < p.n; ++i) sig[i] = 1.0;
        bg_linear_fit(p.x, p.y, p.n, sig, &a, &b);
        tf.CORRELATIONS[0] = expY ? exp(a) : a;
    }
    tf.CORRELATIONS[1] = b;
    tf.nCorrelations = 2;
    int s = 0;
    for (int j = 0; j < group->nData; ++j) {
        BgDatum& d = group->DATA[j];
        if (!usable(chart, d)) continue;
        const double X = p.x[s];
        const double fit = a + b * X;
        d.Y[0] = singular ? 0.0 : expY ? exp(fit) : fit;
        if (!useIndex) d.X[0] = expX ? exp(X) : X;
        observed[j] = expY ? exp(p.y[s]) : p.y[s];
        ++s;
    }
    release();
    return 0;
}

// 1 - E / D over the usable points, o from the observed values and f from the points' y, each
// through tf (identity or logarithm); D is the sum of squared deviations about the mean, which
// keeps the digits that Q - S^2 / n cancels away.
double rSquared(const BgChart* chart, const BgGroup* group, const double* observed, double (*tf)(double)) {
    int n = 0;
    double sum = 0.0;
    for (int j = 0; j < group->nData; ++j) {
        if (!usable(chart, group->DATA[j])) continue;
        sum += tf(observed[j]);
        ++n;
    }
    if (n == 0) return NAN;
    const double mean = sum / n;
    double e = 0.0, d = 0.0;
    for (int j = 0; j < group->nData; ++j) {
        if (!usable(chart, group->DATA[j])) continue;
        const double o = tf(observed[j]);
        const double f = tf(group->DATA[j].Y[0]);
        e += (o - f) * (o - f);
        d += (o - mean) * (o - mean);
    }
    return d == 0.0 ? 0.0 : 1.0 - e / d;
}

// Dot product of n doubles in eight interleaved sums: the sums do not wait on each other, so
// the loop runs at the processor's rate instead of the latency of one add.
double dot(const double* a, const double* b, size_t n) {
    double s[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (size_t k = 0; k < 8; ++k) s[k] += a[i + k] * b[i + k];
    for (; i < n; ++i) s[0] += a[i] * b[i];
    return ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
}

// v -= t * u over n doubles.
void subScaled(double* v, const double* u, double t, size_t n) {
    for (size_t i = 0; i < n; ++i) v[i] -= t * u[i];
}

// The largest magnitude of n doubles (0 for none; a value that is no number is passed over,
// as by the comparison the callers test).
double largest(const double* v, size_t n) {
    double b0 = 0.0, b1 = 0.0;
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        b0 = std::max(b0, fabs(v[i]));
        b1 = std::max(b1, fabs(v[i + 1]));
    }
    for (; i < n; ++i) b0 = std::max(b0, fabs(v[i]));
    return std::max(b0, b1);
}

// The Euclidean length of n doubles whose largest magnitude is big (> 0, finite), summed in
// units of big's power of two so that no square overflows or underflows.
double lengthOf(const double* v, size_t n, double big) {
    const int e = ilogb(big);
    const double down = ldexp(1.0, -e);
    double s[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (size_t k = 0; k < 8; ++k) s[k] += (v[i + k] * down) * (v[i + k] * down);
    for (; i < n; ++i) s[0] += (v[i] * down) * (v[i] * down);
    const double s0 = s[0] + s[4], s1 = s[1] + s[5], s2 = s[2] + s[6], s3 = s[3] + s[7];
    return ldexp(sqrt((s0 + s2) + (s1 + s3)), e);
}

// The refinement's sums in extended precision over the m columns of the design a0 (by columns,
// n rows): f = b0 - res - a0 xs and h = -a0^T res, in one pass over the rows. M is m when it
// is small, so that the sums stay in registers; 0 takes m from the argument.
template <size_t M>
void refinementSums(const double* a0, size_t n, const double* b0, const double* res, const double* xs,
                    double* f, double* h, size_t m = M) {
    if constexpr (M == 0) {
        for (size_t i = 0; i < n; ++i) {
            long double s = static_cast<long double>(b0[i]) - res[i];
            for (size_t j = 0; j < m; ++j) s -= static_cast<long double>(a0[j * n + i]) * xs[j];
            f[i] = static_cast<double>(s);
        }
        for (size_t j = 0; j < m; ++j) {
            long double s = 0.0L;
            for (size_t i = 0; i < n; ++i) s -= static_cast<long double>(a0[j * n + i]) * res[i];
            h[j] = static_cast<double>(s);
        }
    } else {
        // The x87 has eight registers: f row by row (the rows overlap), then h two columns at a
        // time over even and odd rows, so that no sum waits on the one before it.
        size_t r = 0;
        for (; r + 2 <= n; r += 2) {
            long double s0 = static_cast<long double>(b0[r]) - res[r];
            long double s1 = static_cast<long double>(b0[r + 1]) - res[r + 1];
            for (size_t j = 0; j < M; ++j) {
                s0 -= static_cast<long double>(a0[j * n + r]) * xs[j];
                s1 -= static_cast<long double>(a0[j * n + r + 1]) * xs[j];
            }
            f[r] = static_cast<double>(s0);
            f[r + 1] = static_cast<double>(s1);
        }
        for (; r < n; ++r) {
            long double s0 = static_cast<long double>(b0[r]) - res[r];
            for (size_t j = 0; j < M; ++j) s0 -= static_cast<long double>(a0[j * n + r]) * xs[j];
            f[r] = static_cast<double>(s0);
        }
        long double sums[M];
        for (size_t j0 = 0; j0 < M; j0 += 2) {
            const double* c0 = a0 + j0 * n;
            const double* c1 = j0 + 1 < M ? a0 + (j0 + 1) * n : a0 + j0 * n;
            long double e0 = 0.0L, e1 = 0.0L, o0 = 0.0L, o1 = 0.0L;
            size_t i = 0;
            for (; i + 2 <= n; i += 2) {
                const long double r0 = res[i], r1 = res[i + 1];
                e0 -= c0[i] * r0;
                e1 -= c1[i] * r0;
                o0 -= c0[i + 1] * r1;
                o1 -= c1[i + 1] * r1;
            }
            if (i < n) {
                e0 -= c0[i] * static_cast<long double>(res[i]);
                e1 -= c1[i] * static_cast<long double>(res[i]);
            }
            sums[j0] = e0 + o0;
            if (j0 + 1 < M) sums[j0 + 1] = e1 + o1;
        }
        for (size_t j = 0; j < M; ++j) h[j] = static_cast<double>(sums[j]);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums in double-double arithmetic where the processor has fused multiply-add: a
// product's rounding error is one fused multiply-add, a sum's is kept by the two-sum, which
// gives more digits than extended precision; the rows are independent, so the loops run in
// vector registers. (No lambdas here: they would not take the function's target.)
template <size_t M>
__attribute__((target("avx2,fma"))) void refinementSumsFma(const double* a0, size_t n, const double* b0,
                                                           const double* res, const double* xs, double* f,
                                                           double* h) {
    for (size_t i = 0; i < n; ++i) {
        const double b = b0[i], nr = -res[i];
        double hi = b + nr;
        const double hb = hi - b;
        double lo = (b - (hi - hb)) + (nr - hb);
        for (size_t j = 0; j < M; ++j) {
            const double aj = a0[j * n + i];
            const double p = aj * xs[j], pe = __builtin_fma(aj, xs[j], -p);
            const double t = hi - p, tb = t - hi;
            lo += ((hi - (t - tb)) + (-p - tb)) - pe;
            hi = t;
        }
        f[i] = hi + lo;
    }
    constexpr size_t L = 4;
    double hs[M][L] = {}, hl[M][L] = {};
    size_t i = 0;
    for (; i + L <= n; i += L)
        for (size_t j = 0; j < M; ++j)
            for (size_t l = 0; l < L; ++l) {
                const double aj = a0[j * n + i + l], ri = res[i + l];
                const double q = aj * ri, qe = __builtin_fma(aj, ri, -q);
                const double t = hs[j][l] - q, tb = t - hs[j][l];
                hl[j][l] += ((hs[j][l] - (t - tb)) + (-q - tb)) - qe;
                hs[j][l] = t;
            }
    for (; i < n; ++i)
        for (size_t j = 0; j < M; ++j) {
            const double aj = a0[j * n + i], ri = res[i];
            const double q = aj * ri, qe = __builtin_fma(aj, ri, -q);
            const double t = hs[j][0] - q, tb = t - hs[j][0];
            hl[j][0] += ((hs[j][0] - (t - tb)) + (-q - tb)) - qe;
            hs[j][0] = t;
        }
    for (size_t j = 0; j < M; ++j) {
        double hi = 0.0, lo = 0.0;
        for (size_t l = 0; l < L; ++l) {
            const double t = hi + hs[j][l], tb = t - hi;
            lo += ((hi - (t - tb)) + (hs[j][l] - tb)) + hl[j][l];
            hi = t;
        }
        h[j] = hi + lo;
    }
}

bool haveFma() {
    static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return have;
}
#else
template <size_t M>
void refinementSumsFma(const double*, size_t, const double*, const double*, const double*, double*, double*) {
}
bool haveFma() {
    return false;
}
#endif

// The refinement's sums for m columns: in double-double where the processor has fused
// multiply-add and m is small, else in extended precision.
void refine(const double* a0, size_t n, size_t m, const double* b0, const double* res, const double* xs,
            double* f, double* h) {
    if (haveFma() && m >= 1 && m <= 4) {
        switch (m) {
            case 1:
                return refinementSumsFma<1>(a0, n, b0, res, xs, f, h);
            case 2:
                return refinementSumsFma<2>(a0, n, b0, res, xs, f, h);
            case 3:
                return refinementSumsFma<3>(a0, n, b0, res, xs, f, h);
            default:
                return refinementSumsFma<4>(a0, n, b0, res, xs, f, h);
        }
    }
    switch (m) {
        case 1:
            return refinementSums<1>(a0, n, b0, res, xs, f, h);
        case 2:
            return refinementSums<2>(a0, n, b0, res, xs, f, h);
        case 3:
            return refinementSums<3>(a0, n, b0, res, xs, f, h);
        case 4:
            return refinementSums<4>(a0, n, b0, res, xs, f, h);
        default:
            return refinementSums<0>(a0, n, b0, res, xs, f, h, m);
    }
}

double same(double v) {
    return v;
}
double lnOf(double v) {
    return log(v);
}
double log10Of(double v) {
    return log10(v);
}

}  // namespace

double** matrix_alloc(GFX* gfx, int rows, int columns) {
    if (rows <= 0 || columns <= 0) return nullptr;
    auto** m = static_cast<double**>(gloc(gfx, sizeof(double*) * static_cast<size_t>(rows)));
    if (!m) return nullptr;
    for (int r = 0; r < rows; ++r) {
        m[r] = static_cast<double*>(gloc(gfx, sizeof(double) * static_cast<size_t>(columns)));
        if (!m[r]) {
            matrix_free(gfx, m, r, columns);
            return nullptr;
        }
        for (int c = 0; c < columns; ++c) m[r][c] = 0.0;
    }
    return m;
}

void matrix_free(GFX* gfx, double** matrix, int rows, int) {
    if (!matrix) return;
    for (int r = 0; r < rows; ++r) gfree(gfx, matrix[r]);
    gfree(gfx, matrix);
}

void bgBubbleSort(double* keys, double* companion, int n) {
    sortByKeys(keys, n, [&](const int* places, const KeyIndex* ki, int m) {
        double* old = new (std::nothrow) double[static_cast<size_t>(m)];
        if (!old) return;
        for (int r = 0; r < m; ++r) keys[places[r]] = ki[r].key;
        if (companion) {
            for (int r = 0; r < m; ++r) old[r] = companion[ki[r].index];
            for (int r = 0; r < m; ++r) companion[places[r]] = old[r];
        }
        delete[] old;
    });
}

void bgBubbleSortPoly(double** rows, double* companion, int n, int width) {
    if (n <= 1) return;
    double* keys = new (std::nothrow) double[static_cast<size_t>(n)];
    if (!keys) return;
    for (int i = 0; i < n; ++i) keys[i] = rows[i][0];
    const size_t w = static_cast<size_t>(width > 0 ? width : 0);
    sortByKeys(keys, n, [&](const int* places, const KeyIndex* ki, int m) {
        // Rows are moved entry by entry (the first width of each): the row blocks stay where
        // they are, as their owner allocated them. The companions sit after the rows' entries.
        const size_t count = static_cast<size_t>(m);
        double* old = new (std::nothrow) double[count * (w + 1)];
        if (!old) return;
        double* oldCompanion = old + count * w;
        for (size_t r = 0; r < count; ++r) {
            for (size_t e = 0; e < w; ++e) old[r * w + e] = rows[ki[r].index][e];
            if (companion) oldCompanion[r] = companion[ki[r].index];
        }
        for (size_t r = 0; r < count; ++r) {
            for (size_t e = 0; e < w; ++e) rows[places[r]][e] = old[r * w + e];
            if (companion) companion[places[r]] = oldCompanion[r];
        }
        delete[] old;
    });
    delete[] keys;
}

void bg_linear_fit(double* x, double* y, int n, double* sigma, double* a, double* b) {
    double s = 0.0, sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double w = 1.0 / sqrt(sigma[i]);
        s += w;
        sx += x[i] * w;
        sy += y[i] * w;
    }
    const double m = sx / s;
    double stt = 0.0, sty = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = (x[i] - m) / sigma[i];
        stt += t * t;
        sty += t * y[i] / sigma[i];
    }
    *b = sty / stt;
    *a = (sy - sx * *b) / s;
}

void get_row_from_array(double** x, double* values, int row, int nCoef) {
    for (int i = 0; i < nCoef; ++i) values[i] = x[row][i];
    values[nCoef - 1] = 1.0;
}

void bg_fill_x_vals(GFX*, BgGroup* group, double** x, int row, int useIndex) {
    const double v = useIndex ? row + 1.0 : group->DATA[row].X[0];
    x[row][0] = v;
    for (int i = 1; i < group->TREND.T_ORDER; ++i) x[row][i] = pow(v, i + 1);
}

namespace {

// The parameter list must name every coefficient once; the unnamed ones are appended. 0, or 333
// when it does not.
int completeParameterList(int* list, int nCoef, int nFit) {
    if (nCoef <= 0 || nFit <= 0 || nFit > nCoef) return 333;
    int next = nFit;
    for (int j = 0; j < nCoef; ++j) {
        int hits = 0;
        for (int k = 0; k < nFit; ++k) hits += list[k] == j;
        if (hits == 0) {
            if (next < nCoef) list[next] = j;
            ++next;
        } else if (hits > 1) {
            return 333;
        }
    }
    return next == nCoef ? 0 : 333;
}

// One fit's scratch, in one block: the weighted design A (rows divided by sigma) and right side
// b, the fixed coefficients' share moved to b; A is kept by columns for the Householder sweeps,
// and a copy of it and of b for the refinement.
struct LeastSquares {
    size_t n, m;  // rows, fitted coefficients
    double* a;    // n x m, by columns: the reflectors below the diagonal, R above
    double* a0;   // the scaled design as it was
    double* b0;
    double* rhs;
    double* res;  // the residual b - A x of the refinement
    double* f;
    double* scale;
    double* z;    // the diagonal of R
    double* vtv;  // v^T v of each reflector
    double* xs;   // the solution in scaled units
    double* h;
    double* dx;

    static size_t doubles(size_t n, size_t m) { return 2 * n * m + 4 * n + 6 * m; }
    LeastSquares(double* block, size_t rows, size_t cols) : n(rows), m(cols) {
        a = block;
        a0 = a + n * m;
        b0 = a0 + n * m;
        rhs = b0 + n;
        res = rhs + n;
        f = res + n;
        scale = f + n;
        z = scale + m;
        vtv = z + m;
        xs = vtv + m;
        h = xs + m;
        dx = h + m;
    }

    // R is z on the diagonal and a[c * n + row] above it.
    double r(size_t row, size_t c) const { return row == c ? z[c] : a[c * n + row]; }
    void reflect(size_t k, double* v) const {
        if (vtv[k] == 0.0) return;
        const double* col = a + k * n;
        const double t = 2.0 * dot(col + k, v + k, n - k) / vtv[k];
        subScaled(v + k, col + k, t, n - k);
    }
    void applyQt(double* v) const {
        for (size_t k = 0; k < m; ++k) reflect(k, v);
    }
    void applyQ(double* v) const {
        for (size_t k = m; k-- > 0;) reflect(k, v);
    }
    void solveR(double* t) const {
        for (size_t kk = m; kk-- > 0;) {
            double s = t[kk];
            for (size_t c = kk + 1; c < m; ++c) s -= r(kk, c) * t[c];
            t[kk] = s / z[kk];
        }
    }
    void solveRt(double* t) const {
        for (size_t kk = 0; kk < m; ++kk) {
            double s = t[kk];
            for (size_t c = 0; c < kk; ++c) s -= r(c, kk) * t[c];
            t[kk] = s / z[kk];
        }
    }
};

// The design and right side from the basis, and the columns scaled to about unit length, so that
// the rank test compares like with like and powers of very different size do not lose each
// other's digits. The scale is a power of two: the scaled design is then exactly the design,
// which the refinement's residuals rely on. False when a column makes the design singular.
bool buildDesign(LeastSquares& ls, double** x, const double* y, const double* sigma, const double* coef,
                 int nCoef, const int* list, int nFit, double* values, BgBasisFunc basis) {
    const size_t n = ls.n, m = ls.m;
    for (size_t i = 0; i < n; ++i) {
        basis(x, values, static_cast<int>(i), nCoef);
        double ym = y[i];
        for (int j = nFit; j < nCoef; ++j) ym -= coef[list[j]] * values[list[j]];
        const double w = 1.0 / sigma[i];
        for (size_t j = 0; j < m; ++j) ls.a[j * n + i] = values[list[j]] * w;
        ls.b0[i] = ym * w;
    }
    for (size_t j = 0; j < m; ++j) {
        double* col = ls.a + j * n;
        const double big = largest(col, n);
        // A column of zeros is the normal matrix's row of zeros: singular. One that is not a
        // number throughout would spread into every coefficient.
        if (!(big > 0.0) || !isfinite(big)) return false;
        ls.scale[j] = ldexp(1.0, ilogb(lengthOf(col, n, big)));
        const double down = 1.0 / ls.scale[j];  // exact: a power of two
        for (size_t i = 0; i < n; ++i) col[i] *= down;
    }
    memcpy(ls.a0, ls.a, sizeof(double) * n * m);
    return true;
}

// Householder QR: column k's reflector H = I - 2 v v^T / (v^T v) zeroes it below the diagonal
// and is applied to the columns after it; v is kept in the column. Only a diagonal of exactly
// 0.0 stops the solution, as a zero pivot would (false); an ill-conditioned design is solved as
// well as its digits allow.
bool factorDesign(LeastSquares& ls) {
    const size_t n = ls.n, m = ls.m;
    for (size_t k = 0; k < m; ++k) {
        double* col = ls.a + k * n;
        const double big = largest(col + k, n - k);
        const double norm = big > 0.0 ? lengthOf(col + k, n - k, big) : 0.0;
        const double alpha = col[k] > 0.0 ? -norm : norm;
        ls.z[k] = alpha;
        ls.vtv[k] = 0.0;
        if (norm == 0.0) continue;
        ls.vtv[k] = 2.0 * norm * (norm + fabs(col[k]));
        col[k] -= alpha;
        for (size_t c = k + 1; c < m; ++c) {
            double* other = ls.a + c * n;
            const double t = 2.0 * dot(col + k, other + k, n - k) / ls.vtv[k];
            subScaled(other + k, col + k, t, n - k);
        }
    }
    for (size_t k = 0; k < m; ++k)
        if (ls.z[k] == 0.0) return false;
    return true;
}

// The solution from the factors, then a few steps of refinement on the augmented system
// r + A x = b, A^T r = 0, its residuals in extended precision: this takes back the digits a large
// residual costs the plain solution (the square of the condition number) when the data are far
// from the fitted curve.
void solveFit(LeastSquares& ls) {
    const size_t n = ls.n, m = ls.m;
    memcpy(ls.rhs, ls.b0, sizeof(double) * n);
    ls.applyQt(ls.rhs);
    memcpy(ls.xs, ls.rhs, sizeof(double) * m);
    ls.solveR(ls.xs);
    // The residual from the factors: Q [0; (Q^T b) below m].
    for (size_t i = 0; i < n; ++i) ls.res[i] = i < m ? 0.0 : ls.rhs[i];
    ls.applyQ(ls.res);
    for (int step = 0; step < 4; ++step) {
        refine(ls.a0, n, m, ls.b0, ls.res, ls.xs, ls.f, ls.h);
        ls.solveRt(ls.h);
        ls.applyQt(ls.f);
        double change = 0.0, size = 0.0;
        for (size_t j = 0; j < m; ++j) {
            ls.dx[j] = ls.f[j] - ls.h[j];
            ls.f[j] = ls.h[j];
        }
        ls.solveR(ls.dx);
        ls.applyQ(ls.f);  // the residual's correction: Q [h; d2]
        for (size_t j = 0; j < m; ++j) {
            ls.xs[j] += ls.dx[j];
            change = std::max(change, fabs(ls.dx[j]));
            size = std::max(size, fabs(ls.xs[j]));
        }
        for (size_t i = 0; i < n; ++i) ls.res[i] += ls.f[i];
        if (!(change > DBL_EPSILON * size)) break;
    }
}

// The covariance of the fitted coefficients, (A^T A)^-1 = R^-1 R^-T, back in their own units;
// false when memory is short.
bool covarianceOf(GFX* gfx, const LeastSquares& ls, double** covar) {
    const size_t m = ls.m;
    auto* rinv = static_cast<double*>(gloc(gfx, sizeof(double) * m * m));
    if (!rinv) return false;
    for (size_t c = 0; c < m; ++c) {
        // Column c of the upper-triangular R^-1: rows 0 .. c.
        for (size_t row = m; row-- > 0;) {
            if (row > c) {
                rinv[row * m + c] = 0.0;
                continue;
            }
            double s = row == c ? 1.0 : 0.0;
            for (size_t k = row + 1; k <= c; ++k) s -= ls.r(row, k) * rinv[k * m + c];
            rinv[row * m + c] = s / ls.z[row];
        }
    }
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j <= i; ++j) {
            double s = 0.0;
            for (size_t k = i; k < m; ++k) s += rinv[i * m + k] * rinv[j * m + k];
            covar[i][j] = covar[j][i] = s / (ls.scale[i] * ls.scale[j]);
        }
    gfree(gfx, rinv);
    return true;
}

}  // namespace

int bg_lfit(GFX* gfx, double** x, double* y, double* sigma, int nData, double* coef, int nCoef, int* list,
            int nFit, double** covar, double*, BgBasisFunc basis) {
    if (completeParameterList(list, nCoef, nFit)) {
        printf("Error Occured\n");
        fflush(stdout);
        return 333;
    }
    // Fewer rows than fitted coefficients cannot fix them all: singular.
    if (nData < nFit) {
        saySingular();
        return 222;
    }
    const size_t n = static_cast<size_t>(nData), m = static_cast<size_t>(nFit);
    auto* block = static_cast<double*>(gloc(gfx, sizeof(double) * LeastSquares::doubles(n, m)));
    auto* values = static_cast<double*>(gloc(gfx, sizeof(double) * static_cast<size_t>(nCoef)));
    auto release = [&] {
        gfree(gfx, block);
        gfree(gfx, values);
    };
    if (!block || !values) {
        release();
        return 222;
    }
    LeastSquares ls(block, n, m);
    if (!buildDesign(ls, x, y, sigma, coef, nCoef, list, nFit, values, basis) || !factorDesign(ls)) {
        release();
        saySingular();
        return 222;
    }
    solveFit(ls);
    for (size_t j = 0; j < m; ++j) coef[list[j]] = ls.xs[j] / ls.scale[j];
    const bool done = !covar || covarianceOf(gfx, ls, covar);
    release();
    return done ? 0 : 222;
}

int bg_ludcmp(GFX* gfx, double** a, int n, int* index, double* parity) {
    *parity = 1.0;
    auto* rowScale = static_cast<double*>(gloc(gfx, sizeof(double) * static_cast<size_t>(n > 0 ? n : 1)));
    if (!rowScale) return 222;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) big = std::max(big, fabs(a[i][j]));
        if (big == 0.0) {
            gfree(gfx, rowScale);
            printf("Error, in BG_LUDCMP, singular - matrix\n");
            fflush(stdout);
            return 222;
        }
        rowScale[i] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double s = a[i][j];
            for (int k = 0; k < i; ++k) s -= a[i][k] * a[k][j];
            a[i][j] = s;
        }
        // No candidate above 0.0 keeps the diagonal row as its own pivot.
        double big = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double s = a[i][j];
            for (int k = 0; k < j; ++k) s -= a[i][k] * a[k][j];
            a[i][j] = s;
            const double v = rowScale[i] * fabs(s);
            if (v > big) {
                big = v;
                pivot = i;
            }
        }
        if (pivot != j) {
            std::swap(a[pivot], a[j]);
            std::swap(rowScale[pivot], rowScale[j]);
            *parity = -*parity;
        }
        index[j] = pivot;
        if (a[j][j] == 0.0) a[j][j] = 1e-20;
        if (j != n - 1) {
            const double d = 1.0 / a[j][j];
            for (int i = j + 1; i < n; ++i) a[i][j] *= d;
        }
    }
    if (n > 0 && a[n - 1][n - 1] == 0.0) a[n - 1][n - 1] = 1e-20;
    gfree(gfx, rowScale);
    return 0;
}

void bg_lubksb(double** a, int n, int* index, double** b) {
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int p = index[i];
        double s = b[p][0];
        b[p][0] = b[i][0];
        if (first >= 0) {
            for (int j = first; j < i; ++j) s -= a[i][j] * b[j][0];
        } else if (s != 0.0) {
            first = i;
        }
        b[i][0] = s;
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i][0];
        for (int j = i + 1; j < n; ++j) s -= a[i][j] * b[j][0];
        b[i][0] = s / a[i][i];
    }
}

int check_vals(GFX*, BgChart* chart, BgGroup* group, int valueValue) {
    const int type = group->TREND.TYPE;
    const bool needY = type == BG_TREND_EXPONENTIAL || type == BG_TREND_POWER;
    const bool needX = valueValue && (type == BG_TREND_LOG10 || type == BG_TREND_POWER);
    for (int j = 0; j < group->nData; ++j) {
        const BgDatum& d = group->DATA[j];
        if (!usable(chart, d)) continue;
        // A value that is not a number passes.
        if (needY && d.Y[0] <= 0.0) return 0;
        if (needX && d.X[0] <= 0.0) return 0;
    }
    return 1;
}

int bg_compute_trend_linear(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed) {
    return lineTrend(gfx, chart, group, useIndex, observed, LINE_PLAIN);
}
int bg_compute_trend_log(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed) {
    return lineTrend(gfx, chart, group, useIndex, observed, LINE_LOG);
}
int bg_compute_trend_power(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed) {
    return lineTrend(gfx, chart, group, useIndex, observed, LINE_POWER);
}
int bg_compute_trend_exp(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed) {
    return lineTrend(gfx, chart, group, useIndex, observed, LINE_EXP);
}

int bg_compute_trend_poly(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed) {
    const int k = group->TREND.T_ORDER;
    // An order the trend format has no room for computes nothing, like an order below 1.
    if (k <= 0 || k > kMaxOrder) return 0;
    if (k == 1) return bg_compute_trend_linear(gfx, chart, group, useIndex, observed);
    const int nUse = countUsable(chart, group);
    const int p = k + 1;
    const int rowCount = nUse > 0 ? nUse : 1;
    double** rows = matrix_alloc(gfx, rowCount, p);
    double** covar = matrix_alloc(gfx, p, p);
    auto* y = static_cast<double*>(gloc(gfx, sizeof(double) * static_cast<size_t>(rowCount)));
    auto* sigma = static_cast<double*>(gloc(gfx, sizeof(double) * static_cast<size_t>(rowCount)));
    double coef[BG_MAX_CORRELATIONS] = {};
    int list[BG_MAX_CORRELATIONS];
    auto release = [&] {
        matrix_free(gfx, rows, rowCount, p);
        matrix_free(gfx, covar, p, p);
        gfree(gfx, y);
        gfree(gfx, sigma);
    };
    // Without scratch nothing is computed and the points keep their values.
    if (!rows || !covar || !y || !sigma) {
        release();
        return 0;
    }
    int s = 0;
    for (int j = 0; j < group->nData; ++j) {
        const BgDatum& d = group->DATA[j];
        if (!usable(chart, d)) continue;
        const double v = useIndex ? j + 1.0 : d.X[0];
        rows[s][0] = v;
        for (int i = 1; i < k; ++i) rows[s][i] = pow(v, i + 1);
        y[s] = d.Y[0];
        sigma[s] = 1.0;
        ++s;
    }
    if (!useIndex) bgBubbleSortPoly(rows, y, nUse, k);
    // Fewer distinct x than parameters leave the curve undetermined (every x equal, too few
    // points): singular, whatever the rounding of the columns makes of it.
    int distinct = nUse > 0 ? 1 : 0;
    for (int i = 1; i < nUse; ++i) distinct += !(rows[i][0] == rows[i - 1][0]);
    if (useIndex) distinct = nUse;
    if (distinct < p) {
        saySingular();
    } else {
        for (int i = 0; i < p; ++i) list[i] = i;
        // When the system cannot be solved the coefficients stay 0.0.
        bg_lfit(gfx, rows, y, sigma, nUse, coef, p, list, p, covar, nullptr, get_row_from_array);
    }
    BgTrendFormat& tf = group->TREND;
    for (int i = 0; i <= k; ++i) tf.CORRELATIONS[i] = coef[i];
    tf.nCorrelations = p;
    s = 0;
    for (int j = 0; j < group->nData; ++j) {
        BgDatum& d = group->DATA[j];
        if (!usable(chart, d)) continue;
        double fit = 0.0;
        for (int i = 0; i < k; ++i) fit += rows[s][i] * coef[i];
        d.Y[0] = fit + coef[k];
        if (!useIndex) d.X[0] = rows[s][0];
        observed[j] = y[s];
        ++s;
    }
    release();
    return 0;
}

int bg_compute_trend_movavg(GFX* gfx, BgChart* chart, BgGroup* group, int) {
    const int period = group->TREND.T_ORDER;
    const int n = group->nData;
    if (period <= 1 || n <= 0) return 0;
    auto* before = static_cast<double*>(gloc(gfx, sizeof(double) * static_cast<size_t>(n)));
    auto* use = static_cast<char*>(gloc(gfx, static_cast<size_t>(n)));
    // Without scratch nothing is computed and the points keep their values.
    if (!before || !use) {
        gfree(gfx, before);
        gfree(gfx, use);
        return 0;
    }
    for (int j = 0; j < n; ++j) {
        before[j] = group->DATA[j].Y[0];
        use[j] = usable(chart, group->DATA[j]);
    }
    for (int i = 0; i <= n - period; ++i) {
        double sum = 0.0;
        int count = 0;
        for (int w = i; w < i + period; ++w) {
            if (!use[w]) continue;
            sum += before[w];
            ++count;
        }
        BgDatum& last = group->DATA[i + period - 1];
        if (count > 0)
            last.Y[0] = sum / count;
        else
            setDisplayType(last, kDisplaySpan);
    }
    // The points before the first full window have no average; only those that exist.
    for (int j = 0; j < std::min(period - 1, n); ++j) setDisplayType(group->DATA[j], kDisplayGap);
    gfree(gfx, before);
    gfree(gfx, use);
    return 0;
}

double bg_compute_r_squared(GFX*, BgChart* chart, BgGroup* group, double* observed) {
    return rSquared(chart, group, observed, same);
}
double bg_compute_r_squared_poly(GFX*, BgChart* chart, BgGroup* group, double* observed) {
    return rSquared(chart, group, observed, same);
}
double bg_compute_r_squared_exp(GFX*, BgChart* chart, BgGroup* group, double* observed) {
    return rSquared(chart, group, observed, lnOf);
}
double bg_compute_r_squared_power(GFX*, BgChart* chart, BgGroup* group, double* observed) {
    return rSquared(chart, group, observed, log10Of);
}

int bg_compute_trendvals(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed) {
    const int valueValue = static_cast<int>(chart->flags & CHART_TYPE_MASK) == BG_CHART_VAL_VAL;
    BgTrendFormat& tf = group->TREND;
    double r2 = 1.0;
    switch (tf.TYPE) {
        case BG_TREND_LINEAR:
            bg_compute_trend_linear(gfx, chart, group, useIndex, observed);
            r2 = bg_compute_r_squared(gfx, chart, group, observed);
            break;
        case BG_TREND_LOG10:
            if (!check_vals(gfx, chart, group, valueValue)) return GE_MSG_TREND_VALUES;
            bg_compute_trend_log(gfx, chart, group, useIndex, observed);
            r2 = bg_compute_r_squared(gfx, chart, group, observed);
            break;
        case BG_TREND_POWER:
            if (!check_vals(gfx, chart, group, valueValue)) return GE_MSG_TREND_VALUES;
            bg_compute_trend_power(gfx, chart, group, useIndex, observed);
            r2 = bg_compute_r_squared_exp(gfx, chart, group, observed);
            break;
        case BG_TREND_EXPONENTIAL:
            if (!check_vals(gfx, chart, group, valueValue)) return GE_MSG_TREND_VALUES;
            bg_compute_trend_exp(gfx, chart, group, useIndex, observed);
            r2 = bg_compute_r_squared_exp(gfx, chart, group, observed);
            break;
        case BG_TREND_POLYNOMIAL:
            bg_compute_trend_poly(gfx, chart, group, useIndex, observed);
            r2 = bg_compute_r_squared_poly(gfx, chart, group, observed);
            break;
        case BG_TREND_MOVING_AVG:
            bg_compute_trend_movavg(gfx, chart, group, useIndex);
            break;
        default:
            return 0;
    }
    // With no usable point the r-squared is not a number, and is kept as such.
    tf.R_SQUARED = r2;
    return 0;
}
