// The stand-in's interactive calls: exclusive-or polylines and texts drawn with Xlib into the
// window's backing pixmap, the window's zoom and scroll state, the tool palette record kept per
// window, and the ellipse, grid and rounding helpers. Every call is recorded.
#include <X11/Xlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "kv/interact.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_interact.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "textfonts.h"

namespace {

// State is kept by window id, with 0 standing for a null shell. The GC and font belong to the
// display connection instead, and gcDisplay tells which one they were made for.
struct EditState {
    std::map<int, kvs::PaletteShown> palettes;
    std::map<int, kvs::ScrollMax> scroll;
    std::map<int, kvs::WinModify> modify;
    bool paletteFails = false;
    Display* gcDisplay = nullptr;
    GC gc = nullptr;
    XFontStruct* font = nullptr;
};

// Built on first use, so it exists whichever file's static initialisers run first.
EditState& es() {
    static EditState s;
    return s;
}

// Forgets the windows' state but keeps the GC and font, which stay usable as long as the display
// does.
void resetEdit() {
    EditState& s = es();
    s.palettes.clear();
    s.scroll.clear();
    s.modify.clear();
    s.paletteFails = false;
}
kvs::OnReset g_reset(resetEdit);

int idOf(void* shell) {
    return shell ? WindowIdFromShellWidget(shell) : 0;
}

// One inverting GC for the display the toolkit opened, made on first use.
GC xorGc(Display* d) {
    EditState& s = es();
    if (s.gc && s.gcDisplay == d) return s.gc;
    int scr = DefaultScreen(d);
    XGCValues v{};
    v.function = GXxor;
    v.foreground = 0xffffff;
    v.line_width = 0;
    // Exclusive-or with 0xffffff flips the 24 colour bits: white turns black, 0xff0000 turns
    // 0x00ffff, and a second drawing restores both. A GC made on the root window serves only
    // drawables of the root's depth, so the window pixmaps must have that depth.
    s.gc = XCreateGC(d, RootWindow(d, scr), GCFunction | GCForeground | GCLineWidth, &v);
    s.font = XLoadQueryFont(d, "fixed");
    if (s.font) XSetFont(d, s.gc, s.font->fid);
    s.gcDisplay = d;
    return s.gc;
}

// Xlib takes 16-bit coordinates.
short px16(long v) {
    // Clamps rather than wraps: 20000 becomes 16000. Two clamped values differ by at most 32000,
    // which still fits a signed 16-bit number.
    return static_cast<short>(std::clamp<long>(v, -16000, 16000));
}

}  // namespace

namespace kvs {

// A window not seen before gets a default entry. The reference stays valid while other windows are
// added, but not past resetEdit, which clears the map.
const PaletteShown& paletteOf(void* shell) {
    return es().palettes[idOf(shell)];
}
void setPaletteFails(bool on) {
    es().paletteFails = on;
}
ScrollMax scrollMaxOf(void* shell) {
    return es().scroll[idOf(shell)];
}
WinModify lastModify(void* shell) {
    return es().modify[idOf(shell)];
}

}  // namespace kvs

extern "C" {

void TmPPLine(void* shell, int count, const KvPoint* points) {
    kvs::TmPPLineCall c{.window = idOf(shell), .count = count};
    for (int i = 0; points && i < count; ++i) c.points.push_back({points[i].x, points[i].y});
    // Recorded ahead of the checks, so a call with no points, or on a window without a pixmap,
    // still shows up with the count it was given.
    kvs::recordCall(c);
    if (count <= 0 || !points) return;
    Pixmap pix = kvs::windowPixmap(shell);
    if (!pix) return;
    Display* d = kvs::xDisplay();
    std::vector<XPoint> xp(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        xp[i] = XPoint{px16(kvs::unitsToPixelsX(points[i].x)), px16(kvs::unitsToPixelsY(points[i].y))};
    // Repeating the call with the same points erases the line again, so callers must keep the
    // points they drew.
    XDrawLines(d, pix, xorGc(d), xp.data(), count, CoordModeOrigin);
}

void ppText(void* shell, const KvPoint* point, const char* text, int length) {
    // Stops at a NUL or at length, whichever comes first, so the text needs no terminator; a
    // length of zero or less gives no text.
    int n = text ? static_cast<int>(strnlen(text, length > 0 ? static_cast<size_t>(length) : 0)) : 0;
    kvs::recordToolkitCall("ppText", {idOf(shell), point ? point->x : 0, point ? point->y : 0, n});
    if (!point || n <= 0) return;
    Pixmap pix = kvs::windowPixmap(shell);
    if (!pix) return;
    Display* d = kvs::xDisplay();
    GC gc = xorGc(d);
    const short x = px16(kvs::unitsToPixelsX(point->x)), y = px16(kvs::unitsToPixelsY(point->y));
    if (!es().font) {
        XDrawString(d, pix, gc, x, y, text, n);
        return;
    }
    // Host bytes as their characters: Latin-1 in "fixed", the rest in its ISO 10646 twin.
    std::vector<unsigned short> chars(text, text + n);
    // Where char is signed, byte 0xE9 was widened to 0xFFE9; the mask brings it back to 0x00E9.
    for (unsigned short& c : chars) c &= 0xFF;
    kvs::textDrawGlyphs(d, pix, gc,
                        kvs::textGlyphs(es().font, kvs::textWideFont(d, es().font), chars.data(), n), x, y);
}

// Angles are in tenths of a degree, counter-clockwise from the right, since y grows downwards and
// the sine is subtracted. Box {0, 0, 200, 100}, start 0, sweep 900 and capacity 3 give (200, 50),
// (171, 15) and (100, 0). At most 65 points are written, both ends of the arc included, and the
// result is their number.
int ellipse(const int* box, int start, int sweep, KvPoint* points, int capacity) {
    int n = std::min(capacity, 65);
    kvs::recordCall(kvs::EllipseCall{.x = box ? box[0] : 0,
                                     .y = box ? box[1] : 0,
                                     .width = box ? box[2] : 0,
                                     .height = box ? box[3] : 0,
                                     .start = start,
                                     .sweep = sweep,
                                     .capacity = capacity});
    // Fewer than two points are refused, as the step below divides by n - 1.
    if (!box || !points || n < 2) return 0;
    const double rx = box[2] / 2.0, ry = box[3] / 2.0;
    const double cx = box[0] + rx, cy = box[1] + ry;
    for (int i = 0; i < n; ++i) {
        double a = (start + static_cast<double>(sweep) * i / (n - 1)) * M_PI / 1800.0;
        points[i].x = qRound(cx + rx * std::cos(a));
        points[i].y = qRound(cy - ry * std::sin(a));
    }
    return n;
}

void KvSync(void) {
    kvs::recordToolkitCall("KvSync", {});
    if (kvs::xAvailable()) kvs::xSync();
}

int TmModify(void* shell, const KvWinDesc* desc, const KvWinModify* w) {
    int id = idOf(shell);
    // The record holds the id alone when w is null, else the id and the ten numbers in this order,
    // which readers of the recorded call depend on.
    std::vector<long> ints{id};
    if (w)
        for (int v : {w->zoomX, w->zoomY, w->originX, w->originY, w->areaMinX, w->areaMinY, w->unitScale,
                      w->gridStep, w->dotsPerUnit, w->decimals})
            ints.push_back(v);
    kvs::recordToolkitCall("TmModify", std::move(ints));
    if (!id) return -1;
    if (desc) kvs::setWindowScroll(id, desc->hScroll, desc->hScrollMax, desc->vScroll, desc->vScrollMax);
    if (w) {
        kvs::WinModify& m = es().modify[id];
        m.set = true;
        m.words = *w;
        // The name is copied as text and the pointer then cleared, since the caller's string may
        // be gone when lastModify is read. The clearing has to follow the assignment of words,
        // which brings the pointer in.
        m.unitName = w->unitName ? w->unitName : "";
        m.words.unitName = nullptr;
    }
    return 0;
}

void KvSetHScrollMax(void* shell, int range, int min) {
    kvs::recordToolkitCall("KvSetHScrollMax", {idOf(shell), range, min});
    // Changes the horizontal pair only and leaves the vertical one as it was. The ranges TmModify
    // passes on from a window description do not come here.
    kvs::ScrollMax& s = es().scroll[idOf(shell)];
    s.hRange = range;
    s.hMin = min;
}
void KvSetVScrollMax(void* shell, int range, int min) {
    kvs::recordToolkitCall("KvSetVScrollMax", {idOf(shell), range, min});
    kvs::ScrollMax& s = es().scroll[idOf(shell)];
    s.vRange = range;
    s.vMin = min;
}
int KvGetHScrollMax(void* shell) {
    return es().scroll[idOf(shell)].hRange;
}
// The stand-in's windows draw no scroll bars of their own: the update is recorded with the
// ranges it would show, so that a test sees what the bars were given.
void KvUpdateScrollbars(void* shell) {
    const kvs::ScrollMax& s = es().scroll[idOf(shell)];
    kvs::recordToolkitCall("KvUpdateScrollbars", {idOf(shell), s.hRange, s.hMin, s.vRange, s.vMin});
}

int TmGetPalette(void* shell, KvPaletteRecord* rec) {
    int id = idOf(shell);
    kvs::recordToolkitCall("TmGetPalette", {id});
    // On failure the caller's record is left untouched.
    if (!rec || !id || es().paletteFails) return -1;
    *rec = es().palettes[id].rec;
    // The part names are held as strings beside the record, and the caller gets no pointer to
    // them.
    rec->parts = nullptr;
    return 0;
}

void TmSetPalette(void* shell, const KvPaletteRecord* rec, int partsChanged) {
    int id = idOf(shell);
    kvs::recordToolkitCall("TmSetPalette", {id, rec ? rec->tool : 0, partsChanged});
    if (!rec || !id) return;
    kvs::PaletteShown& p = es().palettes[id];
    p.set = true;
    ++p.setCalls;
    p.rec = *rec;
    p.rec.parts = nullptr;
    // Without partsChanged the names from an earlier call stay. With it the list is replaced, up
    // to the null entry that ends the caller's array, and a null array empties it.
    if (partsChanged) {
        p.parts.clear();
        for (int i = 0; rec->parts && rec->parts[i]; ++i) p.parts.emplace_back(rec->parts[i]);
    }
}

void kvGridToRuler(int x, int y, int originX, int originY, int stepX, int stepY, int* outX, int* outY) {
    auto snap = [](int v, int o, int step) {
        // A step of zero or less means no grid, and the value passes through unchanged.
        if (step <= 0) return v;
        long long d = static_cast<long long>(v) - o;
        // Nearest grid line, a point half way taking the lower one.
        long long e = d + (step - 1) / 2;
        long long q = e >= 0 ? e / step : -((-e + step - 1) / step);
        return static_cast<int>(std::clamp<long long>(o + q * step, INT_MIN, INT_MAX));
    };
    if (outX) *outX = snap(x, originX, stepX);
    if (outY) *outY = snap(y, originY, stepY);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN and values beyond int are dealt
// with before the cast, whose result would be undefined for them; infinities end at INT_MAX or
// INT_MIN.
int qRound(double v) {
    if (std::isnan(v)) return 0;
    double r = std::round(v);
    if (r >= INT_MAX) return INT_MAX;
    if (r <= INT_MIN) return INT_MIN;
    return static_cast<int>(r);
}

}  // extern "C"
