// Data labels: a point's value, percentage or own text in a text box, placed at a line vertex
// or at the value end of a bar, in 2-D or through the chart's 3-D view.
#ifndef GRAPHICS_CHART_LAYOUT_DATALABELS_H
#define GRAPHICS_CHART_LAYOUT_DATALABELS_H

#include "chart/chart.h"

struct GFX;
struct thing;

// The label text box of a point with its top-left corner at (x, y), or null when the series
// shows no label or the text is empty. sum is the basis of the percentage (0.0: a percentage
// of 0). The box is the caller's.
::thing* create_bg_lab(GFX* gfx, int x, int y, double sum, BgDatum* datum, BgGroup* group, BgChart* chart);
// Labels the vertex (x, y, z) of a line or strata series: the box lies 100 units above it, and
// is appended to labelGroup.
void create_line_dlabel(GFX* gfx, BgChart* chart, BgGroup* group, BgDatum* datum, int x, int y, int z,
                        double sum, ::thing* labelGroup);
// Labels the value end of a bar: corner 0 of bar lies at its base, corner 1 at its value end.
// The label is appended to labelGroup.
void create_bar_dlabel(GFX* gfx, BgChart* chart, BgGroup* group, BgDatum* datum, const Point3D (&bar)[2],
                       double sum, ::thing* labelGroup);

#endif
