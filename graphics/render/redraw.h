// The redraw pipeline: commands record what must be erased and drawn (with the document area
// each covers) and one flush repaints it, from the background up, in paint order, with
// handles, guides and the edit in progress kept on top.
#ifndef GRAPHICS_RENDER_REDRAW_H
#define GRAPHICS_RENDER_REDRAW_H

#include "gfx.h"

// Mode 1 flushes the erase cache only; any other mode both.
void doPicture(GFX* gfx, int mode);
// Records the thing while deferring (returning 0), else draws it now.
int drawPart(GFX* gfx, thing* t, int withLocalShadow);
// Erases or records the erase; an XOR thing is drawn again at once, which removes it. The third
// argument is not used.
void hidePart(GFX* gfx, thing* t, int ignored = 0);
int setSHOWN(GFX* gfx, thing* t);
int setUNSHOWN(GFX* gfx, thing* t);
void flushDrawCache(GFX* gfx);
void flushEraseCache(GFX* gfx);
void drawPaintList(GFX* gfx, thing* t);
int shadowDraw(GFX* gfx, thing* t, int drawn, int force, int keepMarks);
void grDrawEdits(GFX* gfx);
int drawPageBG(GFX* gfx, int pageIndex);
void drawDimObject(GFX* gfx, thing* t, int colour);
// Repaints a rectangle given in window units (the second argument is not used).
void rePicture(GFX* gfx, int ignored, const GRect* r);
void drawScreen(GFX* gfx);
// The flush rectangle of a pending rectangle (document units in, window units out).
void grFlushRect(GFX* gfx, GRect* r);

#endif
