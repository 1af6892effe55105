// The context's page list: inserting, appending, copying, deleting and visiting pages, and
// the rule that empty pages at the end go when the user moves back.
#include "core/stateguards.h"
#include "pages/pagelist.h"

#include <cstring>

#include "core/cleardoc.h"
#include "core/counts.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/registry.h"
#include "core/ribbon.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "kv/masters.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pagerecord.h"
#include "pages/pages.h"
#include "pages/schemesapply.h"
#include "pages/templates.h"
#include "render/render.h"

namespace {

// The master record parks the document's page array while a view of its own is shown (the
// outline, a master view): when the array moves, the parked pointer follows it, or leaving that
// view would hand back freed memory.
void followPages(GFX* gfx, page* old, page* moved) {
    Template* tm = gfx->tmpl;
    // The parked pointer changes only if it held the old address; a different array parked there
    // is left alone.
    if (tm && old && tm->savedPages == old) tm->savedPages = moved;
}

// Grows the page array by one record; false (and nothing changed) when memory fails.
bool growPages(GFX* gfx) {
    page* old = gfx->pages;
    // The result goes into a local first, so on failure gfx->pages still points at the old, intact
    // array.
    auto* p = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * (gfx->pageCount + 1)));
    if (!p) return false;
    followPages(gfx, old, p);
    gfx->pages = p;
    // The new record is the last one, at the old page count, and starts zeroed; the count goes up
    // after that.
    std::memset(&p[gfx->pageCount], 0, sizeof(page));
    ++gfx->pageCount;
    return true;
}

// Opens a hole at index by moving the records from index to the end up by one; the array has
// already grown.
void openSlot(GFX* gfx, int index) {
    int n = gfx->pageCount;
    // With 4 pages grown to 5 and index 2, records 2 and 3 move to 3 and 4. The slot keeps the
    // bytes of the record that moved, pointers included, so callers must overwrite it and never
    // clear it as a page.
    if (index < n - 1)
        std::memmove(&gfx->pages[index + 1], &gfx->pages[index], sizeof(page) * (n - 1 - index));
}

// Callers lower pageCount first, as the new size is taken from it. If regloc fails, the larger
// block simply stays in use.
void shrinkPages(GFX* gfx) {
    if (gfx->pageCount <= 0) return;
    page* old = gfx->pages;
    if (void* p = regloc(gfx, gfx->pages, sizeof(page) * gfx->pageCount)) {
        followPages(gfx, old, static_cast<page*>(p));
        gfx->pages = static_cast<page*>(p);
    }
}

// The common end of a move: load the page, reload the ribbon when the scheme changed, refresh.
void goTo(GFX* gfx, int index, bool dropTrailing) {
    ColorScheme before{};
    ColorScheme* s = getColorScheme(gfx);
    bool had = s != nullptr;
    // The scheme is saved by value because loading another page changes what getColorScheme finds.
    if (s) before = *s;
    gLoadPage(gfx, index);
    // This runs after the load, so curPage is already the new page and the page just left can go
    // if it is empty and at the end.
    if (dropTrailing) gDeleteTrailingPages(gfx, gfx->curPage);
    ColorScheme* after = getColorScheme(gfx);
    if (had && after && !ge_compare_scheme(gfx, &before, after)) loadColormapIntoRibbon(gfx);
    gRedrawPage(gfx);
    setUndo(gfx, 0, 1);
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
}

}  // namespace

// An index out of range changes nothing. curPage is set before grLoadThinglist, which gets no
// index of its own.
void gLoadPage(GFX* gfx, int index) {
    if (!gfx->pages || index < 0 || index >= gfx->pageCount) return;
    gfx->curPage = index;
    grLoadThinglist(gfx);
    // The next page wraps round: with 5 pages, loading 1 gives 2 and loading 4 gives 0.
    gfx->nextPage = index + 1 < gfx->pageCount ? index + 1 : 0;
    gfx->curLayer = gfx->pages[index].curLayer;
}

void geInitTemplatePageInfo(GFX* gfx, int index) {
    Template* tm = gfx->tmpl;
    // Page 0 is left as it is, as are documents without a template.
    if (index <= 0 || !tm || index >= gfx->pageCount) return;
    page* pg = &gfx->pages[index];
    grSetTemplatePage(gfx, &tm->slideMaster, pg);
    // In a presentation is_empty_page expects layout 1 and a first slot kind of 2, so these values
    // let an untouched new page still count as empty.
    pg->layout = 1;
    static const int32_t kinds[4] = {2, 2, 3, 3};
    std::memcpy(pg->slotKinds, kinds, sizeof kinds);
    {
        // The masters are made on the new page as the current one.
        const FieldGuard cur(gfx->curPage);
        gfx->curPage = index;
        grLoadThinglist(gfx);
        grCreateTemplateMasters(gfx, index, 1, 1);
    }
    // The list is loaded again because the block above loaded the new page's while curPage pointed
    // there.
    grLoadThinglist(gfx);
}

void gDeleteTrailingPages(GFX* gfx, int index) {
    if (gfx->pageCount <= 1 || !gfx->pages) return;
    int n = gfx->pageCount;
    // The walk goes from the end and stops at the first page with content; pages up to index stay.
    // With 6 pages, index 2, page 3 filled and 4 and 5 empty, n goes from 6 to 4.
    while (n > 1 && n - 1 > index && is_empty_page(gfx, &gfx->pages[n - 1])) {
        gClearPage(gfx, &gfx->pages[n - 1], 0);
        --n;
    }
    if (n == gfx->pageCount) return;
    gfx->pageCount = n;
    shrinkPages(gfx);
    if (gfx->curPage >= n) gfx->curPage = n - 1;
    // Reloading refreshes the thing list and next page, since the array may have moved and its end
    // has changed.
    gLoadPage(gfx, gfx->curPage);
}

int gDeletePage(GFX* gfx, int index, int force, int interactive, int undo) {
    // The only page stays; callers that must know compare the page count.
    if (gfx->pageCount <= 1 || !gfx->pages) return 0;
    if (index < 0 || index >= gfx->pageCount) return 0;
    if (!force && !is_empty_page(gfx, &gfx->pages[index])) return 1;
    if (interactive) gUnmarkPage(gfx);
    if (undo) {
        setUndo(gfx, 33, 1);
        // The page must reach the undo list before gClearPage releases its contents.
        addPageToUndoList(gfx, index, &gfx->pages[index]);
    }
    gClearPage(gfx, &gfx->pages[index], 0);
    bool wasCurrent = index == gfx->curPage;
    int n = --gfx->pageCount;
    // n is already the new count: deleting page 1 of 5 makes it 4, and the 3 records behind the
    // gap move down by one.
    if (index < n) std::memmove(&gfx->pages[index], &gfx->pages[index + 1], sizeof(page) * (n - index));
    shrinkPages(gfx);
    // The current page keeps its identity when an earlier one goes: from 3, deleting 1 gives 2. If
    // the current page was the last, the new last page takes over.
    if (index < gfx->curPage) --gfx->curPage;
    if (gfx->curPage >= n) gfx->curPage = n - 1;
    gLoadPage(gfx, gfx->curPage);
    if (wasCurrent && interactive) gRedrawPage(gfx);
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
    return 0;
}

void geCopyInsertPage(GFX* gfx, int index, int undo) {
    if (index < 0 || index >= gfx->pageCount) return;
    // Growing comes before the undo entries, so a failed allocation leaves no undo step for a page
    // that was never added.
    if (!growPages(gfx)) return;
    if (undo) {
        setUndo(gfx, 32, 1);
        addPositionToUndoList(gfx, index + 1);
    }
    openSlot(gfx, index + 1);
    // Both addresses are taken after growing and shifting, as either can move the records.
    // geCopyPage overwrites the stale slot without freeing through it.
    geCopyPage(gfx, &gfx->pages[index], &gfx->pages[index + 1]);
    // The current thing list may point into a record that moved.
    grLoadThinglist(gfx);
}

// The page goes in after index, so -1 puts it at the front. In that case geInitTemplatePageInfo
// does nothing, because it passes over page 0.
void gInsertPage(GFX* gfx, int index, int undo, int withMaster) {
    if (index < -1 || index >= gfx->pageCount) return;
    if (!growPages(gfx)) return;
    if (undo) {
        setUndo(gfx, 32, 1);
        addPositionToUndoList(gfx, index + 1);
    }
    openSlot(gfx, index + 1);
    gInitPage(gfx, &gfx->pages[index + 1], 1);
    grLoadThinglist(gfx);
    if (withMaster) geInitTemplatePageInfo(gfx, index + 1);
}

// Returns the new page's index, or -1 when the array cannot grow. The current page does not
// change; callers move to the new one themselves.
int gAppendPage(GFX* gfx) {
    int index = gfx->pageCount;
    if (!growPages(gfx)) return -1;
    setUndo(gfx, 32, 1);
    addPositionToUndoList(gfx, index);
    gInitPage(gfx, &gfx->pages[index], 1);
    if (gfx->curPage >= 0 && gfx->curPage < gfx->pageCount) grLoadThinglist(gfx);
    geInitTemplatePageInfo(gfx, index);
    return index;
}

void gSetPage(GFX* gfx, int index) {
    if (index < 0 || index >= gfx->pageCount) return;
    // A request for the current page is dropped unless OF_PAGE_LOADING is set, which forces one
    // full load and is then cleared.
    if (index == gfx->curPage && !(gfx->optionFlags & OF_PAGE_LOADING)) return;
    gfx->optionFlags &= ~OF_PAGE_LOADING;
    gUnmarkPage(gfx);
    // Only pages beyond index can go, so index is still valid for the move; goTo therefore need
    // not drop any itself.
    gDeleteTrailingPages(gfx, index);
    goTo(gfx, index, false);
}

void gDuplicatePage(GFX* gfx, int index) {
    if (index < 0 || index >= gfx->pageCount) return;
    geCopyInsertPage(gfx, index, 1);
    gUnmarkPage(gfx);
    ColorScheme before{};
    ColorScheme* s = getColorScheme(gfx);
    if (s) before = *s;
    gLoadPage(gfx, index + 1);
    ColorScheme* after = getColorScheme(gfx);
    if (s && after && !ge_compare_scheme(gfx, &before, after)) loadColormapIntoRibbon(gfx);
    gRedrawPage(gfx);
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
}

void gNextPage(GFX* gfx) {
    setUndo(gfx, 0, 1);
    gUnmarkPage(gfx);
    if (gfx->curPage >= gfx->pageCount - 1) gAppendPage(gfx);
    int to = gfx->curPage + 1;
    // Reached when the append failed on the last page; the view stays where it is.
    if (to >= gfx->pageCount) return;
    ColorScheme before{};
    ColorScheme* s = getColorScheme(gfx);
    if (s) before = *s;
    gLoadPage(gfx, to);
    ColorScheme* after = getColorScheme(gfx);
    if (s && after && !ge_compare_scheme(gfx, &before, after)) loadColormapIntoRibbon(gfx);
    gRedrawPage(gfx);
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
}

void gPrevPage(GFX* gfx) {
    if (gfx->curPage <= 0) return;
    gUnmarkPage(gfx);
    // Passing true removes the page being left, and any empty ones behind it, if they close the
    // list.
    goTo(gfx, gfx->curPage - 1, true);
}

void gInsertNextPage(GFX* gfx) {
    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER) {
        // In the sorter the new page goes last unless something is marked; then the paste position
        // decides, and it must be read before the marks are removed.
        int point = gfx->pageCount - 1;
        if (gfx->markCount > 0) {
            point = get_pindex_for_paste(gfx);
            unMarkAll(gfx);
        }
        gInsertPage(gfx, point, 1, 1);
        gLoadPage(gfx, point + 1);
        if (gfx->tmpl) grSavePageInfo(gfx);
        newScrollBars(gfx, 1, 1);
        thing* list = gfx->rootGroup;
        if (list && list->type == GROUP && list->data) {
            auto* g = static_cast<GroupData*>(list->data);
            // Here the item at a page's index stands for that page, so the new page's item is the
            // one marked.
            if (gfx->curPage < g->nitems && g->items && g->items[gfx->curPage])
                markPart(gfx, g->items[gfx->curPage], 1, 1);
        }
        drawScreen(gfx);
    } else {
        gUnmarkPage(gfx);
        // Both branches put the new page at curPage + 1. If appending fails, that equals pageCount
        // and the check below skips the load.
        if (gfx->curPage >= gfx->pageCount - 1)
            gAppendPage(gfx);
        else
            gInsertPage(gfx, gfx->curPage, 1, 1);
        int to = gfx->curPage + 1;
        if (to < gfx->pageCount) {
            gLoadPage(gfx, to);
            gRedrawPage(gfx);
        }
    }
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
}

GE_EXPORT void gResetPage(GFX* gfx) {
    if (!gfx || !gfx->pages || gfx->pageCount <= 0) return;
    gUnmarkPage(gfx);
    gDeleteTrailingPages(gfx, gfx->curPage);
    // gDeleteTrailingPages returns early when no page goes, so the reload has to be asked for
    // here.
    gLoadPage(gfx, gfx->curPage);
    setUndo(gfx, 0, 1);
}

void gUnmarkPage(GFX* gfx) {
    // Text editing and the polygon step are ended even if there is no valid current page; only the
    // unmarking needs one.
    terminateTextEdit(gfx);
    doPoly(gfx, 4);
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return;
    auto* g = static_cast<GroupData*>(gfx->pages[gfx->curPage].root.data);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i] && (g->items[i]->flags & MARKED)) markPart(gfx, g->items[i], 1, 0);
}

void gRedrawPage(GFX* gfx) {
    // This resets the counter and not the things' own marks, which gUnmarkPage removes.
    clearMarkCounter(gfx);
    TmUpdateToolBar(gfx->shell);
    countHidden(gfx);
    rezImages(gfx);
    geModifyWin(gfx);
    if (gfx->tool == TOOL_TEXT || gfx->tool == TOOL_FORMATTED_TEXT) gfx->tool = TOOL_SELECTION;
    newScrollBars(gfx, 1, 1);
    drawScreen(gfx);
    setPalette(gfx, 2);
    // The page bar counts from 1, so page 0 of 5 is passed as 1 and 5.
    KvModifyPageBar(gfx->shell, gfx->curPage + 1, gfx->pageCount);
    gePackagePageInfoForJava(gfx);
}

GE_EXPORT int get_page_info_from_ge(PID task) {
    GFX* gfx = KvGetGFXfromPID(task);
    if (!gfx || !gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return 0;
    // The result is 1 for an empty current page. The 0 above for no document or page looks the
    // same as 0 for a page with content.
    return is_empty_page(gfx, &gfx->pages[gfx->curPage]);
}

int grGetPageCount(GFX* gfx) {
    // While a view of its own is shown, pageCount belongs to that view's pages; a nonzero saved
    // count is the document's.
    if (gfx->docKind == DOC_PRESENTATION && gfx->tmpl && gfx->tmpl->savedPageCount != 0)
        return gfx->tmpl->savedPageCount;
    return gfx->pageCount;
}

int grIsMultiPage(GFX* gfx) {
    // Pixel editing and images are settled first, whatever the view. Other non-presentations are
    // multi-page, and only a presentation's answer depends on its view mode.
    if ((gfx->modeFlags & MF_PIXEL_EDIT) || gfx->docKind == DOC_IMAGE) return 0;
    if (gfx->docKind != DOC_PRESENTATION) return 1;
    switch (gfx->viewMode) {
        case VIEW_SLIDE_MASTER:
        case VIEW_SORTER:
        case VIEW_HANDOUTS:
        case VIEW_OUTLINER:
        case VIEW_OUTLINE_MASTER:
        case VIEW_NOTES_MASTER:
            return 0;
        default:
            return 1;
    }
}
