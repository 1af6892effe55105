// The slots of a rendered chart group, for a build of the chart as it is (new) and for the
// drawing of the last build (old), and finding the things that render a chart.
#include <stdint.h>

#include <algorithm>

#include "core/chartrecord.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"

namespace {

int groupType(const BgGroup& g) {
    return static_cast<int>((g.flags >> GROUP_TYPE_SHIFT) & 0x1f);
}

bool isStackedBar(int type) {
    return type == BG_GROUP_STACKED_BAR || type == BG_GROUP_PERCENTAGE_BAR;
}

// The relative position of Part "stacked 3-D", over the current groups or the saved ones. Each
// view reads a group's mark, type, x axis and stack id by index.
struct NewGroups {
    BgChart* c;
    int count() const { return c->groups ? c->nGroups : 0; }
    // Returns a reference so that relativePos can set and clear its mark in the list itself
    // through a const view.
    uint32_t& flags(int i) const { return c->groups[i].flags; }
    int type(int i) const { return groupType(c->groups[i]); }
    int xAxis(int i) const { return c->groups[i].X_AXIS; }
    int stackId(int i) const { return c->groups[i].STACK_ID; }
};

struct OldGroups {
    BgChart* c;
    int count() const { return c->oldGroups ? c->nOldGroups : 0; }
    uint32_t& flags(int i) const { return c->oldGroups[i].flags; }
    int type(int i) const { return c->oldGroups[i].type; }
    int xAxis(int i) const { return c->oldGroups[i].xAxis; }
    int stackId(int i) const { return c->oldGroups[i].stackId; }
};

// Counts the places ahead of group g when groups run from last to first but the bars of one stack
// stay together, at the place of the stack's last member. With three stacked bar groups on one x
// axis and stack ids 1, 2, 1, the results are 1, 2, 0: groups 2 and 0 take places 0 and 1, and
// group 1 follows.
template <class Groups>
int relativePos(GFX* gfx, const Groups& gs, int g) {
    const int n = gs.count();
    // A group outside the list has no stack to keep together: the reverse order.
    if (g < 0 || g >= n) return n - 1 - g;
    auto* saved = static_cast<uint32_t*>(gloc(gfx, sizeof(uint32_t) * static_cast<size_t>(n)));
    if (!saved) return n - 1 - g;
    // The mark bit is borrowed from the groups' own flags, so its present value is kept aside and
    // then cleared; otherwise a group could look counted before the walk begins.
    for (int i = 0; i < n; ++i) {
        saved[i] = gs.flags(i) & GROUP_PASS_MARK;
        gs.flags(i) &= ~GROUP_PASS_MARK;
    }
    auto member = [&](int k, int x, int s) {
        return isStackedBar(gs.type(k)) && gs.xAxis(k) == x && gs.stackId(k) == s;
    };
    const int xg = gs.xAxis(g), sg = gs.stackId(g);
    int count = 0;
    for (int j = n - 1; j > g; --j) {
        if (gs.flags(j) & GROUP_PASS_MARK) continue;
        if (!ch_is_stacked(gfx, gs.type(j))) {
            gs.flags(j) |= GROUP_PASS_MARK;
            ++count;
        } else if (member(j, xg, sg)) {
            // The stack with g's axis and id begins at this place, so only its members after g
            // count and the walk stops. For stack ids 1, 2, 1 and g = 0, group 2 is counted and
            // group 1 is not, which gives 1.
            for (int k = n - 1; k > g; --k)
                if (member(k, xg, sg)) ++count;
            break;
        } else {
            const int xj = gs.xAxis(j), sj = gs.stackId(j);
            // Another stack counts as a whole, so this runs down to 0 and takes in members before
            // g too. The marks keep the outer loop from counting them a second time.
            for (int k = n - 1; k >= 0; --k)
                if (!(gs.flags(k) & GROUP_PASS_MARK) && member(k, xj, sj)) {
                    gs.flags(k) |= GROUP_PASS_MARK;
                    ++count;
                }
        }
    }
    // Puts back just the borrowed bit. Any new return after the marks were cleared would have to
    // do this as well.
    for (int i = 0; i < n; ++i) gs.flags(i) = (gs.flags(i) & ~GROUP_PASS_MARK) | saved[i];
    gfree(gfx, saved);
    return count;
}

enum class DataOrder { forward, stacked3D, reverse };

// The counts a layout is computed from: the chart as it is, or as it was at the last build.
struct Layout {
    GFX* gfx;
    BgChart* c;
    // Chooses the source of every count below, so that one layout never mixes built values with
    // current ones.
    bool old;

    int X() const { return std::max(0, old ? c->builtNXAxes : c->nXAxes); }
    int Y() const { return std::max(0, old ? c->builtNYAxes : c->nYAxes); }
    int Z() const { return std::max(0, old ? c->builtNZAxes : c->nZAxes); }
    int A() const { return X() + Y() + Z(); }
    int G() const { return std::max(0, old ? c->nOldGroups : c->nGroups); }
    // The type and the 3-D switch come from the same side, built or current. BG_CHART_STRATA runs
    // forward only in 3-D, and BG_CHART_CAT_VAL keeps its stacks together only in 3-D; flat, both
    // use the reverse order.
    DataOrder order() const {
        const int type =
            static_cast<int>(old ? (c->flags >> CHART_BUILT_TYPE_SHIFT) & 0xf : c->flags & CHART_TYPE_MASK);
        const bool threeD = (old ? c->built3D[0] : c->threeD) != 0;
        if (type == BG_CHART_NEG_STRATA || type == BG_CHART_VAL_STRATA || (type == BG_CHART_STRATA && threeD))
            return DataOrder::forward;
        if (type == BG_CHART_CAT_VAL && threeD) return DataOrder::stacked3D;
        return DataOrder::reverse;
    }
    int relative(int g) const {
        return old ? relativePos(gfx, OldGroups{c}, g) : relativePos(gfx, NewGroups{c}, g);
    }

    int bgXAxis(int i) const { return 8 + i; }
    int bgYAxis(int i) const { return 8 + X() + i; }
    // The back z axis has no slots of its own; asking for it gives the front one.
    int bgZAxis(int i) const { return fgZAxis(i); }
    // In the stacked and reverse orders this is the slot directly before the group's own. For A =
    // 3 and G = 2 in reverse order, group 0 has 12 here and 13 in datagrp.
    int data3D(int g) const {
        if (order() == DataOrder::stacked3D) return datagrp(g) - 1;
        return A() + 2 * G() - 2 * g + 5;
    }
    // Groups stand two slots apart, which leaves slots between them for the 3-D data. With A = 2
    // and G = 3, groups 0, 1 and 2 sit at 14, 12 and 10 in reverse order and at 10, 12 and 14 in
    // forward order.
    int datagrp(int g) const {
        switch (order()) {
            case DataOrder::forward:
                return A() + 8 + 2 * g;
            case DataOrder::stacked3D:
                return A() + 8 + 2 * relative(g);
            default:
                return A() + 2 * G() - 2 * g + 6;
        }
    }
    // Labels fill the G slots before the front border. With A = 2 and G = 3 they are 15, 16 and 17
    // for groups 0 to 2 in forward order and 17, 16 and 15 in the two others, and the border is at
    // 18.
    int datalab(int g) const {
        if (order() == DataOrder::forward) return A() + 2 * G() + 7 + g;
        return A() + 3 * G() + 6 - g;
    }
    int fgBorder() const { return A() + 3 * G() + 7; }
    int fgXAxis(int i) const { return A() + 3 * G() + 8 + i; }
    int fgYAxis(int i) const { return A() + 3 * G() + 8 + X() + i; }
    int fgZAxis(int i) const { return A() + 3 * G() + 8 + X() + Y() + i; }
    // Slot 2A + 3G + 8, after the last z axis, is never filled.
    int title() const { return 2 * A() + 3 * G() + 9; }

    int pos(int kind, int i) const {
        switch (kind) {
            case CHPOS_BG_X_AXIS:
                return bgXAxis(i);
            case CHPOS_BG_Y_AXIS:
                return bgYAxis(i);
            case CHPOS_BG_Z_AXIS:
                return bgZAxis(i);
            case CHPOS_3D_DATA:
                return data3D(i);
            case CHPOS_DATAGRP:
                return datagrp(i);
            case CHPOS_DATALAB:
                return datalab(i);
            case CHPOS_FG_BORDER:
                return fgBorder();
            case CHPOS_FG_X_AXIS:
                return fgXAxis(i);
            case CHPOS_FG_Y_AXIS:
                return fgYAxis(i);
            case CHPOS_FG_Z_AXIS:
                return fgZAxis(i);
            case CHPOS_TITLE:
            case CHPOS_SUBTITLE:
            case CHPOS_FOOTER:
            case CHPOS_LEGEND:
            case CHPOS_ERROR:
                // The slot is found from the distance between the kinds, so these five must keep
                // consecutive values starting at CHPOS_TITLE.
                return title() + (kind - CHPOS_TITLE);
            default:
                return kind;
        }
    }
};

int newPos(GFX* gfx, BgChart* c, int kind, int i) {
    return c ? Layout{gfx, c, false}.pos(kind, i) : kind;
}
int oldPos(GFX* gfx, BgChart* c, int kind, int i) {
    return c ? Layout{gfx, c, true}.pos(kind, i) : kind;
}

GroupData* groupOf(thing* t) {
    return tData<GroupData>(t);
}

}  // namespace

int ch_new_pos(GFX* gfx, BgChart* chart, int kind, int index) {
    return newPos(gfx, chart, kind, index);
}
int ch_old_pos(GFX* gfx, BgChart* chart, int kind, int index) {
    return oldPos(gfx, chart, kind, index);
}
// Takes the error slot as the last one; a kind placed after it would need this changed.
int ch_new_size(GFX* gfx, BgChart* chart) {
    return ch_new_pos(gfx, chart, CHPOS_ERROR, 0) + 1;
}

// Each use defines two functions for one kind: CH_POS_PAIR(title, CHPOS_TITLE) makes
// ch_new_title_pos and ch_old_title_pos. Kinds with a single slot, such as the border and the
// title, ignore index.
#define CH_POS_PAIR(suffix, kind)                                    \
    int ch_new_##suffix##_pos(GFX* gfx, BgChart* chart, int index) { \
        return newPos(gfx, chart, kind, index);                      \
    }                                                                \
    int ch_old_##suffix##_pos(GFX* gfx, BgChart* chart, int index) { \
        return oldPos(gfx, chart, kind, index);                      \
    }
CH_POS_PAIR(bg_x_axis, CHPOS_BG_X_AXIS)
CH_POS_PAIR(bg_y_axis, CHPOS_BG_Y_AXIS)
CH_POS_PAIR(bg_z_axis, CHPOS_BG_Z_AXIS)
CH_POS_PAIR(3D_data, CHPOS_3D_DATA)
CH_POS_PAIR(datagrp, CHPOS_DATAGRP)
CH_POS_PAIR(datalab, CHPOS_DATALAB)
CH_POS_PAIR(fg_border, CHPOS_FG_BORDER)
CH_POS_PAIR(fg_x_axis, CHPOS_FG_X_AXIS)
CH_POS_PAIR(fg_y_axis, CHPOS_FG_Y_AXIS)
CH_POS_PAIR(fg_z_axis, CHPOS_FG_Z_AXIS)
CH_POS_PAIR(title, CHPOS_TITLE)
CH_POS_PAIR(subtitle, CHPOS_SUBTITLE)
CH_POS_PAIR(footer, CHPOS_FOOTER)
CH_POS_PAIR(legend, CHPOS_LEGEND)
CH_POS_PAIR(error, CHPOS_ERROR)
#undef CH_POS_PAIR

int ch_get_new_relative_pos(GFX* gfx, BgChart* chart, int group) {
    return chart ? relativePos(gfx, NewGroups{chart}, group) : 0;
}
int ch_get_old_relative_pos(GFX* gfx, BgChart* chart, int group) {
    return chart ? relativePos(gfx, OldGroups{chart}, group) : 0;
}

// Wider than isStackedBar, which leaves out pies and strata, so the two can't be swapped.
int ch_is_stacked(GFX*, int seriesType) {
    switch (seriesType) {
        case BG_GROUP_PIE:
        case BG_GROUP_STACKED_BAR:
        case BG_GROUP_STACKED_STRATA:
        case BG_GROUP_PERCENTAGE_BAR:
        case BG_GROUP_PERCENTAGE_STRATA:
            return 1;
        default:
            return 0;
    }
}

int grp_is_stacked(GFX*, BgChart*, BgGroup* group, int xAxis, int stackId) {
    return group && isStackedBar(groupType(*group)) && group->STACK_ID == stackId && group->X_AXIS == xAxis;
}

int old_grp_is_stacked(GFX*, BgChart*, BgOldGroup* group, int xAxis, int stackId) {
    return group && isStackedBar(group->type) && group->stackId == stackId && group->xAxis == xAxis;
}

// Direction is 0 for x, 1 for y and 2 for z; anything else gives -1. In 3-D the front slot is used
// for every axis and AXIS_BEHIND_DATA is not read.
int getAxisPos(GFX* gfx, BgChart* chart, int direction, int axis) {
    if (!chart || direction < 0 || direction > 2) return -1;
    static const int kFront[] = {CHPOS_FG_X_AXIS, CHPOS_FG_Y_AXIS, CHPOS_FG_Z_AXIS};
    static const int kBack[] = {CHPOS_BG_X_AXIS, CHPOS_BG_Y_AXIS, CHPOS_BG_Z_AXIS};
    if (chart->threeD) return ch_new_pos(gfx, chart, kFront[direction], axis);
    BgAxis* const axes[] = {chart->xAxes, chart->yAxes, chart->zAxes};
    const int counts[] = {chart->nXAxes, chart->nYAxes, chart->nZAxes};
    // An index past the axes has no record to say it is behind: it counts as in front.
    const bool behind = axes[direction] && axis >= 0 && axis < counts[direction] &&
                        (axes[direction][axis].flags & AXIS_BEHIND_DATA);
    return ch_new_pos(gfx, chart, behind ? kBack[direction] : kFront[direction], axis);
}

// n counts from 0 while the things carry numbers from 1, hence n + 1. Only the page's top-level
// things are looked at, and a matching placeholder is returned itself, not its content.
thing* findChartinPage(GFX*, page* pg, int n) {
    if (!pg || pg->root.type != GROUP || !pg->root.data) return nullptr;
    auto* g = static_cast<GroupData*>(pg->root.data);
    for (int i = 0; g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t) continue;
        if (t->type == PLACEHOLDER) {
            auto* p = static_cast<PlaceholderData*>(t->data);
            if (p && p->kind == 4 && p->pref == n + 1) return t;
        } else if (t->chart == n + 1) {
            return t;
        }
    }
    return nullptr;
}

thing* findChartObject(GFX* gfx, int n, int* pageOut) {
    if (pageOut) *pageOut = -1;
    for (int i = 0; gfx && gfx->pages && i < gfx->pageCount; ++i)
        if (thing* t = findChartinPage(gfx, &gfx->pages[i], n)) {
            if (pageOut) *pageOut = i;
            return t;
        }
    return nullptr;
}

thing* findChartElementThing(GFX* gfx, BgChart* chart, int kind, int index) {
    GroupData* g = chart ? groupOf(chart->thing) : nullptr;
    if (!g || !g->items) return nullptr;
    // The thing was drawn by the last build, so the old slot is the right index; a group added
    // since would have moved the new ones.
    const int s = ch_old_pos(gfx, chart, kind, index);
    return s >= 0 && s < g->nitems ? g->items[s] : nullptr;
}

namespace {
int addOffsets(int32_t a, int32_t b) {
    // The sum is made in 64 bits so that it can't overflow before it is clamped: 2000000000 +
    // 2000000000 doesn't fit in 32.
    return grClamp32(static_cast<int64_t>(a) + b);
}
}  // namespace

// A datum's offset adds to the group's instead of replacing it, and counts only with its flag set:
// group 10 and datum -3 give 7, or 10 when the flag is clear.
int get_x_dat_lab_offset(GFX*, BgGroup* group, BgDatum* datum) {
    if (!group) return 0;
    return addOffsets(group->LABEL_X_OFFSET,
                      datum && (datum->flags & DATUM_X_OFFSET_SET) ? datum->LABEL_X_OFFSET : 0);
}
int get_y_dat_lab_offset(GFX*, BgGroup* group, BgDatum* datum) {
    if (!group) return 0;
    return addOffsets(group->LABEL_Y_OFFSET,
                      datum && (datum->flags & DATUM_Y_OFFSET_SET) ? datum->LABEL_Y_OFFSET : 0);
}

// Belongs with a finished build, when record and drawing agree. Until the record changes again,
// old and new slots are then the same. If memory runs out, nothing in the chart is updated.
void ch_save_old_state(GFX* gfx, BgChart* chart) {
    if (!chart) return;
    const int n = chart->groups ? std::max(0, chart->nGroups) : 0;
    BgOldGroup* old = nullptr;
    if (n > 0) {
        old = static_cast<BgOldGroup*>(
            regloc(gfx, chart->oldGroups, sizeof(BgOldGroup) * static_cast<size_t>(n)));
        if (!old) return;  // the previous snapshot stays whole, matching the drawing it describes
    } else {
        gfree(gfx, chart->oldGroups);
    }
    chart->oldGroups = old;
    chart->nOldGroups = n;
    for (int i = 0; i < n; ++i) {
        BgGroup& g = chart->groups[i];
        old[i] = BgOldGroup{0, g.nData, groupType(g), g.STACK_ID, g.X_AXIS};
        // Ties the group to its drawn slot even if the current list changes later; groupUpdate
        // looks the drawing up by this index.
        g.builtIndex = i;
        g.flags &= ~GROUP_CHANGED;
    }
    const uint32_t type = chart->flags & CHART_TYPE_MASK;
    // The four built-type bits are cleared first, or the earlier type would mix into the new one:
    // 5 followed by 2 would read as 7.
    chart->flags = (chart->flags & ~(0xfu << CHART_BUILT_TYPE_SHIFT)) | (type << CHART_BUILT_TYPE_SHIFT);
    chart->flags = (chart->flags & ~CHART_BUILT_VERTICAL) |
                   ((chart->flags & CHART_VERTICAL) ? uint32_t{CHART_BUILT_VERTICAL} : 0u);
    // threeD has to stay first, since built3D[0] is what Layout::order and groupUpdate read as the
    // built 3-D switch.
    const int32_t view[6] = {chart->threeD,       chart->pitch,      chart->yaw,
                             chart->depthPercent, chart->projection, chart->rightAngles};
    std::copy(view, view + 6, chart->built3D);
    chart->builtNXAxes = chart->nXAxes;
    chart->builtNYAxes = chart->nYAxes;
    chart->builtNZAxes = chart->nZAxes;
}
