// The message loop of a graphics task: the timed wait, the dispatch of every message code to
// its handler, the time-out (autosave and edge scrolling) and the wake-up message.
#ifndef GRAPHICS_CORE_KERNEL_H
#define GRAPHICS_CORE_KERNEL_H

#include <array>

#include "gfx.h"

enum GeMessageCode {
    GE_MSG_SCKC = 1,  // also 101
    GE_MSG_SCKC2 = 101,
    GE_MSG_PROF = 125,
    GE_MSG_KEYBOARD = 129,
    GE_MSG_SYNC = 163,
    GE_MSG_WINXFER = 184,
    GE_MSG_MENUBAR = 202,
    GE_MSG_ASYNC = 203,
    GE_MSG_SYSEV = 204,
    GE_MSG_SCROLL = 205,
    GE_MSG_POINTER = 206,
    GE_MSG_DUMMY = 210,
};

// Transfer messages: 1048 bytes, the kind in word 0, the clipboard flag at byte 1040.
enum { XFER_MESSAGE_SIZE = 1048, XFER_CLIPBOARD_OFFSET = 1040 };
enum XferKind { XFER_OUT = 0, XFER_IN = 1, XFER_PASTE = 2, XFER_LOST = 3 };
// Profile messages: 128 bytes, the change word at byte 20, the key name from byte 24.
enum { PROFILE_MESSAGE_SIZE = 128, PROFILE_CHANGE_OFFSET = 20, PROFILE_KEY_OFFSET = 24 };
enum SysEventKind { SYSEV_EXPOSE = 2, SYSEV_CONFIGURE = 3 };

// Fields of the event record's flag word.
int geMouseState(const GeEvent* ev);
void geSetMouseState(GeEvent* ev, int state);
int gePrevMouseState(const GeEvent* ev);
void geSetPrevMouseState(GeEvent* ev, int state);
int geEdgeScroll(const GeEvent* ev);
void geSetEdgeScroll(GeEvent* ev, int edges);
int geEdgeTimer(const GeEvent* ev);
void geSetEdgeTimer(GeEvent* ev, int edges);

// One turn of the loop: one message (or the time-out), then the mouse handler.
void geKernel(GFX* gfx, GeEvent* ev);
// Waits and dispatches; the new mouse state.
int getEvent(GFX* gfx, GeEvent* ev);
// The wait: 1 when it timed out, else the host's other result.
int geGetMessage(GFX* gfx, GeEvent* ev);

// The handler of each message code. Core's rows (1 and 101, 125, 202) are there from the start;
// each floor above fills the rows of the codes it handles when the library is loaded (its
// install.cpp), so a program linked with the lower floors only still runs. An empty row is
// doNonEv, as is every code from GE_MSG_CODES on.
typedef void (*GeMessageHandler)(GFX* gfx, GeEvent* ev);
enum { GE_MSG_CODES = 256 };
extern std::array<GeMessageHandler, GE_MSG_CODES> geMessageRows;
// Sets the row of a code; a code outside the table is ignored.
void geSetMessageRow(int code, GeMessageHandler handler);

// The message's payload as 32-bit words; none when the host gave none.
inline const int32_t* geMessageWords(const GeEvent* ev) {
    return static_cast<const int32_t*>(ev->payload);
}

void doTimeOut(GFX* gfx, GeEvent* ev);
void doPROF(GFX* gfx, GeEvent* ev);
void doMenubar(GFX* gfx, GeEvent* ev);
void doNonEv(GFX* gfx, GeEvent* ev);
// The scroll-bar action of one axis, as the host's scroll event and the thin client's scroll give
// it: a line or a page towards the end (right, down) or the start, or to the given bar value.
enum ScrollAction : int {
    SCROLL_NONE = 0,
    SCROLL_LINE_ON = 1,
    SCROLL_LINE_BACK = 2,
    SCROLL_PAGE_ON = 3,
    SCROLL_PAGE_BACK = 4,
    SCROLL_TO_VALUE = 5,
};
// Wakes the task's own waiting loop (message 210).
void grQueueDummy(GFX* gfx);
void filterReset(GFX* gfx, GeEvent* ev);

#endif
