// Reading an outline text into slides.
#ifndef GRAPHICS_BUILTINS_OUTLINEIMPORT_H
#define GRAPHICS_BUILTINS_OUTLINEIMPORT_H

#include <cstdio>

#include "gfx.h"

// The outline text from the file's position to its end, into the slides after the current
// page (pages that follow are reused before new ones are appended).
void grReadOutlineText(GFX* gfx, FILE* f);

#endif
