// The rows pages fills in the core's tables, when the library is loaded.
#include "pages/boxkinds.h"
#include "pages/documentrows.h"
#include "pages/pages.h"
#include "pages/reorder.h"
#include "pages/texttools.h"
#include "pages/viewswitch.h"

void gePagesInstallRows() {
    geInstallPagesKindRows();
    geInstallTextAttrRows();
    geInstallKeyboardRow();
    geInstallTextDragRows();
    geInstallDocumentPageRows();
    geInstallReorderRows();
    geInstallViewSwitchRow();
    geInstallTextToolRows();
    geInstallTextEditRows();
    geInstallTextDrawRows();
}

namespace {
const bool g_installed = (gePagesInstallRows(), true);
}  // namespace
