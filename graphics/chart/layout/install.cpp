// The rows the chart layout fills in core's tables, filled when the library is loaded.
#include "chart/chart.h"
#include "chart/layout/chartkinds.h"

void geChartLayoutInstallRows() {
    geInstallChartRedrawRows();
    geInstallChartKindRows();
    geInstallChartValidateRow();
}

namespace {
const bool g_installed = (geChartLayoutInstallRows(), true);
}  // namespace
