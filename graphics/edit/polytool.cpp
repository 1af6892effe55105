// Polylines and curves, built vertex by vertex. The figure under construction is the picked
// thing; its finished segments stay on the window as an exclusive-or trail, which showPrim
// erases when the figure ends (a type-4 thing always needs it).
#include <cstddef>

#include "core/memory.h"
#include "core/mouse.h"
#include "edit/drawtools.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/hittest.h"
#include "edit/tools.h"
#include "render/render.h"

namespace {

// Grows an owned point array by one; the task allocator keeps spare room, so growth is linear.
bool appendPoint(GFX* gfx, GPoint** arr, int32_t* count, GPoint p) {
    auto* grown = static_cast<GPoint*>(regloc(gfx, *arr, sizeof(GPoint) * (static_cast<size_t>(*count) + 1)));
    if (!grown) return false;
    *arr = grown;
    grown[(*count)++] = p;
    return true;
}

GPoint dev(GFX* gfx, GPoint p) {
    return geDevPoint(gfx, p.x, p.y);
}

Path* figurePath(GFX* gfx) {
    thing* t = gfx->pickedThing;
    return t && t->paths && t->npaths > 0 ? &t->paths[0] : nullptr;
}

// The press of both tools: a new figure when ready; the curve erases its last segment's
// trail, which the rubber band will show reshaped.
void pathPress(GFX* gfx, bool curve) {
    GeEvent& ev = gfx->event;
    if (gfx->pickFlags & PICK_READY) {
        thing* t = makePrim(gfx, POLY);
        gfx->pickedThing = t;
        if (!t) return;
        t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        t->npaths = 1;
        t->paths[0] = Path{};
        appendPoint(gfx, &t->paths[0].pts, &t->paths[0].npts, GPoint{ev.curX, ev.curY});
        gfx->textX = ev.curX;
        gfx->textY = ev.curY;
        if (!(gfx->docInfo.flags & DI_MODIFIED)) gfx->docInfo.flags |= DI_MODIFIED;
        return;
    }
    Path* p = figurePath(gfx);
    if (!curve || !p || p->npts < 2 || p->nctl < 2 * (p->npts - 1)) return;
    const int n = p->npts;
    const GPoint seg[4] = {dev(gfx, p->pts[n - 2]), dev(gfx, p->ctl[2 * n - 4]), dev(gfx, p->ctl[2 * n - 3]),
                           dev(gfx, p->pts[n - 1])};
    echoBezier(gfx, seg);
}

// Whether the release closes the figure (m becomes its first vertex) or ends it by a double
// click without a new vertex.
void endTests(GFX* gfx, const Path* p, GPoint* m, bool* closing, bool* dbl) {
    *closing = *dbl = false;
    GPoint snapped{};
    if (nearPoint(gfx, m->x, m->y, p->pts[0].x, p->pts[0].y, &snapped)) {
        *m = p->pts[0];
        *closing = true;
    } else if (isDoubleClickEvent(gfx)) {
        *dbl = true;
    }
}

GPoint sub(GPoint a, GPoint b) {
    return GPoint{a.x - b.x, a.y - b.y};
}
GPoint add(GPoint a, GPoint b) {
    return GPoint{a.x + b.x, a.y + b.y};
}
// Integer division truncating toward zero, per coordinate.
GPoint scaled(GPoint a, int num, int den) {
    return GPoint{num * a.x / den, num * a.y / den};
}

}  // namespace

void doPoly(GFX* gfx, int phase) {
    if (phase == TP_DOWN) {
        pathPress(gfx, false);
        return;
    }
    if (phase == TP_FINISH) {
        thing* t = gfx->pickedThing;
        if (t && t->paths && t->npaths > 0 && t->paths[0].npts != 0) {
            endPath(gfx, t->paths[0].npts, t);
            resetStrokeHandler(gfx);
        }
        gfx->pickedThing = nullptr;
        gfx->pickFlags |= PICK_READY;
        return;
    }
    if (phase != TP_UP) return;
    Path* p = figurePath(gfx);
    if (!p || p->npts < 1) return;
    GPoint m{gfx->event.curX, gfx->event.curY};
    const int L = p->npts - 1;
    const GPoint P = p->pts[L];
    bool closing = false, dbl = false;
    endTests(gfx, p, &m, &closing, &dbl);
    if (!dbl) appendPoint(gfx, &p->pts, &p->npts, m);
    gsetSysAttrs(gfx);
    const GPoint dp = dev(gfx, P), dm = dev(gfx, m);
    gLine(gfx, 0, dp.x, dp.y, 0);
    gLine(gfx, 0, dm.x, dm.y, 1);
    if (closing || dbl)
        doPoly(gfx, TP_FINISH);
    else
        setPrimStroke(gfx, &dm);
    grAbsorbDoubleClickEvent(gfx);
}

void doCurve(GFX* gfx, int phase) {
    if (phase == TP_DOWN) {
        pathPress(gfx, true);
        return;
    }
    if (phase == TP_FINISH) {
        doPoly(gfx, TP_FINISH);
        return;
    }
    if (phase != TP_UP) return;
    Path* p = figurePath(gfx);
    if (!p || p->npts < 1) return;
    GPoint m{gfx->event.curX, gfx->event.curY};
    const int L = p->npts - 1, Lp = L > 0 ? L - 1 : 0;
    const GPoint P = p->pts[L], Q = p->pts[Lp];
    bool closing = false, dbl = false;
    endTests(gfx, p, &m, &closing, &dbl);
    GPoint seg[4] = {};
    if (!dbl) {
        appendPoint(gfx, &p->pts, &p->npts, m);
        if (p->npts == 2) {
            const GPoint s = scaled(sub(P, m), 3, 5);
            appendPoint(gfx, &p->ctl, &p->nctl, sub(P, s));
            appendPoint(gfx, &p->ctl, &p->nctl, add(m, s));
        } else if (p->nctl >= 1) {
            const GPoint d = scaled(sub(m, Q), 1, 5);
            p->ctl[p->nctl - 1] = sub(P, d);
            const GPoint c1 = add(P, d);
            appendPoint(gfx, &p->ctl, &p->nctl, c1);
            appendPoint(gfx, &p->ctl, &p->nctl, add(m, scaled(sub(c1, m), 3, 5)));
        }
        const int n = p->npts;
        if (p->nctl >= 2 * (n - 1)) {
            if (n >= 3) {
                const GPoint prev[4] = {dev(gfx, p->pts[n - 3]), dev(gfx, p->ctl[2 * n - 6]),
                                        dev(gfx, p->ctl[2 * n - 5]), dev(gfx, p->pts[n - 2])};
                echoBezier(gfx, prev);
            }
            seg[0] = dev(gfx, p->pts[n - 2]);
            seg[1] = dev(gfx, p->ctl[2 * n - 4]);
            seg[2] = dev(gfx, p->ctl[2 * n - 3]);
            seg[3] = dev(gfx, p->pts[n - 1]);
            echoBezier(gfx, seg);
        }
    }
    if (closing || dbl)
        doPoly(gfx, TP_FINISH);
    else
        setPrimStroke(gfx, seg);
    grAbsorbDoubleClickEvent(gfx);
}
