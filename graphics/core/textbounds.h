// Whether a text box is bounded: a bounded box flows its text inside its paths.
#ifndef GRAPHICS_CORE_TEXTBOUNDS_H
#define GRAPHICS_CORE_TEXTBOUNDS_H

#include "gfx.h"

// 1 for a text box with one or more paths (its text flows inside them).
int tIsBounded(GFX* gfx, thing* t);

#endif
