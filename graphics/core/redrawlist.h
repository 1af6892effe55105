// What must be redrawn, and the view's drawing services that core's operations ask for. An
// operation records what it erases and draws (with the document area each covers) and asks for
// one flush; drawing a thing, the flush and the flash of the bell are the renderer's, reached
// through geRedrawRows, which the renderer fills when the library is loaded. Without a renderer
// (its rows empty) the recording still happens and nothing is drawn.
#ifndef GRAPHICS_CORE_REDRAWLIST_H
#define GRAPHICS_CORE_REDRAWLIST_H

#include "gfx.h"

struct GeRedrawRows {
    // Draws t now (what drawPart does when not deferring); 1 when something was drawn.
    int (*drawThing)(GFX* gfx, thing* t, int withLocalShadow);
    // The flush behind doPicture once drawing is on: mode 1 the erase cache only, else both.
    void (*flush)(GFX* gfx, int mode);
    // The visual bell over rect (window units).
    void (*flashArea)(GFX* gfx, const GRect* rect);
};
// Constant-initialised: every row is empty until the renderer fills it.
extern GeRedrawRows geRedrawRows;

// Mode 1 flushes the erase cache only; any other mode both. With drawing off it only notes that
// a flush was asked for.
void doPicture(GFX* gfx, int mode);
// Records the thing while deferring (returning 0), else draws it now.
int drawPart(GFX* gfx, thing* t, int withLocalShadow);
// Erases or records the erase; an XOR thing is drawn again at once, which removes it. The third
// argument is not used.
void hidePart(GFX* gfx, thing* t, int ignored = 0);
// Mark t to be drawn or erased, merging its expanded extents into the pending rectangle; 0 when
// it was marked already or drawing is off.
int setSHOWN(GFX* gfx, thing* t);
int setUNSHOWN(GFX* gfx, thing* t);
// The erase of a thing whose stored extent is its area as measured now (just after its own
// update measured it), without measuring again.
int setUNSHOWNMeasured(GFX* gfx, thing* t);
// hidePart for a thing whose extents calcExtents measured just now: one whose kind measures it
// from its own paths alone (core's path rows) is recorded by its stored extent, which is what
// measuring it again would give; any other goes through hidePart.
void hideMeasuredPart(GFX* gfx, thing* t);
// Repaints a rectangle given in window units (the second argument is not used).
void rePicture(GFX* gfx, int ignored, const GRect* r);
void drawScreen(GFX* gfx);
// The visual bell of the whole window; nothing without a window.
void doBeep(GFX* gfx);
// The clip of the drawing context; the next primitive takes it up.
void gsetClip(GFX* gfx, const GRect* r);
// The busy cursor, unless the context has it off.
void gSetHourglass(GFX* gfx);

#endif
