// What the series drawing offers: the series builders by series type, which the data builder
// of each chart class picks from, so a new builder is a row and not a case. The data builders
// themselves are the rows of the layout's table (chart/layout/layout.h).
#ifndef GRAPHICS_CHART_SERIES_SERIES_H
#define GRAPHICS_CHART_SERIES_SERIES_H

#include <stdint.h>

#include <array>

#include "chart/chart.h"
#include "chart/layout/layout.h"

// The series-builder contract, which every builder of the series drawing keeps unless its own
// header says otherwise.
// - Arguments: 2-D category-value builders take the series index, the bar types (bar, league,
//   custom, stacked, stacked custom and percentage bar) also the bar slot counter of the series'
//   x axis; 3-D category-value builders the series' depth row; value-value builders the record
//   of the series' x axis before the series index.
// - Result: 0 when the series was handled, drawn or not; anything else is a failure code of the
//   chart build, which then disposes the whole chart group (4: a trend that cannot be computed).
// - Order: the data builder visits the series last to first (histograms first to last), so a
//   stack is met at its highest-index member.
// - Slots: the series group goes into the series' datagrp slot, its label group into datalab and
//   a 3-D bar's side faces into 3D_data (ch_new_pos); a slot of which nothing was drawn stays
//   null. Every thing made carries CHARTPART; a series group CHDATAGROUP once it is stored, a
//   label group CHDATALABEL. A group's child array is made with one entry per data point (per
//   category of a stack), filled from 0 upward and shrunk to its count when finished.
// - Pass mark: set on every return (but a failing trend's). A bar builder returns 0 at once,
//   drawing nothing, when the mark of its series (a stack's: of its highest-index member) is
//   already set; a stacked builder draws the whole stack at its first call and marks every
//   member. A bar builder draws in the slot its counter gives and adds 1 to it (a stack takes
//   one slot); counters are per x axis. Non-bar builders never look at the mark.
typedef int (*BgCatValBuilder)(GFX* gfx, BgChart* chart, int series);
typedef int (*BgCatValBarBuilder)(GFX* gfx, BgChart* chart, int series, int* barSlot);
typedef int (*BgCatVal3DBuilder)(GFX* gfx, BgChart* chart, int series, int depthRow);
typedef int (*BgValValBuilder)(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

// One row per series type, at the index of its BgGroupType. A 2-D category-value row has a
// plain or a bar builder, not both. A null builder draws nothing: the class does not draw that
// type. Strata charts choose by class as well as by type, so the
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
// Fills the layout's data builders (bgDataBuilders), one row per chart class; and every row
// the series drawing owns, when the library is loaded.
void geInstallDataBuilderRows();
void geChartSeriesInstallRows();

// The data builders of the chart classes, the rows of the layout's table: each draws every
// series of its class into the chart group's slots; 0, or a failure code the build passes on.
int createPercentData(GFX* gfx, BgChart* chart);
int createCatValData(GFX* gfx, BgChart* chart);
int createValValData(GFX* gfx, BgChart* chart);
int createHistoData(GFX* gfx, BgChart* chart);
int createSpiderData(GFX* gfx, BgChart* chart);
int createStrValData(GFX* gfx, BgChart* chart);
int createSurfaceData(GFX* gfx, BgChart* chart);

// The row of a series type; 20 to 31, which the type bits can hold, and any other value take
// the row of type 19.
const BgSeriesBuilderRow& bgSeriesBuilderRow(int groupType);

// The category-value data builder over a table of series builders (createCatValData passes
// bgSeriesBuilders): every series that is not hidden and whose axis indices name axes of the
// chart, last to first; the first nonzero builder result, else 0. Every pass mark is clear
// afterwards.
int chCatValDispatch(GFX* gfx, BgChart* chart, const BgSeriesBuilderTable& table);
// 1 when the series' x and y axis indices name axes the chart has.
int chSeriesAxesExist(const BgChart* chart, const BgGroup* group);
// The bar slot counters of a 2-D build, one per x axis of the chart (at least one), all 0; and
// the depth row of each series in a 3-D build (the members of a bar stack share the row of
// its highest-index member when they are consecutive). Both clear every pass mark; the caller
// frees the list with gfree.
int* create_x_list(GFX* gfx, BgChart* chart);
int* create_z_list(GFX* gfx, BgChart* chart);

// The 2-D builders of the stock and trend series of category-value charts.
int createDataHLco1_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataHLco2_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataHLco3_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataHiLo1_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataHiLo2_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataHiLo3_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataTrendCurve_CatVal(GFX* gfx, BgChart* chart, int series);

#endif
