// Stand-ins for the calls the other subsystems make into the chart model (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "gfx.h"

// TODO(pending): merging a chart into another document (chart model)
GE_PENDING int mergeChart(GFX*, GFX*, thing*) {
    return 0;
}
// TODO(pending): chart extents of the chart model
GE_PENDING int grGetChartExtent(GFX*, int, GRect*) {
    return 0;
}

// TODO(pending): duplicating a chart record (chart model); until it lands a copy names no chart
GE_PENDING int grDuplicateChart(GFX*, int) {
    return 0;
}
