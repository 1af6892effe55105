// Colour schemes of a presentation: comparing, copying and loading schemes, and recolouring the
// things that follow one.
#include "pages/schemesapply.h"

#include <cstdio>
#include <cstring>

#include "core/chartrecord.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/ribbon.h"
#include "core/schemes.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "pages/templates.h"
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

int customs(const ColorScheme* s) {
    return s && s->customColors && s->customCount > 0 ? s->customCount : 0;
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

}  // namespace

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

