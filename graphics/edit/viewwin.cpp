// The window's viewport; creating the window itself is core/window.cpp, the scroll area and the
// words handed to the window core/scrollarea.cpp. A scroll always redraws the whole visible
// rectangle.
#include "edit/viewwin.h"

#include <algorithm>
#include <cmath>

#include "core/counts.h"
#include "core/extents.h"
#include "core/pageextent.h"
#include "core/printset.h"
#include "core/ribbon.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/window.h"
#include "edit/echo.h"
#include "edit/marks.h"
#include "edit/palette.h"
#include "edit/tools.h"
#include "kv/interact.h"
#include "kv/messages.h"
#include "kv/pointer.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Help of each tool below 13; doHelp shows only the general help text.
const int tool_help_ids[13] = {4003, 4004, 4005, 4006, 4007, 4008, 4009, 4003, 4003, 4003, 4003, 4003, 4010};

// The ruler band, 32 screen pixels each way when the rulers are shown, in window units.
void rulerBand(GFX* gfx, int* rx, int* ry) {
    *rx = *ry = 0;
    // Without MF_RULERS the band stays 0, so callers can subtract it without testing the flag
    // themselves.
    if (!(gfx->modeFlags & MF_RULERS)) return;
    *rx = *ry = 32;
    conv_i_p32(rx, ry, rx, ry, 2);
}

// A vertical origin below 0, which editVpCtl lets through in the outliner, shows on the bar as 0.
// This sets the bars only; scrollX and scrollY are the caller's to change.
void setScrollPositions(GFX* gfx, int x, int y) {
    gfx->winDesc.hScroll = geSetHScrollPos(gfx, std::max(x, 0));
    gfx->winDesc.vScroll = geSetVScrollPos(gfx, std::max(y, 0));
}

}  // namespace

// Moves the view by a delta in document units. The delta is subtracted from the origin, so a
// positive dx goes back towards the document's start. The wanted origin is limited first, and the
// bars, the origin and the redraw then work from the limited value. Returns 1 when the view moved
// and was redrawn, 0 when there was nothing to do.
int editVpCtl(GFX* gfx, int dx, int dy) {
    if ((!dx && !dy) || !geInMainWindow(gfx)) return 0;
    GeEvent& ev = gfx->event;
    int rx = 0, ry = 0;
    rulerBand(gfx, &rx, &ry);
    const double zx = geZoomOf(gfx->zoomX), zy = geZoomOf(gfx->zoomY);
    // Window units, less the ruler band; dividing by the zoom below turns them into document
    // units.
    const double visW = static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0 - rx;
    const double visH = static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0 - ry;
    const bool outline = gePresentationView(gfx, VIEW_OUTLINER);
    int nx = gfx->scrollX, ny = gfx->scrollY;
    if (dx) {
        nx = grTrunc32(static_cast<double>(gfx->scrollX) - dx);
        if (outline) nx = std::max(nx, gfx->pageOriginX);
        if (nx < 0) nx = 0;
        // With GE_ZOOM_ONE at 1000, zoom 500 and 5500 window units visible, the view covers 11000
        // document units, so L lies that far, plus twice dotWholeX, before GE_DOC_SPACE. This
        // limit is applied after the lower ones and wins if they conflict.
        const int L = grTrunc32(GE_DOC_SPACE - visW * double{GE_ZOOM_ONE} / zx - 2.0 * gfx->dotWholeX);
        if (nx >= L) nx = L - 1;
    }
    if (dy) {
        ny = grTrunc32(static_cast<double>(gfx->scrollY) - dy);
        const thing* text = outline ? geGetActiveText(gfx) : nullptr;
        if (outline) ny = std::max(ny, gfx->pageOriginY);
        if (text) {
            // With an active outline text the scroll ends by the bottom of its box instead of the
            // document's. The 500 are window units, divided by the zoom so that the gap below the
            // text looks equally large at every zoom.
            const int L = grTrunc32(text->box.y1 + 500.0 * double{GE_ZOOM_ONE} / zy -
                                    visH * double{GE_ZOOM_ONE} / zy - 2.0 * gfx->dotWholeY);
            if (ny >= L) ny = L - 1;
        } else {
            if (!outline && ny < 0) ny = 0;
            const int L = grTrunc32(GE_DOC_SPACE - visH * double{GE_ZOOM_ONE} / zy - 2.0 * gfx->dotWholeY);
            if (ny >= L) ny = L - 1;
        }
    }
    // What the limits left of the requested move, as old origin minus new. A view already at its
    // limit gives 0 on both axes and returns before anything is redrawn.
    const int ex = grTrunc32(static_cast<double>(gfx->scrollX) - nx),
              ey = grTrunc32(static_cast<double>(gfx->scrollY) - ny);
    if (!ex && !ey) return 0;
    const GRect view{
        nx, ny,
        grTrunc32(nx + (static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0) * double{GE_ZOOM_ONE} / zx),
        grTrunc32(ny + (static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0) * double{GE_ZOOM_ONE} / zy)};
    // The scroll area gets the coming view while scrollX and scrollY still hold the old origin;
    // they change further down, after the first setScroll call.
    updateScrollArea(gfx, &view);
    setScrollPositions(gfx, nx, ny);
    geModifyWin(gfx);
    const bool edge = (ev.flags >> GEV_EDGE_SCROLL_SHIFT) & 0xf;
    if (edge) {
        // The echo on the screen was drawn for the current point.
        const int px = ev.prevX, py = ev.prevY;
        // The previous point is borrowed for the setScroll call and put back after it, so the
        // stroke code finds its own value again. The matching call with 0 comes after the redraw.
        ev.prevX = ev.curX;
        ev.prevY = ev.curY;
        setScroll(gfx, 1, 0, 0);
        ev.prevX = px;
        ev.prevY = py;
    }
    // The flag covers the change of origin and the redraw. It is cleared just before the return,
    // so an early return added in between would leave it set.
    gfx->modeFlags |= MF_VIEWPORT;
    gfx->scrollX = nx;
    gfx->scrollY = ny;
    // The same move in window units: ex of -10250 at zoom 500 gives -5125. geFollowViewShift needs
    // both forms.
    const int ddx = grTrunc32(ex * zx / double{GE_ZOOM_ONE}), ddy = grTrunc32(ey * zy / double{GE_ZOOM_ONE});
    geFollowViewShift(gfx, ddx, ddy, ex, ey);
    gsetClip(gfx, &gfx->visRect);
    rePicture(gfx, 1, &gfx->visRect);
    if (edge) setScroll(gfx, 0, ddx, ddy);
    gfx->modeFlags &= ~MF_VIEWPORT;
    return 1;
}

void grGetWindowSize(GFX* gfx, int* width, int* height) {
    int w = 0, h = 0;
    // Three sources in turn: gJavaGetWindowSize, the window system, and last the size already kept
    // in winRect.
    if (!gJavaGetWindowSize(gfx, &w, &h)) {
        short sw = 0, sh = 0;
        // TmInq reports success as 0 and writes the size through short pointers, hence the two
        // temporaries.
        if (TmInq(WindowIdFromShellWidget(gfx->shell), nullptr, nullptr, &sw, &sh, nullptr, nullptr, nullptr,
                  nullptr) == 0) {
            w = sw;
            h = sh;
        } else {
            w = gfx->winRect.x1 - gfx->winRect.x0;
            h = gfx->winRect.y1 - gfx->winRect.y0;
        }
    }
    *width = w;
    *height = h;
}

void grGetScrollbarPositions(GFX* gfx, int* x, int* y) {
    // Starting from 0 makes a position that TmInq leaves unwritten read as 0.
    int hs = 0, vs = 0;
    TmInq(WindowIdFromShellWidget(gfx->shell), nullptr, nullptr, nullptr, nullptr, &hs, nullptr, &vs,
          nullptr);
    *x = hs;
    *y = vs;
}

// Fits view and bars to the window's current size. It reads size and bar positions back from the
// window, pulls the view inside the scroll area and lets vpCtl do any move. With modify set it
// also hands the result to the window itself. Pixel editing and windows other than the main one
// are left alone.
void editNewScrollBars(GFX* gfx, int, int modify) {
    if (!geInMainWindow(gfx) || (gfx->modeFlags & MF_PIXEL_EDIT)) return;
    int t = gfx->tool;
    // gfx->tool is TOOL_NONE while markPrim runs and the tool travels as an argument. The pair at
    // the end reads gfx->tool afresh, so a tool changed in between is the one passed on.
    gfx->tool = TOOL_NONE;
    markPrim(gfx, t, 1);
    int w = 0, h = 0;
    grGetWindowSize(gfx, &w, &h);
    gfx->winRect.x1 = grTrunc32(static_cast<double>(gfx->winRect.x0) + w);
    gfx->winRect.y1 = grTrunc32(static_cast<double>(gfx->winRect.y0) + h);
    // The visible extent in document units: 5500 window units at zoom 500 give 11000.
    const int W = grTrunc32(w * double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX)),
              H = grTrunc32(h * double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomY));
    grUpdatePagelist(gfx);
    int hx = 0, hy = 0;
    grGetScrollbarPositions(gfx, &hx, &hy);
    // The bars count from the scroll area's minimum, so adding it gives a document position. This
    // is done before updateScrollArea, while the minimum is still the one the positions were read
    // under.
    int sx = grTrunc32(static_cast<double>(hx) + gfx->scrollMinX),
        sy = grTrunc32(static_cast<double>(hy) + gfx->scrollMinY);
    gfx->winDesc.hScrollMax = std::min(W, GE_DOC_SPACE);
    gfx->winDesc.vScrollMax = std::min(H, GE_DOC_SPACE);
    updateScrollArea(gfx, nullptr);
    bool overX = false, overY = false;
    // A view reaching past the area is pulled back until its far edge meets the maximum. With a
    // maximum of 30000 and W of 11000, an sx of 25000 becomes 19000.
    if (static_cast<double>(sx) + W > gfx->scrollMaxX) {
        sx = grTrunc32(static_cast<double>(gfx->scrollMaxX) - W);
        overX = true;
    }
    if (static_cast<double>(sy) + H > gfx->scrollMaxY) {
        sy = grTrunc32(static_cast<double>(gfx->scrollMaxY) - H);
        overY = true;
    }
    setScrollPositions(gfx, sx, sy);
    if (modify) {
        geModifyWin(gfx);
        // The window has been given the position at the very end; the view itself is then asked to
        // stop 1500 document units earlier on an axis that was pulled back.
        if (overX) sx = grTrunc32(sx - 1500.0);
        if (overY) sy = grTrunc32(sy - 1500.0);
    }
    // Only the far corner follows the new size. The clip must follow too, before the drawing
    // below, or newly uncovered parts would be cut off.
    gfx->visRect.x1 = gfx->winRect.x1;
    gfx->visRect.y1 = gfx->winRect.y1;
    gsetClip(gfx, &gfx->visRect);
    if (sx != gfx->scrollX || sy != gfx->scrollY) {
        // vpCtl subtracts its delta, so old minus wanted lands on the wanted origin, within
        // vpCtl's own limits.
        vpCtl(gfx, grTrunc32(static_cast<double>(gfx->scrollX) - sx),
              grTrunc32(static_cast<double>(gfx->scrollY) - sy));
        // This redraw also happens when vpCtl's limits leave nothing to move and it returns
        // without drawing.
        if (modify && (overX || overY)) rePicture(gfx, 1, &gfx->visRect);
    }
    setStroke(gfx, 0, 1, nullptr);
    t = gfx->tool;
    gfx->tool = TOOL_NONE;
    markPrim(gfx, t, 0);
}

// Scales both axes by one factor so that the printable page fills the window, then centres the
// page. It relies on winRect being up to date, so after a resize newScrollBars has to run first.
void editZoomToFit(GFX* gfx, int marginX, int marginY) {
    int rx = 0, ry = 0;
    rulerBand(gfx, &rx, &ry);
    conv_i_p32(&marginX, &marginY, &marginX, &marginY, 2);
    const double winW = static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0;
    const double winH = static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0;
    const double oldZx = geZoomOf(gfx->zoomX), oldZy = geZoomOf(gfx->zoomY);
    const double visW = std::trunc((winW - rx) * double{GE_ZOOM_ONE} / oldZx),
                 visH = std::trunc((winH - ry) * double{GE_ZOOM_ONE} / oldZy);
    const PrintInfo* p = grGetPrint(gfx);
    const double pw = p ? p->pageWidth : 0, ph = p ? p->pageHeight : 0;
    // An axis without a printable size gives no factor; with neither the zoom stays.
    double f = 1.0;
    if (pw > 0 && ph > 0)
        f = std::min(visW / pw, visH / ph);
    else if (pw > 0)
        f = visW / pw;
    else if (ph > 0)
        f = visH / ph;
    statMsg(gfx, GE_MSG_ZOOMING, 0);
    const int oldZoomX = gfx->zoomX, oldZoomY = gfx->zoomY;
    // The limits apply to the axes separately, so two different zooms can lose their ratio when
    // one of them is cut.
    gfx->zoomX = std::clamp(grTrunc32(oldZx * f), 100, 10000);
    gfx->zoomY = std::clamp(grTrunc32(oldZy * f), 100, 10000);
    rezImages(gfx);
    const double w = winW - rx - marginX, h = winH - ry - marginY;
    const double wDoc = w * double{GE_ZOOM_ONE} / gfx->zoomX, hDoc = h * double{GE_ZOOM_ONE} / gfx->zoomY;
    gfx->winDesc.hScrollMax = std::min(grTrunc32(wDoc), GE_DOC_SPACE);
    gfx->winDesc.vScrollMax = std::min(grTrunc32(hDoc), GE_DOC_SPACE);
    const int oldX = gfx->scrollX, oldY = gfx->scrollY;
    const double cx = std::trunc((p ? p->pageLeft : 0) + pw / 2),
                 cy = std::trunc((p ? p->pageTop : 0) + ph / 2);
    // Half the view is taken off the page's centre: centre 4000 with 10000 visible gives -1000,
    // raised to 0. Without print data the centre is 0 and the view starts at the origin.
    gfx->scrollX = std::max(grTrunc32(cx - wDoc / 2), 0);
    gfx->scrollY = std::max(grTrunc32(cy - hDoc / 2), 0);
    const int sx = grTrunc32(static_cast<double>(oldX) - gfx->scrollX),
              sy = grTrunc32(static_cast<double>(oldY) - gfx->scrollY);
    geFollowViewZoom(gfx, oldZoomX, oldZoomY, gfx->zoomX, gfx->zoomY,
                     grTrunc32(sx * static_cast<double>(gfx->zoomX) / double{GE_ZOOM_ONE}),
                     grTrunc32(sy * static_cast<double>(gfx->zoomY) / double{GE_ZOOM_ONE}), sx, sy);
    updateScrollArea(gfx, nullptr);
    const int wi = grTrunc32(w), hi = grTrunc32(h);
    gfx->winDesc.hScroll = static_cast<double>(gfx->scrollX) + wi >= GE_DOC_SPACE
                               ? geSetHScrollPos(gfx, std::max(GE_DOC_SPACE - wi, 0))
                               : geSetHScrollPos(gfx, std::max(gfx->scrollX, 0));
    gfx->winDesc.vScroll = static_cast<double>(gfx->scrollY) + hi >= GE_DOC_SPACE
                               ? geSetVScrollPos(gfx, std::max(GE_DOC_SPACE - hi, 0))
                               : geSetVScrollPos(gfx, std::max(gfx->scrollY, 0));
    statMsg(gfx, 0, 0);
}

void editStartWindowView(GFX* gfx) {
    // Fitting changes the zoom directly, so the window is told before the bars are renewed; the
    // other branch leaves that to newScrollBars through its modify argument.
    if (gfx->drawFlags & DF_FIT_PAGE) {
        grZoomToFit(gfx, 0, 0);
        geModifyWin(gfx);
        newScrollBars(gfx, 0, 0);
    } else {
        newScrollBars(gfx, 1, 1);
    }
    if (gfx->docKind != DOC_IMAGE) {
        rezImages(gfx);
        statMsg(gfx, 0, 0);
    }
    loadColormapIntoRibbon(gfx);
    setPalette(gfx, 2);
    if (!(gfx->modeFlags & MF_TOOL_PALETTE)) grStartPopupPalette(gfx);
}

// Sets the bar positions and tells the window, without moving scrollX or redrawing. Negative
// positions are kept while pixels are edited.
void PXscrollWin(GFX* gfx, int x, int y) {
    const bool pixel = gfx->modeFlags & MF_PIXEL_EDIT;
    gfx->winDesc.hScroll = pixel ? x : std::max(x, 0);
    gfx->winDesc.vScroll = pixel ? y : std::max(y, 0);
    geModifyWin(gfx);
}

// Ends whichever special modes are on and returns how many were ended, 0 if none was. The message
// text is cleared only when something ended.
int killMode(GFX* gfx) {
    int count = 0;
    // A reference, so the changes below go straight into gfx->modeFlags.
    uint32_t& a = gfx->modeFlags;
    if (a & MF_ROTATE) {
        // Shear is ended together with rotation; a shear flag without MF_ROTATE is not touched
        // here.
        a &= ~(MF_SHEAR | MF_ROTATE);
        a |= MF_SNAP_POINTER;
        gfx->event.pickStrokeType = STK_NONE;
        gfx->event.pickStrokeMoves = 1;
        resetStrokeHandler(gfx);
        count = 1;
    }
    // The constraint builtin's forced handle lasts until a mode ends; every later pick would
    // otherwise report it.
    if (gfx->forcedHandle) {
        gfx->forcedHandle = 0;
        ++count;
    }
    // Reset on every call, even when no mode is counted.
    gfx->constraint = 0;
    if (a & MF_CONSTRAIN2) {
        a &= ~MF_CONSTRAIN2;
        ++count;
    }
    if (a & MF_CONSTRAIN) {
        a &= ~MF_CONSTRAIN;
        resetStrokeHandler(gfx);
        ++count;
    }
    if (a & MF_SHAPE_EDIT) {
        a &= ~MF_SHAPE_EDIT;
        ++count;
    }
    if (count) textMsg(gfx, nullptr);
    return count;
}

void doHelp(GFX* gfx) {
    // The tool's own help id is looked up; only the general help is shown.
    const int tool = gfx->tool >= 0 && gfx->tool < TOOL_FORMATTED_TEXT ? gfx->tool : TOOL_SELECTION;
    (void)tool_help_ids[tool];
    statMsg(gfx, GE_MSG_TOOL_HELP, 0);
}

// Fills the table through which vpCtl, newScrollBars, grZoomToFit and the other core entries reach
// this view's functions, so it has to run before the first of them is needed.
void geInstallViewRows() {
    geViewRows.setPalette = editSetPalette;
    geViewRows.newScrollBars = editNewScrollBars;
    geViewRows.zoomToFit = editZoomToFit;
    geViewRows.vpCtl = editVpCtl;
    geViewRows.markPrim = editMarkPrim;
    geViewRows.startWindowView = editStartWindowView;
    geViewRows.drawMarks = editDrawMarks;
}
