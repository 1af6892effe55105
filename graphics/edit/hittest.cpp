// Hit testing of every kind of thing: tolerances, points, segments, paths, the even-odd inside
// test, the per-kind table with the rebuilt rounded outlines and the direction of a path at a
// running length. The clip test of drawing (tClipped) is core/extents.cpp.
#include "edit/hittest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/children.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/shapes.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "edit/pointer.h"
#include "kv/geometry.h"
#include "render/render.h"

namespace {

// A zoom that is not positive (a context not yet set up) counts as 100 %.
inline int64_t zoomOf(int zoom) {
    // The result is used as a divisor, so it must not be zero.
    return zoom > 0 ? zoom : GE_ZOOM_ONE;
}

// A device-unit tolerance in document units: x 1000 / zoom, truncated toward zero.
inline int64_t toDoc(int64_t v, int zoom) {
    // A tolerance of 90 gives 45 at zoom 2000 and 225 at zoom 400, so the reach on the screen
    // stays about the same.
    return v * GE_ZOOM_ONE / zoomOf(zoom);
}

// The pick tolerance in document units before truncation.
inline double pickDoc(GFX* gfx, int zoom) {
    return gfx->pickTolerance * double{GE_ZOOM_ONE} / static_cast<double>(zoomOf(zoom));
}

// The half width is already in document units and is not scaled; only the pick tolerance follows
// the zoom. A half width of 10 with a tolerance of 90 at zoom 2000 gives 55.
inline int64_t truncTol(double halfWidth, GFX* gfx, int zoom) {
    return static_cast<int64_t>(std::trunc(halfWidth + pickDoc(gfx, zoom)));
}

// With this option set, the inside tests that ask here answer 0, and such a thing can be hit only
// near its outline.
inline bool outlineOnly(GFX* gfx) {
    return (gfx->optionFlags & OF_HIT_INSIDE) != 0;
}

// Both fields must be zero; a fill style alone makes the thing count as filled.
inline bool unfilled(const thing* t) {
    return t->attr.fillIndex == 0 && t->attr.fillStyle == 0;
}

// The points of a path that a document may carry: a count below zero or without an array
// counts as no points.
inline int pointsOf(const Path& p) {
    return p.pts && p.npts > 0 ? p.npts : 0;
}

// A single control makes the whole path a curve, and curveSegment fills in for the segments that
// have none.
inline bool hasCurve(const Path& p) {
    return p.ctl && p.nctl > 0;
}

// The four control points of segment k (from point k - 1 to point k); controls missing from
// the control array are the segment's own end points.
void curveSegment(const Path& p, int k, GPoint c[4]) {
    c[0] = p.pts[k - 1];
    c[3] = p.pts[k];
    // Segment 3 uses ctl[4] and ctl[5]. Both must exist or neither is used, and then the segment
    // is a straight line.
    const int64_t i = 2 * static_cast<int64_t>(k - 1);
    const bool have = p.ctl && i + 1 < p.nctl;
    c[1] = have ? p.ctl[i] : c[0];
    c[2] = have ? p.ctl[i + 1] : c[3];
}

// A shape outline rebuilt as one curve path from a conversion that lists every segment with
// both end points: the start of each segment, then one closing point, controls as they are.
struct Outline {
    GPoint pts[RECT_PATH_ROOM + 1];
    GPoint ctl[RECT_PATH_ROOM];
    // The path points into the arrays of this same object. A copy of the path is valid only while
    // the object lives, and a copied Outline would still point into the first one.
    Path path{0, 0, pts, ctl};
};

void rebuild(const Path& seg, bool closeOnFirst, Outline* out) {
    out->path.npts = out->path.nctl = 0;
    if (seg.npts < 2) return;
    int n = 0;
    // Points come in pairs of start and end. Eight points describe four segments, so points 0, 2,
    // 4 and 6 are kept, and the closing point makes five.
    for (int i = 0; i < seg.npts - 1; i += 2) out->pts[n++] = seg.pts[i];
    // A rounded rectangle returns to its first point. An ellipse ends on its own last point, so an
    // open arc stays open.
    out->pts[n++] = closeOnFirst ? seg.pts[0] : seg.pts[seg.npts - 1];
    out->path.npts = n;
    out->path.nctl = std::min(seg.nctl, static_cast<int>(RECT_PATH_ROOM));
    std::copy(seg.ctl, seg.ctl + out->path.nctl, out->ctl);
}

// The rounded rectangle's outline; false when the thing has square corners or too few points.
bool roundedOutline(GFX* gfx, const thing* t, Outline* out) {
    const RectData* d = static_cast<const RectData*>(t->data);
    // One radius is enough to count as rounded. On false the callers use the thing's own path with
    // its square corners.
    if (!d || (!d->xRad && !d->yRad) || !t->paths || t->npaths < 1 || pointsOf(t->paths[0]) < 5) return false;
    GPoint pts[RECT_PATH_ROOM], ctl[RECT_PATH_ROOM];
    Path seg{0, 0, pts, ctl};
    rectToPath(gfx, t->paths[0].pts, d->xRad, d->yRad, &seg);
    rebuild(seg, true, out);
    return out->path.npts > 0;
}

bool hasRadius(const thing* t) {
    const RectData* d = static_cast<const RectData*>(t->data);
    return d && (d->xRad || d->yRad);
}

// The ellipse, arc or regular polygon outline of an ellipse thing, as one path whose arrays
// live in buf (regular polygon) or out (ellipse); an empty path when there is none.
Path ellOutline(GFX* gfx, const thing* t, Outline* out, std::vector<GPoint>* buf) {
    const EllData* d = static_cast<const EllData*>(t->data);
    if (!d || !t->paths || t->npaths < 1 || pointsOf(t->paths[0]) < 5) return Path{0, 0, nullptr, nullptr};
    const GPoint* P = t->paths[0].pts;
    // A side count of 1 or more makes a regular polygon, which has straight edges and so no
    // control array.
    if (d->sides >= 1) {
        buf->resize(static_cast<size_t>(grRpolySides(d->sides)) + 2);
        Path p{0, 0, buf->data(), nullptr};
        rpolyToPath(gfx, P, d->start, d->sides, &p);
        // The path refers to the storage of buf, so the caller must not resize or drop buf while
        // it uses the path.
        return p;
    }
    GPoint pts[ELL_PATH_ROOM], ctl[ELL_PATH_ROOM];
    Path seg{0, 0, pts, ctl};
    ellToPath(gfx, P, d->start, d->end, close_ell(gfx, t), &seg);
    rebuild(seg, false, out);
    return out->path;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Points, segments and paths.

PageZone nearPointZone(GFX* gfx, int px, int py) {
    // Both tolerances are added before scaling. With 70 and 90 at zoom 1000 the reach is 160, so a
    // point at 500 takes the mouse from 340 to 660. The 64-bit bounds cannot wrap for points near
    // the ends of the int range.
    const int64_t tx = toDoc(int64_t{gfx->dotTolX} + gfx->pickTolerance, gfx->zoomX);
    const int64_t ty = toDoc(int64_t{gfx->dotTolY} + gfx->pickTolerance, gfx->zoomY);
    return PageZone{int64_t{px} - tx, int64_t{py} - ty, int64_t{px} + tx, int64_t{py} + ty};
}

// The edges of the zone count as hits, unlike those in nearSeg. On a hit out gets the point
// itself, not the mouse position; on a miss it is left alone.
int nearPoint(GFX* gfx, int x, int y, int px, int py, GPoint* out) {
    const PageZone z = nearPointZone(gfx, px, py);
    if (!(z.x0 <= x && x <= z.x1 && z.y0 <= y && y <= z.y1)) return 0;
    if (out) *out = GPoint{px, py};
    return 1;
}

// A quick box test comes first, and for a horizontal or vertical segment it is the whole test. The
// limits are strict, so with a tolerance of 0 such a segment cannot be hit. A slanted segment is
// then measured along one axis, not at right angles to it. out is written only on a hit.
int nearSeg(GFX* gfx, int x, int y, int x0, int y0, int x1, int y1, int halfWidth, GPoint* out) {
    const int64_t tx = truncTol(halfWidth, gfx, gfx->zoomX), ty = truncTol(halfWidth, gfx, gfx->zoomY);
    const int64_t minX = std::min(x0, x1), maxX = std::max(x0, x1);
    const int64_t minY = std::min(y0, y1), maxY = std::max(y0, y1);
    if (!(minX - tx < x && x < maxX + tx && minY - ty < y && y < maxY + ty)) return 0;
    int64_t nx, ny;
    if (y0 == y1) {
        nx = x;
        ny = y0;
    } else if (x0 == x1) {
        nx = x0;
        ny = y;
    } else {
        // In 64 bits: the products reach 128000 squared on a full-page segment.
        const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
        // A steep segment is measured across and a flat one up and down. The divisor is then the
        // longer side, which cannot be zero because straight cases were handled above.
        if (std::llabs(dx) < std::llabs(dy)) {
            const int64_t e = (int64_t{x} - x0) - ((int64_t{y} - y0) * dx) / dy;
            if (std::llabs(e) >= tx) return 0;
            nx = x - e;
            ny = y;
        } else {
            // For a segment from 0,0 to 100,50 and the mouse at 40,26, the line is at 20 there and
            // e is 6. That is a hit when the tolerance is above 6, and the nearest point is 40,20.
            const int64_t e = (int64_t{y} - y0) - ((int64_t{x} - x0) * dy) / dx;
            if (std::llabs(e) >= ty) return 0;
            nx = x;
            ny = y - e;
        }
    }
    // The mouse may lie past an end by less than the tolerance. Clamping keeps the point on the
    // segment's box: on a horizontal segment from 0 to 100, a mouse at 105 gives 100.
    if (out)
        *out = GPoint{static_cast<int32_t>(std::clamp(nx, minX, maxX)),
                      static_cast<int32_t>(std::clamp(ny, minY, maxY))};
    return 1;
}

// Stops at the first segment within reach, which need not be the nearest one. vertex gets the
// index of the segment's end point, so 1 for the first segment, while pathIndex counts from 0. On
// a miss none of the results is written. A path of one point has no segment and is never hit.
int nearPath(GFX* gfx, int x, int y, int npaths, const Path* paths, int* vertex, int* pathIndex, GPoint* out,
             int halfWidth) {
    if (!paths) return 0;
    for (int pi = 0; pi < npaths; ++pi) {
        const Path& p = paths[pi];
        const int n = pointsOf(p);
        int hit = 0;
        if (!hasCurve(p)) {
            for (int k = 1; k < n && !hit; ++k)
                if (nearSeg(gfx, x, y, p.pts[k - 1].x, p.pts[k - 1].y, p.pts[k].x, p.pts[k].y, halfWidth,
                            out))
                    hit = k;
        } else {
            for (int k = 1; k < n && !hit; ++k) {
                GPoint c[4];
                curveSegment(p, k, c);
                GRect hull{c[0].x, c[0].y, c[0].x, c[0].y};
                for (const GPoint& q : c) {
                    hull.x0 = std::min(hull.x0, q.x);
                    hull.y0 = std::min(hull.y0, q.y);
                    hull.x1 = std::max(hull.x1, q.x);
                    hull.y1 = std::max(hull.y1, q.y);
                }
                // A curve stays within the hull of its four control points, so a mouse outside the
                // widened box cannot hit it, and the sampling below is skipped.
                if (!insideHull(gfx, x, y, halfWidth, &hull)) continue;
                GPoint prev = c[0];
                // The curve is tested as 25 chords between sampled points, with t going from 0.04
                // to 1.
                for (int j = 1; j <= 25 && !hit; ++j) {
                    const double t = j / 25.0;
                    double sx = 0, sy = 0;
                    for (int b = 0; b < 4; ++b) {
                        const double w = blendingFunc(0, b, 3, t);
                        sx += w * c[b].x;
                        sy += w * c[b].y;
                    }
                    const GPoint s{grTrunc32(sx), grTrunc32(sy)};
                    if (nearSeg(gfx, x, y, prev.x, prev.y, s.x, s.y, halfWidth, out)) hit = k;
                    // The next chord starts at the truncated point where this one ended, so there
                    // are no gaps between chords.
                    prev = s;
                }
            }
        }
        if (hit) {
            if (vertex) *vertex = hit;
            if (pathIndex) *pathIndex = pi;
            return 1;
        }
    }
    return 0;
}

// Writes only the entries of paths that have points and got memory, so the caller must clear both
// arrays first. The caller owns the polygons and releases each with gfree.
void convertPathToPoly(GFX* gfx, int npaths, const Path* paths, int* counts, GPoint** polys) {
    if (!paths || !counts || !polys) return;
    for (int i = 0; i < npaths; ++i) {
        const Path& p = paths[i];
        const int n = pointsOf(p);
        if (n < 1) continue;
        if (!hasCurve(p)) {
            // The room for one more point lets insidePath close the polygon in place.
            GPoint* out = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * (static_cast<size_t>(n) + 1)));
            if (!out) continue;
            std::copy(p.pts, p.pts + n, out);
            counts[i] = n;
            polys[i] = out;
            continue;
        }
        // Each segment gives 26 points, both ends included, so three points make 52. The joint
        // between two segments appears twice, which leaves a chord of no length there.
        const int64_t m = (int64_t{n} - 1) * 26;
        GPoint* out = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * (static_cast<size_t>(m) + 1)));
        if (!out) continue;
        for (int k = 1; k < n; ++k) {
            GPoint c[4];
            curveSegment(p, k, c);
            KvPoint kc[4], kout[26];
            for (int b = 0; b < 4; ++b) kc[b] = KvPoint{c[b].x, c[b].y};
            KvBezierCurve(25, 4, kc, kout);
            for (int j = 0; j < 26; ++j) out[(k - 1) * 26 + j] = GPoint{kout[j].x, kout[j].y};
        }
        // A curve path with a single point has no segment to convert, so the point itself is the
        // polygon.
        if (m == 0) out[0] = p.pts[0];
        counts[i] = static_cast<int>(m ? m : 1);
        polys[i] = out;
    }
}

// Draws a horizontal line through y, collects where the edges of all paths cross it, and asks
// whether x lies between the two crossings of a pair. Since the paths share one list, an inner
// path cuts a hole: crossings at 0, 40, 60 and 100 put 20 inside and 50 outside.
int insidePath(GFX* gfx, int x, int y, int npaths, const Path* paths) {
    if (!paths || npaths < 1) return 0;
    std::vector<int> counts(static_cast<size_t>(npaths), 0);
    std::vector<GPoint*> polys(static_cast<size_t>(npaths), nullptr);
    convertPathToPoly(gfx, npaths, paths, counts.data(), polys.data());
    std::vector<int64_t> xs;
    for (int i = 0; i < npaths; ++i) {
        GPoint* q = polys[i];
        int n = counts[i];
        if (!q || n < 1) continue;
        // Closed: the first point again when the last differs (the array has room for it).
        if (q[n - 1].x != q[0].x || q[n - 1].y != q[0].y) q[n++] = q[0];
        for (int k = 1; k < n; ++k) {
            const GPoint& p0 = q[k - 1];
            const GPoint& p1 = q[k];
            const int lo = std::min(p0.y, p1.y), hi = std::max(p0.y, p1.y);
            // The lower bound is left out and the upper one counts. With edges from 0 to 10 and 10
            // to 20, a line at 10 crosses only the first, so their common point counts once. A
            // horizontal edge never passes this test.
            if (!(lo < y && y <= hi)) continue;
            if (p0.x == p1.x) {
                xs.push_back(p0.x);
                continue;
            }
            const GPoint& a = p0.y >= p1.y ? p0 : p1;  // the end at or below the line
            const GPoint& b = p0.y >= p1.y ? p1 : p0;
            // Neither difference can be zero here, as level and upright edges were dealt with
            // above. With a at 100,50, b at 0,0 and y at 25, the slope is 0.5 and the crossing
            // lies at 50.
            const double slope = (static_cast<double>(a.y) - b.y) / (static_cast<double>(a.x) - b.x);
            xs.push_back(static_cast<int64_t>(std::trunc(a.x + (static_cast<double>(y) - a.y) / slope)));
        }
    }
    for (int i = 0; i < npaths; ++i) gfree(gfx, polys[i]);
    std::sort(xs.begin(), xs.end());
    // Pairs are taken two at a time, and a last crossing without a partner is ignored. The
    // comparison is strict, so a point right on an edge is not inside; the near tests answer for
    // edges.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i] < x && x < xs[i + 1]) return 1;
    return 0;
}

PageZone insideInkZone(GFX* gfx, const thing* t, int extraX, int extraY) {
    const GRect e = grOrdered(t->extent);
    // The extra margins are added after scaling, so they are in document units and do not change
    // with the zoom.
    const int64_t tx = toDoc(gfx->pickTolerance, gfx->zoomX) + extraX;
    const int64_t ty = toDoc(gfx->pickTolerance, gfx->zoomY) + extraY;
    return PageZone{e.x0 - tx, e.y0 - ty, e.x1 + tx, e.y1 + ty};
}

int insideInk(GFX* gfx, int x, int y, const thing* t, int extraX, int extraY) {
    if (!t) return 0;
    const PageZone z = insideInkZone(gfx, t, extraX, extraY);
    return z.x0 <= x && x <= z.x1 && z.y0 <= y && y <= z.y1;
}

// Takes the box as it is, so its corners must be in order, as nearPath builds them. The edges
// count as inside.
int insideHull(GFX* gfx, int x, int y, int halfWidth, const GRect* box) {
    if (!box) return 0;
    const int64_t tx = truncTol(halfWidth, gfx, gfx->zoomX), ty = truncTol(halfWidth, gfx, gfx->zoomY);
    return box->x0 - tx <= x && x <= box->x1 + tx && box->y0 - ty <= y && y <= box->y1 + ty;
}

int nearInk(GFX* gfx, int x, int y, const thing* t, GPoint* out) {
    if (!t) return 0;
    // The extent needs no ordering here, because nearSeg sorts the end points itself.
    const GRect& e = t->extent;
    return nearSeg(gfx, x, y, e.x0, e.y0, e.x1, e.y0, 0, out) ||
           nearSeg(gfx, x, y, e.x0, e.y1, e.x1, e.y1, 0, out) ||
           nearSeg(gfx, x, y, e.x0, e.y0, e.x0, e.y1, 0, out) ||
           nearSeg(gfx, x, y, e.x1, e.y0, e.x1, e.y1, 0, out);
}

// The thing's own line weight comes first, then that of its style, whose index counts from 0. With
// neither, the line has no width and only the pick tolerance is left. The division drops a half,
// so a weight of 5 gives 2.
int lineHalfWidth(GFX* gfx, const thing* t) {
    if (!t) return 0;
    if (t->attr.mask0 & A0_LINE_WEIGHT) return t->attr.lineWeight / 2;
    if (t->attr.mask1 & A1_STYLE_INDEX) {
        const int s = t->attr.styleIndex;
        if (gfx->styles && s >= 0 && s < gfx->nstyles) return gfx->styles[s].lineWeight / 2;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The per-kind tests.

int insideTextbox(GFX* gfx, int x, int y, thing* t) {
    // The text's box counts as filled even with no fill of its own, and outline-only picking
    // does not apply to it.
    // The whole option word comes back, whatever the test set on the way.
    const FlagBitsGuard options(gfx->optionFlags, ~0u);
    // The thing is changed only for the length of the test; the guard puts its fill index back on
    // return.
    const FieldGuard fill(t->attr.fillIndex);
    gfx->optionFlags &= ~OF_HIT_INSIDE;
    // insidePoly refuses an unfilled thing, so a text box without a fill would otherwise be
    // missed.
    t->attr.fillIndex = 1;
    return t->npaths < 1 || !t->paths ? insideInk(gfx, x, y, t, 0, 0) : insidePoly(gfx, x, y, t);
}

// The fill attributes are not asked, so an image can be hit inside even when they are zero.
int insideImage(GFX* gfx, int x, int y, thing* t) {
    return outlineOnly(gfx) ? 0 : insideInk(gfx, x, y, t, 0, 0);
}

int insidePoly(GFX* gfx, int x, int y, thing* t) {
    if (outlineOnly(gfx) || unfilled(t)) return 0;
    return insidePath(gfx, x, y, t->npaths, t->paths);
}

int insideRect(GFX* gfx, int x, int y, thing* t) {
    if (outlineOnly(gfx) || unfilled(t)) return 0;
    Outline o;
    // The thing's own path has square corners and would count the cut-off corners as inside.
    if (roundedOutline(gfx, t, &o)) return insidePath(gfx, x, y, 1, &o.path);
    return insidePath(gfx, x, y, t->npaths, t->paths);
}

int insideEll(GFX* gfx, int x, int y, thing* t) {
    if (outlineOnly(gfx) || unfilled(t)) return 0;
    // These two hold the arrays the path refers to, so they must live until insidePath has
    // returned.
    Outline o;
    std::vector<GPoint> buf;
    const Path p = ellOutline(gfx, t, &o, &buf);
    // Without a usable outline the widened extent stands in, and nearEll falls back to the
    // extent's edges in the same case.
    if (p.npts < 1) return insideInk(gfx, x, y, t, 0, 0);
    return insidePath(gfx, x, y, 1, &p);
}

// An inset answers over its whole extent, whatever its fill and even when only outlines are to be
// hit.
int insideInset(GFX* gfx, int x, int y, thing* t) {
    return insideInk(gfx, x, y, t, 0, 0);
}

int insideTemplate(GFX* gfx, int x, int y, thing* t) {
    return insideInk(gfx, x, y, t, 0, 0);
}

// A region answers 0 here and in nearRegion, so neither test can hit it.
int insideRegion(GFX*, int, int, thing*) {
    return 0;
}

int nearTextbox(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    return t->npaths < 1 || !t->paths ? nearInk(gfx, x, y, t, out) : nearPoly(gfx, x, y, t, out);
}

int nearImage(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    return nearInk(gfx, x, y, t, out);
}

int nearPoly(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    return nearPath(gfx, x, y, t->npaths, t->paths, nullptr, nullptr, out, lineHalfWidth(gfx, t));
}

int nearLine(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    // A line is its first two points; further points and paths are not looked at.
    if (!t->paths || t->npaths < 1 || pointsOf(t->paths[0]) < 2) return 0;
    const GPoint* p = t->paths[0].pts;
    return nearSeg(gfx, x, y, p[0].x, p[0].y, p[1].x, p[1].y, lineHalfWidth(gfx, t), out);
}

int nearRect(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    const int w = lineHalfWidth(gfx, t);
    Outline o;
    if (hasRadius(t) && roundedOutline(gfx, t, &o))
        return nearPath(gfx, x, y, 1, &o.path, nullptr, nullptr, out, w);
    // Only the first path is tested for its edges, while insideRect uses them all.
    return nearPath(gfx, x, y, t->npaths < 1 ? 0 : 1, t->paths, nullptr, nullptr, out, w);
}

int nearEll(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    Outline o;
    std::vector<GPoint> buf;
    const Path p = ellOutline(gfx, t, &o, &buf);
    if (p.npts < 1) return nearInk(gfx, x, y, t, out);
    return nearPath(gfx, x, y, 1, &p, nullptr, nullptr, out, lineHalfWidth(gfx, t));
}

int nearInset(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    return nearInk(gfx, x, y, t, out);
}

int nearTemplate(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    return nearInk(gfx, x, y, t, out);
}

int nearRegion(GFX*, int, int, thing*, GPoint*) {
    return 0;
}

namespace {

// Fills the table entries of kinds that can be hit only near their lines or extent.
int insideNothing(GFX*, int, int, thing*) {
    return 0;
}

// A group is searched by the pointer at the event record's current point.
int insideGroup(GFX* gfx, int, int, thing* t) {
    int h = 0, v = 0, p = 0;
    GPoint pt{gfx->event.curX, gfx->event.curY};
    return pointSub(gfx, t, &h, &v, &p, &pt, 1) ? 1 : 0;
}

int nearGroup(GFX* gfx, int, int, thing* t, GPoint* out) {
    int h = 0, v = 0, p = 0;
    GPoint pt{gfx->event.curX, gfx->event.curY};
    if (!pointSub(gfx, t, &h, &v, &p, &pt, 1)) return 0;
    // pointSub receives pt by address, so out gets the point as the search leaves it.
    if (out) *out = pt;
    return 1;
}

// nearInk takes a const thing, so its type does not fit the table; this wrapper has the type that
// does.
int nearInkOf(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    return nearInk(gfx, x, y, t, out);
}

}  // namespace

// The thing's type is the index, so the rows must stay in the order of the type numbers. The table
// does no range check; insideThing and nearThing make it before they index.
const HitKind hitKinds[HIT_KINDS] = {
    {insideNothing, nearInkOf},      // 0
    {insideTextbox, nearTextbox},    // 1 text box
    {insideImage, nearImage},        // 2 image
    {insideNothing, nearInkOf},      // 3 text
    {insidePoly, nearPoly},          // 4 polyline or curve
    {insidePoly, nearPoly},          // 5 stroke
    {insideGroup, nearGroup},        // 6 group
    {insideNothing, nearLine},       // 7 line
    {insideRect, nearRect},          // 8 rectangle
    {insideEll, nearEll},            // 9 ellipse or regular polygon
    {insideEll, nearEll},            // 10 the second ellipse kind
    {insideInset, nearInset},        // 11 inset
    {insideTemplate, nearTemplate},  // 12 placeholder without content
    {insideRegion, nearRegion},      // 13 region
};

int insideThing(GFX* gfx, int x, int y, thing* t, GPoint* pt) {
    t = geContentOf(t);
    if (!t) return 0;
    // With pt given, a group is searched at that point. Without it the table entry uses the event
    // record's current point, and x and y are ignored.
    if (t->type == GROUP && pt) {
        int h = 0, v = 0, p = 0;
        return pointSub(gfx, t, &h, &v, &p, pt, 1) ? 1 : 0;
    }
    if (t->type < 0 || t->type >= HIT_KINDS) return 0;
    return hitKinds[t->type].inside(gfx, x, y, t) ? 1 : 0;
}

int nearThing(GFX* gfx, int x, int y, thing* t, GPoint* out) {
    t = geContentOf(t);
    if (!t) return 0;
    // A type outside the table can still be hit along its extent here, whereas insideThing answers
    // 0 for it.
    if (t->type < 0 || t->type >= HIT_KINDS) return nearInk(gfx, x, y, t, out);
    return hitKinds[t->type].near(gfx, x, y, t, out) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Direction.

void findAngleAtOffset(GFX* gfx, int len, const Path* path, double* cosine, double* sine) {
    // This direction, straight along x, is the result for a missing or empty path and for a length
    // beyond the end of the path.
    double c = 1.0, s = 0.0;
    int count = 0;
    GPoint* poly = nullptr;
    if (path) convertPathToPoly(gfx, 1, path, &count, &poly);
    // The running length starts at 1, so a chord of 100 covers lengths up to 100 and length 101
    // falls to the next. On a path that goes 100 along x and then 100 along y, 100 gives 1,0 and
    // 101 gives 0,1.
    int64_t run = 1;
    for (int k = 1; poly && k < count; ++k) {
        const double dx = static_cast<double>(poly[k].x) - poly[k - 1].x;
        const double dy = static_cast<double>(poly[k].y) - poly[k - 1].y;
        const int64_t l = static_cast<int64_t>(std::hypot(dx, dy));
        // A chord of no length has no direction; the text keeps to the next one.
        if (l == 0) continue;
        if (run + l > len) {
            c = dx / static_cast<double>(l);
            s = dy / static_cast<double>(l);
            break;
        }
        run += l;
    }
    gfree(gfx, poly);
    if (cosine) *cosine = c;
    if (sine) *sine = s;
}
