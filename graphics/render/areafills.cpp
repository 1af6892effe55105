// Filled rectangles, the grey stipple, the visual bell, outlined areas, selection handles and
// the grid primitive.
#include "render/areafills.h"

#include <algorithm>
#include <cstring>

#include "core/counts.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "core/viewport.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/javanotify.h"
#include "kv/pointer.h"
#include "render/drawstate.h"
#include "render/pathbuf.h"
#include "render/render.h"

namespace {

// Thin-client message of the grid (gDrawGrid).
constexpr int kJavaGrid = 807;

// Edges are inclusive, so a rectangle that only touches the visible area is not outside: with a
// right edge of 2000, one starting at 2000 is drawn and one starting at 2001 is not.
bool outsideVisible(GFX* gfx, const GRect& r) {
    const GRect& v = gfx->visRect;
    return r.x0 > v.x1 || r.x1 < v.x0 || r.y1 < v.y0 || r.y0 > v.y1;
}

// Needs an overlapping rectangle, otherwise left could end up beyond right. Callers test
// outsideVisible first.
GRect clampedToVisible(GFX* gfx, const GRect& r) {
    const GRect& v = gfx->visRect;
    return GRect{std::max(r.x0, v.x0), std::max(r.y0, v.y0), std::min(r.x1, v.x1), std::min(r.y1, v.y1)};
}

// Both ends belong to the span: 100 to 400 is 301 units. The difference is taken in 64 bits and
// then clamped, as extreme coordinates would overflow an int.
int width(int32_t a, int32_t b) {
    return grClamp32(static_cast<int64_t>(b) - a + 1);
}

// A window-unit point, or a pair of lengths, in client pixels: both go as a pair (mode 1).
void toClient(int* x, int* y) {
    conv_i_p32(x, y, x, y, 1);
}

// Looks in the first colour map only. A missing map or an index out of range is packed from a null
// entry instead of reading past the array.
uint32_t packedEntry(GFX* gfx, int index) {
    const Cmap* m = gfx->cmaps && gfx->ncmaps > 0 ? &gfx->cmaps[0] : nullptr;
    if (!m || !m->entries || index < 0 || index >= m->count) return pack_java_rgb(nullptr);
    return pack_java_rgb(&m->entries[index]);
}

}  // namespace

// A thin client gets a message in client pixels; the host call follows in either case with the
// caller's unconverted values. With convert 0 the message carries the numbers as given.
void GrFillRect(GFX* gfx, int convert, int x, int y, int w, int h, int op, int pattern, const Cmap* maps,
                int fore, int back, int originX, int originY, const int* clip) {
    if (gfx->stateFlags & RC_THIN_CLIENT) {
        int r[4] = {x, y, w, h};
        int c[4] = {0, 0, 0, 0};
        if (clip) std::memcpy(c, clip, sizeof c);
        if (convert == 1) {
            toClient(&r[0], &r[1]);
            toClient(&r[2], &r[3]);
            toClient(&c[0], &c[1]);
            toClient(&c[2], &c[3]);
        }
        uint32_t first, second;
        // Operations 0 and 15 ignore fore and back: the message carries two fixed colours, in
        // opposite order for the two. The other operations look both colours up in the map.
        if (op == 0) {
            first = 0xffffffffu;
            second = 0xff000000u;
        } else if (op == 15) {
            first = 0xff000000u;
            second = 0xffffffffu;
        } else {
            first = packedEntry(gfx, fore);
            second = packedEntry(gfx, back);
        }
        gJavaFillrect(gfx, r, pattern, 3, first, second, originX, originY, clip ? c : nullptr);
    }
    TmFillRect(gfx->shell, convert, x, y, w, h, op, pattern, reinterpret_cast<const KvColorMap*>(maps), fore,
               back, originX, originY, clip);
}

void geFillArea(GFX* gfx, int op, const GRect* rect, int pattern, int originX, int originY) {
    if (!gfx->shell || !rect || outsideVisible(gfx, *rect)) return;
    const GRect r = clampedToVisible(gfx, *rect);
    // Pending state is applied before the clip and the fill colours are read, so the fill uses
    // what gsetWin leaves.
    if (gfx->optionFlags & RB_STATE_CHANGED) gsetWin(gfx, 0);
    int clip[4];
    gClipXYWH(gfx, clip);
    GrFillRect(gfx, 1, r.x0, r.y0, width(r.x0, r.x1), width(r.y0, r.y1), op, pattern, gfx->cmaps,
               gfx->drawAttr.fillFg, gfx->drawAttr.fillBg, originX, originY, clip);
}

void grFillGreyArea(GFX* gfx, const GRect* rect) {
    if (!rect) return;
    // Works on a copy, because vectToVp converts in place and the caller's rectangle is const.
    GRect r = *rect;
    vectToVp(gfx, &r, 0);
    // The first corner is repeated to close the outline, hence five points for four corners.
    GPoint pts[5] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
    const Path path{5, 0, pts, nullptr};
    PathAttr rec;
    // The fields not set below must be zero, as the whole record goes to GrPolyline.
    std::memset(&rec, 0, sizeof rec);
    rec.fillStyle = 0;
    rec.fillIndex = 10;  // the grey stipple, counted from 0
    rec.pathFlags = PA_FILL_VISIBLE | KV_PA_BLACK_FILL_FORE;
    rec.fillBack.transparent = 1;
    rec.rasterOp = 3;
    int clip[4];
    gClipXYWH(gfx, clip);
    GrPolyline(gfx, 1, &rec, &path, clip, nullptr);
}

void grFlashArea(GFX* gfx, const GRect* rect) {
    if (!gfx->shell || !rect || outsideVisible(gfx, *rect)) return;
    const GRect r = clampedToVisible(gfx, *rect);
    // Comes before gClipXYWH, so the flash is bounded by the whole window and not by a smaller
    // clip left from earlier drawing.
    gsetClip(gfx, &gfx->winRect);
    if (gfx->optionFlags & RB_STATE_CHANGED) gsetWin(gfx, 0);
    int clip[4];
    gClipXYWH(gfx, clip);
    const auto* maps = reinterpret_cast<const KvColorMap*>(gfx->cmaps);
    // Operation 10 inverts: the second call puts every pixel back. Not sent to a thin client.
    for (int i = 0; i < 2; ++i)
        TmFillRect(gfx->shell, 1, r.x0, r.y0, width(r.x0, r.x1), width(r.y0, r.y1), 10, 0, maps,
                   gfx->drawAttr.fillFg, gfx->drawAttr.fillBg, gfx->scrollX, gfx->scrollY, clip);
}

void geStrokeArea(GFX* gfx, int op, const GRect* rect, int lineStyle, int lineWidth) {
    if (!rect) return;
    // Puts the system attributes back when the function returns, after the last gLine call has
    // drawn with the changed ones.
    const SysAttrGuard keep(gfx);
    Attr& sys = gfx->sysAttr;
    sys.drawFunction = op;
    sys.lineStyle = lineStyle;
    sys.lineWeight = lineWidth;
    gsetSysAttrs(gfx);
    const GRect& r = *rect;
    const GPoint pts[5] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
    // These calls gather the corners; the closing call with 2 ends the run, and the outline goes
    // out as one five-point polyline.
    for (const GPoint& p : pts) gLine(gfx, 0, p.x, p.y, 0);
    gLine(gfx, 0, 0, 0, 2);
}

int gDotDraws(GFX* gfx) {
    return (gfx->optionFlags & RB_NO_HANDLES) || (gfx->stateFlags & RC_DRAWING_OFF) || !gfx->shell ? 0 : 1;
}

void gDot(GFX* gfx, int x, int y, int kind, int hAlign, int vAlign) {
    if (!gDotDraws(gfx)) return;
    int clip[4];
    gClipXYWH(gfx, clip);
    if (gfx->stateFlags & RC_THIN_CLIENT) {
        int cx = x, cy = y;
        toClient(&cx, &cy);
        // Offsets are in client pixels, so they are added after the conversion. A centred handle
        // whose point converts to 100 is sent at 96; before the point it would be 91, after it
        // 101.
        auto shift = [](int align) { return align == 1 ? -9 : align == 2 ? 1 : -4; };
        cx = grClamp32(static_cast<int64_t>(cx) + shift(hAlign));
        cy = grClamp32(static_cast<int64_t>(cy) + shift(vAlign));
        int c[4] = {clip[0], clip[1], clip[2], clip[3]};
        toClient(&c[0], &c[1]);
        toClient(&c[2], &c[3]);
        gJavaDot(gfx, cx, cy, kind, c);
    }
    // The host gets the unshifted point and the alignments, and places the handle itself.
    KvDrawHandle(gfx->shell, x, y, kind, hAlign, vAlign, clip);
}

void gDrawGrid(GFX* gfx, int lines, int n, const int16_t* points, const GRect* rect) {
    if (!rect) return;
    // No points still sends the message (its point array empty) and asks the toolkit to draw.
    if (n < 0 || !points) n = 0;
    if (gfx->stateFlags & RC_THIN_CLIENT) {
        // Message layout: element 0 the points as x, y in turn, 1 the lines flag, 2 the box as
        // left, top, width and height.
        DataPtr msg = KvMakeArray(3);
        DataPtr pts = KvMakeArray(2L * n);
        for (int i = 0; i < n; ++i) {
            int x = points[2 * i], y = points[2 * i + 1];
            toClient(&x, &y);
            KvAddIntToArray(pts, 2L * i, x);
            KvAddIntToArray(pts, 2L * i + 1, y);
        }
        int l = rect->x0, t = rect->y0;
        // Plain difference with no added unit, unlike the fills: 0 to 2000 is sent as 2000.
        int w = grClamp32(static_cast<int64_t>(rect->x1) - rect->x0);
        int h = grClamp32(static_cast<int64_t>(rect->y1) - rect->y0);
        toClient(&l, &t);
        toClient(&w, &h);
        DataPtr box = KvMakeArray(4);
        KvAddIntToArray(box, 0, l);
        KvAddIntToArray(box, 1, t);
        KvAddIntToArray(box, 2, w);
        KvAddIntToArray(box, 3, h);
        KvAddArrayToArray(msg, 0, pts);
        KvAddIntToArray(msg, 1, lines ? 1 : 0);
        KvAddArrayToArray(msg, 2, box);
        KvJavaNotifier(gfx, kJavaGrid, msg);
    }
    // The toolkit takes the bounds as left, right, top, bottom, not in GRect's field order.
    if (lines)
        KvDrawLines(gfx->shell, n, points, rect->x0, rect->x1, rect->y0, rect->y1);
    else
        KvDrawPoints(gfx->shell, n, points, rect->x0, rect->x1, rect->y0, rect->y1);
}
