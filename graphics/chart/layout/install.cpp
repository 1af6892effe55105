// The rows the chart layout fills in core's tables, filled when the library is loaded.
#include "chart/chart.h"

void geChartLayoutInstallRows() {
    geInstallChartRedrawRows();
}

namespace {
const bool g_installed = (geChartLayoutInstallRows(), true);
}  // namespace
