// Marks and flags set or cleared through a thing's tree, and a group's item array fitted to
// its count.
#include "core/stateguards.h"
#include "core/treeflags.h"

#include "core/children.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/marks.h"
#include "core/memory.h"
#include "core/redrawlist.h"

namespace {

// One thing's step of the marking walk; counted: whether unmarking moves the selection counters.
void markStep(GFX* gfx, thing* t, int on, bool counted = true) {
    // Unmarking leaves a thing with neither mark as it is, selectable or not; the test of its
    // layers is only read for the rest.
    if (!on && !(t->flags & (MARKED | SUBMARKED))) return;
    if (tNotSelectable(gfx, t)) return;
    int marked = (t->flags & MARKED) ? 1 : 0;
    if (marked != on) {
        if (on || counted)
            markPart(gfx, t, 1, 1);
        else
            unmarkUncounted(gfx, t);
    } else if (on)
        t->flags |= SUBMARKED;
    else if (t->flags & SUBMARKED)  // a cache line left clean needs no write-back
        t->flags &= ~SUBMARKED;
}

}  // namespace

void markSub(GFX* gfx, int on) {
    on = on ? 1 : 0;
    eachTop(gfx, [&](thing* t) { markStep(gfx, t, on); });
}

bool unmarkClearingGhosts(GFX* gfx) {
    // A forced draw would put a ghost's redraw among the handles' erasing.
    if (!tData<GroupData>(gfx->rootGroup) || (gfx->modeFlags & MF_GHOST)) return false;
    // Unmarking reads only the thing itself, its content and the flags clearGhosts leaves alone,
    // and clearing a ghost while deferring only records it; so both can be done in one visit
    // and the handles are erased in the same order.
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g->items && i < g->nitems; ++i) {
        walkAhead(g->items, i, g->nitems);
        // Unmarking a marked thing reads the rest of it.
        wholeAheadIf(g->items, i, g->nitems, MARKED);
        thing* t = g->items[i];
        if (!t) continue;
        markStep(gfx, t, 0, false);  // the caller clears the counters after the walk
        const FlagBitsGuard deferred(gfx->modeFlags, MF_DEFER_REDRAW, FlagBitsGuard::kSet);
        clearGhosts(gfx, t);
    }
    return true;
}

void clearFlags(GFX* gfx, thing* t) {
    if (!t) return;
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { clearFlags(gfx, c); });
    t->flags = 0;
}

void clearGhosts(GFX* gfx, thing* t) {
    if (!t) return;
    // Only groups and placeholders hold children of these kinds; the type shares the flags'
    // cache line, the data pointer may not.
    if (t->type == GROUP || t->type == PLACEHOLDER)
        geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { clearGhosts(gfx, c); });
    clearOwnGhost(gfx, t);
}

void clearOwnGhost(GFX* gfx, thing* t) {
    if (t && (t->flags & GHOST)) {
        t->flags &= ~GHOST;
        hidePart(gfx, t, 0);
        drawPart(gfx, t, 0);
    }
}

void resizeGroup(GFX* gfx, thing* t) {
    GroupData* g = tData<GroupData>(t);
    if (!g) return;
    if (g->nitems <= 0) {
        gfree(gfx, g->items);
        g->items = nullptr;
        g->nitems = 0;
        return;
    }
    void* p = regloc(gfx, g->items, static_cast<size_t>(g->nitems) * sizeof(thing*));
    if (p) g->items = static_cast<thing**>(p);
}
