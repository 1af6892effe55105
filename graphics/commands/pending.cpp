// Stand-ins for the calls the other subsystems make into commands, undo and transfer (see
// commands/commands.h).
#include "pending.h"

#include "commands/commands.h"
#include "core/memory.h"
#include "kv/converter.h"
#include "pages/pages.h"

// TODO(pending): undo list (setUndo, copyCmapToUndoList, addFillInfoToUndoList)
GE_PENDING void setUndo(GFX*, int, int) {}
GE_PENDING void copyCmapToUndoList(GFX*, int, Cmap*) {}
GE_PENDING void addFillInfoToUndoList(GFX*, int, UDFill*) {}
// TODO(pending): undo list of the commands code
GE_PENDING void addThingToUndoList(GFX*, int, thing*) {}
GE_PENDING void reduceRefCountInUndoList(GFX*, int, int) {}
GE_PENDING void copyThingToUndoList(GFX*, int, thing*) {}
// TODO(pending): the saved blocks of each undo node (undo list)
GE_PENDING void clearUndoList(GFX* gfx) {
    gfree(gfx, gfx->undoNodes);
    gfx->undoNodes = nullptr;
    gfx->undoCount = 0;
}

// TODO(pending): dialog notices through the host's toolkit
GE_PENDING void gePokeDialogs(GFX*, int, const char*) {}
GE_PENDING void geQuietPokeDialogs(GFX*, int, const char*) {}

// TODO(pending): the thin-client display cache flush of the commands code
GE_PENDING void gr_set_doc_modify_flag(GFX* gfx) {
    gfx->docInfo.flags |= DI_MODIFIED;
    if (gfx->optionFlags & OF_AUTOSAVE) gfx->stateFlags |= SF_MODIFIED_SINCE_AUTOSAVE;
}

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
GE_PENDING void unMarkAll(GFX* gfx) {
    terminateTextEdit(gfx);
    gfx->markCount = 0;
}
GE_PENDING void markAll(GFX*) {}
GE_PENDING void xPaster(GFX*, int, int) {}
GE_PENDING void grRemoveBackupFile(GFX* gfx, DocInfo*) {
    gfx->stateFlags &= ~SF_AUTOSAVED;
}

// TODO(pending): selection notices, transfers and undo of the commands code
GE_PENDING void GEnotifyOnNewMark(GFX*) {}
GE_PENDING void doXferOut(int, void*) {}
GE_PENDING void doXferIn(GFX*, void*, int) {}
GE_PENDING void selectionPaste(GFX*) {}
// TODO(pending): text transfer between graphics of the commands code
GE_PENDING void geXferInDivertText(GFX*, GFX*) {}
