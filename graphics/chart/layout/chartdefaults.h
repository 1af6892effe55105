// A new chart's starting values, its sizes following a change of extent, new axes, and the
// series' styling when the chart goes between 2-D and 3-D.
#ifndef GRAPHICS_CHART_LAYOUT_CHARTDEFAULTS_H
#define GRAPHICS_CHART_LAYOUT_CHARTDEFAULTS_H

#include "chart/chart.h"

struct GFX;

// Fills a record that is zero but for its name, frameRect and defaultAttr.
void setChartDefaults(GFX* gfx, BgChart* chart);
// Appends an x (0), y (1) or z (2) axis; any other value does nothing.
void ch_create_axis(GFX* gfx, BgChart* chart, int which);
// Resets the line and fill words of every series for the chart's 2-D or 3-D look.
void resetAttrsFor3D(GFX* gfx, BgChart* chart, int chartIndex);

#endif
