// Placing a part of the parts list: at its own size centred on the release (snapped to the
// grid when asked), or scaled into the dragged box, mirrored when the box runs backwards.
#include <cstdlib>

#include "core/copy.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/modified.h"
#include "core/parttools.h"
#include "core/transform.h"
#include "core/treeflags.h"
#include "core/undolist.h"
#include "edit/drawtools.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/tools.h"
#include "msgids.h"
#include "render/render.h"

namespace {

// t rounded to the nearest grid line (half-way rounds down); the remainder keeps t's sign.
int roundToGrid(int t, int step) {
    const int r = t % step;
    t -= r;
    if (2 * static_cast<int64_t>(r) > step) t += step;
    return t;
}

// The to point and scale of one axis: the box from b0 to b1 takes a copy of size w.
void scaleAxis(GFX* gfx, int b0, int b1, int w, int textPoint, int* to, int* num, int* den, bool xAxis) {
    const GPoint d = geDevPoint(gfx, xAxis ? (w ? b0 : textPoint) : 0, xAxis ? 0 : (w ? b0 : textPoint));
    *to = xAxis ? d.x : d.y;
    if (!w) return;
    *num = b1 - b0;
    *den = w;
}

}  // namespace

void doUDO(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == TP_DOWN) {
        gfx->textX = ev.curX;
        gfx->textY = ev.curY;
        return;
    }
    if (phase != TP_UP) return;
    thing* part = udoThing(gfx);
    if (!part) return;
    const bool keepsSize = part->flags & BGOBJ;
    if (!keepsSize && ev.curX == ev.downX && ev.curY == ev.downY) return;
    unMarkAll(gfx);
    thing* t = tCopy(gfx, part, 1, 1, 0, 1);
    if (!t) return;
    clearFlags(gfx, t);
    int* x = gfx->xform;
    x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
    const int w = t->box.x1 - t->box.x0, h = t->box.y1 - t->box.y0;
    if (keepsSize) {
        gfx->textX = ev.curX;
        gfx->textY = ev.curY;
        // A grid step of 0 or less gives no grid to snap to.
        if ((gfx->modeFlags & MF_SNAP_GRID) && gfx->gridMils > 0) {
            const int step = gfx->gridMils;
            const int tx = roundToGrid(ev.curX - w / 2, step), ty = roundToGrid(ev.curY - h / 2, step);
            const GPoint from = geDevPoint(gfx, t->box.x0, t->box.y0), to = geDevPoint(gfx, tx, ty);
            x[XF_FROM_X] = from.x;
            x[XF_FROM_Y] = from.y;
            x[XF_TO_X] = to.x;
            x[XF_TO_Y] = to.y;
        } else {
            const GPoint from = geDevPoint(gfx, t->box.x0 / 2 + t->box.x1 / 2, t->box.y0 / 2 + t->box.y1 / 2);
            const GPoint to = geDevPoint(gfx, ev.curX, ev.curY);
            x[XF_FROM_X] = from.x;
            x[XF_FROM_Y] = from.y;
            x[XF_TO_X] = to.x;
            x[XF_TO_Y] = to.y;
        }
    } else {
        GRect box{ev.downX, ev.downY, ev.curX, ev.curY};
        if (gfx->modeFlags & MF_CONSTRAIN) {
            gesquarify(gfx, &box);
            gfx->modeFlags &= ~MF_CONSTRAIN;
        }
        gfx->textX = box.x0 / 2 + box.x1 / 2;
        gfx->textY = box.y0 / 2 + box.y1 / 2;
        const GPoint from = geDevPoint(gfx, t->box.x0, t->box.y0);
        x[XF_FROM_X] = from.x;
        x[XF_FROM_Y] = from.y;
        scaleAxis(gfx, box.x0, box.x1, w, gfx->textX, &x[XF_TO_X], &x[XF_NUM_X], &x[XF_DEN_X], true);
        scaleAxis(gfx, box.y0, box.y1, h, gfx->textY, &x[XF_TO_Y], &x[XF_NUM_Y], &x[XF_DEN_Y], false);
    }
    setUndo(gfx, UNDO_APPEND, 1);
    incrementUndoCounter(gfx);
    bool unwrapped = false;
    if (t->type == GROUP && t->data) {
        auto* g = static_cast<GroupData*>(t->data);
        if (g->nitems == 1 && g->items && g->items[0]) {
            thing* child = g->items[0];
            g->items[0] = nullptr;
            child->layer = gfx->curLayer;
            disposeThing(gfx, t, 0);
            t = child;
            unwrapped = true;
        }
    }
    updatePart(gfx, t, 1);
    tAddToPaintList(gfx, t, -1, 0);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    drawPart(gfx, t, 0);
    doPicture(gfx, 0);
    if (unwrapped) markPart(gfx, t, 1, 1);
    if (gfx->optionFlags & OF_TOOL_STAYS) {
        markPrim(gfx, gfx->toolArg, 15);
    } else {
        markPrim(gfx, TOOL_SELECTION, 15);
        gePokeDialogs(gfx, POKE_TOOL, nullptr);
    }
}
