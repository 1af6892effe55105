// The attribute builtins: the selection's attributes read and written as a whole, single fill
// properties (patterns, user bitmap fills, gradients, percentages), the dropper, and the list of
// user bitmap fills. In the pixel editor they act on its foreground and background colours.
#include <cstring>
#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/attrarrays.h"
#include "core/bitmapfill.h"
#include "core/curattr.h"
#include "core/fills.h"
#include "core/memory.h"
#include "core/setattr.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "msgids.h"
#include "pixel/pixel.h"

namespace {

bool pixelEditing(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
}

// The tail every attribute change shares: the set applied, the palette and the dialogs told.
void apply(GFX* gfx, Attr* set) {
    SetAttrsForOrn(gfx, set);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

// A fill (or, for the outline, a line fill) of a style and an index.
void applyFill(GFX* gfx, bool line, int style, int index) {
    Attr set{};
    if (line) {
        set.mask0 = A0_LINE_FILL_INDEX | A0_LINE_FILL_STYLE;
        set.lineFillIndex = index;
        set.lineFillStyle = style;
    } else {
        set.mask0 = A0_FILL_INDEX | A0_FILL_STYLE;
        set.fillIndex = index;
        set.fillStyle = style;
    }
    apply(gfx, &set);
}

// The array with every null value, a group's or an element's, left out: a null group or
// element leaves its words absent, as a missing one does.
DataPtr withoutNulls(DataPtr array) {
    DataPtr out = KvMakeArray(0);
    for (long g = 0; g < KvArraySize(array); ++g) {
        DataPtr v = KvArrayElement(array, g);
        if (!v || KvIsNull(v)) continue;
        if (!KvIsArray(v)) {
            out = KvAddDataToArray(out, g, KvCopyData(v));
            continue;
        }
        DataPtr group = KvMakeArray(0);
        for (long i = 0; i < KvArraySize(v); ++i) {
            DataPtr e = KvArrayElement(v, i);
            if (e && !KvIsNull(e)) group = KvAddDataToArray(group, i, KvCopyData(e));
        }
        out = KvAddArrayToArray(out, g, group);
    }
    return out;
}

char* copyError(GFX* gfx, const char* text) {
    const size_t n = std::strlen(text) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::memcpy(s, text, n);
    return s;
}

}  // namespace

char* grGetAtts(GFX* gfx, DataPtr, DataPtr* result) {
    Attr set{};
    if (pixelEditing(gfx)) {
        set.mask0 = A0_FILL_FG | A0_FILL_BG;
        set.fillFg = pxGetColor(gfx, gfx->pixed, 0);
        set.fillBg = pxGetColor(gfx, gfx->pixed, 1);
    } else {
        GetAttrsForOrn(gfx, &set);
    }
    createORNAttribute(gfx, &set, result);
    return nullptr;
}

char* grSetAtts(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!arg || !KvIsArray(arg)) return grCatalogueError(gfx, GE_MSG_NOT_AN_ARRAY);
    DataPtr array = withoutNulls(arg);
    // The array comes from a macro: an element the reader would refuse is the macro's error,
    // raised before anything changes.
    char refused[1025];
    if (grCheckAttributeArray(gfx, array, refused, sizeof refused)) {
        KvFreeData(array);
        return copyError(gfx, refused);
    }
    Attr set{};
    extractAttributeFromORNArray(gfx, &set, array);
    KvFreeData(array);
    if (pixelEditing(gfx)) {
        modifyColor(gfx, gfx->pixed, (set.mask0 & A0_FILL_FG) != 0, set.fillFg, (set.mask0 & A0_FILL_BG) != 0,
                    set.fillBg);
    } else {
        SetAttrsForOrn(gfx, &set);
    }
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    return nullptr;
}

char* grSetColor(GFX* gfx, DataPtr arg, DataPtr*) {
    const int which = grArgInt(arg, 0, -1);
    const char* name = grArgString(arg, 1, nullptr);
    if (pixelEditing(gfx) && name) pxSetColorAttr(gfx, gfx->pixed, which, name);
    gr_set_doc_modify_flag(gfx);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    return nullptr;
}

char* grSetIndexedFill(GFX* gfx, DataPtr arg, DataPtr*) {
    // Without a pattern number there is no fill to set.
    if (!grArg(arg, 1)) return nullptr;
    applyFill(gfx, grArgFlag(arg, 0), 0, grArgInt(arg, 1, 0));
    return nullptr;
}

char* grSetBitmapFill(GFX* gfx, DataPtr arg, DataPtr*) {
    int target = grArgInt(arg, 0, 0);
    if (target < 0 || target > 2) target = 0;
    const char* name = grArgString(arg, 1, nullptr);
    if (!name) return grTextError(gfx, "No Fillname");
    const char* path = grArgString(arg, 2, nullptr);
    const int colour = grArgFlag(arg, 3) ? 1 : 0;
    std::vector<UDChar> wide;
    for (const char* p = name; *p; ++p) wide.push_back(static_cast<unsigned char>(*p));
    wide.push_back(0);
    int index = 0;
    if (!setFillName(gfx, &index, wide.data(), static_cast<int>(wide.size()) - 1, path, colour))
        return grTextError(gfx, "Fill Not Found");
    if (target == 0) return nullptr;
    applyFill(gfx, target == 1, FILL_STYLE_USER, index);
    return nullptr;
}

char* grSetGradient(GFX* gfx, DataPtr arg, DataPtr*) {
    int kind = grArgInt(arg, 1, 0);
    if (kind > 2) kind = 2;
    if (kind < 0) kind = 0;
    Attr set{};
    if (grArgFlag(arg, 0)) {
        set.mask0 = A0_LINE_FILL_STYLE;
        set.lineFillStyle = kind + 2;
    } else {
        set.mask0 = A0_FILL_STYLE;
        set.fillStyle = kind + 2;
    }
    apply(gfx, &set);
    return nullptr;
}

char* grSetPercentFill(GFX* gfx, DataPtr arg, DataPtr*) {
    // Without a percentage there is no fill to set.
    if (!grArg(arg, 1)) return nullptr;
    applyFill(gfx, grArgInt(arg, 0, 0) != 0, 5, grArgInt(arg, 1, 0));
    return nullptr;
}

char* grAttrToDropper(GFX* gfx, DataPtr, DataPtr*) {
    Attr set{};
    GetAttrsForOrn(gfx, &set);
    gfx->dropperAttr = set;
    return nullptr;
}

char* grAttrFromDropper(GFX* gfx, DataPtr, DataPtr*) {
    // Applied from a copy: the dropper keeps what it holds whatever the apply does to its set.
    Attr set = gfx->dropperAttr;
    apply(gfx, &set);
    return nullptr;
}

char* grGetFillName(GFX* gfx, DataPtr arg, DataPtr* result) {
    const int pos = grArgInt(arg, 0, -1);
    std::string name;
    if (pos >= 0 && pos < gfx->nfills && gfx->fills[pos].name) {
        const UDFill& f = gfx->fills[pos];
        for (int i = 0; i < f.nameLength; ++i) name.push_back(static_cast<char>(f.name[i] & 0xff));
    }
    GrResult r;
    r.addStr(name.c_str());
    *result = r.take();
    return nullptr;
}

char* grGetNumFills(GFX* gfx, DataPtr, DataPtr* result) {
    GrResult r;
    r.add(gfx->nfills);
    *result = r.take();
    return nullptr;
}

char* grDestroyFill(GFX* gfx, DataPtr arg, DataPtr*) {
    delete_fill(gfx, grArgInt(arg, 0, -1));
    setPalette(gfx, 0);
    return nullptr;
}

char* grRenameFill(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* name = grArgString(arg, 1, nullptr);
    if (name) rename_fill(gfx, grArgInt(arg, 0, -1), name);
    return nullptr;
}
