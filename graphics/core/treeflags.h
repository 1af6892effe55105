// Marks and flags set or cleared through a thing's tree, and a group's item array fitted to
// its count.
#ifndef GRAPHICS_CORE_TREEFLAGS_H
#define GRAPHICS_CORE_TREEFLAGS_H

#include "gfx.h"

void markSub(GFX* gfx, int on);
void clearFlags(GFX* gfx, thing* t);
void clearGhosts(GFX* gfx, thing* t);
void resizeGroup(GFX* gfx, thing* t);

#endif
