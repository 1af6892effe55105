// Stock series: high-low-close-open and high-low marks of fixed size over the series' base line,
// in category-value and value-value charts. Both families draw the same three mark styles; the
// chart model's recolouring finds the candles again by the child orders built here.
#include <cmath>

#include "chart/layout/layout.h"
#include "chart/series/catval.h"
#include "chart/series/series.h"
#include "chart/series/valval.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"

using namespace chseries;

namespace {

// Mark styles. 1: a line with a tick to each side; 2: a line with a bar across each end and,
// with five values, a box; 3: a line and, with five values, a box.
enum Style { TICKS = 1, BARS = 2, BOX = 3 };

// Ticks run 50 to one side; bars and boxes are 100 wide, centred on the point.
constexpr int kTick = 50;

struct Build {
    GFX* gfx;
    BgChart* chart;
    BgGroup* g;
    bool valVal;  // made with makeThing from the chart's defaults, else with makePrim
    bool horizontal;
    int dir;   // the drawing direction of a positive offset along the value axis
    int P, B;  // the point's place across and along the value direction
};

GPoint at(const Build& b, int a, int d) {
    const int32_t across = grClamp32(int64_t{b.P} + a);
    const int32_t along = grClamp32(int64_t{b.B} + int64_t{b.dir} * d);
    return b.horizontal ? GPoint{along, across} : GPoint{across, along};
}

thing* newMark(const Build& b, int type, const GPoint* pts, int n) {
    thing* t = b.valVal ? makeThing(b.gfx, type, &b.chart->defaultAttr) : makePrim(b.gfx, type);
    if (!t) return nullptr;
    t->flags |= CHARTPART;
    auto* p = static_cast<Path*>(gloc(b.gfx, sizeof(Path)));
    auto* v = static_cast<GPoint*>(gloc(b.gfx, sizeof(GPoint) * static_cast<size_t>(n)));
    if (!p || !v) {
        gfree(b.gfx, p);
        gfree(b.gfx, v);
        disposeThing(b.gfx, t, 1);
        return nullptr;
    }
    for (int i = 0; i < n; ++i) v[i] = pts[i];
    *p = Path{n, 0, v, nullptr};
    t->paths = p;
    t->npaths = 1;
    set_data_attr(b.gfx, &t->attr, &b.g->dataAttr);
    t->attr.lineWeight = 1;
    return t;
}

thing* line(const Build& b, int a0, int d0, int a1, int d1) {
    const GPoint pts[2] = {at(b, a0, d0), at(b, a1, d1)};
    thing* t = newMark(b, LINE, pts, 2);
    if (!t) return nullptr;
    t->box = GRect{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    calcExtents(b.gfx, t);
    return t;
}

// The box between the open (d4) and close (d3) sizes; a close larger than the open shows the
// fill colours the other way round.
thing* box(const Build& b, int d3, int d4) {
    const GPoint pts[5] = {at(b, -kTick, d4), at(b, kTick, d4), at(b, kTick, d3), at(b, -kTick, d3),
                           at(b, -kTick, d4)};
    thing* t = newMark(b, RECT, pts, 5);
    if (!t) return nullptr;
    GRect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const GPoint& q : pts) {
        if (q.x < r.x0) r.x0 = q.x;
        if (q.x > r.x1) r.x1 = q.x;
        if (q.y < r.y0) r.y0 = q.y;
        if (q.y > r.y1) r.y1 = q.y;
    }
    t->box = r;
    if (auto* rd = tData<RectData>(t)) rd->xRad = rd->yRad = 0;
    t->attr.fillStyle = 5;
    t->attr.fillIndex = 1000;
    if (d3 > d4) {
        const int32_t fg = t->attr.fillFg;
        t->attr.fillFg = t->attr.fillBg;
        t->attr.fillBg = fg;
    }
    calcExtents(b.gfx, t);
    return t;
}

// The drawing length of an offset on the series' y axis. A logarithmic axis has no length for
// an offset of 0 or less: the mark end stays at the base.
int sizeOf(const Build& b, int series, double offset) {
    const BgAxis& y = b.chart->yAxes[b.g->Y_AXIS];
    if (chAxisKind(&y) == AXIS_LOG && !(offset > 0)) return 0;
    int size = 0;  // an axis kind without lengths stores nothing
    getSizeFromAxisVal(b.gfx, b.chart, 1, b.g->Y_AXIS, offset, &size, series);
    return size;
}

// The marks of one point in child order, at most four.
int pointMarks(const Build& b, Style style, bool five, const int d[5], thing* out[4]) {
    int n = 0;
    out[n++] = line(b, 0, d[1], 0, d[2]);
    if (style == TICKS) {
        out[n++] = line(b, kTick, d[3], 0, d[3]);
        out[n++] = line(b, 0, d[4], -kTick, d[4]);
    } else if (style == BARS) {
        out[n++] = line(b, -kTick, d[1], kTick, d[1]);
        out[n++] = line(b, -kTick, d[2], kTick, d[2]);
    }
    if (style != TICKS && five) out[n++] = box(b, d[3], d[4]);
    return n;
}

int buildStock(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series, Style style, bool marksFirst,
               bool valVal) {
    if (!chart || !chart->groups || series < 0 || series >= chart->nGroups) return 0;
    BgGroup* g = &chart->groups[series];
    if (!axesExist(chart, g)) {
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    const int n = g->DATA && g->nData > 0 ? g->nData : 0;
    Build b{gfx, chart, g, valVal, (chart->flags & CHART_VERTICAL) != 0, 0, 0, 0};
    const bool reversed = chart->yAxes[g->Y_AXIS].flags & AXIS_INVERTED;
    // An offset goes the way the y axis puts larger values: up, or right on its side.
    b.dir = b.horizontal ? (reversed ? -1 : 1) : (reversed ? 1 : -1);
    const Attr* templ = valVal ? &chart->defaultAttr : nullptr;
    thing* marks = newGroup(gfx, templ, &g->dataAttr, n, 0, !valVal);
    for (int i = 0; i < n && marks; ++i) {
        const BgDatum* d = &g->DATA[i];
        // Values that are not finite give no place to measure from.
        if (!chStockPointMarked(chart, d)) continue;
        if (valVal && (d->nX < 1 || !std::isfinite(d->X[0]))) continue;
        const bool five = d->nY == 5;
        const double across = valVal ? d->X[0] : static_cast<double>(i);
        b.P = ch_get_coord(gfx, chart, 0, g->X_AXIS, 0, across);
        b.B = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, d->Y[0]);
        int size[5] = {0, sizeOf(b, series, d->Y[1]), sizeOf(b, series, d->Y[2]), 0, 0};
        size[3] = five ? sizeOf(b, series, d->Y[3]) : size[1];
        size[4] = five ? sizeOf(b, series, d->Y[4]) : size[2];
        thing* parts[4] = {};
        const int np = pointMarks(b, style, five, size, parts);
        thing* mark = newGroup(gfx, templ, nullptr, np, 0, !valVal);
        if (!mark) {
            for (thing* p : parts) disposeThing(gfx, p, 1);
            continue;
        }
        for (int k = 0; k < np; ++k) append(gfx, mark, parts[k], np);
        calcExtents(gfx, mark);
        mark->attr = g->dataAttr;
        append(gfx, marks, mark, n);
    }
    if (childCount(marks) == 0) {
        disposeThing(gfx, marks, 1);
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    // The base line is drawn unfilled; the series keeps its fill value whatever the line builder
    // does.
    const int32_t fill = g->dataAttr.fillIndex;
    g->dataAttr.fillIndex = 0;
    if (valVal)
        createDataLine_ValVal(gfx, chart, xAxis, series);
    else
        createDataLine_CatVal(gfx, chart, series);
    g = &chart->groups[series];
    g->dataAttr.fillIndex = fill;
    thing* graphic = newGroup(gfx, templ, &g->dataAttr, 2, 0, !valVal);
    GroupData* slots = chart->thing ? tData<GroupData>(chart->thing) : nullptr;
    const int at = ch_new_pos(gfx, chart, CHPOS_DATAGRP, series);
    GroupData* gd = graphic ? tData<GroupData>(graphic) : nullptr;
    if (!gd || !gd->items || !slots || !slots->items || at < 0 || at >= slots->nitems) {
        disposeThing(gfx, marks, 1);
        disposeThing(gfx, graphic, 1);
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    thing* baseLine = slots->items[at];
    gd->items[0] = marksFirst ? marks : baseLine;
    gd->items[1] = marksFirst ? baseLine : marks;
    gd->nitems = 2;
    graphic->flags |= CHDATAGROUP;
    slots->items[at] = graphic;
    calcExtents(gfx, marks);
    // The base line's boxes stand as its builder left them.
    unionExtents(gfx, graphic, &graphic->box, &graphic->extent, 1);
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

}  // namespace

int createDataHLco1_CatVal(GFX* gfx, BgChart* chart, int series) {
    return buildStock(gfx, chart, nullptr, series, TICKS, true, false);
}
int createDataHLco2_CatVal(GFX* gfx, BgChart* chart, int series) {
    return buildStock(gfx, chart, nullptr, series, BARS, false, false);
}
int createDataHLco3_CatVal(GFX* gfx, BgChart* chart, int series) {
    return buildStock(gfx, chart, nullptr, series, BOX, false, false);
}
int createDataHLco1_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    return buildStock(gfx, chart, xAxis, series, TICKS, true, true);
}
int createDataHLco2_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    return buildStock(gfx, chart, xAxis, series, BARS, false, true);
}
// A value-value "hlco3" looks like an "hlco2".
int createDataHLco3_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    return buildStock(gfx, chart, xAxis, series, BARS, false, true);
}

// The high-low series draw the same marks: a bar with ticks, with cross-bars and a box, or with
// a box alone.
int createDataHiLo1_CatVal(GFX* gfx, BgChart* chart, int series) {
    return buildStock(gfx, chart, nullptr, series, TICKS, true, false);
}
int createDataHiLo2_CatVal(GFX* gfx, BgChart* chart, int series) {
    return buildStock(gfx, chart, nullptr, series, BARS, false, false);
}
int createDataHiLo3_CatVal(GFX* gfx, BgChart* chart, int series) {
    return buildStock(gfx, chart, nullptr, series, BOX, false, false);
}
int createDataHiLo1_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    return buildStock(gfx, chart, xAxis, series, TICKS, true, true);
}
int createDataHiLo2_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    return buildStock(gfx, chart, xAxis, series, BARS, false, true);
}
// A value-value "hilo3" draws its cross-bars as "hilo2" does.
int createDataHiLo3_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series) {
    return buildStock(gfx, chart, xAxis, series, BARS, false, true);
}
