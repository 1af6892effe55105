// The editor's view as core's operations ask it: palettes, the zoom and the scroll bars, the
// current tool, the presentation view and the handles of marked things. Core cannot know them,
// so the editor fills geViewRows when the library is loaded; each name below runs its row, and an
// empty row does nothing (or answers 0), so a program without the editor still runs.
#ifndef GRAPHICS_CORE_VIEWROWS_H
#define GRAPHICS_CORE_VIEWROWS_H

#include "gfx.h"

struct GeViewRows {
    void (*setPalette)(GFX* gfx, int mode);
    void (*newScrollBars)(GFX* gfx, int redrawMode, int modify);
    void (*zoomToFit)(GFX* gfx, int marginX, int marginY);
    int (*vpCtl)(GFX* gfx, int dx, int dy);
    void (*markPrim)(GFX* gfx, int tool, int noInit);
    // The presentation's views are the pages floor's, which fills this row.
    void (*switchPresentationMode)(GFX* gfx, int view);
    void (*startWindowView)(GFX* gfx);
    // Draws the handles of t as things stand (exclusive-or, so a second draw erases them).
    void (*drawMarks)(GFX* gfx, thing* t);
};
// Constant-initialised: no row depends on the order in which the floors are loaded.
extern GeViewRows geViewRows;

// Mode 0 refreshes the palette's attribute words, 1 the part names only, 2 both.
void setPalette(GFX* gfx, int mode);
void newScrollBars(GFX* gfx, int redrawMode, int modify);
// Margins in screen pixels.
void grZoomToFit(GFX* gfx, int marginX, int marginY);
// Scrolls the view by (dx, dy) document units; 1 when it moved.
int vpCtl(GFX* gfx, int dx, int dy);
void markPrim(GFX* gfx, int tool, int noInit);
// The first view of a task's new window: the zoom (to fit the page when asked) and scroll bars,
// the images at that zoom, the colour ribbon and the palettes.
void geStartWindowView(GFX* gfx);

#endif
