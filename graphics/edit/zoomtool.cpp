// The zoom tool: a dragged box fills the view, a click halves the zoom around the click. The
// zoom stays within 100 to 10000 (tenths of a percent) whatever the box.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/modified.h"
#include "core/status.h"
#include "core/things.h"
#include "edit/drawtools.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/tools.h"
#include "edit/viewwin.h"
#include "kv/interact.h"
#include "msgids.h"
#include "render/render.h"

namespace {

constexpr int kZoomMin = 100, kZoomMax = 10000;

// The visible width and height in document units at the current zoom.
void visible(GFX* gfx, int* W, int* H) {
    *W = grTrunc32(std::trunc((static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0) *
                              (double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX))));
    *H = grTrunc32(std::trunc((static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0) *
                              (double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomY))));
}

// Both kinds of zoom end here: the tool in toolArg goes on if tools are set to stay, otherwise
// selection takes over.
void nextTool(GFX* gfx) {
    markPrim(gfx, (gfx->optionFlags & OF_TOOL_STAYS) ? gfx->toolArg : TOOL_SELECTION, 15);
}

// The common last step of both zooms, run once zoom, origin and bar values are in place, since the
// window and the redraw take them from gfx. newScrollBars gets modify 0 because the window has
// just been told.
void renew(GFX* gfx) {
    geModifyWin(gfx);
    newScrollBars(gfx, 0, 0);
    rePicture(gfx, 1, &gfx->clipRect);
    statMsg(gfx, 0, 0);
}

void zoomIntoBox(GFX* gfx) {
    const GeEvent& ev = gfx->event;
    // Gives up only when both axes are at the maximum; a single axis at its limit is held by the
    // clamp below.
    if (gfx->zoomX >= kZoomMax && gfx->zoomY >= kZoomMax) return;
    int W = 0, H = 0;
    // Taken before the zoom changes, so W and H are the old view's extents.
    visible(gfx, &W, &H);
    const double r = H ? static_cast<double>(W) / H : 0;
    const double dx = std::fabs(static_cast<double>(ev.curX) - ev.downX),
                 dy = std::fabs(static_cast<double>(ev.curY) - ev.downY);
    const double vPage = gfx->winDesc.vScrollMax, hPage = gfx->winDesc.hScrollMax;
    double f = 0;
    // The box is extended to the view's proportions and its relatively longer side decides. With W
    // 10000, H 5000 and vPage 5000, r is 2; a box of 3000 by 1000 gives f = (3000 / 2) / 5000 =
    // 0.3, and a zoom of 500 becomes 1666.
    if (dx >= dy * r)
        f = r > 0 && vPage > 0 ? (dx / r) / vPage : 0;
    else
        f = hPage > 0 ? (dy * r) / hPage : 0;
    // A box of no size (a release at the press after a move) or a view without a size gives
    // no factor: the view stays as it is.
    if (!(f > 0) || !std::isfinite(f)) return;
    statMsg(gfx, GE_MSG_ZOOMING, 0);
    // A later resize would otherwise fit the page again and undo the chosen zoom.
    gfx->drawFlags &= ~DF_FIT_PAGE;
    gfx->zoomX = std::clamp(grTrunc32(std::trunc(geZoomOf(gfx->zoomX) / f)), kZoomMin, kZoomMax);
    gfx->zoomY = std::clamp(grTrunc32(std::trunc(geZoomOf(gfx->zoomY) / f)), kZoomMin, kZoomMax);
    rezImages(gfx);
    // Minimum and maximum make the drag's direction irrelevant; a box begun off the document
    // starts at 0.
    int left = std::max(std::min(ev.downX, ev.curX), 0), top = std::max(std::min(ev.downY, ev.curY), 0);
    if (static_cast<int64_t>(left) + W >= GE_DOC_SPACE) left = GE_DOC_SPACE - W;
    if (static_cast<int64_t>(top) + H >= GE_DOC_SPACE) top = GE_DOC_SPACE - H;
    const GRect view{left, top, grTrunc32(static_cast<double>(left) + W),
                     grTrunc32(static_cast<double>(top) + H)};
    updateScrollArea(gfx, &view);
    const float ff = static_cast<float>(f);
    gfx->winDesc.hScroll = geSetHScrollPos(gfx, std::max(left, 0));
    gfx->scrollX = left;
    // Scaling the old extent by the factor gives the new one: 10000 at 0.3 is 3000.
    gfx->winDesc.hScrollMax = std::min(qRound(W * static_cast<double>(ff)), GE_DOC_SPACE);
    gfx->winDesc.vScroll = geSetVScrollPos(gfx, std::max(top, 0));
    gfx->scrollY = top;
    gfx->winDesc.vScrollMax = std::min(qRound(H * static_cast<double>(ff)), GE_DOC_SPACE);
    renew(gfx);
}

void zoomOut(GFX* gfx) {
    const GeEvent& ev = gfx->event;
    if (gfx->zoomX <= kZoomMin && gfx->zoomY <= kZoomMin) return;
    statMsg(gfx, GE_MSG_ZOOMING, 0);
    gfx->drawFlags &= ~DF_FIT_PAGE;
    // Halving stops at the minimum: 150 would give 75 and becomes 100.
    gfx->zoomX = std::max(gfx->zoomX / 2, kZoomMin);
    gfx->zoomY = std::max(gfx->zoomY / 2, kZoomMin);
    rezImages(gfx);
    int W = 0, H = 0;
    // Unlike in zoomIntoBox, the extents are taken after the zoom has changed, so they describe
    // the new view.
    visible(gfx, &W, &H);
    // Puts the click in the middle: at 10000 with 8000 visible the view starts at 6000, while a
    // click at 3000 would give -1000 and is raised to 0.
    int left = std::max(grTrunc32(static_cast<double>(ev.curX) - W / 2), 0);
    int top = std::max(grTrunc32(static_cast<double>(ev.curY) - H / 2), 0);
    const GRect view{left, top, grTrunc32(static_cast<double>(left) + W),
                     grTrunc32(static_cast<double>(top) + H)};
    updateScrollArea(gfx, &view);
    // Near the document's end the view is moved back so that its far edge meets GE_DOC_SPACE, and
    // the click is then no longer centred.
    if (static_cast<int64_t>(left) + W >= GE_DOC_SPACE) left = GE_DOC_SPACE - W;
    if (static_cast<int64_t>(top) + H >= GE_DOC_SPACE) top = GE_DOC_SPACE - H;
    gfx->winDesc.hScroll = geSetHScrollPos(gfx, std::max(left, 0));
    gfx->winDesc.vScroll = geSetVScrollPos(gfx, std::max(top, 0));
    gfx->scrollX = left;
    gfx->scrollY = top;
    gfx->winDesc.hScrollMax = std::min(W, GE_DOC_SPACE);
    gfx->winDesc.vScrollMax = std::min(H, GE_DOC_SPACE);
    renew(gfx);
}

}  // namespace

// The press starts the stroke that echoes the box, and the release does the zooming. Other phases
// change nothing here.
void doZoom(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == TP_DOWN) {
        unMarkAll(gfx);
        gfx->modeFlags &= ~MF_SNAP_POINTER;
        const GPoint d = geDevPoint(gfx, ev.curX, ev.curY);
        setPrimStroke(gfx, &d);
        return;
    }
    if (phase != TP_UP) return;
    // The moved flag, not the box's size, tells a drag from a click. A drag that ends where it
    // began therefore goes to zoomIntoBox, which leaves the view as it is, and does not zoom out.
    if (ev.flags & GEV_MOVED) {
        zoomIntoBox(gfx);
        nextTool(gfx);
        return;
    }
    zoomOut(gfx);
    nextTool(gfx);
    gePokeDialogs(gfx, POKE_ZOOM, nullptr);
    geJavaZoomInfo(gfx);
}
