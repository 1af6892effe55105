// Windows of the stand-in drawing toolkit on the X server: every window draws into a backing
// pixmap, made on first use in device pixels of the toolkit's dot size (a mapped window also
// shows it); an inset's off-screen map can stand in for it for a while. Tests read the pixels
// back. Without a server the calls are only recorded.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_textcode.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "xdraw_internal.h"

using namespace kvs::xdraw;

namespace kvs::xdraw {

XState& xs() {
    static XState s;
    return s;
}

// Copies between pixmaps and to a window show everything they copy: with exposures off the
// server sends no event for each of them, which would wake the window's wait for input.
static GC newGC(Display* d) {
    XGCValues v;
    v.graphics_exposures = False;
    return XCreateGC(d, RootWindow(d, DefaultScreen(d)), GCGraphicsExposures, &v);
}

GC drawGC() {
    XState& s = xs();
    Display* d = dpy();
    if (!s.gc && d) s.gc = newGC(d);
    return s.gc;
}

unsigned long long& generation() {
    static unsigned long long n = 0;
    return n;
}

void freeWin(XWin& w) {
    ++generation();
    Display* d = dpy();
    if (!d) return;
    if (w.pix) XFreePixmap(d, w.pix);
    if (w.win) XDestroyWindow(d, w.win);
    w = XWin{};
}

int winIdOf(void* shell) {
    return shell ? WindowIdFromShellWidget(shell) : 0;
}

double dotX() {
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    return static_cast<double>(xd) / xn;  // pixels per window unit
}
double dotY() {
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    return static_cast<double>(yd) / yn;
}

// Where a window's drawing goes (the print sheet, the window's current target or the window),
// for the text engine's own drawing and for reading pixels back: neither counts as drawing by
// anyone else.
XWin* engineXwin(void* shell) {
    if (!kvs::xAvailable()) return nullptr;
    // While the print stream is open everything drawn goes to its sheet, whatever the window.
    if (TmAmSE && xs().sheet.pix) return &xs().sheet;
    int id = winIdOf(shell);
    auto t = xs().targets.find(id);
    if (id && t != xs().targets.end()) return &t->second;
    return ownXwin(id);
}

XWin* xwin(void* shell) {
    ++generation();
    return engineXwin(shell);
}

XWin* ownXwin(int id) {
    const kvs::WindowRec* r = id ? kvs::window(id) : nullptr;
    if (!r || !r->open) return nullptr;
    XWin& w = xs().wins[id];
    if (w.pix) return &w;
    Display* d = dpy();
    if (!d) return nullptr;
    if (w.win && w.serverW > 0 && w.serverH > 0) {
        w.w = std::clamp(w.serverW, 1, 8192);
        w.h = std::clamp(w.serverH, 1, 8192);
    } else {
        w.w = std::clamp(static_cast<int>(std::ceil(r->desc.w * dotX())), 1, 8192);
        w.h = std::clamp(static_cast<int>(std::ceil(r->desc.h * dotY())), 1, 8192);
    }
    int scr = DefaultScreen(d);
    ++generation();
    w.pix = XCreatePixmap(d, RootWindow(d, scr), w.w, w.h, DefaultDepth(d, scr));
    XSetFunction(d, drawGC(), GXcopy);
    XSetClipMask(d, drawGC(), None);
    XSetForeground(d, drawGC(), WhitePixel(d, scr));
    XFillRectangle(d, w.pix, drawGC(), 0, 0, w.w, w.h);
    if (!w.win && !kvs::windowUnmapped(id)) {
        w.win = XCreateSimpleWindow(d, RootWindow(d, scr), 0, 0, w.w, w.h, 0, BlackPixel(d, scr),
                                    WhitePixel(d, scr));
        kvs::xOwnWindow(w.win);
        setTitle(d, w.win, r->title);
        kvs::detail::xWindowMade(r->task, w.win);
        XMapWindow(d, w.win);
        w.mapped = true;
    }
    return &w;
}

void setTitle(Display* d, Window win, const std::string& title) {
    std::string utf8 = title;
    for (size_t at = 0, len = 0; at < title.size(); at += len) {
        char32_t u;
        if (!kvs::decodeUtf8(title.data(), title.size(), at, u, len)) {
            utf8 = kvs::hostToUtf8(title);
            break;
        }
    }
    XChangeProperty(d, win, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    char* list[] = {utf8.data()};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(d, list, 1, XStdICCTextStyle, &text) >= Success) {
        XSetWMName(d, win, &text);
        XFree(text.value);
    } else {
        XStoreName(d, win, title.c_str());
    }
}

void show(XWin* w) {
    Display* d = dpy();
    if (!d || !w || !w->mapped || !w->pix) return;
    XState& s = xs();
    if (!s.showGc) s.showGc = newGC(d);
    GC gc = s.showGc;
    XCopyArea(d, w->pix, w->win, gc, 0, 0, w->w, w->h, 0, 0);
    if (w->caret) {
        // Inverted, so that it shows on any colour.
        XSetFunction(d, gc, GXxor);
        XSetForeground(d, gc, 0xFFFFFF);
        if (w->caretY1 >= w->caretY0)
            XFillRectangle(d, w->win, gc, w->caretX, w->caretY0, 1,
                           static_cast<unsigned>(w->caretY1 - w->caretY0 + 1));
        XSetFunction(d, gc, GXcopy);
    }
}

}  // namespace kvs::xdraw

namespace {
void resetX() {
    for (auto& [id, w] : xs().wins) freeWin(w);
    xs().wins.clear();
    xs().targets.clear();
    freeWin(xs().sheet);
    xs().recording = false;
    xs().reqs.clear();
    TmAmSE = 0;
    if (Display* d = dpy()) XSync(d, False);
}
kvs::OnReset g_reset(resetX);
}  // namespace

namespace kvs {

Pixmap windowPixmap(void* shell) {
    XWin* w = xwin(shell);
    // Who draws on the sheet's pixmap itself is printed from its pixels.
    if (w == &xs().sheet) xs().sheetRaster = true;
    return w ? w->pix : 0;
}

bool windowPixels(void* shell, int* width, int* height) {
    XWin* w = engineXwin(shell);
    if (!w) return false;
    *width = w->w;
    *height = w->h;
    return true;
}

uint32_t pixelAt(void* shell, int px, int py) {
    XWin* w = engineXwin(shell);
    if (!w || px < 0 || py < 0 || px >= w->w || py >= w->h) return 0xff000000u;
    XImage* img = XGetImage(dpy(), w->pix, px, py, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xff000000u;
    uint32_t v = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xffffffu;
    XDestroyImage(img);
    return v;
}

std::vector<uint32_t> windowImage(void* shell) {
    std::vector<uint32_t> out;
    XWin* w = engineXwin(shell);
    if (!w) return out;
    XImage* img = XGetImage(dpy(), w->pix, 0, 0, w->w, w->h, AllPlanes, ZPixmap);
    if (!img) return out;
    out.resize(static_cast<size_t>(w->w) * w->h);
    for (int y = 0; y < w->h; ++y)
        for (int x = 0; x < w->w; ++x)
            out[static_cast<size_t>(y) * w->w + x] = XGetPixel(img, x, y) & 0xffffffu;
    XDestroyImage(img);
    // As the window shows it: the text cursor over the picture.
    if (w->caret && w->caretX >= 0 && w->caretX < w->w)
        for (int y = std::max(0, w->caretY0); y <= std::min(w->h - 1, w->caretY1); ++y)
            out[static_cast<size_t>(y) * w->w + w->caretX] ^= 0xffffffu;
    return out;
}

int unitsToPixelsX(int wu) {
    return static_cast<int>(std::floor(wu * dotX()));
}
int unitsToPixelsY(int wu) {
    return static_cast<int>(std::floor(wu * dotY()));
}

void xSync() {
    if (Display* d = dpy()) XSync(d, False);
}

namespace detail {
unsigned long long xDrawGeneration() {
    return generation();
}
void xDrew() {
    ++generation();
}
void xSetCaret(void* shell, bool on, int x, int y0, int y1) {
    if (!kvs::xAvailable()) return;
    const int id = winIdOf(shell);
    if (!id) return;
    // A print sheet and an inset's off-screen map show no cursor.
    if (on && ((TmAmSE && xs().sheet.pix) || xs().targets.count(id))) return;
    // Hiding makes no window.
    auto made = xs().wins.find(id);
    XWin* w = on ? ownXwin(id) : made != xs().wins.end() ? &made->second : nullptr;
    if (!w) return;
    w->caret = on;
    w->caretX = x, w->caretY0 = y0, w->caretY1 = y1;
}
unsigned long xEnginePixmap(void* shell, int* width, int* height) {
    XWin* w = engineXwin(shell);
    if (w == &xs().sheet) xs().sheetRaster = true;
    if (width) *width = w ? w->w : 0;
    if (height) *height = w ? w->h : 0;
    return w ? w->pix : 0;
}
void xSetTarget(int winId, Pixmap pix, int w, int h) {
    ++generation();
    if (!pix) {
        xs().targets.erase(winId);
        return;
    }
    XWin t;
    t.pix = pix;
    t.w = w;
    t.h = h;
    xs().targets[winId] = t;
}
Pixmap xOwnPixmap(int winId, int* w, int* h) {
    ++generation();
    XWin* x = kvs::xAvailable() ? ownXwin(winId) : nullptr;
    if (!x) return 0;
    if (w) *w = x->w;
    if (h) *h = x->h;
    return x->pix;
}
void xShow(int winId) {
    auto it = xs().wins.find(winId);
    if (it != xs().wins.end()) show(&it->second);
}
void xReleaseWindow(int winId) {
    ++generation();
    xs().targets.erase(winId);
    auto it = xs().wins.find(winId);
    if (it == xs().wins.end()) return;
    freeWin(it->second);
    xs().wins.erase(it);
}
void xWindowResized(int winId) {
    // The window's own picture goes with its old size; the next drawing makes one of the new
    // size, blank until the expose that follows a resize repaints it. A mapped window stays the
    // same window: the user resized it, and other clients know it by its id.
    auto it = xs().wins.find(winId);
    if (it == xs().wins.end()) return;
    XWin& w = it->second;
    if (!w.win) {
        freeWin(w);
        xs().wins.erase(it);
        return;
    }
    if (w.pix) XFreePixmap(dpy(), w.pix);
    w.pix = 0;
}
void xWindowPixelSize(int winId, int widthPx, int heightPx) {
    auto it = xs().wins.find(winId);
    if (it == xs().wins.end()) return;
    it->second.serverW = widthPx;
    it->second.serverH = heightPx;
}
}  // namespace detail

}  // namespace kvs

extern "C" {

void XmPutSomeHourglass(void) {
    kvs::recordToolkitCall("XmPutSomeHourglass", {});
}

int TmBblt(const short* rec) {
    if (!rec) return -1;
    kvs::recordCall(kvs::TmBbltCall{rec[0], rec[1], rec[2], rec[3], rec[4], rec[5], rec[6], rec[7], rec[8],
                                    rec[9], rec[10], rec[11], rec[12]});
    const kvs::WindowRec* r = rec[0] ? kvs::window(rec[0]) : nullptr;
    if (!r || !r->open) return -1;
    XWin* w = xwin(const_cast<kvs::WindowRec*>(r));
    if (!w || !w->pix) return 0;
    const int sx = kvs::unitsToPixelsX(rec[10]), sy = kvs::unitsToPixelsY(rec[11]);
    const int dx = kvs::unitsToPixelsX(rec[2]), dy = kvs::unitsToPixelsY(rec[3]);
    const int width = kvs::unitsToPixelsX(rec[4]), height = kvs::unitsToPixelsY(rec[5]);
    if (width <= 0 || height <= 0) return 0;
    Display* d = dpy();
    GC gc = drawGC();
    XSetFunction(d, gc, rec[1] & 15);
    XSetClipMask(d, gc, None);
    XCopyArea(d, w->pix, w->pix, gc, sx, sy, static_cast<unsigned>(width), static_cast<unsigned>(height), dx,
              dy);
    XSetFunction(d, gc, GXcopy);
    show(w);
    return 0;
}

void KvFlush(void) {
    kvs::recordToolkitCall("KvFlush", {});
    if (Display* d = dpy()) XFlush(d);
}

}  // extern "C"
