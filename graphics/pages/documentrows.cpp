// The page and the masters core's document set-up asks for.
#include "pages/documentrows.h"

#include "core/documentrows.h"
#include "pages/pages.h"

void geInstallDocumentPageRows() {
    geDocumentRows.appendPage = gAppendPage;
    geDocumentRows.createMasters = grCreateTemplate;
}
