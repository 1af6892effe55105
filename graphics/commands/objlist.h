// The current thing list as the object commands walk it: its entries, their marks, and the end
// of text editing that each command starts with.
#ifndef GRAPHICS_COMMANDS_OBJLIST_H
#define GRAPHICS_COMMANDS_OBJLIST_H

#include "edit/edit.h"
#include "gfx.h"
#include "pages/pages.h"

inline int objCount(GFX* gfx) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items ? g->nitems : 0;
}

inline thing* objAt(GFX* gfx, int i) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

inline bool objMarked(const thing* t) {
    return t && (t->flags & MARKED);
}

// Ends text editing; the edited thing, when it is still on the page, has its mark toggled.
// Returns that thing, or none.
inline thing* objEndTextEdit(GFX* gfx) {
    thing* t = terminateTextEdit(gfx);
    if (t) markPart(gfx, t, 1, 1);
    return t;
}

// A slide thumbnail of the sorter: an inset of kind 3 naming a page.
inline bool objIsThumbnail(GFX* gfx, thing* t, int* pageIndex) {
    if (!t || t->type != INSET || !t->data) return false;
    auto* d = static_cast<InsetData*>(t->data);
    if (((d->iflags >> 6) & 7) != 3 || d->index < 0 || d->index >= gfx->pageCount) return false;
    *pageIndex = d->index;
    return true;
}

#endif
