// Single chart things from page coordinates a series builder has worked out: plain bars,
// bubbles and league bars, the unheld value mapping of series lines and the body clip.
#ifndef GRAPHICS_CHART_SERIES_PRIMITIVES_H
#define GRAPHICS_CHART_SERIES_PRIMITIVES_H

#include "chart/chart.h"

struct GFX;
struct thing;

// A rectangle with the path (x0, y0), (x1, y0), (x1, y1), (x0, y1) closed, in the order given;
// its box runs from the smaller to the larger corner.
::thing* create_bg_bar(GFX* gfx, int x0, int y0, int x1, int y1, const Attr* attr);
// An ellipse of the diameter about the centre (an odd diameter loses its last unit).
::thing* create_bg_bubble(GFX* gfx, int cx, int cy, int diameter, const Attr* attr);
// A league bar: a group of two places, the shaft (or none) and the head. The rectangle spans
// the width across; flag 1 in a horizontal chart: x0 is the value end (reversed category axis).
::thing* create_bg_lbar(GFX* gfx, BgChart* chart, int x0, int y0, int x1, int y1, int width, const Attr* attr,
                        int flag);
// ch_get_coord with the value before the mode and without holding the result inside the body,
// so that a line through a value off the scale keeps its slope.
int ch_get_coord_for_line(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode);
int ch_get_coord_for_line_reg(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode);
int ch_get_coord_for_line_inv(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode);
// Stores t (or nothing) in the chart group's slot of kind and index, disposing what was there;
// a slot the group lacks disposes t.
void chStoreSlot(GFX* gfx, BgChart* chart, int kind, int index, ::thing* t);
// Clips the thing to the chart body (a closed five-point path), replacing any clip it had.
void addChartBodyClip(GFX* gfx, BgChart* chart, ::thing* t);

#endif
