// The builtins that make a drawing a presentation and switch its views, tell the view, and
// turn a presentation back into a plain drawing.
#include <unistd.h>

#include <cstdio>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/docopen.h"
#include "core/ribbon.h"
#include "core/stateguards.h"
#include "core/status.h"
#include "core/toolcodes.h"
#include "core/viewswitch.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A new presentation: its first page a title slide with a text placeholder first, a blank
// template, and the masters of the blank colour template when the host has one.
void makePresentation(GFX* gfx) {
    if (gfx->pages && gfx->pageCount > 0) {
        gfx->pages[0].layout = 0;
        gfx->pages[0].slotKinds[0] = 1;
    }
    const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
    grCreateTemplate(gfx);
    char path[1100];
    const char slash[2] = {DirSlash, 0};
    const int n = std::snprintf(path, sizeof path, "%s%sblankc.vg", PellPresColorDir, slash);
    if (n > 0 && static_cast<size_t>(n) < sizeof path && access(path, R_OK) == 0) xTemplate(gfx, path, 1);
    gfx->loadedView = VIEW_NONE;
    KvReloadMenuBar(gfx->shell);
    grZoomToFit(gfx, 0, 0);
    geModifyWin(gfx);
}

}  // namespace

char* grSetPresentationMode(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (gfx->docKind == DOC_IMAGE || (gfx->modeFlags & MF_PIXEL_EDIT)) {
        KvInactiveButtonBar(gfx->shell);
        return nullptr;
    }
    const int view = grArgInt(arg, 0, gfx->viewMode);
    bool fresh = false;
    if (gfx->docKind != DOC_PRESENTATION) {
        gfx->docKind = DOC_PRESENTATION;
        if (!gfx->tmpl) {
            fresh = true;
            makePresentation(gfx);
        }
    }
    setUndo(gfx, 0, 0);
    grSwitchPresentationMode(gfx, view);
    if (fresh) grZoomToFit(gfx, 0, 0);
    textMsg(gfx, nullptr);
    gePokeDialogs(gfx, POKE_PRESENTATION_VIEW, nullptr);
    gePokeDialogs(gfx, POKE_VIEW_BY_COMMAND, nullptr);
    gePackageModeForJava(gfx);
    if (fresh) geJavaSetDlgLabels(gfx);
    return nullptr;
}

char* grInPresentationMode(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeIntData(gfx->docKind == DOC_PRESENTATION ? gfx->viewMode : 0);
    return nullptr;
}

char* grStripAmbrelInfo(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    if (gfx->docKind != DOC_PRESENTATION) return nullptr;
    gUnmarkPage(gfx);
    setUndo(gfx, 0, 0);
    if (gfx->viewMode != VIEW_SLIDES) grSwitchPresentationMode(gfx, VIEW_SLIDES);
    gfx->viewMode = VIEW_NONE;
    gfx->docKind = DOC_DRAWING;
    grDeleteTemplateInfo(gfx);
    loadColormapIntoRibbon(gfx);
    if (gfx->shell) {
        KvReloadMenuBar(gfx->shell);
        clearPalette(gfx->shell);
        setPalette(gfx, 0);
    }
    gr_set_doc_modify_flag(gfx);
    gePackageModeForJava(gfx);
    geJavaSetDlgLabels(gfx);
    geJavaSelectionChange(gfx);
    return nullptr;
}
