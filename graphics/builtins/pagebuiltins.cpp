// The builtins of the page list: the current page and the page count as macros see them
// (numbered from 1), moving between pages, adding, deleting and duplicating them, the extent of
// a page's contents and fitting the page into the window.
#include <algorithm>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/pageargs.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/groups.h"
#include "core/pageextent.h"
#include "core/registry.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool pixelEdit(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
}

}  // namespace

int grPageIndexArg(GFX* gfx, DataPtr arg, long i, int missing) {
    DataPtr v = grArg(arg, i);
    if (!v) return missing;
    const int n = std::max(gfx->pageCount, 1);
    const long p = static_cast<long>(grIntOf(v, 1)) - 1;
    return static_cast<int>(std::clamp(p, 0L, static_cast<long>(n - 1)));
}

char* grGetPage(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeIntData(grIsMultiPage(gfx) ? gfx->curPage + 1 : 1);
    return nullptr;
}

char* grGetNPages(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeIntData(grIsMultiPage(gfx) ? gfx->pageCount : 1);
    return nullptr;
}

char* grSetPage(GFX* gfx, DataPtr arg, DataPtr*) {
    if (grIsMultiPage(gfx) && !pixelEdit(gfx)) gSetPage(gfx, grPageIndexArg(gfx, arg, 0, 0));
    return nullptr;
}

char* grAddPage(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!grIsMultiPage(gfx)) return nullptr;
    if (grArgFlag(arg, 0))
        gInsertPage(gfx, gfx->curPage, 1, 1);
    else
        gAppendPage(gfx);
    return nullptr;
}

char* grDeletePage(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!grIsMultiPage(gfx)) return nullptr;
    const int index = grPageIndexArg(gfx, arg, 0, gfx->curPage);
    // The only page stays without a word: gDeletePage reports only a page that is not empty.
    if (gDeletePage(gfx, index, grArgFlag(arg, 1) ? 1 : 0, 1, 1) != 0)
        return grTextError(gfx, "Cannot delete non-empty page.");
    return nullptr;
}

char* grNextPage(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool sorter = gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER;
    if (!grIsMultiPage(gfx) && !sorter) return nullptr;
    // The sorter come to from a master view still holds that master as its one page; the page
    // operations of the sorter act on the slides, so they come back first (as the sorter's own
    // delete, duplicate and undo do), else the master's record would be grown as a page array.
    if (sorter) grRestorePageInfo(gfx);
    if (grArgFlag(arg, 0))
        gInsertNextPage(gfx);
    else
        gNextPage(gfx);
    return nullptr;
}

char* grPreviousPage(GFX* gfx, DataPtr, DataPtr*) {
    if (grIsMultiPage(gfx)) gPrevPage(gfx);
    return nullptr;
}

char* grDuplicatePage(GFX* gfx, DataPtr, DataPtr*) {
    if (!pixelEdit(gfx)) gDuplicatePage(gfx, gfx->curPage);
    return nullptr;
}

char* grGetBounder(GFX* gfx, DataPtr arg, DataPtr* result) {
    const int index = grPageIndexArg(gfx, arg, 0, gfx->curPage);
    GRect r{0, 0, 0, 0};
    getSizeOfGEPage(gfx, &r, index, grArgFlag(arg, 1) ? 1 : 0);
    GrResult out;
    out.addFloat(grDotsToUnits(gfx, r.x0 - gfx->pageOriginX));
    out.addFloat(grDotsToUnits(gfx, r.y0 - gfx->pageOriginY));
    out.addFloat(grDotsToUnits(gfx, r.x1 - r.x0));
    out.addFloat(grDotsToUnits(gfx, r.y1 - r.y0));
    *result = out.take();
    return nullptr;
}

char* grZoomPageToWindow(GFX* gfx, DataPtr, DataPtr*) {
    grZoomToFit(gfx, 0, 0);
    geModifyWin(gfx);
    newScrollBars(gfx, 0, 0);
    drawScreen(gfx);
    gfx->drawFlags |= DF_FIT_PAGE;
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_VIEW_SETTINGS, nullptr);
    geJavaZoomInfo(gfx);
    return nullptr;
}

char* grGetGFX(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeGFXData(gfx);
    return nullptr;
}

char* grSetGFX(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
