// Committing a pending move, resize, rotation or shear to a chart, which cannot take it by its
// points alone: the chart engine builds it anew at its new extent.
#include "chart/layout/chartcommit.h"

#include <stdint.h>

#include <algorithm>

#include "chart/chart.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/pathattr.h"
#include "core/rotatedrect.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "render/render.h"

namespace {

// The event word's bit that keeps the marks while a chart is rebuilt.
constexpr uint32_t kKeepMarks = GEV_EXTEND;
constexpr uint32_t kLastMarked = SUBMARKED;

// A box left alone goes back to document units, as updatePart handed it over in window units.
void boxesBack(GFX* gfx, thing* t) {
    vectToWin(gfx, &t->box);
    vectToWin(gfx, &t->extent);
}

// One document coordinate through the window and the pending move and scale.
int chartX(GFX* gfx, int x) {
    int w = grPageToWinX(gfx, x);
    skaleX(gfx, &w);
    return grWinToPageX(gfx, w);
}
int chartY(GFX* gfx, int y) {
    int w = grPageToWinY(gfx, y);
    skaleY(gfx, &w);
    return grWinToPageY(gfx, w);
}

}  // namespace

void scaleChart(GFX* gfx, thing* t, uint32_t, int mode) {
    if (mode != 1 || !gfx || !t) return;
    const int k = t->chart - 1;
    if (t->chart <= 0 || t->chart > gfx->ncharts || !gfx->charts) {
        boxesBack(gfx, t);
        return;
    }
    BgChart* chart = &gfx->charts[k];
    int32_t* ext = chart->frameRect;
    const GRect old{ext[0], ext[1], ext[2], ext[3]};
    GRect now{chartX(gfx, old.x0), chartY(gfx, old.y0), chartX(gfx, old.x1), chartY(gfx, old.y1)};
    if (now.x1 < now.x0) std::swap(now.x0, now.x1);
    if (now.y1 < now.y0) std::swap(now.y0, now.y1);
    if (now.x0 == old.x0 && now.y0 == old.y0 && now.x1 == old.x1 && now.y1 == old.y1) {
        boxesBack(gfx, t);
        return;
    }
    const bool sameSize = static_cast<int64_t>(old.x1) - old.x0 == static_cast<int64_t>(now.x1) - now.x0 &&
                          static_cast<int64_t>(old.y1) - old.y0 == static_cast<int64_t>(now.y1) - now.y0;

    int pageIndex = -1;
    thing* group = findChartObject(gfx, k, &pageIndex);
    thing* placeholder = nullptr;
    uint32_t placeholderFlags = 0;
    if (group && group->type == PLACEHOLDER) {
        placeholder = group;
        placeholderFlags = group->flags;
        group = group->data ? static_cast<PlaceholderData*>(group->data)->content : nullptr;
    }
    chart->previousThing = group;
    const uint32_t groupFlags = group ? group->flags : 0;
    const FlagBitsGuard keep(gfx->event.flags, kKeepMarks, FlagBitsGuard::kSet);

    ext[0] = now.x0, ext[1] = now.y0, ext[2] = now.x1, ext[3] = now.y1;
    double oldScale = 1.0, newScale = 1.0;
    if (!sameSize) {
        getChartScale(gfx, chart, &old, &oldScale);
        getChartScale(gfx, chart, &now, &newScale);
        rescaleChart(gfx, chart, oldScale, newScale);
    }
    if (createChart(gfx, chart, k, group, placeholder) != 0) {
        // The chart keeps its extent, and with it the sizes that went with that extent.
        if (!sameSize) rescaleChart(gfx, chart, newScale, oldScale);
        ext[0] = old.x0, ext[1] = old.y0, ext[2] = old.x1, ext[3] = old.y1;
        chart->previousThing = nullptr;
        boxesBack(gfx, t);
    } else {
        thing* built = chart->thing;
        if (built && built != group) {
            if (gfx->pickedThing == group) gfx->pickedThing = built;
            built->flags = groupFlags | kLastMarked;
            if (placeholder) placeholder->flags = placeholderFlags | kLastMarked;
            copyChartAttrs(gfx, chart, group, built, sameSize ? 1 : 0);
            if (group) disposeThing(gfx, group, 1);
        }
        chart->previousThing = nullptr;
        ch_save_old_state(gfx, chart);
        chart->flags2 &= ~CHART2_NEEDS_REBUILD;
    }
}
