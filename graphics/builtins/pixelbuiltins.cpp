// The pixel editor's builtins: colours, fills, floods, colour erase and shift, softening,
// inversion, edges, tools and brushes, tool and flood styles, spray density, restart and two
// queries. Outside the pixel editor they do nothing and give no result, as a palette button
// pressed there would; only the colour-pixel toggle works everywhere.
#include <cctype>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "msgids.h"
#include "pixel/pixel.h"

namespace {

// The editor's state while the pixel editor is on, else null.
PixedState* editing(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) ? gfx->pixed : nullptr;
}

// A text of letters and digits names a built-in brush; anything else is a brush bitmap file.
bool namesBrushFile(const char* text) {
    for (const char* p = text; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p))) return true;
    return false;
}

}  // namespace

char* grSetPixColor(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pxSetColor(gfx, px, grArgFlag(arg, 1), grArgInt(arg, 0, -1));
    return nullptr;
}

char* grToggleColorPix(GFX* gfx, DataPtr, DataPtr*) {
    if (KvAmIColor() == 1)
        gfx->optionFlags ^= OF_COLOR_PIXELS;
    else
        gfx->optionFlags &= ~OF_COLOR_PIXELS;
    return nullptr;
}

char* grPxFlood(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pxFlood(gfx, px, grArgInt(arg, 1, -1), grArgFlag(arg, 0));
    return nullptr;
}

char* grPxColorErase(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx))
        pxColorErase(gfx, px, grArgInt(arg, 0, -1), grArgInt(arg, 1, -1), grArgFlag(arg, 2));
    return nullptr;
}

char* grPxFill(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pixedFill(gfx, px, grArgInt(arg, 1, -1), grArgFlag(arg, 0));
    return nullptr;
}

char* grPxRestart(GFX* gfx, DataPtr, DataPtr*) {
    if (PixedState* px = editing(gfx)) {
        pxRestart(gfx, px);
        gePokeDialogs(gfx, POKE_PIXED_RESTARTED, nullptr);
    }
    return nullptr;
}

char* grPxSoften(GFX* gfx, DataPtr, DataPtr*) {
    if (PixedState* px = editing(gfx)) softenImage(gfx, px);
    return nullptr;
}

char* grPxColorShift(GFX* gfx, DataPtr arg, DataPtr*) {
    // A missing amount shifts that component by nothing.
    if (PixedState* px = editing(gfx))
        colorShift(gfx, px, grArgInt(arg, 0, 0), grArgInt(arg, 1, 0), grArgInt(arg, 2, 0));
    return nullptr;
}

char* grPxSetTool(GFX* gfx, DataPtr arg, DataPtr*) {
    PixedState* px = editing(gfx);
    const char* text = grArgString(arg, 0, nullptr);
    if (!px || !text) return nullptr;  // no text, nothing to choose
    if (namesBrushFile(text))
        get_px_brush_data(gfx, px, text);
    else
        pxInitbrush_data(gfx, px, text);
    return nullptr;
}

char* grPxSetToolStyle(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pxSetToolStyle(gfx, px, grArgFlag(arg, 0));
    return nullptr;
}

char* grPxInvertImage(GFX* gfx, DataPtr, DataPtr*) {
    if (editing(gfx)) invertImage(gfx);
    return nullptr;
}

char* grPxFloodStyle(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pxSetFoodStyle(gfx, px, grArgFlag(arg, 0));
    return nullptr;
}

char* grPxgetpxinfo(GFX* gfx, DataPtr, DataPtr* result) {
    PixedState* px = editing(gfx);
    if (!px) return nullptr;
    GrResult out;
    out.add(pxGetColor(gfx, px, 0)).add(pxGetColor(gfx, px, 1)).add(pxGetStyleInfo(gfx, px));
    *result = out.take();
    return nullptr;
}

char* grPxSetcolorfromimage(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pxSetColorFromImage(gfx, px, grArgFlag(arg, 0));
    return nullptr;
}

char* grPxFindedges(GFX* gfx, DataPtr, DataPtr*) {
    if (editing(gfx)) PXfindEdge(gfx);
    return nullptr;
}

char* grPxpenDensity(GFX* gfx, DataPtr arg, DataPtr*) {
    if (PixedState* px = editing(gfx)) pxSetSprayDensity(gfx, px, grArgInt(arg, 0, -1));
    return nullptr;
}

char* grPxmodified(GFX* gfx, DataPtr, DataPtr* result) {
    PixedState* px = editing(gfx);
    if (!px) return nullptr;
    GrResult out;
    out.add(pxGetModified(gfx, px));
    *result = out.take();
    return nullptr;
}
