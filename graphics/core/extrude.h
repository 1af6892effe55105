// Path segmentation, extrusion along an offset and the three-dimensional effect.
#ifndef GRAPHICS_CORE_EXTRUDE_H
#define GRAPHICS_CORE_EXTRUDE_H

#include <stdint.h>

#include "thing.h"

struct GFX;

// One piece of an outline: a straight line or one cubic Bezier.
struct PathSegment {
    int32_t curved;  // 0 straight, 1 cubic Bezier
    GPoint start;
    GPoint control1;  // 0, 0 for a straight piece
    GPoint control2;
    GPoint end;
};

// One side face while the faces are collected.
struct ExtrudeFace {
    int32_t key;   // sort key; the list runs from the largest key down
    int32_t npts;  // always 5
    int32_t nctl;  // 0 straight, 8 curved
    GPoint* pts;   // passes to the face's path
    GPoint* ctl;   // passes to the face's path, or null
};

// Side of the direction d on which the step from b to a runs: (e x d) / |e| with e = a - b; 0
// when a equals b.
double getInflectionVal(GFX* gfx, GPoint a, GPoint b, GPoint d);

// Fits control 1 (which 1) or control 2 (which 2) of bez (P0, C1, C2, P3) to n samples.
void getNewControlPoint(GFX* gfx, GPoint bez[4], const GPoint* samples, int n, int which);

// Cuts every curve segment of the paths where its direction turns across (dx, dy). The array
// is task memory of the context and belongs to the caller; the result is its count.
int segmentPath(GFX* gfx, const Path* paths, int npaths, int dx, int dy, PathSegment** out);

// The same over a front and a back outline of the same shape; the direction of each step is
// the step from the back outline to the front one. Piece i of both arrays covers the same part.
int segmentPath2(GFX* gfx, int npaths, const Path* front, const Path* back, PathSegment** outFront,
                 PathSegment** outBack);

// A new group of the side faces swept along (dx, dy) with the thing, converted to a polygon and
// moved by the offset, as its last entry; null (thing unchanged) when it cannot be converted.
thing* extrudeThing(GFX* gfx, thing* t, int dx, int dy);

// Extrudes every selected top-level thing of the paint list; the last two words are not used.
void extrudeSelected(GFX* gfx, int dx, int dy, int unused1, int unused2);

// A new group of the side faces of the thing seen as a slab of depth 500, rotated about the
// vertical and horizontal axes (tenths of a degree) and projected with perspective in percent,
// with the thing itself, unchanged, as its last entry.
thing* add_3D_to_thing(GFX* gfx, thing* t, int angleV, int angleH, int perspective, int unused);

// The three-dimensional effect on every selected top-level thing of the paint list.
void add_3d_to_selected(GFX* gfx, int angleV, int angleH, int perspective, int unused);

// 10 to the power n; 1 for n <= 0.
int grExp10(int n);

#endif
