// The rows commands fills in the core's tables, when the library is loaded.
#include "commands/commands.h"
#include "commands/paste.h"

void geCommandsInstallRows() {
    geInstallPasteRows();
    geInstallTransferMessageRow();
    geInstallSaveRow();
}

namespace {
const bool g_installed = (geCommandsInstallRows(), true);
}  // namespace
