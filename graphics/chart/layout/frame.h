// The chart frame: the body background or the 3-D walls, the decoration edges, the axes and the
// grids, built in one call during a chart build.
#ifndef GRAPHICS_CHART_LAYOUT_FRAME_H
#define GRAPHICS_CHART_LAYOUT_FRAME_H

#include "attr.h"
#include "chart/chart.h"

struct GFX;
struct thing;
struct Path;

// 0; 2 when the body has no room; else the failure code of the axes. On a nonzero result the
// caller disposes the chart group.
int createChartFrame(GFX* gfx, BgChart* chart);
// The background (body rectangle or walls) and the rear and front decoration edges in their
// slots: 0, or 2 with nothing made when the body has no room.
int createFrameBackground(GFX* gfx, BgChart* chart);
// The 3-D decoration edges behind the data (rear 1) or in front of it (rear 0) as a group of
// twelve entries, edge k in entry k; null when the view wants none of them.
::thing* createFrameEdges(GFX* gfx, BgChart* chart, int rear);
// A line from (x0, y0) to (x1, y1) in the chart's default attributes without fill; not put into
// any group.
::thing* createFrameEdge(GFX* gfx, BgChart* chart, int x0, int y0, int x1, int y1);

// A frame primitive of the type with path as its only path (taken over) and a copy of attr,
// its extents computed; null, with the path freed, when no path or thing could be made.
::thing* chFrameThing(GFX* gfx, int type, Path* path, const Attr* attr);
// Puts t (or an empty entry) into the chart group's slot of the kind; a chart group without that
// slot cannot hold it, and t goes.
void chStoreFrameSlot(GFX* gfx, BgChart* chart, int kind, ::thing* t);

#endif
