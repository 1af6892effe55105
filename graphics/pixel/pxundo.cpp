// The pixel editor's one-level undo: the last cell edit, image data change, colour-map change or
// mono/colour conversion. Every step swaps the saved copy with the current data.
#include <string.h>

#include <utility>

#include "commands/commands.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/ribbon.h"
#include "core/status.h"
#include "edit/edit.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pixel/pixel.h"
#include "pixel/pximage.h"
#include "pixel/pxtools.h"

namespace {

// Rounds up to an even number: 5 gives 6, and 6 stays 6. Colour rows hold one byte a pixel and are
// padded this way.
int evenUp(int n) {
    return (n + 1) & ~1;
}

// The factors are widened before multiplying, so the product is not formed in int. An empty or
// negative dimension gives 0, which callers must handle before asking for memory.
size_t planeSize(int rows, int rowBytes) {
    return rows > 0 && rowBytes > 0 ? static_cast<size_t>(rows) * static_cast<size_t>(rowBytes) : 0;
}

}  // namespace

// Exchanges plane pointers and copies no bytes, so a second undo brings the edit back. The mask
// takes part only in colour.
void undoBufferConversion(GFX* gfx, PixedState* px) {
    const int cur = px->curCells & 1;
    std::swap(px->pixCells[cur], px->cellUndoPixels);
    if (px->flags & PXF_COLOR) std::swap(px->maskCells[cur], px->cellUndoMask);
    PXScaleImage(gfx, px);
    outCells(gfx, px);
    px->flags |= PXF_MODIFIED;
    PXdrawWindow(gfx, 0);
}

// Height and row lengths are not exchanged, so the saved planes must have the same layout as the
// current ones.
void undoFileAction(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    std::swap(d->pixels, px->undoPixels);
    if (px->flags & PXF_COLOR) std::swap(d->mask, px->undoMask);
    PXScaleImage(gfx, px);
    locationBox(gfx, px);
    inCells(gfx, px);
    PXdrawWindow(gfx, 0);
    px->flags |= PXF_MODIFIED;
}

void undoCmapConversion(GFX* gfx, PixedState* px) {
    if (Cmap* m = pxImageCmap(gfx, px)) {
        // Count and entries have to move together, since the count bounds the array.
        std::swap(m->count, px->undoCmap.count);
        std::swap(m->entries, px->undoCmap.entries);
    }
    PXScaleImage(gfx, px);
    outCells(gfx, px);
    px->flags |= PXF_MODIFIED;
    PXdrawWindow(gfx, 0);
}

// The colour flag picks the direction and is flipped on the way, so the next undo of this kind
// converts back again.
void undoImageConversion(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (px->flags & PXF_COLOR) {
        // Back to mono: the mask bits are the mono bits.
        px->flags &= ~PXF_COLOR;
        px->fillStyle = px->keptFillStyle;
        d->rowbytes = d->maskrowbytes;
        d->maskrowbytes = 0;
        // Must follow the change of rowbytes: the size wanted is that of the mono plane.
        const size_t n = planeSize(d->height, d->rowbytes);
        // An empty plane still asks for one byte, never for zero.
        if (auto* p = static_cast<uint8_t*>(regloc(gfx, d->pixels, n ? n : 1))) {
            if (d->mask && n) memcpy(p, d->mask, n);
            d->pixels = p;
        }
        if (d->cmap > 0) deleteCMap(gfx, d->cmap);
        d->cmap = 0;
        d->depth = 1;
    } else {
        // Back to colour: the mono bits become the mask, the saved pixels and map come back.
        px->flags |= PXF_COLOR;
        px->keptFillStyle = px->fillStyle;
        px->fillStyle = 0;
        d->depth = 8;
        d->maskrowbytes = d->rowbytes;
        // The old mask buffer becomes d->pixels and is then resized for the colour plane; a width
        // of 5 needs 6 bytes a row.
        std::swap(d->pixels, d->mask);
        d->rowbytes = evenUp(d->width);
        const size_t n = planeSize(d->height, d->rowbytes);
        if (auto* p = static_cast<uint8_t*>(regloc(gfx, d->pixels, n ? n : 1))) {
            // Copied rather than swapped, so undoPixels keeps its contents for a later conversion.
            if (px->undoPixels && n) memcpy(p, px->undoPixels, n);
            d->pixels = p;
        }
        Cmap copy{0, nullptr};
        copyCmap(gfx, &px->undoCmap, &copy);
        d->cmap = addCmap(gfx, &copy);
    }
    gePokeDialogs(gfx, POKE_IMAGE_TYPE, nullptr);
    setPalette(gfx, 0);
    PXScaleImage(gfx, px);
    locationBox(gfx, px);
    inCells(gfx, px);
    PXdrawWindow(gfx, 0);
    textMsg(gfx, nullptr);
    loadColormapIntoRibbon(gfx);
    setPaletteTool(gfx, PX_PAINT_TOOL);
}

void pixedUndo(GFX* gfx) {
    PixedState* px = gfx->pixed;
    if (!px || !pxImage(px)) return;
    // A floating or dragged region is placed first, and the selection tool taken up again.
    const bool floating = px->toolState == PX_STATE_REGION_FLOATS || px->toolState == PX_STATE_REGION_DRAGGED;
    // The tool state is read before this call and the modified flag after it, so the flag includes
    // whatever ending the region does to it.
    terminateRegionMode(gfx, px, 1);
    const bool modified = px->flags & PXF_MODIFIED;
    // Image and type steps need the modified flag; cell and colour-map steps run without it. The
    // kind is left unchanged, which lets the next undo reverse this one.
    switch (px->undoKind) {
        case PX_UNDO_CELLS:
            undoBufferConversion(gfx, px);
            px->flags |= PXF_CELLS_DIRTY;
            break;
        case PX_UNDO_IMAGE:
            if (modified) undoFileAction(gfx, px);
            break;
        case PX_UNDO_CMAP:
            undoCmapConversion(gfx, px);
            gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
            clearPalette(gfx->shell);
            setPalette(gfx, 0);
            break;
        case PX_UNDO_TYPE:
            if (modified) undoImageConversion(gfx, px);
            break;
        default:
            break;
    }
    if (floating) {
        px->toolState = PX_STATE_REGION_SELECT;
        setPaletteTool(gfx, PX_SELECTION_TOOL);
    }
    if (px->undoKind == PX_UNDO_CMAP) loadColormapIntoRibbon(gfx);
}
