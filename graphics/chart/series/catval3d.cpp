// 3-D category-value series: line ribbons, boxes and stacked boxes in the depth row of their
// series, built from projected faces.
#include "chart/series/catval3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "chart/series/series3d.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"

using chseries::datumCount;
using chseries::labelKind;
using chseries::showsPercent;

namespace {

GroupData* groupData(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

// Whether the chart group has the series' three slots, so that what is made has a home.
bool hasSlots(GFX* gfx, BgChart* chart, int series) {
    for (int kind : {CHPOS_3D_DATA, CHPOS_DATAGRP, CHPOS_DATALAB})
        if (!chSlotEntry(gfx, chart, kind, series)) return false;
    return true;
}

// The value from which bars grow, by the x axis' position: its primary end, its secondary end
// or where it floats.
double baseValue(const BgAxis* x, const BgAxis* y) {
    switch ((x->flags >> AXIS_POSITION_SHIFT) & 7) {
        case 0:
            return y->MIN_VALUE;
        case 1:
            return y->MAX_VALUE;
        default:
            return x->VALUE;
    }
}

// A category holds a gap, a bar and a gap. A gap below 0 counts as none: from -50 down the
// divisor would vanish or turn negative.
struct BarWidth {
    int width, gap;
};
BarWidth barWidth(const BgAxis* x) {
    const double g = x->BAR_MARGIN > 0 ? x->BAR_MARGIN : 0.0;
    const double s = x->majorSpacing;
    return {grTrunc32(s * 100 / (2 * g + 100)), grTrunc32(s * g / (2 * g + 100))};
}

// The category extent of a bar at category j, across the bars.
void categoryExtent(GFX* gfx, BgChart* chart, int xAxis, bool horizontal, bool reversed, const BarWidth& w,
                    int j, int32_t* a0, int32_t* a1) {
    const int edge = ch_get_coord(gfx, chart, 0, xAxis, 0, horizontal ? j + 0.5 : j - 0.5);
    if (reversed) {
        *a0 = grClamp32(int64_t{edge} - w.gap);
        *a1 = grClamp32(int64_t{*a0} - w.width);
    } else {
        *a0 = grClamp32(int64_t{edge} + w.gap);
        *a1 = grClamp32(int64_t{*a0} + w.width);
    }
}

// The box from value coordinate v0 to v1 over the category extent, front to back.
void corners(bool horizontal, int32_t v0, int32_t v1, int32_t a0, int32_t a1, int zf, int zb,
             Point3D (&bar)[2]) {
    if (horizontal) {
        bar[0] = {v0, a0, zf, 0};
        bar[1] = {v1, a1, zb, 0};
    } else {
        bar[0] = {a0, v0, zf, 0};
        bar[1] = {a1, v1, zb, 0};
    }
}

// Puts n blocks of size consecutive children in reverse order, each keeping its own order.
void reverseBlocks(thing* group, size_t n, size_t size) {
    GroupData* d = groupData(group);
    if (!d || !d->items || n * size > static_cast<size_t>(d->nitems)) return;
    std::vector<thing*> old(d->items, d->items + n * size);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < size; ++j) d->items[size * (n - 1 - i) + j] = old[size * i + j];
}

}  // namespace

bool chStackKeepsPositive(bool yReversed, bool horizontal, bool leftView, bool topView) {
    const bool positive = horizontal ? !leftView : topView;
    return yReversed ? !positive : positive;
}

int createDataLine_3DCatVal(GFX* gfx, BgChart* chart, int series, int depthRow) {
    if (!chart || series < 0 || series >= chart->nGroups || !chart->groups) return 0;
    BgGroup* g = &chart->groups[series];
    if (!chSeriesAxesExist(chart, g) || !hasSlots(gfx, chart, series)) {
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    const BgAxis* ya = &chart->yAxes[g->Y_AXIS];
    int zf = 0, zb = 0;
    get_z_info(gfx, chart, depthRow, &zf, &zb);
    thing* faces = chEmptyGroup(gfx, &g->dataAttr, 0);
    thing* labels = chEmptyGroup(gfx, &g->labelAttr, CHDATALABEL);
    const int pure = is_pure_cat_axis(gfx, chart);
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    const double base = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    const bool labelled = labelKind(g) != BG_LABEL_NONE;
    Point3D q[5] = {};
    Path3D path{5, 0, q, nullptr};
    bool open = false;
    auto closeRun = [&] {
        // The run ends at its last point: the face degenerates to that point's depth edge.
        q[1] = q[0];
        q[2] = q[3];
        ch_create_3D_edge(gfx, chart, faces, &path, &g->dataAttr, series);
        open = false;
    };
    const int n = datumCount(g);
    for (int j = 0; j < n; ++j) {
        BgDatum* d = &g->DATA[j];
        int kind = chDatumKind(chart, d);
        if (kind == BG_DATUM_SPAN) continue;
        // Off the value axis, or no number at all: the ribbon breaks there.
        const double y0 = d->Y[0];
        if (!std::isfinite(y0) || y0 > ya->MAX_VALUE || y0 < ya->MIN_VALUE) kind = BG_DATUM_GAP;
        if (kind == BG_DATUM_GAP) {
            if (open) closeRun();
            continue;
        }
        const double v = kind == BG_DATUM_PLOT ? y0 : 0.0;
        const int cc = ch_get_coord_for_line(gfx, chart, 0, g->X_AXIS, static_cast<double>(j), pure);
        const int vc = ch_get_coord_for_line(gfx, chart, 1, g->Y_AXIS, v, pure);
        const int x = horizontal ? vc : cc, y = horizontal ? cc : vc;
        create_line_dlabel(gfx, chart, g, d, x, y, zf, base, labels);
        if (open) {
            q[1] = {x, y, zf, 0};
            q[2] = {x, y, zb, 0};
            ch_create_3D_edge(gfx, chart, faces, &path, &g->dataAttr, series);
            // The label goes to the middle of the ribbon, by half the depth offset as seen.
            // The child at the point's index is its own label while every earlier point made
            // one; this reads it by index as the labels have always been found.
            GroupData* ld = groupData(labels);
            if (labelled && ld && j < ld->nitems && ld->items[j]) {
                if (horizontal)
                    shiftThing(gfx, ld->items[j], 0, grClamp32((int64_t{q[1].y} - q[2].y) / 2));
                else
                    shiftThing(gfx, ld->items[j], grClamp32((int64_t{q[2].x} - q[1].x) / 2), 0);
            }
        }
        if (j == n - 1) {
            open = false;
        } else {
            open = true;
            q[0] = {x, y, zf, 0};
            q[3] = {x, y, zb, 0};
            q[4] = q[0];
        }
    }
    if (open) closeRun();  // only spans after the last drawn point
    reorder_for_3D(gfx, chart, faces, 0);
    if (faces) faces->flags |= CHDATAGROUP;
    chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, tCleanupGroup(gfx, faces));
    chStoreSlot(gfx, chart, CHPOS_DATALAB, series, tCleanupGroup(gfx, labels));
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

int createDataBar_3DCatVal(GFX* gfx, BgChart* chart, int series, int depthRow) {
    if (!chart || series < 0 || series >= chart->nGroups || !chart->groups) return 0;
    BgGroup* g = &chart->groups[series];
    if (g->flags & GROUP_PASS_MARK) return 0;
    if (!chSeriesAxesExist(chart, g) || !hasSlots(gfx, chart, series)) {
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    const BgAxis* xa = &chart->xAxes[g->X_AXIS];
    const BgAxis* ya = &chart->yAxes[g->Y_AXIS];
    const BarWidth w = barWidth(xa);
    int zf = 0, zb = 0;
    get_z_info(gfx, chart, depthRow, &zf, &zb);
    thing* fronts = chEmptyGroup(gfx, &g->dataAttr, 0);
    thing* sides = chEmptyGroup(gfx, &g->dataAttr, 0);
    thing* labels = chEmptyGroup(gfx, &g->labelAttr, CHDATALABEL);
    const double base = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    const bool reversed = xa->flags & AXIS_INVERTED;
    const int vb = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, baseValue(xa, ya));
    const int n = datumCount(g);
    for (int j = 0; j < n; ++j) {
        BgDatum* d = &g->DATA[j];
        if (chDatumKind(chart, d) != BG_DATUM_PLOT || !std::isfinite(d->Y[0])) continue;
        int32_t a0, a1;
        categoryExtent(gfx, chart, g->X_AXIS, horizontal, reversed, w, j, &a0, &a1);
        Point3D bar[2];
        corners(horizontal, vb, ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, d->Y[0]), a0, a1, zf, zb, bar);
        ch_create_3D_bar2(gfx, chart, g, fronts, sides, bar, &g->dataAttr, series);
        create_bar_dlabel(gfx, chart, g, d, bar, base, labels);
    }
    reorder_for_3D(gfx, chart, fronts, 0);
    reorder_for_3D(gfx, chart, sides, 0);
    if (fronts) fronts->flags |= CHDATAGROUP;
    if (sides) sides->flags |= CHDATAGROUP;
    chStoreSlot(gfx, chart, CHPOS_3D_DATA, series, tCleanupGroup(gfx, sides));
    chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, tCleanupGroup(gfx, fronts));
    chStoreSlot(gfx, chart, CHPOS_DATALAB, series, tCleanupGroup(gfx, labels));
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

namespace {

// A 3-D stack being built: its members (highest index first, hidden ones too), the most
// categories any has, the groups they draw into and the base of percentage labels. The side
// faces sit in a grid of cells, a row of members a category.
struct Stack3D {
    std::vector<int> members;
    size_t categories = 0;
    thing* sides = nullptr;
    std::vector<thing*> fronts, labels;
    double base = 0.0;
    size_t size() const { return members.size(); }
};

// Where the stack's boxes go: the category axis' bar width, the depth row's front and back,
// the value axis' coordinates of the bars' base and of 0, and the body's top and bottom.
struct StackFrame {
    int xAxis, yAxis;
    BarWidth w;
    int zf, zb;
    bool horizontal, reversed, keepPositive;
    int vb, z0;
    int32_t bodyTop, bodyBottom;
};

std::vector<int> stackMembers(GFX* gfx, BgChart* chart, int xAxis, int stackId, size_t* categories) {
    std::vector<int> members;
    *categories = 0;
    for (int k = chart->nGroups - 1; k >= 0; --k)
        if (grp_is_stacked(gfx, chart, &chart->groups[k], xAxis, stackId)) {
            members.push_back(k);
            *categories = std::max(*categories, static_cast<size_t>(datumCount(&chart->groups[k])));
        }
    return members;
}

// The side faces' grid in the top member's slot; each member's fronts and labels in its own.
void makeStackGroups(GFX* gfx, BgChart* chart, Stack3D& s) {
    const size_t m = s.size(), cells = s.categories * m;
    BgGroup* top = &chart->groups[s.members[0]];
    s.sides = chEmptyGroup(gfx, &top->dataAttr, 0);
    if (GroupData* sd = groupData(s.sides); sd && cells) {
        sd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * cells));
        if (sd->items) {
            std::memset(sd->items, 0, sizeof(thing*) * cells);
            sd->nitems = static_cast<int32_t>(cells);
        }
    }
    chStoreSlot(gfx, chart, CHPOS_3D_DATA, s.members[0], s.sides);
    s.fronts.assign(m, nullptr);
    s.labels.assign(m, nullptr);
    for (size_t h = 0; h < m; ++h) {
        BgGroup* g = &chart->groups[s.members[h]];
        s.fronts[h] = chEmptyGroup(gfx, &g->dataAttr, CHDATAGROUP);
        s.labels[h] = chEmptyGroup(gfx, &g->labelAttr, CHDATALABEL);
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, s.members[h], s.fronts[h]);
        chStoreSlot(gfx, chart, CHPOS_DATALAB, s.members[h], s.labels[h]);
        if (showsPercent(g)) s.base = std::max(s.base, ch_get_grp_max(gfx, chart, g));
    }
}

StackFrame stackFrame(GFX* gfx, BgChart* chart, const BgGroup* top, int xAxis, int depthRow) {
    const BgAxis* xa = &chart->xAxes[xAxis];
    const BgAxis* ya = &chart->yAxes[top->Y_AXIS];
    StackFrame f{};
    f.xAxis = xAxis;
    f.yAxis = top->Y_AXIS;
    f.w = barWidth(xa);
    get_z_info(gfx, chart, depthRow, &f.zf, &f.zb);
    f.horizontal = is_vert_axis(gfx, chart, 0);
    f.reversed = xa->flags & AXIS_INVERTED;
    f.keepPositive = chStackKeepsPositive(ya->flags & AXIS_INVERTED, f.horizontal, ch_left_view(gfx, chart),
                                          ch_top_view(gfx, chart));
    f.vb = ch_get_coord(gfx, chart, 1, f.yAxis, 0, baseValue(xa, ya));
    f.z0 = ch_get_coord(gfx, chart, 1, f.yAxis, 0, 0.0);
    f.bodyTop = chart->bodyRect[1];
    f.bodyBottom = chart->bodyRect[3];
    return f;
}

// Only the member facing the viewer keeps its end face: the others' cells of category j keep
// their long side alone.
void keepFacingEnd(GFX* gfx, GroupData* sd, size_t j, size_t m, const std::vector<int>& cellMember,
                   size_t drawn, int keeper) {
    for (size_t c = 0; c < drawn; ++c) {
        thing*& cell = sd->items[j * m + c];
        GroupData* pair = groupData(cell);
        if (cellMember[c] == keeper || !pair || pair->nitems < 1) continue;
        thing* longSide = pair->items[0];
        pair->items[0] = nullptr;
        disposeThing(gfx, cell, 1);
        cell = longSide;
    }
}

// The boxes of category j, one a member that plots there, each from the end of the stack on
// its side of the base: their fronts and labels to the member's groups, their side faces into
// the category's row of cells.
void drawStackCategory(GFX* gfx, BgChart* chart, Stack3D& s, const StackFrame& f, size_t j, thing* scratch,
                       std::vector<int>& cellMember) {
    const size_t m = s.size();
    GroupData* sd = groupData(s.sides);
    const int cat = static_cast<int>(j);
    int32_t a0, a1;
    categoryExtent(gfx, chart, f.xAxis, f.horizontal, f.reversed, f.w, cat, &a0, &a1);
    int64_t plus = f.vb, minus = f.vb;
    int pos = -1, neg = -1;
    size_t drawn = 0;
    for (size_t h = 0; h < m; ++h) {
        const int k = s.members[h];
        BgGroup* g = &chart->groups[k];
        if ((g->flags & GROUP_PASS_MARK) || static_cast<size_t>(datumCount(g)) <= j) continue;
        BgDatum* d = &g->DATA[j];
        const double y0 = d->Y[0];
        if (chDatumKind(chart, d) != BG_DATUM_PLOT || !std::isfinite(y0)) continue;
        if (drawn == 0) pos = neg = k;
        const bool percent = chGroupType(g) == BG_GROUP_PERCENTAGE_BAR;
        const double total = d->stackTotal;
        double v = y0;
        if (percent) v = total != 0 && std::isfinite(total) ? y0 / total * 100 : 0.0;
        const int z1 = ch_get_coord(gfx, chart, 1, f.yAxis, 0, v);
        int64_t start, end;
        if (y0 < 0) {
            start = minus;
            end = z1 + (minus - f.z0);
            minus = end;
            neg = k;
        } else {
            start = plus;
            end = z1 + (plus - f.z0);
            if (!f.horizontal) end = std::min<int64_t>(std::max<int64_t>(end, f.bodyTop), f.bodyBottom);
            plus = end;
            pos = k;
        }
        Point3D bar[2];
        corners(f.horizontal, grClamp32(start), grClamp32(end), a0, a1, f.zf, f.zb, bar);
        // ch_create_3D_bar2 appends the pair of side faces; they are taken from here into their cell.
        ch_create_3D_bar2(gfx, chart, g, s.fronts[h], scratch, bar, &g->dataAttr, k);
        if (GroupData* pd = groupData(scratch); pd && pd->nitems > 0) {
            sd->items[j * m + drawn] = pd->items[0];
            pd->items[0] = nullptr;
            pd->nitems = 0;
        }
        cellMember[drawn++] = k;
        // A percentage label is of the category's total, and that base stays for the
        // members below.
        if (percent) s.base = total;
        create_bar_dlabel(gfx, chart, g, d, bar, s.base, s.labels[h]);
    }
    keepFacingEnd(gfx, sd, j, m, cellMember, drawn, f.keepPositive ? pos : neg);
}

// The side faces in drawing order for the view, and every member's groups tidied and marked.
void finishStack(GFX* gfx, BgChart* chart, Stack3D& s, const StackFrame& f) {
    const size_t m = s.size();
    GroupData* sd = groupData(s.sides);
    if (!f.horizontal)
        reorder_stack_for_3D(gfx, chart, s.sides, static_cast<int>(s.categories), static_cast<int>(m));
    else if (chart->threeD && chart->pitch > 0 && chart->yaw < 0)
        reverseBlocks(s.sides, s.categories, m);
    if (sd && sd->nitems) calcExtents(gfx, s.sides);

    for (size_t h = m; h-- > 0;) {
        const int k = s.members[h];
        if (thing** e = chSlotEntry(gfx, chart, CHPOS_DATAGRP, k)) {
            *e = tCleanupGroup(gfx, *e);
            if (*e) {
                (*e)->flags |= CHDATAGROUP;
                reorder_for_3D(gfx, chart, *e, 0);
            }
        }
        if (thing** e = chSlotEntry(gfx, chart, CHPOS_DATALAB, k)) *e = tCleanupGroup(gfx, *e);
        chart->groups[k].flags |= GROUP_PASS_MARK;
    }
}

}  // namespace

int createDataStackedBar_3DCatVal(GFX* gfx, BgChart* chart, int series, int depthRow) {
    if (!chart || series < 0 || series >= chart->nGroups || !chart->groups) return 0;
    const int xAxis = chart->groups[series].X_AXIS, stackId = chart->groups[series].STACK_ID;
    Stack3D s;
    s.members = stackMembers(gfx, chart, xAxis, stackId, &s.categories);
    if (s.members.empty()) {
        chart->groups[series].flags |= GROUP_PASS_MARK;
        return 0;
    }
    BgGroup* top = &chart->groups[s.members[0]];
    if (top->flags & GROUP_PASS_MARK) return 0;
    const size_t m = s.size();
    // Every member is drawn on top's value axis; a stack whose axes the chart lacks, or whose
    // grid would not fit a group, is not drawn.
    bool homed = true;
    for (int k : s.members) homed = homed && hasSlots(gfx, chart, k);
    if (!homed || !chSeriesAxesExist(chart, top) || s.categories * m > static_cast<size_t>(INT32_MAX)) {
        for (int k : s.members) chart->groups[k].flags |= GROUP_PASS_MARK;
        return 0;
    }
    makeStackGroups(gfx, chart, s);
    const StackFrame f = stackFrame(gfx, chart, top, xAxis, depthRow);
    thing* scratch = chEmptyGroup(gfx, &top->dataAttr, 0);
    std::vector<int> cellMember(m);
    GroupData* sd = groupData(s.sides);
    for (size_t j = 0; j < s.categories && sd && sd->items; ++j)
        drawStackCategory(gfx, chart, s, f, j, scratch, cellMember);
    disposeThing(gfx, scratch, 1);
    finishStack(gfx, chart, s, f);
    return 0;
}
