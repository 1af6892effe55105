// Area fills, handles and grid primitives: what the editor draws straight through dedicated
// toolkit calls rather than the path buffer. Rectangles are in window units ({left, top, right,
// bottom} unless said otherwise); each primitive brings the path attribute record up to date,
// mirrors itself to a thin client when the window is one, and calls the host.
#ifndef GRAPHICS_RENDER_AREAFILLS_H
#define GRAPHICS_RENDER_AREAFILLS_H

#include <stdint.h>

#include "core/redrawlist.h"
#include "gfx.h"

// Fills {x, y, w, h} with a built-in pattern. convert 1: window units; 0: device pixels already
// (the pixel editor). clip is {x, y, width, height}.
void GrFillRect(GFX* gfx, int convert, int x, int y, int w, int h, int op, int pattern, const Cmap* maps,
                int fore, int back, int originX, int originY, const int* clip);
// Fills the part of rect inside the visible rectangle with the drawing state's fill colours.
void geFillArea(GFX* gfx, int op, const GRect* rect, int pattern, int originX, int originY);
// Covers rect (document units) with the grey stipple: a protected placeholder.
void grFillGreyArea(GFX* gfx, const GRect* rect);
// The visual bell: inverts the visible part of rect twice, leaving every pixel as it was.
void grFlashArea(GFX* gfx, const GRect* rect);
// Outlines rect with the system attributes under op, line style and width.
void geStrokeArea(GFX* gfx, int op, const GRect* rect, int lineStyle, int width);
// One selection handle: kind 0 ordinary, 2 a curve control point; alignment 1 before the point,
// 2 after it, 0 centred.
void gDot(GFX* gfx, int x, int y, int kind, int hAlign, int vAlign);
// n grid points (16-bit x, y pairs, window units) within rect, as dots or, with lines, as one
// polyline.
void gDrawGrid(GFX* gfx, int lines, int n, const int16_t* points, const GRect* rect);

#endif
