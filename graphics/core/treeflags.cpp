// Marks and flags set or cleared through a thing's tree, and a group's item array fitted to
// its count.
#include "core/treeflags.h"

#include "core/children.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "pages/pages.h"
#include "render/render.h"

void markSub(GFX* gfx, int on) {
    on = on ? 1 : 0;
    eachTop(gfx, [&](thing* t) {
        if (tNotSelectable(gfx, t)) return;
        int marked = (t->flags & MARKED) ? 1 : 0;
        if (marked != on)
            markPart(gfx, t, 1, 1);
        else if (on)
            t->flags |= SUBMARKED;
        else
            t->flags &= ~SUBMARKED;
    });
}

void clearFlags(GFX* gfx, thing* t) {
    if (!t) return;
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { clearFlags(gfx, c); });
    t->flags = 0;
}

void clearGhosts(GFX* gfx, thing* t) {
    if (!t) return;
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { clearGhosts(gfx, c); });
    if (t->flags & GHOST) {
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
