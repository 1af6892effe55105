// Calls the life-cycle code (disposal, copying, merging, extrusion) makes into the drawing,
// marks, undo, text, chart and inset code. Until each of those lands, lifepending.cpp supplies a
// weak stand-in that the real function replaces at link time.
#ifndef GRAPHICS_CORE_LIFEPENDING_H
#define GRAPHICS_CORE_LIFEPENDING_H

#include "gfx.h"

// Drawing.
int drawPart(GFX* gfx, thing* t, int withLocalShadow);
void doPicture(GFX* gfx, int mode);
void gSetHourglass(GFX* gfx);
// Marks: toggles the selection mark (change) and draws the handles (draw).
void markPart(GFX* gfx, thing* t, int change, int draw);
// Document state and undo.
void gr_set_doc_modify_flag(GFX* gfx);
void addThingToUndoList(GFX* gfx, int kind, thing* t);
void reduceRefCountInUndoList(GFX* gfx, int kind, int index);
// Views and text.
void grSwitchPresentationMode(GFX* gfx, int view);
thing* geGetActiveText(GFX* gfx);
void geXferInDivertText(GFX* target, GFX* source);
// Inset data values: runs the inset macro that releases the value, then frees it.
void grDestroyInsetData(GFX* gfx, DataPtr value);
// Charts.
void grDeleteChartFromList(GFX* gfx, int index);
int mergeChart(GFX* source, GFX* target, thing* t);

#endif
