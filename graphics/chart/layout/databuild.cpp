// The layout's one way into the series drawing: the data builder of a chart class, by table.
#include "chart/layout/layout.h"

BgDataBuilderTable bgDataBuilders{};

int chBuildSeries(GFX* gfx, BgChart* chart, int chartType, const BgDataBuilderTable& table) {
    if (chartType < 0 || chartType >= BG_CHART_TYPES) return 1;
    BgDataBuilder build = table[chartType].build;
    return build ? build(gfx, chart) : 0;
}
