// Histogram bars in 2-D and 3-D: the series drawn, first to last, hidden ones too, each from
// its first point; the pass marks are neither read nor set.
#include "chart/series/histo.h"

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "chart/series/series3d.h"
#include "chart/series/strata.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/things.h"
#include "gfx.h"

namespace {

// A bar series whose first point plots a nonzero width; a width that compares unordered counts
// as nonzero, as the bar layout counts it.
bool selected(const BgChart* chart, const BgGroup& g) {
    return chGroupType(&g) == BG_GROUP_BAR && g.DATA && g.nData > 0 &&
           chDatumKind(chart, &g.DATA[0]) == BG_DATUM_PLOT && !(g.DATA[0].X[0] == 0);
}

// The largest first value among the drawn bars, never below 0.0: the base of their percentages.
double percentBase(const BgChart* chart) {
    double most = 0.0;
    for (int i = 0; i < chart->nGroups; ++i)
        if (selected(chart, chart->groups[i]) && chFiniteOr0(chart->groups[i].DATA[0].Y[0]) > most)
            most = chart->groups[i].DATA[0].Y[0];
    return most;
}

struct Bar {
    int position, width, base, end;
};

// The bar of series i, placed by its rank among the bar series (the numbering the layout counts
// in), growing from the value 0.0.
Bar barOf(GFX* gfx, BgChart* chart, int i) {
    int rank = 0;
    for (int j = 0; j < i; ++j)
        if (chGroupType(&chart->groups[j]) == BG_GROUP_BAR) ++rank;
    Bar b{};
    ch_get_histo_info(gfx, chart, rank, &b.position, &b.width);
    const BgGroup& g = chart->groups[i];
    b.base = ch_get_coord(gfx, chart, 1, g.Y_AXIS, 0, 0.0);
    b.end = ch_get_coord(gfx, chart, 1, g.Y_AXIS, 0, chFiniteOr0(g.DATA[0].Y[0]));
    return b;
}

// Corner 0 at the base, corner 1 at the value end.
void corners(const BgChart* chart, const Bar& b, GPoint* c0, GPoint* c1) {
    if (chart->flags & CHART_VERTICAL) {
        *c0 = {b.base, b.position};
        *c1 = {b.end, grClamp32(int64_t{b.position} - b.width)};
    } else {
        *c0 = {b.position, b.base};
        *c1 = {grClamp32(int64_t{b.position} + b.width), b.end};
    }
}

bool drawable(const BgChart* chart, const BgGroup& g) {
    return selected(chart, g) && chart->yAxes && g.Y_AXIS >= 0 && g.Y_AXIS < chart->nYAxes;
}

}  // namespace

int createDataBar_2DHisto(GFX* gfx, BgChart* chart) {
    const double total = percentBase(chart);
    const bool horizontal = chart->flags & CHART_VERTICAL;
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup* g = &chart->groups[i];
        if (!drawable(chart, *g)) continue;
        const Bar b = barOf(gfx, chart, i);
        GPoint c0, c1;
        corners(chart, b, &c0, &c1);
        thing* bar = create_bg_bar(gfx, c0.x, c0.y, c1.x, c1.y, &g->dataAttr);
        if (bar) bar->flags |= CHDATAGROUP;
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, i, bar);

        BgDatum* d = &g->DATA[0];
        const int64_t ox = get_x_dat_lab_offset(gfx, g, d), oy = get_y_dat_lab_offset(gfx, g, d);
        int x, y;
        if (!horizontal) {
            x = grClamp32(int64_t{b.position} + b.width / 2 + ox);
            y = grClamp32(b.end > b.base ? b.end - oy : b.end + oy);  // a bar hanging below zero
        } else {
            x = grClamp32(b.end < b.base ? b.end + oy : b.end - oy);  // a bar reaching left of zero
            y = grClamp32(int64_t{b.position} - b.width / 2 - ox);
        }
        thing* box = create_bg_lab(gfx, x, y, total, d, g, chart);
        if (!box) continue;
        const GRect& r = box->box;
        const int dy = horizontal ? grTrunc32(y - (static_cast<double>(r.y0) + r.y1) / 2.0)
                                  : grClamp32(int64_t{y} - r.y1);
        int dx;
        switch ((g->flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3) {
            case 0:
                dx = grClamp32(int64_t{x} - r.x0);
                break;
            case 2:
                dx = grClamp32(int64_t{x} - r.x1);
                break;
            default:
                dx = grTrunc32(x - (static_cast<double>(r.x0) + r.x1) / 2.0);
                break;
        }
        shiftThing(gfx, box, dx, dy);
        chStoreSlot(gfx, chart, CHPOS_DATALAB, i, box);
    }
    return 0;
}

void get_z_hst_info(GFX*, BgChart* chart, int* front, int* back) {
    const double depth = chart->bodyDepth;
    double gap = chart->zAxes && chart->nZAxes > 0 ? chFiniteOr0(chart->zAxes[0].BAR_MARGIN) : 0.0;
    if (gap < 0) gap = 0;  // a negative gap would push the bars out of the body
    const double inset = depth * gap / (2 * gap + 100);
    *front = grTrunc32(inset);
    *back = grTrunc32(depth - inset);
}

int createDataBar_3DHisto(GFX* gfx, BgChart* chart) {
    const double total = percentBase(chart);
    // One faces group for the chart, in the 3-D slot of the last series, empty or not.
    thing* faces = chEmptyGroup(gfx, &chart->defaultAttr, 0);
    chStoreSlot(gfx, chart, CHPOS_3D_DATA, chart->nGroups - 1, faces);
    int front = 0, back = 0;
    get_z_hst_info(gfx, chart, &front, &back);
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup* g = &chart->groups[i];
        if (!drawable(chart, *g)) continue;
        const Bar b = barOf(gfx, chart, i);
        GPoint c0, c1;
        corners(chart, b, &c0, &c1);
        const Point3D box[2] = {{c0.x, c0.y, front, 0}, {c1.x, c1.y, back, 0}};
        thing* bar = chEmptyGroup(gfx, &g->dataAttr, 0);
        if (bar && faces) ch_create_3D_bar2(gfx, chart, g, bar, faces, box, &g->dataAttr, i);
        if (bar) bar->flags |= CHDATAGROUP;
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, i, tCleanupGroup(gfx, bar));
        thing* labels = chEmptyGroup(gfx, &g->labelAttr, CHDATALABEL);
        create_bar_dlabel(gfx, chart, g, &g->DATA[0], box, total, labels);
        chStoreSlot(gfx, chart, CHPOS_DATALAB, i, tCleanupGroup(gfx, labels));
    }
    reorder_for_3D(gfx, chart, faces, 0);
    return 0;
}

int createHistoData(GFX* gfx, BgChart* chart) {
    if (!chart || !chart->groups || chart->nGroups <= 0) return 0;
    return chart->threeD ? createDataBar_3DHisto(gfx, chart) : createDataBar_2DHisto(gfx, chart);
}
