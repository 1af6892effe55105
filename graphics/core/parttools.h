// Parts chosen as tools (tool 14 and above).
#ifndef GRAPHICS_CORE_PARTTOOLS_H
#define GRAPHICS_CORE_PARTTOOLS_H

#include "gfx.h"

// The part chosen as tool (tool 14 and above), or none.
thing* udoThing(GFX* gfx);
// The name of the part chosen by toolArg as a new 8-bit string of the task (the caller frees
// it) with *flag := its BGOBJ bit; none and 0 when toolArg names no part.
char* udoInfo(GFX* gfx, int* flag);

#endif
