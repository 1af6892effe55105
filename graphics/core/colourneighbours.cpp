// Weak stand-ins for calls into code that is built elsewhere; each real definition replaces
// its stand-in when it is linked into the library.
#include "colourneighbours.h"

#include "colormaps.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): undo list (setUndo, copyCmapToUndoList, addFillInfoToUndoList)
GE_WEAK void setUndo(GFX*, int, int) {}
GE_WEAK void copyCmapToUndoList(GFX*, int, Cmap*) {}
GE_WEAK void addFillInfoToUndoList(GFX*, int, UDFill*) {}
// TODO(pending): dialog notices through the host's toolkit
GE_WEAK void gePokeDialogs(GFX*, int, const char*) {}
GE_WEAK void geQuietPokeDialogs(GFX*, int, const char*) {}
// TODO(pending): palette of the editing tools
GE_WEAK void setPalette(GFX*, int) {}
// TODO(pending): deferred erase and redraw
GE_WEAK void hidePart(GFX*, thing*, int) {}
GE_WEAK void drawPart(GFX*, thing*, int) {}
GE_WEAK void doPicture(GFX*, int) {}
GE_WEAK void rePicture(GFX* gfx, int, const GRect*) {
    gfx->modeFlags &= ~MF_DEFER_REDRAW;
}
// TODO(pending): chart colour passes
GE_WEAK void chartValidateColors(GFX*) {}
GE_WEAK void chartCompressColor_index(GFX*, int*) {}

// TODO(pending): things, pages, masters, charts and undo list renumbering of the life-cycle code;
// until then only the fills' own maps are renumbered.
GE_WEAK void compressRefCount(GFX* gfx, int kind, int index) {
    if (kind != 2) return;
    for (int i = 0; i < gfx->nfills; ++i) reduceCmapRefInFills(gfx, &gfx->fills[i], index);
}

// TODO(pending): paint-list services of the object model
GE_WEAK int objIndex(GFX* gfx, thing* t) {
    thing* root = gfx->rootGroup;
    if (!root || root->type != GROUP || !root->data) return 0;
    auto* g = static_cast<GroupData*>(root->data);
    for (int i = 0; g->items && i < g->nitems; ++i) {
        thing* e = g->items[i];
        if (!e) continue;
        if (e == t) return i;
        if (e->type == PLACEHOLDER && e->data && static_cast<PlaceholderData*>(e->data)->content == t)
            return i;
        if (e->type == GROUP && e->data) {
            auto* d = static_cast<GroupData*>(e->data);
            for (int j = 0; d->items && j < d->nitems; ++j)
                if (d->items[j] == t) return i;
        }
    }
    return g->nitems;
}
