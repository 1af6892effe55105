// Mouse events and the three phases of a gesture (1 press, 2 move, 0 release): the mouse
// record's bits, the kind of selection, the table of phase handlers by mouse state, and the
// predicates the tools ask. The entries, the phase handlers and the pointer shape are edit's
// (edit/gesture.h).
#ifndef GRAPHICS_CORE_MOUSE_H
#define GRAPHICS_CORE_MOUSE_H

#include <array>

#include "gfx.h"
#include "msgids.h"

// Bits of MouseRec.mflags.
enum : uint32_t {
    MR_WINDOW = 1u << 0,
    MR_BUTTON1 = 1u << 1,
    MR_BUTTON2 = 1u << 2,
    MR_BUTTON3 = 1u << 3,
    MR_SHIFT = 1u << 4,
    MR_CONTROL = 1u << 5,
    MR_EXTRA = 1u << 6,
};
// clickFlags bits.
enum : uint32_t {
    CLICK_DOUBLE = 1u << 0,
    CLICK_TRIPLE = 1u << 1,
    CLICK_QUADRUPLE = 1u << 2,
    CLICK_ANCHOR = 1u << 3
};
enum SelectType { SEL_IGNORE = 1, SEL_PLAIN = 2, SEL_ADD = 3, SEL_CONSTRAIN = 4, SEL_PASTE = 5 };

int getSelectType(GFX* gfx, const MouseRec* r);
// Window to page units.
GPoint grExtractMousePosition(GFX* gfx, const MouseRec* r);

// The phase handler of each mouse state (MOUSE_UP, MOUSE_DOWN, MOUSE_MOVE) with the previous
// state: the gesture's floor (edit) fills the rows when the library is loaded; an empty row runs
// nothing, as state 15 does.
typedef void (*GeMousePhaseHandler)(GFX* gfx, int prevState);
extern std::array<GeMousePhaseHandler, 3> geMousePhaseRows;
// Sets the row of a state; any other state is ignored.
void geSetMousePhaseRow(int state, GeMousePhaseHandler handler);
// Runs the phase handler of the event's mouse state, then keeps it as the previous state.
void geMouseHandler(GFX* gfx, GeEvent* ev);

int isFilterable(GFX* gfx);
int isSquarableTool(GFX* gfx);
int okToEnterPointMode(GFX* gfx);
int isShapableType(GFX* gfx, thing* t);
int isDoubleClickEvent(GFX* gfx);
int grAbsorbDoubleClickEvent(GFX* gfx);
int mouse_moved(GFX* gfx);
int mouse_displaced(GFX* gfx);
int mouse_is_a_pick(GFX* gfx);

#endif
