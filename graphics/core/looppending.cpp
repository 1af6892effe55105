// The least behaviour of the calls the message loop, mouse handling, file notices and
// transforms make into code that lands elsewhere. Each definition is weak: the real one
// replaces it at link time.
#include "looppending.h"

#include <cstring>
#include <initializer_list>

#include "counts.h"
#include "extents.h"
#include "kernel.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "memory.h"
#include "transform.h"

#define GE_WEAK __attribute__((weak))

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

void noTool(GFX*, int) {}

}  // namespace

// TODO(pending): the renderer's thin-client selection notice; nothing without a thin client
GE_WEAK void geJavaSelectionChange(GFX*) {}

// TODO(pending): the commit of text boxes, insets, placeholders and charts; only points, box and
// extent move here, and nothing is drawn in mode 0
GE_WEAK void scaleText(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}
GE_WEAK void scaleInset(GFX* gfx, thing* t, uint32_t, int mode) {
    if (mode == 1) scaleOwnCoordinates(gfx, t);
}
GE_WEAK void scaleTemplate(GFX* gfx, thing* t, uint32_t, int mode) {
    if (mode == 1) scaleOwnCoordinates(gfx, t);
}
GE_WEAK void scaleChart(GFX* gfx, thing* t, uint32_t, int) {
    scaleOwnCoordinates(gfx, t);
}

// TODO(pending): the tool handlers, echo, snapping and scrolling of the editing tools
GE_WEAK ToolHandler doFunc[15] = {doPoint, noTool, noTool, noTool, noTool, noTool, noTool, noTool,
                                  noTool,  noTool, noTool, noTool, noTool, noTool, noTool};
GE_WEAK void doPoint(GFX*, int) {}
GE_WEAK void doText(GFX*, int) {}
GE_WEAK int echoStroke(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == 1 && ev.strokeFree) {
        GRect r{ev.curX, ev.curY, ev.curX, ev.curY};
        vectToVp(gfx, &r, 0);
        for (GPoint& a : ev.anchors) a = GPoint{r.x0, r.y0};
    }
    return phase == 2 && !ev.strokeMoves ? 0 : 1;
}
GE_WEAK void resetStrokeHandler(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if (gfx->tool == 0 || gfx->tool == 13) {
        ev.strokeType = ev.pickStrokeType;
        ev.strokeMoves = ev.pickStrokeMoves;
    } else {
        ev.strokeType = 0;
        ev.strokeMoves = 1;
    }
    ev.strokeFree = 1;
}
GE_WEAK void shearMarked(GFX*, int) {}
GE_WEAK void setPoint(GFX*) {}
GE_WEAK int getHandleType(GFX*) {
    return 0;
}
GE_WEAK int vpCtl(GFX* gfx, int dx, int dy) {
    if (!dx && !dy) return 0;
    auto clamp = [](long long v, int lo, int hi) { return static_cast<int>(v < lo ? lo : v > hi ? hi : v); };
    int x = clamp(static_cast<long long>(gfx->scrollX) - dx, gfx->scrollMinX, gfx->scrollMaxX);
    int y = clamp(static_cast<long long>(gfx->scrollY) - dy, gfx->scrollMinY, gfx->scrollMaxY);
    int moved = x != gfx->scrollX || y != gfx->scrollY;
    gfx->scrollX = x;
    gfx->scrollY = y;
    return moved;
}
GE_WEAK int tClipped(GFX*, const GRect* r, thing* t, int) {
    if (!t || !r) return 0;
    if (t->type == PLACEHOLDER && t->data && static_cast<PlaceholderData*>(t->data)->content) return 0;
    const GRect& e = t->extent;
    return e.x1 < r->x0 || e.x0 > r->x1 || e.y1 < r->y0 || e.y0 > r->y1;
}

// TODO(pending): text editing of the pages code; only the text point is taken here
GE_WEAK void geSetTextMousePos(GFX* gfx) {
    gfx->event.downX = gfx->event.curX = gfx->textX;
    gfx->event.downY = gfx->event.curY = gfx->textY;
}
GE_WEAK void geLiftHilite(GFX*) {}
GE_WEAK void geLiftOHilite(GFX*) {}
GE_WEAK void geDrawTextCursor(GFX*, TextEditRec*, int) {}
GE_WEAK void geDrawOTextCursor(GFX*, TextEditRec*, int) {}
GE_WEAK int tNotMovable(GFX*, thing* t) {
    return t && (t->flags & LOCKED) ? 1 : 0;
}
GE_WEAK int tNotSelectable(GFX*, thing*) {
    return 0;
}

// TODO(pending): selection notices, transfers and undo of the commands code
GE_WEAK void GEnotifyOnNewMark(GFX*) {}
GE_WEAK void doXferOut(int, void*) {}
GE_WEAK void doXferIn(GFX*, void*, int) {}
GE_WEAK void selectionPaste(GFX*) {}
GE_WEAK void copyThingToUndoList(GFX*, int, thing*) {}

// TODO(pending): chart extents of the chart model
GE_WEAK int grGetChartExtent(GFX*, int, GRect*) {
    return 0;
}

// TODO(pending): the pixel editor's drawing, scrolling and gestures
GE_WEAK void PXdrawDamagedWindow(GFX*, PixedState*, int, int, int, int) {}
GE_WEAK void PXdoSize(GFX*, PixedState*, int) {}
GE_WEAK void PXdoThumb(GFX*, int, int, int, int) {}
GE_WEAK void PXdrawWindow(GFX*, int) {}
GE_WEAK void PXmouseAct(GFX*, PixedState*, int, int, int) {}
GE_WEAK void pxSquarify(GFX*, int x, int y, int, GPoint* out, int) {
    if (out) *out = GPoint{x, y};
}
GE_WEAK int isPxConstrainable(GFX*) {
    return 0;
}

// TODO(pending): the builtin dispatch; only the filing commands that end the editor (1 exit
// without saving, 4 exit with saving) run here, as the host's window close asks for them
GE_WEAK int GETalkToASyncOrn(GFX* gfx, int id, GeEvent* event) {
    if (id < 7000 || id > 7336) {
        KvRejectOrnMessage(event->msgRef);
    } else if (event->payload) {
        DataPtr arg = KvMemRead(static_cast<const char*>(event->payload) + 4);
        if (id == 7062 && arg && KvIsArray(arg) && KvArraySize(arg) > 0) {
            long cmd = KvIntFromArray(arg, 0);
            if (cmd == 1 || cmd == 4) {
                gfx->modeFlags |= MF_QUIT;
                grQueueDummy(gfx);
            }
        }
        if (arg) KvFreeData(arg);
    }
    KvMessageAbsorbed();
    return MOUSE_NONE;
}
GE_WEAK int GETalkToSyncOrn(GFX*, int id, GeEvent*) {
    if (id < 7000 || id > 7336) OrnRetErr(4124);
    return MOUSE_NONE;
}
// TODO(pending): the inset reloads of the builtins code; an entry that is read back keeps its
// data here and only loses its reload request
GE_WEAK char* grReloadEmbed(GFX*, const char*, EmbedInfo* e) {
    if (e && e->reload && (e->inset.iflags & 0x4)) {
        e->inset.iflags &= ~0x6u;
        e->reload = 0;
    }
    return nullptr;
}
GE_WEAK char* grReloadCart(GFX*, const char*, CartInfo* c) {
    if (c && c->changed && (c->info.iflags & 0x4)) {
        c->info.iflags &= ~0x6u;
        c->changed = 0;
    }
    return nullptr;
}
GE_WEAK void grGetAreaFromInset(GFX*, InsetData* inset) {
    if (!inset) return;
    inset->rect.x1 = inset->rect.x0 + 614;
    inset->rect.y1 = inset->rect.y0 + 480;
}
GE_WEAK void grUpdateClipartObject(GFX*, int, int) {}


