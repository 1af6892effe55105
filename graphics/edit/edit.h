// What interactive editing offers the other subsystems: tools and their handlers, new things
// of a tool, selection marks, the rubber-band echo (edit/echo.h) with its read-out
// (edit/readout.h), tool choice and snapping (edit/tools.h), the window's scroll bars and zoom
// (edit/viewwin.h), and the palette (edit/palette.h). The rest are the stand-ins of
// edit/pending.cpp until they land.
#ifndef GRAPHICS_EDIT_EDIT_H
#define GRAPHICS_EDIT_EDIT_H

#include "edit/echo.h"
#include "edit/palette.h"
#include "edit/readout.h"
#include "edit/tools.h"
#include "edit/viewwin.h"
#include "gfx.h"

typedef void (*ToolHandler)(GFX* gfx, int phase);
// Handlers by tool code; tools above 13 use entry 14.
extern ToolHandler doFunc[15];
void doPoint(GFX* gfx, int phase);
void doText(GFX* gfx, int how);
void doPoly(GFX* gfx, int how);
void shearMarked(GFX* gfx, int phase);
int getHandleType(GFX* gfx);
// A new thing of the type with the tool's attributes, numbered and kept as the newest.
thing* makePrim(GFX* gfx, int type);

// Marks: toggles the selection mark (change) and draws the handles (draw).
void markPart(GFX* gfx, thing* t, int change, int draw);
void clearMarkCounter(GFX* gfx);

// Non-zero when the thing's extent lies wholly outside the rectangle.
int tClipped(GFX* gfx, const GRect* r, thing* t, int flag);

// Called by the undo and selection commands.
void countMarks(GFX* gfx);
int isaBoundedTextbox(GFX* gfx, thing* t);
int isaCurvedPoly(GFX* gfx, thing* t);
int isaRoundedRect(GFX* gfx, thing* t);
int isaRegularPoly(GFX* gfx, thing* t);

// Calls of the other subsystems into this one, until it lands.
void noMarks(GFX* gfx, int toggle, int draw);
void primFix(GFX* gfx, thing* t, int kind);
int hasMarkedChildren(GFX* gfx, thing* group);

#endif
