// Tick layout: linear and log axes, tick marks and their offsets.
#include "chart/layout/ticklayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/layout/axes.h"
#include "chart/layout/seriesattrs.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "thing.h"

namespace {

int position(const BgAxis* a) {
    return static_cast<int>((a->flags >> AXIS_POSITION_SHIFT) & 7);
}

// Clamped while still a double, because converting a value beyond the int range is undefined.
int ceilCount(double v) {
    return static_cast<int>(std::clamp(std::ceil(v), 0.0, static_cast<double>(BG_MAX_TICKS)));
}

// The rounded step for a raw step r: p times the first of 1, 2, 2.5, 3, 4, 5, 7.5 that r / p
// does not exceed, else 10p.
double roundedStep(double r) {
    // The logarithm needs r above zero. For r = 12.5, p is 10 and q is 1.25, so the first factor
    // that fits is 2 and the step is 20.
    const double p = std::pow(10.0, std::floor(std::log10(r)));
    const double q = r / p;
    for (double f : {1.0, 2.0, 2.5, 3.0, 4.0, 5.0, 7.5})
        if (q <= f) return f * p;
    // Reached for q above 7.5: 76 gives q = 7.6 and a step of 100.
    return 10 * p;
}

// Turns the chosen grid into page units, so nMajor and majorStep must be set first. s is the
// grid's span over the axis's span, and h is the first tick's value less the minimum. A zero count
// or step gives zero instead of a division by zero.
void spacings(BgAxis* a, double axisLength, double h, double s) {
    a->majorSpacing = a->nMajor != 0 ? axisLength * s / a->nMajor : 0.0;
    a->firstTickOffset = a->majorStep != 0 ? a->majorSpacing * h / a->majorStep : 0.0;
    // One minor interval per 125 page units: a spacing of 800.2 gives 6.
    if (a->flags & AXIS_AUTO_N_MINOR_TIKS) a->nMinor = grTrunc32(a->majorSpacing / 125);
    // Spaced by the minor count the tick and grid loops draw: held with the major count.
    const int m =
        chMinorPerMajor(std::clamp(a->nMajor, 0, BG_MAX_TICKS), std::clamp(a->nMinor, 0, BG_MAX_TICKS));
    a->minorSpacing = m != 0 ? a->majorSpacing / m : 0.0;
}

// (-len, 0), (0, len), (-len, len) or none, by tick type.
void tickPair(int type, int len, int& start, int& end) {
    start = (type == 1 || type == 3) ? -len : 0;
    end = (type == 2 || type == 3) ? len : 0;
}

// Unflipped, the inside end is negative (left or up) and the outside end positive; flip mirrors
// both for the opposite side.
void tickOffsets(BgAxis* a, bool flip, bool onX, int major[4], int minor[4]) {
    int ms, me, ns, ne;
    tickPair(static_cast<int>((a->flags >> AXIS_MAJOR_TIK_TYPE_SHIFT) & 3), a->MAJOR_TIK_SIZE, ms, me);
    tickPair(static_cast<int>((a->flags >> AXIS_MINOR_TIK_TYPE_SHIFT) & 3), a->MINOR_TIK_SIZE, ns, ne);
    if (flip) {
        ms = -ms;
        me = -me;
        ns = -ns;
        ne = -ne;
    }
    for (int i = 0; i < 4; ++i) major[i] = minor[i] = 0;
    // Entries 0 and 2 are the x offsets of the two ends, 1 and 3 the y offsets. Only one pair is
    // filled, so a tick runs straight along x or y.
    const int k = onX ? 0 : 1;
    major[k] = ms;
    major[k + 2] = me;
    minor[k] = ns;
    minor[k + 2] = ne;
}

}  // namespace

int chMinorPerMajor(int nMajor, int nMinor) {
    // The product is formed in 64 bits, as two counts of 100000 overflow an int. With 1000 major
    // intervals, 500 minor ones are cut to 100. A count of zero returns early and never reaches
    // the division.
    if (nMajor <= 0 || int64_t{nMajor} * nMinor <= BG_MAX_MINOR_LINES) return nMinor;
    return static_cast<int>(std::max<int64_t>(1, BG_MAX_MINOR_LINES / nMajor));
}

// Builds the grid outward from the crossing: intervals are counted separately below and above it,
// one step is chosen for both sides, and each end is then moved by whole steps until the grid just
// covers the range. The early returns skip this and start the grid at the minimum.
double extractAxisTikInfo(GFX*, BgChart*, BgAxis* a, double axisLength) {
    const double lo = a->MIN_VALUE, hi = a->MAX_VALUE;
    // std::clamp needs ordered bounds, hence the min and max in case the ends are reversed. A
    // crossing outside the range anchors at the nearer end.
    const double anchor = std::clamp(a->BAS_VALUE, std::min(lo, hi), std::max(lo, hi));
    const double span = hi - lo, above = hi - anchor, below = anchor - lo;
    double first = lo, h = 0, s = 1;
    // One interval per 500 page units; an axis shorter than that gets 0 and is handled as a single
    // interval below.
    const int L = grTrunc32(std::min(axisLength / 500, static_cast<double>(BG_MAX_TICKS)));
    const bool automatic = a->flags & AXIS_AUTO_N_MAJOR_TIKS;
    int n;
    if (!automatic) {
        // The user's count, from a macro or a document: one interval at least.
        a->nMajor = std::clamp(a->nMajor, 1, BG_MAX_TICKS);
        a->majorStep = span / a->nMajor;
        if (a->flags & AXIS_AUTO_BAS) {
            a->BAS_VALUE = lo;
            spacings(a, axisLength, h, s);
            return first;
        }
        // Written as a negation so that a NaN range is caught along with an empty or reversed one.
        if (!(span > 0)) {  // no range to share out: the count stays, the ticks coincide
            a->majorStep = 0.0;
            spacings(a, axisLength, h, s);
            return first;
        }
        n = a->nMajor;
    } else if (!(span > 0) || L == 0) {
        a->nMajor = 1;
        a->majorStep = 0.0;
        spacings(a, axisLength, h, s);
        return first;
    } else if (axisLength / span >= 500 && span > 1) {
        // With at least 500 page units per unit of value the ends stay as they are, and the span
        // is cut into its whole part of intervals: a span of 2.5 gives two steps of 1.25.
        a->nMajor = grTrunc32(span);
        a->majorStep = span / a->nMajor;
        spacings(a, axisLength, h, s);
        return first;
    } else {
        n = L;
    }
    // Rounding up gives a side with any range at least one interval. Both counts cannot be zero,
    // since the span is positive here.
    int nBelow = ceilCount(n * below / span), nAbove = ceilCount(n * above / span);
    double step;
    if (nBelow == 0)
        step = above / nAbove;
    else if (nAbove == 0)
        step = below / nBelow;
    else
        step = std::max(above / nAbove, below / nBelow);
    // The count of a user keeps its exact step. Rounding only enlarges the step, so the counts may
    // now be too high and are trimmed below.
    if (automatic) step = roundedStep(step);

    first = anchor - nBelow * step;
    while (a->MIN_VALUE > first && nBelow > 0) first = anchor - --nBelow * step;
    // The loop stops at the first tick not below the minimum; if that overshot, one step is given
    // back. For 3 to 97 anchored at 97 with step 20, it runs from -63 up to 17 and returns to -3.
    if (first > a->MIN_VALUE) first = anchor - ++nBelow * step;
    if (a->flags & AXIS_AUTO_MIN) a->MIN_VALUE = first;
    // For 0 to 100 with step 20, eight intervals reach 160 and are trimmed to five, ending at 100.
    double last = anchor + nAbove * step;
    while (a->MAX_VALUE < last && nAbove > 0) last = anchor + --nAbove * step;
    if (last < a->MAX_VALUE) last = anchor + ++nAbove * step;
    if (a->flags & AXIS_AUTO_MAX) a->MAX_VALUE = last;

    // Counted again from both sides, so a fixed count can change: 3 intervals over 0 to 100
    // crossing at 50 become two on each side, 4 in all.
    a->nMajor = nAbove + nBelow;
    a->majorStep = step;
    h = first - a->MIN_VALUE;
    // Differs from 1 when a fixed end lies off the grid: ticks 3 to 103 on an axis from 3 to 97
    // give 100 / 94.
    if (a->MIN_VALUE != a->MAX_VALUE) s = (last - first) / (a->MAX_VALUE - a->MIN_VALUE);
    spacings(a, axisLength, h, s);
    return first;
}

void extractLogAxisTikInfo(GFX*, BgChart*, BgAxis* a, double axisLength, int* outCount, double* outSpacing) {
    const double lo = a->MIN_VALUE, hi = a->MAX_VALUE;
    // A logarithm needs positive, finite ends; otherwise the whole axis counts as one decade.
    if (!(lo > 0) || !(hi > 0) || !std::isfinite(lo) || !std::isfinite(hi)) {
        *outCount = 1;
        *outSpacing = axisLength;
        return;
    }
    const double eMin = std::floor(std::log10(lo)), eMax = std::floor(std::log10(hi));
    const int d = static_cast<int>(std::clamp(eMax - eMin + 0.5, 0.0, static_cast<double>(BG_MAX_TICKS)));
    int n = (a->flags & AXIS_AUTO_N_MAJOR_TIKS) ? d : a->nMajor;
    // A fixed count can only lower the number of decades, never extend the axis past its range.
    n = std::min(n, d);
    // The leading digit of v, held to 1 .. 10 against rounding in the logarithm and the power.
    auto leading = [](double v) {
        double k = std::floor(v / std::pow(10.0, std::floor(std::log10(v))));
        return static_cast<int>(k <= 1 ? 1 : k >= 10 ? 10 : k);
    };
    const int kTop = leading(hi), kBottom = leading(lo);
    // The part of the top decade beyond the maximum, and below, the part of the bottom decade
    // before the minimum. For 1 to 500, top is 1 - log10(5), about 0.301; the count becomes 3 and
    // the length is shared by about 2.699 decades.
    const double top = kTop == 1 ? 0 : 1 - std::log(kTop) / std::log(10.0);
    const double bottom = kBottom == 1 ? 0 : std::log(kBottom) / std::log(10.0);
    if (top != 0) ++n;
    if (n < 1) n = 1;
    const double decades = n - bottom - top;
    *outCount = n;
    *outSpacing = decades > 0 ? axisLength / decades : axisLength;
}

void createTik(GFX* gfx, BgAxis* axis, thing* group, int x1, int y1, int x2, int y2) {
    if ((x1 == x2 && y1 == y2) || !tData<GroupData>(group)) return;
    thing* t = makePrim(gfx, LINE);
    if (!t) return;
    t->flags |= CHARTPART;
    t->attr = (axis->flags & AXIS_USE_TIK_ATTRIBUTES) ? axis->tikAttr : axis->lineAttr;
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->npaths = 1;
    Path& p = t->paths[0];
    p.npts = 2;
    p.nctl = 0;
    p.ctl = nullptr;
    p.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 2));
    p.pts[0] = GPoint{x1, y1};
    p.pts[1] = GPoint{x2, y2};
    // The extents are computed from the points, so both must be set by now.
    calcExtents(gfx, t);
    chAppendChild(gfx, group, t);
}

void get_v_tik_size(GFX* gfx, BgChart* chart, BgAxis* axis, int, int, int major[4], int minor[4]) {
    const bool left = ch_left_view(gfx, chart);
    const bool secondary = position(axis) == 1;
    // Flipped for a primary axis seen from the front and a secondary one seen from the left: in
    // both, inside is to the right.
    tickOffsets(axis, left == secondary, true, major, minor);
}

void get_h_tik_size(GFX*, BgChart*, BgAxis* axis, int dy, int dx, int major[4], int minor[4]) {
    // An axis more than twice as tall as it is wide takes its ticks along x. The 64-bit forms keep
    // doubling dx, and the magnitude of the lowest int, from overflowing.
    const bool steep = std::llabs(static_cast<long long>(dy)) > std::llabs(2LL * dx);
    tickOffsets(axis, position(axis) == 1, steep, major, minor);
}
