// Colour schemes of a presentation: comparing and loading schemes and recolouring the things
// that follow a scheme. The scheme in force and the names and places of its colours are
// core/schemenames.h.
#ifndef GRAPHICS_PAGES_SCHEMESAPPLY_H
#define GRAPHICS_PAGES_SCHEMESAPPLY_H

#include "core/schemenames.h"
#include "gfx.h"

int ge_compare_scheme(GFX* gfx, const ColorScheme* a, const ColorScheme* b);
int grCopyColorScheme(GFX* source, GFX* target);
int grLoadCScheme(GFX* source, GFX* target);
int tRecolorable(GFX* gfx, const thing* t);
void tApplyColorScheme(GFX* gfx, thing* t);
void tSubApplyColorScheme(GFX* gfx, thing* t, ColorScheme* scheme, int textFg, int textBg);
void grApplyPageColorScheme(GFX* gfx, ColorScheme* scheme, page* pg);

#endif
