// Defaults of a context and of its document.
#include "core/context.h"

#include <sys/stat.h>

#include <cstring>

#include "core/attr.h"
#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/docfile.h"
#include "core/documentrows.h"
#include "core/memory.h"
#include "core/printset.h"
#include "core/profile.h"
#include "core/undolist.h"
#include "kv/clock.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// The pointer and count are taken by reference and reset, so the owner is left with a valid empty
// list and a repeated call frees no string twice.
void freePairs(GFX* gfx, StrPair*& pairs, int32_t& n) {
    for (int i = 0; i < n && pairs; ++i) {
        gfree(gfx, pairs[i].key);
        gfree(gfx, pairs[i].value);
    }
    gfree(gfx, pairs);
    pairs = nullptr;
    n = 0;
}

// Write is tested first and hides read: mode 0664 gives write for the group and read for others.
int accessOf(mode_t perms, mode_t writeBit, mode_t readBit) {
    if (perms & writeBit) return GE_ACCESS_WRITE;
    if (perms & readBit) return GE_ACCESS_READ;
    return GE_ACCESS_NONE;
}

}  // namespace

// The tables below are reset without being freed, so a context that has been in use must go
// through clearGE first, as in reInitGe. The comments differ, since commentInit releases the old
// ones itself. docKind must already be set, because the print setup depends on it.
void initGE(GFX* gfx, int withPage) {
    commentInit(gfx);
    gfx->ncharts = 0;
    gfx->charts = nullptr;
    gfx->nfonts = 0;
    gfx->fonts = nullptr;
    gfx->nfills = 0;
    gfx->fills = nullptr;
    gfx->nstyles = 0;
    gfx->styles = nullptr;
    gfx->ncallbacks = 0;
    gfx->callbacks = nullptr;
    gfx->ntags = 0;
    gfx->tags = nullptr;
    gfx->nparts = 0;
    gfx->parts = nullptr;
    printsetupInit(gfx);
    colormapInit(gfx);
    initSysAttr(gfx);
    gfx->newAttr = gfx->sysAttr;
    Attr* a = &gfx->newAttr;
    *attrWord(a, AW_fillFg) = 1;
    *attrWord(a, AW_fillBg) = 0;
    *attrWord(a, AW_lineFillFg) = 1;
    *attrWord(a, AW_lineFillBg) = 2;
    *attrWord(a, AW_drawFunction) = 3;
    *attrWord(a, AW_shadowColor) = 6;
    // Copied only after the words above are set, so all three attribute sets start equal while
    // sysAttr keeps its own values.
    gfx->dropperAttr = gfx->newAttr;
    gfx->drawAttr = gfx->newAttr;
    static const int32_t widths[4] = {28, 42, 56, 70};
    std::memcpy(gfx->lineWidths, widths, sizeof widths);
    gfx->curLayer = 0;
    gfx->slideShow[0] |= 3;
    gfx->slideShow[1] = 0;
    gfx->slideShow[2] = gfx->pageCount - 1;
    gfx->slideShow[3] = 0;
    gfx->pageCount = 0;
    gfx->pages = nullptr;
    gfx->rootGroup = nullptr;
    // The page record and its masters are the pages floor's: without it there is no first page.
    if (withPage && geDocumentRows.appendPage && geDocumentRows.appendPage(gfx) >= 0 && gfx->pages) {
        // A current page left from before is kept if it is still in range.
        if (gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) gfx->curPage = 0;
        gfx->paletteAttr.loadedPage[0] = gfx->curPage;
        gfx->paletteAttr.loadedPage[1] = gfx->pageCount;
        // This points into the page array, so it must be set again whenever that array moves.
        gfx->rootGroup = &gfx->pages[gfx->curPage].root;
        // The next page wraps round: with a single page, 0 + 1 reaches the count and gives 0
        // again.
        gfx->nextPage = gfx->curPage + 1 >= gfx->pageCount ? 0 : gfx->curPage + 1;
    }
}

// Clearing has to come first, while the context still holds the pointers that initGE overwrites.
int reInitGe(GFX* gfx) {
    clearGE(gfx);
    initGE(gfx, 1);
    GESetAccess(gfx);
    setUndo(gfx, 0, 0);
    if (gfx->docKind != DOC_PRESENTATION || !geDocumentRows.createMasters) return 0;
    return geDocumentRows.createMasters(gfx);
}

void printsetupInit(GFX* gfx) {
    grInitBasePrint(gfx, &gfx->print, KvMetric, 0, 1);
    // The origin comes from the base settings, before the presentation settings are applied.
    gfx->pageOriginX = gfx->print.pageLeft + gfx->print.leftMargin;
    gfx->pageOriginY = gfx->print.pageTop + gfx->print.topMargin;
    if (gfx->docKind == DOC_PRESENTATION) grInitPresentationPrint(gfx, KvMetric, 0, 1);
}

void commentInit(GFX* gfx) {
    const char* user = GEFetchUserName();
    if (!user || !*user) user = "???";
    const char* now = KvGetTimeStr();
    if (!now) now = "";
    // A document that already has comments gets new ones; the old strings are released.
    freePairs(gfx, gfx->comments, gfx->ncomments);
    auto* pairs = static_cast<StrPair*>(gloc(gfx, sizeof(StrPair) * 4));
    // The old list is already gone and its count is 0, so a failed allocation leaves a document
    // without comments, not a broken list.
    if (!pairs) return;
    const char* keys[4] = {"Creator", "Creation Date", "Revisor", "Last Modified"};
    const char* values[4] = {user, now, user, now};
    for (int i = 0; i < 4; ++i) {
        // Each string gets its own copy, even where user and now appear twice, because freePairs
        // frees every key and value separately.
        pairs[i].key = geDupStr(gfx, keys[i]);
        pairs[i].value = geDupStr(gfx, values[i]);
    }
    gfx->comments = pairs;
    gfx->ncomments = 4;
}

void GESetAccess(GFX* gfx) {
    // The mask can only be read by setting it, so it is set to 0 and put back at once.
    mode_t mask = umask(0);
    umask(mask);
    // The mask lists the permissions withheld, so its complement is what a new file may get. Mask
    // 002 gives 0775: write for the group, read for others.
    mode_t perms = ~mask & 0777;
    gfx->docInfo.groupAccess = accessOf(perms, S_IWGRP, S_IRGRP);
    gfx->docInfo.otherAccess = accessOf(perms, S_IWOTH, S_IROTH);
    geUpdateVersion(gfx, &gfx->docInfo);
}

DocInfo* GEGetAccess(DocInfo* doc, const char* path) {
    struct stat sb;
    // stat follows symbolic links, so the mode is that of the target. A null path and a failed
    // stat both end in no access.
    if (!path || stat(path, &sb) != 0) {
        doc->groupAccess = doc->otherAccess = GE_ACCESS_NONE;
        return doc;
    }
    doc->groupAccess = accessOf(sb.st_mode, S_IWGRP, S_IRGRP);
    doc->otherAccess = accessOf(sb.st_mode, S_IWOTH, S_IROTH);
    return doc;
}
