// Marks and flags set or cleared through a thing's tree, and a group's item array fitted to
// its count.
#ifndef GRAPHICS_CORE_TREEFLAGS_H
#define GRAPHICS_CORE_TREEFLAGS_H

#include "gfx.h"

void markSub(GFX* gfx, int on);
void clearFlags(GFX* gfx, thing* t);
void clearGhosts(GFX* gfx, thing* t);
// Only t's own ghost flag, not its children's.
void clearOwnGhost(GFX* gfx, thing* t);
// markSub(gfx, 0), then clearGhosts of each top-level thing as if the redraw were deferred, in
// one walk; the root's own flag is left, and the selection counters are left for the caller to
// clear. False, having done nothing, when the paint list is not a group or drawing is forced,
// where the caller takes the two walks.
bool unmarkClearingGhosts(GFX* gfx);
void resizeGroup(GFX* gfx, thing* t);

#endif
