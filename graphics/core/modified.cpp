// The modified flag of a document and the dialog notices.
#include "core/modified.h"

#include "core/javastate.h"
#include "kv/toolkit.h"

void gr_set_doc_modify_flag(GFX* gfx) {
    // The thin client's cached drawing no longer matches the document.
    gJavaFlushDisplayCache(gfx);
    gfx->docInfo.flags |= DI_MODIFIED;
    if ((gfx->optionFlags & OF_AUTOSAVE) && !(gfx->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE))
        gfx->stateFlags |= SF_MODIFIED_SINCE_AUTOSAVE;
}

void gePokeDialogs(GFX* gfx, int code, const char* arg) {
    if (gfx->stateFlags & SF_NO_DIALOG_NOTICES) return;
    TmPokeDialogs(gfx->shell, code, arg);
}

void geQuietPokeDialogs(GFX* gfx, int code, const char* arg) {
    if (gfx->stateFlags & SF_NO_DIALOG_NOTICES) return;
    TmQuietPokeDialogs(gfx->shell, code, arg);
}
