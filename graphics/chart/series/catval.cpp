// Category-value series: lines broken at gaps and bridged over spans, curves, bars side by side
// in each category's band, league bars, stacks, custom bars and bubbles, with their labels.
#include "chart/series/catval.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "gfx.h"
#include "kv/textengine.h"

using namespace chseries;

namespace {

// With CHART_VERTICAL set, values run along x and categories along y, so each builder swaps its
// coordinate pair when this returns true.
bool horizontalChart(const BgChart* chart) {
    return chart->flags & CHART_VERTICAL;
}

// The sum is formed in 64 bits, so adding a label offset or bar width to a coordinate near the int
// limit cannot overflow before grClamp32 brings it back to 32 bits.
int32_t add64(int64_t a, int64_t b) {
    return grClamp32(a + b);
}

}  // namespace

// ---- Lines ----

int createDataLine_CatVal(GFX* gfx, BgChart* chart, int series) {
    // A bad index returns without setting the pass mark, as there is no series to set it on.
    if (!chart || series < 0 || series >= chart->nGroups) return 0;
    BgGroup* g = &chart->groups[series];
    const int n = datumCount(g);
    thing* line = newGroup(gfx, nullptr, &g->dataAttr, n, 0, true);
    thing* labels = newGroup(gfx, nullptr, &g->labelAttr, n, CHDATALABEL, true);
    const int pure = is_pure_cat_axis(gfx, chart);
    const bool horizontal = horizontalChart(chart);
    const double total = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    thing* poly = newPolyline(gfx, nullptr, n, true);
    int polyCap = n;
    bool anyVertex = false, open = false;
    // Finishes one run: the attributes go on before the extents are taken, and the run joins the
    // line's group as a child of its own, so a line with gaps is several polylines.
    auto close = [&](thing* t) {
        t->attr = g->dataAttr;
        calcExtents(gfx, t);
        addChartBodyClip(gfx, chart, t);
        append(gfx, line, t, n);
    };
    for (int i = 0; i < n; ++i) {
        BgDatum* d = &g->DATA[i];
        const int kind = chDatumKind(chart, d);
        // A span leaves the polyline open, so the next vertex joins straight to the last one. For
        // plot, span, plot, gap, plot, the first polyline holds categories 0 and 2 and the second
        // holds category 4 alone.
        if (kind == BG_DATUM_SPAN) continue;
        if (kind == BG_DATUM_GAP) {
            // A gap ends the run; gaps in a row, or before the first vertex, end nothing.
            if (open && poly) {
                close(poly);
                // From a gap at index i at most n - i - 1 vertices can follow, so n - i points are
                // enough. polyCap must change together with poly, as it bounds the writes below.
                poly = newPolyline(gfx, nullptr, n - i, true);
                polyCap = n - i;
                open = false;
            }
            continue;
        }
        // A datum that is neither plot, span nor gap still gets a vertex and is drawn at value 0.
        const double v = kind == BG_DATUM_PLOT ? d->Y[0] : 0.0;
        const int cat = ch_get_coord_for_line(gfx, chart, 0, g->X_AXIS, static_cast<double>(i), pure);
        const int val = ch_get_coord_for_line(gfx, chart, 1, g->Y_AXIS, v, pure);
        const int ox = get_x_dat_lab_offset(gfx, g, d), oy = get_y_dat_lab_offset(gfx, g, d);
        GPoint vertex;
        int ax, ay;
        // The offsets swap axes with the coordinates: oy moves the label along the values and ox
        // across them. In a horizontal chart both are subtracted rather than added.
        if (!horizontal) {
            vertex = {cat, val};
            ax = add64(cat, ox);
            ay = add64(val, oy);
        } else {
            vertex = {val, cat};
            ax = add64(val, -int64_t{oy});
            ay = add64(cat, -int64_t{ox});
        }
        if (poly && poly->paths && poly->paths->pts && poly->paths->npts < polyCap)
            poly->paths->pts[poly->paths->npts++] = vertex;
        anyVertex = open = true;
        if (thing* box = create_bg_lab(gfx, ax, ay, total, d, g, chart)) {
            placeLineLabel(gfx, g, box, ax, ay);
            append(gfx, labels, box, n);
        }
    }
    // Nothing but gaps and spans: the three things are disposed here because no slot has taken
    // them, and the slots keep what they held. A series with no data at all goes on and stores its
    // groups.
    if (n > 0 && !anyVertex) {
        disposeThing(gfx, labels, 1);
        disposeThing(gfx, poly, 1);
        disposeThing(gfx, line, 1);
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    if (poly) {
        poly->attr = g->dataAttr;
        calcExtents(gfx, poly);
        // When the last run was ended by a gap and nothing followed, the polyline opened at that
        // gap has no vertex and must not become a child of the line.
        if (pointCount(poly) == 0) {
            disposeThing(gfx, poly, 1);
        } else {
            addChartBodyClip(gfx, chart, poly);
            append(gfx, line, poly, n);
        }
    }
    finish(gfx, line);
    // The pointer finishLabels returns is the one to store, so it has to replace labels before the
    // slot is written.
    labels = finishLabels(gfx, labels);
    chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, line);
    chStoreSlot(gfx, chart, CHPOS_DATALAB, series, labels);
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

// Draws the series as a line first, then fetches that line back from its slot and curves its runs
// in place. The checks come after the call because createDataLine_CatVal makes its own.
int createDataCurve_CatVal(GFX* gfx, BgChart* chart, int series) {
    createDataLine_CatVal(gfx, chart, series);
    if (!chart || series < 0 || series >= chart->nGroups) return 0;
    thing* line = slotThing(gfx, chart, CHPOS_DATAGRP, series);
    GroupData* d = line ? tData<GroupData>(line) : nullptr;
    if (!d) return 0;
    // Runs of one or two vertices stay straight.
    for (int i = 0; i < d->nitems; ++i)
        if (d->items[i] && pointCount(d->items[i]) > 2) addCurveToThing(gfx, d->items[i]);
    // Curving changes the children's shapes, so the group's extents are taken again.
    calcExtents(gfx, line);
    return 0;
}

// ---- Bars ----

BgBarBand chBarBand(const BgAxis* x, int slot) {
    if (!x) return {0, 0};
    // A whole stack counts as one bar, since all its members share a slot.
    const int n = x->nSideBySide + x->nStacks;
    const int gap = grTrunc32(x->BAR_MARGIN), ov = grTrunc32(x->BAR_OVERLAP);
    const double sp = x->majorSpacing;
    // Margin and overlap are percentages of a bar's width. Two bars with margin 50, no overlap and
    // spacing 300 give 100 + 200 = 300, so each bar is 100 wide with 50 free at either end.
    const double denom = 2.0 * gap + 100.0 * n - (n - 1.0) * ov;
    // One bar with a margin of -50 makes the divisor 2 * -50 + 100 = 0; an empty band is returned
    // instead of dividing.
    if (!(denom != 0)) return {0, 0};
    const int w = grTrunc32(sp * 100 / denom);
    const double wo = static_cast<double>(int64_t{w} * ov);
    // Slots are counted back from the far end of the band. With two bars of width 100 and a gap of
    // 50, slot 0 starts at 150 and slot 1 at 50; an overlap of 50 percent would halve the step
    // between them.
    return {w, grTrunc32(gap * sp / denom + (n - (slot + 1.0)) * (w - wo / 100.0))};
}

namespace {

enum BarShape { SHAPE_PLAIN, SHAPE_LEAGUE, SHAPE_CUSTOM, SHAPE_TILED };

// The value bars grow from depends on where the category axis sits, which is held in three bits of
// its flags: the maximum end, the axis' own VALUE, or the minimum end for every other position.
double baseValue(const BgAxis* x, const BgAxis* y) {
    switch ((x->flags >> AXIS_POSITION_SHIFT) & 7) {
        case 1:
            return y->MAX_VALUE;
        case 2:
            return x->VALUE;
        default:
            return y->MIN_VALUE;
    }
}

// The two band edges of the slot in category i, across the bars.
void bandEdges(GFX* gfx, BgChart* chart, const BgGroup* g, const BgBarBand& band, bool reversed, int i,
               int32_t* e0, int32_t* e1) {
    const bool horizontal = horizontalChart(chart);
    // The band starts half a category away from i: category 2 starts at 1.5 in an upright chart
    // and at 2.5 in a horizontal one. Offset and width are then added, or subtracted on an
    // inverted axis.
    const int edge = ch_get_coord(gfx, chart, 0, g->X_AXIS, 0, horizontal ? i + 0.5 : i - 0.5);
    if (reversed) {
        *e0 = add64(edge, -int64_t{band.offset});
        *e1 = add64(*e0, -int64_t{band.width});
    } else {
        *e0 = add64(edge, band.offset);
        *e1 = add64(*e0, band.width);
    }
}

// Shared body of the four side-by-side builders, which differ only in the shape drawn. The slot is
// read at the start and the counter advanced at the end, so the next series on the axis lands
// beside this one.
int sideBySide(GFX* gfx, BgChart* chart, int series, int* barSlot, BarShape shape) {
    if (!chart || series < 0 || series >= chart->nGroups) return 0;
    BgGroup* g = &chart->groups[series];
    // A series already drawn must return before the counter moves, or a second call would use up a
    // slot and shift the bars after it.
    if (g->flags & GROUP_PASS_MARK) return 0;
    const int slot = barSlot ? *barSlot : 0;
    const BgAxis* xa = chAxisAt(chart, 0, g->X_AXIS);
    const BgAxis* ya = chAxisAt(chart, 1, g->Y_AXIS);
    // A missing axis makes n zero, which keeps baseValue and the loop from using a null axis. The
    // series is still stored and marked, and still takes its slot.
    const int n = xa && ya ? datumCount(g) : 0;
    const BgBarBand band = chBarBand(xa, slot);
    const bool reversed = xa && (xa->flags & AXIS_INVERTED);
    const bool horizontal = horizontalChart(chart);
    thing* data = newGroup(gfx, nullptr, &g->dataAttr, n, 0, true);
    thing* labels = newGroup(gfx, nullptr, &g->labelAttr, n, CHDATALABEL, true);
    const double total = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    const int base = n ? ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, baseValue(xa, ya)) : 0;
    const int hw = band.width / 2;
    for (int i = 0; i < n; ++i) {
        BgDatum* d = &g->DATA[i];
        // Spans and gaps both leave their category empty; unlike a line, a bar has nothing to
        // bridge.
        if (chDatumKind(chart, d) != BG_DATUM_PLOT) continue;
        const int val = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, d->Y[0]);
        int32_t x0, y0, x1, y1;
        if (!horizontal) {
            bandEdges(gfx, chart, g, band, reversed, i, &x0, &x1);
            y0 = base;
            y1 = val;
        } else {
            bandEdges(gfx, chart, g, band, reversed, i, &y0, &y1);
            x0 = base;
            x1 = val;
        }
        thing* bar = nullptr;
        switch (shape) {
            case SHAPE_PLAIN:
                bar = create_bg_bar(gfx, x0, y0, x1, y1, &g->dataAttr);
                break;
            case SHAPE_LEAGUE:
                bar = reversed ? create_bg_lbar(gfx, chart, x1, y0, x0, y1, band.width, &g->dataAttr, 1)
                               : create_bg_lbar(gfx, chart, x0, y0, x1, y1, band.width, &g->dataAttr, 0);
                break;
            case SHAPE_CUSTOM:
            case SHAPE_TILED:
                bar = create_bg_cbar(gfx, x0, y0, x1, y1, g->CUSTOM_PART_NAME, shape == SHAPE_TILED,
                                     horizontal);
                break;
        }
        append(gfx, data, bar, n);

        const int64_t ox = get_x_dat_lab_offset(gfx, g, d), oy = get_y_dat_lab_offset(gfx, g, d);
        int32_t ax, ay;
        // The sign of oy follows the bar's direction. With oy = -10, a bar rising from 300 to 100
        // has its anchor at 90 and one falling from 300 to 400 has it at 410, so the label moves
        // outward in both cases.
        if (!horizontal) {
            ay = y1 > y0 ? add64(y1, -oy) : add64(y1, oy);
            ax = reversed ? add64(int64_t{x0} - hw, -ox) : add64(int64_t{x0} + hw, ox);
        } else {
            ax = x1 < x0 ? add64(x1, oy) : add64(x1, -oy);
            ay = reversed ? add64(int64_t{y0} - hw, ox) : add64(int64_t{y0} + hw, -ox);
        }
        thing* box = create_bg_lab(gfx, ax, ay, total, d, g, chart);
        if (!box) continue;
        int sy;
        // In upright charts the shift depends on shape and sign. With the anchor at 90 and the
        // box's y1 at 100, league and custom bars shift the label by -10, a plain bar by -20 for a
        // value of 0 or more and by 10 for a negative one.
        if (horizontal)
            sy = centredShiftY(box, ay);
        else if (shape != SHAPE_PLAIN)
            sy = grClamp32(int64_t{ay} - box->box.y1);  // the label stands on the anchor
        else if (d->Y[0] >= 0)
            sy = grClamp32(2 * (int64_t{ay} - box->box.y1));
        else
            sy = grClamp32(int64_t{box->box.y1} - ay);
        shiftThing(gfx, box, labelShiftX(g, box, ax), sy);
        append(gfx, labels, box, n);
    }
    storeSeries(gfx, chart, series, data, labels);
    if (barSlot) ++*barSlot;
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

// Only the candidate's type is tested, not that of the series it is compared with. The value axis
// is not compared either, so members may name different ones; the stack builder uses the first
// member's for all.
bool stackMember(const BgGroup& m, const BgGroup& of) {
    const int t = chGroupType(&m);
    return (t == BG_GROUP_STACKED_BAR || t == BG_GROUP_PERCENTAGE_BAR || t == BG_GROUP_STACKED_STRATA) &&
           m.STACK_ID == of.STACK_ID && m.X_AXIS == of.X_AXIS;
}

}  // namespace

int createDataBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot) {
    return sideBySide(gfx, chart, series, barSlot, SHAPE_PLAIN);
}

int createDataLBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot) {
    return sideBySide(gfx, chart, series, barSlot, SHAPE_LEAGUE);
}

int createDataCBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot) {
    return sideBySide(gfx, chart, series, barSlot, SHAPE_CUSTOM);
}

// Each series still takes a slot of its own here; only the tiling of the part along the bar
// differs from createDataCBar_CatVal.
int createDataStackedCBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot) {
    return sideBySide(gfx, chart, series, barSlot, SHAPE_TILED);
}

namespace {

// The label of a stacked segment from start to run of the band at b0 (half width hw): at the
// segment's middle along the values, moved by the label offsets away from the stack's growth.
thing* stackSegmentLabel(GFX* gfx, BgChart* chart, BgGroup* g, BgDatum* d, bool horizontal, bool reversed,
                         int32_t b0, int hw, int32_t start, int32_t run, double base) {
    const int64_t ox = get_x_dat_lab_offset(gfx, g, d), oy = get_y_dat_lab_offset(gfx, g, d);
    // The sum of two 32-bit coordinates may need 64 bits, but their mean always fits back into 32.
    const int32_t mid = static_cast<int32_t>((int64_t{start} + run) / 2);
    int32_t ax, ay;
    if (!horizontal) {
        ay = run > start ? add64(mid, -oy) : add64(mid, oy);
        ax = reversed ? add64(int64_t{b0} - hw, -ox) : add64(int64_t{b0} + hw, ox);
    } else {
        ax = run < start ? add64(mid, oy) : add64(mid, -oy);
        ay = reversed ? add64(int64_t{b0} - hw, ox) : add64(int64_t{b0} + hw, -ox);
    }
    thing* box = create_bg_lab(gfx, ax, ay, base, d, g, chart);
    if (box) shiftThing(gfx, box, labelShiftX(g, box, ax), centredShiftY(box, ay));
    return box;
}

}  // namespace

// One call draws the whole stack to which the series belongs, category by category, laying each
// member's segment on the end of the one before. Calls for the other members then find the stack
// marked and return.
int createDataStackedBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot) {
    if (!chart || series < 0 || series >= chart->nGroups) return 0;
    const BgGroup& called = chart->groups[series];
    struct Member {
        int index;
        thing* data;
        thing* labels;
        int cap;
    };
    // This order is also the stacking order: the member with the highest index lies next to zero.
    std::vector<Member> members;  // highest index first
    int categories = 0;
    bool percent = false;
    for (int j = chart->nGroups - 1; j >= 0; --j) {
        const BgGroup& m = chart->groups[j];
        if (!stackMember(m, called)) continue;
        members.push_back({j, nullptr, nullptr, datumCount(&m)});
        if (datumCount(&m) > categories) categories = datumCount(&m);
        percent = percent || showsPercent(&m);
    }
    // Testing one member is enough to know that the stack was drawn, because the end of this
    // function marks them all.
    if (members.empty() || (chart->groups[members[0].index].flags & GROUP_PASS_MARK)) return 0;
    BgGroup* first = &chart->groups[members[0].index];
    const BgAxis* xa = chAxisAt(chart, 0, first->X_AXIS);
    const BgAxis* ya = chAxisAt(chart, 1, first->Y_AXIS);
    if (!xa || !ya) categories = 0;
    const BgBarBand band = chBarBand(xa, barSlot ? *barSlot : 0);
    const bool reversed = xa && (xa->flags & AXIS_INVERTED);
    const bool horizontal = horizontalChart(chart);
    for (Member& m : members) {
        BgGroup* g = &chart->groups[m.index];
        m.data = newGroup(gfx, nullptr, &g->dataAttr, m.cap, 0, true);
        m.labels = newGroup(gfx, nullptr, &g->labelAttr, m.cap, CHDATALABEL, true);
        // The slots take the groups while still empty, so one that stays empty is later removed
        // through its slot rather than disposed directly.
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, m.index, m.data);
        chStoreSlot(gfx, chart, CHPOS_DATALAB, m.index, m.labels);
    }
    double total = 0.0;
    if (percent)
        for (const Member& m : members) {
            // The largest maximum among the members becomes the label base for those that are not
            // percentage bars; percentage bars use their category's own total.
            const double most = ch_get_grp_max(gfx, chart, &chart->groups[m.index]);
            if (most > total) total = most;
        }
    // Stacks grow from the coordinate of value 0, not from baseValue as side-by-side bars do.
    const int zero = categories ? ch_get_coord(gfx, chart, 1, first->Y_AXIS, 0, 0.0) : 0;
    const int32_t* body = chart->bodyRect;
    const int lo = horizontal ? body[0] : body[1], hi = horizontal ? body[2] : body[3];
    const int hw = band.width / 2;
    for (int i = 0; i < categories; ++i) {
        int32_t b0, b1;
        bandEdges(gfx, chart, first, band, reversed, i, &b0, &b1);
        // Positive and negative segments pile up separately, so a negative value never eats into
        // the positive pile. Both restart at zero in each category.
        int32_t posEnd = zero, negEnd = zero;
        for (Member& m : members) {
            BgGroup* g = &chart->groups[m.index];
            // Members may have fewer data than the longest one; past its own count a member adds
            // nothing.
            if ((g->flags & GROUP_PASS_MARK) || i >= m.cap) continue;
            BgDatum* d = &g->DATA[i];
            if (chDatumKind(chart, d) != BG_DATUM_PLOT) continue;
            const bool pct = chGroupType(g) == BG_GROUP_PERCENTAGE_BAR;
            double v = d->Y[0];
            if (pct) {
                // A category whose stack totals nothing has no share to draw.
                if (!(d->stackTotal != 0) || !std::isfinite(d->stackTotal)) continue;
                v = d->Y[0] / d->stackTotal * 100;
            }
            // Every segment maps its own value, in either orientation, and is laid on the
            // running end of its sign.
            const int e = ch_get_coord(gfx, chart, 1, first->Y_AXIS, 0, v);
            int32_t& run = d->Y[0] >= 0 ? posEnd : negEnd;
            // run is a reference to the pile's end and is overwritten below, so the start has to
            // be copied first.
            const int32_t start = run;
            // The segment's own length is moved to the end of its pile. With zero at 300, a value
            // mapped to 250 draws 300 to 250, and the next, mapped to 200, ends at 200 + (250 -
            // 300) = 150.
            int64_t end = int64_t{e} + (int64_t{start} - zero);
            // The end is held inside the chart body and the clamped end is kept as the pile's end,
            // so further segments growing the same way have no length instead of spilling out.
            if (end < lo) end = lo;
            if (end > hi) end = hi;
            run = static_cast<int32_t>(end);
            thing* bar = horizontal ? create_bg_bar(gfx, start, b0, run, b1, &g->dataAttr)
                                    : create_bg_bar(gfx, b0, start, b1, run, &g->dataAttr);
            append(gfx, m.data, bar, m.cap);

            thing* box = stackSegmentLabel(gfx, chart, g, d, horizontal, reversed, b0, hw, start, run,
                                           pct ? d->stackTotal : total);
            if (box) append(gfx, m.labels, box, m.cap);
        }
    }
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        for (int kind : {CHPOS_DATAGRP, CHPOS_DATALAB}) {
            thing* t = kind == CHPOS_DATAGRP ? it->data : it->labels;
            if (childCount(t) == 0) {
                chStoreSlot(gfx, chart, kind, it->index, nullptr);  // disposes it
            } else {
                finish(gfx, t);
                if (kind == CHPOS_DATAGRP) t->flags |= CHDATAGROUP;
            }
        }
        // Members that drew nothing are marked too, otherwise a later call for one of them could
        // start the stack again.
        chart->groups[it->index].flags |= GROUP_PASS_MARK;
    }
    // The stack moves the counter by one however many members it has, matching its single share in
    // chBarBand.
    if (barSlot) ++*barSlot;
    return 0;
}

// ---- Bubbles ----

int createDataBubble_CatVal(GFX* gfx, BgChart* chart, int series) {
    if (!chart || series < 0 || series >= chart->nGroups) return 0;
    BgGroup* g = &chart->groups[series];
    const int n = datumCount(g);
    const bool horizontal = horizontalChart(chart);
    thing* data = newGroup(gfx, nullptr, &g->dataAttr, n, 0, true);
    thing* labels = newGroup(gfx, nullptr, &g->labelAttr, n, CHDATALABEL, true);
    // A bubble needs a second value besides the one that places it, so a datum with a single value
    // is passed over.
    auto drawn = [&](const BgDatum& d) { return chDatumKind(chart, &d) == BG_DATUM_PLOT && d.nY >= 2; };
    // The percentage base is the largest finite first value among the bubbles actually drawn. It
    // starts at 0, so a series of negative values leaves it at 0.
    double total = 0.0;
    if (showsPercent(g))
        for (int i = 0; i < n; ++i)
            if (drawn(g->DATA[i]) && std::isfinite(g->DATA[i].Y[0]) && g->DATA[i].Y[0] > total)
                total = g->DATA[i].Y[0];
    for (int i = 0; i < n; ++i) {
        BgDatum* d = &g->DATA[i];
        if (!drawn(*d)) continue;
        const int cat = ch_get_coord(gfx, chart, 0, g->X_AXIS, 0, static_cast<double>(i));
        const int val = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, d->Y[0]);
        bubbleAt(gfx, chart, g, d, series, horizontal ? val : cat, horizontal ? cat : val, total, data, labels,
                 n);
    }
    storeSeries(gfx, chart, series, data, labels);
    g->flags |= GROUP_PASS_MARK;
    return 0;
}
