// The loop's keyboard message (129): a typed character at the text point.
#ifndef GRAPHICS_PAGES_KEYMESSAGE_H
#define GRAPHICS_PAGES_KEYMESSAGE_H

#include "gfx.h"

void doKeyboardEv(GFX* gfx, GeEvent* ev);
// Puts the keyboard handler in the message loop's table.
void geInstallKeyboardRow();

#endif
