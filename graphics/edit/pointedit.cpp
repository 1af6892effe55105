// Path point editing: the vertex and control-point workers, the three edit functions that pick
// a worker by the edit sub-mode, and the working path and echoes they share with the segment
// workers (edit/segedit.cpp).
#include <algorithm>
#include <cstring>

#include "core/extents.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/textedit.h"
#include "core/texteditrows.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/pathedit.h"
#include "edit/tools.h"
#include "kv/messages.h"
#include "render/render.h"

namespace {

// The first element of each scratch curve doubles as storage for a vertex gesture: the neighbour
// before, the vertex itself and the neighbour after, in document units. The control workers fill
// the whole current curve with window units instead, so a value left by one kind of gesture must
// not be read by the other.
GPoint& prevPt(GFX* gfx) {
    return gfx->editCurves[CURVE_BEFORE][0];
}
GPoint& curPt(GFX* gfx) {
    return gfx->editCurves[CURVE_CURRENT][0];
}
GPoint& nextPt(GFX* gfx) {
    return gfx->editCurves[CURVE_AFTER][0];
}
GPoint dev(GFX* gfx, GPoint p) {
    return geDevPoint(gfx, p.x, p.y);
}
void setFlag(uint32_t& w, uint32_t bit, bool on) {
    w = on ? (w | bit) : (w & ~bit);
}
// An active thing is a text box being edited. The workers branch on this: an inactive thing is
// updated by exclusive-or echoes alone, an active one goes through grRelayoutEdited.
bool active(GFX* gfx, thing* t) {
    return tIsActive(gfx, t) != 0;
}
void pointEdit(thing* t, bool on) {
    setFlag(t->flags, POINTEDIT, on);
}

// Appends one Bezier segment of four window points to subpath 0.
void bezier(GFX* gfx, const GPoint* c) {
    const int seg[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
    drawBezier(gfx, 0, 25, 4, seg, 0);
}
void line(GFX* gfx, GPoint a, GPoint b) {
    gLine(gfx, 0, a.x, a.y, 0);
    gLine(gfx, 0, b.x, b.y, 0);
}

// Which control of vertex v add mode pulls: an end's only control, else the incoming one
// while it is on its point, then the outgoing one, then the incoming one again.
int pulledControl(GFX* gfx, int v) {
    // Segment i runs from point i to point i + 1 and owns controls 2i and 2i + 1, so vertex v has
    // 2v - 1 coming in and 2v going out. The answer depends on where the controls lie now; press,
    // drag and release agree because addCtl writes the pulled control only after its last call
    // here.
    const Path& p = geWorkPath(gfx);
    if (v == 0) return 0;
    if (v == p.npts - 1) return p.nctl - 1;
    if (!check_ctrl_pt(gfx, v, 2 * v - 1)) return 2 * v - 1;
    if (!check_ctrl_pt(gfx, v, 2 * v)) return 2 * v;
    return 2 * v - 1;
}

// The control echo's state: the segment's curve (window units) in the current scratch curve,
// the control's place in it (1 outgoing, 2 incoming) and its anchor (0 or 3).
struct CtlEcho {
    int slot;
    int anchor;
};

CtlEcho loadCtlCurve(GFX* gfx, int v, int j) {
    const Path& p = geWorkPath(gfx);
    GPoint* c = gfx->editCurves[CURVE_CURRENT];
    // An incoming control belongs to the segment ending at v, so point v - 1 must exist. For v = 2
    // and j = 3 the curve is point 1, controls 2 and 3, point 2.
    if (j == 2 * v - 1) {
        c[0] = dev(gfx, p.pts[v - 1]);
        c[1] = dev(gfx, p.ctl[j - 1]);
        c[2] = dev(gfx, p.ctl[j]);
        c[3] = dev(gfx, p.pts[v]);
        return CtlEcho{2, 3};
    }
    // An outgoing control belongs to the segment starting at v, so point v + 1 must exist. For v =
    // 2 and j = 4 the curve is point 2, controls 4 and 5, point 3.
    c[0] = dev(gfx, p.pts[v]);
    c[1] = dev(gfx, p.ctl[j]);
    c[2] = dev(gfx, p.ctl[j + 1]);
    c[3] = dev(gfx, p.pts[v + 1]);
    return CtlEcho{1, 0};
}

// Gives the same answer as loadCtlCurve without reloading the curve, which during a drag already
// holds the moved control. For v = 0 the test value is -1, so control 0 comes out as outgoing.
CtlEcho echoOf(int j, int v) {
    return j == 2 * v - 1 ? CtlEcho{2, 3} : CtlEcho{1, 0};
}

// Being an exclusive-or echo, a second call with an unchanged scratch curve removes what the first
// one drew. Callers therefore draw once before changing a point of the curve and once after.
void drawCurve(GFX* gfx) {
    gsetSysAttrs(gfx);
    bezier(gfx, gfx->editCurves[CURVE_CURRENT]);
    gDrawPath(gfx, 1);
}
void drawHandle(GFX* gfx, GPoint anchor, GPoint control) {
    gsetSysAttrs(gfx);
    line(gfx, anchor, control);
    gDrawPath(gfx, 1);
    gDot(gfx, control.x, control.y, 2, 0, 0);
}

// Phase 2 of the control workers: the segment's curve and the control's handle follow the mouse.
void dragControl(GFX* gfx, thing* t, CtlEcho e) {
    GPoint* c = gfx->editCurves[CURVE_CURRENT];
    // On the first move only the thing's own curve is on the window, so it alone is rubbed out.
    // Later moves must also remove the handle that the previous step drew.
    if (!geMoved(gfx)) {
        geSetMoved(gfx, true);
        KvNoteAllMousePoints = 0;
        markPart(gfx, t, 1, 1);
        drawCurve(gfx);
    } else {
        drawCurve(gfx);
        drawHandle(gfx, c[e.anchor], c[e.slot]);
    }
    // The scratch curve is the record of what was last drawn, so it may change only after the old
    // curve and handle have been rubbed out. The path's own control stays untouched until the
    // release.
    c[e.slot] = dev(gfx, geMousePoint(gfx));
    drawCurve(gfx);
    drawHandle(gfx, c[e.anchor], c[e.slot]);
}

// The release after a control was pulled to m: the extents follow and the handle's echo goes,
// or an active text box lays its text out again.
void showPlacedControl(GFX* gfx, thing* t, CtlEcho e, GPoint m) {
    // The caller must have put the new control into the thing's own path before this, since the
    // extents are measured from the thing and not from the scratch curve.
    calcExtents(gfx, t);
    if (!active(gfx, t)) {
        const GPoint* c = gfx->editCurves[CURVE_CURRENT];
        // Only the handle is drawn again, which removes it. The curve from the last drag step is
        // left on the window as the new outline.
        drawHandle(gfx, c[e.anchor], dev(gfx, m));
    } else {
        grRelayoutEdited(gfx, t, true);
    }
    pointEdit(t, true);
    markPart(gfx, t, 1, 1);
    geSetMoved(gfx, false);
}

// The end of a press and release without a move on a control or (add mode) a vertex: a double
// click keeps point-edit mode, a single click ends it.
void clickEndsPointEdit(GFX* gfx, thing* t) {
    // markPart runs once under the old POINTEDIT flag and once under the new one, so the flag must
    // change between the two calls.
    markPart(gfx, t, 1, 1);
    pointEdit(t, isDoubleClickEvent(gfx) != 0);
    markPart(gfx, t, 1, 1);
}

void endGesture(GFX* gfx) {
    // Nothing is freed here, because the arrays normally belong to the thing. The empty path makes
    // grWorkPathIs fail, so further drag or release calls do nothing until another press loads a
    // path.
    gfx->workPath = Path{};
}

// The vertex index as the workers take it: outside the path (or the closing copy) is point 0.
int vertexIndex(GFX* gfx, int v) {
    // The working path must be loaded first. With five points, index 4 stays 4 on an open path but
    // becomes 0 on a closed one, where point 4 is the copy of point 0; index 5 becomes 0 on both.
    const int n = geWorkPath(gfx).npts;
    const bool closed = object_closed(gfx);
    if (v < 0 || v >= n || (closed && v >= n - 1)) return 0;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The working path.

bool grLoadWorkPath(GFX* gfx, thing* t, int pathIndex) {
    // Cleared before any check, so that a failed press cannot leave the previous gesture's path in
    // place for the drag and release.
    gfx->workPath = Path{};
    if (!t || !t->paths || pathIndex < 0 || pathIndex >= t->npaths) return false;
    Path& p = t->paths[pathIndex];
    if (p.npts < 2 || !p.pts) return false;
    // Two controls for each segment: four points need six. A count of 0 is a plain polyline and is
    // left as it is.
    const int want = 2 * (p.npts - 1);
    if (p.nctl != 0 && (p.nctl != want || !p.ctl)) {
        // A chain whose controls do not match its points: keep those there are, put the
        // missing ones on their points.
        auto* c = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(want)));
        // On a failed allocation the thing's path is still unchanged and the working path is
        // empty, so the gesture does nothing.
        if (!c) return false;
        const int keep = p.ctl ? std::min(p.nctl, want) : 0;
        if (keep > 0) std::memcpy(c, p.ctl, sizeof(GPoint) * static_cast<size_t>(keep));
        // Control j lies on point (j + 1) / 2. With four points and three controls, 0 to 2 are
        // kept and 3, 4 and 5 go onto points 2, 2 and 3. Surplus controls are dropped, and a
        // negative count keeps none.
        for (int j = keep < 0 ? 0 : keep; j < want; ++j) c[j] = p.pts[(j + 1) / 2];
        gfree(gfx, p.ctl);
        p.ctl = c;
        p.nctl = want;
    }
    // The copy shares its arrays with the thing: writing a point or control through it changes the
    // thing at once, while a changed count or a replaced array reaches the thing only through
    // grStoreWorkPath.
    gfx->workPath = p;
    return true;
}

bool grWorkPathIs(GFX* gfx, thing* t, int pathIndex) {
    const Path& w = gfx->workPath;
    // Only the point array is compared. The control arrays may differ rightly, as addCtl can hang
    // a temporary chain on the working path that the thing does not have yet.
    return t && t->paths && pathIndex >= 0 && pathIndex < t->npaths && w.pts && w.npts >= 2 &&
           t->paths[pathIndex].pts == w.pts;
}

void grStoreWorkPath(GFX* gfx, thing* t, int pathIndex) {
    if (t && t->paths && pathIndex >= 0 && pathIndex < t->npaths) t->paths[pathIndex] = gfx->workPath;
}

void grRelayoutEdited(GFX* gfx, thing* t, bool hide) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
    // A moved vertex passes hide as false because its press has already hidden the box. The
    // control workers leave the box shown at the press, so they pass true.
    if (hide) hidePart(gfx, t, 0);
    drawPart(gfx, t, 1);
    geReboundTextEdit(gfx, t);
    doPicture(gfx, 0);
    geShowTextEdit(gfx);
    drawTextBounder(gfx, t, 0);
}

void grHideActiveEdited(GFX* gfx, thing* t) {
    // A thing that is not active stays on the window; its changed segments are rubbed out later by
    // the exclusive-or echoes.
    if (!active(gfx, t)) return;
    hidePart(gfx, t, 0);
    t->flags &= ~uint32_t{UNSHOWN};
}

int object_closed(GFX* gfx) {
    const Path& p = geWorkPath(gfx);
    if (!p.pts || p.npts < 1) return 0;
    // Closed means that the last point repeats the first exactly, with no tolerance. Workers that
    // move or delete point 0 must therefore renew the last point too, or the path would open.
    return p.pts[0].x == p.pts[p.npts - 1].x && p.pts[0].y == p.pts[p.npts - 1].y ? 1 : 0;
}

int check_ctrl_pt(GFX* gfx, int point, int control) {
    const Path& p = geWorkPath(gfx);
    // 0 means "on its point" but is also the answer for an index out of range, so a caller that
    // relies on it must pass valid indices.
    if (!p.ctl || point < 0 || point >= p.npts || control < 0 || control >= p.nctl) return 0;
    return p.ctl[control].x != p.pts[point].x || p.ctl[control].y != p.pts[point].y ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Echoes.

void xorEditLine(GFX* gfx, GPoint* a, GPoint* b, int v) {
    const Path& p = geWorkPath(gfx);
    const uint32_t f = gfx->pickFlags;
    const bool first = f & PICK_FIRST, last = f & PICK_LAST, openEnd = f & PICK_OPEN_END;
    // The end points come from the scratch points and the controls from the working path. After
    // moving a vertex, both must be up to date before this is called, or the echo mixes old and
    // new places.
    const GPoint pv = dev(gfx, prevPt(gfx)), pt = dev(gfx, curPt(gfx)), nx = dev(gfx, nextPt(gfx));
    gsetSysAttrs(gfx);
    if (p.nctl == 0 || !p.ctl) {
        // At an open end both neighbours are the same point, so a single line is drawn; the
        // general case would draw it there and back.
        if (openEnd && first) {
            line(gfx, pt, pv);
        } else if (openEnd && last) {
            line(gfx, pv, pt);
        } else {
            gLine(gfx, 0, pv.x, pv.y, 0);
            if (pt.x != pv.x || pt.y != pv.y) gLine(gfx, 0, pt.x, pt.y, 0);
            gLine(gfx, 0, nx.x, nx.y, 0);
        }
        gDrawPath(gfx, 1);
        return;
    }
    const int cc = p.nctl;
    // The incoming segment, unless the point opens the path; point 0 of a closed path takes
    // the closing segment's controls.
    if (!(openEnd && first)) {
        // On a closed path with five points and eight controls, point 0 takes controls 6 and 7 for
        // its incoming segment, and point 2 takes 2 and 3. The curve is also left in a for
        // startVertexDrag, which uses it to set up the stroke.
        const int j = (first && v == 0) ? cc - 2 : 2 * v - 2;
        if (j >= 0 && j + 1 < cc) {
            a[0] = pv;
            a[1] = dev(gfx, p.ctl[j]);
            a[2] = dev(gfx, p.ctl[j + 1]);
            a[3] = pt;
            bezier(gfx, a);
        }
    }
    if (!(openEnd && last)) {
        // Point 2 takes controls 4 and 5 for its outgoing segment. At an open end the missing
        // segment's array is not written, so a caller may read only the one that exists.
        const int j = 2 * v;
        if (j >= 0 && j + 1 < cc) {
            b[0] = pt;
            b[1] = dev(gfx, p.ctl[j]);
            b[2] = dev(gfx, p.ctl[j + 1]);
            b[3] = nx;
            bezier(gfx, b);
        }
    }
    gDrawPath(gfx, 1);
}

void xorNewLine(GFX* gfx, GPoint* a, GPoint*, int index) {
    const Path& p = geWorkPath(gfx);
    // The ends are the neighbours noted at the press, so this works after the vertex between them
    // has been removed. The index, however, is that of the segment's end point in the already
    // shortened path.
    const GPoint pv = dev(gfx, prevPt(gfx)), nx = dev(gfx, nextPt(gfx));
    gsetSysAttrs(gfx);
    if (p.nctl == 0 || !p.ctl) {
        line(gfx, pv, nx);
    } else {
        const int j = 2 * index - 2;
        if (j < 0 || j + 1 >= p.nctl) return;
        a[0] = pv;
        a[1] = dev(gfx, p.ctl[j]);
        a[2] = dev(gfx, p.ctl[j + 1]);
        a[3] = nx;
        bezier(gfx, a);
    }
    gDrawPath(gfx, 1);
}

// ---------------------------------------------------------------------------------------------
// Vertices.

namespace {

// The press on vertex v: the path is loaded, and the vertex, its neighbours and its place
// (first, last, an open end) are noted for the drag.
void pressVertex(GFX* gfx, thing* t, int v, int pathIndex) {
    uint32_t& f = gfx->pickFlags;
    // Pointer snapping is set for every press, even one whose path then fails to load: on for all
    // things but a STROKE.
    setFlag(gfx->modeFlags, MF_SNAP_POINTER, t && t->type != STROKE);
    if (!grLoadWorkPath(gfx, t, pathIndex)) return;
    const Path& p = geWorkPath(gfx);
    const bool closed = object_closed(gfx);
    setFlag(f, PICK_CLOSED, closed);
    // On a closed path the closing copy is not counted. With five points nn is 4, point 3 is the
    // last vertex and its next neighbour is point 0.
    const int nn = closed ? p.npts - 1 : p.npts;
    v = vertexIndex(gfx, v);
    // The resolved index is kept for the later phases, which read it back instead of trusting
    // their argument.
    gfx->handleVertex = v;
    if (v == 0) {
        f = (f | PICK_FIRST) & ~uint32_t{PICK_LAST};
        curPt(gfx) = p.pts[0];
        nextPt(gfx) = p.pts[1];
        prevPt(gfx) = closed ? p.pts[nn - 1] : p.pts[1];
        setFlag(f, PICK_OPEN_END, !closed);
    } else if (v == nn - 1) {
        f = (f | PICK_LAST) & ~uint32_t{PICK_FIRST};
        prevPt(gfx) = p.pts[v - 1];
        curPt(gfx) = p.pts[v];
        nextPt(gfx) = closed ? p.pts[0] : p.pts[v - 1];
        setFlag(f, PICK_OPEN_END, !closed);
    } else {
        f &= ~uint32_t{PICK_OPEN_END | PICK_FIRST | PICK_LAST};
        prevPt(gfx) = p.pts[v - 1];
        curPt(gfx) = p.pts[v];
        nextPt(gfx) = p.pts[v + 1];
    }
    grHideActiveEdited(gfx, t);
}

// The first drag of vertex v: the old lines are rubbed out and the echo of the lines or
// curves through the vertex starts, as the stroke kind its place asks for.
void startVertexDrag(GFX* gfx, thing* t, const Path& p, int v) {
    GeEvent& ev = gfx->event;
    const uint32_t f = gfx->pickFlags;
    if (geMoved(gfx)) return;  // the echo follows the mouse by itself
    gfx->modeFlags |= MF_PATH_EDIT;
    markPart(gfx, t, 1, 1);
    GPoint a[4], b[4];
    // This rubs out the segments at the vertex and also fills a and b, which the stroke setup
    // below copies. It must run before the vertex or its controls change.
    xorEditLine(gfx, a, b, v);
    GPoint pts[8];
    int kind;
    const bool openEnd = f & PICK_OPEN_END;
    if (p.nctl == 0) {
        pts[0] = dev(gfx, prevPt(gfx));
        pts[1] = dev(gfx, nextPt(gfx));
        kind = openEnd ? STK_ONE_LINE : STK_TWO_LINE;
    } else if (!openEnd) {
        std::memcpy(pts, a, sizeof a);
        std::memcpy(pts + 4, b, sizeof b);
        kind = STK_TWO_CURVE;
    } else if (f & PICK_FIRST) {
        // The curve is reversed so that the dragged point comes last, as it already does in a. At
        // the first point, b runs from the vertex to its neighbour; turned round it is neighbour,
        // control 1, control 0, vertex.
        for (int k = 0; k < 4; ++k) pts[k] = b[3 - k];
        kind = STK_CURVE_END;
    } else {
        std::memcpy(pts, a, sizeof a);
        kind = STK_CURVE_END;
    }
    ev.pickStrokeType = kind;
    ev.pickStrokeMoves = 0;
    setPrimStroke(gfx, pts);
    echoStroke(gfx, 1);
    // Set last, so that the later drag calls return at the top and the stroke is set up only once
    // per gesture.
    geSetMoved(gfx, true);
}

// The release: a moved vertex goes to the mouse, its controls with it, and the thing is
// measured and shown again.
void releaseVertex(GFX* gfx, thing* t, Path& p, int v) {
    const uint32_t f = gfx->pickFlags;
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    const bool wasMoved = geMoved(gfx);
    if (!wasMoved) {
        markPart(gfx, t, 1, 1);
    } else {
        const GPoint m = geMousePoint(gfx);
        // The offset must be taken before the point is overwritten. A vertex going from (100, 100)
        // to (130, 90) shifts its controls by (30, -10), which keeps the curve's tangents at the
        // vertex.
        const int dx = m.x - p.pts[v].x, dy = m.y - p.pts[v].y;
        p.pts[v] = m;
        auto shift = [&](int j) {
            if (j < 0 || j >= p.nctl) return;
            p.ctl[j].x += dx;
            p.ctl[j].y += dy;
        };
        if (p.nctl > 0) {
            if (v > 0) shift(2 * v - 1);
            if (v < p.npts - 1) shift(2 * v);
            // Point 0 of a closed path has its incoming control at the very end of the array: with
            // eight controls, 0 and 7 both move.
            if ((f & PICK_CLOSED) && v == 0) shift(p.nctl - 1);
        }
        // xorEditLine reads the vertex from here, so the new place must be in before the outline
        // is drawn again below.
        curPt(gfx) = m;
        geSetMoved(gfx, false);
    }
    grAbsorbDoubleClickEvent(gfx);
    // The closing copy has to follow point 0 before the extents are measured; otherwise the path
    // would no longer count as closed.
    if (f & PICK_CLOSED) p.pts[p.npts - 1] = p.pts[0];
    calcExtents(gfx, t);
    if (!active(gfx, t)) {
        GPoint a[4], b[4];
        if (wasMoved) xorEditLine(gfx, a, b, v);
    } else {
        grRelayoutEdited(gfx, t, false);
    }
    pointEdit(t, true);
    markPart(gfx, t, 1, 1);
    endGesture(gfx);
}

}  // namespace

void moveVertex(GFX* gfx, thing* t, int v, int pathIndex, int phase) {
    if (phase == 1) {
        pressVertex(gfx, t, v, pathIndex);
        return;
    }
    if (!grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    // The press may have mapped the index to another point, so its stored result is used.
    v = gfx->handleVertex;
    if (v < 0 || v >= p.npts) return;
    if (phase == 2)
        startVertexDrag(gfx, t, p, v);
    else
        releaseVertex(gfx, t, p, v);
}

void addCtl(GFX* gfx, thing* t, int v, int pathIndex, int phase) {
    uint32_t& f = gfx->pickFlags;
    if (phase == 1) {
        if (!grLoadWorkPath(gfx, t, pathIndex)) return;
        Path& p = geWorkPath(gfx);
        const int n = p.npts;
        setFlag(f, PICK_CLOSED, object_closed(gfx));
        if (p.nctl == 0) {
            // A polyline gets a chain of straight segments for the pull; it keeps it only
            // when the pull is completed.
            const int cc = 2 * n - 2;
            auto* c = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(cc)));
            if (!c) {
                endGesture(gfx);
                return;
            }
            // Every control sits on the nearer end of its segment, which keeps the segments
            // straight: three points give points 0, 1, 1, 2. The chain hangs on the working path
            // only, so the thing is still a polyline.
            for (int j = 0; j < cc; ++j) c[j] = p.pts[(j + 1) / 2];
            p.ctl = c;
            p.nctl = cc;
        }
        gfx->modeFlags |= MF_PATH_EDIT;
        // Unlike vertexIndex, this keeps the closing copy's index. On a closed path point 0 pulls
        // the first segment's control, and the copy pulls the closing segment's, so both sides of
        // the start point can be reached.
        if (v < 0 || v >= n) v = 0;
        gfx->handleVertex = v;
        const bool closed = f & PICK_CLOSED;
        if (v == 0) {
            setFlag(f, PICK_OPEN_END, !closed);
            f = (f | PICK_FIRST) & ~uint32_t{PICK_LAST};
        } else if (v == n - 1) {
            setFlag(f, PICK_OPEN_END, !closed);
            f = (f | PICK_LAST) & ~uint32_t{PICK_FIRST};
        } else {
            f &= ~uint32_t{PICK_OPEN_END | PICK_FIRST | PICK_LAST};
        }
        loadCtlCurve(gfx, v, pulledControl(gfx, v));
        return;
    }
    if (!grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    v = gfx->handleVertex;
    if (v < 0 || v >= p.npts) return;
    // True only while the working path holds the chain made at the press. That chain must end in
    // one of two ways: freed after a mere click, or handed to the thing after a pull.
    const bool temporary = t->paths[pathIndex].ctl != p.ctl;
    if (phase == 2) {
        dragControl(gfx, t, echoOf(pulledControl(gfx, v), v));
        return;
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    if (!geMoved(gfx)) {
        clickEndsPointEdit(gfx, t);
        if (temporary) gfree(gfx, p.ctl);
    } else {
        const int j = pulledControl(gfx, v);
        const CtlEcho e = echoOf(j, v);
        const GPoint m = geMousePoint(gfx);
        p.ctl[j] = m;
        // The polyline becomes a curve whose other segments stay straight.
        if (temporary) grStoreWorkPath(gfx, t, pathIndex);
        showPlacedControl(gfx, t, e, m);
    }
    grAbsorbDoubleClickEvent(gfx);
    endGesture(gfx);
}

void delVertex(GFX* gfx, thing* t, int v, int pathIndex, int phase) {
    uint32_t& f = gfx->pickFlags;
    if (phase == 1) {
        f &= ~uint32_t{PICK_OPEN_END | PICK_FIRST | PICK_LAST};
        if (!grLoadWorkPath(gfx, t, pathIndex)) return;
        const Path& p = geWorkPath(gfx);
        const int n = p.npts;
        const bool closed = object_closed(gfx);
        setFlag(f, PICK_CLOSED, closed);
        v = vertexIndex(gfx, v);
        gfx->handleVertex = v;
        if (v == 0) {
            f |= PICK_FIRST;
            curPt(gfx) = p.pts[0];
            nextPt(gfx) = p.pts[1];
            if (!closed) {
                f |= PICK_OPEN_END;
                prevPt(gfx) = p.pts[1];
            } else {
                prevPt(gfx) = p.pts[n - 2];
            }
        } else if (v == n - 1) {
            f |= PICK_LAST;
            setFlag(f, PICK_OPEN_END, !closed);
            prevPt(gfx) = p.pts[v - 1];
            curPt(gfx) = p.pts[v];
            nextPt(gfx) = closed ? p.pts[0] : p.pts[v - 1];
        } else {
            prevPt(gfx) = p.pts[v - 1];
            curPt(gfx) = p.pts[v];
            nextPt(gfx) = p.pts[v + 1];
        }
        grHideActiveEdited(gfx, t);
        return;
    }
    // Deletion happens on the release alone; drag calls change nothing.
    if (phase != 0) return;
    if (!grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    v = gfx->handleVertex;
    const int n = p.npts;
    const bool closed = f & PICK_CLOSED;
    // An open path keeps two points, a closed one three distinct points.
    if (v < 0 || v >= n || n <= 2 || (closed && n <= 4)) {
        endGesture(gfx);
        return;
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    MarkSplice marks;
    // The marks are taken off while the arrays still have their old layout, and grMarkSpliceOn
    // puts them back once the path has been stored and measured.
    grMarkSpliceOff(gfx, t, &marks, pathIndex, v - 1, v + 1);
    const bool isActive = active(gfx, t);
    GPoint a[4], b[4];
    // The two old segments have to be rubbed out before the arrays shift, as their controls are
    // looked up by the old index.
    if (!isActive) xorEditLine(gfx, a, b, v);
    int cc = p.nctl;
    const size_t P = sizeof(GPoint);
    int joinIndex = 0;  // the joining segment's end point, 0 for none
    if (closed && v == 0) {
        if (cc > 0) {
            // The joining segment keeps the outer controls of the two it replaces. With controls 0
            // to 7, 2 to 6 move down to 0 to 4 and old control 1 becomes number 5, so the closing
            // segment gets old 6 and 1. Control 1 is saved first because the move overwrites it.
            const GPoint c1 = p.ctl[1];
            std::memmove(p.ctl, p.ctl + 2, P * static_cast<size_t>(cc - 3));
            p.ctl[cc - 3] = c1;
            cc -= 2;
        }
        std::memmove(p.pts, p.pts + 1, P * static_cast<size_t>(n - 1));
        p.npts = n - 1;
        // The last slot still holds a copy of the deleted point, so it is renewed from the new
        // first point to keep the path closed.
        p.pts[p.npts - 1] = p.pts[0];
        joinIndex = p.npts - 1;
    } else {
        if (cc > 0) {
            // An end loses its only segment's two controls; an inner vertex loses its own incoming
            // and outgoing ones. With eight controls and v = 2, numbers 3 and 4 go, three entries
            // move down, and the joining segment has old 2 and 5.
            const int j = v == 0 ? 0 : (v == n - 1 ? cc - 2 : 2 * v - 1);
            std::memmove(p.ctl + j, p.ctl + j + 2, P * static_cast<size_t>(cc - j - 2));
            cc -= 2;
        }
        std::memmove(p.pts + v, p.pts + v + 1, P * static_cast<size_t>(n - v - 1));
        p.npts = n - 1;
        // Removing an end of an open path joins nothing, so the index stays 0 and rubbing out the
        // old segment was enough.
        if (v > 0 && v < n - 1) joinIndex = v;
    }
    p.nctl = cc;
    // The arrays were changed in place, but the reduced counts exist only in the working path
    // until this call.
    grStoreWorkPath(gfx, t, pathIndex);
    calcExtents(gfx, t);
    if (!isActive) {
        if (joinIndex > 0) xorNewLine(gfx, a, b, joinIndex);
    } else {
        grRelayoutEdited(gfx, t, true);
    }
    pointEdit(t, true);
    grMarkSpliceOn(gfx, t, &marks);
    endGesture(gfx);
}

// ---------------------------------------------------------------------------------------------
// Control points.

void moveCtl(GFX* gfx, thing* t, int j, int pathIndex, int phase) {
    gfx->modeFlags |= MF_PATH_EDIT;
    if (phase == 1) {
        if (!grLoadWorkPath(gfx, t, pathIndex)) return;
        const Path& p = geWorkPath(gfx);
        if (j < 0 || j >= p.nctl) {
            endGesture(gfx);
            return;
        }
        setFlag(gfx->pickFlags, PICK_CLOSED, object_closed(gfx));
        gfx->handleVertex = j;
        const int k = j / 2;
        // loadCtlCurve wants the vertex that the control belongs to: control 3 gives vertex 2 as
        // incoming, and control 4 gives vertex 2 as outgoing.
        loadCtlCurve(gfx, (j % 2) ? k + 1 : k, j);
        return;
    }
    if (!grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    j = gfx->handleVertex;
    if (j < 0 || j >= p.nctl) return;
    const CtlEcho e = (j % 2) ? CtlEcho{2, 3} : CtlEcho{1, 0};
    if (phase == 2) {
        dragControl(gfx, t, e);
        return;
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    if (!geMoved(gfx)) {
        clickEndsPointEdit(gfx, t);
    } else {
        const GPoint m = geMousePoint(gfx);
        // The control array is the thing's own, and no count changes, so nothing has to be stored
        // back.
        p.ctl[j] = m;
        showPlacedControl(gfx, t, e, m);
    }
    grAbsorbDoubleClickEvent(gfx);
    endGesture(gfx);
}

void delCtl(GFX* gfx, thing* t, int j, int pathIndex, int phase) {
    if (phase == 1) {
        gfx->modeFlags |= MF_PATH_EDIT;
        if (!grLoadWorkPath(gfx, t, pathIndex)) return;
        const Path& p = geWorkPath(gfx);
        if (j < 0 || j >= p.nctl) {
            endGesture(gfx);
            return;
        }
        gfx->handleVertex = j;
        const int k = (j + 1) / 2;
        loadCtlCurve(gfx, k, j);
        return;
    }
    if (phase != 0 || !grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    j = gfx->handleVertex;
    if (j < 0 || j >= p.nctl) return;
    const int k = (j + 1) / 2;
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    markPart(gfx, t, 1, 1);
    // The curve loaded at the press is still what the window shows, so drawing it now rubs it out
    // before the control moves.
    drawCurve(gfx);
    // Deleting puts the control onto its point and leaves the count alone, since each segment of a
    // curve must keep two. Controls 3 and 4 both go to point 2.
    p.ctl[j] = p.pts[k];
    calcExtents(gfx, t);
    if (!active(gfx, t)) {
        gfx->editCurves[CURVE_CURRENT][(j % 2) ? 2 : 1] = dev(gfx, p.pts[k]);
        drawCurve(gfx);
    } else {
        grRelayoutEdited(gfx, t, true);
    }
    pointEdit(t, true);
    markPart(gfx, t, 1, 1);
    endGesture(gfx);
}

// ---------------------------------------------------------------------------------------------
// The edit functions.

namespace {

// Workers by sub-mode (0 select, 1 add, 2 delete); a sub-mode above 2 selects.
void runWorker(GFX* gfx, const PathWorker (&row)[3], int phase) {
    int mode = gfx->editSubMode;
    if (mode < 0 || mode > 2) mode = 0;
    const PathWorker w = row[mode];
    // The press workers write their resolved index to handleVertex, so later phases are handed
    // that one. A null entry in the row means that the sub-mode has no action.
    if (w && gfx->pickedThing) w(gfx, gfx->pickedThing, gfx->handleVertex, gfx->handlePath, phase);
}

}  // namespace

void shapeVertex(GFX* gfx, int phase) {
    static const PathWorker row[3] = {moveVertex, addCtl, delVertex};
    runWorker(gfx, row, phase);
}

void shapeSeg(GFX* gfx, int phase) {
    static const PathWorker row[3] = {moveSeg, addVertex, delSeg};
    runWorker(gfx, row, phase);
}

void shapeCtl(GFX* gfx, int phase) {
    // Add mode does nothing on a control; new controls are pulled out of a vertex by addCtl.
    static const PathWorker row[3] = {moveCtl, nullptr, delCtl};
    runWorker(gfx, row, phase);
}
