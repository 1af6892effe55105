// Paste and import: asks the selection owner for the best target the view can use (or reads
// the editor's own transfer file), and routes the data to the paste of graphics documents,
// pages, outline text, insets, plain text or macro tables. Data another window sends in
// arrives through doXferIn.
#include "commands/paste.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "commands/commands.h"
#include "core/context.h"
#include "core/counts.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/ribbon.h"
#include "core/scratchdoc.h"
#include "core/status.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/converter.h"
#include "kv/mailhost.h"
#include "kv/textredraw.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool inSorter(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER;
}

int windowIdOf(GFX* gfx) {
    return gfx->shell ? WindowIdFromShellWidget(gfx->shell) : 0;
}

// The request pointed at the editor's own graphics transfer file of the atom.
bool pointAtOwnFile(GFX* gfx, int atom, XferRequest* req) {
    char name[1026];
    if (!ge_name(gfx, name, atom)) return false;
    // The request names a bare file in the transfer directory.
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    if (std::strlen(base) >= sizeof req->file) return false;
    std::strcpy(req->file, base);
    req->dir = KvXferDirHandle(&XferDoc);
    return req->dir != 0;
}

// The context whose last paste said on its status line why it pasted nothing (xPaste keeps
// that text rather than clearing the line).
GFX* g_pasteRefusedFor = nullptr;

// Asks the owner of the bin's selection for the first target of want that it offers; false
// when nothing came. Data larger than a paste takes (the host ends such a transfer) is not
// lost without a word: the bell rings and the status line says why.
bool askOwner(GFX* gfx, int bin, int win, const XferTarget* want, XferRequest* req) {
    errno = 0;
    if (KvGetSelection(bin, win, want, req) && req->target != 0) return true;
    if (errno == EFBIG) geRefuseLargePaste(gfx);
    return false;
}

// The editor's own selection, the primary one rewritten first; false when nothing is to be pasted.
bool ownSelection(GFX* gfx, int atom, XferRequest* req) {
    if (static_cast<XferTarget>(atom) == KvXA_PRIMARY && !subXfer(gfx, atom)) return false;
    return pointAtOwnFile(gfx, atom, req);
}

// A scratch document of the pasting context's task holding the converted document; none when
// the conversion failed (nothing is left behind then).
ScratchDoc convertInto(GFX* gfx, const char* text, long length, int outline) {
    ScratchDoc scratch(gfx->pid);
    if (!scratch) return scratch;
    if (cvtForXferIn(gfx, scratch.get(), text, length, outline) && scratch->pageCount > 0 && scratch->pages) {
        // The things of a pasted document are those of its first page.
        scratch->curPage = 0;
        scratch->rootGroup = &scratch->pages[0].root;
        return scratch;
    }
    return ScratchDoc();
}

// Reads and converts a whole request file; none when it does not open, read or convert.
ScratchDoc convertRequest(GFX* gfx, const XferRequest* req, int outline) {
    KvFileObj* file = geOpenXferFile(req, "r");
    if (!file) return ScratchDoc();
    long length = 0;
    char* block = geReadWholeFile(gfx, file, &length);
    CloseFileObject(file);
    ScratchDoc scratch = block ? convertInto(gfx, block, length, outline) : ScratchDoc();
    gfree(gfx, block);
    return scratch;
}

// The page and paper sizes and margins of an uncentred paste, taken only when the sizes are
// positive and every word lies within the page coordinates: they come from another document.
void takePageSettings(GFX* gfx, const PrintInfo& from) {
    constexpr int32_t kMax = 32767000;
    const int32_t sizes[] = {from.pageWidth, from.pageHeight, from.paperWidth, from.paperHeight};
    const int32_t others[] = {from.pageLeft,  from.pageTop,     from.bleed,       from.leftMargin,
                              from.topMargin, from.rightMargin, from.bottomMargin};
    for (int32_t v : sizes)
        if (v <= 0 || v > kMax) return;
    for (int32_t v : others)
        if (v < 0 || v > kMax) return;
    PrintInfo& to = gfx->print;
    to.pageLeft = from.pageLeft;
    to.pageWidth = from.pageWidth;
    to.pageTop = from.pageTop;
    to.pageHeight = from.pageHeight;
    to.paperWidth = from.paperWidth;
    to.paperHeight = from.paperHeight;
    to.bleed = from.bleed;
    to.leftMargin = from.leftMargin;
    to.topMargin = from.topMargin;
    to.rightMargin = from.rightMargin;
    to.bottomMargin = from.bottomMargin;
}

bool sameTarget(XferTarget t, XferTarget want) {
    return t != 0 && t == want;
}

}  // namespace

void geRefuseLargePaste(GFX* gfx) {
    RingTheBell();
    textMsg(gfx, XLT("!The selection is larger than a paste takes (64 MiB): nothing was pasted."));
    g_pasteRefusedFor = gfx;
}

KvFileObj* geOpenXferFile(const XferRequest* req, const char* mode) {
    if (!req) return nullptr;
    KvXferDir* dir = KvXferDirFromHandle(req->dir);
    // A bare name, terminated, inside the record's directory.
    if (!dir || !std::memchr(req->file, 0, sizeof req->file) || !req->file[0] || std::strchr(req->file, '/'))
        return nullptr;
    char path[int{KV_XFER_DIR_PATH_SIZE} + int{XFER_FILE_SIZE} + 1];
    std::snprintf(path, sizeof path, "%s/%s", dir->path, req->file);
    return OpenFileObjFmode(dir->path, path, mode);
}

void geRefreshAfterMerge(GFX* gfx) {
    if (!gfx->shell) return;
    loadColormapIntoRibbon(gfx);
    clearPalette(gfx->shell);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

bool geReadXferValue(GFX* gfx, const XferRequest* req, DataPtr* value) {
    *value = nullptr;
    KvFileObj* file = geOpenXferFile(req, "r");
    if (!file) {
        ErrnoErr();
        return false;
    }
    long length = 0;
    char* block = geReadWholeFile(gfx, file, &length);
    CloseFileObject(file);
    *value = block ? OrnReadDataFromBuffer(gfx->pid, block, length) : nullptr;
    gfree(gfx, block);
    return true;
}

char* geReadWholeFile(GFX* gfx, KvFileObj* file, long* length, bool pasting) {
    *length = 0;
    if (!file || DocSegSeek(file, 0, SEEK_END) != 0) return nullptr;
    const long n = FSftell(file);
    if (n > geMaxPasteBytes) {
        // Not a word lost without a reason: a paste says why it took nothing.
        if (pasting) geRefuseLargePaste(gfx);
        return nullptr;
    }
    if (n < 0 || DocSegSeek(file, 0, SEEK_SET) != 0) return nullptr;
    auto* block = static_cast<char*>(gloc(gfx, static_cast<size_t>(n) + 1));
    if (!block) return nullptr;
    // A file that came up short of its length changed while it was read: none of it is taken.
    if (n > 0 && DocSegRead(file, block, n, -1) != n) {
        gfree(gfx, block);
        return nullptr;
    }
    block[n] = 0;
    *length = n;
    return block;
}

int isa_valid_xin_type(GFX*, XferTarget t) {
    return t != 0 && (t == KvXA_STRING || t == KvXA_GE_FILE || t == KvXA_GEGE_FILE ||
                      t == KvXA_GE_PAGE_FILE || t == KvXA_INSET || t == KvXA_ORN_TABLE);
}

void xferInGE(GFX* gfx, KvFileObj* file, int place) {
    long length = 0;
    char* block = geReadWholeFile(gfx, file, &length);
    ScratchDoc scratch = block ? convertInto(gfx, block, length, geInOutliner(gfx) ? 1 : 0) : ScratchDoc();
    if (!scratch) {
        if (geInOutliner(gfx)) geInitOutlineTextEdit(gfx);
        gfree(gfx, block);
        return;
    }
    if (geInOutliner(gfx)) {
        mergeOutlineText(gfx, scratch.get());
    } else {
        // The paste's step starts once there is a document to take away again.
        setUndo(gfx, UNDO_APPEND, 1);
        mergeGE(gfx, scratch.get(), 0, 0, place, 0, 0);
        if (!place) {
            gfx->pageOriginX = scratch->pageOriginX;
            gfx->pageOriginY = scratch->pageOriginY;
            takePageSettings(gfx, scratch->print);
        }
        geRefreshAfterMerge(gfx);
    }
    scratch.reset();
    gfree(gfx, block);
}

void nativePaste(GFX* gfx, const XferRequest* req, int place) {
    if (!geGetActiveText(gfx)) noMarks(gfx, 1, 1);
    KvFileObj* file = geOpenXferFile(req, "r");
    if (!file) return;
    xferInGE(gfx, file, place);
    CloseFileObject(file);
}

void slidePaste(GFX* gfx, const XferRequest* req, int place) {
    if (geInOutliner(gfx)) {
        OutlinePaste(gfx, req, place);
        return;
    }
    if (!inSorter(gfx)) {
        nativePaste(gfx, req, place);
        return;
    }
    ScratchDoc scratch = convertRequest(gfx, req, 0);
    if (!scratch) return;
    grRestorePageInfo(gfx);
    slideMergeGE(gfx, scratch.get());
    scratch.reset();
    drawScreen(gfx);
    geRefreshAfterMerge(gfx);
}

void OutlinePaste(GFX* gfx, const XferRequest* req, int place) {
    if (!geInOutliner(gfx)) {
        nativePaste(gfx, req, place);
        return;
    }
    ScratchDoc scratch = convertRequest(gfx, req, 1);
    if (!scratch) return;
    OutlineMergeGE(gfx, scratch.get());
}

void insetPaste(GFX* gfx, const XferRequest* req) {
    DataPtr value = nullptr;
    if (geInOutliner(gfx) || !geReadXferValue(gfx, req, &value) || !value) return;
    // The inset's own placing records the step; a refused value leaves the last one alone.
    grCreateInsetFromPaste(value, gfx);
    KvTaskFreeData(gfx->pid, value);
}

void doXferIn(GFX* gfx, void* message, int placeFlag) {
    if (!gfx || !message) return;
    XferRequest req;
    KvXferRequestDecode(static_cast<const unsigned char*>(message), &req);
    if (req.target == 0) return;
    if (!isa_valid_xin_type(gfx, req.target)) {
        RingTheBell();
        return;
    }
    KvFileObj* file = geOpenXferFile(&req, "r");
    if (!file) {
        RingTheBell();
        return;
    }
    gSetHourglass(gfx);
    const XferTarget t = req.target;
    if (t == KvXA_INSET) {
        insetPaste(gfx, &req);
    } else if (t == KvXA_GE_PAGE_FILE) {
        slidePaste(gfx, &req, placeFlag);
    } else if (t == KvXA_GEGE_FILE || t == KvXA_GE_FILE) {
        nativePaste(gfx, &req, placeFlag);
    } else if (t == KvXA_ORN_TABLE) {
        qdPaste(gfx, &req, placeFlag);
    } else if (geInOutliner(gfx)) {
        asciiOutlinePaste(gfx, &req);
        geDrawOText(gfx, geOutlineEditOf(gfx));
    } else {
        asciiPaste(gfx, &req);
        if (geGetActiveText(gfx)) geDispTx(gfx, geTextEditOf(gfx));
    }
    CloseFileObject(file);
}

void xPaster(GFX* gfx, int atom, int place) {
    if (!gfx || !gfx->shell) return;
    if (inSorter(gfx)) {
        slideSortXPaster(gfx, atom, place);
        return;
    }
    if (geInOutliner(gfx)) {
        OutlineXPaster(gfx, atom, place);
        return;
    }
    const int bin = binFromAtom(atom);
    const int win = windowIdOf(gfx);
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    gSetHourglass(gfx);
    bool pasted = false;
    if (KvIAmSelectionOwner(atom, win)) {
        if (ownSelection(gfx, atom, &req)) {
            const bool primary = static_cast<XferTarget>(atom) == KvXA_PRIMARY;
            const int centred = place && (primary || gfx->curPage == XferDoc.page) ? 1 : 0;
            nativePaste(gfx, &req, centred);
            pasted = true;
        }
    } else {
        const XferTarget want[] = {KvXA_INSET, KvXA_GEGE_FILE, KvXA_GE_FILE, KvXA_ORN_TABLE, KvXA_STRING, 0};
        if (askOwner(gfx, bin, win, want, &req)) {
            pasted = true;
            if (req.target == KvXA_INSET)
                insetPaste(gfx, &req);
            else if (req.target == KvXA_ORN_TABLE)
                qdPaste(gfx, &req, place);
            else if (req.target == KvXA_STRING)
                asciiPaste(gfx, &req);
            else
                nativePaste(gfx, &req, place ? 1 : 0);
        }
    }
    if (!geGetActiveText(gfx))
        markPrim(gfx, TOOL_SELECTION, 0);
    else if (pasted)
        geDispTx(gfx, geTextEditOf(gfx));
}

void slideSortXPaster(GFX* gfx, int atom, int) {
    const int bin = binFromAtom(atom);
    const int win = windowIdOf(gfx);
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    // The page merge records its own step once pages have arrived.
    if (KvIAmSelectionOwner(atom, win)) {
        if (ownSelection(gfx, atom, &req)) slidePaste(gfx, &req, 0);
    } else {
        const XferTarget want[] = {KvXA_GE_PAGE_FILE, 0};
        if (askOwner(gfx, bin, win, want, &req) && sameTarget(req.target, KvXA_GE_PAGE_FILE))
            slidePaste(gfx, &req, 0);
    }
    markPrim(gfx, TOOL_SELECTION, 0);
}

void OutlineXPaster(GFX* gfx, int atom, int) {
    const int bin = binFromAtom(atom);
    const int win = windowIdOf(gfx);
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    bool outlineOrText = false;
    if (KvIAmSelectionOwner(atom, win)) {
        if (ownSelection(gfx, atom, &req) && XferDoc.viewMode == VIEW_OUTLINER) {
            OutlinePaste(gfx, &req, 0);
            outlineOrText = true;
        }
    } else {
        const XferTarget want[] = {KvXA_GE_PAGE_FILE, KvXA_GEGE_FILE, KvXA_GE_FILE, KvXA_STRING, 0};
        if (askOwner(gfx, bin, win, want, &req)) {
            if (req.target == KvXA_GE_PAGE_FILE) {
                const KvXferDir* dir = KvXferDirFromHandle(req.dir);
                if (dir && dir->viewMode == VIEW_OUTLINER) {
                    OutlinePaste(gfx, &req, 0);
                    outlineOrText = true;
                }
            } else if (req.target == KvXA_STRING) {
                asciiOutlinePaste(gfx, &req);
                outlineOrText = true;
            } else {
                nativePaste(gfx, &req, 0);
            }
        }
    }
    if (outlineOrText) {
        geDrawOText(gfx, geOutlineEditOf(gfx));
        kvtClearOldTextI(geOutlineEditOf(gfx));
    }
}

void xPaste(GFX* gfx) {
    g_pasteRefusedFor = nullptr;
    xPaster(gfx, static_cast<int>(KvXA_CLIPBOARD), 1);
    if (g_pasteRefusedFor != gfx) textMsg(gfx, nullptr);
    g_pasteRefusedFor = nullptr;
}

void xImport(GFX* gfx) {
    xPaster(gfx, static_cast<int>(KvXA_CLIPBOARD), 0);
    countHidden(gfx);
    gfx->scrollX = gfx->pageOriginX;
    gfx->scrollY = gfx->pageOriginY;
    geSetHScrollPos(gfx, gfx->pageOriginX < 0 ? 0 : gfx->pageOriginX);
    geSetVScrollPos(gfx, gfx->pageOriginY < 0 ? 0 : gfx->pageOriginY);
    geModifyWin(gfx);
    newScrollBars(gfx, 1, 1);
    drawScreen(gfx);
}

void selectionPaste(GFX* gfx) {
    xPaster(gfx, static_cast<int>(KvXA_PRIMARY), 1);
}
