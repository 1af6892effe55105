// Stand-ins for the calls the other subsystems make into commands, undo and transfer (see
// commands/commands.h).
#include "pending.h"

#include <cstdio>

#include "commands/commands.h"
#include "core/groups.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "kv/converter.h"
#include "kv/xfer.h"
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
GE_PENDING void grRemoveBackupFile(GFX* gfx, DocInfo*) {
    gfx->stateFlags &= ~SF_AUTOSAVED;
}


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
