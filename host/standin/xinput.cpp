// The interactive window's input (kvs_xinput.h). A press, drag motion and release reach the
// editor as the mouse builtin, called as the host's macro would call it, with the point and
// flags made by the library's own exported conversions; everything else is queued as a
// message for the task's loop to take.
#include <poll.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <set>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kvs_messages.h"
#include "kvs_pointer.h"
#include "kvs_textcode.h"
#include "kvs_toolkit.h"
#include "kvs_xinput.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "xdraw_internal.h"

// Xlib's own headers last: its macros (None, Cursor) would meet the stand-in's names.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

using Builtin = int (*)(DataPtr);
using DotsToUnits = int (*)(PID, int, int, double*, double*);
using PackageFlags = DataPtr (*)(int, int, int);

constexpr int kMouseActionId = 7241;
// The clipboard builtin (its code 0 copy, 1 cut, 2 paste) and the undo builtin.
constexpr int kCutCopyPasteId = 7075;
constexpr int kUndoId = 7093;
constexpr long kInputMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            ExposureMask | StructureNotifyMask;

struct State {
    const KvExportEntry* table = nullptr;
    void (*onClose)(PID) = nullptr;
    PID task = 0;
    std::set<Window> watched;
    std::deque<XEvent> kept;  // taken by another reader of the connection
    int buttons = 0;          // bit b - 1 while button b is held
    Time lastPress = 0;
    int lastX = 0, lastY = 0, clicks = 0;
    bool closing = false;
};

State& st() {
    static State s;
    return s;
}

void resetInput() {
    st() = State();
}
kvs::OnReset g_reset(resetInput);

void* find(const char* name) {
    for (const KvExportEntry* e = st().table; e && e->name; ++e)
        if (std::strcmp(e->name, name) == 0) return e->func;
    return nullptr;
}

// Window pixels to window units, the toolkit's dot size.
int unitsX(int px) {
    return static_cast<int>(std::lround(px / kvs::xdraw::dotX()));
}
int unitsY(int py) {
    return static_cast<int>(std::lround(py / kvs::xdraw::dotY()));
}

// The X windows of the task's open windows, each watched for input from the first wait on.
std::vector<std::pair<int, kvs::xdraw::XWin*>> taskWindows(PID task) {
    std::vector<std::pair<int, kvs::xdraw::XWin*>> out;
    const kvs::WindowRec* last = kvs::lastWindow();
    for (int id = 1; last && id <= last->id; ++id) {
        const kvs::WindowRec* r = kvs::window(id);
        if (!r || !r->open || r->task != task) continue;
        kvs::xdraw::XWin* w = kvs::xdraw::ownXwin(id);
        if (w && w->win) out.emplace_back(id, w);
    }
    return out;
}

void watch(Display* d, kvs::xdraw::XWin* w) {
    if (st().watched.count(w->win)) return;
    XSelectInput(d, w->win, kInputMask);
    Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w->win, &del, 1);
    st().watched.insert(w->win);
    // An exposure before the window was watched went unseen: show what the window holds.
    kvs::xdraw::show(w);
}

// A builtin through the entry on the calling task's own context, as a menu macro calls it.
void runBuiltin(int id, DataPtr arg) {
    auto entry = reinterpret_cast<Builtin>(find("OrnbGraphicFuncs"));
    if (!entry) {
        KvFreeData(arg);
        return;
    }
    DataPtr call = KvAddIntToArray(KvMakeArray(0), 0, id);
    call = KvAddDataToArray(call, 1, KvMakeNullData());
    call = KvAddDataToArray(call, 2, arg);
    try {
        entry(call);
    } catch (const kvs::OrnAbort&) {
        // A raised macro error ends the call; the session goes on.
    }
    KvFreeData(call);
    if (OrnRetData) {
        KvFreeData(OrnRetData);
        OrnRetData = nullptr;
    }
}

// [7241, none, [code, x, y, flags]] through the builtin entry: none as the handle is the
// calling task's own context.
void mouseAction(PID task, int code, int px, int py, unsigned state, int f1, int f2, int f3) {
    auto toUnits = reinterpret_cast<DotsToUnits>(find("grMouseDotsToUnits"));
    auto flags = reinterpret_cast<PackageFlags>(find("grPackageMouseData"));
    if (!toUnits || !flags) return;
    double ux = 0, uy = 0;
    toUnits(task, unitsX(px), unitsY(py), &ux, &uy);
    kvs::setModifiers(state & ShiftMask, state & ControlMask);
    DataPtr arg = KvAddIntToArray(KvMakeArray(0), 0, code);
    arg = KvAddFloatToArray(arg, 1, ux);
    arg = KvAddFloatToArray(arg, 2, uy);
    if (DataPtr f = flags(f1, f2, f3)) arg = KvAddDataToArray(arg, 3, f);
    kvs::setModifiers(false, false);
    runBuiltin(kMouseActionId, arg);
}

void post(PID task, int code, const std::vector<int32_t>& words) {
    kvs::postMessage(task, code, kvs::words(words));
}

void closeWindow(PID task) {
    if (st().closing) return;
    st().closing = true;
    if (st().onClose) st().onClose(task);
    DataPtr arg = KvAddIntToArray(KvMakeArray(1), 0, 1);
    kvs::postAsyncMacro(task, 7062, arg);
    KvFreeData(arg);
}

int buttonBit(unsigned b) {
    return b >= 1 && b <= 3 ? 1 << (b - 1) : 0;
}

bool menuKey(KeySym sym);

void handle(PID task, XEvent& e) {
    const auto wins = taskWindows(task);
    kvs::xdraw::XWin* w = nullptr;
    int winId = 0;
    for (auto& [id, x] : wins)
        if (x->win == e.xany.window) w = x, winId = id;
    if (!w) return;
    State& s = st();
    switch (e.type) {
        case ButtonPress: {
            const int bit = buttonBit(e.xbutton.button);
            if (!bit) return;
            const bool quick = s.clicks > 0 && e.xbutton.time - s.lastPress <= kvs::kMultiClickMs &&
                               std::abs(e.xbutton.x - s.lastX) <= 4 && std::abs(e.xbutton.y - s.lastY) <= 4;
            s.clicks = quick && s.clicks < 4 ? s.clicks + 1 : 1;
            s.lastPress = e.xbutton.time;
            s.lastX = e.xbutton.x;
            s.lastY = e.xbutton.y;
            s.buttons |= bit;
            mouseAction(task, 1 + s.clicks, e.xbutton.x, e.xbutton.y, e.xbutton.state, bit == 1, bit == 2,
                        bit == 4);
            return;
        }
        case ButtonRelease: {
            const int bit = buttonBit(e.xbutton.button);
            if (!bit) return;
            s.buttons &= ~bit;
            mouseAction(task, 0, e.xbutton.x, e.xbutton.y, e.xbutton.state, bit == 1, bit == 2, bit == 4);
            return;
        }
        case MotionNotify: {
            // Only the latest position of a run of motion matters.
            while (XCheckTypedWindowEvent(e.xany.display, e.xany.window, MotionNotify, &e)) {
            }
            if (s.buttons)
                mouseAction(task, 1, e.xmotion.x, e.xmotion.y, e.xmotion.state, s.buttons & 1, s.buttons & 2,
                            s.buttons & 4);
            else
                post(task, KV_MSG_POINTER, {0, 0, unitsX(e.xmotion.x), unitsY(e.xmotion.y)});
            return;
        }
        case KeyPress: {
            char bytes[16];
            KeySym sym;
            const int n = XLookupString(&e.xkey, bytes, sizeof bytes, &sym, nullptr);
            if ((e.xkey.state & ControlMask) && menuKey(sym)) return;
            for (int i = 0; i < n; ++i) {
                // X gives Latin-1; the editor takes the host's characters.
                unsigned char c;
                if (!kvs::unicodeToHostChar(static_cast<unsigned char>(bytes[i]), c)) continue;
                const uint16_t ch = c;
                std::vector<uint8_t> b(2);
                std::memcpy(b.data(), &ch, 2);
                kvs::postMessage(task, 129, b);
            }
            return;
        }
        case Expose: {
            const XExposeEvent& x = e.xexpose;
            post(task, KV_MSG_SYSTEM_EVENT,
                 {2, 0, unitsX(x.x), unitsY(x.y), unitsX(x.x + x.width), unitsY(x.y + x.height)});
            return;
        }
        case ConfigureNotify: {
            const XConfigureEvent& c = e.xconfigure;
            if (c.width == w->w && c.height == w->h) return;  // a move
            kvs::setWindowSize(winId, unitsX(c.width), unitsY(c.height));
            post(task, KV_MSG_SYSTEM_EVENT, {3, 0, 0, 0, unitsX(c.width), unitsY(c.height)});
            return;
        }
        case ClientMessage: {
            Atom del = XInternAtom(e.xany.display, "WM_DELETE_WINDOW", False);
            if (static_cast<Atom>(e.xclient.data.l[0]) == del) closeWindow(task);
            return;
        }
        case DestroyNotify:
            // Another client destroyed the window: nothing may be drawn on it any more.
            s.watched.erase(w->win);
            w->win = 0;
            w->mapped = false;
            closeWindow(task);
            return;
        default:
            return;
    }
}

// Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+Z run the cut, copy, paste and undo builtins, as the menu
// macros of a host's window do; true when the key was one of them.
bool menuKey(KeySym sym) {
    switch (sym) {
        case XK_x:
        case XK_X:
            runBuiltin(kCutCopyPasteId, KvAddIntToArray(KvMakeArray(0), 0, 1));
            return true;
        case XK_c:
        case XK_C:
            runBuiltin(kCutCopyPasteId, KvAddIntToArray(KvMakeArray(0), 0, 0));
            return true;
        case XK_v:
        case XK_V:
            runBuiltin(kCutCopyPasteId, KvAddIntToArray(KvMakeArray(0), 0, 2));
            return true;
        case XK_z:
        case XK_Z:
            runBuiltin(kUndoId, KvMakeArray(0));
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace kvs {

void setWindowInputExports(const KvExportEntry* table) {
    st().table = table;
}

void setOnCloseRequest(void (*fn)(PID)) {
    st().onClose = fn;
}

void setInteractiveTask(PID task) {
    st().task = task;
    st().closing = false;
}

PID interactiveTask() {
    return st().task;
}

void keepWindowEvent(const union _XEvent& e) {
    if (st().task) st().kept.push_back(e);
}

bool waitForWindowInput(PID task, int ms) {
    if (!task || task != st().task || !xAvailable()) return false;
    Display* d = xDisplay();
    for (auto& [id, w] : taskWindows(task)) watch(d, w);
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
    for (;;) {
        while (!st().kept.empty() || XPending(d)) {
            XEvent e;
            if (!st().kept.empty()) {
                e = st().kept.front();
                st().kept.pop_front();
            } else {
                XNextEvent(d, &e);
            }
            // The selections share the connection: their requests are answered, not dropped.
            if (!kvs::detail::selectionEvent(e)) handle(task, e);
            if (queued(task)) return true;
        }
        XFlush(d);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

}  // namespace kvs
