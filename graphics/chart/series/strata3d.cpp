// Strata charts in 3-D: the depth row of each series, slabs of plain series and stacks with
// their top and bottom surfaces and side panels.
#include <cstring>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "chart/series/series3d.h"
#include "chart/series/strata.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "gfx.h"

// Gives each series a depth row, counting a whole stack as one row. On first meeting a stack, the
// loop marks every member and adds members minus one to extra, so the series that follow move down
// by that many rows. For a plain series, a stack of three and a plain series, extra is 0, 2, 2, 2,
// 2 and the rows are 0, 0, 0, 1, 2: the member with the highest index carries the stack's row. The
// caller frees the list with gfree; null means no series or no memory.
int* create_str_z_list(GFX* gfx, BgChart* chart) {
    if (!chart || !chart->groups || chart->nGroups <= 0) return nullptr;
    const int n = chart->nGroups;
    BgGroup* g = chart->groups;
    for (int i = 0; i < n; ++i) g[i].flags &= ~GROUP_PASS_MARK;
    auto* rows = static_cast<int*>(gloc(gfx, sizeof(int) * static_cast<size_t>(n)));
    if (!rows) return nullptr;
    // Each stack met so far takes one row for all its members.
    int64_t extra = 0;
    for (int i = 0; i < n; ++i) {
        const int t = chGroupType(&g[i]);
        if (!(g[i].flags & GROUP_PASS_MARK) &&
            (t == BG_GROUP_STACKED_STRATA || t == BG_GROUP_PIE || t == BG_GROUP_PERCENTAGE_STRATA)) {
            // All series are scanned because the members of a stack need not be neighbours. The
            // marks keep the stack from being counted again at its next member.
            for (int k = n - 1; k >= 0; --k)
                if (str_is_stacked(gfx, chart, &g[k], g[i].X_AXIS, g[i].STACK_ID)) {
                    g[k].flags |= GROUP_PASS_MARK;
                    ++extra;
                }
            // The stack itself still needs a row, so a lone pie adds 1 and takes it off again,
            // shifting nothing.
            --extra;
        }
        // At the early members of a stack extra can exceed i, as in 1 - 2, and the row is then
        // held at 0.
        rows[i] = i - extra < 0 ? 0 : static_cast<int>(i - extra);
    }
    // The builders below set this same flag on series they have dealt with, so no mark from the
    // count may remain.
    for (int i = 0; i < n; ++i) g[i].flags &= ~GROUP_PASS_MARK;
    return rows;
}

using chseries::childCount;
using chseries::datumCount;
using chseries::showsPercent;

namespace {

Point3D at(GPoint p, int z) {
    return {p.x, p.y, z, 0};
}

thing* lastChild(thing* group) {
    GroupData* d = group ? tData<GroupData>(group) : nullptr;
    return d && d->items && d->nitems > 0 ? d->items[d->nitems - 1] : nullptr;
}

// Makes a face of a fresh copy of the outline (the projection turns the points in place) and
// appends it to group; the face made, or null.
thing* emit(GFX* gfx, BgChart* chart, thing* group, const Point3D* outline, int n, const Attr* attr,
            int series) {
    if (!group) return nullptr;
    std::vector<Point3D> pts(outline, outline + n);
    Path3D path{n, 0, pts.data(), nullptr};
    // The edge call may add no face. Without the count, lastChild would then return the face
    // before it, and a caller would shade or tag the wrong one.
    const int before = childCount(group);
    ch_create_3D_edge(gfx, chart, group, &path, attr, series);
    return childCount(group) > before ? lastChild(group) : nullptr;
}

thing* emitQuad(GFX* gfx, BgChart* chart, thing* group, const Point3D (&q)[5], const Attr* attr, int series) {
    return emit(gfx, chart, group, q, 5, attr, series);
}

// Recolours a face from its own fill colours. A null face, which emit returns when nothing was
// added, is passed over.
void shade(GFX* gfx, thing* face, int fill) {
    if (face) ch_set_3d_shades(gfx, &face->attr, fill, face->attr.fillFg, face->attr.fillBg);
}

}  // namespace

// Builds the slab of one plain series: a start cap, a top face between each two neighbouring drawn
// points, an end cap and the front face. The result is 0 on every path; what was built is found in
// the two slots, and the mark tells that the series has been dealt with, even when its axes are
// missing.
int createDataStrata_3DStrVal(GFX* gfx, BgChart* chart, int series, int depthRow) {
    if (!chart || !chart->groups || series < 0 || series >= chart->nGroups) return 0;
    BgGroup* g = &chart->groups[series];
    if (!chSeriesAxesExist(chart, g)) {
        g->flags |= GROUP_PASS_MARK;
        return 0;
    }
    int front = 0, back = 0;
    get_z_info(gfx, chart, depthRow, &front, &back);
    thing* slab = chEmptyGroup(gfx, &g->dataAttr, 0);
    thing* labels = chEmptyGroup(gfx, &g->labelAttr, CHDATALABEL);
    const double total = showsPercent(g) ? ch_get_grp_max(gfx, chart, g) : 0.0;
    const double base = chStrataBaseline(chart, g);
    const Attr* attr = &g->dataAttr;
    const int n = datumCount(g);
    // While open is set, q[0], q[3] and q[4] hold the depth edge at the last point, waiting for
    // the next point to complete the face.
    bool open = false, started = false;
    int faces = 0, lastC = 0;
    GPoint lastP{};
    Point3D q[5]{};
    std::vector<Point3D> edge;  // the front face: start cap edge, the points, down to the baseline
    for (int c = 0; c < n; ++c) {
        BgDatum* d = &g->DATA[c];
        const int kind = chDatumKind(chart, d);
        // A span adds no point, so the next top face runs straight from the point before it to the
        // point after it.
        if (kind == BG_DATUM_SPAN) continue;
        if (!started) {
            // Gaps and substitutes ahead of the first plotted point are left out, labels included.
            // After it they are drawn at 0.0.
            if (kind != BG_DATUM_PLOT) continue;
            const GPoint b = chStrataPosition(gfx, chart, g, c, base);
            const GPoint t = chStrataPosition(gfx, chart, g, c, chFiniteOr0(d->Y[0]));
            const Point3D cap[5] = {at(b, front), at(t, front), at(t, back), at(b, back), at(b, front)};
            // The first point goes in here and again at the end of this same turn of the loop, so
            // the outline holds it twice.
            edge = {at(b, front), at(t, front)};
            if (emitQuad(gfx, chart, slab, cap, attr, series)) ++faces;
            started = true;
        }
        const double v = kind == BG_DATUM_PLOT ? chFiniteOr0(d->Y[0]) : 0.0;
        const GPoint p = chStrataPosition(gfx, chart, g, c, v);
        create_line_dlabel(gfx, chart, g, d, p.x, p.y, front, total, labels);
        if (open) {
            q[1] = at(p, front);
            q[2] = at(p, back);
            if (emitQuad(gfx, chart, slab, q, attr, series)) ++faces;
        }
        // No face can start at the last category. When that category is a span, the loop has
        // already moved on and open stays set, which the code after the loop handles.
        if (c == n - 1) {
            open = false;
        } else {
            open = true;
            q[0] = q[4] = at(p, front);
            q[3] = at(p, back);
        }
        edge.push_back(at(p, front));
        lastC = c;
        lastP = p;
    }
    if (open) {
        // Ended on a span: the depth edge at the last point drawn.
        q[1] = q[0];
        q[2] = q[3];
        if (emitQuad(gfx, chart, slab, q, attr, series)) ++faces;
    }
    // A lone plotted point has made just its start cap, and gets neither an end cap nor a front
    // face.
    if (faces > 1) {
        // The cap stands at the last point drawn, which lies before the last category when the
        // series ends on spans.
        const GPoint b = chStrataPosition(gfx, chart, g, lastC, base);
        const Point3D cap[5] = {at(b, front), at(lastP, front), at(lastP, back), at(b, back), at(b, front)};
        edge.push_back(at(b, front));
        edge.push_back(edge.front());
        emitQuad(gfx, chart, slab, cap, attr, series);
        emit(gfx, chart, slab, edge.data(), static_cast<int>(edge.size()), attr, series);
    }
    reorder_for_3D(gfx, chart, slab, 0);
    if (slab) slab->flags |= CHDATAGROUP;
    // With nothing plotted the groups are empty, and the slots end up null.
    chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, tCleanupGroup(gfx, slab));
    chStoreSlot(gfx, chart, CHPOS_DATALAB, series, tCleanupGroup(gfx, labels));
    g->flags |= GROUP_PASS_MARK;
    return 0;
}

namespace {

// A surface of faces between neighbouring categories of one row, shaded as a wall.
thing* surface(GFX* gfx, BgChart* chart, const Point3D* row, size_t m, int back, int k, int lead,
               bool reversed) {
    const Attr* attr = &chart->groups[k].dataAttr;
    thing* t = chEmptyGroup(gfx, attr, 0);
    if (!t) return nullptr;
    // Ties the surface to the member whose colours it wears, while its faces are made under the
    // stack's lead series.
    t->assoc = k;
    for (size_t c = 1; c < m; ++c) {
        Point3D b0 = row[c - 1], b1 = row[c];
        b0.z = b1.z = back;
        const Point3D face[5] = {row[c - 1], row[c], b1, b0, row[c - 1]};
        shade(gfx, emitQuad(gfx, chart, t, face, attr, lead), 250);
    }
    reorder_for_3D(gfx, chart, t, reversed);
    return tCleanupGroup(gfx, t);
}

}  // namespace

// Builds a whole stack in one call, whichever member it is called for. Running sums give one row
// of points per member above a baseline row; bands, side panels and the two surfaces are all cut
// from those rows.
int createDataSStrata_3DStrVal(GFX* gfx, BgChart* chart, int series, int depthRow) {
    if (!chart || !chart->groups || series < 0 || series >= chart->nGroups) return 0;
    const BgGroup* called = &chart->groups[series];
    const BgStrataStack s = chStrataStack(gfx, chart, called->X_AXIS, called->STACK_ID);
    // Once the lead is drawn the whole stack is, so calls for the other members end here.
    if (s.lead < 0 || s.leadDrawn || s.members.empty()) return 0;
    // A stack of fewer than two categories has no surface to show.
    if (s.categories < 2) return 0;
    // An outline takes 2 * categories + 1 points, counted in an int. The largest count let
    // through, 1073741823, needs exactly INT32_MAX points.
    if (s.categories > (INT32_MAX - 1) / 2) return 0;  // no outline of that many points
    BgGroup* lead = &chart->groups[s.lead];
    if (!chSeriesAxesExist(chart, lead)) {
        for (int k : s.members) chart->groups[k].flags |= GROUP_PASS_MARK;
        return 0;
    }
    const size_t m = static_cast<size_t>(s.categories), nst = s.members.size();
    // The stack's own wall group: its bottom and top surface first, then a side panel per member.
    // The slot holds one wall group, so storing this one disposes of the group an earlier stack
    // left there: the slot keeps the walls of the stack drawn last.
    thing* walls = nullptr;
    if (chSlotEntry(gfx, chart, CHPOS_3D_DATA, chart->nGroups - 1)) {
        walls = chEmptyGroup(gfx, &chart->defaultAttr, 0);
        chStoreSlot(gfx, chart, CHPOS_3D_DATA, chart->nGroups - 1, walls);
    }
    // Two empty entries hold places 0 and 1 for the surfaces, which are made later, while the
    // panels are appended from place 2 on.
    chAppendChild(gfx, walls, nullptr);
    chAppendChild(gfx, walls, nullptr);
    GroupData* w = walls ? tData<GroupData>(walls) : nullptr;
    // Row 0 is the baseline and row r the upper edge of member r - 1, so the band of a member lies
    // between rows r - 1 and r.
    auto* rows = static_cast<Point3D*>(gloc(gfx, sizeof(Point3D) * (nst + 1) * m));
    if (!rows) return 0;
    std::memset(rows, 0, sizeof(Point3D) * (nst + 1) * m);
    auto row = [&](size_t r, size_t c) -> Point3D& { return rows[r * m + c]; };
    const double total = chStrataLabelTotal(gfx, chart, s);
    int front = 0, back = 0;
    get_z_info(gfx, chart, depthRow, &front, &back);
    const double base = chStrataBaseline(chart, lead);
    std::vector<thing*> labels(nst);
    for (size_t r = 0; r < nst; ++r)
        labels[r] = chEmptyGroup(gfx, &chart->groups[s.members[r]].labelAttr, CHDATALABEL);
    // Categories form the outer loop because the sum runs up through the members within one
    // category: values 10 and 5 give upper edges at 10 and 15.
    for (size_t c = 0; c < m; ++c) {
        const int ci = static_cast<int>(c);
        double sum = 0.0;
        row(0, c) = at(chStrataPosition(gfx, chart, lead, ci, base), front);
        for (size_t r = 1; r <= nst; ++r) {
            const int k = s.members[r - 1];
            BgGroup* g = &chart->groups[k];
            const double S = sum + chStrataPointValue(gfx, chart, k, ci);
            sum = S;
            // A sum below the baseline is placed at 0.0, but the sum itself carries on unchanged
            // to the next member. With a baseline of 50, a sum of 30 is placed at 0.0.
            const Point3D q = at(chStrataPosition(gfx, chart, lead, ci, S < base ? 0.0 : S), front);
            row(r, c) = q;
            // A member with fewer points than the stack has categories gets no label past its end.
            if (ci < datumCount(g)) {
                BgDatum* d = &g->DATA[c];
                create_line_dlabel(gfx, chart, g, d, q.x, q.y, front, chStrataLabelBase(chart, k, d, total),
                                   labels[r - 1]);
            }
        }
    }
    const bool top = ch_top_view(gfx, chart), left = ch_left_view(gfx, chart);
    for (size_t r = 1; r <= nst; ++r) {
        const int k = s.members[r - 1];
        BgGroup* g = &chart->groups[k];
        const Attr* attr = &g->dataAttr;
        const BgAxis* x = &chart->xAxes[g->X_AXIS];
        const bool reversed = x->flags & AXIS_INVERTED;
        chStoreSlot(gfx, chart, CHPOS_DATALAB, k, tCleanupGroup(gfx, labels[r - 1]));
        if (r == nst) {
            thing* t = surface(gfx, chart, &row(r, 0), m, back, k, s.lead, reversed);
            // The surface on the side being viewed takes place 1 and the other place 0. Without a
            // wall group nobody would own the surface, so it is disposed of at once.
            if (w && w->items && w->nitems >= 2)
                w->items[top ? 1 : 0] = t;
            else
                disposeThing(gfx, t, 1);
        } else if (r == 1) {
            thing* b = surface(gfx, chart, &row(0, 0), m, back, k, s.lead, reversed);
            if (w && w->items && w->nitems >= 2)
                w->items[top ? 0 : 1] = b;
            else
                disposeThing(gfx, b, 1);
        }
        // The side panel stands at the first category when the chart is seen from the left or the
        // axis is reversed, otherwise at the last.
        const size_t sc = left || reversed ? 0 : m - 1;
        Point3D hi = row(r, sc), lo = row(r - 1, sc), hiBack = hi, loBack = lo;
        hiBack.z = loBack.z = back;
        const Point3D panel[5] = {hi, lo, loBack, hiBack, hi};
        if (thing* face = emitQuad(gfx, chart, walls, panel, attr, s.lead)) {
            shade(gfx, face, 625);
            face->assoc = k;
        }
        // The outline runs forward along the upper edge and back along the edge beneath. For three
        // categories, category 0 fills points 0 and 5, category 2 fills 2 and 3, and point 6
        // closes it.
        std::vector<Point3D> outline(2 * m + 1);
        for (size_t c = 0; c < m; ++c) {
            outline[c] = row(r, c);
            outline[2 * m - 1 - c] = row(r - 1, c);
        }
        outline[2 * m] = outline[0];
        thing* band = chEmptyGroup(gfx, attr, CHDATAGROUP);
        emit(gfx, chart, band, outline.data(), static_cast<int>(outline.size()), attr, s.lead);
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, k, tCleanupGroup(gfx, band));
        g->flags |= GROUP_PASS_MARK;
    }
    gfree(gfx, rows);
    return 0;
}
