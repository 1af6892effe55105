// Choosing the tool.
#ifndef GRAPHICS_CORE_TOOLS_H
#define GRAPHICS_CORE_TOOLS_H

#include "gfx.h"

void grSelectTool(GFX* gfx, int tool);

#endif
