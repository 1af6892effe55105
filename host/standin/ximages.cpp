// Images of the stand-in drawing toolkit: KvPutImage paints a device image (1 or 8 bits a
// pixel, with its mask and colour map) scaled into its box; the scale calls make the device
// images the library keeps; TmGetImage2 grabs a window's pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "kv/drawing.h"
#include "kv/images.h"
#include "kv/toolkit.h"
#include "kvs_images.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "xdraw_internal.h"

using namespace kvs::xdraw;

int16_t NoColor = 0;
int KvRequestGreyscale = 0;

namespace {
int g_amIColor = 1;
int g_colorState = 0;
void resetImages() {
    g_amIColor = 1;
    g_colorState = 0;
    NoColor = 0;
    KvRequestGreyscale = 0;
}
kvs::OnReset g_reset(resetImages);
}  // namespace

namespace kvs {
void setAmIColor(int on) {
    g_amIColor = on;
}
void setColorState(int state) {
    g_colorState = state;
}
}  // namespace kvs

namespace {

// The movable pictures of KvMoveRegion, one per record: the picture itself and what lay under it
// where it is shown, both cut to the record's bounding rectangle (words 5..8).
struct Picture {
    XWin* win = nullptr;
    Pixmap pic = 0, under = 0;
    int w = 0, h = 0;
    bool shown = false;  // false at the start: the picture then coincides with the window
    XRectangle at{};     // where it is shown, cut to the bounds
    int sx = 0, sy = 0;  // the part of the picture shown there
};
std::map<const int32_t*, Picture> g_pictures;

GC copyGC() {
    GC gc = drawGC();
    XSetFunction(dpy(), gc, GXcopy);
    XSetClipMask(dpy(), gc, None);
    return gc;
}

void dropPicture(Picture& p) {
    if (Display* d = dpy()) {
        if (p.pic) XFreePixmap(d, p.pic);
        if (p.under) XFreePixmap(d, p.under);
    }
    p = Picture{};
}

void putBack(Picture& p) {
    kvs::detail::xDrew();
    if (!p.shown || !p.under) return;
    XCopyArea(dpy(), p.under, p.win->pix, copyGC(), 0, 0, p.at.width, p.at.height, p.at.x, p.at.y);
    p.shown = false;
}

void showAt(Picture& p, int x, int y, const int32_t* rec) {
    kvs::detail::xDrew();
    const long bx0 = std::max(rec[5], 0), by0 = std::max(rec[6], 0);
    const long bx1 = std::min<long>(long{rec[5]} + rec[7], p.win->w),
               by1 = std::min<long>(long{rec[6]} + rec[8], p.win->h);
    const long x0 = std::max<long>(x, bx0), y0 = std::max<long>(y, by0);
    const long x1 = std::min<long>(long{x} + p.w, bx1), y1 = std::min<long>(long{y} + p.h, by1);
    if (x1 <= x0 || y1 <= y0) return;
    p.at = XRectangle{static_cast<short>(x0), static_cast<short>(y0), static_cast<unsigned short>(x1 - x0),
                      static_cast<unsigned short>(y1 - y0)};
    p.sx = static_cast<int>(x0 - x);
    p.sy = static_cast<int>(y0 - y);
    GC gc = copyGC();
    XCopyArea(dpy(), p.win->pix, p.under, gc, p.at.x, p.at.y, p.at.width, p.at.height, 0, 0);
    XCopyArea(dpy(), p.pic, p.win->pix, gc, p.sx, p.sy, p.at.width, p.at.height, p.at.x, p.at.y);
    p.shown = true;
}

void movePicture(XWin* w, int op, int x, int y, const int32_t* rec) {
    Display* d = dpy();
    auto it = g_pictures.find(rec);
    if (op == 0) {
        if (it != g_pictures.end()) dropPicture(it->second);
        if (!w || !d || !w->pix) return;
        const long sx = rec[9], sy = rec[10], sw = rec[11], sh = rec[12];
        // The source must lie in the window, and the picture be of a size X can hold.
        if (sw <= 0 || sh <= 0 || sw > 32767 || sh > 32767 || sx < 0 || sy < 0 || sx + sw > w->w ||
            sy + sh > w->h)
            return;
        Picture& p = g_pictures[rec];
        p.win = w;
        p.w = static_cast<int>(sw);
        p.h = static_cast<int>(sh);
        const int depth = DefaultDepth(d, DefaultScreen(d));
        p.pic = XCreatePixmap(d, w->pix, static_cast<unsigned>(sw), static_cast<unsigned>(sh),
                              static_cast<unsigned>(depth));
        p.under = XCreatePixmap(d, w->pix, static_cast<unsigned>(sw), static_cast<unsigned>(sh),
                                static_cast<unsigned>(depth));
        XCopyArea(d, w->pix, p.pic, copyGC(), static_cast<int>(sx), static_cast<int>(sy),
                  static_cast<unsigned>(sw), static_cast<unsigned>(sh), 0, 0);
        return;
    }
    if (it == g_pictures.end() || it->second.win != w || !w) return;
    Picture& p = it->second;
    putBack(p);
    if (op == 1) showAt(p, x, y, rec);
    show(w);
    if (op == 2) {
        dropPicture(p);
        g_pictures.erase(it);
    }
}

void resetPictures() {
    for (auto& [rec, p] : g_pictures) dropPicture(p);
    g_pictures.clear();
}
kvs::OnReset g_resetPictures(resetPictures);

}  // namespace

extern "C" {

int KvAmIColor(void) {
    return g_amIColor;
}

int OrnbColorState(void) {
    return g_colorState;
}

void KvMoveRegion(void* window, int op, int x, int y, int32_t* record) {
    std::vector<long> ints{winIdOf(window), op, x, y};
    for (int i = 0; i < 13; ++i) ints.push_back(record ? record[i] : 0);
    kvs::recordToolkitCall("KvMoveRegion", ints);
    if (record) movePicture(xwin(window), op, x, y, record);
}

void KvPutImage(void* window, PID task, const int* box, const KvImageBody* im, const KvPathAttr* a,
                const void* typeData, int zx, int zy, const KvColorMap* map, const int* clip) {
    // A null typeData gives a position of two words, not a box.
    const bool atPosition = typeData == nullptr;
    const bool full = box && !atPosition;
    kvs::recordToolkitCall("KvPutImage", {winIdOf(window), task, box ? box[0] : 0, box ? box[1] : 0,
                                          full ? box[2] : 0, full ? box[3] : 0, zx, zy, KvRequestGreyscale});
    XWin* w = xwin(window);
    if (!w || !box || !im || !im->pixels || im->width <= 0 || im->height <= 0) return;
    if (im->depth != 1 && im->depth != 8) return;
    // Rows shorter than the pixels they must hold are not read.
    if (im->rowbytes < (im->depth == 1 ? (im->width + 7) / 8 : im->width)) return;
    double x0, x1, y0, y1;
    if (atPosition) {
        x0 = std::floor(box[0] * dotX());
        y0 = std::floor(box[1] * dotY());
        x1 = x0 + im->width;
        y1 = y0 + im->height;
    } else {
        x0 = std::floor(std::min(box[0], box[2]) * dotX());
        x1 = std::floor(std::max(box[0], box[2]) * dotX());
        y0 = std::floor(std::min(box[1], box[3]) * dotY());
        y1 = std::floor(std::max(box[1], box[3]) * dotY());
    }
    if (x1 <= x0 || y1 <= y0) return;
    if (cairo_t* pc = printCr(w)) {
        if (atPosition) {
            const int pbox[4] = {box[0], box[1], static_cast<int>(std::min(x1 / dotX(), 1e9)),
                                 static_cast<int>(std::min(y1 / dotY(), 1e9))};
            return printImage(pc, w, pbox, im, a ? a->rasterOp : 3, map, clip);
        }
        return printImage(pc, w, box, im, a ? a->rasterOp : 3, map, clip);
    }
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
            if (imageMasked(im, sx, sy)) continue;
            Ink ink = inkFor(op, imageColor(im, map, sx, sy));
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

}  // extern "C"
