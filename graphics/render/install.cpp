// Fills the rows of core's tables that the renderer owns, when the library is loaded.
#include "render/drawthing.h"

void geRenderInstallRows() {
    geInstallRenderKindRows();
}

namespace {
const bool g_installed = (geRenderInstallRows(), true);
}  // namespace
