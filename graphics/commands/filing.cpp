// The document's life cycle: save, end with or without saving, revert, delete, and the
// bookkeeping around them (title, path and access, revision, revision comments, preview and
// the autosave backup). The host's converter does the writing and reading.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/children.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/counts.h"
#include "core/documentrows.h"
#include "core/filelock.h"
#include "core/groups.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/palettes.h"
#include "core/pixelentries.h"
#include "core/printset.h"
#include "core/profile.h"
#include "core/ribbon.h"
#include "core/scratchdoc.h"
#include "core/task.h"
#include "core/textedit.h"
#include "core/transform.h"
#include "core/viewswitch.h"
#include "edit/edit.h"
#include "kv/clock.h"
#include "kv/converter.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool autosaveOn(const GFX* gfx) {
    return gfx->optionFlags & OF_AUTOSAVE;
}

bool isPresentation(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION;
}

// Ends the editor: the waiting message loop wakes and sees the quit bit.
void quitEditor(GFX* gfx) {
    gfx->modeFlags |= MF_QUIT;
    grQueueDummy(gfx);
}

void originFrom(GFX* gfx, const PrintInfo* p) {
    if (!p) return;
    gfx->pageOriginX = p->pageLeft + p->leftMargin;
    gfx->pageOriginY = p->pageTop + p->topMargin;
}

const char* afterLastSeparator(const char* path) {
    const char* s = std::strrchr(path, DirSlash);
    return s ? s + 1 : path;
}

// Whether the document named by doc can be read: it is opened into a scratch context of the
// same task, read-only and without notices, so that the editor's own lock stays as it is.
int probeRead(GFX* gfx) {
    ScratchDoc scratch(gfx->pid);
    if (!scratch) return KV_CVT_NO_MEMORY;
    DocInfo doc = gfx->docInfo;
    doc.flags &= ~(DI_LOCKED | DI_CREATE);
    doc.text = nullptr;
    doc.textLength = 0;
    return geOpenScratchReadOnly(scratch.get(), doc);
}

}  // namespace

void geUpdateComments(GFX* gfx) {
    const char* user = GEFetchUserName();
    if (!user || !*user) user = "???";
    const char* now = KvGetTimeStr();
    if (!now) now = "";
    for (int i = 0; gfx->comments && i < gfx->ncomments; ++i) {
        StrPair& c = gfx->comments[i];
        if (!c.key) continue;
        const char* value = !std::strcmp(c.key, "Revisor")         ? user
                            : !std::strcmp(c.key, "Last Modified") ? now
                                                                   : nullptr;
        if (!value) continue;
        gfree(gfx, c.value);
        c.value = geDupStr(gfx, value ? value : "");
    }
}

void geCheckPixmapcache(GFX* gfx) {
    std::string path = gfx->docInfo.path;
    const std::string ext = gfx->docInfo.fileType == 4 ? ".im" : ".vg";
    if (path.size() > 3 && path.size() >= ext.size() &&
        path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        path.resize(path.size() - ext.size());
    KvUpdatePixCache(afterLastSeparator(path.c_str()));
}

void grUpdateTitle(GFX* gfx) {
    if (!gfx->shell) return;
    const DocInfo& d = gfx->docInfo;
    std::string title;
    if (d.flags & DI_READONLY) {
        char buf[1026] = "";
        title = StrGet(GE_MSG_READ_ONLY_MARKER, buf);
    }
    std::string icon;
    if (d.flags & DI_NAMED) {
        title += d.name;
        icon = d.name;
    } else {
        title += d.path;
        icon = afterLastSeparator(d.path);
    }
    TmNewTitle(WindowIdFromShellWidget(gfx->shell), title.c_str(), icon.c_str());
}

int grRenameGraphic(GFX* gfx, const char* path, int updateTitle, int access) {
    // The path field holds the path with its terminator; a longer one is not a usable path
    // (the host's check allows more than the field holds).
    if (!path || std::strlen(path) >= sizeof gfx->docInfo.path) return KV_INVALID_PATH;
    int rc = IsValidPathFilename(path);
    if (rc) return rc;
    DocInfo& d = gfx->docInfo;
    if (std::strcmp(path, d.path) != 0) {
        int readOnly = access, group = 0, other = 0, exists = 0;
        rc = KFGetAccessInfo(path, &readOnly, &group, &other, &exists);
        if (rc == 0) {
            std::snprintf(d.path, sizeof d.path, "%s", path);
            d.flags = (d.flags & ~(DI_READONLY | DI_EXISTS)) | ((readOnly & 1) ? DI_READONLY : 0u) |
                      ((exists & 1) ? DI_EXISTS : 0u);
            d.groupAccess = group;
            d.otherAccess = other;
        }
    }
    if (rc == 0 && updateTitle) grUpdateTitle(gfx);
    return rc;
}

int GEasciiSave(GFX* gfx, DocInfo* info, int realSave, int backup) {
    int editedAt = -1;
    int masterView = 0;
    int sel0 = 0, sel1 = 0;
    if (isPresentation(gfx)) {
        // The position and the selection are taken before the edit ends: ending it may free an
        // empty text thing, and it clears the selection.
        if (thing* active = geGetActiveText(gfx)) editedAt = objIndex(gfx, active);
        sel0 = gfx->textSel[0];
        sel1 = gfx->textSel[1];
        if (!terminateTextEdit(gfx)) editedAt = -1;
        gfx->loadedView = VIEW_NONE;
        grUpdatePagelist(gfx);
        masterView = grRestorePageInfo(gfx);
        originFrom(gfx, getPrintInfoFromMode(gfx, 0));
    }
    int readOnly = (info->flags & DI_READONLY) ? 1 : 0;
    int rc = 0;
    if (realSave && !backup) rc = grLockFile(gfx, info->path, (info->flags & DI_LOCKOPT) ? 0 : 1, &readOnly);
    if (rc == 0) {
        if ((readOnly != 0) != ((gfx->docInfo.flags & DI_READONLY) != 0)) {
            gfx->docInfo.flags =
                readOnly ? gfx->docInfo.flags | DI_READONLY : gfx->docInfo.flags & ~DI_READONLY;
            if (info != &gfx->docInfo)
                info->flags = readOnly ? info->flags | DI_READONLY : info->flags & ~DI_READONLY;
            grUpdateTitle(gfx);
        }
        info->flags = realSave ? info->flags | DI_WRITE : info->flags & ~DI_WRITE;
        rc = GCpellock(gfx, info, 1, 0);
        if (rc == 0 && realSave && !backup) {
            info->flags |= DI_EXISTS;
            geCheckPixmapcache(gfx);
            if (info->flags & DI_MODIFIED) {
                info->flags = (info->flags & ~DI_MODIFIED) | DI_CONVERTER;
                grModFile(gfx, info->path, (info->flags & DI_READONLY) ? 1 : 0);
                if (autosaveOn(gfx)) gfx->stateFlags &= ~SF_MODIFIED_SINCE_AUTOSAVE;
            }
        }
    }
    if (isPresentation(gfx)) originFrom(gfx, grGetPrint(gfx));
    if (masterView) {
        gfx->loadedView = VIEW_NONE;
        grLoadPageInfo(gfx);
        grUpdatePagelist(gfx);
    }
    GroupData* list = gfx->rootGroup && gfx->rootGroup->type == GROUP
                          ? static_cast<GroupData*>(gfx->rootGroup->data)
                          : nullptr;
    if (editedAt >= 0 && list && list->items && editedAt < list->nitems) {
        thing* at = list->items[editedAt];
        thing* edit = at && at->type == PLACEHOLDER ? geContentOf(at) : at;
        if (edit == at && at && at->type == PLACEHOLDER) edit = nullptr;  // an empty placeholder
        if (edit && edit->type != TEXTBOX) edit = nullptr;
        if (edit) {
            // The same edit goes on, so it records no undo step of its own: that would mark the
            // document modified right after it was saved, and on a failed save or an autosave it
            // would replace the step the user can undo.
            textEditThing(gfx, edit, sel0, sel1, 0);
            // Ending the edit left marks of its own; the placeholder ends marked and its content
            // not, whatever they were.
            if (edit != at && (edit->flags & MARKED)) markPart(gfx, edit, 1, 0);
            if (!(at->flags & MARKED)) markPart(gfx, at, 1, 1);
        }
    }
    return rc;
}

int gr_save_doc(GFX* gfx, DocInfo* info, int realSave, int backup) {
    if (gfx->docKind == DOC_IMAGE) info->fileType = 4;
    if (gfx->modeFlags & MF_PIXEL_EDIT) PXsaveEdit(gfx, gfx->pixed);
    geSnapshotTextEdit(gfx, 1);
    doPoly(gfx, 4);
    setBbox(gfx);
    geUpdateComments(gfx);
    geUpdateVersion(gfx, info);
    return GEasciiSave(gfx, info, realSave, backup);
}

void geInstallSaveRow() {
    geDocumentRows.saveDocument = gr_save_doc;
}

int noExitSave(GFX* gfx, int realSave) {
    gSetHourglass(gfx);
    int rc = gr_save_doc(gfx, &gfx->docInfo, realSave, 0);
    if (rc) return rc;
    // Cleared only once the save is known to have worked: a failed save keeps the undo.
    setUndo(gfx, 0, 0);
    if (autosaveOn(gfx)) grRemoveBackupFile(gfx, &gfx->docInfo);
    return 0;
}

namespace {
void endEditor(GFX* gfx, bool removeBackup) {
    if (isPresentation(gfx) && gfx->viewMode != VIEW_SLIDES) grSwitchPresentationMode(gfx, VIEW_SLIDES);
    if (removeBackup && autosaveOn(gfx)) grRemoveBackupFile(gfx, &gfx->docInfo);
    geExitClipboard(gfx);
    doPoly(gfx, 4);
    grUnlockFile(gfx, gfx->docInfo.path, (gfx->docInfo.flags & DI_READONLY) ? 1 : 0);
    quitEditor(gfx);
}
}  // namespace

int exitSave(GFX* gfx) {
    endEditor(gfx, false);
    return 0;
}

int exitNoSave(GFX* gfx) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) PXshutDown(gfx, gfx->pixed, 0);
    endEditor(gfx, true);
    return 0;
}

int deleteDoc(GFX* gfx) {
    PID host = PellGetHostTask(gfx->pid);
    if (host && (gfx->docInfo.flags & DI_CHILD_L) && KvAppidFromPid(host) == 105)
        return GE_MSG_OTHER_APPLICATION_DOC;
    if (autosaveOn(gfx)) grRemoveBackupFile(gfx, &gfx->docInfo);
    exitNoSave(gfx);
    gfx->modeFlags |= MF_DELETE_AT_EXIT;
    return 0;
}

int noExitNoSave(GFX* gfx) {
    // The stored document is read once before anything is given up: a revert that cannot read
    // it leaves the document, its backup and the editor as they were.
    if (int rc = probeRead(gfx)) return rc;
    PellKillOffParasites(PellTopPidFromPid(PELLpid()));
    if (gfx->modeFlags & MF_PIXEL_EDIT) PXshutDown(gfx, gfx->pixed, 0);
    terminateTextEdit(gfx);
    doPoly(gfx, 4);
    setUndo(gfx, 0, 0);
    const bool rulers = gfx->modeFlags & MF_RULERS;
    if (isPresentation(gfx) && gfx->viewMode != VIEW_SLIDES) grSwitchPresentationMode(gfx, VIEW_SLIDES);
    clearGE(gfx);
    int rc = grReadFile(gfx, 0, 0);
    if (rc) {
        // The file went away since it was read above: the editor ends, as the document is gone.
        quitEditor(gfx);
        return rc;
    }
    if (autosaveOn(gfx)) grRemoveBackupFile(gfx, &gfx->docInfo);
    KvModifyPageBar(gfx->shell, gfx->curPage + 1, gfx->pageCount);
    KvXmRepaintPageBar(gfx->shell);
    gePackagePageInfoForJava(gfx);
    if (rulers != ((gfx->modeFlags & MF_RULERS) != 0)) grToggleRulers(gfx);
    TmUpdateToolBar(gfx->shell);
    gfx->docInfo.flags &= ~(DI_IMPORT | DI_MODIFIED | DI_CONVERTER);
    countHidden(gfx);
    if (gfx->drawFlags & DF_FIT_PAGE) {
        grZoomToFit(gfx, 0, 0);
        geModifyWin(gfx);
        newScrollBars(gfx, 0, 0);
    } else {
        rezImages(gfx);
        geSetHScrollPos(gfx, gfx->scrollX);
        geSetVScrollPos(gfx, gfx->scrollY);
        geModifyWin(gfx);
        newScrollBars(gfx, 1, 1);
    }
    drawScreen(gfx);
    loadColormapIntoRibbon(gfx);
    setPalette(gfx, 2);
    markPrim(gfx, TOOL_SELECTION, 0);
    gePokeDialogs(gfx, POKE_REVERTED, nullptr);
    return 0;
}
