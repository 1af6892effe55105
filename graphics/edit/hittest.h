// Hit testing: whether a document point is on, inside or near a thing, by kind, and the
// geometric services the pointer, the handles, sticky points, the polyline tools and text on a
// path share. All are queries (1 yes, 0 no); an out point, where given, receives the nearest
// point found. Tolerances are held in device units and turned into document units by
// x 1000 / zoom of the axis, truncated toward zero.
#ifndef GRAPHICS_EDIT_HITTEST_H
#define GRAPHICS_EDIT_HITTEST_H

#include "edit/stickyindex.h"
#include "gfx.h"

// (px, py) lies within the handle size plus the pick tolerance of (x, y), edges included.
int nearPoint(GFX* gfx, int x, int y, int px, int py, GPoint* out);
// The points nearPoint finds near (px, py).
PageZone nearPointZone(GFX* gfx, int px, int py);
// (x, y) lies strictly within the pick tolerance plus halfWidth of the segment, measured along
// the axis the segment is less steep on; out gets the nearest point, clamped into the segment.
int nearSeg(GFX* gfx, int x, int y, int x0, int y0, int x1, int y1, int halfWidth, GPoint* out);
// Near any segment of the paths (curves sampled at t = j / 25); vertex gets the end index of
// the segment hit and pathIndex its path. Any out argument may be null.
int nearPath(GFX* gfx, int x, int y, int npaths, const Path* paths, int* vertex, int* pathIndex, GPoint* out,
             int halfWidth);
// Even-odd inside test on the closed, flattened paths (crossings counted half-open).
int insidePath(GFX* gfx, int x, int y, int npaths, const Path* paths);
// Inside the thing's extent box grown by the pick tolerance and the extras (taken as they are).
int insideInk(GFX* gfx, int x, int y, const thing* t, int extraX, int extraY);
// The points insideInk finds inside t (not null).
PageZone insideInkZone(GFX* gfx, const thing* t, int extraX, int extraY);
// Inside box grown by halfWidth plus the pick tolerance.
int insideHull(GFX* gfx, int x, int y, int halfWidth, const GRect* box);
// Near one of the four edges of the extent box.
int nearInk(GFX* gfx, int x, int y, const thing* t, GPoint* out);

// Per-kind tests, one row a type code (a placeholder with content is tested as its content by
// insideThing and nearThing before the table is consulted).
typedef int (*InsideTest)(GFX* gfx, int x, int y, thing* t);
typedef int (*NearTest)(GFX* gfx, int x, int y, thing* t, GPoint* out);
struct HitKind {
    InsideTest inside;
    NearTest near;
};
enum { HIT_KINDS = 14 };
extern const HitKind hitKinds[HIT_KINDS];

int insideTextbox(GFX* gfx, int x, int y, thing* t);
int insideImage(GFX* gfx, int x, int y, thing* t);
int insidePoly(GFX* gfx, int x, int y, thing* t);
int insideRect(GFX* gfx, int x, int y, thing* t);
int insideEll(GFX* gfx, int x, int y, thing* t);
int insideInset(GFX* gfx, int x, int y, thing* t);
int insideTemplate(GFX* gfx, int x, int y, thing* t);
int insideRegion(GFX* gfx, int x, int y, thing* t);
int nearTextbox(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearImage(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearPoly(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearLine(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearRect(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearEll(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearInset(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearTemplate(GFX* gfx, int x, int y, thing* t, GPoint* out);
int nearRegion(GFX* gfx, int x, int y, thing* t, GPoint* out);

// Dispatch by type. A group runs the pointer's group search at the event record's current
// point, so callers pass that point as (x, y); pt is its in-out point.
int insideThing(GFX* gfx, int x, int y, thing* t, GPoint* pt);
int nearThing(GFX* gfx, int x, int y, thing* t, GPoint* out);

// Half the thing's line width: its own, else its style's, else 0.
int lineHalfWidth(GFX* gfx, const thing* t);

// Flattens the paths into polygons: counts[i] and polys[i] (gloc'd, room for one point more,
// freed by the caller with gfree) for every path with points; a path without points leaves
// its two entries untouched. A curve segment becomes the 26 points of the host's flattening.
void convertPathToPoly(GFX* gfx, int npaths, const Path* paths, int* counts, GPoint** polys);
// The direction of the flattened path at running length len: cosine and sine of the chord
// reached there, or (1, 0) beyond the end. Chords of no length are skipped.
void findAngleAtOffset(GFX* gfx, int len, const Path* path, double* cosine, double* sine);

#endif
