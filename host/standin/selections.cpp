// The owner's side of the X selections. On the host's X connection (xconn.h), while X
// selections are on, the host keeps one unmapped window for each editor window (and one of its
// own for window 0) that owns PRIMARY or CLIPBOARD. The message wait turns each SelectionRequest
// into message 184 kind 0 with a fresh request file in a private directory, and each
// SelectionClear into kind 3; KvDoneConvert sends the file's bytes to the requestor. TARGETS is
// answered here.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kv/tasks.h"
#include "kv/xfer.h"
#include "kvs_getselection.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvs_toolkit.h"
#include "kvs_xfer.h"
#include "kvs_xinput.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "xconn.h"

// After the stand-in's headers: Xlib's macros (None, Cursor) would clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kMaxOffer = 16;
// The most an answer sends: what a paste of ours takes.
constexpr long kMaxAnswer = kvs::kMaxPasteBytes;

// The X names of the host's targets.
struct AtomName {
    XferTarget* host;
    const char* name;
};
const AtomName kNames[] = {
    {&KvXA_CLIPBOARD, "CLIPBOARD"},     {&KvXA_GE_PAGE_FILE, "_KV_GE_PAGE_FILE"}, {&KvXA_INSET, "_KV_INSET"},
    {&KvXA_GEGE_FILE, "_KV_GEGE_FILE"}, {&KvXA_GE_FILE, "_KV_GE_FILE"},           {&KvXA_LENGTH, "LENGTH"},
    {&KvXA_ORN_TABLE, "_KV_ORN_TABLE"},
};

struct Claim {
    bool owned = false;
    int windowId = 0;
    PID task = 0;
    std::vector<XferTarget> offer;
    Window xwin = 0;
    KvXferOutFunc exitFn = nullptr;  // set once the host keeps the clipboard
};

// A request waiting for KvDoneConvert, by its file name. Without a requestor window it was
// made by a test.
struct Pending {
    XSelectionRequestEvent ev{};
    Atom property = None;
    XferTarget target = 0;
    int selection = 0;
};

// An answer too large for one property, sent INCR (ICCCM 2.7.2): the requestor deletes the
// property to ask for each next piece, and an empty piece ends it.
struct Incr {
    Window requestor = 0;
    Atom property = None;
    Atom type = None;
    std::string data;
    size_t sent = 0;
    std::chrono::steady_clock::time_point last;
};

// A requestor that stops deleting the property is given up after this long without progress,
// so that its data is not kept for ever.
constexpr auto kIncrIdle = std::chrono::seconds(10);
// Answers above the server's largest request go INCR, in pieces of this size, which keeps each
// request to the server short.
constexpr long kIncrPiece = 1L << 20;

// The task kept serving its copy (kvs::serveSelection).
struct Serving {
    PID task = 0;
    int selection = 0;
    bool limited = false;
    std::chrono::steady_clock::time_point until;
    kvs::ServeEnd end = kvs::ServeEnd::Serving;
};

struct State {
    Display* dpy = nullptr;  // the host's connection, once the selections have used it
    Atom targetsAtom = None;
    Atom xAtoms[sizeof kNames / sizeof kNames[0]] = {};
    std::map<int, Window> windows;  // host window id -> the X window that owns for it
    Claim claims[2];
    std::map<std::string, Pending> pending;
    unsigned nextRequest = 1;
    std::vector<kvs::SelectionClaim> log;
    std::vector<kvs::Answer> answers;
    bool keepBytes = true;
    std::vector<std::pair<int, std::vector<int32_t>>> notices;
    std::vector<Incr> incr;
    Atom incrAtom = None;
    Serving serving;
};

State& st() {
    static State s;
    return s;
}

KvXferDir& requestDir() {
    static KvXferDir d{};
    if (!d.path[0]) {
        std::string p = std::string(XferDoc.path) + "-req";
        if (p.size() < sizeof d.path) std::memcpy(d.path, p.c_str(), p.size() + 1);
        kvs::registerXferDir(&d);
    }
    return d;
}

// The connection while X selections are on; off, claims and answers stay inside the process.
Display* dpy() {
    State& s = st();
    Display* d = kvs::xSelectionDisplay();
    if (d && !s.dpy) {
        s.dpy = d;
        s.targetsAtom = XInternAtom(d, "TARGETS", False);
        s.incrAtom = XInternAtom(d, "INCR", False);
        for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
            s.xAtoms[i] = XInternAtom(d, kNames[i].name, False);
    }
    return d;
}

Atom selectionAtom(int selection) {
    return selection == 0 ? XA_PRIMARY : static_cast<Atom>(kvs::xAtomOf(KvXA_CLIPBOARD));
}

Window ownerWindow(int windowId) {
    Display* d = dpy();
    if (!d) return 0;
    auto it = st().windows.find(windowId);
    if (it != st().windows.end()) return it->second;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    st().windows[windowId] = w;
    return w;
}

void notify(const XSelectionRequestEvent& r, Atom property) {
    Display* d = st().dpy;
    if (!d || !r.requestor) return;
    const kvs::XForeignRequests foreign;
    XEvent e{};
    e.xselection.type = SelectionNotify;
    e.xselection.display = d;
    e.xselection.requestor = r.requestor;
    e.xselection.selection = r.selection;
    e.xselection.target = r.target;
    e.xselection.property = property;
    e.xselection.time = r.time;
    XSendEvent(d, r.requestor, False, 0, &e);
    XFlush(d);
}

void deliver(Claim& c, const XferRequest& req) {
    unsigned char bytes[XFER_REQUEST_SIZE];
    KvXferRequestEncode(&req, bytes);
    if (c.exitFn)
        c.exitFn(c.windowId, bytes);
    else
        kvs::postMessage(c.task, 184, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
}

// A conversion request for one of our claims: a fresh, empty request file and the record.
void startRequest(int selection, XferTarget target, const XSelectionRequestEvent* ev, Atom property) {
    State& s = st();
    KvXferDir& dir = requestDir();
    XferRequest req{};
    req.kind = XFER_KIND_CONVERT;
    req.target = target;
    req.dir = KvXferDirHandle(&dir);
    std::snprintf(req.file, sizeof req.file, "req%u", s.nextRequest++);
    req.bin = selection;
    Pending p;
    if (ev) p.ev = *ev;
    p.property = property;
    p.target = target;
    p.selection = selection;
    s.pending[req.file] = p;
    deliver(s.claims[selection], req);
}

void refuse(const XSelectionRequestEvent& r) {
    notify(r, None);
}

void onRequest(const XSelectionRequestEvent& r) {
    State& s = st();
    int sel = r.selection == XA_PRIMARY ? 0 : r.selection == selectionAtom(1) ? 1 : -1;
    if (sel < 0 || !s.claims[sel].owned || s.claims[sel].xwin != r.owner) return refuse(r);
    Claim& c = s.claims[sel];
    // Old clients name no property: the target then names it.
    Atom prop = r.property == None ? r.target : r.property;
    if (r.target == s.targetsAtom) {
        std::vector<Atom> list{s.targetsAtom};
        for (XferTarget t : c.offer)
            if (Atom a = kvs::xAtomOf(t)) list.push_back(a);
        const kvs::XForeignRequests foreign;
        XChangeProperty(s.dpy, r.requestor, prop, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        return notify(r, prop);
    }
    XferTarget t = kvs::hostAtomOf(r.target);
    if (!t) return refuse(r);
    startRequest(sel, t, &r, prop);
}

void onClear(const XSelectionClearEvent& e) {
    State& s = st();
    int sel = e.selection == XA_PRIMARY ? 0 : e.selection == selectionAtom(1) ? 1 : -1;
    if (sel < 0) return;
    Claim& c = s.claims[sel];
    if (!c.owned || c.xwin != e.window) return;
    c.owned = false;
    if (c.exitFn) {
        c.exitFn = nullptr;  // the host's copy is given up; nobody is left to tell
        return;
    }
    XferRequest req{};
    req.kind = XFER_KIND_LOST;
    req.bin = sel;
    deliver(c, req);
}

// Reads a request file whole; false when it is missing, not a plain file or too big.
bool readRequestFile(const char* path, std::string* out) {
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat sb;
    bool ok = fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size <= kMaxAnswer;
    if (ok) {
        out->resize(static_cast<size_t>(sb.st_size));
        size_t got = 0;
        while (ok && got < out->size()) {
            ssize_t n = read(fd, out->data() + got, out->size() - got);
            if (n <= 0) ok = false;
            got += n > 0 ? static_cast<size_t>(n) : 0;
        }
    }
    close(fd);
    return ok;
}

long maxPropertyBytes(Display* d) {
    long units = XExtendedMaxRequestSize(d);
    if (units <= 0) units = XMaxRequestSize(d);
    return units * 4 - 1024;
}

// Whether another transfer still watches the requestor's properties.
bool watched(Window requestor) {
    for (const Incr& t : st().incr)
        if (t.requestor == requestor) return true;
    return false;
}

// The next piece of an INCR answer, once the requestor has deleted the last one; the empty
// piece after the data ends the transfer.
void sendPiece(Incr& t) {
    Display* d = st().dpy;
    const size_t n = std::min(t.data.size() - t.sent, static_cast<size_t>(kIncrPiece));
    const kvs::XForeignRequests foreign;
    XChangeProperty(d, t.requestor, t.property, t.type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t.data.data() + t.sent), static_cast<int>(n));
    XFlush(d);
    t.sent += n;
    t.last = std::chrono::steady_clock::now();
}

void onPropertyDeleted(const XPropertyEvent& e) {
    State& s = st();
    for (size_t i = 0; i < s.incr.size(); ++i) {
        Incr& t = s.incr[i];
        if (t.requestor != e.window || t.property != e.atom) continue;
        // The piece after the data is the empty one that ends the transfer: nothing is left to
        // wait for once it is sent.
        const bool last = t.sent == t.data.size();
        sendPiece(t);
        if (last) {
            const Window w = t.requestor;
            s.incr.erase(s.incr.begin() + static_cast<long>(i));
            if (!watched(w)) {
                const kvs::XForeignRequests foreign;
                XSelectInput(s.dpy, w, NoEventMask);
                XFlush(s.dpy);
            }
        }
        return;
    }
}

// Transfers whose requestor stopped asking (or went away), and the watch on its window.
void dropIdleTransfers() {
    State& s = st();
    const auto now = std::chrono::steady_clock::now();
    std::vector<Window> gone;
    std::erase_if(s.incr, [&](const Incr& t) {
        if (now - t.last <= kIncrIdle) return false;
        gone.push_back(t.requestor);
        return true;
    });
    const kvs::XForeignRequests foreign;
    for (Window w : gone)
        if (!watched(w)) XSelectInput(s.dpy, w, NoEventMask);
    if (!gone.empty()) XFlush(s.dpy);
}

// Starts an INCR answer: the property says INCR with a lower bound of the size, and the
// requestor's deletion of it asks for the first piece.
void startIncr(const Pending& p, std::string&& data) {
    State& s = st();
    Incr t;
    t.requestor = p.ev.requestor;
    t.property = p.property;
    t.type = p.ev.target;
    t.data = std::move(data);
    t.last = std::chrono::steady_clock::now();
    const kvs::XForeignRequests foreign;
    XSelectInput(s.dpy, t.requestor, PropertyChangeMask);
    long size = static_cast<long>(t.data.size());  // format 32 travels as longs in Xlib
    XChangeProperty(s.dpy, t.requestor, t.property, s.incrAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    s.incr.push_back(std::move(t));
    notify(p.ev, p.property);
}

// The claim is given up without a word to its task, which can answer nothing any more; the
// requests waiting for it are refused.
void dropClaim(int sel) {
    State& s = st();
    Claim& c = s.claims[sel];
    if (!c.owned || c.exitFn) return;
    c.owned = false;
    if (s.dpy && c.xwin && kvs::xSelectionsOn() && XGetSelectionOwner(s.dpy, selectionAtom(sel)) == c.xwin) {
        XSetSelectionOwner(s.dpy, selectionAtom(sel), None, CurrentTime);
        XFlush(s.dpy);
    }
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->second.selection != sel) {
            ++it;
            continue;
        }
        unlink((std::string(requestDir().path) + "/" + it->first).c_str());
        if (it->second.ev.requestor) refuse(it->second.ev);
        it = s.pending.erase(it);
    }
}

void resetSelections() {
    State& s = st();
    if (s.dpy && kvs::xSelectionsOn()) {
        for (int sel = 0; sel < 2; ++sel)
            if (s.claims[sel].owned && s.claims[sel].xwin)
                XSetSelectionOwner(s.dpy, selectionAtom(sel), None, CurrentTime);
        for (auto& [id, w] : s.windows) XDestroyWindow(s.dpy, w);
        XSync(s.dpy, True);
    }
    s.windows.clear();
    for (Claim& c : s.claims) c = Claim{};
    s.pending.clear();
    s.log.clear();
    s.answers.clear();
    s.keepBytes = true;
    s.notices.clear();
    if (s.dpy) {
        const kvs::XForeignRequests foreign;
        for (const Incr& t : s.incr) XSelectInput(s.dpy, t.requestor, NoEventMask);
        XFlush(s.dpy);
    }
    s.incr.clear();
    s.serving = Serving{};
    kvs::setXSelections(false);
    KvSelectionLength = 0;
}
kvs::OnReset g_reset(resetSelections);

}  // namespace

namespace kvs {

const std::vector<SelectionClaim>& selectionClaims() {
    return st().log;
}
void clearSelectionClaims() {
    st().log.clear();
}

bool xSelectionsAvailable() {
    return dpy() != nullptr;
}

void pollSelections(int waitMs) {
    State& s = st();
    if (!s.dpy || !kvs::xSelectionsOn()) return;
    if (waitMs > 0 && !XPending(s.dpy)) {
        pollfd p{ConnectionNumber(s.dpy), POLLIN, 0};
        poll(&p, 1, waitMs);
    }
    while (XPending(s.dpy)) {
        XEvent e;
        XNextEvent(s.dpy, &e);
        if (!kvs::detail::selectionEvent(e)) kvs::keepWindowEvent(e);
    }
    if (!s.incr.empty()) dropIdleTransfers();
}

void serveSelection(PID task, int selection, double seconds) {
    Serving& v = st().serving;
    v = Serving{};
    if (!task || selection < 0 || selection > 1) return;
    v.task = task;
    v.selection = selection;
    // A limit past a day is no limit a host would keep to; it also keeps the time in range.
    if (seconds > 0) {
        v.limited = true;
        v.until = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<long long>(std::min(seconds, 86400.0) * 1000));
    }
}

ServeEnd serveEnd() {
    return st().serving.end;
}

bool requestSelection(int selection, XferTarget target) {
    if (selection < 0 || selection > 1 || !st().claims[selection].owned) return false;
    startRequest(selection, target, nullptr, None);
    return true;
}

void loseSelection(int selection) {
    if (selection < 0 || selection > 1 || !st().claims[selection].owned) return;
    Claim& c = st().claims[selection];
    if (dpy() && c.xwin) {
        XSetSelectionOwner(st().dpy, selectionAtom(selection), None, CurrentTime);
        XFlush(st().dpy);
    }
    XSelectionClearEvent e{};
    e.selection = selectionAtom(selection);
    e.window = c.xwin;
    onClear(e);
}

const std::vector<Answer>& answers() {
    return st().answers;
}
void clearAnswers() {
    st().answers.clear();
}
void keepAnswerBytes(bool on) {
    st().keepBytes = on;
}

const std::vector<std::pair<int, std::vector<int32_t>>>& xferNotices() {
    return st().notices;
}

unsigned long xAtomOf(XferTarget target) {
    if (target == KvXA_PRIMARY) return XA_PRIMARY;
    if (target == KvXA_STRING) return XA_STRING;
    if (!dpy()) return target;  // no server: the host's numbers stand for themselves
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
        if (*kNames[i].host == target) return st().xAtoms[i];
    return 0;
}

XferTarget hostAtomOf(unsigned long atom) {
    if (atom == XA_PRIMARY) return KvXA_PRIMARY;
    if (atom == XA_STRING) return KvXA_STRING;
    if (!dpy()) return 0;
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
        if (st().xAtoms[i] == atom) return *kNames[i].host;
    return 0;
}

}  // namespace kvs

namespace kvs::detail {

void selectionsWindowGone(int winId) {
    for (int sel = 0; sel < 2; ++sel)
        if (st().claims[sel].windowId == winId) dropClaim(sel);
}

bool selectionEvent(const XEvent& e) {
    if (!st().dpy || !kvs::xSelectionsOn()) return false;
    if (e.type == SelectionRequest)
        onRequest(e.xselectionrequest);
    else if (e.type == SelectionClear)
        onClear(e.xselectionclear);
    else if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete)
        onPropertyDeleted(e.xproperty);
    else
        return false;
    return true;
}

void serveSelectionWait(PID task, int ms) {
    State& s = st();
    Serving& v = s.serving;
    if (!task || task != v.task || v.end != kvs::ServeEnd::Serving) return;
    const Claim& c = s.claims[v.selection];
    const auto now = std::chrono::steady_clock::now();
    const bool lost = !c.owned || c.task != task;
    if (lost || (v.limited && now >= v.until)) {
        v.end = lost ? kvs::ServeEnd::Lost : kvs::ServeEnd::TimedOut;
        DataPtr arg = KvAddIntToArray(KvMakeArray(1), 0, 1);
        kvs::postAsyncMacro(task, 7062, arg);
        KvFreeData(arg);
        return;
    }
    long long wait = ms > 0 ? ms : 0;
    if (v.limited) {
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(v.until - now).count();
        wait = std::min(wait, left + 1);
    }
    kvs::pollSelections(static_cast<int>(wait));
}

void selectionsTaskGone(PID task) {
    for (int sel = 0; sel < 2; ++sel)
        if (st().claims[sel].task == task) dropClaim(sel);
}

}  // namespace kvs::detail

extern "C" {

int KvSelectionLength = 0;

int binFromAtom(XferTarget selectionAtom) {
    if (selectionAtom == KvXA_PRIMARY) return 0;
    if (selectionAtom == KvXA_CLIPBOARD) return 1;
    return -1;
}

XferTarget selectionFromBinType(int bin) {
    return bin == 0 ? KvXA_PRIMARY : bin == 1 ? KvXA_CLIPBOARD : 0;
}

int KvRegisterSelectionAndConverters(int selectionNumber, int windowId, const XferTarget* targets) {
    if (selectionNumber < 0 || selectionNumber > 1) return 0;
    State& s = st();
    Claim& c = s.claims[selectionNumber];
    c.windowId = windowId;
    c.task = PELLpid();
    c.offer.clear();
    for (int i = 0; targets && i < kMaxOffer && targets[i]; ++i) c.offer.push_back(targets[i]);
    c.exitFn = nullptr;
    s.log.push_back(kvs::SelectionClaim{selectionNumber, windowId, c.task, c.offer});
    c.owned = true;
    c.xwin = 0;
    if (Display* d = dpy()) {
        c.xwin = ownerWindow(windowId);
        XSetSelectionOwner(d, selectionAtom(selectionNumber), c.xwin, CurrentTime);
        c.owned = XGetSelectionOwner(d, selectionAtom(selectionNumber)) == c.xwin;
    }
    return c.owned ? 1 : 0;
}

int KvIAmSelectionOwner(XferTarget selectionAtom, int windowId) {
    int sel = binFromAtom(selectionAtom);
    if (sel < 0) return 0;
    kvs::pollSelections(0);
    const Claim& c = st().claims[sel];
    return c.owned && c.windowId == windowId ? 1 : 0;
}

void KvDoneConvert(XferRequest* req) {
    if (!req) return;
    State& s = st();
    char name[XFER_FILE_SIZE];
    std::memcpy(name, req->file, sizeof name);
    name[sizeof name - 1] = 0;
    auto it = s.pending.find(name);
    if (it == s.pending.end()) return;
    Pending p = it->second;
    s.pending.erase(it);
    KvXferDir& dir = requestDir();
    std::string path = std::string(dir.path) + "/" + name;
    std::string data;
    bool ok = req->target != 0;
    if (ok && p.target == KvXA_LENGTH) {
        int32_t n = KvSelectionLength;
        data.assign(reinterpret_cast<const char*>(&n), sizeof n);
    } else if (ok) {
        ok = readRequestFile(path.c_str(), &data);
    }
    unlink(path.c_str());
    Display* d = s.dpy;
    s.answers.push_back(
        kvs::Answer{ok ? p.target : 0, p.selection, ok && s.keepBytes ? data : std::string()});
    if (!d || !p.ev.requestor) return;
    if (!ok) return refuse(p.ev);
    if (p.target != KvXA_LENGTH && static_cast<long>(data.size()) > maxPropertyBytes(d))
        return startIncr(p, std::move(data));
    const kvs::XForeignRequests foreign;
    if (p.target == KvXA_LENGTH) {
        long v = KvSelectionLength;  // format 32 travels as longs in Xlib
        XChangeProperty(d, p.ev.requestor, p.property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&v), 1);
    } else {
        XChangeProperty(d, p.ev.requestor, p.property, p.ev.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    }
    notify(p.ev, p.property);
}

void KvMoveClipboardToExitClipboard(int windowId, KvXferOutFunc convert) {
    Claim& c = st().claims[1];
    if (c.owned && c.windowId == windowId) c.exitFn = convert;
}

int KvExitClipboard(XferTarget selectionAtom, XferTarget target, XferRequest* rec) {
    if (!rec) return 0;
    std::memset(rec, 0, sizeof *rec);
    rec->target = target;
    rec->dir = KvXferDirHandle(&XferDoc);
    rec->bin = binFromAtom(selectionAtom);
    std::snprintf(rec->file, sizeof rec->file, "zzKVexit%u-%u", selectionAtom, target);
    return 1;
}

PID PidFromKTMWindow(int windowId) {
    const kvs::WindowRec* w = windowId ? kvs::window(windowId) : nullptr;
    return w ? w->task : 0;
}

void KCxfer(int kind, const int32_t* record) {
    std::vector<int32_t> w;
    if (record) w = {record[0], record[1]};
    st().notices.emplace_back(kind, w);
}

}  // extern "C"
