// The pixel editor's entries, each running the row the pixel folder installed.
#include "core/pixelentries.h"

// Null rows are set at compile time, before any start-up code runs, so rows installed while the
// library loads are not wiped afterwards.
GePixelEditorRows gePixelEditorRows{};

void editImage(GFX* gfx) {
    // An empty row is skipped silently, so the caller cannot tell that nothing was opened.
    if (gePixelEditorRows.editImage) gePixelEditorRows.editImage(gfx);
}

void subEditImage(GFX* gfx, thing* t) {
    if (gePixelEditorRows.subEditImage) gePixelEditorRows.subEditImage(gfx, t);
}

void PXshutDown(GFX* gfx, PixedState* px, int keep) {
    if (gePixelEditorRows.shutDown) gePixelEditorRows.shutDown(gfx, px, keep);
}

void PXsaveEdit(GFX* gfx, PixedState* px) {
    if (gePixelEditorRows.saveEdit) gePixelEditorRows.saveEdit(gfx, px);
}

void PXselectTool(GFX* gfx, int tool) {
    if (gePixelEditorRows.selectTool) gePixelEditorRows.selectTool(gfx, tool);
}

void PXmouseAct(GFX* gfx, PixedState* px, int x, int y, int phase) {
    if (gePixelEditorRows.mouseAct) gePixelEditorRows.mouseAct(gfx, px, x, y, phase);
}

// Without a row, square and start are ignored: x 5, y 9 gives the point (5, 9), or nothing if out
// is null. An installed row receives out unchecked.
void pxSquarify(GFX* gfx, int x, int y, int square, GPoint* out, int start) {
    if (gePixelEditorRows.squarify)
        gePixelEditorRows.squarify(gfx, x, y, square, out, start);
    else if (out)
        *out = GPoint{x, y};
}

void PXdrawWindow(GFX* gfx, int flag) {
    if (gePixelEditorRows.drawWindow) gePixelEditorRows.drawWindow(gfx, flag);
}

void PXdrawDamagedWindow(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1) {
    if (gePixelEditorRows.drawDamagedWindow) gePixelEditorRows.drawDamagedWindow(gfx, px, x0, y0, x1, y1);
}

void PXdoThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue) {
    if (gePixelEditorRows.doThumb) gePixelEditorRows.doThumb(gfx, hAction, hValue, vAction, vValue);
}

void PXdoSize(GFX* gfx, PixedState* px, int flag) {
    // As in the other entries, px goes to the row as it came, null included.
    if (gePixelEditorRows.doSize) gePixelEditorRows.doSize(gfx, px, flag);
}
