// Rescaling every page's things when the page layout changes.
#ifndef GRAPHICS_PAGES_PAGERESCALE_H
#define GRAPHICS_PAGES_PAGERESCALE_H

#include "gfx.h"

// Rescales the things of every page from one printable rectangle onto a target in another:
// method 1 keeps the size at the new origin, 2 keeps it centred, 3 stretches, 4 fits, 5 fits the
// height, 6 the width; any other method does nothing. mode is the view mode of the record;
// recordFlag non-zero records undo kind 23 with the old record.
void grRescalePage(GFX* gfx, const GRect* from, const GRect* to, PrintInfo* print, int mode, int method,
                   int recordFlag);

#endif
