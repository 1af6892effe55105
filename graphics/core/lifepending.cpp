// Weak stand-ins for calls the life-cycle code makes into code built elsewhere; each real
// definition replaces its stand-in when it is linked into the library.
#include "lifepending.h"

#include "kv/data.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): selection handles of the editing code; only the mark and its count change here
GE_WEAK void markPart(GFX* gfx, thing* t, int change, int) {
    if (!t || !change) return;
    t->flags ^= MARKED;
    gfx->markCount += (t->flags & MARKED) ? 1 : -1;
    if (gfx->markCount < 0) gfx->markCount = 0;
}

// TODO(pending): the thin-client display cache flush of the commands code
GE_WEAK void gr_set_doc_modify_flag(GFX* gfx) {
    gfx->docInfo.flags |= DI_MODIFIED;
    if (gfx->optionFlags & OF_AUTOSAVE) gfx->stateFlags |= SF_MODIFIED_SINCE_AUTOSAVE;
}

// TODO(pending): undo list of the commands code
GE_WEAK void addThingToUndoList(GFX*, int, thing*) {}
GE_WEAK void reduceRefCountInUndoList(GFX*, int, int) {}

// TODO(pending): text editing of the pages code
GE_WEAK void geXferInDivertText(GFX*, GFX*) {}

// TODO(pending): the inset macro "gr_kill_ins$" of the builtins code; the value is freed here
GE_WEAK void grDestroyInsetData(GFX* gfx, DataPtr value) {
    if (value) KvTaskFreeData(gfx->pid, value);
}

// TODO(pending): chart records of the chart model
GE_WEAK void grDeleteChartFromList(GFX*, int) {}
GE_WEAK int mergeChart(GFX*, GFX*, thing*) {
    return 0;
}
