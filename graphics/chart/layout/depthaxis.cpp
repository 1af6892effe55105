// The depth axis: ticks, labels and title along the depth edge of the attached axis's line,
// and the count of depth rows the 3-D series share.
#include "chart/layout/depthaxis.h"

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chart/layout/axes.h"
#include "chart/layout/ticklabels.h"
#include "chart/layout/ticklayout.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "thing.h"

namespace {

// The tick type is a two-bit field in the axis flags; zero means no major ticks, and any other
// value counts as having them.
bool majorTicks(const BgAxis* a) {
    return ((a->flags >> AXIS_MAJOR_TIK_TYPE_SHIFT) & 3) != 0;
}
bool minorTicks(const BgAxis* a) {
    return ((a->flags >> AXIS_MINOR_TIK_TYPE_SHIFT) & 3) != 0;
}
// Bounds every count used as a loop limit: a negative count becomes 0, so the loop does not run,
// and a huge one stops at BG_MAX_TICKS.
int capped(int64_t n) {
    return static_cast<int>(std::clamp<int64_t>(n, 0, BG_MAX_TICKS));
}

// The depth edge: front end (x0, y0) lower on the page, back end (x1, y1), and the rule that
// puts a point on it by its page y, in 64 bits (edges far from the origin overflow an int).
struct Edge {
    GFX* gfx;
    BgChart* chart;
    BgAxis* axis;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // dx and dy are signed spans with 1 added, and c0 is the x the slanted line would have at page
    // y 0. dy comes out 0 when the back end is exactly one unit above the front, so whatever
    // divides by it or steps along the edge tests it first.
    int64_t dx = 0, dy = 0, c0 = 0;
    // Two (x, y) offset pairs, one for each end of a tick. tick() subtracts them from the point on
    // the edge.
    int major[4] = {}, minor[4] = {};
    thing* ticks = nullptr;
    thing* labels = nullptr;

    // Vertical extent only; the sideways slant does not count towards tick spacing.
    int length() const { return grClamp32(std::llabs(static_cast<int64_t>(y1) - y0)); }
    // For an edge from (3000, 1400) to (3300, 1000), dx is 301, dy is -399 and c0 is 3000 + 1056 =
    // 4056. At y 1200 the quotient is -905, giving x 3151, about the middle of the edge. Division
    // truncates, so a point may lie a unit or two off the exact line.
    int xAt(int64_t y) const { return dy ? grClamp32(y * dx / dy + c0) : x0; }
    void tick(int x, int y, const int* o) {
        createTik(gfx, axis, ticks, grClamp32(static_cast<int64_t>(x) - o[0]),
                  grClamp32(static_cast<int64_t>(y) - o[1]), grClamp32(static_cast<int64_t>(x) - o[2]),
                  grClamp32(static_cast<int64_t>(y) - o[3]));
    }
    void majorAt(int y) { tick(xAt(y), y, major); }
    void minorAt(int y) { tick(xAt(y), y, minor); }
    void label(int y, int index) { createVertTikLabel(gfx, chart, labels, axis, xAt(y), y, index, 1, 1); }
    void value(int x, int y, double v) { createMajVertTikLabel(gfx, chart, axis, labels, x, y, v); }
    // Row families create the label group only when this holds; otherwise labels stays null and
    // their loops place no text.
    bool hasGivenLabels() const { return axis->nLabels > 0 && axis->TIK_LABELS; }
    void makeLabels() {
        labels = makePrim(gfx, GROUP);
        if (!labels) return;
        labels->flags |= CHARTPART;
        labels->attr = axis->tikLabelAttr;
    }
};

// Must succeed before any other use of the Edge. A false return leaves both results null, so the
// caller can simply return.
bool begin(Edge& e, Path* edge, thing** outTicks, thing** outLabels) {
    *outTicks = *outLabels = nullptr;
    if (!edge || edge->npts < 2 || !edge->pts) return false;
    GPoint f = edge->pts[0], b = edge->pts[1];
    // Page y grows downwards, so the end with the larger y is the front. The caller may pass the
    // two points in either order.
    if (b.y > f.y) std::swap(f, b);
    e.x0 = f.x;
    e.y0 = f.y;
    e.x1 = b.x;
    e.y1 = b.y;
    e.dx = static_cast<int64_t>(e.x1) - e.x0 + 1;
    e.dy = static_cast<int64_t>(e.y1) - e.y0 + 1;
    e.c0 = e.dy ? e.x0 - e.y0 * e.dx / e.dy : 0;
    get_v_tik_size(e.gfx, e.chart, e.axis, grClamp32(e.dy), grClamp32(e.dx), e.major, e.minor);
    e.ticks = makePrim(e.gfx, GROUP);
    if (e.ticks) {
        e.ticks->flags |= CHARTPART;
        e.ticks->attr = (e.axis->flags & AXIS_USE_TIK_ATTRIBUTES) ? e.axis->tikAttr : e.axis->lineAttr;
    }
    return true;
}

void finish(Edge& e, thing** outTicks, thing** outLabels) {
    *outTicks = tCleanupGroup(e.gfx, e.ticks);
    *outLabels = tCleanupGroup(e.gfx, e.labels);
}

// Writes the computed layout back into the axis. The minor spacing is half a row, which puts the
// minor tick, and the label beside it, in the row's middle.
void rowFields(BgAxis* a, int n, double spacing) {
    a->nMajor = n;
    a->majorSpacing = spacing;
    a->nMinor = spacing != 0 ? 2 : 0;
    a->minorSpacing = spacing != 0 ? spacing / 2.0 : 0.0;
    a->majorStep = 0.0;
}

// Rows as intervals labelled in their middles; the boundary ticks are drawn even for rows that
// are skipped.
void rowTicks(GFX* gfx, BgChart* c, BgAxis* a, Path* edge, thing** outTicks, thing** outLabels, int rows) {
    Edge e{gfx, c, a};
    if (!begin(e, edge, outTicks, outLabels)) return;
    const int n = capped(rows);
    // This is an integer division, converted afterwards: 400 units over 3 rows gives 133, with
    // boundaries at 0, 133 and 266. max() keeps zero rows from dividing by zero.
    rowFields(a, n, static_cast<double>(e.length() / std::max(n, 1)));
    if (e.hasGivenLabels()) e.makeLabels();
    for (int i = 0; e.dy != 0 && i < n; ++i) {
        const int y = grTrunc32(e.y0 - i * a->majorSpacing);
        if (majorTicks(a)) e.majorAt(y);
        // The label hangs on the minor tick, so a skipped row, or an axis without minor ticks,
        // gets neither.
        if (ch_skip_tik(gfx, a, i) || !minorTicks(a)) continue;
        const int mid = grTrunc32(y - a->minorSpacing);
        if (mid <= e.y1) continue;
        e.minorAt(mid);
        if (e.labels && i < a->nLabels) e.label(mid, i);
    }
    // Closes the last row at the exact back end, which the truncated spacing may not reach: 400
    // rather than 399 in the three-row case.
    if (majorTicks(a)) e.tick(e.x1, e.y1, e.major);
    finish(e, outTicks, outLabels);
}

}  // namespace

// Shares its signature with grp_is_stacked so that z_cat_group_count can pass either one as the
// membership test; that is why two parameters go unnamed.
int str_is_stacked(GFX*, BgChart*, BgGroup* group, int xAxis, int stackId) {
    if (!group) return 0;
    const int t = chGroupType(group);
    return (t == BG_GROUP_STACKED_STRATA || t == BG_GROUP_PERCENTAGE_STRATA || t == BG_GROUP_PIE) &&
                   group->STACK_ID == stackId && group->X_AXIS == xAxis
               ? 1
               : 0;
}

int z_cat_group_count(GFX* gfx, BgChart* chart) {
    if (!chart || chart->nGroups <= 0 || !chart->groups) return 0;
    const int n = chart->nGroups;
    BgGroup* g = chart->groups;
    // The pass mark is borrowed as a "already counted" flag. Its earlier state is kept here and
    // put back before returning, so there must be no return in between.
    std::vector<uint32_t> saved(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        saved[static_cast<size_t>(i)] = g[i].flags & GROUP_PASS_MARK;
        g[i].flags &= ~GROUP_PASS_MARK;
    }
    int64_t count = 0, members = 0;
    // Marks every series of the same stack as series i and counts the stack once. Members need not
    // be adjacent, because the whole array is searched.
    auto stack = [&](int i, int (*member)(GFX*, BgChart*, BgGroup*, int, int)) {
        const int xAxis = g[i].X_AXIS, stackId = g[i].STACK_ID;
        for (int j = 0; j < n; ++j)
            if (member(gfx, chart, &g[j], xAxis, stackId)) {
                g[j].flags |= GROUP_PASS_MARK;
                ++members;
            }
        ++count;
    };
    for (int i = 0; i < n; ++i) {
        if (g[i].flags & GROUP_PASS_MARK) continue;
        const int t = chGroupType(&g[i]);
        if (t == BG_GROUP_STACKED_BAR || t == BG_GROUP_PERCENTAGE_BAR) stack(i, grp_is_stacked);
        if (t == BG_GROUP_STACKED_STRATA || t == BG_GROUP_PERCENTAGE_STRATA || t == BG_GROUP_PIE)
            stack(i, str_is_stacked);
    }
    for (int i = 0; i < n; ++i) g[i].flags = (g[i].flags & ~GROUP_PASS_MARK) | saved[static_cast<size_t>(i)];
    // Each stack replaces its members by one row. Three bars of one stack and a line give 4 + 1 -
    // 3 = 2.
    return static_cast<int>(std::clamp<int64_t>(n + count - members, 0, INT32_MAX));
}

void z_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, thing** outTicks, thing** outLabels) {
    rowTicks(gfx, chart, axis, edge, outTicks, outLabels, z_cat_group_count(gfx, chart));
}

void z_hst_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, thing** outTicks, thing** outLabels) {
    rowTicks(gfx, chart, axis, edge, outTicks, outLabels, catAxisNGroups(gfx, chart));
}

void z_val_tiks(GFX* gfx, BgChart* chart, BgAxis* a, Path* edge, thing** outTicks, thing** outLabels) {
    Edge e{gfx, chart, a};
    if (!begin(e, edge, outTicks, outLabels)) return;
    // Returns the value at the first major tick. The count, offset, spacing and step are read from
    // the axis after this call, so it has to come first.
    const double base = extractAxisTikInfo(gfx, chart, a, e.length() + 1.0);
    e.makeLabels();
    // nMajor counts intervals, not ticks: the loop draws the lower end of each, and the tick
    // closing the last one follows the loop.
    const int nMajor = capped(a->nMajor), nMinor = chMinorPerMajor(nMajor, capped(a->nMinor));
    for (int i = 0; e.dy != 0 && i < nMajor; ++i) {
        const int y = grTrunc32((e.y0 - a->firstTickOffset) - i * a->majorSpacing);
        for (int j = 0; minorTicks(a) && j < nMinor; ++j) {
            const int64_t yy = static_cast<int64_t>(y) - grTrunc32(j * a->minorSpacing);
            // Minor ticks climb towards the back end, so once one passes it the rest of this
            // interval would too.
            if (yy < e.y1) break;
            e.minorAt(grClamp32(yy));
        }
        const double v = i * a->majorStep + base;
        if (majorTicks(a) && v <= a->MAX_VALUE) {
            e.majorAt(y);
            e.value(e.xAt(y), y, v);
        }
    }
    // The closing tick goes at the exact back end instead of a rounded position. It is dropped if
    // its value would exceed the axis maximum.
    const double v = nMajor * a->majorStep + base;
    if (e.dy != 0 && majorTicks(a) && v <= a->MAX_VALUE) {
        e.minorAt(e.y1);
        e.majorAt(e.y1);
        e.value(e.xAt(e.y1), e.y1, v);
    }
    finish(e, outTicks, outLabels);
}

void z_log_tiks(GFX* gfx, BgChart* chart, BgAxis* a, Path* edge, thing** outTicks, thing** outLabels) {
    *outTicks = *outLabels = nullptr;
    // Logarithms need positive ends. Writing the test as !(x > 0) also turns away NaN, for which x
    // <= 0 would be false. The results are already null here because begin() has not run yet.
    if (!(a->MIN_VALUE > 0) || !(a->MAX_VALUE > 0) || !std::isfinite(a->MIN_VALUE) ||
        !std::isfinite(a->MAX_VALUE))
        return;
    // Whole decades for the drawing; the user's fixed ends stay fixed.
    const double p = std::pow(10.0, std::floor(std::log10(a->MIN_VALUE)));
    if (p != a->MIN_VALUE) a->MIN_VALUE = p;
    const double q = std::pow(10.0, std::floor(std::log10(a->MAX_VALUE)));
    // A maximum on a decade stays put, any other moves up to the next: 1000 stays 1000, while 300
    // has q = 100 and becomes 1000.
    if (q != a->MAX_VALUE) a->MAX_VALUE = 10 * q;
    Edge e{gfx, chart, a};
    if (!begin(e, edge, outTicks, outLabels)) return;
    int count = 1;
    double spacing = 0;
    extractLogAxisTikInfo(gfx, chart, a, e.length() + 1.0, &count, &spacing);
    a->nMajor = count;
    a->majorSpacing = spacing;
    // On a log axis the step is a ratio: each major tick is ten times the one before.
    a->majorStep = 10.0;
    a->nMinor = 10;
    a->minorSpacing = 0.0;
    e.makeLabels();
    const int nMajor = capped(a->nMajor);
    const double bottom = a->MIN_VALUE;
    const int64_t span = static_cast<int64_t>(e.y0) - e.y1;
    bool shortOfMax = false;
    for (int i = 0; e.dy != 0 && i < nMajor; ++i) {
        for (int k = 1; k <= 9; ++k) {
            // Each stands one unit down from its place in the decade.
            const int y = grTrunc32(e.y0 - (i + std::log10(static_cast<double>(k))) * spacing + 1.0);
            const int64_t along = static_cast<int64_t>(e.y0) - y;
            // With y0 1400 and spacing 100, k = 1 in the first decade gives y 1401, below the
            // front end, so it is skipped; k = 2 gives 1370, 30 units up.
            if (along < 0) continue;
            if (along > span) break;
            e.minorAt(y);
        }
        // Stops once the next decade reaches the maximum. From 1 to 1000, the tops 10 and 100 fall
        // short and 1000 ends the loop at i = 2.
        shortOfMax = std::pow(10.0, i + 1) * bottom < a->MAX_VALUE;
        if (!shortOfMax) break;
    }
    if (e.dy != 0 && shortOfMax) e.tick(e.x1, e.y1, e.minor);
    // Both ends are drawn from their exact coordinates, outside the loop, so they appear even when
    // dy is 0. The loop below adds only the decades between them.
    e.tick(e.x0, e.y0, e.major);
    e.value(e.x0, e.y0, a->MIN_VALUE);
    for (int i = 1; e.dy != 0 && i < nMajor; ++i) {
        const int y = grTrunc32(e.y0 - i * spacing);
        e.majorAt(y);
        e.value(e.xAt(y), y, std::pow(a->majorStep, i) * bottom);
    }
    e.tick(e.x1, e.y1, e.major);
    e.value(e.x1, e.y1, a->MAX_VALUE);
    finish(e, outTicks, outLabels);
}

void z_str_tiks(GFX* gfx, BgChart* chart, BgAxis* a, Path* edge, thing** outTicks, thing** outLabels) {
    Edge e{gfx, chart, a};
    if (!begin(e, edge, outTicks, outLabels)) return;
    const double length = e.length() + 1.0;
    const int n = capped(z_cat_group_count(gfx, chart));
    // Here rows stand on the boundaries, so n rows make n - 1 bands. Three rows over 401 units
    // give 200.5; a single row takes the whole length and avoids dividing by zero.
    rowFields(a, n, n <= 1 ? length : length / (n - 1));
    if (e.hasGivenLabels()) e.makeLabels();
    e.tick(e.x0, e.y0, e.major);
    for (int i = 1; e.dy != 0 && i < n; ++i) {
        const int y = grTrunc32(e.y0 - i * a->majorSpacing);
        // The range test drops the tick of the last row: with y0 1400 and spacing 200.5, i = 2
        // gives y 999, just past a back end at 1000.
        if (majorTicks(a) && y >= e.y1 && y <= e.y0) e.majorAt(y);
        // Band k lies between rows k and k + 1, and both its skip test and its label use that
        // index.
        const int k = i - 1;
        if (ch_skip_tik(gfx, a, k) || !minorTicks(a)) continue;
        const int mid = grTrunc32(e.y0 - i * a->majorSpacing + a->minorSpacing);
        if (mid < e.y1 || mid > e.y0) continue;
        e.minorAt(mid);
        if (e.labels && k < a->nLabels) e.label(mid, k);
    }
    finish(e, outTicks, outLabels);
}

thing* create_z_axis_backbone(GFX* gfx, BgChart* chart, BgAxis* axis, Path* path) {
    if (!gfx || !chart || !axis || !path || !chart->threeD) return nullptr;
    thing* t = makePrim(gfx, POLY);
    if (!t) return nullptr;
    t->flags |= CHARTPART;
    // The path is attached without a copy, so it belongs to the returned thing. On a null return
    // it remains the caller's.
    t->paths = path;
    t->npaths = 1;
    t->attr = axis->lineAttr;
    calcExtents(gfx, t);
    return t;
}

namespace {

thing* firstChildOf(thing* g) {
    auto* d = tData<GroupData>(g);
    return d && d->items && d->nitems > 0 ? d->items[0] : nullptr;
}

// Groups the first n of a, b and c. Null entries keep their places, since position tells what a
// child is. On failure all three children are disposed as well, so the caller must not touch them
// again.
thing* groupOf(GFX* gfx, thing* a, thing* b, thing* c, int n) {
    thing* g = makePrim(gfx, GROUP);
    auto* d = tData<GroupData>(g);
    auto* items = d ? static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(n))) : nullptr;
    if (!items) {
        if (g) disposeThing(gfx, g, 1);
        for (thing* t : {a, b, c})
            if (t) disposeThing(gfx, t, 1);
        return nullptr;
    }
    thing* all[3] = {a, b, c};
    for (int i = 0; i < n; ++i) items[i] = all[i];
    d->items = items;
    d->nitems = n;
    g->flags |= CHARTPART;
    return g;
}

}  // namespace

int create_z_axis(GFX* gfx, BgChart* chart, int index) {
    if (!gfx || !chart || !chart->zAxes || index < 0 || index >= chart->nZAxes) return 0;
    // The attached axis and the first axis of the other dimension come from the document: without
    // either there is no depth axis.
    BgAxis* x0 = chart->xAxes && chart->nXAxes > 0 ? &chart->xAxes[0] : nullptr;
    BgAxis* y0 = chart->yAxes && chart->nYAxes > 0 ? &chart->yAxes[0] : nullptr;
    if (!x0 || !y0) return 0;
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    // Asks about the first axis of the other dimension; the depth axis's own visibility is checked
    // after its ticks are built.
    if (horizontal ? ch_axis_is_hidden(gfx, chart, x0, 0) : ch_axis_is_hidden(gfx, chart, y0, 1)) return 0;
    GroupData* slots = tData<GroupData>(chart->thing);
    const int s = ch_new_pos(gfx, chart, horizontal ? CHPOS_FG_Y_AXIS : CHPOS_FG_X_AXIS, 0);
    if (!slots || !slots->items || s < 0 || s >= slots->nitems) return 0;
    thing* lineGroup = firstChildOf(slots->items[s]);
    thing* line = lineGroup && lineGroup->type == GROUP ? firstChildOf(lineGroup) : nullptr;
    // The attached axis's line runs along its front edge from point 0 to point 1, then along the
    // depth edge to point 2, hence the need for three points.
    if (!line || line->npaths < 1 || !line->paths || line->paths[0].npts < 3 || !line->paths[0].pts) return 0;
    // Copies on the stack: the edge is valid only during this call, and nothing built from it may
    // keep a pointer to it.
    GPoint ends[2] = {line->paths[0].pts[1], line->paths[0].pts[2]};
    Path edge{2, 0, ends, nullptr};
    BgAxis* a = &chart->zAxes[index];
    const int width = a->LABEL_X_MARGIN;
    const int height = grClamp32(std::llabs(static_cast<int64_t>(ends[1].y) - ends[0].y) + 1);
    thing* ticks = nullptr;
    thing* labels = nullptr;
    switch (chAxisKind(a)) {
        case AXIS_VALUE:
        case AXIS_LOG_AS_VALUE:
            z_val_tiks(gfx, chart, a, &edge, &ticks, &labels);
            break;
        case AXIS_LOG:
            // With a nonpositive end both results stay null, and the axis can still be built from
            // its title alone.
            if (a->MIN_VALUE > 0 && a->MAX_VALUE > 0) z_log_tiks(gfx, chart, a, &edge, &ticks, &labels);
            break;
        case AXIS_HISTOGRAM:
            z_hst_tiks(gfx, chart, a, &edge, &ticks, &labels);
            break;
        case AXIS_STRING:
            z_str_tiks(gfx, chart, a, &edge, &ticks, &labels);
            break;
        default:  // category, strata-or-category and the value that names no kind
            z_cat_tiks(gfx, chart, a, &edge, &ticks, &labels);
            break;
    }
    // Tested after the tick family has run, so a hidden axis still has its row count and spacing
    // updated; the things built for it are disposed here.
    if (ch_axis_is_hidden(gfx, chart, a, 2)) {
        if (ticks) disposeThing(gfx, ticks, 1);
        if (labels) disposeThing(gfx, labels, 1);
        return 0;
    }
    thing* depthLine = nullptr;
    if (ticks) {
        // The first place, where an axis's line would stand, is left null because the attached
        // axis already drew the depth edge; the ticks go second.
        depthLine = groupOf(gfx, nullptr, ticks, nullptr, 2);
        if (depthLine) {
            depthLine->attr = a->lineAttr;
            calcExtents(gfx, depthLine);
        }
    }
    thing* title =
        createAxisLabel(gfx, std::min(ends[0].x, ends[1].x), std::min(ends[0].y, ends[1].y),
                        std::max(ends[0].x, ends[1].x), std::max(ends[0].y, ends[1].y), width, height, a, 0);
    if (!depthLine && !labels && !title) return 0;
    if (title) title->flags |= CHAXISLABEL;
    if (labels) labels->flags |= CHAXISLABEL;
    // The order is fixed: line group, labels, title. Any of them may be null, but not all three.
    thing* axisGroup = groupOf(gfx, depthLine, labels, title, 3);
    if (!axisGroup) return 0;
    calcExtents(gfx, axisGroup);
    axisGroup->flags |= CHAXIS;
    const int zs = ch_new_pos(gfx, chart, CHPOS_FG_Z_AXIS, index);
    // The group has no owner until it is put in a slot, so it is disposed here when there is no
    // slot to take it.
    if (!chart->threeD || zs < 0 || zs >= slots->nitems) {
        disposeThing(gfx, axisGroup, 1);
        return 0;
    }
    // Building the axis again replaces the earlier group, which must be disposed before its
    // pointer is overwritten.
    if (slots->items[zs]) disposeThing(gfx, slots->items[zs], 1);
    slots->items[zs] = axisGroup;
    return 0;
}
