// Layer questions of things: hidden and locked layers, locked things and placeholders, and
// what may be selected or moved.
#include "core/layers.h"

#include "core/pathattr.h"

namespace {

// The current page's entry for the thing's layer, or none.
const layer* layerOf(GFX* gfx, const thing* t) {
    if (!t || !gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    const page& p = gfx->pages[gfx->curPage];
    if (!p.layers || p.nlayers <= 0 || t->layer < 0 || t->layer >= p.nlayers) return nullptr;
    return &p.layers[t->layer];
}

// The placeholder of the current thing list whose content t is, or none.
thing* placeholderHolding(GFX* gfx, const thing* t) {
    const thing* root = gfx->rootGroup;
    if (!root || root->type != GROUP || !root->data) return nullptr;
    const GroupData* g = static_cast<const GroupData*>(root->data);
    for (int i = 0; g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (c && c->type == PLACEHOLDER && c->data &&
            static_cast<const PlaceholderData*>(c->data)->content == t)
            return c;
    }
    return nullptr;
}

}  // namespace

int hiddenLayer(GFX* gfx, thing* t) {
    const layer* l = layerOf(gfx, t);
    return l && (l->flags & LAYER_HIDDEN) ? 1 : 0;
}

int lockedLayer(GFX* gfx, thing* t) {
    const layer* l = layerOf(gfx, t);
    return l && (l->flags & LAYER_LOCKED) ? 1 : 0;
}

int lockedPart(GFX* gfx, thing* t) {
    if (!t) return 0;
    if (t->flags & TEMPLATETEXT)
        if (const thing* holder = placeholderHolding(gfx, t)) return holder->flags & LOCKED ? 1 : 0;
    return t->flags & LOCKED ? 1 : 0;
}

int tNotSelectable(GFX* gfx, thing* t) {
    if (!t) return 0;
    if (tHidden(gfx, t) || lockedLayer(gfx, t)) return 1;
    if (t->type == INSET && t->data && (static_cast<const InsetData*>(t->data)->iflags & 0x20)) return 1;
    if (t->type == PLACEHOLDER && t->data && (static_cast<const PlaceholderData*>(t->data)->pflags & 0x2))
        return 1;
    return 0;
}

int tNotMovable(GFX* gfx, thing* t) {
    return tNotSelectable(gfx, t) || lockedPart(gfx, t) ? 1 : 0;
}
