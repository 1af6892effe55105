// The attributes the current selection holds in common: marked things, the edited text,
// placeholders and groups, or else the defaults for new things.
#ifndef GRAPHICS_CORE_CURATTR_H
#define GRAPHICS_CORE_CURATTR_H

#include <functional>

#include "gfx.h"

// out := the common attributes of the selection (a word present only where all agree).
void GetAttrsForOrn(GFX* gfx, Attr* out);
// Reads one thing into set: the set's bits name the words wanted; a word found not to be
// uniform has its bit cleared.
void getCurrentAttribute(GFX* gfx, thing* t, Attr* set);
// Reads the marked descendants of a plain group; the number read, 0 when none.
int getCurrentChildAttribute(GFX* gfx, thing* group, Attr* set);

// A request for every word: every byte 0xFF.
void geFillAllRequest(Attr* set);
// True for a group that is not solid.
bool gePlainGroup(const thing* t);
// Visits the marked things below a plain group; a marked plain group with marked things of its
// own is walked in place of being visited. The number visited, 0 when none (or not a plain group).
int geVisitMarkedChildren(thing* group, const std::function<void(thing*)>& visit);

#endif
