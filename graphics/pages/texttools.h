// The text tools' handlers (phase as edit's ToolPhase: 1 press, 2 move, 0 release, 3 a typed
// character in the event's payload).
#ifndef GRAPHICS_PAGES_TEXTTOOLS_H
#define GRAPHICS_PAGES_TEXTTOOLS_H

#include "gfx.h"

void doText(GFX* gfx, int how);
void doTxtbox(GFX* gfx, int phase);
// Puts the two in edit's tool table.
void geInstallTextToolRows();

#endif
