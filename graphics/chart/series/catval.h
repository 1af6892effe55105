// The series builders of 2-D category-value charts: lines and curves, plain, league, stacked,
// percentage and custom bars, and bubbles. Each draws one series (a stack builder its whole
// stack) into the slots of the chart group and sets its pass mark; all return 0.
#ifndef GRAPHICS_CHART_SERIES_CATVAL_H
#define GRAPHICS_CHART_SERIES_CATVAL_H

#include "chart/chart.h"

struct GFX;
struct thing;

int createDataLine_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataCurve_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataBubble_CatVal(GFX* gfx, BgChart* chart, int series);

// The bar builders take a slot in each category's band from the counter of the series' x axis
// and advance it once they got past the pass-mark test.
int createDataBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot);
int createDataLBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot);
int createDataStackedBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot);
int createDataCBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot);
int createDataStackedCBar_CatVal(GFX* gfx, BgChart* chart, int series, int* barSlot);

// The width of one bar and the offset of side-by-side slot `slot` from the start of a
// category's band, shared by every side-by-side builder.
struct BgBarBand {
    int width;
    int offset;
};
BgBarBand chBarBand(const BgAxis* categoryAxis, int slot);

// A bar drawn as the named part between the base corner (x0, y0) and (x1, y1): one stretched
// copy, or tiled copies along the bar; a plain bar in the current attributes when the name
// finds no part.
::thing* create_bg_cbar(GFX* gfx, int x0, int y0, int x1, int y1, const char* name, int tiled,
                        int horizontal);

#endif
