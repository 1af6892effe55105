// Applying attributes to the selection.
#include "core/setattr.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "chart/chart.h"
#include "commands/commands.h"
#include "core/children.h"
#include "core/curattr.h"
#include "core/extents.h"
#include "core/kernel.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/typeattr.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Reset by each call of SetAttrsForOrn and handed out by reference from geLastAttrApply: a caller
// that needs the figures past the next call must copy them.
AttrApplyReport g_report;

// Two separate ranges: words between AW_drawFunction and AW_shadowType are not fill words, so
// carryFill has to test each index it walks over.
bool isFillWord(int k) {
    return (k >= AW_fillIndex && k <= AW_drawFunction) || (k >= AW_shadowType && k <= AW_shadowYOffset);
}

void put(Attr* dst, int k, int32_t v, bool setBits) {
    *attrWord(dst, k) = v;
    // Without setBits the value changes but the presence bit stays as it was, as the defaults for
    // new things need.
    if (setBits) attrSetBit(dst, k);
}
// Copies word k when attr carries it.
void carry(const Attr* a, Attr* dst, int k, bool setBits) {
    if (attrHas(a, k)) put(dst, k, *attrWord(a, k), setBits);
}

// A line height sets the line spacing and the margins that go with it.
void putLineHeight(Attr* dst, int L, bool setBits) {
    // A height of 250 gives 250 for both line spaces and the top margin, 125 at the left and
    // right, and 62 at the bottom, as 62.5 is truncated.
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
    carry(a, dst, AW_fontIndex, setBits);
    // Later writes win. A size of 180000 derives 250 for both line spaces; a given paraLineSpace
    // of 400 then replaces the paragraph one, but a given fieldLineSpace of 300 sets both to 300
    // and derives the margins again. Given margins come last and so keep their values.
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
    Attr* d = &txt->attr;
    carry(a, d, AW_hAlign, true);
    carry(a, d, AW_fontIndex, true);
    // A text gets no margins from a size, only its paragraph spacing. A given fieldLineSpace goes
    // into that same word and wins over a given paraLineSpace.
    if (attrHas(a, AW_fontSize)) {
        put(d, AW_fontSize, a->fontSize, true);
        put(d, AW_paraLineSpace, geLineHeightOfSize(a->fontSize), true);
    }
    for (int k = AW_ruling; k <= AW_bulletChar; ++k) carry(a, d, k, true);
    if (attrHas(a, AW_fieldLineSpace))
        put(d, AW_paraLineSpace, a->fieldLineSpace, true);
    else
        carry(a, d, AW_paraLineSpace, true);
    carry(a, d, AW_spaceAbove, true);
    carry(a, d, AW_spaceBelow, true);
    carryFill(a, d, true);
}

void postTextError(GFX* gfx, char* err) {
    if (err) postSysErr(gfx, err);
}

// Master style bits of bold, italic, ruling and strike-through set by hand, by master kind.
void markMasterStyles(GFX* gfx, const PlaceholderData* pd, const Attr* attr) {
    // A bit is raised when the word is present in attr, whatever its value: taking bold off marks
    // it just as putting it on does. No bit is cleared here.
    if (!gfx->tmpl || !pd) return;
    uint32_t bold, italic, ruling, strike;
    switch (pd->kind) {
        case 8:
            bold = 0x4, italic = 0x8, ruling = 0x20, strike = 0x10;
            break;
        case 9:
            bold = 0x80, italic = 0x100, ruling = 0x400, strike = 0x200;
            break;
        case 11:
            bold = 0x1000, italic = 0x2000, ruling = 0x8000, strike = 0x4000;
            break;
        default:
            return;
    }
    uint32_t& f = gfx->tmpl->masterStyleFlags;
    if (attrHas(attr, AW_bold)) f |= bold;
    if (attrHas(attr, AW_italic)) f |= italic;
    if (attrHas(attr, AW_ruling)) f |= ruling;
    if (attrHas(attr, AW_strikeThru)) f |= strike;
}

// Applies the set through the live edit record. Highlight and cursor are lifted before the text
// changes, and the snapshot comes last so that it records the finished state.
void applyToEditedText(GFX* gfx, thing* t, thing* placeholder, Attr* attr) {
    const int s0 = gfx->textSel[0], e0 = gfx->textSel[1];
    if (geInOutliner(gfx)) {
        attr->mask0 &= ~A0_CHAR_H_SCALE;
        geLiftOHilite(gfx);
        geLiftOTextCursor(gfx);
        OTextEdit* ote = geOutlineEditOf(gfx);
        // A nonzero return means the set was taken for typing, so the selected range is left
        // alone. Here that skips the paragraph words too; in the plain editor below they are still
        // applied.
        if (!createTypeAttr(gfx, t, attr)) {
            geSetOCharAttr(gfx, ote, s0, e0, attr);
            geSetOParaAttr(gfx, ote, s0, e0, attr, 0, 0);
            geOutlineSetAttr(gfx, attr, s0, e0, e0 - s0 + 1);
        }
        postTextError(gfx, constructForPrintI(ote));
        OutlineSnapshot(gfx, ote, geGetActiveText(gfx));
        return;
    }
    thing* active = geGetActiveText(gfx);
    TextEdit* te = geTextEditOf(gfx);
    geLiftHilite(gfx);
    kvtLiftTextCursor(gfx->shell, te);
    int s = s0, e = e0;
    if (active && (active->flags & TEMPLATETEXT) && (active->flags & PROMPTTEXT)) {
        // A master's text takes attributes a whole paragraph at a time.
        if (s == e && s > 0 && te->chars && s < te->nchars && te->chars[s] == 10) --s;
        // Paragraphs the selection merely touches are covered whole; each pass continues one past
        // the paragraph's last index. An end of -1 moves s beyond e0 and so stops the loop.
        while (s <= e0) {
            int ps = 0, pe = -1;
            grGetParagraphIndices(gfx, te, s, &ps, &pe);
            geSetCharAttr(gfx, te, ps, pe, attr);
            geSetParaAttr(gfx, te, ps, pe, attr, 1);
            s = pe >= 0 ? pe + 1 : e0 + 1;
        }
        if (placeholder) markMasterStyles(gfx, static_cast<PlaceholderData*>(placeholder->data), attr);
        // Writes into the caller's attr, so that geSetFieldAttr below gets the line height the
        // text has after the change.
        put(attr, AW_fieldLineSpace, geGetMaxLineHeight(gfx, te), true);
    } else {
        if (!createTypeAttr(gfx, t, attr)) geSetCharAttr(gfx, te, s, e, attr);
        geSetParaAttr(gfx, te, s, e, attr, 1);
    }
    geSetFieldAttr(gfx, te, attr);
    postTextError(gfx, constructForPrint(te));
    if (te->nchars >= 1)
        snapshotTextEdit(gfx, te, active, 1);
    else
        geApplyTextDefAttrs(gfx, gfx->textAttr, te, 1);
}

// The first box replaces r outright. Joining it to the zeroed area of a fresh report would stretch
// the result to the point 0, 0.
void unionInto(GRect* r, const GRect& b, bool* first) {
    if (*first) {
        *r = b;
        *first = false;
        return;
    }
    r->x0 = std::min(r->x0, b.x0);
    r->y0 = std::min(r->y0, b.y0);
    r->x1 = std::max(r->x1, b.x1);
    r->y1 = std::max(r->y1, b.y1);
}

// The area a thing covers on the page: a placeholder's content stands for it.
const GRect& shownExtent(thing* t) {
    if (t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c->extent;
    return t->extent;
}

}  // namespace

// Size 180000 gives 250; 240000 gives 333.33, which with the half added truncates to 333. The
// product is formed in double, so a huge size cannot overflow an int.
int geLineHeightOfSize(int fontSize) {
    return grTrunc32(fontSize * 1000.0 / 720000.0 + 0.5);
}

const AttrApplyReport& geLastAttrApply() {
    return g_report;
}

// Recursive: a placeholder is swapped for its content and a plain group passes the set on to its
// children. The placeholder is remembered so that setCurrentTemplateAttr can copy the finished
// styles to the master at the end; for other things it is null and that call does nothing.
void setCurrentAttribute(GFX* gfx, thing* t, Attr* attr) {
    if (!t || !attr) return;
    thing* placeholder = nullptr;
    if (t->type == PLACEHOLDER) {
        placeholder = t;
        if (t->data)
            if (thing* c = static_cast<PlaceholderData*>(t->data)->content) t = c;
    }
    if (gePlainGroup(t)) {
        // Marked descendants take precedence; when none is marked, the set goes to each item of
        // the group.
        if (setCurrentChildAttribute(gfx, t, attr) == 0) {
            auto* g = static_cast<GroupData*>(t->data);
            for (int i = 0; g && g->items && i < g->nitems; ++i)
                if (g->items[i]) setCurrentAttribute(gfx, g->items[i], attr);
        }
        setCurrentTemplateAttr(gfx, placeholder, t);
        return;
    }
    const bool edited = tIsActive(gfx, t) != 0;
    if (edited) {
        applyToEditedText(gfx, t, placeholder, attr);
    } else {
        applyOwnWords(attr, &t->attr, true);
        if (t->type == TEXTBOX && t->data) {
            auto* d = static_cast<TextBoxData*>(t->data);
            for (int i = 0; d->items && i < d->nitems; ++i)
                if (d->items[i]) applyToText(attr, d->items[i]);
        }
        carryFill(attr, &t->attr, true);
    }
    applyLineStyle(attr, &t->attr, true);
    // Text under edit was already rebuilt from its own edit record. Other boxes go through a
    // temporary one, which starts zeroed and is handed to dkvtext afterwards.
    if (t->type == TEXTBOX && !edited) {
        TextEdit temp;
        std::memset(&temp, 0, sizeof temp);
        gInstantiateTxt(gfx, t, &temp, 1, 0, 1);
        dkvtext(&temp);
    }
    setCurrentTemplateAttr(gfx, placeholder, t);
}

int setCurrentChildAttribute(GFX* gfx, thing* group, Attr* attr) {
    return geVisitMarkedChildren(group, [&](thing* c) { setCurrentAttribute(gfx, c, attr); });
}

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
    if (d->nitems < 5) return;
    // Nine texts are levels separated by blank lines: every second one holds a level.
    const int step = d->nitems == 9 ? 2 : 1;
    // Nine texts put the levels at 0, 2, 4, 6 and 8, other counts at 0 to 4. The five are checked
    // before the first copy, so a missing text leaves the master's levels untouched.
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

void setAttributeOnThing(GFX* gfx, thing* t, const Attr* attr) {
    if (!t || !attr) return;
    geForEachChild(t, CHILDREN_HELD, [&](thing* c) { setAttributeOnThing(gfx, c, attr); });
    t->attr = *attr;
}

// The target depends on the state: the active text when something is marked in the outliner, else
// the marked things, else the active text, else the defaults for new things. A null attr resets
// the report and changes nothing else.
void SetAttrsForOrn(GFX* gfx, Attr* attr) {
    g_report = AttrApplyReport{-1, 0, 0, 0, GRect{0, 0, 0, 0}};
    if (!attr) return;
    if (gfx->markCount != 0 && geInOutliner(gfx)) {
        setUndo(gfx, 0, 1);
        g_report.undoKind = 0;
        setCurrentAttribute(gfx, geGetActiveText(gfx), attr);
        grOResetLineSpace(gfx, geOutlineEditOf(gfx));
        grOutlinePageDraw(gfx);
    } else if (gfx->markCount != 0) {
        setUndo(gfx, 5, 1);
        g_report.undoKind = 5;
        gfx->modeFlags |= MF_DEFER_REDRAW;
        bool first = true;
        thing* root = gfx->rootGroup;
        auto* g = tData<GroupData>(root);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (!t || !(t->flags & MARKED)) continue;
            // The undo copy must be taken before setCurrentAttribute alters the thing.
            copyThingToUndoList(gfx, i, t);
            ++g_report.undoCopies;
            // The area joins the extent from before the change with the one after it, since new
            // attributes can alter what the thing covers.
            unionInto(&g_report.area, shownExtent(t), &first);
            hidePart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
            setCurrentAttribute(gfx, t, attr);
            thing* c = t;
            if (t->type == PLACEHOLDER && t->data)
                if (thing* content = static_cast<PlaceholderData*>(t->data)->content) c = content;
            // Chart numbers start at 1, so the record index is one less; 0 or a number above
            // ncharts has no record to validate.
            if ((c->flags & CHARTPART) && c->chart > 0 && c->chart <= gfx->ncharts)
                validateChartAttrs(gfx, geChartRecordAt(gfx, c->chart - 1), c->chart - 1);
            calcExtents(gfx, t);
            unionInto(&g_report.area, shownExtent(t), &first);
            hidePart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
            ++g_report.changed;
        }
        // The flag held back redrawing during the loop and must be off before the single doPicture
        // that paints the outcome.
        gfx->modeFlags &= ~MF_DEFER_REDRAW;
        doPicture(gfx, 1);
        ++g_report.repaints;
    } else if (thing* active = geGetActiveText(gfx)) {
        setCurrentAttribute(gfx, active, attr);
        ++g_report.changed;
        doPicture(gfx, 1);
        ++g_report.repaints;
    } else {
        // The defaults for new things keep their own presence bits.
        applyOwnWords(attr, &gfx->newAttr, false);
        carryFill(attr, &gfx->newAttr, false);
        applyLineStyle(attr, &gfx->newAttr, false);
    }
    gfx->docInfo.flags |= DI_MODIFIED;
}
