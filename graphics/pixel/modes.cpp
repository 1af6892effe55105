// The pixel editor's mode switches: the mode bits of the context, the document's modified
// state, the tool locks and the resolution the editor works at.
#include "pixel/pixel.h"

int amPixelEditor(GFX* gfx) {
    return gfx->docKind == DOC_IMAGE ? 1 : 0;
}
void PXpixedOn(GFX* gfx) {
    gfx->modeFlags |= MF_PIXEL_EDIT | MF_SHAPE_EDIT;
}
void PXpixedOff(GFX* gfx) {
    gfx->modeFlags &= ~(MF_PIXEL_EDIT | MF_SHAPE_EDIT);
}
void PXpixedDocChanged(GFX* gfx) {
    gfx->docInfo.flags |= DI_MODIFIED;
}
int PXlockToolMode(GFX* gfx) {
    return gfx->optionFlags & OF_LOCK_PIXEL_TOOL ? 1 : 0;
}
int PXisToolLocked(GFX* gfx) {
    return gfx->optionFlags & OF_TOOL_STAYS ? 1 : 0;
}
void PXinitResolution(GFX* gfx, int* zx, int* zy) {
    if (zx) *zx = gfx->zoomX;
    if (zy) *zy = gfx->zoomY;
    gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
}
void PXrestoreResolution(GFX* gfx, int zx, int zy) {
    gfx->zoomX = zx;
    gfx->zoomY = zy;
}
