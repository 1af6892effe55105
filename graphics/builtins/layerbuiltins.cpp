// The builtins of the current page's layers, addressed by name, and of the document's
// user-defined parts: listing, loading a parts library, creating, changing, sorting and
// deleting them. Names cross to macros as 8-bit text, each byte one 16-bit character.
#include <cstring>
#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/docopen.h"
#include "core/memory.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Returns null when there are no pages or the current index is out of range, so callers test it
// before use. The pointer leads into the context's own page array and is not to be freed.
page* currentPage(GFX* gfx) {
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    return &gfx->pages[gfx->curPage];
}

// The cast keeps bytes above 127 positive: where char is signed, 0xE9 would otherwise widen to
// 0xFFE9. Null text gives an empty name, and no terminator is added, so the length has to travel
// with the data.
std::vector<uint16_t> widen(const char* text) {
    std::vector<uint16_t> out;
    for (const char* c = text ? text : ""; *c; ++c) out.push_back(static_cast<unsigned char>(*c));
    return out;
}

// Keeps the low byte of each character, so 0x20AC would come out as 0xAC. Null characters or a
// length of 0 or less give an empty string.
std::string narrow(const uint16_t* chars, int length) {
    std::string out;
    for (int i = 0; chars && i < length; ++i) out += static_cast<char>(chars[i] & 0xff);
    return out;
}

// Macros pass these numbers, 1 to 10, so the order is part of their interface and a new operation
// belongs at the end.
enum LayerOp {
    LAYER_OP_MOVE_TO = 1,
    LAYER_OP_HIDE,
    LAYER_OP_SHOW,
    LAYER_OP_LOCK,
    LAYER_OP_UNLOCK,
    LAYER_OP_CURRENT,
    LAYER_OP_MARK,
    LAYER_OP_DELETE,
    LAYER_OP_PRINTABLE,
    LAYER_OP_NOT_PRINTABLE,
};

// Arms the pointer tool, runs the parts command, rebuilds the palette and redraws.
void refreshAfterParts(GFX* gfx, void (*command)(GFX*)) {
    markPart(gfx, nullptr, 1, 0);
    command(gfx);
    setPalette(gfx, 0);
    doPicture(gfx, 1);
}

}  // namespace

char* grSetLayer(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int op = grArgInt(arg, 0, 0);
    const std::vector<uint16_t> name = widen(grArgString(arg, 1, ""));
    page* pg = currentPage(gfx);
    if (!pg) return nullptr;
    int n = -1;
    // The lookup also creates a layer for a name the page does not have yet, so even an operation
    // outside the list can add one. n stays negative when no layer results.
    setLayerName(gfx, pg, &n, name.data(), static_cast<int>(name.size()), 1);
    if (n < 0 || layerIsTemplate(gfx, n)) return nullptr;
    // Recorded for each operation, known or not, but only after template layers have been turned
    // away. The context's own curLayer is assigned here only under LAYER_OP_CURRENT.
    pg->curLayer = n;
    switch (op) {
        case LAYER_OP_MOVE_TO:
            gChangeLayer(gfx, n);
            gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
            break;
        case LAYER_OP_HIDE:
            hideLayer(gfx, n);
            break;
        case LAYER_OP_SHOW:
            showLayer(gfx, n);
            break;
        case LAYER_OP_LOCK:
            lockLayer(gfx, n);
            break;
        case LAYER_OP_UNLOCK:
            unlockLayer(gfx, n);
            break;
        case LAYER_OP_CURRENT:
            gfx->curLayer = n;
            break;
        case LAYER_OP_MARK:
            markLayer(gfx, n);
            setPalette(gfx, 0);
            break;
        // The delete rebuilds the palette itself.
        case LAYER_OP_DELETE:
            deleteLayer(gfx, n);
            break;
        case LAYER_OP_PRINTABLE:
            printableLayer(gfx, n);
            break;
        case LAYER_OP_NOT_PRINTABLE:
            nonprintableLayer(gfx, n);
            break;
        default:
            break;
    }
    return nullptr;
}

char* grGetLayers(GFX* gfx, DataPtr, DataPtr* result) {
    page* pg = currentPage(gfx);
    GrResult r;
    // Without a page or a layer array the count is 0, and the context's current layer is reported
    // all the same.
    r.add(pg && pg->layers ? pg->nlayers : 0).add(gfx->curLayer);
    *result = r.take();
    return nullptr;
}

char* grGetLayerInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    const int n = grArgInt(arg, 0, 0);
    page* pg = currentPage(gfx);
    const bool inside = pg && pg->layers && n >= 0 && n < pg->nlayers;
    // One element more than the name: a name of 4 gets 5, and an index outside the layers still
    // gets a buffer of 1, since getLayerInfo is called either way.
    std::vector<uint16_t> name((inside && pg->layers[n].nameLength > 0 ? pg->layers[n].nameLength : 0) + 1);
    int length = 0, locked = 0, hidden = 0, count = 0, printable = 0;
    getLayerInfo(gfx, n, name.data(), static_cast<int>(name.size()), &length, &locked, &hidden, &count,
                 &printable);
    GrResult r;
    // A flag that is set reaches the macro as -1, not 1.
    r.addStr(narrow(name.data(), length).c_str())
        .addBool(locked)
        .addBool(hidden)
        .add(count)
        .addBool(printable);
    // Only a template layer has this sixth element, so macros can tell it by the size of the
    // array.
    if (layerIsTemplate(gfx, n)) r.add(-1);
    *result = r.take();
    return nullptr;
}

char* grGetNinParts(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeIntData(gfx->parts && gfx->nparts > 0 ? gfx->nparts : 0);
    return nullptr;
}

char* grGetPartName(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int i = grArgInt(arg, 0, -1);
    // A missing argument reads as -1 and ends here with an index out of range: no result and no
    // error.
    if (!gfx->parts || i < 0 || i >= gfx->nparts) return nullptr;
    const part& p = gfx->parts[i];
    const std::string name = narrow(p.name, p.nameLength);
    *result = KvMakeStrData(static_cast<long>(name.size()), name.c_str());
    return nullptr;
}

char* grLoadParts(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (int code = xLibrary(gfx, grArgString(arg, 0, nullptr))) return grCatalogueError(gfx, code);
    // Reached only after a successful load, so on a failure this method leaves the undo record and
    // the dialogs alone.
    setUndo(gfx, UNDO_NOTHING, 1);
    gePokeDialogs(gfx, POKE_PARTS, nullptr);
    return nullptr;
}

char* grCreatePart(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    // A code other than 0 is a message number, such as that for a name in use, and is returned as
    // its text. Checking the name is left to createUDO, so a missing one arrives there as empty
    // text.
    if (int code = createUDO(gfx, grArgString(arg, 0, ""), grArgFlag(arg, 1) ? 1 : 0))
        return grCatalogueError(gfx, code);
    return nullptr;
}

char* grChangePart(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (int code = modifyUDO(gfx, grArgString(arg, 0, ""), grArgFlag(arg, 1) ? 1 : 0))
        return grCatalogueError(gfx, code);
    return nullptr;
}

char* grSortParts(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    refreshAfterParts(gfx, sortUDO);
    return nullptr;
}

// Takes no index or name: the part that goes is the one chosen beforehand in the tool palette.
// With the pointer tool chosen no part is deleted, but the palette and the picture are still
// refreshed.
char* grDelPart(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    refreshAfterParts(gfx, deleteUDO);
    return nullptr;
}
