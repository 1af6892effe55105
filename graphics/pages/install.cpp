// The rows pages fills in the core's tables, when the library is loaded.
#include "pages/pages.h"

void gePagesInstallRows() {
    geInstallKeyboardRow();
}

namespace {
const bool g_installed = (gePagesInstallRows(), true);
}
