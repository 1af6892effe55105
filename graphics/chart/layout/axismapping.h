// From data values to page coordinates and lengths along the axes of a fitted chart body.
#ifndef GRAPHICS_CHART_LAYOUT_AXISMAPPING_H
#define GRAPHICS_CHART_LAYOUT_AXISMAPPING_H

#include "chart/chart.h"

struct GFX;

// The page coordinate of value on an axis, held inside the body; mode 0 asks for the centre of a
// category, any other mode for its boundary.
int ch_get_coord(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value);
int ch_get_coord_reg(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value);
int ch_get_coord_inv(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value);
// The mapping of both: reversed runs the axis from the other end; held keeps the coordinate
// inside the body, else it may lie beyond it (series lines are clipped to the body instead).
int chAxisCoord(GFX* gfx, BgChart* chart, int dimension, int axisIndex, int mode, double value, bool reversed,
                bool held);
// The page length value stands for along an axis (bubble sizes, stock ticks).
void getSizeFromAxisVal(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int* size,
                        int seriesIndex);
// Page position and width of the slot of histogram bar barIndex.
void ch_get_histo_info(GFX* gfx, BgChart* chart, int barIndex, int* position, int* width);
// Value j of a datum, positive for a percentage-strata series of a cent-val chart.
double ch_y_val(GFX* gfx, BgChart* chart, BgGroup* series, BgDatum* datum, int j);
// The value a strata series stacks.
double get_new_strata_val(GFX* gfx, BgChart* chart, double value, int seriesIndex);

#endif
