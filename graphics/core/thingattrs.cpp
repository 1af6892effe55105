// Applying attributes to one thing and what lies below it, and to the defaults for new things.
#include <cstring>
#include <initializer_list>

#include "core/curattr.h"
#include "core/children.h"
#include "core/setattr.h"
#include "core/textattrrows.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"

// Both pointers start null, and setCurrentAttribute tests each one before the call. While
// applyToEditedText is null, a text being edited takes only the line style words; while
// relayoutTextBox is null, a text box gets its new words but no new layout. Constant
// initialization means a start-up initializer that fills the table cannot be overwritten later.
constinit GeTextAttrRows geTextAttrRows = {nullptr, nullptr};

namespace {

// Two separate ranges: the words between AW_drawFunction and AW_shadowType are not fill words, so
// carryFill, which loops across the gap, must ask here for each one.
bool isFillWord(int k) {
    return (k >= AW_fillIndex && k <= AW_drawFunction) || (k >= AW_shadowType && k <= AW_shadowYOffset);
}

// With setBits false the value is stored but the mask of dst stays as it was; the defaults for new
// things are written this way.
void put(Attr* dst, int k, int32_t v, bool setBits) {
    *attrWord(dst, k) = v;
    if (setBits) attrSetBit(dst, k);
}
// Copies word k when attr carries it.
void carry(const Attr* a, Attr* dst, int k, bool setBits) {
    if (attrHas(a, k)) put(dst, k, *attrWord(a, k), setBits);
}

// A line height sets the line spacing and the margins that go with it.
void putLineHeight(Attr* dst, int L, bool setBits) {
    // L = 25 gives both line spacings 25, left and right margins 12, top margin 25 and bottom
    // margin 6, since the fractions are cut off.
    put(dst, AW_paraLineSpace, L, setBits);
    put(dst, AW_fieldLineSpace, L, setBits);
    put(dst, AW_leftMargin, grTrunc32(L / 2.0), setBits);
    put(dst, AW_rightMargin, grTrunc32(L / 2.0), setBits);
    put(dst, AW_topMargin, L, setBits);
    put(dst, AW_bottomMargin, grTrunc32(L / 4.0), setBits);
}

void carryFill(const Attr* a, Attr* dst, bool setBits) {
    for (int k = AW_fillIndex; k <= AW_shadowYOffset; ++k)
        if (isFillWord(k)) carry(a, dst, k, setBits);
}

// The words a thing's own set takes, in the order that lets given words override derived ones.
void applyOwnWords(const Attr* a, Attr* dst, bool setBits) {
    // Later steps overwrite earlier ones. A font size first derives the spacing and margins, a
    // given paragraph spacing then replaces the derived one, a field line height replaces both
    // spacings and all four margins, and margins given by name come last. Moving the margins up
    // would lose them whenever a size or line height comes along.
    carry(a, dst, AW_fontIndex, setBits);
    if (attrHas(a, AW_fontSize)) {
        put(dst, AW_fontSize, a->fontSize, setBits);
        putLineHeight(dst, geLineHeightOfSize(a->fontSize), setBits);
    }
    for (int k = AW_ruling; k <= AW_paraLineSpace; ++k) carry(a, dst, k, setBits);
    if (attrHas(a, AW_fieldLineSpace)) putLineHeight(dst, a->fieldLineSpace, setBits);
    for (int k : {AW_fieldAngle, AW_fieldHScale, AW_fieldVScale, AW_fieldShear, AW_hAlign, AW_leftMargin,
                  AW_rightMargin, AW_topMargin, AW_bottomMargin})
        carry(a, dst, k, setBits);
}

void applyLineStyle(const Attr* a, Attr* dst, bool setBits) {
    for (int k = AW_lineStyle; k <= AW_joinSymbol; ++k) carry(a, dst, k, setBits);
}

// A text of a text box takes the character, paragraph and fill words, and the alignment.
void applyToText(const Attr* a, thing* txt) {
    // Unlike applyOwnWords this writes no margins and no field line spacing: those stay with the
    // text box's own set.
    Attr* d = &txt->attr;
    carry(a, d, AW_hAlign, true);
    carry(a, d, AW_fontIndex, true);
    if (attrHas(a, AW_fontSize)) {
        put(d, AW_fontSize, a->fontSize, true);
        put(d, AW_paraLineSpace, geLineHeightOfSize(a->fontSize), true);
    }
    for (int k = AW_ruling; k <= AW_bulletChar; ++k) carry(a, d, k, true);
    // A field line height wins over a paragraph spacing given in the same set, as it does in
    // applyOwnWords, so the box and its texts agree.
    if (attrHas(a, AW_fieldLineSpace))
        put(d, AW_paraLineSpace, a->fieldLineSpace, true);
    else
        carry(a, d, AW_paraLineSpace, true);
    carry(a, d, AW_spaceAbove, true);
    carry(a, d, AW_spaceBelow, true);
    carryFill(a, d, true);
}

}  // namespace

int geLineHeightOfSize(int fontSize) {
    // Adding 0.5 before the cut rounds to the nearest whole: 240000 gives 333.33 + 0.5, so 333,
    // and 1080 gives 1.5 + 0.5, so 2.
    return grTrunc32(fontSize * 1000.0 / 720000.0 + 0.5);
}

void geApplyToNewAttr(GFX* gfx, const Attr* attr) {
    applyOwnWords(attr, &gfx->newAttr, false);
    carryFill(attr, &gfx->newAttr, false);
    applyLineStyle(attr, &gfx->newAttr, false);
}

// Recurses through plain groups until it reaches things that hold the words themselves. attr is
// only read, so the same set serves every member.
void setCurrentAttribute(GFX* gfx, thing* t, Attr* attr) {
    if (!t || !attr) return;
    thing* placeholder = nullptr;
    // The content takes the attributes in place of its placeholder, which is remembered because
    // its kind decides which template sets follow. An empty placeholder stays the target itself.
    if (t->type == PLACEHOLDER) {
        placeholder = t;
        if (t->data)
            if (thing* c = static_cast<PlaceholderData*>(t->data)->content) t = c;
    }
    if (gePlainGroup(t)) {
        // Marked children take the words alone; only when the visit returns 0 does every member
        // get them.
        if (setCurrentChildAttribute(gfx, t, attr) == 0) {
            auto* g = static_cast<GroupData*>(t->data);
            for (int i = 0; g && g->items && i < g->nitems; ++i)
                if (g->items[i]) setCurrentAttribute(gfx, g->items[i], attr);
        }
        setCurrentTemplateAttr(gfx, placeholder, t);
        return;
    }
    const bool edited = tIsActive(gfx, t) != 0;
    // The row function gets the whole set for a text under edit, so neither the thing's own words
    // nor its texts are written here.
    if (edited) {
        if (geTextAttrRows.applyToEditedText) geTextAttrRows.applyToEditedText(gfx, t, placeholder, attr);
    } else {
        applyOwnWords(attr, &t->attr, true);
        if (t->type == TEXTBOX && t->data) {
            auto* d = static_cast<TextBoxData*>(t->data);
            for (int i = 0; d->items && i < d->nitems; ++i)
                if (d->items[i]) applyToText(attr, d->items[i]);
        }
        carryFill(attr, &t->attr, true);
    }
    // Line style words go to the thing's own set in both cases, edited or not.
    applyLineStyle(attr, &t->attr, true);
    // Comes after all words are stored, because the layout depends on sizes, spacings and margins
    // set above.
    if (t->type == TEXTBOX && !edited && geTextAttrRows.relayoutTextBox) geTextAttrRows.relayoutTextBox(gfx, t);
    setCurrentTemplateAttr(gfx, placeholder, t);
}

int setCurrentChildAttribute(GFX* gfx, thing* group, Attr* attr) {
    return geVisitMarkedChildren(group, [&](thing* c) { setCurrentAttribute(gfx, c, attr); });
}

// Copies whole sets, masks included, from a text box in a placeholder to the template, and flags
// the masters as changed. Kinds other than 8, 9 and 11 leave the template alone.
void setCurrentTemplateAttr(GFX* gfx, thing* placeholder, thing* content) {
    Template* tm = gfx->tmpl;
    if (!placeholder || !tm || placeholder->type != PLACEHOLDER || !placeholder->data) return;
    const int kind = static_cast<PlaceholderData*>(placeholder->data)->kind;
    if (kind != 8 && kind != 9 && kind != 11) return;
    if (!content || content->type != TEXTBOX || !content->data) return;
    auto* d = static_cast<TextBoxData*>(content->data);
    if (!d->items) return;
    auto text = [&](int i) -> thing* { return i < d->nitems ? d->items[i] : nullptr; };
    if (kind == 8) {
        thing* first = text(0);
        if (d->nitems < 1 || !first) return;
        tm->titleTextAttr = first->attr;
        tm->titleBoxAttr = tm->titleTextAttr;
        gfx->optionFlags |= OF_MASTERS_CHANGED;
        return;
    }
    // Five levels are needed; with fewer texts nothing is copied. Nine texts are read at 0, 2, 4,
    // 6 and 8, any other count at 0 to 4.
    if (d->nitems < 5) return;
    // Nine texts are levels separated by blank lines: every second one holds a level.
    const int step = d->nitems == 9 ? 2 : 1;
    // All five are tested before the first copy, so a missing text cannot leave the levels half
    // updated.
    for (int i = 0; i < 5; ++i)
        if (!text(i * step)) return;
    Attr* levels = kind == 9 ? tm->listLevelAttr : tm->notesLevelAttr;
    for (int i = 0; i < 5; ++i) levels[i] = text(i * step)->attr;
    if (kind == 9) {
        tm->listBoxAttr = levels[0];
        gfx->optionFlags |= OF_MASTERS_CHANGED;
    } else {
        tm->notesBoxAttr = levels[0];
        gfx->optionFlags |= OF_NOTES_MASTERS_CHANGED;
    }
}

// Replaces the complete set, mask and unmasked words alike, where setCurrentAttribute merges only
// the words whose bits are set.
void setAttributeOnThing(GFX* gfx, thing* t, const Attr* attr) {
    if (!t || !attr) return;
    geForEachChild(t, CHILDREN_HELD, [&](thing* c) { setAttributeOnThing(gfx, c, attr); });
    t->attr = *attr;
}
