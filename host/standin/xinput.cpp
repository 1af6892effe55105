// The interactive window's input (kvs_xinput.h). A press, drag motion and release reach the
// editor as the mouse builtin, called as the host's macro would call it, with the point and
// flags made by the library's own exported conversions; everything else is queued as a
// message for the task's loop to take.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kvs_messages.h"
#include "kvs_pointer.h"
#include "kvs_textcode.h"
#include "kvs_textengine.h"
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
// The builtins of the window's other commands, as a host's menu and key macros call them: the
// filing builtin (0 saves and keeps editing), delete, the text delete key (4: the selection or
// the character before the cursor), the palette's tool choice by name, and the queries of the
// title: the document's modified flag, the current tool and the text selection.
constexpr int kFilingId = 7062;
constexpr int kDeleteId = 7096;
constexpr int kDeleteTextKeyId = 7086;
constexpr int kPaletteEventId = 7011;
constexpr int kGetModifiedId = 7002;
constexpr int kGetToolInfoId = 7041;
constexpr int kGetTextRangeId = 7285;
constexpr int kSelectCharactersId = 7181;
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
    bool changed = false;  // input reached the editor since the window was last shown
    void (*notice)(const std::string&) = nullptr;
    std::map<Window, std::string> titles;  // the title each window shows now
};

State& st() {
    static State s;
    return s;
}

// A signal that ends the process, taken while a window is open: its handler notes it and wakes
// the wait through the pipe, and the wait closes the window as a close does.
volatile sig_atomic_t g_windowOpen = 0;
volatile sig_atomic_t g_signal = 0;
int g_wake[2] = {-1, -1};

const char* signalName(int sig) {
    return sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : sig == SIGHUP ? "SIGHUP" : "a signal";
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
// A window's side in pixels as units the window is made again at that many pixels from (the
// pixels of a side are its units' rounded up): a saved size reopens as it was.
int sideUnits(int px, double dot) {
    int u = static_cast<int>(std::floor(px / dot));
    while (std::ceil(u * dot) < px) ++u;
    return u;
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

void watchWindow(Display* d, Window win) {
    if (st().watched.count(win)) return;
    XSelectInput(d, win, kInputMask);
    Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, win, &del, 1);
    st().watched.insert(win);
}

void watch(Display* d, kvs::xdraw::XWin* w) {
    if (st().watched.count(w->win)) return;
    watchWindow(d, w->win);
    // An exposure before the window was watched went unseen: show what the window holds.
    kvs::xdraw::show(w);
}

// A builtin through the entry on the calling task's own context, as a menu macro calls it: its
// result (the caller frees it), and the text of a raised error in *error.
DataPtr callBuiltin(int id, DataPtr arg, std::string* error = nullptr) {
    auto entry = reinterpret_cast<Builtin>(find("OrnbGraphicFuncs"));
    if (!entry) {
        KvFreeData(arg);
        if (error) *error = "the library's builtin entry is not known";
        return nullptr;
    }
    return kvs::callEntryBuiltin(entry, id, arg, error);
}

void runBuiltin(int id, DataPtr arg) {
    KvFreeData(callBuiltin(id, arg));
}

// The first integer of a builtin's result; fallback when it gives none.
long builtinInt(int id, long fallback) {
    DataPtr r = callBuiltin(id, nullptr);
    long v = fallback;
    if (r && KvIsArray(r) && KvArraySize(r) > 0) v = KvIntFromArray(r, 0);
    KvFreeData(r);
    return v;
}

void notice(const std::string& text) {
    if (st().notice) st().notice(text);
}

// The window's title: the document, the tool and whether there are unsaved changes.
void updateTitles(Display* d, const std::vector<std::pair<int, kvs::xdraw::XWin*>>& wins) {
    if (wins.empty()) return;
    const long tool = builtinInt(kGetToolInfoId, -1);
    const bool modified = builtinInt(kGetModifiedId, 0) != 0;
    std::string toolName = kvs::windowToolName(static_cast<int>(tool));
    if (toolName.empty()) toolName = "tool " + std::to_string(tool);
    for (auto& [id, w] : wins) {
        const kvs::WindowRec* r = kvs::window(id);
        if (!r || !w->mapped) continue;
        const std::string title = r->title + " - " + toolName + (modified ? " - unsaved changes" : "");
        std::string& shown = st().titles[w->win];
        if (shown == title) continue;
        shown = title;
        kvs::xdraw::setTitle(d, w->win, title);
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

// Another client destroyed the window: nothing may be drawn on it any more, and the session
// ends as a close ends it.
void windowGone(PID task, kvs::xdraw::XWin* w) {
    st().watched.erase(w->win);
    w->win = 0;
    w->mapped = false;
    closeWindow(task);
}

// The server went away: the windows are gone with it, and the session ends as a close ends
// it, the document printed from what the task holds. True when the close was asked for now.
bool connectionLost(PID task) {
    if (st().closing) return false;
    notice("the X server's connection is lost: the window is closed");
    for (auto& [id, w] : taskWindows(task)) {
        w->win = 0;
        w->mapped = false;
    }
    closeWindow(task);
    return true;
}

int buttonBit(unsigned b) {
    return b >= 1 && b <= 3 ? 1 << (b - 1) : 0;
}

void keyPress(PID task, XKeyEvent& key);

void handle(PID task, XEvent& e) {
    // A client changed the keyboard's mapping (xdotool does, for a character it types that no
    // key has): the keys are read with the new one.
    if (e.type == MappingNotify) {
        XRefreshKeyboardMapping(&e.xmapping);
        return;
    }
    const auto wins = taskWindows(task);
    kvs::xdraw::XWin* w = nullptr;
    int winId = 0;
    for (auto& [id, x] : wins)
        if (x->win == e.xany.window) w = x, winId = id;
    if (!w) return;
    // A copy's report that it showed everything is no input (the host's copies ask for none).
    if (e.type == NoExpose || e.type == GraphicsExpose) return;
    State& s = st();
    if (e.type != MotionNotify || s.buttons) s.changed = true;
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
            // Only the latest position of a run of motion matters: the motion that follows at
            // once, never one past a press or release, which would come before it.
            XEvent next;
            while (s.kept.empty() && XEventsQueued(e.xany.display, QueuedAlready) > 0 &&
                   (XPeekEvent(e.xany.display, &next), next.type == MotionNotify) &&
                   next.xany.window == e.xany.window)
                XNextEvent(e.xany.display, &e);
            if (s.buttons)
                mouseAction(task, 1, e.xmotion.x, e.xmotion.y, e.xmotion.state, s.buttons & 1, s.buttons & 2,
                            s.buttons & 4);
            else
                post(task, KV_MSG_POINTER, {0, 0, unitsX(e.xmotion.x), unitsY(e.xmotion.y)});
            return;
        }
        case KeyPress:
            keyPress(task, e.xkey);
            return;
        case Expose: {
            const XExposeEvent& x = e.xexpose;
            post(task, KV_MSG_SYSTEM_EVENT,
                 {2, 0, unitsX(x.x), unitsY(x.y), unitsX(x.x + x.width), unitsY(x.y + x.height)});
            return;
        }
        case ConfigureNotify: {
            const XConfigureEvent& c = e.xconfigure;
            if (c.width == w->w && c.height == w->h) return;  // a move
            kvs::detail::xWindowPixelSize(winId, c.width, c.height);
            const int uw = sideUnits(c.width, kvs::xdraw::dotX()), uh = sideUnits(c.height, kvs::xdraw::dotY());
            kvs::setWindowSize(winId, uw, uh);
            post(task, KV_MSG_SYSTEM_EVENT, {3, 0, 0, 0, uw, uh});
            return;
        }
        case ClientMessage: {
            Atom del = XInternAtom(e.xany.display, "WM_DELETE_WINDOW", False);
            if (static_cast<Atom>(e.xclient.data.l[0]) == del) closeWindow(task);
            return;
        }
        case DestroyNotify:
            windowGone(task, w);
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
        case XK_s:
        case XK_S: {
            // Save and keep editing: the document's own path, through the library's save.
            std::string error;
            KvFreeData(callBuiltin(kFilingId, KvAddIntToArray(KvMakeArray(0), 0, 0), &error));
            notice(error.empty() ? "saved" : "not saved: " + error);
            return true;
        }
        default:
            return false;
    }
}

// The function keys stand for the tool box's buttons: each picks a drawing tool by name
// through the palette's builtin.
const char* toolOfKey(KeySym sym) {
    static const char* const byKey[] = {"selection_tool", "text_tool",     "line_tool",
                                        "polyline_tool",  "rectangle_tool", "ellipse_tool",
                                        "freeform_tool",  "rounded_rectangle_tool", "polygon_tool",
                                        "curve_tool",     "zoom_tool",     "formatted_text_tool"};
    if (sym >= XK_F1 && sym <= XK_F12) return byKey[sym - XK_F1];
    return nullptr;
}

// Delete and BackSpace: a text selection or the marked things go through the delete builtin;
// BackSpace in text without a selection deletes the character before the cursor.
void deleteKey(bool backSpace) {
    DataPtr range = callBuiltin(kGetTextRangeId, nullptr);
    const bool text = range && KvIsArray(range) && KvArraySize(range) > 1;
    const bool selection = text && KvIntFromArray(range, 1) > 1;
    KvFreeData(range);
    if (!text || selection)
        runBuiltin(kDeleteId, KvMakeArray(0));
    else if (backSpace)
        runBuiltin(kDeleteTextKeyId, KvAddIntToArray(KvMakeArray(0), 0, 4));
}

// The Unicode character of a key's symbol, 0 when it has none or is not known here: Latin-1
// and the symbols that carry their code point, and the older symbols of the typographic
// characters the host's encoding has beyond Latin-1.
char32_t keyChar(KeySym sym) {
    if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) return static_cast<char32_t>(sym);
    if ((sym & 0xff000000) == 0x01000000) return static_cast<char32_t>(sym & 0x00ffffff);
    // (keysymdef.h's publishing and technical sets, which Xlib's header leaves out by default)
    static const std::pair<KeySym, char32_t> older[] = {
        {0x20ac, 0x20ac}, {0x0afd, 0x201a}, {0x08f6, 0x0192}, {0x0afe, 0x201e}, {0x0aae, 0x2026},
        {0x0af1, 0x2020}, {0x0af2, 0x2021}, {0x0ad5, 0x2030}, {0x01a9, 0x0160}, {0x13bc, 0x0152},
        {0x01ae, 0x017d}, {0x0ad0, 0x2018}, {0x0ad1, 0x2019}, {0x0ad2, 0x201c}, {0x0ad3, 0x201d},
        {0x0ae6, 0x2022}, {0x0aaa, 0x2013}, {0x0aa9, 0x2014}, {0x0ac9, 0x2122}, {0x01b9, 0x0161},
        {0x13bd, 0x0153}, {0x01be, 0x017e}, {0x13be, 0x0178},
    };
    for (auto& [k, u] : older)
        if (k == sym) return u;
    return 0;
}

void typeChar(PID task, unsigned char c) {
    const uint16_t ch = c;
    std::vector<uint8_t> b(2);
    std::memcpy(b.data(), &ch, 2);
    kvs::postMessage(task, 129, b);
}

// The text cursor's index, or -1 when no text is being edited.
long textCursor() {
    DataPtr range = callBuiltin(kGetTextRangeId, nullptr);
    const long at = range && KvIsArray(range) && KvArraySize(range) > 1 ? KvIntFromArray(range, 0) - 1 : -1;
    KvFreeData(range);
    return at;
}

void keyBuiltin(int id, int code) {
    runBuiltin(id, code < 0 ? KvMakeArray(0) : KvAddIntToArray(KvMakeArray(0), 0, code));
}

// Home, End, Up and Down in text go where an editor takes them, on the lines the text engine
// laid out (lineKeyTarget): the library's line jumps and its up and down arrows read a line
// feed as the start of the line after it, so that at a line's end Home and Up would act on the
// next line, End would go to that line's end and Down would do nothing, and Down and Up would
// pass over an empty line; End would also step past a wrapping line's blank onto the next line.
// The cursor is put beside its place and an arrow steps onto it, so that the view follows it as
// it follows every arrow. True when the key was one of them, in text.
bool lineKey(KeySym sym, bool control, int winId) {
    kvs::LineKey key;
    if (!kvs::lineKeyOf(sym, control, &key)) return false;
    // The editor's cursor (the selection's start), and the text's lines from the engine.
    const long cursor = textCursor();
    kvs::CursorText t;
    if (cursor < 0 || !kvs::textOfCursor(winId, &t)) return false;
    const int n = static_cast<int>(t.text.size());
    if (n == 0) return true;
    const int to = kvs::lineKeyTarget(t.text, t.lines, static_cast<int>(cursor), key);
    const bool end = to == n;
    // The selection builtin counts characters from 1.
    DataPtr at = KvAddIntToArray(KvMakeArray(0), 0, end ? n : to + 2);
    runBuiltin(kSelectCharactersId, KvAddIntToArray(at, 1, 0));
    keyBuiltin(kvs::kArrowKeyId, end ? 3 : 1);
    return true;
}

// An editing key calls its key builtin with the key's code (kvs_xinput.h), and goes on as an
// editor's key does: a word jump that finds the cursor at the word's start (or end) already
// goes on to the next word; End, whose jump stops before the line's last character, steps past
// it with the right arrow. True when the key was one of them.
bool editingKey(KeySym sym, bool control, int winId) {
    if (lineKey(sym, control, winId)) return true;
    const bool cursorKey = (sym >= XK_Home && sym <= XK_End) || (sym >= XK_KP_Home && sym <= XK_KP_End);
    const long before = cursorKey ? textCursor() : -1;
    const kvs::WindowKeyCall k = kvs::editingKeyCall(sym, control, before >= 0);
    if (!k.builtin) return false;
    keyBuiltin(k.builtin, k.code);
    if (k.builtin != kvs::kGoToTextKeyId) return true;
    if (k.code == 2) {
        keyBuiltin(kvs::kArrowKeyId, 3);
    } else if ((k.code == 3 || k.code == 4) && textCursor() == before) {
        keyBuiltin(kvs::kGoToTextKeyId, k.code == 3 ? 1 : 5);  // one character over
        keyBuiltin(kvs::kGoToTextKeyId, k.code);
    }
    return true;
}

void keyPress(PID task, XKeyEvent& key) {
    char bytes[16];
    KeySym sym = 0;
    const int n = XLookupString(&key, bytes, sizeof bytes, &sym, nullptr);
    int winId = 0;
    for (auto& [id, w] : taskWindows(task))
        if (w->win == key.window) winId = id;
    if (editingKey(sym, key.state & ControlMask, winId)) return;
    if (key.state & ControlMask) {
        // A Ctrl key the window does not bind is no text: the bell says it did nothing.
        if (!menuKey(sym) && !IsModifierKey(sym)) XBell(key.display, 0);
        return;
    }
    if (const char* tool = toolOfKey(sym)) {
        std::string error;
        KvFreeData(callBuiltin(kPaletteEventId, KvAddStrToArray(KvMakeArray(0), 0, tool), &error));
        if (!error.empty()) notice(std::string(tool) + ": " + error);
        return;
    }
    switch (sym) {
        case XK_Delete:
        case XK_KP_Delete:
            deleteKey(false);
            return;
        case XK_BackSpace:
            deleteKey(true);
            return;
        case XK_Return:
        case XK_KP_Enter:
            // The editor's line break is the line feed.
            typeChar(task, 10);
            return;
        case XK_Tab:
            typeChar(task, 9);
            return;
        default:
            break;
    }
    if (IsModifierKey(sym)) return;
    char32_t u = keyChar(sym);
    // The keypad's digits and the like: the byte X gives them.
    if (!u && n == 1) u = static_cast<unsigned char>(bytes[0]);
    if (!u) {
        // Keys that are no character (the unbound function keys, dead keys) type nothing.
        if (sym == 0 || (sym >= 0xfd00 && sym <= 0xffff)) return;
        XBell(key.display, 0);
        const char* name = XKeysymToString(sym);
        notice(std::string("error: the character of the key ") + (name ? name : "?") +
               " is not in the host's text encoding (Windows-1252): not typed");
        return;
    }
    // Control characters are never text.
    if (u < 0x20 || (u >= 0x7f && u < 0xa0)) return;
    unsigned char c;
    if (!kvs::unicodeToHostChar(u, c)) {
        XBell(key.display, 0);
        std::string shown;
        kvs::appendUtf8(shown, u);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
        notice("error: \"" + shown + "\" (" + code +
               ") is not in the host's text encoding (Windows-1252): not typed");
        return;
    }
    typeChar(task, c);
}

}  // namespace

namespace kvs::detail {
void xWindowMade(PID task, unsigned long window) {
    if (task && task == st().task && xAvailable()) watchWindow(xDisplay(), static_cast<Window>(window));
}
}  // namespace kvs::detail

namespace kvs {

void setWindowInputExports(const KvExportEntry* table) {
    st().table = table;
}

void setOnCloseRequest(void (*fn)(PID)) {
    st().onClose = fn;
}

void setOnWindowNotice(void (*fn)(const std::string&)) {
    st().notice = fn;
}

const std::vector<std::string>& windowToolNames() {
    // The editor's drawing tools by number, as the palette's builtin names them.
    static const std::vector<std::string> names = {
        "selection_tool", "text_tool",    "line_tool",        "polyline_tool",
        "rectangle_tool", "ellipse_tool", "freeform_tool",    "mono_digitizer_tool",
        "rounded_rectangle_tool", "polygon_tool", "curve_tool", "color_digitizer_tool",
        "zoom_tool",      "formatted_text_tool"};
    return names;
}

std::string windowToolName(int tool) {
    const auto& names = windowToolNames();
    return tool >= 0 && static_cast<size_t>(tool) < names.size() ? names[static_cast<size_t>(tool)] : "";
}

void setInteractiveTask(PID task) {
    st().task = task;
    st().closing = false;
    if (task) {
        if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
        g_signal = 0;
    }
    g_windowOpen = task != 0;
}

bool windowTakesSignal(int sig) {
    if (!g_windowOpen || g_signal) return false;
    g_signal = sig;
    if (g_wake[1] >= 0) {
        const ssize_t n = write(g_wake[1], "s", 1);
        (void)n;
    }
    return true;
}

int windowSignal() {
    return g_signal;
}

PID interactiveTask() {
    return st().task;
}

void keepWindowEvent(const union _XEvent& e) {
    if (st().task) st().kept.push_back(e);
}

bool waitForWindowInput(PID task, int ms) {
    if (!task || task != st().task) return false;
    if (kvs::xConnectionLost()) return connectionLost(task);
    if (!xAvailable()) return false;
    Display* d = xDisplay();
    for (auto& [id, w] : taskWindows(task)) watch(d, w);
    // The editor took a message since the last wait.
    st().changed = true;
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
        if (kvs::xConnectionLost()) return connectionLost(task);
        if (g_signal && !st().closing) {
            notice(std::string("kvmain was sent ") + signalName(g_signal) + ": the window is closed");
            closeWindow(task);
        }
        // An error said another client destroyed a window before its destruction was read.
        for (auto& [id, w] : taskWindows(task))
            if (kvs::xWindowGone(w->win)) windowGone(task, w);
        if (queued(task)) return true;
        // What the task drew since it last waited (typed text, a repaint, a shape) is shown
        // now, and the title says what changed: the window shows its picture whenever the task
        // goes back to wait for input.
        if (st().changed) {
            st().changed = false;
            // The cursor of a text being edited is shown where the text's cursor is, whatever
            // took it away while the input was handled.
            if (textCursor() >= 0) kvs::showTextCursorAgain();
            const auto wins = taskWindows(task);
            for (auto& [id, w] : wins) kvs::xdraw::show(w);
            updateTitles(d, wins);
        }
        XFlush(d);
        // Events Xlib read while it sent (a button's release after its press) are in its queue,
        // not on the connection: they are taken now, not after the wait.
        if (XEventsQueued(d, QueuedAlready) > 0) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p[2] = {{ConnectionNumber(d), POLLIN, 0}, {g_wake[0], POLLIN, 0}};
        if (poll(p, g_wake[0] >= 0 ? 2 : 1, static_cast<int>(left)) > 0 && (p[1].revents & POLLIN)) {
            char drained[16];
            while (read(g_wake[0], drained, sizeof drained) > 0) {
            }
        }
    }
}

}  // namespace kvs
