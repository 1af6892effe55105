// The loop's window-system (204) and pointer-motion (206) messages: expose and configure of the
// window, and the pointer's position and shape.
#ifndef GRAPHICS_EDIT_WINDOWMESSAGES_H
#define GRAPHICS_EDIT_WINDOWMESSAGES_H

#include "gfx.h"

void doSysEv(GFX* gfx, GeEvent* ev);
void doPointerEv(GFX* gfx, GeEvent* ev);
// Expose and configure with the system-event payload (six words); both return 15.
int doSysRegen(GFX* gfx, const int32_t* payload);
int doSysConfig(GFX* gfx, const int32_t* payload);
// Puts the window-system and pointer handlers in the message loop's table.
void geInstallWindowMessageRows();

#endif
