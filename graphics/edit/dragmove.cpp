// The pointer tool's drag: the press state, the exclusive-or ghosts that follow the mouse and
// the move or resize committed at release with one undo step.
#include "edit/dragmove.h"

#include <algorithm>
#include <cstdlib>

#include "core/children.h"
#include "core/dispose.h"
#include "core/layers.h"
#include "core/mouse.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/readout.h"
#include "kv/messages.h"
#include "render/render.h"

namespace {

// This is the state saved at the press. The thing's own MARKED flag won't do, because the marks
// are taken off while the drag runs.
bool wasMarked(GFX* gfx) {
    return gfx->pickFlags & PICK_WAS_MARKED;
}

// Step 6 of the drag: the pending transform for the current point.
void dragTransform(GFX* gfx) {
    GRect box{};
    tGetScaleExtent(gfx, gfx->pickedThing, &box);
    calcScale(gfx, &box);
}

// The pointer is cleared after disposal, so a second call does nothing. Both the press and the
// release rely on that.
void dropOutline(GFX* gfx) {
    if (!gfx->dragOutline) return;
    disposeThing(gfx, gfx->dragOutline, 1);
    gfx->dragOutline = nullptr;
}

// Every ghost of the drag drawn once more: on an exclusive-or screen the first time shows
// them, the second removes them.
void drawGhosts(GFX* gfx) {
    thing* t = gfx->pickedThing;
    if (gfx->dragOutline) {
        drawPart(gfx, t, 0);
        drawPart(gfx, gfx->dragOutline, 0);
    } else if (wasMarked(gfx)) {
        eachDragged(gfx, [&](thing* c) { drawPart(gfx, c, 0); });
    } else {
        drawPart(gfx, t, 0);
    }
}

// This must take the same branch as the drawGhosts call before it, so the outline and the saved
// mark state may not change between the two, or ghosts would stay on the screen.
void eraseGhosts(GFX* gfx) {
    thing* t = gfx->pickedThing;
    if (gfx->dragOutline) {
        hidePart(gfx, t, 0);
        hidePart(gfx, gfx->dragOutline, 0);
    } else if (wasMarked(gfx)) {
        eachDragged(gfx, [&](thing* c) { hidePart(gfx, c, 0); });
    } else {
        hidePart(gfx, t, 0);
    }
}

// Records an erase of the present area of every thing the drag changes, leaving each free to
// be recorded again.
void recordChanged(GFX* gfx) {
    auto one = [&](thing* c) {
        setUNSHOWN(gfx, c);
        c->flags &= ~UNSHOWN;
    };
    if (wasMarked(gfx))
        eachDragged(gfx, one);
    else
        one(gfx->pickedThing);
}

}  // namespace

void editPart(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    switch (phase) {
        case 1:
            setMouseDownState(gfx);
            // The pick flag remembers whether the read-out was on at the press. It must be stored
            // before the next test, which may switch the mode off for this gesture; the release
            // then uses it to switch the mode on again.
            gfx->pickFlags = (gfx->modeFlags & MF_READ_OUT) ? gfx->pickFlags | PICK_READ_OUT
                                                            : gfx->pickFlags & ~PICK_READ_OUT;
            if ((gfx->modeFlags & MF_READ_OUT) && (gfx->markCount > 1 || gfx->handleType == 0))
                gfx->modeFlags &= ~MF_READ_OUT;
            break;
        case 2:
            changeGhost(gfx);
            KvNoteAllMousePoints = 0;
            break;
        case 0:
            if (gfx->modeFlags & MF_READ_OUT)
                doReadOut(gfx, 0, 0, nullptr);
            else if (gfx->pickFlags & PICK_READ_OUT)
                gfx->modeFlags |= MF_READ_OUT;
            // changeGhost sets this flag when a drag starts. It has to be tested before doDrag,
            // which clears it.
            if (ev.flags & GEV_MOVED)
                doDrag(gfx);
            else
                doClick(gfx);
            break;
        default:
            break;
    }
}

void setMouseDownState(GFX* gfx) {
    thing* t = gfx->pickedThing;
    // The flag is refreshed even when nothing was picked, so a press on empty page can't inherit
    // the mark state of an earlier one.
    gfx->pickFlags =
        t && (t->flags & MARKED) ? gfx->pickFlags | PICK_WAS_MARKED : gfx->pickFlags & ~PICK_WAS_MARKED;
    // The outline of an earlier drag is never kept past its press.
    dropOutline(gfx);
    if (!t) return;
    t = geContentOf(t);
    GeEvent& ev = gfx->event;
    if (gfx->modeFlags & (MF_SNAP_GRID | MF_STICKY)) {
        int l = 0, tp = 0, r = 0, b = 0;
        get_sticky_mouse_boundary(gfx, t, &l, &tp, &r, &b);
        fixEntry(gfx, &ev.downX, l, r);
        fixEntry(gfx, &ev.downY, tp, b);
    }
    // A text box without paths is measured by its extent, anything else by its box.
    const GRect& box = t->type == TEXTBOX && t->npaths == 0 ? t->extent : t->box;
    double w = (static_cast<double>(box.x1) - box.x0) * gfx->zoomX / GE_ZOOM_ONE;
    double h = (static_cast<double>(box.y1) - box.y0) * gfx->zoomY / GE_ZOOM_ONE;
    // A size below 1 is raised to 1, so a flat or empty box never gives 0. A box from 100 to 300
    // at a zoom of twice GE_ZOOM_ONE gives 400. The subtraction is done in double, where extreme
    // coordinates can't overflow an int.
    gfx->dragWidth = grTrunc32(w < 1.0 ? 1.0 : w);
    gfx->dragHeight = grTrunc32(h < 1.0 ? 1.0 : h);
    if ((gfx->pickFlags & PICK_WAS_MARKED) && gfx->markCount > gfx->dragEchoLimit)
        gfx->dragOutline = getOutlineBox(gfx);
}

void fixEntry(GFX* gfx, int* p, int low, int high) {
    // An edge within half a step wins; otherwise the point lands whole steps from the nearer edge.
    // With step 100, low 130 and high 530: 150 becomes 130, 290 becomes 290 + (-160 % 100) = 230,
    // and 380 becomes 380 + (150 % 100) = 430. The remainder keeps its sign, so the point moves
    // towards that edge. With a step of 0 or less, half isn't positive and neither edge attracts.
    const int64_t step = gfx->gridMils, half = step >> 1, v = *p;
    const int64_t dl = std::llabs(v - low), dh = std::llabs(v - high);
    if (dl < half) {
        *p = low;
    } else if (dh < half) {
        *p = high;
    } else if ((gfx->modeFlags & MF_SNAP_GRID) && step > 0) {
        // A grid step from a document that is 0 or negative snaps nothing: there is no step
        // to count in.
        *p = grClamp32(dl > dh ? v + (high - v) % step : v + (low - v) % step);
    }
}

void get_sticky_mouse_boundary(GFX*, thing* t, int* left, int* top, int* right, int* bottom) {
    if (t->type == TEXTBOX && t->npaths == 0 && t->data) {
        const auto* d = static_cast<const TextBoxData*>(t->data);
        if (d->xform.npts1 == 7 && d->xform.pts1) {
            const GPoint* q = d->xform.pts1;
            // These four points are used as the corners. Taking the minimum and maximum over them
            // gives an upright boundary even when the transform has turned the box.
            const GPoint c[4] = {q[1], q[2], q[5], q[6]};
            *left = *right = c[0].x;
            *top = *bottom = c[0].y;
            for (const GPoint& p : c) {
                *left = std::min(*left, p.x);
                *right = std::max(*right, p.x);
                *top = std::min(*top, p.y);
                *bottom = std::max(*bottom, p.y);
            }
            return;
        }
    }
    *left = t->box.x0;
    *top = t->box.y0;
    *right = t->box.x1;
    *bottom = t->box.y1;
}

int amTranslatingObject(GFX* gfx, int handle) {
    const GeEvent& ev = gfx->event;
    // Both bits of a pair must be set: 1 and 4 for the first, 2 and 8 for the second. Handle 5 or
    // 15 gives 1 at once, while handle 10 gives 1 only if the pointer has moved since the previous
    // event.
    const bool vertical = (handle & 5) == 5, horizontal = (handle & 10) == 10;
    const bool moved = ev.curX != ev.prevX || ev.curY != ev.prevY;
    return vertical || (horizontal && moved) ? 1 : 0;
}

// The edges count as inside: with x from 0 to 100, 130 becomes 100 and 100 stays. The box must
// have its low edges first.
void grEnclosePoint(GFX*, GPoint* p, const GRect* b) {
    if (p->x < b->x0)
        p->x = b->x0;
    else if (p->x > b->x1)
        p->x = b->x1;
    if (p->y < b->y0)
        p->y = b->y0;
    else if (p->y > b->y1)
        p->y = b->y1;
}

bool grHandleStill(GFX* gfx) {
    const GeEvent& ev = gfx->event;
    const int ht = gfx->handleType;
    // Movement along an axis that the handle doesn't control is ignored: a handle on the x side
    // alone stays still while the mouse goes straight up. Before the first movement the result is
    // always false, so the drag can start.
    const bool dx = (ht & (HANDLE_HIGH_X | HANDLE_LOW_X)) && ev.curX != ev.prevX;
    const bool dy = (ht & (HANDLE_HIGH_Y | HANDLE_LOW_Y)) && ev.curY != ev.prevY;
    return !dx && !dy && (ev.flags & GEV_MOVED);
}

void changeGhost(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if (grHandleStill(gfx)) return;
    thing* t = gfx->pickedThing;
    if (!t || tNotMovable(gfx, t)) return;

    if (!(ev.flags & GEV_MOVED)) {
        gfx->modeFlags |= MF_DRAGGING;
        ev.flags |= GEV_MOVED;
        if (!wasMarked(gfx)) {
            // The drag must not end an active text edit.
            thing* active = geGetActiveText(gfx);
            geSetActiveText(gfx, nullptr);
            unMarkAll(gfx);
            geSetActiveText(gfx, active);
            t->flags |= GHOST;
            gsetSysAttrs(gfx);
            dragTransform(gfx);
            drawPart(gfx, t, 0);
            return;
        }
        gfx->pickFlags &= ~PICK_OUTLINE_SHOWN;
        if (gfx->markCount > 0) {
            gfx->pickFlags |= PICK_OUTLINE_SHOWN;
            // The marks come off before the first ghost is drawn; doDrag puts them back at
            // release.
            noMarks(gfx, 1, 0);
        }
        eachDragged(gfx, [](thing* c) { c->flags |= GHOST; });
        gsetSysAttrs(gfx);
        if (!gfx->dragOutline) dragTransform(gfx);
        drawGhosts(gfx);
        return;
    }
    // The old ghosts must go before dragTransform replaces the pending transform, because they can
    // only be removed by drawing them exactly where they were shown.
    eraseGhosts(gfx);
    dragTransform(gfx);
    drawGhosts(gfx);
}

void doDrag(GFX* gfx) {
    GeEvent& ev = gfx->event;
    // Ghosts exist only when the drag began on a movable thing.
    const bool began = gfx->modeFlags & MF_DRAGGING;
    gfx->modeFlags &= ~MF_DRAGGING;
    ev.flags &= ~GEV_MOVED;
    thing* t = gfx->pickedThing;
    if (!t) return;
    const bool movable = !tNotMovable(gfx, t);
    const bool marked = wasMarked(gfx);

    if (began) {
        if (marked && gfx->dragOutline) {
            if (movable) hidePart(gfx, t, 0);
            eachDragged(gfx, [](thing* c) { c->flags &= ~GHOST; });
            hidePart(gfx, gfx->dragOutline, 0);
        } else if (marked) {
            eachDragged(gfx, [&](thing* c) {
                // The ghost is hidden while GHOST is still set, so that it is drawn in the same
                // way as when it was shown.
                hidePart(gfx, c, 0);
                c->flags &= ~GHOST;
            });
        } else {
            if (movable) hidePart(gfx, t, 0);
            t->flags &= ~GHOST;
        }
    }

    if (began && movable && mouse_displaced(gfx)) {
        gfx->eraseCount = 0;
        // The area is recorded twice, here at the old place and again after updateAll at the new
        // one, so that doPicture repaints both.
        recordChanged(gfx);
        // The undo step is opened before updateAll changes the things, so a single undo takes back
        // the whole drag.
        setUndo(gfx, 4, 1);
        dragTransform(gfx);
        updateAll(gfx, t, marked ? 1 : 0);
        gfx->drawFlags &= ~(DF_SCALE_X | DF_SCALE_Y);
        gfx->modeFlags &= ~MF_CONSTRAIN2;
        recordChanged(gfx);
        doPicture(gfx, 1);
        if (marked) markLast(gfx);
    } else if (began && marked) {
        // Nothing changed: the marks taken off at the drag's start come back as they were,
        // without drawing, since their handles never left the screen.
        eachDragged(gfx, [&](thing* c) {
            if (!(c->flags & MARKED)) markPart(gfx, c, 1, 0);
        });
    }
    gfx->modeFlags &= ~MF_CONSTRAIN;
    // The outline is freed only now because the branches above still need it to hide its ghost and
    // to tell which ghosts were drawn.
    dropOutline(gfx);
    // The callback runs for a picked thing whether or not anything moved, and its result is not
    // used.
    doCallback(gfx, t, 0);
}
