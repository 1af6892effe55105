// The rows the pixel folder fills in core's tables, filled when the library is loaded.
#include "pixel/pixel.h"

void gePixelInstallRows() {
    geInstallPixelEditorRows();
}

namespace {
const bool g_installed = (gePixelInstallRows(), true);
}  // namespace
