// The questions every floor asks about a thing and the layers of the current page: whether it
// is on a hidden or locked layer, locked itself, and so selectable or movable. None has side
// effects; a missing thing or a layer number beyond the page's layers answers 0. The layers by
// number and the commands on them are pages/layers.h.
#ifndef GRAPHICS_CORE_LAYERS_H
#define GRAPHICS_CORE_LAYERS_H

#include "gfx.h"

int hiddenLayer(GFX* gfx, thing* t);
int lockedLayer(GFX* gfx, thing* t);
// The thing's own locked flag, or for a placeholder's content, its placeholder's.
int lockedPart(GFX* gfx, thing* t);
int tNotSelectable(GFX* gfx, thing* t);
int tNotMovable(GFX* gfx, thing* t);

#endif
