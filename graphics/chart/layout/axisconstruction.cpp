// The x and y axes as things in their slots: lines beside the body, one label band apart for
// several axes of a side, 3-D front and rear edges, floating moves, and the error text.
#include "chart/layout/axisconstruction.h"

#include <stdint.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "attr.h"
#include "chart/layout/axes.h"
#include "chart/layout/axismapping.h"
#include "chart/layout/depthaxis.h"
#include "chart/layout/tickfamilies.h"
#include "chart/layout/ticklabels.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "pages/pages.h"
#include "thing.h"

// Builds the x and y axes of a chart as groups of drawable things, stores them in slots of the
// chart group, and then moves floating axes to their crossing value. For each axis a path is
// worked out from the body rectangle and turned into a line, the tick family for the axis kind
// adds ticks and labels to that line, and a title completes the group. The x and y entry points
// share one implementation that takes the dimension as 0 or 1. Moving relies on the finished
// groups, so it must follow creation, and it finds the parts by their fixed places in the group.
// The error text goes into a slot of its own.
static_assert(AW_hAlign >= 32, "the text-field alignment is a word of the second presence mask");

// The path and its point array are two separate allocations, so an owner who drops the path frees
// pts first and then the path. The points are not filled in here. npts must not be negative, as it
// is cast to size_t for the size.
Path* chNewPagePath(GFX* gfx, int npts) {
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    if (!p) return nullptr;
    p->npts = npts;
    p->nctl = 0;
    p->ctl = nullptr;
    p->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(npts)));
    if (!p->pts) {
        gfree(gfx, p);
        return nullptr;
    }
    return p;
}

void chProjectPoints(GFX* gfx, BgChart* chart, Point3D* pts, int n, Path* out) {
    // This Path3D only borrows pts, so the rotation on the next line overwrites the caller's
    // points.
    Path3D path{n, 0, pts, nullptr};
    if (!chart->rightAngles) bg_rotate_points(gfx, chart, &path);
    bg_project_points(gfx, chart, &path, out);
}

Path* chProjectedPath(GFX* gfx, BgChart* chart, Point3D* pts, int n) {
    Path* p = chNewPagePath(gfx, n);
    if (p) chProjectPoints(gfx, chart, pts, n, p);
    return p;
}

namespace {

// The axes of dimension 0 (x) or 1 (y); none when the document gave the dimension no array.
int axisCount(const BgChart* c, int d) {
    const int n = d == 0 ? c->nXAxes : c->nYAxes;
    const BgAxis* a = d == 0 ? c->xAxes : c->yAxes;
    // A negative count or a count without an array becomes 0, so loops over the axes and the index
    // check in axisOf need no tests of their own.
    return a && n > 0 ? n : 0;
}
BgAxis* axisOf(BgChart* c, int d, int index) {
    if (index < 0 || index >= axisCount(c, d)) return nullptr;
    return d == 0 ? &c->xAxes[index] : &c->yAxes[index];
}
int position(const BgAxis* a) {
    // The position is a three-bit field. The code here tells apart 1, the secondary side, and 2, a
    // floating axis. Everything but 1 is laid out on the primary side, so a floating axis starts
    // there until adjustAxis moves it.
    return static_cast<int>((a->flags >> AXIS_POSITION_SHIFT) & 7);
}
bool secondary(const BgAxis* a) {
    return position(a) == 1;
}
bool threeD(const BgChart* c) {
    return c->threeD != 0;
}

// The label bands of the later axes of the dimension on the axis's side, those without room
// beside the body skipped when asked.
int64_t laterBands(BgChart* c, int d, int index, bool vertical, bool skipNoRoom) {
    const BgAxis* a = axisOf(c, d, index);
    int64_t sum = 0;
    for (int j = index + 1; a && j < axisCount(c, d); ++j) {
        const BgAxis* b = axisOf(c, d, j);
        if (skipNoRoom && (b->flags & AXIS_NO_ROOM)) continue;
        if (secondary(b) == secondary(a)) sum += vertical ? b->LABEL_X_MARGIN : b->LABEL_Y_MARGIN;
    }
    return sum;
}

// The side is read from a but the bands are summed by index, so a must be the axis at that index.
Path* path2D(GFX* gfx, BgChart* c, BgAxis* a, int d, int index) {
    if (!a) return nullptr;
    const int32_t* b = c->bodyRect;
    const bool vertical = is_vert_axis(gfx, c, d);
    const int64_t sum = laterBands(c, d, index, vertical, true);
    Path* p = chNewPagePath(gfx, 2);
    if (!p) return nullptr;
    if (vertical) {
        // Bands push the line away from the body: with a right edge of 5000 and 700 of later
        // bands, a secondary axis stands at 5700. The sum is clamped only when it is narrowed to a
        // coordinate, so a huge margin ends at the int limit instead of wrapping.
        const int32_t x = grClamp32(secondary(a) ? b[2] + sum : b[0] - sum);
        p->pts[0] = GPoint{x, b[1]};
        p->pts[1] = GPoint{x, b[3]};
    } else {
        const int32_t y = grClamp32(secondary(a) ? b[1] - sum : b[3] + sum);
        p->pts[0] = GPoint{b[0], y};
        p->pts[1] = GPoint{b[2], y};
    }
    return p;
}

// Both edges start at the near end at depth 0 and finish at the far end at depth D; they differ in
// the middle point. The front edge runs along the axis first and then into the depth, the rear
// edge into the depth first and then along the back. adjustAxis depends on point 2 being the far
// end.
Path* path3D(GFX* gfx, BgChart* c, BgAxis* a, int d, int index, int frontEdge) {
    if (!a) return nullptr;
    const int32_t* b = c->bodyRect;
    const int32_t D = c->bodyDepth;
    const bool left = ch_left_view(gfx, c);
    Point3D q[3] = {};
    if (is_vert_axis(gfx, c, d)) {
        // Later axes stand further in, toward the body's centre.
        const int64_t sum = laterBands(c, d, index, true, true);
        // A left view swaps the sides, so a primary axis then stands at the right edge. The bands
        // move the line into the body here: two primary axes with 900 wide bands and a left edge
        // of 1000 put axis 0 at 1900 and axis 1 at 1000.
        const bool atX2 = secondary(a) != left;
        const int32_t x = grClamp32(atX2 ? b[2] - sum : b[0] + sum);
        q[0] = Point3D{x, b[3], 0, 0};
        q[1] = frontEdge ? Point3D{x, b[1], 0, 0} : Point3D{x, b[3], D, 0};
        q[2] = Point3D{x, b[1], D, 0};
    } else {
        // Across the page every later axis counts, with room or without.
        const int64_t sum = laterBands(c, d, index, false, false);
        // l and r are the start and end of the line, not always left and right: in a left view the
        // line runs from the right edge to the left one.
        const int32_t l = left ? b[2] : b[0], r = left ? b[0] : b[2];
        const int32_t y = grClamp32(secondary(a) ? b[1] - sum : b[3] + sum);
        q[0] = Point3D{l, y, 0, 0};
        q[1] = frontEdge ? Point3D{r, y, 0, 0} : Point3D{l, y, D, 0};
        q[2] = Point3D{r, y, D, 0};
    }
    return chProjectedPath(gfx, c, q, 3);
}

// Takes over the path: it belongs to the new thing on success and is freed here when the thing
// cannot be made. A null path gives null, so callers can pass a path builder's result straight in.
thing* edgeThing(GFX* gfx, BgAxis* a, Path* p, int type) {
    if (!p) return nullptr;
    thing* t = makePrim(gfx, type);
    if (!t) {
        gfree(gfx, p->pts);
        gfree(gfx, p);
        return nullptr;
    }
    t->flags |= CHARTPART;
    t->paths = p;
    t->npaths = 1;
    t->attr = a->lineAttr;
    // A 3-D edge is an open polyline of three points; the chart's default set carries the
    // background's fill, which would close it into a triangle painted over the data. An axis
    // edge is a line: it draws its stroke only.
    if (type == POLY) {
        t->attr.fillIndex = t->attr.fillStyle = 0;
        t->attr.mask0 |= A0_FILL_INDEX | A0_FILL_STYLE;
    }
    calcExtents(gfx, t);
    return t;
}

thing* backbone(GFX* gfx, BgChart* c, BgAxis* a, int d, int index) {
    if (!a) return nullptr;
    if (threeD(c)) return edgeThing(gfx, a, path3D(gfx, c, a, d, index, 1), POLY);
    return edgeThing(gfx, a, path2D(gfx, c, a, d, index), LINE);
}

thing* rear(GFX* gfx, BgChart* c, BgAxis* a, int d, int index) {
    if (!a || !threeD(c)) return nullptr;
    return edgeThing(gfx, a, path3D(gfx, c, a, d, index, 0), POLY);
}

// A group of the given children, flagged as a chart part, its extents computed.
thing* groupOf(GFX* gfx, std::initializer_list<thing*> children) {
    // Takes over the children even on failure, when they are disposed, so a caller must not use
    // them afterwards. Null children keep their places in items, which lets later code find a part
    // by its index whether or not the parts before it exist.
    thing* g = makePrim(gfx, GROUP);
    auto* d = tData<GroupData>(g);
    thing** items = d ? static_cast<thing**>(gloc(gfx, sizeof(thing*) * children.size())) : nullptr;
    if (!items) {
        if (g) disposeThing(gfx, g, 1);
        for (thing* t : children)
            if (t) disposeThing(gfx, t, 1);
        return nullptr;
    }
    int i = 0;
    for (thing* t : children) items[i++] = t;
    d->items = items;
    d->nitems = i;
    g->flags |= CHARTPART;
    calcExtents(gfx, g);
    return g;
}

GroupData* chartSlots(BgChart* c) {
    thing* g = c->thing;
    return tData<GroupData>(g);
}

// The thing in a slot of the chart group, or null.
thing* slotThing(GFX* gfx, BgChart* c, int kind, int index) {
    GroupData* d = chartSlots(c);
    const int s = ch_new_pos(gfx, c, kind, index);
    if (!d || !d->items || s < 0 || s >= d->nitems) return nullptr;
    return d->items[s];
}

// Puts a part into its slot; a chart group without the slot cannot hold it, and the part goes.
void store(GFX* gfx, BgChart* c, int kind, int index, thing* t) {
    // A null part leaves the slot as it is. Otherwise the part is taken over, and an earlier
    // occupant is disposed, so building an axis again replaces the old one.
    if (!t) return;
    GroupData* d = chartSlots(c);
    const int s = ch_new_pos(gfx, c, kind, index);
    if (!d || !d->items || s < 0 || s >= d->nitems) {
        disposeThing(gfx, t, 1);
        return;
    }
    if (d->items[s]) disposeThing(gfx, d->items[s], 1);
    d->items[s] = t;
}

BgTickFamily familyOf(GFX* gfx, BgChart* c, BgAxis* a, int d, bool vertical) {
    auto cat = [&]() -> BgTickFamily {
        // The pure-category family is for the x dimension only; a y axis gets the ordinary
        // category ticks even if the chart would qualify.
        if (d == 0 && is_pure_cat_axis(gfx, c) == 1) return vertical ? v_pure_cat_tiks : h_pure_cat_tiks;
        return vertical ? v_cat_tiks : h_cat_tiks;
    };
    switch (chAxisKind(a)) {
        case AXIS_VALUE:
        case AXIS_LOG_AS_VALUE:
            return vertical ? v_val_tiks : h_val_tiks;
        case AXIS_LOG:
            // A logarithm needs values above zero. With a limit of 0 or less no family is
            // returned, and createAxis then builds the line and title without ticks or labels.
            if (a->MIN_VALUE > 0 && a->MAX_VALUE > 0) return vertical ? v_log_tiks : h_log_tiks;
            return nullptr;
        case AXIS_HISTOGRAM:
            return vertical ? v_hst_tiks : h_hst_tiks;
        case AXIS_STRING:
            return vertical ? v_str_tiks : h_str_tiks;
        case AXIS_CENT_CATEGORY:
            if (d == 1) return cat();
            // Only the first series decides. An x axis of this kind gets category ticks under a
            // percentage bar, and string ticks for another type or when there are no series.
            if (c->nGroups > 0 && c->groups && chGroupType(&c->groups[0]) == BG_GROUP_PERCENTAGE_BAR)
                return cat();
            return vertical ? v_str_tiks : h_str_tiks;
        default:  // category and the value that names no kind
            return cat();
    }
}

// Returns 0 on every path, also when the axis is missing, hidden or could not be built, so the
// result does not tell whether a slot was filled.
int createAxis(GFX* gfx, BgChart* c, int d, int index) {
    BgAxis* a = axisOf(c, d, index);
    if (!a) return 0;
    thing* line = backbone(gfx, c, a, d, index);
    if (!line || line->paths[0].npts < 2) {
        if (line) disposeThing(gfx, line, 1);
        return 0;
    }
    // The end points are copied because the line is handed to groupOf before the title is placed,
    // and groupOf disposes it on failure. In 3-D, points 0 and 1 are the projected front edge,
    // without the depth leg.
    const GPoint p0 = line->paths[0].pts[0], p1 = line->paths[0].pts[1];
    const bool vertical = is_vert_axis(gfx, c, d);
    // The extent along the axis counts both end points, so a line from 1000 to 5000 is 4001 wide.
    // Across the axis the size is the label band.
    const int width =
        vertical ? a->LABEL_X_MARGIN : grClamp32(std::llabs(static_cast<int64_t>(p1.x) - p0.x) + 1);
    const int height =
        vertical ? grClamp32(std::llabs(static_cast<int64_t>(p1.y) - p0.y) + 1) : a->LABEL_Y_MARGIN;
    thing* ticks = nullptr;
    thing* labels = nullptr;
    // The family runs before the hidden test because it also sets tick figures on the axis, such
    // as nMajor and majorSpacing. For a hidden axis just the things it made are thrown away.
    if (BgTickFamily family = familyOf(gfx, c, a, d, vertical)) family(gfx, c, a, 0, line, &ticks, &labels);
    if (ch_axis_is_hidden(gfx, c, a, d)) {
        for (thing* t : {line, ticks, labels})
            if (t) disposeThing(gfx, t, 1);
        return 0;
    }
    // The nesting is fixed: the axis group holds the line group, tick labels and title at 0, 1 and
    // 2, and the line group holds the line and ticks at 0 and 1. adjustAxis looks parts up by
    // these numbers, so a change here must be made there too.
    thing* lineGroup = groupOf(gfx, {line, ticks});
    thing* title = createAxisLabel(gfx, std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                                   std::max(p0.y, p1.y), width, height, a, vertical ? 1 : 0);
    if (title) title->flags |= CHAXISLABEL;
    // The selection queries and part picking find the tick labels by the same role as the title.
    if (labels) labels->flags |= CHAXISLABEL;
    thing* axisGroup = groupOf(gfx, {lineGroup, labels, title});
    if (!axisGroup) return 0;
    axisGroup->flags |= CHAXIS;
    const int fg = d == 0 ? CHPOS_FG_X_AXIS : CHPOS_FG_Y_AXIS,
              bg = d == 0 ? CHPOS_BG_X_AXIS : CHPOS_BG_Y_AXIS;
    // A 3-D axis fills both slots, the axis group in front and its rear edge behind, so
    // AXIS_BEHIND_DATA matters only in 2-D.
    if (threeD(c)) {
        store(gfx, c, fg, index, axisGroup);
        store(gfx, c, bg, index, rear(gfx, c, a, d, index));
    } else {
        store(gfx, c, (a->flags & AXIS_BEHIND_DATA) ? bg : fg, index, axisGroup);
    }
    return 0;
}

thing* firstChild(thing* g) {
    auto* d = tData<GroupData>(g);
    return d && d->items && d->nitems > 0 ? d->items[0] : nullptr;
}
thing* childAt(thing* g, int i) {
    auto* d = tData<GroupData>(g);
    return d && d->items && d->nitems > i ? d->items[i] : nullptr;
}

void shift(GFX* gfx, thing* t, int64_t dx, int64_t dy) {
    if (t) shiftThing(gfx, t, grClamp32(dx), grClamp32(dy));
}

void adjustAxis(GFX* gfx, BgChart* c, int d, int index) {
    BgAxis* a = axisOf(c, d, index);
    if (!a || position(a) != 2 || ch_axis_is_hidden(gfx, c, a, d)) return;
    const int fg = d == 0 ? CHPOS_FG_X_AXIS : CHPOS_FG_Y_AXIS,
              bg = d == 0 ? CHPOS_BG_X_AXIS : CHPOS_BG_Y_AXIS;
    // Must choose the same slot as createAxis did, or the axis is not found and stays where it was
    // built.
    thing* axisGroup = slotThing(gfx, c, !threeD(c) && (a->flags & AXIS_BEHIND_DATA) ? bg : fg, index);
    thing* lineGroup = firstChild(axisGroup);
    thing* line = firstChild(lineGroup);
    if (!line) return;
    // The crossing value on the first axis of the other dimension, on its boundary.
    const int crossing = ch_get_coord(gfx, c, d == 0 ? 1 : 0, 0, 1, a->VALUE);
    const bool vertical = is_vert_axis(gfx, c, d);
    int64_t dx = 0, dy = 0;
    if (!threeD(c)) {
        if (vertical)
            dx = static_cast<int64_t>(crossing) - line->box.x0;
        else
            dy = static_cast<int64_t>(crossing) - line->box.y0;
    } else {
        if (line->npaths < 1 || !line->paths || line->paths[0].npts < 3 || !line->paths[0].pts) return;
        const int32_t* b = c->bodyRect;
        // The crossing is placed at the same far end and depth as point 2 of the line, then
        // projected, so the difference between the two is a shift on the page. Comparing
        // unprojected positions would miss the effect of the view angles.
        Point3D q = vertical ? Point3D{crossing, b[1], c->bodyDepth, 0}
                             : Point3D{ch_left_view(gfx, c) ? b[0] : b[2], crossing, c->bodyDepth, 0};
        GPoint out{0, 0};
        Path page{1, 0, &out, nullptr};
        chProjectPoints(gfx, c, &q, 1, &page);
        const GPoint far = line->paths[0].pts[2];
        dx = static_cast<int64_t>(out.x) - far.x;
        dy = static_cast<int64_t>(out.y) - far.y;
    }
    const bool tightLabel = a->flags & AXIS_TIGHT_LABEL, tightTiks = a->flags & AXIS_TIGHT_TIKS;
    // When both the labels and the title follow, the whole group moves at once. Otherwise the line
    // and its ticks always move, and the labels and title only under their own flag; the group's
    // extents must then be computed again because its parts moved apart.
    if (tightLabel && tightTiks) {
        shift(gfx, axisGroup, dx, dy);
    } else {
        shift(gfx, lineGroup, dx, dy);
        if (tightTiks) shift(gfx, childAt(axisGroup, 1), dx, dy);
        if (tightLabel) shift(gfx, childAt(axisGroup, 2), dx, dy);
        calcExtents(gfx, axisGroup);
    }
    // The rear edge is a separate thing in the background slot and needs the same shift to stay
    // joined to the front.
    if (threeD(c)) shift(gfx, slotThing(gfx, c, bg, index), dx, dy);
}

}  // namespace

int createChartAxes(GFX* gfx, BgChart* chart) {
    if (!gfx || !chart) return 0;
    for (int i = 0; i < axisCount(chart, 0); ++i)
        if (int r = create_x_axis(gfx, chart, i)) return r;
    for (int i = 0; i < axisCount(chart, 1); ++i)
        if (int r = create_y_axis(gfx, chart, i)) return r;
    // The moves come after all x and y axes are built, since each one works on the things already
    // in the slots.
    for (int i = 0; i < axisCount(chart, 0); ++i) adjust_x_axis_pos(gfx, chart, i);
    for (int i = 0; i < axisCount(chart, 1); ++i) adjust_y_axis_pos(gfx, chart, i);
    if (chart->threeD && chart->nZAxes > 0 && chart->zAxes) return create_z_axis(gfx, chart, 0);
    return 0;
}

int create_x_axis(GFX* gfx, BgChart* chart, int index) {
    return gfx && chart ? createAxis(gfx, chart, 0, index) : 0;
}
int create_y_axis(GFX* gfx, BgChart* chart, int index) {
    return gfx && chart ? createAxis(gfx, chart, 1, index) : 0;
}
void adjust_x_axis_pos(GFX* gfx, BgChart* chart, int index) {
    if (gfx && chart) adjustAxis(gfx, chart, 0, index);
}
void adjust_y_axis_pos(GFX* gfx, BgChart* chart, int index) {
    if (gfx && chart) adjustAxis(gfx, chart, 1, index);
}
thing* create_x_axis_backbone(GFX* gfx, BgChart* chart, BgAxis* axis, int index) {
    return gfx && chart ? backbone(gfx, chart, axis, 0, index) : nullptr;
}
thing* create_y_axis_backbone(GFX* gfx, BgChart* chart, BgAxis* axis, int index) {
    return gfx && chart ? backbone(gfx, chart, axis, 1, index) : nullptr;
}
thing* create_x_axis_rear(GFX* gfx, BgChart* chart, BgAxis* axis, int index) {
    return gfx && chart ? rear(gfx, chart, axis, 0, index) : nullptr;
}
thing* create_y_axis_rear(GFX* gfx, BgChart* chart, BgAxis* axis, int index) {
    return gfx && chart ? rear(gfx, chart, axis, 1, index) : nullptr;
}
Path* create_2D_x_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index) {
    return gfx && chart ? path2D(gfx, chart, axis, 0, index) : nullptr;
}
Path* create_2D_y_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index) {
    return gfx && chart ? path2D(gfx, chart, axis, 1, index) : nullptr;
}
Path* create_3D_x_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index, int frontEdge) {
    return gfx && chart ? path3D(gfx, chart, axis, 0, index, frontEdge) : nullptr;
}
Path* create_3D_y_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index, int frontEdge) {
    return gfx && chart ? path3D(gfx, chart, axis, 1, index, frontEdge) : nullptr;
}

void addErrStringToChart(GFX* gfx, BgChart* chart, const char* text) {
    if (!gfx || !chart || !text || !chart->thing) return;
    Attr a = gfx->newAttr;
    a.hAlign = 1;  // centred lines
    // mask1 holds the attribute words from 32 on, hence the subtraction; the assertion at the top
    // keeps the shift count from going negative.
    a.mask1 |= 1u << (AW_hAlign - 32);
    // The galley holds its own copy; the text stays the caller's to free.
    thing* t = tCreateTextGalley(gfx, text, &a);
    if (!t) return;
    const int32_t* f = chart->frameRect;
    // The corners are added as doubles so that two large coordinates cannot overflow an int, and
    // the difference of the two centres is taken in 64 bits for the same reason. shift clamps it
    // at the end.
    const int64_t dx = static_cast<int64_t>(grTrunc32((static_cast<double>(f[0]) + f[2]) / 2.0)) -
                       grTrunc32((static_cast<double>(t->box.x0) + t->box.x1) / 2.0);
    const int64_t dy = static_cast<int64_t>(grTrunc32((static_cast<double>(f[1]) + f[3]) / 2.0)) -
                       grTrunc32((static_cast<double>(t->box.y0) + t->box.y1) / 2.0);
    shift(gfx, t, dx, dy);
    t->flags |= CHARTPART;
    // store takes over the galley, replaces an earlier error text, and disposes the new one if the
    // chart group has no such slot.
    store(gfx, chart, CHPOS_ERROR, 0, t);
}
