// Suppression and toggles of the tool palette, colour palette, rulers and page bar.
#ifndef GRAPHICS_CORE_PALETTES_H
#define GRAPHICS_CORE_PALETTES_H

#include "gfx.h"

// Suppression of the tool palette, colour palette and rulers, and the page bar; non-zero when
// the window's layout changed.
int grSuppressPalettes(GFX* gfx, int tools, int colours, int rulers, int pageBarInactive);
int grTogglePalette(GFX* gfx);
int grToggleColorpal(GFX* gfx);
int grToggleRulers(GFX* gfx);

#endif
