// Rotate and shear modes: the press fixes the centre (or the sheared edge), the drag fixes the
// baseline and then turns or slants exclusive-or ghosts through the pending transform, and the
// release commits it into every marked thing with one undo step.
#include "edit/rotate.h"

#include <cmath>

#include "core/arrows.h"
#include "core/children.h"
#include "core/dispose.h"
#include "core/status.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/undolist.h"
#include "core/viewport.h"
#include "edit/dragmove.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/pointer.h"
#include "edit/readout.h"
#include "edit/tools.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "render/render.h"

namespace {

// Window positions before truncation.
double winX(GFX* gfx, int x) {
    // Worked in double, so neither the subtraction nor the product with the zoom can overflow an
    // int.
    return (static_cast<double>(x) - gfx->scrollX) * geZoomOf(gfx->zoomX) / GE_ZOOM_ONE + gfx->winRect.x0;
}
double winY(GFX* gfx, int y) {
    return (static_cast<double>(y) - gfx->scrollY) * geZoomOf(gfx->zoomY) / GE_ZOOM_ONE + gfx->winRect.y0;
}

// Shear mode may have MF_ROTATE set as well, so only the absence of MF_SHEAR tells a rotation.
bool rotating(GFX* gfx) {
    return !(gfx->modeFlags & MF_SHEAR);
}

// The ghosts: the outline box alone when there is one, else every last-marked movable thing.
template <class F>
void eachGhost(GFX* gfx, F f) {
    if (gfx->dragOutline)
        f(gfx->dragOutline);
    else
        eachDragged(gfx, f);
}

// Passes on what press and move stored. A rotation uses only the baseline and its distance, a
// shear only the box and the handle.
void pendingTransform(GFX* gfx, int d) {
    calcTransform(gfx, &gfx->rotBaseline, d, gfx->rotStartDist, gfx->shearTop, gfx->shearLeft,
                  gfx->shearHeight, gfx->shearWidth, gfx->shearHandle);
}

// Above the limit a single box stands in for the ghosts, so a move redraws one thing however many
// are marked.
void outlineIfMany(GFX* gfx) {
    if (gfx->markCount > gfx->dragEchoLimit) gfx->dragOutline = getOutlineBox(gfx);
}

void press(GFX* gfx) {
    GeEvent& ev = gfx->event;
    // Ending the text edit comes first, so that the edited text is marked and takes part in the
    // gesture.
    if (thing* text = geEndTextEdit(gfx)) markPart(gfx, text, 1, 1);
    int* x = gfx->xform;
    // Equal from and to points mean no translation. The from point is also the centre of a
    // rotation.
    x[XF_FROM_X] = x[XF_TO_X] = grTrunc32(winX(gfx, ev.curX));
    x[XF_FROM_Y] = x[XF_TO_Y] = grTrunc32(winY(gfx, ev.curY));
    gfx->pickFlags &= ~PICK_GHOSTS_SHOWN;
    // Zero means that no baseline is fixed yet; move relies on this.
    gfx->rotStartDist = 0;
    // An outline left by an earlier gesture is not kept past this press.
    if (gfx->dragOutline) disposeThing(gfx, gfx->dragOutline, 1);
    gfx->dragOutline = nullptr;
    if (rotating(gfx)) {
        textMsg(gfx, XLT2("When rotating objects", "?tDrag to create baseline."));
        outlineIfMany(gfx);
    } else {
        // Zero stands for a press off the handles: move then does nothing and release only leaves
        // the mode.
        gfx->shearHandle = 0;
        int h = 0, v = 0, p = 0;
        GPoint pt{ev.curX, ev.curY};
        thing* hit = pointSub(gfx, gfx->rootGroup, &h, &v, &p, &pt, 1);
        // The low four bits of h name the handle, which counts only on a marked thing.
        if (hit && (hit->flags & MARKED) && (h & 15)) {
            thing* c = geContentOf(hit);
            gfx->shearHandle = h & 15;
            gfx->shearTop = grTrunc32(winY(gfx, c->box.y0));
            gfx->shearLeft = grTrunc32(winX(gfx, c->box.x0));
            gfx->shearHeight =
                grTrunc32((static_cast<double>(c->box.y1) - c->box.y0) * gfx->zoomY / GE_ZOOM_ONE);
            gfx->shearWidth =
                grTrunc32((static_cast<double>(c->box.x1) - c->box.x0) * gfx->zoomX / GE_ZOOM_ONE);
            outlineIfMany(gfx);
        }
    }
    gfx->textX = ev.curX;
    gfx->textY = ev.curY;
}

void move(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if (!rotating(gfx) && gfx->shearHandle == 0) return;
    if (!(ev.flags & GEV_MOVED))
        ev.flags |= GEV_MOVED;
    else
        KvNoteAllMousePoints = 0;
    const int d = getStrokeDistance(gfx);
    // A rotation waits until the pointer is more than 700 window units from the centre, so that
    // the baseline has a steady direction: 600 away does nothing, 800 fixes it. A shear needs no
    // such distance, though at distance 0 rotStartDist stays 0 and the next move tries again.
    if (gfx->rotStartDist == 0 && (d > 700 || !rotating(gfx))) {
        gfx->pickFlags =
            gfx->markCount != 0 ? gfx->pickFlags | PICK_OUTLINE_SHOWN : gfx->pickFlags & ~PICK_OUTLINE_SHOWN;
        if (rotating(gfx)) textMsg(gfx, XLT2("When rotating objects", "?tRotate to new angle."));
        gfx->rotBaseline = GPoint{ev.curX, ev.curY};
        gfx->rotStartDist = d;
        // The marks go away for the length of the gesture. eachDragged works from the last-marked
        // things, and markLast in release brings the marks back.
        noMarks(gfx, 1, 0);
    }
    if (gfx->rotStartDist == 0) return;
    // The first time there is no ghost to hide. For a rotation the pointer is still on the
    // baseline, so this first ghost is drawn unturned.
    if (!(gfx->pickFlags & PICK_GHOSTS_SHOWN)) {
        eraseStrokeEcho(gfx);
        setStroke(gfx, 0, 1, nullptr);
        // Every dragged thing gets the flag, even when only the outline is drawn; release clears
        // it from the same set.
        eachDragged(gfx, [](thing* c) { c->flags |= GHOST; });
        if (gfx->dragOutline) gfx->dragOutline->flags |= GHOST;
        pendingTransform(gfx, d);
        gsetSysAttrs(gfx);
        eachGhost(gfx, [&](thing* c) { drawPart(gfx, c, 0); });
        if (rotating(gfx)) {
            echoBaseline(gfx, &gfx->rotBaseline);
            const GPoint from{gfx->xform[XF_FROM_X], gfx->xform[XF_FROM_Y]};
            setPrimStroke(gfx, &from);
            if (((ev.flags >> GEV_EDGE_SCROLL_SHIFT) & 0xf) == 0) echoStroke(gfx, 1);
        }
        gfx->pickFlags |= PICK_GHOSTS_SHOWN;
        return;
    }
    // Hiding must come before the transform changes, because a ghost is erased by drawing it again
    // exactly where it was.
    eachGhost(gfx, [&](thing* c) { hidePart(gfx, c, 0); });
    pendingTransform(gfx, d);
    eachGhost(gfx, [&](thing* c) { drawPart(gfx, c, 0); });
    if (rotating(gfx) && (gfx->modeFlags & MF_READ_OUT)) {
        // M_PI / 1800 is a tenth of a degree in radians, so a quarter turn reads 900 or -900. The
        // range of atan2 keeps the value within 1800 either way, which fits 16 bits.
        const double a = std::atan2(gfx->rotSin, gfx->rotCos) / (M_PI / 1800);
        doRotOut(gfx, 2, static_cast<int16_t>(std::trunc(a)));
    }
}

void release(GFX* gfx) {
    statMsg(gfx, 0, 0);
    const bool skip = !rotating(gfx) && gfx->shearHandle == 0;
    if (skip) {
        gfx->modeFlags &= ~(MF_SHEAR | MF_ROTATE);
        resetStrokeHandler(gfx);
    } else if (gfx->pickFlags & PICK_GHOSTS_SHOWN) {
        if (gfx->modeFlags & MF_READ_OUT) doRotOut(gfx, 0, 0);
        // The same line as in move, drawn a second time to take it off the screen.
        if (rotating(gfx)) echoBaseline(gfx, &gfx->rotBaseline);
        // Needs the pending transform as the last move left it, so it comes before the commit.
        if (gfx->dragOutline) hidePart(gfx, gfx->dragOutline, 0);
        gfx->eraseCount = 0;
        // The same walk is made before and after updateAll, first over the old geometry and then
        // over the new. GHOST stays set until the second walk.
        eachDragged(gfx, [&](thing* c) {
            setUNSHOWN(gfx, c);
            c->flags &= ~UNSHOWN;
        });
        // The undo step is opened before updateAll changes the things.
        setUndo(gfx, 4, 1);
        saveXform(gfx, 1, 0);
        updateAll(gfx, nullptr, 1);
        eachDragged(gfx, [&](thing* c) {
            setUNSHOWN(gfx, c);
            c->flags &= ~(UNSHOWN | GHOST);
        });
        doPicture(gfx, 1);
        markLast(gfx);
    }
    // Also reached when the baseline was never fixed, so an outline made at the press does not
    // outlive the gesture.
    if (gfx->dragOutline) disposeThing(gfx, gfx->dragOutline, 1);
    gfx->dragOutline = nullptr;
    gfx->event.flags &= ~GEV_MOVED;
    // The pending transform is switched off so that later drawing is not turned or slanted, and
    // the mode ends after one gesture whether or not anything changed.
    gfx->drawFlags &= ~(DF_SCALE_Y | DF_SCALE_X | DF_SHEAR);
    gfx->modeFlags &= ~(MF_SHEAR | MF_ROTATE);
    resetStrokeHandler(gfx);
}

}  // namespace

// Scroll and window origin cancel in the differences, but the zoom remains: (300, 400) at double
// zoom is (600, 800), giving 1000.
int getStrokeDistance(GFX* gfx) {
    const GeEvent& ev = gfx->event;
    const int dx = grTrunc32(winX(gfx, ev.downX) - winX(gfx, ev.curX));
    const int dy = grTrunc32(winY(gfx, ev.downY) - winY(gfx, ev.curY));
    return pythag(gfx, dx, dy);
}

void calcTransform(GFX* gfx, const GPoint* baseline, int distance, int startDistance, int shearTop,
                   int shearLeft, int shearHeight, int shearWidth, int shearHandle) {
    // At distance 0 there is no direction to measure; clearing DF_SHEAR, which stands for
    // rotations too, means no transform is applied.
    if (distance == 0) {
        gfx->drawFlags &= ~DF_SHEAR;
        return;
    }
    int* x = gfx->xform;
    const GeEvent& ev = gfx->event;
    if (rotating(gfx)) {
        // The vectors and their lengths are held wide: in 16 bits a long drag would wrap.
        const double ux = grTrunc32(winX(gfx, baseline->x)) - static_cast<double>(x[XF_FROM_X]);
        const double uy = grTrunc32(winY(gfx, baseline->y)) - static_cast<double>(x[XF_FROM_Y]);
        const double vx = grTrunc32(winX(gfx, ev.curX)) - static_cast<double>(x[XF_FROM_X]);
        const double vy = grTrunc32(winY(gfx, ev.curY)) - static_cast<double>(x[XF_FROM_Y]);
        // With u the baseline and v the pointer, both from the centre, these are the dot and cross
        // products, still scaled by both lengths; rotNorm holds that scale. For u = (40000, 0) and
        // v = (0, 40000) they are 0 and -1.6e9: y grows downwards, so a clockwise turn has a
        // negative sine.
        gfx->rotCos = static_cast<float>(ux * vx + uy * vy);
        gfx->rotSin = static_cast<float>(uy * vx - ux * vy);
        gfx->rotNorm = static_cast<float>(static_cast<double>(startDistance) * distance);
        gfx->drawFlags |= DF_SHEAR;
        checkRot(gfx, 0.001);
        return;
    }
    gfx->shearRefY = shearTop;
    gfx->shearRefX = shearLeft;
    const double cx = winX(gfx, ev.curX), cy = winY(gfx, ev.curY);
    const double dx = winX(gfx, ev.downX), dy = winY(gfx, ev.downY);
    // A handle with both a y and an x bit is treated as a y edge. The slant is measured from the
    // top left of the box, so dragging the high edge needs no translation.
    if (shearHandle & (HANDLE_HIGH_Y | HANDLE_LOW_Y)) {
        gfx->shearFy = 0;
        double f = cx - dx;
        // Here the reference edge itself moves, so everything is shifted with the pointer and
        // slanted back. With height 200 and a drag of 100 to the right, the shift is 100 and the
        // factor -0.5: the top moves by 100, the bottom by 100 - 0.5 x 200 = 0.
        if (shearHandle & HANDLE_LOW_Y) {
            x[XF_FROM_Y] = x[XF_TO_Y] = grTrunc32(dy);
            x[XF_FROM_X] = grTrunc32(dx);
            x[XF_TO_X] = grTrunc32(x[XF_FROM_X] + f);
            f = -f;
        }
        // A flat box has no height to divide by; f then stays the plain drag distance.
        if (shearHeight != 0) f /= shearHeight;
        gfx->shearFx = static_cast<float>(f);
    } else if (shearHandle & (HANDLE_HIGH_X | HANDLE_LOW_X)) {
        gfx->shearFx = 0;
        double f = cy - dy;
        // The same shift and slant back as for the low y edge, with the axes exchanged.
        if (shearHandle & HANDLE_LOW_X) {
            x[XF_FROM_X] = x[XF_TO_X] = grTrunc32(dx);
            x[XF_FROM_Y] = grTrunc32(dy);
            x[XF_TO_Y] = grTrunc32(x[XF_FROM_Y] + f);
            f = -f;
        }
        if (shearWidth != 0) f /= shearWidth;
        gfx->shearFy = static_cast<float>(f);
    }
    gfx->drawFlags |= DF_SHEAR;
}

// Works on the ratios to rotNorm, and clears the flag first so that an earlier snap does not
// linger. With tol 0.001 a cosine above 0.999 snaps, which is about 2.6 degrees either side.
// Multiples of a half turn set DF_QUARTER_TURN too.
void checkRot(GFX* gfx, double tol) {
    gfx->drawFlags &= ~DF_QUARTER_TURN;
    const double norm = gfx->rotNorm;
    // No length, no angle to snap (and nothing to divide by).
    if (norm == 0) return;
    auto near = [tol](double r) {
        const double a = std::fabs(r);
        // A ratio above 1 is possible because the lengths are integers; it can only mean an
        // aligned direction, so it snaps as well.
        return a > 1 || (1 - tol < a && a < 1 + tol);
    };
    const double r = gfx->rotCos / norm;
    if (near(r)) {
        // Exact values with a norm of 1 leave no small sine or cosine to tilt the result.
        gfx->rotNorm = 1.0f;
        gfx->rotCos = r < 0 ? -1.0f : 1.0f;
        gfx->rotSin = 0.0f;
        gfx->drawFlags |= DF_QUARTER_TURN;
        return;
    }
    const double s = gfx->rotSin / norm;
    if (near(s)) {
        gfx->rotNorm = 1.0f;
        gfx->rotSin = s < 0 ? -1.0f : 1.0f;
        gfx->rotCos = 0.0f;
        gfx->drawFlags |= DF_QUARTER_TURN;
    }
}

// Phase 1 is the press, 2 a move and 0 the release; other values are ignored. A gesture must begin
// with 1, since move and release read the state that press resets.
void shearMarked(GFX* gfx, int phase) {
    switch (static_cast<int16_t>(phase)) {
        case 1:
            press(gfx);
            break;
        case 2:
            move(gfx);
            break;
        case 0:
            release(gfx);
            break;
        default:
            break;
    }
}
