// The names and places of a colour scheme's colours: the scheme in force, a colour found by its
// slot's name, a colour's slot and its place among the scheme's distinct colours, and the name
// shown for a place of the palette.
#include "core/schemenames.h"

#include <cstdio>
#include <cstring>

#include "core/memory.h"
#include "core/pixedstate.h"
#include "core/schemes.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// Indexed by slot number, so the order has to follow the slots: 0-9 the main colours, 10 the
// shadow, 11-25 the accents. The strings are keys passed to XLT; a name is compared with what XLT
// returns.
const char* const kSlotKeys[SCHEME_FIRST_CUSTOM] = {
    "Color01",  "Color02",  "Color03",  "Color04",  "Color05",  "Color06",  "Color07",
    "Color08",  "Color09",  "Color10",  "Shadow",   "Accent01", "Accent02", "Accent03",
    "Accent04", "Accent05", "Accent06", "Accent07", "Accent08", "Accent09", "Accent10",
    "Accent11", "Accent12", "Accent13", "Accent14", "Accent15"};


// The number is one-based and padded to two digits: with the prefix "Custom", number 3 gives
// "Custom03". Both the name lookup and the name display go through here, so a shown name can be
// found again.
void customName(char* buf, size_t size, int number) {
    std::snprintf(buf, size, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), number);
}


// The distinct-colour list of the context, built when missing.
void ensureDistinct(GFX* gfx, ColorScheme* s) {
    PaletteAttr& pa = gfx->paletteAttr;
    // Flag 0 lets main slots win over accents and keeps Color05 and Color10, so the slot kept for
    // a colour is its lowest one. getIndexFromColorIndex relies on that when it looks for the
    // first matching slot among the marks.
    if (!pa.schemeMarks && s) {
        int n = 0;
        unique_colors_from_scheme(gfx, s, &pa.schemeCount, &pa.schemeMarks, &n, 0);
    }
}


// Fixed slots plus custom colours: a scheme with three custom colours has 29 entries.
int tableSize(GFX* gfx, ColorScheme* s) {
    (void)gfx;
    return SCHEME_FIRST_CUSTOM + geSchemeCustomCount(s);
}

}  // namespace

// Null means that colours are plain map entries: outside a presentation, without a template, or in
// pixel editing when pxGetColinfo answers. Otherwise the result points into the page or a master
// and is not a copy, so writes through it change that page or master.
ColorScheme* getColorScheme(GFX* gfx) {
    Template* tm = gfx->tmpl;
    if (gfx->docKind != DOC_PRESENTATION || !tm) return nullptr;
    if ((gfx->modeFlags & MF_PIXEL_EDIT) && pxGetColinfo(gfx, gfx->pixed)) return nullptr;
    if (tm->savedPageCount != 0) return &tm->slideMaster.scheme;
    // Without a valid current page the slide master's scheme stands in, which also keeps the index
    // below within the page array.
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return &tm->slideMaster.scheme;
    page* pg = &gfx->pages[gfx->curPage];
    // The page's own scheme goes before either master; the title master counts only for pages of
    // layout 0.
    if (pg->flags & PAGE_OWN_SCHEME) return &pg->scheme;
    if (tm->titleMaster && pg->layout == 0) return &tm->titleMaster->scheme;
    return &tm->slideMaster.scheme;
}


// Returns 1 with the colour in index, or 0 with index 0. Since 0 is also what a failed search
// stores, callers have to test the return value. Fixed slots are searched before custom colours.
int getColorIndexFromName(GFX*, ColorScheme* s, const char* name, int* index) {
    *index = 0;
    if (!s || !name) return 0;
    for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p)
        if (std::strcmp(name, XLT(kSlotKeys[p])) == 0) {
            *index = geSchemeSlotColor(s, p);
            return 1;
        }
    char buf[1100];
    // Names count from 1 and the list from 0, so the second custom colour is customColors[1].
    for (int i = 1; i <= geSchemeCustomCount(s); ++i) {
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


// Looks at the fixed slots only, and the lowest slot wins when several hold the colour. A colour
// found only among the custom ones gives SCHEME_NAME_NONE.
int getSchemeNameFromColorIndex(GFX*, ColorScheme* s, int color) {
    for (int p = 0; s && p < SCHEME_FIRST_CUSTOM; ++p)
        if (geSchemeSlotColor(s, p) == color) return SCHEME_NAME_FIRST + p;
    return SCHEME_NAME_NONE;
}


// Finds the colour's zero-based place in the custom list and, only when add is exactly 1, appends
// a missing one. On a return of 0 custom is not written.
int getCustomSchemeFromColorIndex(GFX* gfx, ColorScheme* s, int color, int* custom, int add) {
    if (!s) return 0;
    for (int i = 0; i < geSchemeCustomCount(s); ++i)
        if (s->customColors[i] == color) {
            *custom = i;
            return 1;
        }
    if (add != 1) return 0;
    int n = geSchemeCustomCount(s);
    // The block is resized to n + 1 words, so the old pointer must not be used afterwards. The
    // scheme's pointer and count are set only once the block is there.
    auto* list = static_cast<int32_t*>(regloc(gfx, s->customColors, sizeof(int32_t) * (n + 1)));
    if (!list) return 0;
    list[n] = color;
    s->customColors = list;
    s->customCount = n + 1;
    *custom = n;
    return 1;
}


// Turns a colour into its place among the distinct colours. With the marks 0, -1, 2 the colour of
// slot 2 has place 1, because the dropped slot 1 is not counted. A colour in no slot gives -1;
// without a scheme the colour is its own place.
int getIndexFromColorIndex(GFX* gfx, ColorScheme* s, int color) {
    if (!s) return color;
    int position = -1;
    for (int p = 0; p < tableSize(gfx, s) && position < 0; ++p)
        if (geSchemeSlotColor(s, p) == color) position = p;
    if (position < 0) return -1;
    const PaletteAttr& pa = gfx->paletteAttr;
    // Without a distinct list the slot number itself serves as the place.
    if (!pa.schemeMarks) return position;
    int place = 0;
    for (int i = 0; i < tableSize(gfx, s); ++i) {
        if (pa.schemeMarks[i] == position) return place;
        if (pa.schemeMarks[i] != -1) ++place;
    }
    return position;
}


// Returns the kept slot numbers, not colours, in a newly allocated block, or null with count 0.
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


// The inverse of getIndexFromColorIndex. A result of -1 says that color is an entry of the map; a
// slot's name id or SCHEME_NAME_CUSTOM says that it came from the scheme, the latter with its
// zero-based list place in custom. SCHEME_NAME_NONE comes with color -1.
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
        // Only kept slots advance seen: for the marks 0, -1, 2, place 1 stops at slot 2.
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


// The name buffer must hold at least 1025 bytes. It is emptied first, so a place outside the map
// in pixel editing leaves an empty string.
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
    // Must run before get_scheme_info, which reads the distinct list but does not build it.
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


// In pixel editing the place is passed through as the colour without a range check, and count is
// the size of the current map.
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


// Goes from colour to place and from place back to a name id. When no name is found it returns -1
// with the colour itself in entry and leaves custom alone; entry and custom may both be null.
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
