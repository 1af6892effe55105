// The data builder of category-value charts: every visible series, last to first, goes to the
// builder of its type with its bar slot counter (2-D) or its depth row (3-D); and the data
// builders of spider and surface charts, which draw no series.
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "core/memory.h"

namespace {

void clearPassMarks(BgChart* chart) {
    for (int i = 0; i < chart->nGroups; ++i) chart->groups[i].flags &= ~GROUP_PASS_MARK;
}

int groupCount(const BgChart* chart) {
    return chart && chart->groups && chart->nGroups > 0 ? chart->nGroups : 0;
}

// A zeroed list of n ints (at least one), in the task's memory.
int* zeroedList(GFX* gfx, int n) {
    const size_t count = n > 0 ? static_cast<size_t>(n) : 1;
    auto* list = static_cast<int*>(gloc(gfx, sizeof(int) * count));
    if (list) std::memset(list, 0, sizeof(int) * count);
    return list;
}

}  // namespace

int chSeriesAxesExist(const BgChart* chart, const BgGroup* group) {
    return chart && group && chart->xAxes && chart->yAxes && group->X_AXIS >= 0 &&
           group->X_AXIS < chart->nXAxes && group->Y_AXIS >= 0 && group->Y_AXIS < chart->nYAxes;
}

int* create_x_list(GFX* gfx, BgChart* chart) {
    if (!chart) return zeroedList(gfx, 1);
    clearPassMarks(chart);
    // One counter per x axis the chart has: an index a document gives beyond them is not
    // trusted to size the list.
    int* list = zeroedList(gfx, chart->nXAxes);
    clearPassMarks(chart);
    return list;
}

int* create_z_list(GFX* gfx, BgChart* chart) {
    const int n = groupCount(chart);
    if (!chart) return zeroedList(gfx, 1);
    clearPassMarks(chart);
    int* rows = zeroedList(gfx, n);
    int extra = 0;
    for (int j = 0; j < n; ++j) {
        BgGroup* g = &chart->groups[j];
        const int type = chGroupType(g);
        if (!(g->flags & GROUP_PASS_MARK) &&
            (type == BG_GROUP_STACKED_BAR || type == BG_GROUP_PERCENTAGE_BAR)) {
            const int x = g->X_AXIS, s = g->STACK_ID;
            for (int k = n - 1; k >= 0; --k)
                if (grp_is_stacked(gfx, chart, &chart->groups[k], x, s)) {
                    chart->groups[k].flags |= GROUP_PASS_MARK;
                    ++extra;
                }
            --extra;  // series j is one of the members
        }
        if (rows) rows[j] = j - extra < 0 ? 0 : j - extra;
    }
    clearPassMarks(chart);
    return rows;
}

int chCatValDispatch(GFX* gfx, BgChart* chart, const BgSeriesBuilderTable& table) {
    if (!chart) return 0;
    const int n = groupCount(chart);
    const bool threeD = chart->threeD != 0;
    int* list = threeD ? create_z_list(gfx, chart) : create_x_list(gfx, chart);
    int result = 0;
    for (int i = n - 1; i >= 0; --i) {
        BgGroup* g = &chart->groups[i];
        if (g->flags & GROUP_HIDDEN) continue;
        // Axis indices come from documents: a series on an axis the chart lacks is passed over
        // as a hidden one is.
        if (!chSeriesAxesExist(chart, g)) continue;
        const int type = chGroupType(g);
        const BgSeriesBuilderRow& row = table[type < BG_GROUP_TYPES ? type : BG_GROUP_PERCENTAGE_STRATA];
        int r = 0;
        if (threeD) {
            if (row.catVal3D) r = row.catVal3D(gfx, chart, i, list ? list[i] : 0);
        } else {
            int counter = list ? list[g->X_AXIS] : 0;
            if (row.catValBar)
                r = row.catValBar(gfx, chart, i, &counter);
            else if (row.catVal)
                r = row.catVal(gfx, chart, i);
            if (list) list[g->X_AXIS] = counter;
        }
        // The first failure is the one reported: a later series that draws must not hide it.
        if (result == 0) result = r;
    }
    gfree(gfx, list);
    clearPassMarks(chart);
    return result;
}

int createCatValData(GFX* gfx, BgChart* chart) {
    return chCatValDispatch(gfx, chart, bgSeriesBuilders);
}

int createSpiderData(GFX*, BgChart*) {
    return 0;
}

int createSurfaceData(GFX*, BgChart*) {
    return 0;
}
