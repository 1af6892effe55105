// The merging steps of a paste: pasted pages after the last marked slide, pasted outline text,
// and another graphics context's page merged into the document or fitted into a placeholder.
#include <cmath>
#include <cstdint>
#include <vector>

#include "commands/commands.h"
#include "commands/paste.h"
#include "core/chartrecord.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/ribbon.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/masters.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "render/render.h"

// Pages go in after the page that get_pindex_for_paste names, all under one undo step, and end up
// as the marked thumbnails. Nothing draws until the function returns.
void slideMergeGE(GFX* gfx, GFX* scratch) {
    const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
    // The place depends on which slides are marked, so it is read before unMarkAll clears them.
    const int p = get_pindex_for_paste(gfx);
    unMarkAll(gfx);
    const int first = p + 1;
    int n = 0;
    {
        // Each page is merged as the root of both; the thumbnails are the root again after.
        const FieldGuard thumbnails(gfx->rootGroup);
        const FieldGuard scratchRoot(scratch->rootGroup);
        setUndo(gfx, UNDO_PAGE_INSERT, 1);
        // Back to front, since each insert lands at the same index and pushes the earlier ones up.
        // With p = 1 and three pages, page 2 lands at index 2, page 1 moves it to 3, and page 0
        // leaves them at 2, 3, 4 in source order.
        for (int k = scratch->pageCount - 1; k >= 0 && scratch->pages; --k) {
            const int before = gfx->pageCount;
            gInsertPage(gfx, p, 0, 0);
            // n counts only pages that really went in, so the undo positions and the marks below
            // never name a page that was not inserted.
            if (gfx->pageCount != before + 1 || first >= gfx->pageCount) break;
            gfx->rootGroup = &gfx->pages[first].root;
            scratch->rootGroup = &scratch->pages[k].root;
            grCopyLayoutInfo(scratch, &scratch->pages[k], 0, &gfx->pages[first]);
            mergeGE(gfx, scratch, 0, 0, 0, 1, 1);
            grCreateTemplateMasters(gfx, first, 1, 1);
            ++n;
        }
        // Pages went in back to front at one place, so their positions run first, first + 1, ...
        for (int i = 0; i < n; ++i) addPositionToUndoList(gfx, first + i);
    }
    // The sorter's thumbnails are rebuilt for the new pages.
    grLoadPagelist(gfx);
    newScrollBars(gfx, 1, 1);
    // Read after the guard has put the root back and the page list is rebuilt, so these items are
    // thumbnails, indexed like the pages, and not things of the last merged page.
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = first; g && g->items && i < first + n && i < g->nitems; ++i)
        if (g->items[i]) markPart(gfx, g->items[i], 1, 1);
}

// The number of things on scratch's root decides: one is inserted as text, several become outline
// pages by gOSplitPage or gOCreatePage, and none adds nothing.
void OutlineMergeGE(GFX* gfx, GFX* scratch) {
    GroupData* g = tData<GroupData>(scratch->rootGroup);
    const int n = g && g->items ? g->nitems : 0;
    if (n == 1) {
        if (g->items[0]) gOInsertTextStrings(gfx, scratch, g->items[0]);
    } else if (n > 0) {
        thing* firstThing = g->items[0];
        thing* firstString = nullptr;
        if (firstThing && firstThing->type == TEXTBOX && firstThing->data) {
            auto* d = static_cast<TextBoxData*>(firstThing->data);
            if (d->items && d->nitems > 0) firstString = d->items[0];
        }
        // The list role may be set on the box or on its first string, so either one selects the
        // split.
        if ((firstThing && (firstThing->flags & OROLE_LIST)) ||
            (firstString && (firstString->flags & OROLE_LIST)))
            gOSplitPage(gfx, scratch);
        else
            gOCreatePage(gfx, scratch);
    }
    // Replaces the step recorded before, so Undo after an outline merge has none to take back,
    // even when scratch was empty.
    setUndo(gfx, UNDO_NOTHING, 1);
}

void mergeOutlineText(GFX* gfx, GFX* scratch) {
    GroupData* g = tData<GroupData>(scratch->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i] && g->items[i]->type == TEXTBOX) gOInsertTextStrings(gfx, scratch, g->items[i]);
    setUndo(gfx, UNDO_NOTHING, 1);
}

// Returns a new group holding copies of the things on other's root, which the caller must place or
// dispose, or null when there is nothing to copy. other keeps its own things.
thing* createTemplateChild(GFX* gfx, GFX* other) {
    GroupData* g = tData<GroupData>(other->rootGroup);
    std::vector<thing*> copies;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        // A placeholder is replaced by what it holds, and an empty one is skipped, so no
        // placeholder from the root list ends up directly in the group.
        if (t && t->type == PLACEHOLDER)
            t = t->data ? static_cast<PlaceholderData*>(t->data)->content : nullptr;
        if (!t) continue;
        thing* c = tCopy(gfx, t, 1, 0, 0, 0);
        if (!c) continue;
        if (c->flags & CHARTPART) clearChartFlags(gfx, c);
        mergeThing(other, gfx, c);
        copies.push_back(c);
    }
    if (copies.empty()) return nullptr;
    thing* group = makeThing(gfx, GROUP, &gfx->newAttr);
    // The copies belong to no list yet, so they have to be disposed here or they would leak.
    if (!group) {
        for (thing* c : copies) disposeThing(gfx, c, 1);
        return nullptr;
    }
    group->id = gfx->nextThingId++;
    for (thing* c : copies) tAddToGroup(gfx, group, c, -1);
    calcExtents(gfx, group);
    return group;
}

// From here on t is reached through the placeholder's content. The old pointer is overwritten
// without being disposed, so the caller must have released it first, as fillPlaceholder does.
void tInsertToTemplate(GFX* gfx, thing* placeholder, thing* t) {
    if (!placeholder || placeholder->type != PLACEHOLDER || !placeholder->data || !t) return;
    // Both boxes must be current before this call, which is why createTemplateChild calculates the
    // group's extents before returning it.
    calculateTransform(gfx, &t->box, &placeholder->box);
    updatePart(gfx, t, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    hidePart(gfx, placeholder, 0);
    placeholder->flags &= ~UNSHOWN;
    t->flags |= TEMPLATETEXT;
    static_cast<PlaceholderData*>(placeholder->data)->content = t;
    calcExtents(gfx, placeholder);
    hidePart(gfx, t, 0);
    t->flags &= ~UNSHOWN;
    doPicture(gfx, 1);
}

// index is the position of ph in the root group's list, which the undo record needs to find it
// again. The copy is recorded before the old content is disposed, otherwise Undo could not bring
// that content back.
void fillPlaceholder(GFX* gfx, int index, thing* ph, thing* content) {
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyThingToUndoList(gfx, index, ph);
    // The content it held lives on in the undo record's copy.
    auto* d = tData<PlaceholderData>(ph);
    disposeThing(gfx, d->content, 1);
    // Cleared at once, because tInsertToTemplate hides the placeholder before it stores the new
    // content and must not meet the disposed thing.
    d->content = nullptr;
    tInsertToTemplate(gfx, ph, content);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    hidePart(gfx, ph, 0);
    ph->flags &= ~UNSHOWN;
    calcExtents(gfx, ph);
    drawPart(gfx, ph, 0);
    doPicture(gfx, 0);
}

// A nonzero number in a presentation fills the first placeholder with that slot, and if none
// matches the document stays as it is. Otherwise other's page is appended as one undo step.
void xGFX(GFX* gfx, GFX* other, int placeholderNumber) {
    if (!gfx || !other) return;
    if (!geGetActiveText(gfx)) noMarks(gfx, 1, 1);
    if (placeholderNumber != 0 && gfx->docKind == DOC_PRESENTATION) {
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* ph = g->items[i];
            if (!ph || ph->type != PLACEHOLDER || !ph->data) continue;
            auto* d = static_cast<PlaceholderData*>(ph->data);
            if (d->slot != placeholderNumber) continue;
            // The step starts only when there is new content to put in.
            if (thing* group = createTemplateChild(gfx, other)) fillPlaceholder(gfx, i, ph, group);
            break;
        }
    } else {
        setUndo(gfx, UNDO_APPEND, 1);
        mergeGE(gfx, other, 0, 0, 0, 0, 0);
        markPrim(gfx, TOOL_SELECTION, 0);
    }
    geRefreshAfterMerge(gfx);
}
