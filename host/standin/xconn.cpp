// The host's one X connection: opened from DISPLAY on first use and kept for the life of the
// process, with the switch that lets the selections use it (off after reset, so that tests
// running side by side on one server leave the shared selections alone unless they ask).
#include "xconn.h"

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "kvs_selections.h"

namespace {

struct Conn {
    Display* dpy = nullptr;
    bool tried = false;
    bool lost = false;
    std::set<Window> own, gone;
    bool selections = false;
    // Serial ranges of requests about other clients' windows whose errors may not have come
    // back yet; a range stays open (last kOpen) while its scope lives, since Xlib reads errors
    // whenever it flushes.
    struct Range {
        unsigned long first, last;
    };
    static constexpr unsigned long kOpen = ~0UL;
    std::vector<Range> foreign;
};

Conn& conn() {
    static Conn c;
    return c;
}

int (*g_prevHandler)(Display*, XErrorEvent*) = nullptr;

int onError(Display* d, XErrorEvent* e) {
    Conn& c = conn();
    if (d == c.dpy) {
        for (const Conn::Range& r : c.foreign)
            if (e->serial >= r.first && e->serial <= r.last) return 0;
        const Window w = e->resourceid;
        if ((e->error_code == BadWindow || e->error_code == BadDrawable) &&
            (c.own.count(w) || c.gone.count(w))) {
            c.gone.insert(w);
            return 0;
        }
    }
    return g_prevHandler ? g_prevHandler(d, e) : 0;
}

// The server went away: Xlib would end the process here. The connection is given up instead,
// so that the task can end as a close ends it; Xlib sends nothing more on it.
void onLost(Display* d, void*) {
    Conn& c = conn();
    if (d == c.dpy) c.lost = true;
}
int onLostIO(Display*) {
    return 0;
}

}  // namespace

namespace kvs {

bool xAvailable() {
    Conn& c = conn();
    if (!c.tried) {
        c.tried = true;
        const char* name = std::getenv("DISPLAY");
        // A busy server can refuse a connection for a moment (its listen queue full while many
        // clients start at once): a few short retries before the host goes on without X.
        for (int attempt = 0, waitMs = 20; name && *name && !c.dpy && attempt < 5; ++attempt, waitMs *= 2) {
            if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            c.dpy = XOpenDisplay(name);
        }
        if (c.dpy) {
            g_prevHandler = XSetErrorHandler(onError);
            XSetIOErrorHandler(onLostIO);
            XSetIOErrorExitHandler(c.dpy, onLost, nullptr);
        }
    }
    return c.dpy != nullptr && !c.lost;
}

bool xConnectionLost() {
    return conn().lost;
}

Display* xDisplay() {
    return xAvailable() ? conn().dpy : nullptr;
}

Display* xDisplayIfOpen() {
    return conn().lost ? nullptr : conn().dpy;
}

void xOwnWindow(Window w) {
    conn().own.insert(w);
}

bool xWindowGone(Window w) {
    return w && conn().gone.count(w);
}

Display* xSelectionDisplay() {
    return conn().selections ? xDisplay() : nullptr;
}

bool xSelectionsOn() {
    return conn().selections;
}

void setXSelections(bool on) {
    conn().selections = on;
}

XForeignRequests::XForeignRequests() {
    if (Display* d = conn().dpy) {
        open_ = true;
        conn().foreign.push_back({NextRequest(d), Conn::kOpen});
    }
}

XForeignRequests::~XForeignRequests() {
    if (!open_) return;
    Display* d = conn().dpy;
    std::vector<Conn::Range>& f = conn().foreign;
    // Scopes end in the reverse order of their start: the last open range is this one's.
    for (auto r = f.rbegin(); r != f.rend(); ++r)
        if (r->last == Conn::kOpen) {
            r->last = NextRequest(d) - 1;
            break;
        }
    // Xlib has read past these ranges: their errors, if any, have been handled.
    const unsigned long done = LastKnownRequestProcessed(d);
    std::erase_if(f, [done](const Conn::Range& r) { return r.last <= done || r.last < r.first; });
}

}  // namespace kvs
