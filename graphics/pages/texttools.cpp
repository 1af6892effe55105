// The two text tools: the text tool (a click places the text point, typing goes into the text
// being edited) and the text box tool (a drag wide and high enough makes a text box to type
// into). Edit's tool table reaches them through their rows, which geInstallTextToolRows fills.
#include "pages/texttools.h"

#include <cstring>

#include "core/groups.h"
#include "core/marks.h"
#include "core/mouse.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/undolist.h"
#include "core/viewrows.h"
#include "edit/edit.h"
#include "pages/pages.h"

namespace {

// The press of both text tools up to the edit-mode test; true when edit mode took it.
bool textPressEdits(GFX* gfx) {
    // The open edit is saved before the press is judged, so what follows works on a box that
    // matches the text shown.
    geSnapshotTextEdit(gfx, 1);
    grInitPointMode(gfx);
    const int h = gfx->handleType;
    // Edit mode takes the press on a guide, on a thing already active, and anywhere in the
    // outliner.
    if (h == HT_HGUIDE || h == HT_VGUIDE || (gfx->pickedThing && tIsActive(gfx, gfx->pickedThing)) ||
        geInOutliner(gfx)) {
        grLoadEditFunction(gfx);
        // Loading may leave no drag function; the press still counts as taken, and the caller must
        // do nothing more with it.
        if (gfx->dragFunc) gfx->dragFunc(gfx, TP_DOWN);
        return true;
    }
    return false;
}

void pointerTakesPress(GFX* gfx) {
    markPrim(gfx, TOOL_SELECTION, 0);
    unMarkAll(gfx);
    doPoint(gfx, TP_DOWN);
}

// A text-tool release with no drag function: the click places the text point.
void placeTextPoint(GFX* gfx, bool outlinerTest) {
    if (!outlinerTest || !geInOutliner(gfx)) {
        if (thing* picked = gfx->pickedThing) {
            terminateTextEdit(gfx);
            unMarkAll(gfx);
            markPart(gfx, picked, 1, 1);
        }
        // The point is where the button was released, which replaces the press position doTxtbox
        // stored.
        gfx->textX = gfx->event.curX;
        gfx->textY = gfx->event.curY;
        markPrim(gfx, TOOL_SELECTION, 0);
    }
}

void endTextGesture(GFX* gfx) {
    // This runs last on a release, because placeTextPoint still reads pickedThing and the callers
    // still test dragFunc.
    gfx->pickedThing = nullptr;
    gfx->dragFunc = nullptr;
    gfx->editSubMode = 0;
    textMsg(gfx, nullptr);
    grAbsorbDoubleClickEvent(gfx);
}

}  // namespace

void doText(GFX* gfx, int phase) {
    switch (phase) {
        case TP_KEY: {
            const void* payload = gfx->event.payload;
            uint16_t ch = 0;
            // The character is copied bytewise, so the payload needs no alignment; without a
            // payload 0 is passed on.
            if (payload) std::memcpy(&ch, payload, sizeof ch);
            geInsertTextChar(gfx, ch);
            return;
        }
        case TP_DOWN:
            if (textPressEdits(gfx)) return;
            // With nothing picked, the tool and the marks stay as they are, though doPoint gets
            // the press either way.
            if (gfx->pickedThing) {
                markPrim(gfx, TOOL_SELECTION, 0);
                unMarkAll(gfx);
            }
            doPoint(gfx, TP_DOWN);
            return;
        case TP_MOVE:
            if (gfx->dragFunc) gfx->dragFunc(gfx, TP_MOVE);
            return;
        case TP_UP:
            if (gfx->dragFunc)
                gfx->dragFunc(gfx, TP_UP);
            else
                placeTextPoint(gfx, true);
            endTextGesture(gfx);
            return;
        default:
            return;
    }
}

void doTxtbox(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    switch (phase) {
        case TP_KEY:
        // While a box is being drawn dragFunc is null, so the shared move handling does nothing.
        case TP_MOVE:
            doText(gfx, phase);
            return;
        case TP_DOWN: {
            if (textPressEdits(gfx)) return;
            if (gfx->pickedThing) {
                pointerTakesPress(gfx);
                return;
            }
            // A null drag function is how the release tells a drawn box from a dragged thing.
            gfx->dragFunc = nullptr;
            ev.pickStrokeType = (gfx->modeFlags & MF_CONSTRAIN) ? STK_SQUARE : STK_RECT;
            ev.pickStrokeMoves = 0;
            const GPoint d = geDevPoint(gfx, ev.curX, ev.curY);
            setPrimStroke(gfx, &d);
            gfx->textX = ev.curX;
            gfx->textY = ev.curY;
            gfx->pickFlags |= PICK_AREA_SELECT;
            return;
        }
        case TP_UP: {
            if (gfx->dragFunc) {
                gfx->dragFunc(gfx, TP_UP);
                endTextGesture(gfx);
                return;
            }
            GRect box{ev.downX, ev.downY, ev.curX, ev.curY};
            if (gfx->modeFlags & MF_CONSTRAIN) {
                // Squaring comes before the size test, which therefore judges the box that would
                // really be made.
                gesquarify(gfx, &box);
                gfx->modeFlags &= ~MF_CONSTRAIN;
            }
            if (enough_for_textbox(gfx, &box)) {
                // The old edit ends before the new box exists, because the new box is then fetched
                // as the active text.
                terminateTextEdit(gfx);
                unMarkAll(gfx);
                createNewTxtbox(gfx, 13, &box);
                if (thing* text = geGetActiveText(gfx)) {
                    textEditThing(gfx, text, 0, 0, 0);
                    geSnapshotTextEdit(gfx, 1);
                    // The snapshot above, called with recording, can already have entered the box
                    // in the paint list; this test prevents a second entry and a second undo step.
                    if (!inPaintList(gfx, text)) {
                        setUndo(gfx, UNDO_APPEND, 1);
                        incrementUndoCounter(gfx);
                        tAddToPaintList(gfx, text, -1, 0);
                    }
                    text->flags |= POINTEDIT;
                    markPart(gfx, text, 1, 1);
                }
            } else {
                // A drag too small for a box counts as a click, and places the text point even in
                // the outliner.
                placeTextPoint(gfx, false);
            }
            endTextGesture(gfx);
            return;
        }
        default:
            return;
    }
}

void geInstallTextToolRows() {
    // Must run before the tool table is used for these two tools; running it again stores the same
    // handlers.
    doFunc[TOOL_TEXT] = doText;
    doFunc[TOOL_FORMATTED_TEXT] = doTxtbox;
}
