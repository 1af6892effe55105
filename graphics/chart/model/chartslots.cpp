// Finding the things that render a chart.
#include "chart/chart.h"
#include "gfx.h"

// Returns the first direct item of the page's root group that shows chart n: a placeholder of kind
// 4 with pref n + 1, or another item with chart n + 1.
thing* findChartinPage(GFX*, page* pg, int n) {
    if (!pg || pg->root.type != GROUP || !pg->root.data) return nullptr;
    auto* g = static_cast<GroupData*>(pg->root.data);
    for (int i = 0; g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t) continue;
        if (t->type == PLACEHOLDER) {
            auto* p = static_cast<PlaceholderData*>(t->data);
            if (p && p->kind == 4 && p->pref == n + 1) return t;
        } else if (t->chart == n + 1) {
            return t;
        }
    }
    return nullptr;
}
