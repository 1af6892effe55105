// The pixel editor's services to the graphics builtins: colours, fill, flood and colour erase,
// tool styles, spray density, the colour pick, colours by name and the refreshes after a colour
// map edit. Each does nothing without the editor's state.
#include "core/colormaps.h"
#include "core/status.h"
#include "edit/edit.h"
#include "pixel/pixed.h"
#include "pixel/cells.h"
#include "pixel/pixel.h"
#include "pixel/pxdraw.h"
#include "pixel/pximage.h"
#include "pixel/pxtools.h"

namespace {

// The status line's prompt to click the colour to pick in the image.
constexpr int kMsgPickColor = 23609;
// Presence bits of the fill colours in the palette attributes.
constexpr uint32_t kPaletteFillFg = 4, kPaletteFillBg = 8;

void setFlood8(PixedState* px, int eightWay) {
    px->flags = (eightWay & 1) ? px->flags | PXF_FLOOD8 : px->flags & ~PXF_FLOOD8;
}

}  // namespace

void pxSetColor(GFX* gfx, PixedState* px, int which, int color) {
    if (!px) return;
    if (which) {
        px->bgColor = color;
        return;
    }
    setPixedColor(gfx, px, color);
    if (px->penKind == PX_PEN_COLOR_ERASE) px->sourceColor = color;
}

void pixedFill(GFX* gfx, PixedState* px, int color, int eightWay) {
    if (!px) return;
    setFlood8(px, eightWay);
    setPixedColor(gfx, px, color);
}

void pxFlood(GFX* gfx, PixedState* px, int color, int eightWay) {
    if (!px) return;
    setFlood8(px, eightWay);
    if (color != -1) setPixedColor(gfx, px, color);
}

void pxColorErase(GFX* gfx, PixedState* px, int from, int to, int wholeImage) {
    if (!px || !isColor(px)) return;
    if (from < 0) from = px->fgColor;
    if (to < 0) to = px->bgColor;
    if (wholeImage) {
        // The colours come from a macro: an index the map lacks would be written into the pixels.
        const Cmap* map = pxImageCmap(gfx, px);
        const int count = map ? map->count : 0;
        if (from < 0 || to < 0 || from >= count || to >= count) return;
        changeColorAtoB(gfx, px, from, to);
        return;
    }
    px->sourceColor = from;
    setPixedColor(gfx, px, to);
}

void pxSetToolStyle(GFX*, PixedState* px, int value) {
    if (!px || isColor(px)) return;
    px->fillStyle = value;
    if (px->toolState == PX_STATE_FREEHAND &&
        (px->penKind == PX_PEN_PAINT || px->penKind == PX_PEN_FILL_STYLE))
        px->penKind = value ? PX_PEN_FILL_STYLE : PX_PEN_PAINT;
}

int pxSetFoodStyle(GFX*, PixedState* px, int value) {
    if (!px) return 0;
    setFlood8(px, value);
    return value & 1;
}

int pxGetStyleInfo(GFX*, PixedState* px) {
    return px && (px->flags & PXF_FLOOD8) ? 1 : 0;
}

void pxSetColorFromImage(GFX* gfx, PixedState* px, int which) {
    if (!px) return;
    statMsg(gfx, kMsgPickColor, 0);
    px->flags = (px->flags & ~PXF_COLOR_PICK) | (which ? 2u << 1 : 1u << 1);
    px->savedToolState = px->toolState;
    px->toolState = 0;
}

void pxSetSprayDensity(GFX*, PixedState* px, int level) {
    static const uint8_t kDensity[4] = {0, 0x94, 0x84, 0x80};
    if (!px || level < 0 || level > 3) return;
    px->sprayDensity = kDensity[level];
}

void pxSetColorAttr(GFX* gfx, PixedState* px, int which, const char* name) {
    const ImageData* d = pxImage(px);
    if (!d || !name) return;
    // A name the map lacks changes nothing: -1 would later be taken as an index.
    const int index = getColormapEntryByName(gfx, d->cmap, name);
    if (index < 0) return;
    if (which == 1) {
        px->paletteAttr.fillBg = index;
        px->paletteAttr.mask0 |= kPaletteFillBg;
        setPixedBgcolor(gfx, px, index);
    } else if (which == 0) {
        px->paletteAttr.fillFg = index;
        px->paletteAttr.mask0 |= kPaletteFillFg;
        setPixedColor(gfx, px, index);
    }
    PXScaleImage(gfx, px);
    setPalette(gfx, 0);
}

void pxModifyColor(GFX* gfx, int index) {
    PixedState* px = gfx ? gfx->pixed : nullptr;
    if (!px) return;
    if (index == px->paletteAttr.fillFg || index == px->paletteAttr.fillBg) {
        setPixedColor(gfx, px, index);
        PXScaleImage(gfx, px);
    }
    PXdrawWindow(gfx, 0);
}

void pxUpdate(GFX* gfx, PixedState* px) {
    if (!px) return;
    px->flags |= PXF_MODIFIED;
    PXScaleImage(gfx, px);
    PXdrawWindow(gfx, 0);
}
