// Preset shapes of rectangle things: the shape's own frame, the list of subpaths a geometry
// builds in it, the table that sends each of the 204 numbers to its geometry, and the
// notation every geometry is written in. scaleSShape maps the frame from the thing's first
// path, builds, maps the result back onto the page, draws it and lays out the attached text
// box in the rectangle the shape chose.
//
// Arithmetic: coordinates are int32 and held at the 32-bit limits; an integer product such as
// W * v is formed in double (exact wherever the 32-bit product does not overflow), divided in
// double, added to its edge in double and truncated once; div truncates toward zero.
#ifndef GRAPHICS_RENDER_PRESETFRAME_H
#define GRAPHICS_RENDER_PRESETFRAME_H

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/things.h"
#include "gfx.h"

// 1 when the rectangle was drawn as its preset shape; 0 when the plain rectangle code is to
// draw or commit it (every mode other than 0 returns 0 and leaves nothing allocated).
int scaleSShape(GFX* gfx, thing* t, uint32_t flags, int mode);

enum { SSHAPE_COUNT = 204 };

// One geometry's working record. Frame values are int64 so that sums of a few coordinates
// never overflow before they are held at the limits.
struct SShape {
    GFX* gfx;
    thing* t;
    int shape;
    int32_t a[9];  // a[1] .. a[8]; a[0] unused
    GPoint C[5];   // frame corners C0..C4 (some rows move them)
    int64_t L, T, R, B, W, H, CX, CY, S;
    GPoint T0, T1;  // the text rectangle (TX0, TY0)-(TX1, TY1)
    int n;          // subpath count
    Path* list;     // n Paths, each array of exact size (task memory)
};

// The geometry of one number: fills s.list and s.n, and the text rectangle where it differs.
using SShapeBuild = void (*)(SShape& s);
// The index of all numbers 0 .. 203; every entry is a geometry or grSShapeNothing.
extern const std::array<SShapeBuild, SSHAPE_COUNT> grSShapeTable;
void grSShapeNothing(SShape& s);

// One row of a family: the number, the geometry that builds it, and for a run of numbers that
// share one geometry the run's last number.
struct SShapeRow {
    int shape;
    SShapeBuild build;
    int last = -1;
};
// A family's rows as an index of all numbers (null where the family has no row).
template <size_t N>
constexpr std::array<SShapeBuild, SSHAPE_COUNT> grSShapeRows(const SShapeRow (&rows)[N]) {
    std::array<SShapeBuild, SSHAPE_COUNT> t{};
    for (const SShapeRow& r : rows)
        for (int n = r.shape; n <= (r.last < 0 ? r.shape : r.last); ++n) t[static_cast<size_t>(n)] = r.build;
    return t;
}
// Builds s by the family's row for s.shape; nothing for a number the family has no row for.
inline void grSShapeByRow(const std::array<SShapeBuild, SSHAPE_COUNT>& rows, SShape& s) {
    if (static_cast<uint32_t>(s.shape) >= static_cast<uint32_t>(SSHAPE_COUNT)) return;
    if (const SShapeBuild build = rows[static_cast<size_t>(s.shape)]) build(s);
}

// The prologue and the forward mapping: t's shape built in its upright frame and mapped back
// onto the page (document units), with the text rectangle; false (nothing built) when t has
// no frame: no rectangle data, fewer than four corners, or no area. The caller releases s.
bool grSShapePlace(GFX* gfx, thing* t, SShape& s, GRect* text);
// Sets up the frame values from the corners C0..C4 (W, H, CX, CY, S, L, T, R, B) and the text
// rectangle C0-C2.
void grSShapeFrame(SShape& s);
// Builds number s.shape into s (nothing for a number outside 0 .. 203).
void grSShapeBuild(SShape& s);
// Releases the list and its arrays.
void grSShapeRelease(SShape& s);

// ---- the notation
// An integer product, formed wide.
inline double grSMul(int64_t a, int64_t b) {
    return static_cast<double>(a) * static_cast<double>(b);
}
inline int32_t X(const SShape& s, int64_t v) {
    return grTrunc32(static_cast<double>(s.L) + grSMul(s.W, v) / 21600);
}
inline int32_t Y(const SShape& s, int64_t v) {
    return grTrunc32(static_cast<double>(s.T) + grSMul(s.H, v) / 21600);
}
inline int32_t XR(const SShape& s, int64_t v) {
    return grTrunc32(static_cast<double>(s.R) - grSMul(s.W, v) / 21600);
}
inline int32_t YB(const SShape& s, int64_t v) {
    return grTrunc32(static_cast<double>(s.B) - grSMul(s.H, v) / 21600);
}
inline int32_t D(const SShape& s, int64_t v) {
    return grTrunc32(grSMul(s.S, v) / 21600);
}
inline GPoint grSPt(int64_t x, int64_t y) {
    return GPoint{grClamp32(x), grClamp32(y)};
}

// ---- building the list
// Makes the list of n zeroed subpaths (replacing none); false without memory.
bool grSShapeList(SShape& s, int n);
// Subpath i := the points, no controls.
void grSShapePoly(SShape& s, int i, std::initializer_list<GPoint> pts);
void grSShapePolyN(SShape& s, int i, const GPoint* pts, int n);
// Subpath i := a chain of n points and nc controls.
void grSShapeChainN(SShape& s, int i, const GPoint* pts, int n, const GPoint* ctl, int nc);
// Subpath i := the ellipse piece in box from a to b (tenths of a degree): every second point
// ellToPath returns, then its last, and all its controls; empty for a box with a zero side.
void grSShapeEll(SShape& s, int i, const GPoint box[5], int a, int b);
// Moves every frame corner inward by d (C4 := the moved C0); W and H keep their values.
void grSShapeMoveIn(SShape& s, int64_t d);
// The five corners of the axis-aligned box (x0, y0)-(x1, y1).
void grSShapeBox(GPoint out[5], int64_t x0, int64_t y0, int64_t x1, int64_t y1);

// A chain of cubic segments built one segment at a time (scratch storage).
struct SShapeChain {
    enum { ROOM = 64 };
    GPoint pts[ROOM];
    GPoint ctl[2 * ROOM];
    int n = 0, nc = 0;
    void start(GPoint p);
    void line(GPoint p);                         // straight: its ends are its controls
    void curve(GPoint c1, GPoint c2, GPoint p);  // via c1, c2
    void store(SShape& s, int i) const { grSShapeChainN(s, i, pts, n, ctl, nc); }
};

// ---- the geometry families
void grSShapeBasic(SShape& s);        // 0 3 5-14 16 17 18 22 24 110 111 112 118 120 128 177 203
void grSShapeLineCallout(SShape& s);  // 42-53 179-182
void grSShapeRibbon(SShape& s);       // 54 55
void grSShapeBadge(SShape& s);        // 56-60
void grSShapeCurves(SShape& s);       // 183-189
void grSShapeBlockArrow(SShape& s);   // 67-71 77-84 90-92 94 95 102-106
void grSShapeSymbol(SShape& s);       // 61-66 72-75 85-89 93 97-99 190
void grSShapeOutline(SShape& s);      // 23 107 113-117 119 121-127 129 131-176 178
void grSShapeButton(SShape& s);       // 191-201

#endif
