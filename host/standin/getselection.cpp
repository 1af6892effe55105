// The requesting side of X selections: while X selections are on, a paste asks the owner of
// PRIMARY or CLIPBOARD on the X server (over the host's connection, xconn.h) for its TARGETS,
// converts the first of the caller's targets that it offers (INCR transfers included) within a
// time-out and up to the most a paste takes (more is refused with EFBIG, for the paste to say
// so), and writes the data to a new file of the paste directory that the transfer record then
// names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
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

static_assert(std::is_same_v<kvs::SelectionPeer::Atom, Atom>);

// The X server over the host's connection, through the requesting window.
class XSelectionPeer : public kvs::SelectionPeer {
public:
    XSelectionPeer(Display* d, Window w) : d_(d), w_(w) {}
    Atom atom(const char* name) override { return XInternAtom(d_, name, False); }
    bool owned(Atom sel) override { return XGetSelectionOwner(d_, sel) != None; }
    void convert(Atom sel, Atom target, Atom prop) override {
        XConvertSelection(d_, sel, target, prop, w_, CurrentTime);
        XFlush(d_);
    }
    bool waitNotify(long deadline, Atom* property) override {
        XEvent ev;
        if (!waitFor(deadline, &ev, [](const XEvent& e) { return e.type == SelectionNotify; })) return false;
        *property = ev.xselection.property;
        return true;
    }
    bool waitNewValue(Atom prop, long deadline) override {
        XEvent ev;
        return waitFor(deadline, &ev, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == prop &&
                   e.xproperty.state == PropertyNewValue;
        });
    }
    bool getProperty(Atom prop, long offset, long units, Atom* type, int* format, unsigned long* items,
                     unsigned long* after, std::vector<unsigned char>* data) override {
        unsigned char* bytes = nullptr;
        if (XGetWindowProperty(d_, w_, prop, offset, units, False, AnyPropertyType, type, format, items,
                               after, &bytes) != Success)
            return false;
        // Items of format 32 come as longs on the client side.
        const size_t unit = *format == 32 ? sizeof(long) : static_cast<size_t>(*format / 8);
        if (bytes)
            data->assign(bytes, bytes + *items * unit);
        else
            data->clear();
        if (bytes) XFree(bytes);
        return true;
    }
    void deleteProperty(Atom prop) override { XDeleteProperty(d_, w_, prop); }
    long now() override { return nowMs(); }

private:
    // Waits for an event of the window that the predicate accepts, until the deadline. The
    // window's other events are dropped; those of other windows stay queued for their readers
    // (the owner's side of the selections shares the connection).
    template <typename Pred>
    bool waitFor(long deadline, XEvent* ev, Pred pred) {
        for (;;) {
            while (XCheckIfEvent(d_, ev, ofWindow, reinterpret_cast<XPointer>(&w_)))
                if (pred(*ev)) return true;
            const long left = deadline - nowMs();
            if (left <= 0) return false;
            fd_set fds;
            FD_ZERO(&fds);
            const int fd = ConnectionNumber(d_);
            FD_SET(fd, &fds);
            timeval tv{left / 1000, (left % 1000) * 1000};
            select(fd + 1, &fds, nullptr, nullptr, &tv);
        }
    }
    Display* d_;
    Window w_;
};

// Where a conversion's data goes, a bounded read at a time; false stops the transfer.
using Sink = std::function<bool(const unsigned char*, size_t)>;

// The most one read of a property asks for, in 32-bit units: a large property is never held
// whole, each read goes to the sink as it comes.
constexpr long kReadUnits = 1 << 16;

// Reads the whole property, a bounded read at a time, handing each to the sink, and deletes
// it; *bytes gets how many came. False when it cannot be read or the sink stops.
bool readProperty(kvs::SelectionPeer& peer, Atom prop, Atom* type, int* format, const Sink& sink,
                  size_t* bytes) {
    *bytes = 0;
    long offset = 0;
    std::vector<unsigned char> data;
    for (;;) {
        Atom t = None;
        int f = 0;
        unsigned long n = 0, after = 0;
        if (!peer.getProperty(prop, offset, kReadUnits, &t, &f, &n, &after, &data)) return false;
        *type = t;
        *format = f;
        const bool kept = data.empty() || sink(data.data(), data.size());
        if (!kept) return false;
        *bytes += data.size();
        if (after == 0) break;
        // The offset counts 32-bit units of the property as the server holds it.
        offset += static_cast<long>(n * static_cast<unsigned long>(f / 8) / 4);
    }
    peer.deleteProperty(prop);
    return true;
}

// Asks for one conversion and hands its data to the sink as it comes (INCR pieces included);
// false for a refusal, a time-out, a sink that stops, or more than maxBytes (*over is set then).
bool convert(kvs::SelectionPeer& peer, Atom sel, Atom target, Atom prop, long deadline, size_t maxBytes,
             Atom* type, int* format, const Sink& sink, bool* over) {
    peer.convert(sel, target, prop);
    Atom property = None;
    if (!peer.waitNotify(deadline, &property) || property == None) return false;
    const Atom incr = peer.atom("INCR");
    // A peer that goes on past what a paste can take is left at the first read beyond it: the
    // caller's window goes, and with it the transfer.
    size_t total = 0;
    const Sink capped = [&](const unsigned char* p, size_t n) {
        total += n;
        if (total > maxBytes) {
            *over = true;
            return false;
        }
        return sink(p, n);
    };
    size_t got = 0;
    if (!readProperty(
            peer, prop, type, format,
            [&](const unsigned char* p, size_t n) { return *type == incr || capped(p, n); }, &got))
        return false;
    if (*type != incr) return true;
    // INCR: the owner puts piece after piece into the property, each deleted to ask for the
    // next, and ends with an empty one.
    for (;;) {
        if (!peer.waitNewValue(prop, deadline)) return false;
        Atom t = None;
        if (!readProperty(peer, prop, &t, format, capped, &got)) return false;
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

int getSelectionThrough(SelectionPeer& peer, int bin, const XferTarget* targets, XferRequest* req,
                        size_t maxBytes, int timeoutMs) {
    if (!targets || !req || (bin != 0 && bin != 1)) return 0;
    const Atom sel = bin == 0 ? XA_PRIMARY : peer.atom("CLIPBOARD");
    const Atom prop = peer.atom("KV_PASTE");
    const long deadline = peer.now() + timeoutMs;
    bool over = false;
    int ok = 0;
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> data;
    if (peer.owned(sel) &&
        convert(peer, sel, peer.atom("TARGETS"), prop, deadline, maxBytes, &type, &format, into(&data),
                &over) &&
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
            Atom a = peer.atom(name);
            // Text is STRING (Latin-1) to the editor; an owner that offers only UTF8_STRING, as
            // xclip does by default, is asked for that and its text made Latin-1.
            const bool utf8 = *t == KvXA_STRING && !offers(a) && offers(peer.atom("UTF8_STRING"));
            if (utf8) a = peer.atom("UTF8_STRING");
            if (!offers(a)) continue;
            // The first target of the list that the owner offers is the one asked for. The data
            // goes straight to the file, so that a large transfer is never held whole.
            std::string path;
            const int fd = newFile(req->file, sizeof req->file, &path);
            if (fd < 0) break;
            Latin1 latin1;
            bool got = convert(
                peer, sel, a, prop, deadline, maxBytes, &type, &format,
                [&](const unsigned char* p, size_t n) {
                    if (!utf8) return writeAll(fd, p, n);
                    latin1.feed(p, n);
                    return writeAll(fd, latin1.out.data(), latin1.out.size());
                },
                &over);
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
    // Set last, so that nothing after it changes it.
    if (!ok && over) errno = EFBIG;
    return ok;
}

}  // namespace kvs

extern "C" {

int KvGetSelection(int bin, int, const XferTarget* targets, XferRequest* req) {
    if (!targets || !req || (bin != 0 && bin != 1)) return 0;
    Display* d = kvs::xSelectionDisplay();
    if (!d) return 0;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    XSelectionPeer peer(d, w);
    const int ok = kvs::getSelectionThrough(peer, bin, targets, req, kvs::kMaxPasteBytes, g_timeoutMs);
    const int why = errno;
    XDestroyWindow(d, w);
    XFlush(d);
    errno = why;
    return ok;
}

}  // extern "C"
