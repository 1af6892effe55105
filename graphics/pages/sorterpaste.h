// Where the slide sorter pastes: after the last marked slide thumbnail.
#ifndef GRAPHICS_PAGES_SORTERPASTE_H
#define GRAPHICS_PAGES_SORTERPASTE_H

#include "gfx.h"

// The page index of the last marked slide thumbnail, else the page count - 1.
int get_pindex_for_paste(GFX* gfx);

#endif
