// The extent of a page's visible contents: its printable area in a presentation, united with
// every shown thing and, unless left out, the charts' own extents.
#include "core/pageextent.h"

#include "core/chartrecord.h"
#include "core/children.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/pathattr.h"
#include "core/printset.h"

int getSizeOfGEPage(GFX* gfx, GRect* out, int pageIndex, int noCharts) {
    GRect D{}, E{};
    int first = 1;
    if (gfx->docKind == DOC_PRESENTATION || gfx->tmpl) {
        first = 0;
        const PrintInfo* p = grGetPrint(gfx);
        // Edges are inclusive, hence the - 1: left 0, width 100 and margins of 10 give 10 to 89.
        D = GRect{p->pageLeft + p->leftMargin, p->pageTop + p->topMargin,
                  p->pageLeft + p->pageWidth - 1 - p->rightMargin,
                  p->pageTop + p->pageHeight - 1 - p->bottomMargin};
        E = D;
    }
    GroupData* g = tData<GroupData>(grGetThinglist(gfx, pageIndex));
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        // Visibility is judged on the page's own item, before it is exchanged for its content.
        if (!t || tHidden(gfx, t)) continue;
        t = geContentOf(t);
        // While first is set, D and E hold no extent yet; it is cleared after the first shown
        // thing.
        unionExtents(gfx, t, &D, &E, first);
        first = 0;
        GRect c;
        // A chart's extent widens D only; E joins it at the end.
        if (!noCharts && t->chart && grGetChartExtent(gfx, t->chart, &c)) unionVector(gfx, &D, &c, &D);
    }
    // Reached only without a printable area and without a shown thing.
    if (first) {
        *out = GRect{gfx->pageOriginX, gfx->pageOriginY, gfx->pageOriginX + 1, gfx->pageOriginY + 1};
        return 1;
    }
    unionVector(gfx, &D, &E, out);
    return 0;
}

int getSizeOfGE(GFX* gfx, GRect* out) {
    return getSizeOfGEPage(gfx, out, gfx->curPage, 0);
}

// Copies the stored document extent; nothing is measured here, unlike getSizeOfGE.
void sizeOfGE(GFX* gfx, GRect* out) {
    *out = gfx->docExtent;
}
