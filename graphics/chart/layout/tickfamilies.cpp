// The tick families of vertical and horizontal axes, on one frame: the ends of the axis line,
// the slant rule, the tick offsets and the two groups.
#include "chart/layout/tickfamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/layout/axes.h"
#include "chart/layout/seriesattrs.h"
#include "chart/layout/ticklabels.h"
#include "chart/layout/ticklayout.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "thing.h"

namespace {

// The type is a two-bit field of the axis flags; 0 means that the axis has no such ticks.
int tickType(const BgAxis* a, int shift) {
    return static_cast<int>((a->flags >> shift) & 3);
}
bool majorTicks(const BgAxis* a) {
    return tickType(a, AXIS_MAJOR_TIK_TYPE_SHIFT) != 0;
}
bool minorTicks(const BgAxis* a) {
    return tickType(a, AXIS_MINOR_TIK_TYPE_SHIFT) != 0;
}
bool reversed(const BgAxis* a) {
    return a->flags & AXIS_INVERTED;
}
// A count from a document or macro, held to what the groups may hold.
int capped(int64_t n) {
    // The clamp works on 64 bits before narrowing, so a huge count cannot wrap to a small or
    // negative one. Negative counts become 0, and the loops over them do not run.
    return static_cast<int>(std::clamp<int64_t>(n, 0, BG_MAX_TICKS));
}

// Working state for one axis. begin() fills the ends, offsets and tick group, the family draws
// through the helpers, and finish() hands the groups over. End a is the bottom or left end and b
// the top or right, so a loop can step from a to b in either direction of axis.
struct Frame {
    GFX* gfx;
    BgChart* chart;
    BgAxis* axis;
    bool vertical;
    int xa = 0, ya = 0, xb = 0, yb = 0;
    // Signed extents plus one. A vertical line from y 500 up to y 100 gives dyL = 100 - 500 + 1 =
    // -399.
    int64_t dxL = 0, dyL = 0;
    // Offsets from the tick point: x and y of one end of the mark, then x and y of the other.
    int major[4] = {}, minor[4] = {};
    thing* ticks = nullptr;
    thing* labels = nullptr;

    // The axis length along its direction, without the plus one.
    int length() const {
        // The subtraction is done in 64 bits, since two 32-bit coordinates can lie further apart
        // than an int holds. Families that need the inclusive length add 1.0 themselves.
        return grClamp32(vertical ? std::llabs(static_cast<int64_t>(ya) - yb)
                                  : std::llabs(static_cast<int64_t>(xb) - xa));
    }
    // The slant rule's divisor: 0 leaves only the end ticks.
    bool slants() const { return vertical ? dyL != 0 : dxL != 0; }
    // The page coordinate along the axis at distance d from a, truncated.
    int coordAt(double d) const { return vertical ? grTrunc32(ya - d) : grTrunc32(xa + d); }
    // The coordinate off further toward b from c, truncated.
    int further(int c, double off) const { return vertical ? grTrunc32(c - off) : grTrunc32(c + off); }
    // The tick point at coordinate c along the axis, the other coordinate by the slant rule in
    // 64-bit integers.
    GPoint pointAt(int64_t c) const {
        // Divides by dyL or dxL, so call it only where slants() holds: a vertical line from y 10
        // to y 9 has dyL 0. As an example across the page, a line from (0,0) to (999,99) has
        // extents 1000 and 100, and c = 500 gives y = 500 * 100 / 1000 = 50.
        if (vertical) return GPoint{grClamp32(c * dxL / dyL + (xa - ya * dxL / dyL)), grClamp32(c)};
        return GPoint{grClamp32(c), grClamp32(c * dyL / dxL + (ya - xa * dyL / dxL))};
    }
    // The ends are the line's own points and need no division, so they can be used even when
    // slants() is false.
    GPoint endA() const { return GPoint{xa, ya}; }
    GPoint endB() const { return GPoint{xb, yb}; }
    // Along the axis: the coordinate that grows from a to b (y falls up the page).
    int64_t along(const GPoint& p) const {
        // 0 at a and span() at b for both directions, which lets the range tests below ignore the
        // orientation.
        return vertical ? static_cast<int64_t>(ya) - p.y : p.x - static_cast<int64_t>(xa);
    }
    int64_t span() const { return vertical ? static_cast<int64_t>(ya) - yb : static_cast<int64_t>(xb) - xa; }
    // within() accepts both ends and inside() neither; shortOfB() does not check the side of a.
    bool within(const GPoint& p) const { return along(p) >= 0 && along(p) <= span(); }
    bool inside(const GPoint& p) const { return along(p) > 0 && along(p) < span(); }
    bool shortOfB(const GPoint& p) const { return along(p) < span(); }

    // Offsets are added in 64 bits and then clamped, so a tick near the limit of the coordinates
    // does not overflow.
    void tick(const GPoint& p, const int* q) {
        createTik(gfx, axis, ticks, grClamp32(static_cast<int64_t>(p.x) + q[0]),
                  grClamp32(static_cast<int64_t>(p.y) + q[1]), grClamp32(static_cast<int64_t>(p.x) + q[2]),
                  grClamp32(static_cast<int64_t>(p.y) + q[3]));
    }
    void majorTick(const GPoint& p) { tick(p, major); }
    void minorTick(const GPoint& p) { tick(p, minor); }
    void givenLabel(const GPoint& p, int index) {
        if (vertical)
            createVertTikLabel(gfx, chart, labels, axis, p.x, p.y, index, 1, 0);
        else
            createHorzTikLabel(gfx, labels, axis, p.x, p.y, index, 1);
    }
    // Mind the argument order: the horizontal value label is given y before x, unlike the other
    // label calls here.
    void valueLabel(const GPoint& p, double v) {
        if (vertical)
            createMajVertTikLabel(gfx, chart, axis, labels, p.x, p.y, v);
        else
            createMajHorzTikLabel(gfx, chart, axis, labels, p.y, p.x, v);
    }
    // Until this runs, labels is null. It also stays null when no group can be made, so the
    // category loops test it before each label.
    void makeLabels() {
        labels = makePrim(gfx, GROUP);
        if (!labels) return;
        labels->flags |= CHARTPART;
        labels->attr = axis->tikLabelAttr;
    }
    // Both are needed: a count without an array must not lead to a lookup.
    bool hasGivenLabels() const { return axis->nLabels > 0 && axis->TIK_LABELS; }
};

// The ends and offsets of the axis line and the tick group; false, with both results null, for
// a line without two points.
bool begin(Frame& f, thing* line, thing** outTicks, thing** outLabels) {
    *outTicks = *outLabels = nullptr;
    // Leaving here happens before any group is made, so a caller can simply return without
    // finish().
    if (!line || line->npaths < 1 || !line->paths || line->paths[0].npts < 2 || !line->paths[0].pts)
        return false;
    GPoint p = line->paths[0].pts[0], q = line->paths[0].pts[1];
    // y grows down the page, so a vertical axis starts at the larger y. Points given as (100,100),
    // (100,500) are swapped to a = (100,500), b = (100,100).
    if (f.vertical ? q.y > p.y : q.x < p.x) std::swap(p, q);
    f.xa = p.x;
    f.ya = p.y;
    f.xb = q.x;
    f.yb = q.y;
    f.dxL = static_cast<int64_t>(f.xb) - f.xa + 1;
    f.dyL = static_cast<int64_t>(f.yb) - f.ya + 1;
    const int dy = grClamp32(f.dyL), dx = grClamp32(f.dxL);
    if (f.vertical)
        get_v_tik_size(f.gfx, f.chart, f.axis, dy, dx, f.major, f.minor);
    else
        get_h_tik_size(f.gfx, f.chart, f.axis, dy, dx, f.major, f.minor);
    f.ticks = makePrim(f.gfx, GROUP);
    if (f.ticks) {
        f.ticks->flags |= CHARTPART;
        // Ticks look like the axis line unless the axis asks for attributes of their own.
        f.ticks->attr = (f.axis->flags & AXIS_USE_TIK_ATTRIBUTES) ? f.axis->tikAttr : f.axis->lineAttr;
    }
    return true;
}

// Each path that follows a successful begin() must end here, or the groups would reach no owner.
// The label group may still be null at this point.
void finish(Frame& f, thing** outTicks, thing** outLabels) {
    *outTicks = tCleanupGroup(f.gfx, f.ticks);
    *outLabels = tCleanupGroup(f.gfx, f.labels);
}

// The category counts of the interval and point families.
void categoryFields(BgAxis* a, int nMajor, double spacing) {
    // The results are stored in the axis itself, and the loops read the spacings back from there.
    // Categories have no value step, so majorStep is 0.
    a->nMajor = nMajor;
    a->majorSpacing = spacing;
    a->majorStep = 0.0;
    a->nMinor = spacing != 0 ? 2 : 0;
    a->minorSpacing = spacing != 0 ? spacing / 2 : 0.0;
}

// The label a category shows, reversed or not; -1 when the axis has none for it.
int categoryLabel(const BgAxis* a, int n, int i) {
    // With 4 categories on a reversed axis, i = 0 takes label 3. If only 2 labels were given, that
    // is -1, and the first two places stay without a label.
    const int index = reversed(a) ? n - 1 - i : i;
    return index >= 0 && index < a->nLabels ? index : -1;
}

void catTicks(GFX* gfx, BgChart* chart, BgAxis* a, thing* line, thing** outTicks, thing** outLabels,
              bool vertical) {
    Frame f{gfx, chart, a, vertical};
    if (!begin(f, line, outTicks, outLabels)) return;
    const int n = capped(catAxisNGroups(gfx, chart));
    // The division is between integers: 3 categories on a length of 1000 get 333 each, with
    // boundaries at 0, 333 and 666. The remainder falls to the last one, which the closing tick at
    // b ends.
    categoryFields(a, n, static_cast<double>(f.length() / std::max(n, 1)));
    if (f.hasGivenLabels()) f.makeLabels();
    for (int i = 0; f.slants() && i < n; ++i) {
        const int c = f.coordAt(i * a->majorSpacing);
        // A skipped category loses its boundary tick, its middle tick and its label together.
        const bool skip = ch_skip_tik(gfx, a, i);
        if (majorTicks(a) && !skip) f.majorTick(f.pointAt(c));
        // Labels stand at the middles and are placed with the minor ticks, so an axis without
        // minor ticks gets none from this loop.
        if (skip || !minorTicks(a)) continue;
        const GPoint mid = f.pointAt(f.further(c, a->minorSpacing));  // the middle of category i
        if (!f.shortOfB(mid)) continue;
        f.minorTick(mid);
        const int index = categoryLabel(a, n, i);
        if (f.labels && index >= 0) f.givenLabel(mid, index);
    }
    // Drawn outside the loop, so it appears whatever was skipped, and also when slants() is false.
    if (majorTicks(a)) f.majorTick(f.endB());
    finish(f, outTicks, outLabels);
}

// Categories on the ticks: the pure category and the string families, which differ in counts,
// spacing and where a minor tick may go.
enum class Points { PureVertical, PureHorizontal, StringVertical, StringHorizontal };

void pointTicks(GFX* gfx, BgChart* chart, BgAxis* a, thing* line, thing** outTicks, thing** outLabels,
                Points kind) {
    const bool vertical = kind == Points::PureVertical || kind == Points::StringVertical;
    Frame f{gfx, chart, a, vertical};
    if (!begin(f, line, outTicks, outLabels)) return;
    const int n = capped(catAxisNGroups(gfx, chart));
    const int len = f.length();
    switch (kind) {
        case Points::PureVertical:
        case Points::StringVertical: {
            // At least one interval, so a single category does not divide by zero. The division is
            // again between integers: 7 categories on 1000 give 1000 / 6 = 166.
            const int m = n - 1 > 0 ? n - 1 : 1;
            categoryFields(a, m, static_cast<double>(len / m));
            break;
        }
        case Points::PureHorizontal:  // one category gives 0 intervals, none -1
            // Here the spacing keeps its fraction, 1000 / 6 = 166.67, and only each coordinate is
            // truncated. The divisor is held to 1 while the stored count may be 0 or -1.
            categoryFields(a, n - 1, static_cast<double>(len) / std::max(n - 1, 1));
            break;
        case Points::StringHorizontal:
            // Counts categories, not intervals, and shares out the inclusive length: 5 categories
            // on a length of 999 are 1000 / 4 = 250 apart. A lone category gets the whole length
            // and stands at a.
            categoryFields(a, n,
                           n > 1 ? (static_cast<double>(len) + 1) / (n - 1) : static_cast<double>(len) + 1);
            break;
    }
    if (f.hasGivenLabels()) f.makeLabels();
    for (int i = 0; f.slants() && i < n; ++i) {
        const int c = f.coordAt(i * a->majorSpacing);
        const GPoint p = f.pointAt(c);
        const bool skip = ch_skip_tik(gfx, a, i);
        // Categories sit on the major ticks here, so the label goes with the major tick, not with
        // the minor one as in catTicks.
        if (majorTicks(a) && !skip) {
            f.majorTick(p);
            const int index = categoryLabel(a, n, i);
            if (f.labels && index >= 0) f.givenLabel(p, index);
        }
        if (skip || !minorTicks(a)) continue;
        // Half an interval on toward b: short of b (the string axis across the page: up to it).
        const double m = vertical ? c - a->minorSpacing : c + a->minorSpacing;
        // The last category has no interval after it; this test drops its half step when that
        // would pass b.
        const bool room = kind == Points::StringHorizontal ? m >= f.xa && m <= f.xb
                          : vertical                       ? m > f.yb
                                                           : m < f.xb;
        if (room) f.minorTick(f.pointAt(grTrunc32(m)));
    }
    // The string axis across the page gets no extra tick, as its last category already falls at
    // the far end, within a unit.
    if (majorTicks(a) && kind != Points::StringHorizontal) f.majorTick(f.endB());
    finish(f, outTicks, outLabels);
}

void valTicks(GFX* gfx, BgChart* chart, BgAxis* a, thing* line, thing** outTicks, thing** outLabels,
              bool vertical) {
    Frame f{gfx, chart, a, vertical};
    if (!begin(f, line, outTicks, outLabels)) return;
    // Must come before the axis's counts, offset and spacings are read below. The result is the
    // value that the tick values are counted from.
    const double first = extractAxisTikInfo(gfx, chart, a, f.length() + 1.0);
    f.makeLabels();
    // Only the local counts are limited; the axis keeps what it was given.
    const int nMajor = capped(a->nMajor), nMinor = chMinorPerMajor(nMajor, capped(a->nMinor));
    for (int i = 0; f.slants() && i < nMajor; ++i) {
        // The first grid tick may lie beyond end a.
        const int c = f.coordAt(a->firstTickOffset + i * a->majorSpacing);
        if (minorTicks(a))
            for (int j = 0; j < nMinor; ++j) {
                // j = 0 is the place of the major tick itself, so a minor tick is drawn there too
                // unless it falls on an end that the test below excludes.
                const int64_t off = grTrunc32(j * a->minorSpacing);
                const GPoint p = f.pointAt(vertical ? c - off : c + off);
                // Later minor ticks lie further still toward b, so the rest of this interval can
                // be dropped.
                if (f.along(p) > f.span()) break;
                // Across the page the far end takes a minor tick; up the page neither end does.
                if (vertical ? f.inside(p) : (f.along(p) > 0 && f.along(p) <= f.span())) f.minorTick(p);
            }
        // With first 0, step 10 and 5 intervals, the values run 0, 10 to 40 from a, or 50, 40 to
        // 10 when reversed. The value for b, 50 or 0, is left to the code after the loop.
        const double v = first + (reversed(a) ? nMajor - i : i) * a->majorStep;
        const GPoint p = f.pointAt(c);
        // Drops a tick whose value exceeds the maximum or whose place lies before a, as happens
        // when the first grid tick starts off the line.
        if (majorTicks(a) && v <= a->MAX_VALUE && f.within(p)) {
            f.majorTick(p);
            f.valueLabel(p, v);
        }
    }
    const double v = reversed(a) ? first : first + nMajor * a->majorStep;
    if (f.slants() && majorTicks(a) && v <= a->MAX_VALUE) {
        f.minorTick(f.endB());
        f.majorTick(f.endB());
        f.valueLabel(f.endB(), v);
    }
    finish(f, outTicks, outLabels);
}

void logTicks(GFX* gfx, BgChart* chart, BgAxis* a, thing* line, thing** outTicks, thing** outLabels,
              bool vertical) {
    *outTicks = *outLabels = nullptr;
    // Written as a negated comparison so that NaN is refused as well as zero and negative limits,
    // none of which has a usable logarithm.
    if (!(a->MIN_VALUE > 0) || !(a->MAX_VALUE > 0) || !std::isfinite(a->MIN_VALUE) ||
        !std::isfinite(a->MAX_VALUE))
        return;
    // Whole decades, the ends made automatic.
    const double p = std::pow(10.0, std::floor(std::log10(a->MIN_VALUE)));
    // A minimum of 30 becomes 10. The change is made in the axis itself, before the spacing is
    // worked out from it.
    if (p != a->MIN_VALUE) {
        a->MIN_VALUE = p;
        a->flags |= AXIS_AUTO_MIN;
    }
    const double q = std::pow(10.0, std::floor(std::log10(a->MAX_VALUE)));
    // A maximum of 300 lies in the decade that starts at 100 and is raised to 1000; an exact power
    // such as 1000 stays.
    if (q != a->MAX_VALUE) {
        a->MAX_VALUE = 10 * q;
        a->flags |= AXIS_AUTO_MAX;
    }
    Frame f{gfx, chart, a, vertical};
    if (!begin(f, line, outTicks, outLabels)) return;
    int count = 1;
    double spacing = 0;
    extractLogAxisTikInfo(gfx, chart, a, f.length() + 1.0, &count, &spacing);
    a->nMajor = count;
    a->majorSpacing = spacing;
    // For this family the step is a factor, not a difference: the labels below are powers of it
    // times the minimum. Minor ticks are unevenly spaced, hence a minor spacing of 0.
    a->majorStep = 10.0;
    a->nMinor = 10;
    a->minorSpacing = 0.0;
    f.makeLabels();
    const int nMajor = capped(a->nMajor);
    const bool back = reversed(a);
    const double bottom = a->MIN_VALUE;
    bool shortOfMax = false;
    for (int i = 0; f.slants() && i < nMajor; ++i) {
        for (int k = 1; k <= 9; ++k) {
            // Each stands one unit on (down or right) from its place in the decade.
            const double d = (i + std::log10(static_cast<double>(k))) * spacing;
            double c;
            if (vertical)
                c = back ? f.yb + d + 1.0 : f.ya - d + 1.0;
            else
                c = back ? f.xb - d + 1.0 : f.xa + d + 1.0;
            const GPoint pt = f.pointAt(grTrunc32(c));
            if (f.along(pt) < 0) continue;
            if (f.along(pt) > f.span()) {
                // On a reversed axis across the page the points run from b back toward a, and the
                // first stands one unit past b; the later ones are on the line, so the loop must
                // go on. Running forward, a point past b means that the rest of the decade is past
                // it too.
                if (back && !vertical) continue;
                break;
            }
            f.minorTick(pt);
        }
        // For limits 10 and 1000, the first decade ends at 100 and the loop goes on; the second
        // ends at 1000 and it stops. The flag stays true only when the tick count ran out before
        // the maximum was reached.
        shortOfMax = std::pow(10.0, i + 1) * bottom < a->MAX_VALUE;
        if (!shortOfMax) break;
    }
    if (f.slants() && shortOfMax) f.minorTick(f.endB());
    // Both ends are marked and labelled apart from the loop, with the exact limits, so they appear
    // even when slants() is false.
    f.majorTick(f.endA());
    f.valueLabel(f.endA(), back ? a->MAX_VALUE : a->MIN_VALUE);
    // Starts at 1 because end a is done. These ticks lack the one-unit shift that the minor ticks
    // have.
    for (int i = 1; f.slants() && i < nMajor; ++i) {
        const double d = i * spacing;
        const GPoint pt = f.pointAt(vertical ? grTrunc32(back ? f.yb + d : f.ya - d)
                                             : grTrunc32(back ? f.xb - d : f.xa + d));
        f.majorTick(pt);
        f.valueLabel(pt, std::pow(a->majorStep, i) * bottom);
    }
    f.majorTick(f.endB());
    f.valueLabel(f.endB(), back ? a->MIN_VALUE : a->MAX_VALUE);
    finish(f, outTicks, outLabels);
}

void hstTicks(GFX* gfx, BgChart* chart, BgAxis* a, thing* line, thing** outTicks, thing** outLabels,
              bool vertical) {
    *outTicks = *outLabels = nullptr;
    if (chart->nGroups <= 0 || !chart->groups) return;
    Frame f{gfx, chart, a, vertical};
    if (!begin(f, line, outTicks, outLabels)) return;
    // The order of the tests matters: the count and the array are checked before DATA[0] is read.
    // Both passes use this one test, so the widths are shared among the same bars that were
    // totalled.
    auto counted = [&](const BgGroup& g) {
        return chGroupType(&g) == BG_GROUP_BAR && g.nData > 0 && g.DATA &&
               chDatumKind(chart, &g.DATA[0]) == BG_DATUM_PLOT && g.DATA[0].X[0] != 0;
    };
    int bars = 0;
    double total = 0;
    for (int i = 0; i < chart->nGroups; ++i)
        if (counted(chart->groups[i])) {
            ++bars;
            total += std::fabs(chart->groups[i].DATA[0].X[0]);
        }
    // Each bar counts 100 units and the margin is taken once at each end. With barMargin 50, 3
    // bars and a length of 800, that is 100 + 300 units, so the bars share 600 and the first
    // starts at 800 * 50 / 400 = 100.
    const double gapUnits = chart->barMargin * 2.0, barUnits = bars * 100.0;
    const double L = f.length();
    // No bar and no gap: nothing to share the length out among.
    if (!(gapUnits + barUnits != 0) || !std::isfinite(gapUnits + barUnits)) {
        // The tick group already exists here, so it still has to go through finish().
        finish(f, outTicks, outLabels);
        return;
    }
    const double barSpace = L * barUnits / (gapUnits + barUnits);
    double pos = L * chart->barMargin / (gapUnits + barUnits);
    f.makeLabels();
    // Keeps the other coordinate at that of end a, so these ticks do not follow a slant. No
    // division is involved, hence no slants() test.
    auto place = [&](double d) {
        return vertical ? GPoint{f.xa, grTrunc32(f.ya - d)} : GPoint{grTrunc32(f.xa + d), f.ya};
    };
    f.majorTick(place(std::trunc(pos)));
    for (int r = 0; r < chart->nGroups; ++r) {
        const BgGroup& g = chart->groups[r];
        if (!counted(g)) continue;
        // Widths follow the size of the first X value, whatever its sign. Values 1, 2 and 3
        // sharing 600 get 100, 200 and 300, so from 100 the edges fall at 200, 400 and 700.
        const double w = total > 0 ? barSpace * std::fabs(g.DATA[0].X[0]) / total : 0;
        // Labels go by group number, not by bar: a group that is not counted leaves its label
        // unused and the later ones do not move up.
        if (r < a->nLabels && a->TIK_LABELS && a->TIK_LABELS[r]) {
            const GPoint mid = place(std::trunc(pos) + std::floor(w / 2));
            if (f.within(mid)) f.givenLabel(mid, r);
        }
        // The running position keeps its fraction and is truncated only for drawing, so rounding
        // does not add up from bar to bar.
        pos += w;
        const GPoint end = place(std::trunc(pos));
        if (f.within(end)) f.majorTick(end);
    }
    finish(f, outTicks, outLabels);
}

}  // namespace

// The entry points share one parameter list; the unnamed int is not used by any of them. Each only
// picks the family and the direction.
void v_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    catTicks(gfx, chart, axis, line, outTicks, outLabels, true);
}
void h_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    catTicks(gfx, chart, axis, line, outTicks, outLabels, false);
}
void v_pure_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                     thing** outLabels) {
    pointTicks(gfx, chart, axis, line, outTicks, outLabels, Points::PureVertical);
}
void h_pure_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                     thing** outLabels) {
    pointTicks(gfx, chart, axis, line, outTicks, outLabels, Points::PureHorizontal);
}
// Gives the same ticks as the pure category version, since pointTicks treats the two vertical
// kinds alike.
void v_str_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    pointTicks(gfx, chart, axis, line, outTicks, outLabels, Points::StringVertical);
}
void h_str_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    pointTicks(gfx, chart, axis, line, outTicks, outLabels, Points::StringHorizontal);
}
void v_val_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    valTicks(gfx, chart, axis, line, outTicks, outLabels, true);
}
void h_val_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    valTicks(gfx, chart, axis, line, outTicks, outLabels, false);
}
// Besides drawing, this may round the axis limits out to whole decades and set their automatic
// flags; the limits change even when the line turns out to have no two points.
void v_log_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    logTicks(gfx, chart, axis, line, outTicks, outLabels, true);
}
void h_log_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    logTicks(gfx, chart, axis, line, outTicks, outLabels, false);
}
// Works from the chart's groups, not from the axis limits; without groups both results are null.
void v_hst_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    hstTicks(gfx, chart, axis, line, outTicks, outLabels, true);
}
void h_hst_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int, thing* line, thing** outTicks,
                thing** outLabels) {
    hstTicks(gfx, chart, axis, line, outTicks, outLabels, false);
}
