// Text boxes around editing: the text under the pointer, the text point, new boxes of the text
// tools, the pending typing attributes, the colour that erases behind an edited text and the
// text boxes the chart engine makes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A text thing holding the string widened, with the set given.
thing* textOfString(GFX* gfx, const char* s, int n, const Attr* a) {
    // Null comes back only when the thing itself cannot be made; if a later allocation fails, the
    // thing is returned without its characters.
    thing* t = makeThing(gfx, TEXT, a);
    if (!t) return nullptr;
    auto* d = static_cast<TextData*>(t->data);
    if (!d) {
        d = static_cast<TextData*>(gloc(gfx, sizeof(TextData)));
        if (!d) return t;
        // Zeroed so that the gfree below is given a null pointer and not a stray one.
        std::memset(d, 0, sizeof *d);
        t->data = d;
    }
    gfree(gfx, d->chars);
    d->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (static_cast<size_t>(n) + 1)));
    if (d->chars) {
        gStrToTXStr(s, d->chars, n);
        d->chars[n] = 0;
        d->len = n;
    }
    return t;
}

void holdOne(GFX* gfx, thing* box, thing* text) {
    auto* d = static_cast<TextBoxData*>(box->data);
    if (!d || !text) return;
    // The array grows by one slot for each text added, and the count goes up once the slot is
    // there.
    d->items = static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * (d->nitems + 1)));
    if (d->items) d->items[d->nitems++] = text;
}

}  // namespace

// Finds the text at a point by walking the root group from its last item to its first, so where
// boxes overlap the later item wins. In the outliner the outline's text is returned whatever the
// point.
thing* atText(GFX* gfx, const GPoint* p) {
    if (!gfx || !p) return nullptr;
    if (geInOutliner(gfx)) return gfx->tmpl ? gfx->tmpl->outline.text : nullptr;
    auto* g = gfx->rootGroup ? static_cast<GroupData*>(gfx->rootGroup->data) : nullptr;
    for (int i = g ? g->nitems - 1 : -1; i >= 0; --i) {
        thing* c = g->items[i];
        if (!c) continue;
        if (c->type == PLACEHOLDER) {
            {
                // The search leaves the active text as it was.
                const FieldGuard active(gfx->activeText);
                // The tests below look at what this lookup returned, not at the item in the group;
                // the last branch handles a result that is still a placeholder.
                c = tGetTemplateText(gfx, c, 0);
            }
            if (!c) continue;
        }
        if (c->type == TEXTBOX) {
            const bool bounded = tIsBounded(gfx, c) != 0;
            // The text tool takes only unbounded boxes and the formatted text tool only bounded
            // ones; any other tool takes both.
            if (gfx->tool == TOOL_TEXT && bounded) continue;
            if (gfx->tool == TOOL_FORMATTED_TEXT && !bounded) continue;
            if (tTextAtPos(gfx, p, c)) return c;
        } else if (c->type == PLACEHOLDER && c->data) {
            const int kind = static_cast<PlaceholderData*>(c->data)->kind;
            if (tTempAtPos(gfx, p, c) && isTextPlaceholderKind(kind)) return tGetTemplateText(gfx, c, 1);
        }
    }
    return nullptr;
}

void textLoc(GFX* gfx, thing* t) {
    if (!gfx || !t) return;
    // Each side is halved before adding, so large coordinates cannot overflow. Odd values lose
    // their halves: 3 and 5 give 1 + 2 = 3.
    gfx->textX = t->box.x0 / 2 + t->box.x1 / 2;
    gfx->textY = t->box.y0 / 2 + t->box.y1 / 2;
}

void geSetTextMousePos(GFX* gfx) {
    // Press and current position both get the text point, as in a click there without a drag.
    gfx->event.downX = gfx->event.curX = gfx->textX;
    gfx->event.downY = gfx->event.curY = gfx->textY;
}

// The formatted text tool gets a box of the size dragged, with a frame path; other tools get one
// at the second corner of the rectangle. In both cases the text point is set before makeTextBox is
// called.
void createNewTxtbox(GFX* gfx, int tool, const GRect* r) {
    if (!gfx || !r) return;
    // A framed box stays on the page, empty or not: a change. The text tool's box goes again
    // when it ends empty, and its first character marks the document (picking the text tool
    // opens one at the text point, which changes nothing).
    if (tool == TOOL_FORMATTED_TEXT) gfx->docInfo.flags |= DI_MODIFIED;
    unMarkAll(gfx);
    thing* t = nullptr;
    if (tool == TOOL_FORMATTED_TEXT) {
        // The drag may run in any direction: from (300, 200) to (100, 50) gives corners (100, 50)
        // and (300, 200).
        const int x0 = std::min(r->x0, r->x1), x1 = std::max(r->x0, r->x1);
        const int y0 = std::min(r->y0, r->y1), y1 = std::max(r->y0, r->y1);
        gfx->textX = x0;
        gfx->textY = y0;
        t = makeTextBox(gfx);
        if (!t) return;
        t->box.x1 = x1;
        t->box.y1 = y1;
        auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
        if (!path || !pts) {
            // If either allocation fails, both are given back and the box stays without this
            // frame.
            gfree(gfx, path);
            gfree(gfx, pts);
        } else {
            pts[0] = {x0, y0};
            pts[1] = {x1, y0};
            pts[2] = {x1, y1};
            pts[3] = {x0, y1};
            // The fifth point repeats the first to close the outline.
            pts[4] = {x0, y0};
            *path = Path{5, 0, pts, nullptr};
            if (t->paths) disposePaths(gfx, t->npaths, t->paths);
            t->paths = path;
            t->npaths = 1;
            // The frame shows once, in exclusive-or, until the text is drawn.
            gsetSysAttrs(gfx);
            // A copy is converted for drawing, so the box keeps its document coordinates.
            GRect w{x0, y0, x1, y1};
            vectToVp(gfx, &w, 0);
            const GPoint corners[5] = {{w.x0, w.y0}, {w.x1, w.y0}, {w.x1, w.y1}, {w.x0, w.y1}, {w.x0, w.y0}};
            gRect(gfx, corners, 0, 0);
        }
    } else {
        gfx->textX = r->x1;
        gfx->textY = r->y1;
        t = makeTextBox(gfx);
        if (!t) return;
    }
    if (gfx->modeFlags & MF_FULL_FILL) {
        t->attr.fillStyle = 5;
        t->attr.fillIndex = 1000;
        t->attr.lineWeight = 0;
        // The presence bits go with the values, because readers of an Attr go by the bits.
        attrSetBit(&t->attr, AW_fillStyle);
        attrSetBit(&t->attr, AW_fillIndex);
        attrSetBit(&t->attr, AW_lineWeight);
    }
}

// Uses up the pending typing attributes: they go on the one character at the selection start, then
// its paragraph gets a line space to match the size. The pending set is freed and cleared at the
// end, so a second call does nothing.
void geApplyTypeAttr(GFX* gfx) {
    if (!gfx || !gfx->textAttr) return;
    Attr* a = gfx->textAttr;
    TextEdit* te = geTextEditOf(gfx);
    TextAttrs ta;
    unsigned mask = 0;
    // Every word goes to the character: the pending set starts as the whole attributes of the
    // character at the insertion point, so its words hold values whatever its presence bits say.
    geSetTextStrAttrs(gfx, a, &ta, &mask, 0, 0, gfx->pid);
    setTextAttrs(te, &ta, mask, gfx->textSel[0], 1);
    // The copies in ta have to last until setTextAttrs has used them.
    geFreeTextAttrsCopies(gfx, &ta);
    // A separate Attr with the size alone makes geSetParaAttr derive the line space; a
    // paraLineSpace bit in the pending set would have prevented that, and its other paragraph
    // words are not applied.
    Attr size{};
    size.fontSize = a->fontSize;
    attrSetBit(&size, AW_fontSize);
    geSetParaAttr(gfx, te, gfx->textSel[0], gfx->textSel[1], &size, 1);
    gfree(gfx, gfx->textAttr);
    gfx->textAttr = nullptr;
}

// Finds the background colour to erase with, or null when there is none to use. The page or master
// that decides depends on the view. The result points into the document's colour map and is not a
// copy, so it must not be freed or kept beyond the map.
CmapEntry* grGetTextEraseColor(GFX* gfx, int* index) {
    if (index) *index = 0;
    if (!gfx) return nullptr;
    ColorScheme* scheme = getColorScheme(gfx);
    Template* tm = gfx->tmpl;
    if (!scheme || !tm) return nullptr;
    // A current page out of range counts as none, and the slide view then goes by the slide
    // master.
    page* cur = gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount ? &gfx->pages[gfx->curPage]
                                                                                 : nullptr;
    page* deciding = nullptr;
    switch (gfx->viewMode) {
        case VIEW_SLIDES:
            // A page with bit 0x4 decides for itself; otherwise layout 0 goes by the title master
            // if there is one, and the rest by the slide master.
            if (cur && (cur->flags & 0x4))
                deciding = cur;
            else if (tm->titleMaster && cur && cur->layout == 0)
                deciding = tm->titleMaster;
            else
                deciding = &tm->slideMaster;
            break;
        case VIEW_SLIDE_MASTER:
            deciding = &tm->slideMaster;
            break;
        case VIEW_HANDOUTS:
            deciding = &tm->handoutMaster;
            break;
        case VIEW_TITLE_MASTER:
            deciding = tm->titleMaster;
            break;
        default:
            return nullptr;
    }
    // Also catches the title master view of a template that has no title master.
    if (!deciding || (deciding->flags & 0x2)) return nullptr;
    if (!isFilled(gfx, scheme->bgFillStyle, scheme->bgFillIndex - 1)) return nullptr;
    const int i = scheme->color10;
    // The scheme's index is checked against map 0 before an entry is taken from it.
    if (gfx->ncmaps <= 0 || !gfx->cmaps || i < 0 || i >= gfx->cmaps[0].count) return nullptr;
    if (index) *index = i;
    return &gfx->cmaps[0].entries[i];
}

void geStartTextEdit(GFX* gfx, thing* t, TextEdit* te) {
    if (!gfx || !te) return;
    int index = 0;
    CmapEntry* e = grGetTextEraseColor(gfx, &index);
    // The engine takes the entry's word; none erases with nothing.
    kvtStartEdit(te, 0, 0, e ? index : 0);
    gJavaClearForText(gfx, t);
}

thing* tCreateTextbox(GFX* gfx, int x, int y, int wrap, int height, const char* s, const Attr* a) {
    if (!gfx || !s || !a) return nullptr;
    const int n = MbCharLen(s);
    if (n <= 0) return nullptr;
    thing* text = textOfString(gfx, s, static_cast<int>(std::strlen(s)), a);
    if (!text) return nullptr;
    thing* box = makeThing(gfx, TEXTBOX, a);
    if (!box) {
        // The text has no box to own it yet, so it must be released here.
        disposeThing(gfx, text, 1);
        return nullptr;
    }
    holdOne(gfx, box, text);
    const int h = box->attr.fieldLineSpace;
    // Margins follow the line space: 250 gives 125 left and right, 250 on top and 62 below. The
    // steps run twice, because the measuring in between overwrites them.
    auto margins = [&] {
        box->attr.leftMargin = static_cast<int>(h / 2.0);
        box->attr.rightMargin = static_cast<int>(h / 2.0);
        box->attr.topMargin = h;
        box->attr.bottomMargin = static_cast<int>(h / 4.0);
        for (int w : {AW_leftMargin, AW_rightMargin, AW_topMargin, AW_bottomMargin})
            attrSetBit(&box->attr, w);
    };
    margins();
    box->box.x0 = box->box.x1 = gfx->pageOriginX;
    box->box.y0 = box->box.y1 = gfx->pageOriginY;
    tRemeasureTextbox(gfx, x, y, wrap, height, box);
    // The engine applies no margins to a box without a bounder, so the save wrote them as 0:
    // the label keeps the margins derived from its line space.
    margins();
    // Set after measuring, which treats the label as a box without a bounder.
    box->flags |= BOUNDERSET;
    return box;
}

// Lays the box's text out afresh at the wrap width in a temporary record, saves the result into
// the box, then converts its points, box and extent from document coordinates.
void tRemeasureTextbox(GFX* gfx, int, int, int wrap, int, thing* box) {
    if (!gfx || !box || box->type != TEXTBOX || !box->data) return;
    auto* d = static_cast<TextBoxData*>(box->data);
    d->width = wrap;
    TextEdit te{};
    tInitTextEdit(gfx, box, &te, 1, 0);
    snapshotTextEdit(gfx, &te, box, 0);
    for (int i = 0; d->xform.pts1 && i < d->xform.npts1; ++i)
        d->xform.pts1[i] = GPoint{toWinX(gfx, d->xform.pts1[i].x), toWinY(gfx, d->xform.pts1[i].y)};
    vectToVp(gfx, &box->box, 0);
    vectToVp(gfx, &box->extent, 0);
    // The record itself is on the stack, so only its engine content is released.
    dkvtext(&te);
}

int geGetTextWid(GFX*, TextEdit* te) {
    if (!te) return 0;
    int count = 0;
    const KvtLayoutEntry* table = nullptr;
    // An error is dropped rather than posted; the checks on the table and the count decide whether
    // there is anything to measure.
    if (char* err = constructForPrint(te)) freeErrString(err);
    // Read after construction, which is what builds the layout.
    table = static_cast<const KvtLayoutEntry*>(te->layout);
    count = te->nchars;
    if (!table || count <= 0) return 0;
    int widest = 0, sum = 0;
    for (int i = 0; i < count; ++i) {
        const bool lf = te->chars && te->chars[i] == 10;
        // A line feed adds no width and closes its line; the last character closes a line that has
        // none. Advances 5 and 6, a line feed, then 9 give lines of 11 and 9, so 11 is returned.
        if (!lf) sum += table[i].advance;
        if (lf || i == count - 1) {
            widest = std::max(widest, sum);
            sum = 0;
        }
    }
    return widest;
}

void geSetTextPosition(GFX* gfx, thing* box, TextEdit* te) {
    if (!gfx || !box || !te || box->type != TEXTBOX || !box->data) return;
    auto* d = static_cast<TextBoxData*>(box->data);
    KvtRect b{0, 0, 0, 0};
    if (char* err = geGetTextBounder(te, 0, -1, &b)) postSysErr(gfx, err);
    kvtZoomBounder(te, &b);
    // The baseline lies -b.y below the top, held within the height: y of -80 and h of 100 give 80.
    // A negative h is raised to 0, because std::clamp needs its lower bound not above its upper
    // one.
    const int w = b.w, h = b.h, base = std::clamp(-b.y, 0, std::max(h, 0));
    const int x0 = box->box.x0, y0 = box->box.y0;
    auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 7));
    if (!pts) return;
    // Starts at the left end of the baseline, goes round the four corners, returns there and ends
    // at the baseline's right end.
    const GPoint rel[7] = {{0, base}, {0, 0}, {w, 0}, {w, h}, {0, h}, {0, base}, {w, base}};
    for (int i = 0; i < 7; ++i) pts[i] = GPoint{rel[i].x + x0, rel[i].y + y0};
    // The old points are freed only once the new ones exist, so a failed allocation leaves the box
    // unchanged.
    gfree(gfx, d->xform.pts1);
    gfree(gfx, d->xform.pts2);
    d->xform = transform{7, 0, pts, nullptr};
    // The offsets keep the bounder's own origin, without the clamping used for the baseline.
    d->offx = -b.x;
    d->offy = -b.y;
    int fw = 0;
    kvtGetFieldWidth(te, &fw);
    d->width = fw;
}

// Makes a box just wide enough for its longest line. The text is laid out once to find that width,
// the width is set on box and record, and a second layout gives the points, which are then taken
// into document coordinates. An empty string gives null.
thing* tCreateTextGalley(GFX* gfx, const char* s, const Attr* a) {
    if (!gfx || !s || !a || !*s) return nullptr;
    thing* box = makePrim(gfx, TEXTBOX);
    if (!box) return nullptr;
    box->attr = *a;
    gfx->lastPrim = nullptr;
    thing* text = textOfString(gfx, s, static_cast<int>(std::strlen(s)), a);
    if (text) {
        text->box = GRect{0, 0, 0, 0};
        holdOne(gfx, box, text);
    }
    TextEdit te{};
    tInitTextEdit(gfx, box, &te, 0, 0);
    const int wid = geGetTextWid(gfx, &te);
    static_cast<TextBoxData*>(box->data)->width = wid;
    kvtSetFieldWidth(&te, wid);
    // Laid out again because the field width has changed since geGetTextWid measured it.
    if (char* err = constructForPrint(&te)) postSysErr(gfx, err);
    geSetTextPosition(gfx, box, &te);
    auto* d = static_cast<TextBoxData*>(box->data);
    for (int i = 0; d->xform.pts1 && i < d->xform.npts1; ++i)
        d->xform.pts1[i] = GPoint{toDocX(gfx, d->xform.pts1[i].x), toDocY(gfx, d->xform.pts1[i].y)};
    vectToWin(gfx, &box->box);
    vectToWin(gfx, &box->extent);
    // Extents are worked out last, once the box and its points are in document coordinates.
    calcExtents(gfx, box);
    dkvtext(&te);
    return box;
}
