// Path segmentation, extrusion along an offset and the three-dimensional effect.
#include "core/extrude.h"

#include <math.h>
#include <string.h>

#include "core/copy.h"
#include "core/extents.h"
#include "core/marks.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/redrawlist.h"
#include "core/shapes.h"
#include "core/things.h"
#include "core/undolist.h"
#include "gfx.h"

namespace {

// Cubic Bernstein basis binomial(3, k) t^k (1-t)^(3-k).
double bernstein3(int k, double t) {
    static const double binom[4] = {1, 3, 3, 1};
    return binom[k] * pow(t, k) * pow(1.0 - t, 3 - k);
}

// 26 samples of a cubic Bezier: t = j / 25 for j = 0..24, truncated, then the end point.
void sampleBezier(const GPoint bez[4], GPoint out[26]) {
    for (int j = 0; j < 25; j++) {
        double t = j / 25.0;
        double x = 0, y = 0;
        for (int k = 0; k < 4; k++) {
            double b = bernstein3(k, t);
            x += b * bez[k].x;
            y += b * bez[k].y;
        }
        out[j].x = grTrunc32(x);
        out[j].y = grTrunc32(y);
    }
    out[25] = bez[3];
}

GPoint sub(GPoint a, GPoint b) {
    return GPoint{grClamp32((int64_t)a.x - b.x), grClamp32((int64_t)a.y - b.y)};
}
GPoint add(GPoint a, GPoint b) {
    return GPoint{grClamp32((int64_t)a.x + b.x), grClamp32((int64_t)a.y + b.y)};
}

bool oppositeSigns(double a, double b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

// New first control of the piece before a cut at step v: the old control pulled toward A.
GPoint controlBeforeCut(GPoint a, GPoint c1, int v) {
    double dx = (double)c1.x - a.x, dy = (double)c1.y - a.y;
    double ny = floor(v * dy / 26.0);
    double nx = (-1.0 < dy && dy < 1.0) ? floor(v * dx / 26.0) : ny * dx / dy;
    return GPoint{grTrunc32(a.x + nx), grTrunc32(a.y + ny)};
}

// New second control of the piece after a cut at step v: the old control pulled toward E.
GPoint controlAfterCut(GPoint e, GPoint c2, int v) {
    double dx = (double)c2.x - e.x, dy = (double)c2.y - e.y;
    double ny = floor((26 - v) * dy / 26.0);
    double nx = (-1.0 < dy && dy < 1.0) ? floor((26 - v) * dx / 26.0) : ny * dx / dy;
    return GPoint{grTrunc32(e.x + nx), grTrunc32(e.y + ny)};
}

struct SegList {
    GFX* gfx;
    PathSegment* arr = nullptr;
    int count = 0;
    void push(const PathSegment& s) {
        arr = static_cast<PathSegment*>(regloc(gfx, arr, sizeof(PathSegment) * (count + 1)));
        arr[count++] = s;
    }
};

PathSegment straightPiece(GPoint a, GPoint e) {
    return PathSegment{0, a, {0, 0}, {0, 0}, e};
}

// Whether segment k (from point k-1) of a path has both its controls.
bool segmentCurved(const Path& p, int k) {
    return p.nctl > 0 && p.ctl && 2 * k <= p.nctl;
}

// The pieces of one Bezier under the cutting rule; `dirAt` gives the direction of step v.
// With a back Bezier given, every piece is produced for it too, with the same cuts.
template <typename Dir>
void cutBezier(SegList& front, const GPoint fb[4], SegList* back, const GPoint* bb, Dir dirAt) {
    GPoint fs[26], bs[26];
    sampleBezier(fb, fs);
    if (back) sampleBezier(bb, bs);
    int last = 0, cut = 0;
    double prev = 0;
    PathSegment fClose{}, bClose{};
    for (int v = 1; v <= 25; v++) {
        double value = getInflectionVal(nullptr, fs[v], fs[v - 1], dirAt(v, fs, bs));
        if (v >= 2 && oppositeSigns(prev, value)) {
            auto piece = [&](const GPoint b[4], const GPoint s[26], SegList& list, PathSegment& close) {
                GPoint nc1 = controlBeforeCut(b[0], b[1], v);
                GPoint nc2 = controlAfterCut(b[3], b[2], v);
                GPoint before[4] = {b[0], nc1, {0, 0}, s[v - 1]};
                getNewControlPoint(nullptr, before, s + last, v - last, 2);
                list.push(PathSegment{1, b[0], nc1, before[2], s[v - 1]});
                GPoint after[4] = {s[v - 1], {0, 0}, nc2, b[3]};
                getNewControlPoint(nullptr, after, s + (v - 1), 27 - v, 1);
                close = PathSegment{1, s[v - 1], after[1], nc2, b[3]};
            };
            piece(fb, fs, front, fClose);
            if (back) piece(bb, bs, *back, bClose);
            last = v;
            cut = 1;
        }
        prev = value;
    }
    if (!cut) {
        front.push(PathSegment{1, fb[0], fb[1], fb[2], fb[3]});
        if (back) back->push(PathSegment{1, bb[0], bb[1], bb[2], bb[3]});
    } else {
        front.push(fClose);
        if (back) back->push(bClose);
    }
}

// Collects faces ordered by decreasing key; equal keys keep their order.
struct FaceList {
    GFX* gfx;
    ExtrudeFace* arr = nullptr;
    int count = 0;
    void insert(const ExtrudeFace& f) {
        int at = count;
        for (int i = 0; i < count; i++)
            if (arr[i].key < f.key) {
                at = i;
                break;
            }
        arr = static_cast<ExtrudeFace*>(regloc(gfx, arr, sizeof(ExtrudeFace) * (count + 1)));
        memmove(arr + at + 1, arr + at, sizeof(ExtrudeFace) * (count - at));
        arr[at] = f;
        count++;
    }
};

// A face from four corners; with controls when the piece is curved.
ExtrudeFace makeFace(GFX* gfx, const PathSegment& a, const PathSegment& b) {
    ExtrudeFace f{0, 5, a.curved ? 8 : 0, nullptr, nullptr};
    f.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
    f.pts[0] = a.start;
    f.pts[1] = a.end;
    f.pts[2] = b.end;
    f.pts[3] = b.start;
    f.pts[4] = a.start;
    if (a.curved) {
        f.ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 8));
        GPoint c[8] = {a.control1, a.control2, a.end, b.end, b.control2, b.control1, b.start, a.start};
        memcpy(f.ctl, c, sizeof c);
    }
    return f;
}

// The group of the faces and the thing (last); the faces take the context's attributes for new
// things and fresh ids. The face list's point arrays pass to the faces' paths.
thing* buildFaceGroup(GFX* gfx, FaceList& faces, thing* t) {
    thing* g = makeThing(gfx, GROUP, &gfx->newAttr);
    GroupData* gd = static_cast<GroupData*>(g->data);
    gd->nitems = faces.count + 1;
    gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * gd->nitems));
    for (int i = 0; i < faces.count; i++) {
        thing* p = makeThing(gfx, POLY, &gfx->newAttr);
        p->npaths = 1;
        p->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        p->paths[0] = Path{faces.arr[i].npts, faces.arr[i].nctl, faces.arr[i].pts, faces.arr[i].ctl};
        calcExtents(gfx, p);
        p->id = gfx->nextThingId++;
        gd->items[i] = p;
    }
    gd->items[faces.count] = t;
    g->id = gfx->nextThingId++;
    calcExtents(gfx, g);
    gfree(gfx, faces.arr);
    faces.arr = nullptr;
    faces.count = 0;
    return g;
}

// The walk shared by extrusion and the 3-D effect: every marked top-level thing of the paint
// list is replaced by the group made from it.
template <typename Make>
void replaceSelected(GFX* gfx, Make make) {
    gfx->modeFlags |= 1u << 11;
    int changed = 0;
    thing* root = gfx->rootGroup;
    GroupData* rd = root ? static_cast<GroupData*>(root->data) : nullptr;
    for (int i = 0; rd && i < rd->nitems; i++) {
        thing* t = rd->items[i];
        if (!t || !(t->flags & MARKED)) continue;
        markPart(gfx, t, 1, 1);
        thing* g = make(t);
        if (!g) continue;
        rd->items[i] = g;
        markPart(gfx, g, 1, 0);
        drawPart(gfx, g, 0);
        changed++;
    }
    if (changed) {
        // No undo is recorded for the replaced things, so an older step must not be applied to
        // the changed page: the step is cleared. The document is modified even with undo off.
        setUndo(gfx, 0, 1);
        gr_set_doc_modify_flag(gfx);
        doPicture(gfx, 0);
    } else {
        gfx->modeFlags &= ~(1u << 11);
    }
}

}  // namespace

double getInflectionVal(GFX*, GPoint a, GPoint b, GPoint d) {
    double ex = (double)a.x - b.x, ey = (double)a.y - b.y;
    double len = hypot(ex, ey);
    if (len == 0.0) return 0.0;
    return (ex * d.y - ey * d.x) / len;
}

void getNewControlPoint(GFX*, GPoint bez[4], const GPoint* samples, int n, int which) {
    if (which == 1)
        bez[1] = bez[0];
    else
        bez[2] = bez[3];
    if (n < 2) return;
    int64_t sx = samples[0].x, sy = samples[0].y;
    for (int i = 1; i <= n - 2; i++) {
        double t = (double)i / (n - 1);
        double b0 = bernstein3(0, t), b1 = bernstein3(1, t), b2 = bernstein3(2, t), b3 = bernstein3(3, t);
        double w = which == 1 ? b1 : b2;
        if (w != 0.0) {
            const GPoint& other = which == 1 ? bez[2] : bez[1];
            double wo = which == 1 ? b2 : b1;
            sx += grTrunc32((samples[i].x - bez[0].x * b0 - other.x * wo - bez[3].x * b3) / w);
            sy += grTrunc32((samples[i].y - bez[0].y * b0 - other.y * wo - bez[3].y * b3) / w);
        } else {
            sx += samples[i].x;
            sy += samples[i].y;
        }
    }
    sx += samples[n - 1].x;
    sy += samples[n - 1].y;
    GPoint s{grClamp32(sx / n), grClamp32(sy / n)};
    if (which == 1)
        bez[1] = s;
    else
        bez[2] = s;
}

int segmentPath(GFX* gfx, const Path* paths, int npaths, int dx, int dy, PathSegment** out) {
    SegList list{gfx};
    GPoint d{dx, dy};
    for (int p = 0; paths && p < npaths; p++) {
        const Path& path = paths[p];
        if (path.npts < 2 || !path.pts) continue;
        for (int k = 1; k < path.npts; k++) {
            if (!segmentCurved(path, k)) {
                list.push(straightPiece(path.pts[k - 1], path.pts[k]));
                continue;
            }
            GPoint bez[4] = {path.pts[k - 1], path.ctl[2 * k - 2], path.ctl[2 * k - 1], path.pts[k]};
            cutBezier(list, bez, nullptr, nullptr, [&](int, const GPoint*, const GPoint*) { return d; });
        }
    }
    *out = list.arr;
    return list.count;
}

int segmentPath2(GFX* gfx, int npaths, const Path* front, const Path* back, PathSegment** outFront,
                 PathSegment** outBack) {
    SegList fl{gfx}, bl{gfx};
    for (int p = 0; front && back && p < npaths; p++) {
        const Path& f = front[p];
        const Path& b = back[p];
        int npts = f.npts < b.npts ? f.npts : b.npts;
        if (npts < 2 || !f.pts || !b.pts) continue;
        for (int k = 1; k < npts; k++) {
            if (!segmentCurved(f, k) || !segmentCurved(b, k)) {
                fl.push(straightPiece(f.pts[k - 1], f.pts[k]));
                bl.push(straightPiece(b.pts[k - 1], b.pts[k]));
                continue;
            }
            GPoint fb[4] = {f.pts[k - 1], f.ctl[2 * k - 2], f.ctl[2 * k - 1], f.pts[k]};
            GPoint bb[4] = {b.pts[k - 1], b.ctl[2 * k - 2], b.ctl[2 * k - 1], b.pts[k]};
            cutBezier(fl, fb, &bl, bb,
                      [](int v, const GPoint* fs, const GPoint* bs) { return sub(fs[v - 1], bs[v - 1]); });
        }
    }
    *outFront = fl.arr;
    *outBack = bl.arr;
    return fl.count;
}

thing* extrudeThing(GFX* gfx, thing* t, int dx, int dy) {
    if (!t || !thingToPoly(gfx, t)) return nullptr;
    PathSegment* pieces = nullptr;
    int n = segmentPath(gfx, t->paths, t->npaths, dx, dy, &pieces);
    GPoint d{dx, dy};
    double h = hypot((double)dx, (double)dy);
    FaceList faces{gfx};
    for (int i = 0; i < n; i++) {
        PathSegment moved{pieces[i].curved, add(pieces[i].start, d), add(pieces[i].control1, d),
                          add(pieces[i].control2, d), add(pieces[i].end, d)};
        ExtrudeFace f = makeFace(gfx, pieces[i], moved);
        int32_t mx = f.pts[0].x, my = f.pts[0].y;
        for (int j = 1; j < 5; j++) {
            if (f.pts[j].x < mx) mx = f.pts[j].x;
            if (f.pts[j].y < my) my = f.pts[j].y;
        }
        // A zero offset gives flat faces; they all get key 0 and keep the outline order.
        f.key = h == 0.0 ? 0 : grTrunc32(mx * (double)dx / h + my * (double)dy / h);
        faces.insert(f);
    }
    gfree(gfx, pieces);
    shiftThing(gfx, t, dx, dy);
    return buildFaceGroup(gfx, faces, t);
}

void extrudeSelected(GFX* gfx, int dx, int dy, int, int) {
    replaceSelected(gfx, [&](thing* t) { return extrudeThing(gfx, t, dx, dy); });
}

namespace {

struct Point3 {
    int32_t x, y, z;
};

// Turns the points about the x axis by a, then about the y axis by b, in place.
void rotate(Point3* p, int n, double a, double b) {
    double ca = cos(a), sa = sin(a), cb = cos(b), sb = sin(b);
    for (int i = 0; i < n; i++) {
        double y = p[i].y, z = p[i].z;
        p[i].y = grTrunc32(y * ca + z * sa);
        p[i].z = grTrunc32(-y * sa + z * ca);
        double x = p[i].x;
        z = p[i].z;
        p[i].x = grTrunc32(x * cb - z * sb);
        p[i].z = grTrunc32(x * sb + z * cb);
    }
}

// Perspective projection toward zmin, mixed with the straight view by p percent. A point whose
// z is 0 has no projection and is taken as it stands.
GPoint project(const Point3& q, int32_t zmin, int p) {
    int64_t px = q.x, py = q.y;
    if (q.z != 0) {
        px = (int64_t)q.x * zmin / q.z;
        py = (int64_t)q.y * zmin / q.z;
    }
    // In double throughout: the perspective comes from the caller and may be any int.
    return GPoint{grTrunc32((p * (double)px + (100.0 - p) * (double)q.x) / 100.0),
                  grTrunc32((p * (double)py + (100.0 - p) * (double)q.y) / 100.0)};
}

}  // namespace

thing* add_3D_to_thing(GFX* gfx, thing* t, int angleV, int angleH, int perspective, int) {
    if (!t) return nullptr;
    FaceList faces{gfx};
    int np = t->paths ? t->npaths : 0;
    if (np > 0) {
        // The slab: the outline twice, 250 in front of and behind the page.
        int total = 0;
        for (int i = 0; i < np; i++) {
            int nc = t->paths[i].ctl ? t->paths[i].nctl : 0;
            total += (t->paths[i].pts ? t->paths[i].npts : 0) + (nc > 0 ? nc : 0);
        }
        Point3* fr = static_cast<Point3*>(gloc(gfx, sizeof(Point3) * (total ? total : 1)));
        Point3* bk = static_cast<Point3*>(gloc(gfx, sizeof(Point3) * (total ? total : 1)));
        int at = 0;
        for (int i = 0; i < np; i++) {
            const Path& p = t->paths[i];
            int npts = p.pts ? p.npts : 0, nctl = p.ctl && p.nctl > 0 ? p.nctl : 0;
            for (int j = 0; j < npts; j++, at++) {
                fr[at] = Point3{p.pts[j].x, p.pts[j].y, -250};
                bk[at] = Point3{p.pts[j].x, p.pts[j].y, 250};
            }
            for (int j = 0; j < nctl; j++, at++) {
                fr[at] = Point3{p.ctl[j].x, p.ctl[j].y, -250};
                bk[at] = Point3{p.ctl[j].x, p.ctl[j].y, 250};
            }
        }
        double a = angleH * 2.0 * M_PI / 3600, b = angleV * 2.0 * M_PI / 3600;  // no int overflow
        rotate(fr, total, a, b);
        rotate(bk, total, a, b);
        int32_t zmin = 0;
        for (int i = 0; i < total; i++) {
            if (fr[i].z < zmin) zmin = fr[i].z;
            if (bk[i].z < zmin) zmin = bk[i].z;
        }
        // Projected outlines in the layout of paths.
        Path* pf = static_cast<Path*>(gloc(gfx, sizeof(Path) * np));
        Path* pb = static_cast<Path*>(gloc(gfx, sizeof(Path) * np));
        at = 0;
        for (int i = 0; i < np; i++) {
            const Path& p = t->paths[i];
            int npts = p.pts ? p.npts : 0, nctl = p.ctl && p.nctl > 0 ? p.nctl : 0;
            pf[i] = Path{npts, nctl, nullptr, nullptr};
            pb[i] = Path{npts, nctl, nullptr, nullptr};
            if (npts) {
                pf[i].pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * npts));
                pb[i].pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * npts));
            }
            if (nctl) {
                pf[i].ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * nctl));
                pb[i].ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * nctl));
            }
            for (int j = 0; j < npts; j++, at++) {
                pf[i].pts[j] = project(fr[at], zmin, perspective);
                pb[i].pts[j] = project(bk[at], zmin, perspective);
            }
            for (int j = 0; j < nctl; j++, at++) {
                pf[i].ctl[j] = project(fr[at], zmin, perspective);
                pb[i].ctl[j] = project(bk[at], zmin, perspective);
            }
        }
        gfree(gfx, fr);
        gfree(gfx, bk);
        PathSegment *sf = nullptr, *sb = nullptr;
        int n = segmentPath2(gfx, np, pf, pb, &sf, &sb);
        for (int i = 0; i < n; i++) {
            ExtrudeFace f = makeFace(gfx, sf[i], sb[i]);
            f.key = 0;
            faces.insert(f);
        }
        gfree(gfx, sf);
        gfree(gfx, sb);
        for (int i = 0; i < np; i++) {
            gfree(gfx, pf[i].pts);
            gfree(gfx, pf[i].ctl);
            gfree(gfx, pb[i].pts);
            gfree(gfx, pb[i].ctl);
        }
        gfree(gfx, pf);
        gfree(gfx, pb);
    }
    return buildFaceGroup(gfx, faces, t);
}

void add_3d_to_selected(GFX* gfx, int angleV, int angleH, int perspective, int unused) {
    replaceSelected(gfx,
                    [&](thing* t) { return add_3D_to_thing(gfx, t, angleV, angleH, perspective, unused); });
}

int grExp10(int n) {
    // 10^9 is the largest power a 32-bit word holds.
    if (n > 9) n = 9;
    int r = 1;
    for (int i = 0; i < n; i++) r *= 10;
    return r;
}
