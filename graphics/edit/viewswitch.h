// The presentation view switch, the view's row behind grSwitchPresentationMode.
#ifndef GRAPHICS_EDIT_VIEWSWITCH_H
#define GRAPHICS_EDIT_VIEWSWITCH_H

#include "core/viewswitch.h"
#include "gfx.h"

void editSwitchPresentationMode(GFX* gfx, int view);

#endif
