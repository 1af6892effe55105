// Print sheets of the stand-in drawing toolkit: while the print stream has a sheet open and
// TmAmSE is set, every drawing call of the toolkit and the text engine is aimed at the sheet
// instead of a window (see xwin). The toolkit's calls and the text engine's texts draw on the
// sheet's cairo page as vectors (xprint); what reaches the sheet's pixmap itself is read back
// and laid over the page as an image.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>

#include "kv/drawing.h"
#include "standin_internal.h"
#include "xdraw_internal.h"

using namespace kvs::xdraw;

int TmAmSE = 0;

namespace kvs::detail {

bool xBeginSheet(int widthPx, int heightPx, cairo_t* page) {
    if (!xAvailable()) return false;
    freeWin(xs().sheet);
    xs().sheetCr = page;
    xs().sheetRaster = false;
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
    xs().sheetCr = nullptr;
    xs().sheetRaster = false;
}
bool xSheetOpen() {
    return xs().sheet.pix != 0;
}
cairo_t* xPrintContext() {
    return TmAmSE && xs().sheet.pix ? xs().sheetCr : nullptr;
}
bool xSheetRasterUsed() {
    return xs().sheetRaster;
}

}  // namespace kvs::detail
