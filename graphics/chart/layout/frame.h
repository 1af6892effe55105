// The chart frame: the body background or the 3-D walls, the decoration edges, the axes and the
// grids, built in one call during a chart build.
#ifndef GRAPHICS_CHART_LAYOUT_FRAME_H
#define GRAPHICS_CHART_LAYOUT_FRAME_H

#include "chart/chart.h"

struct GFX;

// 0; 2 when the body has no room; else the failure code of the axes. On a nonzero result the
// caller disposes the chart group.
int createChartFrame(GFX* gfx, BgChart* chart);

#endif
