// The chart's row in core's kind table: a group with a chart record is scaled as a chart.
#ifndef GRAPHICS_CHART_LAYOUT_CHARTKINDS_H
#define GRAPHICS_CHART_LAYOUT_CHARTKINDS_H

void geInstallChartKindRows();

#endif
