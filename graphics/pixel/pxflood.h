// Flood fill in the cells and its work stack of cells.
#ifndef GRAPHICS_PIXEL_PXFLOOD_H
#define GRAPHICS_PIXEL_PXFLOOD_H

#include "pixel/pixed.h"

void doColorFlood(GFX* gfx, PixedState* px, int col, int row);
void doMonoFlood(GFX* gfx, PixedState* px, int col, int row);
void px_init_stack(GFX* gfx, PixedState* px);
// 1, or 0 when the stack cannot grow (the cell is then left out).
int px_push(GFX* gfx, PixedState* px, int col, int row);
int px_pop(GFX* gfx, PixedState* px, int* col, int* row);
void px_free_stack(GFX* gfx, PixedState* px);

#endif
