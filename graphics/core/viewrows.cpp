// The entries of the editor's view: each runs its row of geViewRows.
#include "core/viewrows.h"

#include "core/viewswitch.h"

// The rows are null before any dynamic initialiser runs, so a row filled while the library loads
// is not wiped afterwards.
GeViewRows geViewRows{};

void setPalette(GFX* gfx, int mode) {
    if (geViewRows.setPalette) geViewRows.setPalette(gfx, mode);
}

void newScrollBars(GFX* gfx, int redrawMode, int modify) {
    if (geViewRows.newScrollBars) geViewRows.newScrollBars(gfx, redrawMode, modify);
}

void grZoomToFit(GFX* gfx, int marginX, int marginY) {
    if (geViewRows.zoomToFit) geViewRows.zoomToFit(gfx, marginX, marginY);
}

int vpCtl(GFX* gfx, int dx, int dy) {
    // With an empty row the answer 0 means the view did not move, so a caller needs no separate
    // test for a missing editor.
    return geViewRows.vpCtl ? geViewRows.vpCtl(gfx, dx, dy) : 0;
}

void markPrim(GFX* gfx, int tool, int noInit) {
    if (geViewRows.markPrim) geViewRows.markPrim(gfx, tool, noInit);
}

void geStartWindowView(GFX* gfx) {
    if (geViewRows.startWindowView) geViewRows.startWindowView(gfx);
}

void grSwitchPresentationMode(GFX* gfx, int view) {
    if (geViewRows.switchPresentationMode) geViewRows.switchPresentationMode(gfx, view);
}
