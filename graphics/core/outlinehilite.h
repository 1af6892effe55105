// The highlight and the cursor of the outline view's text record (core/textedit.h), and the
// highlight of a slide's or a segment's text: host calls on the context's outline state.
#ifndef GRAPHICS_CORE_OUTLINEHILITE_H
#define GRAPHICS_CORE_OUTLINEHILITE_H

#include "gfx.h"

// Segment kinds (OutlineSeg::kind).
enum { OSEG_TITLE = 0, OSEG_SECOND = 1, OSEG_LIST = 2 };

// The master's outline state, or null outside a presentation.
OutlineState* geOutlineState(GFX* gfx);
void geLiftOHilite(GFX* gfx);
void geLiftOTextCursor(GFX* gfx);
// Highlights the text of the slide whose title is segment titleSeg (up to the next title), or
// of segment seg; an index outside the outline highlights nothing.
void grOHilitePage(GFX* gfx, int titleSeg);
void grOHiliteSegment(GFX* gfx, int seg);

#endif
