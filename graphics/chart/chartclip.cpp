// Clip masks of chart parts: a part copied out of a chart drops the masks that clipped it to
// the chart's body.
#include "chart/chart.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "gfx.h"

void clearChartClip(GFX* gfx, thing* t) {
    if (!t) return;
    if (t->type == GROUP && t->data) {
        auto* g = static_cast<GroupData*>(t->data);
        for (int i = 0; g->items && i < g->nitems; ++i) clearChartClip(gfx, g->items[i]);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) clearChartClip(gfx, d->items[i]);
    }
    if (t->clip) {
        disposePaths(gfx, t->clip->npaths, t->clip->paths);
        gfree(gfx, t->clip);
        t->clip = nullptr;
    }
}
