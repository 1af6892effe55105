// The window's viewport: the scroll bars, scrolling, renewing the view after the window or the
// view changed, zoom to fit, the first view of a new window, and ending the editor's special
// modes. Creating the window is core/window.h, the scroll area core/scrollarea.h.
#ifndef GRAPHICS_EDIT_VIEWWIN_H
#define GRAPHICS_EDIT_VIEWWIN_H

#include "core/scrollarea.h"
#include "core/viewrows.h"
#include "gfx.h"

// The view's rows behind vpCtl, newScrollBars and grZoomToFit (core/viewrows.h).
int editVpCtl(GFX* gfx, int dx, int dy);
void editNewScrollBars(GFX* gfx, int redrawMode, int modify);
void editZoomToFit(GFX* gfx, int marginX, int marginY);
// The view's row behind geStartWindowView (core/viewrows.h).
void editStartWindowView(GFX* gfx);
void grGetWindowSize(GFX* gfx, int* width, int* height);
void grGetScrollbarPositions(GFX* gfx, int* x, int* y);
GE_EXPORT void PXscrollWin(GFX* gfx, int x, int y);
int killMode(GFX* gfx);
GE_EXPORT void doHelp(GFX* gfx);
// Fills the rows of the editor's view (core/viewrows.h).
void geInstallViewRows();

#endif
