// Stand-ins for the calls the other subsystems make into the chart layout (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "chart/layout/layout.h"
#include "gfx.h"

// TODO(pending): rebuilding the charts marked for it (chart layout)
GE_PENDING void gRedrawCharts(GFX*) {}
// TODO(pending): laying a chart out inside a box (chart layout)
GE_PENDING void updateChartObject(GFX*, thing*, const GRect*) {}

// TODO(pending): chart layout; no drawing can be built (2)
GE_PENDING int createChart(GFX*, BgChart*, int, thing*, thing*) {
    return 2;
}

