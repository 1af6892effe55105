// Extents of things, and the clip test of drawing.
#include "core/extents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/arrows.h"
#include "core/children.h"
#include "core/kernel.h"
#include "core/kinds.h"
#include "core/textbounder.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/walkahead.h"

// Measures things bottom-up into two rectangles: the box of the bare geometry and the extent,
// which adds line width, markers, arrows and shadows. calcExtents walks a group's children first,
// and clippedUnion measures each through the extent and growth functions of its kind, looked up by
// geKindRow, before joining the result into the parent. Group functions only join what the
// children have stored, so children must be measured before them. Drawing later compares the
// stored extent with the clip area in tClipped. Coordinate sums are mostly made in 64 bits and
// clamped, so large values do not wrap.
void takePoint(GRect* r, int x, int y) {
    r->x0 = std::min(r->x0, x);
    r->y0 = std::min(r->y0, y);
    r->x1 = std::max(r->x1, x);
    r->y1 = std::max(r->y1, y);
}

namespace {

// Takes points 0 and 2 as opposite corners, point 0 being the one with the smaller coordinates.
// Call it only after clipMaskUsable, which makes sure that point 2 exists.
GRect clipRect(const ClipMask* clip) {
    const GPoint* p = clip->paths[0].pts;
    return GRect{p[0].x, p[0].y, p[2].x, p[2].y};
}

}  // namespace

// Box of the points of every path, cut by the clip mask; unchanged without points.
void tPathExtent(GFX*, thing* t, GRect* out) {
    if (t->npaths <= 0 || !t->paths || t->paths[0].npts < 1 || !t->paths[0].pts) return;
    // Seeded with a real point, not with zeros, which would pull the box to the origin.
    GRect r{t->paths[0].pts[0].x, t->paths[0].pts[0].y, t->paths[0].pts[0].x, t->paths[0].pts[0].y};
    for (int i = 0; i < t->npaths; ++i) {
        const Path& p = t->paths[i];
        if (!p.pts) continue;
        for (int k = 0; k < p.npts; ++k) takePoint(&r, p.pts[k].x, p.pts[k].y);
    }
    // A path wholly outside the mask gives an inverted box: x from 0 to 10 cut by 20 to 30 becomes
    // x0 = 20, x1 = 10.
    if (clipMaskUsable(t->clip)) {
        const GRect c = clipRect(t->clip);
        r.x0 = std::max(r.x0, c.x0);
        r.y0 = std::max(r.y0, c.y0);
        r.x1 = std::min(r.x1, c.x1);
        r.y1 = std::min(r.y1, c.y1);
    }
    *out = r;
}

void tImageExtent(GFX*, thing* t, GRect* out) {
    const ImageData* d = static_cast<const ImageData*>(t->data);
    if (!d || d->xform.npts1 <= 0 || !d->xform.pts1) return;
    const GPoint* p = d->xform.pts1;
    GRect r{p[0].x, p[0].y, p[0].x, p[0].y};
    // Only the first four points of the transform count; further ones are ignored.
    for (int i = 1; i < std::min(d->xform.npts1, 4); ++i) takePoint(&r, p[i].x, p[i].y);
    *out = r;
}

namespace {

// Union of the children's stored boxes (or extents); unchanged for an empty group.
void groupUnion(const thing* t, GRect* out, bool extents) {
    const GroupData* d = static_cast<const GroupData*>(t->data);
    if (!d || !d->items) return;
    bool any = false;
    GRect r{};
    for (int i = 0; i < d->nitems; ++i) {
        const thing* c = d->items[i];
        if (!c) continue;
        const GRect& b = extents ? c->extent : c->box;
        // The first child replaces the zero rectangle instead of joining it: a lone child from 50
        // to 60 would otherwise come out as 0 to 60.
        if (!any)
            r = b;
        else
            grUnionInto(&r, b);
        any = true;
    }
    if (any) *out = r;
}

// Shadow and emboss tests over a thing and what it holds.
template <typename Pred>
int treeTest(GFX* gfx, const thing* t, Pred pred) {
    if (!t) return 0;
    // A placeholder with content answers for its content alone.
    if (t->type == PLACEHOLDER && t->data && static_cast<const PlaceholderData*>(t->data)->content)
        return treeTest(gfx, static_cast<const PlaceholderData*>(t->data)->content, pred);
    // Children are asked before the thing's own attributes, and the first match ends the walk, so
    // a group passes the test if it or anything inside it does.
    if (geForEachChild(t, CHILDREN_GROUP | CHILDREN_TEXTBOX,
                       [&](thing* c) { return treeTest(gfx, c, pred) != 0; }))
        return 1;
    return pred(&t->attr);
}

}  // namespace

GE_EXPORT int calcExtents(GFX* gfx, thing* t) {
    if (!t) return 0;
    return clippedExtents(gfx, t, nullptr);
}

// Returns 1 for a null thing and leaves both outputs alone, whereas calcExtents returns 0 for one.
GE_EXPORT int unionExtents(GFX* gfx, thing* t, GRect* defOut, GRect* extOut, int first) {
    if (!t) return 1;
    return clippedUnion(gfx, t, nullptr, defOut, extOut, first);
}

// Returns whether anything was measured. A group with no measurable child returns 0 and keeps its
// old rectangles, and its parent then leaves it out of the union.
int clippedExtents(GFX* gfx, thing* t, const GRect* clip) {
    if (t->type != GROUP) {
        clippedUnion(gfx, t, clip, &t->box, &t->extent, 1);
        return 1;
    }
    const GroupData* d = static_cast<const GroupData*>(t->data);
    if (!d || !d->items) return 0;
    int measured = 0;
    for (int i = 0; i < d->nitems; ++i) {
        // Each child is measured whole: its attributes, boxes and geometry.
        if (i + kWholeAhead < d->nitems) wholeAhead(d->items[i + kWholeAhead]);
        thing* c = d->items[i];
        if (!c || !clippedExtents(gfx, c, clip)) continue;
        // The recursive call above must come first, as this reads what it stored in the child. The
        // first measured child overwrites the group's old rectangles and later ones join: 0 to 10
        // and then 5 to 30 give 0 to 30.
        clippedUnion(gfx, c, clip, &t->box, &t->extent, !measured);
        measured = 1;
    }
    return measured;
}

// The clip rectangle is not used. Results are built in D and E because defOut and extOut may be
// the thing's own box and extent: the growth step can still read the old box, which
// keepTextPosition does, before it is overwritten.
int clippedUnion(GFX* gfx, thing* t, const GRect*, GRect* defOut, GRect* extOut, int first) {
    // Types that measure nothing (text strings, regions, unknown codes) start from, and keep,
    // the rectangles the thing already holds.
    GRect D = t->box;
    tExtent(gfx, t, &D);
    GRect E = t->extent;
    if (extOut) expand_t(gfx, t, &D, &E);
    if (defOut) {
        if (first)
            *defOut = D;
        else
            grUnionInto(defOut, D);
    }
    if (extOut) {
        if (first)
            *extOut = E;
        else
            grUnionInto(extOut, E);
    }
    return 1;
}

// Joins the children's boxes, while tGroupExpand joins their extents, so shadows and line widths
// count only in the latter.
void tGroupExtent(GFX*, thing* t, GRect* out) {
    groupUnion(t, out, false);
}
void tGroupExpand(GFX*, thing* t, const GRect*, GRect* E) {
    groupUnion(t, E, true);
}
void tInsetExtent(GFX*, thing* t, GRect* out) {
    if (t->data) *out = static_cast<const InsetData*>(t->data)->rect;
}
void tPlaceholderExtent(GFX*, thing* t, GRect* out) {
    if (t->data) *out = static_cast<const PlaceholderData*>(t->data)->prect;
}
void tPathExpand(GFX* gfx, thing* t, const GRect* D, GRect* E) {
    expandPath(gfx, t, D, E);
}
void tBoxExpand(GFX*, thing*, const GRect* D, GRect* E) {
    *E = *D;
}

void tExtent(GFX* gfx, thing* t, GRect* out) {
    // Kinds without an extent row (text strings, regions, unknown codes) leave it as it is.
    if (const GeKindRow* row = geKindRow(t->type); row && row->extent) row->extent(gfx, t, out);
}

void expand_t(GFX* gfx, thing* t, const GRect* D, GRect* E) {
    // Kinds without a growth row (text strings, unknown codes) leave it as it is.
    if (const GeKindRow* row = geKindRow(t->type); row && row->expand) row->expand(gfx, t, D, E);
}

void expandPathByControlPoints(GFX* gfx, const thing* t, const GRect* D, GRect* E) {
    *E = *D;
    if (t->npaths <= 0 || !t->paths) return;
    // With a usable mask the control polygons are cut to it before they are joined, so control
    // points outside it do not enlarge the extent.
    if (clipMaskUsable(t->clip)) {
        clipPathControlPoints(gfx, t, E);
        return;
    }
    // Kept in a local box: through E every control's store would have to reach memory.
    GRect r = *E;
    for (int i = 0; i < t->npaths; ++i) {
        const Path& p = t->paths[i];
        if (!p.ctl) continue;
        for (int k = 0; k < p.nctl; ++k) takePoint(&r, p.ctl[k].x, p.ctl[k].y);
    }
    *E = r;
}

// Grows the box in a fixed order: control points, then line or marker size on every side, then
// arrows, and the shadow last so that it offsets the finished outline.
void expandPath(GFX* gfx, const thing* t, const GRect* D, GRect* E) {
    expandPathByControlPoints(gfx, t, D, E);
    const int64_t lw = t->attr.lineWeight;
    int w = 0, h = 0;
    // The marker size is 0.3 of the line weight: a weight of 100 gives 30, for which mrkrSize
    // returns 192 by 224. Odd sizes are rounded up to even ones below.
    if (t->attr.joinSymbol != 0) mrkrSize(gfx, grTrunc32(static_cast<double>(lw) * 4 * 75 / 1000), &w, &h);
    if (w & 1) w = grClamp32(int64_t{w} + 1);
    if (h & 1) h = grClamp32(int64_t{h} + 1);
    // Half the line weight, rounded up so that an odd weight is still covered: 5 gives 3.
    const int half = grClamp32(lw / 2 + (lw % 2 != 0 ? 1 : 0));
    // The larger of half line and marker applies, not their sum. With weight 100 and a join symbol
    // the box grows by 192 and 224 on each side, without one by 50.
    w = std::max(half, w);
    h = std::max(half, h);
    vectModify(gfx, E, w, h);
    if (t->npaths > 0) {
        GRect S, Z;
        if (gGetArrowSize(gfx, t, &S, &Z)) {
            // The arrow boxes get the line's half width themselves, as the growth of E above does
            // not include them.
            vectModify(gfx, &S, half, half);
            vectModify(gfx, &Z, half, half);
            unionVector(gfx, E, &S, E);
            unionVector(gfx, E, &Z, E);
        }
    }
    expandShadowOffsets(gfx, t, E);
}

void expandShadowOffsets(GFX* gfx, const thing* t, GRect* E) {
    // True also when only something inside the thing is shadowed, yet the offsets used are those
    // of the thing itself.
    if (!tShadowed(gfx, t)) return;
    const int64_t dx = t->attr.shadowXOffset, dy = t->attr.shadowYOffset;
    if (tEmbossed(gfx, t, 1) || tEmbossed(gfx, t, 2)) {
        // An emboss shows on both sides.
        E->x0 = grClamp32(E->x0 - std::abs(dx));
        E->x1 = grClamp32(E->x1 + std::abs(dx));
        E->y0 = grClamp32(E->y0 - std::abs(dy));
        E->y1 = grClamp32(E->y1 + std::abs(dy));
        return;
    }
    // A plain shadow falls to one side, so one edge moves: an offset of -5 lowers x0 by 5, and 5
    // raises x1 by 5.
    if (dx <= 0)
        E->x0 = grClamp32(E->x0 + dx);
    else
        E->x1 = grClamp32(E->x1 + dx);
    if (dy <= 0)
        E->y0 = grClamp32(E->y0 + dy);
    else
        E->y1 = grClamp32(E->y1 + dy);
}

void grBounderToPage(GFX* gfx, TextEdit* te, KvtRect r, GRect* E) {
    KvtPoint pos{0, 0};
    kvtGetPos(te, &pos);
    r.x = grClamp32(int64_t{r.x} + pos.x);
    r.y = grClamp32(int64_t{r.y} + pos.y);
    kvtZoomBounder(te, &r);
    // A zoom of 0 would divide by zero; it counts as 100 %.
    const double zx = gfx->zoomX > 0 ? gfx->zoomX : GE_ZOOM_ONE;
    const double zy = gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE;
    // Scales to window units, takes off the window origin, scales back and adds the scroll. At
    // twice GE_ZOOM_ONE, x = 100 with origin 20 and scroll 300 gives (200 - 20) / 2 + 300 = 390.
    // Width and height are added unscaled below.
    E->x0 = grTrunc32((r.x * zx / GE_ZOOM_ONE - gfx->winRect.x0) * (GE_ZOOM_ONE / zx) + gfx->scrollX);
    E->y0 = grTrunc32((r.y * zy / GE_ZOOM_ONE - gfx->winRect.y0) * (GE_ZOOM_ONE / zy) + gfx->scrollY);
    E->x1 = grClamp32(int64_t{E->x0} + r.w);
    E->y1 = grClamp32(int64_t{E->y0} + r.h);
}

// A zoom of 0 or less counts as GE_ZOOM_ONE. At twice that zoom, 220 with origin 20 and scroll 300
// gives 200 / 2 + 300 = 400. The integer division drops any remainder.
int64_t grWindowToPage(int64_t v, int64_t w, int64_t z, int64_t s) {
    return (v - w) * GE_ZOOM_ONE / (z > 0 ? z : GE_ZOOM_ONE) + s;
}

int64_t grTextPositionOnPage(int64_t v, int64_t w, int64_t z, int64_t s, int64_t stored) {
    z = z > 0 ? z : GE_ZOOM_ONE;
    const double placed = static_cast<double>(stored - s) * static_cast<double>(z) / GE_ZOOM_ONE + w;
    // Keeps the stored position if it lands less than 2 window units from v, so that rounding does
    // not move the text. At half zoom, with origin and scroll 0, a stored 101 is placed at 50.5;
    // for v = 50 the result is 101, where mapping back would give 100.
    if (std::fabs(static_cast<double>(v) - placed) < 2.0) return stored;
    return grWindowToPage(v, w, z, s);
}

namespace {

// An unbounded box's extent, mapped back from the record's window position, moved by what
// keeping the box's stored position moves its box.
void keepTextPosition(GFX* gfx, TextEdit* te, const thing* t, GRect* E) {
    const auto* d = static_cast<const TextBoxData*>(t->data);
    if (!d) return;
    KvtPoint p{0, 0};
    kvtGetPos(te, &p);
    const int64_t zx = gfx->zoomX, zy = gfx->zoomY, wx = gfx->winRect.x0, wy = gfx->winRect.y0;
    // The shift is the kept position less the plainly mapped one. It is 1 in the case of 101
    // against 100, and 0 when the stored position is too far off to be kept.
    const int64_t dx = grTextPositionOnPage(p.x, wx, zx, gfx->scrollX, int64_t{t->box.x0} + d->offx) -
                       grWindowToPage(p.x, wx, zx, gfx->scrollX);
    const int64_t dy = grTextPositionOnPage(p.y, wy, zy, gfx->scrollY, int64_t{t->box.y0} + d->offy) -
                       grWindowToPage(p.y, wy, zy, gfx->scrollY);
    *E = GRect{grClamp32(E->x0 + dx), grClamp32(E->y0 + dy), grClamp32(E->x1 + dx), grClamp32(E->y1 + dy)};
}

}  // namespace

void expandTextboxBounder(GFX* gfx, TextEdit* te, thing* t, const GRect* D, GRect* E) {
    // A box with paths is measured by its control points. Only a box without them needs the text
    // bounder, and on an error or an empty bounder it falls back to D.
    if (t->npaths != 0) {
        expandPathByControlPoints(gfx, t, D, E);
    } else {
        KvtRect r{0, 0, 0, 0};
        char* err = geGetTextBounder(te, 0, -1, &r);
        if (err) {
            // The error text belongs to this function and must be released here.
            freeErrString(err);
            *E = *D;
        } else if (r.w != 0 && r.h != 0) {
            grBounderToPage(gfx, te, r, E);
            // Shifts the E that the call before it has just filled, so the two cannot be swapped.
            keepTextPosition(gfx, te, t, E);
        } else {
            *E = *D;
        }
    }
    expandShadowOffsets(gfx, t, E);
}

// Types 1 to 4 are shadows. 1 and 3 count as back shadows, 2 and 4 as local ones; 3 and 4 are also
// embosses, asked for with which = 1 and which = 2.
int isShadowed(GFX*, const Attr* a) {
    return a->shadowType >= 1 && a->shadowType <= 4;
}
int isBackShadowed(GFX*, const Attr* a) {
    return a->shadowType == 1 || a->shadowType == 3;
}
int isLocalShadowed(GFX*, const Attr* a) {
    return a->shadowType == 2 || a->shadowType == 4;
}
int isEmbossed(GFX*, const Attr* a, int which) {
    return (which == 1 && a->shadowType == 3) || (which == 2 && a->shadowType == 4);
}

int tShadowed(GFX* gfx, const thing* t) {
    return treeTest(gfx, t, [gfx](const Attr* a) { return isShadowed(gfx, a); });
}
int tBackShadowed(GFX* gfx, const thing* t) {
    return treeTest(gfx, t, [gfx](const Attr* a) { return isBackShadowed(gfx, a); });
}
int tLocalShadowed(GFX* gfx, const thing* t) {
    return treeTest(gfx, t, [gfx](const Attr* a) { return isLocalShadowed(gfx, a); });
}
int tEmbossed(GFX* gfx, const thing* t, int which) {
    return treeTest(gfx, t, [gfx, which](const Attr* a) { return isEmbossed(gfx, a, which); });
}

// Positive amounts move all four edges outwards, negative ones inwards.
void vectModify(GFX*, GRect* r, int dx, int dy) {
    r->x0 = grClamp32(int64_t{r->x0} - dx);
    r->y0 = grClamp32(int64_t{r->y0} - dy);
    r->x1 = grClamp32(int64_t{r->x1} + dx);
    r->y1 = grClamp32(int64_t{r->y1} + dy);
}

void grUnionInto(GRect* r, const GRect& b) {
    r->x0 = std::min(r->x0, b.x0);
    r->y0 = std::min(r->y0, b.y0);
    r->x1 = std::max(r->x1, b.x1);
    r->y1 = std::max(r->y1, b.y1);
}

GRect grOrdered(const GRect& r) {
    return GRect{std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1)};
}

// The result is built in a local first, so out may be a or b, as in expandPath.
GRect* unionVector(GFX*, const GRect* a, const GRect* b, GRect* out) {
    const GRect r{std::min(a->x0, b->x0), std::min(a->y0, b->y0), std::max(a->x1, b->x1),
                  std::max(a->y1, b->y1)};
    *out = r;
    return out;
}

// A negative size counts as 0, which gives the smallest marker of 12 by 14.
void mrkrSize(GFX*, int s, int* w, int* h) {
    const int64_t m = std::max(s, 0);
    *w = grClamp32(6 * m + 12);
    *h = grClamp32(7 * m + 14);
}

// Three points are the least that clipRect can work with, as it reads index 2.
bool clipMaskUsable(const ClipMask* clip) {
    return clip && clip->npaths > 0 && clip->paths && clip->paths[0].pts && clip->paths[0].npts >= 3;
}

namespace {

// Moves an end point lying outside the clip rectangle to where the edge crosses its
// boundary. An edge that misses the rectangle has the point pulled onto it.
void clipEnd(const GRect& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int* px, int* py) {
    const int64_t x = *px, y = *py;
    if (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) return;
    const bool vertical = x1 == x2, horizontal = y1 == y2;
    // The slope is left at 0 for vertical and horizontal edges, and the two helpers below return
    // the fixed coordinate for them, so nothing is divided by zero.
    const double m =
        vertical || horizontal ? 0.0 : static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
    auto xAt = [&](int64_t b) -> int64_t {
        if (vertical) return x1;
        return grTrunc32(x1 + (b - y1) / m);
    };
    auto yAt = [&](int64_t a) -> int64_t {
        if (horizontal) return y1;
        return grTrunc32(y1 + (a - x1) * m);
    };
    auto inside = [&](int64_t cx, int64_t cy) {
        return cx >= c.x0 && cx <= c.x1 && cy >= c.y0 && cy <= c.y1;
    };
    int64_t cand[4][2];
    int n = 0;
    // Only boundaries the point lies beyond are tried. With a clip of 0 to 10 both ways, the end
    // 24,14 of an edge from 4,4 has slope 0.5: x = 10 gives 10,7 and y = 10 gives 16,10.
    if (!vertical) {
        if (x < c.x0) cand[n][0] = c.x0, cand[n][1] = yAt(c.x0), ++n;
        if (x > c.x1) cand[n][0] = c.x1, cand[n][1] = yAt(c.x1), ++n;
    }
    if (!horizontal) {
        if (y < c.y0) cand[n][0] = xAt(c.y0), cand[n][1] = c.y0, ++n;
        if (y > c.y1) cand[n][0] = xAt(c.y1), cand[n][1] = c.y1, ++n;
    }
    // The first crossing within the rectangle wins, 10,7 in that case. If none is, each coordinate
    // is clamped on its own; the upper bound is raised to the lower one if need be, since
    // std::clamp requires them in order.
    for (int i = 0; i < n; ++i) {
        if (inside(cand[i][0], cand[i][1])) {
            *px = static_cast<int>(cand[i][0]);
            *py = static_cast<int>(cand[i][1]);
            return;
        }
    }
    *px = static_cast<int>(std::clamp<int64_t>(x, c.x0, std::max(c.x0, c.x1)));
    *py = static_cast<int>(std::clamp<int64_t>(y, c.y0, std::max(c.y0, c.y1)));
}

}  // namespace

void intersect_edge_to_clip(GFX*, const ClipMask* clip, int* x1, int* y1, int* x2, int* y2) {
    if (!clipMaskUsable(clip)) return;
    const GRect c = clipRect(clip);
    // Both ends are computed from the original edge. The first call overwrites x1 and y1, so the
    // second must not read them back.
    const int64_t ax = *x1, ay = *y1, bx = *x2, by = *y2;
    clipEnd(c, ax, ay, bx, by, x1, y1);
    clipEnd(c, ax, ay, bx, by, x2, y2);
}

namespace {

void clipPolygonInto(GFX* gfx, const ClipMask* clip, const GPoint* p, int n, GRect* r) {
    // Joins neighbouring points only and adds no edge from the last back to the first; a closed
    // outline has to repeat its first point.
    for (int j = 1; j < n; ++j) {
        int x1 = p[j - 1].x, y1 = p[j - 1].y, x2 = p[j].x, y2 = p[j].y;
        intersect_edge_to_clip(gfx, clip, &x1, &y1, &x2, &y2);
        takePoint(r, x1, y1);
        takePoint(r, x2, y2);
    }
}

}  // namespace

void clipPathControlPoints(GFX* gfx, const thing* t, GRect* r) {
    if (t->npaths <= 0 || !t->paths || t->paths[0].nctl <= 0 || !clipMaskUsable(t->clip)) return;
    for (int i = 0; i < t->npaths; ++i) {
        const Path& p = t->paths[i];
        if (p.nctl >= 3 && p.ctl) clipPolygonInto(gfx, t->clip, p.ctl, p.nctl, r);
    }
}

void clipPathExtent(GFX* gfx, const thing* t, GRect* r) {
    if (!clipMaskUsable(t->clip) || t->npaths <= 0 || !t->paths || t->paths[0].npts <= 0) return;
    const GRect c = clipRect(t->clip);
    *r = GRect{c.x0, c.y0, c.x0, c.y0};
    for (int i = 0; i < t->npaths; ++i) {
        const Path& p = t->paths[i];
        if (p.npts >= 3 && p.pts) clipPolygonInto(gfx, t->clip, p.pts, p.npts, r);
    }
}

// Returns 1 when the thing can be skipped in drawing. A null argument or a placeholder with
// content gives 0, so these are not skipped.
int tClipped(GFX* gfx, const GRect* clip, thing* t, int shadow) {
    if (!t || !clip) return 0;
    if (const PlaceholderData* d = tData<PlaceholderData>(t); d && d->content) return 0;
    const GRect& e = t->extent;
    // Puts the edges in order first, as a stored extent may be inverted.
    int64_t x0 = std::min(e.x0, e.x1), y0 = std::min(e.y0, e.y1);
    int64_t x1 = std::max(e.x0, e.x1), y1 = std::max(e.y0, e.y1);
    if (shadow && isShadowed(gfx, &t->attr)) {
        const int64_t dx = t->attr.shadowXOffset, dy = t->attr.shadowYOffset;
        if (isEmbossed(gfx, &t->attr, 1) || isEmbossed(gfx, &t->attr, 2)) {
            // An emboss shows on both sides of the thing: the box grows by each offset's size,
            // as the extents grow for it.
            x0 -= std::llabs(dx);
            x1 += std::llabs(dx);
            y0 -= std::llabs(dy);
            y1 += std::llabs(dy);
        } else {
            // A plain shadow moves the whole box, so the test is about the place of the shadow and
            // not of the thing.
            x0 += dx;
            x1 += dx;
            y0 += dy;
            y1 += dy;
        }
    }
    // The clip's far edges are exclusive and its near edges inclusive: with a clip from 0 to 100,
    // a thing starting at 100 is skipped, but one ending at 0 is drawn.
    const bool visible = y0 < clip->y1 && y1 >= clip->y0 && x0 < clip->x1 && x1 >= clip->x0;
    return visible ? 0 : 1;
}
