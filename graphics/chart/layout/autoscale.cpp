// Axis auto-scaling: each axis's automatic range, rounding and crossing from the data of the
// series bound to it, and the label bands of the axes.
#include "chart/layout/autoscale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/layout/axes.h"
#include "chart/layout/axismapping.h"
#include "chart/layout/seriesattrs.h"
#include "core/memory.h"
#include "kv/texts.h"

namespace {

// An end whose flag is clear is held fixed: merging and widening read it, for example to work out
// the range, but leave it unchanged.
bool autoMax(const BgAxis* a) {
    return a->flags & AXIS_AUTO_MAX;
}
bool autoMin(const BgAxis* a) {
    return a->flags & AXIS_AUTO_MIN;
}

// A missing array or an index outside 0 to nGroups - 1 gives null, which the extractors turn into
// a return of 0, meaning no extent.
BgGroup* seriesAt(BgChart* chart, int s) {
    return chart->groups && s >= 0 && s < chart->nGroups ? &chart->groups[s] : nullptr;
}

// The pass mark lives in the flags of the series themselves, so it outlasts a call. It has to be
// cleared before an axis is merged, because extractAlong returns 0 for a marked series and its
// data would then be missing from the range.
void clearPassMarks(BgChart* chart) {
    for (int i = 0; chart->groups && i < chart->nGroups; ++i) chart->groups[i].flags &= ~GROUP_PASS_MARK;
}

bool isStacked(GFX* gfx, const BgGroup& g) {
    return ch_is_stacked(gfx, chGroupType(&g));
}

// Only j is tested for being stacked. A stacked g counts as a member of its own stack, so loops
// over the stack meet g too unless its pass mark keeps it out.
bool inStackOf(GFX* gfx, const BgGroup& j, const BgGroup& g) {
    return isStacked(gfx, j) && j.STACK_ID == g.STACK_ID;
}

BgDatum* datumAt(BgGroup& g, int i) {
    return g.DATA && i >= 0 && i < g.nData ? &g.DATA[i] : nullptr;
}

// Datum i of member when member is in g's stack and not yet passed (a stack is measured once);
// null otherwise.
BgDatum* openStackDatum(GFX* gfx, BgGroup& member, const BgGroup& g, int i) {
    BgDatum* d = datumAt(member, i);
    return d && inStackOf(gfx, member, g) && !(member.flags & GROUP_PASS_MARK) ? d : nullptr;
}

// The first extent that counts opens the axis ends; later ones only widen them.
void openEnds(bool& found, double lo, double hi, double* outMin, double* outMax) {
    // Opening from real data matters because the outputs start at values that are not data. With
    // -8 then -3 the ends open at -8 and -8 and widen to -8 and -3; widening from a start of 0
    // would have left the maximum at 0.
    if (found) return;
    found = true;
    *outMin = lo;
    *outMax = hi;
}

bool strataChart(const BgChart* chart) {
    const int t = chChartType(chart);
    return t == BG_CHART_STRATA || t == BG_CHART_NEG_STRATA || t == BG_CHART_VAL_STRATA;
}

bool plotOrSubstitute(int kind) {
    return kind == BG_DATUM_PLOT || kind == BG_DATUM_SUBSTITUTE;
}

int axisIndexOf(const BgGroup& g, int dimension) {
    return dimension == 1 ? g.Y_AXIS : dimension == 2 ? g.Z_AXIS : g.X_AXIS;
}

// A stacked series spans as many categories as the longest series of its stack.
int categoryCount(GFX* gfx, BgChart* chart, const BgGroup& g) {
    if (!isStacked(gfx, g)) return g.nData;
    int n = 0;
    for (int j = 0; j < chart->nGroups; ++j)
        if (inStackOf(gfx, chart->groups[j], g)) n = std::max(n, chart->groups[j].nData);
    return n;
}

// Called after the last category of a stack. Marking the members earlier would make openStackDatum
// refuse them for the categories still to come.
void markStack(GFX* gfx, BgChart* chart, const BgGroup& g) {
    for (int j = 0; j < chart->nGroups; ++j)
        if (inStackOf(gfx, chart->groups[j], g)) chart->groups[j].flags |= GROUP_PASS_MARK;
}

// The total of the stack of g at category i, the sum of the sizes of its plotted first values,
// written into every point of the stack there: the percentage bars and strata divide by it.
double writeStackTotal(GFX* gfx, BgChart* chart, BgGroup& g, int i) {
    // Sizes are added without their sign, so 30 and -10 give a total of 40 and shares of 75 and
    // -25 percent, which together span 100.
    double total = 0.0;
    for (int j = 0; j < chart->nGroups; ++j) {
        BgGroup& member = chart->groups[j];
        BgDatum* d = inStackOf(gfx, member, g) ? datumAt(member, i) : nullptr;
        if (d && chDatumKind(chart, d) == BG_DATUM_PLOT && chValueCount(d->nY) > 0) {
            const double y = std::fabs(ch_y_val(gfx, chart, &g, d, 0));
            if (std::isfinite(y)) total += y;
        }
    }
    if (!std::isfinite(total)) total = 0.0;  // no share of an overflowed total is drawable
    // A second loop is needed because the total is known only after the first. It also reaches
    // points that added nothing, such as gaps, so no member keeps a total from an earlier run.
    for (int j = 0; j < chart->nGroups; ++j) {
        BgGroup& member = chart->groups[j];
        if (BgDatum* d = inStackOf(gfx, member, g) ? datumAt(member, i) : nullptr) d->stackTotal = total;
    }
    return total;
}

const double* valuesOf(const BgDatum& d, int dimension) {
    return dimension == 2 ? d.Z : d.X;
}
int countOf(const BgDatum& d, int dimension) {
    return chValueCount(dimension == 2 ? d.nZ : d.nX);
}

// Measures series s along X or Z and returns 1 with its ends, or 0 when it is unknown, already
// marked or without a usable value. The first series of a stack measures the whole stack and marks
// it, so the later members return 0 and are not stacked a second time.
int extractAlong(GFX* gfx, BgChart* chart, int s, double* outMin, double* outMax, int dimension) {
    *outMin = *outMax = 0.0;
    BgGroup* gp = seriesAt(chart, s);
    if (!gp || (gp->flags & GROUP_PASS_MARK)) return 0;
    BgGroup& g = *gp;
    const bool z = dimension == 2;
    // Strata charts stack sizes; the depth values only in the plain strata chart.
    const bool absolute = z ? chChartType(chart) == BG_CHART_STRATA : strataChart(chart);
    const bool stacked = isStacked(gfx, g);
    const int n = categoryCount(gfx, chart, g);
    // Marked before the loop so that the walk over the stack skips g, whose own value has already
    // started the running sum.
    g.flags |= GROUP_PASS_MARK;
    bool found = false;
    for (int i = 0; i < n && i < g.nData && g.DATA; ++i) {
        double lo = 0.0, hi = 0.0, run = 0.0;
        const BgDatum& d = g.DATA[i];
        int kind = chDatumKind(chart, &d);
        const double* v = valuesOf(d, dimension);
        const int count = countOf(d, dimension);
        const double first = absolute ? std::fabs(v[0]) : v[0];
        // A value that is not a number, or infinite, leaves its category as a gap does.
        if (count > 0 && !std::isfinite(first)) kind = BG_DATUM_GAP;
        if (count > 0 && (!z || kind == BG_DATUM_PLOT) && std::isfinite(first)) {
            lo = hi = first;
            // Further values are widths on either side of the first.
            for (int j = 1; j < count; ++j) {
                // A width that is not finite is dropped alone and the rest of the point still
                // counts. Values 5, 2, 3 give the intervals 3 to 7 and 2 to 8, so lo is 2 and hi
                // is 8.
                if (!std::isfinite(v[j])) continue;
                lo = std::min(lo, v[0] - v[j]);
                hi = std::max(hi, v[0] + v[j]);
            }
            run = hi;
            openEnds(found, lo, hi, outMin, outMax);
        }
        // The other members pile onto the upper edge of g. With 3 in g and then 4 and -2, the
        // running sum goes 3, 7, 5, so hi stays at its peak of 7 while lo takes the smallest
        // single value, -2.
        if (stacked)
            for (int j = 0; j < chart->nGroups; ++j) {
                BgGroup& member = chart->groups[j];
                BgDatum* dj = openStackDatum(gfx, member, g, i);
                if (!dj) continue;
                kind = chDatumKind(chart, dj);
                if (kind != BG_DATUM_PLOT || countOf(*dj, dimension) <= 0) continue;
                const double* w = valuesOf(*dj, dimension);
                const double x = absolute ? std::fabs(w[0]) : w[0];
                if (!std::isfinite(x)) continue;
                lo = std::min(lo, x);
                run += x;
                hi = std::max(hi, run);
                openEnds(found, lo, hi, outMin, outMax);
            }
        if (found && (z || plotOrSubstitute(kind))) {
            *outMin = std::min(*outMin, lo);
            *outMax = std::max(*outMax, hi);
        }
    }
    if (stacked) markStack(gfx, chart, g);
    return found ? 1 : 0;
}

// The ends of a cent-val value axis: a stack's values as percentages of its total.
int extractCentY(GFX* gfx, BgChart* chart, BgGroup& g, int n, double* outMin, double* outMax) {
    const bool stacked = isStacked(gfx, g);
    bool found = false;
    for (int i = 0; i < n && i < g.nData && g.DATA; ++i) {
        double pos = 0.0, neg = 0.0, total = 0.0;
        const BgDatum& d = g.DATA[i];
        int kind = chDatumKind(chart, &d);
        // Opening at 0 here, before the shares are known, sends this category through the
        // comparisons at the end of the loop too, where its upper end is rounded down, instead of
        // letting openEnds take the raw sum.
        if (kind == BG_DATUM_PLOT && chValueCount(d.nY) > 0 && !found) {
            found = true;
            *outMin = *outMax = 0.0;
        }
        if (stacked) {
            total = writeStackTotal(gfx, chart, g, i);
            for (int j = 0; j < chart->nGroups; ++j) {
                BgGroup& member = chart->groups[j];
                BgDatum* dj = datumAt(member, i);
                if (!dj || !inStackOf(gfx, member, g)) continue;
                kind = chDatumKind(chart, dj);
                if (kind != BG_DATUM_PLOT || chValueCount(dj->nY) <= 0) continue;
                // Negative and positive shares are summed apart, so they do not cancel: 30 and -10
                // reach from -25 to 75, not to 50.
                const double y = dj->Y[0];
                // A total of 0 has no shares: the category reaches 0 at both ends.
                if (total == 0.0 || !std::isfinite(y)) continue;
                (y < 0 ? neg : pos) += y / total * 100;
            }
        }
        // Both ends are held against 0, so the extent of a category includes the zero line even
        // when its shares have one sign.
        const double lo = neg < 0 ? neg : 0.0, hi = pos > 0 ? pos : 0.0;
        openEnds(found, lo, hi, outMin, outMax);
        if (plotOrSubstitute(kind)) {
            if (lo < *outMin) *outMin = lo;
            // Shares that add up to slightly more than 100 through floating-point error come back
            // to 100 here.
            if (hi > *outMax) *outMax = std::floor(hi);
        }
    }
    return found ? 1 : 0;
}

// Rounding of a value axis with a range of at least 1, in doubles so that data beyond an int
// scales as data within one does.
void roundWide(BgAxis* a, double r) {
    if (autoMax(a)) a->MAX_VALUE = std::ceil(a->MAX_VALUE);
    if (autoMin(a)) a->MIN_VALUE = std::floor(a->MIN_VALUE);
    double u;
    // The step follows the size of the range: 2 up to 10, 5 up to 100, 10 up to 1000, and beyond
    // that a hundredth of the range's power of ten. A range of 25000 has the power 10000 and so a
    // step of 100.
    if (r > 1000)
        u = std::trunc(std::pow(10.0, std::floor(std::log10(r))) / 100);
    else if (r > 100)
        u = 10;
    else if (r > 10)
        u = 5;
    else
        u = 2;
    if (a->MAX_VALUE < 0) {
        // Truncation moves a negative maximum towards zero, so the data stay inside: -13.2 is
        // first raised to -13 and with a step of 5 becomes -10.
        if (autoMax(a)) a->MAX_VALUE = u * std::trunc(a->MAX_VALUE / u);
    } else if (a->MIN_VALUE < 0) {
        if (autoMin(a)) {
            // Truncation alone would move a negative minimum up into the data, hence the extra
            // step down: -12.3 becomes -13, then -15 with a step of 5. A minimum already on a
            // multiple, such as -10, stays there.
            const double n = std::trunc(a->MIN_VALUE / u);
            if (n * u != a->MIN_VALUE) a->MIN_VALUE = (n - 1) * u;
        }
    } else if (autoMin(a)) {
        a->MIN_VALUE = u * std::trunc(a->MIN_VALUE / u);
    }
}

// Two equal ends v: a range from 0 to v's next step of its power of ten.
void roundEqual(BgAxis* a) {
    const double v = a->MIN_VALUE;
    if (v == 0) {
        a->MIN_VALUE = 0.0;
        a->MAX_VALUE = 10.0;
        return;
    }
    // For 37 the power p is 10 and n is 4; for -37 they are the same and the automatic range
    // becomes -40 to 0. For the very smallest doubles p underflows to 0, which the tests on p keep
    // out of the divisions.
    const double p = std::pow(10.0, std::floor(std::log10(std::fabs(v))));
    const double n = p != 0 ? std::ceil(std::fabs(v) / p) : 1;
    if (v < 0) {
        if (autoMax(a)) a->MAX_VALUE = 0.0;
        if (autoMin(a)) a->MIN_VALUE = -n * p;
    } else {
        // The maximum is set first because the minimum is compared with it. 37 gives 30 to 40, but
        // 40 is already its own upper step, so its minimum drops to 0 to keep the range from being
        // empty.
        if (autoMax(a)) a->MAX_VALUE = n * p;
        if (autoMin(a)) a->MIN_VALUE = a->MAX_VALUE == a->MIN_VALUE || p == 0 ? 0.0 : std::floor(v / p) * p;
    }
}

void setCross(BgAxis* a) {
    // Reads the finished ends, so it has to run after rounding. The crossing lands on the end
    // nearest zero, or on zero if the range contains it: -40 to -10 crosses at -10, -15 to 20 at
    // 0, and 10 to 50 at 10.
    if (!(a->flags & AXIS_AUTO_BAS)) return;
    a->BAS_VALUE = a->MAX_VALUE < 0 ? a->MAX_VALUE : a->MIN_VALUE < 0 ? 0.0 : a->MIN_VALUE;
}

// Steps 1 and 2 of every data-scaled axis: the automatic ends from the series of the axis, or
// of the axis series 0 uses, or the default range.
void mergeSeries(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* a, double lo, double hi) {
    // The automatic ends start crossed over, the minimum at BG_SCALE_START and the maximum at its
    // negative, so that the comparisons in setAxisMinMax replace them with data.
    if (autoMin(a)) a->MIN_VALUE = BG_SCALE_START;
    if (autoMax(a)) a->MAX_VALUE = -BG_SCALE_START;
    clearPassMarks(chart);
    bool found = false;
    if (chart->nGroups > 0 && chart->groups) {
        found = setAxisMinMax(gfx, chart, a, dimension, index);
        // An axis with no usable series of its own borrows the extent of the axis that series 0 is
        // bound to, so the two show the same scale.
        if (!found) found = setAxisMinMax(gfx, chart, a, dimension, axisIndexOf(chart->groups[0], dimension));
    }
    // Without this the crossed-over start values would remain as the ends of an axis that has no
    // data.
    if (!found) {
        if (autoMin(a)) a->MIN_VALUE = lo;
        if (autoMax(a)) a->MAX_VALUE = hi;
    }
}

char* copyText(GFX* gfx, const char* text) {
    // A missing translation falls back to the text passed in. The copy comes from gloc and belongs
    // to the receiver; adjustAxesMinMax releases it with gfree when a later message replaces it.
    const char* t = XLT(text);
    if (!t) t = text;
    const size_t n = std::strlen(t) + 1;
    char* p = static_cast<char*>(gloc(gfx, n));
    std::memcpy(p, t, n);
    return p;
}

// Whether the axis takes no label band beside the body.
bool notInBody(GFX* gfx, BgChart* chart, BgAxis* a, int dimension) {
    if (ch_axis_is_hidden(gfx, chart, a, dimension)) return true;
    // Position values other than 2 keep their band without looking at labels. The tests below
    // apply to position 2 alone.
    if (((a->flags >> AXIS_POSITION_SHIFT) & 7) != 2) return false;
    // Unless the label is tight, a label that is present settles the question by itself: an empty
    // string takes no band and a non-empty one does.
    if (!(a->flags & AXIS_TIGHT_LABEL) && a->LABEL) return a->LABEL[0] == '\0';
    const bool labels = has_tik_labels(gfx, chart, a);
    if (!(a->flags & AXIS_TIGHT_TIKS) && labels) return false;
    // The reference for a Y axis is the first X axis, and for X and Z axes the first Y axis. At a
    // VALUE of 5 against a reference starting at 0 the axis floats inside; at 0 it sits on the
    // edge and needs a band if it has something to write.
    BgAxis* r = chAxisAt(chart, dimension == 1 ? 0 : 1, 0);
    // An axis floating inside the body (or against no reference) leaves the band to the body.
    if (!r || !(a->VALUE <= r->MIN_VALUE)) return true;
    return !((a->LABEL && a->LABEL[0]) || labels);
}

}  // namespace

int extractXMinMax(GFX* gfx, BgChart* chart, int s, double* outMin, double* outMax) {
    return extractAlong(gfx, chart, s, outMin, outMax, 0);
}

int extractZMinMax(GFX* gfx, BgChart* chart, int s, double* outMin, double* outMax) {
    return extractAlong(gfx, chart, s, outMin, outMax, 2);
}

// Unlike the X and Z extractors, this one does not turn away a marked series. Such a series is
// measured by its own values alone, because openStackDatum skips the members that are marked. A
// return of 0 leaves outputs that are not an extent and must not be used.
int extractYMinMax(GFX* gfx, BgChart* chart, int s, double* outMin, double* outMax) {
    *outMax = 0.0;
    *outMin = BG_SCALE_START;
    BgGroup* gp = seriesAt(chart, s);
    if (!gp) return 0;
    BgGroup& g = *gp;
    const int n = categoryCount(gfx, chart, g);
    if (is_cent_axis(gfx, chart, 1, g.Y_AXIS)) return extractCentY(gfx, chart, g, n, outMin, outMax);
    const bool stacked = isStacked(gfx, g);
    const bool strata = strataChart(chart);
    g.flags |= GROUP_PASS_MARK;
    bool found = false;
    for (int i = 0; i < n && i < g.nData && g.DATA; ++i) {
        // The extent below does not use this total. It is stored in the points as a side effect,
        // so scaling has to run before code that reads stackTotal.
        if (stacked) writeStackTotal(gfx, chart, g, i);
        double neg = 0.0, lo = 0.0, hi = 0.0, run = 0.0;
        BgDatum& d = g.DATA[i];
        int kind = chDatumKind(chart, &d);
        const int count = chValueCount(d.nY);
        double v = count > 0 ? ch_y_val(gfx, chart, &g, &d, 0) : 0.0;
        if (strata && count > 0) v = get_new_strata_val(gfx, chart, v, s);
        if (count > 0 && !std::isfinite(v)) kind = BG_DATUM_GAP;  // no part in the extent
        if (kind == BG_DATUM_PLOT && count > 0 && std::isfinite(v)) {
            lo = hi = v;
            if (v < 0) neg = v;
            // Further values are offsets from the first.
            for (int j = 1; j < count; ++j) {
                // Offsets carry their own sign, so a first value of 10 with offsets 3 and -4
                // reaches from 6 to 13.
                const double w = ch_y_val(gfx, chart, &g, &d, j) + v;
                if (!std::isfinite(w)) continue;
                hi = std::max(hi, w);
                lo = std::min(lo, w);
            }
            run = hi;
            openEnds(found, lo, hi, outMin, outMax);
        }
        if (stacked)
            for (int j = 0; j < chart->nGroups; ++j) {
                BgGroup& member = chart->groups[j];
                BgDatum* dj = openStackDatum(gfx, member, g, i);
                if (!dj) continue;
                kind = chDatumKind(chart, dj);
                if (kind != BG_DATUM_PLOT || chValueCount(dj->nY) <= 0) continue;
                double x = ch_y_val(gfx, chart, &g, dj, 0);
                if (strata) x = get_new_strata_val(gfx, chart, x, j);
                if (!std::isfinite(x)) continue;
                // The negative values are also summed on their own, because they pile up below
                // zero. For 5, -3 and -4 the sum neg reaches -7, below the smallest single value
                // of -4, and the category spans -7 to 5.
                if (x < 0) neg += x;
                lo = std::min(lo, x);
                run += x;
                hi = std::max(hi, run);
                if (neg < 0 && neg < lo) lo = neg;
                if (neg > hi) hi = neg;
                // Needed when g has a gap here and another member supplies the first usable value.
                // In that case lo and hi began at 0, so the extent includes the zero line.
                openEnds(found, lo, hi, outMin, outMax);
            }
        // An unstacked substitute point still has lo and hi at 0, so it draws the range to zero,
        // whereas a gap leaves the range as it was.
        if (found && plotOrSubstitute(kind)) {
            *outMin = std::min(*outMin, lo);
            *outMax = std::max(*outMax, hi);
        }
    }
    if (stacked) markStack(gfx, chart, g);
    return found ? 1 : 0;
}

int extractMinMaxFromGroup(GFX* gfx, BgChart* chart, int dimension, int s, double* outMin, double* outMax) {
    switch (dimension) {
        case 1:
            return extractYMinMax(gfx, chart, s, outMin, outMax);
        case 2:
            return extractZMinMax(gfx, chart, s, outMin, outMax);
        default:
            return extractXMinMax(gfx, chart, s, outMin, outMax);
    }
}

// Widens the axis by the series bound to axisIndex, which may differ from the index of a itself
// when mergeSeries borrows a range. It returns 0 with the axis untouched if no series gave finite
// ends.
int setAxisMinMax(GFX* gfx, BgChart* chart, BgAxis* a, int dimension, int axisIndex) {
    bool found = false;
    for (int i = 0; chart->groups && i < chart->nGroups; ++i) {
        if (axisIndexOf(chart->groups[i], dimension) != axisIndex) continue;
        double lo = 0.0, hi = 0.0;
        if (!extractMinMaxFromGroup(gfx, chart, dimension, i, &lo, &hi)) continue;
        // Sums past the largest double have no place on an axis.
        if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
        if (autoMax(a) && hi > a->MAX_VALUE) a->MAX_VALUE = hi;
        if (autoMin(a) && lo < a->MIN_VALUE) a->MIN_VALUE = lo;
        found = true;
    }
    if (!found) return 0;
    const double r = std::fabs(a->MAX_VALUE - a->MIN_VALUE);
    const int kind = chAxisKind(a);
    if (kind == AXIS_LOG) {
        // The minimum goes down to a power of ten, 37 to 10 and 0.02 to 0.01. Zero and negative
        // ends have no logarithm and are left for logAxisMinMax to report.
        if (autoMin(a) && a->MIN_VALUE > 0)
            a->MIN_VALUE = std::pow(10.0, std::floor(std::log10(a->MIN_VALUE)));
        return 1;
    }
    // Widened by 1 % towards zero, never across it; log data scaled linearly by 1 % of the end.
    if (autoMax(a) && a->MAX_VALUE < 0) {
        a->MAX_VALUE += kind == AXIS_LOG_AS_VALUE ? std::fabs(a->MAX_VALUE) * 0.01 : r * 0.01;
        if (a->MAX_VALUE > 0) a->MAX_VALUE = 0.0;
    }
    if (autoMin(a) && a->MIN_VALUE > 0) {
        // Gives the lowest point some room before rounding. For 10 to 50 the minimum becomes 9.6,
        // which roundWide then takes down to 5; left at exactly 10 it would have stayed there,
        // with the point on the edge of the plot.
        a->MIN_VALUE -= kind == AXIS_LOG_AS_VALUE ? a->MIN_VALUE * 0.01 : r * 0.01;
        if (a->MIN_VALUE < 0) a->MIN_VALUE = 0.0;
    }
    return 1;
}

char* valAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* a) {
    mergeSeries(gfx, chart, dimension, index, a, 0.0, 1.0);
    const double r = std::fabs(a->MAX_VALUE - a->MIN_VALUE);
    // The range is measured again because merging may have widened it. A range that is not a
    // number fails all three tests and keeps its ends.
    if (r == 0) {
        roundEqual(a);
    } else if (r < 1) {
        if (autoMax(a) && a->MAX_VALUE < 0) {
            const double t = std::ceil(a->MAX_VALUE);
            if (std::fabs(t - a->MAX_VALUE) < r) a->MAX_VALUE = t;
        }
        if (autoMin(a) && a->MIN_VALUE > 0) {
            // Snaps to the whole number below only if that is nearer than the length of the range,
            // so the data are not squeezed to one side. A minimum near 5.2 with a maximum of 5.9
            // drops to 5, but one near 5.8 stays.
            const double f = std::floor(a->MIN_VALUE);
            if (std::fabs(a->MIN_VALUE - f) < r) a->MIN_VALUE = f;
        }
    } else if (r >= 1) {
        roundWide(a, r);
    }
    setCross(a);
    clearPassMarks(chart);
    return nullptr;
}

// Returns null when the range is positive, otherwise a message for the chart. Fixed ends are
// checked like automatic ones, and the default of 1 to 10 keeps an axis without data valid.
char* logAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* a) {
    mergeSeries(gfx, chart, dimension, index, a, 1.0, 10.0);
    clearPassMarks(chart);
    const char* error = nullptr;
    if (a->MIN_VALUE == 0.0 || a->MAX_VALUE == 0.0)
        error = "Illegal\n Zero\n in\n LOGARITHMIC\n Chart\n";
    else if (a->MIN_VALUE < 0 || a->MAX_VALUE < 0)
        error = "Illegal\n Negative\n in\n LOGARITHMIC\n Chart\n";
    if (!error) {
        // An axis that an earlier run turned into a value axis becomes logarithmic again once its
        // ends are positive.
        if (chAxisKind(a) == AXIS_LOG_AS_VALUE) a->flags = (a->flags & ~AXIS_KIND_MASK) | AXIS_LOG;
        return nullptr;
    }
    // Drawn as a value axis until its range is positive again.
    a->flags = (a->flags & ~AXIS_KIND_MASK) | AXIS_LOG_AS_VALUE;
    // The range is built again from the data, since the changed kind makes setAxisMinMax use the 1
    // % widening in place of the power of ten. The kind must therefore be set before this call.
    valAxisMinMax(gfx, chart, dimension, index, a);
    return copyText(gfx, error);
}

char* catAxisMinMax(GFX*, BgChart*, int, int, BgAxis* a) {
    if (autoMin(a)) a->MIN_VALUE = 0.0;
    // Categories are numbered from 0, so five labels give a range of 0 to 4. The series data play
    // no part.
    if (autoMax(a)) a->MAX_VALUE = static_cast<double>(a->nLabels) - 1;
    if (a->flags & AXIS_AUTO_BAS) a->BAS_VALUE = 0.0;
    return nullptr;
}

// Works like a value axis but leaves out the rounding, so the merged ends stand as they are and
// the crossing is taken from them.
char* cntAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* a) {
    mergeSeries(gfx, chart, dimension, index, a, 0.0, 100.0);
    setCross(a);
    clearPassMarks(chart);
    return nullptr;
}

char* adjustAxesMinMax(GFX* gfx, BgChart* chart) {
    if (!gfx || !chart) return nullptr;
    char* text = nullptr;
    for (int dimension = 0; dimension < 3; ++dimension) {
        int* count = nullptr;
        BgAxis* axes = chAxisArray(chart, dimension, &count);
        for (int i = 0; axes && i < *count; ++i) {
            BgAxis* a = &axes[i];
            char* t;
            switch (chAxisKind(a)) {
                case AXIS_VALUE:
                    t = valAxisMinMax(gfx, chart, dimension, i, a);
                    break;
                case AXIS_LOG:
                case AXIS_LOG_AS_VALUE:
                    t = logAxisMinMax(gfx, chart, dimension, i, a);
                    break;
                default:
                    t = catAxisMinMax(gfx, chart, dimension, i, a);
                    break;
            }
            // One message is returned for the whole chart. A later one replaces the earlier, which
            // is freed first so that it does not leak, and the caller receives the last.
            if (t) {
                gfree(gfx, text);
                text = t;
            }
        }
    }
    // A separate pass, because notInBody compares an axis with the minimum of its reference axis.
    // An X axis refers to the first Y axis, which is scaled after it in the loop above.
    for (int dimension = 0; dimension < 3; ++dimension) {
        int* count = nullptr;
        BgAxis* axes = chAxisArray(chart, dimension, &count);
        for (int i = 0; axes && i < *count; ++i) {
            BgAxis* a = &axes[i];
            // The flag is written both ways, so a result from an earlier layout does not linger
            // when labels or ranges change.
            if (notInBody(gfx, chart, a, dimension))
                a->flags |= AXIS_NO_ROOM;
            else
                a->flags &= ~AXIS_NO_ROOM;
        }
    }
    return text;
}
