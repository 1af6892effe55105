// What the chart layout offers the series drawing above it, and the one way the layout reaches
// the series: the data builder of each chart class, in a table the series drawing fills
// (chart/series/builders.cpp), so a builder is a row and never a call up from the layout.
#ifndef GRAPHICS_CHART_LAYOUT_LAYOUT_H
#define GRAPHICS_CHART_LAYOUT_LAYOUT_H

#include <stdint.h>

#include <array>

#include "chart/chart.h"
#include "chart/layout/autoscale.h"
#include "chart/layout/axes.h"
#include "chart/layout/axisconstruction.h"
#include "chart/layout/axismapping.h"
#include "chart/layout/build.h"
#include "chart/layout/chartcommit.h"
#include "chart/layout/chartdefaults.h"
#include "chart/layout/chartextent.h"
#include "chart/layout/datalabels.h"
#include "chart/layout/depthaxis.h"
#include "chart/layout/frame.h"
#include "chart/layout/grids.h"
#include "chart/layout/legend.h"
#include "chart/layout/seriesattrs.h"
#include "chart/layout/tickfamilies.h"
#include "chart/layout/ticklabels.h"
#include "chart/layout/ticklayout.h"

struct GFX;

// Draws every series of the chart into the slots of its chart group; 0, or a failure code
// that the build passes on.
typedef int (*BgDataBuilder)(GFX* gfx, BgChart* chart);

// One row per chart class, at the index of its BgChartType. A null builder is one the series
// drawing has not got yet; a cent-val chart has none of its own, being built with the
// category-value or the strata row.
struct BgDataBuilderRow {
    int32_t chartType;
    BgDataBuilder build;
};
using BgDataBuilderTable = std::array<BgDataBuilderRow, BG_CHART_TYPES>;

// The layout's table, empty until the series drawing fills its rows when the library is loaded.
extern BgDataBuilderTable bgDataBuilders;

// Runs the data builder of the class the chart is built as: 1 for a class outside the table
// (the build's code for an unknown chart type), 0 with nothing drawn when the row has no
// builder, else the builder's result.
int chBuildSeries(GFX* gfx, BgChart* chart, int chartType, const BgDataBuilderTable& table = bgDataBuilders);

#endif
