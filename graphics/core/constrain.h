// Corrections of a mouse position before it is recorded: the horizontal or vertical
// constraint of a line drawn with control held, and the edge check that clamps bounded tools
// to the window and arms edge scrolling for the others.
#ifndef GRAPHICS_CORE_CONSTRAIN_H
#define GRAPHICS_CORE_CONSTRAIN_H

#include "gfx.h"

// Edge directions of edgeScroll and edgeTimer.
enum { EDGE_BOTTOM = 1, EDGE_RIGHT = 2, EDGE_TOP = 4, EDGE_LEFT = 8 };
// The step of an edge scroll, page units, and its repeat, milliseconds.
enum { EDGE_SCROLL_STEP = 750, EDGE_SCROLL_WAIT = 750, IDLE_WAIT = 32767 };

void grConstrainMouse(GFX* gfx, MouseRec* r, int press);
void pxConstrainMouse(GFX* gfx, MouseRec* r, int press);
int grMouseCheckEdges(GFX* gfx, MouseRec* r);
void grMouseWindow(GFX* gfx, MouseRec* r, int arm);
void checkScroll(GFX* gfx);

int isBoundedMode(GFX* gfx);
int isBoundedTool(GFX* gfx);
int isScrollingTool(GFX* gfx);
int isConstrainable(GFX* gfx);

#endif
