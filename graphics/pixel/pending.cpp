// Stand-ins for the calls the other subsystems make into the pixel editor (see pixel/pixel.h).
#include "pending.h"

#include "pixel/pixed.h"
#include "pixel/pixel.h"

// TODO(pending): the pixel editor's image rescaling and tool selection
GE_PENDING void rezImages(GFX*) {}
GE_PENDING void PXselectTool(GFX*, int) {}

// TODO(pending): the pixel editor's drawing, scrolling and gestures
GE_PENDING void PXdrawDamagedWindow(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void PXdrawWindow(GFX*, int) {}
GE_PENDING void PXmouseAct(GFX*, PixedState*, int, int, int) {}
GE_PENDING void pxSquarify(GFX*, int x, int y, int, GPoint* out, int) {
    if (out) *out = GPoint{x, y};
}
GE_PENDING int isPxConstrainable(GFX*) {
    return 0;
}

// TODO(pending): the pixel editor's image test
GE_PENDING int isaColorImage(GFX*, thing* t) {
    auto* d = tData<ImageData>(t);
    return d && d->depth > 1 ? 1 : 0;
}

// TODO(pending): the pixel editor's palette words; the attribute words show no choice
GE_PENDING void pxPaletAttr(GFX* gfx, PixedState*) {
    PaletteAttr& p = gfx->paletteAttr;
    for (int32_t& w : p.settings) w = -1;
    for (int32_t& w : p.colors) w = -1;
}

// TODO(pending): the pixel editor's screen capture; no image is made
GE_PENDING void captureImage(GFX*) {}

// TODO(pending): the pixel editor's own undo; it has none pending
GE_PENDING int pxundoCode(GFX*, PixedState*) {
    return 0;
}

// TODO(pending): the pixel editor's own undo; nothing changes here
GE_PENDING void pixedUndo(GFX*) {}

// TODO(pending): the pixel editor's image pane, location box and cells; nothing is drawn
GE_PENDING void drawPixedImage(GFX*, PixedState*) {}
GE_PENDING void locationBox(GFX*, PixedState*) {}
GE_PENDING void drawCells(GFX*, PixedState*) {}
GE_PENDING void updateCells(GFX*, PixedState*, int, int, int, int, int) {}

// TODO(pending): the pixel editor's floating regions; none floats
GE_PENDING void terminateRegionMode(GFX*, PixedState*, int) {}

// TODO(pending): the pixel editor's crop; the image keeps its size
GE_PENDING void doCrop(GFX*, PixedState*) {}

// TODO(pending): the pixel editor's redraw after its colour map was edited
GE_PENDING void pxModifyColor(GFX*, int) {}
GE_PENDING void pxupdate_for_cmap_edit(GFX*, PixedState*) {}
