// Current attribute of the selection.
#include "core/curattr.h"

#include <cstring>
#include <initializer_list>

#include "core/attr.h"
#include "core/kernel.h"
#include "core/textedit.h"
#include "core/textread.h"
#include "core/transform.h"

namespace {

// The range tests here and in isFillWord rest on the order of the AW_ constants; a word inserted
// or moved there changes what they cover.
bool isTextWord(int k) {
    return k >= AW_fontIndex && k <= AW_paraLineSpace;
}
bool isFillWord(int k) {
    return (k >= AW_fillIndex && k <= AW_drawFunction) || (k >= AW_shadowType && k <= AW_shadowYOffset);
}
// Words 0 to 31 have their bits in mask0, the later ones in mask1: k 35 clears bit 3 of mask1. The
// value itself stays in the record, so readers must test the bit first.
void clearBit(Attr* a, int k) {
    if (k < 32)
        a->mask0 &= ~(1u << k);
    else
        a->mask1 &= ~(1u << (k - 32));
}
// Copies word k from src into set when set asks for it.
void take(Attr* set, const Attr* src, int k) {
    if (attrHas(set, k)) *attrWord(set, k) = *attrWord(src, k);
}
void takeTextAndFill(Attr* set, const Attr* src) {
    for (int k = AW_fillIndex; k <= AW_paraLineSpace; ++k)
        if (isTextWord(k) || isFillWord(k)) take(set, src, k);
}

// The composed master sets of an empty placeholder.
void composeLevels(GFX* gfx, Attr* acc, const Attr* box, const Attr* levels, int n) {
    *acc = *box;
    // Each level is composed with the result so far, through scratch because acc is an input of
    // the same call. A word on which the box and a level differ drops out: bold 0 in the title box
    // and 1 in the title text leaves no bold bit.
    for (int i = 0; i < n; ++i) {
        Attr scratch;
        composeAttribute(gfx, &levels[i], acc, &scratch);
        *acc = scratch;
    }
}

// Replaces the whole of set, masks included, so the words the caller asked for are not consulted
// here.
void readEmptyPlaceholder(GFX* gfx, const PlaceholderData* pd, Attr* set) {
    Template* t = gfx->tmpl;
    if (!t) {
        *set = gfx->newAttr;
        return;
    }
    switch (pd->kind) {
        case 1:
        case 8:
            composeLevels(gfx, set, &t->titleBoxAttr, &t->titleTextAttr, 1);
            break;
        case 2:
        case 9:
        case 14:
            composeLevels(gfx, set, &t->listBoxAttr, t->listLevelAttr, 5);
            break;
        case 6:
        case 11:
            composeLevels(gfx, set, &t->notesBoxAttr, t->notesLevelAttr, 5);
            break;
        default:
            *set = gfx->newAttr;
            break;
    }
}

// The texts of a text box agree with the box only where they hold its values.
void compareWithTexts(const thing* box, Attr* set) {
    // The box's own values are already in set. Apart from the font index, each is kept only if
    // every text has the same one: a box of size 180000 whose texts are all 240000 loses the size
    // bit, although the texts agree.
    auto* d = static_cast<const TextBoxData*>(box->data);
    if (!d || !d->items) return;
    bool first = true;
    for (int i = 0; i < d->nitems; ++i) {
        const thing* txt = d->items[i];
        if (!txt) continue;
        const Attr* a = &txt->attr;
        if (attrHas(set, AW_fontIndex)) {
            // The font is taken from the first text, whatever the box holds, and the later texts
            // are compared with that one.
            if (first)
                set->fontIndex = a->fontIndex;
            else if (set->fontIndex != a->fontIndex)
                clearBit(set, AW_fontIndex);
        }
        first = false;
        for (int k = AW_fontSize; k <= AW_paraLineSpace; ++k) {
            if (!attrHas(set, k)) continue;
            // A paragraph spacing that differs takes the field spacing with it. If it agrees, the
            // field spacing must still equal the text's paragraph spacing to stay.
            if (k == AW_paraLineSpace) {
                if (set->paraLineSpace != a->paraLineSpace) {
                    clearBit(set, AW_paraLineSpace);
                    clearBit(set, AW_fieldLineSpace);
                } else if (attrHas(set, AW_fieldLineSpace) && set->fieldLineSpace != a->paraLineSpace) {
                    clearBit(set, AW_fieldLineSpace);
                }
            } else if (*attrWord(set, k) != *attrWord(a, k)) {
                clearBit(set, k);
            }
        }
        for (int k = AW_fillIndex; k <= AW_shadowYOffset; ++k)
            if (isFillWord(k) && attrHas(set, k) && *attrWord(set, k) != *attrWord(a, k)) clearBit(set, k);
    }
}

void readEditedText(GFX* gfx, Attr* set) {
    const bool outliner = geInOutliner(gfx);
    const int s = gfx->textSel[0], e = gfx->textSel[1];
    // A pending typing attribute comes before what the engine holds for the selected range s to e.
    if (gfx->textAttr)
        takeTextAndFill(set, gfx->textAttr);
    else if (outliner)
        geGetOCharAttr(gfx, geOutlineEditOf(gfx), s, e, set);
    else
        geGetCharAttr(gfx, geTextEditOf(gfx), s, e, set);
    if (outliner) return;  // the outline's field words are not read
    TextEdit* te = geTextEditOf(gfx);
    KvtFieldTransform ft;
    std::memset(&ft, 0, sizeof ft);
    kvtGetFieldTransform(te, &ft);
    if (attrHas(set, AW_fieldAngle)) set->fieldAngle = ft.words[12];
    if (attrHas(set, AW_fieldHScale)) set->fieldHScale = ft.words[13];
    if (attrHas(set, AW_fieldVScale)) set->fieldVScale = ft.words[14];
    if (attrHas(set, AW_fieldShear)) set->fieldShear = ft.words[15];
    if (attrHas(set, AW_hAlign)) set->hAlign = kvtGetAlignment(te);
    if (attrHas(set, AW_leftMargin)) set->leftMargin = te->marginLeft;
    if (attrHas(set, AW_rightMargin)) set->rightMargin = te->marginRight;
    if (attrHas(set, AW_topMargin)) set->topMargin = te->marginTop;
    if (attrHas(set, AW_bottomMargin)) set->bottomMargin = te->marginBottom;
    // A height of 0 means there is no single line height, as with runs of different heights, so
    // the word is withdrawn instead of being reported as 0.
    if (attrHas(set, AW_fieldLineSpace)) {
        int h = geGetLineHeight(gfx, te);
        if (h)
            set->fieldLineSpace = h;
        else
            clearBit(set, AW_fieldLineSpace);
    }
}

void readThing(thing* t, Attr* set) {
    const Attr* own = &t->attr;
    takeTextAndFill(set, own);
    // The field spacing counts as common only if it equals the paragraph spacing: 200 against 250
    // clears its bit. This must follow takeTextAndFill, which puts the thing's paragraph spacing
    // into set, and precede the comparison with the texts.
    if (attrHas(set, AW_fieldLineSpace)) {
        set->fieldLineSpace = own->fieldLineSpace;
        if (attrHas(set, AW_paraLineSpace) && set->paraLineSpace != set->fieldLineSpace)
            clearBit(set, AW_fieldLineSpace);
    }
    if (t->type == TEXTBOX) compareWithTexts(t, set);
    for (int k : {AW_fieldAngle, AW_fieldHScale, AW_fieldVScale, AW_fieldShear, AW_hAlign, AW_leftMargin,
                  AW_rightMargin, AW_topMargin, AW_bottomMargin})
        take(set, own, k);
}

}  // namespace

// The values are filled along with the masks, so an int word that no reader writes afterwards
// reads as -1.
void geFillAllRequest(Attr* set) {
    std::memset(set, 0xFF, sizeof *set);
}

bool gePlainGroup(const thing* t) {
    return t && t->type == GROUP && !(t->flags & SOLIDGROUP);
}

void getCurrentAttribute(GFX* gfx, thing* t, Attr* set) {
    if (!t || !set) return;
    if (t->type == PLACEHOLDER) {
        auto* pd = static_cast<PlaceholderData*>(t->data);
        // A placeholder without data leaves set as the caller filled it.
        if (!pd) return;
        if (!pd->content) {
            readEmptyPlaceholder(gfx, pd, set);
            return;
        }
        // From here on the content stands for the placeholder: its type decides the path and its
        // record supplies the line words.
        t = pd->content;
    }
    if (gePlainGroup(t)) {
        // Marked children take precedence over the group as a whole. They are all read into the
        // same set without being compared, so a later value overwrites an earlier one: fillBg 1
        // and then 2 gives 2.
        if (getCurrentChildAttribute(gfx, t, set) > 0) return;
        auto* g = static_cast<GroupData*>(t->data);
        bool first = true;
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* c = g->items[i];
            if (!c) continue;
            Attr scratch;
            // With no marked child, all children are composed. Each starts from a full request, so
            // the caller's choice of words is not passed down, and the result replaces set. A
            // group without children leaves set unchanged.
            geFillAllRequest(&scratch);
            getCurrentAttribute(gfx, c, &scratch);
            if (first) {
                *set = scratch;
                first = false;
            } else {
                // composeAttribute gets a copy of the result so far, because set is also its
                // output.
                Attr old = *set;
                composeAttribute(gfx, &old, &scratch, set);
            }
        }
        return;
    }
    // While a text is being edited, the text and fill words come from the edit state whichever
    // thing t is; only the words from lineStyle to joinSymbol below are read from t.
    if (geGetActiveText(gfx))
        readEditedText(gfx, set);
    else
        readThing(t, set);
    for (int k = AW_lineStyle; k <= AW_joinSymbol; ++k) take(set, &t->attr, k);
}

// An unmarked child is skipped with everything below it. A marked plain group holding two marked
// things counts 2, not 3; holding none, it is visited itself and counts 1.
int geVisitMarkedChildren(thing* group, const std::function<void(thing*)>& visit) {
    if (!gePlainGroup(group)) return 0;
    auto* g = static_cast<GroupData*>(group->data);
    int count = 0;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (!c || !(c->flags & MARKED)) continue;
        if (gePlainGroup(c)) {
            int n = geVisitMarkedChildren(c, visit);
            if (n) {
                count += n;
                continue;
            }
        }
        visit(c);
        ++count;
    }
    return count;
}

int getCurrentChildAttribute(GFX* gfx, thing* group, Attr* set) {
    return geVisitMarkedChildren(group, [&](thing* c) { getCurrentAttribute(gfx, c, set); });
}

namespace {

// A thing whose current attributes are read from its own type and attribute record alone.
bool readsOwnAttrOnly(const thing* t) {
    // The excluded types also depend on what they contain, so two with equal records can still
    // read differently and must not be passed over as repeats.
    return t->type != PLACEHOLDER && t->type != GROUP && t->type != TEXTBOX;
}

}  // namespace

void GetAttrsForOrn(GFX* gfx, Attr* out) {
    if (gfx->markCount != 0 && gfx->rootGroup && gfx->rootGroup->data) {
        auto* g = static_cast<GroupData*>(gfx->rootGroup->data);
        bool found = false;
        // Composing a set with one it already came from changes nothing, so a marked thing of
        // the same type and attribute record as one of the last few read is passed over, and
        // once no word is common none can become so.
        const thing* seen[8] = {};
        int nextSeen = 0;
        auto alreadyRead = [&](const thing* t) {
            if (!readsOwnAttrOnly(t)) return false;
            // The comparison covers the whole record, masks and any padding included. A chance
            // difference only costs another read, never a wrong result.
            for (const thing* s : seen)
                if (s && s->type == t->type && std::memcmp(&s->attr, &t->attr, sizeof t->attr) == 0)
                    return true;
            // The slots are reused in a ring, so the ninth thing remembered replaces the first.
            // The thing is noted before it is read, which holds because the loop below reads it as
            // soon as false is returned.
            seen[nextSeen] = t;
            nextSeen = (nextSeen + 1) % 8;
            return false;
        };
        for (int i = 0; g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (!t || !(t->flags & MARKED)) continue;
            // found is tested first because until then out still holds whatever the caller left in
            // it.
            if (found && out->mask0 == 0 && out->mask1 == 0) break;
            if (alreadyRead(t)) continue;
            if (!found) {
                Attr scratch;
                geFillAllRequest(&scratch);
                // Clearing out first keeps the caller's old bytes from showing through in any word
                // that copyAttribute does not write.
                std::memset(out, 0, sizeof *out);
                getCurrentAttribute(gfx, t, &scratch);
                copyAttribute(gfx, &scratch, out);
                found = true;
            } else {
                Attr first = *out, second;
                geFillAllRequest(&second);
                getCurrentAttribute(gfx, t, &second);
                composeAttribute(gfx, &first, &second, out);
            }
        }
        // If markCount is not 0 but no top-level thing is marked, control goes on to the edited
        // text and then to the defaults.
        if (found) return;
    }
    if (thing* active = geGetActiveText(gfx)) {
        Attr scratch;
        geFillAllRequest(&scratch);
        std::memset(out, 0, sizeof *out);
        getCurrentAttribute(gfx, active, &scratch);
        copyAttribute(gfx, &scratch, out);
        return;
    }
    // Every mask bit is set here whatever newAttr's own masks say. vAlign and the words after
    // bottomMargin are not copied and so stay -1, styleIndex and tagIndex among them.
    geFillAllRequest(out);
    for (int k = 0; k <= AW_bottomMargin; ++k)
        if (k != AW_vAlign) *attrWord(out, k) = *attrWord(&gfx->newAttr, k);
}
