// The requesting side of X selections: while X selections are on, a paste asks the owner of
// PRIMARY or CLIPBOARD on the X server (over the host's connection, xconn.h) for its TARGETS,
// converts the first of the caller's targets that it offers (INCR transfers included) within a
// time-out and up to the most a paste takes, and writes the data to a new file of the paste
// directory that the transfer record then names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kv/xfer.h"
#include "kvs_getselection.h"
#include "kvs_xfer.h"
#include "kvstandin.h"
#include "xconn.h"

namespace {

int g_timeoutMs = 3000;
int g_fileCounter = 0;
KvXferDir g_pasteDir;

void resetGetSelection() {
    g_timeoutMs = 3000;
}
kvs::OnReset g_reset(resetGetSelection);

long nowMs() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

Bool ofWindow(Display*, XEvent* ev, XPointer w) {
    return ev->xany.window == *reinterpret_cast<Window*>(w) ? True : False;
}

// Waits for an event of the window that the predicate accepts, until the deadline. The window's
// other events are dropped; those of other windows stay queued for their readers (the owner's
// side of the selections shares the connection).
template <typename Pred>
bool waitFor(Display* d, Window w, long deadline, XEvent* ev, Pred pred) {
    for (;;) {
        while (XCheckIfEvent(d, ev, ofWindow, reinterpret_cast<XPointer>(&w)))
            if (pred(*ev)) return true;
        const long left = deadline - nowMs();
        if (left <= 0) return false;
        fd_set fds;
        FD_ZERO(&fds);
        const int fd = ConnectionNumber(d);
        FD_SET(fd, &fds);
        timeval tv{left / 1000, (left % 1000) * 1000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
}

// Where a conversion's data goes, a bounded read at a time; false stops the transfer.
using Sink = std::function<bool(const unsigned char*, size_t)>;

// The most one read of a property asks for, in 32-bit units: a large property is never held
// whole, each read goes to the sink as it comes.
constexpr long kReadUnits = 1 << 16;

// Reads the whole property, a bounded read at a time, handing each to the sink, and deletes
// it; *bytes gets how many came. False when it cannot be read or the sink stops.
bool readProperty(Display* d, Window w, Atom prop, Atom* type, int* format, const Sink& sink, size_t* bytes) {
    *bytes = 0;
    long offset = 0;
    for (;;) {
        Atom t = None;
        int f = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, prop, offset, kReadUnits, False, AnyPropertyType, &t, &f, &n, &after,
                               &data) != Success)
            return false;
        *type = t;
        *format = f;
        // Items of format 32 come as longs on the client side.
        const size_t unit = f == 32 ? sizeof(long) : static_cast<size_t>(f / 8);
        const size_t len = n * unit;
        const bool kept = !data || len == 0 || sink(data, len);
        if (data) XFree(data);
        if (!kept) return false;
        *bytes += len;
        if (after == 0) break;
        // The offset counts 32-bit units of the property as the server holds it.
        offset += static_cast<long>(n * static_cast<unsigned long>(f / 8) / 4);
    }
    XDeleteProperty(d, w, prop);
    return true;
}

// Asks for one conversion and hands its data to the sink as it comes (INCR pieces included);
// false for a refusal, a time-out, a sink that stops, or more than kvs::kMaxPasteBytes.
bool convert(Display* d, Window w, Atom sel, Atom target, Atom prop, long deadline, Atom* type, int* format,
             const Sink& sink) {
    XConvertSelection(d, sel, target, prop, w, CurrentTime);
    XFlush(d);
    XEvent ev;
    if (!waitFor(d, w, deadline, &ev, [](const XEvent& e) { return e.type == SelectionNotify; }))
        return false;
    if (ev.xselection.property == None) return false;
    const Atom incr = XInternAtom(d, "INCR", False);
    // A peer that goes on past what a paste can take is left at the first read beyond it: the
    // caller's window goes, and with it the transfer.
    size_t total = 0;
    const Sink capped = [&](const unsigned char* p, size_t n) {
        total += n;
        return total <= static_cast<size_t>(kvs::kMaxPasteBytes) && sink(p, n);
    };
    size_t got = 0;
    if (!readProperty(
            d, w, prop, type, format,
            [&](const unsigned char* p, size_t n) { return *type == incr || capped(p, n); }, &got))
        return false;
    if (*type != incr) return true;
    // INCR: the owner puts piece after piece into the property, each deleted to ask for the
    // next, and ends with an empty one.
    for (;;) {
        if (!waitFor(d, w, deadline, &ev, [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.atom == prop &&
                       e.xproperty.state == PropertyNewValue;
            }))
            return false;
        Atom t = None;
        if (!readProperty(d, w, prop, &t, format, capped, &got)) return false;
        if (got == 0) {
            *type = t;
            return true;
        }
    }
}

// A sink that gathers the data in memory.
Sink into(std::vector<unsigned char>* out) {
    out->clear();
    return [out](const unsigned char* p, size_t n) {
        out->insert(out->end(), p, p + n);
        return true;
    };
}

// The paste directory: private to the user, beside the editor's own transfer directory.
bool pasteDir() {
    if (!g_pasteDir.path[0]) {
        if (std::snprintf(g_pasteDir.path, sizeof g_pasteDir.path, "%s-in", XferDoc.path) >=
            static_cast<int>(sizeof g_pasteDir.path))
            return false;
        kvs::registerXferDir(&g_pasteDir);
    }
    return kvs::ensurePrivateDir(g_pasteDir.path);
}

// A new file of the paste directory, open for writing; its bare name goes to name and its
// path to path. -1 when none can be made.
int newFile(char* name, size_t size, std::string* path) {
    if (!pasteDir()) return -1;
    for (int tries = 0; tries < 100; ++tries) {
        std::snprintf(name, size, "zzGEpaste%d-%d", static_cast<int>(getpid()), ++g_fileCounter);
        *path = std::string(g_pasteDir.path) + "/" + name;
        const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
    }
    return -1;
}

bool writeAll(int fd, const unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// UTF-8 text made Latin-1 a read at a time: characters above 255, and bytes that are no
// character, become '?', as the converter writes such characters; a character split between two
// reads waits for the rest of it.
struct Latin1 {
    std::vector<unsigned char> carry, out;
    void feed(const unsigned char* p, size_t n) {
        out.clear();
        carry.insert(carry.end(), p, p + n);
        size_t i = 0;
        while (i < carry.size()) {
            const unsigned c = carry[i];
            const size_t len = c < 0x80                 ? 1
                               : c >= 0xC2 && c <= 0xDF ? 2
                               : c >= 0xE0 && c <= 0xEF ? 3
                               : c >= 0xF0 && c <= 0xF4 ? 4
                                                        : 0;
            if (len == 0) {
                out.push_back('?');
                ++i;
                continue;
            }
            if (i + len > carry.size()) break;
            unsigned code = len == 1 ? c : c & (0x7F >> len);
            size_t k = 1;
            for (; k < len && (carry[i + k] & 0xC0) == 0x80; ++k) code = code << 6 | (carry[i + k] & 0x3F);
            if (k < len) {
                out.push_back('?');
                i += k;
                continue;
            }
            out.push_back(code <= 0xFF ? static_cast<unsigned char>(code) : '?');
            i += len;
        }
        carry.erase(carry.begin(), carry.begin() + static_cast<long>(i));
    }
    // A character cut off at the end is no character.
    void finish() {
        out.assign(carry.empty() ? 0 : 1, '?');
        carry.clear();
    }
};

}  // namespace

namespace kvs {

const char* xAtomName(XferTarget t) {
    if (t == KvXA_STRING) return "STRING";
    if (t == KvXA_GE_PAGE_FILE) return "_KV_GE_PAGE_FILE";
    if (t == KvXA_INSET) return "_KV_INSET";
    if (t == KvXA_GEGE_FILE) return "_KV_GEGE_FILE";
    if (t == KvXA_GE_FILE) return "_KV_GE_FILE";
    if (t == KvXA_LENGTH) return "LENGTH";
    if (t == KvXA_ORN_TABLE) return "_KV_ORN_TABLE";
    return nullptr;
}

void setSelectionTimeout(int ms) {
    g_timeoutMs = ms;
}

const KvXferDir* pasteDirectory() {
    return pasteDir() ? &g_pasteDir : nullptr;
}

}  // namespace kvs

extern "C" {

int KvGetSelection(int bin, int, const XferTarget* targets, XferRequest* req) {
    if (!targets || !req || (bin != 0 && bin != 1)) return 0;
    Display* d = kvs::xSelectionDisplay();
    if (!d) return 0;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    const Atom sel = bin == 0 ? XA_PRIMARY : XInternAtom(d, "CLIPBOARD", False);
    const Atom prop = XInternAtom(d, "KV_PASTE", False);
    const long deadline = nowMs() + g_timeoutMs;
    int ok = 0;
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> data;
    if (XGetSelectionOwner(d, sel) != None &&
        convert(d, w, sel, XInternAtom(d, "TARGETS", False), prop, deadline, &type, &format, into(&data)) &&
        format == 32) {
        std::vector<Atom> offered(data.size() / sizeof(long));
        for (size_t i = 0; i < offered.size(); ++i) {
            long v;
            std::memcpy(&v, data.data() + i * sizeof(long), sizeof v);
            offered[i] = static_cast<Atom>(v);
        }
        for (const XferTarget* t = targets; *t && !ok; ++t) {
            const char* name = kvs::xAtomName(*t);
            if (!name) continue;
            auto offers = [&](Atom a) {
                for (Atom o : offered)
                    if (o == a) return true;
                return false;
            };
            Atom a = XInternAtom(d, name, False);
            // Text is STRING (Latin-1) to the editor; an owner that offers only UTF8_STRING, as
            // xclip does by default, is asked for that and its text made Latin-1.
            const bool utf8 = *t == KvXA_STRING && !offers(a) && offers(XInternAtom(d, "UTF8_STRING", False));
            if (utf8) a = XInternAtom(d, "UTF8_STRING", False);
            if (!offers(a)) continue;
            // The first target of the list that the owner offers is the one asked for. The data
            // goes straight to the file, so that a large transfer is never held whole.
            std::string path;
            const int fd = newFile(req->file, sizeof req->file, &path);
            if (fd < 0) break;
            Latin1 latin1;
            bool got =
                convert(d, w, sel, a, prop, deadline, &type, &format, [&](const unsigned char* p, size_t n) {
                    if (!utf8) return writeAll(fd, p, n);
                    latin1.feed(p, n);
                    return writeAll(fd, latin1.out.data(), latin1.out.size());
                });
            if (got && utf8) {
                latin1.finish();
                got = writeAll(fd, latin1.out.data(), latin1.out.size());
            }
            const bool closed = close(fd) == 0;
            if (got && closed && format == 8) {
                req->target = *t;
                req->dir = KvXferDirHandle(&g_pasteDir);
                req->bin = bin;
                ok = 1;
            } else {
                unlink(path.c_str());
                std::memset(req->file, 0, sizeof req->file);
            }
            break;
        }
    }
    XDestroyWindow(d, w);
    XFlush(d);
    return ok;
}

}  // extern "C"
