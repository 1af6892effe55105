// Two small helpers: gcd, and badAssert that the host binds by name.
#ifndef GRAPHICS_CORE_HELPERS_H
#define GRAPHICS_CORE_HELPERS_H

#include "gfx.h"

// Takes nothing and does nothing; the host binds it by name.
GE_EXPORT void badAssert(void);
short gcd(GFX* gfx, short a, short b);

#endif
