// The arrange commands on the marked things (new_align, declared in edit/edit.h): aligning
// edges and centres, sizing, flipping, shrinking and growing, spreading, abutting and preset
// moves, scales and rotations, each expressed through the pending transform of a drag.
#ifndef GRAPHICS_EDIT_ARRANGE_H
#define GRAPHICS_EDIT_ARRANGE_H

#include "edit/edit.h"
#include "gfx.h"

void true_align(GFX* gfx, int code);
void spread(GFX* gfx, int code);
void adjacent(GFX* gfx, int code);
// The marked, movable top-level things in list order (a placeholder as its content), in a new
// task block the caller frees; null when there are none.
thing** listMarked(GFX* gfx, int* count);
// The same, by ascending centre on the axis.
thing** sortedList(GFX* gfx, int horizontal, int* count);
// Sorts items by their keys in the order of the selection scan the arrange commands have always
// used (the same order, ties included): n log^2 n, except that a key shared by more than about
// the square root of n things costs a walk of the list.
void grSortByCentre(thing** items, int* keys, int n);
void alignPart(GFX* gfx, thing* t, int setFlags);
// The extent box in window units, normalised; centre and size on an axis in document units.
void oExtent(GFX* gfx, thing* t, GRect* out);
int oCenter(GFX* gfx, thing* t, int horizontal);
int oSize(GFX* gfx, thing* t, int horizontal);
int needs_scale_check(GFX* gfx, int code);
// Leaves an axis unscaled when its scale would take the box past the int range.
void scaleCheck(GFX* gfx, const GRect* extent);

#endif
