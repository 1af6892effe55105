// The series builders of value-value charts, where every point stands at its x and y values:
// lines broken at gaps and clipped to the body, curves, bubbles, the strata closing of a line,
// and the stock builders the value-value data builder hands its stock series to. Each takes the
// record of the series' x axis (which none reads), draws one series into the slots of the chart
// group and sets its pass mark; all return 0.
#ifndef GRAPHICS_CHART_SERIES_VALVAL_H
#define GRAPHICS_CHART_SERIES_VALVAL_H

#include "chart/chart.h"
#include "chart/series/primitives.h"  // the chseries helpers its builders and the trend share

struct GFX;
struct thing;

int createDataLine_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataCurve_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataBubble_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
// The line closed down to the zero line of the y axis, for an area under it; no data builder
// calls it.
int createDataStrata_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

int createDataHLco1_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHLco2_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHLco3_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHiLo1_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHiLo2_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHiLo3_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

#endif
