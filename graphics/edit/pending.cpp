// Stand-ins for the editing calls the other subsystems make (see edit/edit.h).
#include "pending.h"

#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"

// TODO(pending): the rotate and shear gestures of the gestures code
GE_PENDING void shearMarked(GFX*, int) {}

// TODO(pending): the drag handlers of the gestures code; a press only records whether the
// picked thing was marked
GE_PENDING void editPart(GFX* gfx, int phase) {
    if (phase != 1) return;
    if (gfx->pickedThing && (gfx->pickedThing->flags & MARKED))
        gfx->pickFlags |= 0x4;
    else
        gfx->pickFlags &= ~0x4u;
}
GE_PENDING void shapeEll(GFX*, int) {}
GE_PENDING void shapeVertex(GFX*, int) {}
GE_PENDING void shapeSeg(GFX*, int) {}
GE_PENDING void shapeCtl(GFX*, int) {}
GE_PENDING void shapeTextData(GFX*, int) {}
GE_PENDING void shapeOTextData(GFX*, int) {}

// TODO(pending): the click macros of the gestures code; the callback's macro is started by
// name as a task of its own, without its arguments
GE_PENDING void geRunCallback(GFX*, Callback* cb, const GPoint*, const GPoint*, int, int) {
    if (cb && cb->macro) OrnbNewTask(cb->macro, "");
}
// TODO(pending): opening an inset's document of the gestures code
GE_PENDING void doInsetDoubleClick(GFX*, thing*) {}

// TODO(pending): the single and double clicks on things of the gestures code; nothing happens
GE_PENDING void doSingleClick(GFX*) {}
GE_PENDING void doDoubleClick(GFX*) {}
