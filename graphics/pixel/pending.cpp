// Stand-ins for the calls the other subsystems make into the pixel editor (see pixel/pixel.h).
#include "pending.h"

#include "kv/tasks.h"
#include "pixel/pixel.h"

// TODO(pending): the bitmaps and maps of the pixel editor's state (pixel editor)
GE_PENDING void geAssignPixed(GFX*, PixedState* px, PID task) {
    if (px) KvReallocToAnotherTask(px, task);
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

// TODO(pending): the pixel editor's image map and colours; the document map until it lands
GE_PENDING void get_cmap_id(GFX*, int* map) {
    *map = 0;
}
GE_PENDING int pxGetColor(GFX*, PixedState*, int) {
    return -1;
}

// TODO(pending): the pixel editor's drawing, scrolling and gestures
GE_PENDING void PXdrawDamagedWindow(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void PXdoSize(GFX*, PixedState*, int) {}
GE_PENDING void PXdoThumb(GFX*, int, int, int, int) {}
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

// TODO(pending): opening an image thing in the pixel editor; nothing opens yet
GE_PENDING void subEditImage(GFX*, thing*) {}

// TODO(pending): keeping or dropping the pixel editor's edit; the mode ends, the image as it is
GE_PENDING void PXsaveEdit(GFX*, PixedState*) {}
GE_PENDING void PXshutDown(GFX* gfx, PixedState*, int) {
    PXpixedOff(gfx);
}
// TODO(pending): the pixel editor's own undo; it has none pending
GE_PENDING int pxundoCode(GFX*, PixedState*) {
    return 0;
}

// TODO(pending): the pixel editor's zoom in whole steps; nothing changes here
GE_PENDING void pxSetRez(GFX*, PixedState*, int) {}

// TODO(pending): the pixel editor's own undo and its zoom steps; nothing changes here
GE_PENDING void pixedUndo(GFX*) {}
GE_PENDING void pxLarger(GFX*) {}
GE_PENDING void pxSmaller(GFX*) {}
