// The presentation view switch.
#ifndef GRAPHICS_CORE_VIEWSWITCH_H
#define GRAPHICS_CORE_VIEWSWITCH_H

#include "gfx.h"

void grSwitchPresentationMode(GFX* gfx, int view);

#endif
