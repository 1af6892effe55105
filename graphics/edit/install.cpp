// The rows edit fills in the core's tables, when the library is loaded.
#include "edit/edit.h"

void geEditInstallRows() {
    geInstallWindowMessageRows();
    geInstallGestureRows();
    geInstallViewRows();
}

namespace {
const bool g_installed = (geEditInstallRows(), true);
}  // namespace
