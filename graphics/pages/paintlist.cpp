// The paint list follows the view: leaving a master view stores the rectangles of its own
// placeholders, a changed master reaches every page, and entering a master view places the
// placeholders it lacks.
#include "pages/paintlist.h"

#include "core/extents.h"
#include "core/groups.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/masters.h"
#include "pages/pages.h"

// The order of the steps matters. The placeholders are taken out while rootGroup is still the old
// view's, grRestorePageInfo then brings back the document's pages for the rebuild to run over, and
// grLoadPageInfo may swap in a master page before new placeholders are added to it.
void grLoadPaintlist(GFX* gfx) {
    if (gfx->viewMode == gfx->loadedView) return;
    const bool pres = gfx->docKind == DOC_PRESENTATION;
    const bool toSlideMaster = pres && gfx->viewMode == VIEW_SLIDE_MASTER;
    const bool toNotesMaster = pres && gfx->viewMode == VIEW_NOTES_MASTER;
    Template* m = gfx->tmpl;
    bool seen[4] = {false, false, false, false};  // kinds 8..11

    // Leaving a master view takes its own placeholders out, saving their rectangles.
    if (GroupData* d = tData<GroupData>(gfx->rootGroup); d && m) {
        // Runs from the end so that removing item i does not shift the items still to be visited.
        for (int i = d->nitems - 1; i >= 0; --i) {
            if (i >= d->nitems || !d->items) continue;
            PlaceholderData* pd = tData<PlaceholderData>(d->items[i]);
            if (!pd || pd->kind < 8 || pd->kind > 11) continue;
            const int kind = pd->kind;
            GRect* dst = kind == 8    ? &m->titleRect
                         : kind == 9  ? &m->listRect
                         : kind == 10 ? &m->notesSlideRect
                                      : &m->notesTextRect;
            // Only a non-zero result marks the masters as changed. Kinds 8 and 9 mark the slide
            // masters, 10 and 11 the notes masters, so the rebuild below can be limited to one of
            // them.
            if (gr_copy_vector(gfx, dst, &pd->prect))
                gfx->optionFlags |= kind <= 9 ? OF_MASTERS_CHANGED : OF_NOTES_MASTERS_CHANGED;
            removeFromPaintList(gfx, i);
            seen[kind - 8] = true;
        }
    }
    const int restored = grRestorePageInfo(gfx);

    bool rebuilt = false;
    if (gfx->optionFlags & (OF_MASTERS_CHANGED | OF_NOTES_MASTERS_CHANGED)) {
        const int slide = (gfx->optionFlags & OF_MASTERS_CHANGED) ? 1 : 0;
        const int notes = (gfx->optionFlags & OF_NOTES_MASTERS_CHANGED) ? 1 : 0;
        for (int j = 0; j < gfx->pageCount; ++j) grCreateTemplateMasters(gfx, j, slide, notes);
        // Cleared once every page is done, so the next change of view does not rebuild again.
        gfx->optionFlags &= ~(OF_MASTERS_CHANGED | OF_NOTES_MASTERS_CHANGED);
        // The masters now reach the pages: the hand-set style marks are done with.
        if (m) m->masterStyleFlags &= ~(0x3Cu | 0x780u | 0xF000u);
        rebuilt = true;
    }

    const int loaded = grLoadPageInfo(gfx);
    // Between two ordinary views neither call swaps pages, and the page is not reset or zoomed.
    if (loaded == 1 || restored == 1) {
        gResetPage(gfx);
        if (pres) grLoadThinglist(gfx);
        // loadedView still names the view being left here, so this runs on the way out of the
        // outliner.
        if (gfx->loadedView == VIEW_OUTLINER) gRecomputeTextExtents(gfx);
        if (gfx->viewMode != VIEW_SORTER && gfx->viewMode != VIEW_OUTLINER) {
            const bool palette =
                (gfx->modeFlags & MF_TOOL_PALETTE) && (gfx->optionFlags & OF_NO_TOOL_PALETTE);
            grZoomToFit(gfx, palette ? 100 : 0, 0);
        }
    }

    // Builds one master placeholder; its rectangle and kind are set before calcExtents works on
    // the thing.
    auto place = [gfx](const GRect& r, int kind, int slot, int id) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        if (!t) return;
        if (PlaceholderData* pd = tData<PlaceholderData>(t)) {
            pd->prect = r;
            pd->kind = kind;
            pd->slot = slot;
        }
        t->id = id;
        calcExtents(gfx, t);
        tAddToPaintList(gfx, t, -1, 0);
    };
    if (m && toSlideMaster) {
        if (!seen[0]) place(m->titleRect, 8, 12, 0);
        if (!seen[1]) place(m->listRect, 9, 13, 1);
    } else if (m && toNotesMaster) {
        if (!seen[2]) place(m->notesSlideRect, 10, 14, 0);
        if (!seen[3]) place(m->notesTextRect, 11, 15, 1);
    }

    if (rebuilt && gfx->viewMode == VIEW_OUTLINER) grLoadPagelist(gfx);
    // Set last, because the steps above compare against the old view. From here a repeated call
    // returns at once.
    gfx->loadedView = gfx->viewMode;
}
