// The rows the series drawing fills in the tables below it, filled when the library is loaded.
#include "chart/series/series.h"

void geChartSeriesInstallRows() {
    geInstallDataBuilderRows();
}

namespace {
const bool g_installed = (geChartSeriesInstallRows(), true);
}  // namespace
