// Value-to-page mapping along the axes of the chart body.
#include "chart/layout/axismapping.h"

#include <cmath>

#include "chart/layout/axes.h"
#include "chart/layout/seriesattrs.h"
#include "core/things.h"

namespace {

// Turns data values into page coordinates and lengths by scaling them over the inclusive span that
// one axis covers in the chart body. ch_get_coord picks a direction from the axis flags and goes
// through ch_get_coord_reg or ch_get_coord_inv to chAxisCoord, which scales by axis kind, offsets
// from one end of the span and clamps. getSizeFromAxisVal scales over the same span but returns a
// length with no origin. ch_get_histo_info shares the x span among the bar series in group order.
// The chart is only read, so its body rectangle, spacings and axis ranges must be set before any
// call.
struct Span {
    int lo, hi;
    double len;
    bool across;
};

// The span counts both edges, so 1000 to 4999 is 4000 long; the length is worked out in double
// because hi - lo + 1 can overflow an int. Depth is marked as not across, which puts its minimum
// at bodyDepth, as the minimum of an upright axis lies at the bottom edge.
Span spanOf(const BgChart* chart, int dimension) {
    const bool horizontal = chart->flags & CHART_VERTICAL;
    const int32_t* b = chart->bodyRect;
    if (dimension == 2) return {0, chart->bodyDepth, static_cast<double>(chart->bodyDepth) + 1, false};
    // Of x and y exactly one runs across: x normally, y when CHART_VERTICAL is set.
    bool across = (dimension == 1) == horizontal;
    int lo = across ? b[0] : b[1], hi = across ? b[2] : b[3];
    return {lo, hi, static_cast<double>(hi) - lo + 1, across};
}

}  // namespace

// Ignores AXIS_INVERTED, so the caller decides on reversal. Without an axis the result is the low
// edge of the span, whichever way the axis would run.
int chAxisCoord(GFX*, BgChart* chart, int dimension, int axisIndex, int mode, double value, bool reversed,
                bool held) {
    if (dimension < 0 || dimension > 2) dimension = 0;
    const Span s = spanOf(chart, dimension);
    const BgAxis* a = chAxisAt(chart, dimension, axisIndex);
    if (!a) return s.lo;
    const bool fromLo = s.across != reversed;  // the axis minimum lies at lo
    double offset = 0;
    bool useOffset = true;  // otherwise the coordinate is 0 before clamping
    switch (chAxisKind(a)) {
        case AXIS_VALUE:
        case AXIS_LOG_AS_VALUE: {
            // Equal ends would divide by zero, so the coordinate becomes plain 0 instead, which
            // the clamp moves into the body when held is set.
            double r = a->MAX_VALUE - a->MIN_VALUE;
            if (r == 0)
                useOffset = false;
            else
                offset = s.len * (value - a->MIN_VALUE) / r;
            break;
        }
        case AXIS_LOG: {
            // Both ends must be positive to have a logarithm. A range without usable logs, or a
            // value at or below 0, leaves offset at 0, the axis minimum.
            double lr = (a->MIN_VALUE > 0 && a->MAX_VALUE > 0)
                            ? std::log10(a->MAX_VALUE) - std::log10(a->MIN_VALUE)
                            : 0;
            if (value > 0 && lr != 0 && std::isfinite(lr))
                offset = s.len * (std::log10(value) - std::log10(a->MIN_VALUE)) / lr;
            break;
        }
        case AXIS_STRING: {
            // In 3-D the labels of a string axis stand on both ends of the span, so n labels leave
            // n - 1 steps: 5 labels over 4000 are 1000 apart. A single label has no step and stays
            // at the start.
            double step = a->majorSpacing;
            if (chart->threeD) step = a->nMajor > 1 ? s.len / (a->nMajor - 1) : 0;
            offset = value * step;
            break;
        }
        default: {  // category, histogram, strata-or-category and the unnamed kind
            // Categories fill slots, so in 3-D n of them share the span in n steps, and mode 0
            // adds half a step to reach the centre. With a step of 500, value 2 gives 1250 for the
            // centre and 1000 for the boundary.
            double step = a->majorSpacing;
            if (chart->threeD) step = a->nMajor > 0 ? s.len / a->nMajor : 0;
            if (mode == 0) value += 0.5;
            offset = value * step;
            break;
        }
    }
    // Values come from documents and macros: a NaN stays at the axis minimum, a huge one is held
    // at the int range before truncation.
    if (std::isnan(offset)) offset = 0;
    int c = 0;
    // Offsets grow away from the minimum: added to the low edge or taken from the high one. On an
    // upright axis over 1000 to 3999, an offset of 750 gives 3249.
    if (useOffset) c = grTrunc32(fromLo ? s.lo + offset : s.hi - offset);
    if (held && c < s.lo) c = s.lo;
    if (held && c > s.hi) c = s.hi;
    return c;
}

// Runs the axis in its normal direction even if its flags say inverted; ch_get_coord is the one
// that looks at the flag.
int ch_get_coord_reg(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value) {
    return chAxisCoord(gfx, chart, dimension, axisIndex, mode, value, false, true);
}

int ch_get_coord_inv(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value) {
    return chAxisCoord(gfx, chart, dimension, axisIndex, mode, value, true, true);
}

int ch_get_coord(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value) {
    if (dimension < 0 || dimension > 2) dimension = 0;
    const BgAxis* a = chAxisAt(chart, dimension, axisIndex);
    if (a && (a->flags & AXIS_INVERTED))
        return ch_get_coord_inv(gfx, chart, dimension, axisIndex, mode, value);
    return ch_get_coord_reg(gfx, chart, dimension, axisIndex, mode, value);
}

// Leaves *size untouched when there is no axis or the kind has no length, so callers should set it
// beforehand. MIN_VALUE is not subtracted: over 4000 units with a range of 0 to 10, 2.5 is 1000
// long.
void getSizeFromAxisVal(GFX*, BgChart* chart, int dimension, int axisIndex, double value, int* size,
                        int seriesIndex) {
    if (dimension < 0 || dimension > 2) dimension = 0;
    const BgAxis* a = chAxisAt(chart, dimension, axisIndex);
    if (!a || !size) return;
    double len = spanOf(chart, dimension).len;
    // A bubble series measures against one category width, cut to a whole number, instead of the
    // whole body. An index outside the groups keeps the body length.
    if (seriesIndex >= 0 && seriesIndex < chart->nGroups &&
        chGroupType(&chart->groups[seriesIndex]) == BG_GROUP_BUBBLE)
        len = std::trunc(a->majorSpacing);
    double r = a->MAX_VALUE - a->MIN_VALUE;
    switch (chAxisKind(a)) {
        case AXIS_CATEGORY:
            *size = grTrunc32((value + 0.5) * a->majorSpacing);
            break;
        case AXIS_VALUE:
        case AXIS_LOG_AS_VALUE:
        case AXIS_CENT_CATEGORY:
            // Ends fixed to one value give no length.
            *size = r == 0 ? 0 : grTrunc32(len * value / r);
            break;
        case AXIS_LOG: {
            // The range is checked before the division, since equal ends make the difference of
            // the logs 0.
            bool bad = a->MIN_VALUE <= 0 || a->MAX_VALUE <= 0 || r == 0;
            *size = bad ? 0
                        : grTrunc32(len * std::log10(value) /
                                    (std::log10(a->MAX_VALUE) - std::log10(a->MIN_VALUE)));
            break;
        }
        case AXIS_STRING:
            *size = grTrunc32(value * a->majorSpacing);
            break;
        default:
            break;  // histogram and the unnamed kind leave it
    }
}

namespace {

// Only the first datum decides. The count and pointer are tested first because DATA[0] is read
// right after.
bool countedBar(const BgChart* chart, const BgGroup& g) {
    if (chGroupType(&g) != BG_GROUP_BAR || g.nData <= 0 || !g.DATA) return false;
    return chDatumKind(chart, &g.DATA[0]) == BG_DATUM_PLOT && g.DATA[0].X[0] != 0;
}

}  // namespace

// Each counted bar weighs 100 on average and barMargin is added at both ends. Three bars of 1, 2
// and 1 with margin 25 over 4000 make a total of 350: the bars start at 285, share 3428.57, and
// get 857, 1714 and 857.
void ch_get_histo_info(GFX* gfx, BgChart* chart, int barIndex, int* position, int* width) {
    int count = 0;
    double sum = 0;
    for (int i = 0; i < chart->nGroups; ++i)
        if (countedBar(chart, chart->groups[i])) {
            ++count;
            sum += std::fabs(chart->groups[i].DATA[0].X[0]);
        }
    const double gap = chart->barMargin;
    const double total = count * 100.0 + 2 * gap;
    const bool upward = is_vert_axis(gfx, chart, 0);
    const int32_t* b = chart->bodyRect;
    const int lo = upward ? b[1] : b[0], hi = upward ? b[3] : b[2];
    const double len = static_cast<double>(hi) - lo + 1;
    const BgAxis* x = chAxisAt(chart, 0, 0);
    // On any other kind of axis the whole span is a single slot.
    if (!x || chAxisKind(x) != AXIS_HISTOGRAM) {
        *position = lo;
        *width = grTrunc32(len);
        return;
    }
    *width = 0;
    if (!(total != 0) || !std::isfinite(total)) {  // no bar and no gap: nothing to share out
        *position = upward ? hi : lo;
        return;
    }
    int pos = grTrunc32(upward ? hi - len * gap / total : lo + len * gap / total);
    const double barsLen = len * count * 100 / total;
    // k numbers the bar series alone, so barIndex is not an index into groups.
    int k = 0;
    for (int i = 0; i < chart->nGroups; ++i) {
        const BgGroup& g = chart->groups[i];
        if (chGroupType(&g) != BG_GROUP_BAR) continue;
        // A bar that isn't counted still uses up its number but takes no room. Asking for it never
        // matches, so the loop runs on and returns the end of the last bar with width 0.
        if (!countedBar(chart, g)) {
            ++k;
            continue;
        }
        double share = sum > 0 ? barsLen * std::fabs(g.DATA[0].X[0]) / sum : 0;
        if (k == barIndex) {
            *width = grTrunc32(share);
            break;
        }
        // Upward bars run from the bottom of the body up the page, each one above the last.
        pos = grTrunc32(upward ? pos - share : pos + share);
        ++k;
    }
    // Rounding or an odd margin can carry the position off the body. One full-width bar without
    // margin over 0 to 3999 ends at 4000, so a later index gets 3999 and no width.
    if (pos < lo || pos > hi) {
        pos = pos < lo ? lo : hi;
        *width = 0;
    }
    *position = pos;
}

// An index outside the datum's values reads as 0. Without a series the sign is kept.
double ch_y_val(GFX*, BgChart* chart, BgGroup* series, BgDatum* datum, int j) {
    if (j < 0 || j >= BG_MAX_VALUES) return 0.0;
    double y = datum->Y[j];
    if (chChartType(chart) == BG_CHART_CENT_VAL && series &&
        chGroupType(series) == BG_GROUP_PERCENTAGE_STRATA)
        return std::fabs(y);
    return y;
}

double get_new_strata_val(GFX*, BgChart* chart, double value, int seriesIndex) {
    int t = chChartType(chart);
    // In a neg-strata chart only the last group keeps its sign: of three groups, -3 stays -3 for
    // index 2 and becomes 3 for index 0.
    if (t == BG_CHART_VAL_STRATA || (t == BG_CHART_NEG_STRATA && seriesIndex == chart->nGroups - 1))
        return value;
    return std::fabs(value);
}
