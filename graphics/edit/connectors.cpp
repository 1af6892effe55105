// Connector lines: line things attached by their ends to numbered connection points of the
// page follow those points when a thing that carries the numbers changes.
#include "core/extents.h"
#include "edit/edit.h"

namespace {

// The page's connection point k (counted from 1), or null when the page has no such point:
// the numbers come from documents and are checked before they are used.
const GPoint* connPoint(GFX* gfx, int k) {
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    const page& pg = gfx->pages[gfx->curPage];
    if (!pg.connPts || k < 1 || k > pg.nconnPts) return nullptr;
    return &pg.connPts[k - 1];
}

}  // namespace

void t_modify_line(GFX* gfx, thing* line, int k) {
    if (!line || line->type != LINE || !line->data) return;
    if (!line->paths || line->npaths < 1 || !line->paths[0].pts || line->paths[0].npts < 2) return;
    const auto* d = static_cast<const LineData*>(line->data);
    const GPoint* at = connPoint(gfx, k);
    if (!at) return;
    bool changed = false;
    if (d->firstEndPoint() == k) {
        line->paths[0].pts[0] = *at;
        changed = true;
    }
    if (d->secondEndPoint() == k) {
        line->paths[0].pts[1] = *at;
        changed = true;
    }
    if (changed) calcExtents(gfx, line);
}

void t_modify_lines(GFX* gfx, thing* t) {
    if (!t || !t->connPoints || t->nconnPoints <= 0) return;
    thing* root = gfx->rootGroup;
    if (!root || root->type != GROUP || !root->data) return;
    const auto* g = static_cast<const GroupData*>(root->data);
    for (int c = 0; c < t->nconnPoints; ++c) {
        const int k = t->connPoints[c];
        for (int i = 0; g->items && i < g->nitems; ++i) {
            thing* l = g->items[i];
            if (l && l->type == LINE && l->data && static_cast<const LineData*>(l->data)->connected())
                t_modify_line(gfx, l, k);
        }
    }
}
