// The redraw pipeline: commands record what must be erased and drawn (with the document area
// each covers) and one flush repaints it, from the background up, in paint order, with
// handles, guides and the edit in progress kept on top.
#ifndef GRAPHICS_RENDER_REDRAW_H
#define GRAPHICS_RENDER_REDRAW_H

#include "core/redrawlist.h"
#include "gfx.h"

// The flush behind doPicture: mode 1 flushes the erase cache only; any other mode both.
void grFlushPicture(GFX* gfx, int mode);
// Fills core's redraw rows: drawing a thing, the flush and the bell's flash.
void geInstallRedrawRows();
void flushDrawCache(GFX* gfx);
void flushEraseCache(GFX* gfx);
void drawPaintList(GFX* gfx, thing* t);
int shadowDraw(GFX* gfx, thing* t, int drawn, int force, int keepMarks);
void grDrawEdits(GFX* gfx);
int drawPageBG(GFX* gfx, int pageIndex);
void drawDimObject(GFX* gfx, thing* t, int colour);
// The flush rectangle of a pending rectangle (document units in, window units out).
void grFlushRect(GFX* gfx, GRect* r);

#endif
