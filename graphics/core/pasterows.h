// What core's merge asks of the paste commands: the text boxes of a pasted document put into
// the text being edited. Core has no text editor, so the paste commands fill gePasteRows when
// the library is loaded; an empty row does nothing.
#ifndef GRAPHICS_CORE_PASTEROWS_H
#define GRAPHICS_CORE_PASTEROWS_H

#include "gfx.h"

struct GePasteRows {
    void (*divertText)(GFX* target, GFX* source);
};
// Constant-initialised: no row depends on the order in which the floors are loaded.
extern GePasteRows gePasteRows;

// Inserts copies of the source's text boxes at the target's text point.
void geXferInDivertText(GFX* target, GFX* source);

#endif
