// Rotate mode's entry, and the transform hook of a committed rotation.
#include "edit/rotatemode.h"

#include "core/status.h"
#include "edit/tools.h"
#include "kv/texts.h"

void subRot(GFX* gfx) {
    gfx->modeFlags = (gfx->modeFlags | MF_ROTATE) & ~MF_SNAP_POINTER;
    textMsg(gfx, XLT("?tMouse down at rotation center."));
    gfx->event.pickStrokeType = 2;
    gfx->event.pickStrokeMoves = 1;
    resetStrokeHandler(gfx);
}

// It keeps nothing, so the calls have no effect; it stays a call so that the places that would
// save a transform are marked.
void saveXform(GFX*, int, int) {}
