// The window-system, scroll-bar and pointer messages: a damaged rectangle redrawn, a new window
// size fitted with its scroll bars, the view scrolled, the pointer followed by the rulers and its
// shape.
#include "edit/windowmessages.h"

#include "core/kernel.h"
#include "core/mouse.h"
#include "core/pixelentries.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/pointer.h"
#include "kv/textredraw.h"
#include "render/render.h"

namespace {

bool inOutliner(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// One axis of doThumb: the delta that a scroll action asks for.
int thumbDelta(int action, int value, int extent, int zoom, int scrollValue) {
    // A zoom of 0 or less counts as unscaled, which keeps the page steps from dividing by 0.
    double z = zoom > 0 ? zoom : double{GE_ZOOM_ONE};
    switch (action) {
        case SCROLL_LINE_ON:
            // Negative moves forward, since vpCtl subtracts the delta.
            return -750;
        case SCROLL_LINE_BACK:
            return 750;
        case SCROLL_PAGE_ON:
            // One view less 750 units, so a strip of the old view stays visible: extent 5500 at
            // zoom 500 gives 750 - 11000 = -10250.
            return grTrunc32(750 - extent * double{GE_ZOOM_ONE} / z);
        case SCROLL_PAGE_BACK:
            return grTrunc32(extent * double{GE_ZOOM_ONE} / z - 750);
        case SCROLL_TO_VALUE:
            // Old bar position minus new: from 100 to 40 gives 60, which moves the view back by
            // 60. The 64-bit difference cannot overflow before it is clamped.
            return grClamp32(static_cast<int64_t>(scrollValue) - value);
        default:
            return 0;
    }
}

}  // namespace

void doSysEv(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    const int32_t* w = geMessageWords(ev);
    if (w) {
        if (w[0] == SYSEV_EXPOSE)
            doSysRegen(gfx, w);
        else if (w[0] == SYSEV_CONFIGURE)
            doSysConfig(gfx, w);
    }
    // MOUSE_NONE tells the loop's caller that no mouse action came of this message, even for a
    // system event that neither branch handles.
    geSetMouseState(ev, MOUSE_NONE);
    KvDiscardMessage();
}

int doSysRegen(GFX* gfx, const int32_t* p) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXdrawDamagedWindow(gfx, gfx->pixed, p[2], p[3], p[4], p[5]);
    } else {
        // An open text editor is told that its window area was cleared before the picture is
        // redrawn. The outliner has an editor of its own.
        if (geGetActiveText(gfx)) {
            if (inOutliner(gfx))
                kvtTextEditClearedI(reinterpret_cast<OTextEdit*>(&gfx->outlineEdit));
            else
                kvtTextEditCleared(reinterpret_cast<TextEdit*>(&gfx->textEdit));
        }
        GRect r{p[2], p[3], p[4], p[5]};
        gsetClip(gfx, &r);
        rePicture(gfx, 1, &r);
        // Without this, later drawing would stay confined to the last damaged rectangle.
        gsetClip(gfx, &gfx->winRect);
    }
    gfx->stateFlags |= SF_EXPOSED;
    return MOUSE_NONE;
}

int doSysConfig(GFX* gfx, const int32_t*) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXdoSize(gfx, gfx->pixed, 0);
    } else {
        // This first call brings winRect up to the new size, which grZoomToFit then reads. The
        // second one follows because fitting changes the zoom and with it the visible extent. The
        // payload is not used; the size is asked from the window.
        newScrollBars(gfx, 0, 1);
        if (gfx->drawFlags & DF_FIT_PAGE) {
            grZoomToFit(gfx, 0, 0);
            geModifyWin(gfx);
            newScrollBars(gfx, 0, 0);
        }
    }
    geSetPointerCursor(gfx);
    return MOUSE_NONE;
}

void doPointerEv(GFX* gfx, GeEvent* ev) {
    if (const int32_t* w = geMessageWords(ev)) {
        int x = w[2], y = w[3];
        int rx = x, ry = y;
        // The rulers get converted coordinates, while the event keeps document coordinates
        // computed from the unconverted ones.
        conv_i_p32(&rx, &ry, &rx, &ry, 1);
        XmUpdateGErulerMouseTracker(gfx->shell, rx, ry);
        ev->curX = grWinToPageX(gfx, x);
        ev->curY = grWinToPageY(gfx, y);
    }
    geSetEdgeScroll(ev, 0);
    geSetPointerCursor(gfx);
    KvDiscardMessage();
    geSetMouseState(ev, MOUSE_NONE);
}

void doScroll(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    if (const int32_t* w = geMessageWords(ev)) {
        if (gfx->modeFlags & MF_PIXEL_EDIT)
            PXdoThumb(gfx, w[0], w[2], w[1], w[3]);
        else
            doThumb(gfx, w[0], w[2], w[1], w[3]);
    }
    KvDiscardMessage();
    geSetMouseState(ev, MOUSE_NONE);
}

void doThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue) {
    // Must come before killMode, which clears the flag tested here.
    if (gfx->modeFlags & MF_SHAPE_EDIT) unMarkAll(gfx);
    killMode(gfx);
    doPoly(gfx, 4);
    markPart(gfx, nullptr, 1, 0);
    int t = gfx->tool;
    // The marks are handled around the scroll as in editNewScrollBars, with gfx->tool read again
    // afterwards.
    gfx->tool = TOOL_NONE;
    markPrim(gfx, t, 1);
    const GRect& w = gfx->winRect;
    int dx = thumbDelta(hAction, hValue, w.x1 - w.x0, gfx->zoomX, gfx->winDesc.hScroll);
    int dy = thumbDelta(vAction, vValue, w.y1 - w.y0, gfx->zoomY, gfx->winDesc.vScroll);
    if (dx || dy) vpCtl(gfx, dx, dy);
    t = gfx->tool;
    gfx->tool = TOOL_NONE;
    markPrim(gfx, t, 0);
    setPalette(gfx, 0);
}

// From here on the message loop hands these three message kinds to the handlers above.
void geInstallWindowMessageRows() {
    geSetMessageRow(GE_MSG_SYSEV, doSysEv);
    geSetMessageRow(GE_MSG_SCROLL, doScroll);
    geSetMessageRow(GE_MSG_POINTER, doPointerEv);
}
