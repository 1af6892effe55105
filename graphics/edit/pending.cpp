// Stand-ins for the editing calls the other subsystems make (see edit/edit.h).
#include "pending.h"

#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"

// TODO(pending): the click macros of the gestures code; the callback's macro is started by
// name as a task of its own, without its arguments
GE_PENDING void geRunCallback(GFX*, Callback* cb, const GPoint*, const GPoint*, int, int) {
    if (cb && cb->macro) OrnbNewTask(cb->macro, "");
}
// TODO(pending): opening an inset's document of the gestures code
GE_PENDING void doInsetDoubleClick(GFX*, thing*) {}

// TODO(pending): the macro callbacks on things; until they land no thing runs a click or drag
// macro
GE_PENDING int doCallback(GFX*, thing*, int) {
    return 0;
}

// TODO(pending): opening a placeholder by its kind; nothing is opened yet
GE_PENDING void doTemplateDoubleClick(GFX*, thing*) {}
