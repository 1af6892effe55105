// The rows pages fills in the core's tables, when the library is loaded.
#include "pages/boxkinds.h"
#include "pages/documentrows.h"
#include "pages/pages.h"

void gePagesInstallRows() {
    geInstallPagesKindRows();
    geInstallTextAttrRows();
    geInstallKeyboardRow();
    geInstallTextDragRows();
    geInstallDocumentPageRows();
}

namespace {
const bool g_installed = (gePagesInstallRows(), true);
}  // namespace
