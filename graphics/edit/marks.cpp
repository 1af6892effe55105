// Selection marks as the editor shows them: area selection, the handles of each kind of thing
// and the tests that find the handle under the pointer. Marking and the counters are
// core/marks.cpp.
#include "edit/marks.h"

#include <algorithm>
#include <cstdlib>

#include "core/children.h"
#include "core/copy.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/shapes.h"
#include "core/textbounds.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "edit/hittest.h"
#include "edit/pointer.h"
#include "kv/geometry.h"
#include "render/render.h"

namespace {

// Alignment of a handle to its point.
enum { AL_CENTRE = 0, AL_BEFORE = 1, AL_AFTER = 2 };

bool flat(const GRect& e) {
    return e.x0 == e.x1 || e.y0 == e.y1;
}

// A document point in window units.
GPoint toDevice(GFX* gfx, GPoint p) {
    GRect r{p.x, p.y, p.x, p.y};
    vectToVp(gfx, &r, 0);
    return GPoint{r.x0, r.y0};
}

void dotAt(GFX* gfx, GPoint doc, int style, int ha, int va) {
    if (!gDotDraws(gfx)) return;  // the mapping of a handle that is not drawn is not wanted
    const GPoint d = toDevice(gfx, doc);
    gDot(gfx, d.x, d.y, style, ha, va);
}

// Handle size in document units (x 1000 / zoom, truncated).
int toDoc(int v, int zoom) {
    return static_cast<int>(static_cast<int64_t>(v) * GE_ZOOM_ONE / (zoom > 0 ? zoom : GE_ZOOM_ONE));
}

const Path* firstPath(const thing* t, int minPoints) {
    if (!t || !t->paths || t->npaths < 1) return nullptr;
    const Path& p = t->paths[0];
    return p.pts && p.npts >= minPoints ? &p : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The selection shown (the marks and their counters are core/marks.cpp).

void countAndDisplaySelections(GFX* gfx) {
    countMarks(gfx);
    eachTop(gfx, [&](thing* t) {
        if (t->flags & MARKED) markPart(gfx, t, 0, 1);
    });
}

// ---------------------------------------------------------------------------------------------
// Marking.

namespace {

// What markPart draws for t as things stand: the handles of its box, its path's point marks,
// its arc ends, or nothing (hidden, not selectable, outside the clip).
enum class Drawn { None, Rect, Path, Ell };

Drawn marksDrawn(GFX* gfx, thing* t) {
    if ((t->flags & (SHOWN | UNSHOWN)) || tNotSelectable(gfx, t)) return Drawn::None;
    thing* target = geContentOf(t);
    // Only handles that can touch the clip are drawn: it grows by two handle sizes.
    GRect clip = gfx->clipRect;
    clip.x0 = grClamp32(int64_t{clip.x0} - 2 * int64_t{gfx->dotTolX});
    clip.y0 = grClamp32(int64_t{clip.y0} - 2 * int64_t{gfx->dotTolY});
    clip.x1 = grClamp32(int64_t{clip.x1} + 2 * int64_t{gfx->dotTolX});
    clip.y1 = grClamp32(int64_t{clip.y1} + 2 * int64_t{gfx->dotTolY});
    vectToWin(gfx, &clip);
    if (tClipped(gfx, &clip, target, 0)) return Drawn::None;
    if (!(target->flags & POINTEDIT)) {
        thing* a = geGetActiveText(gfx);
        return a && !tIsBounded(gfx, a) ? Drawn::None : Drawn::Rect;
    }
    if (target->type == POLY || target->type == STROKE || target->type == TEXTBOX) return Drawn::Path;
    return target->type == ELL ? Drawn::Ell : Drawn::None;
}

void drawMarksAs(GFX* gfx, thing* t, Drawn d) {
    thing* target = geContentOf(t);
    switch (d) {
        case Drawn::Rect: {
            const int locked = (t->flags & LOCKED) ? 1 : 0;
            markRect(gfx, target, locked);
            markUDOChild(gfx, target, locked);
            break;
        }
        case Drawn::Path:
            markPath(gfx, target);
            break;
        case Drawn::Ell:
            markEll(gfx, target);
            break;
        case Drawn::None:
            break;
    }
}

}  // namespace

void editDrawMarks(GFX* gfx, thing* t) {
    drawMarksAs(gfx, t, marksDrawn(gfx, t));
}

void grAreaSelect(GFX* gfx) {
    const GeEvent& ev = gfx->event;
    if (ev.downX == ev.curX || ev.downY == ev.curY) return;
    const GRect band = grOrdered(GRect{ev.downX, ev.downY, ev.curX, ev.curY});
    const bool keep = (ev.flags & GEV_EXTEND) != 0;
    eachTop(gfx, [&](thing* t) {
        if (tNotSelectable(gfx, t)) return;
        const GRect e = grOrdered(geContentOf(t)->extent);
        if (e.x0 < band.x0 || e.x1 > band.x1 || e.y0 < band.y0 || e.y1 > band.y1) return;
        if (keep || !(t->flags & MARKED)) markPart(gfx, t, 1, 1);
    });
}

// ---------------------------------------------------------------------------------------------
// Groups.

thing* getParent(GFX* gfx, thing* root, thing* t) {
    GroupData* g = tData<GroupData>(root);
    if (!g || root == t || !t) return nullptr;
    for (int i = 0; g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (!c) continue;
        if (c == t) return root;
        if (thing* p = getParent(gfx, c, t)) return p;
    }
    return nullptr;
}

void setBranchMarks(GFX* gfx, thing* root, thing* t) {
    for (thing* p = getParent(gfx, root, t); p && p != root; p = getParent(gfx, root, p)) p->flags |= MARKED;
}

void clearAllMarks(GFX* gfx, thing* group) {
    GroupData* g = tData<GroupData>(group);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (thing* c = g->items[i]) {
            c->flags &= ~MARKED;
            clearAllMarks(gfx, c);
        }
}

int markUDOChild(GFX* gfx, thing* group, int locked) {
    GroupData* g = tData<GroupData>(group);
    int any = 0;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (!c || !(c->flags & MARKED)) continue;
        any = 1;
        if (c->type == GROUP) {
            if (!markUDOChild(gfx, c, locked)) markRect(gfx, c, locked);
        } else {
            markRect(gfx, c, locked);
        }
    }
    return any;
}

// ---------------------------------------------------------------------------------------------
// Handle drawing.

void markLine(GFX* gfx, thing* t, int locked) {
    const Path* p = firstPath(t, 1);
    if (!p) return;
    const int style = locked ? 3 : 0;
    const GPoint& first = p->pts[0];
    const GPoint& last = p->pts[p->npts - 1];
    if (!grSamePoint(&first, &last)) dotAt(gfx, first, style, AL_CENTRE, AL_CENTRE);
    for (int i = 1; i < p->npts; ++i) dotAt(gfx, p->pts[i], style, AL_CENTRE, AL_CENTRE);
}

void markFlat(GFX* gfx, thing* t, int locked) {
    const int style = locked ? 3 : 0;
    const GRect& e = t->extent;
    const GPoint a{e.x0, e.y0}, b{e.x1, e.y1};
    dotAt(gfx, a, style, AL_CENTRE, AL_CENTRE);
    if (!grSamePoint(&a, &b)) dotAt(gfx, b, style, AL_CENTRE, AL_CENTRE);
}

void markRect(GFX* gfx, thing* t, int locked) {
    if (!t) return;
    gsetSysAttrs(gfx);
    if (t->type == LINE) {
        markLine(gfx, t, locked);
        return;
    }
    if (flat(t->extent)) {
        markFlat(gfx, t, locked);
        return;
    }
    const int style = locked ? 3 : 0;
    GRect r = t->extent;
    vectToVp(gfx, &r, 0);
    r = grOrdered(r);
    gDot(gfx, r.x0, r.y0, style, AL_BEFORE, AL_BEFORE);
    gDot(gfx, r.x1, r.y1, style, AL_AFTER, AL_AFTER);
    gDot(gfx, r.x0, r.y1, style, AL_BEFORE, AL_AFTER);
    gDot(gfx, r.x1, r.y0, style, AL_AFTER, AL_BEFORE);
    // Side handles only where the box is tall or wide enough to keep them apart from the
    // corners, measured on the screen.
    if (int64_t{r.y1} - r.y0 > 160) {
        const int mid = static_cast<int>((int64_t{r.y0} + r.y1) / 2);
        gDot(gfx, r.x0, mid, style, AL_BEFORE, AL_CENTRE);
        gDot(gfx, r.x1, mid, style, AL_AFTER, AL_CENTRE);
    }
    if (int64_t{r.x1} - r.x0 > 160) {
        const int mid = static_cast<int>((int64_t{r.x0} + r.x1) / 2);
        gDot(gfx, mid, r.y0, style, AL_CENTRE, AL_BEFORE);
        gDot(gfx, mid, r.y1, style, AL_CENTRE, AL_AFTER);
    }
}

namespace {

// Whether a point mark can reach anything: the dots need the window, the control handles'
// lines go to whatever the path buffer draws on.
bool pathMarksDrawn(GFX* gfx) {
    return gfx->shell || TmAmSE;
}

// The marks of vertex i of p: the handle of each control beside it that is off its point, then
// its dot, which the first vertex of a closed path leaves to its closing copy.
void markVertex(GFX* gfx, const Path& p, int i) {
    const int n = p.npts;
    const GPoint v = p.pts[i];
    if (p.ctl && p.nctl > 0) {
        // The controls beside vertex i: 0 for the first, 2i - 1 and 2i in the middle, the
        // last control for the last; counts beyond the array are skipped.
        int64_t ctl[2] = {-1, -1};
        if (i == 0) {
            ctl[0] = 0;
        } else if (i == n - 1) {
            ctl[0] = int64_t{p.nctl} - 1;
        } else {
            ctl[0] = 2 * int64_t{i} - 1;
            ctl[1] = 2 * int64_t{i};
        }
        for (int64_t k : ctl) {
            if (k < 0 || k >= p.nctl || grSamePoint(&v, &p.ctl[k])) continue;
            const GPoint a = toDevice(gfx, v), b = toDevice(gfx, p.ctl[k]);
            gLine(gfx, 0, a.x, a.y, 0);
            gLine(gfx, 0, b.x, b.y, 1);
            gDot(gfx, b.x, b.y, 2, AL_CENTRE, AL_CENTRE);
        }
    }
    if (i == 0 && grSamePoint(&p.pts[0], &p.pts[n - 1])) return;
    dotAt(gfx, v, 0, AL_CENTRE, AL_CENTRE);
}

// Vertex i is one of a stretch: both ends of the path and lo..hi.
bool inStretch(int i, int n, int lo, int hi) {
    return i == 0 || i == n - 1 || (lo <= i && i <= hi);
}

// The marks of the stretch's vertices, each once.
void markStretch(GFX* gfx, const Path& p, int lo, int hi) {
    if (!p.pts || p.npts < 1) return;
    gsetSysAttrs(gfx);
    if (!pathMarksDrawn(gfx)) return;
    const int n = p.npts;
    lo = std::max(lo, 0);
    hi = std::min(hi, n - 1);
    if (!(lo == 0 && hi >= 0)) markVertex(gfx, p, 0);
    for (int i = lo; i <= hi; ++i) markVertex(gfx, p, i);
    if (n > 1 && !(hi == n - 1 && lo <= hi)) markVertex(gfx, p, n - 1);
}

// The marks of every path of t but the stretch of path pi.
void markAllBut(GFX* gfx, thing* t, int pi, int lo, int hi) {
    for (int k = 0; k < t->npaths; ++k) {
        const Path& p = t->paths[k];
        if (!p.pts || p.npts < 1) continue;
        gsetSysAttrs(gfx);
        if (!pathMarksDrawn(gfx)) continue;
        for (int i = 0; i < p.npts; ++i)
            if (k != pi || !inStretch(i, p.npts, lo, hi)) markVertex(gfx, p, i);
    }
}

const Path* splicedPath(thing* t, int pi) {
    if (!t || !t->paths || pi < 0 || pi >= t->npaths) return nullptr;
    const Path& p = t->paths[pi];
    return p.pts && p.npts >= 1 ? &p : nullptr;
}

}  // namespace

void markPath(GFX* gfx, thing* t) {
    if (!t || !t->paths) return;
    for (int pi = 0; pi < t->npaths; ++pi) {
        const Path& p = t->paths[pi];
        if (!p.pts || p.npts < 1) continue;
        gsetSysAttrs(gfx);
        if (!pathMarksDrawn(gfx)) continue;  // the walk would map points nothing draws
        for (int i = 0; i < p.npts; ++i) markVertex(gfx, p, i);
    }
}

void grMarkSpliceOff(GFX* gfx, thing* t, MarkSplice* s, int pathIndex, int lo, int hi) {
    *s = MarkSplice{pathIndex, lo, hi, 0, false};
    const Path* p = splicedPath(t, pathIndex);
    // Only exclusive-or handles on the window itself: a thin client is sent every mark, and an
    // active text box is laid out (and drawn over) between the two halves.
    const bool own =
        p && gfx->shell && !(gfx->stateFlags & SF_JAVA_WINDOW) && geContentOf(t) == t && !tIsActive(gfx, t);
    if (own && marksDrawn(gfx, t) == Drawn::Path) {
        s->npts = p->npts;
        s->partial = true;
        markStretch(gfx, *p, lo, hi);
        markPart(gfx, t, 1, 0);
        return;
    }
    markPart(gfx, t, 1, 1);
}

void grMarkSpliceOn(GFX* gfx, thing* t, const MarkSplice* s) {
    const Path* p = s->partial ? splicedPath(t, s->path) : nullptr;
    if (!p) {
        markPart(gfx, t, 1, 1);
        return;
    }
    // The vertices after the stretch moved by the change in the count, their marks with them.
    const int hi = s->hi + (p->npts - s->npts);
    const Drawn d = marksDrawn(gfx, t);
    if (d == Drawn::Path) {
        markStretch(gfx, *p, s->lo, hi);
    } else {
        // The path's marks are not put back: those the stretch left on go too.
        markAllBut(gfx, t, s->path, std::max(s->lo, 0), std::min(hi, p->npts - 1));
        drawMarksAs(gfx, t, d);
    }
    markPart(gfx, t, 1, 0);
}

int grSamePoint(const GPoint* p, const GPoint* q) {
    return p && q && p->x == q->x && p->y == q->y ? 1 : 0;
}

int ellVect(GFX* gfx, thing* t, GPoint out[2]) {
    const Path* path = firstPath(t, 5);
    const auto* d = t && (t->type == ELL || t->type == ELL2) ? static_cast<const EllData*>(t->data) : nullptr;
    if (!path || !d) return 0;
    const GPoint* P = path->pts;
    GPoint M[5];
    for (int i = 0; i < 4; ++i)
        M[i] = GPoint{static_cast<int32_t>((int64_t{P[i].x} + P[i + 1].x) / 2),
                      static_cast<int32_t>((int64_t{P[i].y} + P[i + 1].y) / 2)};
    M[4] = M[0];
    const int angles[2] = {d->start, d->end};
    for (int a = 0; a < 2; ++a) {
        const int q = get_quad(gfx, angles[a]);
        const GPoint& s = M[q];
        const GPoint& e = M[q + 1];
        const GPoint& c = P[q + 1];
        const KvPoint curve[4] = {{s.x, s.y},
                                  {grTrunc32(s.x + (static_cast<double>(c.x) - s.x) * 0.55),
                                   grTrunc32(s.y + (static_cast<double>(c.y) - s.y) * 0.55)},
                                  {grTrunc32(e.x + (static_cast<double>(c.x) - e.x) * 0.55),
                                   grTrunc32(e.y + (static_cast<double>(c.y) - e.y) * 0.55)},
                                  {e.x, e.y}};
        KvPoint pt{0, 0};
        double tx = 0, ty = 0;
        KvFindPointOnCurve(((angles[a] % 900) + 900) % 900, 900, 4, curve, &pt, &tx, &ty);
        out[a] = GPoint{pt.x, pt.y};
    }
    // Handles that would sit on one another are pushed apart by half a screen pixel each.
    const int dpx = toDoc(gfx->dotWholeX, gfx->zoomX) / 2;
    if (std::llabs(int64_t{out[0].x} - out[1].x) < dpx) {
        out[0].x = grClamp32(int64_t{out[0].x} - dpx);
        out[1].x = grClamp32(int64_t{out[1].x} + dpx);
    }
    return 1;
}

void markEll(GFX* gfx, thing* t) {
    GPoint h[2];
    if (!ellVect(gfx, t, h)) return;
    gsetSysAttrs(gfx);
    dotAt(gfx, h[0], 0, AL_CENTRE, AL_CENTRE);
    if (!grSamePoint(&h[0], &h[1])) dotAt(gfx, h[1], 0, AL_CENTRE, AL_CENTRE);
}

// ---------------------------------------------------------------------------------------------
// Handle tests.

int atFlatMark(GFX* gfx, int x, int y, thing* t, int*, int*, GPoint* point) {
    const GRect& e = t->extent;
    if (nearPoint(gfx, x, y, e.x0, e.y0, point)) return 12;
    if (nearPoint(gfx, x, y, e.x1, e.y1, point)) return 3;
    return 0;
}

int atLineMark(GFX* gfx, int x, int y, thing* t, int* vertex, int*, GPoint* point) {
    const Path* p = firstPath(t, 2);
    if (!p) return 0;
    // The sides an end defines, measured against the other end.
    auto sides = [](const GPoint& a, const GPoint& b) -> int {
        if (a.x == b.x) return a.y > b.y ? HT_HIGH_Y : HT_LOW_Y;
        if (a.y == b.y) return a.x > b.x ? HT_HIGH_X : HT_LOW_X;
        return (a.x > b.x ? HT_HIGH_X : HT_LOW_X) | (a.y > b.y ? HT_HIGH_Y : HT_LOW_Y);
    };
    const GPoint& p0 = p->pts[0];
    const GPoint& p1 = p->pts[1];
    if (nearPoint(gfx, x, y, p0.x, p0.y, point)) {
        if (vertex) *vertex = 0;
        return sides(p0, p1);
    }
    if (nearPoint(gfx, x, y, p1.x, p1.y, point)) {
        if (vertex) *vertex = 1;
        return sides(p1, p0);
    }
    return 0;
}

int atRectMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point) {
    if (!t) return 0;
    if (t->type == LINE) return atLineMark(gfx, x, y, t, vertex, path, point);
    if (flat(t->extent)) return atFlatMark(gfx, x, y, t, vertex, path, point);
    if (path) *path = 0;
    const GRect e = grOrdered(t->extent);
    const int ox = toDoc(gfx->dotTolX, gfx->zoomX), oy = toDoc(gfx->dotTolY, gfx->zoomY);
    const int64_t l = int64_t{e.x0} - ox, r = int64_t{e.x1} + ox, tp = int64_t{e.y0} - oy,
                  b = int64_t{e.y1} + oy;
    auto at = [&](int64_t px, int64_t py) {
        return nearPoint(gfx, x, y, grClamp32(px), grClamp32(py), point);
    };
    if (at(l, tp)) return 12;
    if (at(r, b)) return 3;
    if (at(l, b)) return 9;
    if (at(r, tp)) return 6;
    // Side handles need a box larger than 160 document units, whatever the zoom draws.
    if (int64_t{e.y1} - e.y0 > 160) {
        const int my = e.y0 / 2 + e.y1 / 2;
        if (at(l, my)) return 8;
        if (at(r, my)) return 2;
    }
    if (int64_t{e.x1} - e.x0 > 160) {
        const int mx = e.x0 / 2 + e.x1 / 2;
        if (at(mx, tp)) return 4;
        if (at(mx, b)) return 1;
    }
    return 0;
}

int atPolyMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point) {
    if (!t || !t->paths) return 0;
    for (int pi = 0; pi < t->npaths; ++pi) {
        const Path& p = t->paths[pi];
        for (int i = 0; p.pts && i < p.npts; ++i)
            if (nearPoint(gfx, x, y, p.pts[i].x, p.pts[i].y, point)) {
                if (vertex) *vertex = i;
                if (path) *path = pi;
                return HT_VERTEX;
            }
    }
    return 0;
}

int atCtrlMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point) {
    if (!t || !t->paths) return 0;
    for (int pi = 0; pi < t->npaths; ++pi) {
        const Path& p = t->paths[pi];
        for (int i = 0; p.ctl && i < p.nctl; ++i)
            if (nearPoint(gfx, x, y, p.ctl[i].x, p.ctl[i].y, point)) {
                if (vertex) *vertex = i;
                if (path) *path = pi;
                return HT_CONTROL;
            }
    }
    return 0;
}

int atEllMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point) {
    GPoint h[2];
    if (!ellVect(gfx, t, h)) return 0;
    if (path) *path = 0;
    for (int i = 0; i < 2; ++i)
        if (nearPoint(gfx, x, y, h[i].x, h[i].y, point)) {
            if (vertex) *vertex = i + 1;
            return HT_ARC_END;
        }
    return 0;
}

int atChildMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point) {
    GroupData* g = tData<GroupData>(t);
    for (int i = g && g->items ? g->nitems - 1 : -1; i >= 0; --i) {
        thing* c = g->items[i];
        if (!c || !(c->flags & MARKED) || tNotSelectable(gfx, c)) continue;
        if (const int h = atRectMark(gfx, x, y, c, vertex, path, point)) return h;
    }
    return 0;
}
