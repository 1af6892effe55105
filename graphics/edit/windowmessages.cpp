// The window-system and pointer messages: a damaged rectangle redrawn, a new window size fitted
// with its scroll bars, the pointer followed by the rulers and its shape.
#include "edit/windowmessages.h"

#include "core/kernel.h"
#include "core/mouse.h"
#include "core/textedit.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/pointer.h"
#include "kv/textredraw.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

bool inOutliner(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// The payload as words, when the host gave one.
const int32_t* payloadWords(const GeEvent* ev) {
    return static_cast<const int32_t*>(ev->payload);
}

}  // namespace

void doSysEv(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    const int32_t* w = payloadWords(ev);
    if (w) {
        if (w[0] == SYSEV_EXPOSE)
            doSysRegen(gfx, w);
        else if (w[0] == SYSEV_CONFIGURE)
            doSysConfig(gfx, w);
    }
    geSetMouseState(ev, MOUSE_NONE);
    KvDiscardMessage();
}

int doSysRegen(GFX* gfx, const int32_t* p) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXdrawDamagedWindow(gfx, gfx->pixed, p[2], p[3], p[4], p[5]);
    } else {
        if (geGetActiveText(gfx)) {
            if (inOutliner(gfx))
                kvtTextEditClearedI(reinterpret_cast<OTextEdit*>(&gfx->outlineEdit));
            else
                kvtTextEditCleared(reinterpret_cast<TextEdit*>(&gfx->textEdit));
        }
        GRect r{p[2], p[3], p[4], p[5]};
        gsetClip(gfx, &r);
        rePicture(gfx, 1, &r);
        gsetClip(gfx, &gfx->winRect);
    }
    gfx->stateFlags |= SF_EXPOSED;
    return MOUSE_NONE;
}

int doSysConfig(GFX* gfx, const int32_t*) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXdoSize(gfx, gfx->pixed, 0);
    } else {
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
    if (const int32_t* w = payloadWords(ev)) {
        int x = w[2], y = w[3];
        int rx = x, ry = y;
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

void geInstallWindowMessageRows() {
    geSetMessageRow(GE_MSG_SYSEV, doSysEv);
    geSetMessageRow(GE_MSG_POINTER, doPointerEv);
}
