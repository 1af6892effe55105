// The redraw list: recording draws and erases, the entries of the view's drawing services, the
// clip and the busy cursor.
#include "core/redrawlist.h"

#include <algorithm>

#include "core/extents.h"
#include "core/kinds.h"
#include "core/textedit.h"
#include "core/viewport.h"
#include "kv/drawing.h"
#include "kv/textredraw.h"

// Constant-initialised, so rows filled by another object's initialiser are never overwritten.
constinit GeRedrawRows geRedrawRows{};

namespace {

thing* contentOrSelf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c;
    return t;
}

// Marks t and merges its expanded extents into a pending rectangle.
int record(GFX* gfx, thing* t, uint32_t mark, int32_t* count, GRect* rect) {
    if (!t || (t->flags & mark) || (gfx->stateFlags & SF_NO_DRAWING)) return 0;
    t->flags |= mark;
    thing* area = contentOrSelf(t);
    unionExtents(gfx, area, nullptr, rect, *count == 0 ? 1 : 0);
    ++*count;
    return 1;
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

int setUNSHOWNMeasured(GFX* gfx, thing* t) {
    if (!t || (t->flags & UNSHOWN) || (gfx->stateFlags & SF_NO_DRAWING)) return 0;
    t->flags |= UNSHOWN;
    if (gfx->eraseCount == 0)
        gfx->eraseRect = t->extent;
    else
        grUnionInto(&gfx->eraseRect, t->extent);
    ++gfx->eraseCount;
    return 1;
}

int drawPart(GFX* gfx, thing* t, int withLocalShadow) {
    // MF_GHOST forces the drawing while deferring (an XOR thing erased by drawing it again).
    if ((gfx->modeFlags & MF_DEFER_REDRAW) && !(gfx->modeFlags & MF_GHOST)) {
        setSHOWN(gfx, t);
        return 0;
    }
    return geRedrawRows.drawThing ? geRedrawRows.drawThing(gfx, t, withLocalShadow) : 0;
}

void hidePart(GFX* gfx, thing* t, int) {
    if (!t || (gfx->stateFlags & SF_NO_DRAWING)) return;
    if (t->flags & GHOST) {
        gfx->modeFlags |= MF_GHOST;
        drawPart(gfx, t, 0);
        gfx->modeFlags &= ~MF_GHOST;
        return;
    }
    setUNSHOWN(gfx, t);
}

void hideMeasuredPart(GFX* gfx, thing* t) {
    const GeKindRow* row = t ? geKindRow(t->type) : nullptr;
    if (row && row->extent == tPathExtent && row->expand == tPathExpand && !(t->flags & GHOST))
        setUNSHOWNMeasured(gfx, t);
    else
        hidePart(gfx, t, 0);
}

void doPicture(GFX* gfx, int mode) {
    if (gfx->stateFlags & SF_NO_DRAWING) {
        gfx->stateFlags |= SF_REDRAW_PENDING;
        return;
    }
    if (geRedrawRows.flush) geRedrawRows.flush(gfx, mode);
}

void rePicture(GFX* gfx, int, const GRect* r) {
    gfx->modeFlags &= ~MF_DEFER_REDRAW;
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

void doBeep(GFX* gfx) {
    if (gfx && gfx->shell && geRedrawRows.flashArea) geRedrawRows.flashArea(gfx, &gfx->winRect);
}

void gsetClip(GFX* gfx, const GRect* r) {
    if (r) gfx->clipRect = *r;
    gfx->optionFlags |= OF_DRAW_CONTEXT;
}

void gSetHourglass(GFX* gfx) {
    if (!(gfx->optionFlags & OF_NO_BUSY_CURSOR)) XmPutSomeHourglass();
}
