// Drawing one thing: the copy, the clip test, the attributes and the drawing row of its kind,
// with the drawing functions of the kinds the renderer owns.
#include "core/stateguards.h"
#include "render/drawthing.h"

#include <cstring>

#include "core/copy.h"
#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/insetvalidate.h"
#include "core/kinds.h"
#include "core/marks.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "kv/drawing.h"
#include "kv/textengine.h"
#include "render/drawstate.h"
#include "render/mapping.h"
#include "render/pathbuf.h"
#include "render/redraw.h"
#include "render/render.h"
#include "render/scaledraw.h"

namespace {

// While any of these bits is up drawObject puts off its clip test, and drawUDO clears them for
// whatever must stand still during a drag.
constexpr uint32_t kTransformFlags = DF_SHEAR | DF_SCALE_X | DF_SCALE_Y;

bool scaling(GFX* gfx) {
    return gfx->drawFlags & (DF_SCALE_X | DF_SCALE_Y);
}
bool shearing(GFX* gfx) {
    return gfx->drawFlags & DF_SHEAR;
}

// The shared pattern of the simple kinds: transform the boxes for the drag when asked, test the
// clip after it, then scale and draw.
template <typename Scale>
int simpleDraw(GFX* gfx, thing* c, uint32_t* flags, bool preScale, int kind, Scale scale) {
    // The box moves with the drag, so the test drawObject put off is made here on the transformed
    // copy. Returning 0 tells the caller that nothing was drawn.
    if (preScale) {
        scaleSimple(gfx, c, kind);
        if (tClipped(gfx, &gfx->clipRect, c, 0)) return 0;
    }
    scale(gfx, c, *flags);
    return 1;
}

// GHOST makes drawObject use the system set and leave out the local shadow. The child comes back
// without the bit, whatever it had before.
int drawAsXor(GFX* gfx, thing* child) {
    child->flags |= GHOST;
    const int r = drawPart(gfx, child, 0);
    child->flags &= ~GHOST;
    return r;
}

}  // namespace

void geInstallRenderKindRows() {
    // The drawing and transform of the kinds whose drawing is the renderer's own; text boxes,
    // insets and placeholders are drawn by pages.
    struct Row {
        int type;
        DrawFunc draw;
        void (*scale)(GFX*, thing*, uint32_t, int);
    };
    // The TEXT row stores a null scale, so code that calls through that column has to allow for
    // null.
    static constexpr Row rows[] = {
        {IMAGE, drawImage, [](GFX* g, thing* t, uint32_t f, int mode) { scaleImage(g, t, f, mode, 1); }},
        {TEXT, drawText, nullptr},
        {POLY, drawPoly, scalePoly},
        {STROKE, drawPoly, scalePoly},
        {GROUP, drawUDO, scaleUDO},
        {LINE, drawLine, scalePoly},
        {RECT, drawRect, scaleRect},
        {ELL, drawEll, scaleEll},
        {ELL2, drawEll, scaleEll},
        {REGION, drawRgn, scaleRegion},
    };
    // Only draw and scale are written; the other members of a row, such as toss, keep what was
    // installed before.
    for (const Row& r : rows) {
        geKindRows[r.type].draw = r.draw;
        geKindRows[r.type].scale = r.scale;
    }
}

// A shadow alone can make the result nonzero, so the exits after drawLocalShadow return result and
// not 0.
int drawObject(GFX* gfx, thing* t, int withLocalShadow) {
    if (!t) return 0;
    if (gfx->eraseCount != 0) doPicture(gfx, 1);
    // These tests come before SHOWN is cleared, so a thing turned away here keeps that bit as it
    // was.
    if ((t->flags & UNSHOWN) || tHidden(gfx, t) || ((t->flags & GHOST) && (gfx->modeFlags & RA_SCROLLING)) ||
        zipClip(gfx) || tIsActive(gfx, t))
        return 0;
    if (t->type < 1 || t->type > 13) return 0;
    t->flags &= ~SHOWN;
    int result = 0;
    if (withLocalShadow && tLocalShadowed(gfx, t) && !(t->flags & GHOST)) result = drawLocalShadow(gfx, t);
    // Validation works on the thing and not on its copy, so a freshly scaled image and its cached
    // zoom outlast this draw.
    validateForDraw(gfx, t);
    thing* c = tCopy(gfx, t, 0, 0, 1, 0);
    if (!c) return result;
    vectToVp(gfx, &c->box, 0);
    vectToVp(gfx, &c->extent, 0);
    // During a drag the untransformed box does not tell where the thing will land, so an early
    // test could reject something that moves into view.
    if (!(gfx->drawFlags & kTransformFlags) && tClipped(gfx, &gfx->clipRect, c, 0)) {
        gTossCopy(gfx, c, 0);
        return result;
    }
    // The copy gets the same image entries as the thing and so needs no scaling of its own.
    // Because they are shared, the copy must go through gTossCopy and not straight to
    // disposeThing.
    if (t->type == IMAGE && t->data && c->data) {
        auto* s = static_cast<ImageData*>(t->data);
        auto* d = static_cast<ImageData*>(c->data);
        std::memcpy(d->sysimages, s->sysimages, sizeof d->sysimages);
        std::memcpy(d->javaimages, s->javaimages, sizeof d->javaimages);
    }
    // At this point result is nonzero only if the shadow was drawn, and the copy is marked to say
    // so.
    if (result) c->flags |= SHADOWCOPY;
    // GHOST is read from the thing. Otherwise the style index counts only when its mask bit says
    // it was set; without the bit the number is passed on but not used.
    if (t->flags & GHOST)
        gsetSysAttrs(gfx);
    else
        gsetAttrs(gfx, &c->attr, (c->attr.mask1 & A1_STYLE_INDEX) ? 1 : 0, c->attr.styleIndex);
    if (const GeKindRow* row = geKindRow(t->type); row->draw) result |= row->draw(gfx, c, &t->flags);
    gTossCopy(gfx, c, 0);
    return result;
}

void gTossCopy(GFX* gfx, thing* c, int deep) {
    if (!c) return;
    // What the copy shares with its thing stays with the thing.
    if (const GeKindRow* row = geKindRow(c->type); row && row->toss) row->toss(gfx, c);
    disposeThing(gfx, c, deep);
}

void validateForDraw(GFX* gfx, thing* t) {
    if (!t) return;
    if (t->type == INSET) tValidateInset(gfx, t);
    if (t->type == IMAGE) tValidateImage(gfx, t);
}

// One differing axis is enough: an image cached at 100 by 100 needs new pictures at zoom 100 by
// 200. Without image data the answer is 0.
int needs_new_rez(GFX* gfx, thing* image) {
    const auto* d = static_cast<const ImageData*>(image->data);
    return d && (d->cachedZoomX() != gfx->zoomX || d->cachedZoomY() != gfx->zoomY);
}

void tValidateImage(GFX* gfx, thing* image) {
    auto* d = static_cast<ImageData*>(image->data);
    if (!d) return;
    const bool rez = needs_new_rez(gfx, image);
    // An index out of range, or a document without maps, gives a null map, and the scaling call is
    // still made.
    const Cmap* map = d->cmap >= 0 && d->cmap < gfx->ncmaps && gfx->cmaps ? &gfx->cmaps[d->cmap] : nullptr;
    // The drawing library sees the image data through a view that starts at height, so the members
    // from there on must keep the layout of KvImageBody.
    auto* body = reinterpret_cast<KvImageBody*>(&d->height);
    auto* kmap = reinterpret_cast<const KvColorMap*>(map);
    if (gfx->stateFlags & RC_THIN_CLIENT) {
        if (d->javaimages[0] && !rez) return;
        KvScaleJavaImage(gfx->shell, gfx->pid, body, kmap, d, gfx->zoomX, gfx->zoomY);
    } else {
        if (d->sysimages[0] && !rez) return;
        KvScaleImage(gfx->shell, gfx->pid, body, kmap, d, gfx->zoomX, gfx->zoomY);
    }
    // The zoom is stored whatever the scaling call achieved. If the first image slot is still
    // empty, the test above tries again at the next draw.
    d->setCachedZoom(gfx->zoomX, gfx->zoomY);
}

int drawEll(GFX* gfx, thing* c, uint32_t* flags) {
    return simpleDraw(gfx, c, flags, shearing(gfx) || scaling(gfx), ELL,
                      [](GFX* g, thing* t, uint32_t f) { scaleEll(g, t, f, 0); });
}
int drawRect(GFX* gfx, thing* c, uint32_t* flags) {
    return simpleDraw(gfx, c, flags, shearing(gfx) || scaling(gfx), RECT,
                      [](GFX* g, thing* t, uint32_t f) { scaleRect(g, t, f, 0); });
}
// Unlike drawPoly, a line has its boxes transformed under a shear as well, and so is still tested
// against the clip then.
int drawLine(GFX* gfx, thing* c, uint32_t* flags) {
    return simpleDraw(gfx, c, flags, shearing(gfx) || scaling(gfx), LINE,
                      [](GFX* g, thing* t, uint32_t f) { scalePoly(g, t, f, 0); });
}
// Under a shear preScale is false and drawObject has skipped its own test, so the polygon reaches
// scalePoly without a clip test.
int drawPoly(GFX* gfx, thing* c, uint32_t* flags) {
    return simpleDraw(gfx, c, flags, !shearing(gfx) && scaling(gfx), POLY,
                      [](GFX* g, thing* t, uint32_t f) { scalePoly(g, t, f, 0); });
}
int drawImage(GFX* gfx, thing* c, uint32_t* flags) {
    return simpleDraw(gfx, c, flags, !shearing(gfx) && scaling(gfx), IMAGE,
                      [](GFX* g, thing* t, uint32_t f) { scaleImage(g, t, f, 0, 2); });
}
int drawRgn(GFX* gfx, thing* c, uint32_t* flags) {
    return simpleDraw(gfx, c, flags, !shearing(gfx) && scaling(gfx), REGION,
                      [](GFX* g, thing* t, uint32_t f) { scaleRegion(g, t, f, 0); });
}

int drawScaledKind(GFX* gfx, thing* c, uint32_t* flags, int kind,
                   void (*scale)(GFX*, thing*, uint32_t, int)) {
    return simpleDraw(gfx, c, flags, !shearing(gfx) && scaling(gfx), kind,
                      [scale](GFX* g, thing* t, uint32_t f) { scale(g, t, f, 0); });
}

int drawText(GFX*, thing*, uint32_t*) {
    return 0;  // a text string is drawn by its text box
}

// The box arrives already converted by vectToVp, so it is turned back before the path points are
// made from it. The box and extent that calcExtents derives from those points are then converted
// again for drawRect.
void drawBoundary(GFX* gfx, thing* box, uint32_t* flags) {
    thing* r = makeThing(gfx, RECT, &box->attr);
    if (!r) return;
    GRect b = box->box;
    vectToWin(gfx, &b);
    r->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    GPoint* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
    // The points are not yet reachable from r, so they are freed separately here. Once stored in
    // the path they belong to r.
    if (!r->paths || !pts) {
        gfree(gfx, pts);
        disposeThing(gfx, r, 0);
        return;
    }
    pts[0] = {b.x0, b.y0};
    pts[1] = {b.x1, b.y0};
    pts[2] = {b.x1, b.y1};
    pts[3] = {b.x0, b.y1};
    // The fifth point repeats the first and closes the outline.
    pts[4] = {b.x0, b.y0};
    r->paths[0] = Path{5, 0, pts, nullptr};
    r->npaths = 1;
    calcExtents(gfx, r);
    vectToVp(gfx, &r->box, 0);
    vectToVp(gfx, &r->extent, 0);
    drawRect(gfx, r, flags);
    disposeThing(gfx, r, 0);
}

// An ordinary group draws its shadow, clip and children in that order. A ghost group takes one of
// three ways: an echo when it has too many children, two passes when some are marked, or every
// child alike.
int drawUDO(GFX* gfx, thing* g, uint32_t* flags) {
    GroupData* d = tData<GroupData>(g);
    if (!d || d->nitems <= 0 || !d->items) return 0;
    int result = 0;
    const bool xorGroup = *flags & GHOST;
    // The limit itself still counts as small: with a limit of 10, ten children are drawn one by
    // one and eleven give the echo.
    if (xorGroup && d->nitems > gfx->dragEchoLimit) {
        // A drag echo of a large group: its boundary and one child.
        {
            // The boundary stands still while marked children are dragged.
            const FlagBitsGuard transform(gfx->drawFlags, kTransformFlags);
            gsetSysAttrs(gfx);
            if (hasMarkedChildren(gfx, g)) gfx->drawFlags &= ~kTransformFlags;
            calcExtents(gfx, g);
            vectToVp(gfx, &g->box, 0);
            vectToVp(gfx, &g->extent, 0);
            drawBoundary(gfx, g, flags);
        }
        result = 1;
        // The picked child is counted from 1, so 3 means items[2], and 0 means none. It is drawn
        // after the guard's block has ended, so it moves with the drag while the boundary may not.
        const int k = d->pickedChild();
        if (k > 0 && k <= d->nitems && d->items[k - 1]) drawAsXor(gfx, d->items[k - 1]);
        return result;
    }
    if (xorGroup && hasMarkedChildren(gfx, g)) {
        {
            // The children not dragged stand still; the marked ones move with the drag.
            const FlagBitsGuard transform(gfx->drawFlags, kTransformFlags);
            gfx->drawFlags &= ~kTransformFlags;
            for (int i = 0; i < d->nitems; ++i)
                if (d->items[i] && !(d->items[i]->flags & MARKED)) result |= drawAsXor(gfx, d->items[i]);
        }
        // The guard's block has ended, so the transform bits are back before the marked children
        // are drawn.
        for (int i = 0; i < d->nitems; ++i)
            if (d->items[i] && (d->items[i]->flags & MARKED)) result |= drawAsXor(gfx, d->items[i]);
    } else if (xorGroup) {
        for (int i = 0; i < d->nitems; ++i) {
            thing* c = d->items[i];
            if (!c) continue;
            const bool marked = c->flags & MARKED;
            c->flags &= ~MARKED;
            c->flags |= GHOST;
            result |= drawPart(gfx, c, 0);
            c->flags &= ~GHOST;
            if (marked) c->flags |= MARKED;
        }
    } else {
        // The group's shadow goes down before the children so that they cover it, and the clip
        // mask is scaled before the first child needs it.
        drawMainLocalGroupShadow(gfx, g);
        if (g->clip) subScaleClipMask(gfx, g->clip, 0);
        for (int i = 0; i < d->nitems; ++i) {
            thing* c = d->items[i];
            if (!c) continue;
            // The child is drawn as unmarked, and the saved bit puts its mark back afterwards.
            const bool marked = c->flags & MARKED;
            c->flags &= ~MARKED;
            result |= drawPart(gfx, c, 1);
            if (marked) c->flags |= MARKED;
        }
    }
    const uint32_t a = gfx->modeFlags;
    // The group's own box is scaled only for the size read-out of a ghost drag, and only after the
    // children are drawn.
    if (!shearing(gfx) && scaling(gfx) && (a & RA_READOUT) && (a & RA_GHOST_DRAG) && !(a & RA_FORCE_DRAW))
        scaleSimple(gfx, g, GROUP);
    return result;
}

void drawTextBounder(GFX* gfx, thing* t, int erase) {
    if (!t || t->type != TEXTBOX) return;
    if ((!t->paths || t->npaths <= 0) && erase == 0) return;
    // A local flag word asks for ghost drawing, so the flags of t itself stay untouched.
    uint32_t flags = GHOST;
    // The frame is drawn black with the system set, changed for it: both come back after.
    const FlagBitsGuard black(gfx->optionFlags, RB_BLACK_ONLY);
    // The caller's bit is saved because the next lines raise it. Clearing in colour puts this
    // value back, so a caller that already had black only keeps it.
    const uint32_t wasBlack = gfx->optionFlags & RB_BLACK_ONLY;
    const SysAttrGuard keep(gfx);
    gfx->optionFlags |= RB_BLACK_ONLY;
    Attr& sys = gfx->sysAttr;
    sys.drawFunction = 3;
    if (erase == 0) {
        sys.lineStyle = 4;
        drawPoly(gfx, t, &flags);
        return;
    }
    sys.fillStyle = 5;
    sys.fillIndex = 0;
    if (t->paths && t->npaths > 0) {
        sys.lineStyle = 4;
        // On a page whose background gives the text its erase colour the box is cleared to
        // that colour, in colour.
        if (int index = 0; geTextEraseColor(gfx, &index)) {
            gfx->optionFlags = (gfx->optionFlags & ~RB_BLACK_ONLY) | wasBlack;
            sys.fillBg = index;
        }
        drawPoly(gfx, t, &flags);
    } else if (auto* d = static_cast<TextBoxData*>(t->data); d && d->xform.npts1 == 7 && d->xform.pts1) {
        sys.lineFillIndex = sys.lineFillStyle = 0;
        // A text box without paths is framed by the first six of its seven transform points. The
        // Path lives on the stack and its points belong to d, so t must drop both before returning
        // or it would keep a dangling pointer.
        Path frame{6, 0, d->xform.pts1, nullptr};
        t->paths = &frame;
        t->npaths = 1;
        drawPoly(gfx, t, &flags);
        t->paths = nullptr;
        t->npaths = 0;
    }
}
