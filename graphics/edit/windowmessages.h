// The loop's window-system (204), scroll-bar (205) and pointer-motion (206) messages: expose and
// configure of the window, the scroll of the view, and the pointer's position and shape.
#ifndef GRAPHICS_EDIT_WINDOWMESSAGES_H
#define GRAPHICS_EDIT_WINDOWMESSAGES_H

#include "gfx.h"

void doSysEv(GFX* gfx, GeEvent* ev);
void doScroll(GFX* gfx, GeEvent* ev);
void doPointerEv(GFX* gfx, GeEvent* ev);
// Scrolls the view by scroll-bar actions (ScrollAction, core/kernel.h); also the thin client's
// scroll.
void doThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
// Expose and configure with the system-event payload (six words); both return 15.
int doSysRegen(GFX* gfx, const int32_t* payload);
int doSysConfig(GFX* gfx, const int32_t* payload);
// Puts the window-system, scroll-bar and pointer handlers in the message loop's table.
void geInstallWindowMessageRows();

#endif
