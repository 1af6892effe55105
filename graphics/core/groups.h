// Groups, the paint list and page thing lists; the thing list of each view of a presentation.
#ifndef GRAPHICS_CORE_GROUPS_H
#define GRAPHICS_CORE_GROUPS_H

#include "core/walkahead.h"
#include "gfx.h"

// Calls fn on every non-null top-level thing of the current thing list.
template <typename F>
void eachTop(GFX* gfx, F fn) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        walkAhead(g->items, i, g->nitems);
        if (thing* t = g->items[i]) fn(t);
    }
}

// Inserts at index (below 0: at the end; above the count: nothing).
GE_EXPORT void tAddToGroup(GFX* gfx, thing* group, thing* t, int index);
// Disposes entry index (a fixed placeholder only loses its content); 0 when out of range.
GE_EXPORT int removeFromGroup(GFX* gfx, thing* group, int index);
GE_EXPORT void tAddToPaintList(GFX* gfx, thing* t, int index, int keepExtents);
void removeFromPaintList(GFX* gfx, int index);

int thingSearch(GFX* gfx, const thing* group, const thing* t);
int inPaintList(GFX* gfx, const thing* t);
int objIndex(GFX* gfx, thing* t);
void addToPage(GFX* gfx, page* pg, thing* t, int index);
int tIndexInPage(GFX* gfx, page* pg, const thing* t);
void delThingFromPage(GFX* gfx, page* pg, thing* t);
void delChartObject(GFX* gfx, page* pg, thing* t);

void grSavePageInfo(GFX* gfx);
void grRestoreOldPageInfo(GFX* gfx);
int grLoadPageInfo(GFX* gfx);
int grRestorePageInfo(GFX* gfx);
int gr_copy_vector(GFX* gfx, GRect* dst, const GRect* src);
thing* grGetThinglist(GFX* gfx, int pageIndex);
void grLoadThinglist(GFX* gfx);

#endif
