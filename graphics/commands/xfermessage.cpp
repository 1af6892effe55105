// The loop's selection transfer message: a conversion asked by another task, data arrived, a paste
// here, or a selection lost.
#include "commands/xfermessage.h"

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

namespace {

// Copies the bytes because the message buffer has no int alignment. There is no bounds check:
// offset + 4 must lie within the message.
int32_t wordAt(const unsigned char* p, size_t offset) {
    int32_t v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

bool inOutliner(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

}  // namespace

// Handles one transfer message by the kind in its first word. An unknown kind does nothing in the
// switch but still gets the common ending below it.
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
            // Only the loss of the primary selection matters here; losing the clipboard leaves
            // marks and text selection alone.
            if (wordAt(msg, XFER_CLIPBOARD_OFFSET) != 0) break;
            if (!active) {
                unMarkAll(gfx);
            } else {
                int* sel = gfx->textSel;
                // Highlight and cursor are lifted while the old range is still set, and the cursor
                // is drawn again once the range is empty: 2..5 becomes 2..2. With no range there
                // is nothing to redraw or report.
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
                // The third entry follows the start even when the range was already empty.
                sel[2] = sel[0];
            }
            setPalette(gfx, 2);
            break;
        default:
            break;
    }
    GEnotifyOnNewMark(gfx);
    // Runs after every kind of message, not just a loss, and uses the active text as it was before
    // the switch.
    if (!active && (gfx->modeFlags & MF_SHAPE_EDIT)) {
        gfx->modeFlags &= ~MF_SHAPE_EDIT;
        textMsg(gfx, nullptr);
    }
    geSetPointerCursor(gfx);
    // The event ends as no mouse action, which is what getEvent then returns.
    geSetMouseState(ev, MOUSE_NONE);
}

void geInstallTransferMessageRow() {
    geSetMessageRow(GE_MSG_WINXFER, doWinXfer);
}
