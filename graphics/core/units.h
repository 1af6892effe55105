// Page units and the user's units.
#ifndef GRAPHICS_CORE_UNITS_H
#define GRAPHICS_CORE_UNITS_H

#include "gfx.h"

// Page units to user units, rounded to the unit's decimals.
double grDotsToUnits(GFX* gfx, int dots);
// User units to page units: rounded to the unit's decimals first, then truncated.
GE_EXPORT int grUnitsToDots(GFX* gfx, double units);

#endif
