// Attribute sets read back from the text engine's records: the runs of a range of edited text
// or of the outline, a record's defaults, and its line heights. Words whose value differs across
// a range are marked absent.
#include "core/textread.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/pathattr.h"
#include "core/textedit.h"
#include "kv/textoutline.h"

namespace {

// Copies one run into a. Where the run has no indent or bullet record, the words come from the
// context's new-thing attributes; without a fill, the fill words are not touched. With
// withTransform false the character scale, shear and angle keep the values a had.
void readRun(GFX* gfx, Attr* a, const TextAttrs* run, bool withTransform) {
    a->fontIndex = GetFontIndex(gfx, run->font);
    a->fontSize = run->size;
    a->ruling = run->ruling & 3;
    // Strike-through is bit 2 of the flags: flags of 4 give 1, flags of 3 give 0.
    a->strikeThru = (run->flags >> 2) & 1;
    a->bold = run->bold;
    a->italic = run->italic;
    if (withTransform) {
        a->charHScale = run->hScale;
        a->charShear = run->shear;
        a->charAngle = run->angle;
    }
    a->charHOffset = run->hOffset;
    a->charVOffset = run->vOffset;
    if (run->fill) gextractAttrFromPathAttr(gfx, static_cast<const PathAttr*>(run->fill), a);
    const Attr& na = gfx->newAttr;
    if (const TextIndent* in = run->indent) {
        // The engine's first indent includes the left indent, while the attribute holds the
        // difference: first 300 and left 500 give -200, a hanging first line. Space above is
        // likewise stored without the line space: 120 before with a line space of 100 gives 20.
        a->leftIndent1 = in->firstIndent - in->leftIndent;
        a->leftIndent2 = in->leftIndent;
        a->rightIndent = in->rightIndent;
        a->spaceAbove = in->spaceBefore - in->lineSpace;
        a->paraLineSpace = in->lineSpace;
        a->spaceBelow = in->spaceBelow;
    } else {
        a->leftIndent1 = na.leftIndent1;
        a->leftIndent2 = na.leftIndent2;
        a->rightIndent = na.rightIndent;
        a->spaceAbove = na.spaceAbove;
        a->paraLineSpace = na.paraLineSpace;
        a->spaceBelow = na.spaceBelow;
    }
    if (const TextBullet* b = run->bullet) {
        a->bullet = b->kind;
        a->bulletScale = b->scale;
        a->bulletColor = b->colour;
        a->bulletFace = b->face;
        a->bulletChar = b->character;
    } else {
        a->bullet = na.bullet;
        a->bulletScale = na.bulletScale;
        a->bulletColor = na.bulletColor;
        a->bulletFace = na.bulletFace;
        a->bulletChar = na.bulletChar;
    }
}

}  // namespace

void geUpdateAttrFromTextAtts(GFX* gfx, Attr* a, const TextAttrs* run) {
    if (gfx && a && run) readRun(gfx, a, run, true);
}

// Nothing is tested for null here, so gfx, te and a must all be valid. The field transform and
// alignment are read even when the record has no default attributes.
void geUpdateDefAttrFromTextAtts(GFX* gfx, TextEdit* te, Attr* a) {
    TextAttrs* def = nullptr;
    kvtGetDefTextAttr(te, &def);
    if (def) readRun(gfx, a, def, false);
    KvtFieldTransform ft;
    kvtGetFieldTransform(te, &ft);
    a->fieldAngle = ft.words[12];
    a->fieldHScale = ft.words[13];
    a->fieldVScale = ft.words[14];
    a->fieldShear = ft.words[15];
    a->hAlign = kvtGetAlignment(te);
    // Freed only now, because readRun follows the pointers inside the record.
    freeTextAttrs(def, 1);
}

// On entry the masks of a say which words are wanted. On return a wanted word holds the value
// common to the runs, or its mask bit is cleared because they differ. With no runs a stays as it
// was.
void geGetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a) {
    if (!gfx || !te || !a) return;
    const int length = end - start;
    // An empty range just before a newline reads the character ahead of it: in "ab" plus newline,
    // position 2 becomes 1. The length was taken earlier and stays 0.
    if (length == 0 && start > 0 && start < te->nchars && te->chars && te->chars[start] == 10) --start;
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(te, start, std::max(0, length), &runs, &n);
    // The words this reads: character words, paragraph words and the fill words.
    std::vector<int> words;
    // The list is fixed before the loop, since the loop clears mask bits. The draw function and
    // the words from line style to join symbol are left out.
    for (int w = AW_fillIndex; w <= AW_paraLineSpace; ++w)
        if (w != AW_drawFunction && (w < AW_lineStyle || w > AW_joinSymbol) && attrHas(a, w)) words.push_back(w);
    for (int i = 0; i < n; ++i) {
        const TextAttrs& run = runs[i];
        // Starting from a copy of a means that a word the run does not supply compares equal and
        // keeps its bit.
        Attr v = *a;
        v.fontIndex = GetFontIndex(gfx, run.font);
        v.fontSize = run.size;
        v.bold = run.bold;
        v.italic = run.italic;
        v.charHScale = run.hScale;
        v.charShear = run.shear;
        v.charAngle = run.angle;
        v.charHOffset = run.hOffset;
        v.charVOffset = run.vOffset;
        v.ruling = run.ruling & 3;
        v.strikeThru = (run.flags >> 2) & 1;
        if (const TextBullet* b = run.bullet) {
            v.bullet = b->kind, v.bulletScale = b->scale, v.bulletColor = b->colour;
            v.bulletFace = b->face, v.bulletChar = b->character;
        } else {
            // Fixed values, unlike the fallback in readRun, so that all runs without a bullet
            // compare equal whatever the context holds.
            v.bullet = 0, v.bulletScale = 1000, v.bulletColor = 1, v.bulletFace = 0, v.bulletChar = 111;
        }
        if (const TextIndent* in = run.indent) {
            v.leftIndent1 = in->firstIndent - in->leftIndent;
            v.leftIndent2 = in->leftIndent;
            v.rightIndent = in->rightIndent;
            v.spaceAbove = in->spaceBefore - in->lineSpace;
            v.spaceBelow = in->spaceBelow;
            v.paraLineSpace = in->lineSpace;
        } else {
            v.leftIndent1 = v.leftIndent2 = v.rightIndent = v.spaceAbove = v.spaceBelow = v.paraLineSpace = 0;
        }
        if (run.fill) gextractAttrFromPathAttr(gfx, static_cast<const PathAttr*>(run.fill), &v);
        for (int w : words) {
            if (!attrHas(a, w)) continue;  // already found not uniform
            const int32_t val = *attrWord(&v, w);
            // The first run sets the value and later ones are compared with it. For sizes 12, 12
            // and 14 the third clears the font size bit, while the word itself still holds 12.
            if (i == 0)
                *attrWord(a, w) = val;
            else if (*attrWord(a, w) != val) {
                // Words 0 to 31 have their bits in mask0, the rest in mask1: word 35 is bit 3 of
                // mask1.
                if (w < 32)
                    a->mask0 &= ~(1u << w);
                else
                    a->mask1 &= ~(1u << (w - 32));
            }
        }
    }
    freeTextAttrs(runs, n);
}

namespace {
// Calls f with each nonzero line space of the whole text, in run order, until f returns false.
// Stopping early still reaches the release of the runs.
template <typename F>
void eachLineSpace(TextEdit* te, F f) {
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(te, 0, -1, &runs, &n);
    for (int i = 0; i < n; ++i)
        if (runs[i].indent && runs[i].indent->lineSpace != 0 && !f(runs[i].indent->lineSpace)) break;
    freeTextAttrs(runs, n);
}
}  // namespace

// The reference is the line height of the context's own edit record, not of te. With 120 there,
// runs of 120 or without a line space give 120, while a single run of 140 gives 0.
int geGetLineHeight(GFX* gfx, TextEdit* te) {
    if (!gfx || !te) return 0;
    int h = geTextEditOf(gfx)->lineHeight;
    eachLineSpace(te, [&](int ls) {
        if (ls == h) return true;
        h = 0;
        return false;
    });
    return h;
}

int geGetMaxLineHeight(GFX* gfx, TextEdit* te) {
    if (!gfx || !te) return 0;
    int best = 0;
    bool found = false;
    eachLineSpace(te, [&](int ls) {
        // The first value is taken as it is, because a maximum started at 0 would hide negative
        // ones: -30 and -20 give -20.
        best = found ? std::max(best, ls) : ls;
        found = true;
        return true;
    });
    return found ? best : geTextEditOf(gfx)->lineHeight;
}


// Only the attributes at start are read, and the end is ignored. A negative start counts as 0, and
// without a run there set is left unchanged.
void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int, Attr* set) {
    if (!gfx || !te || !set) return;
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrsI(te, std::max(0, start), 1, &runs, &n);
    if (n > 0) geUpdateAttrFromTextAtts(gfx, set, &runs[0]);
    freeTextAttrs(runs, n);
}

