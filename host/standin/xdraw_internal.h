// Shared between the files of the stand-in drawing toolkit (xwindows, xclipping, xfills, xdraw,
// ximages, xpng, xrecorder, xsheets): the X state of the windows and the helpers that more than
// one of them uses.
#ifndef KVS_XDRAW_INTERNAL_H
#define KVS_XDRAW_INTERNAL_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdint>
#include <map>
#include <vector>

#include "kv/drawing.h"
#include "kvs_drawing.h"
#include "xconn.h"

namespace kvs::xdraw {

// Xlib takes 16-bit coordinates: geometry is clipped to this band around the pixmap first.
constexpr double kMargin = 64;

struct XWin {
    Window win = 0;
    Pixmap pix = 0;
    int w = 0, h = 0;
    bool mapped = false;
    // The pixel size the window server gave the mapped window after a resize (0: none yet).
    int serverW = 0, serverH = 0;
    // The text cursor, shown over the pixmap's picture on the window and never drawn into the
    // pixmap: whatever repaints the pixmap leaves it where the text engine put it.
    bool caret = false;
    int caretX = 0, caretY0 = 0, caretY1 = 0;
};

struct XState {
    GC gc = nullptr;
    // Copies the pictures to the windows, whatever function and clip the drawing left in gc.
    GC showGc = nullptr;
    std::map<int, XWin> wins;
    bool recording = false;
    std::vector<kvs::XRequest> reqs;
    XWin sheet;  // the print stream's current sheet
    // The sheet's page on the print stream's cairo surface, in sheet pixels; drawing aimed at
    // the sheet goes there. sheetRaster: something drew on the sheet's pixmap itself.
    cairo_t* sheetCr = nullptr;
    bool sheetRaster = false;
    // Windows whose drawing goes to another pixmap for now (an inset's off-screen map); the
    // pixmaps are their owner's.
    std::map<int, XWin> targets;
};
XState& xs();
// The host's X connection once it is open (xconn.h): every drawing path has opened it, through
// xwin or xAvailable; releasing and flushing do not open it.
inline Display* dpy() {
    return kvs::xDisplayIfOpen();
}
// The toolkit's one graphics context, made on first use; needs the connection open.
GC drawGC();
void freeWin(XWin& w);
int winIdOf(void* shell);
// Pixels per window unit, from the toolkit's dot size.
double dotX();
double dotY();
// Where a window's drawing goes: the print sheet, the window's current target or the window;
// none without a server or an open window.
XWin* xwin(void* shell);
// The window's own X state, made on first use: a pixmap of the window's size, cleared to white.
XWin* ownXwin(int id);
// Copies the pixmap to a mapped window, the text cursor over it.
void show(XWin* w);
// Names a window for window managers: _NET_WM_NAME in UTF-8 and WM_NAME in a form each reads
// right (STRING when Latin-1 holds it, else compound text). A title that is not UTF-8 is taken
// as the host's encoding.
void setTitle(Display* d, Window win, const std::string& title);

// ---- colours and fills (xfills.cpp)

uint32_t rgbOf(const KvColorEntry& c);
bool transparent(const KvColorEntry& c);
uint32_t mix(uint32_t back, uint32_t fore, double t);
// Pixel values for a raster operation: the function and the pixel a colour is drawn with.
struct Ink {
    int function;
    unsigned long pixel;
};
Ink inkFor(int op, uint32_t rgb);
// An image's pixel (sx, sy): whether its mask leaves it out, and its colour (a 1-bit image is
// black on white; an index outside the map is black, 0 white).
inline bool imageMasked(const KvImageBody* im, int sx, int sy) {
    return im->mask && im->maskrowbytes >= (im->width + 7) / 8 &&
           !(im->mask[sy * im->maskrowbytes + sx / 8] & (0x80 >> (sx % 8)));
}
inline uint32_t imageColor(const KvImageBody* im, const KvColorMap* map, int sx, int sy) {
    if (im->depth == 1) return (im->pixels[sy * im->rowbytes + sx / 8] & (0x80 >> (sx % 8))) ? 0 : 0xffffff;
    const int i = im->pixels[sy * im->rowbytes + sx];
    return map && map->entries && i < map->count ? rgbOf(map->entries[i]) : (i ? 0 : 0xffffff);
}
void setInk(Ink ink, int lineWidth, int lineStyle);
// A built-in pattern that is not solid as a stipple; false for a solid one or a number outside
// the table (drawn solid).
bool patternBits(int k, unsigned char bits[8]);
// The desk grey: what operation 0 leaves in a pattern's clear bits.
constexpr uint32_t kDeskGrey = 0xc0c0c0;
// Paints the figure (already as a region) in the fill the record gives.
void paintFill(XWin* w, Region figureReg, const KvPathAttr* a, XRectangle clipRect);
// The line's colour; none set when the line is not drawn.
uint32_t lineColor(const KvPathAttr* a, bool* none);

// ---- geometry in pixels and clipping (xclipping.cpp)

struct DPt {
    double x, y;
};
DPt toPx(const KvPoint& p);
// One subpath as a pixel polyline; curves are flattened pair by pair.
std::vector<DPt> subpathPoints(const KvPath& p);
// Sutherland-Hodgman against the band around the pixmap, so that no coordinate wraps.
std::vector<DPt> clipPolygon(std::vector<DPt> poly, double x0, double y0, double x1, double y1);
// Liang-Barsky: the part of a segment inside the band, or false.
bool clipSegment(DPt& a, DPt& b, double x0, double y0, double x1, double y1);
XPoint xp(DPt p);
// Subpaths joined into one point list whose even-odd fill is the figure.
std::vector<XPoint> figure(const std::vector<std::vector<DPt>>& subs);
// The clip rectangle {x, y, w, h} in window units as pixels, cut to the window (the whole
// window without one).
XRectangle clipRect(XWin* w, const int* clip);
// The clip of a drawing: the rectangle {x, y, w, h} in window units, and the mask polygons.
Region clipRegion(XWin* w, const int* clip, const KvClipList* mask, XRectangle* rectOut);

// ---- the bench recorder (xrecorder.cpp)

// Keeps the X request while recording is on.
void record(kvs::XRequest::Kind k, Ink ink, int lw, int ls, XRectangle clip, std::vector<XPoint> pts);

// ---- the print backend (xprint.cpp)
//
// Beside the X backend and selected by the target: when a drawing's target is the print sheet,
// the toolkit draws it as vectors on the sheet's cairo context, in the sheet's pixels, instead
// of on the sheet's pixmap. Windows and pixmaps never come here.

// The sheet's cairo context when w is the print sheet, else null.
cairo_t* printCr(XWin* w);
// Saves the context and clips it as clipRegion would the X drawing; undone by cairo_restore.
void printClip(cairo_t* cr, XWin* w, const int* clip, const KvClipList* mask);
// The ink as cairo's source and operator: copy as itself; the exclusive-or inks as DIFFERENCE
// (exact for inverting, 0xffffff; for other colours exact over white and black paper).
void printInk(cairo_t* cr, Ink ink);
// The subpaths as cairo's path, curves as curves, in sheet pixels.
void printPath(cairo_t* cr, const KvPath* paths, int n, bool closed);
// Fills the current path in the fill the record gives, as paintFill does on a pixmap.
void printFill(cairo_t* cr, const KvPathAttr* a);
// Fills the current path with an 8 by 8 stipple (X bitmap order) at the device's pixels from
// the origin: set bits in fore, clear bits in back unless backClear.
void printStipple(cairo_t* cr, const unsigned char* bits, int bw, int bh, int rowBytes, Ink fore, Ink back,
                  bool backClear, double ox, double oy);
// TmPolyline, the grid's lines or dots, TmFillRect and KvPutImage on the sheet.
void printPolyline(cairo_t* cr, XWin* w, int n, const KvPathAttr* a, const KvPath* paths, const int* clip,
                   const KvClipList* mask);
void printGrid(cairo_t* cr, XWin* w, int n, const int16_t* pts, int l, int r, int t, int b, bool dots);
void printFillRect(cairo_t* cr, XWin* w, double x0, double y0, double x1, double y1, Ink ink, bool opaque,
                   unsigned long clearPixel, const unsigned char* bits, double ox, double oy,
                   const int* clip);
void printImage(cairo_t* cr, XWin* w, const int* box, const KvImageBody* im, int op, const KvColorMap* map,
                const int* clip);

}  // namespace kvs::xdraw

#endif
