// The walk over every thing of a document that can hold a chart number.
#include "core/chartholders.h"

#include "core/undolist.h"
#include "page.h"

namespace {

// Carries the caller's visitor and context through the recursion; true means stop and is passed
// straight up.
struct Walk {
    bool (*visit)(thing*, void*);
    void* context;

    // Visits a thing before its contents, so a visitor that stops at a group never sees the items.
    // Null things and empty slots count as not stopped.
    bool tree(thing* t) const {
        if (!t) return false;
        if (visit(t, context)) return true;
        if (PlaceholderData* p = tData<PlaceholderData>(t)) return tree(p->content);
        if (GroupData* g = tData<GroupData>(t))
            for (int i = 0; g->items && i < g->nitems; ++i)
                if (tree(g->items[i])) return true;
        return false;
    }
    bool onPage(page* pg) const { return pg && (tree(&pg->root) || tree(pg->notes)); }
};

}  // namespace

// Returns the address of the stored number, so compressChartList can renumber it in place.
int32_t* geChartPlaceholderNumber(thing* t) {
    PlaceholderData* p = tData<PlaceholderData>(t);
    return p && p->kind == 4 ? &p->pref : nullptr;
}

bool geVisitChartHolders(GFX* gfx, bool (*visit)(thing*, void*), void* context) {
    if (!gfx || !visit) return false;
    const Walk w{visit, context};
    for (int p = 0; gfx->pages && p < gfx->pageCount; ++p)
        if (w.onPage(&gfx->pages[p])) return true;
    for (int p = 0; gfx->parts && p < gfx->nparts; ++p)
        if (w.tree(gfx->parts[p].thing)) return true;
    if (Template* tm = gfx->tmpl) {
        // titleMaster is already a pointer and may be null, which onPage accepts.
        page* masters[] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster,
                           tm->titleMaster};
        for (page* pg : masters)
            if (w.onPage(pg)) return true;
        // When savedPages is the same array as pages, the first loop has already walked it.
        for (int p = 0; tm->savedPages && tm->savedPages != gfx->pages && p < tm->savedPageCount; ++p)
            if (w.onPage(&tm->savedPages[p])) return true;
    }
    for (int i = 0; gfx->undoNodes && i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        if (w.tree(u.savedThing)) return true;
        // With sharedPages set, savedPage is skipped; otherwise it is walked as one page.
        if (u.savedPage && !u.sharedPages && w.onPage(u.savedPage)) return true;
    }
    return false;
}
