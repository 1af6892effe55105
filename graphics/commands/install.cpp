// The rows commands fills in the core's tables, when the library is loaded.
#include "commands/paste.h"

void geCommandsInstallRows() {
    geInstallPasteRows();
}

namespace {
const bool g_installed = (geCommandsInstallRows(), true);
}
