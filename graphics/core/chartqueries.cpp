// Series types by chart class, the chart scale and scaled text sizes, and which axis or data
// group of a chart a clicked thing is.
#include <math.h>
#include <stdint.h>

#include <algorithm>

#include "core/chartrecord.h"
#include "core/things.h"
#include "gfx.h"

namespace {

bool oneOf(int type, std::initializer_list<int> kept) {
    return std::find(kept.begin(), kept.end(), type) != kept.end();
}

// The rendered chart group of the chart that chartThing carries, as the pages show it; null
// when the number names no chart or no page shows it.
struct Rendered {
    // Both pointers are set together or stay null, so a caller that has checked chart may use
    // group and slot() too.
    BgChart* chart = nullptr;
    GroupData* group = nullptr;

    // Null for a slot outside the group; callers reject a null clicked thing first, so an empty
    // slot can't match it.
    thing* slot(int s) const { return s >= 0 && s < group->nitems ? group->items[s] : nullptr; }
};

Rendered renderedChart(GFX* gfx, thing* chartThing) {
    Rendered r;
    if (!gfx || !chartThing) return r;
    int number = chartThing->chart;
    // A chart placeholder (kind 4) may carry its number in pref rather than in its own chart
    // field. A positive chart field wins.
    if (number <= 0 && chartThing->type == PLACEHOLDER && chartThing->data) {
        auto* p = static_cast<PlaceholderData*>(chartThing->data);
        if (p->kind == 4) number = p->pref;
    }
    // Holders count charts from 1 and the table from 0, so a number of 0 becomes index -1 and
    // finds no record.
    BgChart* chart = geChartRecordAt(gfx, number - 1);
    if (!chart) return r;
    int page = -1;
    thing* t = findChartObject(gfx, number - 1, &page);
    // The page may hold the chart inside a placeholder; the slots belong to the content group, not
    // to the placeholder.
    if (t && t->type == PLACEHOLDER) t = t->data ? static_cast<PlaceholderData*>(t->data)->content : nullptr;
    GroupData* g = tData<GroupData>(t);
    if (!g || !g->items) return r;
    r.chart = chart;
    r.group = g;
    return r;
}

}  // namespace

// Switches on the class bits of the chart; a null chart gets class -1 and so falls to the default,
// a line.
int ch_update_grp_type(GFX*, BgChart* chart, int type) {
    const int cls = chart ? static_cast<int>(chart->flags & CHART_TYPE_MASK) : -1;
    const bool known = type >= 0 && type < BG_GROUP_TYPES;
    switch (cls) {
        case BG_CHART_PERCENT:
            return BG_GROUP_PIE;
        case BG_CHART_CAT_VAL:
            if (!known) return BG_GROUP_LINE;
            // Strata, pie, stacked strata and percentage strata become bars here; 20 and above
            // were already turned into lines.
            return oneOf(type, {7, 8, 12, 19}) ? BG_GROUP_BAR : type;
        case BG_CHART_VAL_VAL:
            return oneOf(type, {0, 1, 5, 6, 9, 13, 14, 15, 16, 17}) ? type : BG_GROUP_LINE;
        case BG_CHART_HISTOGRAM:
        case BG_CHART_HISTO_HYT:
            return BG_GROUP_BAR;
        case BG_CHART_SPIDER:
        case BG_CHART_SURFACE:
            // Trendlines among them: they have no series of their own here.
            return oneOf(type, {0, 1}) ? type : BG_GROUP_LINE;
        case BG_CHART_STRATA:
        case BG_CHART_NEG_STRATA:
        case BG_CHART_VAL_STRATA:
            return oneOf(type, {0, 2, 19}) ? type : BG_GROUP_STACKED_STRATA;
        // The one class that passes the type through unchecked, even one outside 0 to 19.
        case BG_CHART_CENT_VAL:
            return type;
        default:
            return BG_GROUP_LINE;
    }
}

void getChartScale(GFX*, BgChart*, const GRect* r, double* out) {
    if (!out) return;
    *out = 1.0;
    if (!r) return;
    // Corners are inclusive, hence the + 1: x 0 to 1999 is 2000 dots, giving 0.5. Converting to
    // double before subtracting keeps extreme coordinates from overflowing int.
    const double sx = (static_cast<double>(r->x1) - r->x0 + 1) / 4000,
                 sy = (static_cast<double>(r->y1) - r->y0 + 1) / 3000;
    *out = std::min(1.0, sx < sy ? sx : sy);
}

int getChartTextSize(GFX*, BgChart*, int size, double scale, int keepAtFullScale) {
    if (scale >= 1.0 && keepAtFullScale) return size;
    const int s = grTrunc32(size * scale);  // held at the int range, then truncated
    // Sizes under 60000 are not snapped, only kept at 1 or more.
    if (s < 60000) return s <= 1 ? 1 : s;
    static const int kStandard[] = {60000, 80000, 100000, 120000, 140000, 180000, 240000, 360000};
    // Takes the first standard size whose value plus a tenth exceeds s: 180000 at scale 0.5 is
    // 90000, past 88000 but under 110000, so 100000.
    for (int standard : kStandard)
        if (s < standard + standard / 10) return standard;
    // From 396000 up, rounds to the nearest 10000 (455000 gives 460000); 64 bits because adding
    // 5000 near the int limit would overflow.
    return grClamp32((static_cast<int64_t>(s) + 5000) / 10000 * 10000);
}

// Sets both outputs to -1 first, so each early return reports no match. Either output may be null.
void getAxisInfo(GFX* gfx, thing* clicked, thing* chartThing, int* kind, int* axisNumber) {
    if (kind) *kind = -1;
    if (axisNumber) *axisNumber = -1;
    if (!clicked) return;
    const Rendered r = renderedChart(gfx, chartThing);
    if (!r.chart) return;
    BgChart* c = r.chart;
    auto found = [&](int code, int number) {
        if (kind) *kind = code;
        if (axisNumber) *axisNumber = number;
    };
    // An axis label part is a child of its axis; anything else is the axis thing itself.
    auto inAxis = [&](thing* axis, bool labels) {
        if (!axis) return false;
        if (!labels) return axis == clicked;
        GroupData* g = tData<GroupData>(axis);
        // Looks at no more than the first three children of the axis group.
        for (int k = 0; g && g->items && k < std::min(3, g->nitems); ++k)
            if (g->items[k] == clicked) return true;
        return false;
    };
    const bool labels = clicked->flags & CHAXISLABEL;
    // Uses the axis counts of the last build, matching ch_old_pos, since the drawing may be older
    // than the record's present counts.
    for (int i = 0; i < c->builtNXAxes; ++i)
        if (inAxis(r.slot(ch_old_pos(gfx, c, CHPOS_FG_X_AXIS, i)), labels)) return found(50, i);
    for (int i = 0; i < c->builtNYAxes; ++i)
        if (inAxis(r.slot(ch_old_pos(gfx, c, CHPOS_FG_Y_AXIS, i)), labels))
            return found(51, c->builtNXAxes + i);
    for (int i = 0; i < c->builtNZAxes; ++i)
        if (inAxis(r.slot(ch_old_pos(gfx, c, CHPOS_FG_Z_AXIS, i)), false))
            return found(52, c->builtNXAxes + c->builtNYAxes + i);
}

void getGroupInfo(GFX* gfx, thing* clicked, thing* chartThing, int* group) {
    if (group) *group = -1;
    if (!clicked) return;
    const Rendered r = renderedChart(gfx, chartThing);
    if (!r.chart) return;
    // Counts the groups of the last build, so a group added or removed since doesn't shift the
    // slots searched.
    for (int i = 0; i < r.chart->nOldGroups; ++i)
        if (r.slot(ch_old_pos(gfx, r.chart, CHPOS_DATAGRP, i)) == clicked) {
            if (group) *group = i;
            return;
        }
}
