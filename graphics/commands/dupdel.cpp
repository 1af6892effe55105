// Duplicating and deleting the marked things, and the marked slides of the slide sorter. What
// a delete takes off the page goes to the undo record, not to the allocator.
#include <cstring>
#include <vector>

#include "commands/commands.h"
#include "commands/objlist.h"
#include "core/chartrecord.h"
#include "core/copy.h"
#include "core/counts.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/status.h"
#include "core/transform.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

void copyMarked(GFX* gfx) {
    if (noObjs(gfx, GE_MSG_NOTHING_TO_DUPLICATE)) return;
    objEndTextEdit(gfx);
    setUndo(gfx, UNDO_APPEND, 1);
    noMarks(gfx, 0, 1);
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g) return;
    const int n = objCount(gfx);
    // Room for every copy at once; the marks are counted here rather than trusted from the
    // counter, so the array cannot be outgrown.
    int m = 0;
    for (int i = 0; i < n; ++i) m += objMarked(g->items[i]) ? 1 : 0;
    if (m == 0) return;
    auto* items = static_cast<thing**>(regloc(gfx, g->items, sizeof(thing*) * (static_cast<size_t>(n) + m)));
    if (!items) return;
    g->items = items;

    int* x = gfx->xform;
    x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
    x[XF_FROM_X] = x[XF_FROM_Y] = 0;
    x[XF_TO_X] = static_cast<int32_t>(static_cast<int64_t>(gfx->gridMils) * gfx->zoomX / GE_ZOOM_ONE);
    x[XF_TO_Y] = static_cast<int32_t>(static_cast<int64_t>(gfx->gridMils) * gfx->zoomY / GE_ZOOM_ONE);

    for (int i = 0; i < n; ++i) {
        thing* t = g->items[i];
        if (!objMarked(t)) continue;
        PlaceholderData* p = tData<PlaceholderData>(t);
        thing* source = p && p->content ? p->content : t;
        t->flags = (t->flags & ~(POINTEDIT | MARKED)) | SUBMARKED;
        updateMarkCounts(gfx, t, 0);
        thing* copy = tCopy(gfx, source, 1, 1, 0, 1);
        if (!copy) continue;
        copy->flags &= ~TEMPLATETEXT;
        if (copy->flags & CHARTPART) clearChartFlags(gfx, copy);
        g->items[g->nitems++] = copy;
        updatePart(gfx, copy, 1);
    }
    // The root's extents once for all the copies, not once per copy.
    calcExtents(gfx, gfx->rootGroup);
    gr_set_doc_modify_flag(gfx);

    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (int i = n; i < g->nitems; ++i) drawPart(gfx, g->items[i], 0);
    doPicture(gfx, 0);
    for (int i = n; i < g->nitems; ++i) {
        markPart(gfx, g->items[i], 1, 1);
        addThingToUndoList(gfx, 1, nullptr);
    }
}

void delMarked(GFX* gfx) {
    if (noObjs(gfx, GE_MSG_NOTHING_TO_DELETE)) return;
    objEndTextEdit(gfx);
    setUndo(gfx, UNDO_DELETE, 1);
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    const int n = objCount(gfx);
    // Walking down leaves the positions below each removal as they were, so every node holds
    // the thing's position in the list as it stood; the list closes up once at the end.
    std::vector<char> gone(static_cast<size_t>(n), 0);
    int deleted = 0;
    const bool notes = gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_NOTES;
    for (int i = n - 1; i >= 0; --i) {
        thing* t = g->items[i];
        if (!objMarked(t) || (t->flags & LOCKED)) continue;
        PlaceholderData* p = tData<PlaceholderData>(t);
        if (p && p->content) {
            markPart(gfx, t, 1, 1);
            thing* content = p->content;
            p->content = nullptr;
            addThingToUndoList(gfx, i, content);
            hidePart(gfx, content, 1);
            content->flags &= ~UNSHOWN;
            p->pref = 0;
            hidePart(gfx, t, 1);
            t->flags &= ~UNSHOWN;
        } else {
            t->flags &= ~GHOST;
            markPart(gfx, t, 1, 0);
            hidePart(gfx, t, 1);
            g->items[i] = nullptr;
            gone[i] = 1;
            addThingToUndoList(gfx, i, t);
            if (notes && p) {
                if (p->kind == 5) gePokeDialogs(gfx, POKE_SLIDE_IMAGE, nullptr);
                if (p->kind == 6) gePokeDialogs(gfx, POKE_SPEAKER_NOTES, nullptr);
            }
        }
        ++deleted;
    }
    if (deleted == 0) return;
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (!gone[i]) g->items[k++] = g->items[i];
    g->nitems = k;
    resizeGroup(gfx, gfx->rootGroup);
    calcExtents(gfx, gfx->rootGroup);
    if (gfx->modeFlags & MF_SHAPE_EDIT) {
        gfx->modeFlags &= ~MF_SHAPE_EDIT;
        textMsg(gfx, nullptr);
    }
}

void copyMarkedSlides(GFX* gfx) {
    if (gfx->markCount < 1) return;
    grRestorePageInfo(gfx);
    setUndo(gfx, UNDO_PAGE_INSERT, 1);
    const int n = objCount(gfx);
    std::vector<char> source(static_cast<size_t>(gfx->pageCount > 0 ? gfx->pageCount : 0), 0);
    int copied = 0;
    for (int i = n - 1; i >= 0; --i) {
        thing* t = objAt(gfx, i);
        int p = 0;
        if (!objMarked(t) || !objIsThumbnail(gfx, t, &p)) continue;
        source[p] = 1;
        geCopyInsertPage(gfx, p, 0);
        // The copy's place, so that the undo takes out the copy and not its source (which
        // would leave the copy's new ids and entries behind).
        addPositionToUndoList(gfx, p + 1);
        ++copied;
    }
    if (copied == 0) return;
    grUpdatePagelist(gfx);
    // The rebuilt thumbnails take their flags by position from the old ones, which no longer
    // name the same pages once copies are in between; the marks are set from the pages instead:
    // each copy (the page right after a copied one) marked, everything else not.
    std::vector<char> isCopy(static_cast<size_t>(gfx->pageCount > 0 ? gfx->pageCount : 0), 0);
    for (int p = 0, q = 0; p < static_cast<int>(source.size()); ++p, ++q)
        if (source[p] && q + 1 < gfx->pageCount) isCopy[++q] = 1;
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        int p = 0;
        if (!objIsThumbnail(gfx, t, &p)) continue;
        if (objMarked(t) != static_cast<bool>(isCopy[p])) markPart(gfx, t, 1, 0);
    }
    drawScreen(gfx);
}

void delMarkedSlides(GFX* gfx) {
    setUndo(gfx, UNDO_PAGE_DELETE, 1);
    int deleted = 0;
    for (int j = objCount(gfx) - 1; j >= 0; --j) {
        thing* t = objAt(gfx, j);
        int p = 0;
        if (!objMarked(t) || !objIsThumbnail(gfx, t, &p)) continue;
        // The only page is never deleted, so it is not taken into the undo record either:
        // taking it would leave it empty.
        if (gfx->pageCount <= 1) break;
        addPageToUndoList(gfx, p, &gfx->pages[p]);
        gDeletePage(gfx, p, 1, 0, 0);
        markPart(gfx, t, 1, 0);
        ++deleted;
    }
    if (deleted > 1) reverseUndoList(gfx);
    if (deleted < 1) return;
    // The sorter keeps the document's page fields saved while it is up; they must tell the
    // new count, or leaving the sorter would bring back pages that are gone.
    if (Template* tm = gfx->tmpl; tm && tm->savedPageCount > 0 && tm->savedPages == gfx->pages)
        grSavePageInfo(gfx);
    grUpdatePagelist(gfx);
}
