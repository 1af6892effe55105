// The least behaviour of the calls the task, window, status, profile and unit code make into
// code that lands elsewhere. Each definition is weak: the real one replaces it at link time.
#include "neighbours.h"

#include <sys/stat.h>

#include "kv/interp.h"

#define GE_PENDING __attribute__((weak))

// TODO(pending): thin-client packaging of the renderer; nothing without a thin-client window
GE_PENDING void gePackageModeForJava(GFX*) {}
GE_PENDING void gePackagePageInfoForJava(GFX*) {}
GE_PENDING void gePackageViewPrefsForJava(GFX*) {}
GE_PENDING void geJavaSetDlgLabels(GFX*) {}
GE_PENDING void geJavaZoomInfo(GFX*) {}
GE_PENDING void geJavaSendPaleteToggleInfo(GFX*, int, int, int, int) {}
GE_PENDING void GEJavaNewWindow(GFX*, const char*, int, int, int) {}

// TODO(pending): drawing of the renderer
GE_PENDING void grFlashArea(GFX*, const GRect*) {}

// TODO(pending): window, scroll bars, zoom and palette of the editing tools
GE_PENDING void geModifyWin(GFX*) {}
GE_PENDING void updateScrollArea(GFX*, int) {}
GE_PENDING void newScrollBars(GFX*, int, int) {}
GE_PENDING void grZoomToFit(GFX*, int, int) {}
GE_PENDING void setPalette(GFX*, int) {}
GE_PENDING int geSetHScrollPos(GFX* gfx, int pos) {
    return pos - gfx->scrollMinX;
}
GE_PENDING int geSetVScrollPos(GFX* gfx, int pos) {
    return pos - gfx->scrollMinY;
}

// TODO(pending): modes and tools of the editing tools; only the tool words change here
GE_PENDING void killMode(GFX* gfx) {
    gfx->modeFlags &= ~(MF_ROTATE | MF_SHEAR | MF_SHAPE_EDIT | MF_CONSTRAIN | MF_CONSTRAIN2);
}
GE_PENDING void doPoly(GFX*, int) {}
GE_PENDING void markPrim(GFX* gfx, int tool, int) {
    if (tool < 0 || tool > 13 + gfx->nparts) tool = 0;
    gfx->tool = gfx->toolArg = tool;
}
GE_PENDING void clearMarkCounter(GFX* gfx) {
    gfx->markCount = 0;
    for (int& c : gfx->markCounts) c = 0;
}

// TODO(pending): text editing and page lists of the pages code
GE_PENDING thing* terminateTextEdit(GFX* gfx) {
    thing* t = gfx->activeText;
    gfx->activeText = nullptr;
    return t;
}
GE_PENDING void grUpdatePagelist(GFX*) {}
GE_PENDING void gResetPage(GFX*) {}

// TODO(pending): marks, dialogs, paste and backups of the commands code
GE_PENDING void geRightMouseInfo(GFX*, int) {}
GE_PENDING void unMarkAll(GFX* gfx) {
    terminateTextEdit(gfx);
    gfx->markCount = 0;
}
GE_PENDING void markAll(GFX*) {}
GE_PENDING void gePokeDialogs(GFX*, int, const char*) {}
GE_PENDING void xPaster(GFX*, int, int) {}
GE_PENDING void grRemoveBackupFile(GFX* gfx, DocInfo*) {
    gfx->stateFlags &= ~SF_AUTOSAVED;
}

// TODO(pending): the pixel editor; a 100 % mono image with nothing to open
GE_PENDING void rezImages(GFX*) {}
GE_PENDING void editImage(GFX*) {}
GE_PENDING int pxGetRez(GFX*, PixedState*) {
    return 1000;
}
GE_PENDING int pxGetColinfo(GFX*, PixedState*) {
    return 0;
}
GE_PENDING void PXselectTool(GFX*, int) {}

