// Records every graphics folder shares: the graphics context, things, attribute sets, pages.
#ifndef GRAPHICS_GFX_H
#define GRAPHICS_GFX_H

#include "kv/kvdefs.h"

// Functions the host binds by name are exported; everything else stays inside the library.
#define GE_EXPORT extern "C" __attribute__((visibility("default")))

#endif
