// The build order of a slide: the page's list of placeholders in the order a slide show
// brings them in, kept in step with each placeholder's build step.
#ifndef GRAPHICS_PAGES_BUILDLIST_H
#define GRAPHICS_PAGES_BUILDLIST_H

#include "gfx.h"

int grCountTemplateObjects(GFX* gfx, const page* pg);
void grGenerateBuildList(GFX* gfx, page* pg);
void grAddToBuildList(GFX* gfx, page* pg, thing* placeholder);
void grDeleteFromBuildList(GFX* gfx, page* pg, thing* placeholder);
void grReArrangeBuildList(GFX* gfx, page* pg, thing* placeholder, int slot);
void grClearBuildList(GFX* gfx, page* pg);
int gCheckInBuildList(GFX* gfx, page* pg, const thing* t, int* index);

#endif
