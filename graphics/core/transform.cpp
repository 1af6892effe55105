// The pending transform of handle drags, transform commands and a box fitted into another,
// and its application to things through the renderer's per-type routines in their update mode.
#include "core/transform.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/children.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/kinds.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/redrawlist.h"
#include "core/stateguards.h"
#include "core/status.h"
#include "core/things.h"
#include "core/undolist.h"
#include "core/viewport.h"
#include "core/zoomguard.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// The x (or y) words of one axis of calcScale. lowBit and highBit are the handle's edges of
// the axis; lowAnchor and highAnchor the box edges (page units) that stay put.
int scaleAxis(GFX* gfx, uint32_t bit, int handle, int lowBit, int highBit, int d, int size, int lowAnchor,
              int highAnchor, int scroll, int zoom, int win0, int* from, int* to, int* num, int* den) {
    auto vp = [&](int v) {
        return grTrunc32((static_cast<double>(v) - scroll) * geZoomOf(zoom) / GE_ZOOM_ONE + win0);
    };
    const bool low = handle & lowBit, high = handle & highBit;
    if (low && high) {
        *to = d;
        *from = 0;
        *den = *num = 1;
        return 0;
    }
    // A box without size on this axis (a straight line) is not scaled on it: nothing to
    // divide by.
    if ((low || high) && size != 0) {
        int a = vp(low ? highAnchor : lowAnchor);
        *from = *to = a;
        *den = size;
        *num = grClamp32(low ? static_cast<int64_t>(size) - d : static_cast<int64_t>(size) + d);
        return *num;
    }
    gfx->drawFlags &= ~bit;
    *from = *to = 0;
    return 0;
}

// A box as given, its missing second corner (2147483647) taken from the first.
GRect corners(const GRect& b) {
    GRect r = b;
    if (r.x1 == INT32_MAX) r.x1 = r.x0;
    if (r.y1 == INT32_MAX) r.y1 = r.y0;
    return r;
}

}  // namespace

int skaleCoord(int v, int from, int to, int num, int den) {
    int64_t d = static_cast<int64_t>(v) - from;
    if (num != den && d != 0 && den != 0) {
        // Rounded half away from zero.
        int64_t p = d * num;
        int64_t q = den;
        if (q < 0) {
            p = -p;
            q = -q;
        }
        d = p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q);
    }
    return grClamp32(d + to);
}

void calcScale(GFX* gfx, const GRect* box) {
    int* x = gfx->xform;
    const GeEvent& ev = gfx->event;
    const int ht = gfx->handleType;
    const bool slow = gfx->modeFlags & MF_CONSTRAIN2;

    gfx->drawFlags |= DF_SCALE_X;
    int dx = grTrunc32((static_cast<double>(ev.curX) - ev.downX) * gfx->zoomX / GE_ZOOM_ONE);
    if (slow) dx /= 6;
    int nx = scaleAxis(gfx, DF_SCALE_X, ht, HANDLE_LOW_X, HANDLE_HIGH_X, dx, gfx->dragWidth, box->x0, box->x1,
                       gfx->scrollX, gfx->zoomX, gfx->winRect.x0, &x[XF_FROM_X], &x[XF_TO_X], &x[XF_NUM_X],
                       &x[XF_DEN_X]);

    gfx->drawFlags |= DF_SCALE_Y;
    int dy = grTrunc32((static_cast<double>(ev.curY) - ev.downY) * gfx->zoomY / GE_ZOOM_ONE);
    if (slow) dy /= 6;
    int ny = scaleAxis(gfx, DF_SCALE_Y, ht, HANDLE_LOW_Y, HANDLE_HIGH_Y, dy, gfx->dragHeight, box->y0,
                       box->y1, gfx->scrollY, gfx->zoomY, gfx->winRect.y0, &x[XF_FROM_Y], &x[XF_TO_Y],
                       &x[XF_NUM_Y], &x[XF_DEN_Y]);

    // Constrained proportions follow the larger change. Both sizes are non-zero here: an
    // axis without size gave no change.
    if ((gfx->modeFlags & MF_CONSTRAIN) && nx && ny && gfx->dragWidth && gfx->dragHeight) {
        int64_t ax = std::llabs(nx), ay = std::llabs(ny);
        if (ax < ay)
            x[XF_NUM_X] =
                grClamp32((nx < 0 ? -1 : 1) * (static_cast<int64_t>(gfx->dragWidth) * ay / gfx->dragHeight));
        else
            x[XF_NUM_Y] =
                grClamp32((ny < 0 ? -1 : 1) * (static_cast<int64_t>(gfx->dragHeight) * ax / gfx->dragWidth));
    }
}

void updatePart(GFX* gfx, thing* t, int setFlags) {
    if (!t) return;
    gSetHourglass(gfx);
    int* x = gfx->xform;
    if (setFlags) {
        gfx->drawFlags = x[XF_DEN_X] ? gfx->drawFlags | DF_SCALE_X : gfx->drawFlags & ~DF_SCALE_X;
        gfx->drawFlags = x[XF_DEN_Y] ? gfx->drawFlags | DF_SCALE_Y : gfx->drawFlags & ~DF_SCALE_Y;
    }
    t = geContentOf(t);

    // Things are transformed at 100 %; a plain group is normalised by its children.
    const bool normalise =
        (t->type != GROUP || t->chart) && gfx->zoomX != GE_ZOOM_ONE && gfx->zoomY != GE_ZOOM_ONE;
    // The zoom waits in savedZoomX and savedZoomY, where the kinds' scaling reads it, and the
    // move words are taken to 100 % for the call.
    const ZoomGuard zoom(gfx, ZoomGuard::InSavedZoom{}, normalise);
    std::optional<TransformGuard> moves;
    if (normalise) {
        moves.emplace(gfx, 0u, XF_TO_Y + 1);
        double fx = geZoomOf(gfx->savedZoomX) / GE_ZOOM_ONE, fy = geZoomOf(gfx->savedZoomY) / GE_ZOOM_ONE;
        x[XF_FROM_X] = grTrunc32(x[XF_FROM_X] / fx);
        x[XF_TO_X] = grTrunc32(x[XF_TO_X] / fx);
        x[XF_FROM_Y] = grTrunc32(x[XF_FROM_Y] / fy);
        x[XF_TO_Y] = grTrunc32(x[XF_TO_Y] / fy);
    }

    vectToVp(gfx, &t->box, 0);
    vectToVp(gfx, &t->extent, 0);
    const uint32_t f = t->flags;
    // A chart is scaled as a chart, whatever the type of its group.
    const GeKindRow* row = t->chart ? &geKindRows[GE_KIND_CHART] : geKindRow(t->type);
    if (row && row->scale) {
        row->scale(gfx, t, f, 1);
    } else {
        // A text run moves with its box: its coordinates go back unchanged.
        vectToWin(gfx, &t->box);
        vectToWin(gfx, &t->extent);
    }
    if (setFlags) gfx->drawFlags &= ~(DF_SCALE_X | DF_SCALE_Y);
}

void updateAll(GFX* gfx, thing* t, int all) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    const bool shear = gfx->drawFlags & DF_SHEAR;
    if (!all) {
        if (!t) return;
        if (shear && (t->flags & BGOBJ)) {
            textMsg(gfx, XLT2("BG = Charts", "!Can't rotate chart objects"));
            return;
        }
        if (tNotMovable(gfx, t)) return;
        int i = objIndex(gfx, t);
        if (g && g->items && i >= 0 && i < g->nitems) copyThingToUndoList(gfx, i, g->items[i]);
        updatePart(gfx, t, 0);
        return;
    }
    if (!(gfx->pickFlags & PICK_OUTLINE_SHOWN)) {
        textMsg(gfx, XLT2("Scaling graphic objects", "!No objects to translate"));
        return;
    }
    bool refused = false;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (!c || !(c->flags & SUBMARKED) || tNotMovable(gfx, c)) continue;
        if (shear && (c->flags & BGOBJ)) {
            refused = true;
            continue;
        }
        copyThingToUndoList(gfx, i, c);
        updatePart(gfx, c, 0);
    }
    if (refused) textMsg(gfx, XLT2("BG = Charts", "!Can't rotate BG objects"));
}

void tGetScaleExtent(GFX*, thing* t, GRect* out) {
    t = geContentOf(t);
    if (!t || !out) return;
    *out = t->type == TEXTBOX && t->npaths == 0 ? t->extent : t->box;
}

thing* getOutlineBox(GFX* gfx) {
    thing* r = makeThing(gfx, RECT, &gfx->sysAttr);
    if (!r) return nullptr;
    GRect D{gfx->pageOriginX, gfx->pageOriginY, gfx->pageOriginX, gfx->pageOriginY}, E = D;
    int first = 1;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED)) continue;
        unionExtents(gfx, t, &D, &E, first);
        first = 0;
    }
    r->box = E;
    r->extent = D;
    if (RectData* rd = static_cast<RectData*>(r->data)) rd->xRad = rd->yRad = 0;
    Path* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    GPoint* pts = static_cast<GPoint*>(gloc(gfx, 5 * sizeof(GPoint)));
    if (p && pts) {
        const GRect& b = r->box;
        pts[0] = GPoint{b.x0, b.y0};
        pts[1] = GPoint{b.x1, b.y0};
        pts[2] = GPoint{b.x1, b.y1};
        pts[3] = GPoint{b.x0, b.y1};
        pts[4] = pts[0];
        *p = Path{5, 0, pts, nullptr};
        r->paths = p;
        r->npaths = 1;
    } else {
        gfree(gfx, p);
        gfree(gfx, pts);
    }
    r->flags |= GHOST;
    return r;
}

void markedSize(GFX* gfx, int* width, int* height) {
    thing* r = getOutlineBox(gfx);
    if (!r) {
        if (width) *width = 0;
        if (height) *height = 0;
        return;
    }
    if (width) *width = grTrunc32((static_cast<double>(r->box.x1) - r->box.x0) * gfx->zoomX / GE_ZOOM_ONE);
    if (height) *height = grTrunc32((static_cast<double>(r->box.y1) - r->box.y0) * gfx->zoomY / GE_ZOOM_ONE);
    disposeThing(gfx, r, 1);
}

int setBbox(GFX* gfx) {
    {
        // Every thing counts, whatever the window shows.
        const ClipGuard clip(gfx);
        gfx->clipRect = GRect{0, 0, INT_MAX, INT_MAX};
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        if (!g || !g->items || g->nitems == 0) {
            gfx->docExtent = GRect{32767, 32767, 32767, 32767};
        } else {
            GRect E{};
            int first = 1;
            for (int i = 0; i < g->nitems; ++i) {
                thing* t = g->items[i];
                if (!t || tHidden(gfx, t)) continue;
                t = geContentOf(t);
                if (tClipped(gfx, &gfx->clipRect, t, 0)) continue;
                unionExtents(gfx, t, nullptr, &E, first);
                first = 0;
                gfx->docExtent = E;
            }
        }
    }

    GRect& d = gfx->docExtent;
    const double gx = gfx->dotWholeX * double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX),
                 gy = gfx->dotWholeY * double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomY);
    if (d.x0 != 0) d.x0 = grTrunc32(d.x0 - gx);
    if (d.y0 != 0) d.y0 = grTrunc32(d.y0 - gy);
    if (d.x1 != 65535) d.x1 = grTrunc32(d.x1 + gx);
    if (d.y1 != 65535) d.y1 = grTrunc32(d.y1 + gy);
    auto differ = [](const GRect& a, const GRect& b) {
        return a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1;
    };
    bool changed = differ(d, gfx->savedExtent);
    if (gfx->shell && KvIsMain(gfx->shell)) {
        short x = 0, y = 0, w = 0, h = 0;
        TmInq(WindowIdFromShellWidget(gfx->shell), &x, &y, &w, &h, nullptr, nullptr, nullptr, nullptr);
        // Its last column and row, as the window is opened again at x1 - x0 + 1 by y1 - y0 + 1:
        // a save of an unchanged window keeps the size it read.
        gfx->docWinRect = GRect{x, y, w > 0 ? x + w - 1 : x, h > 0 ? y + h - 1 : y};
        if (!changed) changed = differ(gfx->docWinRect, gfx->savedWinRect);
    } else if (gfx->docInfo.pasteAtom) {
        const DocInfo& di = gfx->docInfo;
        gfx->docWinRect = GRect{di.winX, di.winY, di.winW, di.winH};
    }
    return changed || gfx->nparts > 0 ? 1 : 0;
}

void calculateTransform(GFX* gfx, const GRect* fromBox, const GRect* toBox) {
    // The callers' boxes are the things' own: they are normalised as copies.
    GRect from = corners(*fromBox), to = corners(*toBox);
    vectToVp(gfx, &from, 0);
    vectToVp(gfx, &to, 0);
    int32_t* x = gfx->xform;
    x[XF_FROM_X] = grTrunc32(std::trunc((double(from.x0) + from.x1) / 2.0));
    x[XF_FROM_Y] = grTrunc32(std::trunc((double(from.y0) + from.y1) / 2.0));
    x[XF_TO_X] = grTrunc32(std::trunc((double(to.x0) + to.x1) / 2.0));
    x[XF_TO_Y] = grTrunc32(std::trunc((double(to.y0) + to.y1) / 2.0));
    const int64_t fw = int64_t{from.x1} - from.x0 + 1, fh = int64_t{from.y1} - from.y0 + 1;
    const int64_t tw = int64_t{to.x1} - to.x0 + 1, th = int64_t{to.y1} - to.y0 + 1;
    const double s = double(tw) / double(fw), t = double(th) / double(fh);
    const double scale = s < t ? s : t;
    x[XF_NUM_X] = grTrunc32(std::trunc(double(fw) * scale));
    x[XF_NUM_Y] = grTrunc32(std::trunc(double(fh) * scale));
    x[XF_DEN_X] = grTrunc32(double(fw));
    x[XF_DEN_Y] = grTrunc32(double(fh));
}
