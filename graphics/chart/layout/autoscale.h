// Axis auto-scaling: the automatic ends and crossing of every axis from the data of its series,
// stacks summed, and whether each axis takes a label band beside the body. Dimensions are 0 x,
// 1 y, 2 z; any other value is taken as x.
#ifndef GRAPHICS_CHART_LAYOUT_AUTOSCALE_H
#define GRAPHICS_CHART_LAYOUT_AUTOSCALE_H

#include "chart/chart.h"

struct GFX;

// Where an automatic end starts, so that any data value replaces it.
constexpr double BG_SCALE_START = 2139095039.0;

// Scales every axis by its kind and sets its label band flag. Returns the error text of the
// last log axis met with zero or negative data (a task-memory block the caller frees), or null.
char* adjustAxesMinMax(GFX* gfx, BgChart* chart);
// The scaling of one axis, entry index of its dimension. Only the log scaling has a text to
// give (a new block, as above); the others return null.
char* valAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* axis);
char* logAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* axis);
char* catAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* axis);
char* cntAxisMinMax(GFX* gfx, BgChart* chart, int dimension, int index, BgAxis* axis);
// Merges the extents of the series on axis axisIndex of the dimension into the axis's automatic
// ends and widens them by 1 %; 1 when a series gave an extent.
int setAxisMinMax(GFX* gfx, BgChart* chart, BgAxis* axis, int dimension, int axisIndex);
// The extent of series seriesIndex along the dimension, its stack summed; 1 when it has one.
int extractMinMaxFromGroup(GFX* gfx, BgChart* chart, int dimension, int seriesIndex, double* outMin,
                           double* outMax);
int extractXMinMax(GFX* gfx, BgChart* chart, int seriesIndex, double* outMin, double* outMax);
int extractYMinMax(GFX* gfx, BgChart* chart, int seriesIndex, double* outMin, double* outMax);
int extractZMinMax(GFX* gfx, BgChart* chart, int seriesIndex, double* outMin, double* outMax);

#endif
