// Rectangles, ellipses, arcs and regular polygons as paths; things to polygons; the outline
// path of any thing, cut by its clip mask.
#ifndef GRAPHICS_CORE_SHAPES_H
#define GRAPHICS_CORE_SHAPES_H

#include "gfx.h"

// Room the builders need in the caller's arrays.
enum {
    RECT_PATH_ROOM = 16,  // rectToPath: points and controls
    ELL_PATH_ROOM = 14,   // ellToPath: points and controls
    RPOLY_MAX_SIDES = 3600,
};

// Sides of a regular polygon as the builders use them: the document's count, at most one
// vertex per tenth of a degree. rpolyToPath writes grRpolySides(sides) + 1 points.
int grRpolySides(int sides);

// P holds the five box points.
void rectToPath(GFX* gfx, const GPoint* P, int xRad, int yRad, Path* out);
GE_EXPORT void ellToPath(GFX* gfx, const GPoint* P, int start, int end, int closed, Path* out);
void rpolyToPath(GFX* gfx, const GPoint* P, int start, int sides, Path* out);
int close_ell(GFX* gfx, const thing* t);
int get_quad(GFX* gfx, int angle);
void bounderToPath(GFX* gfx, const thing* t, Path* p);
GE_EXPORT void convertPath(GFX* gfx, const Path* in, Path* out);

int thingToPoly(GFX* gfx, thing* t);
int LineToPoly(GFX* gfx, thing* t);
int StrokToPoly(GFX* gfx, thing* t);
int RectToPoly(GFX* gfx, thing* t);
int EllToPoly(GFX* gfx, thing* t);

// Fills out with new arrays (task memory) holding the thing's outline; 0 for types without one.
int extractPath(GFX* gfx, const thing* t, Path* out);
void getPolyPath(GFX* gfx, const thing* t, Path* out);
void getLinePath(GFX* gfx, const thing* t, Path* out);
void getStrokPath(GFX* gfx, const thing* t, Path* out);
void getRectPath(GFX* gfx, const thing* t, Path* out);
GE_EXPORT void getEllPath(GFX* gfx, const thing* t, Path* out);
void getImagePath(GFX* gfx, const thing* t, Path* out);
void getTextboxPath(GFX* gfx, const thing* t, Path* out);

void modifyPathToClip(GFX* gfx, Path* paths, int count, const ClipMask* clip);

#endif
