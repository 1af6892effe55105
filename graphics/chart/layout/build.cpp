// The chart build driver: makes the chart group of a chart record, lays it out, has the builder
// of its type draw titles, legend, frame and series into the group's slots, and puts the group
// where the drawing it replaces lies (a page anywhere in its groups, or a placeholder).
#include "chart/layout/build.h"

#include <stdint.h>

#include <cstring>
#include <vector>

#include "chart/layout/layout.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "gfx.h"
#include "thing.h"

namespace {

// A failed builder leaves no drawing behind.
int dropGroup(GFX* gfx, BgChart* chart, int result) {
    disposeThing(gfx, chart->thing, 1);
    chart->thing = nullptr;
    return result;
}

// The shape six of the builders share: titles, legend, body, frame, then the series of the
// chart class that draws them.
int buildFramed(GFX* gfx, BgChart* chart, int seriesClass) {
    createChartTitles(gfx, chart);
    createChartLegend(gfx, chart);
    adjustChartExtent(gfx, chart);
    if (!chart_has_room_for_body(gfx, chart)) return dropGroup(gfx, chart, CH_BUILD_NO_ROOM);
    if (int r = createChartFrame(gfx, chart)) return dropGroup(gfx, chart, r);
    if (int r = chBuildSeries(gfx, chart, seriesClass)) return dropGroup(gfx, chart, r);
    chart->thing = tCleanupGroup(gfx, chart->thing);
    return CH_BUILD_OK;
}

using TypeBuilder = int (*)(GFX*, BgChart*);

// The builder of each chart type, at its BgChartType.
const TypeBuilder kTypeBuilders[BG_CHART_TYPES] = {
    createPercentChart, createCatValChart, createValValChart,  createHistoChart,
    createSpiderChart,  createStrValChart, createSurfaceChart, createCentValChart,
    createStrValChart,  createStrValChart, createHistoChart,
};

// The log tick families snap an axis's ends to whole decades and make them automatic; an end
// the user fixed is his, so it is kept aside and put back after the build.
struct FixedLogEnds {
    int dimension, index;
    uint32_t fixed;  // AXIS_AUTO_MIN and AXIS_AUTO_MAX: the ends that were not automatic
    double min, max;
};

std::vector<FixedLogEnds> keepFixedLogEnds(BgChart* chart) {
    std::vector<FixedLogEnds> kept;
    for (int d = 0; d < 3; ++d) {
        int* n = nullptr;
        BgAxis* axes = chAxisArray(chart, d, &n);
        for (int i = 0; axes && n && i < *n; ++i) {
            const BgAxis& a = axes[i];
            const uint32_t fixed = ~a.flags & (AXIS_AUTO_MIN | AXIS_AUTO_MAX);
            if (chAxisKind(&a) == AXIS_LOG && fixed) kept.push_back({d, i, fixed, a.MIN_VALUE, a.MAX_VALUE});
        }
    }
    return kept;
}

void restoreFixedLogEnds(BgChart* chart, const std::vector<FixedLogEnds>& kept) {
    for (const FixedLogEnds& k : kept) {
        int* n = nullptr;
        BgAxis* axes = chAxisArray(chart, k.dimension, &n);
        if (!axes || !n || k.index >= *n) continue;
        BgAxis& a = axes[k.index];
        if (k.fixed & AXIS_AUTO_MIN) a.MIN_VALUE = k.min;
        if (k.fixed & AXIS_AUTO_MAX) a.MAX_VALUE = k.max;
        a.flags &= ~k.fixed;
    }
}

// Puts group in the place of old inside the group tree of root; the group that held old is
// returned, or null when old is not in it.
thing* replaceIn(thing* root, thing* old, thing* group) {
    if (!root || root->type != GROUP || !root->data) return nullptr;
    auto* d = static_cast<GroupData*>(root->data);
    for (int i = 0; d->items && i < d->nitems; ++i)
        if (d->items[i] == old) {
            d->items[i] = group;
            return root;
        }
    for (int i = 0; d->items && i < d->nitems; ++i)
        if (thing* t = d->items[i]; t && t->type == GROUP)
            if (thing* holder = replaceIn(t, old, group)) return holder;
    return nullptr;
}

// The new group takes the old drawing's place on whichever page holds it, at any depth; the
// page's extents follow. False when no page holds it.
bool replaceOnPages(GFX* gfx, thing* old, thing* group) {
    std::vector<thing*> roots;
    if (gfx->rootGroup) roots.push_back(gfx->rootGroup);
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i)
        if (&gfx->pages[i].root != gfx->rootGroup) roots.push_back(&gfx->pages[i].root);
    for (thing* root : roots)
        if (replaceIn(root, old, group)) {
            calcExtents(gfx, root);
            return true;
        }
    return false;
}

}  // namespace

int createPercentChart(GFX* gfx, BgChart* chart) {
    return buildFramed(gfx, chart, BG_CHART_PERCENT);
}
int createCatValChart(GFX* gfx, BgChart* chart) {
    return buildFramed(gfx, chart, BG_CHART_CAT_VAL);
}
int createValValChart(GFX* gfx, BgChart* chart) {
    return buildFramed(gfx, chart, BG_CHART_VAL_VAL);
}
int createHistoChart(GFX* gfx, BgChart* chart) {
    return buildFramed(gfx, chart, BG_CHART_HISTOGRAM);
}
int createStrValChart(GFX* gfx, BgChart* chart) {
    return buildFramed(gfx, chart, BG_CHART_STRATA);
}
int createSurfaceChart(GFX* gfx, BgChart* chart) {
    return buildFramed(gfx, chart, BG_CHART_SURFACE);
}

// A spider chart has no frame: no background, axes or grids; its layout is made once more after
// the titles, before the legend claims its room.
int createSpiderChart(GFX* gfx, BgChart* chart) {
    createChartTitles(gfx, chart);
    adjustChartExtent(gfx, chart);
    createChartLegend(gfx, chart);
    adjustChartExtent(gfx, chart);
    if (!chart_has_room_for_body(gfx, chart)) return dropGroup(gfx, chart, CH_BUILD_NO_ROOM);
    if (int r = chBuildSeries(gfx, chart, BG_CHART_SPIDER)) return dropGroup(gfx, chart, r);
    chart->thing = tCleanupGroup(gfx, chart->thing);
    return CH_BUILD_OK;
}

// The series decide: percentage strata only make a strata chart on string x axes (for good),
// any other series a category-value chart. No series at all counts as all percentage strata.
int createCentValChart(GFX* gfx, BgChart* chart) {
    bool allPercentStrata = true;
    for (int i = 0; chart->groups && i < chart->nGroups; ++i)
        if (chGroupType(&chart->groups[i]) != BG_GROUP_PERCENTAGE_STRATA) allPercentStrata = false;
    int r;
    if (allPercentStrata) {
        for (int i = 0; chart->xAxes && i < chart->nXAxes; ++i) {
            BgAxis& a = chart->xAxes[i];
            if (chAxisKind(&a) == AXIS_CENT_CATEGORY) a.flags = (a.flags & ~AXIS_KIND_MASK) | AXIS_STRING;
        }
        r = createStrValChart(gfx, chart);
    } else {
        r = createCatValChart(gfx, chart);
    }
    chart->thing = tCleanupGroup(gfx, chart->thing);
    return r;
}

void ch_count_stacks(GFX* gfx, BgChart* chart) {
    if (!chart) return;
    for (int i = 0; chart->xAxes && i < chart->nXAxes; ++i) {
        BgAxis& a = chart->xAxes[i];
        a.nSideBySide = 0;
        a.nStacks = 0;
        gfree(gfx, a.stackIds);
        a.stackIds = nullptr;
    }
    const bool strata = chChartType(chart) == BG_CHART_STRATA;
    for (int i = 0; chart->groups && i < chart->nGroups; ++i) {
        const BgGroup& g = chart->groups[i];
        // A series' axis index comes from the document: one outside the axes counts on axis 0.
        BgAxis* a = chAxisAt(chart, 0, g.X_AXIS);
        if (!a) return;
        const int type = chGroupType(&g);
        bool sideBySide, stacked;
        if (strata) {
            sideBySide = type == BG_GROUP_STRATA;
            stacked = !sideBySide;
        } else {
            sideBySide = type == BG_GROUP_BAR || type == BG_GROUP_LEAGUE_BAR || type == BG_GROUP_CUSTOM_BAR ||
                         type == BG_GROUP_STACKED_CUSTOM_BAR;
            stacked = type == BG_GROUP_STACKED_BAR || type == BG_GROUP_PERCENTAGE_BAR;
        }
        if (sideBySide) ++a->nSideBySide;
        if (!stacked) continue;
        bool known = false;
        for (int k = 0; a->stackIds && k < a->nStacks; ++k) known = known || a->stackIds[k] == g.STACK_ID;
        if (known) continue;
        a->stackIds = static_cast<int32_t*>(
            regloc(gfx, a->stackIds, sizeof(int32_t) * (static_cast<size_t>(a->nStacks) + 1)));
        a->stackIds[a->nStacks++] = g.STACK_ID;
    }
}

int createChart(GFX* gfx, BgChart* chart, int index, thing* old, thing* placeholder) {
    if (!gfx || !chart) return CH_BUILD_BAD_TYPE;
    const int32_t* f = chart->frameRect;
    const int32_t* m = chart->margins;
    if (int64_t{f[0]} + m[0] >= int64_t{f[2]} - m[2] || int64_t{f[1]} + m[1] >= int64_t{f[3]} - m[3])
        return CH_BUILD_NO_ROOM;
    if (chart->nXAxes <= 0) ch_create_axis(gfx, chart, 0);
    if (chart->nYAxes <= 0) ch_create_axis(gfx, chart, 1);
    if (chart->nZAxes <= 0) ch_create_axis(gfx, chart, 2);
    ch_count_stacks(gfx, chart);
    std::memcpy(chart->layoutRect, chart->frameRect, sizeof chart->layoutRect);

    // No primitive the build makes may clear the user's selection.
    const FlagBitsGuard keepMarks(gfx->event.flags, GEV_EXTEND, FlagBitsGuard::kSet);
    const std::vector<FixedLogEnds> fixedLogEnds = keepFixedLogEnds(chart);
    thing* const drawnBefore = chart->thing;

    const int n = ch_new_size(gfx, chart);
    thing* group = makeThing(gfx, GROUP, &chart->defaultAttr);
    group->flags |= CHARTPART;
    auto* d = static_cast<GroupData*>(group->data);
    d->nitems = n;
    d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(n)));
    std::memset(static_cast<void*>(d->items), 0, sizeof(thing*) * static_cast<size_t>(n));
    chart->thing = group;

    char* err = adjustAxesMinMax(gfx, chart);
    adjustChartExtent(gfx, chart);
    const int type = chChartType(chart);
    int r = type < BG_CHART_TYPES ? kTypeBuilders[type](gfx, chart) : CH_BUILD_BAD_TYPE;
    gfx->lastPrim = nullptr;
    addErrStringToChart(gfx, chart, err);
    gfree(gfx, err);
    restoreFixedLogEnds(chart, fixedLogEnds);

    if (type >= BG_CHART_TYPES) {
        // Nothing to show: the drawing on the page stays the chart's.
        disposeThing(gfx, chart->thing, 1);
        chart->thing = drawnBefore;
    } else if (thing* built = chart->thing) {
        built->chart = index + 1;
        auto* ph = placeholder && placeholder->type == PLACEHOLDER
                       ? static_cast<PlaceholderData*>(placeholder->data)
                       : nullptr;
        bool placed = true;
        if (ph) {
            built->flags |= TEMPLATETEXT;  // placeholder content
            ph->content = built;
            calcExtents(gfx, placeholder);
        } else if (old) {
            placed = replaceOnPages(gfx, old, built);
        } else if (!chart->sheet) {
            tAddToPaintList(gfx, built, -1, 0);
        }
        if (placed) {
            chart->flags2 &= ~CHART2_NEVER_BUILT;
        } else {
            // A drawing on no page cannot be replaced; a group left unplaced would be nobody's.
            disposeThing(gfx, built, 1);
            chart->thing = nullptr;
            r = CH_BUILD_UNPLACED;
        }
    }
    return r;
}
