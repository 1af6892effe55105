// The colour palette and colour ribbon of the window: the colours it offers and the current
// one. The tool palette (tool, fill and line words, part names) is edit/palette.cpp.
#include "core/ribbon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/curattr.h"
#include "core/javastate.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/pixedstate.h"
#include "core/schemenames.h"
#include "core/schemes.h"
#include "core/transform.h"
#include "core/viewrows.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// Lies above the 24 bits of red, green and blue, so that black, 0x01000000, differs from the plain
// 0 given to transparent entries and command items.
enum : unsigned int { REAL_COLOR = 0x01000000u };

// The parallel lists the palette and the thin client take.
struct PaletteItems {
    // The three lists stay equal in length because add appends to all of them; an index means the
    // same item in each.
    std::vector<std::string> names;
    std::vector<std::string> icons;
    std::vector<unsigned int> colors;

    void add(std::string name, const char* icon, unsigned int color) {
        names.push_back(std::move(name));
        icons.push_back(icon);
        colors.push_back(color);
    }
    void addEntry(const CmapEntry* e, std::string name) {
        if (e->transparent)
            add(std::move(name), "gp_ncolr", 0);
        else
            add(std::move(name), "gp_color", geDisplayColorWord(e));
    }
};

std::string catalogueText(int id) {
    char buf[1025];
    // Gives an empty string if StrGet writes nothing.
    buf[0] = 0;
    StrGet(id, buf);
    return buf;
}

// Custom numbers count from 0 but names from 1, with two digits: number 0 becomes "Custom01" where
// the prefix is untranslated.
std::string customName(int custom) {
    char buf[1100];
    std::snprintf(buf, sizeof buf, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), custom + 1);
    return buf;
}

// The colour a scheme slot holds; for a custom slot its custom number too.
int schemeSlotColor(GFX* gfx, ColorScheme* scheme, int slot, int* custom, int* id) {
    // Stays -1 when neither lookup supplies a colour. The custom lookup runs only if the scheme
    // lookup names nothing, and then replaces the id. Palette and ribbon both come through here so
    // that they agree on a custom slot.
    int color = -1;
    *custom = 0;
    *id = getCSchemeColor(gfx, scheme, slot, &color);
    if (*id == SCHEME_NAME_NONE) *id = getCustomSchemeColor(gfx, scheme, slot, &color, custom);
    return color;
}

// A null entry still gets a swatch, with no ink, so that its position is filled.
void changeSwatch(void* shell, const CmapEntry* e, int position) {
    if (e)
        KvChangeRibbonColor(shell, e->cyan, e->magenta, e->yellow, e->black, 255, e->transparent, position);
    else
        KvChangeRibbonColor(shell, 0, 0, 0, 0, 255, 0, position);
}

// Current colour of a map ribbon: a name and position, or "Undefined" and -1.
void mapRibbon(GFX* gfx, int map, int n, int current, int pixel) {
    // An index outside 0 to n - 1, such as the -1 of a mixed selection, counts as no current
    // colour. An entry without a name keeps its position but is captioned "Undefined".
    const CmapEntry* cur = current >= 0 && current < n ? geCmapEntryAt(gfx, map, current) : nullptr;
    std::string caption = cur && cur->name ? cur->name : XLT("Undefined");
    KvLoadNewRibbon(gfx->shell, n, cur ? current : -1, caption.c_str(), pixel);
    for (int i = 0; i < n; ++i) changeSwatch(gfx->shell, geCmapEntryAt(gfx, map, i), i);
}

}  // namespace

unsigned int geDisplayColorWord(const CmapEntry* e) {
    // The cap must come before the subtraction: cyan 200 with black 100 makes 300, and 255 - 300
    // would wrap as unsigned and spill into the other channels. Capped, red is 0, while green and
    // blue are 255 - 100 = 155.
    auto ink = [](int a, int k) { return 255u - static_cast<unsigned>(std::min(255, a + k)); };
    return REAL_COLOR + ink(e->cyan, e->black) + ink(e->magenta, e->black) * 256u +
           ink(e->yellow, e->black) * 65536u;
}

int geRibbonWordOfMode(int mode) {
    switch (mode) {
        case 1:
            return AW_fillBg;
        case 2:
            return AW_lineFillFg;
        case 3:
            return AW_lineFillBg;
        case 4:
            return AW_shadowColor;
        default:
            // Modes outside 1 to 4 show the fill colour, as mode 0 does.
            return AW_fillFg;
    }
}

void loadColormapIntoRibbon(GFX* gfx) {
    const bool pixel = (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
    int map = 0;
    ColorScheme* scheme = nullptr;
    int* slots = nullptr;
    int n = 0;
    if (pixel)
        get_cmap_id(gfx, &map);
    else if ((scheme = getColorScheme(gfx)) != nullptr) {
        PaletteAttr& pa = gfx->paletteAttr;
        unique_colors_from_scheme(gfx, scheme, &pa.schemeCount, &pa.schemeMarks, &n, 0);
        slots = get_color_info_from_scheme(gfx, scheme, &n);
        // Without a slot list n must be 0, since the loops below index slots up to n.
        if (!slots) n = 0;
    }

    PaletteItems items;
    if (!scheme) {
        Cmap* cm = geCmapAt(gfx, map);
        n = cm ? cm->count : 0;
        for (int i = 0; i < n; ++i) {
            const CmapEntry* e = &cm->entries[i];
            items.addEntry(e, e->name ? e->name : "");
        }
        items.add(XLT("Edit Colormap..."), "gpudfill", 0);
    } else {
        for (int i = 0; i < n; ++i) {
            int custom = 0, id = 0;
            const int color = schemeSlotColor(gfx, scheme, slots[i], &custom, &id);
            std::string name = id == SCHEME_NAME_CUSTOM ? customName(custom) : catalogueText(id);
            const CmapEntry* e = color >= 0 ? geCmapEntryAt(gfx, 0, color) : nullptr;
            if (e)
                items.addEntry(e, std::move(name));
            else
                items.add(std::move(name), "gp_color", REAL_COLOR);  // shown as black
        }
        items.add(XLT("Custom..."), "gpudfill", 0);
    }

    // The command item comes last and counts for the palette and thin client only: 48 map entries
    // make 49 items but 48 ribbon swatches.
    const int total = n + 1;
    // These point into the strings of items, which must therefore stay unchanged until
    // gJavaSetColors has run.
    std::vector<char*> names(total), icons(total);
    for (int i = 0; i < total; ++i) {
        names[i] = items.names[i].data();
        icons[i] = items.icons[i].data();
    }
    std::vector<unsigned int> colors = items.colors, colors2 = items.colors;

    // An unmapped or thin-client window has no host palettes.
    if (gfx->shell && !(gfx->winDesc.flags & KV_WF_UNMAPPED)) {
        KvLoadPaletteColormap(gfx->shell, total, names.data(), icons.data(), colors.data(), colors2.data(),
                              scheme ? 0 : 1);
        int mode = 0;
        KvGetColorpalMode(gfx->shell, &mode);
        if (pixel) {
            mapRibbon(gfx, map, n, pxGetColor(gfx, gfx->pixed, mode), 1);
        } else {
            Attr sel;
            std::memset(&sel, 0, sizeof sel);
            const int k = geRibbonWordOfMode(mode);
            // Only the word for this mode is requested. If its bit is gone afterwards, as with two
            // marked things filled 5 and 6, there is no common colour and current becomes -1.
            attrSetBit(&sel, k);
            GetAttrsForOrn(gfx, &sel);
            const int current = attrHas(&sel, k) ? *attrWord(&sel, k) : -1;
            if (scheme) {
                // The selection holds an index into the map, whereas the ribbon wants a place
                // among the scheme's colours: map entry 7 may be position 2.
                const int position = getIndexFromColorIndex(gfx, scheme, current);
                char caption[1025];
                name_from_scheme(gfx, position, caption);
                KvLoadNewRibbon(gfx->shell, n, position, caption, 0);
                for (int i = 0; i < n; ++i) {
                    int custom = 0, id = 0;
                    const int color = schemeSlotColor(gfx, scheme, slots[i], &custom, &id);
                    changeSwatch(gfx->shell, color >= 0 ? geCmapEntryAt(gfx, 0, color) : nullptr, i);
                }
            } else {
                mapRibbon(gfx, 0, n, current, 0);
            }
        }
    }
    // Stands outside the window check, so the thin client gets its list even when the host
    // palettes are skipped.
    gJavaSetColors(gfx, total, names.data(), icons.data(), colors.data(), colors2.data());
    // Released only here because the ribbon loop reads the slots a second time.
    gfree(gfx, slots);
}

void updateRibbon(GFX* gfx, int, int mode) {
    if (!gfx->shell) return;
    int current = -1;
    KvGetColorpalMode(gfx->shell, &current);
    // With the host in mode 3, a call with mode 2 changes nothing, while one with 3 stores it and
    // sets the palette again.
    if (current != mode) return;
    gfx->paletteAttr.colorPaletteMode = mode;
    setPalette(gfx, 0);
}
