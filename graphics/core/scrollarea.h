// The window's view as the host and a thin client hold it: the zoom, origin and units handed
// to the window, the scroll bars' positions and the scroll area. The scroll area is recomputed
// from scratch each time (page origin, print area, drawing and view), so it shrinks again when
// they do.
#ifndef GRAPHICS_CORE_SCROLLAREA_H
#define GRAPHICS_CORE_SCROLLAREA_H

#include "gfx.h"

// The end of the document space on each axis.
constexpr int GE_DOC_SPACE = 128000;

// Hands the window's zoom, origin, scroll area and units to the host and a thin client.
void geModifyWin(GFX* gfx);
int geSetHScrollPos(GFX* gfx, int x);
int geSetVScrollPos(GFX* gfx, int y);
// view: the view box to hold (page units), or null for the current view; 1 when it changed.
int updateScrollArea(GFX* gfx, const GRect* view);

#endif
