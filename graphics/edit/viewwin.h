// The window's viewport: scroll area and scroll bars, scrolling, renewing the view after the
// window or the view changed, zoom to fit, and ending the editor's special modes. Creating the
// window is core/window.h.
#ifndef GRAPHICS_EDIT_VIEWWIN_H
#define GRAPHICS_EDIT_VIEWWIN_H

#include "gfx.h"

// The end of the document space on each axis.
constexpr int GE_DOC_SPACE = 128000;

void geModifyWin(GFX* gfx);
int geSetHScrollPos(GFX* gfx, int x);
int geSetVScrollPos(GFX* gfx, int y);
// view: the view box to hold (page units), or null for the current view; 1 when it changed.
int updateScrollArea(GFX* gfx, const GRect* view);
int vpCtl(GFX* gfx, int dx, int dy);
void newScrollBars(GFX* gfx, int redrawMode, int modify);
// Margins in screen pixels.
void grZoomToFit(GFX* gfx, int marginX, int marginY);
void grGetWindowSize(GFX* gfx, int* width, int* height);
void grGetScrollbarPositions(GFX* gfx, int* x, int* y);
GE_EXPORT void PXscrollWin(GFX* gfx, int x, int y);
int killMode(GFX* gfx);
GE_EXPORT void doHelp(GFX* gfx);

#endif
