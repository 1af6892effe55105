// The per-kind scale-and-draw functions of polylines, strokes, lines, rectangles, ellipses and
// regular polygons, images, groups and regions.
#include "render/scaledraw.h"

#include <cstring>

#include "core/extents.h"
#include "core/kinds.h"
#include "core/shapes.h"
#include "core/things.h"
#include "core/transform.h"
#include "kv/drawing.h"
#include "kv/textengine.h"
#include "render/drawstate.h"
#include "render/mapping.h"
#include "render/pathbuf.h"
#include "render/redraw.h"
#include "render/render.h"

namespace {

// The commit: the buffer held document points only for the mapping; the clip list built from a
// committed mask must not clip the next, unrelated drawing.
void commit(GFX* gfx, thing* t) {
    gResetCounter(gfx);
    gResetClipPath(gfx);
    calcExtents(gfx, t);
}

void mapFirstPath(GFX* gfx, thing* t, int mode, int withOffset) {
    subScalePoly(gfx, 1, t->paths, mode, withOffset);
    if (t->clip) subScaleClipMask(gfx, t->clip, mode);
}

// Five corners of subpath 0 for the builders, or false when the mapped frame has fewer than
// four points (the buffer is then emptied and nothing is drawn).
bool corners(GFX* gfx, GPoint out[5]) {
    Path* p = gPathOf(gfx, 0);
    if (!p || p->npts < 4 || !p->pts) {
        gResetCounter(gfx);
        return false;
    }
    std::memcpy(out, p->pts, sizeof(GPoint) * 4);
    out[4] = p->npts >= 5 ? p->pts[4] : p->pts[0];
    return true;
}

}  // namespace

void grSetThingAttrs(GFX* gfx, thing* t, uint32_t flags) {
    if (flags & GHOST)
        gsetSysAttrs(gfx);
    else
        gsetAttrs(gfx, &t->attr, (t->attr.mask1 & A1_STYLE_INDEX) ? 1 : 0, t->attr.styleIndex);
}

void scalePoly(GFX* gfx, thing* t, uint32_t flags, int mode) {
    if (!t->paths || t->npaths <= 0) return;
    subScalePoly(gfx, t->npaths, t->paths, mode, gfx->shadowOn);
    if (t->clip) subScaleClipMask(gfx, t->clip, mode);
    if (mode == 1) {
        commit(gfx, t);
        return;
    }
    grSetThingAttrs(gfx, t, flags);
    gDrawPath(gfx, (t->flags & POINTEDIT) ? 1 : 0);
    gResetClipPath(gfx);
}

void scaleRect(GFX* gfx, thing* t, uint32_t flags, int mode) {
    if (scaleSShape(gfx, t, flags, mode)) return;
    if (!t->paths || t->npaths <= 0) return;
    mapFirstPath(gfx, t, mode, gfx->shadowOn);
    if (mode == 1) {
        commit(gfx, t);
        return;
    }
    if (flags & GHOST) {
        gsetSysAttrs(gfx);
    } else {
        // A plain rectangle never carries arrowheads or markers.
        Attr& a = t->attr;
        const int s1 = a.firstSymbol, s2 = a.finalSymbol, m = a.joinSymbol;
        a.firstSymbol = a.finalSymbol = a.joinSymbol = 0;
        grSetThingAttrs(gfx, t, flags);
        a.firstSymbol = s1;
        a.finalSymbol = s2;
        a.joinSymbol = m;
    }
    GPoint P[5];
    if (corners(gfx, P)) {
        const auto* d = static_cast<const RectData*>(t->data);
        const int rx = d ? grTrunc32(static_cast<double>(d->xRad) * gfx->zoomX / GE_ZOOM_ONE) : 0;
        const int ry = d ? grTrunc32(static_cast<double>(d->yRad) * gfx->zoomY / GE_ZOOM_ONE) : 0;
        gRect(gfx, P, rx, ry);
    }
    gResetClipPath(gfx);
}

void ellFix(GFX*, thing* t) {
    if (!t || !t->data || (t->type != ELL && t->type != ELL2)) return;
    auto* d = static_cast<EllData*>(t->data);
    if (d->start > 3600) d->start -= 3600;
    if (d->end < d->start)
        d->end = grClamp32(static_cast<int64_t>(d->end) + 3600);
    else if (d->end > static_cast<int64_t>(d->start) + 3600)
        d->end -= 3600;
}

void scaleEll(GFX* gfx, thing* t, uint32_t flags, int mode) {
    if (!t->paths || t->npaths <= 0) return;
    mapFirstPath(gfx, t, mode, gfx->shadowOn);
    ellFix(gfx, t);
    if (mode == 1) {
        commit(gfx, t);
        return;
    }
    grSetThingAttrs(gfx, t, flags);
    auto* d = static_cast<EllData*>(t->data);
    GPoint P[5];
    if (d && corners(gfx, P)) {
        if (d->sides > 0)
            gRPoly(gfx, P, d->start, d->sides);
        else
            gArc(gfx, P, d->start, d->end, close_ell(gfx, t));
    } else {
        gResetCounter(gfx);
    }
    gResetClipPath(gfx);
    if (d && d->textbox) {
        GRect r{0, 0, 0, 0};
        getTextPosForEllipse(gfx, t, flags, mode, &r);
        if (d->textbox->type == TEXTBOX && d->textbox->data) {
            const int64_t w = static_cast<int64_t>(r.x1) - r.x0;
            static_cast<TextBoxData*>(d->textbox->data)->width = grClamp32(w < 0 ? -w : w);
        }
        drawRectChildTextBox(gfx, d->textbox, &r);
    }
}

void getTextPosForEllipse(GFX*, thing* t, uint32_t, int mode, GRect* out) {
    if (mode != 0 || !t->paths || t->paths[0].npts < 4 || !t->paths[0].pts) return;
    const GPoint* p = t->paths[0].pts;
    TransMatrix fwd{1, 0, 0, 1, 0, 0}, inv{};
    extract_trans(reinterpret_cast<const KvPoint*>(p), t->box.x1 - t->box.x0, t->box.y1 - t->box.y0, &fwd);
    calculate_inverse(&fwd, &inv);
    auto apply = [](const TransMatrix& m, double x, double y) {
        return GPoint{grTrunc32(m.sx * x + m.shx * y + m.tx), grTrunc32(m.shy * x + m.sy * y + m.ty)};
    };
    GPoint frame[4];
    for (int i = 0; i < 4; ++i) frame[i] = apply(inv, p[i].x, p[i].y);
    const GPoint a = apply(fwd, frame[0].x, frame[0].y), b = apply(fwd, frame[2].x, frame[2].y);
    *out = GRect{a.x, a.y, b.x, b.y};
}

void drawRectChildTextBox(GFX* gfx, thing* box, const GRect* rect) {
    if (!box || !rect) return;
    box->box = *rect;
    // The box is placed by its text, which the text box's own row measures.
    if (const GeKindRow* row = geKindRow(box->type); row && row->fit) row->fit(gfx, box, rect);
    drawPart(gfx, box, 1);
}

void scaleImage(GFX* gfx, thing* t, uint32_t flags, int mode, int) {
    auto* d = static_cast<ImageData*>(t->data);
    if (!d || d->xform.npts1 <= 0 || !d->xform.pts1) return;
    bool resample = false;
    if (mode == 1) {
        const int* f = gfx->xform;
        resample = (gfx->drawFlags & DF_SHEAR) || f[XF_NUM_X] != f[XF_DEN_X] || f[XF_NUM_Y] != f[XF_DEN_Y];
    }
    Path frame{d->xform.npts1, 0, d->xform.pts1, nullptr};
    subScalePoly(gfx, 1, &frame, mode, 0);
    if (t->clip) subScaleClipMask(gfx, t->clip, mode);
    if (flags & GHOST) {
        gsetSysAttrs(gfx);
        gLine(gfx, 0, 0, 0, 2);  // a ghost image is its outline
    }
    if (mode == 1) {
        if (resample && d->xform.npts1 >= 4) {
            GPoint* c = d->xform.pts1;
            c[3] = GPoint{grClamp32(static_cast<int64_t>(c[0].x) + c[2].x - c[1].x),
                          grClamp32(static_cast<int64_t>(c[0].y) + c[2].y - c[1].y)};
            subScaleImage(gfx, t);
        }
        commit(gfx, t);
        return;
    }
    if (flags & GHOST) return;
    if (!(gfx->modeFlags & RA_SYS_ATTRS) && (TmAmSE == 1 || gfx->shell)) {
        const int box[4] = {t->box.x0, t->box.y0, t->box.x1, t->box.y1};
        const Cmap* map =
            d->cmap >= 0 && d->cmap < gfx->ncmaps && gfx->cmaps ? &gfx->cmaps[d->cmap] : nullptr;
        gImage(gfx, box, reinterpret_cast<const KvImageBody*>(&d->height), d, map);
    }
    Attr& a = t->attr;
    const int fi = a.fillIndex, fs = a.fillStyle, s1 = a.firstSymbol, s2 = a.finalSymbol, m = a.joinSymbol;
    a.fillIndex = a.fillStyle = a.firstSymbol = a.finalSymbol = a.joinSymbol = 0;
    grSetThingAttrs(gfx, t, flags);
    GPoint P[5];
    if (corners(gfx, P)) gRect(gfx, P, 0, 0);
    a.fillIndex = fi;
    a.fillStyle = fs;
    a.firstSymbol = s1;
    a.finalSymbol = s2;
    a.joinSymbol = m;
}

int scaleChildren(GFX*, thing*, uint32_t, int) {
    return 0;
}

void scaleUDO(GFX* gfx, thing* t, uint32_t flags, int mode) {
    if (mode != 1) return;
    if (scaleChildren(gfx, t, flags, mode) == 0) {
        auto* g = static_cast<GroupData*>(t->data);
        for (int i = 0; g && g->items && i < g->nitems; ++i)
            if (g->items[i]) updatePart(gfx, g->items[i], 0);
    }
    calcExtents(gfx, t);
}

void scaleRegion(GFX*, thing*, uint32_t, int) {}
