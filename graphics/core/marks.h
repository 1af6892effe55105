// Selection marks as document state: the MARKED flag of the top things, the selection counters
// by kind and the flags that tell the selection notices what changed. Drawing the handles of a
// marked thing is the editor's (a row of core/viewrows.h): markPart asks it when told to draw.
#ifndef GRAPHICS_CORE_MARKS_H
#define GRAPHICS_CORE_MARKS_H

#include "gfx.h"

// Toggles the selection mark (toggle) and draws the handles (draw). A null thing arms (toggle)
// or disarms the copy of every mark into SUBMARKED at the next toggle.
void markPart(GFX* gfx, thing* t, int toggle, int draw);
// markPart(t, 1, 1) of a marked thing, leaving the selection counters as they are: for a walk
// that unmarks every thing and then clears them, where counting a thing off would read its type
// data for nothing.
void unmarkUncounted(GFX* gfx, thing* t);
// markPart(toggle, draw) of every marked top thing.
void noMarks(GFX* gfx, int toggle, int draw);
void countMarks(GFX* gfx);
void clearMarkCounter(GFX* gfx);
// The selection counters of a thing marked (add 1) or unmarked (add 0).
void updateMarkCounts(GFX* gfx, thing* t, int add);
void bumpMarkCounts(GFX* gfx, thing* t, int delta);
// The document family (1 to 3) of an inset's document type; 0 for none.
int grInsetFamily(int docType);

int isaBoundedTextbox(GFX* gfx, thing* t);
int isaCurvedPoly(GFX* gfx, thing* t);
int isaRoundedRect(GFX* gfx, thing* t);
int isaRegularPoly(GFX* gfx, thing* t);
int hasMarkedChildren(GFX* gfx, thing* t);

#endif
