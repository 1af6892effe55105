// Rotated rectangles given by their corners: size, rotation and slant from three corners, and
// the corners of such a rectangle resized.
#ifndef GRAPHICS_CORE_ROTATEDRECT_H
#define GRAPHICS_CORE_ROTATEDRECT_H

#include "gfx.h"

// Width (P0 to P1), height (P0 to P3 across the baseline), the baseline's sine and cosine and
// the slant of the side from the corners P0, P1 and P3 ({x, y} each; P2 is not read). P1 on P0
// gives no size and no rotation.
void extractSizeAndAngle(void* unused, const int* p0, const int* p1, const int* p2, const int* p3, int* width,
                         int* height, double* sine, double* cosine, double* shear);
// The corners p1 .. p3 of the rectangle at p0 resized to w x h with its rotation and slant kept,
// p4 the handle point handle * scale along the side, and the rotation's sine and cosine.
void resizeRotatedRect(GFX* gfx, int w, int h, int handle, double scale, GPoint* p0, GPoint* p1, GPoint* p2,
                       GPoint* p3, GPoint* p4, double* sine, double* cosine);

#endif
