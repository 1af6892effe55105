// The figures of the stand-in drawing toolkit on the X server: TmPolyline (filled and stroked
// paths in the X raster functions, clipped to the call's rectangle and mask), the handles, the
// grid, and the transforms the library asks of the toolkit. Every call is also recorded for
// tests. The rest of the toolkit: xwindows (windows and pixels), xclipping, xfills, ximages,
// xpng, xrecorder (the bench recorder) and xsheets (print sheets).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_toolkit.h"
#include "xdraw_internal.h"

using namespace kvs::xdraw;

namespace {
// The grid's clip {left .. right, top .. bottom} and its points in pixels; false when there is
// nothing to draw.
bool gridSetup(XWin* w, int n, const int16_t* pts, int l, int r, int t, int b, std::vector<XPoint>* out) {
    // Refusing comes before the clip is set: on false the callers return at once, without
    // resetting the GC.
    if (!w || n <= 0 || !pts || r < l || b < t) return false;
    // The bounds are inclusive, so 10 to 14 is 5 units wide. The sizes are worked out in 64 bits
    // and capped, since right - left + 1 can pass the int range.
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

// The band about the window that figures and lines are cut to, in pixels.
struct Band {
    double x0, y0, x1, y1;
};

// The figure of the subpaths, filled: a plain or tinted fill in one polygon request, any other
// through the fill's region.
void fillSubpaths(XWin* w, const KvPathAttr* a, const std::vector<std::vector<DPt>>& subs, Region clipReg,
                  const XRectangle& clipRect, const Band& band) {
    Display* d = dpy();
    GC gc = drawGC();
    std::vector<std::vector<DPt>> clipped;
    // Cut one by one before figure joins them, because figure already rounds to 16-bit
    // coordinates.
    for (auto& s : subs) clipped.push_back(clipPolygon(s, band.x0, band.y0, band.x1, band.y1));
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
            // A transparent back colour counts as white here, so that a tint has something to be
            // mixed with.
            uint32_t back = blackBack ? 0 : transparent(a->fillBack) ? 0xffffff : rgbOf(a->fillBack);
            // Black-only drawing turns every ink black, but a 0 % tint lays no ink: it leaves
            // the window as it is rather than painting its back colour black.
            bool clear = (!blackFore && transparent(a->fillFore)) ||
                         (blackFore && blackBack && a->fillStyle == 5 && a->fillIndex <= 0);
            // For style 5 the index counts thousandths: 250 passes 0.25 to mix. A plain fill takes
            // the fore colour alone.
            uint32_t color = a->fillStyle == 5 ? mix(back, fore, a->fillIndex / 1000.0) : fore;
            if (!clear) {
                Ink ink = inkFor(a->rasterOp, color);
                setInk(ink, 0, 0);
                XSetRegion(d, gc, clipReg);
                XFillPolygon(d, w->pix, gc, f.data(), static_cast<int>(f.size()), Complex, CoordModeOrigin);
                record(kvs::XRequest::FillPolygon, ink, 0, 0, clipRect, f);
                XSetClipMask(d, gc, None);
            }
        } else {
            Region fr = XPolygonRegion(f.data(), static_cast<int>(f.size()), EvenOddRule);
            // fr is narrowed in place and clipReg stays whole, since TmPolyline still needs it for
            // the lines.
            XIntersectRegion(fr, clipReg, fr);
            paintFill(w, fr, a, clipRect);
            XDestroyRegion(fr);
        }
    }
}

// Each subpath's line: in one request when it lies in the band, else its segments cut to it.
void strokeSubpaths(XWin* w, const KvPathAttr* a, const std::vector<std::vector<DPt>>& subs, Region clipReg,
                    const XRectangle& clipRect, const Band& band) {
    // The line runs only between the points given: unlike the fill, it is not closed from the last
    // point back to the first.
    Display* d = dpy();
    GC gc = drawGC();
    bool none = false;
    uint32_t color = lineColor(a, &none);
    if (!none) {
        // Width 0 is X's thin line. Wider lines are scaled by the horizontal factor and rounded:
        // at 0.1 pixels per unit, 20 gives 2 and 4 gives 0.
        int lw =
            a->lineWidth <= 1 ? 0 : std::clamp(static_cast<int>(std::lround(a->lineWidth * dotX())), 0, 2000);
        Ink ink = inkFor(a->rasterOp, color);
        setInk(ink, lw, a->lineStyle > 0 ? a->lineStyle : 0);
        XSetRegion(d, gc, clipReg);
        for (auto& s : subs) {
            if (s.size() < 2) continue;
            // A single request lets X join the corners. Segments cut to the band are drawn without
            // joins, so that way is kept for lines that leave it, whose points may not fit 16
            // bits.
            bool inBand = std::all_of(s.begin(), s.end(), [&](DPt p) {
                return p.x >= band.x0 && p.x <= band.x1 && p.y >= band.y0 && p.y <= band.y1;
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
                    if (clipSegment(p, q, band.x0, band.y0, band.x1, band.y1)) {
                        segs.push_back(xp(p));
                        segs.push_back(xp(q));
                    }
                }
                if (!segs.empty()) {
                    // Two XPoints in a row have the layout of one XSegment, four shorts, hence
                    // half the count.
                    XDrawSegments(d, w->pix, gc, reinterpret_cast<XSegment*>(segs.data()),
                                  static_cast<int>(segs.size() / 2));
                    record(kvs::XRequest::DrawSegments, ink, lw, a->lineStyle, clipRect, segs);
                }
            }
        }
        XSetClipMask(d, gc, None);
        // Back to plain copying, so that this raster function does not carry over to the next user
        // of the GC.
        setInk(Ink{GXcopy, 0}, 0, 0);
    }
}

}  // namespace

extern "C" {

// Recorded before the arguments are checked, so tests also see calls that draw nothing. The fill
// goes before the line, which leaves the outline on top, and both work from the same pixel points.
void TmPolyline(void* window, int n, const KvPathAttr* a, const KvPath* paths, const int* clip,
                const KvClipList* mask) {
    long total = 0;
    for (int i = 0; paths && i < n; ++i) total += paths[i].npts;
    kvs::recordCall(kvs::TmPolylineCall{.window = winIdOf(window),
                                        .paths = n,
                                        .rasterOp = a ? a->rasterOp : 0,
                                        .pathFlags = a ? static_cast<long>(a->pathFlags) : 0,
                                        .clipX = clip ? clip[0] : 0,
                                        .clipY = clip ? clip[1] : 0,
                                        .clipWidth = clip ? clip[2] : 0,
                                        .clipHeight = clip ? clip[3] : 0,
                                        .masks = mask ? mask->count : 0,
                                        .points = total});
    XWin* w = xwin(window);
    if (!w || !a || !paths || n <= 0) return;
    // Printing goes to cairo instead of the pixmap, and leaves before clipRegion allocates a
    // region that would have to be freed.
    if (cairo_t* cr = printCr(w)) return printPolyline(cr, w, n, a, paths, clip, mask);
    XRectangle clipRect;
    Region clipReg = clipRegion(w, clip, mask, &clipRect);
    // Reaches kMargin past the window on each side, so that the edges a cut adds to a figure fall
    // outside the visible part.
    const Band band{-kMargin, -kMargin, w->w + kMargin, w->h + kMargin};
    std::vector<std::vector<DPt>> subs;
    for (int i = 0; i < n; ++i) subs.push_back(subpathPoints(paths[i]));
    if (a->pathFlags & KV_PA_FILL) fillSubpaths(w, a, subs, clipReg, clipRect, band);
    if (a->pathFlags & KV_PA_LINE) strokeSubpaths(w, a, subs, clipReg, clipRect, band);
    XDestroyRegion(clipReg);
    show(w);
}

// The handle inverts what lies under it, so drawing it again at the same place with the same clip
// restores the pixels.
void KvDrawHandle(void* window, int x, int y, int kind, int hAlign, int vAlign, const int* clip) {
    kvs::recordCall(kvs::KvDrawHandleCall{
        .window = winIdOf(window), .x = x, .y = y, .kind = kind, .hAlign = hAlign, .vAlign = vAlign});
    XWin* w = xwin(window);
    if (!w) return;
    // A handle is kHandle pixels square: before the point, after it, or centred on it.
    constexpr int kHandle = 5;
    auto start = [](double p, int align) {
        // For a point at 100 the handle covers 95 to 99 (align 1), 101 to 105 (align 2) or 98 to
        // 102 (any other).
        return align == 1 ? p - kHandle : align == 2 ? p + 1 : p - kHandle / 2;
    };
    const double px = std::clamp(std::floor(x * dotX()), -kMargin, w->w + kMargin);
    const double py = std::clamp(std::floor(y * dotY()), -kMargin, w->h + kMargin);
    const int hx = static_cast<int>(start(px, hAlign)), hy = static_cast<int>(start(py, vAlign));
    if (cairo_t* cr = printCr(w)) {
        printClip(cr, w, clip, nullptr);
        printInk(cr, Ink{GXxor, 0xffffff});
        cairo_rectangle(cr, hx, hy, kHandle, kHandle);
        // Under the even-odd rule the inner 3 by 3 square becomes a hole, leaving a ring one pixel
        // wide.
        if (kind == 2) cairo_rectangle(cr, hx + 1, hy + 1, kHandle - 2, kHandle - 2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    Display* d = dpy();
    GC gc = drawGC();
    Region reg = clipRegion(w, clip, nullptr, nullptr);
    XSetRegion(d, gc, reg);
    setInk(Ink{GXxor, 0xffffff}, 0, 0);
    if (kind == 2) {
        // Hollow, drawn as four strips so that no pixel is inverted twice.
        XFillRectangle(d, w->pix, gc, hx, hy, kHandle, 1);
        // The two rows take 5 pixels each, corners included, and the two columns only the 3
        // between them: 16 pixels in all.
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

// Joins the points in their order into one connected line, where KvDrawPoints sets them singly.
// The bounds come as left, right, top, bottom and are inclusive.
void KvDrawLines(void* window, int n, const int16_t* pts, int l, int r, int t, int b) {
    kvs::recordCall(kvs::KvDrawLinesCall{
        {.window = winIdOf(window), .count = n, .left = l, .right = r, .top = t, .bottom = b}});
    XWin* w = xwin(window);
    if (cairo_t* cr = printCr(w)) return printGrid(cr, w, n, pts, l, r, t, b, false);
    std::vector<XPoint> xpts;
    if (!gridSetup(w, n, pts, l, r, t, b, &xpts)) return;
    setInk(Ink{GXcopy, kvs::kGridLineColor}, 0, 0);
    XDrawLines(dpy(), w->pix, drawGC(), xpts.data(), static_cast<int>(xpts.size()), CoordModeOrigin);
    XSetClipMask(dpy(), drawGC(), None);
    show(w);
}

void KvDrawPoints(void* window, int n, const int16_t* pts, int l, int r, int t, int b) {
    kvs::recordCall(kvs::KvDrawPointsCall{
        {.window = winIdOf(window), .count = n, .left = l, .right = r, .top = t, .bottom = b}});
    XWin* w = xwin(window);
    if (cairo_t* cr = printCr(w)) return printGrid(cr, w, n, pts, l, r, t, b, true);
    std::vector<XPoint> xpts;
    if (!gridSetup(w, n, pts, l, r, t, b, &xpts)) return;
    setInk(Ink{GXcopy, kvs::kGridDotColor}, 0, 0);
    XDrawPoints(dpy(), w->pix, drawGC(), xpts.data(), static_cast<int>(xpts.size()), CoordModeOrigin);
    XSetClipMask(dpy(), drawGC(), None);
    show(w);
}

// Moves the corners in pts1 to those of a part of the image, cols by rows from (col0, row0). With
// width 200, col0 50 and cols 100, u runs from 0.25 to 0.75, so a level edge from x 0 to 400
// becomes 100 to 300.
void modify_trans(KvImageTrans* t, const KvImageBody* desc, int, int, int col0, int row0, int cols,
                  int rows) {
    if (!t || !desc || !t->pts1 || t->npts1 < 4 || desc->width <= 0 || desc->height <= 0) return;
    // Copied, since at() must go on reading the old corners while the new ones are stored over
    // them.
    const KvPoint c[4] = {t->pts1[0], t->pts1[1], t->pts1[2], t->pts1[3]};
    // The point at fractions (u, v) of the old image, bilinear in its four corners.
    const auto at = [&](double u, double v) {
        const double x =
            (1 - u) * (1 - v) * c[0].x + u * (1 - v) * c[1].x + u * v * c[2].x + (1 - u) * v * c[3].x;
        const double y =
            (1 - u) * (1 - v) * c[0].y + u * (1 - v) * c[1].y + u * v * c[2].y + (1 - u) * v * c[3].y;
        return KvPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    };
    const double u0 = double(col0) / desc->width, u1 = double(col0 + cols) / desc->width;
    const double v0 = double(row0) / desc->height, v1 = double(row0 + rows) / desc->height;
    t->pts1[0] = at(u0, v0);
    t->pts1[1] = at(u1, v0);
    t->pts1[2] = at(u1, v1);
    t->pts1[3] = at(u0, v1);
    // A fifth point repeats the first to close the outline, so it has to follow the moved corner.
    if (t->npts1 > 4) t->pts1[4] = t->pts1[0];
}

// Builds the matrix from image pixels to points: corner 0 is the origin, corner 1 the end of the
// width, corner 3 the end of the height. Corner 2 is not read, so only a parallelogram is met
// exactly. Corners (10,20), (110,20) and (10,70) with w 50 and h 25 give a scale of 2 and a shift
// of (10,20).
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

// m and out must be different objects, as out is set to the identity before m is read. That
// identity is also the answer for a null m or a determinant close to zero.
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
    // Needs the inverted scale and shear set above. A scale of 2 with shift (10,20) inverts to 0.5
    // with shift (-5,-10), which takes (30,40) back to (10,10).
    out->tx = -(out->sx * m->tx + out->shx * m->ty);
    out->ty = -(out->shy * m->tx + out->sy * m->ty);
}

}  // extern "C"
