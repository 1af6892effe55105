// Units, tools, palettes and the presentation views.
#include "core/units.h"

#include <climits>
#include <cmath>

#include "commands/commands.h"
#include "core/counts.h"
#include "core/groups.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/printset.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

double decimalsScale(GFX* gfx) {
    int d = gfx->unitDecimals;
    if (d < 0) d = 0;
    if (d > 9) d = 9;
    return std::pow(10.0, d);
}

int toInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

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

void fitPage(GFX* gfx) {
    if (gfx->drawFlags & DF_FIT_PAGE) return;
    gfx->drawFlags |= DF_FIT_PAGE;
    grZoomToFit(gfx, 0, 0);
}

void redrawUnlessLaidOut(GFX* gfx, int changed) {
    if (changed) return;
    newScrollBars(gfx, 1, 1);
    drawScreen(gfx);
    setPalette(gfx, 2);
}

}  // namespace

double grDotsToUnits(GFX* gfx, int dots) {
    if (!gfx || gfx->unitMils == 0) return 0.0;
    double e = decimalsScale(gfx);
    return std::floor(dots * e / gfx->unitMils + 0.5) / e;
}

int grUnitsToDots(GFX* gfx, double units) {
    if (!gfx) return 0;
    double e = decimalsScale(gfx);
    return toInt(std::floor(units * e + 0.5) * gfx->unitMils / e);
}

void grSelectTool(GFX* gfx, int tool) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXselectTool(gfx, tool);
        return;
    }
    killMode(gfx);
    terminateTextEdit(gfx);
    unMarkAll(gfx);
    doPoly(gfx, 4);
    markPrim(gfx, tool, 0);
}

int grSuppressPalettes(GFX* gfx, int tools, int colours, int rulers, int pageBarInactive) {
    tools = tools ? 1 : 0;
    colours = colours ? 1 : 0;
    rulers = rulers ? 1 : 0;
    if (pageBarInactive)
        KvInactivePageBar(gfx->shell);
    else
        KvactivePageBar(gfx->shell);
    int rulersToggled = 0, coloursToggled = 0, toolsToggled = 0;
    int suppressed = (gfx->optionFlags & OF_NO_RULERS) ? 1 : 0;
    if ((gfx->modeFlags & MF_RULERS) && rulers != suppressed) {
        KvToggleGErulers(gfx->shell);
        rulersToggled = 1;
    }
    gfx->optionFlags = rulers ? gfx->optionFlags | OF_NO_RULERS : gfx->optionFlags & ~OF_NO_RULERS;
    suppressed = (gfx->optionFlags & OF_NO_COLOR_PALETTE) ? 1 : 0;
    if ((gfx->modeFlags & MF_COLOR_PALETTE) && colours != suppressed) {
        KvToggleColorpal(gfx->shell);
        coloursToggled = 1;
    }
    gfx->optionFlags =
        colours ? gfx->optionFlags | OF_NO_COLOR_PALETTE : gfx->optionFlags & ~OF_NO_COLOR_PALETTE;
    int result = rulersToggled | coloursToggled;
    suppressed = (gfx->optionFlags & OF_NO_TOOL_PALETTE) ? 1 : 0;
    if (tools != suppressed) {
        if (gfx->modeFlags & MF_TOOL_PALETTE) {
            KvTogglePalette(gfx->shell);
            toolsToggled = 1;
        }
        result = toolsToggled;
        gePokeDialogs(gfx, GE_NOTICE_TOOL_PALETTE, 0);
    }
    gfx->optionFlags = tools ? gfx->optionFlags | OF_NO_TOOL_PALETTE : gfx->optionFlags & ~OF_NO_TOOL_PALETTE;
    result |= KvRebuildToolBar(gfx->shell);
    geJavaSendPaleteToggleInfo(gfx, rulersToggled, coloursToggled, toolsToggled, pageBarInactive ? 0 : 1);
    return result;
}

int grTogglePalette(GFX* gfx) {
    if (gfx->optionFlags & OF_NO_TOOL_PALETTE) return 1;
    return KvTogglePalette(gfx->shell);
}

int grToggleColorpal(GFX* gfx) {
    if (gfx->optionFlags & OF_NO_COLOR_PALETTE) return 1;
    return KvToggleColorpal(gfx->shell);
}

int grToggleRulers(GFX* gfx) {
    if (gfx->optionFlags & OF_NO_RULERS) return 1;
    return KvToggleGErulers(gfx->shell);
}

void grSwitchPresentationMode(GFX* gfx, int view) {
    if (!gfx) return;
    if (view < VIEW_SLIDES || view > VIEW_NOTES_MASTER) {
        KvSetButtonBarButton(gfx->shell, -1);
        restoreSavedNewAttr(gfx);
        return;
    }
    Template* tm = gfx->tmpl;
    if (!tm) return;

    if (gfx->loadedView != 0) gfx->loadedView = gfx->viewMode;
    gfx->optionFlags |= OF_PAGE_LOADING;
    uint32_t noDraw = gfx->stateFlags & SF_NO_DRAWING;
    gfx->stateFlags |= SF_NO_DRAWING;
    grSelectTool(gfx, 0);
    gfx->stateFlags = (gfx->stateFlags & ~SF_NO_DRAWING) | noDraw;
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
            KvSetButtonBarButton(gfx->shell, viewButton(view));
            restoreSavedNewAttr(gfx);
            gfx->drawFlags &= ~DF_FIT_PAGE;
            gfx->zoomX = gfx->zoomY = view == VIEW_SORTER ? 1000 : 500;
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
            if (view == VIEW_SORTER) gePokeDialogs(gfx, GE_NOTICE_SORTER, 0);
            break;
        default:  // the masters and the handouts
            KvSetButtonBarButton(gfx->shell, -1);
            if (view == VIEW_HANDOUTS) {
                if (!gfx->savedNewAttr) {
                    // New things on the handouts page take the notes text style until the
                    // next switch.
                    gfx->savedNewAttr = static_cast<Attr*>(gloc(gfx, sizeof(Attr)));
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

    KvModifyPageBar(gfx->shell, gfx->curPage + 1, gfx->pageCount);
    gePackagePageInfoForJava(gfx);
    geJavaZoomInfo(gfx);
    gfx->optionFlags &= ~OF_PAGE_LOADING;
}
