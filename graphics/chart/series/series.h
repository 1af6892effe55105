// What the series drawing offers: the series builders by series type, which the data builder
// of each chart class picks from, so a new builder is a row and not a case. The data builders
// themselves are the rows of the layout's table (chart/layout/layout.h).
#ifndef GRAPHICS_CHART_SERIES_SERIES_H
#define GRAPHICS_CHART_SERIES_SERIES_H

#include <stdint.h>

#include <array>

#include "chart/chart.h"
#include "chart/layout/layout.h"

// A series builder draws one series of the chart (a stacked builder its whole stack) into the
// chart group's slots and sets its pass mark; 0, or a failure code of the build. 2-D
// category-value builders take the series index, the bar types also the bar slot counter of
// the series' x axis, which they advance; 3-D ones the series' depth row; value-value ones the
// record of the series' x axis first.
typedef int (*BgCatValBuilder)(GFX* gfx, BgChart* chart, int series);
typedef int (*BgCatValBarBuilder)(GFX* gfx, BgChart* chart, int series, int* barSlot);
typedef int (*BgCatVal3DBuilder)(GFX* gfx, BgChart* chart, int series, int depthRow);
typedef int (*BgValValBuilder)(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

// One row per series type, at the index of its BgGroupType. A 2-D category-value row has a
// plain or a bar builder, not both. A null builder draws nothing: a type the class does not
// draw, or a builder still to come. Strata charts choose by class as well as by type, so the
// strata data builder keeps its own choice.
struct BgSeriesBuilderRow {
    int32_t groupType;
    BgCatValBuilder catVal;
    BgCatValBarBuilder catValBar;
    BgCatVal3DBuilder catVal3D;
    BgValValBuilder valVal;
};
using BgSeriesBuilderTable = std::array<BgSeriesBuilderRow, BG_GROUP_TYPES>;

extern const BgSeriesBuilderTable bgSeriesBuilders;

// The data builders of the chart classes, the rows of the layout's table: each draws every
// series of its class into the chart group's slots; 0, or a failure code the build passes on.
int createPercentData(GFX* gfx, BgChart* chart);
int createCatValData(GFX* gfx, BgChart* chart);
int createValValData(GFX* gfx, BgChart* chart);
int createHistoData(GFX* gfx, BgChart* chart);
int createSpiderData(GFX* gfx, BgChart* chart);
int createStrValData(GFX* gfx, BgChart* chart);
int createSurfaceData(GFX* gfx, BgChart* chart);

// The thing of the first part of the document named name (8-bit, widened as part names are),
// or null: the picture of custom bars and of their legend sample.
::thing* extractUDOThing(GFX* gfx, const char* name);

// The row of a series type; 20 to 31, which the type bits can hold, and any other value take
// the row of type 19.
const BgSeriesBuilderRow& bgSeriesBuilderRow(int groupType);

#endif
