// The chart's row in core's kind table.
#include "chart/layout/chartkinds.h"

#include "core/kinds.h"
#include "render/render.h"

void geInstallChartKindRows() {
    geKindRows[GE_KIND_CHART].scale = scaleChart;
}
