// Placeholders: the prompt a placeholder shows while empty, the content made behind it,
// where typing starts, the slide number beside a slide picture, fitting a placeholder's
// content to its area and the master's text styles, and the notes page's placeholders.
#include "pages/placeholders.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/attr.h"
#include "core/chartentries.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/masters.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pages/templates.h"

// The position in this table is the row number used by styleOf. Rows 7 to 11 must stay together
// and in order, because the master prompts append them one after another as levels 0 to 4; each of
// rows 8 to 11 starts a new line with as many tabs as its level.
const char* const edit_strings[14] = {"Double Click to insert Object",
                                      "Double Click to type Text",
                                      "Double Click to type Bulleted List",
                                      "Double Click to type Speaker Notes",
                                      "Double Click to insert ClipArt",
                                      "Double Click to insert Chart",
                                      "Double Click to edit Title Master",
                                      "Double Click to edit List Master",
                                      "\n\tLine Two",
                                      "\n\t\tLine Three",
                                      "\n\t\t\tLine Four",
                                      "\n\t\t\t\tLine Five",
                                      "Double Click to insert Table",
                                      "Double Click to type Numbered List"};

namespace {

// Box style, first text style and the prompt row of a kind; row -1: no prompt.
struct KindStyle {
    const Attr* box;
    const Attr* text;
    const Attr* levels;  // five level styles, or null
    int row;
    bool centred;
};

// Without a template a known kind gets the shared empty style, so box and text are non-null
// whenever row is 0 or more. The level styles stay null then, and the caller falls back to a
// single prompt row. A kind not listed, such as 5 or 10, returns row -1 and null styles.
KindStyle styleOf(Template* tm, int kind) {
    static const Attr none{};
    const Attr* tb = tm ? &tm->titleBoxAttr : &none;
    const Attr* tt = tm ? &tm->titleTextAttr : &none;
    const Attr* lb = tm ? &tm->listBoxAttr : &none;
    const Attr* ll = tm ? tm->listLevelAttr : nullptr;
    const Attr* nb = tm ? &tm->notesBoxAttr : &none;
    const Attr* nl = tm ? tm->notesLevelAttr : nullptr;
    switch (kind) {
        case 0:
            return {tb, tt, nullptr, 0, true};
        case 1:
            return {tb, tt, nullptr, 1, false};
        case 2:
            return {lb, ll ? &ll[0] : &none, nullptr, 2, false};
        case 3:
            return {tb, tt, nullptr, 4, true};
        case 4:
            return {tb, tt, nullptr, 5, true};
        case 6:
            return {nb, nl ? &nl[0] : &none, nullptr, 3, false};
        case 8:
            return {tb, tt, nullptr, 6, false};
        case 9:
            return {lb, ll ? &ll[0] : &none, ll, 7, false};
        // The notes master's prompt is styled by the notes styles; its content takes the list box.
        case 11:
            return {nb, nl ? &nl[0] : &none, nl, 7, false};
        case 13:
            return {tb, tt, nullptr, 12, true};
        case 14:
            return {lb, ll ? &ll[0] : &none, nullptr, 13, false};
        default:
            return {nullptr, nullptr, nullptr, -1, false};
    }
}

// Appends row's text to the prompt and styles the inserted range.
void appendRow(GFX* gfx, TextEdit* te, int row, Attr* style) {
    // The translated text may be longer than the English, so it is cut to 255 characters to fit
    // the buffer.
    const char* text = XLT(edit_strings[row]);
    int n = static_cast<int>(std::strlen(text));
    uint16_t buf[256];
    if (n > 255) n = 255;
    gStrToTXStr(text, buf, n);
    // The old length is where the new row begins, so the style reaches only that row: adding 8
    // characters to 10 styles 10 up to 18.
    int start = te->nchars;
    insChars(te, buf, start, n);
    geSetCharAttr(gfx, te, start, start + n, style);
    geSetParaAttr(gfx, te, start, start + n, style, 0);
}

// Four bits of flags, beginning at shift, become the presence bits for bold, italic,
// strike-through and ruling, and a clear bit removes presence. With shift 2, flags 0x14 leaves
// bold and strike-through present and takes away italic and ruling.
void forcePresence(Attr* a, uint32_t flags, int shift) {
    static const uint32_t bits[4] = {A0_BOLD, A0_ITALIC, A0_STRIKE_THRU, A0_RULING};
    for (int i = 0; i < 4; ++i) {
        if (flags & (1u << (shift + i)))
            a->mask0 |= bits[i];
        else
            a->mask0 &= ~bits[i];
    }
}

// Truncates toward zero after halving, so a sum of 5 gives 2 and a sum of -3 gives -1.
int halfAligned(int a, int b) {
    return static_cast<int>((a + b) / 2.0);
}

}  // namespace

// Makes a scratch text edit holding the prompt and moves it to its place in r, which is in view
// coordinates. The caller owns the result and releases it with dkvtext and then gfree, as
// tGetTemplateText does. Null comes back for a thing that is no placeholder, a null rectangle or a
// kind without a prompt.
TextEdit* tCreateTemplateTx(GFX* gfx, thing* ph, const GRect* r) {
    PlaceholderData* d = tData<PlaceholderData>(ph);
    if (!d || !r) return nullptr;
    KindStyle ks = styleOf(gfx->tmpl, d->kind);
    if (ks.row < 0) return nullptr;
    const int at[2] = {r->x0 + (gfx->shadowOn ? gfx->shadowDX : 0),
                       r->y0 + (gfx->shadowOn ? gfx->shadowDY : 0)};
    thing box{};  // the attribute source of the scratch text: the box style
    box.attr = *ks.box;
    TextEdit* te = geCreateTx(gfx, &box, at);
    if (!te) return nullptr;
    if (ks.levels) {
        // Level 0 takes row 7 and levels 1 to 4 take rows 8 to 11, each in its own style.
        for (int i = 0; i < 5; ++i) {
            Attr s = ks.levels[i];
            appendRow(gfx, te, i == 0 ? 7 : 7 + i, &s);
        }
    } else {
        Attr s = *ks.text;
        // A numbered list shows the digit 1 as its bullet, in the text's own font; the mask bits
        // mark both bullet fields as set.
        if (d->kind == 14) {
            s.bulletFace = s.fontIndex;
            s.bulletChar = '1';
            s.mask1 |= A1_BULLET_FACE | A1_BULLET_CHAR;
        }
        appendRow(gfx, te, ks.row, &s);
    }
    // An unset zoom counts as one to one. The line space is in document units while r is already
    // zoomed, so it has to be scaled: at twice GE_ZOOM_ONE, 50 becomes 100.
    int z = gfx->zoomX ? gfx->zoomX : GE_ZOOM_ONE;
    int voff = static_cast<int>(static_cast<int64_t>(ph->attr.fieldLineSpace) * z / GE_ZOOM_ONE);
    // A box at a large zoom spans most of the int range: its sums are taken wide.
    int width = grClamp32((int64_t{r->x1} - r->x0 + 1) * z / GE_ZOOM_ONE);
    kvtSetFieldWidth(te, width);
    KvtPoint pos{};
    kvtGetPos(te, &pos);
    KvtRect b{};
    // A failed measurement is not fatal: the error string is freed and the prompt is returned
    // unaligned, where geCreateTx put it.
    if (char* err = geGetTextBounder(te, 0, -1, &b)) {
        freeErrString(err);
        return te;
    }
    // Both anchor, a point of r, and edge, the matching point of the measured text, follow the
    // alignment, and the text moves by their difference. Centred in 100..299, the anchor is 200;
    // text at pos.x 10 with b.x 0 and b.w 60 has its edge at 40, so it moves to 170 and spans 170
    // to 230.
    int align = ks.centred ? 1 : ks.box->hAlign;
    int anchor, edge;
    if (align == 1) {
        anchor = grClamp32((int64_t{r->x0} + r->x1 + 1) / 2);
        edge = pos.x + b.x + static_cast<int>(static_cast<unsigned>(b.w) / 2);
    } else if (align == 2) {
        anchor = r->x1;
        edge = pos.x + b.x + b.w;
    } else {
        anchor = r->x0;
        edge = pos.x + b.x;
    }
    KvtPoint np{grClamp32(int64_t{pos.x} + anchor - edge), grClamp32(int64_t{r->y0} + voff - b.y)};
    // Keeps a large line space from pushing the prompt's position below the rectangle.
    if (np.y > r->y1) np.y = r->y1;
    // The field width is lifted for the move and then set again, so the returned text keeps its
    // width.
    kvtRemoveFieldWidth(te);
    setPos(te, &np);
    kvtSetFieldWidth(te, width);
    return te;
}

// Gives the point where typing starts, in the units of ph->box: the line space below the top, at
// the left, middle or right as the box style aligns.
void grGetTextPos(GFX*, const Attr* box, thing* ph, GPoint* pt) {
    const GRect& b = ph->box;
    pt->y = b.y0 + box->fieldLineSpace;
    if (box->hAlign == 1)
        pt->x = halfAligned(b.x0, b.x1);
    else if (box->hAlign == 2)
        pt->x = b.x1;
    else
        pt->x = b.x0;
}

// Callers must tell three results apart. The content comes back when it exists or was just made; t
// itself comes back when it is no placeholder, or is empty and create is 0; null means that
// content could not be made, which includes kinds without text such as 0, 4 and 5.
thing* tGetTemplateText(GFX* gfx, thing* t, int create) {
    PlaceholderData* d = tData<PlaceholderData>(t);
    if (!d) return t;
    if (d->content) return d->content;
    if (!create) return t;
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        gfx->textAttr = nullptr;
    }
    Template* tm = gfx->tmpl;
    int kind = d->kind;
    // The kinds the user types into get an empty text box in the master's box style.
    if (kind == 1 || kind == 2 || kind == 6 || kind == 14) {
        if (!tm) return nullptr;
        const Attr* box = kind == 1 ? &tm->titleBoxAttr : kind == 6 ? &tm->notesBoxAttr : &tm->listBoxAttr;
        GPoint p{};
        grGetTextPos(gfx, box, t, &p);
        // makeTextBox takes no position, so the typing point is handed over through gfx.
        gfx->textX = p.x;
        gfx->textY = p.y;
        thing* tb = makeTextBox(gfx);
        if (!tb) return nullptr;
        // The new box belongs to the placeholder and is not left as the active text.
        gfx->activeText = nullptr;
        tb->attr = *box;
        if (kind == 14) {
            tb->attr.bulletFace = tb->attr.fontIndex;
            tb->attr.bulletChar = '1';
        }
        tb->flags |= TEMPLATETEXT | SCHEMECOLOR;
        // Both edges count, so a placeholder from 100 to 900 gives a width of 801.
        if (tb->data) static_cast<TextBoxData*>(tb->data)->width = t->box.x1 - t->box.x0 + 1;
        tb->layer = t->layer;
        d->content = tb;
        return tb;
    }
    // The master kinds get real text: the prompt is laid out in a scratch text edit, saved into a
    // new text box by snapshotTextEdit, and the scratch edit is then destroyed.
    if (kind == 8 || kind == 9 || kind == 11) {
        if (!tm) return nullptr;
        // A copy is converted to view coordinates, so the placeholder's own box stays in document
        // units.
        GRect r = t->box;
        vectToVp(gfx, &r, 0);
        TextEdit* te = tCreateTemplateTx(gfx, t, &r);
        thing* tb = makeThing(gfx, TEXTBOX, kind == 8 ? &tm->titleBoxAttr : &tm->listBoxAttr);
        if (!tb) {
            // The scratch edit has no other owner, so it must be released on this way out as well.
            if (te) {
                dkvtext(te);
                gfree(gfx, te);
            }
            return nullptr;
        }
        tb->flags |= TEMPLATETEXT | PROMPTTEXT;
        // The same ids that grLoadPaintlist gives the placeholders: 0 for the title, 1 for the
        // list or notes text.
        tb->id = kind == 8 ? 0 : 1;
        if (te) snapshotTextEdit(gfx, te, tb, 0);
        // The cursor position has to be read before te is destroyed below; without a te the typing
        // point becomes 0, 0.
        GPoint c{};
        if (te) geGetCursorPos(gfx, te, 0, &c);
        gfx->textX = c.x;
        gfx->textY = c.y;
        d->content = tb;
        tb->layer = t->layer;
        gfx->activeText = nullptr;
        if (te) {
            dkvtext(te);
            gfree(gfx, te);
        }
        return tb;
    }
    return nullptr;
}

// Pages are counted from 0 inside and from 1 on screen, so index 0 shows "1". The text edit is the
// caller's to release.
TextEdit* tCreateOutlinePageNumber(GFX* gfx, int pageIndex, int x, int y) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", pageIndex + 1);
    Attr s = gfx->newAttr;
    s.fontIndex = gfx->sysAttr.fontIndex;
    s.fontSize = 180000;
    s.bold = 1;
    // Comparing the entry count before and after tells whether the colour was added here.
    int before = gfx->cmaps && gfx->ncmaps > 0 ? gfx->cmaps[0].count : 0;
    // The colour comes back through the index; the result only says whether it was added.
    int c = 0;
    grGetTempColor(gfx, 0, 255, 0, 0, 0, 0, &c);
    bool added = gfx->cmaps && gfx->ncmaps > 0 && gfx->cmaps[0].count > before;
    s.fillFg = s.fillBg = s.lineFillFg = s.lineFillBg = c;
    const int at[2] = {x + 30, y};
    thing source{};  // the attribute source of the scratch text
    source.attr = s;
    TextEdit* te = geCreateTx(gfx, &source, at);
    if (te) {
        uint16_t buf[16];
        int n = static_cast<int>(std::strlen(text));
        gStrToTXStr(text, buf, n);
        insChars(te, buf, 0, n);
        geSetCharAttr(gfx, te, 0, n, &s);
        geSetParaAttr(gfx, te, 0, n, &s, 0);
    }
    // Removed only once the text has been styled, and only if this call added it: a colour found
    // already in the map may be used elsewhere.
    if (added) gDeleteColor(gfx, 0, c);
    return te;
}

// ---------------------------------------------------------------------------------------------
// Applying the master to a placeholder's content.

int grTemplateParagraphs(thing* tb, TemplateRunStyle* out, int cap) {
    // Splits the text into stretches of runs that share one style. A line feed opens a paragraph
    // and the tabs after it count its level, held to 4 on output. The runs "One" and "\n\tTwo"
    // give {0, 0, level 0, number 1} and {1, 1, level 1, number 2}. The return value counts every
    // stretch even beyond cap, so a null out with cap 0 just measures.
    auto* d = tData<TextBoxData>(tb);
    if (!d || !d->items || d->nitems <= 0) return 0;
    int n = d->nitems, found = 0;
    bool leading = false;
    int level = 0, start = 0, number = 0;
    auto chars = [&](int i, int* len) -> const uint16_t* {
        thing* t = d->items[i];
        auto* td = tData<TextData>(t);
        *len = td && td->chars ? td->len : 0;
        return td ? td->chars : nullptr;
    };
    bool steppedBack = false;
    for (int i = 0; i < n; ++i) {
        int len = 0;
        const uint16_t* c = chars(i, &len);
        if (!leading) {
            int lf = len > 0 && c[0] == 10 ? 1 : 0;
            // A run that neither begins with a line feed nor comes first continues its paragraph:
            // it gets an entry of its own and inherits the level and number.
            if (lf || i == 0) {
                leading = true;
                ++number;
                level = 0;
                int k = lf;
                while (k < len && c[k] == 9) {
                    ++level;
                    ++k;
                }
                // While a run holds nothing beyond the line feed and tabs, leading stays set and
                // the next run joins the same entry. So "\n" followed by "\tTwo" becomes one
                // stretch of level 1.
                if (k < len) leading = false;
            }
            start = i;
        } else {
            // A line feed while still leading means the paragraph had no text. It is closed, and
            // stepping i back makes the loop visit this run again, now as the start of the next
            // paragraph.
            if (len > 0 && c[0] == 10 && !steppedBack) {
                leading = false;
                steppedBack = true;
                --i;  // the paragraph ends at the previous run
                int prev = i;
                if (found < cap) out[found] = {start, prev, level > 4 ? 4 : level, number};
                ++found;
                continue;
            }
            steppedBack = false;
            int k = 0;
            while (k < len && c[k] == 9) {
                ++level;
                ++k;
            }
            if (k < len) leading = false;
        }
        // The last run closes its stretch even if it holds only tabs, so trailing blank paragraphs
        // are counted too.
        if (!leading || i == n - 1) {
            if (found < cap) out[found] = {start, i, level > 4 ? 4 : level, number};
            ++found;
            leading = false;
        }
        steppedBack = false;
    }
    return found;
}

namespace {

// The text box laid out again in its attributes, its box and extent following.
void relayText(GFX* gfx, thing* c) {
    // The edit lives on the stack, so only its contents are released with dkvtext and no gfree
    // follows.
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, c, &te, 1, 0);
    snapshotTextEdit(gfx, &te, c, 0);
    dkvtext(&te);
}

// The master's box and text styles (title, notes or list levels) on the content, unless the
// master says the slide's own styles stand; a forced style's presence bits follow the flags.
void applyMasterStyles(GFX* gfx, thing* c, const Template* tm, int kind, const Attr& box) {
    auto* td = static_cast<TextBoxData*>(c->data);
    uint32_t flags = tm->masterStyleFlags;
    uint32_t own = kind == 1 ? MS_TITLE_OWN : kind == 6 ? MS_NOTES_OWN : MS_LIST_OWN;
    // Each text family has four style bits in the flags: from bit 2 for titles, 7 for lists and 12
    // for notes. These are the groups that grLoadPaintlist clears after a rebuild.
    int shift = kind == 1 ? 2 : kind == 6 ? 12 : 7;
    if (!(flags & own)) {
        // Works on a copy, since forcePresence would otherwise change the master's own style.
        Attr b = box;
        forcePresence(&b, flags, shift);
        copyAttribute(gfx, &b, &c->attr);
        if (kind == 1) {
            Attr t = tm->titleTextAttr;
            forcePresence(&t, flags, shift);
            for (int i = 0; td->items && i < td->nitems; ++i)
                if (td->items[i]) copyAttribute(gfx, &t, &td->items[i]->attr);
        } else {
            const Attr* levels = kind == 6 ? tm->notesLevelAttr : tm->listLevelAttr;
            // The first call only counts, and the second fills a vector of exactly that size.
            std::vector<TemplateRunStyle> runs(static_cast<size_t>(grTemplateParagraphs(c, nullptr, 0)));
            const int n = grTemplateParagraphs(c, runs.data(), static_cast<int>(runs.size()));
            for (int p = 0; p < n; ++p) {
                Attr s = levels[runs[p].level];
                forcePresence(&s, flags, shift);
                if (kind == 14) {
                    s.bulletFace = s.fontIndex;
                    // The bullet is a single character, so only the last digit shows: paragraph 12
                    // gets '2'. The number counts paragraphs of all levels together.
                    s.bulletChar = '0' + runs[p].number % 10;
                    s.mask1 |= A1_BULLET_FACE | A1_BULLET_CHAR;
                }
                for (int i = runs[p].first; i <= runs[p].last && i < td->nitems; ++i)
                    if (td->items[i]) copyAttribute(gfx, &s, &td->items[i]->attr);
            }
        }
    }
}

}  // namespace

// Fits existing content to its placeholder and does nothing for an empty one. Objects of kinds 0,
// 3 and 13 are transformed onto ph->box and charts are updated to it, while text is moved into
// d->prect, given the master's styles and laid out again.
GE_EXPORT void grApplyTemplateToChild(GFX* gfx, thing* ph) {
    PlaceholderData* d = tData<PlaceholderData>(ph);
    if (!d || !d->content) return;
    thing* c = d->content;
    const GRect& area = d->prect;
    int areaW = area.x1 - area.x0 + 1;
    int contentW = c->box.x1 - c->box.x0 + 1;
    switch (d->kind) {
        case 0:
        case 3:
        case 13:
            calculateTransform(gfx, &c->box, &ph->box);
            updatePart(gfx, c, 1);
            calcExtents(gfx, ph);
            return;
        case 4:
            updateChartObject(gfx, c, &ph->box);
            calcExtents(gfx, ph);
            return;
        case 1:
        case 2:
        case 6:
        case 14:
            break;
        default:
            return;
    }
    Template* tm = gfx->tmpl;
    if (!tm || c->type != TEXTBOX || !c->data) return;
    auto* td = static_cast<TextBoxData*>(c->data);
    int kind = d->kind;
    const Attr& box = kind == 1 ? tm->titleBoxAttr : kind == 6 ? tm->notesBoxAttr : tm->listBoxAttr;
    int ty = area.y0 + box.fieldLineSpace;
    int cy = c->box.y0 + td->offy;
    int tx, cx;
    bool relaid = false;
    // A title with a new width is laid out at once, because its height and position may change,
    // and the measurements are read again. For the other kinds the width is only stored here and
    // takes effect in the layout after the styles are applied.
    if (kind == 1 && td->width != areaW) {
        td->width = areaW;
        relayText(gfx, c);
        relaid = true;
        contentW = c->box.x1 - c->box.x0 + 1;
        cy = c->box.y0 + td->offy;
    } else if (kind != 1) {
        td->width = areaW;
    }
    // tx is the alignment point of the area and cx that of the text. An area of 100..900 centres
    // at 500; text from 100 with width 200 and no offset has its middle at 200, so it moves right
    // by 300.
    if (box.hAlign == 1) {
        tx = static_cast<int>((area.x0 + area.x1) / 2.0);
        cx = static_cast<int>(c->box.x0 + td->offx + contentW / 2.0);
    } else if (box.hAlign == 2) {
        tx = area.x1;
        cx = c->box.x1;
    } else {
        tx = area.x0;
        cx = c->box.x0 + td->offx;
    }
    if (relaid) cx = td->fixx;
    shiftThing(gfx, c, tx - cx, ty - cy);
    applyMasterStyles(gfx, c, tm, kind, box);
    relayText(gfx, c);
    // The box style's LINE_SPACE is the distance from the area's top to the text's top, but the
    // origin the move above takes is the first baseline, and the styles just applied change the
    // text's ascent: the text laid out in them is moved down so its top sits there. Its ascent
    // otherwise stands above the area and the print area's clip cuts it.
    if (const int dy = ty - c->box.y0; dy != 0) shiftThing(gfx, c, 0, dy);
}

// Returns the first placeholder of this kind in the page's item order, filled or not; a null page
// or one without items gives null.
thing* getTemplatePlaceHolder(GFX*, page* pg, int kind) {
    auto* g = pg ? static_cast<GroupData*>(pg->root.data) : nullptr;
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (PlaceholderData* d = tData<PlaceholderData>(g->items[i]); d && d->kind == kind)
            return g->items[i];
    return nullptr;
}

// Prefers an empty placeholder of ph's kind and otherwise settles for the last empty one. With
// empty kinds 2, 0 and 4 on the page, a ph of kind 0 finds the second and a ph of kind 6 gets the
// third. A ph that is no placeholder also gets the last. With skipKept set, those with bit 1 of
// pflags are passed over.
thing* checkEmptyTemplate(GFX*, page* pg, thing* ph, int skipKept) {
    PlaceholderData* want = tData<PlaceholderData>(ph);
    auto* g = pg ? static_cast<GroupData*>(pg->root.data) : nullptr;
    thing* last = nullptr;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
        if (!d || d->content) continue;
        if (skipKept && (d->pflags & 1)) continue;
        if (want && d->kind == want->kind) return g->items[i];
        last = g->items[i];
    }
    return last;
}

// A notes page's two placeholders: the current-slide image (kind 5) and the speaker notes
// (kind 6).

void gCheckNotesPlaceholders(GFX* gfx, int* slideImage, int* notes) {
    *slideImage = *notes = 0;
    // Looks through the current root group, so it answers for the page now shown.
    const GroupData* d = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        const PlaceholderData* p = tData<PlaceholderData>(d->items[i]);
        if (!p) continue;
        if (p->kind == 5) *slideImage = 1;
        if (p->kind == 6) *notes = 1;
    }
}

void gSetNotesPlaceholders(GFX* gfx, int wantSlideImage, int wantNotes, int rebuild) {
    int haveImage = 0, haveNotes = 0;
    gCheckNotesPlaceholders(gfx, &haveImage, &haveNotes);
    // A rebuild hands the current page's notes masters to grCreateTemplateMasters and ignores both
    // wishes.
    if (rebuild) {
        grCreateTemplateMasters(gfx, gfx->curPage, 0, 1);
        return;
    }
    // Adds only what is missing and removes nothing when a wish is 0. Slots 14 and 15 are those
    // the notes master's own placeholders use in grLoadPaintlist.
    if (wantSlideImage && !haveImage) tCreateTemplate(gfx, 14, 5);
    if (wantNotes && !haveNotes) tCreateTemplate(gfx, 15, 6);
}
