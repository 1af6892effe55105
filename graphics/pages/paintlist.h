// The paint list of the view being entered.
#ifndef GRAPHICS_PAGES_PAINTLIST_H
#define GRAPHICS_PAGES_PAINTLIST_H

#include "gfx.h"

// Loads the paint list of gfx->viewMode when it is not the loaded view's.
void grLoadPaintlist(GFX* gfx);

#endif
