// Stand-ins for the calls the other subsystems make into the chart layout (see chart/chart.h).
#include "pending.h"

#include <string.h>

#include "chart/chart.h"
#include "chart/layout/layout.h"
#include "commands/commands.h"
#include "core/memory.h"
#include "gfx.h"

// TODO(pending): chart resize (chart layout); the frame takes the rectangle, a resize rescales
GE_PENDING int checkForChartScaling(GFX* gfx, BgChart* chart, const GRect* rect) {
    const int32_t* f = chart->frameRect;
    const int same = rect->x1 - rect->x0 == f[2] - f[0] && rect->y1 - rect->y0 == f[3] - f[1];
    if (!same) {
        const GRect old{f[0], f[1], f[2], f[3]};
        double was = 1.0, now = 1.0;
        getChartScale(gfx, chart, &old, &was);
        getChartScale(gfx, chart, rect, &now);
        rescaleChart(gfx, chart, was, now);
    }
    chart->frameRect[0] = rect->x0;
    chart->frameRect[1] = rect->y0;
    chart->frameRect[2] = rect->x1;
    chart->frameRect[3] = rect->y1;
    return same;
}
// TODO(pending): a chart's data source file (chart layout); only a link's name, no embedded data
GE_PENDING int grChartGetPathname(GFX* gfx, BgChart* chart, char** path, int* temporary) {
    *path = nullptr;
    *temporary = 0;
    if (chart->sourceKind != CHART_SOURCE_LINK) return chart->sourceKind == CHART_SOURCE_EMBED;
    const char* name = getNameFromLinkList(gfx, chart->sourceIndex - 1);
    if (!name) return 1;
    const size_t n = strlen(name) + 1;
    *path = static_cast<char*>(gloc(gfx, n));
    if (*path) memcpy(*path, name, n);
    return 0;
}
