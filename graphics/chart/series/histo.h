// Histogram charts: one bar per series, from its first point, as wide as its share of the
// width weights, flat or as a shaded box in the chart's one depth row.
#ifndef GRAPHICS_CHART_SERIES_HISTO_H
#define GRAPHICS_CHART_SERIES_HISTO_H

#include "chart/chart.h"

struct GFX;

int createDataBar_2DHisto(GFX* gfx, BgChart* chart);
int createDataBar_3DHisto(GFX* gfx, BgChart* chart);
// The front and back depth every bar of a 3-D histogram shares.
void get_z_hst_info(GFX* gfx, BgChart* chart, int* front, int* back);

#endif
