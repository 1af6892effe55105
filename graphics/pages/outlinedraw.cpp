// Queries that map an outline position to its segment, drawing the outline page, line counts
// and the repair of stale text extents (highlighting a slide or a segment is
// core/outlinehilite.cpp).
#include <algorithm>
#include <cstring>

#include "core/copy.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "kv/texts.h"
#include "pages/outline.h"
#include "pages/outlineparas.h"
#include "pages/pages.h"
#include "render/render.h"

// Position queries go through outline::segWithPlaceholder; when it returns a negative index, the
// attribute and size lookups fall back to title values, while the cursor and role updates change
// nothing. The page draw runs in a fixed order: markers are positioned, the page's things are
// painted, then the text is displayed on top under its own clip. State passes between calls as
// flag bits, such as the marker requests in the outline state and STALEEXTENT on text boxes, which
// are cleared once handled.
const Attr* gOutlineGetAttr(GFX* gfx, int pos) {
    Template* tm = gfx ? gfx->tmpl : nullptr;
    if (!tm) return nullptr;
    OutlineState* os = &tm->outline;
    const int k = outline::segWithPlaceholder(os, pos);
    if (k < 0) return &tm->titleBoxAttr;
    const OutlineSeg& s = os->segs[k];
    // A placeholder that is its own content does not count as filled, so it takes the template's
    // list or title box attributes.
    if (PlaceholderData* d = tData<PlaceholderData>(s.placeholder);
        d && d->content && d->content != s.placeholder)
        return &d->content->attr;
    return s.kind == OSEG_LIST ? &tm->listBoxAttr : &tm->titleBoxAttr;
}

int gOutlinePointSize(GFX* gfx, int pos) {
    OutlineState* os = geOutlineState(gfx);
    const int k = outline::segWithPlaceholder(os, pos);
    return k >= 0 && os->segs[k].kind == OSEG_LIST ? 320000 : 440000;
}

void geOutlineUpdateCursorInfo(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    const int k = outline::segWithPlaceholder(os, gfx ? gfx->textSel[0] : 0);
    if (k < 0) return;
    os->curSeg = k;
    // The offset is relative to the segment: a cursor at 46 in a segment starting at 40 gives 6.
    os->offset = gfx->textSel[0] - os->segs[k].start;
}

void gOutlineSetInfo(GFX* gfx, thing* t, int offset) {
    OutlineState* os = geOutlineState(gfx);
    const int k = outline::segWithPlaceholder(os, gfx ? gfx->textSel[0] + offset : 0);
    if (k < 0 || !t) return;
    const int kind = os->segs[k].kind;
    t->flags |= kind == OSEG_LIST ? OROLE_LIST : kind == OSEG_SECOND ? OROLE_SECOND : OROLE_TITLE;
}

int tGetNewLineCount(GFX*, thing* box) {
    auto* d = tData<TextBoxData>(box);
    if (!d || d->nitems <= 0) return 0;
    // Breaks separate lines, so counting starts at one, and a new item adds no line by itself:
    // items "a\nb" and "c" give 2.
    int n = 1;
    for (int i = 0; d->items && i < d->nitems; ++i) {
        thing* t = d->items[i];
        auto* td = tData<TextData>(t);
        for (int k = 0; td && td->chars && k < td->len; ++k) n += td->chars[k] == 10;
    }
    return n;
}

void gOutlineFixTextExtents(GFX* gfx, thing* box) {
    auto* d = tData<TextBoxData>(box);
    if (!d) return;
    // Read before the layout below, so that a changed fixx can be shifted back: 500 before and 480
    // after moves the box by 20.
    const int oldX = d->fixx;
    TextEdit scratch;
    std::memset(&scratch, 0, sizeof scratch);
    gInstantiateTxt(gfx, box, &scratch, 1, 0, 1);
    dkvtext(&scratch);
    shiftThing(gfx, box, oldX - d->fixx, 0);
}

void gRecomputeTextExtents(GFX* gfx) {
    for (int j = 0; gfx && gfx->pages && j < gfx->pageCount; ++j) {
        auto* g = static_cast<GroupData*>(gfx->pages[j].root.data);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            PlaceholderData* pd = tData<PlaceholderData>(g->items[i]);
            thing* c = pd ? pd->content : nullptr;
            if (!c || c == g->items[i] || c->type != TEXTBOX || !(c->flags & STALEEXTENT)) continue;
            gOutlineFixTextExtents(gfx, c);
            calcExtents(gfx, c);
            // Cleared last, after the box is shifted and its extents recalculated, so a later pass
            // skips it.
            c->flags &= ~STALEEXTENT;
        }
    }
}

void grOutlineAddText(GFX* gfx) {
    grOutlinePageInit(gfx);
    grOutlinePageUpdate(gfx);
}

void grOutlinePageDraw(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return;
    geOutlineSetMarkerPos(gfx);
    if (!(gfx->stateFlags & SF_NO_DRAWING)) {
        auto* g = gfx->rootGroup && gfx->rootGroup->type == GROUP
                      ? static_cast<GroupData*>(gfx->rootGroup->data)
                      : nullptr;
        if (gfx->modeFlags & MF_DEFER_REDRAW) {
            for (int i = 1; g && g->items && i < g->nitems; ++i)
                if (g->items[i]) {
                    hidePart(gfx, g->items[i], 0);
                    g->items[i]->flags &= ~UNSHOWN;
                }
        }
        geLiftOTextCursor(gfx);
        os->flags |= OL_DRAWING;
        {
            // The inner scope limits the cleared bit to doPicture; the guard puts the saved value
            // back before the text is displayed.
            const FlagBitsGuard deferred(gfx->modeFlags, MF_DEFER_REDRAW);
            gfx->modeFlags &= ~MF_DEFER_REDRAW;
            doPicture(gfx, 1);
        }
        os->flags &= ~OL_DRAWING;
        if (os->text) {
            // The text's box is the clip for its display alone.
            const ClipGuard keepClip(gfx);
            // 64-bit factors keep the products from overflowing. At twice GE_ZOOM_ONE, with
            // scrollX 100 and window left 10, a box edge at 150 lands on 110.
            const int64_t zx = zoomOr1000(gfx->zoomX), zy = zoomOr1000(gfx->zoomY);
            const GRect& b = os->text->box;
            gfx->clipRect =
                GRect{static_cast<int>((b.x0 - gfx->scrollX) * zx / GE_ZOOM_ONE + gfx->winRect.x0),
                      static_cast<int>((b.y0 - gfx->scrollY) * zy / GE_ZOOM_ONE + gfx->winRect.y0),
                      static_cast<int>((b.x1 - gfx->scrollX) * zx / GE_ZOOM_ONE + gfx->winRect.x0),
                      static_cast<int>((b.y1 - gfx->scrollY) * zy / GE_ZOOM_ONE + gfx->winRect.y0)};
            // Both clip edges are inclusive, hence the added one: 10 to 19 is 10 wide.
            KvtRect r{gfx->clipRect.x0, gfx->clipRect.y0, gfx->clipRect.x1 - gfx->clipRect.x0 + 1,
                      gfx->clipRect.y1 - gfx->clipRect.y0 + 1};
            if (char* err = dispTxI(gfx->shell, geOutlineEditOf(gfx), &r)) freeErrString(err);
        }
    }
    // Reached even when SF_NO_DRAWING skips the painting, since the markers were already
    // positioned at the top.
    os->flags &= ~(OL_MAKE_MARKERS | OL_MOVE_MARKERS);
}
