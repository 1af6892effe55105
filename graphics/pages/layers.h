// The questions other code asks about things and the layers of the current page: whether a
// thing is on a hidden or locked layer, locked itself, and so selectable or movable. None
// has side effects; a missing thing or a layer number beyond the page's layers answers 0.
#ifndef GRAPHICS_PAGES_LAYERS_H
#define GRAPHICS_PAGES_LAYERS_H

#include "gfx.h"

int hiddenLayer(GFX* gfx, thing* t);
int lockedLayer(GFX* gfx, thing* t);
// The thing's own locked flag, or for a placeholder's content, its placeholder's.
int lockedPart(GFX* gfx, thing* t);
int tNotSelectable(GFX* gfx, thing* t);
int tNotMovable(GFX* gfx, thing* t);
// 1 for none; 0 when hidden, when the current page has no layers or the thing's layer is not
// one of them; else the layer's printable flag.
int tPrintable(GFX* gfx, thing* t);

#endif
