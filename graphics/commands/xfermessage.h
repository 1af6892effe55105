// The loop's selection transfer message (184).
#ifndef GRAPHICS_COMMANDS_XFERMESSAGE_H
#define GRAPHICS_COMMANDS_XFERMESSAGE_H

#include "gfx.h"

void doWinXfer(GFX* gfx, GeEvent* ev);
// Puts the transfer handler in the message loop's table.
void geInstallTransferMessageRow();

#endif
