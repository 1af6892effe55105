// The series builders of 3-D category-value charts: ribbons through the first values of a
// series (every type that is not a bar), boxes (plain, league, custom and stacked custom bars)
// and stacked boxes (stacked and percentage bars). Each takes the series' depth row and keeps
// the series-builder contract of chart/series/series.h; all return 0.
#ifndef GRAPHICS_CHART_SERIES_CATVAL3D_H
#define GRAPHICS_CHART_SERIES_CATVAL3D_H

#include "chart/chart.h"

struct GFX;

// One face per pair of neighbouring drawn points from the front to the back of the row; a point
// off the value axis breaks the ribbon like a gap, a span is bridged. Labels stand at the front
// and, from the second point of a run on, are moved to the middle of the ribbon.
int createDataLine_3DCatVal(GFX* gfx, BgChart* chart, int series, int depthRow);
// A box per plotted point from the base value of the x axis to the point's value, its front
// face in the series group and its two shaded side faces in the side group (3D_data).
int createDataBar_3DCatVal(GFX* gfx, BgChart* chart, int series, int depthRow);
// The whole stack of the series in one row, drawn at the first call of a build: positive values
// stacked one way from the base and negative ones the other, side faces kept only where the
// viewer can see them. The side group is a grid of categories by members, in top's 3D_data.
int createDataStackedBar_3DCatVal(GFX* gfx, BgChart* chart, int series, int depthRow);

// Which member at a category keeps both side faces: the one of the last positive segment
// (true) or of the last negative one (false), by the y axis' direction and the view.
bool chStackKeepsPositive(bool yReversed, bool horizontal, bool leftView, bool topView);

#endif
