// Text things: strings, and the mapping between Attr words and the text engine's run records
// in both directions (the active text is core/textedit.cpp's).
#include "pages/textthings.h"

#include <algorithm>
#include <cstring>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "kv/drawing.h"
#include "kv/tasks.h"

static_assert(sizeof(Attr) == KVT_ATTR_BYTES, "the bullet's private copy is one whole Attr");
// The fill pointer is cast back to PathAttr in setTextStrAttrs, so the two records must agree in
// size.
static_assert(sizeof(PathAttr) == sizeof(KvPathAttr), "a run's fill is the drawing layer's record");

// ---- strings

int gStrToTXStr(const char* src, uint16_t* dst, int count) {
    // dst needs room for count + 1 units, because the terminator is written at dst[count]. A null
    // src or a negative count gives an empty string.
    if (!dst) return 0;
    if (!src || count < 0) count = 0;
    // Without the unsigned cast, a byte of 0xE9 would become 0xFFE9 where char is signed.
    for (int i = 0; i < count; ++i) dst[i] = static_cast<unsigned char>(src[i]);
    dst[count] = 0;
    return count;
}

int gTxStrToStr(const uint16_t* src, char* dst, int count) {
    if (!dst) return 0;
    if (!src || count < 0) count = 0;
    // Only the low byte survives, so the conversion loses data above 0xFF: 0x20AC becomes 0xAC.
    for (int i = 0; i < count; ++i) dst[i] = static_cast<char>(src[i] & 0xFF);
    dst[count] = 0;
    return count;
}

// src is altered as well: its line feeds become blanks in place. A null src gives an empty dst.
uint16_t* tx_strcpy_no_newlines(uint16_t* dst, uint16_t* src) {
    if (!dst) return dst;
    int i = 0;
    for (; src && src[i]; ++i) {
        if (src[i] == 10) src[i] = 32;
        dst[i] = src[i];
    }
    dst[i] = 0;
    return dst;
}

int geInsertNewline(GFX* gfx, thing* t, int refuseIfLeading) {
    if (!t || t->type != TEXT) return 0;
    auto* d = static_cast<TextData*>(t->data);
    if (!d) return 0;
    const int n = std::max(0, d->len);
    if (refuseIfLeading && n > 0 && d->chars && d->chars[0] == 10) return 0;
    // The two extra units are for the new line feed and the terminator: a text of 3 needs 5. On
    // failure the function returns before chars and len are changed.
    auto* c = static_cast<uint16_t*>(regloc(gfx, d->chars, sizeof(uint16_t) * (static_cast<size_t>(n) + 2)));
    if (!c) return 0;
    // Source and destination overlap by all but one unit, hence memmove and not memcpy.
    std::memmove(c + 1, c, sizeof(uint16_t) * static_cast<size_t>(n));
    c[0] = 10;
    c[n + 1] = 0;
    d->chars = c;
    d->len = n + 1;
    return 1;
}

// ---- Attr to engine runs

namespace {

// A FACE outside the font list takes font 0 (a bad index would read past the list).
const char* fontName(GFX* gfx, int index) {
    // A missing list and an empty slot both fall back to the default font. The name is borrowed,
    // not copied, so it must not be freed with the run's other records.
    if (!gfx->fonts || gfx->nfonts <= 0) return kvDefaultSansSerifFont;
    if (index < 0 || index >= gfx->nfonts) index = 0;
    return gfx->fonts[index] ? gfx->fonts[index] : kvDefaultSansSerifFont;
}

// The fill, indent and bullet records of an apply operation: the engine keeps copies of its
// own of what a set call gives it, so the records the call is given need not outlive it and
// are held here, on the caller's stack, rather than made and freed in task memory per call.
struct CallCopies {
    // setBulletAttr points bullet.attr at bulletAttr in this same struct, so an instance must stay
    // where it is until the engine's set call has returned.
    PathAttr fill;
    TextIndent indent;
    TextBullet bullet;
    Attr bulletAttr;
};

// local: the call's own records, or null for copies in task memory that the caller frees.
void fillCommon(GFX* gfx, const Attr* a, TextAttrs* ta, PID task, CallCopies* local) {
    if (local) {
        std::memset(&local->fill, 0, sizeof local->fill);
        gsetPathAttrFromAttr(gfx, a, &local->fill);
        ta->fill = &local->fill;
    } else {
        PathAttr pa;
        std::memset(&pa, 0, sizeof pa);
        gsetPathAttrFromAttr(gfx, a, &pa);
        ta->fill = nullptr;
        // pa lives on this stack frame, so the run gets a duplicate in the task's memory, which
        // geFreeTextAttrsCopies releases.
        kvtDuplicateFillPattern(&pa, &ta->fill, task);
    }
    ta->font = fontName(gfx, a->fontIndex);
    ta->bold = a->bold;
    ta->italic = a->italic;
    ta->size = a->fontSize;
    ta->ruling = a->ruling;
    ta->flags = (a->strikeThru & 1) ? 4u : 0u;
    ta->vOffset = a->charVOffset;
    ta->hOffset = a->charHOffset;
    ta->colour = packedCMYK(gfx, a->fillFg, 0);
}

// A null Attr gives fixed defaults: kind 0, colour 1, scale 1000. The memset leaves b->attr null,
// and the caller fills it in.
void fillBullet(GFX* gfx, const Attr* a, TextBullet* b) {
    std::memset(b, 0, sizeof *b);
    b->kind = a ? a->bullet : 0;
    b->colour = a ? a->bulletColor : 1;
    b->scale = a ? a->bulletScale : 1000;
    b->face = a ? a->bulletFace : 0;
    b->character = a ? a->bulletChar : 111;
    b->gfx = gfx;
    b->size = kvtBulletSize;
    b->draw = kvtBulletDraw;
}

void fillIndent(const Attr* a, TextIndent* ind) {
    std::memset(ind, 0, sizeof *ind);
    // leftIndent1 counts from leftIndent2: 250 and -100 put the first line at 150 and the others
    // at 250. Likewise spaceBefore adds the paragraph's line space to spaceAbove.
    ind->firstIndent = a->leftIndent2 + a->leftIndent1;
    ind->leftIndent = a->leftIndent2;
    ind->rightIndent = a->rightIndent;
    ind->spaceBefore = a->paraLineSpace + a->spaceAbove;
    ind->lineSpace = a->paraLineSpace;
    ind->spaceBelow = a->spaceBelow;
}

void setBulletAttr(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, PID task, CallCopies* local) {
    if (local) {
        fillIndent(a, &local->indent);
        ta->indent = &local->indent;
        fillBullet(gfx, a, &local->bullet);
        // The bullet gets a whole copy of the Attr, so it does not depend on the source staying
        // alive or unchanged. The mask bits are then added with OR, so the caller must assign its
        // base mask first.
        std::memcpy(&local->bulletAttr, a, sizeof(Attr));
        local->bullet.attr = &local->bulletAttr;
        ta->bullet = &local->bullet;
    } else {
        auto* ind = static_cast<TextIndent*>(TaskAlloc(task, sizeof(TextIndent)));
        if (ind) fillIndent(a, ind);
        ta->indent = ind;
        ta->bullet = geMakeBullet(gfx, a, task);
    }
    *mask |= KVT_BULLET | KVT_INDENT;
}

void setTextDefAttrs(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, int para, PID task,
                     CallCopies* local) {
    std::memset(ta, 0, sizeof *ta);
    *mask = 0x830883e;
    fillCommon(gfx, a, ta, task, local);
    // Without para, the indent and bullet pointers stay null from the memset.
    if (para) setBulletAttr(gfx, a, ta, mask, task, local);
}

void setTextStrAttrs(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, int para, int fgPixel, PID task,
                     CallCopies* local) {
    std::memset(ta, 0, sizeof *ta);
    *mask = 0x8308f3e;
    fillCommon(gfx, a, ta, task, local);
    // This mask has the bits 0x700 that the one in setTextDefAttrs lacks, and these three fields
    // are what is filled in beyond it.
    ta->angle = a->charAngle;
    ta->hScale = a->charHScale;
    ta->shear = a->charShear;
    if (para) setBulletAttr(gfx, a, ta, mask, task, local);
    if (fgPixel) {
        *mask |= KVT_FGPIXEL;
        // This must follow fillCommon, which creates the fill being overridden. Only the run's
        // copy changes, not the Attr, and the null test covers a duplicate that was not made.
        ta->fgPixel = KvGetForegroundPixel();
        if (auto* f = static_cast<PathAttr*>(ta->fill)) {
            f->fillStyle = 0;
            f->fillIndex = 4;
        }
    }
}

}  // namespace

// The bullet and its Attr copy are two separate blocks in the task's memory, and geFreeBullet
// gives both back. If only the second allocation fails, the bullet is still returned, with a null
// attr.
TextBullet* geMakeBullet(GFX* gfx, const Attr* a, PID task) {
    auto* b = static_cast<TextBullet*>(TaskAlloc(task, sizeof(TextBullet)));
    if (!b) return nullptr;
    fillBullet(gfx, a, b);
    if (a) {
        b->attr = TaskAlloc(task, sizeof(Attr));
        if (b->attr) std::memcpy(b->attr, a, sizeof(Attr));
    }
    return b;
}

void geFreeBullet(TextBullet* b) {
    if (!b) return;
    // The Attr copy goes first, while b can still be read. Its owner is looked up from the block
    // because no task is passed in.
    if (b->attr) TaskFree(KvOwnerOfThisMemory(b->attr), b->attr);
    kvtFreeBullet(b);
}

void geSetBulletAttr(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, PID task) {
    setBulletAttr(gfx, a, ta, mask, task, nullptr);
}

// The null last argument asks for copies in task memory, which the caller must release with
// geFreeTextAttrsCopies.
void geSetTextDefAttrs(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, int para, PID task) {
    setTextDefAttrs(gfx, a, ta, mask, para, task, nullptr);
}

void geSetTextStrAttrs(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, int para, int fgPixel,
                       PID task) {
    setTextStrAttrs(gfx, a, ta, mask, para, fgPixel, task, nullptr);
}

// Meant for runs filled by the geSet functions; records from a CallCopies are on the stack and
// must not come here. Clearing each pointer keeps ta from referring to freed memory.
void geFreeTextAttrsCopies(GFX*, TextAttrs* ta) {
    if (!ta) return;
    kvtFreeFillPattern(ta->fill);
    ta->fill = nullptr;
    kvtFreeIndent(ta->indent);
    ta->indent = nullptr;
    geFreeBullet(ta->bullet);
    ta->bullet = nullptr;
}

void geApplyTextDefAttrs(GFX* gfx, Attr* src, TextEdit* te, int para) {
    if (!gfx || !src || !te) return;
    te->owner = gfx->pid;
    te->gfx = gfx;
    TextAttrs ta;
    unsigned mask = 0;
    // The run points into copies, so it has to stay in scope until the set call below has
    // returned.
    CallCopies copies;
    setTextDefAttrs(gfx, src, &ta, &mask, para, te->owner, &copies);
    setDefaultTextAttrs(te, &ta, mask);
}

void geApplyAttrSubAttrs(GFX* gfx, const Attr* a, TextEdit* te, int start, int length, int para,
                         int fgPixel) {
    if (!gfx || !a || !te) return;
    TextAttrs ta;
    unsigned mask = 0;
    CallCopies copies;
    setTextStrAttrs(gfx, a, &ta, &mask, para, fgPixel, te->owner ? te->owner : gfx->pid, &copies);
    setTextAttrs(te, &ta, mask, start, length);
}

// para decides whether indent and bullet go along with the character attributes; the two wrappers
// below fix it at 1 and 0.
void geApplyTextSubAttrs(GFX* gfx, thing* t, TextEdit* te, int start, int length, int para, int fgPixel) {
    if (t) geApplyAttrSubAttrs(gfx, &t->attr, te, start, length, para, fgPixel);
}
void geApplyTextStrAttrs(GFX* gfx, thing* t, TextEdit* te, int start, int length, int fgPixel) {
    geApplyTextSubAttrs(gfx, t, te, start, length, 1, fgPixel);
}
void geApplyTextNoIndentAttrs(GFX* gfx, thing* t, TextEdit* te, int start, int length, int fgPixel) {
    geApplyTextSubAttrs(gfx, t, te, start, length, 0, fgPixel);
}

// Without a bounder the margins are passed as 0 too, so the box's own margins take effect only
// together with a bounder.
void geApplyBounder(GFX*, TextEdit* te, thing* box, const KvtBounder* b) {
    const Attr& a = box->attr;
    if (b)
        kvtSetBounder(te, b, a.leftMargin, a.rightMargin, a.topMargin, a.bottomMargin, 0, 0);
    else
        kvtSetBounder(te, nullptr, 0, 0, 0, 0, 0, 0);
}

void geApplyLineHeight(GFX*, TextEdit* te, thing* box) {
    kvtSetLineHeight(te, box->attr.fieldLineSpace);
}

void geApplyFieldTransform(GFX*, TextEdit* te, thing* box) {
    TextAttrs ft;
    // Zeroing first leaves the fields that are not assigned below at 0 rather than undefined.
    std::memset(&ft, 0, sizeof ft);
    ft.angle = box->attr.fieldAngle;
    ft.hScale = box->attr.fieldHScale;
    ft.vScale = box->attr.fieldVScale;
    ft.shear = box->attr.fieldShear;
    kvtSetFieldTransform(te, &ft, 0x40700);
}

void geApplyAlignment(GFX*, TextEdit* te, thing* box) {
    kvtSetAlignment(te, box->attr.hAlign);
}

// ---- engine runs to Attr

