// Colour schemes of a presentation: which scheme is in force, comparing, copying and loading
// schemes, recolouring the things that follow one, and naming and placing its colours.
#include "pages/schemesapply.h"

#include <cstdio>
#include <cstring>

#include "chart/chart.h"
#include "commands/commands.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/ribbon.h"
#include "core/schemes.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "pages/templates.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// Scheme words of the pairs recolouring uses.
enum {
    W_COLOR01 = 0,
    W_COLOR06 = 1,
    W_COLOR02 = 2,
    W_COLOR07 = 3,
    W_COLOR03 = 4,
    W_COLOR08 = 5,
    W_COLOR04 = 6,
    W_COLOR09 = 7,
    W_ACCENT01 = 8,
    W_SHADOW = 23,
};

const char* const kSlotKeys[SCHEME_FIRST_CUSTOM] = {
    "Color01",  "Color02",  "Color03",  "Color04",  "Color05",  "Color06",  "Color07",
    "Color08",  "Color09",  "Color10",  "Shadow",   "Accent01", "Accent02", "Accent03",
    "Accent04", "Accent05", "Accent06", "Accent07", "Accent08", "Accent09", "Accent10",
    "Accent11", "Accent12", "Accent13", "Accent14", "Accent15"};

int customs(const ColorScheme* s) {
    return s && s->customColors && s->customCount > 0 ? s->customCount : 0;
}

void customName(char* buf, size_t size, int number) {
    std::snprintf(buf, size, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), number);
}

int slotColor(ColorScheme* s, int position) {
    if (int32_t* w = geSchemeSlotWord(s, position)) return *w;
    int k = position - SCHEME_FIRST_CUSTOM;
    return k >= 0 && k < customs(s) ? s->customColors[k] : -1;
}

// A scheme word read from a document may name no entry of map 0; such a colour is not written.
bool validColor(GFX* gfx, int c) {
    return gfx->cmaps && gfx->ncmaps > 0 && c >= 0 && c < gfx->cmaps[0].count;
}

void setIfPresent(GFX* gfx, Attr* a, int word, int value) {
    if (!validColor(gfx, value)) return;
    bool present = word < 32 ? (a->mask0 >> word) & 1 : (a->mask1 >> (word - 32)) & 1;
    if (present) *attrWord(a, word) = value;
}

// The distinct-colour list of the context, built when missing.
void ensureDistinct(GFX* gfx, ColorScheme* s) {
    PaletteAttr& pa = gfx->paletteAttr;
    if (!pa.schemeMarks && s) {
        int n = 0;
        unique_colors_from_scheme(gfx, s, &pa.schemeCount, &pa.schemeMarks, &n, 0);
    }
}

int tableSize(GFX* gfx, ColorScheme* s) {
    (void)gfx;
    return SCHEME_FIRST_CUSTOM + customs(s);
}

}  // namespace

ColorScheme* getColorScheme(GFX* gfx) {
    Template* tm = gfx->tmpl;
    if (gfx->docKind != DOC_PRESENTATION || !tm) return nullptr;
    if ((gfx->modeFlags & MF_PIXEL_EDIT) && pxGetColinfo(gfx, gfx->pixed)) return nullptr;
    if (tm->savedPageCount != 0) return &tm->slideMaster.scheme;
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return &tm->slideMaster.scheme;
    page* pg = &gfx->pages[gfx->curPage];
    if (pg->flags & PAGE_OWN_SCHEME) return &pg->scheme;
    if (tm->titleMaster && pg->layout == 0) return &tm->titleMaster->scheme;
    return &tm->slideMaster.scheme;
}

int ge_compare_scheme(GFX*, const ColorScheme* a, const ColorScheme* b) {
    if (!a || !b) return 1;
    // Words 0..23 are the ten main colours less Color05 and Color10, the accents and Shadow.
    if (std::memcmp(a->slots, b->slots, sizeof a->slots) != 0) return 0;
    if (a->color05 != b->color05 || a->color10 != b->color10) return 0;
    if (a->customCount != b->customCount) return 0;
    int n = customs(a);
    if (n != customs(b)) return 0;
    if (n && std::memcmp(a->customColors, b->customColors, sizeof(int32_t) * n) != 0) return 0;
    return 1;
}

int grCopyColorScheme(GFX* source, GFX* target) {
    if (!source->tmpl) return 0;
    if (!target->tmpl) grCreateTemplate(target);
    if (!target->tmpl) return 0;
    const ColorScheme& s = source->tmpl->slideMaster.scheme;
    ColorScheme& d = target->tmpl->slideMaster.scheme;
    std::memcpy(d.slots, s.slots, sizeof d.slots);
    d.color05 = s.color05;
    d.color10 = s.color10;
    d.bgFillIndex = s.bgFillIndex;
    d.bgFillStyle = s.bgFillStyle;
    return 0;
}

int grLoadCScheme(GFX* source, GFX* target) {
    if (!source->tmpl) return 0;
    setUndo(target, 0, 1);
    // The source's colours are merged into the target's map and the scheme names the merged
    // entries: copying the maps over would recolour every thing that does not follow the
    // scheme.
    target->stateFlags |= SF_NO_DRAWING;
    if (source != target && source->cmaps && source->ncmaps > 0) mergeCmap(source, target, &source->cmaps[0]);
    target->stateFlags &= ~(SF_NO_DRAWING | SF_REDRAW_PENDING);
    if (!target->tmpl) grCreateTemplate(target);
    if (!target->tmpl) return 0;
    grCopyColorScheme(source, target);
    if (source != target) {
        ColorScheme& s = source->tmpl->slideMaster.scheme;
        ColorScheme& d = target->tmpl->slideMaster.scheme;
        const Cmap* map = source->cmaps && source->ncmaps > 0 ? &source->cmaps[0] : nullptr;
        for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p) {
            int c = slotColor(&s, p);
            int32_t* w = geSchemeSlotWord(&d, p);
            if (w && map && c >= 0 && c < map->count) *w = mergeColor(source, target, &map->entries[c]);
        }
    }
    loadColormapIntoRibbon(target);
    grSetTemplatePages(target, target->tmpl);
    target->tmpl->slideMaster.flags |= PAGE_OWN_SCHEME;
    if (target->shell) {
        clearPalette(target->shell);
        setPalette(target, 0);
    }
    rePicture(target, 1, &target->clipRect);
    return 0;
}

int tRecolorable(GFX*, const thing* t) {
    return t && ((t->flags & SCHEMECOLOR) || t->type == TEXT) ? 1 : 0;
}

void tSubApplyColorScheme(GFX* gfx, thing* t, ColorScheme* s, int textFg, int textBg) {
    if (!s || !tRecolorable(gfx, t)) return;
    Attr* a = &t->attr;
    if (t->type == TEXTBOX || t->type == TEXT) {
        setIfPresent(gfx, a, AW_fillFg, textFg);
        setIfPresent(gfx, a, AW_fillBg, textBg);
    } else {
        setIfPresent(gfx, a, AW_fillFg, s->slots[W_COLOR04]);
        setIfPresent(gfx, a, AW_fillBg, s->slots[W_COLOR09]);
    }
    setIfPresent(gfx, a, AW_lineFillFg, s->slots[W_COLOR03]);
    setIfPresent(gfx, a, AW_lineFillBg, s->slots[W_COLOR08]);
    setIfPresent(gfx, a, AW_bulletColor, s->slots[W_COLOR04]);
    setIfPresent(gfx, a, AW_shadowColor, s->slots[W_SHADOW]);
    if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i)
            tSubApplyColorScheme(gfx, d->items[i], s, textFg, textBg);
    } else if (t->type == GROUP && t->data) {
        auto* g = static_cast<GroupData*>(t->data);
        for (int i = 0; g->items && i < g->nitems; ++i)
            tSubApplyColorScheme(gfx, g->items[i], s, textFg, textBg);
    } else if (t->type == PLACEHOLDER && t->data) {
        auto* d = static_cast<PlaceholderData*>(t->data);
        int fg = -1, bg = -1;
        if (d->kind == 1) {
            fg = s->slots[W_COLOR01];
            bg = s->slots[W_COLOR06];
        } else if (d->kind == 2 || d->kind == 6 || d->kind == 14) {
            fg = s->slots[W_COLOR02];
            bg = s->slots[W_COLOR07];
        } else if (d->kind == 4) {
            chartApplyColorScheme(gfx, t, s);
            return;
        } else {
            return;
        }
        setIfPresent(gfx, a, AW_fillFg, fg);
        setIfPresent(gfx, a, AW_fillBg, bg);
        tSubApplyColorScheme(gfx, d->content, s, fg, bg);
    }
}

void grApplyPageColorScheme(GFX* gfx, ColorScheme* s, page* pg) {
    if (!s || !pg) return;
    if (pg->root.type == GROUP && pg->root.data) {
        auto* g = static_cast<GroupData*>(pg->root.data);
        for (int i = 0; g->items && i < g->nitems; ++i)
            if (g->items[i])
                tSubApplyColorScheme(gfx, g->items[i], s, s->slots[W_COLOR02], s->slots[W_COLOR07]);
    }
    if (pg->notes && pg->notes->type == GROUP && pg->notes->data) {
        auto* g = static_cast<GroupData*>(pg->notes->data);
        for (int i = 0; g->items && i < g->nitems; ++i)
            if (g->items[i])
                tSubApplyColorScheme(gfx, g->items[i], s, s->slots[W_COLOR02], s->slots[W_COLOR07]);
    }
}

void tApplyColorScheme(GFX* gfx, thing* t) {
    if (gfx->docKind != DOC_PRESENTATION || !tRecolorable(gfx, t)) return;
    if (ColorScheme* s = getColorScheme(gfx))
        tSubApplyColorScheme(gfx, t, s, s->slots[W_COLOR02], s->slots[W_COLOR07]);
}

int getColorIndexFromName(GFX*, ColorScheme* s, const char* name, int* index) {
    *index = 0;
    if (!s || !name) return 0;
    for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p)
        if (std::strcmp(name, XLT(kSlotKeys[p])) == 0) {
            *index = slotColor(s, p);
            return 1;
        }
    char buf[1100];
    for (int i = 1; i <= customs(s); ++i) {
        customName(buf, sizeof buf, i);
        if (std::strcmp(name, buf) == 0) {
            *index = s->customColors[i - 1];
            return 1;
        }
    }
    return 0;
}

int ktmColorIndexFromName(GFX* gfx, const char* name, int* index) {
    ColorScheme* s = getColorScheme(gfx);
    if (!s) {
        *index = 0;
        return 0;
    }
    return getColorIndexFromName(gfx, s, name, index);
}

int getSchemeNameFromColorIndex(GFX*, ColorScheme* s, int color) {
    for (int p = 0; s && p < SCHEME_FIRST_CUSTOM; ++p)
        if (slotColor(s, p) == color) return SCHEME_NAME_FIRST + p;
    return SCHEME_NAME_NONE;
}

int getCustomSchemeFromColorIndex(GFX* gfx, ColorScheme* s, int color, int* custom, int add) {
    if (!s) return 0;
    for (int i = 0; i < customs(s); ++i)
        if (s->customColors[i] == color) {
            *custom = i;
            return 1;
        }
    if (add != 1) return 0;
    int n = customs(s);
    auto* list = static_cast<int32_t*>(regloc(gfx, s->customColors, sizeof(int32_t) * (n + 1)));
    if (!list) return 0;
    list[n] = color;
    s->customColors = list;
    s->customCount = n + 1;
    *custom = n;
    return 1;
}

int getIndexFromColorIndex(GFX* gfx, ColorScheme* s, int color) {
    if (!s) return color;
    int position = -1;
    for (int p = 0; p < tableSize(gfx, s) && position < 0; ++p)
        if (slotColor(s, p) == color) position = p;
    if (position < 0) return -1;
    const PaletteAttr& pa = gfx->paletteAttr;
    if (!pa.schemeMarks) return position;
    int place = 0;
    for (int i = 0; i < tableSize(gfx, s); ++i) {
        if (pa.schemeMarks[i] == position) return place;
        if (pa.schemeMarks[i] != -1) ++place;
    }
    return position;
}

int* get_color_info_from_scheme(GFX* gfx, ColorScheme* s, int* count) {
    *count = 0;
    const PaletteAttr& pa = gfx->paletteAttr;
    if (!s || !pa.schemeMarks || pa.schemeCount <= 0) return nullptr;
    auto* out = static_cast<int*>(gloc(gfx, sizeof(int) * pa.schemeCount));
    if (!out) return nullptr;
    for (int i = 0; i < tableSize(gfx, s) && *count < pa.schemeCount; ++i)
        if (pa.schemeMarks[i] != -1) out[(*count)++] = pa.schemeMarks[i];
    return out;
}

int get_scheme_info(GFX* gfx, int map, ColorScheme* s, int place, int* color, int* count, int* isMap,
                    int* custom) {
    if (map != 0 || !s) {
        int n = map >= 0 && map < gfx->ncmaps && gfx->cmaps ? gfx->cmaps[map].count : 0;
        *count = n;
        *isMap = 1;
        if (place >= 0 && place < n) {
            *color = place;
            return -1;
        }
        *color = -1;
        return SCHEME_NAME_NONE;
    }
    const PaletteAttr& pa = gfx->paletteAttr;
    *color = -1;
    *count = pa.schemeCount;
    *isMap = 0;
    if (place < 0 || place > pa.schemeCount || !pa.schemeMarks) return SCHEME_NAME_NONE;
    int seen = 0;
    for (int i = 0; i < tableSize(gfx, s); ++i) {
        if (pa.schemeMarks[i] == -1) continue;
        if (seen++ != place) continue;
        int c = -1, k = 0;
        int id = grGetColorFromScheme(gfx, s, pa.schemeMarks[i], &c, &k);
        if (id == SCHEME_NAME_NONE) return SCHEME_NAME_NONE;
        *color = c;
        if (id == SCHEME_NAME_CUSTOM && custom) *custom = k;
        return id;
    }
    return SCHEME_NAME_NONE;
}

GE_EXPORT void name_from_scheme(GFX* gfx, int place, char* name) {
    name[0] = 0;
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        int m = 0;
        get_cmap_id(gfx, &m);
        if (m >= 0 && m < gfx->ncmaps && gfx->cmaps && place >= 0 && place < gfx->cmaps[m].count)
            std::snprintf(name, 1025, "%s", gfx->cmaps[m].entries[place].name);
        return;
    }
    ColorScheme* s = getColorScheme(gfx);
    ensureDistinct(gfx, s);
    int color = -1, count = 0, isMap = 0, custom = 0;
    int id = get_scheme_info(gfx, 0, s, place, &color, &count, &isMap, &custom);
    if (id == SCHEME_NAME_CUSTOM) {
        customName(name, 1025, custom + 1);
    } else if (id == -1) {
        if (gfx->cmaps && gfx->ncmaps > 0 && color >= 0 && color < gfx->cmaps[0].count)
            std::snprintf(name, 1025, "%s", gfx->cmaps[0].entries[color].name);
    } else {
        StrGet(id, name);
    }
}

int index_from_scheme(GFX* gfx, int place, int* color, int* count, int* isMap) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        int m = 0;
        get_cmap_id(gfx, &m);
        *color = place;
        *count = m >= 0 && m < gfx->ncmaps && gfx->cmaps ? gfx->cmaps[m].count : 0;
        *isMap = 1;
        return -1;
    }
    int custom = 0;
    return get_scheme_info(gfx, 0, getColorScheme(gfx), place, color, count, isMap, &custom);
}

int get_scheme_name(GFX* gfx, int map, ColorScheme* s, int color, int* entry, int* custom) {
    ensureDistinct(gfx, s);
    int place = getIndexFromColorIndex(gfx, s, color);
    if (s && place < 0) {
        if (entry) *entry = color;
        return -1;
    }
    int c = -1, count = 0, isMap = 0, k = 0;
    int id = get_scheme_info(gfx, map, s, place, &c, &count, &isMap, &k);
    if (id == SCHEME_NAME_NONE) {
        // A colour in no slot and in no entry of the map: the colour itself, unnamed.
        if (entry) *entry = color;
        return -1;
    }
    if (entry) *entry = c;
    if (custom) *custom = k;
    return id;
}
