// Fills the rows of core's tables that the renderer owns, when the library is loaded.
#include "render/drawthing.h"
#include "render/redraw.h"

void geRenderInstallRows() {
    geInstallRedrawRows();
    geInstallRenderKindRows();
}

namespace {
const bool g_installed = (geRenderInstallRows(), true);
}  // namespace
