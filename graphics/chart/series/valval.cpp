// Value-value series: the data builder of the class, lines through (x, y) broken at gaps and
// clipped to the body, curves through the same points, bubbles sized by the second value, and
// a line closed down to the zero line.
#include "chart/series/valval.h"

#include <cmath>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "gfx.h"

using namespace chseries;

namespace {

// Null for a null chart, a chart without groups or an index outside 0 to nGroups - 1; the builders
// below answer 0 on it, so a bad index is not a failed build.
BgGroup* seriesAt(BgChart* chart, int series) {
    return chart && series >= 0 && series < chart->nGroups && chart->groups ? &chart->groups[series]
                                                                            : nullptr;
}

// The group's boxes from its children's as they stand: a line's polylines keep the running box
// they were given, which measuring them again from their points would lose.
void unionOfChildren(GFX* gfx, thing* group) {
    // An empty group is left with the boxes it has, since there are no children to take them from.
    if (childCount(group) > 0) unionExtents(gfx, group, &group->box, &group->extent, 1);
}

// The minimum and maximum of every point drawn so far in one series.
struct RunningBox {
    // The first point sets all four edges; without this the zero-filled rectangle would pull the
    // box to the origin. Points (500,8999) and (1500,7999) give x 500 to 1500 and y 7999 to 8999.
    bool any = false;
    GRect r{};
    void take(GPoint p) {
        if (!any) {
            r = {p.x, p.y, p.x, p.y};
            any = true;
            return;
        }
        if (p.x < r.x0) r.x0 = p.x;
        if (p.x > r.x1) r.x1 = p.x;
        if (p.y < r.y0) r.y0 = p.y;
        if (p.y > r.y1) r.y1 = p.y;
    }
};

}  // namespace

// Builds from the last series down to the first and stops at the first nonzero result, which it
// returns: if series 1 of 3 fails, series 2 has been built and series 0 is never reached. Hidden
// series, and kinds with no value-value builder, are passed over.
int createValValData(GFX* gfx, BgChart* chart) {
    if (!chart) return 0;
    int result = 0;
    for (int i = chart->nGroups - 1; i >= 0 && chart->groups; --i) {
        BgGroup* g = &chart->groups[i];
        if (g->flags & GROUP_HIDDEN) continue;
        BgValValBuilder build = bgSeriesBuilderRow(chGroupType(g)).valVal;
        if (!build) continue;
        // An axis index outside the chart's x axes becomes a null pointer, not an address past the
        // array.
        BgAxis* x =
            g->X_AXIS >= 0 && g->X_AXIS < chart->nXAxes && chart->xAxes ? &chart->xAxes[g->X_AXIS] : nullptr;
        result = build(gfx, chart, x, i);
        if (result != 0) break;
    }
    return result;
}

int createDataLine_ValVal(GFX* gfx, BgChart* chart, BgAxis*, int series) {
    BgGroup* g = seriesAt(chart, series);
    if (!g) return 0;
    // With an axis missing the series counts as having no points, so the loop is skipped and the
    // empty groups are disposed of below.
    const int n = axesExist(chart, g) ? datumCount(g) : 0;
    const bool horizontal = chart->flags & CHART_VERTICAL;
    thing* line = newGroup(gfx, &g->dataAttr, &g->dataAttr, n, 0, false);
    thing* labels = newGroup(gfx, &g->labelAttr, &g->labelAttr, n, CHDATALABEL, false);
    thing* poly = newPolyline(gfx, &chart->defaultAttr, n, false);
    const double base = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    // One box for the whole series, not reset at a gap: the second polyline's box also covers the
    // points of the first.
    RunningBox running;
    int polyCap = n;
    bool anyDrawn = false;
    auto finishPoly = [&](thing* t) {
        t->attr = g->dataAttr;
        calcExtents(gfx, t);
        // This must follow calcExtents, which measures the polyline from its own points and would
        // overwrite the running box.
        t->box = running.r;
        addChartBodyClip(gfx, chart, t);
        append(gfx, line, t, n);
    };
    for (int i = 0; i < n; ++i) {
        BgDatum* d = &g->DATA[i];
        const int kind = chDatumKind(chart, d);
        // A span adds no vertex and does not end the run, so the points on either side of it are
        // joined directly.
        if (kind == BG_DATUM_SPAN) continue;
        // A kind other than plot that is neither span nor gap is drawn at value 0, whatever its Y
        // holds.
        const double x = d->X[0], y = kind == BG_DATUM_PLOT ? d->Y[0] : 0.0;
        // A value that is no number ends the run as a gap does: it has no place to be drawn.
        if (kind == BG_DATUM_GAP || !std::isfinite(x) || !std::isfinite(y)) {
            // Only a polyline with points is closed. Gaps at the start or in succession keep the
            // empty one in use, so no empty run enters the group.
            if (poly && pointCount(poly) > 0) {
                finishPoly(poly);
                // Room for the points that can still come: with n = 10 and a gap at i = 3 the next
                // polyline holds 7, and at most 6 points remain. polyCap has to change with it, as
                // it guards the write below.
                poly = newPolyline(gfx, &chart->defaultAttr, n - i, false);
                polyCap = n - i;
            }
            continue;
        }
        const int xc = ch_get_coord_for_line(gfx, chart, 0, g->X_AXIS, x, 0);
        const int yc = ch_get_coord_for_line(gfx, chart, 1, g->Y_AXIS, y, 0);
        const GPoint p = horizontal ? GPoint{yc, xc} : GPoint{xc, yc};
        if (poly && poly->paths && poly->paths->pts && poly->paths->npts < polyCap)
            poly->paths->pts[poly->paths->npts++] = p;
        running.take(p);
        anyDrawn = true;
        int ax, ay;
        labelAnchor(gfx, chart, g, d, p.x, p.y, &ax, &ay);
        if (thing* box = create_bg_lab(gfx, ax, ay, base, d, g, chart)) {
            placeLineLabel(gfx, g, box, ax, ay);
            append(gfx, labels, box, n);
        }
    }
    // Nothing has been stored yet, so all three things are still this function's to dispose of.
    // The series is marked as passed even so.
    if (!anyDrawn) {
        disposeThing(gfx, labels, 1);
        disposeThing(gfx, poly, 1);
        disposeThing(gfx, line, 1);
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    // After a gap at the end the open polyline has no points and is dropped instead of appended.
    if (poly) {
        if (pointCount(poly) > 0)
            finishPoly(poly);
        else
            disposeThing(gfx, poly, 1);
    }
    resizeGroup(gfx, line);
    unionOfChildren(gfx, line);
    // The result replaces the pointer, and it is this result that goes into the slot; it can be
    // null, as for a series without labels.
    labels = finishLabels(gfx, labels);
    line->flags |= CHDATAGROUP;
    chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, line);
    chStoreSlot(gfx, chart, CHPOS_DATALAB, series, labels);
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

// Works on the finished line: the line builder stores its group in the series' slot, and this
// fetches it from there and smooths each run in place. The labels stay as the line builder put
// them.
int createDataCurve_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    createDataLine_ValVal(gfx, chart, xAxis, series);
    if (!seriesAt(chart, series)) return 0;
    thing* line = slotThing(gfx, chart, CHPOS_DATAGRP, series);
    GroupData* d = line && line->type == GROUP ? tData<GroupData>(line) : nullptr;
    if (!d || !d->items) return 0;
    for (int i = 0; i < d->nitems; ++i) {
        thing* c = d->items[i];
        // Runs of one or two points stay straight.
        if (!c || pointCount(c) <= 2) continue;
        addCurveToThing(gfx, c);
        unionExtents(gfx, c, nullptr, &c->extent, 1);  // the control points widen it; the box stays
    }
    // The group's extent was taken before the curves widened its children, so it is gathered
    // again.
    unionOfChildren(gfx, line);
    return 0;
}

int createDataBubble_ValVal(GFX* gfx, BgChart* chart, BgAxis*, int series) {
    BgGroup* g = seriesAt(chart, series);
    if (!g) return 0;
    const int n = axesExist(chart, g) ? datumCount(g) : 0;
    thing* data = newGroup(gfx, &chart->defaultAttr, &g->dataAttr, n, 0, false);
    thing* labels = newGroup(gfx, &chart->defaultAttr, &g->labelAttr, n, CHDATALABEL, false);
    // The count of Y values is tested before Y[1] is read. Null points are left out here, where a
    // line would draw them at 0.
    auto drawn = [&](const BgDatum& d) {
        return chDatumKind(chart, &d) == BG_DATUM_PLOT && d.nY >= 2 && d.nX >= 1 && std::isfinite(d.X[0]) &&
               std::isfinite(d.Y[0]) && std::isfinite(d.Y[1]);
    };
    // The largest first value among the bubbles that are drawn, never below 0: values 10 and 30
    // give 30, -10 and -20 give 0.
    double base = 0.0;
    if (showsPercent(g))
        for (int i = 0; i < n; ++i)
            if (drawn(g->DATA[i]) && g->DATA[i].Y[0] > base) base = g->DATA[i].Y[0];
    const bool horizontal = chart->flags & CHART_VERTICAL;
    for (int i = 0; i < n; ++i) {
        BgDatum* d = &g->DATA[i];
        if (!drawn(*d)) continue;
        const int xc = ch_get_coord(gfx, chart, 0, g->X_AXIS, 0, d->X[0]);
        const int yc = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, d->Y[0]);
        bubbleAt(gfx, chart, g, d, series, horizontal ? yc : xc, horizontal ? xc : yc, base, data, labels, n);
    }
    storeSeries(gfx, chart, series, data, labels);
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

int createDataStrata_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    createDataLine_ValVal(gfx, chart, xAxis, series);
    BgGroup* g = seriesAt(chart, series);
    if (!g) return 0;
    thing* line = slotThing(gfx, chart, CHPOS_DATAGRP, series);
    GroupData* d = line && line->type == GROUP ? tData<GroupData>(line) : nullptr;
    if (!d || !d->items) return 0;
    // The coordinate of value 0 on the series' y axis, shared by every run.
    const int zero = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, 0.0);
    const bool horizontal = chart->flags & CHART_VERTICAL;
    for (int i = 0; i < d->nitems; ++i) {
        thing* c = d->items[i];
        if (!c || c->type != POLY || !c->paths || c->npaths < 1 || !c->paths[0].pts) continue;
        Path& p = c->paths[0];
        const int m = p.npts;
        // A single point encloses no area and stays as it is.
        if (m <= 1) continue;
        // Three more points close the outline. With zero at 9999, (500,8999)(1500,7999) gains
        // (1500,9999)(500,9999)(500,8999), so 2 points become 5.
        auto* pts = static_cast<GPoint*>(regloc(gfx, p.pts, sizeof(GPoint) * (static_cast<size_t>(m) + 3)));
        if (!pts) continue;
        p.pts = pts;
        // Down from the last point to the zero line, back along it under the first, and closed.
        pts[m] = pts[m - 1];
        pts[m + 1] = pts[0];
        pts[m + 2] = pts[0];
        // Only the two foot points move to the zero line, along x in a horizontal chart and y
        // otherwise; the last stays equal to the first point and closes the shape.
        for (int k : {m, m + 1}) (horizontal ? pts[k].x : pts[k].y) = zero;
        p.npts = m + 3;
        // The foot points can lie beyond the old boxes, so each run is measured again before the
        // group gathers its children's boxes.
        calcExtents(gfx, c);
    }
    unionOfChildren(gfx, line);
    return 0;
}
