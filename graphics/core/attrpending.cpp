// Weak stand-ins for the calls of the attribute code into code built elsewhere (see
// attrpending.h); each real definition replaces its stand-in when it is linked in.
#include "attrpending.h"

#include <cstdio>
#include <cstring>

#include "colormaps.h"
#include "kv/texts.h"
#include "memory.h"
#include "neighbours.h"
#include "schemes.h"
#include "typeattr.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): the outline text of the pages code; a range reads as its first character, and
// setting attributes on the outline waits for that code.
GE_WEAK void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int, Attr* set) {
    KvtCharAttr rec;
    std::memset(&rec, 0, sizeof rec);
    kvtAttAtPosI(te, &rec, start);
    geAttrFromCharRecord(gfx, &rec, set, 1);
}
GE_WEAK void geSetOCharAttr(GFX*, OTextEdit*, int, int, Attr*) {}
GE_WEAK void geSetOParaAttr(GFX*, OTextEdit*, int, int, Attr*, int, int) {}
GE_WEAK void geOutlineSetAttr(GFX*, Attr*, int, int, int) {}
GE_WEAK void OutlineSnapshot(GFX*, OTextEdit*, thing*) {}
GE_WEAK void grOResetLineSpace(GFX*, OTextEdit*) {}
GE_WEAK void grOutlinePageDraw(GFX*) {}
GE_WEAK void geLiftHilite(GFX*) {}
GE_WEAK void geLiftOHilite(GFX*) {}
GE_WEAK void geLiftOTextCursor(GFX*) {}

namespace {
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) {
        thing* c = static_cast<PlaceholderData*>(t->data)->content;
        if (c) return c;
    }
    return t;
}
}  // namespace

// TODO(pending): the pages code's own test of the text being edited (by thing id, through
// placeholders)
GE_WEAK int tIsActive(GFX* gfx, thing* t) {
    thing* a = contentOf(geGetActiveText(gfx));
    t = contentOf(t);
    return a && t && a->id == t->id ? 1 : 0;
}

// TODO(pending): colour schemes of the pages code: the scheme in force on the current page and
// the names of its slots.
namespace {
const char* const kSlotKeys[SCHEME_FIRST_CUSTOM] = {
    "Color01",  "Color02",  "Color03",  "Color04",  "Color05",  "Color06",  "Color07",
    "Color08",  "Color09",  "Color10",  "Shadow",   "Accent01", "Accent02", "Accent03",
    "Accent04", "Accent05", "Accent06", "Accent07", "Accent08", "Accent09", "Accent10",
    "Accent11", "Accent12", "Accent13", "Accent14", "Accent15"};

int schemeSlots(ColorScheme* s) {
    return SCHEME_FIRST_CUSTOM + (s->customColors && s->customCount > 0 ? s->customCount : 0);
}
int slotColorOf(GFX* gfx, ColorScheme* s, int slot) {
    int color = -1, custom = 0;
    grGetColorFromScheme(gfx, s, slot, &color, &custom);
    return color;
}
void customName(char* buf, int ordinal) {
    std::snprintf(buf, 1025, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), ordinal + 1);
}
// Slot number of a position among the kept slots, or -1.
int slotAtPosition(GFX* gfx, ColorScheme* s, int position) {
    const PaletteAttr& pa = gfx->paletteAttr;
    if (!s || !pa.schemeMarks || position < 0) return -1;
    int n = schemeSlots(s);
    for (int slot = 0, pos = 0; slot < n; ++slot) {
        if (pa.schemeMarks[slot] == -1) continue;
        if (pos++ == position) return slot;
    }
    return -1;
}
}  // namespace

GE_WEAK ColorScheme* getColorScheme(GFX* gfx) {
    Template* t = gfx->tmpl;
    if (gfx->docKind != DOC_PRESENTATION || !t) return nullptr;
    if ((gfx->modeFlags & MF_PIXEL_EDIT) && pxGetColinfo(gfx, gfx->pixed)) return nullptr;
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return &t->slideMaster.scheme;
    page* pg = &gfx->pages[gfx->curPage];
    if (t->savedPageCount > 0) return &pg->scheme;  // a master view shows the master's own
    if (pg->flags & PAGE_OWN_SCHEME) return &pg->scheme;
    if (pg->layout == 0 && t->titleMaster) return &t->titleMaster->scheme;
    return &t->slideMaster.scheme;
}

GE_WEAK int get_scheme_name(GFX* gfx, int, ColorScheme* scheme, int color, int* entry, int* ordinal) {
    if (scheme) {
        for (int slot = 0; slot < SCHEME_FIRST_CUSTOM; ++slot)
            if (slotColorOf(gfx, scheme, slot) == color) return SCHEME_NAME_FIRST + slot;
        for (int k = 0; scheme->customColors && k < scheme->customCount; ++k)
            if (scheme->customColors[k] == color) {
                if (ordinal) *ordinal = k;
                return SCHEME_NAME_CUSTOM;
            }
    }
    if (entry) *entry = color;
    return -1;
}

// The slot keys, their display names and the numbered custom names are all understood, so
// that a name handed out by the attribute arrays reads back.
GE_WEAK int getColorIndexFromName(GFX* gfx, ColorScheme* scheme, const char* name, int* index) {
    if (!scheme || !name) return 0;
    char buf[1025];
    for (int slot = 0; slot < SCHEME_FIRST_CUSTOM; ++slot) {
        StrGet(SCHEME_NAME_FIRST + slot, buf);
        if (std::strcmp(name, XLT(kSlotKeys[slot])) == 0 || (buf[0] && std::strcmp(name, buf) == 0)) {
            *index = slotColorOf(gfx, scheme, slot);
            return 1;
        }
    }
    for (int k = 0; scheme->customColors && k < scheme->customCount; ++k) {
        customName(buf, k);
        if (std::strcmp(name, buf) == 0) {
            *index = scheme->customColors[k];
            return 1;
        }
    }
    return 0;
}

GE_WEAK int getIndexFromColorIndex(GFX* gfx, ColorScheme* scheme, int color) {
    const PaletteAttr& pa = gfx->paletteAttr;
    if (!scheme || !pa.schemeMarks) return -1;
    int n = schemeSlots(scheme);
    for (int slot = 0, pos = 0; slot < n; ++slot) {
        if (pa.schemeMarks[slot] == -1) continue;
        if (slotColorOf(gfx, scheme, slot) == color) return pos;
        ++pos;
    }
    return -1;
}

GE_WEAK void name_from_scheme(GFX* gfx, int position, char* buf) {
    buf[0] = 0;
    ColorScheme* s = getColorScheme(gfx);
    int slot = slotAtPosition(gfx, s, position);
    if (slot < 0) {
        std::snprintf(buf, 1025, "%s", XLT("Undefined"));
    } else if (slot < SCHEME_FIRST_CUSTOM) {
        StrGet(SCHEME_NAME_FIRST + slot, buf);
    } else {
        customName(buf, slot - SCHEME_FIRST_CUSTOM);
    }
}

GE_WEAK int* get_color_info_from_scheme(GFX* gfx, ColorScheme* scheme, int* count) {
    const PaletteAttr& pa = gfx->paletteAttr;
    *count = 0;
    if (!scheme || !pa.schemeMarks || pa.schemeCount <= 0) return nullptr;
    int n = schemeSlots(scheme);
    int* out = static_cast<int*>(gloc(gfx, sizeof(int) * pa.schemeCount));
    for (int slot = 0; slot < n && *count < pa.schemeCount; ++slot)
        if (pa.schemeMarks[slot] != -1) out[(*count)++] = slot;
    return out;
}

// TODO(pending): undo list of the commands code
GE_WEAK void copyThingToUndoList(GFX*, int, thing*) {}

// TODO(pending): chart records of the chart model and the re-check of a chart's part attributes
GE_WEAK BgChart* geChartRecordAt(GFX*, int) {
    return nullptr;
}
GE_WEAK void validateChartAttrs(GFX*, BgChart*, int) {}

// TODO(pending): the pixel editor's image map and colours; the document map until it lands
GE_WEAK void get_cmap_id(GFX*, int* map) {
    *map = 0;
}
GE_WEAK int pxGetColor(GFX*, PixedState*, int) {
    return -1;
}

// TODO(pending): thin-client palette message of the renderer; nothing without a thin client
GE_WEAK void gJavaSetColors(GFX*, int, char**, char**, unsigned int*, unsigned int*) {}
