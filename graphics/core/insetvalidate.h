// Inset validation before drawing: a linked or embedded inset whose document is missing or
// stale is loaded again through the inset macro.
#ifndef GRAPHICS_CORE_INSETVALIDATE_H
#define GRAPHICS_CORE_INSETVALIDATE_H

#include "gfx.h"

int grValidateInset(GFX* gfx, InsetData* inset);
void tValidateInset(GFX* gfx, thing* t);

#endif
