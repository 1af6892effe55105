// Stand-ins for the calls the other subsystems make into the chart model (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "gfx.h"

// TODO(pending): the re-check of a chart's part attributes (chart model)
GE_PENDING void validateChartAttrs(GFX*, BgChart*, int) {}
// TODO(pending): merging a chart into another document (chart model)
GE_PENDING int mergeChart(GFX*, GFX*, thing*) {
    return 0;
}
// TODO(pending): chart colour passes
GE_PENDING void chartValidateColors(GFX*) {}
GE_PENDING void chartCompressColor_index(GFX*, int*) {}
// TODO(pending): chart extents of the chart model
GE_PENDING int grGetChartExtent(GFX*, int, GRect*) {
    return 0;
}

// TODO(pending): duplicating a chart record (chart model); until it lands a copy names no chart
GE_PENDING int grDuplicateChart(GFX*, int) {
    return 0;
}
// TODO(pending): recolouring a chart's parts from a scheme (chart model)
GE_PENDING void chartApplyColorScheme(GFX*, thing*, ColorScheme*) {}

// TODO(pending): carrying edited chart attributes over (chart model)
GE_PENDING void copyChartAttrs(GFX*, BgChart*, thing*, thing*, int) {}
