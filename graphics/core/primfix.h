// A new thing's box and extent put in order.
#ifndef GRAPHICS_CORE_PRIMFIX_H
#define GRAPHICS_CORE_PRIMFIX_H

#include "gfx.h"

// Swaps the corners of t's box and extent so that each runs from its least to its greatest
// corner; kind is the thing's type, which does not change the answer.
void primFix(GFX* gfx, thing* t, int kind);

#endif
