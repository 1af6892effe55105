// The loop's selection transfer (184) and scroll-bar (205) messages, and the scroll of the view
// by scroll-bar actions that the thin client's scroll uses too.
#ifndef GRAPHICS_COMMANDS_LOOPMESSAGES_H
#define GRAPHICS_COMMANDS_LOOPMESSAGES_H

#include "gfx.h"

void doWinXfer(GFX* gfx, GeEvent* ev);
void doScroll(GFX* gfx, GeEvent* ev);
// Scrolls the view by scroll-bar actions (ScrollAction, core/kernel.h); also the thin client's
// scroll.
void doThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
// Puts the transfer and scroll handlers in the message loop's table.
void geInstallCommandMessageRows();

#endif
