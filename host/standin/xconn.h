// The host's one connection to the X server named by DISPLAY, which the toolkit's drawing, the
// text engine, the inset maps and both sides of the selections share, and the selection switch
// that decides whether the selections may use it.
#ifndef KVS_XCONN_H
#define KVS_XCONN_H

#include <X11/Xlib.h>

namespace kvs {

// Whether an X server could be opened (DISPLAY); opened on first use and kept, and none
// any more once the connection is lost (the server ended): the host goes on without X.
bool xAvailable();
bool xConnectionLost();
Display* xDisplay();
// The connection if it is open, without opening it: for what only releases or flushes.
Display* xDisplayIfOpen();

// The connection while X selections are on (kvs::setXSelections, kvs_selections.h), else none:
// claims, answers and pastes meet the server only through this.
Display* xSelectionDisplay();
bool xSelectionsOn();

// Requests sent on the connection while one of these lives may fail without ending the
// process: they are about another client's window, which may go away at any moment (a
// requestor that gave up). Every other error takes Xlib's usual course.
// The host's mapped windows, kept as the host's once made. Another client may destroy one at
// any moment (a window manager, xdotool windowclose): an error about one is then no fault of
// the host's requests, and the window is noted as gone instead of ending the process.
void xOwnWindow(Window w);
bool xWindowGone(Window w);

class XForeignRequests {
public:
    XForeignRequests();
    ~XForeignRequests();
    XForeignRequests(const XForeignRequests&) = delete;
    XForeignRequests& operator=(const XForeignRequests&) = delete;

private:
    bool open_ = false;
};

}  // namespace kvs

#endif
