// Stand-ins for the calls the other subsystems make into commands, undo and transfer (see
// commands/commands.h).
#include "pending.h"

#include "commands/commands.h"
#include "core/groups.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "kv/converter.h"
#include "pages/pages.h"
#include "render/render.h"

// TODO(pending): the host's current default revision (document life cycle)
GE_PENDING DocInfo* geUpdateVersion(GFX*, DocInfo* doc) {
    return doc;
}

// TODO(pending): the save options and document state of the commands code
GE_PENDING int gr_save_doc(GFX* gfx, DocInfo* doc, int, int) {
    doc->flags |= DI_WRITE;
    return GCpellock(gfx, doc, 1, 0);
}

// TODO(pending): marks, dialogs, paste and backups of the commands code
GE_PENDING void geRightMouseInfo(GFX*, int) {}
GE_PENDING void xPaster(GFX*, int, int) {}
GE_PENDING void grRemoveBackupFile(GFX* gfx, DocInfo*) {
    gfx->stateFlags &= ~SF_AUTOSAVED;
}

// TODO(pending): transfers in of the commands code
GE_PENDING void doXferIn(GFX*, void*, int) {}
GE_PENDING void selectionPaste(GFX*) {}
// TODO(pending): text transfer between graphics of the commands code
GE_PENDING void geXferInDivertText(GFX*, GFX*) {}

// TODO(pending): undo and redo of pages, layers, colours, fills, print settings, templates and
// outline text; until they land such a step reports that there is nothing to undo
GE_PENDING void undoOutlineInsert(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoOutlineDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoOutlineDataChange(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoLayerInsert(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoLayerDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoLayerModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoCmapModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoPrintInfoModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoFillAppend(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoFillDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoFillModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoPageInsert(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoPageDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoPageLayout(GFX* gfx) {
    undoNothing(gfx);
}
GE_PENDING void undoTemplate(GFX* gfx) {
    undoNothing(gfx);
}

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

// TODO(pending): the rotation-centre prompt of rotate mode
GE_PENDING void subRot(GFX* gfx) {
    gfx->modeFlags = (gfx->modeFlags | MF_ROTATE) & ~MF_SHEAR;
    gfx->event.pickStrokeType = 2;
    gfx->event.pickStrokeMoves = 1;
}

// TODO(pending): deleting the marked things with their undo (object commands); until it lands
// the marked, unlocked things are only taken off the page
GE_PENDING void delMarked(GFX* gfx) {
    auto* g = gfx->rootGroup && gfx->rootGroup->type == GROUP ? static_cast<GroupData*>(gfx->rootGroup->data)
                                                              : nullptr;
    for (int i = g && g->items ? g->nitems - 1 : -1; i >= 0; --i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED) || (t->flags & LOCKED)) continue;
        hidePart(gfx, t, 0);
        removeFromPaintList(gfx, i);
    }
    clearMarkCounter(gfx);
    doPicture(gfx, 1);
}
// TODO(pending): deleting the marked slides with their undo (object commands); until it lands
// the pages of the marked thumbnails are only removed, the last first
GE_PENDING void delMarkedSlides(GFX* gfx) {
    auto* g = gfx->rootGroup && gfx->rootGroup->type == GROUP ? static_cast<GroupData*>(gfx->rootGroup->data)
                                                              : nullptr;
    for (int p = gfx->pageCount - 1; g && g->items && p >= 0; --p)
        for (int i = 0; i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (t && t->type == INSET && (t->flags & MARKED) && t->data &&
                static_cast<InsetData*>(t->data)->index == p && gfx->pageCount > 1) {
                gDeletePage(gfx, p, 1, 0, 0);
                break;
            }
        }
    clearMarkCounter(gfx);
    grUpdatePagelist(gfx);
}
