// The message loop: one host message at a time, each handed to the handler of its code from
// the table of rows that core and the floors above fill.
#include "core/kernel.h"

#include <cstring>

#include "core/autosave.h"
#include "core/mouse.h"
#include "core/notices.h"
#include "core/profile.h"
#include "core/status.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "core/xfertargets.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kv/texts.h"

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

// Core's own rows; the floors above add theirs when the library is loaded.
constexpr std::array<GeMessageHandler, GE_MSG_CODES> coreMessageRows() {
    std::array<GeMessageHandler, GE_MSG_CODES> rows{};
    rows[GE_MSG_SCKC] = doSCKC;
    rows[GE_MSG_SCKC2] = doSCKC;
    rows[GE_MSG_PROF] = doPROF;
    rows[GE_MSG_MENUBAR] = doMenubar;
    return rows;
}

}  // namespace

constinit std::array<GeMessageHandler, GE_MSG_CODES> geMessageRows = coreMessageRows();

void geSetMessageRow(int code, GeMessageHandler handler) {
    if (code >= 0 && code < GE_MSG_CODES) geMessageRows[code] = handler;
}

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
        // 210, 207-209 and every code without a row do nothing more.
        const GeMessageHandler h =
            ev->code >= 0 && ev->code < GE_MSG_CODES ? geMessageRows[ev->code] : nullptr;
        (h ? h : doNonEv)(gfx, ev);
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
