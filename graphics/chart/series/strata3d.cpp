// Strata charts in 3-D: the depth row of each series, slabs of plain series and stacks with
// their top and bottom surfaces and side panels.
#include "chart/layout/layout.h"
#include "chart/series/strata.h"
#include "core/memory.h"
#include "gfx.h"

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
            for (int k = n - 1; k >= 0; --k)
                if (str_is_stacked(gfx, chart, &g[k], g[i].X_AXIS, g[i].STACK_ID)) {
                    g[k].flags |= GROUP_PASS_MARK;
                    ++extra;
                }
            --extra;
        }
        rows[i] = i - extra < 0 ? 0 : static_cast<int>(i - extra);
    }
    for (int i = 0; i < n; ++i) g[i].flags &= ~GROUP_PASS_MARK;
    return rows;
}
