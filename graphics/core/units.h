// Units, tool selection, palette and ruler toggles and the presentation view switch.
#ifndef GRAPHICS_CORE_UNITS_H
#define GRAPHICS_CORE_UNITS_H

#include "gfx.h"

// Page units to user units, rounded to the unit's decimals.
double grDotsToUnits(GFX* gfx, int dots);
// User units to page units: rounded to the unit's decimals first, then truncated.
GE_EXPORT int grUnitsToDots(GFX* gfx, double units);

void grSelectTool(GFX* gfx, int tool);

// Suppression of the tool palette, colour palette and rulers, and the page bar; non-zero when
// the window's layout changed.
int grSuppressPalettes(GFX* gfx, int tools, int colours, int rulers, int pageBarInactive);
int grTogglePalette(GFX* gfx);
int grToggleColorpal(GFX* gfx);
int grToggleRulers(GFX* gfx);

void grSwitchPresentationMode(GFX* gfx, int view);

#endif
