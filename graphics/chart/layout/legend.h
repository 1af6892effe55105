// The chart legend: one entry per series, a sample and a label, in rows or columns inside a
// box, placed in the layout rectangle and, when asked, taking its room from the body.
#ifndef GRAPHICS_CHART_LAYOUT_LEGEND_H
#define GRAPHICS_CHART_LAYOUT_LEGEND_H

#include "chart/chart.h"

struct GFX;

void createChartLegend(GFX* gfx, BgChart* chart);

#endif
