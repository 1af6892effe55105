// Trend-line series, in category-value and value-value charts: the trend the chart model fits to
// the series is drawn through the series' own points, one vertex a point, as a line or smoothed
// into a curve; labels show trend values. The points hold their own values again afterwards.
// 0, or 4 when the values do not suit the trend kind (nothing is then drawn or changed) and,
// from a curve builder of any kind but the moving average, when no point could be drawn.
#ifndef GRAPHICS_CHART_SERIES_TREND_H
#define GRAPHICS_CHART_SERIES_TREND_H

#include "chart/chart.h"

struct GFX;

// The result the chart build fails with when a trend cannot be computed or shown.
constexpr int BG_BUILD_TREND_FAILED = 4;

int createDataTrendLine_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataTrendCurve_CatVal(GFX* gfx, BgChart* chart, int series);
int createDataTrendLine_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataTrendCurve_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

#endif
