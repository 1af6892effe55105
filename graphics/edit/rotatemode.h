// Rotate mode's entry, and the hook called before a rotation or shear is committed.
#ifndef GRAPHICS_EDIT_ROTATEMODE_H
#define GRAPHICS_EDIT_ROTATEMODE_H

#include "gfx.h"

// Rotate mode: on, with the pointer's rotation echo.
void subRot(GFX* gfx);
// The transform hook the rotation and outline moves call; it has no effect.
void saveXform(GFX* gfx, int mode, int handleType);

#endif
