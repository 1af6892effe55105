// The presentation view switch: the tool, the page list, the zoom, the scroll bars and the
// palettes of the view switched to.
#include "pages/viewswitch.h"

#include "core/counts.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/palettes.h"
#include "core/printset.h"
#include "core/stateguards.h"
#include "core/viewrows.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A non-null savedNewAttr means newAttr is lent out to the handouts style. Clearing the pointer
// makes a second call harmless and lets the next handouts visit save afresh.
void restoreSavedNewAttr(GFX* gfx) {
    if (!gfx->savedNewAttr) return;
    gfx->newAttr = *gfx->savedNewAttr;
    gfree(gfx, gfx->savedNewAttr);
    gfx->savedNewAttr = nullptr;
}

// View buttons of the presentation's button bar; -1 presses none.
int viewButton(int view) {
    switch (view) {
        case VIEW_SLIDES:
            return 0;
        case VIEW_SORTER:
            return 1;
        case VIEW_OUTLINER:
            return 2;
        case VIEW_NOTES:
            return 3;
        default:
            return -1;
    }
}

// The flag lets the fit run once: going from slides to notes keeps the current zoom. The sorter
// and outliner clear it, so the next page view fits again.
void fitPage(GFX* gfx) {
    if (gfx->drawFlags & DF_FIT_PAGE) return;
    gfx->drawFlags |= DF_FIT_PAGE;
    grZoomToFit(gfx, 0, 0);
}

// Does the redraw when grSuppressPalettes reported no change; a nonzero result leaves the bars,
// the screen and the palette as they are.
void redrawUnlessLaidOut(GFX* gfx, int changed) {
    if (changed) return;
    newScrollBars(gfx, 1, 1);
    drawScreen(gfx);
    setPalette(gfx, 2);
}

}  // namespace

// Switches tool, view, page list, zoom and bars in that order, then tells the page bar and the
// Java side. A view out of range just releases the buttons and gives back the saved style, even
// without a template; a valid one without a template changes nothing.
void editSwitchPresentationMode(GFX* gfx, int view) {
    if (!gfx) return;
    if (view < VIEW_SLIDES || view > VIEW_NOTES_MASTER) {
        KvSetButtonBarButton(gfx->shell, -1);
        restoreSavedNewAttr(gfx);
        return;
    }
    Template* tm = gfx->tmpl;
    if (!tm) return;

    // Must come before viewMode is overwritten below, since it records the view being left.
    // VIEW_NONE stays as it is.
    if (gfx->loadedView != VIEW_NONE) gfx->loadedView = gfx->viewMode;
    // Raised for the whole switch and cleared in the last line, so a return added in between would
    // leave it set.
    gfx->optionFlags |= OF_PAGE_LOADING;
    {
        const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
        grSelectTool(gfx, TOOL_SELECTION);
    }
    gfx->viewMode = view;
    tm->view = view;
    if (PrintInfo* p = grGetPrint(gfx)) {
        gfx->pageOriginX = p->pageLeft + p->leftMargin;
        gfx->pageOriginY = p->pageTop + p->topMargin;
    }

    switch (view) {
        case VIEW_SLIDES:
        case VIEW_NOTES:
            KvSetButtonBarButton(gfx->shell, viewButton(view));
            restoreSavedNewAttr(gfx);
            // Page info is saved when none is held yet; a count above 0 means an earlier save
            // still stands and must not be replaced.
            if (tm->savedPageCount <= 0) grSavePageInfo(gfx);
            grUpdatePagelist(gfx);
            clearMarkCounter(gfx);
            TmUpdateToolBar(gfx->shell);
            fitPage(gfx);
            countHidden(gfx);
            rezImages(gfx);
            geModifyWin(gfx);
            redrawUnlessLaidOut(gfx, grSuppressPalettes(gfx, 0, 0, 0, 0));
            break;
        case VIEW_SORTER:
        case VIEW_OUTLINER:
            // Both show the slides: a master view left for them gives the document's pages
            // back, else its one master page would stand for them.
            grRestorePageInfo(gfx);
            KvSetButtonBarButton(gfx->shell, viewButton(view));
            restoreSavedNewAttr(gfx);
            gfx->drawFlags &= ~DF_FIT_PAGE;
            // The outliner shows at half the sorter's scale, 500 against 1000.
            gfx->zoomX = gfx->zoomY = view == VIEW_SORTER ? GE_ZOOM_ONE : 500;
            // The view starts at the page origin worked out above, with a negative origin held at
            // 0. The scroll bar positions are computed from these values, so they follow them.
            gfx->scrollX = gfx->pageOriginX < 0 ? 0 : gfx->pageOriginX;
            gfx->scrollY = gfx->pageOriginY < 0 ? 0 : gfx->pageOriginY;
            gfx->winDesc.hScroll = geSetHScrollPos(gfx, gfx->scrollX);
            gfx->winDesc.vScroll = geSetVScrollPos(gfx, gfx->scrollY);
            clearMarkCounter(gfx);
            TmUpdateToolBar(gfx->shell);
            countHidden(gfx);
            rezImages(gfx);
            geModifyWin(gfx);
            redrawUnlessLaidOut(gfx, grSuppressPalettes(gfx, 1, 0, 1, 1));
            if (view == VIEW_SORTER) gePokeDialogs(gfx, POKE_VIEW_SWITCHED, 0);
            break;
        default:  // the masters and the handouts
            KvSetButtonBarButton(gfx->shell, -1);
            if (view == VIEW_HANDOUTS) {
                // A second switch to the handouts must not save again: newAttr then already holds
                // the notes style, and the user's own would be lost.
                if (!gfx->savedNewAttr) {
                    // New things on the handouts page take the notes text style until the
                    // next switch.
                    gfx->savedNewAttr = static_cast<Attr*>(gloc(gfx, sizeof(Attr)));
                    // If the allocation fails newAttr is left alone, because there would be no
                    // copy to restore it from.
                    if (gfx->savedNewAttr) {
                        *gfx->savedNewAttr = gfx->newAttr;
                        gfx->newAttr = tm->notesLevelAttr[0];
                    }
                }
            } else {
                restoreSavedNewAttr(gfx);
            }
            grSuppressPalettes(gfx, 0, 0, 0, 1);
            grUpdatePagelist(gfx);
            fitPage(gfx);
            geModifyWin(gfx);
            newScrollBars(gfx, 0, 0);
            rePicture(gfx, 1, &gfx->clipRect);
            break;
    }

    // curPage counts from 0 and the page bar from 1: page 1 of 3 is shown as 2.
    KvModifyPageBar(gfx->shell, gfx->curPage + 1, gfx->pageCount);
    gePackagePageInfoForJava(gfx);
    geJavaZoomInfo(gfx);
    gfx->optionFlags &= ~OF_PAGE_LOADING;
}

void geInstallViewSwitchRow() {
    geViewRows.switchPresentationMode = editSwitchPresentationMode;
}
