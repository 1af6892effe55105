// The stand-in drawing toolkit on a real X server: every window draws into a backing pixmap
// (a mapped window also shows it), in device pixels of the toolkit's dot size, with the X raster
// functions, clip rectangles and regions. Every call is also recorded for tests; a window can
// be read back pixel by pixel and written as PNG. Without a server the calls are only recorded.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "kv/drawing.h"
#include "kv/images.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_images.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "xconn.h"

int TmAmSE = 0;

namespace {

// Xlib takes 16-bit coordinates: geometry is clipped to this band around the pixmap first.
constexpr double kMargin = 64;

struct XWin {
    Window win = 0;
    Pixmap pix = 0;
    int w = 0, h = 0;
    bool mapped = false;
};

struct XState {
    GC gc = nullptr;
    std::map<int, XWin> wins;
    bool recording = false;
    std::vector<kvs::XRequest> reqs;
    XWin sheet;  // the print stream's current sheet
    // Windows whose drawing goes to another pixmap for now (an inset's off-screen map); the
    // pixmaps are their owner's.
    std::map<int, XWin> targets;
};

XState& xs() {
    static XState s;
    return s;
}

// The host's X connection once it is open (xconn.h): every drawing path has opened it, through
// xwin or xAvailable; releasing and flushing do not open it.
Display* dpy() {
    return kvs::xDisplayIfOpen();
}

// The toolkit's one graphics context, made on first use; needs the connection open.
GC drawGC() {
    XState& s = xs();
    Display* d = dpy();
    if (!s.gc && d) s.gc = XCreateGC(d, RootWindow(d, DefaultScreen(d)), 0, nullptr);
    return s.gc;
}

void freeWin(XWin& w) {
    Display* d = dpy();
    if (!d) return;
    if (w.pix) XFreePixmap(d, w.pix);
    if (w.win) XDestroyWindow(d, w.win);
    w = XWin{};
}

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

XWin* ownXwin(int id);

// Where a window's drawing goes: the print sheet, the window's current target or the window.
XWin* xwin(void* shell) {
    if (!kvs::xAvailable()) return nullptr;
    // While the print stream is open everything drawn goes to its sheet, whatever the window.
    if (TmAmSE && xs().sheet.pix) return &xs().sheet;
    int id = winIdOf(shell);
    auto t = xs().targets.find(id);
    if (id && t != xs().targets.end()) return &t->second;
    return ownXwin(id);
}

// The window's X state, made on first use: a pixmap of the window's size, cleared to white.
XWin* ownXwin(int id) {
    const kvs::WindowRec* r = id ? kvs::window(id) : nullptr;
    if (!r || !r->open) return nullptr;
    XWin& w = xs().wins[id];
    if (w.pix) return &w;
    Display* d = dpy();
    w.w = std::clamp(static_cast<int>(std::ceil(r->desc.w * dotX())), 1, 8192);
    w.h = std::clamp(static_cast<int>(std::ceil(r->desc.h * dotY())), 1, 8192);
    int scr = DefaultScreen(d);
    w.pix = XCreatePixmap(d, RootWindow(d, scr), w.w, w.h, DefaultDepth(d, scr));
    XSetFunction(d, drawGC(), GXcopy);
    XSetClipMask(d, drawGC(), None);
    XSetForeground(d, drawGC(), WhitePixel(d, scr));
    XFillRectangle(d, w.pix, drawGC(), 0, 0, w.w, w.h);
    if (!kvs::windowUnmapped(id)) {
        w.win = XCreateSimpleWindow(d, RootWindow(d, scr), 0, 0, w.w, w.h, 0, BlackPixel(d, scr),
                                    WhitePixel(d, scr));
        XStoreName(d, w.win, r->title.c_str());
        XMapWindow(d, w.win);
        w.mapped = true;
    }
    return &w;
}

void show(XWin* w) {
    if (w && w->mapped) XCopyArea(dpy(), w->pix, w->win, drawGC(), 0, 0, w->w, w->h, 0, 0);
}

// ---- colours

uint32_t rgbOf(const KvColorEntry& c) {
    int r = 255 - std::min(255, c.cyan + c.black);
    int g = 255 - std::min(255, c.magenta + c.black);
    int b = 255 - std::min(255, c.yellow + c.black);
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}
bool transparent(const KvColorEntry& c) {
    return (c.word >> 31) & 1u;
}
uint32_t mix(uint32_t back, uint32_t fore, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int s) {
        double b = (back >> s) & 0xff, f = (fore >> s) & 0xff;
        return static_cast<uint32_t>(std::lround(b + (f - b) * t)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// Pixel values for a raster operation: the function and the pixel a colour is drawn with.
struct Ink {
    int function;
    unsigned long pixel;
};
Ink inkFor(int op, uint32_t rgb) {
    switch (op) {
        case 0:
            return {GXcopy, 0xffffff};
        case 15:
            return {GXcopy, 0x000000};
        case 6:
            // Drawn over white the colour shows as itself; drawn twice every pixel comes back.
            return {GXxor, (rgb ^ 0xffffffu) & 0xffffffu};
        case 10:
            return {GXxor, 0xffffff};
        default:
            return {GXcopy, rgb};
    }
}

// ---- geometry in pixels

struct DPt {
    double x, y;
};

DPt toPx(const KvPoint& p) {
    return {std::floor(p.x * dotX()), std::floor(p.y * dotY())};
}

void flattenBezier(DPt a, DPt c1, DPt c2, DPt b, std::vector<DPt>& out) {
    double len = std::hypot(c1.x - a.x, c1.y - a.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                 std::hypot(b.x - c2.x, b.y - c2.y);
    int n = std::clamp(static_cast<int>(len / 4), 2, 64);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back({u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
                       u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y});
    }
}

// One subpath as a pixel polyline; curves are flattened pair by pair.
std::vector<DPt> subpathPoints(const KvPath& p) {
    std::vector<DPt> out;
    if (p.npts <= 0 || !p.pts) return out;
    if (p.nctl > 0 && p.ctl) {
        for (int i = 0; i + 1 < p.npts; i += 2) {
            DPt a = toPx(p.pts[i]), b = toPx(p.pts[i + 1]);
            DPt c1 = i < p.nctl ? toPx(p.ctl[i]) : a;
            DPt c2 = i + 1 < p.nctl ? toPx(p.ctl[i + 1]) : b;
            if (out.empty() || out.back().x != a.x || out.back().y != a.y) out.push_back(a);
            flattenBezier(a, c1, c2, b, out);
        }
        if (p.npts % 2) out.push_back(toPx(p.pts[p.npts - 1]));
    } else {
        for (int i = 0; i < p.npts; ++i) out.push_back(toPx(p.pts[i]));
    }
    return out;
}

// Sutherland-Hodgman against the band around the pixmap, so that no coordinate wraps.
std::vector<DPt> clipPolygon(std::vector<DPt> poly, double x0, double y0, double x1, double y1) {
    auto clipEdge = [](const std::vector<DPt>& in, auto inside, auto cross) {
        std::vector<DPt> out;
        for (size_t i = 0; i < in.size(); ++i) {
            DPt a = in[i], b = in[(i + 1) % in.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        return out;
    };
    auto atX = [](DPt a, DPt b, double x) { return DPt{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](DPt a, DPt b, double y) { return DPt{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    if (poly.empty()) return poly;
    poly = clipEdge(
        poly, [&](DPt p) { return p.x >= x0; }, [&](DPt a, DPt b) { return atX(a, b, x0); });
    if (poly.empty()) return poly;
    poly = clipEdge(
        poly, [&](DPt p) { return p.x <= x1; }, [&](DPt a, DPt b) { return atX(a, b, x1); });
    if (poly.empty()) return poly;
    poly = clipEdge(
        poly, [&](DPt p) { return p.y >= y0; }, [&](DPt a, DPt b) { return atY(a, b, y0); });
    if (poly.empty()) return poly;
    return clipEdge(
        poly, [&](DPt p) { return p.y <= y1; }, [&](DPt a, DPt b) { return atY(a, b, y1); });
}

// Liang-Barsky: the part of a segment inside the band, or false.
bool clipSegment(DPt& a, DPt& b, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x - x0) || !edge(dx, x1 - a.x) || !edge(-dy, a.y - y0) || !edge(dy, y1 - a.y))
        return false;
    DPt na{a.x + t0 * dx, a.y + t0 * dy}, nb{a.x + t1 * dx, a.y + t1 * dy};
    a = na;
    b = nb;
    return true;
}

XPoint xp(DPt p) {
    return XPoint{static_cast<short>(std::lround(p.x)), static_cast<short>(std::lround(p.y))};
}

// Subpaths joined into one point list whose even-odd fill is the figure: each subpath closes
// on its first point and the joins are walked back, so they add nothing.
std::vector<XPoint> figure(const std::vector<std::vector<DPt>>& subs) {
    std::vector<XPoint> pts;
    std::vector<XPoint> starts;
    for (auto& s : subs) {
        if (s.size() < 3) continue;
        for (auto& p : s) pts.push_back(xp(p));
        pts.push_back(xp(s.front()));
        starts.push_back(xp(s.front()));
    }
    for (size_t i = starts.size(); i-- > 1;) pts.push_back(starts[i - 1]);
    return pts;
}

// The clip of a drawing: the rectangle {x, y, w, h} in window units, and the mask polygons.
Region clipRegion(XWin* w, const int* clip, const KvClipList* mask, XRectangle* rectOut) {
    XRectangle r{0, 0, static_cast<unsigned short>(w->w), static_cast<unsigned short>(w->h)};
    if (clip) {
        double x0 = std::floor(clip[0] * dotX()), y0 = std::floor(clip[1] * dotY());
        // The clip ends just past the pixel of its last unit, as points map: a frame drawn on
        // the clip's last row or column stays inside it.
        double x1 = clip[2] > 0 ? std::floor((static_cast<double>(clip[0]) + clip[2] - 1) * dotX()) + 1 : x0;
        double y1 = clip[3] > 0 ? std::floor((static_cast<double>(clip[1]) + clip[3] - 1) * dotY()) + 1 : y0;
        x0 = std::clamp(x0, 0.0, static_cast<double>(w->w));
        y0 = std::clamp(y0, 0.0, static_cast<double>(w->h));
        x1 = std::clamp(x1, x0, static_cast<double>(w->w));
        y1 = std::clamp(y1, y0, static_cast<double>(w->h));
        r = XRectangle{static_cast<short>(x0), static_cast<short>(y0), static_cast<unsigned short>(x1 - x0),
                       static_cast<unsigned short>(y1 - y0)};
    }
    if (rectOut) *rectOut = r;
    Region reg = XCreateRegion();
    XUnionRectWithRegion(&r, reg, reg);
    if (mask && mask->count > 0 && mask->paths) {
        std::vector<std::vector<DPt>> subs;
        for (int i = 0; i < mask->count; ++i) {
            KvPath p = mask->paths[i];
            p.nctl = 0;
            subs.push_back(clipPolygon(subpathPoints(p), -kMargin, -kMargin, w->w + kMargin, w->h + kMargin));
        }
        std::vector<XPoint> f = figure(subs);
        Region m = f.size() >= 3 ? XPolygonRegion(f.data(), static_cast<int>(f.size()), EvenOddRule)
                                 : XCreateRegion();
        XIntersectRegion(reg, m, reg);
        XDestroyRegion(m);
    }
    return reg;
}

void setInk(Ink ink, int lineWidth, int lineStyle) {
    Display* d = dpy();
    XGCValues v;
    v.function = ink.function;
    v.foreground = ink.pixel;
    v.line_width = lineWidth;
    v.line_style = lineStyle ? LineOnOffDash : LineSolid;
    v.fill_style = FillSolid;
    XChangeGC(d, drawGC(), GCFunction | GCForeground | GCLineWidth | GCLineStyle | GCFillStyle, &v);
    if (lineStyle) {
        static const char dashes[][4] = {
            {8, 4, 8, 4}, {4, 4, 4, 4}, {12, 4, 2, 4}, {2, 2, 2, 2}, {16, 6, 4, 6}};
        const char* ds = dashes[(lineStyle - 1) % 5];
        XSetDashes(d, drawGC(), 0, ds, 4);
    }
}

void record(kvs::XRequest::Kind k, Ink ink, int lw, int ls, XRectangle clip, std::vector<XPoint> pts) {
    if (!xs().recording) return;
    xs().reqs.push_back(kvs::XRequest{k, ink.function, ink.pixel, lw, ls, clip, std::move(pts)});
}

// The built-in patterns, 8 by 8, one byte a row, bit x of a row for column x (X bitmap order).
// Counted from 0 as the path attribute record and TmFillRect name them. A set bit is painted in
// the fore colour (or by the raster operation); a clear bit in the back colour.
const unsigned char kPatterns[26][8] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // 0 solid
    {0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00},  // 1 light grey (12.5 %)
    {0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44},  // 2 grey (25 %)
    {0xee, 0xbb, 0xee, 0xbb, 0xee, 0xbb, 0xee, 0xbb},  // 3 dark grey (75 %)
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // 4 solid (the line fills' solid)
    {0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00},  // 5 horizontal lines
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11},  // 6 vertical lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 7 diagonal down
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 8 diagonal up
    {0xff, 0x11, 0x11, 0x11, 0xff, 0x11, 0x11, 0x11},  // 9 cross hatch
    {0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa},  // 10 the grey stipple (50 %)
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 11 diagonal cross
    {0xff, 0x01, 0x01, 0x01, 0xff, 0x10, 0x10, 0x10},  // 12 bricks
    {0xff, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00},  // 13 close horizontal lines
    {0xee, 0xff, 0xbb, 0xff, 0xee, 0xff, 0xbb, 0xff},  // 14 the desk
    {0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00},  // 15 thick horizontal lines
    {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33},  // 16 thick vertical lines
    {0x03, 0x06, 0x0c, 0x18, 0x30, 0x60, 0xc0, 0x81},  // 17 thick diagonal down
    {0xc0, 0x60, 0x30, 0x18, 0x0c, 0x06, 0x03, 0x81},  // 18 thick diagonal up
    {0xff, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // 19 wide grid
    {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 20 sparse dots
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x15, 0x22, 0x51},  // 21 weave
    {0x80, 0x80, 0x41, 0x3e, 0x08, 0x08, 0x14, 0xe3},  // 22 scales
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},  // 23 zigzag
    {0x0f, 0x0f, 0x0f, 0x0f, 0xf0, 0xf0, 0xf0, 0xf0},  // 24 checks
    {0xff, 0x77, 0xff, 0xdd, 0xff, 0x77, 0xff, 0xdd},  // 25 dense dots (87.5 %)
};

// A built-in pattern that is not solid as a stipple; false for a solid one or a number outside
// the table (drawn solid).
bool patternBits(int k, unsigned char bits[8]) {
    if (!kvs::builtinPattern(k, bits)) return false;
    return !std::all_of(bits, bits + 8, [](unsigned char b) { return b == 0xff; });
}

// The desk grey: what operation 0 leaves in a pattern's clear bits.
constexpr uint32_t kDeskGrey = 0xc0c0c0;

// Paints the figure (already as a region) in the fill the record gives.
void paintFill(XWin* w, Region figureReg, const KvPathAttr* a, XRectangle clipRect) {
    Display* d = dpy();
    GC gc = drawGC();
    bool blackFore = a->pathFlags & KV_PA_BLACK_FILL_FORE, blackBack = a->pathFlags & KV_PA_BLACK_FILL_BACK;
    uint32_t fore = blackFore ? 0 : rgbOf(a->fillFore), back = blackBack ? 0 : rgbOf(a->fillBack);
    bool foreClear = !blackFore && transparent(a->fillFore),
         backClear = !blackBack && transparent(a->fillBack);
    XRectangle box;
    XClipBox(figureReg, &box);
    XSetRegion(d, gc, figureReg);
    int style = a->fillStyle;
    if (style >= 2 && style <= 4) {
        // Gradients in bands from fore to back: across (2), outward (3) or from the frame in (4).
        const int bands = 32;
        for (int i = 0; i < bands; ++i) {
            Ink ink = inkFor(a->rasterOp, mix(fore, back, static_cast<double>(i) / (bands - 1)));
            setInk(ink, 0, 0);
            if (style == 2) {
                int x0 = box.x + box.width * i / bands, x1 = box.x + box.width * (i + 1) / bands;
                XFillRectangle(d, w->pix, gc, x0, box.y, std::max(0, x1 - x0), box.height);
            } else {
                int cx = box.x + box.width / 2, cy = box.y + box.height / 2;
                int rx = box.width * (bands - i) / bands / 2 + 1,
                    ry = box.height * (bands - i) / bands / 2 + 1;
                if (style == 3)
                    XFillArc(d, w->pix, gc, cx - rx, cy - ry, 2 * rx, 2 * ry, 0, 360 * 64);
                else
                    XFillRectangle(d, w->pix, gc, cx - rx, cy - ry, 2 * rx, 2 * ry);
            }
        }
        XSetClipMask(d, gc, None);
        return;
    }
    uint32_t color = fore;
    unsigned char bits[8];
    bool stipple = false;
    Pixmap tile = 0, stip = 0;
    if (style == 5) {
        color = mix(backClear ? 0xffffff : back, fore, a->fillIndex / 1000.0);
        if (foreClear) return;
    } else if (style == 0) {
        if (a->fillIndex < 0) return;
        stipple = patternBits(a->fillIndex, bits);
        if (stipple) stip = XCreateBitmapFromData(d, w->pix, reinterpret_cast<char*>(bits), 8, 8);
        if (foreClear && (!stipple || backClear)) return;
    } else if (style == 1 && a->fillBitmap && a->fillBitmapWidth > 0 && a->fillBitmapHeight > 0 &&
               a->fillBitmapWidth <= 4096 && a->fillBitmapHeight <= 4096) {
        int bw = a->fillBitmapWidth, bh = a->fillBitmapHeight;
        if (a->fillBitmapDepth == 8) {
            int rowb = (bw + 1) & ~1;
            tile = XCreatePixmap(d, w->pix, bw, bh, DefaultDepth(d, DefaultScreen(d)));
            XImage* img = XGetImage(d, tile, 0, 0, bw, bh, AllPlanes, ZPixmap);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    int i = a->fillBitmap[y * rowb + x];
                    uint32_t c = a->fillCmap && i < a->fillCmap->count ? rgbOf(a->fillCmap->entries[i]) : 0;
                    XPutPixel(img, x, y, c);
                }
            XPutImage(d, tile, gc, img, 0, 0, 0, 0, bw, bh);
            XDestroyImage(img);
        } else {
            int rowb = ((bw + 15) / 16) * 2;
            std::vector<char> xb(((bw + 7) / 8) * bh);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    if (a->fillBitmap[y * rowb + x / 8] & (0x80 >> (x % 8)))
                        xb[y * ((bw + 7) / 8) + x / 8] |= static_cast<char>(1 << (x % 8));
            stip = XCreateBitmapFromData(d, w->pix, xb.data(), bw, bh);
            stipple = true;
        }
    } else if (style == 6 || style == 1) {
        // A fill the toolkit has no form for paints in its fore colour.
        if (foreClear) return;
    }
    Ink ink = inkFor(a->rasterOp, color);
    setInk(ink, 0, 0);
    if (tile) {
        XSetTile(d, gc, tile);
        XSetFillStyle(d, gc, FillTiled);
    } else if (stip) {
        XSetStipple(d, gc, stip);
        XSetBackground(d, gc, inkFor(a->rasterOp, back).pixel);
        XSetFillStyle(d, gc, backClear ? FillStippled : FillOpaqueStippled);
        if (foreClear) {
            // Only the back shows: the inverse pattern in the back colour.
            XSetForeground(d, gc, inkFor(a->rasterOp, back).pixel);
            XSetBackground(d, gc, inkFor(a->rasterOp, back).pixel);
            XSetFillStyle(d, gc, FillSolid);
        }
    }
    XFillRectangle(d, w->pix, gc, box.x, box.y, box.width, box.height);
    (void)clipRect;
    XSetFillStyle(d, gc, FillSolid);
    XSetClipMask(d, gc, None);
    if (tile) XFreePixmap(d, tile);
    if (stip) XFreePixmap(d, stip);
}

uint32_t lineColor(const KvPathAttr* a, bool* none) {
    bool blackFore = a->pathFlags & KV_PA_BLACK_LINE_FORE;
    uint32_t fore = blackFore ? 0 : rgbOf(a->lineFore);
    *none = !blackFore && transparent(a->lineFore);
    if (a->lineFillStyle == 5) {
        bool blackBack = a->pathFlags & KV_PA_BLACK_LINE_BACK;
        uint32_t back = blackBack ? 0 : transparent(a->lineBack) ? 0xffffff : rgbOf(a->lineBack);
        return mix(back, fore, a->lineFillIndex / 1000.0);
    }
    return fore;
}

// The grid's clip {left .. right, top .. bottom} and its points in pixels; false when there is
// nothing to draw.
bool gridSetup(XWin* w, int n, const int16_t* pts, int l, int r, int t, int b, std::vector<XPoint>* out) {
    if (!w || n <= 0 || !pts || r < l || b < t) return false;
    const int clip[4] = {l, t,
                         static_cast<int>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(r) - l + 1)),
                         static_cast<int>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(b) - t + 1))};
    Region reg = clipRegion(w, clip, nullptr, nullptr);
    XSetRegion(dpy(), drawGC(), reg);
    XDestroyRegion(reg);
    out->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out->push_back(xp(toPx(KvPoint{pts[2 * i], pts[2 * i + 1]})));
    return true;
}

}  // namespace

namespace kvs {

bool builtinPattern(int k, unsigned char bits[8]) {
    if (k < 0 || k >= static_cast<int>(sizeof kPatterns / sizeof kPatterns[0])) return false;
    std::memcpy(bits, kPatterns[k], 8);
    return true;
}

Pixmap windowPixmap(void* shell) {
    XWin* w = xwin(shell);
    return w ? w->pix : 0;
}

bool windowPixels(void* shell, int* width, int* height) {
    XWin* w = xwin(shell);
    if (!w) return false;
    *width = w->w;
    *height = w->h;
    return true;
}

uint32_t pixelAt(void* shell, int px, int py) {
    XWin* w = xwin(shell);
    if (!w || px < 0 || py < 0 || px >= w->w || py >= w->h) return 0xff000000u;
    XImage* img = XGetImage(dpy(), w->pix, px, py, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xff000000u;
    uint32_t v = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xffffffu;
    XDestroyImage(img);
    return v;
}

std::vector<uint32_t> windowImage(void* shell) {
    std::vector<uint32_t> out;
    XWin* w = xwin(shell);
    if (!w) return out;
    XImage* img = XGetImage(dpy(), w->pix, 0, 0, w->w, w->h, AllPlanes, ZPixmap);
    if (!img) return out;
    out.resize(static_cast<size_t>(w->w) * w->h);
    for (int y = 0; y < w->h; ++y)
        for (int x = 0; x < w->w; ++x)
            out[static_cast<size_t>(y) * w->w + x] = XGetPixel(img, x, y) & 0xffffffu;
    XDestroyImage(img);
    return out;
}

bool writePng(void* shell, const std::string& path) {
    int width = 0, height = 0;
    if (!windowPixels(shell, &width, &height)) return false;
    std::vector<uint32_t> px = windowImage(shell);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t v = px[static_cast<size_t>(y) * width + x];
            row[3 * x] = (v >> 16) & 0xff;
            row[3 * x + 1] = (v >> 8) & 0xff;
            row[3 * x + 2] = v & 0xff;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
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

void recordXRequests(bool on) {
    xs().recording = on;
}
const std::vector<XRequest>& xRequests() {
    return xs().reqs;
}
void clearXRequests() {
    xs().reqs.clear();
}

void replayXRequests(Pixmap target, const std::vector<XRequest>& reqs) {
    Display* d = xDisplay();
    if (!d) return;
    GC gc = drawGC();
    for (const XRequest& r : reqs) {
        setInk(Ink{r.function, r.foreground}, r.lineWidth, r.lineStyle);
        XRectangle c = r.clip;
        XSetClipRectangles(d, gc, 0, 0, &c, 1, Unsorted);
        auto* pts = const_cast<XPoint*>(r.points.data());
        int n = static_cast<int>(r.points.size());
        switch (r.kind) {
            case XRequest::FillPolygon:
                XFillPolygon(d, target, gc, pts, n, Complex, CoordModeOrigin);
                break;
            case XRequest::DrawLines:
                XDrawLines(d, target, gc, pts, n, CoordModeOrigin);
                break;
            case XRequest::DrawSegments:
                XDrawSegments(d, target, gc, reinterpret_cast<XSegment*>(pts), n / 2);
                break;
            case XRequest::FillRectangle:
                if (n == 2) XFillRectangle(d, target, gc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
                break;
        }
    }
    XSetClipMask(d, gc, None);
}

namespace detail {
bool xBeginSheet(int widthPx, int heightPx) {
    if (!xAvailable()) return false;
    freeWin(xs().sheet);
    Display* d = dpy();
    int scr = DefaultScreen(d);
    XWin& w = xs().sheet;
    w.w = std::clamp(widthPx, 1, 8192);
    w.h = std::clamp(heightPx, 1, 8192);
    w.pix = XCreatePixmap(d, RootWindow(d, scr), w.w, w.h, DefaultDepth(d, scr));
    XSetFunction(d, drawGC(), GXcopy);
    XSetClipMask(d, drawGC(), None);
    XSetForeground(d, drawGC(), WhitePixel(d, scr));
    XFillRectangle(d, w.pix, drawGC(), 0, 0, w.w, w.h);
    return true;
}
bool xSheetPixels(std::vector<uint32_t>* out, int* widthPx, int* heightPx) {
    XWin& w = xs().sheet;
    if (!w.pix) return false;
    XImage* img = XGetImage(dpy(), w.pix, 0, 0, w.w, w.h, AllPlanes, ZPixmap);
    if (!img) return false;
    out->resize(static_cast<size_t>(w.w) * w.h);
    for (int y = 0; y < w.h; ++y)
        for (int x = 0; x < w.w; ++x)
            (*out)[static_cast<size_t>(y) * w.w + x] = XGetPixel(img, x, y) & 0xffffffu;
    XDestroyImage(img);
    *widthPx = w.w;
    *heightPx = w.h;
    return true;
}
void xEndSheet() {
    freeWin(xs().sheet);
}
bool xSheetOpen() {
    return xs().sheet.pix != 0;
}
void xSetTarget(int winId, Pixmap pix, int w, int h) {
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
    xs().targets.erase(winId);
    auto it = xs().wins.find(winId);
    if (it == xs().wins.end()) return;
    freeWin(it->second);
    xs().wins.erase(it);
}
}  // namespace detail

}  // namespace kvs

extern "C" {

void TmPolyline(void* window, int n, const KvPathAttr* a, const KvPath* paths, const int* clip,
                const KvClipList* mask) {
    long total = 0;
    for (int i = 0; paths && i < n; ++i) total += paths[i].npts;
    kvs::recordToolkitCall(
        "TmPolyline",
        {winIdOf(window), n, a ? a->rasterOp : 0, a ? static_cast<long>(a->pathFlags) : 0, clip ? clip[0] : 0,
         clip ? clip[1] : 0, clip ? clip[2] : 0, clip ? clip[3] : 0, mask ? mask->count : 0, total});
    XWin* w = xwin(window);
    if (!w || !a || !paths || n <= 0) return;
    Display* d = dpy();
    GC gc = drawGC();
    XRectangle clipRect;
    Region clipReg = clipRegion(w, clip, mask, &clipRect);
    const double bx0 = -kMargin, by0 = -kMargin, bx1 = w->w + kMargin, by1 = w->h + kMargin;
    std::vector<std::vector<DPt>> subs;
    for (int i = 0; i < n; ++i) subs.push_back(subpathPoints(paths[i]));

    if (a->pathFlags & KV_PA_FILL) {
        std::vector<std::vector<DPt>> clipped;
        for (auto& s : subs) clipped.push_back(clipPolygon(s, bx0, by0, bx1, by1));
        std::vector<XPoint> f = figure(clipped);
        if (f.size() >= 3) {
            bool simple = a->fillStyle == 5 || (a->fillStyle == 0 && a->fillIndex == 0);
            if (simple) {
                // The common case straight through: one polygon request.
                bool none;
                (void)none;
                bool blackFore = a->pathFlags & KV_PA_BLACK_FILL_FORE,
                     blackBack = a->pathFlags & KV_PA_BLACK_FILL_BACK;
                uint32_t fore = blackFore ? 0 : rgbOf(a->fillFore);
                uint32_t back = blackBack ? 0 : transparent(a->fillBack) ? 0xffffff : rgbOf(a->fillBack);
                bool clear = !blackFore && transparent(a->fillFore);
                uint32_t color = a->fillStyle == 5 ? mix(back, fore, a->fillIndex / 1000.0) : fore;
                if (!clear) {
                    Ink ink = inkFor(a->rasterOp, color);
                    setInk(ink, 0, 0);
                    XSetRegion(d, gc, clipReg);
                    XFillPolygon(d, w->pix, gc, f.data(), static_cast<int>(f.size()), Complex,
                                 CoordModeOrigin);
                    record(kvs::XRequest::FillPolygon, ink, 0, 0, clipRect, f);
                    XSetClipMask(d, gc, None);
                }
            } else {
                Region fr = XPolygonRegion(f.data(), static_cast<int>(f.size()), EvenOddRule);
                XIntersectRegion(fr, clipReg, fr);
                paintFill(w, fr, a, clipRect);
                XDestroyRegion(fr);
            }
        }
    }

    if (a->pathFlags & KV_PA_LINE) {
        bool none = false;
        uint32_t color = lineColor(a, &none);
        if (!none) {
            int lw = a->lineWidth <= 1
                         ? 0
                         : std::clamp(static_cast<int>(std::lround(a->lineWidth * dotX())), 0, 2000);
            Ink ink = inkFor(a->rasterOp, color);
            setInk(ink, lw, a->lineStyle > 0 ? a->lineStyle : 0);
            XSetRegion(d, gc, clipReg);
            for (auto& s : subs) {
                if (s.size() < 2) continue;
                bool inBand = std::all_of(s.begin(), s.end(), [&](DPt p) {
                    return p.x >= bx0 && p.x <= bx1 && p.y >= by0 && p.y <= by1;
                });
                if (inBand) {
                    std::vector<XPoint> pts;
                    for (auto& p : s) pts.push_back(xp(p));
                    XDrawLines(d, w->pix, gc, pts.data(), static_cast<int>(pts.size()), CoordModeOrigin);
                    record(kvs::XRequest::DrawLines, ink, lw, a->lineStyle, clipRect, pts);
                } else {
                    std::vector<XPoint> segs;
                    for (size_t k = 0; k + 1 < s.size(); ++k) {
                        DPt p = s[k], q = s[k + 1];
                        if (clipSegment(p, q, bx0, by0, bx1, by1)) {
                            segs.push_back(xp(p));
                            segs.push_back(xp(q));
                        }
                    }
                    if (!segs.empty()) {
                        XDrawSegments(d, w->pix, gc, reinterpret_cast<XSegment*>(segs.data()),
                                      static_cast<int>(segs.size() / 2));
                        record(kvs::XRequest::DrawSegments, ink, lw, a->lineStyle, clipRect, segs);
                    }
                }
            }
            XSetClipMask(d, gc, None);
            setInk(Ink{GXcopy, 0}, 0, 0);
        }
    }
    XDestroyRegion(clipReg);
    show(w);
}

void TmFillRect(void* window, int, int x, int y, int wd, int ht, int op, int pattern, const KvColorMap* maps,
                int fore, int back, int ox, int oy, const int* clip) {
    kvs::recordToolkitCall("TmFillRect", {winIdOf(window), x, y, wd, ht, op, pattern, fore, back, ox, oy});
    XWin* w = xwin(window);
    if (!w || wd <= 0 || ht <= 0) return;
    Display* d = dpy();
    GC gc = drawGC();
    auto colorAt = [&](int i, uint32_t dflt) {
        return maps && i >= 0 && i < maps->count && maps->entries ? rgbOf(maps->entries[i]) : dflt;
    };
    XRectangle cr;
    Region reg = clipRegion(w, clip, nullptr, &cr);
    XSetRegion(d, gc, reg);
    // The set bits' ink, and whether the clear bits are painted too (and with what).
    Ink ink{GXcopy, 0};
    bool opaque = false;
    unsigned long clearPixel = 0;
    switch (op) {
        case 0:
            ink = Ink{GXcopy, 0xffffff};
            opaque = true;
            clearPixel = kDeskGrey;
            break;
        case 15:
            ink = Ink{GXcopy, 0x000000};
            break;
        case 6:
            ink = inkFor(6, colorAt(fore, 0));
            break;
        case 10:
            ink = Ink{GXxor, 0xffffff};
            break;
        default:
            ink = Ink{GXcopy, colorAt(fore, 0)};
            opaque = true;
            clearPixel = colorAt(back, 0xffffff);
            break;
    }
    setInk(ink, 0, 0);
    unsigned char bits[8];
    Pixmap stip = 0;
    if (patternBits(pattern, bits)) {
        stip = XCreateBitmapFromData(d, w->pix, reinterpret_cast<char*>(bits), 8, 8);
        XSetStipple(d, gc, stip);
        XSetBackground(d, gc, clearPixel);
        XSetTSOrigin(d, gc, kvs::unitsToPixelsX(ox), kvs::unitsToPixelsY(oy));
        XSetFillStyle(d, gc, opaque ? FillOpaqueStippled : FillStippled);
    }
    double x0 = std::clamp(std::floor(x * dotX()), -kMargin, w->w + kMargin);
    double y0 = std::clamp(std::floor(y * dotY()), -kMargin, w->h + kMargin);
    double x1 = std::clamp(std::floor((static_cast<double>(x) + wd) * dotX()), -kMargin, w->w + kMargin);
    double y1 = std::clamp(std::floor((static_cast<double>(y) + ht) * dotY()), -kMargin, w->h + kMargin);
    if (x1 > x0 && y1 > y0) {
        XFillRectangle(d, w->pix, gc, static_cast<int>(x0), static_cast<int>(y0),
                       static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
        if (!stip)
            record(kvs::XRequest::FillRectangle, ink, 0, 0, cr,
                   {XPoint{static_cast<short>(x0), static_cast<short>(y0)},
                    XPoint{static_cast<short>(x1 - x0), static_cast<short>(y1 - y0)}});
    }
    XSetFillStyle(d, gc, FillSolid);
    XSetTSOrigin(d, gc, 0, 0);
    XSetClipMask(d, gc, None);
    if (stip) XFreePixmap(d, stip);
    XDestroyRegion(reg);
    show(w);
}

void KvDrawHandle(void* window, int x, int y, int kind, int hAlign, int vAlign, const int* clip) {
    kvs::recordToolkitCall("KvDrawHandle", {winIdOf(window), x, y, kind, hAlign, vAlign});
    XWin* w = xwin(window);
    if (!w) return;
    // A handle is kHandle pixels square: before the point, after it, or centred on it.
    constexpr int kHandle = 5;
    auto start = [](double p, int align) {
        return align == 1 ? p - kHandle : align == 2 ? p + 1 : p - kHandle / 2;
    };
    const double px = std::clamp(std::floor(x * dotX()), -kMargin, w->w + kMargin);
    const double py = std::clamp(std::floor(y * dotY()), -kMargin, w->h + kMargin);
    const int hx = static_cast<int>(start(px, hAlign)), hy = static_cast<int>(start(py, vAlign));
    Display* d = dpy();
    GC gc = drawGC();
    Region reg = clipRegion(w, clip, nullptr, nullptr);
    XSetRegion(d, gc, reg);
    setInk(Ink{GXxor, 0xffffff}, 0, 0);
    if (kind == 2) {
        // Hollow, drawn as four strips so that no pixel is inverted twice.
        XFillRectangle(d, w->pix, gc, hx, hy, kHandle, 1);
        XFillRectangle(d, w->pix, gc, hx, hy + kHandle - 1, kHandle, 1);
        XFillRectangle(d, w->pix, gc, hx, hy + 1, 1, kHandle - 2);
        XFillRectangle(d, w->pix, gc, hx + kHandle - 1, hy + 1, 1, kHandle - 2);
    } else {
        XFillRectangle(d, w->pix, gc, hx, hy, kHandle, kHandle);
    }
    setInk(Ink{GXcopy, 0}, 0, 0);
    XSetClipMask(d, gc, None);
    XDestroyRegion(reg);
    show(w);
}

void KvDrawLines(void* window, int n, const int16_t* pts, int l, int r, int t, int b) {
    kvs::recordToolkitCall("KvDrawLines", {winIdOf(window), n, l, r, t, b});
    XWin* w = xwin(window);
    std::vector<XPoint> xpts;
    if (!gridSetup(w, n, pts, l, r, t, b, &xpts)) return;
    setInk(Ink{GXcopy, kvs::kGridLineColor}, 0, 0);
    XDrawLines(dpy(), w->pix, drawGC(), xpts.data(), static_cast<int>(xpts.size()), CoordModeOrigin);
    XSetClipMask(dpy(), drawGC(), None);
    show(w);
}

void KvDrawPoints(void* window, int n, const int16_t* pts, int l, int r, int t, int b) {
    kvs::recordToolkitCall("KvDrawPoints", {winIdOf(window), n, l, r, t, b});
    XWin* w = xwin(window);
    std::vector<XPoint> xpts;
    if (!gridSetup(w, n, pts, l, r, t, b, &xpts)) return;
    setInk(Ink{GXcopy, kvs::kGridDotColor}, 0, 0);
    XDrawPoints(dpy(), w->pix, drawGC(), xpts.data(), static_cast<int>(xpts.size()), CoordModeOrigin);
    XSetClipMask(dpy(), drawGC(), None);
    show(w);
}

void KvPutImage(void* window, PID task, const int* box, const KvImageBody* im, const KvPathAttr* a,
                const void*, int zx, int zy, const KvColorMap* map, const int* clip) {
    kvs::recordToolkitCall("KvPutImage", {winIdOf(window), task, box ? box[0] : 0, box ? box[1] : 0,
                                          box ? box[2] : 0, box ? box[3] : 0, zx, zy});
    XWin* w = xwin(window);
    if (!w || !box || !im || !im->pixels || im->width <= 0 || im->height <= 0) return;
    if (im->depth != 1 && im->depth != 8) return;
    // Rows shorter than the pixels they must hold are not read.
    if (im->rowbytes < (im->depth == 1 ? (im->width + 7) / 8 : im->width)) return;
    double x0 = std::floor(std::min(box[0], box[2]) * dotX()),
           x1 = std::floor(std::max(box[0], box[2]) * dotX());
    double y0 = std::floor(std::min(box[1], box[3]) * dotY()),
           y1 = std::floor(std::max(box[1], box[3]) * dotY());
    if (x1 <= x0 || y1 <= y0) return;
    XRectangle cr;
    Region reg = clipRegion(w, clip, nullptr, &cr);
    XRectangle cb;
    XClipBox(reg, &cb);
    int cx0 = std::max<int>(cb.x, static_cast<int>(std::max(x0, -1e6)));
    int cy0 = std::max<int>(cb.y, static_cast<int>(std::max(y0, -1e6)));
    int cx1 = std::min<int>(cb.x + cb.width, static_cast<int>(std::min(x1, 1e6)));
    int cy1 = std::min<int>(cb.y + cb.height, static_cast<int>(std::min(y1, 1e6)));
    XDestroyRegion(reg);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    Display* d = dpy();
    XImage* img = XGetImage(d, w->pix, cx0, cy0, cx1 - cx0, cy1 - cy0, AllPlanes, ZPixmap);
    if (!img) return;
    int op = a ? a->rasterOp : 3;
    for (int py = cy0; py < cy1; ++py) {
        int sy = static_cast<int>((py - y0) * im->height / (y1 - y0));
        sy = std::clamp(sy, 0, im->height - 1);
        for (int px = cx0; px < cx1; ++px) {
            int sx = std::clamp(static_cast<int>((px - x0) * im->width / (x1 - x0)), 0, im->width - 1);
            if (im->mask && im->maskrowbytes >= (im->width + 7) / 8 &&
                !(im->mask[sy * im->maskrowbytes + sx / 8] & (0x80 >> (sx % 8))))
                continue;
            uint32_t c;
            if (im->depth == 1) {
                c = (im->pixels[sy * im->rowbytes + sx / 8] & (0x80 >> (sx % 8))) ? 0 : 0xffffff;
            } else {
                int i = im->pixels[sy * im->rowbytes + sx];
                c = map && map->entries && i < map->count ? rgbOf(map->entries[i]) : (i ? 0 : 0xffffff);
            }
            Ink ink = inkFor(op, c);
            unsigned long dst = XGetPixel(img, px - cx0, py - cy0);
            XPutPixel(img, px - cx0, py - cy0,
                      ink.function == GXxor ? (dst ^ ink.pixel) & 0xffffff : ink.pixel);
        }
    }
    XSetFunction(d, drawGC(), GXcopy);
    XPutImage(d, w->pix, drawGC(), img, 0, 0, cx0, cy0, cx1 - cx0, cy1 - cy0);
    XDestroyImage(img);
    show(w);
}

void KvScaleImage(void* window, PID task, KvImageBody* im, const KvColorMap*, const void*, int zx, int zy) {
    kvs::recordToolkitCall("KvScaleImage", {winIdOf(window), task, zx, zy});
    if (!im) return;
    free_sys_image(im->sysimages[0], task);
    free_sys_image(im->sysimages[1], task);
    im->sysimages[0] = kvs::makeSysImage();
    im->sysimages[1] = nullptr;
}

void KvScaleJavaImage(void* window, PID task, KvImageBody* im, const KvColorMap*, const void*, int zx,
                      int zy) {
    kvs::recordToolkitCall("KvScaleJavaImage", {winIdOf(window), task, zx, zy});
    if (!im) return;
    free_java_image(im->javaimages[0]);
    free_java_image(im->javaimages[1]);
    im->javaimages[0] = kvs::makeJavaImage();
    im->javaimages[1] = nullptr;
}

void TmGetImage2(void* window, PID task, const int* rect, int color, KvImageBody* out, KvColorMap* map) {
    kvs::recordToolkitCall("TmGetImage2", {winIdOf(window), task, rect ? rect[0] : 0, rect ? rect[1] : 0,
                                           rect ? rect[2] : 0, rect ? rect[3] : 0, color});
    XWin* w = xwin(window);
    if (!w || !rect || !out) return;
    int x0 = std::clamp(kvs::unitsToPixelsX(std::min(rect[0], rect[2])), 0, w->w);
    int x1 = std::clamp(kvs::unitsToPixelsX(std::max(rect[0], rect[2])), 0, w->w);
    int y0 = std::clamp(kvs::unitsToPixelsY(std::min(rect[1], rect[3])), 0, w->h);
    int y1 = std::clamp(kvs::unitsToPixelsY(std::max(rect[1], rect[3])), 0, w->h);
    if (x1 <= x0 || y1 <= y0) return;
    int wd = x1 - x0, ht = y1 - y0;
    XImage* img = XGetImage(dpy(), w->pix, x0, y0, wd, ht, AllPlanes, ZPixmap);
    if (!img) return;
    kvs::detail::packPicture(
        task, color, wd, ht,
        [&](int x, int y) { return static_cast<uint32_t>(XGetPixel(img, x, y) & 0xffffff); }, out, map);
    XDestroyImage(img);
}

void XmPutSomeHourglass(void) {
    kvs::recordToolkitCall("XmPutSomeHourglass", {});
}

void KvFlush(void) {
    kvs::recordToolkitCall("KvFlush", {});
    if (Display* d = dpy()) XFlush(d);
}

void extract_trans(const KvPoint* p, int w, int h, TransMatrix* out) {
    if (!out) return;
    *out = TransMatrix{1, 0, 0, 1, 0, 0};
    if (!p) return;
    double fw = w ? w : 1, fh = h ? h : 1;
    out->sx = (p[1].x - p[0].x) / fw;
    out->shy = (p[1].y - p[0].y) / fw;
    out->shx = (p[3].x - p[0].x) / fh;
    out->sy = (p[3].y - p[0].y) / fh;
    out->tx = p[0].x;
    out->ty = p[0].y;
}

void calculate_inverse(const TransMatrix* m, TransMatrix* out) {
    if (!out) return;
    *out = TransMatrix{1, 0, 0, 1, 0, 0};
    if (!m) return;
    double det = m->sx * m->sy - m->shx * m->shy;
    if (std::fabs(det) < 1e-12) return;
    out->sx = m->sy / det;
    out->shy = -m->shy / det;
    out->shx = -m->shx / det;
    out->sy = m->sx / det;
    out->tx = -(out->sx * m->tx + out->shx * m->ty);
    out->ty = -(out->shy * m->tx + out->sy * m->ty);
}

}  // extern "C"
