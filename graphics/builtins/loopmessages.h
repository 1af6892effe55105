// The loop's two macro messages of other tasks: 163 (synchronous) and 203 (asynchronous), each
// handed to the builtin dispatch.
#ifndef GRAPHICS_BUILTINS_LOOPMESSAGES_H
#define GRAPHICS_BUILTINS_LOOPMESSAGES_H

#include "gfx.h"

void doSYNC(GFX* gfx, GeEvent* ev);
void doASYNC(GFX* gfx, GeEvent* ev);
// Puts both handlers in the message loop's table.
void geInstallMacroMessageRows();

#endif
