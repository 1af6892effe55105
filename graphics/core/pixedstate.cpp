// The pixel editor's mode switches (the mode bits of the context, the document's modified
// state, the tool locks and the resolution the editor works at), the hand-over and freeing of
// its state, and what the other floors read of the state.
#include "core/pixedstate.h"

#include <initializer_list>

#include "core/colormaps.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "kv/tasks.h"

int amPixelEditor(GFX* gfx) {
    return gfx->docKind == DOC_IMAGE ? 1 : 0;
}
void PXpixedOn(GFX* gfx) {
    // Both bits are set and cleared together; code that tests either one relies on the pair.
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
// The caller must keep the two zooms and hand them to PXrestoreResolution. A null pointer loses
// that zoom, and a second call before restoring would return the editor's own zoom instead of the
// document's.
void PXinitResolution(GFX* gfx, int* zx, int* zy) {
    if (zx) *zx = gfx->zoomX;
    if (zy) *zy = gfx->zoomY;
    gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
}
void PXrestoreResolution(GFX* gfx, int zx, int zy) {
    gfx->zoomX = zx;
    gfx->zoomY = zy;
}

namespace {

// Taking the pointer by reference clears the state's own field, so it keeps no address of a freed
// block.
void freeBlock(GFX* gfx, uint8_t*& p) {
    gfree(gfx, p);
    p = nullptr;
}

}  // namespace

void pxDropBackup(GFX* gfx, PixedState* px) {
    if (!px->backup) return;
    // This must come before the disposal, which would otherwise see the index of a map still in
    // use by the edited image.
    if (auto* b = tData<ImageData>(px->backup)) b->cmap = 0;
    disposeThing(gfx, px->backup, 1);
    px->backup = nullptr;
}

// The image thing is left alone because it belongs to the page. A new owned block in the state has
// to be added both here and in geAssignPixed.
void pxFreeOwned(GFX* gfx, PixedState* px) {
    freeBlock(gfx, px->cellUndoPixels);
    freeBlock(gfx, px->cellUndoMask);
    freeCmap(gfx, &px->undoCmap);
    freeBlock(gfx, px->undoPixels);
    freeBlock(gfx, px->undoMask);
    for (int i = 0; i < 2; ++i) {
        freeBlock(gfx, px->maskCells[i]);
        freeBlock(gfx, px->pixCells[i]);
    }
    freeBlock(gfx, px->brush);
    freeBlock(gfx, px->floatPixels);
    freeBlock(gfx, px->floatMask);
    gfree(gfx, px->outline.pts);
    px->outline.pts = nullptr;
    pxDropBackup(gfx, px);
    freeCmap(gfx, &px->backupCmap);
}

void geAssignPixed(GFX* gfx, PixedState* px, PID task) {
    if (!px) return;
    const auto give = [task](void* p) {
        if (p) KvReallocToAnotherTask(p, task);
    };
    give(px->brush);
    for (int i = 0; i < 2; ++i) {
        give(px->pixCells[i]);
        give(px->maskCells[i]);
    }
    give(px->cellUndoPixels);
    give(px->cellUndoMask);
    give(px->undoPixels);
    give(px->undoMask);
    for (Cmap* m : {&px->undoCmap, &px->backupCmap}) {
        give(m->entries);
        // Colour names are separate blocks, so each is handed over besides the entry array; a map
        // without entries is skipped.
        for (int i = 0; m->entries && i < m->count; ++i) give(m->entries[i].name);
    }
    if (px->backup) geAssignThing(gfx, px->backup, task);
    give(px->outline.pts);
    give(px->floatPixels);
    give(px->floatMask);
    give(px);
}

void pxFreeState(GFX* gfx) {
    PixedState* px = gfx->pixed;
    // Without a state the mode bits stay as they are. Otherwise the blocks go first, since their
    // pointers live in the record.
    if (!px) return;
    pxFreeOwned(gfx, px);
    gfree(gfx, px);
    gfx->pixed = nullptr;
    PXpixedOff(gfx);
}

int pxGetRez(GFX*, PixedState* px) {
    // Percent to tenths: 250 gives 2500. PX_PERCENT_MAX keeps the product within an int.
    return px ? px->resolution * 10 : GE_ZOOM_ONE;
}

int pxGetColinfo(GFX*, PixedState* px) {
    return px && (px->flags & PXF_COLOR) ? 1 : 0;
}

int pxGetColor(GFX*, PixedState* px, int which) {
    if (!px) return -1;
    // Any value other than 1 selects the foreground.
    return which == 1 ? px->bgColor : px->fgColor;
}

void get_cmap_id(GFX* gfx, int* map) {
    if (!map) return;
    // With the mode off, or without a state or image data, the result is map 0.
    const ImageData* d = (gfx->modeFlags & MF_PIXEL_EDIT) ? pxImage(gfx->pixed) : nullptr;
    *map = d ? d->cmap : 0;
}

int pxundoCode(GFX*, PixedState* px) {
    return px ? px->undoKind : 0;
}

int isPxConstrainable(GFX* gfx) {
    return gfx->pixed && gfx->pixed->toolState == PX_STATE_LINE ? 1 : 0;
}
