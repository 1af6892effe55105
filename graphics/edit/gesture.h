// Gestures: the entries the mouse builtin calls for a press (one to four clicks), a move and a
// release, each returning the mouse state to store; the phase handlers the core's mouse handler
// runs by that state (geMousePhaseRows, core/mouse.h); and the pointer shape.
#ifndef GRAPHICS_EDIT_GESTURE_H
#define GRAPHICS_EDIT_GESTURE_H

#include "gfx.h"

int doMouseDown1(GFX* gfx, MouseRec* r);
int doMouseDown2(GFX* gfx, MouseRec* r);
int doMouseDown3(GFX* gfx, MouseRec* r);
int doMouseDown4(GFX* gfx, MouseRec* r);
int doMouseSubDown(GFX* gfx, MouseRec* r, int clicks);
int doMouseMove(GFX* gfx, MouseRec* r);
int doMouseUp(GFX* gfx, MouseRec* r);

void geHandleMouseDown(GFX* gfx, int prevState);
void geHandleMouseMove(GFX* gfx, int prevState);
void geHandleMouseUp(GFX* gfx, int prevState);
void geSetPointerCursor(GFX* gfx);
// Puts the three phase handlers in the core's table.
void geInstallGestureRows();

#endif
