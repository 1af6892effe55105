// The chart build: a chart record becomes its chart group, laid out and drawn part by part, and
// put where the drawing it replaces was. The entry point, createChart, is declared with the
// chart records (chart/chart.h); these are the steps it is made of.
#ifndef GRAPHICS_CHART_LAYOUT_BUILD_H
#define GRAPHICS_CHART_LAYOUT_BUILD_H

#include "chart/chart.h"

struct GFX;

// Results of a build besides a builder's own failure code.
enum {
    CH_BUILD_OK = 0,
    CH_BUILD_BAD_TYPE = 1,  // the chart type is none of 0 to 10
    CH_BUILD_NO_ROOM = 2,   // the frame or the body has no room inside its margins
    CH_BUILD_UNPLACED = 3,  // the drawing to replace lies on no page: nothing was placed
};

// The builder of each chart type: titles, legend, body, frame, then the series; 0 or a failure
// code, the chart group disposed and the chart's drawing null after a failure.
int createPercentChart(GFX* gfx, BgChart* chart);
int createCatValChart(GFX* gfx, BgChart* chart);
int createCentValChart(GFX* gfx, BgChart* chart);
int createValValChart(GFX* gfx, BgChart* chart);
int createHistoChart(GFX* gfx, BgChart* chart);
int createSpiderChart(GFX* gfx, BgChart* chart);
int createStrValChart(GFX* gfx, BgChart* chart);
int createSurfaceChart(GFX* gfx, BgChart* chart);

// Counts, on every x axis, the bar series drawn side by side and the distinct stacks (in the
// order they first appear), hidden series included.
void ch_count_stacks(GFX* gfx, BgChart* chart);

#endif
