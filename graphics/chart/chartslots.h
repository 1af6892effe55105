// Finding the things that render a chart.
#ifndef GRAPHICS_CHART_CHARTSLOTS_H
#define GRAPHICS_CHART_CHARTSLOTS_H

#include "../gfx.h"

// The top-level thing of the page's paint list that renders chart index n (0-based): a chart
// placeholder holding it, or the rendered chart itself; null when none.
thing* findChartinPage(GFX* gfx, page* pg, int n);

#endif
