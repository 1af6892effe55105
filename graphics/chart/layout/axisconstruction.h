// The x and y axes of a chart as drawable things in the slots of the chart group: the axis
// line, ticks, tick labels and title, the rear edge of a 3-D axis, floating axes moved to their
// crossing value; and the chart's error text.
#ifndef GRAPHICS_CHART_LAYOUT_AXISCONSTRUCTION_H
#define GRAPHICS_CHART_LAYOUT_AXISCONSTRUCTION_H

#include "chart/chart.h"

struct GFX;
struct thing;
struct Path;

// A new page path of npts points and no controls, the caller's; null when refused.
Path* chNewPagePath(GFX* gfx, int npts);
// Rotates the 3-D points in place by the view angles (unless the view keeps right angles) and
// writes their page positions into out, which has room for n points.
void chProjectPoints(GFX* gfx, BgChart* chart, Point3D* pts, int n, Path* out);
// Both: a new page path of the n projected points (the 3-D points are used up), or null.
Path* chProjectedPath(GFX* gfx, BgChart* chart, Point3D* pts, int n);

// Every x axis, every y axis, the floating moves, then the first depth axis; 0.
int createChartAxes(GFX* gfx, BgChart* chart);
int create_x_axis(GFX* gfx, BgChart* chart, int index);
int create_y_axis(GFX* gfx, BgChart* chart, int index);
void adjust_x_axis_pos(GFX* gfx, BgChart* chart, int index);
void adjust_y_axis_pos(GFX* gfx, BgChart* chart, int index);
::thing* create_x_axis_backbone(GFX* gfx, BgChart* chart, BgAxis* axis, int index);
::thing* create_y_axis_backbone(GFX* gfx, BgChart* chart, BgAxis* axis, int index);
// The rear edge of a 3-D axis; null in a 2-D chart.
::thing* create_x_axis_rear(GFX* gfx, BgChart* chart, BgAxis* axis, int index);
::thing* create_y_axis_rear(GFX* gfx, BgChart* chart, BgAxis* axis, int index);
// New paths (the caller's): the 2-point line beside the body, and the projected 3-point front
// (frontEdge 1) or rear (0) edge of a 3-D axis.
Path* create_2D_x_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index);
Path* create_2D_y_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index);
Path* create_3D_x_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index, int frontEdge);
Path* create_3D_y_axis_path(GFX* gfx, BgChart* chart, BgAxis* axis, int index, int frontEdge);
// A galley of a copy of text centred on the frame, in the error slot; nothing for a null or
// empty text. The text stays the caller's.
void addErrStringToChart(GFX* gfx, BgChart* chart, const char* text);

#endif
