// Choosing the tool.
#include "core/tools.h"

#include "commands/commands.h"
#include "edit/edit.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

void grSelectTool(GFX* gfx, int tool) {
    // In pixel editing none of the steps below run; otherwise the four clearing calls all precede
    // markPrim, which receives the tool.
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXselectTool(gfx, tool);
        return;
    }
    killMode(gfx);
    terminateTextEdit(gfx);
    unMarkAll(gfx);
    doPoly(gfx, 4);
    markPrim(gfx, tool, 0);
}
