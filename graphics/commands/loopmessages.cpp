// The loop's transfer and scroll messages: each ends what the pointer was doing, then transfers
// the selection or scrolls the view.
#include "commands/loopmessages.h"

#include <cstring>

#include "commands/commands.h"
#include "core/kernel.h"
#include "core/mouse.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/xfertargets.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/textengine.h"
#include "kv/textredraw.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

namespace {

// Copies the bytes out because a word inside a byte buffer need not be aligned for a direct
// int32_t read.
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
    // A zoom of zero or less counts as GE_ZOOM_ONE, which also keeps the divisions below from
    // dividing by zero.
    double z = zoom > 0 ? zoom : double{GE_ZOOM_ONE};
    switch (action) {
        case SCROLL_LINE_ON:
            return -750;
        case SCROLL_LINE_BACK:
            return 750;
        case SCROLL_PAGE_ON:
            // A page is the window's extent in view units less one line step of 750, so
            // neighbouring pages overlap. An extent of 5500 gives -4750 at GE_ZOOM_ONE and -2000
            // at twice that zoom.
            return grTrunc32(750 - extent * double{GE_ZOOM_ONE} / z);
        case SCROLL_PAGE_BACK:
            return grTrunc32(extent * double{GE_ZOOM_ONE} / z - 750);
        case SCROLL_TO_VALUE:
            // Subtracts in 64 bits and then clamps, since the difference of two ints may overflow.
            // From 1000 to a value of 1750 the delta is -750, the same sign as a line on.
            return grClamp32(static_cast<int64_t>(scrollValue) - value);
        default:
            return 0;
    }
}

}  // namespace

void doWinXfer(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    unsigned char msg[XFER_MESSAGE_SIZE];
    short a, b, c;
    PELLevMes(msg, sizeof msg, &a, &b, &c);
    int windowId = WindowIdFromShellWidget(gfx->shell);
    // Taken before the transfer, which may itself change text editing; the checks after the switch
    // go by this earlier state.
    thing* active = geGetActiveText(gfx);
    switch (wordAt(msg, 0)) {
        case XFER_OUT:
            doXferOut(windowId, msg);
            break;
        case XFER_IN:
            // With a nonzero place flag, a graphics paste keeps this document's page origin and
            // page settings instead of taking the sender's.
            doXferIn(gfx, msg, 1);
            break;
        case XFER_PASTE:
            selectionPaste(gfx);
            break;
        case XFER_LOST:
            // A nonzero word here leaves marks, text selection and palette alone; the steps after
            // the switch still run.
            if (wordAt(msg, XFER_CLIPBOARD_OFFSET) != 0) break;
            if (!active) {
                unMarkAll(gfx);
            } else {
                int* sel = gfx->textSel;
                // Collapses the selection to its start, so 3 to 8 becomes 3 to 3. The highlight is
                // lifted while sel still holds the old range, and the cursor is drawn only after
                // the collapse.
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
                // Reset even when the selection was already empty.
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

// The payload holds both actions first and then both values, so words 0 and 2 serve the horizontal
// axis and 1 and 3 the vertical. Without a payload nothing scrolls, but the message is still
// discarded and the mouse state reset.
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

// Ends shape editing, open modes and part marks before the view moves. The tool is saved, set to
// TOOL_NONE and handed back through markPrim, once before the scroll and once after it. This
// happens even when both deltas are zero and vpCtl is skipped.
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

void geInstallCommandMessageRows() {
    geSetMessageRow(GE_MSG_WINXFER, doWinXfer);
    geSetMessageRow(GE_MSG_SCROLL, doScroll);
}
