// The paste commands' row that core's merge runs.
#include "core/pasterows.h"

GePasteRows gePasteRows = {};

void geXferInDivertText(GFX* target, GFX* source) {
    if (gePasteRows.divertText) gePasteRows.divertText(target, source);
}
