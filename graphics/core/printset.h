// Page and print settings of a document: defaults, the record of the current view and the
// conversions between page units and points.
#ifndef GRAPHICS_CORE_PRINTSET_H
#define GRAPHICS_CORE_PRINTSET_H

#include "gfx.h"

// Page origin (drawing space) of every new page.
enum { PRINT_PAGE_LEFT = 59750, PRINT_PAGE_TOP = 58000 };

// Writes the default page, paper and margins (Letter, or A4 when metric is set) into pi and,
// with readProfile, the user's print settings over them. `unused` is passed as 0 by every caller.
GE_EXPORT void grInitBasePrint(GFX* gfx, PrintInfo* pi, int metric, int unused, int readProfile);

// Gives a presentation the notes, outline and handouts records it lacks (in that order), each
// with the defaults and empty headers and footers. Existing records are left alone.
GE_EXPORT void grInitPresentationPrint(GFX* gfx, int metric, int unused, int readProfile);

// The print settings of the current view: a presentation's handouts, outline or notes record in
// those views, the base record otherwise.
PrintInfo* grGetPrint(GFX* gfx);

// Page units to points, to the nearest tenth (halves away from zero).
double grDotsToPoints(GFX* gfx, int dots);

// Points (cut to tenths toward zero) to page units, rounded half away from zero.
int grPointsToDots(GFX* gfx, double points);

#endif
