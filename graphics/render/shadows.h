// Shadows and emboss. A drop shadow is the thing drawn once more from a deep temporary copy,
// displaced by its shadow offset and painted solidly in its shadow colour; an emboss adds a
// second copy displaced the other way in a washed-out shadow colour. Background shadows (kinds
// 1 and 3) are drawn in a pass of their own under every thing; local ones (2 and 4) just before
// their own thing, or before a group's children.
#ifndef GRAPHICS_RENDER_SHADOWS_H
#define GRAPHICS_RENDER_SHADOWS_H

#include "gfx.h"

// Nonzero when something was drawn.
int drawBackShadow(GFX* gfx, thing* t);
int drawLocalShadow(GFX* gfx, thing* t);
// One displaced copy in one colour; 0 when both offsets are 0, else 1.
int drawShadowObject(GFX* gfx, thing* copy, int colour, uint32_t* flags);
// The emboss highlight: which 1 for a background emboss, 2 for a local one.
int drawShadowEmbossed(GFX* gfx, thing* copy, int which);
// Through groups down to every leaf: its shadow, or its emboss highlight.
void drawLocalShadowObjects(GFX* gfx, thing* t);
void drawEmbossedShadowObjects(GFX* gfx, thing* t, int which);
// The local shadows a group's own attribute set gives all its children.
void drawMainLocalGroupShadow(GFX* gfx, thing* group);
// The local shadows, or local emboss highlights, of the children that carry them themselves.
void drawLocalGroupShadows(GFX* gfx, thing* group);
void drawEmbossGroupShadows(GFX* gfx, thing* group);

#endif
