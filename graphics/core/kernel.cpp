// The message loop: one host message at a time, each handed to the handler of its code.
#include "core/kernel.h"

#include <cstring>

#include "builtins/builtins.h"
#include "commands/commands.h"
#include "core/autosave.h"
#include "core/mouse.h"
#include "core/notices.h"
#include "core/profile.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/pointer.h"
#include "kv/tasks.h"
#include "kv/textengine.h"
#include "kv/textredraw.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

uint32_t field(uint32_t w, int shift) {
    return (w >> shift) & 0xf;
}
uint32_t withField(uint32_t w, int shift, int v) {
    return (w & ~(0xfu << shift)) | ((static_cast<uint32_t>(v) & 0xf) << shift);
}

int32_t wordAt(const unsigned char* p, size_t offset) {
    int32_t v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

bool inOutliner(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// The payload as words, when the host gave one.
const int32_t* payloadWords(const GeEvent* ev) {
    return static_cast<const int32_t*>(ev->payload);
}

// One axis of doThumb: the delta that a scroll action asks for.
int thumbDelta(int action, int value, int extent, int zoom, int scrollValue) {
    double z = zoom > 0 ? zoom : double{GE_ZOOM_ONE};
    switch (action) {
        case SCROLL_LINE_ON:
            return -750;
        case SCROLL_LINE_BACK:
            return 750;
        case SCROLL_PAGE_ON:
            return grTrunc32(750 - extent * double{GE_ZOOM_ONE} / z);
        case SCROLL_PAGE_BACK:
            return grTrunc32(extent * double{GE_ZOOM_ONE} / z - 750);
        case SCROLL_TO_VALUE:
            return grClamp32(static_cast<int64_t>(scrollValue) - value);
        default:
            return 0;
    }
}

}  // namespace

int geMouseState(const GeEvent* ev) {
    return static_cast<int>(field(ev->flags, 0));
}
void geSetMouseState(GeEvent* ev, int state) {
    ev->flags = withField(ev->flags, 0, state);
}
int gePrevMouseState(const GeEvent* ev) {
    return static_cast<int>(field(ev->flags, 4));
}
void geSetPrevMouseState(GeEvent* ev, int state) {
    ev->flags = withField(ev->flags, 4, state);
}
int geEdgeScroll(const GeEvent* ev) {
    return static_cast<int>(field(ev->flags, GEV_EDGE_SCROLL_SHIFT));
}
void geSetEdgeScroll(GeEvent* ev, int edges) {
    ev->flags = withField(ev->flags, GEV_EDGE_SCROLL_SHIFT, edges);
}
int geEdgeTimer(const GeEvent* ev) {
    return static_cast<int>(field(ev->flags, GEV_EDGE_TIMER_SHIFT));
}
void geSetEdgeTimer(GeEvent* ev, int edges) {
    ev->flags = withField(ev->flags, GEV_EDGE_TIMER_SHIFT, edges);
}

void geKernel(GFX* gfx, GeEvent* ev) {
    getEvent(gfx, ev);
    geMouseHandler(gfx, ev);
}

int geGetMessage(GFX* gfx, GeEvent* ev) {
    if (ge_need_autosave(gfx)) ev->waitMs = ev->autosaveWaitMs;
    int r = KvTimedGetMessage(ev->waitMs, &ev->payload, &ev->msgWordB, &ev->code, &ev->msgRef, &ev->msgWordA);
    // Another activity (an inset loading) holds the context: yield until it lets go.
    while (gfx->stateFlags & SF_BUSY) KvSleepMilliseconds(0);
    return r;
}

int getEvent(GFX* gfx, GeEvent* ev) {
    int r = geGetMessage(gfx, ev);
    if (gfx->modeFlags & MF_QUIT) {
        geSetMouseState(ev, MOUSE_NONE);
    } else if (r == 1) {
        doTimeOut(gfx, ev);
    } else {
        switch (ev->code) {
            case GE_MSG_SCKC:
            case GE_MSG_SCKC2:
                doSCKC(gfx, ev);
                break;
            case GE_MSG_PROF:
                doPROF(gfx, ev);
                break;
            case GE_MSG_KEYBOARD:
                doKeyboardEv(gfx, ev);
                break;
            case GE_MSG_SYNC:
                doSYNC(gfx, ev);
                break;
            case GE_MSG_WINXFER:
                doWinXfer(gfx, ev);
                break;
            case GE_MSG_MENUBAR:
                doMenubar(gfx, ev);
                break;
            case GE_MSG_ASYNC:
                doASYNC(gfx, ev);
                break;
            case GE_MSG_SYSEV:
                doSysEv(gfx, ev);
                break;
            case GE_MSG_SCROLL:
                doScroll(gfx, ev);
                break;
            case GE_MSG_POINTER:
                doPointerEv(gfx, ev);
                break;
            default:
                // 210, 207-209 and every code without a handler.
                doNonEv(gfx, ev);
                break;
        }
    }
    return geMouseState(ev);
}

void filterReset(GFX*, GeEvent* ev) {
    ev->filterCount = 0;
    ev->flags &= ~GEV_FILTER;
}

void doNonEv(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    geSetMouseState(ev, MOUSE_NONE);
}

void doASYNC(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    const int32_t* w = payloadWords(ev);
    int id = w ? w[0] : 0;
    geSetMouseState(ev, GETalkToASyncOrn(gfx, id, ev) & 0xf);
    GEnotifyOnNewMark(gfx);
}

void doSYNC(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    int id = OrnReadIpc(1);
    geSetMouseState(ev, GETalkToSyncOrn(gfx, id, ev) & 0xf);
    GEnotifyOnNewMark(gfx);
}

void doMenubar(GFX* gfx, GeEvent* ev) {
    KvSetMeAsActiveTask();
    filterReset(gfx, ev);
    // The name is copied out within the message's size, so one that is not terminated is cut
    // there instead of being read past the payload.
    char name[1025] = "";
    short a, b, c;
    if (ev->payload) PELLevMes(name, sizeof name - 1, &a, &b, &c);
    if (name[0])
        OrnbNewTask(name, "");
    else
        textMsg(gfx, XLT("!No macro to run"));
    KvMessageAbsorbed();
    geSetMouseState(ev, MOUSE_NONE);
    GEnotifyOnNewMark(gfx);
}

void doPROF(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    unsigned char rec[PROFILE_MESSAGE_SIZE];
    short a, b, c;
    PELLevMes(rec, sizeof rec, &a, &b, &c);
    if (wordAt(rec, PROFILE_CHANGE_OFFSET) == 0) {
        // The key name ends with the record even when the sender did not terminate it.
        char key[PROFILE_MESSAGE_SIZE - PROFILE_KEY_OFFSET + 1];
        std::memcpy(key, rec + PROFILE_KEY_OFFSET, sizeof key - 1);
        key[sizeof key - 1] = 0;
        GEFetchProfile(gfx, key);
    }
    geSetMouseState(ev, MOUSE_NONE);
    GEnotifyOnNewMark(gfx);
}

void doKeyboardEv(GFX* gfx, GeEvent* ev) {
    if (!(gfx->modeFlags & MF_PIXEL_EDIT)) {
        filterReset(gfx, ev);
        killMode(gfx);
        doPoly(gfx, 4);
        geSetTextMousePos(gfx);
        doText(gfx, 3);
        GEnotifyOnNewMark(gfx);
    }
    KvDiscardMessage();
    geSetMouseState(ev, MOUSE_NONE);
}

void doWinXfer(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    unsigned char msg[XFER_MESSAGE_SIZE];
    short a, b, c;
    PELLevMes(msg, sizeof msg, &a, &b, &c);
    int windowId = WindowIdFromShellWidget(gfx->shell);
    thing* active = geGetActiveText(gfx);
    switch (wordAt(msg, 0)) {
        case XFER_OUT:
            doXferOut(windowId, msg);
            break;
        case XFER_IN:
            doXferIn(gfx, msg, 1);
            break;
        case XFER_PASTE:
            selectionPaste(gfx);
            break;
        case XFER_LOST:
            if (wordAt(msg, XFER_CLIPBOARD_OFFSET) != 0) break;
            if (!active) {
                unMarkAll(gfx);
            } else {
                int* sel = gfx->textSel;
                if (sel[1] != sel[0]) {
                    const bool outline = inOutliner(gfx);
                    if (outline) {
                        geLiftOHilite(gfx);
                        kvtLiftTextCursorI(gfx->shell, reinterpret_cast<OTextEdit*>(&gfx->outlineEdit));
                    } else {
                        geLiftHilite(gfx);
                        kvtLiftTextCursor(gfx->shell, reinterpret_cast<TextEdit*>(&gfx->textEdit));
                    }
                    sel[1] = sel[0];
                    if (outline)
                        geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
                    else
                        geDrawTextCursor(gfx, &gfx->textEdit, 0);
                    gfx->selectionWords[0] = sel[0];
                    gfx->selectionWords[1] = sel[1];
                    gfx->stateFlags |= SF_SELECTION_CHANGED;
                }
                sel[2] = sel[0];
            }
            setPalette(gfx, 2);
            break;
        default:
            break;
    }
    GEnotifyOnNewMark(gfx);
    if (!active && (gfx->modeFlags & MF_SHAPE_EDIT)) {
        gfx->modeFlags &= ~MF_SHAPE_EDIT;
        textMsg(gfx, nullptr);
    }
    geSetPointerCursor(gfx);
    geSetMouseState(ev, MOUSE_NONE);
}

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

void doScroll(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    if (const int32_t* w = payloadWords(ev)) {
        if (gfx->modeFlags & MF_PIXEL_EDIT)
            PXdoThumb(gfx, w[0], w[2], w[1], w[3]);
        else
            doThumb(gfx, w[0], w[2], w[1], w[3]);
    }
    KvDiscardMessage();
    geSetMouseState(ev, MOUSE_NONE);
}

void doThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue) {
    if (gfx->modeFlags & MF_SHAPE_EDIT) unMarkAll(gfx);
    killMode(gfx);
    doPoly(gfx, 4);
    markPart(gfx, nullptr, 1, 0);
    int t = gfx->tool;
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

void doTimeOut(GFX* gfx, GeEvent* ev) {
    if (ge_autosave(gfx) == 1 || (gfx->modeFlags & MF_PIXEL_EDIT) || ev->waitMs == ev->autosaveWaitMs ||
        geEdgeTimer(ev) == 0) {
        geSetMouseState(ev, MOUSE_NONE);
        return;
    }
    // A move to the edge of the visible area in the armed directions.
    const int timer = geEdgeTimer(ev);
    const GRect& w = gfx->winRect;
    if (timer & 8)
        ev->curX = gfx->scrollX;
    else if (timer & 2)
        ev->curX =
            grTrunc32((w.x1 - w.x0) * (double{GE_ZOOM_ONE} / (gfx->zoomX > 0 ? gfx->zoomX : GE_ZOOM_ONE)) +
                      gfx->scrollX);
    if (timer & 4)
        ev->curY = gfx->scrollY;
    else if (timer & 1)
        ev->curY =
            grTrunc32((w.y1 - w.y0) * (double{GE_ZOOM_ONE} / (gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE)) +
                      gfx->scrollY);
    geSetEdgeScroll(ev, timer);
    geSetMouseState(ev, MOUSE_MOVE);
}

void grQueueDummy(GFX* gfx) {
    PID top = PellTopPidFromPid(PELLpid());
    static const unsigned char zeros[XFER_MESSAGE_SIZE] = {};
    IPCXsendMes(2, gfx->pid, zeros, sizeof zeros, GE_MSG_DUMMY, top);
}
