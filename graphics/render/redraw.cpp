// The redraw pipeline: recording draws and erases, the two flushes, the background-shadow
// pass, the edit in progress, presentation backgrounds, dimmed builds and window repaints.
#include "core/stateguards.h"
#include "render/redraw.h"

#include <algorithm>

#include "core/copy.h"
#include "core/counts.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/marks.h"
#include "core/pathattr.h"
#include "core/printset.h"
#include "core/setattr.h"
#include "core/textedit.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "core/walkahead.h"
#include "kv/textredraw.h"
#include "render/drawstate.h"
#include "render/drawthing.h"
#include "render/pathbuf.h"
#include "render/render.h"

namespace {

constexpr uint32_t kTransformFlags = DF_SHEAR | DF_SCALE_X | DF_SCALE_Y;

thing* contentOrSelf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c;
    return t;
}

template <typename F>
void eachChild(thing* g, F f) {
    GroupData* d = tData<GroupData>(g);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        walkAhead(d->items, i, d->nitems);
        if (d->items[i]) f(d->items[i]);
    }
}

}  // namespace

void grFlushRect(GFX* gfx, GRect* r) {
    if (gfx->fixedFlush) {
        *r = *gfx->fixedFlush;
        return;
    }
    vectToVp(gfx, r, 0);
    if (!(gfx->optionFlags & RB_NO_HANDLES)) {
        const int64_t hx = 2 * static_cast<int64_t>(gfx->dotTolX),
                      hy = 2 * static_cast<int64_t>(gfx->dotTolY);
        r->x0 = grClamp32(r->x0 - hx);
        r->x1 = grClamp32(r->x1 + hx);
        r->y0 = grClamp32(r->y0 - hy);
        r->y1 = grClamp32(r->y1 + hy);
    }
    const GRect& w = gfx->winRect;
    r->x0 = r->x1 < r->x0 ? w.x0 : std::max(r->x0, w.x0);
    r->y0 = r->y1 < r->y0 ? w.y0 : std::max(r->y0, w.y0);
    r->x1 = std::min(r->x1, w.x1);
    r->y1 = std::min(r->y1, w.y1);
    if (r->x1 < r->x0) r->x0 = r->x1;
    if (r->y1 < r->y0) r->y0 = r->y1;
}

void grFlushPicture(GFX* gfx, int mode) {
    // The caches are drawn as recorded, without the pending transform (gsetClip below reads
    // none of it, so the bits may come back at the end).
    const FlagBitsGuard transform(gfx->drawFlags, kTransformFlags);
    gfx->drawFlags &= ~kTransformFlags;
    gSetHourglass(gfx);
    if (mode == 1)
        flushEraseCache(gfx);
    else
        flushDrawCache(gfx);
    grDrawEdits(gfx);
    gJavaFlushDisplayCache(gfx);
    gsetClip(gfx, &gfx->winRect);
}

void flushEraseCache(GFX* gfx) {
    if (gfx->eraseCount == 0) return;
    gfx->eraseCount = 0;
    GRect r = gfx->eraseRect;
    grFlushRect(gfx, &r);
    gsetClip(gfx, &r);
    const bool visible = !zipClip(gfx);
    if (visible) {
        gJavaClearDots(gfx, &r);
        drawBackground(gfx, &r);
    }
    drawPaintList(gfx, gfx->rootGroup);
    // Only the things that were erased are written, so the rest of a long list stays clean.
    eachChild(gfx->rootGroup, [](thing* c) {
        if (c->flags & UNSHOWN) c->flags &= ~UNSHOWN;
    });
    noMarks(gfx, 0, 1);
    if (visible) drawForeground(gfx, &r);
}

void flushDrawCache(GFX* gfx) {
    gfx->modeFlags &= ~RA_DEFER;
    if (gfx->eraseCount != 0) flushEraseCache(gfx);
    if (gfx->drawCount == 0) return;
    gfx->drawCount = 0;
    GRect r = gfx->drawRect;
    grFlushRect(gfx, &r);
    gsetClip(gfx, &r);
    noMarks(gfx, 0, 1);
    if (gfx->modeFlags & RA_GUIDES) drawGuides(gfx, &r, 1, 1, 0, 0);
    int drawn = gfx->rootGroup ? shadowDraw(gfx, gfx->rootGroup, 0, 0, 1) : 0;
    // Once one thing is drawn, everything above it in paint order is drawn too.
    if (GroupData* g = tData<GroupData>(gfx->rootGroup))
        for (int i = 0; g->items && i < g->nitems; ++i) {
            walkAhead(g->items, i, g->nitems);
            if (!drawn)
                wholeAheadIf(g->items, i, g->nitems, SHOWN);
            else if (i + kWholeAhead < g->nitems)
                wholeAhead(g->items[i + kWholeAhead]);
            if (drawn) dataAheadIf(g->items, i, g->nitems, 0);  // drawing reads the type data
            thing* c = g->items[i];
            if (!c) continue;
            if (drawn || (c->flags & SHOWN))
                if (drawPart(gfx, c, 1)) drawn = 1;
            if (c->flags & SHOWN) c->flags &= ~SHOWN;
        }
    noMarks(gfx, 0, 1);
    drawForeground(gfx, &r);
}

void drawPaintList(GFX* gfx, thing* t) {
    if (!t) return;
    geSaveTextEdit(gfx, 1);
    if (t->type != GROUP) {
        drawPart(gfx, t, 1);
        return;
    }
    if (!(gfx->modeFlags & RA_DEFER)) shadowDraw(gfx, t, 1, 1, 0);
    eachChild(t, [&](thing* c) {
        const uint32_t keep = c->flags & (MARKED | BGOBJ);
        c->flags &= ~(MARKED | BGOBJ);
        drawPart(gfx, c, 1);
        c->flags = (c->flags & ~(MARKED | BGOBJ)) | keep;
    });
}

int shadowDraw(GFX* gfx, thing* t, int drawn, int force, int keepMarks) {
    if (!t) return drawn;
    if (t->type == GROUP) {
        const bool all = force || isBackShadowed(gfx, &t->attr);
        eachChild(t, [&](thing* c) {
            if (c->flags & GHOST) return;
            // A child that is not drawn whether hidden or not needs no look at its layer.
            if (!all && !force && !drawn && !(t->flags & SHOWN) && !(c->flags & SHOWN)) return;
            if (tHidden(gfx, c)) return;
            thing* that = contentOrSelf(c);
            if (all) {
                drawn |= shadowDraw(gfx, that, drawn, 1, keepMarks);
            } else {
                if (!force && (t->flags & SHOWN)) force = 1;
                if (force || drawn || (c->flags & SHOWN))
                    drawn |= shadowDraw(gfx, that, drawn, force, keepMarks);
            }
        });
        return drawn;
    }
    // The shadow test reads the attributes, far from the flags: it comes second.
    if ((force || drawn || (t->flags & SHOWN)) && tBackShadowed(gfx, t)) {
        const uint32_t saved = t->flags;
        t->flags |= LOCALSHADOWCOPY;
        if (!keepMarks) t->flags &= ~(MARKED | BGOBJ);
        drawn |= drawBackShadow(gfx, t);
        t->flags = saved;
    }
    return drawn;
}

void grDrawEdits(GFX* gfx) {
    if (gfx->lastPrim && gfx->lastPrim->type == POLY) {
        uint32_t flags = GHOST;
        drawPoly(gfx, gfx->lastPrim, &flags);
    }
    if (thing* a = geGetActiveText(gfx)) {
        if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER)
            reinterpret_cast<OTextEdit*>(gfx->outlineEdit.bytes)->stateFlags &= ~1u;
        else
            reinterpret_cast<TextEdit*>(gfx->textEdit.bytes)->stateFlags &= ~1u;
        geDrawNewText(gfx, a);
    }
}

namespace {

// The page whose colour scheme gives a slide its background.
page* grBackgroundPage(Template* tm, page* pg) {
    if (tm->titleMaster && pg->layout == 0) return tm->titleMaster;
    if (pg->flags & PAGE_OWN_BACKGROUND) return pg;
    return &tm->slideMaster;
}

// A margin of the print settings in window units of one axis, as the corners move by it.
double grMarginToWin(int margin, int zoom) {
    return static_cast<double>(margin) * (zoom > 0 ? zoom : GE_ZOOM_ONE) / GE_ZOOM_ONE;
}

// Fills the printable area of the current view's page with the background of scheme.
void grDrawSchemeBackground(GFX* gfx, const ColorScheme& scheme) {
    Attr set{};
    set.mask0 = A0_FILL_INDEX | A0_FILL_STYLE | A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_INDEX |
                A0_LINE_FILL_STYLE | A0_DRAW_FUNCTION;
    set.fillIndex = scheme.bgFillIndex;
    set.fillStyle = scheme.bgFillStyle;
    set.fillFg = scheme.color05;
    set.fillBg = scheme.color10;
    set.drawFunction = 3;
    const PrintInfo* pi = grGetPrint(gfx);
    if (!pi) return;
    const int64_t right = static_cast<int64_t>(pi->pageLeft) + pi->pageWidth - 1;
    const int64_t bottom = static_cast<int64_t>(pi->pageTop) + pi->pageHeight - 1;
    const int x0 = grTrunc32(grPageToWinX(gfx, pi->pageLeft) + grMarginToWin(pi->leftMargin, gfx->zoomX));
    const int y0 = grTrunc32(grPageToWinY(gfx, pi->pageTop) + grMarginToWin(pi->topMargin, gfx->zoomY));
    const int x1 =
        grTrunc32(grPageToWinX(gfx, grClamp32(right)) - grMarginToWin(pi->rightMargin, gfx->zoomX));
    const int y1 =
        grTrunc32(grPageToWinY(gfx, grClamp32(bottom)) - grMarginToWin(pi->bottomMargin, gfx->zoomY));
    gsetSysAttrs(gfx);
    gsetAttrs(gfx, &set, 0, 0);
    gLine(gfx, 0, x0, y0, 0);
    gLine(gfx, 0, x1, y0, 0);
    gLine(gfx, 0, x1, y1, 0);
    gLine(gfx, 0, x0, y1, 0);
    gLine(gfx, 0, x0, y0, 0);
    gLine(gfx, 0, 0, 0, 2);
}

int grDrawMasterGroup(GFX* gfx, page* master) {
    return master && master->root.type != 0 ? drawObject(gfx, &master->root, 1) : 0;
}

}  // namespace

int drawPageBG(GFX* gfx, int pageIndex) {
    Template* tm = gfx->tmpl;
    if (!tm) return 0;
    // An index outside the page list names no page: nothing of it can be drawn.
    if (!gfx->pages || pageIndex < 0 || pageIndex >= gfx->pageCount) return 0;
    page* pg = &gfx->pages[pageIndex];
    const int view = tm->view;
    const FlagBitsGuard deferred(gfx->modeFlags, RA_DEFER);
    gfx->modeFlags &= ~RA_DEFER;
    if (view == VIEW_SLIDES || view == VIEW_SLIDE_MASTER) {
        const page* bg = grBackgroundPage(tm, pg);
        if (!(bg->flags & PAGE_NO_BACKGROUND)) grDrawSchemeBackground(gfx, bg->scheme);
    } else if (view == VIEW_OUTLINER) {
        // The rule between the outline's page icons and its text, two inches into the page.
        const int x = grPageToWinX(gfx, grClamp32(static_cast<int64_t>(gfx->pageOriginX) + 2000));
        gsetSysAttrs(gfx);
        gLine(gfx, 0, x, 0, 0);
        gLine(gfx, 0, x, grClamp32(static_cast<int64_t>(gfx->winRect.y1) - gfx->winRect.y0 + 1), 1);
    }
    int drawn = 0;
    // Page flag 0x1 leaves the masters' things off this page.
    if (!(pg->flags & PAGE_MASTER_SHOWN)) {
        if (view == VIEW_SLIDES)
            drawn = tm->titleMaster && pg->layout == 0 ? grDrawMasterGroup(gfx, tm->titleMaster)
                                                       : grDrawMasterGroup(gfx, &tm->slideMaster);
        else if (view == VIEW_NOTES)
            drawn = grDrawMasterGroup(gfx, &tm->notesMaster);
    }
    return drawn;
}

void drawDimObject(GFX* gfx, thing* t, int colour) {
    if (!t) return;
    thing* c = tCopy(gfx, t, 1, 0, 1, 0);
    if (!c) return;
    Attr set = t->attr;
    set.fillFg = set.fillBg = set.lineFillFg = set.lineFillBg = colour;
    set.bulletColor = colour;
    set.mask0 |= A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_FG | A0_LINE_FILL_BG;
    set.mask1 |= A1_BULLET_COLOR;
    setAttributeOnThing(gfx, c, &set);
    drawPart(gfx, c, 1);
    gTossCopy(gfx, c, 1);
}

void geInstallRedrawRows() {
    geRedrawRows.drawThing = drawObject;
    geRedrawRows.flush = grFlushPicture;
    geRedrawRows.flashArea = grFlashArea;
}
