// The drawing tools: the handler of each tool code (doFunc), the new thing a tool makes with
// the context's defaults, and its way onto the page (undo step, drawing, selection).
#ifndef GRAPHICS_EDIT_DRAWTOOLS_H
#define GRAPHICS_EDIT_DRAWTOOLS_H

#include "gfx.h"

// The phase a tool handler is called with.
enum ToolPhase { TP_UP = 0, TP_DOWN = 1, TP_MOVE = 2, TP_KEY = 3, TP_FINISH = 4 };

// pickFlags bit 0x1: no polyline or curve is under construction; the next press starts one.
enum : uint32_t { PICK_READY = 0x1 };

// Adds the tool's prim to the page (undo kind 1) unless it is there, draws it and selects it;
// erase: a trail of the gesture may be on the screen.
void showPrim(GFX* gfx, int erase);
// Non-zero when the trail of a path tool must be erased before the thing is drawn.
int needToEraseStroke(GFX* gfx, thing* t);
// A thing made in a presentation (outside the handouts view) follows the colour scheme.
void tRecolor(GFX* gfx, thing* t);
// Non-zero when both sides of the box exceed 100 units.
int enough_for_textbox(GFX* gfx, const GRect* box);
// Ends a one-path figure of count points: shown with 2 or more, else discarded.
void endPath(GFX* gfx, int count, thing* t);
// Mirrors an arc's angles (tenths of a degree) about the axis angle.
GE_EXPORT void ellFlip(GFX* gfx, int* start, int* end, int axis);

void doLine(GFX* gfx, int phase);
void doRect(GFX* gfx, int phase);
void doRRect(GFX* gfx, int phase);
void doEll(GFX* gfx, int phase);
void doCircle(GFX* gfx, int phase);
void doStrok(GFX* gfx, int phase);
void doImage(GFX* gfx, int phase);
void doCurve(GFX* gfx, int phase);
void doUDO(GFX* gfx, int phase);
void doZoom(GFX* gfx, int phase);

#endif
