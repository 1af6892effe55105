// User bitmap fills and gradients of a document.
#include "core/fills.h"

#include <cstring>

#include "core/children.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/redrawlist.h"
#include "core/undolist.h"
#include "core/viewrows.h"
#include "msgids.h"

namespace {

// Room for length characters and a terminator. Just the terminator is written, so the caller must
// fill the rest.
UDChar* allocName(GFX* gfx, int length) {
    auto* p = static_cast<UDChar*>(gloc(gfx, sizeof(UDChar) * (length + 1)));
    p[length] = 0;
    return p;
}

UDChar* widen(GFX* gfx, const char* s, int* length) {
    int n = static_cast<int>(std::strlen(s));
    UDChar* w = allocName(gfx, n);
    // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0xE9 and is not
    // sign-extended.
    for (int i = 0; i < n; ++i) w[i] = static_cast<unsigned char>(s[i]);
    *length = n;
    return w;
}

// Grows a name by one character; the name stays terminated.
UDChar* appendChar(GFX* gfx, UDChar* name, int* length, UDChar c) {
    // The block needs the old characters, the new one and the terminator, hence length + 2. It may
    // move, so callers must take the returned pointer.
    name = static_cast<UDChar*>(regloc(gfx, name, sizeof(UDChar) * (*length + 2)));
    name[(*length)++] = c;
    name[*length] = 0;
    return name;
}

// Two empty names are equal even when their pointers are null, while a negative length matches
// nothing. Other names are compared byte for byte, so case matters.
bool sameName(const UDChar* a, int alen, const UDChar* b, int blen) {
    if (alen != blen || alen < 0) return false;
    if (alen == 0) return true;
    return a && b && std::memcmp(a, b, sizeof(UDChar) * alen) == 0;
}

bool fillTaken(GFX* gfx, const UDChar* name, int length) {
    int i;
    return checkFillName(gfx, &i, name, length) != 0;
}

bool gradTaken(GFX* gfx, const UDChar* name, int length) {
    int i;
    return checkGradientName(gfx, &i, name, length) != 0;
}

// Three digit characters from a count; they pass '9' for counts of 1000 and more.
void putDigits(UDChar* at, int count, int bump) {
    // bump is added to all three digits, not to the number as a whole: count 12 gives "012" with
    // bump 0 and "123" with bump 1.
    at[0] = static_cast<UDChar>(count / 100 + '0' + bump);
    at[1] = static_cast<UDChar>((count % 100) / 10 + '0' + bump);
    at[2] = static_cast<UDChar>(count % 10 + '0' + bump);
}

// "grad" and the digits of the gradient count, bumped while a gradient, then a fill, has it.
UDChar* defaultGradName(GFX* gfx, int* length) {
    static const char kPrefix[] = "grad";
    UDChar* w = allocName(gfx, 7);
    for (int i = 0; i < 4; ++i) w[i] = static_cast<UDChar>(kPrefix[i]);
    int k = 0;
    putDigits(w + 4, gfx->ngrads, k);
    while (gradTaken(gfx, w, 7)) putDigits(w + 4, gfx->ngrads, ++k);
    while (fillTaken(gfx, w, 7)) putDigits(w + 4, gfx->ngrads, ++k);
    *length = 7;
    return w;
}

// Keeps the low byte of each character and writes at most limit characters plus a terminator, so
// buf needs limit + 1 bytes. A null name or negative length gives an empty string.
void narrow(char* buf, const UDChar* name, int length, int limit) {
    int n = length < limit ? length : limit;
    if (n < 0 || !name) n = 0;
    for (int i = 0; i < n; ++i) buf[i] = static_cast<char>(name[i] & 0xff);
    buf[n] = '\0';
}

// The renumbering rule for one attribute group; true when it fell back to pattern 0.
bool renumberGroup(int32_t* style, int32_t* index, int removed, int s) {
    // With entry 2 removed, index 5 becomes 4, index 1 stays, and index 2 falls back to style 0,
    // index 0. Groups of another style refer to another list and are left alone.
    if (*style != s) return false;
    if (*index == removed) {
        *style = 0;
        *index = 0;
        return true;
    }
    if (*index > removed) --*index;
    return false;
}

bool usesEntry(int32_t style, int32_t index, int i, int s) {
    return style == s && index == i;
}

// Works without looking at the attribute mask, unlike tValidateFill, which renumbers just the
// groups a thing has set.
void renumberAttr(Attr* a, int removed, int s) {
    renumberGroup(&a->fillStyle, &a->fillIndex, removed, s);
    renumberGroup(&a->lineFillStyle, &a->lineFillIndex, removed, s);
}

// The pointers are cleared but the slot stays in the array; closing the gap is left to the caller.
void freeFill(GFX* gfx, UDFill* f) {
    gfree(gfx, f->bitmap);
    gfree(gfx, f->name);
    f->bitmap = nullptr;
    f->name = nullptr;
}

// Null when there are no pages or curPage is out of range, so callers must test the result.
page* currentPage(GFX* gfx) {
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    return &gfx->pages[gfx->curPage];
}

}  // namespace

// Bytes in one bitmap row, rounded up to an even number. A fill with a colormap takes one byte a
// pixel, so width 5 gives 6; without one it takes one bit a pixel, so width 17 needs 3 bytes and
// gives 4.
int geFillRowBytes(const UDFill* fill) {
    if (fill->width <= 0) return 0;
    int n = fill->cmapIndex > 0 ? fill->width : (fill->width + 7) / 8;
    return (n + 1) & ~1;
}

// Finds the first fill of that name. The index is 0 both for a match at entry 0 and for no match,
// so the return value has to be checked first.
int checkFillName(GFX* gfx, int* index, const UDChar* name, int length) {
    *index = 0;
    for (int i = 0; i < gfx->nfills; ++i) {
        if (sameName(gfx->fills[i].name, gfx->fills[i].nameLength, name, length)) {
            *index = i;
            return 1;
        }
    }
    return 0;
}

int checkGradientName(GFX* gfx, int* index, const UDChar* name, int length) {
    *index = 0;
    for (int i = 0; i < gfx->ngrads; ++i) {
        if (sameName(gfx->grads[i].name, gfx->grads[i].nameLength, name, length)) {
            *index = i;
            return 1;
        }
    }
    return 0;
}

void getNameFromFillList(GFX* gfx, char* buf, int size, int style, int index) {
    if (!buf || size <= 0) return;
    // Clearing the whole buffer first means that a wrong style or index yields an empty string.
    std::memset(buf, 0, size);
    if (style != FILL_STYLE_USER || index < 0 || index >= gfx->nfills) return;
    narrow(buf, gfx->fills[index].name, gfx->fills[index].nameLength, size - 1);
}

void getNameFromGradList(GFX* gfx, char* buf, int index) {
    if (!buf || index < 0 || index >= gfx->ngrads) return;
    // Up to 1024 characters and a terminator are written, so the caller's buffer needs 1025 bytes.
    // With a bad index the buffer keeps its old content.
    narrow(buf, gfx->grads[index].name, gfx->grads[index].nameLength, 1024);
}

namespace {

using NameTaken = bool (*)(GFX*, const UDChar*, int);

// The name of an added fill or gradient: src's name, when numbered followed by the three digits
// of count, then grown by '+' while the own list holds it and then while the other list does.
UDChar* addedName(GFX* gfx, const UDChar* src, int srcLength, int numbered, int count, NameTaken own,
                  NameTaken other, int* length) {
    // A null or empty source name is allowed and counts as length 0; the result is then the digits
    // alone, or an empty name to which '+' may be added.
    int len = srcLength > 0 && src ? srcLength : 0;
    UDChar* name = allocName(gfx, len + (numbered ? 3 : 0));
    if (len) std::memcpy(name, src, sizeof(UDChar) * len);
    if (numbered) {
        // A source name "Sky" with count 7 becomes "Sky007", and "Sky007+" if that is taken too.
        putDigits(name + len, count, 0);
        len += 3;
        name[len] = 0;
    }
    while (own(gfx, name, len)) name = appendChar(gfx, name, &len, '+');
    while (other(gfx, name, len)) name = appendChar(gfx, name, &len, '+');
    *length = len;
    return name;
}

}  // namespace

// Fills the slot dst with deep copies of the name, bitmap and colormap, so src may belong to
// another document. The caller raises nfills afterwards; until then the name search does not reach
// the unfinished slot.
void addUdToFillList(GFX* gfx, UDFill* dst, const UDFill* src, const Cmap* srcMap, int numbered) {
    dst->name = addedName(gfx, src->name, src->nameLength, numbered, gfx->nfills, fillTaken, gradTaken,
                          &dst->nameLength);
    dst->height = src->height;
    dst->width = src->width;
    // Index 0 means no colormap. Otherwise the source's index is not reused, because it counts in
    // the source's own map list; the copy gets the index under which its map was added here.
    dst->cmapIndex = 0;
    if (src->cmapIndex >= 1 && srcMap) {
        Cmap copy = {0, nullptr};
        copyCmap(gfx, srcMap, &copy);
        dst->cmapIndex = addCmap(gfx, &copy);
    }
    // The rows are copied at the source's row size, which is never less than the copy's.
    size_t bytes = src->height > 0 ? static_cast<size_t>(geFillRowBytes(src)) * src->height : 0;
    dst->bitmap = nullptr;
    // A fill with no rows, no width or no source bitmap keeps a null bitmap.
    if (bytes && src->bitmap) {
        dst->bitmap = static_cast<uint8_t*>(gloc(gfx, bytes));
        std::memcpy(dst->bitmap, src->bitmap, bytes);
    }
}

// The name search runs with the lists swapped compared with fills: gradients first, then fills. As
// there, ngrads must be raised by the caller after the slot is filled.
void addUdToGradList(GFX* gfx, UDGrad* dst, const UDGrad* src, int numbered) {
    dst->name = addedName(gfx, src->name, src->nameLength, numbered, gfx->ngrads, gradTaken, fillTaken,
                          &dst->nameLength);
    dst->kind = src->kind;
    dst->param1 = src->param1;
    dst->param2 = src->param2;
    dst->param3 = src->param3;
}

// Returns the index of a fill with the same size, name and bits, or adds a copy and returns its
// index. Callers can thus bring in the same fill repeatedly without growing the list.
int getUDFill(GFX* gfx, const UDFill* src, const Cmap* srcMap) {
    int rows = src->height > 0 ? src->height : 0;
    for (int i = 0; i < gfx->nfills; ++i) {
        const UDFill& f = gfx->fills[i];
        if (f.height != src->height || f.width != src->width || f.nameLength != src->nameLength) continue;
        if (!sameName(f.name, f.nameLength, src->name, src->nameLength)) continue;
        // One-bit and colour patterns of one size differ in row size: never the same fill.
        if (geFillRowBytes(&f) != geFillRowBytes(src)) continue;
        size_t bytes = static_cast<size_t>(geFillRowBytes(src)) * rows;
        // With no bytes to compare, equal size and name are enough; otherwise a missing bitmap on
        // either side rules the entry out.
        if (bytes && (!f.bitmap || !src->bitmap || std::memcmp(f.bitmap, src->bitmap, bytes) != 0)) continue;
        return i;
    }
    int n = gfx->nfills;
    // Digits are added just when another fill has the name. If a gradient alone has it, addedName
    // resolves the clash with '+'.
    int numbered = fillTaken(gfx, src->name, src->nameLength);
    // The array may move when it grows, so pointers to entries taken before this line, src
    // included, must not refer into it.
    gfx->fills = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * (n + 1)));
    addUdToFillList(gfx, &gfx->fills[n], src, srcMap, numbered);
    // The count is raised before the dialogs are notified, so they find the new entry in the list.
    gfx->nfills = n + 1;
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    return n;
}

// Same reuse rule as getUDFill, but all parameters must match as well as the name. A gradient that
// differs in one of them is added under a new name.
int getUDGrad(GFX* gfx, const UDGrad* src) {
    for (int i = 0; i < gfx->ngrads; ++i) {
        const UDGrad& g = gfx->grads[i];
        if (g.nameLength == src->nameLength && sameName(g.name, g.nameLength, src->name, src->nameLength) &&
            g.kind == src->kind && g.param3 == src->param3 && g.param1 == src->param1 &&
            g.param2 == src->param2)
            return i;
    }
    int n = gfx->ngrads;
    int numbered = gradTaken(gfx, src->name, src->nameLength) || fillTaken(gfx, src->name, src->nameLength);
    gfx->grads = static_cast<UDGrad*>(regloc(gfx, gfx->grads, sizeof(UDGrad) * (n + 1)));
    addUdToGradList(gfx, &gfx->grads[n], src, numbered);
    gfx->ngrads = n + 1;
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    return n;
}

// Copies every fill and gradient of source to the end of target's lists, without looking for equal
// entries as getUDFill does. Fills go first, so the gradients' names are also checked against the
// fills just added.
void grLoadFills(GFX* source, GFX* target) {
    if (!source || !target || source == target) return;
    if (source->nfills <= 0 && source->ngrads <= 0) return;
    if (source->nfills > 0) {
        int n = target->nfills;
        // Space for all new entries is reserved at once, but nfills rises one by one. Each name
        // check therefore sees the fills added before it, and two source fills of one name end up
        // with different names.
        target->fills =
            static_cast<UDFill*>(regloc(target, target->fills, sizeof(UDFill) * (n + source->nfills)));
        for (int i = 0; i < source->nfills; ++i) {
            const UDFill* src = &source->fills[i];
            // The map has to be looked up in source, whose list the index refers to.
            const Cmap* map = src->cmapIndex > 0 ? geCmapAt(source, src->cmapIndex) : nullptr;
            int numbered = fillTaken(target, src->name, src->nameLength);
            addUdToFillList(target, &target->fills[target->nfills], src, map, numbered);
            ++target->nfills;
        }
    }
    if (source->ngrads > 0) {
        int n = target->ngrads;
        target->grads =
            static_cast<UDGrad*>(regloc(target, target->grads, sizeof(UDGrad) * (n + source->ngrads)));
        for (int i = 0; i < source->ngrads; ++i) {
            const UDGrad* src = &source->grads[i];
            int numbered = gradTaken(target, src->name, src->nameLength) ||
                           fillTaken(target, src->name, src->nameLength);
            addUdToGradList(target, &target->grads[target->ngrads], src, numbered);
            ++target->ngrads;
        }
    }
    setUndo(target, 0, 1);
    geQuietPokeDialogs(target, POKE_FILLS, nullptr);
}

// Adds a gradient and returns 1, or returns 0 with nothing changed when a gradient already has the
// name. A null or empty name asks for a default one.
int setGradientInfo(GFX* gfx, const char* name, const GradDesc* desc) {
    int len = 0;
    UDChar* w = name && *name ? widen(gfx, name, &len) : defaultGradName(gfx, &len);
    if (gradTaken(gfx, w, len)) {
        gfree(gfx, w);
        return 0;
    }
    int n = gfx->ngrads;
    gfx->grads = static_cast<UDGrad*>(regloc(gfx, gfx->grads, sizeof(UDGrad) * (n + 1)));
    UDGrad& g = gfx->grads[n];
    g.kind = desc->kind;
    g.param1 = desc->param1;
    g.param2 = desc->param2;
    g.param3 = desc->param3;
    g.nameLength = len;
    // The list now owns the name, so it is not freed on this path.
    g.name = w;
    gfx->ngrads = n + 1;
    setUndo(gfx, 0, 1);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    return 1;
}

// Changes one entry in place, so things that refer to it keep their index and just need redrawing.
// The result is 0 on every path and tells the caller nothing.
int modifyGradientInfo(GFX* gfx, const char* name, const GradDesc* desc, int index) {
    // The builtins check the index; a bad one from elsewhere changes nothing.
    if (index < 0 || index >= gfx->ngrads) return 0;
    int len = 0;
    if (name && *name) {
        UDChar* w = widen(gfx, name, &len);
        const UDGrad& g = gfx->grads[index];
        // An unchanged name must not go to rename_gradient, which would find it in the list as
        // taken. The copy is freed here; in the other branch rename_gradient takes it over.
        if (sameName(g.name, g.nameLength, w, len))
            gfree(gfx, w);
        else
            rename_gradient(gfx, index, w, len);
    } else {
        UDChar* w = defaultGradName(gfx, &len);
        rename_gradient(gfx, index, w, len);
    }
    UDGrad& g = gfx->grads[index];
    // A value of -1 in the description means keep the present value, field by field.
    if (desc->kind != -1) g.kind = desc->kind;
    if (desc->param3 != -1) g.param3 = desc->param3;
    if (desc->param1 != -1) g.param1 = desc->param1;
    if (desc->param2 != -1) g.param2 = desc->param2;
    UpdateCustomInfoPages(gfx, index, FILL_STYLE_USER_GRADIENT);
    setUndo(gfx, 0, 1);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    return 0;
}

// Takes ownership of name on every path: it is stored in the entry or freed. A name already in use
// by a gradient or fill leaves the old one in place, yet undo and the dialogs are still notified.
void rename_gradient(GFX* gfx, int index, UDChar* name, int length) {
    if (index < 0 || index >= gfx->ngrads) {
        gfree(gfx, name);  // handed over by the caller
        return;
    }
    if (gradTaken(gfx, name, length) || fillTaken(gfx, name, length)) {
        gfree(gfx, name);
    } else {
        gfree(gfx, gfx->grads[index].name);
        gfx->grads[index].name = name;
        gfx->grads[index].nameLength = length;
    }
    setUndo(gfx, 0, 1);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
}

// The caller keeps its string; a widened copy goes into the list or is freed when another fill, or
// this one, already has that name.
void rename_fill(GFX* gfx, int index, const char* name) {
    if (index < 0 || index >= gfx->nfills || !name) return;
    int len = 0;
    UDChar* w = widen(gfx, name, &len);
    if (fillTaken(gfx, w, len)) {
        gfree(gfx, w);
    } else {
        gfree(gfx, gfx->fills[index].name);
        gfx->fills[index].name = w;
        gfx->fills[index].nameLength = len;
    }
    setUndo(gfx, 0, 1);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
}

void delete_gradient(GFX* gfx, int index) {
    if (index < 0 || index >= gfx->ngrads) return;
    setUndo(gfx, 0, 1);
    gfree(gfx, gfx->grads[index].name);
    int n = gfx->ngrads - 1;
    // n is already the reduced count, so n - index entries follow the removed one: with 5
    // gradients and index 1, n is 4 and 3 entries move down.
    std::memmove(&gfx->grads[index], &gfx->grads[index + 1], sizeof(UDGrad) * (n - index));
    gfx->ngrads = n;
    if (n == 0) {
        // An emptied list is freed and set to null instead of being resized to zero bytes.
        gfree(gfx, gfx->grads);
        gfx->grads = nullptr;
    } else {
        gfx->grads = static_cast<UDGrad*>(regloc(gfx, gfx->grads, sizeof(UDGrad) * n));
    }
    // Things still hold the old numbering, so their indexes must be adjusted before anything is
    // painted with the shortened list.
    checkFillInfo(gfx, index, FILL_STYLE_USER_GRADIENT);
    setPalette(gfx, 0);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
}

void delete_fill(GFX* gfx, int index) {
    if (index < 0 || index >= gfx->nfills) return;
    setUndo(gfx, 29, 1);
    // The undo entry is made while the name, bitmap and colormap still exist; the next steps free
    // them.
    addFillInfoToUndoList(gfx, index, &gfx->fills[index]);
    // Removing the fill's own map renumbers the maps of the other fills.
    if (gfx->fills[index].cmapIndex > 0) deleteCMap(gfx, gfx->fills[index].cmapIndex);
    freeFill(gfx, &gfx->fills[index]);
    int n = gfx->nfills - 1;
    std::memmove(&gfx->fills[index], &gfx->fills[index + 1], sizeof(UDFill) * (n - index));
    gfx->nfills = n;
    if (n == 0) {
        gfree(gfx, gfx->fills);
        gfx->fills = nullptr;
    } else {
        gfx->fills = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * n));
    }
    // The style tells the fill list from the gradient list, so gradient references with the same
    // index stay untouched.
    checkFillInfo(gfx, index, FILL_STYLE_USER);
    setPalette(gfx, 0);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
}

void tValidateFill(GFX* gfx, thing* t, int removed, int style) {
    if (!t) return;
    // Children are visited first and to the full depth. Each thing then has its interior and line
    // fill renumbered, but just where its mask says the attribute is set.
    geForEachChild(t, CHILDREN_HELD, [&](thing* c) { tValidateFill(gfx, c, removed, style); });
    if (t->attr.mask0 & A0_FILL_STYLE) renumberGroup(&t->attr.fillStyle, &t->attr.fillIndex, removed, style);
    if (t->attr.mask0 & A0_LINE_FILL_STYLE)
        renumberGroup(&t->attr.lineFillStyle, &t->attr.lineFillIndex, removed, style);
}

void geValidateCustomFillPage(GFX* gfx, thing* root, int removed, int style) {
    // The root's own attributes are not looked at, just its children. Each child is renumbered
    // before it is hidden and drawn, so that it is drawn with the new index.
    geForEachChild(root, CHILDREN_HELD, [&](thing* c) {
        tValidateFill(gfx, c, removed, style);
        hidePart(gfx, c, 0);
        drawPart(gfx, c, 0);
    });
}

// Renumbers things and backgrounds on all pages and on the slide and title masters. The whole
// picture is rebuilt with rePicture when a background in view fell back to pattern 0; failing
// that, one doPicture at the end does the work.
void geValidateCustomFillPages(GFX* gfx, int removed, int style) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
    bool repainted = false;
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
        page& p = gfx->pages[i];
        geValidateCustomFillPage(gfx, &p.root, removed, style);
        // The renumbering must stand before the page test: with the operands swapped, && would
        // skip the backgrounds of all pages but the current one.
        if (renumberGroup(&p.scheme.bgFillStyle, &p.scheme.bgFillIndex, removed, style) &&
            i == gfx->curPage) {
            rePicture(gfx, 1, &gfx->clipRect);
            repainted = true;
        }
    }
    if (Template* tm = gfx->tmpl) {
        // Here the root itself goes through tValidateFill, so its own attributes are renumbered as
        // well as its children's.
        tValidateFill(gfx, &tm->slideMaster.root, removed, style);
        if (renumberGroup(&tm->slideMaster.scheme.bgFillStyle, &tm->slideMaster.scheme.bgFillIndex, removed,
                          style)) {
            rePicture(gfx, 1, &gfx->clipRect);
            repainted = true;
        }
        if (page* extra = tm->titleMaster) {
            tValidateFill(gfx, &extra->root, removed, style);
            page* cur = currentPage(gfx);
            // Again the renumbering comes first so that it always runs; the repaint needs a
            // current page with layout 0.
            if (renumberGroup(&extra->scheme.bgFillStyle, &extra->scheme.bgFillIndex, removed, style) &&
                cur && cur->layout == 0) {
                rePicture(gfx, 1, &gfx->clipRect);
                repainted = true;
            }
        }
    }
    if (!repainted) doPicture(gfx, 0);
}

// Has to run once for each removed entry, after the list was shortened. A second run with the same
// index would lower the higher indexes again.
void checkFillInfo(GFX* gfx, int removed, int style) {
    for (int i = 0; gfx->parts && i < gfx->nparts; ++i)
        tValidateFill(gfx, gfx->parts[i].thing, removed, style);
    geValidateCustomFillPages(gfx, removed, style);
    // The attributes kept in the context itself belong to no thing, so the walks above do not
    // reach them.
    renumberAttr(&gfx->newAttr, removed, style);
    renumberAttr(&gfx->dropperAttr, removed, style);
}

// Changes no attribute: it redraws the things in this subtree that use the given entry, either for
// the interior or for the line, after the entry's content was edited.
void updateObjectCustomInfo(GFX* gfx, thing* t, int index, int style) {
    if (!t) return;
    geForEachChild(t, CHILDREN_HELD, [&](thing* c) { updateObjectCustomInfo(gfx, c, index, style); });
    const Attr& a = t->attr;
    if ((a.mask0 & A0_FILL_STYLE) && usesEntry(a.fillStyle, a.fillIndex, index, style)) {
        hidePart(gfx, t, 0);
        drawPart(gfx, t, 0);
    }
    if ((a.mask0 & A0_LINE_FILL_STYLE) && usesEntry(a.lineFillStyle, a.lineFillIndex, index, style)) {
        hidePart(gfx, t, 0);
        drawPart(gfx, t, 0);
    }
}

void updatePageCustomInfo(GFX* gfx, thing* root, int index, int style) {
    geForEachChild(root, CHILDREN_HELD, [&](thing* c) { updateObjectCustomInfo(gfx, c, index, style); });
}

// Counterpart of geValidateCustomFillPages for an edited entry: no index moves, so things and
// backgrounds are just tested for use of the entry and redrawn.
void UpdateCustomInfoPages(GFX* gfx, int index, int style) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
    bool repainted = false;
    // Sets repainted, so the final doPicture is left out once a background has caused a full
    // rebuild.
    auto background = [&](page* p) {
        if (p && usesEntry(p->scheme.bgFillStyle, p->scheme.bgFillIndex, index, style)) {
            rePicture(gfx, 1, &gfx->clipRect);
            repainted = true;
        }
    };
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
        page& p = gfx->pages[i];
        updatePageCustomInfo(gfx, &p.root, index, style);
        // The notes are held apart from the page's root, so they need a walk of their own.
        if (p.notes) updateObjectCustomInfo(gfx, p.notes, index, style);
        if (i == gfx->curPage) background(&p);
    }
    if (Template* tm = gfx->tmpl) {
        updateObjectCustomInfo(gfx, &tm->slideMaster.root, index, style);
        updateObjectCustomInfo(gfx, &tm->handoutMaster.root, index, style);
        updateObjectCustomInfo(gfx, &tm->notesMaster.root, index, style);
        updateObjectCustomInfo(gfx, &tm->outlineMaster.root, index, style);
        // Things on all these masters are refreshed in any view, but a master's background counts
        // just when the view mode shows that master.
        switch (gfx->viewMode) {
            case VIEW_SLIDE_MASTER:
                background(&tm->slideMaster);
                break;
            case VIEW_HANDOUTS:
                background(&tm->handoutMaster);
                break;
            case VIEW_OUTLINE_MASTER:
                background(&tm->outlineMaster);
                break;
            case VIEW_NOTES_MASTER:
                background(&tm->notesMaster);
                break;
            default:
                break;
        }
        if (tm->titleMaster) {
            updateObjectCustomInfo(gfx, &tm->titleMaster->root, index, style);
            // Unlike the masters in the switch, the title master's background is tested in every
            // view mode.
            background(tm->titleMaster);
        }
    }
    if (!repainted) doPicture(gfx, 0);
}
