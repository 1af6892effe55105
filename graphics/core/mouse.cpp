// Mouse events: the kind of selection a press makes, its position on the page, the run of the
// phase handler of the mouse state from the table edit fills, and the predicates the tools ask.
#include "core/mouse.h"

#include "core/kernel.h"
#include "core/viewport.h"

// Button 2 only sets the default, which button 1 overwrites, so both buttons together give a
// selection and not a paste. Shift and control together cancel each other out to SEL_PLAIN.
int getSelectType(GFX*, const MouseRec* r) {
    int s = r->mflags & MR_BUTTON2 ? SEL_PASTE : SEL_IGNORE;
    if (r->mflags & MR_BUTTON1) {
        const bool shift = r->mflags & MR_SHIFT, control = r->mflags & MR_CONTROL;
        s = shift && !control ? SEL_ADD : control && !shift ? SEL_CONSTRAIN : SEL_PLAIN;
    }
    return s;
}

GPoint grExtractMousePosition(GFX* gfx, const MouseRec* r) {
    return GPoint{grWinToPageX(gfx, r->x), grWinToPageY(gfx, r->y)};
}

// constinit makes the rows null before any dynamic initializer runs, so rows filled while a
// library loads are not wiped by a later initialization here.
constinit std::array<GeMousePhaseHandler, 3> geMousePhaseRows = {};

// The range test also keeps the index inside the three rows.
void geSetMousePhaseRow(int state, GeMousePhaseHandler handler) {
    if (state >= MOUSE_UP && state <= MOUSE_MOVE) geMousePhaseRows[state] = handler;
}

void geMouseHandler(GFX* gfx, GeEvent* ev) {
    // Both states are read before the handler runs, and prev before the call at the end overwrites
    // it.
    int state = geMouseState(ev), prev = gePrevMouseState(ev);
    // 15 (none) and an empty row run nothing.
    if (state >= MOUSE_UP && state <= MOUSE_MOVE)
        if (const GeMousePhaseHandler h = geMousePhaseRows[state]) h(gfx, prev);
    // Kept even when nothing ran: after state 15 the next handler receives 15 as its previous
    // state.
    geSetPrevMouseState(ev, state);
}

int isFilterable(GFX* gfx) {
    return gfx->tool != TOOL_SELECTION && gfx->tool != TOOL_FREEFORM;
}

int isSquarableTool(GFX* gfx) {
    switch (gfx->tool) {
        case TOOL_SELECTION:
        case TOOL_POLYLINE:
        case TOOL_FREEFORM:
        case TOOL_CURVE:
        case TOOL_ZOOM:
            return 0;
        default:
            return 1;
    }
}

int okToEnterPointMode(GFX* gfx) {
    switch (gfx->tool) {
        case TOOL_TEXT:
        case TOOL_ZOOM:
        case TOOL_FORMATTED_TEXT:
            return 0;
        case TOOL_POLYLINE:
        case TOOL_CURVE:
            // These two tools allow point mode only while bit 0 of pickFlags is set.
            return gfx->pickFlags & 1u ? 1 : 0;
        default:
            return 1;
    }
}

int isShapableType(GFX*, thing* t) {
    if (!t || (t->flags & BGOBJ)) return 0;
    switch (t->type) {
        case POLY:
        case STROKE:
        case TEXTBOX:
        case LINE:
        case ELL:
            return 1;
        case RECT: {
            const RectData* r = static_cast<const RectData*>(t->data);
            // A rectangle qualifies only in its basic form: data present, shape 0 and no text box.
            return r && r->shape == 0 && !r->textbox;
        }
        default:
            return 0;
    }
}

int isDoubleClickEvent(GFX* gfx) {
    return gfx->event.clickFlags & (CLICK_DOUBLE | CLICK_TRIPLE | CLICK_QUADRUPLE) ? 1 : 0;
}

int grAbsorbDoubleClickEvent(GFX* gfx) {
    // CLICK_ANCHOR survives. Once the three bits are gone, isDoubleClickEvent answers 0 for the
    // rest of this event.
    gfx->event.clickFlags &= ~(CLICK_DOUBLE | CLICK_TRIPLE | CLICK_QUADRUPLE);
    return 0;
}

int mouse_moved(GFX* gfx) {
    const GeEvent& e = gfx->event;
    return e.curX != e.prevX || e.curY != e.prevY;
}

// Measured from the press, where mouse_moved measures from the previous position. Press at
// (10,10), move to (15,10) and back: the last step has moved but is not displaced.
int mouse_displaced(GFX* gfx) {
    const GeEvent& e = gfx->event;
    return e.curX != e.downX || e.curY != e.downY;
}

int mouse_is_a_pick(GFX* gfx) {
    // A pointer back at its press point is not displaced, so GEV_MOVED is what can still rule the
    // pick out.
    return !(gfx->event.flags & GEV_MOVED) && !mouse_displaced(gfx);
}
