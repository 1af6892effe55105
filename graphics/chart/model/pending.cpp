// Stand-ins for the calls the other subsystems make into the chart model (see chart/chart.h).
#include "pending.h"

#include <algorithm>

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

// TODO(pending): the axis and data group of a chart part (chart model); until it lands no part
// lies in an axis or a data group
GE_PENDING void getAxisInfo(GFX*, thing*, thing*, int* code, int* index) {
    if (code) *code = -1;
    if (index) *index = -1;
}
GE_PENDING void getGroupInfo(GFX*, thing*, thing*, int* index) {
    if (index) *index = -1;
}
// TODO(pending): the chart model's search for the thing that renders chart index k (0-based,
// as findChartinPage takes it); the pages are searched in order
GE_PENDING thing* findChartObject(GFX* gfx, int k, int* pageOut) {
    if (pageOut) *pageOut = -1;
    for (int i = 0; gfx && gfx->pages && i < gfx->pageCount; ++i)
        if (thing* t = findChartinPage(gfx, &gfx->pages[i], k)) {
            if (pageOut) *pageOut = i;
            return t;
        }
    return nullptr;
}

// TODO(pending): the chart scale of the chart model, given here whole
GE_PENDING void getChartScale(GFX*, BgChart*, const GRect* r, double* out) {
    if (!out) return;
    *out = 1.0;
    if (!r) return;
    const double w = (static_cast<double>(r->x1) - r->x0 + 1) / 4000,
                 h = (static_cast<double>(r->y1) - r->y0 + 1) / 3000;
    *out = std::min(1.0, std::min(w, h));
}

// TODO(pending): the snapshot of a build (chart model)
GE_PENDING void ch_save_old_state(GFX*, BgChart*) {}

// TODO(pending): carrying edited chart attributes over (chart model)
GE_PENDING void copyChartAttrs(GFX*, BgChart*, thing*, thing*, int) {}
