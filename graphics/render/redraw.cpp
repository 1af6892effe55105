// The redraw pipeline: recording draws and erases, the two flushes, the background-shadow
// pass, the edit in progress, presentation backgrounds, dimmed builds and window repaints.
#include "redraw.h"

#include <algorithm>

#include "core/attrpending.h"
#include "core/copy.h"
#include "core/counts.h"
#include "core/extents.h"
#include "core/neighbours.h"
#include "core/pathattr.h"
#include "core/printset.h"
#include "core/setattr.h"
#include "core/things.h"
#include "core/transform.h"
#include "drawstate.h"
#include "drawthing.h"
#include "kv/textredraw.h"
#include "pathbuf.h"
#include "render_pending_new.h"

namespace {

constexpr uint32_t kTransformFlags = DF_SHEAR | DF_SCALE_X | DF_SCALE_Y;

GroupData* groupOf(thing* g) {
    return g && g->type == GROUP ? static_cast<GroupData*>(g->data) : nullptr;
}

thing* contentOrSelf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c;
    return t;
}

// Marks t and merges its expanded extents into a pending rectangle.
int record(GFX* gfx, thing* t, uint32_t mark, int32_t* count, GRect* rect) {
    if (!t || (t->flags & mark) || (gfx->stateFlags & RC_DRAWING_OFF)) return 0;
    t->flags |= mark;
    thing* area = contentOrSelf(t);
    unionExtents(gfx, area, nullptr, rect, *count == 0 ? 1 : 0);
    ++*count;
    return 1;
}

template <typename F>
void eachChild(thing* g, F f) {
    GroupData* d = groupOf(g);
    for (int i = 0; d && d->items && i < d->nitems; ++i)
        if (d->items[i]) f(d->items[i]);
}

}  // namespace

int setSHOWN(GFX* gfx, thing* t) {
    return record(gfx, t, SHOWN, &gfx->drawCount, &gfx->drawRect);
}

int setUNSHOWN(GFX* gfx, thing* t) {
    if (!record(gfx, t, UNSHOWN, &gfx->eraseCount, &gfx->eraseRect)) return 0;
    thing* area = contentOrSelf(t);
    if (area->type == TEXTBOX && tIsActive(gfx, area)) {
        // The text engine must draw the edited text whole after the erase.
        if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER)
            kvtClearOldTextI(reinterpret_cast<OTextEdit*>(gfx->outlineEdit.bytes));
        else
            kvtClearOldText(reinterpret_cast<TextEdit*>(gfx->textEdit.bytes));
    }
    return 1;
}

int drawPart(GFX* gfx, thing* t, int withLocalShadow) {
    if ((gfx->modeFlags & RA_DEFER) && !(gfx->modeFlags & RA_FORCE_DRAW)) {
        setSHOWN(gfx, t);
        return 0;
    }
    return drawObject(gfx, t, withLocalShadow);
}

void hidePart(GFX* gfx, thing* t, int) {
    if (!t || (gfx->stateFlags & RC_DRAWING_OFF)) return;
    if (t->flags & GHOST) {
        gfx->modeFlags |= RA_FORCE_DRAW;
        drawPart(gfx, t, 0);
        gfx->modeFlags &= ~RA_FORCE_DRAW;
        return;
    }
    setUNSHOWN(gfx, t);
}

void grFlushRect(GFX* gfx, GRect* r) {
    if (gfx->fixedFlush) {
        *r = *gfx->fixedFlush;
        return;
    }
    vectToVp(gfx, r, 0);
    if (!(gfx->optionFlags & RB_NO_HANDLES)) {
        const int64_t hx = 2 * static_cast<int64_t>(gfx->dotTolX), hy = 2 * static_cast<int64_t>(gfx->dotTolY);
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

void doPicture(GFX* gfx, int mode) {
    if (gfx->stateFlags & RC_DRAWING_OFF) {
        gfx->stateFlags |= RC_FLUSH_ASKED;
        return;
    }
    const uint32_t saved = gfx->drawFlags & kTransformFlags;
    gfx->drawFlags &= ~kTransformFlags;
    gSetHourglass(gfx);
    if (mode == 1)
        flushEraseCache(gfx);
    else
        flushDrawCache(gfx);
    grDrawEdits(gfx);
    gJavaFlushDisplayCache(gfx);
    gfx->drawFlags = (gfx->drawFlags & ~kTransformFlags) | saved;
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
    eachChild(gfx->rootGroup, [](thing* c) { c->flags &= ~UNSHOWN; });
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
    eachChild(gfx->rootGroup, [&](thing* c) {
        if (drawn || (c->flags & SHOWN))
            if (drawPart(gfx, c, 1)) drawn = 1;
        c->flags &= ~SHOWN;
    });
    noMarks(gfx, 0, 1);
    drawForeground(gfx, &r);
}

void drawPaintList(GFX* gfx, thing* t) {
    if (!t) return;
    geSnapshotTextEdit(gfx, 1);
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
            if ((c->flags & GHOST) || tHidden(gfx, c)) return;
            thing* that = contentOrSelf(c);
            if (all) {
                drawn |= shadowDraw(gfx, that, drawn, 1, keepMarks);
            } else {
                if (!force && (t->flags & SHOWN)) force = 1;
                if (force || drawn || (c->flags & SHOWN)) drawn |= shadowDraw(gfx, that, drawn, force, keepMarks);
            }
        });
        return drawn;
    }
    if (tBackShadowed(gfx, t) && (force || drawn || (t->flags & SHOWN))) {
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
        tDrawNewText(gfx, a);
    }
}

int drawPageBG(GFX* gfx, int pageIndex) {
    Template* tm = gfx->tmpl;
    if (!tm) return 0;
    (void)pageIndex;
    // TODO(pending): presentation backgrounds and master objects wait for the masters' records
    // of the pages code; without them no background is drawn.
    return 0;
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

void rePicture(GFX* gfx, int, const GRect* r) {
    gfx->modeFlags &= ~RA_DEFER;
    if (!r) return;
    gfx->eraseCount = 1;
    gfx->eraseRect = *r;
    vectToWin(gfx, &gfx->eraseRect);
    doPicture(gfx, 1);
}

void drawScreen(GFX* gfx) {
    if (gfx->docKind == DOC_IMAGE) return;
    const GRect v = gfx->visRect;
    rePicture(gfx, 1, &v);
}
