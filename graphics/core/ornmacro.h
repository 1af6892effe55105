// Macro ids of the host's graphics symbol module, which the library's own macro calls and the
// thin client's messages name.
#ifndef GRAPHICS_CORE_ORNMACRO_H
#define GRAPHICS_CORE_ORNMACRO_H

#include "gfx.h"

// offset + the first macro id of the host symbol module "ge_syms" (asked once it is known).
GE_EXPORT int GEOrnMacroId(int offset);

#endif
