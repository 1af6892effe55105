// The print backend of the stand-in drawing toolkit: what the X backend draws on a pixmap, drawn
// as vectors with cairo on the print sheet's page, in the sheet's pixels (the print stream
// scales them to points). Figures are cairo paths (curves stay curves) stroked with the call's
// width and dash, X's butt caps and mitre joins; fills, tints and gradient bands are cairo fills;
// patterns and bitmap fills are repeating cairo patterns at the device's pixels; clips are
// cairo clips. The X backend's rounding to whole pixels is not copied: positions stay exact.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kv/drawing.h"
#include "kv/images.h"
#include "xdraw_internal.h"

namespace kvs::xdraw {

namespace {
double pxX(double u) {
    return u * dotX();
}
double pxY(double u) {
    return u * dotY();
}
void setRgb(cairo_t* cr, unsigned long pixel) {
    cairo_set_source_rgb(cr, (pixel >> 16 & 0xff) / 255.0, (pixel >> 8 & 0xff) / 255.0,
                         (pixel & 0xff) / 255.0);
}
}  // namespace

cairo_t* printCr(XWin* w) {
    return w && w == &xs().sheet ? xs().sheetCr : nullptr;
}

void printClip(cairo_t* cr, XWin* w, const int* clip, const KvClipList* mask) {
    cairo_save(cr);
    double x0 = 0, y0 = 0, x1 = w->w, y1 = w->h;
    if (clip) {
        // From the pixel of its first unit, as the X backend's, to just past the pixel a thin
        // line on its last unit covers. Strokes stay at their exact positions here, so the X
        // backend's end (the last unit's pixel rounded down) would cut a frame's right and
        // bottom lines to a sliver.
        x0 = std::floor(clip[0] * dotX()), y0 = std::floor(clip[1] * dotY());
        x1 = clip[2] > 0 ? (static_cast<double>(clip[0]) + clip[2] - 1) * dotX() + 1 : x0;
        y1 = clip[3] > 0 ? (static_cast<double>(clip[1]) + clip[3] - 1) * dotY() + 1 : y0;
        x0 = std::clamp(x0, 0.0, static_cast<double>(w->w));
        y0 = std::clamp(y0, 0.0, static_cast<double>(w->h));
        x1 = std::clamp(x1, x0, static_cast<double>(w->w));
        y1 = std::clamp(y1, y0, static_cast<double>(w->h));
    }
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    if (mask && mask->count > 0 && mask->paths) {
        // Mask polygons by their points, as the X backend takes them, even-odd.
        for (int i = 0; i < mask->count; ++i) {
            const KvPath& p = mask->paths[i];
            if (p.npts < 3 || !p.pts) continue;
            cairo_move_to(cr, pxX(p.pts[0].x), pxY(p.pts[0].y));
            for (int k = 1; k < p.npts; ++k) cairo_line_to(cr, pxX(p.pts[k].x), pxY(p.pts[k].y));
            cairo_close_path(cr);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }
}

void printInk(cairo_t* cr, Ink ink) {
    cairo_set_operator(cr, ink.function == GXxor ? CAIRO_OPERATOR_DIFFERENCE : CAIRO_OPERATOR_OVER);
    setRgb(cr, ink.pixel);
}

void printPath(cairo_t* cr, const KvPath* paths, int n, bool closed) {
    for (int i = 0; i < n; ++i) {
        const KvPath& p = paths[i];
        if (!p.pts || p.npts < (closed ? 3 : 2)) continue;
        auto at = [](const KvPoint& q) { return std::pair{pxX(q.x), pxY(q.y)}; };
        bool started = false;
        auto to = [&](const KvPoint& q) {
            auto [x, y] = at(q);
            if (started)
                cairo_line_to(cr, x, y);
            else
                cairo_move_to(cr, x, y);
            started = true;
        };
        if (p.nctl > 0 && p.ctl) {
            // Point pairs are the ends of one cubic each, their control points beside them.
            for (int k = 0; k + 1 < p.npts; k += 2) {
                to(p.pts[k]);
                auto [bx, by] = at(p.pts[k + 1]);
                auto [c1x, c1y] = k < p.nctl ? at(p.ctl[k]) : at(p.pts[k]);
                auto [c2x, c2y] = k + 1 < p.nctl ? at(p.ctl[k + 1]) : std::pair{bx, by};
                cairo_curve_to(cr, c1x, c1y, c2x, c2y, bx, by);
            }
            if (p.npts % 2) to(p.pts[p.npts - 1]);
        } else {
            for (int k = 0; k < p.npts; ++k) to(p.pts[k]);
        }
        const KvPoint &f = p.pts[0], &l = p.pts[p.npts - 1];
        if (closed || (f.x == l.x && f.y == l.y)) cairo_close_path(cr);
    }
}

void printStipple(cairo_t* cr, const unsigned char* bits, int bw, int bh, int rowBytes, Ink fore, Ink back,
                  bool backClear, double ox, double oy) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < bh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < bw; ++x) {
            const bool set = bits[y * rowBytes + x / 8] & (1 << (x % 8));
            row[x] = set         ? 0xff000000u | (fore.pixel & 0xffffff)
                     : backClear ? 0u
                                 : 0xff000000u | (back.pixel & 0xffffff);
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -ox, -oy);
    cairo_pattern_set_matrix(pat, &m);
    printInk(cr, fore);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_surface_destroy(s);
}

namespace {

// The X backend's 32 bands over the figure's box (within the clip), as vector bands: fill styles
// 2 (across), 3 (round) and 4 (square).
void printBands(cairo_t* cr, const KvPathAttr* a, uint32_t fore, uint32_t back) {
    const int style = a->fillStyle;
    double fx0, fy0, fx1, fy1, cx0, cy0, cx1, cy1;
    cairo_fill_extents(cr, &fx0, &fy0, &fx1, &fy1);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    const double bx = std::floor(std::max(fx0, cx0)), by = std::floor(std::max(fy0, cy0));
    const double bw = std::ceil(std::min(fx1, cx1)) - bx, bh = std::ceil(std::min(fy1, cy1)) - by;
    cairo_save(cr);
    cairo_clip(cr);
    if (bw > 0 && bh > 0) {
        const int bands = 32;
        for (int i = 0; i < bands; ++i) {
            printInk(cr, inkFor(a->rasterOp, mix(fore, back, static_cast<double>(i) / (bands - 1))));
            if (style == 2) {
                double x0 = bx + std::floor(bw * i / bands), x1 = bx + std::floor(bw * (i + 1) / bands);
                cairo_rectangle(cr, x0, by, std::max(0.0, x1 - x0), bh);
            } else {
                double cx = bx + std::floor(bw / 2), cy = by + std::floor(bh / 2);
                double rx = std::floor(bw * (bands - i) / bands / 2) + 1,
                       ry = std::floor(bh * (bands - i) / bands / 2) + 1;
                if (style == 3) {
                    cairo_save(cr);
                    cairo_translate(cr, cx, cy);
                    cairo_scale(cr, rx, ry);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(cr);
                } else {
                    cairo_rectangle(cr, cx - rx, cy - ry, 2 * rx, 2 * ry);
                }
            }
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

// A bitmap fill: an 8-bit tile in its own colours, one pixel a device pixel, or a 1-bit stipple
// in the fill's colours.
void printBitmapFill(cairo_t* cr, const KvPathAttr* a, uint32_t color, uint32_t back, bool foreClear,
                     bool backClear) {
    const int bw = a->fillBitmapWidth, bh = a->fillBitmapHeight;
    if (a->fillBitmapDepth == 8) {
        // A tile of its own colours, one pixel a device pixel.
        const int rowb = (bw + 1) & ~1;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bw, bh);
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                int i = a->fillBitmap[y * rowb + x];
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] =
                    a->fillCmap && i < a->fillCmap->count ? rgbOf(a->fillCmap->entries[i]) : 0;
            }
        cairo_surface_mark_dirty(s);
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
        cairo_surface_destroy(s);
        return;
    }
    const int rowb = ((bw + 15) / 16) * 2, xrow = (bw + 7) / 8;
    std::vector<unsigned char> xb(static_cast<size_t>(xrow) * bh);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            if (a->fillBitmap[y * rowb + x / 8] & (0x80 >> (x % 8)))
                xb[y * xrow + x / 8] |= static_cast<unsigned char>(1 << (x % 8));
    if (foreClear) {
        printInk(cr, inkFor(a->rasterOp, back));
        return cairo_fill(cr);
    }
    printStipple(cr, xb.data(), bw, bh, xrow, inkFor(a->rasterOp, color), inkFor(a->rasterOp, back),
                 backClear, 0, 0);
    return;
}

}  // namespace

void printFill(cairo_t* cr, const KvPathAttr* a) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    bool blackFore = a->pathFlags & KV_PA_BLACK_FILL_FORE, blackBack = a->pathFlags & KV_PA_BLACK_FILL_BACK;
    uint32_t fore = blackFore ? 0 : rgbOf(a->fillFore), back = blackBack ? 0 : rgbOf(a->fillBack);
    bool foreClear = !blackFore && transparent(a->fillFore),
         backClear = !blackBack && transparent(a->fillBack);
    const int style = a->fillStyle;
    if (style >= 2 && style <= 4) {
        printBands(cr, a, fore, back);
        return;
    }
    uint32_t color = fore;
    unsigned char bits[8];
    if (style == 5) {
        color = mix(backClear ? 0xffffff : back, fore, a->fillIndex / 1000.0);
        if (foreClear) return cairo_new_path(cr);
        // A 0 % tint drawn black-only lays no ink, as in the window.
        if (blackFore && blackBack && a->fillIndex <= 0) return cairo_new_path(cr);
    } else if (style == 0) {
        if (a->fillIndex < 0) return cairo_new_path(cr);
        if (patternBits(a->fillIndex, bits)) {
            if (foreClear && backClear) return cairo_new_path(cr);
            // With the fore clear only the back shows, solid, as on the pixmap.
            if (foreClear) {
                printInk(cr, inkFor(a->rasterOp, back));
                return cairo_fill(cr);
            }
            printStipple(cr, bits, 8, 8, 1, inkFor(a->rasterOp, color), inkFor(a->rasterOp, back), backClear,
                         0, 0);
            return;
        }
        if (foreClear) return cairo_new_path(cr);
    } else if (style == 1 && a->fillBitmap && a->fillBitmapWidth > 0 && a->fillBitmapHeight > 0 &&
               a->fillBitmapWidth <= 4096 && a->fillBitmapHeight <= 4096) {
        printBitmapFill(cr, a, color, back, foreClear, backClear);
        return;
    } else if (style == 6 || style == 1) {
        if (foreClear) return cairo_new_path(cr);
    }
    printInk(cr, inkFor(a->rasterOp, color));
    cairo_fill(cr);
}

void printPolyline(cairo_t* cr, XWin* w, int n, const KvPathAttr* a, const KvPath* paths, const int* clip,
                   const KvClipList* mask) {
    printClip(cr, w, clip, mask);
    if (a->pathFlags & KV_PA_FILL) {
        printPath(cr, paths, n, true);
        printFill(cr, a);
    }
    bool none = false;
    const uint32_t color = (a->pathFlags & KV_PA_LINE) ? lineColor(a, &none) : 0;
    if ((a->pathFlags & KV_PA_LINE) && !none) {
        // The thinnest line is one device pixel wide, as the window's; X's thin lines light the
        // pixel right of and below a coordinate, so strokes sit half a pixel on.
        const double lw = a->lineWidth <= 1 ? 1.0 : std::clamp(a->lineWidth * dotX(), 1.0, 2000.0);
        cairo_set_line_width(cr, lw);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        if (a->lineStyle > 0) {
            static const double dashes[][4] = {
                {8, 4, 8, 4}, {4, 4, 4, 4}, {12, 4, 2, 4}, {2, 2, 2, 2}, {16, 6, 4, 6}};
            cairo_set_dash(cr, dashes[(a->lineStyle - 1) % 5], 4, 0);
        }
        cairo_translate(cr, 0.5, 0.5);
        printPath(cr, paths, n, false);
        printInk(cr, inkFor(a->rasterOp, color));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void printGrid(cairo_t* cr, XWin* w, int n, const int16_t* pts, int l, int r, int t, int b, bool dots) {
    if (n <= 0 || !pts || r < l || b < t) return;
    const int clip[4] = {l, t,
                         static_cast<int>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(r) - l + 1)),
                         static_cast<int>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(b) - t + 1))};
    printClip(cr, w, clip, nullptr);
    printInk(cr, Ink{GXcopy, dots ? kvs::kGridDotColor : kvs::kGridLineColor});
    for (int i = 0; i < n; ++i) {
        const double x = std::floor(pxX(pts[2 * i])), y = std::floor(pxY(pts[2 * i + 1]));
        if (dots)
            cairo_rectangle(cr, x, y, 1, 1);
        else if (i == 0)
            cairo_move_to(cr, x + 0.5, y + 0.5);
        else
            cairo_line_to(cr, x + 0.5, y + 0.5);
    }
    if (dots) {
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void printFillRect(cairo_t* cr, XWin* w, double x0, double y0, double x1, double y1, Ink ink, bool opaque,
                   unsigned long clearPixel, const unsigned char* bits, double ox, double oy,
                   const int* clip) {
    printClip(cr, w, clip, nullptr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    if (bits) {
        printStipple(cr, bits, 8, 8, 1, ink, Ink{ink.function, clearPixel}, !opaque, ox, oy);
    } else {
        printInk(cr, ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void printImage(cairo_t* cr, XWin* w, const int* box, const KvImageBody* im, int op, const KvColorMap* map,
                const int* clip) {
    const double x0 = std::floor(std::min(box[0], box[2]) * dotX()),
                 x1 = std::floor(std::max(box[0], box[2]) * dotX());
    const double y0 = std::floor(std::min(box[1], box[3]) * dotY()),
                 y1 = std::floor(std::max(box[1], box[3]) * dotY());
    if (x1 <= x0 || y1 <= y0) return;
    // The image at its own resolution, each pixel in the ink the operation gives it; the mask's
    // clear pixels are clear.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, im->width, im->height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int function = GXcopy;
    for (int sy = 0; sy < im->height; ++sy) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(sy) * stride);
        for (int sx = 0; sx < im->width; ++sx) {
            if (imageMasked(im, sx, sy)) {
                row[sx] = 0;
                continue;
            }
            const Ink ink = inkFor(op, imageColor(im, map, sx, sy));
            function = ink.function;
            row[sx] = 0xff000000u | (ink.pixel & 0xffffff);
        }
    }
    cairo_surface_mark_dirty(s);
    printClip(cr, w, clip, nullptr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, (x1 - x0) / im->width, (y1 - y0) / im->height);
    cairo_set_operator(cr, function == GXxor ? CAIRO_OPERATOR_DIFFERENCE : CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace kvs::xdraw
