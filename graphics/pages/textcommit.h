// Committing a pending transform to a text box: mode 1 applies it to the frame and the text
// follows (size, angle, slant, character scale or wrap width); mode 0 only moves the frame.
#ifndef GRAPHICS_PAGES_TEXTCOMMIT_H
#define GRAPHICS_PAGES_TEXTCOMMIT_H

#include <stdint.h>

#include "gfx.h"

void scaleText(GFX* gfx, thing* t, uint32_t flags, int mode);

#endif
