// Colour validation and compression over every place a document stores a colour index.
#include "core/colorcheck.h"

#include "core/chartentries.h"
#include "core/children.h"
#include "core/colormaps.h"
#include "core/redrawlist.h"

namespace {

// The operation on one colour word: clamping or renumbering.
struct Clamp {
    int n;
    void operator()(int32_t& w) const {
        // Only the upper end is tested, so negative words such as -1 pass through. With 47 entries
        // a 47 becomes 46; with an empty map n is 0 and a 5 becomes -1, meaning no entry.
        if (w >= n) w = n - 1;
    }
};

// Renumbering is not repeatable: with table[47] = 3 and table[3] = 0, a second visit would turn
// the 3 into 0. A pass has to reach each word once. A null table changes nothing.
struct Remap {
    const int* table;
    int count;
    void operator()(int32_t& w) const {
        if (table && w >= 0 && w < count) w = table[w];
    }
};

// Leaves out the bullet colour, which only thingColors adds; the attribute sets of the context go
// through here without it.
template <class Op>
void attrFive(Attr& a, const Op& op) {
    op(a.fillFg);
    op(a.fillBg);
    op(a.lineFillFg);
    op(a.lineFillBg);
    op(a.shadowColor);
}

// Recurses into the held children first, then rewrites the thing's own words, so a group's
// attributes are covered as well as those of its members.
template <class Op>
void thingColors(thing* t, const Op& op) {
    if (!t) return;
    geForEachChild(t, CHILDREN_HELD, [&](thing* c) { thingColors(c, op); });
    // Every colour word, whether or not its presence bit is set.
    attrFive(t->attr, op);
    op(t->attr.bulletColor);
}

template <class Op>
void schemeColors(ColorScheme* s, const Op& op) {
    if (!s) return;
    // Color01..04 and Color06..09, then Shadow, Color05 and Color10; the accents are left alone.
    for (int i = 0; i < 8; ++i) op(s->slots[i]);
    op(s->slots[23]);
    op(s->color05);
    op(s->color10);
    // Custom colours are rewritten in place; a null list is skipped whatever its count says.
    for (int i = 0; s->customColors && i < s->customCount; ++i) op(s->customColors[i]);
}

// Starts at the children of the root, so the root's own attributes are not rewritten. It also
// changes visibility: UNSHOWN is cleared on the direct children, while other flags such as HIDDEN
// stay.
template <class Op>
void pageThings(GFX* gfx, page* pg, const Op& op) {
    if (!pg) return;
    geForEachChild(&pg->root, CHILDREN_HELD, [&](thing* c) {
        thingColors(c, op);
        hidePart(gfx, c, 0);
        c->flags &= ~UNSHOWN;
    });
}

template <class Op>
void hdrFtrPage(GFX*, HdrFtrPage* hp, const Op& op) {
    if (!hp) return;
    // Each line holds three strings, each with its own colour word.
    for (int i = 0; hp->hLines && i < hp->hLineCount * HDRFTR_LINE_STRINGS; ++i) op(hp->hLines[i].color);
    for (int i = 0; hp->fLines && i < hp->fLineCount * HDRFTR_LINE_STRINGS; ++i) op(hp->fLines[i].color);
}

// op carries the work for the words reached here. The table and count come along separately
// because the chart code takes them raw and cannot be handed an op.
template <class Op>
void wholeDocument(GFX* gfx, const Op& op, bool compress, const int* table, int count) {
    attrFive(gfx->newAttr, op);
    attrFive(gfx->dropperAttr, op);
    // The drawing attributes are renumbered on compression but not clamped on validation.
    if (compress) attrFive(gfx->drawAttr, op);
    if (gfx->ncharts > 0 && gfx->charts) {
        if (compress)
            chartCompressColor_index(gfx, const_cast<int*>(table), count);
        else
            chartValidateColors(gfx);
    }
    for (int i = 0; gfx->parts && i < gfx->nparts; ++i) thingColors(gfx->parts[i].thing, op);
    // Raised before the pages are walked and not lowered here; doPicture follows once, after the
    // last colour word has been rewritten.
    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
        page* pg = &gfx->pages[i];
        // A page without its own scheme keeps the old words in its scheme record. The schemes of
        // the masters are rewritten without such a test.
        if (pg->flags & PAGE_OWN_SCHEME) schemeColors(&pg->scheme, op);
        pageThings(gfx, pg, op);
    }
    if (Template* tm = gfx->tmpl) {
        schemeColors(&tm->slideMaster.scheme, op);
        pageThings(gfx, &tm->slideMaster, op);
        if (tm->titleMaster) {
            schemeColors(&tm->titleMaster->scheme, op);
            pageThings(gfx, tm->titleMaster, op);
        }
    }
    for (int i = 0; i < HF_COUNT; ++i) hdrFtrPage(gfx, &gfx->print.hdrFtr[i], op);
    doPicture(gfx, 0);
}

}  // namespace

// The count is read once at the start, so entries must be gone from map 0 before the call.
void geValidateColors(GFX* gfx) {
    wholeDocument(gfx, Clamp{geDocColorCount(gfx)}, false, nullptr, 0);
}

void tValidateColors(GFX* gfx, thing* t) {
    thingColors(t, Clamp{geDocColorCount(gfx)});
}

void validateColorScheme(GFX* gfx, ColorScheme* scheme) {
    schemeColors(scheme, Clamp{geDocColorCount(gfx)});
}

// Covers the things only; the page's scheme needs its own call of validateColorScheme.
void validatePageColors(GFX* gfx, page* pg) {
    pageThings(gfx, pg, Clamp{geDocColorCount(gfx)});
}

void validateHdrFtrIndex(GFX* gfx, PrintInfo* print) {
    for (int i = 0; print && i < HF_COUNT; ++i) validateHdrFtrPage(gfx, &print->hdrFtr[i]);
}

void validateHdrFtrPage(GFX* gfx, HdrFtrPage* hp) {
    hdrFtrPage(gfx, hp, Clamp{geDocColorCount(gfx)});
}

// Call once for each change of the map, with the table indexed by the old positions.
void compress_color_index(GFX* gfx, const int* table, int count) {
    wholeDocument(gfx, Remap{table, count}, true, table, count);
}

void tCompressColor_index(GFX*, thing* t, const int* table, int count) {
    thingColors(t, Remap{table, count});
}

void compressColorScheme(GFX*, ColorScheme* scheme, const int* table, int count) {
    schemeColors(scheme, Remap{table, count});
}

void geCompressColorPage(GFX* gfx, page* pg, const int* table, int count) {
    pageThings(gfx, pg, Remap{table, count});
}

void geCompressHdrFtrIndex(GFX* gfx, PrintInfo* print, const int* table, int count) {
    for (int i = 0; print && i < HF_COUNT; ++i) geCompressHdrFtrPage(gfx, &print->hdrFtr[i], table, count);
}

void geCompressHdrFtrPage(GFX* gfx, HdrFtrPage* hp, const int* table, int count) {
    hdrFtrPage(gfx, hp, Remap{table, count});
}
