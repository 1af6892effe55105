// The presentation view switch, the view's row behind grSwitchPresentationMode: the presentation's
// views are the pages floor's, which fills the row when the library is loaded.
#ifndef GRAPHICS_PAGES_VIEWSWITCH_H
#define GRAPHICS_PAGES_VIEWSWITCH_H

#include "core/viewswitch.h"
#include "gfx.h"

void editSwitchPresentationMode(GFX* gfx, int view);
// Puts it in the view's row.
void geInstallViewSwitchRow();

#endif
