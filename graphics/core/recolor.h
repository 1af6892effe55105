// Recolouring by the colour scheme: a thing that follows the scheme takes its colours, a text
// box's and a group's children and a placeholder's content with it (a chart placeholder's
// chart through the chart's own colours).
#ifndef GRAPHICS_CORE_RECOLOR_H
#define GRAPHICS_CORE_RECOLOR_H

#include "gfx.h"

int tRecolorable(GFX* gfx, const thing* t);
// The scheme in force, on a presentation's thing.
void tApplyColorScheme(GFX* gfx, thing* t);
void tSubApplyColorScheme(GFX* gfx, thing* t, ColorScheme* scheme, int textFg, int textBg);
// Every thing of the page and of its notes.
void grApplyPageColorScheme(GFX* gfx, ColorScheme* scheme, page* pg);

#endif
