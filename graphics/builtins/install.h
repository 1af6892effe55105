// The graphics library's macro modules: their installer and macro ids of the host's
// graphics symbol module.
#ifndef GRAPHICS_BUILTINS_INSTALL_H
#define GRAPHICS_BUILTINS_INSTALL_H

#include "gfx.h"

// Hands the host the eight graphics macro modules (ge_orn_packages).
GE_EXPORT void GEOrnInstall(void);
// offset + the first macro id of the host symbol module "ge_syms" (asked once it is known).
GE_EXPORT int GEOrnMacroId(int offset);

#endif
