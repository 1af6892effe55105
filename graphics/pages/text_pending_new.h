// Calls of the text code into parts not built yet; weak stand-ins in text_pending_new.cpp.
#ifndef GRAPHICS_PAGES_TEXT_PENDING_NEW_H
#define GRAPHICS_PAGES_TEXT_PENDING_NEW_H

#include "gfx.h"

// Commands: counts one more change into the pending undo step.
void incrementUndoCounter(GFX* gfx);

#endif
