// Bullets drawn and measured through the text engine's callbacks, and the paragraph queries
// the bullet-level, attribute and build code rely on.
#include <algorithm>
#include <cstring>

#include "core/colormaps.h"
#include "core/pathattr.h"
#include "core/things.h"
#include "page.h"
#include "pages/textthings.h"

namespace {

// The Attr a bullet is laid out with: the paragraph's own (or the context's for new things)
// without ruling, weight, slant, bullet, first indents and alignment, in the bullet's face at
// its scale of the paragraph's size at the zoom.
Attr bulletAttr(GFX* gfx, const TextBullet* b, int paraSize) {
    // The byte copy keeps these changes local to the bullet's layout: neither the paragraph's Attr
    // nor gfx->newAttr is altered.
    Attr a;
    std::memcpy(&a, b->attr ? static_cast<const Attr*>(b->attr) : &gfx->newAttr, sizeof a);
    a.ruling = a.strikeThru = a.bold = a.italic = 0;
    a.bullet = a.leftIndent1 = a.leftIndent2 = 0;
    a.hAlign = 0;
    a.fontIndex = b->face;
    const int64_t zy = gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE;
    // Worked out in 64 bits and clamped only after the zoom, as the product can pass 32 bits. A
    // size of 250 at scale 1000 gives 250 * 72 * 1000 / 100 = 180000, unchanged when zoomY equals
    // GE_ZOOM_ONE.
    const int64_t s = int64_t{paraSize} * 72 * b->scale / 100;
    a.fontSize = grClamp32(s * zy / GE_ZOOM_ONE);
    return a;
}

}  // namespace

// Answers 1 when the paragraph at index has something to carry a bullet. The index may be that of
// the LF before the paragraph, since grGetParagraphIndices counts that LF as its start.
int kvtNeedBullet(TextEdit* te, TextBullet* b, int index) {
    if (!te || !b || b->kind == 0 || !te->chars || te->nchars <= 0) return 0;
    int s = 0, e = -1;
    grGetParagraphIndices(static_cast<GFX*>(b->gfx), te, index, &s, &e);
    const int n = te->nchars;
    s = std::clamp(s, 0, n - 1);
    // A text not laid out has no end (-1): only its first character answers, as the end's
    // character would be read before the text.
    if (e < 0) return te->chars[s] != 10 ? 1 : 0;
    // The end is nchars when no LF follows, so it is pulled back to the last character before
    // being read.
    if (e >= n) e = n - 1;
    // A gap above one means text between the two ends; a start that is not LF means the first
    // paragraph, whose text begins at s itself.
    if (e - s > 1 || te->chars[s] != 10) return 1;
    // Here s is an LF with at most one position after it. In "a\nb", s = 1 and e = 2 read the b
    // and give 1; in "a\n", s = e = 1 read the LF and give 0. A lone TAB ending the text counts as
    // empty too.
    return te->chars[e] != 10 && te->chars[e] != 9 ? 1 : 0;
}

// Measures by laying out the one character in a temporary record. The results are zeroed first, so
// an early return reports no size; x and y stay 0 on every path.
void kvtBulletSize(KvtParagraph* para, int* x, int* y, int* w, int* h) {
    *x = *y = *w = *h = 0;
    TextBullet* b = para ? para->bullet : nullptr;
    if (!b || b->kind == 0 || !b->gfx) return;
    GFX* gfx = static_cast<GFX*>(b->gfx);
    Attr a = bulletAttr(gfx, b, para->size);
    const uint16_t ch = static_cast<uint16_t>(b->character);
    const int pt[2] = {0, 0};
    GRect r{0, 0, 0, 0};
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    geSizeString(gfx, pt, &ch, 1, &a, &r, &te, 0);
    // The layout was made at the zoomed size, so the zoom is divided out again. Corners are
    // inclusive, hence the + 1: x0 = 10 and x1 = 29 at twice GE_ZOOM_ONE give 20 / 2 + 100 = 110.
    const double zx = gfx->zoomX > 0 ? gfx->zoomX : GE_ZOOM_ONE,
                 zy = gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE;
    *w = static_cast<int>((r.x1 - r.x0 + 1) * GE_ZOOM_ONE / zx + 100);
    *h = static_cast<int>((r.y1 - r.y0 + 1) * GE_ZOOM_ONE / zy);
    // Added after the division, so the extra width is the same at any zoom.
    if (b->kind > 2) *w += 400;
    dkvtext(&te);  // a failed layout released it already; releasing again is harmless
}

// Returns 0 whether or not anything was drawn, so the result tells a caller nothing.
int kvtBulletDraw(KvtParagraph* para, const void* colour, KvtPoint* at, int useColour, int fgPixel) {
    TextBullet* b = para ? para->bullet : nullptr;
    if (!b || b->kind == 0 || !b->gfx || !at) return 0;
    GFX* gfx = static_cast<GFX*>(b->gfx);
    int index = b->colour;
    bool temp = false;
    // Kind 2 without useColour keeps the bullet's own index; otherwise the index comes from
    // colour, and without one nothing is drawn.
    if (!(b->kind == 2 && !useColour)) {
        if (!colour) return 0;
        uint32_t word;
        // colour is read as a 32-bit word followed by four bytes; copying the word makes no demand
        // on alignment. Its top bit and low 31 bits are passed apart: 0x80000005 gives 1 and 5.
        std::memcpy(&word, colour, 4);
        const auto* ink = static_cast<const uint8_t*>(colour) + 4;
        temp = grGetTempColor(gfx, ink[0], ink[1], ink[2], ink[3], (word >> 31) & 1,
                              static_cast<int>(word & 0x7FFFFFFF), &index) == 1;
    }
    const CmapEntry* e = geCmapEntryAt(gfx, 0, index);
    // A transparent entry skips only the drawing, not the release of a temporary colour below.
    if (!e || !e->transparent) {
        Attr a = bulletAttr(gfx, b, para->size);
        a.fillFg = a.fillBg = a.lineFillFg = a.lineFillBg = index;
        const int pt[2] = {at->x, at->y};
        geDrawBulletString(gfx, b, pt, &a, fgPixel);
    }
    // Must follow the drawing, which uses this index, and happens only when grGetTempColor
    // returned 1.
    if (temp) gDeleteColor(gfx, 0, index);
    return 0;
}

// Overwrites te, which may be uninitialised but must not hold a live text. On success the caller
// releases it with dkvtext; on failure it is already released and the error string is returned.
char* geCreateBullet(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, TextEdit* te,
                     int fgPixel) {
    std::memset(te, 0, sizeof *te);
    geApplyTextDefAttrs(gfx, const_cast<Attr*>(a), te, 0);
    insChars(te, chars, 0, count);
    geApplyAttrSubAttrs(gfx, a, te, 0, count, 0, fgPixel);
    TextAttrs ft;
    std::memset(&ft, 0, sizeof ft);
    ft.angle = a->fieldAngle;
    ft.hScale = a->fieldHScale;
    ft.vScale = a->fieldVScale;
    ft.shear = a->fieldShear;
    kvtSetFieldTransform(te, &ft, 0x40700);
    KvtRect b{0, 0, 0, 0};
    if (char* err = geGetTextBounder(te, 0, -1, &b)) {
        freeErrString(err);
        b.x = b.y = 0;
    }
    // Shifts the text so that the corner of its bounds, not its own origin, lands on pt: pt {100,
    // 50} with bounds at {3, -12} gives {97, 62}. If measuring failed, pt is used as it is.
    KvtPoint p{pt[0] - b.x, pt[1] - b.y};
    setPos(te, &p);
    kvtSetAlignment(te, a->hAlign);
    char* err = constructForPrint(te);
    if (err) dkvtext(te);
    return err;
}

// Leaves out all zero on failure. te stays laid out for the caller to release, even when only the
// measuring failed.
void geSizeString(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, GRect* out,
                  TextEdit* te, int fgPixel) {
    *out = GRect{0, 0, 0, 0};
    if (char* err = geCreateBullet(gfx, pt, chars, count, a, te, fgPixel)) {
        postSysErr(gfx, err);
        return;
    }
    KvtRect b{0, 0, 0, 0};
    if (char* err = geGetTextBounder(te, 0, count, &b)) {
        postSysErr(gfx, err);
        return;
    }
    *out = GRect{b.x, b.y, b.x + b.w - 1, b.y + b.h - 1};
}

void geDrawBulletString(GFX* gfx, TextBullet* b, const int* pt, const Attr* a, int fgPixel) {
    const uint16_t ch = static_cast<uint16_t>(b->character);
    TextEdit te;
    if (char* err = geCreateBullet(gfx, pt, &ch, 1, a, &te, fgPixel)) {
        postSysErr(gfx, err);
        return;
    }
    geDispTx(gfx, &te);
    dkvtext(&te);
}

// ---- paragraph queries

void grGetParagraphIndices(GFX*, TextEdit* te, int index, int* start, int* end) {
    const int n = te && te->chars ? te->nchars : 0;
    if (!te || !te->layout || n <= 0) {
        *start = 0;
        *end = -1;
        return;
    }
    // Past-the-end indices answer for the last paragraph: 500 in a text of 10 becomes 9.
    index = std::clamp(index, 0, n - 1);
    int s = index;
    while (s > 0 && te->chars[s] != 10) --s;
    if (te->chars[s] != 10) s = 0;
    // Searching from s + 1 at the earliest keeps the starting LF from being taken as the end. In
    // "ab\n\t\tcd\nef" both index 2 and index 5 give start 2 and end 7.
    int e = std::max(index, s + 1);
    while (e < n && te->chars[e] != 10) ++e;
    *start = s;
    *end = std::min(e, n);
}

// Depth is 1 plus the run of LFs and TABs right after index. With a start at 2 and TABs at 3 and 4
// it is 3.
int grGetNumberofBullets(GFX*, TextEdit* te, int index, int limit) {
    int count = 1;
    if (!te || !te->chars) return count;
    limit = std::min(limit, te->nchars);
    for (int i = std::max(index, -1) + 1; i < limit && (te->chars[i] == 10 || te->chars[i] == 9); ++i)
        ++count;
    return count;
}

// Walks by passing each end back in as the next position: an LF belongs to the paragraph after it,
// so this moves on by one.
int grGetNumOfParagraphs(GFX* gfx, TextEdit* te, int from, int to, int level, int* lastEnd) {
    int count = 0, pos = from, prev = -2;
    bool first = true;
    for (;;) {
        int s = 0, e = -1;
        grGetParagraphIndices(gfx, te, pos, &s, &e);
        // The first paragraph counts at any depth; later ones only down to level, unless level is
        // 0 or less.
        if (level <= 0 || first || grGetNumberofBullets(gfx, te, s, e) <= level) ++count;
        first = false;
        if (lastEnd) *lastEnd = e;
        if (e < 0 || e <= prev || e >= to) break;  // not laid out, or no advance
        prev = e;
        pos = e;
    }
    return count;
}

// Levels outside 1 to 4 share entry 0. The pointer leads into the template itself, so writing
// through it changes the template.
Attr* grGetTabAttr(GFX* gfx, int level) {
    Template* t = gfx ? gfx->tmpl : nullptr;
    if (!t) return nullptr;
    return &t->listLevelAttr[level >= 1 && level <= 4 ? level : 0];
}

// Finds the paragraph in the joined text of the box's things, with indices counted over all of
// them. An index on an LF gives that LF as both start and end, unlike grGetParagraphIndices.
int tGetParaIndices(GFX*, thing* box, int index, thing** startThing, thing** endThing, int* startIndex,
                    int* endIndex) {
    *startThing = *endThing = nullptr;
    *startIndex = *endIndex = 0;
    auto* d = tData<TextBoxData>(box);
    if (!d || !d->items || d->nitems <= 0) return 0;
    if (index < 0) index = 0;
    auto strOf = [&](int i, const uint16_t** c) {
        thing* t = d->items[i];
        auto* td = tData<TextData>(t);
        *c = td ? td->chars : nullptr;
        return td && td->chars ? std::max(0, td->len) : 0;
    };
    // The thing holding the index, and where it begins (past the text: the last thing).
    int holder = -1, base = 0, total = 0;
    for (int i = 0; i < d->nitems; ++i) {
        const uint16_t* c;
        int len = strOf(i, &c);
        // An index on a boundary belongs to the next thing: with lengths 4, 2 and 4, index 4 is in
        // the second. The loop runs on after a match because total is needed for an end without
        // LF.
        if (holder < 0 && index < total + len) holder = i, base = total;
        total += len;
    }
    if (holder < 0) {
        const uint16_t* c;
        holder = d->nitems - 1;
        base = total - strOf(holder, &c);
    }
    // Start: backward for LF.
    bool found = false;
    for (int i = holder, b = base; i >= 0 && !found; --i) {
        const uint16_t* c;
        int len = strOf(i, &c);
        if (i != holder) b -= len;
        // The holder is searched back from the index, capped at its last character; earlier things
        // from their ends.
        int k = i == holder ? std::min(index - b, len - 1) : len - 1;
        for (; k >= 0; --k)
            if (c[k] == 10) {
                *startThing = d->items[i];
                *startIndex = b + k;
                found = true;
                break;
            }
    }
    // End: forward for LF.
    found = false;
    for (int i = holder, b = base; i < d->nitems && !found; ++i) {
        const uint16_t* c;
        int len = strOf(i, &c);
        for (int k = i == holder ? std::max(0, index - b) : 0; k < len; ++k)
            if (c[k] == 10) {
                *endThing = d->items[i];
                *endIndex = b + k;
                found = true;
                break;
            }
        b += len;
    }
    // Without an LF the end is one past the last character, and the start results stay null and 0.
    if (!found) {
        *endThing = d->items[d->nitems - 1];
        *endIndex = total;
    }
    return 1;
}
