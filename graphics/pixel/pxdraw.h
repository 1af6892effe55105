// The pixel editor's drawing primitives and cell painters: colour selection, fills (with a grey
// dither on a display without colour), polylines, the inverted location box, the two regions
// of the window (0 the cell pane, 1 the image pane) and the painters of full and spaced cells.
// Positions are pels unless said otherwise; column and row ranges are half open.
#ifndef GRAPHICS_PIXEL_PXDRAW_H
#define GRAPHICS_PIXEL_PXDRAW_H

#include "pixel/pixed.h"

// Drawing functions: the X protocol's raster codes, passed through unchanged.
enum : int { PX_FN_CLEAR = 0, PX_FN_COPY = 3, PX_FN_XOR = 6, PX_FN_INVERT = 10, PX_FN_SET = 15 };
// The polyline point buffer: a further point first draws the buffered ones.
enum : int { PX_LINE_POINTS = 65 };
// pxLine operations.
enum : int { PX_LINE_ADD = 0, PX_LINE_ADD_DRAW = 1, PX_LINE_DRAW = 2 };

// The grey dither's pattern for a colour entry (the transparent one solid).
int pxDitherPattern(const CmapEntry& e);

void setPixedColor(GFX* gfx, PixedState* px, int index);
void setPixedBgcolor(GFX* gfx, PixedState* px, int index);
void pxFill(GFX* gfx, PixedState* px, int x, int y, int w, int h, int function, int imageColors);
void pxMonoFill(GFX* gfx, PixedState* px, int x, int y, int w, int h, int on);
void pxLine(GFX* gfx, PixedState* px, int x, int y, int op);
void pxRect(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1);
// The inverted frame, PX_BOX_FRAME pels wide, around the rectangle; a second drawing removes it.
enum : int { PX_BOX_FRAME = 4 };
void aBox(GFX* gfx, PixedState* px, int x, int y, int w, int h);
// The location box's clip: the image pane and the frame's width around it, within the window.
PxRect pxLocationBoxClip(const PixedState* px);

// Region i's rectangle into out, and region 0 narrowed to the box within the cell pane.
void setRegion(GFX* gfx, PixedState* px, PxRect* out, int x0, int y0, int x1, int y1, int i);
PxRect clearRegion(GFX* gfx, PixedState* px, int i);
int boxInRegion(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1, int marginY, int marginX, int i);

// Sets the cell inset and fill size from the pitch; 1 when grid lines are wanted.
int calcCell(GFX* gfx, PixedState* px);
void fillCells(GFX* gfx, PixedState* px);
void fillFullColorCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1);
void fillFullMonoCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1);
void updateFullMonoCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1);
void fillSpacedColorCells(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1, int offset);
void fillSpacedMonoCells(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1, int offset);
void updateSpacedColorCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced);
void updateSpacedMonoCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced);

// Mouse actions and tools.
int rgnLoc(GFX* gfx, PixedState* px, int x, int y);
void PXdoCellAction(GFX* gfx, PixedState* px, int x, int y, int press, int release);
void PXdoImageAction(GFX* gfx, PixedState* px, int x, int y, int phase);
int PXsetPenColor(GFX* gfx, PixedState* px, int press, int release, int x, int y);
void PXsetColorFromPixel(GFX* gfx, PixedState* px, int press, int release, int col, int row);
int bitStat(GFX* gfx, PixedState* px, int col, int row);
void PXstartFilterBox(GFX* gfx, PixedState* px);

#endif
