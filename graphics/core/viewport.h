// Rectangles and coordinates between page units and the window's viewport.
#ifndef GRAPHICS_CORE_VIEWPORT_H
#define GRAPHICS_CORE_VIEWPORT_H

#include "gfx.h"

// Page units to the window's viewport, in place (the third argument is not used).
void vectToVp(GFX* gfx, GRect* r, int unused);
// The window's viewport to page units, in place.
void vectToWin(GFX* gfx, GRect* r);
// One coordinate each way; each direction truncates on its own.
int grPageToWinX(GFX* gfx, int x);
int grPageToWinY(GFX* gfx, int y);
int grWinToPageX(GFX* gfx, int x);
int grWinToPageY(GFX* gfx, int y);
// Centre of the visible area in page units.
void geGetCenter(GFX* gfx, int* x, int* y);

#endif
