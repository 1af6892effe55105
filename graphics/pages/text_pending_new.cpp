// Weak stand-ins for the calls of the text code into parts not built yet (text_pending_new.h).
#include "text_pending_new.h"

// TODO(pending): the undo counter of the commands code; the pending step's count goes up
__attribute__((weak)) void incrementUndoCounter(GFX* gfx) {
    ++gfx->undoCount;
}
