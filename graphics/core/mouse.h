// Mouse events and the three phases of a gesture (1 press, 2 move, 0 release): the entries
// the mouse builtin calls, the phase handlers that drive the echo and the current tool, the
// predicates the tools ask, and the pointer shape.
#ifndef GRAPHICS_CORE_MOUSE_H
#define GRAPHICS_CORE_MOUSE_H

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

// The entries: each returns the mouse state to store.
int doMouseDown1(GFX* gfx, MouseRec* r);
int doMouseDown2(GFX* gfx, MouseRec* r);
int doMouseDown3(GFX* gfx, MouseRec* r);
int doMouseDown4(GFX* gfx, MouseRec* r);
int doMouseSubDown(GFX* gfx, MouseRec* r, int clicks);
int doMouseMove(GFX* gfx, MouseRec* r);
int doMouseUp(GFX* gfx, MouseRec* r);
int getSelectType(GFX* gfx, const MouseRec* r);
// Window to page units.
GPoint grExtractMousePosition(GFX* gfx, const MouseRec* r);

// Runs the phase handler of the event's mouse state, then keeps it as the previous state.
void geMouseHandler(GFX* gfx, GeEvent* ev);
void geHandleMouseDown(GFX* gfx, int prevState);
void geHandleMouseMove(GFX* gfx, int prevState);
void geHandleMouseUp(GFX* gfx, int prevState);
void geSetPointerCursor(GFX* gfx);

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
