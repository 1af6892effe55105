// Colour schemes of a presentation: comparing and loading schemes. The scheme in force and the
// names and places of its colours are core/schemenames.h, recolouring the things that follow a
// scheme core/recolor.h.
#ifndef GRAPHICS_PAGES_SCHEMESAPPLY_H
#define GRAPHICS_PAGES_SCHEMESAPPLY_H

#include "core/recolor.h"
#include "core/schemenames.h"
#include "gfx.h"

int ge_compare_scheme(GFX* gfx, const ColorScheme* a, const ColorScheme* b);
int grCopyColorScheme(GFX* source, GFX* target);
int grLoadCScheme(GFX* source, GFX* target);

#endif
