// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/typeattr.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

// TODO(pending): text ranges of the pages code; a range reads as its first character, and
// setting attributes on text waits for that code.
GE_PENDING void geGetCharAttr(GFX* gfx, TextEdit* te, int start, int, Attr* set) {
    KvtCharAttr rec;
    std::memset(&rec, 0, sizeof rec);
    kvtAttAtPos(te, &rec, start);
    geAttrFromCharRecord(gfx, &rec, set, 1);
}
GE_PENDING void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int, Attr* set) {
    KvtCharAttr rec;
    std::memset(&rec, 0, sizeof rec);
    kvtAttAtPosI(te, &rec, start);
    geAttrFromCharRecord(gfx, &rec, set, 1);
}
GE_PENDING int geGetLineHeight(GFX*, TextEdit* te) {
    return te ? te->lineHeight : 0;
}
GE_PENDING int geGetMaxLineHeight(GFX*, TextEdit* te) {
    return te ? te->lineHeight : 0;
}
GE_PENDING void geSetCharAttr(GFX*, TextEdit*, int, int, Attr*) {}
GE_PENDING void geSetOCharAttr(GFX*, OTextEdit*, int, int, Attr*) {}
GE_PENDING void geSetParaAttr(GFX*, TextEdit*, int, int, Attr*, int) {}
GE_PENDING void geSetOParaAttr(GFX*, OTextEdit*, int, int, Attr*, int, int) {}
GE_PENDING void geSetFieldAttr(GFX*, TextEdit*, Attr*) {}
GE_PENDING void geOutlineSetAttr(GFX*, Attr*, int, int, int) {}
GE_PENDING void OutlineSnapshot(GFX*, OTextEdit*, thing*) {}
GE_PENDING void grOResetLineSpace(GFX*, OTextEdit*) {}
GE_PENDING void grOutlinePageDraw(GFX*) {}
GE_PENDING void geLiftHilite(GFX*) {}
GE_PENDING void geLiftOHilite(GFX*) {}
GE_PENDING void geLiftOTextCursor(GFX*) {}
GE_PENDING void snapshotTextEdit(GFX*, TextEdit*, thing*, int) {}
GE_PENDING void geApplyTextDefAttrs(GFX*, Attr*, TextEdit*, int) {}
GE_PENDING void gInstantiateTxt(GFX*, thing*, TextEdit* te, int, int, int) {
    if (te) std::memset(te, 0, sizeof *te);
}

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
GE_PENDING int tIsActive(GFX* gfx, thing* t) {
    thing* a = contentOf(geGetActiveText(gfx));
    t = contentOf(t);
    return a && t && a->id == t->id ? 1 : 0;
}

// TODO(pending): paragraph bounds of the pages code (line-feed separated)
GE_PENDING void grGetParagraphIndices(GFX*, TextEdit* te, int index, int* start, int* end) {
    int n = te && te->chars ? te->nchars : 0;
    if (n <= 0) {
        *start = 0;
        *end = -1;
        return;
    }
    if (index < 0) index = 0;
    if (index >= n) index = n - 1;
    int s = index;
    while (s > 0 && te->chars[s - 1] != 10) --s;
    int e = index;
    while (e < n - 1 && te->chars[e] != 10) ++e;
    *start = s;
    *end = e;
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

GE_PENDING ColorScheme* getColorScheme(GFX* gfx) {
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

GE_PENDING int get_scheme_name(GFX* gfx, int, ColorScheme* scheme, int color, int* entry, int* ordinal) {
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
GE_PENDING int getColorIndexFromName(GFX* gfx, ColorScheme* scheme, const char* name, int* index) {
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

GE_PENDING int getIndexFromColorIndex(GFX* gfx, ColorScheme* scheme, int color) {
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

GE_PENDING void name_from_scheme(GFX* gfx, int position, char* buf) {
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

GE_PENDING int* get_color_info_from_scheme(GFX* gfx, ColorScheme* scheme, int* count) {
    const PaletteAttr& pa = gfx->paletteAttr;
    *count = 0;
    if (!scheme || !pa.schemeMarks || pa.schemeCount <= 0) return nullptr;
    int n = schemeSlots(scheme);
    int* out = static_cast<int*>(gloc(gfx, sizeof(int) * pa.schemeCount));
    for (int slot = 0; slot < n && *count < pa.schemeCount; ++slot)
        if (pa.schemeMarks[slot] != -1) out[(*count)++] = slot;
    return out;
}

// TODO(pending): text editing and page lists of the pages code
GE_PENDING thing* geGetActiveText(GFX* gfx) {
    return gfx->activeText;
}
GE_PENDING thing* terminateTextEdit(GFX* gfx) {
    thing* t = gfx->activeText;
    gfx->activeText = nullptr;
    return t;
}
GE_PENDING void grUpdatePagelist(GFX*) {}
GE_PENDING void gResetPage(GFX*) {}

// TODO(pending): text editing of the pages code; only the text point is taken here
GE_PENDING void geSetTextMousePos(GFX* gfx) {
    gfx->event.downX = gfx->event.curX = gfx->textX;
    gfx->event.downY = gfx->event.curY = gfx->textY;
}
GE_PENDING void geDrawTextCursor(GFX*, TextEditRec*, int) {}
GE_PENDING void geDrawOTextCursor(GFX*, TextEditRec*, int) {}
GE_PENDING int tNotMovable(GFX*, thing* t) {
    return t && (t->flags & LOCKED) ? 1 : 0;
}
GE_PENDING int tNotSelectable(GFX*, thing*) {
    return 0;
}

// TODO(pending): the text code measures a text box's bounder into its type data; until it
// lands a text box without a measured bounder keeps the rectangles it has.
GE_PENDING void tInitTextEdit(GFX*, thing*, TextEdit* te, int, int) {
    std::memset(te, 0, sizeof *te);
}
GE_PENDING void snapshotTextBounder(GFX*, TextEdit*, thing*) {}
// TODO(pending): the text code's overall bounder of a text edit; none until it lands.
GE_PENDING char* geGetTextBounder(TextEdit*, int, int, KvtRect* r) {
    *r = KvtRect{0, 0, 0, 0};
    return nullptr;
}

// TODO(pending): the page code rebuilds the sorter and outline page lists and recomputes
// stale text extents; until it lands these do nothing.
GE_PENDING void grLoadPagelist(GFX*) {}
GE_PENDING void gRecomputeTextExtents(GFX*) {}

// TODO(pending): page defaults, layers and the undo of a page insertion (pages)
GE_PENDING int gAppendPage(GFX* gfx) {
    int n = gfx->pageCount;
    auto* pages = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * (n + 1)));
    if (!pages) return -1;
    gfx->pages = pages;
    std::memset(&pages[n], 0, sizeof(page));
    pages[n].root.type = GROUP;
    auto* root = static_cast<GroupData*>(gloc(gfx, sizeof(GroupData)));
    std::memset(root, 0, sizeof *root);
    pages[n].root.data = root;
    gfx->pageCount = n + 1;
    return n;
}

// TODO(pending): blank presentation masters (masters)
GE_PENDING int grCreateTemplate(GFX*) {
    return 0;
}

// TODO(pending): the target taking the source's masters with their styles (masters)
GE_PENDING int grLoadTemplate(GFX* source, GFX* target) {
    if (!source->tmpl) return 0;
    Template* old = target->tmpl;
    target->tmpl = source->tmpl;
    source->tmpl = old;
    return 0;
}

// TODO(pending): merging the source's masters into the target's (masters)
GE_PENDING int grMergeTemplate(GFX*, GFX*) {
    return 0;
}

// TODO(pending): the pages code's own definition; callers rely on no more than this (the
// file's modification time, 0 when it cannot be examined)
GE_PENDING time_t get_last_mod_time(GFX*, const char* path) {
    struct stat sb;
    return path && stat(path, &sb) == 0 ? sb.st_mtime : 0;
}

namespace {

GroupData* pendingGroupOf(thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

}  // namespace

// TODO(pending): the hidden flag of the pages code; a text box's strings and a group's
// children follow their thing
GE_PENDING void tSetHidden(GFX* gfx, thing* t, int hidden) {
    if (!t) return;
    if (hidden)
        t->flags |= HIDDEN;
    else
        t->flags &= ~HIDDEN;
    if (GroupData* g = pendingGroupOf(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) tSetHidden(gfx, g->items[i], hidden);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) tSetHidden(gfx, d->items[i], hidden);
    }
}
// TODO(pending): the page copy of the pages code; layers, things, notes and scheme colours are
// copied, the attached block, builds and header override are left out of the copy
GE_PENDING void geCopyPage(GFX* gfx, page* src, page* dst) {
    std::memcpy(dst, src, sizeof *dst);
    dst->layers = nullptr;
    dst->nlayers = 0;
    if (src->layers && src->nlayers > 0) {
        dst->layers = static_cast<layer*>(gloc(gfx, sizeof(layer) * src->nlayers));
        for (int i = 0; i < src->nlayers; ++i) {
            dst->layers[i] = src->layers[i];
            int n = src->layers[i].nameLength > 0 ? src->layers[i].nameLength : 0;
            dst->layers[i].name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (n + 1)));
            if (src->layers[i].name)
                std::memcpy(dst->layers[i].name, src->layers[i].name, sizeof(uint16_t) * n);
            dst->layers[i].name[n] = 0;
        }
        dst->nlayers = src->nlayers;
    }
    dst->root.paths = nullptr;
    dst->root.npaths = 0;
    dst->root.clip = nullptr;
    auto* gd = static_cast<GroupData*>(gloc(gfx, sizeof(GroupData)));
    std::memset(gd, 0, sizeof *gd);
    dst->root.data = gd;
    if (GroupData* sg = pendingGroupOf(&src->root); sg && sg->items && sg->nitems > 0) {
        gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * sg->nitems));
        for (int i = 0; i < sg->nitems; ++i)
            gd->items[i] = sg->items[i] ? tCopy(gfx, sg->items[i], 1, 0, 1, 0) : nullptr;
        gd->nitems = sg->nitems;
    }
    dst->notes = src->notes ? tCopy(gfx, src->notes, 1, 0, 1, 0) : nullptr;
    dst->attached = nullptr;
    dst->attachedSize = 0;
    dst->buildList = nullptr;
    dst->buildCount = 0;
    dst->hdrFtr = nullptr;
    dst->scheme.customColors = nullptr;
    if (src->scheme.customColors && src->scheme.customCount > 0) {
        size_t n = sizeof(int32_t) * src->scheme.customCount;
        dst->scheme.customColors = static_cast<int32_t*>(gloc(gfx, n));
        std::memcpy(dst->scheme.customColors, src->scheme.customColors, n);
    } else {
        dst->scheme.customCount = 0;
    }
}
// TODO(pending): the outline text of the pages code; blanks until it lands
GE_PENDING void geOutlineTextChars(GFX*, int, int count, uint16_t* out) {
    for (int i = 0; i < count; ++i) out[i] = ' ';
    out[count > 0 ? count : 0] = 0;
}

// TODO(pending): text editing and text display of the pages code; no text is drawn
GE_PENDING void geSnapshotTextEdit(GFX*, int) {}
GE_PENDING void tDrawNewText(GFX*, thing*) {}
GE_PENDING void tInitTextAttrs(GFX*, thing*, TextEdit*, int) {}
GE_PENDING void tInitTextBounder(GFX*, thing*, TextEdit*, int) {}
GE_PENDING void geDispTx(GFX*, TextEdit*) {}
GE_PENDING void geDrawString(GFX*, const int*, const char*, int, const Attr*, int) {}

// TODO(pending): text editing at a point and the edited text following scrolls and zooms
GE_PENDING void initTextEdit(GFX* gfx, const GPoint* point) {
    if (!point) return;
    gfx->textX = point->x;
    gfx->textY = point->y;
}
GE_PENDING void geShiftTextEdit(GFX*, int, int, int, int) {}
GE_PENDING void geZoomTextEdit(GFX*, int, int, int, int, int, int, int, int) {}
