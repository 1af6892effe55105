// Records every graphics folder shares: the graphics context and the records it holds.
#ifndef GRAPHICS_GFX_H
#define GRAPHICS_GFX_H

#include <stdint.h>

#include "kv/kvdefs.h"
#include "attr.h"
#include "cmap.h"
#include "page.h"
#include "print.h"
#include "thing.h"

// Functions the host binds by name are exported; everything else stays inside the library.
#define GE_EXPORT extern "C" __attribute__((visibility("default")))

#endif
