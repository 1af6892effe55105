// Stand-ins for the calls the other subsystems make into commands, undo and transfer (see
// commands/commands.h).
#include "pending.h"

#include <cstdio>

#include "commands/commands.h"
#include "core/memory.h"
#include "kv/converter.h"
#include "kv/xfer.h"
#include "pages/pages.h"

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

// TODO(pending): selection notices, transfers and undo of the commands code
GE_PENDING void GEnotifyOnNewMark(GFX*) {}
GE_PENDING void doXferOut(int, void*) {}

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

// TODO(pending): the transfer files of the copy side; nothing is written yet
GE_PENDING int subXfer(GFX*, int) {
    return 0;
}
GE_PENDING char* ge_name(GFX*, char* buffer, int atom) {
    return std::snprintf(buffer, 1026, "%s/zzGExfer%d", XferDoc.path, atom) < 1026 ? buffer : nullptr;
}
