// Gestures: the mouse builtin's entries that turn a mouse event into a press, a move or a
// release, and the three phase handlers that drive the echo and the current tool.
#include "edit/gesture.h"

#include <cstring>

#include "core/constrain.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/mouse.h"
#include "core/pixelentries.h"
#include "core/status.h"
#include "core/xfertargets.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "msgids.h"
#include "render/render.h"

namespace {

bool pixelEditing(GFX* gfx) {
    return gfx->modeFlags & MF_PIXEL_EDIT;
}

// The event's current point is what the echo and the tools read, so the callers run this after the
// constrain calls have had the record.
void setCur(GFX* gfx, const MouseRec* r) {
    GPoint p = grExtractMousePosition(gfx, r);
    gfx->event.curX = p.x;
    gfx->event.curY = p.y;
}

// The pixel editor takes the gesture through its own mouse action.
int pixelGesture(GFX* gfx, MouseRec* r, int phase) {
    GeEvent& ev = gfx->event;
    pxConstrainMouse(gfx, r, phase == 1);
    setCur(gfx, r);
    GPoint cell{};
    pxSquarify(gfx, ev.curX, ev.curY, (r->mflags & MR_CONTROL) ? 1 : 0, &cell, phase == 1);
    PXmouseAct(gfx, gfx->pixed, cell.x, cell.y, phase);
    // The phase handlers return at once during pixel editing, so the previous point has to be
    // carried forward here.
    ev.prevX = ev.curX;
    ev.prevY = ev.curY;
    return MOUSE_NONE;
}

// Rotate mode takes the phase whatever the tool is. Otherwise a negative tool code does nothing,
// and codes from TOOL_FIRST_PART up share that one row, which keeps the index inside doFunc.
void runTool(GFX* gfx, int phase) {
    if (gfx->modeFlags & MF_ROTATE) {
        shearMarked(gfx, phase);
        return;
    }
    int tool = gfx->tool;
    if (tool < 0) return;
    ToolHandler h = doFunc[tool >= TOOL_FIRST_PART ? TOOL_FIRST_PART : tool];
    if (h) h(gfx, phase);
}

}  // namespace

// Only the single press pokes the dialogs; presses 2 to 4 go straight to the shared code.
int doMouseDown1(GFX* gfx, MouseRec* r) {
    gePokeDialogs(gfx, POKE_MOUSE_DOWN, nullptr);
    return doMouseSubDown(gfx, r, 1);
}
int doMouseDown2(GFX* gfx, MouseRec* r) {
    return doMouseSubDown(gfx, r, 2);
}
int doMouseDown3(GFX* gfx, MouseRec* r) {
    return doMouseSubDown(gfx, r, 3);
}
int doMouseDown4(GFX* gfx, MouseRec* r) {
    return doMouseSubDown(gfx, r, 4);
}

// Fills the event record for a press and draws nothing. The returned code is the one
// geInstallGestureRows ties to a phase handler, and MOUSE_NONE ends the matter here.
int doMouseSubDown(GFX* gfx, MouseRec* r, int clicks) {
    GeEvent& ev = gfx->event;
    int s = getSelectType(gfx, r);
    if (s == SEL_IGNORE) return MOUSE_NONE;
    if (pixelEditing(gfx)) return pixelGesture(gfx, r, 1);
    grConstrainMouse(gfx, r, 1);
    grMouseWindow(gfx, r, 1);
    setCur(gfx, r);
    ev.flags &= ~(GEV_MOVED | GEV_EXTEND | GEV_PASTE_PENDING);
    if (s == SEL_PASTE)
        ev.flags |= GEV_PASTE_PENDING;
    else if (gfx->tool == TOOL_SELECTION && s != SEL_PLAIN)
        ev.flags |= GEV_EXTEND;
    // MF_CONSTRAIN stays set for the whole gesture, until geHandleMouseUp clears it. It is set
    // before the stroke is reset.
    if (r->mflags & MR_CONTROL) {
        gfx->modeFlags |= MF_CONSTRAIN;
        if (isSquarableTool(gfx)) resetStrokeHandler(gfx);
    }
    // At most one click flag is left standing: clicks = 3 clears all three and sets CLICK_TRIPLE,
    // while clicks = 1 leaves none.
    ev.clickFlags &= ~(CLICK_DOUBLE | CLICK_TRIPLE | CLICK_QUADRUPLE);
    if (clicks == 2)
        ev.clickFlags |= CLICK_DOUBLE;
    else if (clicks == 3)
        ev.clickFlags |= CLICK_TRIPLE;
    else if (clicks == 4)
        ev.clickFlags |= CLICK_QUADRUPLE;
    // A paste press starts no echo and no tool; the flag makes doMouseMove hold back its moves and
    // doMouseUp send the paste.
    return ev.flags & GEV_PASTE_PENDING ? MOUSE_NONE : MOUSE_DOWN;
}

int doMouseMove(GFX* gfx, MouseRec* r) {
    GeEvent& ev = gfx->event;
    if (getSelectType(gfx, r) == SEL_IGNORE) return MOUSE_NONE;
    if (pixelEditing(gfx)) return pixelGesture(gfx, r, 2);
    grConstrainMouse(gfx, r, 0);
    grMouseWindow(gfx, r, 0);
    setCur(gfx, r);
    grAbsorbDoubleClickEvent(gfx);
    if (ev.flags & GEV_PASTE_PENDING) return MOUSE_NONE;
    // A change in the edges the pointer is beyond is recorded and reported at once, whatever the
    // wait is.
    if (geEdgeTimer(&ev) != geEdgeScroll(&ev)) {
        geSetEdgeTimer(&ev, geEdgeScroll(&ev));
        return MOUSE_MOVE;
    }
    // While the pointer stays beyond the same edges, the time-out does the scrolling.
    return ev.waitMs == 32767 || ev.waitMs == ev.autosaveWaitMs ? MOUSE_MOVE : MOUSE_NONE;
}

// Ends a pending paste with a message to the top task instead of a release, so geHandleMouseUp is
// not asked for.
int doMouseUp(GFX* gfx, MouseRec* r) {
    GeEvent& ev = gfx->event;
    if (getSelectType(gfx, r) == SEL_IGNORE) return MOUSE_NONE;
    if (pixelEditing(gfx)) return pixelGesture(gfx, r, 0);
    grConstrainMouse(gfx, r, 0);
    grMouseWindow(gfx, r, 0);
    setCur(gfx, r);
    if (ev.flags & GEV_PASTE_PENDING) {
        ev.flags &= ~GEV_PASTE_PENDING;
        PID top = PellTopPidFromPid(PELLpid());
        // The whole buffer is sent, so it is zeroed first; only the leading four bytes carry the
        // kind.
        unsigned char msg[XFER_MESSAGE_SIZE] = {};
        int32_t kind = XFER_PASTE;
        std::memcpy(msg, &kind, sizeof kind);
        IPCXsendMes(2, gfx->pid, msg, sizeof msg, GE_MSG_WINXFER, top);
        return MOUSE_NONE;
    }
    return MOUSE_UP;
}

void geHandleMouseDown(GFX* gfx, int prevState) {
    GeEvent& ev = gfx->event;
    if (pixelEditing(gfx)) return;
    markPart(gfx, nullptr, 1, 0);
    if (!(gfx->modeFlags & MF_ROTATE)) textMsg(gfx, nullptr);
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        // Cleared so that the next press does not free the same block again.
        gfx->textAttr = nullptr;
    }
    gfx->constraint = 0;
    echoStroke(gfx, 1);
    checkScroll(gfx);
    ev.downX = ev.curX;
    ev.downY = ev.curY;
    // geHandleMouseUp sets this back to 1 for every tool.
    if (isFilterable(gfx)) KvNoteAllMousePoints = 0;
    // A second press in a row without movement does not run the tool again, though the echo and
    // the points above are still brought up to date.
    if (!(prevState == MOUSE_DOWN && !mouse_moved(gfx))) runTool(gfx, 1);
    // The next move erases the echo at the previous point, so this may change only after the press
    // has been drawn and the tool has run.
    ev.prevX = ev.curX;
    ev.prevY = ev.curY;
    // Pixel editing was off on entry, so this holds only when a call above has switched it on.
    if (pixelEditing(gfx)) PXdrawWindow(gfx, 1);
}

void geHandleMouseMove(GFX* gfx, int prevState) {
    GeEvent& ev = gfx->event;
    if (pixelEditing(gfx)) return;
    // Comes before the echo, so that the outline and the tool work from the same point.
    if ((gfx->modeFlags & MF_SNAP_POINTER) && gfx->tool != TOOL_FREEFORM) setPoint(gfx);
    // The echo follows every move, but a 0 keeps the move from the tool: a box tool with
    // strokeMoves 0 sees just press and release.
    int r = echoStroke(gfx, 2);
    checkScroll(gfx);
    if (r) {
        gfx->pickFlags &= ~1u;
        if (!(prevState == MOUSE_MOVE && !mouse_moved(gfx))) runTool(gfx, 2);
        if (pixelEditing(gfx)) PXdrawWindow(gfx, 1);
    }
    ev.prevX = ev.curX;
    ev.prevY = ev.curY;
    // Stays set until the next press clears it in doMouseSubDown.
    ev.flags |= GEV_MOVED;
}

void geHandleMouseUp(GFX* gfx, int prevState) {
    GeEvent& ev = gfx->event;
    if (pixelEditing(gfx)) return;
    if (mouse_is_a_pick(gfx)) {
        if (gfx->modeFlags & MF_ROTATE) killMode(gfx);
        // A click without a drag with a drawing tool selects what lies under the pointer and
        // goes back to the pointer tool.
        if (okToEnterPointMode(gfx)) {
            // The one-point figure a polyline or curve press began goes at once: the click
            // selects instead.
            if (gfx->tool == TOOL_POLYLINE || gfx->tool == TOOL_CURVE) doPoly(gfx, 4);
            echoStroke(gfx, 0);
            if (gfx->tool != TOOL_SELECTION) {
                doPoint(gfx, 1);
                gePokeDialogs(gfx, POKE_TOOL, nullptr);
            }
            markPrim(gfx, TOOL_SELECTION, 0);
            geSetEdgeScroll(&ev, 0);
        }
    }
    if ((gfx->modeFlags & MF_SNAP_POINTER) && gfx->tool != TOOL_FREEFORM) setPoint(gfx);
    checkScroll(gfx);
    echoStroke(gfx, 0);
    gfx->pickFlags &= ~1u;
    // The tool is looked up now, so after a click that changed it above, the release goes to the
    // new tool.
    if (!(prevState == MOUSE_UP && !mouse_moved(gfx))) runTool(gfx, 0);
    KvNoteAllMousePoints = 1;
    // Equal waits of 32767 let doMouseMove report the next moves again.
    ev.waitMs = 32767;
    ev.autosaveWaitMs = 32767;
    ev.pickStrokeType = 0;
    ev.pickStrokeMoves = 1;
    if (gfx->tool != TOOL_POLYLINE && gfx->tool != TOOL_CURVE) resetStrokeHandler(gfx);
    gfx->modeFlags |= MF_SNAP_POINTER;
    ev.prevX = ev.curX;
    ev.prevY = ev.curY;
    // Dropped only after the tool has handled the release, which therefore still sees the
    // constraint.
    gfx->modeFlags &= ~(MF_CONSTRAIN | MF_CONSTRAIN2);
    if (gfx->docKind != DOC_IMAGE) setPalette(gfx, 0);
    if (pixelEditing(gfx)) PXdrawWindow(gfx, 1);
    geSetPointerCursor(gfx);
    textMsg(gfx, nullptr);
    GEnotifyOnNewMark(gfx);
    geJavaSelectionChange(gfx);
}

// The pointer tool's cursor follows the handle type, except when rotating without shear; the text
// tools pass both handle type and tool code, the others the code alone.
void geSetPointerCursor(GFX* gfx) {
    if (pixelEditing(gfx)) return;
    const int tool = gfx->tool;
    if (tool == TOOL_SELECTION) {
        if ((gfx->modeFlags & MF_ROTATE) && !(gfx->modeFlags & MF_SHEAR))
            KvSetRotateCursor(gfx->shell);
        else
            KvSetCursorShape(gfx->shell, getHandleType(gfx), 0);
    } else if (tool == TOOL_TEXT || tool == TOOL_FORMATTED_TEXT) {
        KvSetCursorShape(gfx->shell, getHandleType(gfx), tool);
    } else {
        KvSetCursorShape(gfx->shell, 0, tool);
    }
}

// The phase handlers are reached through these rows, keyed by the codes that the doMouse functions
// return.
void geInstallGestureRows() {
    geSetMousePhaseRow(MOUSE_UP, geHandleMouseUp);
    geSetMousePhaseRow(MOUSE_DOWN, geHandleMouseDown);
    geSetMousePhaseRow(MOUSE_MOVE, geHandleMouseMove);
}
