// The rows the chart layout fills in the core's tables, when the library is loaded.
#include "chart/layout/chartkinds.h"

void geChartLayoutInstallRows() {
    geInstallChartKindRows();
}

namespace {
const bool g_installed = (geChartLayoutInstallRows(), true);
}  // namespace
