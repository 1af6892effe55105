// The kind a data point is drawn as and a series' largest plotted value.
#include "chart/layout/seriesattrs.h"

#include <cmath>

#include "core/dispose.h"
#include "core/memory.h"
#include "thing.h"

int chDatumKind(const BgChart* chart, const BgDatum* datum) {
    int kind = static_cast<int>(datum->flags & DATUM_DISPLAY_TYPE_MASK);
    if (kind == BG_DATUM_NULL)
        kind = chart ? static_cast<int>((chart->flags >> CHART_NULL_KIND_SHIFT) & 3) : BG_DATUM_SUBSTITUTE;
    return kind;
}

int chValueCount(int32_t n) {
    return n < 0 ? 0 : n > BG_MAX_VALUES ? BG_MAX_VALUES : n;
}

double ch_get_grp_max(GFX*, BgChart* chart, BgGroup* group) {
    double most = 0.0;
    for (int i = 0; group && group->DATA && i < group->nData; ++i) {
        const BgDatum& d = group->DATA[i];
        // A value that is not a number, or infinite, is no height a label can be a share of.
        if (chDatumKind(chart, &d) == BG_DATUM_PLOT && std::isfinite(d.Y[0]) && d.Y[0] > most) most = d.Y[0];
    }
    return most;
}

int chAppendChild(GFX* gfx, thing* group, thing* child) {
    GroupData* g = tData<GroupData>(group);
    if (!g) {
        disposeThing(gfx, child, 1);
        return 0;
    }
    auto* items =
        static_cast<thing**>(regloc(gfx, g->items, sizeof(thing*) * (static_cast<size_t>(g->nitems) + 1)));
    if (!items) {
        disposeThing(gfx, child, 1);
        return g->nitems;
    }
    g->items = items;
    items[g->nitems++] = child;
    return g->nitems;
}
