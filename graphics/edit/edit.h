// What interactive editing offers the other subsystems: tools and their handlers, new things
// of a tool, selection marks, the rubber-band echo, the window's scroll bars and zoom, and the
// palette. Until editing lands these are the stand-ins of edit/pending.cpp.
#ifndef GRAPHICS_EDIT_EDIT_H
#define GRAPHICS_EDIT_EDIT_H

#include "gfx.h"

typedef void (*ToolHandler)(GFX* gfx, int phase);
// Handlers by tool code; tools above 13 use entry 14.
extern ToolHandler doFunc[15];
void doPoint(GFX* gfx, int phase);
void doText(GFX* gfx, int how);
void doPoly(GFX* gfx, int how);
void shearMarked(GFX* gfx, int phase);
void setPoint(GFX* gfx);
int getHandleType(GFX* gfx);
void killMode(GFX* gfx);
// Chooses the tool (and its part, above 13).
void markPrim(GFX* gfx, int tool, int quiet);
// A new thing of the type with the tool's attributes, numbered and kept as the newest.
thing* makePrim(GFX* gfx, int type);
// A new text box at the context's text point; it becomes the active text.
thing* makeTextBox(GFX* gfx);

// Marks: toggles the selection mark (change) and draws the handles (draw).
void markPart(GFX* gfx, thing* t, int change, int draw);
void clearMarkCounter(GFX* gfx);

// Rubber-band echo of a gesture; setPrimStroke starts the current tool's echo at the device
// points given (its anchor), or with none.
int echoStroke(GFX* gfx, int phase);
void resetStrokeHandler(GFX* gfx);
void setPrimStroke(GFX* gfx, const GPoint* points);

// The edit functions the pointer tool loads for a gesture (phase 1 press, 2 move, 0 release):
// things, guides, arc ends, vertices, segments, control points, text, the slide sorter and the
// outline view.
void editPart(GFX* gfx, int phase);
void shapeHGuide(GFX* gfx, int phase);
void shapeVGuide(GFX* gfx, int phase);
void shapeEll(GFX* gfx, int phase);
void shapeVertex(GFX* gfx, int phase);
void shapeSeg(GFX* gfx, int phase);
void shapeCtl(GFX* gfx, int phase);
void shapeTextData(GFX* gfx, int phase);
void sortSlides(GFX* gfx, int phase);
void sortOutline(GFX* gfx, int phase);
void shapeOTextData(GFX* gfx, int phase);
// Click actions: a thing's macro callback (kind 1 single, 2 double click) and opening an
// inset's document in its application.
void geRunCallback(GFX* gfx, Callback* cb, const GPoint* p0, const GPoint* p1, int id, int kind);
void doInsetDoubleClick(GFX* gfx, thing* inset);

// Window, scroll bars, zoom and palette.
void geModifyWin(GFX* gfx);
void updateScrollArea(GFX* gfx, int flag);
void newScrollBars(GFX* gfx, int resetX, int resetY);
int geSetHScrollPos(GFX* gfx, int pos);
int geSetVScrollPos(GFX* gfx, int pos);
void grZoomToFit(GFX* gfx, int a, int b);
void setPalette(GFX* gfx, int palette);
// Moves the scroll origin by minus the deltas within the scrollable range; 1 when it moved.
int vpCtl(GFX* gfx, int dx, int dy);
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
void doReadOut(GFX* gfx, int mode, int twoPoints, const int* points);
void primFix(GFX* gfx, thing* t, int kind);
int hasMarkedChildren(GFX* gfx, thing* group);

#endif
