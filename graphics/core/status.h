// The status line of a graphics window: given texts, catalogue messages and the mode text.
#ifndef GRAPHICS_CORE_STATUS_H
#define GRAPHICS_CORE_STATUS_H

#include "gfx.h"

// Room of a status text, terminator included; longer texts are cut.
enum { STATUS_TEXT_SIZE = 104 };

// Shows text, or the mode text when text is null. Nothing without a window.
GE_EXPORT void textMsg(GFX* gfx, const char* text);
// Shows catalogue message number; 0 drops the custom status text and shows the mode text.
void statMsg(GFX* gfx, short number, int beep);

// The mode text that textMsg shows when given no text, cut to size - 1 characters.
void grModeText(GFX* gfx, char* buf, size_t size);

#endif
