// The presentation view switch: an entry of the editor's view (core/viewrows.h), so that core's
// operations can put a presentation back on its slides.
#ifndef GRAPHICS_CORE_VIEWSWITCH_H
#define GRAPHICS_CORE_VIEWSWITCH_H

#include "gfx.h"

void grSwitchPresentationMode(GFX* gfx, int view);

#endif
