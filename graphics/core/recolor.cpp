// Recolouring by the colour scheme: the things that follow the scheme (SCHEMECOLOR, and every
// text run) take its colours, word by word where their attribute set has the word.
#include "core/recolor.h"

#include "core/chartrecord.h"
#include "core/schemenames.h"

namespace {

// Scheme words of the pairs recolouring uses.
enum {
    // These index ColorScheme::slots. Foreground and background of a pair are neighbours, so the
    // numbering interleaves: COLOR04 is slot 6 and its background COLOR09 slot 7.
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

// A scheme word read from a document may name no entry of map 0; such a colour is not written.
bool validColor(GFX* gfx, int c) {
    return gfx->cmaps && gfx->ncmaps > 0 && c >= 0 && c < gfx->cmaps[0].count;
}

// Words are numbered across both masks: word 35 is bit 3 of mask1. A word the set lacks stays
// absent, so recolouring changes values but never adds attributes.
void setIfPresent(GFX* gfx, Attr* a, int word, int value) {
    if (!validColor(gfx, value)) return;
    bool present = word < 32 ? (a->mask0 >> word) & 1 : (a->mask1 >> (word - 32)) & 1;
    if (present) *attrWord(a, word) = value;
}

}  // namespace

// A TEXT run needs no flag of its own; whether it is reached depends on the things above it.
int tRecolorable(GFX*, const thing* t) {
    return t && ((t->flags & SCHEMECOLOR) || t->type == TEXT) ? 1 : 0;
}

// The test is repeated at each level of the recursion, so a child without SCHEMECOLOR that is no
// TEXT keeps its colours, and so does everything below it. textFg and textBg are handed down
// unchanged until a placeholder replaces them.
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
        // The kind picks the pair for the placeholder and the text inside it: kind 1 takes slots 0
        // and 1, kinds 2, 6 and 14 take slots 2 and 3. Other kinds return early and keep the fill
        // written above.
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
        // Overwrites the COLOR04 and COLOR09 fill that the general branch has just written, so
        // this must come after it.
        setIfPresent(gfx, a, AW_fillFg, fg);
        setIfPresent(gfx, a, AW_fillBg, bg);
        // Null content needs no check here, as tRecolorable turns it down.
        tSubApplyColorScheme(gfx, d->content, s, fg, bg);
    }
}

// The root and notes groups are only walked, not recoloured or tested, so their children are
// reached even when the group itself lacks SCHEMECOLOR.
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
    // Without a scheme in force the thing keeps its colours.
    if (ColorScheme* s = getColorScheme(gfx))
        tSubApplyColorScheme(gfx, t, s, s->slots[W_COLOR02], s->slots[W_COLOR07]);
}
