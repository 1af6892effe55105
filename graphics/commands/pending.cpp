// Stand-ins for the calls the other subsystems make into commands, undo and transfer (see
// commands/commands.h).
#include "pending.h"

#include "commands/commands.h"
#include "core/memory.h"
#include "kv/converter.h"
#include "pages/pages.h"

// TODO(pending): paste of the commands code
GE_PENDING void xPaster(GFX*, int, int) {}

// TODO(pending): transfers in of the commands code
GE_PENDING void doXferIn(GFX*, void*, int) {}
GE_PENDING void selectionPaste(GFX*) {}
// TODO(pending): text transfer between graphics of the commands code
GE_PENDING void geXferInDivertText(GFX*, GFX*) {}

// TODO(pending): the paste position of the transfer code; the last marked thumbnail's page
GE_PENDING int get_pindex_for_paste(GFX* gfx) {
    int best = gfx->pageCount - 1;
    thing* list = gfx->rootGroup;
    if (list && list->type == GROUP && list->data) {
        auto* g = static_cast<GroupData*>(list->data);
        for (int i = 0; g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (t && t->type == INSET && (t->flags & MARKED) && t->data) {
                int p = static_cast<InsetData*>(t->data)->index;
                if (p >= 0 && p < gfx->pageCount) best = p;
            }
        }
    }
    return best;
}
// TODO(pending): the transform set-up of the object commands; move and scale words only
GE_PENDING void calculateTransform(GFX* gfx, const GRect* from, const GRect* to) {
    int32_t* x = gfx->xform;
    x[0] = from->x0;
    x[1] = from->y0;
    x[2] = to->x0;
    x[3] = to->y0;
    x[4] = to->x1 - to->x0 + 1;
    x[5] = to->y1 - to->y0 + 1;
    x[6] = from->x1 - from->x0 + 1;
    x[7] = from->y1 - from->y0 + 1;
    if (x[6] <= 0) x[6] = x[4] = 1;
    if (x[7] <= 0) x[7] = x[5] = 1;
}
