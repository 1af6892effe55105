// Images dropped from the screen after a zoom, so that the next drawing scales them anew.
#include "render/render.h"

void subRezImages(GFX* gfx, thing* t) {
    if (!t) return;
    switch (t->type) {
        case IMAGE:
            subScaleImage(gfx, t);
            return;
        case GROUP:
            if (auto* g = tData<GroupData>(t))
                for (int i = 0; g->items && i < g->nitems; ++i) subRezImages(gfx, g->items[i]);
            return;
        case PLACEHOLDER:
            if (auto* p = tData<PlaceholderData>(t)) subRezImages(gfx, p->content);
            return;
        default:
            return;
    }
}

void rezImages(GFX* gfx) {
    if (!gfx) return;
    subRezImages(gfx, gfx->rootGroup);
    for (int i = 0; gfx->parts && i < gfx->nparts; ++i) subRezImages(gfx, gfx->parts[i].thing);
}
