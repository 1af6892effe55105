// The outlines of the speech callouts with a pointer tail: a rectangle, rounded rectangle,
// ellipse or thought cloud body, and a tail to the spot the first two adjust values choose.
// Each builder receives the frame corners C0..C4 (the rounded one for number 18 and the cloud
// write into them) and sets the caller's subpath count and list.
#ifndef GRAPHICS_RENDER_PRESETCALLOUTS_H
#define GRAPHICS_RENDER_PRESETCALLOUTS_H

#include "gfx.h"

void getRectCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list);
void getRRectCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list);
void getOvalCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list);
void getCloudCalloutPath(GFX* gfx, thing* t, GPoint* box, int* count, Path** list);

// The edge region 0..7 of the tip relative to the box: 0/1 top (left/right half), 2/3 right
// (upper/lower), 4/5 bottom (right/left), 6/7 left (lower/upper). A tip on a centre line gives
// 0; a box of width 0 sends a tip off the centre lines to the left or right edge (the limit of
// the diagonals as the width shrinks).
int get_callout_extent(const GPoint* box, GPoint tip);

// Solves qa x^2 + qb x + qc = 0: kind 0 two roots, 1 one double root, 2 linear (qa near 0),
// 3 none; roots not found stay 0.0. A linear equation with qb = 0 has no root (kind 3).
void get_quad_roots(double qa, double qb, double qc, double* root1, double* root2, int* kind);

#endif
