// Macro ids of the host's graphics symbol module.
#include "core/ornmacro.h"

#include "kv/interp.h"

namespace {
// Cached first macro id of "ge_syms"; 0 until the host has answered.
int GEOrnModuleStartInd = 0;
}  // namespace

GE_EXPORT int GEOrnMacroId(int offset) {
    if (GEOrnModuleStartInd == 0) GEOrnModuleStartInd = OrnGetModuleStartInd("ge_syms");
    return offset + GEOrnModuleStartInd;
}
