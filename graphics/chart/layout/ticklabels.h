// Axis titles and tick labels: text boxes placed beside an axis line, clear of the ticks that
// point away from the body. Coordinates are page units, y growing down the page.
#ifndef GRAPHICS_CHART_LAYOUT_TICKLABELS_H
#define GRAPHICS_CHART_LAYOUT_TICKLABELS_H

#include "chart/chart.h"

struct GFX;
struct thing;

// The axis title beyond the label band of the axis line from (x1, y1) to (x2, y2) (x1 <= x2,
// y1 <= y2), laid out on width, or on height when it is turned; null without a title. The box
// is the caller's.
::thing* createAxisLabel(GFX* gfx, int x1, int y1, int x2, int y2, int width, int height, BgAxis* axis,
                         int vertical);
// Given label index at the tick (x, y) of a vertical or horizontal axis, grown over empty
// neighbouring slots when extend is set, on the other side of a vertical axis when otherSide is
// set. Appends the box, or a null entry for a slot without a label; returns the group's count.
int createVertTikLabel(GFX* gfx, BgChart* chart, ::thing* group, BgAxis* axis, int x, int y, int index,
                       int extend, int otherSide);
int createHorzTikLabel(GFX* gfx, ::thing* group, BgAxis* axis, int x, int y, int index, int extend);
// A value label at a major tick, formatted with the axis's number format; nothing when the axis
// has no major ticks. The horizontal one takes y before x.
void createMajVertTikLabel(GFX* gfx, BgChart* chart, BgAxis* axis, ::thing* group, int x, int y,
                           double value);
void createMajHorzTikLabel(GFX* gfx, BgChart* chart, BgAxis* axis, ::thing* group, int y, int x,
                           double value);

#endif
