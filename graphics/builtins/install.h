// The graphics library's macro modules: their installer (the macro ids of the host's graphics
// symbol module are core's, core/ornmacro.h).
#ifndef GRAPHICS_BUILTINS_INSTALL_H
#define GRAPHICS_BUILTINS_INSTALL_H

#include "core/ornmacro.h"
#include "gfx.h"

// Hands the host the eight graphics macro modules (ge_orn_packages).
GE_EXPORT void GEOrnInstall(void);

#endif
