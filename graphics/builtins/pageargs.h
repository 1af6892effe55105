// The page argument of the page, slide and build builtins: a page number from 1, held to the
// pages there are.
#ifndef GRAPHICS_BUILTINS_PAGEARGS_H
#define GRAPHICS_BUILTINS_PAGEARGS_H

#include "gfx.h"

// The 0-based index of element i's page number, clamped to 0..count - 1; missing when the
// element is missing.
int grPageIndexArg(GFX* gfx, DataPtr arg, long i, int missing);

#endif
