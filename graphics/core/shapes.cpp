// Shapes to paths and polygons.
#include "core/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "kv/geometry.h"

namespace {

// One quarter of the inscribed ellipse: from S to E around the corner K.
struct Quad {
    // C1 and C2 are the Bezier controls, set from S and E towards K. Four quads run round the box,
    // each E being the next one's S.
    GPoint S, C1, C2, E, K;
};

bool degenerate(const GPoint* P) {
    const double w = std::hypot(static_cast<double>(P[1].x) - P[0].x, static_cast<double>(P[1].y) - P[0].y);
    const double h = std::hypot(static_cast<double>(P[2].x) - P[1].x, static_cast<double>(P[2].y) - P[1].y);
    return w == 0.0 || h == 0.0;
}

GPoint mid(const GPoint& a, const GPoint& b) {
    // The offset is halved and truncated towards zero, so the order of the ends counts: 0 and 5
    // give 2, 5 and 0 give 3. The 64-bit difference cannot overflow.
    return GPoint{grClamp32((static_cast<int64_t>(b.x) - a.x) / 2 + a.x),
                  grClamp32((static_cast<int64_t>(b.y) - a.y) / 2 + a.y)};
}

// The ellipse builder truncates the sum, the polygon builder the offset before adding it.
GPoint control(const GPoint& from, const GPoint& k, bool truncOffset) {
    const double ox = 0.55 * (static_cast<double>(k.x) - from.x);
    const double oy = 0.55 * (static_cast<double>(k.y) - from.y);
    // From 10 towards 5 the offset is -2.75: truncated first it gives 10 - 2 = 8, while the sum
    // 7.25 truncates to 7.
    if (truncOffset)
        return GPoint{grClamp32(static_cast<int64_t>(from.x) + grTrunc32(ox)),
                      grClamp32(static_cast<int64_t>(from.y) + grTrunc32(oy))};
    return GPoint{grTrunc32(from.x + ox), grTrunc32(from.y + oy)};
}

// P needs five points, the first repeated at the end, as P[4] is read for the last side. In a box
// (0,0), (100,0), (100,100), (0,100), quad 0 runs from (50,0) round (100,0) to (100,50), with C1
// at (77,0).
void buildQuads(const GPoint* P, bool truncOffset, Quad q[4]) {
    GPoint M[4];
    for (int i = 0; i < 4; ++i) M[i] = mid(P[i], P[i + 1]);
    for (int i = 0; i < 4; ++i) {
        q[i].S = M[i];
        q[i].E = M[(i + 1) % 4];
        q[i].K = P[i + 1];
        q[i].C1 = control(q[i].S, q[i].K, truncOffset);
        q[i].C2 = control(q[i].E, q[i].K, truncOffset);
    }
}

// t counts 900 steps along the quad's curve. The direction at that point comes back through tx and
// ty, which may be null.
void pointOn(const Quad& q, int t, GPoint* pt, double* tx, double* ty) {
    const KvPoint curve[4] = {{q.S.x, q.S.y}, {q.C1.x, q.C1.y}, {q.C2.x, q.C2.y}, {q.E.x, q.E.y}};
    KvPoint r{0, 0};
    double ux = 0, uy = 0;
    KvFindPointOnCurve(t, 900, 4, curve, &r, &ux, &uy);
    *pt = GPoint{r.x, r.y};
    if (tx) *tx = ux;
    if (ty) *ty = uy;
}

double len055(const GPoint& k, const GPoint& s) {
    return std::hypot(0.55 * (static_cast<double>(k.x) - s.x), 0.55 * (static_cast<double>(k.y) - s.y));
}

GPoint along(const GPoint& p, double l, double tx, double ty) {
    return GPoint{grTrunc32(p.x + l * tx), grTrunc32(p.y + l * ty)};
}

GPoint lerp(const GPoint& from, double a, const GPoint& to) {
    return GPoint{grTrunc32(from.x + a * (static_cast<double>(to.x) - from.x)),
                  grTrunc32(from.y + a * (static_cast<double>(to.y) - from.y))};
}

// Appends one segment in segment form.
void addSeg(Path* out, const GPoint& s, const GPoint& c1, const GPoint& c2, const GPoint& e) {
    // Point and control counts grow in step, so npts also indexes ctl. The caller provides room
    // for two more entries in both arrays.
    const int i = out->npts;
    out->pts[i] = s;
    out->ctl[i] = c1;
    out->ctl[i + 1] = c2;
    out->pts[i + 1] = e;
    out->npts += 2;
    out->nctl += 2;
}

GPoint add(const GPoint& a, int64_t dx, int64_t dy) {
    return GPoint{grClamp32(a.x + dx), grClamp32(a.y + dy)};
}

// The five box points of a shape's first path.
bool boxPoints(const thing* t, GPoint P[5]) {
    if (!t || t->npaths < 1 || !t->paths || !t->paths[0].pts || t->paths[0].npts < 5) return false;
    std::memcpy(P, t->paths[0].pts, sizeof(GPoint) * 5);
    return true;
}

GPoint* newPoints(GFX* gfx, int n) {
    if (n <= 0) return nullptr;
    return static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(n)));
}

// Drops the pointers without freeing them, so out must not own arrays on entry.
void setEmpty(Path* out) {
    *out = Path{0, 0, nullptr, nullptr};
}

// out := a copy of points pts[0..n-1] and controls ctl[0..nc-1] in new arrays.
void copyInto(GFX* gfx, Path* out, const GPoint* pts, int n, const GPoint* ctl, int nc) {
    // Each count is set after its array is filled, so a failed allocation leaves counts that match
    // the arrays: an empty path, or points with no controls.
    setEmpty(out);
    if (n > 0 && pts) {
        out->pts = newPoints(gfx, n);
        if (!out->pts) return;
        std::memcpy(out->pts, pts, sizeof(GPoint) * n);
        out->npts = n;
    }
    if (nc > 0 && ctl) {
        out->ctl = newPoints(gfx, nc);
        if (!out->ctl) return;
        std::memcpy(out->ctl, ctl, sizeof(GPoint) * nc);
        out->nctl = nc;
    }
}

// Segment form to chain form: points 0, 2, 4, ... and the last one; controls as they are.
void segmentToChain(GFX* gfx, const Path& seg, Path* out) {
    setEmpty(out);
    if (seg.npts < 2) return;
    // Sixteen points, as from a rounded rectangle, are eight segments and become nine chain
    // points; the sixteen controls still fit, two for each gap.
    const int n = seg.npts / 2 + 1;
    GPoint pts[ELL_PATH_ROOM + RECT_PATH_ROOM];
    int k = 0;
    for (int i = 0; i < seg.npts - 1 && k < n - 1; i += 2) pts[k++] = seg.pts[i];
    pts[k++] = seg.pts[seg.npts - 1];
    copyInto(gfx, out, pts, k, seg.ctl, seg.nctl);
}

// Resizes a path's point and control arrays and fills them.
bool replacePath(GFX* gfx, Path* p, const GPoint* pts, int n, const GPoint* ctl, int nc) {
    // The new points are stored before the controls are tried, so p does not keep a pointer that
    // regloc has replaced. If the controls fail, the return is false and the path has its new
    // points and no controls.
    GPoint* np = static_cast<GPoint*>(regloc(gfx, p->pts, sizeof(GPoint) * n));
    if (!np) return false;
    p->pts = np;
    std::memcpy(np, pts, sizeof(GPoint) * n);
    p->npts = n;
    if (nc > 0) {
        GPoint* nctlp = static_cast<GPoint*>(regloc(gfx, p->ctl, sizeof(GPoint) * nc));
        if (!nctlp) {
            gfree(gfx, p->ctl);
            p->ctl = nullptr;
            p->nctl = 0;
            return false;
        }
        p->ctl = nctlp;
        std::memcpy(nctlp, ctl, sizeof(GPoint) * nc);
        p->nctl = nc;
    } else {
        gfree(gfx, p->ctl);
        p->ctl = nullptr;
        p->nctl = 0;
    }
    return true;
}

}  // namespace

// The same limit sizes the buffers and bounds the loop in rpolyToPath, so the two agree.
int grRpolySides(int sides) {
    return std::clamp(sides, 0, static_cast<int>(RPOLY_MAX_SIDES));
}

// Angles are in tenths of a degree, 900 to a quad. Two turns are covered because a polygon's start
// plus its offset can pass 3600: 4500 is quad 1 again. Values outside the listed ranges, such as
// 3600 to 4499, are quad 0, so an end of 3600 lands there.
int get_quad(GFX*, int angle) {
    if ((angle >= 2700 && angle <= 3599) || (angle >= 6300 && angle <= 7199)) return 3;
    if ((angle >= 1800 && angle <= 2699) || (angle >= 5400 && angle <= 6299)) return 2;
    if ((angle >= 900 && angle <= 1799) || (angle >= 4500 && angle <= 5399)) return 1;
    return 0;
}

// out brings its own arrays, with room for 16 points and 16 controls. Callers tell the results
// apart by npts: 5 for square corners, 16 for the eight segments of a rounded box, 0 when a box to
// be rounded has a side of length 0.
void rectToPath(GFX*, const GPoint* P, int xRad, int yRad, Path* out) {
    if (xRad == 0 && yRad == 0) {
        std::memcpy(out->pts, P, sizeof(GPoint) * 5);
        out->npts = 5;
        out->nctl = 0;
        return;
    }
    const double ex = static_cast<double>(P[1].x) - P[0].x, ey = static_cast<double>(P[1].y) - P[0].y;
    const double fx = static_cast<double>(P[2].x) - P[1].x, fy = static_cast<double>(P[2].y) - P[1].y;
    const double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    out->npts = out->nctl = 0;
    if (w == 0.0 || h == 0.0) return;  // no direction to build the corners along
    double xr = xRad, yr = yRad;
    // Radii stop at half a side so that neighbouring corners cannot overlap: 80 on a side of 101
    // becomes 50.
    if (xr > w / 2) xr = std::trunc(w / 2);
    if (yr > h / 2) yr = std::trunc(h / 2);
    // Unit vectors along two adjoining sides let the corners follow a rotated box.
    const double ux = ex / w, uy = ey / w, vx = fx / h, vy = fy / h;
    const int64_t r1x = grTrunc32(xr * ux), r1y = grTrunc32(xr * uy);
    const int64_t r2x = grTrunc32(yr * vx), r2y = grTrunc32(yr * vy);
    const GPoint A0 = add(P[0], r1x, r1y), A1 = add(P[1], -r1x, -r1y);
    const GPoint B1 = add(P[1], r2x, r2y), B2 = add(P[2], -r2x, -r2y);
    const GPoint C2 = add(P[2], -r1x, -r1y), C3 = add(P[3], r1x, r1y);
    const GPoint D3 = add(P[3], -r2x, -r2y), D0 = add(P[0], r2x, r2y);
    // A radius of 100 puts the control 55 from the end of the edge towards the corner.
    const double xk = std::trunc(xr * 0.55), yk = std::trunc(yr * 0.55);
    const int64_t k1x = grTrunc32(xk * ux), k1y = grTrunc32(xk * uy);
    const int64_t k2x = grTrunc32(yk * vx), k2y = grTrunc32(yk * vy);
    // Edges and corners alternate, starting and ending at A0. An edge is a curve whose controls
    // sit on its ends, which makes it straight.
    addSeg(out, A0, A0, A1, A1);
    addSeg(out, A1, add(A1, k1x, k1y), add(B1, -k2x, -k2y), B1);
    addSeg(out, B1, B1, B2, B2);
    addSeg(out, B2, add(B2, k2x, k2y), add(C2, k1x, k1y), C2);
    addSeg(out, C2, C2, C3, C3);
    addSeg(out, C3, add(C3, -k1x, -k1y), add(D3, k2x, k2y), D3);
    addSeg(out, D3, D3, D0, D0);
    addSeg(out, D0, add(D0, -k2x, -k2y), add(A0, -k1x, -k1y), A0);
}

GE_EXPORT void ellToPath(GFX* gfx, const GPoint* P, int start, int end, int closed, Path* out) {
    // The arc is built quad by quad: a partial first piece, whole quads between, a partial last
    // piece, then two straight segments through the centre when closed is set. That is at most
    // seven segments, so out needs room for 14 points and 14 controls.
    out->npts = out->nctl = 0;
    if (degenerate(P)) return;
    Quad q[4];
    buildQuads(P, false, q);
    const GPoint centre{
        grClamp32(
            ((static_cast<int64_t>(P[0].x) + P[1].x) / 2 + (static_cast<int64_t>(P[2].x) + P[3].x) / 2) / 2),
        grClamp32(
            ((static_cast<int64_t>(P[1].y) + P[2].y) / 2 + (static_cast<int64_t>(P[0].y) + P[3].y) / 2) / 2)};
    const int qs = get_quad(gfx, start), qe = get_quad(gfx, end);
    GPoint Ps, Pe;
    double tsx, tsy, tex, tey;
    pointOn(q[qs], start % 900, &Ps, &tsx, &tsy);
    pointOn(q[qe], end % 900, &Pe, &tex, &tey);
    int n;
    // n counts the quads visited: 450 to 1350 is quads 0 and 1, so 2; 3000 to 3900 wraps from 3 to
    // 0, also 2; 0 to 3600 starts and ends in quad 0 but spans more than 900, so 5.
    if (qs < qe)
        n = qe - qs + 1;
    else if (qe < qs)
        n = qe - qs + 5;
    else
        n = std::abs(static_cast<int64_t>(end) - start) <= 900 ? 1 : 5;
    const double L1 = len055(P[qs + 1], q[qs].S);
    const double L2 = len055(P[qe + 1], q[qe].E);
    auto closeThrough = [&](const GPoint& from) {
        if (!closed) return;
        const GPoint first = out->pts[0];
        addSeg(out, from, from, centre, centre);
        addSeg(out, centre, centre, first, first);
    };
    for (int i = 0; i < n; ++i) {
        const Quad& Q = q[(qs + i) % 4];
        if (i == 0 && n == 1) {
            // 100 to 550 covers 450 of 900, so both control arms are halved. The end's arm is
            // negative because its control lies back along the direction of travel.
            const double a = (static_cast<double>(end) - start) / 900.0;
            addSeg(out, Ps, along(Ps, L1 * a, tsx, tsy), along(Pe, -L2 * a, tex, tey), Pe);
            closeThrough(Pe);
        } else if (i == 0) {
            // A start 300 into the quad leaves 600, so a is 2/3 and both arms shrink to that
            // share, the far one by sliding C2 towards E.
            const double a = (900 - start % 900) / 900.0;
            addSeg(out, Ps, along(Ps, L1 * a, tsx, tsy), lerp(Q.E, a, Q.C2), Q.E);
        } else if (i == n - 1) {
            // An end on a quad boundary adds no piece, as the quad before already stopped at Q.S;
            // for 0 to 3600 the fifth visit draws nothing.
            if (end % 900 == 0) {
                if (out->npts > 0) closeThrough(Q.S);
            } else {
                const double a = (end % 900) / 900.0;
                addSeg(out, Q.S, lerp(Q.S, a, Q.C1), along(Pe, -L2 * a, tex, tey), Pe);
                closeThrough(Pe);
            }
        } else {
            addSeg(out, Q.S, Q.C1, Q.C2, Q.E);
        }
    }
}

// out needs room for one point more than the clamped side count; its controls are not written, so
// ctl may be null.
void rpolyToPath(GFX* gfx, const GPoint* P, int start, int sides, Path* out) {
    out->npts = out->nctl = 0;
    sides = grRpolySides(sides);
    if (degenerate(P) || sides < 1) return;
    Quad q[4];
    buildQuads(P, true, q);
    for (int k = 0; k < sides; ++k) {
        // Each angle is worked out from k, so truncation does not add up: 7 sides from 0 give 0,
        // 514, 1028, 1542 and so on.
        const int angle = grTrunc32(start + static_cast<double>(k) * 3600.0 / sides);
        pointOn(q[get_quad(gfx, angle)], angle % 900, &out->pts[k], nullptr, nullptr);
    }
    out->pts[sides] = out->pts[0];
    out->npts = sides + 1;
}

// Decides whether an arc is closed through its centre: a full turn has no gap to close, and an arc
// whose fillIndex and fillStyle are both 0 stays open.
int close_ell(GFX*, const thing* t) {
    if (!t || !t->data) return 0;
    const EllData* d = static_cast<const EllData*>(t->data);
    if (d->start == 0 && d->end == 3600) return 0;
    if (t->attr.fillIndex == 0 && t->attr.fillStyle == 0) return 0;
    return 1;
}

void bounderToPath(GFX* gfx, const thing* t, Path* p) {
    gfree(gfx, p->ctl);
    p->ctl = nullptr;
    p->nctl = 0;
    const GRect& b = t->box;
    const GPoint pts[5] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
    replacePath(gfx, p, pts, 5, nullptr, 0);
}

GE_EXPORT void convertPath(GFX* gfx, const Path* in, Path* out) {
    if (in->nctl <= 0 || !in->ctl) {
        copyInto(gfx, out, in->pts, in->npts, nullptr, 0);
        return;
    }
    // in and out must be different paths, as out is emptied before in is read.
    setEmpty(out);
    const int n = in->nctl;
    GPoint* pts = newPoints(gfx, n);
    GPoint* ctl = newPoints(gfx, n);
    if (!pts || !ctl) {
        gfree(gfx, pts);
        gfree(gfx, ctl);
        return;
    }
    // Counts from a document may disagree (nctl should be 2 * (npts - 1)): write only inside.
    std::memset(pts, 0, sizeof(GPoint) * n);
    // Inner points are doubled: 3 points with 4 controls become p0, p1, p1, p2. Slots left over
    // when the counts disagree stay zero, and the last point is written last so that the path
    // still ends on it.
    if (in->npts > 0 && in->pts) {
        pts[0] = in->pts[0];
        for (int i = 1; i <= in->npts - 2; ++i) {
            if (2 * i - 1 < n) pts[2 * i - 1] = in->pts[i];
            if (2 * i < n) pts[2 * i] = in->pts[i];
        }
        pts[n - 1] = in->pts[in->npts - 1];
    }
    std::memcpy(ctl, in->ctl, sizeof(GPoint) * n);
    *out = Path{n, n, pts, ctl};
}

int LineToPoly(GFX*, thing* t) {
    // A thing flagged BGOBJ is refused; for others only the type changes and the stored path stays
    // as it is.
    if (t->flags & BGOBJ) return 0;
    t->type = POLY;
    return 1;
}

int StrokToPoly(GFX* gfx, thing* t) {
    return LineToPoly(gfx, t);
}

int RectToPoly(GFX* gfx, thing* t) {
    if (t->flags & BGOBJ) return 0;
    const RectData* d = static_cast<const RectData*>(t->data);
    // A polygon cannot hold an attached text box: converting would lose the text and leave it
    // unreachable, so such a rectangle stays what it is.
    if (d && (d->textbox || d->owned)) return 0;
    GPoint P[5];
    if (d && (d->xRad || d->yRad) && boxPoints(t, P)) {
        GPoint pts[RECT_PATH_ROOM], ctl[RECT_PATH_ROOM];
        Path tmp{0, 0, pts, ctl};
        rectToPath(gfx, P, d->xRad, d->yRad, &tmp);
        // A box with a side of length 0 has no corners to round: it keeps its five points.
        if (tmp.npts == RECT_PATH_ROOM) {
            GPoint chain[9];
            // Every second point starts a segment; the ninth repeats the first to close the chain,
            // and 9 points go with the 16 controls.
            for (int i = 0; i < 8; ++i) chain[i] = pts[2 * i];
            chain[8] = pts[0];
            if (!replacePath(gfx, &t->paths[0], chain, 9, ctl, RECT_PATH_ROOM)) return 0;
        }
    }
    t->type = POLY;
    return 1;
}

int EllToPoly(GFX* gfx, thing* t) {
    if (t->flags & BGOBJ) return 0;
    const EllData* d = static_cast<const EllData*>(t->data);
    GPoint P[5];
    if (!d || !boxPoints(t, P)) return 0;
    if (d->textbox) return 0;  // as for a rectangle: the attached text would be lost
    if (d->sides >= 1) {
        // The side count comes from the document: the temporary holds sides + 1 points.
        const int n = grRpolySides(d->sides) + 1;
        GPoint* pts = newPoints(gfx, n);
        if (!pts) return 0;
        Path tmp{0, 0, pts, nullptr};
        rpolyToPath(gfx, P, d->start, d->sides, &tmp);
        // No points means a box with a side of length 0: the thing keeps its stored points and
        // still becomes a polygon. The buffer is freed before the result is tested, so both exits
        // release it.
        const bool ok = tmp.npts == 0 || replacePath(gfx, &t->paths[0], pts, tmp.npts, nullptr, 0);
        gfree(gfx, pts);
        if (!ok) return 0;
    } else {
        GPoint pts[ELL_PATH_ROOM], ctl[ELL_PATH_ROOM];
        Path tmp{0, 0, pts, ctl};
        ellToPath(gfx, P, d->start, d->end, close_ell(gfx, t), &tmp);
        if (tmp.npts > 0) {
            GPoint chain[ELL_PATH_ROOM / 2 + 1];
            const int n = tmp.npts / 2 + 1;
            for (int i = 0; i < n - 1; ++i) chain[i] = pts[2 * i];
            chain[n - 1] = pts[tmp.npts - 1];
            if (!replacePath(gfx, &t->paths[0], chain, n, ctl, tmp.nctl)) return 0;
        }
    }
    t->type = POLY;
    return 1;
}

// A result of 1 means the thing is now a POLY, also when it was one already.
int thingToPoly(GFX* gfx, thing* t) {
    if (!t) return 0;
    switch (t->type) {
        case POLY:
            return 1;
        case STROKE:
            return StrokToPoly(gfx, t);
        case LINE:
            return LineToPoly(gfx, t);
        case RECT:
            return RectToPoly(gfx, t);
        case ELL:
            return EllToPoly(gfx, t);
        default:
            return 0;
    }
}

void getPolyPath(GFX* gfx, const thing* t, Path* out) {
    if (t->npaths < 1 || !t->paths) {
        setEmpty(out);
        return;
    }
    const Path& p = t->paths[0];
    copyInto(gfx, out, p.pts, p.npts, p.ctl, p.nctl);
    // The clip works on the copy in out, so the thing's own path stays whole.
    if (t->clip) modifyPathToClip(gfx, out, 1, t->clip);
}

void getLinePath(GFX* gfx, const thing* t, Path* out) {
    getPolyPath(gfx, t, out);
}
void getStrokPath(GFX* gfx, const thing* t, Path* out) {
    getPolyPath(gfx, t, out);
}

void getRectPath(GFX* gfx, const thing* t, Path* out) {
    const RectData* d = static_cast<const RectData*>(t->data);
    GPoint P[5];
    // With fewer than five stored points there is no box to round, so the stored path is given
    // instead.
    if (!boxPoints(t, P)) {
        getPolyPath(gfx, t, out);
        return;
    }
    if (d && (d->xRad || d->yRad)) {
        GPoint pts[RECT_PATH_ROOM], ctl[RECT_PATH_ROOM];
        Path tmp{0, 0, pts, ctl};
        rectToPath(gfx, P, d->xRad, d->yRad, &tmp);
        if (tmp.npts == RECT_PATH_ROOM) {
            segmentToChain(gfx, tmp, out);
            return;
        }
    }
    copyInto(gfx, out, P, 5, nullptr, 0);
}

GE_EXPORT void getEllPath(GFX* gfx, const thing* t, Path* out) {
    setEmpty(out);
    const EllData* d = t ? static_cast<const EllData*>(t->data) : nullptr;
    GPoint P[5];
    if (!d || !boxPoints(t, P)) return;
    if (d->sides >= 1) {
        GPoint* pts = newPoints(gfx, grRpolySides(d->sides) + 1);
        if (!pts) return;
        Path tmp{0, 0, pts, nullptr};
        rpolyToPath(gfx, P, d->start, d->sides, &tmp);
        // With points present the buffer passes to out, which then owns it, so it is freed only on
        // this exit.
        if (tmp.npts == 0) {
            gfree(gfx, pts);
            return;
        }
        *out = Path{tmp.npts, 0, pts, nullptr};
        return;
    }
    GPoint pts[ELL_PATH_ROOM], ctl[ELL_PATH_ROOM];
    Path tmp{0, 0, pts, ctl};
    ellToPath(gfx, P, d->start, d->end, close_ell(gfx, t), &tmp);
    segmentToChain(gfx, tmp, out);
}

void getImagePath(GFX* gfx, const thing* t, Path* out) {
    if (t->npaths > 0) {
        getPolyPath(gfx, t, out);
        return;
    }
    setEmpty(out);
    const ImageData* d = static_cast<const ImageData*>(t->data);
    if (!d || !d->xform.pts1 || d->xform.npts1 < 1) return;
    GPoint pts[5];
    // Capped at five to fit pts; four points leave one slot for the closing point.
    int n = std::min(d->xform.npts1, 5);
    std::memcpy(pts, d->xform.pts1, sizeof(GPoint) * n);
    if (n == 4) pts[n++] = pts[0];  // four placed corners: close the outline
    copyInto(gfx, out, pts, n, nullptr, 0);
}

void getTextboxPath(GFX* gfx, const thing* t, Path* out) {
    if (t->npaths > 0) {
        getPolyPath(gfx, t, out);
        return;
    }
    // Two opposite corners of the box, not an outline.
    const GPoint pts[2] = {{t->box.x0, t->box.y0}, {t->box.x1, t->box.y1}};
    copyInto(gfx, out, pts, 2, nullptr, 0);
}

int extractPath(GFX* gfx, const thing* t, Path* out) {
    // A return of 0 leaves out untouched. A return of 1 says the type is handled, yet out may be
    // empty, for example for an ellipse in a box of no height. The caller frees what out holds.
    if (!t) return 0;
    switch (t->type) {
        case TEXTBOX:
            getTextboxPath(gfx, t, out);
            return 1;
        case IMAGE:
            getImagePath(gfx, t, out);
            return 1;
        case POLY:
            getPolyPath(gfx, t, out);
            return 1;
        case STROKE:
            getStrokPath(gfx, t, out);
            return 1;
        case LINE:
            getLinePath(gfx, t, out);
            return 1;
        case RECT:
            getRectPath(gfx, t, out);
            return 1;
        case ELL:
            getEllPath(gfx, t, out);
            return 1;
        default:
            return 0;
    }
}

namespace {

void clipChain(GFX* gfx, GPoint* p, int n, const ClipMask* clip) {
    // prev keeps the unclipped point, since p[k] is overwritten by the clipped end before the next
    // edge is tested. The number of points does not change.
    GPoint prev = p[0];
    for (int k = 1; k < n; ++k) {
        const GPoint next = p[k];
        int x1 = prev.x, y1 = prev.y, x2 = next.x, y2 = next.y;
        intersect_edge_to_clip(gfx, clip, &x1, &y1, &x2, &y2);
        p[k] = GPoint{x2, y2};
        if (k == 1) p[0] = GPoint{x1, y1};
        prev = next;
    }
}

}  // namespace

void modifyPathToClip(GFX* gfx, Path* paths, int count, const ClipMask* clip) {
    if (!paths || !clipMaskUsable(clip)) return;
    for (int i = 0; i < count; ++i) {
        Path& p = paths[i];
        // Paths of one or two points are left alone. Controls are clipped as a chain of their own,
        // apart from the points.
        if (p.npts < 3 || !p.pts) continue;
        clipChain(gfx, p.pts, p.npts, clip);
        if (p.nctl >= 3 && p.ctl) clipChain(gfx, p.ctl, p.nctl, clip);
    }
}
