// Fills the rows of core's tables that the renderer owns, when the library is loaded.
#include "render/redraw.h"

void geRenderInstallRows() {
    geInstallRedrawRows();
}

namespace {
const bool g_installed = (geRenderInstallRows(), true);
}  // namespace
