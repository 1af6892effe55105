// The graphics macro modules and their installer.
#include "builtins/install.h"

#include "builtins/loopmessages.h"
#include "kv/interp.h"
#include "orn_modules_graphics.h"

namespace {
// In installation order.
void* ge_orn_packages[] = {
    (void*)&ORN_BIN_gelib.hdr,   (void*)&ORN_BIN_gelib2.hdr,   (void*)&ORN_BIN_gelib3.hdr,
    (void*)&ORN_BIN_gechart.hdr, (void*)&ORN_BIN_gechart2.hdr, (void*)&ORN_BIN_dialogs.hdr,
    (void*)&ORN_BIN_filtlib.hdr, (void*)&ORN_BIN_prchart.hdr,
};
static_assert(sizeof ge_orn_packages / sizeof ge_orn_packages[0] == 8);
}  // namespace

GE_EXPORT void GEOrnInstall(void) {
    OrnInstallModule(8, ge_orn_packages);
}

// The rows builtins fills in the core's tables, when the library is loaded.
void geBuiltinsInstallRows() {
    geInstallMacroMessageRows();
}

namespace {
const bool g_installed = (geBuiltinsInstallRows(), true);
}
