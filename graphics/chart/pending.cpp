// Stand-ins for the calls the other subsystems make into the chart engine (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "gfx.h"

// TODO(pending): chart records of the chart model and the re-check of a chart's part attributes
GE_PENDING BgChart* geChartRecordAt(GFX*, int) {
    return nullptr;
}
GE_PENDING void validateChartAttrs(GFX*, BgChart*, int) {}
// TODO(pending): chart records of the chart model
GE_PENDING void grDeleteChartFromList(GFX*, int) {}
GE_PENDING int mergeChart(GFX*, GFX*, thing*) {
    return 0;
}
// TODO(pending): chart colour passes
GE_PENDING void chartValidateColors(GFX*) {}
GE_PENDING void chartCompressColor_index(GFX*, int*) {}
// TODO(pending): rebuilding the charts marked for it (chart layout)
GE_PENDING void gRedrawCharts(GFX*) {}
// TODO(pending): chart extents of the chart model
GE_PENDING int grGetChartExtent(GFX*, int, GRect*) {
    return 0;
}
