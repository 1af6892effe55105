// Colours and fills of the stand-in drawing toolkit: the host's colours and raster operations as
// X inks, the built-in patterns, the fill styles of a figure (patterns, bitmaps, gradients,
// tints), the line colour, and TmFillRect.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "xdraw_internal.h"

using namespace kvs::xdraw;

namespace kvs::xdraw {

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

namespace {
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

// A fill's ink: that of the set bits, and whether the clear bits are painted too (and with what).
struct FillInk {
    Ink ink{GXcopy, 0};
    bool opaque = false;
    unsigned long clearPixel = 0;
};

FillInk fillInkOf(int op, const KvColorMap* maps, int fore, int back) {
    auto colorAt = [&](int i, uint32_t dflt) {
        return maps && i >= 0 && i < maps->count && maps->entries ? rgbOf(maps->entries[i]) : dflt;
    };
    FillInk f;
    switch (op) {
        case 0:
            f.ink = Ink{GXcopy, 0xffffff};
            f.opaque = true;
            f.clearPixel = kDeskGrey;
            break;
        case 15:
            f.ink = Ink{GXcopy, 0x000000};
            break;
        case 6:
            f.ink = inkFor(6, colorAt(fore, 0));
            break;
        case 10:
            f.ink = Ink{GXxor, 0xffffff};
            break;
        default:
            f.ink = Ink{GXcopy, colorAt(fore, 0)};
            f.opaque = true;
            f.clearPixel = colorAt(back, 0xffffff);
            break;
    }
    return f;
}

// The fill's pixels {x0, y0, x1, y1}, within the band about the window: device pixels already
// (convert 0: the pixel editor's cells), or window units.
void fillPixels(const XWin* w, int convert, int x, int y, int wd, int ht, double* px) {
    double& x0 = px[0];
    double& y0 = px[1];
    double& x1 = px[2];
    double& y1 = px[3];
    if (convert == 0) {
        // Device pixels already (the pixel editor's cells).
        x0 = std::clamp(static_cast<double>(x), -kMargin, w->w + kMargin);
        y0 = std::clamp(static_cast<double>(y), -kMargin, w->h + kMargin);
        x1 = std::clamp(static_cast<double>(x) + wd, -kMargin, w->w + kMargin);
        y1 = std::clamp(static_cast<double>(y) + ht, -kMargin, w->h + kMargin);
    } else {
        x0 = std::clamp(std::floor(x * dotX()), -kMargin, w->w + kMargin);
        y0 = std::clamp(std::floor(y * dotY()), -kMargin, w->h + kMargin);
        // The fill ends just past the pixel of its last unit, as the clip does (clipRegion):
        // ending at the pixel its end unit starts would leave the last row of a window whose
        // height is no whole number of pixels unpainted, showing whatever an earlier drawing
        // left there.
        x1 = std::clamp(std::floor((static_cast<double>(x) + wd - 1) * dotX()) + 1, -kMargin, w->w + kMargin);
        y1 = std::clamp(std::floor((static_cast<double>(y) + ht - 1) * dotY()) + 1, -kMargin, w->h + kMargin);
    }
}

}  // namespace

bool patternBits(int k, unsigned char bits[8]) {
    if (!kvs::builtinPattern(k, bits)) return false;
    return !std::all_of(bits, bits + 8, [](unsigned char b) { return b == 0xff; });
}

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

}  // namespace kvs::xdraw

namespace kvs {

bool builtinPattern(int k, unsigned char bits[8]) {
    if (k < 0 || k >= static_cast<int>(sizeof kvs::xdraw::kPatterns / sizeof kvs::xdraw::kPatterns[0]))
        return false;
    std::memcpy(bits, kvs::xdraw::kPatterns[k], 8);
    return true;
}

}  // namespace kvs

extern "C" {

void TmFillRect(void* window, int convert, int x, int y, int wd, int ht, int op, int pattern,
                const KvColorMap* maps, int fore, int back, int ox, int oy, const int* clip) {
    kvs::recordCall(kvs::TmFillRectCall{.window = winIdOf(window),
                                        .x = x,
                                        .y = y,
                                        .width = wd,
                                        .height = ht,
                                        .op = op,
                                        .pattern = pattern,
                                        .fore = fore,
                                        .back = back,
                                        .originX = ox,
                                        .originY = oy});
    XWin* w = xwin(window);
    if (!w || wd <= 0 || ht <= 0) return;
    Display* d = dpy();
    GC gc = drawGC();
    // A fill has no mask, so its clip is one rectangle: the fill is cut to it here and drawn
    // with the GC unclipped, as every drawing leaves it, instead of setting and resetting the
    // GC's clip for each of the thousands of fills of a cell view. The pixels are the same,
    // stipples included: their origin is the window's.
    const XRectangle cr = clipRect(w, clip);
    const FillInk fi = fillInkOf(op, maps, fore, back);
    const Ink ink = fi.ink;
    const bool opaque = fi.opaque;
    const unsigned long clearPixel = fi.clearPixel;
    unsigned char bits[8];
    const bool patterned = patternBits(pattern, bits);
    double px[4];
    fillPixels(w, convert, x, y, wd, ht, px);
    double &x0 = px[0], &y0 = px[1], &x1 = px[2], &y1 = px[3];
    if (cairo_t* pc = printCr(w)) {
        if (x1 > x0 && y1 > y0)
            printFillRect(pc, w, x0, y0, x1, y1, ink, opaque, clearPixel, patterned ? bits : nullptr,
                          kvs::unitsToPixelsX(ox), kvs::unitsToPixelsY(oy), clip);
        return;
    }
    setInk(ink, 0, 0);
    Pixmap stip = 0;
    if (patterned) {
        stip = XCreateBitmapFromData(d, w->pix, reinterpret_cast<char*>(bits), 8, 8);
        XSetStipple(d, gc, stip);
        XSetBackground(d, gc, clearPixel);
        XSetTSOrigin(d, gc, kvs::unitsToPixelsX(ox), kvs::unitsToPixelsY(oy));
        XSetFillStyle(d, gc, opaque ? FillOpaqueStippled : FillStippled);
    }
    x0 = std::max(x0, static_cast<double>(cr.x));
    y0 = std::max(y0, static_cast<double>(cr.y));
    x1 = std::min(x1, static_cast<double>(cr.x) + cr.width);
    y1 = std::min(y1, static_cast<double>(cr.y) + cr.height);
    if (x1 > x0 && y1 > y0) {
        XFillRectangle(d, w->pix, gc, static_cast<int>(x0), static_cast<int>(y0),
                       static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
        if (!stip)
            record(kvs::XRequest::FillRectangle, ink, 0, 0, cr,
                   {XPoint{static_cast<short>(x0), static_cast<short>(y0)},
                    XPoint{static_cast<short>(x1 - x0), static_cast<short>(y1 - y0)}});
    }
    if (patterned) {
        XSetFillStyle(d, gc, FillSolid);
        XSetTSOrigin(d, gc, 0, 0);
    }
    if (stip) XFreePixmap(d, stip);
    show(w);
}

}  // extern "C"
