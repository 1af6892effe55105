// Arrowheads at the ends of open paths: where they sit, their size and their polygons.
#ifndef GRAPHICS_CORE_ARROWS_H
#define GRAPHICS_CORE_ARROWS_H

#include "gfx.h"

struct ArrowInfo {
    int32_t tipX;
    int32_t tipY;
    int32_t dirX;  // tip minus the base point, not normalised
    int32_t dirY;
    int32_t length;
};

// Arrow polygons need room for this many points (and control points) in each output path.
enum { ARROW_PATH_ROOM = 10 };

// Integer square root of x*x + y*y by three Newton steps.
int pythag(GFX* gfx, int x, int y);
// Arrow size for a line width.
int gsetArrowSize(GFX* gfx, int width);
// Start (1) and end (2) arrowheads of a path: the kind, or 0 with info untouched.
int gCalcArrow1(GFX* gfx, const Path* path, const Attr* attr, ArrowInfo* info);
int gCalcArrow2(GFX* gfx, const Path* path, const Attr* attr, ArrowInfo* info);
// Polygon of arrow kind e + 1 into outline and bar, whose pts and ctl arrays hold
// ARROW_PATH_ROOM entries each.
void gCreateArrowPath(GFX* gfx, const ArrowInfo* info, int w, int h, int e, Path* outline, Path* bar);
// Rectangles covering the arrowheads of the thing's first path; their union is what counts.
// 0 when the thing has no path points (the rectangles are then untouched).
int gGetArrowSize(GFX* gfx, const thing* t, GRect* start, GRect* end);

#endif
