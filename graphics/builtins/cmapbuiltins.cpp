// The colour map builtins: counting and describing entries, colour values from CMYK, adding,
// editing and deleting entries, taking over another file's map, the ribbon's mode, and
// replacing the whole map with every reference brought in line.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/colorcheck.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/ribbon.h"
#include "core/scratchdoc.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// Longest colour name kept from a macro; longer names are cut here, so that no name of the
// map outgrows the fixed buffers the palette and the dialogs read names into.
constexpr size_t kMaxColorName = 1024;
// Most colours a map may hold: the document reader refuses a longer map, so a longer one
// could be saved but never read back.
constexpr long kMaxColors = 65536;

int currentMap(GFX* gfx) {
    int map = 0;
    get_cmap_id(gfx, &map);
    return map;
}

bool pixelEditing(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
}

// A copy of a macro's colour name in the context's memory, cut at kMaxColorName bytes.
char* boundedName(GFX* gfx, const char* name) {
    size_t n = std::min(std::strlen(name), kMaxColorName);
    auto* s = static_cast<char*>(gloc(gfx, n + 1));
    if (!s) return nullptr;
    std::memcpy(s, name, n);
    s[n] = 0;
    return s;
}

void refreshPalette(GFX* gfx) {
    if (!gfx->shell) return;
    clearPalette(gfx->shell);
    setPalette(gfx, 0);
}

void recordMap(GFX* gfx, int map) {
    setUndo(gfx, UNDO_CMAP_MODIFY, 1);
    copyCmapToUndoList(gfx, map, geCmapAt(gfx, map));
}

bool usesColor(const thing* t, int index) {
    const Attr& a = t->attr;
    return a.fillFg == index || a.fillBg == index || a.lineFillFg == index || a.lineFillBg == index ||
           a.shadowColor == index;
}

// One entry of a macro's colour list: [cyan, magenta, yellow, black, transparent, value, name].
void entryFrom(GFX* gfx, DataPtr color, CmapEntry* e) {
    std::memset(e, 0, sizeof *e);
    if (!KvIsArray(color) || KvArraySize(color) < 7) {
        e->name = geDupStr(gfx, XLT("Default White"));
        return;
    }
    e->cyan = static_cast<uint8_t>(grArgInt(color, 0, 0));
    e->magenta = static_cast<uint8_t>(grArgInt(color, 1, 0));
    e->yellow = static_cast<uint8_t>(grArgInt(color, 2, 0));
    e->black = static_cast<uint8_t>(grArgInt(color, 3, 0));
    e->transparent = grArgFlag(color, 4) ? 1 : 0;
    e->value = static_cast<uint32_t>(grArgInt(color, 5, 0)) & 0x7FFFFFFFu;
    const char* name = grArgString(color, 6, nullptr);
    e->name = boundedName(gfx, name ? name : XLT("Unknown Color"));
}

// The catalogue text of a failed read; a code the catalogue has no text for (a converter's or
// an errno's) still fails with a text.
char* readError(GFX* gfx, int code) {
    char* text = grCatalogueError(gfx, code);
    if (text && *text) return text;
    gfree(gfx, text);
    return grTextError(gfx, "The file cannot be read.");
}

}  // namespace

char* grGetColorIndex(GFX*, DataPtr arg, DataPtr* result) {
    const long c = grArgInt(arg, 0, 0), m = grArgInt(arg, 1, 0), y = grArgInt(arg, 2, 0);
    const long k = grArgInt(arg, 3, 0);
    long s = grArgInt(arg, 4, 255);
    // The channels are divided by the scale; none of zero or less exists, so it counts as 255.
    if (s <= 0) s = 255;
    auto channel = [&](long ink) {
        const long t = std::min(s, ink + k);
        return static_cast<uint32_t>((s - t) * 255 / s) & 0xFFu;
    };
    const uint32_t value = 0x80000000u | channel(c) | channel(m) << 8 | channel(y) << 16;
    *result = GrResult().add(static_cast<long>(value)).take();
    return nullptr;
}

char* grGetNinCmap(GFX* gfx, DataPtr, DataPtr* result) {
    const Cmap* m = geCmapAt(gfx, currentMap(gfx));
    *result = GrResult().add(m ? m->count : 0).take();
    return nullptr;
}

char* grGetColorInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    const CmapEntry* e = geCmapEntryAt(gfx, currentMap(gfx), grArgInt(arg, 0, -1));
    if (!e) return nullptr;
    GrResult r;
    r.add(e->cyan).add(e->magenta).add(e->yellow).add(e->black);
    r.add(e->transparent ? 1 : 0).add(static_cast<long>(e->value)).addStr(e->name);
    *result = r.take();
    return nullptr;
}

char* grDeleteColor(GFX* gfx, DataPtr arg, DataPtr*) {
    const int index = grArgInt(arg, 0, -1);
    Cmap* m = geCmapAt(gfx, 0);
    // The last colour stays: without one every reference would be clamped to -1.
    if (pixelEditing(gfx) || !m || index < 0 || index >= m->count || m->count < 2) return nullptr;
    recordMap(gfx, 0);
    gfree(gfx, m->entries[index].name);
    std::memmove(&m->entries[index], &m->entries[index + 1], sizeof(CmapEntry) * (m->count - index - 1));
    --m->count;
    m->entries = static_cast<CmapEntry*>(regloc(gfx, m->entries, sizeof(CmapEntry) * m->count));
    geValidateColors(gfx);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    loadColormapIntoRibbon(gfx);
    refreshPalette(gfx);
    return nullptr;
}

char* grEditColor(GFX* gfx, DataPtr arg, DataPtr*) {
    const int index = grArgInt(arg, 0, -1);
    const int map = currentMap(gfx);
    CmapEntry* e = geCmapEntryAt(gfx, map, index);
    if (!e) return nullptr;
    recordMap(gfx, map);
    e = geCmapEntryAt(gfx, map, index);
    // Without a name the entry keeps its own.
    if (const char* name = grArgString(arg, 8, nullptr)) {
        if (char* copy = boundedName(gfx, name)) {
            gfree(gfx, e->name);
            e->name = copy;
        }
    }
    e->transparent = grArgFlag(arg, 6) ? 1 : 0;
    e->value = 0;
    e->cyan = static_cast<uint8_t>(grArgInt(arg, 1, 0));
    e->magenta = static_cast<uint8_t>(grArgInt(arg, 2, 0));
    e->yellow = static_cast<uint8_t>(grArgInt(arg, 3, 0));
    e->black = static_cast<uint8_t>(grArgInt(arg, 4, 0));
    loadColormapIntoRibbon(gfx);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    if (pixelEditing(gfx)) {
        pxModifyColor(gfx, index);
    } else {
        gfx->modeFlags |= MF_DEFER_REDRAW;
        auto* d = gfx->rootGroup ? tData<GroupData>(gfx->rootGroup) : nullptr;
        for (int i = 0; d && d->items && i < d->nitems; ++i) {
            thing* t = d->items[i];
            if (!t || !usesColor(t, index)) continue;
            hidePart(gfx, t, 0);
            drawPart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
        }
        doPicture(gfx, 0);
    }
    refreshPalette(gfx);
    return nullptr;
}

char* grNewColor(GFX* gfx, DataPtr arg, DataPtr*) {
    if (pixelEditing(gfx) || !geCmapAt(gfx, 0)) return nullptr;
    recordMap(gfx, 0);
    const char* name = grArgString(arg, 7, "");
    char* bounded = boundedName(gfx, name);
    loadCmapEntry(gfx, 0, bounded ? bounded : "", grArgFlag(arg, 5) ? 1 : 0, 0, grArgInt(arg, 0, 0) & 0xFF,
                  grArgInt(arg, 1, 0) & 0xFF, grArgInt(arg, 2, 0) & 0xFF, grArgInt(arg, 3, 0) & 0xFF);
    gfree(gfx, bounded);
    loadColormapIntoRibbon(gfx);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    return nullptr;
}

char* grSetRibbonInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    updateRibbon(gfx, currentMap(gfx), grArgInt(arg, 0, -1));
    gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grLoadColormapFile(GFX* gfx, DataPtr arg, DataPtr*) {
    if (gfx->docKind == DOC_IMAGE) return nullptr;
    const char* path = grArgString(arg, 0, nullptr);
    if (!path) return grCatalogueError(gfx, GE_MSG_NOT_GRAPHICS);
    const size_t len = std::strlen(path);
    if (len >= sizeof(DocInfo::path)) return readError(gfx, GE_MSG_FILE_ERRNO + ENAMETOOLONG);
    // The file is read into a scratch document of the same task, read-only, so that its map's
    // entries are already the task's when map 0 takes them over.
    ScratchDoc scratch(gfx->pid);
    if (!scratch) return nullptr;
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    std::memcpy(doc.path, path, len + 1);
    const int rc = geOpenScratchReadOnly(scratch.get(), doc);
    char* error = nullptr;
    Cmap* own = geCmapAt(gfx, 0);
    Cmap* read = geCmapAt(scratch.get(), 0);
    if (rc != 0) {
        error = readError(gfx, rc);
    } else if (!read || read->count < 1) {
        // A map without colours would leave every reference at -1.
        error = grTextError(gfx, "The file holds no colors.");
    } else if (own) {
        recordMap(gfx, 0);
        freeCmap(gfx, own);
        *own = *read;
        *read = Cmap{0, nullptr};
        geValidateColors(gfx);
        loadColormapIntoRibbon(gfx);
        gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    }
    return error;
}

char* grSetColorMap(GFX* gfx, DataPtr arg, DataPtr*) {
    const int mapIndex = currentMap(gfx);
    Cmap* map = geCmapAt(gfx, mapIndex);
    if (!map) return nullptr;
    DataPtr colors = grArg(arg, 0);
    DataPtr remap = grArg(arg, 1);
    const long n = KvIsArray(colors) ? KvArraySize(colors) : 0;
    const long m = remap ? (KvIsArray(remap) ? KvArraySize(remap) : -1) : 0;
    if (remap && m != map->count) return grTextError(gfx, "Remap table does not match colormap.");
    // Without colours every reference would be clamped to -1.
    if (n < 1) return grTextError(gfx, "The colormap needs at least one color.");
    if (n > kMaxColors) return grTextError(gfx, "The colormap holds at most 65536 colors.");
    auto* entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * n));
    if (!entries) return nullptr;
    for (long i = 0; i < n; ++i) entryFrom(gfx, KvArrayElement(colors, i), &entries[i]);
    freeCmap(gfx, map);
    map->entries = entries;
    map->count = static_cast<int32_t>(n);
    if (pixelEditing(gfx)) {
        pxupdate_for_cmap_edit(gfx, gfx->pixed);
    } else if (!remap) {
        geValidateColors(gfx);
    } else {
        auto* table = static_cast<int*>(gloc(gfx, sizeof(int) * (m > 0 ? m : 1)));
        if (table) {
            const int last = static_cast<int>(geDocColorCount(gfx)) - 1;
            for (long i = 0; i < m; ++i) table[i] = std::clamp(grArgInt(remap, i, 0), 0, std::max(last, 0));
            compress_color_index(gfx, table, static_cast<int>(m));
            gfree(gfx, table);
        }
    }
    loadColormapIntoRibbon(gfx);
    refreshPalette(gfx);
    gr_set_doc_modify_flag(gfx);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    return nullptr;
}
