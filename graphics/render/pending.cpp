// Stand-ins for the rendering calls the other subsystems make (see render/render.h).
#include "pending.h"

#include <initializer_list>

#include "core/extents.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "render/render.h"

namespace {

// Pending transform of one viewport point.
void skalePoint(GFX* gfx, GPoint* p) {
    GRect r{p->x, p->y, p->x, p->y};
    vectToVp(gfx, &r, 0);
    skaleX(gfx, &r.x0);
    skaleY(gfx, &r.y0);
    r.x1 = r.x0;
    r.y1 = r.y0;
    vectToWin(gfx, &r);
    p->x = r.x0;
    p->y = r.y0;
}

// The thing's points go to the viewport, through the transform and back; its box and extent
// (already in the viewport) follow, then its extents are measured again.
void scaleOwnCoordinates(GFX* gfx, thing* t) {
    for (int i = 0; i < t->npaths && t->paths; ++i) {
        Path& p = t->paths[i];
        for (int k = 0; k < p.npts && p.pts; ++k) skalePoint(gfx, &p.pts[k]);
        for (int k = 0; k < p.nctl && p.ctl; ++k) skalePoint(gfx, &p.ctl[k]);
    }
    for (GRect* r : {&t->box, &t->extent}) {
        skaleX(gfx, &r->x0);
        skaleX(gfx, &r->x1);
        skaleY(gfx, &r->y0);
        skaleY(gfx, &r->y1);
        vectToWin(gfx, r);
    }
    if (t->npaths > 0) calcExtents(gfx, t);
}

}  // namespace

// TODO(pending): deferred erase and redraw; a redraw only ends the deferral here
GE_PENDING void hidePart(GFX*, thing*, int) {}
GE_PENDING void drawPart(GFX*, thing*, int) {}
GE_PENDING void doPicture(GFX*, int) {}
GE_PENDING void rePicture(GFX* gfx, int, const GRect*) {
    gfx->modeFlags &= ~MF_DEFER_REDRAW;
}

// TODO(pending): drawing of the renderer
GE_PENDING void grFlashArea(GFX*, const GRect*) {}
GE_PENDING void drawScreen(GFX*) {}
// TODO(pending): the busy cursor of the renderer
GE_PENDING void gSetHourglass(GFX*) {}

// TODO(pending): the renderer's clip; only the rectangle and the valid bit are kept here
GE_PENDING void gsetClip(GFX* gfx, const GRect* r) {
    if (r) gfx->clipRect = *r;
    gfx->optionFlags |= OF_DRAW_CONTEXT;
}

// TODO(pending): the renderer's per-type transforms; only points, box and extent move here
GE_PENDING void skaleX(GFX* gfx, int* v) {
    if (!(gfx->drawFlags & DF_SCALE_X)) return;
    *v = skaleCoord(*v, gfx->xform[XF_FROM_X], gfx->xform[XF_TO_X], gfx->xform[XF_NUM_X],
                    gfx->xform[XF_DEN_X]);
}
GE_PENDING void skaleY(GFX* gfx, int* v) {
    if (!(gfx->drawFlags & DF_SCALE_Y)) return;
    *v = skaleCoord(*v, gfx->xform[XF_FROM_Y], gfx->xform[XF_TO_Y], gfx->xform[XF_NUM_Y],
                    gfx->xform[XF_DEN_Y]);
}
GE_PENDING void scaleText(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleImage(GFX* gfx, thing* t, uint32_t, int, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scalePoly(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleUDO(GFX* gfx, thing* t, uint32_t, int) {
    GroupData* g = static_cast<GroupData*>(t->data);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i]) updatePart(gfx, g->items[i], 0);
    vectToWin(gfx, &t->box);
    vectToWin(gfx, &t->extent);
    calcExtents(gfx, t);
}
GE_PENDING void scaleRect(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleEll(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleInset(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleTemplate(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleRegion(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_PENDING void scaleChart(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}

// TODO(pending): thin-client packaging of the renderer; nothing without a thin-client window
GE_PENDING void gePackageModeForJava(GFX*) {}
GE_PENDING void gePackagePageInfoForJava(GFX*) {}
GE_PENDING void gePackageViewPrefsForJava(GFX*) {}
GE_PENDING void geJavaSetDlgLabels(GFX*) {}
GE_PENDING void geJavaZoomInfo(GFX*) {}
GE_PENDING void geJavaSendPaleteToggleInfo(GFX*, int, int, int, int) {}
GE_PENDING void GEJavaNewWindow(GFX*, const char*, int, int, int) {}
GE_PENDING void geJavaSelectionChange(GFX*) {}
GE_PENDING void gJavaSetColors(GFX*, int, char**, char**, unsigned int*, unsigned int*) {}

// TODO(pending): the renderer's thin-client display cache; nothing without a thin client
GE_PENDING void gJavaFlushDisplayCache(GFX*) {}
