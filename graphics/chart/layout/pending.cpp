// Stand-ins for the calls the other subsystems make into the chart layout (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "chart/layout/layout.h"
#include "gfx.h"

// TODO(pending): chart legend; a sample's parts keep the attributes they have
GE_PENDING void resetLegAttr(GFX*, BgChart*, int, thing*) {}

// TODO(pending): chart frame; no background, walls, edges, axes or grids are drawn
GE_PENDING int createChartFrame(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): chart legend; no legend is drawn
GE_PENDING void createChartLegend(GFX*, BgChart*) {}
