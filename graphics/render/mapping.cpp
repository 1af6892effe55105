// The pending transform's point operations and the path, mask, box and image mappers.
#include "render/mapping.h"

#include <cmath>
#include <cstring>

#include "core/counts.h"
#include "core/memory.h"
#include "core/primfix.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "kv/images.h"
#include "render/drawstate.h"
#include "render/pathbuf.h"
#include "render/render.h"

namespace {

// Moves v from the origin from to the origin to, scaling the distance by num / den with halves
// rounded away from zero. With from 10, to 100 and a ratio of 1 to 2, 13 gives 1.5, then 2, so
// 102, and 7 gives 98. Equal terms or a zero den leave the move alone.
int skale(int v, int from, int to, int num, int den) {
    double x = static_cast<double>(v) - from;
    if (num != den && den != 0 && x != 0) {
        const double q = x * num / den;
        x = q >= 0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5);
    }
    return grTrunc32(x + to);
}

}  // namespace

// The flag governs the move as well as the scaling: without it x is not changed at all.
void skaleX(GFX* gfx, int* x) {
    if (!(gfx->drawFlags & DF_SCALE_X)) return;
    const int* f = gfx->xform;
    *x = skale(*x, f[XF_FROM_X], f[XF_TO_X], f[XF_NUM_X], f[XF_DEN_X]);
}

void skaleY(GFX* gfx, int* y) {
    if (!(gfx->drawFlags & DF_SCALE_Y)) return;
    const int* f = gfx->xform;
    *y = skale(*y, f[XF_FROM_Y], f[XF_TO_Y], f[XF_NUM_Y], f[XF_DEN_Y]);
}

// Does one of two things: with MF_SHEAR clear it turns the point about the from origin and moves
// it to the to origin; with it set it slants one axis, and a factor for x takes precedence over
// one for y.
void shearer(GFX* gfx, int* x, int* y) {
    if (!(gfx->drawFlags & DF_SHEAR)) return;
    const int* f = gfx->xform;
    // Both coordinates are copied first, because the new y depends on the old x.
    const double ox = *x, oy = *y;
    if (!(gfx->modeFlags & MF_SHEAR)) {
        // A zero norm names no rotation (and would divide by zero): the point stays.
        if (gfx->rotNorm == 0) return;
        // The cosine and sine are stored multiplied by the norm, hence the division. For a quarter
        // turn with cosine 0 and sine equal to the norm, a point 10 to the right of the from
        // origin lands 10 less in y than the to origin.
        const double norm = gfx->rotNorm, c = gfx->rotCos, s = gfx->rotSin;
        const double dx = ox - f[XF_FROM_X], dy = oy - f[XF_FROM_Y];
        *x = grTrunc32(f[XF_TO_X] + (dx * c + dy * s) / norm + 0.5);
        *y = grTrunc32(f[XF_TO_Y] + (dy * c - dx * s) / norm + 0.5);
    } else if (gfx->shearFx != 0) {
        *x = grTrunc32(ox + (oy - gfx->shearRefY) * static_cast<double>(gfx->shearFx) +
                       (static_cast<double>(f[XF_TO_X]) - f[XF_FROM_X]));
    } else if (gfx->shearFy != 0) {
        *y = grTrunc32(oy + (ox - gfx->shearRefX) * static_cast<double>(gfx->shearFy) +
                       (static_cast<double>(f[XF_TO_Y]) - f[XF_FROM_Y]));
    }
}

// Takes a page point to window units, scales it, then turns or slants it, in that order, and last
// adds the shadow offset if asked. In mode 1 the result is turned back into page units, written
// over *p and returned in those units too; in other modes *p is kept.
GPoint grMapPoint(GFX* gfx, GPoint* p, int mode, int withOffset) {
    int x = grPageToWinX(gfx, p->x), y = grPageToWinY(gfx, p->y);
    skaleX(gfx, &x);
    skaleY(gfx, &y);
    if (gfx->drawFlags & DF_SHEAR) shearer(gfx, &x, &y);
    if (withOffset) {
        // Added in 64 bits and clamped, so an offset near the int limits cannot wrap round.
        x = grClamp32(static_cast<int64_t>(x) + gfx->shadowDX);
        y = grClamp32(static_cast<int64_t>(y) + gfx->shadowDY);
    }
    if (mode == 1) {
        x = grWinToPageX(gfx, x);
        y = grWinToPageY(gfx, y);
        *p = GPoint{x, y};
    }
    return GPoint{x, y};
}

void subScalePoly(GFX* gfx, int count, Path* paths, int mode, int withOffset) {
    for (int i = 0; paths && i < count; ++i) {
        Path& p = paths[i];
        if (p.npts <= 0 || !p.pts) continue;
        if (p.nctl <= 0 || !p.ctl) {
            for (int k = 0; k < p.npts; ++k) {
                GPoint q = grMapPoint(gfx, &p.pts[k], mode, withOffset);
                gLine(gfx, i, q.x, q.y, 0);
            }
            continue;
        }
        // The end of one segment is kept as the start of the next, so each point is mapped once.
        // In mode 1 a second mapping would transform the stored point twice.
        GPoint b0 = grMapPoint(gfx, &p.pts[0], mode, withOffset);
        int c = 0;
        for (int k = 0; k + 1 < p.npts; ++k) {
            GPoint p3 = grMapPoint(gfx, &p.pts[k + 1], mode, withOffset);
            // Each segment uses two control points. When they run out, the segment's own ends
            // stand in: four points with only four controls leave the third segment straight.
            GPoint c1 = c < p.nctl ? grMapPoint(gfx, &p.ctl[c++], mode, withOffset) : b0;
            GPoint c2 = c < p.nctl ? grMapPoint(gfx, &p.ctl[c++], mode, withOffset) : p3;
            const int seg[8] = {b0.x, b0.y, c1.x, c1.y, c2.x, c2.y, p3.x, p3.y};
            drawBezier(gfx, i, 25, 4, seg, 0);
            b0 = p3;
        }
    }
}

// Appends the mapped paths to the pending clip, making the list on first use. The list holds
// window units; in mode 1 the mask's own points are also overwritten, in page units.
void subScaleClipMask(GFX* gfx, ClipMask* mask, int mode) {
    if (!mask || mask->npaths <= 0 || !mask->paths) return;
    if (!gfx->pendingClip) {
        gfx->pendingClip = static_cast<ClipMask*>(gloc(gfx, sizeof(ClipMask)));
        if (!gfx->pendingClip) return;
        std::memset(gfx->pendingClip, 0, sizeof(ClipMask));
    }
    ClipMask* list = gfx->pendingClip;
    const int old = list->npaths;
    auto* grown = static_cast<Path*>(
        regloc(gfx, list->paths, sizeof(Path) * (static_cast<size_t>(old) + mask->npaths)));
    // The count is raised only after the array has grown, so on failure the old list stays as it
    // was.
    if (!grown) return;
    list->paths = grown;
    list->npaths = old + mask->npaths;
    for (int j = 0; j < mask->npaths; ++j) {
        Path& e = list->paths[old + j];
        // Cleared before anything can skip it, so an empty path or a failed allocation leaves an
        // entry with no points instead of stray values.
        std::memset(&e, 0, sizeof e);
        const Path& m = mask->paths[j];
        if (m.npts <= 0 || !m.pts) continue;
        e.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * m.npts));
        if (!e.pts) continue;
        e.npts = m.npts;
        for (int k = 0; k < m.npts; ++k) {
            int x = grPageToWinX(gfx, m.pts[k].x), y = grPageToWinY(gfx, m.pts[k].y);
            skaleX(gfx, &x);
            skaleY(gfx, &y);
            if (gfx->drawFlags & DF_SHEAR) shearer(gfx, &x, &y);
            e.pts[k] = GPoint{x, y};
            if (mode == 1) m.pts[k] = GPoint{grWinToPageX(gfx, x), grWinToPageY(gfx, y)};
        }
    }
}

void scaleSimple(GFX* gfx, thing* c, int kind) {
    GRect* boxes[2] = {&c->box, &c->extent};
    for (GRect* r : boxes) {
        // Corners are either sheared or scaled here, not both, unlike the points in grMapPoint.
        if (gfx->drawFlags & DF_SHEAR) {
            shearer(gfx, &r->x0, &r->y0);
            shearer(gfx, &r->x1, &r->y1);
        } else {
            skaleX(gfx, &r->x0);
            skaleX(gfx, &r->x1);
            skaleY(gfx, &r->y0);
            skaleY(gfx, &r->y1);
        }
    }
    const uint32_t a = gfx->modeFlags;
    if ((a & RA_READOUT) && (a & RA_GHOST_DRAG) && !(a & RA_FORCE_DRAW)) {
        // Read after the loop, so the readout shows the box at its new place.
        const int pts[4] = {c->box.x0, c->box.y0, c->box.x1, c->box.y1};
        doReadOut(gfx, 2, 1, pts);
    }
    if (kind != GROUP) primFix(gfx, c, kind);
}

// Drops the image's prepared copies, which were made for the old size. During a ghost drag they
// are kept.
void subScaleImage(GFX* gfx, thing* t) {
    if (gfx->modeFlags & RA_GHOST_DRAG) return;
    if (!t || t->type != IMAGE || !t->data) return;
    auto* d = static_cast<ImageData*>(t->data);
    if (d->xform.npts1 <= 0) return;
    gSetHourglass(gfx);
    // Taken by reference so that the slot itself is set to null; a pointer left behind could be
    // freed a second time.
    for (void*& j : d->javaimages)
        if (j) {
            free_java_image(j);
            j = nullptr;
        }
    for (void*& s : d->sysimages)
        if (s) {
            free_sys_image(s, gfx->pid);
            s = nullptr;
        }
}

// Only ever widens the box, and leaves extent alone. Both sides are tested separately, so a box
// started inside out, with its low edges above its high ones, closes onto the first point given.
void bounds(GFX*, thing* t, int x, int y) {
    if (x < t->box.x0) t->box.x0 = x;
    if (y < t->box.y0) t->box.y0 = y;
    if (t->box.x1 < x) t->box.x1 = x;
    if (t->box.y1 < y) t->box.y1 = y;
}
