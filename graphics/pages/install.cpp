// The rows pages fills in the core's tables, when the library is loaded.
#include "pages/boxkinds.h"

void gePagesInstallRows() {
    geInstallPagesKindRows();
}

namespace {
const bool g_installed = (gePagesInstallRows(), true);
}  // namespace
