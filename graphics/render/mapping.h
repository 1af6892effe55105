// Document-to-device mapping: every point a per-kind drawing hands over goes into window units,
// through the move, scale, rotation or shear a gesture left pending, plus the offset of a drop
// shadow being drawn, into the path buffer. In mode 1 (commit) the transformed point also goes
// back into document units and into the thing, so that the stored result is exactly what the
// echo showed. Mapping is done in double and held at the 32-bit limits.
#ifndef GRAPHICS_RENDER_MAPPING_H
#define GRAPHICS_RENDER_MAPPING_H

#include "gfx.h"

// Move and scale of one window coordinate (transform flag 0x8 / 0x10): rounded half away from
// zero; a zero denominator only moves.
void skaleX(GFX* gfx, int* x);
void skaleY(GFX* gfx, int* y);
// Rotation (flag A 0x10 clear) or shear (set) of one window point, with transform flag 0x2.
void shearer(GFX* gfx, int* x, int* y);
// The per-point chain; returns the point as appended (window units in mode 0, document units in
// mode 1, where it is also stored back into *p).
GPoint grMapPoint(GFX* gfx, GPoint* p, int mode, int withOffset);

// Maps count subpaths into subpaths 0 .. count - 1 of the buffer; a chain with controls becomes
// Bezier pairs, a missing control standing on its segment's own end.
void subScalePoly(GFX* gfx, int count, Path* paths, int mode, int withOffset);
// Appends the mask's polygons, mapped, to the pending clip path list.
void subScaleClipMask(GFX* gfx, ClipMask* mask, int mode);
// The pending transform on a drawing copy's boxes (already in window units).
void scaleSimple(GFX* gfx, thing* copy, int kind);
// Releases an image's device images so that they are made again at the new size.
void subScaleImage(GFX* gfx, thing* t);
void bounds(GFX* gfx, thing* t, int x, int y);

#endif
