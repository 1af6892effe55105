// Plain bars, bubbles, league bars, the unheld line mapping and the body clip, and the
// builders' shared helpers.
#include "chart/series/primitives.h"

#include <cstdlib>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "gfx.h"

namespace {

// One path of n points, copied from pts.
Path* onePath(GFX* gfx, const GPoint* pts, int n) {
    // The path and its point array are two allocations, so when the second fails the first is
    // released and the caller sees either a complete path or null.
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    if (!p) return nullptr;
    p->npts = n;
    p->nctl = 0;
    p->ctl = nullptr;
    p->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(n)));
    if (!p->pts) {
        gfree(gfx, p);
        return nullptr;
    }
    for (int i = 0; i < n; ++i) p->pts[i] = pts[i];
    return p;
}

// A chart part of the type with the attribute set and one path through pts.
thing* primWithPath(GFX* gfx, int type, const GPoint* pts, int n, const Attr* attr) {
    // A null result means the thing itself could not be made. If only the path fails, the thing
    // still comes back with npaths 0, so readers must go by npaths.
    thing* t = makePrim(gfx, type);
    if (!t) return nullptr;
    t->flags |= CHARTPART;
    if (attr) t->attr = *attr;
    t->paths = onePath(gfx, pts, n);
    t->npaths = t->paths ? 1 : 0;
    return t;
}

// The four corners of a box as a closed path.
void boxPath(GPoint (&p)[5], int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Five points, because the last repeats the first to close the outline; that is why callers
    // pass a count of 5.
    p[0] = {x0, y0};
    p[1] = {x1, y0};
    p[2] = {x1, y1};
    p[3] = {x0, y1};
    p[4] = p[0];
}

int sign(int64_t v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

thing* create_bg_bar(GFX* gfx, int x0, int y0, int x1, int y1, const Attr* attr) {
    GPoint p[5];
    boxPath(p, x0, y0, x1, y1);
    thing* t = primWithPath(gfx, RECT, p, 5, attr);
    if (!t) return nullptr;
    // The corners may arrive in either order, so the box is sorted while the path keeps the
    // caller's order. With x0 = 50 and x1 = 20 the box spans 20 to 50.
    t->box = GRect{x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0};
    if (auto* r = tData<RectData>(t)) r->xRad = r->yRad = 0;
    calcExtents(gfx, t);
    return t;
}

thing* create_bg_bubble(GFX* gfx, int cx, int cy, int diameter, const Attr* attr) {
    // Integer halving drops the odd unit: a diameter of 7 gives a radius of 3 and a box 6 wide.
    const int64_t r = diameter / 2;
    // Centres and sizes come from document values: the corners are summed wide and held.
    const int32_t x0 = grClamp32(int64_t{cx} - r), y0 = grClamp32(int64_t{cy} - r);
    const int32_t x1 = grClamp32(int64_t{cx} + r), y1 = grClamp32(int64_t{cy} + r);
    GPoint p[5];
    boxPath(p, x0, y0, x1, y1);
    thing* t = primWithPath(gfx, ELL, p, 5, attr);
    if (!t) return nullptr;
    t->box = GRect{x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0};
    setWholeEllipse(t, 0);
    calcExtents(gfx, t);
    return t;
}

// Builds a bar with pointed ends as a group of two polygons, body in slot 0 and head in slot 1.
// Points are worked out as a distance along the bar and a position across it, and pt() turns them
// into x and y at the end. If the group's data or item array is unavailable, the group is returned
// without polygons.
thing* create_bg_lbar(GFX* gfx, BgChart* chart, int x0, int y0, int x1, int y1, int width, const Attr* attr,
                      int flag) {
    thing* g = makePrim(gfx, GROUP);
    if (!g) return nullptr;
    g->flags |= CHARTPART;
    if (attr) g->attr = *attr;
    auto* gd = tData<GroupData>(g);
    if (!gd) return g;
    gd->items = static_cast<thing**>(gloc(gfx, 2 * sizeof(thing*)));
    if (!gd->items) return g;
    gd->items[0] = gd->items[1] = nullptr;
    gd->nitems = 2;

    // With CHART_VERTICAL set the bars run along x, and without it, or with no chart, along y. The
    // flag argument matters only in the first case, and only when it is 1.
    const bool horizontal = chart && (chart->flags & CHART_VERTICAL);
    const bool reversed = horizontal && flag == 1;
    // Along the bar and across it, in 64 bits: the ends come from document values.
    const int64_t w = width, h = width / 2;
    int64_t V, B, C0, C1, M;
    if (!horizontal) {
        // V is the end that carries the head, B the opposite end, C0 and C1 the two sides, and M
        // the line the tips lie on.
        V = y1, B = y0, C0 = x0, C1 = x1, M = int64_t{x0} + h;
    } else if (!reversed) {
        V = x1, B = x0, C0 = y0, C1 = y1, M = int64_t{y0} + h;
    } else {
        V = x0, B = x1, C0 = y0, C1 = y1, M = int64_t{y1} + h;
    }
    // The notches normally share the tips' line, but some cases measure them from the opposite
    // side. The two agree for an even width; with y0 = 0, y1 = 21 and width 21, M is 10 and the
    // body notch is at 11.
    int64_t bodyN = M, headN = M, headP = M;
    if (horizontal && !reversed) bodyN = int64_t{y1} - h;
    if (reversed && x0 >= x1) bodyN = headN = headP = int64_t{y0} - h;
    const int64_t L = std::llabs(V - B);
    // The direction from B to V, taken as positive for a bar of no length, so back() steps from
    // the head end towards the base and fwd() the other way.
    const int s = sign(V - B) ? sign(V - B) : 1;
    auto back = [&](int64_t t) { return V - s * t; };
    auto fwd = [&](int64_t t) { return B + s * t; };
    auto toward = [](int64_t from, int64_t to, int64_t d) { return from + sign(to - from) * d; };
    auto pt = [&](int64_t along, int64_t across) {
        return horizontal ? GPoint{grClamp32(along), grClamp32(across)}
                          : GPoint{grClamp32(across), grClamp32(along)};
    };
    const GPoint T = pt(B, M), BS0 = pt(fwd(h), C0), BS1 = pt(fwd(h), C1);
    const GPoint VS0 = pt(back(h), C0), VS1 = pt(back(h), C1);
    const GPoint Nb = pt(back(w), bodyN), Nh = pt(back(w), headN), P = pt(V, M), Ph = pt(V, headP);
    // What remains of the length past the head's shoulders. Since h + dk equals L, K0 and K1 lie
    // on the base line, each moved in from its side by dk. They are used only when L exceeds h.
    const int64_t dk = L - h;
    const GPoint K0 = pt(back(h + dk), toward(C0, M, dk)), K1 = pt(back(h + dk), toward(C1, M, dk));
    const GPoint R0 = pt(back(L), toward(M, C0, L)), R1 = pt(back(L), toward(M, C1, L));

    auto poly = [&](std::initializer_list<GPoint> pts) {
        // Room for eight points: the longest list below has six, and the closing point makes
        // seven. A longer list needs a larger array.
        GPoint p[8];
        int n = 0;
        for (const GPoint& q : pts) p[n++] = q;
        p[n++] = p[0];
        thing* t = primWithPath(gfx, POLY, p, n, attr);
        if (t) calcExtents(gfx, t);
        return t;
    };
    thing* body = nullptr;
    thing* head = nullptr;
    // The length picks the shape. Take x0 = 0, x1 = 20, width 20 and y0 = 0 with no chart. At y1 =
    // 100 there is a body from 0 to 90, notched to 80, and a diamond head from 80 to 100. At y1 =
    // 15 the head alone is a pentagon with its base from x 5 to 15. At y1 = 6 it is a triangle
    // with its base from 4 to 16. The reversed lists change the starting corner or the direction
    // round the outline.
    if (w < L) {
        body = reversed ? poly({BS0, T, BS1, VS1, Nb, VS0}) : poly({VS0, Nb, VS1, BS1, T, BS0});
        head = reversed ? poly({VS1, Nh, VS0, Ph}) : poly({Ph, VS1, Nh, VS0});
    } else if (h < L) {
        if (!reversed)
            head = poly({P, VS1, K1, K0, VS0});
        else if (x0 < x1)
            head = poly({VS1, K1, K0, VS0, P});
        else
            head = poly({P, VS0, K0, K1, VS1});
    } else {
        head = reversed && x0 >= x1 ? poly({P, R0, R1}) : poly({P, R1, R0});
    }
    // The body is null for a bar no longer than its width, yet the group still counts two items,
    // so code walking it must accept an empty slot.
    gd->items[0] = body;
    gd->items[1] = head;
    calcExtents(gfx, g);
    return g;
}

int ch_get_coord_for_line_reg(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value,
                              int mode) {
    return chAxisCoord(gfx, chart, dimension, axisIndex, mode, value, false, false);
}

int ch_get_coord_for_line_inv(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value,
                              int mode) {
    return chAxisCoord(gfx, chart, dimension, axisIndex, mode, value, true, false);
}

int ch_get_coord_for_line(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode) {
    // An unknown dimension is treated as 0, and an axis that cannot be found is mapped as not
    // inverted.
    if (dimension < 0 || dimension > 2) dimension = 0;
    const BgAxis* a = chAxisAt(chart, dimension, axisIndex);
    if (a && (a->flags & AXIS_INVERTED))
        return ch_get_coord_for_line_inv(gfx, chart, dimension, axisIndex, value, mode);
    return ch_get_coord_for_line_reg(gfx, chart, dimension, axisIndex, value, mode);
}

// The result points into the chart group's own item array, so a write through it changes the
// chart, and it is good only while that array stays in place. Null means the chart has no group or
// the position is out of range.
thing** chSlotEntry(GFX* gfx, BgChart* chart, int kind, int index) {
    GroupData* d = chart && chart->thing ? tData<GroupData>(chart->thing) : nullptr;
    const int s = d ? ch_new_pos(gfx, chart, kind, index) : -1;
    return d && d->items && s >= 0 && s < d->nitems ? &d->items[s] : nullptr;
}

// Takes ownership of t in every case: it is stored, or disposed of when there is no slot. Storing
// null empties the slot.
void chStoreSlot(GFX* gfx, BgChart* chart, int kind, int index, thing* t) {
    thing** e = chSlotEntry(gfx, chart, kind, index);
    if (!e) {
        disposeThing(gfx, t, 1);
        return;
    }
    // Storing the thing already held must not dispose of it, or the slot would keep a dead
    // pointer.
    if (*e != t) disposeThing(gfx, *e, 1);
    *e = t;
}

// No item array is allocated here, unlike in newGroup, so append() cannot be counted on to add
// children to this group.
thing* chEmptyGroup(GFX* gfx, const Attr* attr, uint32_t flags) {
    thing* t = makePrim(gfx, GROUP);
    if (!t) return nullptr;
    t->flags |= CHARTPART | flags;
    if (attr) t->attr = *attr;
    return t;
}

void addChartBodyClip(GFX* gfx, BgChart* chart, thing* t) {
    if (!t || !chart) return;
    // The rectangle is copied into the mask, so a later change to bodyRect needs another call.
    const int32_t* b = chart->bodyRect;
    GPoint p[5];
    boxPath(p, b[0], b[1], b[2], b[3]);
    if (t->clip) {
        for (int i = 0; i < t->clip->npaths && t->clip->paths; ++i) {
            gfree(gfx, t->clip->paths[i].pts);
            gfree(gfx, t->clip->paths[i].ctl);
        }
        gfree(gfx, t->clip->paths);
        gfree(gfx, t->clip);
        // Cleared before the new allocation, which can fail and return early; otherwise the thing
        // would keep a pointer to freed memory.
        t->clip = nullptr;
    }
    auto* clip = static_cast<ClipMask*>(gloc(gfx, sizeof(ClipMask)));
    if (!clip) return;
    clip->paths = onePath(gfx, p, 5);
    clip->npaths = clip->paths ? 1 : 0;
    t->clip = clip;
}

namespace chseries {

// A missing array or a negative count reads as zero, so loops over the data simply do not run.
int datumCount(const BgGroup* g) {
    return g->DATA && g->nData > 0 ? g->nData : 0;
}

int labelKind(const BgGroup* g) {
    return (g->flags >> GROUP_LABEL_TYPE_SHIFT) & 7;
}

bool showsPercent(const BgGroup* g) {
    const int k = labelKind(g);
    return k == BG_LABEL_PERCENT || k == BG_LABEL_VALUE_PERCENT || k == BG_LABEL_PERCENT_STRING;
}

bool axesExist(const BgChart* chart, const BgGroup* g) {
    return chSeriesAxesExist(chart, g) != 0;
}

::thing* newGroup(GFX* gfx, const Attr* templ, const Attr* attr, int cap, uint32_t flags, bool prim) {
    // The capacity is not recorded in the group, so append() must be given the same cap. Both
    // treat a cap below 1 as 1. The template is used only when prim is false, and attr, if given,
    // replaces the attributes either way.
    thing* t = prim ? makePrim(gfx, GROUP) : makeThing(gfx, GROUP, templ);
    if (!t) return nullptr;
    t->flags |= CHARTPART | flags;
    if (attr) t->attr = *attr;
    if (auto* d = tData<GroupData>(t)) {
        d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(cap > 0 ? cap : 1)));
        d->nitems = 0;
    }
    return t;
}

::thing* newPolyline(GFX* gfx, const Attr* templ, int cap, bool prim) {
    thing* t = prim ? makePrim(gfx, POLY) : makeThing(gfx, POLY, templ);
    if (!t) return nullptr;
    t->flags |= CHARTPART;
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    if (!p) return t;
    // The path starts with no points and no control array. Its capacity is not stored, so whoever
    // fills it must keep within cap and check that pts was allocated.
    std::memset(p, 0, sizeof *p);
    p->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(cap > 0 ? cap : 1)));
    t->paths = p;
    t->npaths = 1;
    return t;
}

// Owns the child from here on. A null child is ignored, so a builder's result can be passed
// unchecked, and one that does not fit is disposed of: with a cap of 3, the fourth is dropped.
void append(GFX* gfx, ::thing* group, ::thing* child, int cap) {
    GroupData* d = group ? tData<GroupData>(group) : nullptr;
    if (!child) return;
    if (!d || !d->items || d->nitems >= (cap > 0 ? cap : 1)) {
        disposeThing(gfx, child, 1);
        return;
    }
    d->items[d->nitems++] = child;
}

int childCount(const ::thing* group) {
    const GroupData* d = tData<GroupData>(group);
    return d ? d->nitems : 0;
}

int pointCount(const ::thing* t) {
    return t && t->paths && t->npaths > 0 ? t->paths[0].npts : 0;
}

::thing* slotThing(GFX* gfx, BgChart* chart, int kind, int series) {
    // The slot keeps ownership of what is returned. Null covers both a missing slot and an empty
    // one.
    thing** e = chSlotEntry(gfx, chart, kind, series);
    return e ? *e : nullptr;
}

void finish(GFX* gfx, ::thing* group) {
    resizeGroup(gfx, group);
    calcExtents(gfx, group);
}

::thing* finishLabels(GFX* gfx, ::thing* labels) {
    // An empty label group is destroyed, so callers must go on with the returned pointer and not
    // the one they passed.
    if (childCount(labels) == 0) {
        disposeThing(gfx, labels, 1);
        return nullptr;
    }
    finish(gfx, labels);
    return labels;
}

// Consumes both groups, so the caller must not use either afterwards. With no data children it
// leaves the slots as they were.
void storeSeries(GFX* gfx, BgChart* chart, int series, ::thing* data, ::thing* labels) {
    if (childCount(data) == 0) {
        disposeThing(gfx, data, 1);
        disposeThing(gfx, labels, 1);
        return;
    }
    finish(gfx, data);
    labels = finishLabels(gfx, labels);
    data->flags |= CHDATAGROUP;
    chStoreSlot(gfx, chart, CHPOS_DATAGRP, series, data);
    // Labels may be null by now, and storing that removes the labels left from an earlier build of
    // the series.
    chStoreSlot(gfx, chart, CHPOS_DATALAB, series, labels);
}

// Returns a distance to move, not a position. For a box from 100 to 160 and ax 200, alignment 0
// gives 100 (left edge on ax), 2 gives 40 (right edge on ax) and the rest give 70 (centred).
int labelShiftX(const BgGroup* g, const ::thing* box, int ax) {
    switch ((g->flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3) {
        case 0:
            return grClamp32(int64_t{ax} - box->box.x0);
        case 2:
            return grClamp32(int64_t{ax} - box->box.x1);
        default:
            return grTrunc32(ax - (static_cast<double>(box->box.x0) + box->box.x1) / 2.0);
    }
}

// Side labels sit a full diameter from the anchor. For a box from 100 to 160, ax 200 and diameter
// 40, alignment 0 moves it by 140, to start at 240, and 2 by 0, to end at 160.
int bubbleLabelShiftX(const BgGroup* g, const ::thing* box, int ax, int diameter) {
    switch ((g->flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3) {
        case 0:
            return grClamp32(int64_t{ax} + diameter - box->box.x0);
        case 2:
            return grClamp32(int64_t{ax} - diameter - box->box.x1);
        default:
            return labelShiftX(g, box, ax);
    }
}

int centredShiftY(const ::thing* box, int ay) {
    return grTrunc32(ay - (static_cast<double>(box->box.y0) + box->box.y1) / 2.0);
}

void placeLineLabel(GFX* gfx, const BgGroup* g, ::thing* box, int ax, int ay) {
    // Leaves the box's y1 edge 100 units below ay in value: with ay 500 and y1 60 the shift is
    // 340, which puts y1 at 400.
    shiftThing(gfx, box, labelShiftX(g, box, ax), grClamp32(int64_t{ay} - (int64_t{box->box.y1} + 100)));
}

void labelAnchor(GFX* gfx, const BgChart* chart, BgGroup* g, BgDatum* d, int x, int y, int* ax, int* ay) {
    const int64_t ox = get_x_dat_lab_offset(gfx, g, d), oy = get_y_dat_lab_offset(gfx, g, d);
    // With the flag set the two offsets trade axes and are subtracted. For x 100, y 200, ox 10 and
    // oy 30 the anchor is 70, 190; otherwise it is 110, 230.
    if (chart->flags & CHART_VERTICAL) {
        *ax = grClamp32(x - oy);
        *ay = grClamp32(y - ox);
    } else {
        *ax = grClamp32(x + ox);
        *ay = grClamp32(y + oy);
    }
}

// The datum needs a second Y value, which sets the size, and n must be the cap both groups were
// created with. The bubble is added first and stays even if no label is made.
void bubbleAt(GFX* gfx, BgChart* chart, BgGroup* g, BgDatum* d, int series, int cx, int cy, double base,
              ::thing* data, ::thing* labels, int n) {
    int diameter = 0;  // an axis kind that measures nothing leaves it
    getSizeFromAxisVal(gfx, chart, 1, g->Y_AXIS, d->Y[1], &diameter, series);
    append(gfx, data, create_bg_bubble(gfx, cx, cy, diameter, &g->dataAttr), n);
    // The offsets are added directly here, without the axis swap that labelAnchor makes.
    const int ax = grClamp32(int64_t{cx} + get_x_dat_lab_offset(gfx, g, d));
    const int ay = grClamp32(int64_t{cy} + get_y_dat_lab_offset(gfx, g, d));
    ::thing* box = create_bg_lab(gfx, ax, ay, base, d, g, chart);
    if (!box) return;
    shiftThing(gfx, box, bubbleLabelShiftX(g, box, ax, diameter), centredShiftY(box, ay));
    append(gfx, labels, box, n);
}

}  // namespace chseries
