// Trend lines and curves: the series' points take their trend values from the chart model for
// the length of one build, are drawn as a polyline per unbroken run, and get their own values
// back before the builder returns.
#include "chart/series/trend.h"

#include <cmath>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "gfx.h"

using namespace chseries;

namespace {

int storedKind(const BgDatum& d) {
    return static_cast<int>(d.flags & DATUM_DISPLAY_TYPE_MASK);
}

// What the trend overwrites in the points, held for one build and put back exactly.
struct WorkingCopies {
    GFX* gfx;
    BgGroup* g;
    int n;
    bool withX;
    double* y = nullptr;
    double* x = nullptr;
    uint32_t* kinds = nullptr;
    double* scratch = nullptr;
    bool taken = false;

    WorkingCopies(GFX* gfx_, BgGroup* g_, int n_, bool withX_) : gfx(gfx_), g(g_), n(n_), withX(withX_) {}
    WorkingCopies(const WorkingCopies&) = delete;
    WorkingCopies& operator=(const WorkingCopies&) = delete;
    bool take() {
        const size_t sz = static_cast<size_t>(n > 0 ? n : 1);
        y = static_cast<double*>(gloc(gfx, sizeof(double) * sz));
        kinds = static_cast<uint32_t*>(gloc(gfx, sizeof(uint32_t) * sz));
        scratch = static_cast<double*>(gloc(gfx, sizeof(double) * sz));
        if (withX) x = static_cast<double*>(gloc(gfx, sizeof(double) * sz));
        if (!y || !kinds || !scratch || (withX && !x)) return false;
        for (int i = 0; i < n; ++i) {
            const BgDatum& d = g->DATA[i];
            y[i] = scratch[i] = d.Y[0];
            kinds[i] = d.flags & DATUM_DISPLAY_TYPE_MASK;
            if (withX) x[i] = d.X[0];
        }
        taken = true;
        return true;
    }
    ~WorkingCopies() {
        if (taken)
            for (int i = 0; i < n; ++i) {
                BgDatum& d = g->DATA[i];
                d.Y[0] = y[i];
                d.flags = (d.flags & ~DATUM_DISPLAY_TYPE_MASK) | kinds[i];
                if (withX) d.X[0] = x[i];
            }
        gfree(gfx, y);
        gfree(gfx, x);
        gfree(gfx, kinds);
        gfree(gfx, scratch);
    }
};

// The trend's polyline and labels as they are drawn, a point at a time; the line breaks into
// a new polyline at each gap and each value off the scale.
struct TrendTrace {
    GFX* gfx;
    BgChart* chart;
    BgGroup* g;
    int n;
    bool valueValue, horizontal, prim;
    const BgAxis* ya;
    thing* line;
    thing* labels;
    thing* poly;
    double base;
    int polyCap;
    bool open, anyDrawn;

    void disposeAll() {
        disposeThing(gfx, labels, 1);
        disposeThing(gfx, poly, 1);
        disposeThing(gfx, line, 1);
    }
    // A trend value with no place on the drawing, or in a category-value chart outside the y
    // axis, breaks the line; a value-value chart holds it at the body's edge instead.
    bool offScale(const BgDatum& d) const {
        if (!std::isfinite(d.Y[0]) || (valueValue && !std::isfinite(d.X[0]))) return true;
        return !valueValue && (d.Y[0] < ya->MIN_VALUE || d.Y[0] > ya->MAX_VALUE);
    }
    void draw(int i) {
        BgDatum* d = &g->DATA[i];
        const double pos = valueValue ? d->X[0] : static_cast<double>(i);
        const int pc = ch_get_coord(gfx, chart, 0, g->X_AXIS, 0, pos);
        const int vc = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, d->Y[0]);
        const GPoint p = horizontal ? GPoint{vc, pc} : GPoint{pc, vc};
        if (poly && poly->paths && poly->paths->pts && poly->paths->npts < polyCap)
            poly->paths->pts[poly->paths->npts++] = p;
        open = anyDrawn = true;
        int ax, ay;
        labelAnchor(gfx, chart, g, d, p.x, p.y, &ax, &ay);
        if (thing* box = create_bg_lab(gfx, ax, ay, base, d, g, chart)) {
            placeLineLabel(gfx, g, box, ax, ay);
            append(gfx, labels, box, n);
        }
    }
    void finishPoly(thing* t) {
        t->attr = g->dataAttr;
        calcExtents(gfx, t);
        append(gfx, line, t, n);
    }
    // Closes the open polyline before point i; the next takes the points that are left.
    void breakBefore(int i) {
        if (!open || !poly) return;
        finishPoly(poly);
        poly = newPolyline(gfx, &chart->defaultAttr, n - i, prim);
        polyCap = n - i;
        open = false;
    }
    // Every point from the first drawable one; a moving average has put its own kinds in the
    // points, so a null point inside the run is an average like any other.
    void trace(bool movingAvg) {
        int i = 0;
        for (; i < n; ++i) {
            const int k = chDatumKind(chart, &g->DATA[i]);
            if (k == BG_DATUM_SPAN || k == BG_DATUM_GAP || offScale(g->DATA[i])) continue;
            draw(i++);
            break;
        }
        for (; i < n; ++i) {
            const BgDatum& d = g->DATA[i];
            const int k = movingAvg ? storedKind(d) : chDatumKind(chart, &d);
            if (k == BG_DATUM_SPAN) continue;
            if (k == BG_DATUM_GAP || offScale(d)) {
                breakBefore(i);
                continue;
            }
            draw(i);
        }
    }
    // The line and its labels into the series' slots; nothing drawn leaves them empty.
    void store(int series) {
        if (!anyDrawn) {
            disposeAll();
            return;
        }
        if (poly) {
            if (pointCount(poly) > 0)
                finishPoly(poly);
            else
                disposeThing(gfx, poly, 1);
        }
        finish(gfx, line);
        labels = finishLabels(gfx, labels);
        if (valueValue) line->flags |= CHDATAGROUP;
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, line);
        chStoreSlot(gfx, chart, CHPOS_DATALAB, series, labels);
    }
};

int trendLine(GFX* gfx, BgChart* chart, int series, bool valueValue) {
    if (!chart || series < 0 || series >= chart->nGroups || !chart->groups) return 0;
    BgGroup* g = &chart->groups[series];
    const int n = datumCount(g);
    const bool isTrend = chGroupType(g) == BG_GROUP_TRENDLINE;
    const bool movingAvg = g->TREND.TYPE == BG_TREND_MOVING_AVG;
    const bool horizontal = chart->flags & CHART_VERTICAL;
    // Axes the chart has not cannot be read: the series draws nothing, as one without points.
    if (!axesExist(chart, g)) {
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    const bool prim = !valueValue;
    thing* line = newGroup(gfx, &chart->defaultAttr, &g->dataAttr, n, 0, prim);
    thing* labels = newGroup(gfx, &chart->defaultAttr, &g->labelAttr, n, CHDATALABEL, prim);
    thing* poly = newPolyline(gfx, &chart->defaultAttr, n, prim);
    TrendTrace t{gfx,  chart, g,      n,    valueValue, horizontal, prim, &chart->yAxes[g->Y_AXIS],
                 line, labels, poly, 0.0, n,          false,      false};

    // Written back by its destructor on every return from here.
    WorkingCopies copies(gfx, g, n, valueValue);
    if (isTrend) {
        if (!copies.take()) {
            // Without the copies the points could not be given back: no trend, nothing drawn.
            t.disposeAll();
            g->flags |= GROUP_PASS_MARK;
            return 0;
        }
        if (bg_compute_trendvals(gfx, chart, g, valueValue ? 0 : 1, copies.scratch) != 0) {
            t.disposeAll();
            return BG_BUILD_TREND_FAILED;
        }
    }
    t.base = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    t.trace(movingAvg);
    t.store(series);
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

int trendCurve(GFX* gfx, BgChart* chart, int series, int r) {
    BgGroup* g = &chart->groups[series];
    if (g->TREND.TYPE == BG_TREND_MOVING_AVG || r != 0) return r;  // averages stay straight
    thing* line = slotThing(gfx, chart, CHPOS_DATAGRP, series);
    GroupData* d = line && line->type == GROUP ? tData<GroupData>(line) : nullptr;
    // A trend with no drawable point cannot be shown.
    if (!d || !d->items) return BG_BUILD_TREND_FAILED;
    for (int i = 0; i < d->nitems; ++i)
        if (d->items[i] && pointCount(d->items[i]) > 2) addCurveToThing(gfx, d->items[i]);
    calcExtents(gfx, line);
    return 0;
}

}  // namespace

int createDataTrendLine_CatVal(GFX* gfx, BgChart* chart, int series) {
    return trendLine(gfx, chart, series, false);
}

int createDataTrendLine_ValVal(GFX* gfx, BgChart* chart, BgAxis*, int series) {
    return trendLine(gfx, chart, series, true);
}

int createDataTrendCurve_CatVal(GFX* gfx, BgChart* chart, int series) {
    const int r = createDataTrendLine_CatVal(gfx, chart, series);
    if (!chart || series < 0 || series >= chart->nGroups || !chart->groups) return r;
    return trendCurve(gfx, chart, series, r);
}

int createDataTrendCurve_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    const int r = createDataTrendLine_ValVal(gfx, chart, xAxis, series);
    if (!chart || series < 0 || series >= chart->nGroups || !chart->groups) return r;
    return trendCurve(gfx, chart, series, r);
}
