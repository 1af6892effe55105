// Path segment editing: dragging a segment with both its ends, splitting it by a new point,
// and deleting it, which splits an open path in two or opens a closed one.
#include <cstring>

#include "core/extents.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/textedit.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/pathedit.h"
#include "render/render.h"

namespace {

GPoint* curve(GFX* gfx, int k) {
    return gfx->editCurves[k];
}
GPoint plus(GPoint p, int dx, int dy) {
    return GPoint{p.x + dx, p.y + dy};
}

// Segment k of the working path (joining p[k] to p[k + 1]) into scratch curve c.
void loadSeg(GFX* gfx, int c, int k) {
    const Path& p = geWorkPath(gfx);
    GPoint* s = curve(gfx, c);
    s[0] = p.pts[k];
    s[3] = p.pts[k + 1];
    if (p.nctl > 0) {
        s[1] = p.ctl[2 * k];
        s[2] = p.ctl[2 * k + 1];
    } else {
        s[1] = s[0];
        s[2] = s[3];
    }
}

// One scratch curve as its own exclusive-or figure; moved[k] says which of its four points
// carry the offset.
void xorFigure(GFX* gfx, const GPoint* s, const bool (&mv)[4], int dx, int dy) {
    GPoint w[4];
    for (int k = 0; k < 4; ++k) {
        const GPoint q = mv[k] ? plus(s[k], dx, dy) : s[k];
        w[k] = geDevPoint(gfx, q.x, q.y);
    }
    if (geWorkPath(gfx).nctl > 0) {
        const int seg[8] = {w[0].x, w[0].y, w[1].x, w[1].y, w[2].x, w[2].y, w[3].x, w[3].y};
        drawBezier(gfx, 0, 25, 4, seg, 0);
    } else {
        gLine(gfx, 0, w[0].x, w[0].y, 0);
        gLine(gfx, 0, w[3].x, w[3].y, 0);
    }
    gDrawPath(gfx, 1);
}

void relayoutOrNot(GFX* gfx, thing* t, bool hide) {
    if (tIsActive(gfx, t)) grRelayoutEdited(gfx, t, hide);
}

// The segment index as the workers take it: outside the path is the first segment.
int segIndex(int i, int n) {
    return (i <= 0 || i >= n) ? 1 : i;
}

// A press on segment i: the path is loaded and the pick notes whether it is closed and which
// segment is held; that segment's index, or 0 when the path is not there.
int pressSegment(GFX* gfx, thing* t, int i, int pathIndex, bool* closed) {
    uint32_t& f = gfx->pickFlags;
    if (!grLoadWorkPath(gfx, t, pathIndex)) return 0;
    *closed = object_closed(gfx);
    f = *closed ? (f | PICK_CLOSED) : (f & ~uint32_t{PICK_CLOSED});
    i = segIndex(i, geWorkPath(gfx).npts);
    gfx->handleVertex = i;
    return i;
}

}  // namespace

void xorSegMove(GFX* gfx, int dy, int dx) {
    const uint32_t f = gfx->pickFlags;
    const int n = geWorkPath(gfx).npts;
    const bool closed = f & PICK_CLOSED;
    gsetSysAttrs(gfx);
    if (!((f & PICK_FIRST) && !closed)) {
        static const bool mv[4] = {false, false, true, true};
        xorFigure(gfx, curve(gfx, CURVE_BEFORE), mv, dx, dy);
    }
    static const bool all[4] = {true, true, true, true};
    xorFigure(gfx, curve(gfx, CURVE_CURRENT), all, dx, dy);
    if ((!(f & PICK_LAST) || closed) && n > 2) {
        static const bool mv[4] = {true, true, false, false};
        xorFigure(gfx, curve(gfx, CURVE_AFTER), mv, dx, dy);
    }
}

void moveSeg(GFX* gfx, thing* t, int i, int pathIndex, int phase) {
    uint32_t& f = gfx->pickFlags;
    if (phase == 1) {
        bool closed = false;
        i = pressSegment(gfx, t, i, pathIndex, &closed);
        if (i == 0) return;
        const Path& p = geWorkPath(gfx);
        const int n = p.npts;
        if (i == 1) {
            f = (f | PICK_FIRST) & ~uint32_t{PICK_LAST};
            f = closed ? (f & ~uint32_t{PICK_OPEN_END}) : (f | PICK_OPEN_END);
            if (closed) loadSeg(gfx, CURVE_BEFORE, n - 2);
            loadSeg(gfx, CURVE_CURRENT, 0);
            if (n > 2) loadSeg(gfx, CURVE_AFTER, 1);
        } else if (i == n - 1) {
            f = (f | PICK_LAST) & ~uint32_t{PICK_FIRST};
            f = closed ? (f & ~uint32_t{PICK_OPEN_END}) : (f | PICK_OPEN_END);
            loadSeg(gfx, CURVE_BEFORE, n - 3);
            loadSeg(gfx, CURVE_CURRENT, n - 2);
            if (closed) loadSeg(gfx, CURVE_AFTER, 0);
        } else {
            f &= ~uint32_t{PICK_OPEN_END | PICK_FIRST | PICK_LAST};
            loadSeg(gfx, CURVE_BEFORE, i - 2);
            loadSeg(gfx, CURVE_CURRENT, i - 1);
            loadSeg(gfx, CURVE_AFTER, i);
        }
        grHideActiveEdited(gfx, t);
        return;
    }
    if (!grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    i = gfx->handleVertex;
    const int n = p.npts;
    if (i < 1 || i >= n) return;
    const GPoint end = curve(gfx, CURVE_CURRENT)[3];
    const int odx = p.pts[i].x - end.x, ody = p.pts[i].y - end.y;
    const int dx = gfx->event.curX - gfx->event.downX, dy = gfx->event.curY - gfx->event.downY;
    if (phase == 2) {
        if (!geMoved(gfx)) {
            gfx->modeFlags |= MF_PATH_EDIT;
            markPart(gfx, t, 1, 1);
            geSetMoved(gfx, true);
        }
        xorSegMove(gfx, ody, odx);
        xorSegMove(gfx, dy, dx);
        p.pts[i] = plus(end, dx, dy);
        return;
    }
    if (geMoved(gfx)) {
        const bool act = tIsActive(gfx, t);
        if (!act) xorSegMove(gfx, ody, odx);
        if (!act) xorSegMove(gfx, dy, dx);
        p.pts[i] = plus(end, dx, dy);
        p.pts[i - 1] = plus(p.pts[i - 1], dx, dy);
        if (f & PICK_CLOSED) {
            if (i == 1)
                p.pts[n - 1] = p.pts[0];
            else
                p.pts[0] = p.pts[n - 1];
        }
        const int cc = p.nctl;
        auto shift = [&](int j) {
            if (j >= 0 && j < cc) p.ctl[j] = plus(p.ctl[j], dx, dy);
        };
        if (cc > 0) {
            shift(2 * i - 2);
            shift(2 * i - 1);
            if (i > 1)
                shift(2 * i - 3);
            else if (f & PICK_CLOSED)
                shift(cc - 1);
            if (i < n - 1)
                shift(2 * i);
            else if (f & PICK_CLOSED)
                shift(0);
        }
        calcExtents(gfx, t);
        relayoutOrNot(gfx, t, false);
        t->flags |= POINTEDIT;
        markPart(gfx, t, 1, 1);
        geSetMoved(gfx, false);
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    grAbsorbDoubleClickEvent(gfx);
    gfx->workPath = Path{};
}

void insertNode(GFX* gfx, int i) {
    Path& p = geWorkPath(gfx);
    if (i < 1 || i > p.npts - 1) return;
    const GPoint m = geMousePoint(gfx);
    const size_t P = sizeof(GPoint);
    GPoint* ctl = p.ctl;
    if (p.nctl > 0) {
        ctl = static_cast<GPoint*>(regloc(gfx, p.ctl, P * static_cast<size_t>(p.nctl + 2)));
        if (!ctl) return;
        p.ctl = ctl;
    }
    auto* pts = static_cast<GPoint*>(regloc(gfx, p.pts, P * static_cast<size_t>(p.npts + 1)));
    if (!pts) return;  // the control array only has spare room
    p.pts = pts;
    std::memmove(pts + i + 1, pts + i, P * static_cast<size_t>(p.npts - i));
    pts[i] = m;
    ++p.npts;
    if (p.nctl > 0) {
        std::memmove(ctl + 2 * i + 1, ctl + 2 * i - 1, P * static_cast<size_t>(p.nctl - (2 * i - 1)));
        ctl[2 * i - 1] = ctl[2 * i] = m;
        p.nctl += 2;
    }
}

void addVertex(GFX* gfx, thing* t, int i, int pathIndex, int phase) {
    uint32_t& f = gfx->pickFlags;
    if (i == 0) return;
    auto halves = [&](GPoint m) {
        GPoint* b = curve(gfx, CURVE_BEFORE);
        GPoint* c = curve(gfx, CURVE_CURRENT);
        c[0] = b[3] = m;
        if (geWorkPath(gfx).nctl > 0) c[1] = b[2] = m;
    };
    if (phase == 1) {
        if (!grLoadWorkPath(gfx, t, pathIndex)) return;
        const Path& p = geWorkPath(gfx);
        if (i < 1 || i >= p.npts) {
            gfx->workPath = Path{};
            return;
        }
        f = (f | PICK_OPEN_END | PICK_FIRST | PICK_LAST) & ~uint32_t{PICK_CLOSED};
        gfx->handleVertex = i;
        loadSeg(gfx, CURVE_CURRENT, i - 1);
        GPoint* b = curve(gfx, CURVE_BEFORE);
        const GPoint* c = curve(gfx, CURVE_CURRENT);
        b[0] = b[3] = c[0];
        b[1] = b[2] = c[1];
        return;
    }
    if (!grWorkPathIs(gfx, t, pathIndex)) return;
    i = gfx->handleVertex;
    if (i < 1 || i >= geWorkPath(gfx).npts) return;
    if (phase == 2) {
        if (!geMoved(gfx)) {
            gfx->modeFlags |= MF_PATH_EDIT;
            markPart(gfx, t, 1, 1);
            geSetMoved(gfx, true);
            xorSegMove(gfx, 0, 0);
            f &= ~uint32_t{PICK_FIRST};
        } else {
            xorSegMove(gfx, 0, 0);
        }
        halves(geMousePoint(gfx));
        xorSegMove(gfx, 0, 0);
        return;
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    // A drag's first move took every mark off, so they all come back; after a click only the
    // marks about the new point change.
    MarkSplice marks{pathIndex, 0, 0, 0, false};
    if (!geMoved(gfx)) {
        grMarkSpliceOff(gfx, t, &marks, pathIndex, i - 1, i);
        xorSegMove(gfx, 0, 0);
    } else {
        geSetMoved(gfx, false);
        xorSegMove(gfx, 0, 0);
    }
    insertNode(gfx, i);
    grStoreWorkPath(gfx, t, pathIndex);
    calcExtents(gfx, t);
    if (!tIsActive(gfx, t)) {
        f &= ~uint32_t{PICK_FIRST};
        halves(geMousePoint(gfx));
        xorSegMove(gfx, 0, 0);
    } else {
        grRelayoutEdited(gfx, t, true);
    }
    t->flags |= POINTEDIT;
    grMarkSpliceOn(gfx, t, &marks);
    gfx->workPath = Path{};
}

namespace {

// The press on segment i: the path is loaded, and the segment's place (first, last, an open
// end), its start and its end point are noted for the release.
void pickSegment(GFX* gfx, thing* t, int i, int pathIndex) {
    uint32_t& f = gfx->pickFlags;
    bool closed = false;
    i = pressSegment(gfx, t, i, pathIndex, &closed);
    if (i == 0) return;
    const Path& p = geWorkPath(gfx);
    const int n = p.npts;
    f &= ~uint32_t{PICK_OPEN_END | PICK_FIRST | PICK_LAST};
    if (i == 1) {
        f |= PICK_FIRST | (closed ? 0u : uint32_t{PICK_OPEN_END});
    } else if (i == n - 1) {
        f |= PICK_LAST | (closed ? 0u : uint32_t{PICK_OPEN_END});
    }
    curve(gfx, CURVE_BEFORE)[0] = p.pts[i - 1];
    curve(gfx, CURVE_CURRENT)[0] = curve(gfx, CURVE_AFTER)[0] = p.pts[i];
}

// An open path splits at segment i: the part from p[i] on becomes a new path after the
// others. False, with nothing changed, without memory.
bool splitAtSegment(GFX* gfx, thing* t, Path& p, int i) {
    const int n = p.npts, cc = p.nctl;
    const size_t P = sizeof(GPoint);
    auto* np = static_cast<GPoint*>(gloc(gfx, P * static_cast<size_t>(n - i)));
    GPoint* nc = cc > 0 ? static_cast<GPoint*>(gloc(gfx, P * static_cast<size_t>(cc - 2 * i))) : nullptr;
    const size_t room = sizeof(Path) * static_cast<size_t>(t->npaths + 1);
    auto* paths = np && (cc == 0 || nc) ? static_cast<Path*>(regloc(gfx, t->paths, room)) : nullptr;
    if (!paths) {
        gfree(gfx, np);
        gfree(gfx, nc);
        return false;
    }
    t->paths = paths;
    std::memcpy(np, p.pts + i, P * static_cast<size_t>(n - i));
    if (nc) std::memcpy(nc, p.ctl + 2 * i, P * static_cast<size_t>(cc - 2 * i));
    paths[t->npaths] = Path{n - i, cc > 0 ? cc - 2 * i : 0, np, nc};
    ++t->npaths;
    p.npts = i;
    if (cc > 0) p.nctl = 2 * i - 2;
    return true;
}

// A closed path opens at segment i and starts at its end point. False, with nothing
// changed, without memory.
bool openAtSegment(GFX* gfx, Path& p, int i) {
    const int n = p.npts, cc = p.nctl;
    const size_t P = sizeof(GPoint);
    auto* np = static_cast<GPoint*>(gloc(gfx, P * static_cast<size_t>(n - 1)));
    GPoint* nc = cc > 0 ? static_cast<GPoint*>(gloc(gfx, P * static_cast<size_t>(cc - 2))) : nullptr;
    if (!np || (cc > 0 && !nc)) {
        gfree(gfx, np);
        gfree(gfx, nc);
        return false;
    }
    std::memcpy(np, p.pts + i, P * static_cast<size_t>(n - i));
    std::memcpy(np + (n - i), p.pts + 1, P * static_cast<size_t>(i - 1));
    if (nc) {
        std::memcpy(nc, p.ctl + 2 * i, P * static_cast<size_t>(cc - 2 * i));
        std::memcpy(nc + (cc - 2 * i), p.ctl, P * static_cast<size_t>(2 * i - 2));
    }
    gfree(gfx, p.pts);
    gfree(gfx, p.ctl);
    p = Path{n - 1, cc > 0 ? cc - 2 : 0, np, nc};
    return true;
}

// Takes segment i out of the path: its first or last segment is cut off, an open path splits,
// a closed one opens. False, with nothing changed, without memory.
bool removeSegment(GFX* gfx, thing* t, Path& p, int i) {
    uint32_t& f = gfx->pickFlags;
    const int n = p.npts, cc = p.nctl;
    if (f & PICK_FIRST) {
        f &= ~uint32_t{PICK_CLOSED};
        std::memmove(p.pts, p.pts + 1, sizeof(GPoint) * static_cast<size_t>(n - 1));
        p.npts = n - 1;
        if (cc > 0) {
            std::memmove(p.ctl, p.ctl + 2, sizeof(GPoint) * static_cast<size_t>(cc - 2));
            p.nctl = cc - 2;
        }
        return true;
    }
    if (f & PICK_LAST) {
        f &= ~uint32_t{PICK_CLOSED};
        p.npts = n - 1;
        if (cc > 0) p.nctl = cc - 2;
        return true;
    }
    if (!(f & PICK_CLOSED)) return splitAtSegment(gfx, t, p, i);
    if (!openAtSegment(gfx, p, i)) return false;
    f &= ~uint32_t{PICK_CLOSED};
    return true;
}

}  // namespace

void delSeg(GFX* gfx, thing* t, int i, int pathIndex, int phase) {
    if (i == 0) return;
    if (phase == 1) {
        pickSegment(gfx, t, i, pathIndex);
        return;
    }
    if (phase != 0 || !grWorkPathIs(gfx, t, pathIndex)) return;
    Path& p = geWorkPath(gfx);
    i = gfx->handleVertex;
    const int n = p.npts;
    if (n <= 2 || i < 1 || i >= n) {
        gfx->workPath = Path{};
        return;
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    markPart(gfx, t, 1, 1);
    const bool isActive = tIsActive(gfx, t);
    GPoint a[4], b[4];
    if (!isActive) xorNewLine(gfx, a, b, i);
    if (!removeSegment(gfx, t, p, i)) {
        if (!isActive) xorNewLine(gfx, a, b, i);  // the segment goes back into the outline
        markPart(gfx, t, 1, 1);
        gfx->workPath = Path{};
        return;
    }
    grStoreWorkPath(gfx, t, pathIndex);
    calcExtents(gfx, t);
    if (isActive) grRelayoutEdited(gfx, t, true);
    t->flags |= POINTEDIT;
    markPart(gfx, t, 1, 1);
    gfx->workPath = Path{};
}
