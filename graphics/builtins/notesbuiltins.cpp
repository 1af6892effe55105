// The last builtins of presentations and the thin client: palette positions as colours,
// suppressing undo, the placeholders of the speaker-notes page, finding an empty slide, the
// zoom factor and the image the thin client fetches.
#include <cstdint>
#include <cstring>

#include "builtins/handlers.h"
#include "core/args.h"
#include "core/memory.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool notesEditor(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_NOTES;
}

char* notInNotesEditor(GFX* gfx) {
    return grTextError(gfx, "Not in Notes Editor Mode.");
}

}  // namespace

char* grPaletteToColor(GFX* gfx, DataPtr arg, DataPtr* result) {
    int color = 0, count = 0, isMap = 0;
    index_from_scheme(gfx, grArgInt(arg, 0, 0), &color, &count, &isMap);
    GrResult out;
    out.add(color).add(count).addBool(isMap != 0);
    *result = out.take();
    return nullptr;
}

char* grSuppressUndo(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (grArgFlag(arg, 0, false))
        gfx->optionFlags |= OF_NO_UNDO;
    else
        gfx->optionFlags &= ~OF_NO_UNDO;
    return nullptr;
}

char* grGetNotesInfo(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    if (!notesEditor(gfx)) return notInNotesEditor(gfx);
    int slideImage = 0, notes = 0;
    gCheckNotesPlaceholders(gfx, &slideImage, &notes);
    GrResult out;
    out.addBool(slideImage != 0).addBool(notes != 0);
    *result = out.take();
    return nullptr;
}

char* grSetNotesInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (!notesEditor(gfx)) return notInNotesEditor(gfx);
    gSetNotesPlaceholders(gfx, grArgFlag(arg, 0) ? 1 : 0, grArgFlag(arg, 1) ? 1 : 0,
                          grArgFlag(arg, 2) ? 1 : 0);
    drawScreen(gfx);
    return nullptr;
}

char* grGetEmptyPageIndex(GFX* gfx, DataPtr, DataPtr* result) {
    int index = -1;
    for (int j = 0; gfx->pages && j < gfx->pageCount && index < 0; ++j)
        if (is_empty_page(gfx, &gfx->pages[j])) index = j;
    if (index < 0) index = gAppendPage(gfx);
    *result = KvMakeIntData(index + 1);
    return nullptr;
}

char* grGetZoom(GFX* gfx, DataPtr, DataPtr* result) {
    // Tenths of a percent to a percentage, in integers as the zoom steps are.
    *result = KvMakeFloatData(static_cast<double>(gfx->zoomX / 10));
    return nullptr;
}

char* grSetImageData(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int w = grArgInt(arg, 0, 0), h = grArgInt(arg, 1, 0);
    uint8_t* pixels = nullptr;
    if (w >= 1 && h >= 1) {
        long length = 0;
        const void* bytes = KvBinaryFromDataPtr(grArg(arg, 2), &length);
        // The size in 64 bits: width x height x 4 past 32 bits must not pass the check.
        const int64_t want = static_cast<int64_t>(w) * h * 4;
        if (bytes && length > 0 && static_cast<int64_t>(length) == want) {
            pixels = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(length)));
            if (pixels) std::memcpy(pixels, bytes, static_cast<size_t>(length));
        }
    }
    gfree(gfx, gfx->javaImage);
    gfx->javaImage = pixels;
    gfx->javaImageW = pixels ? w : 0;
    gfx->javaImageH = pixels ? h : 0;
    return nullptr;
}
