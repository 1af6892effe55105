// The rows the chart model fills in core's tables, filled when the library is loaded.
#include "chart/chart.h"

void geChartModelInstallRows() {
    geInstallChartModelRows();
}

namespace {
const bool g_installed = (geChartModelInstallRows(), true);
}  // namespace
