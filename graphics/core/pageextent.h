// The extent of a page's visible contents, in page units.
#ifndef GRAPHICS_CORE_PAGEEXTENT_H
#define GRAPHICS_CORE_PAGEEXTENT_H

#include "gfx.h"

// Extent of a page's visible contents; 1 when the page gave nothing (the point box at the
// page origin), else 0.
int getSizeOfGEPage(GFX* gfx, GRect* out, int page, int noCharts);
int getSizeOfGE(GFX* gfx, GRect* out);
void sizeOfGE(GFX* gfx, GRect* out);

#endif
