// Things leaving a chart, and the charts that take their data from a link entry.
#include "core/chartrecord.h"
#include "gfx.h"

namespace {

// The roles a copy drops; the body, data-label and frame bits stay, as stored drawings have
// always kept them.
constexpr uint32_t kDroppedRoles =
    CHARTPART | CHTITLE | CHSUBTITLE | CHFOOTER | CHLEGEND | CHAXIS | CHAXISLABEL | CHDATAGROUP;

}  // namespace

void chVisitTree(GFX* gfx, thing* t, void (*visit)(GFX*, thing*)) {
    if (!t) return;
    if (t->type == GROUP && t->data) {
        auto* g = static_cast<GroupData*>(t->data);
        for (int i = 0; g->items && i < g->nitems; ++i) chVisitTree(gfx, g->items[i], visit);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) chVisitTree(gfx, d->items[i], visit);
    }
    visit(gfx, t);
}

void clearChartFlags(GFX* gfx, thing* t) {
    chVisitTree(gfx, t, [](GFX*, thing* part) {
        part->flags &= ~kDroppedRoles;
        part->chart = 0;
    });
}

int checkChartforLinks(GFX* gfx, int link) {
    for (int i = 0; gfx && gfx->charts && i < gfx->ncharts; ++i)
        if (gfx->charts[i].sourceKind == CHART_SOURCE_LINK && gfx->charts[i].sourceIndex == link) return 1;
    return 0;
}

int updateChartLinks(GFX* gfx, int link) {
    for (int i = 0; gfx && gfx->charts && i < gfx->ncharts; ++i) {
        BgChart& c = gfx->charts[i];
        if (c.sourceKind == CHART_SOURCE_LINK && c.sourceIndex > link) --c.sourceIndex;
    }
    return 0;
}
