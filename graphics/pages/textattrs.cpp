// Character, paragraph and field attributes of edited text applied to a range of a text-engine
// record's runs, and scratch text records. Reading them back is core/textread.h.
#include <algorithm>
#include <cstring>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "kv/tasks.h"
#include "pages/pages.h"
#include "pages/textthings.h"
#include "render/render.h"

namespace {

bool has(const Attr* a, int w) {
    return attrHas(a, w);
}

// The run's length within what remains of the range (all of it when the run has none).
int spanOf(const TextAttrs& run, int remaining) {
    if (remaining < 1) return remaining;
    // With 5 remaining, a run of 3 gives 3, while a run of 0 or 9 gives 5, so the spans never step
    // past the range.
    return run.length < 1 || run.length > remaining ? remaining : run.length;
}

void copyColour(GFX* gfx, int index, CmapEntry* out, PID task) {
    // An index for which map 0 has no entry leaves the colour in out as it was.
    if (const CmapEntry* e = geCmapEntryAt(gfx, 0, index)) kvtCopyColor(e, out, task);
}

bool anyIndentWord(const Attr* a) {
    for (int w :
         {AW_leftIndent1, AW_leftIndent2, AW_rightIndent, AW_spaceAbove, AW_spaceBelow, AW_paraLineSpace})
        if (has(a, w)) return true;
    return false;
}

// Updates (or gives) a run its indent record from the Attr's indent and spacing words; the
// record made here is returned so that the caller frees it once the engine has copied it.
TextIndent* updateIndent(TextAttrs& run, const Attr* a) {
    TextIndent* made = nullptr;
    // A run that already has an indent record is changed in place and null is returned, so the
    // caller frees just what was made here. Null also comes back when the allocation fails, and
    // then the run stays without an indent.
    if (!run.indent) {
        made = static_cast<TextIndent*>(TaskAlloc(0, sizeof(TextIndent)));
        if (!made) return nullptr;
        std::memset(made, 0, sizeof *made);
        run.indent = made;
    }
    TextIndent& in = *run.indent;
    if (has(a, AW_leftIndent2)) in.leftIndent = a->leftIndent2;
    // The first line's indent is stored as an absolute value, so leftIndent2 has to be applied
    // before it: a left indent of 300 with leftIndent1 of -100 stores 200.
    if (has(a, AW_leftIndent1)) in.firstIndent = in.leftIndent + a->leftIndent1;
    if (has(a, AW_rightIndent)) in.rightIndent = a->rightIndent;
    if (has(a, AW_paraLineSpace)) {
        // spaceBefore holds the line space and the space above together, so only the difference is
        // added. With 300 stored, of which 250 is line space, a new line space of 333 gives 383
        // and the 50 above is kept.
        in.spaceBefore += a->paraLineSpace - in.lineSpace;
        in.lineSpace = a->paraLineSpace;
    }
    // Uses the line space just stored, so this must follow the paraLineSpace step.
    if (has(a, AW_spaceAbove)) in.spaceBefore = in.lineSpace + a->spaceAbove;
    if (has(a, AW_spaceBelow)) in.spaceBelow = a->spaceBelow;
    return made;
}

// Frees the records made for one run and clears the run's pointers to them, so that the later
// freeTextAttrs does not meet memory already released. Records that came with the run are left to
// freeTextAttrs.
void freeMade(TextAttrs& run, TextIndent* madeIndent, TextBullet* madeBullet) {
    if (madeIndent) {
        kvtFreeIndent(madeIndent);
        if (run.indent == madeIndent) run.indent = nullptr;
    }
    if (madeBullet) {
        geFreeBullet(madeBullet);
        if (run.bullet == madeBullet) run.bullet = nullptr;
    }
}

int roundedLineSpace(int size) {
    // Rounds to the nearest whole number: 240000 gives 333 and 120000 gives 167. The product is
    // taken in 64 bits because sizes above 2147483 would overflow an int.
    return static_cast<int>(static_cast<int64_t>(size) * 1000 / 720000.0 + 0.5);
}

}  // namespace

// Works in two passes. Plain character words are gathered into one TextAttrs and set over the
// whole range with a mask; fill, line and shadow words are merged run by run, since they share one
// PathAttr and each run must keep the fields the Attr does not name. A negative end means up to
// the end of the text.
void geSetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a) {
    if (!gfx || !te || !a) return;
    const int length = end < 0 ? -1 : end - start;
    TextAttrs ta;
    std::memset(&ta, 0, sizeof ta);
    unsigned mask = 0;
    if (has(a, AW_fontIndex)) {
        // An index outside the list, or an empty slot, falls back to font 0, and without that to
        // the engine's default sans serif.
        ta.font =
            a->fontIndex >= 0 && a->fontIndex < gfx->nfonts && gfx->fonts && gfx->fonts[a->fontIndex]
                ? gfx->fonts[a->fontIndex]
                : (gfx->nfonts > 0 && gfx->fonts && gfx->fonts[0] ? gfx->fonts[0] : kvDefaultSansSerifFont);
        mask |= KVT_FONT;
    }
    if (has(a, AW_fontSize)) ta.size = a->fontSize, mask |= KVT_SIZE;
    if (has(a, AW_bold)) ta.bold = a->bold, mask |= KVT_BOLD;
    if (has(a, AW_italic)) ta.italic = a->italic, mask |= KVT_ITALIC;
    if (has(a, AW_ruling)) ta.ruling = a->ruling, mask |= KVT_RULING;
    if (has(a, AW_strikeThru)) ta.flags = (a->strikeThru & 1) ? 4u : 0u, mask |= KVT_STRIKE;
    if (has(a, AW_charHScale)) ta.hScale = a->charHScale, mask |= KVT_HSCALE;
    if (has(a, AW_charShear)) ta.shear = a->charShear, mask |= KVT_SHEAR;
    if (has(a, AW_charAngle)) ta.angle = a->charAngle, mask |= KVT_ANGLE;
    if (has(a, AW_charHOffset)) ta.hOffset = a->charHOffset, mask |= KVT_HOFFSET;
    if (has(a, AW_charVOffset)) ta.vOffset = a->charVOffset, mask |= KVT_VOFFSET;
    if (has(a, AW_fillFg)) ta.colour = packedCMYK(gfx, a->fillFg, 0), mask |= KVT_COLOUR;
    if (mask) setTextAttrs(te, &ta, mask, start, length);

    // Bits 0 to 7 and 14 to 17 of mask0 decide whether the runs need to be read at all.
    const uint32_t fillWords = 0xFFu | (0xFu << 14);
    if (!(a->mask0 & fillWords)) return;
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(te, start, length, &runs, &n);
    const PID task = te->owner;
    // The open length of -1 becomes a real count here, because the loop below subtracts each span
    // from it; a start past the text gives 0.
    int pos = start, remaining = length < 0 ? std::max(0, te->nchars - start) : length;
    for (int i = 0; i < n; ++i) {
        PathAttr own;
        std::memset(&own, 0, sizeof own);
        // A run without a fill starts from zeroes. That record lives for one pass of the loop, so
        // no pointer to it may stay in the run afterwards.
        auto* f = runs[i].fill ? static_cast<PathAttr*>(runs[i].fill) : &own;
        bool changed = false;
        // Tests for a word and also notes that one was found, so a run is written back only when
        // something was applied.
        auto set = [&](int w) { return has(a, w) ? (changed = true) : false; };
        if (set(AW_fillFg)) copyColour(gfx, a->fillFg, &f->fillFore, task);
        if (set(AW_fillBg)) copyColour(gfx, a->fillBg, &f->fillBack, task);
        if (set(AW_fillStyle)) f->fillStyle = a->fillStyle;
        // The style is stored first because it decides the index: under style 0 an index of 5 is
        // stored as 4, under other styles as given. A style already in the run counts when the
        // Attr names none.
        if (set(AW_fillIndex)) f->fillIndex = f->fillStyle == 0 ? a->fillIndex - 1 : a->fillIndex;
        if (set(AW_lineFillFg)) copyColour(gfx, a->lineFillFg, &f->lineFore, task);
        if (set(AW_lineFillBg)) copyColour(gfx, a->lineFillBg, &f->lineBack, task);
        if (set(AW_lineFillStyle)) f->lineFillStyle = a->lineFillStyle;
        if (set(AW_lineFillIndex))
            f->lineFillIndex = f->lineFillStyle == 0 ? a->lineFillIndex - 1 : a->lineFillIndex;
        if (set(AW_shadowType)) f->shadowKind = a->shadowType;
        if (set(AW_shadowColor)) copyColour(gfx, a->shadowColor, &f->shadowColor, task);
        if (set(AW_shadowXOffset)) f->shadowX = a->shadowXOffset;
        if (set(AW_shadowYOffset)) f->shadowY = a->shadowYOffset;
        const int span = spanOf(runs[i], remaining);
        if (changed) {
            void* keep = runs[i].fill;
            runs[i].fill = f;
            setTextAttrs(te, &runs[i], KVT_FILL, pos, span);
            // Puts back the pointer the run came with, so freeTextAttrs never sees the local
            // record.
            runs[i].fill = keep;
        }
        pos += span;
        remaining -= span;
    }
    freeTextAttrs(runs, n);
}

// Changes the indent of each run in exactly the range given, without widening it to whole
// paragraphs as geSetParaAttr does. Without an indent or spacing word it returns before reading
// the runs.
int geSetIndentAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a) {
    if (!gfx || !te || !a || !anyIndentWord(a)) return 0;
    TextAttrs* runs = nullptr;
    int n = 0;
    const int length = end < 0 ? -1 : end - start;
    getTextAttrs(te, start, length, &runs, &n);
    int pos = start, remaining = length < 0 ? std::max(0, te->nchars - start) : length;
    for (int i = 0; i < n; ++i) {
        TextIndent* made = updateIndent(runs[i], a);
        const int span = spanOf(runs[i], remaining);
        // An empty span is passed as -1, the open length, so that empty text can still take the
        // indent.
        setTextAttrs(te, &runs[i], KVT_BULLET | KVT_INDENT, pos, span < 1 ? -1 : span);
        freeMade(runs[i], made, nullptr);
        pos += span;
        remaining -= span;
    }
    freeTextAttrs(runs, n);
    return 0;
}

// Applies indent and bullet words to every paragraph the range touches, each over its full length.
// With derive set, a font size without a line space makes one, which is also written into the
// caller's Attr.
void geSetParaAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a, int derive) {
    if (!gfx || !te || !a) return;
    const int count = te->nchars;
    // A cursor on a line feed belongs to the paragraph that it ends: in "one\ntwo" position 3
    // becomes 2.
    if (start == end && start > 0 && start < count && te->chars && te->chars[start] == 10) --start;
    int pos = start;
    // Bounds the walk to two passes more than there are characters, whatever paragraph limits come
    // back.
    for (int guard = 0; guard <= count + 1; ++guard) {
        int ps = 0, pe = -1;
        grGetParagraphIndices(gfx, te, pos, &ps, &pe);
        if (pe < 0) pe = count;
        TextAttrs* runs = nullptr;
        int n = 0;
        getTextAttrs(te, ps, pe - ps, &runs, &n);
        if (derive && has(a, AW_fontSize) && !has(a, AW_paraLineSpace)) {
            int ls = roundedLineSpace(a->fontSize);
            for (int i = 0; i < n; ++i)
                if (runs[i].size > a->fontSize) ls = roundedLineSpace(runs[i].size);
            a->paraLineSpace = ls;
            // Setting the bit makes updateIndent apply the value, and makes the later paragraphs
            // use this same value.
            attrSetBit(a, AW_paraLineSpace);
        }
        int at = ps, remaining = pe - ps;
        for (int i = 0; i < n; ++i) {
            TextIndent* madeIndent = updateIndent(runs[i], a);
            TextBullet* madeBullet = nullptr;
            if (!runs[i].bullet) {
                // A bullet made from the defaults, carrying its own copy of the Attr.
                madeBullet = geMakeBullet(gfx, nullptr, 0);
                if (madeBullet) {
                    madeBullet->attr = TaskAlloc(0, sizeof(Attr));
                    if (madeBullet->attr) std::memcpy(madeBullet->attr, a, sizeof(Attr));
                }
                runs[i].bullet = madeBullet;
            }
            // The bullet can still be null when making one failed; the indent is set all the same.
            if (TextBullet* b = runs[i].bullet) {
                if (has(a, AW_bullet)) b->kind = a->bullet;
                if (has(a, AW_bulletScale)) b->scale = a->bulletScale;
                if (has(a, AW_bulletColor)) b->colour = a->bulletColor;
                if (has(a, AW_bulletFace)) b->face = a->bulletFace;
                if (has(a, AW_bulletChar)) b->character = a->bulletChar;
            }
            const int span = spanOf(runs[i], remaining);
            setTextAttrs(te, &runs[i], KVT_BULLET | KVT_INDENT, at, span < 1 ? -1 : span);
            freeMade(runs[i], madeIndent, madeBullet);
            at += span;
            remaining -= span;
        }
        freeTextAttrs(runs, n);
        const int next = pe + 1;
        // Ends at the range, at the text, or when the position would not advance. With start equal
        // to end one of these holds at once, so a cursor changes just its own paragraph.
        if (next >= end || next >= count || next <= pos) break;
        pos = next;
    }
}

void geSetFieldAttr(GFX*, TextEdit* te, Attr* a) {
    if (!te || !a) return;
    int l = te->marginLeft, r = te->marginRight, t = te->marginTop, b = te->marginBottom;
    bool margins = false;
    if (has(a, AW_fieldLineSpace)) {
        const int ls = a->fieldLineSpace;
        kvtSetLineHeight(te, ls);
        // A field line space overrules the single margin words: 250 gives 125 left and right, 250
        // on top and 62 below.
        l = r = ls / 2;
        t = ls;
        b = ls / 4;
        margins = true;
    } else {
        if (has(a, AW_leftMargin)) l = a->leftMargin, margins = true;
        if (has(a, AW_rightMargin)) r = a->rightMargin, margins = true;
        if (has(a, AW_topMargin)) t = a->topMargin, margins = true;
        if (has(a, AW_bottomMargin)) b = a->bottomMargin, margins = true;
    }
    if (margins) {
        // A record without a bounder, or with flag bit 0 set, gets zero margins whatever was asked
        // for.
        if ((te->flags & 1u) || te->bounder == 0) l = r = t = b = 0;
        kvtSetBounder(te, nullptr, l, r, t, b, 0, 0);
    }
    TextAttrs ft;
    std::memset(&ft, 0, sizeof ft);
    unsigned mask = 0;
    if (has(a, AW_fieldAngle)) ft.angle = a->fieldAngle, mask |= KVT_ANGLE;
    if (has(a, AW_fieldHScale)) ft.hScale = a->fieldHScale, mask |= KVT_HSCALE;
    if (has(a, AW_fieldVScale)) ft.vScale = a->fieldVScale, mask |= KVT_VSCALE;
    if (has(a, AW_fieldShear)) ft.shear = a->fieldShear, mask |= KVT_SHEAR;
    if (mask) kvtSetFieldTransform(te, &ft, mask);
    if (has(a, AW_hAlign)) kvtSetAlignment(te, a->hAlign);
}

// Builds a record at the point given, with the thing's attributes, and hands it to the caller, who
// releases the engine content with dkvtext and then the memory with gfree.
TextEdit* geCreateTx(GFX* gfx, thing* t, const int* pt) {
    if (!gfx || !t || !pt) return nullptr;
    auto* te = static_cast<TextEdit*>(gloc(gfx, sizeof(TextEdit)));
    if (!te) return nullptr;
    std::memset(te, 0, sizeof *te);
    geApplyTextDefAttrs(gfx, &t->attr, te, 1);
    KvtPoint p{pt[0], pt[1]};
    setPos(te, &p);
    geSetFieldAttr(gfx, te, &t->attr);
    if (char* err = constructForPrint(te)) {
        // A returned string means failure: it is posted, and the record's content is released
        // before the record itself.
        postSysErr(gfx, err);
        dkvtext(te);
        gfree(gfx, te);
        return nullptr;
    }
    kvtSetZoom(te, gfx->zoomX, gfx->zoomY);
    return te;
}
