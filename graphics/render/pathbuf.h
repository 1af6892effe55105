// The path buffer of the graphics context and the primitives that draw through it. Points go
// to numbered subpaths in window units; one call hands every used subpath to the host toolkit
// with the path attribute record and the clip, then the buffer is emptied. Entries and their
// arrays only grow (by 256 points at a time), so drawings of similar size allocate nothing.
#ifndef GRAPHICS_RENDER_PATHBUF_H
#define GRAPHICS_RENDER_PATHBUF_H

#include "gfx.h"
#include "kv/drawing.h"

// mode 0 appends the point; 1 appends it and draws the buffer; 2 only draws. 0 when the point
// could not be stored (a negative subpath or no memory).
int gLine(GFX* gfx, int subpath, int x, int y, int mode);
// The same with a control point stored beside the point.
int gCurve(GFX* gfx, int subpath, int x, int y, int cx, int cy, int mode);
// One Bezier segment {x0, y0, c1x, c1y, c2x, c2y, x1, y1}; the third and fourth arguments are
// not used.
void drawBezier(GFX* gfx, int subpath, int, int, const int* seg, int mode);
// The Bernstein weight C(n, i) t^i (1 - t)^(n - i).
double blendingFunc(int ignored, int i, int n, double t);

// Subpath 0 rebuilt from five corner points (normally its own) and drawn.
void gRect(GFX* gfx, const GPoint* corners, int rx, int ry);
void gArc(GFX* gfx, const GPoint* corners, int start, int end, int closed);
void gRPoly(GFX* gfx, const GPoint* corners, int start, int sides);

void gDrawPath(GFX* gfx, int segmented);
void gRenderPath(GFX* gfx, int segmented);
void gResetCounter(GFX* gfx);
void gResetClipPath(GFX* gfx);
// Subpath s of the buffer (its entry made when missing), or null without memory.
Path* gPathOf(GFX* gfx, int s);

// The one drawing call for paths: the thin client first, then the host toolkit. clip is
// {x, y, width, height}; mask is null or a list of point-only polygons.
void GrPolyline(GFX* gfx, int n, const PathAttr* rec, const Path* paths, const int* clip,
                const ClipMask* mask);
// An image's pixels into box (window units); image is the image data from its height on.
void gImage(GFX* gfx, const int* box, const KvImageBody* image, const void* typeData, const Cmap* map);
void gText(GFX* gfx, const int* pt, const char* text, int length);
// Grabs a window area into image for the digitizer tools; 1 on success.
int gDigitize(GFX* gfx, const int* rect, KvImageBody* image, int* mapIndex);

// The clip rectangle as {x, y, width, height}, held within 32 bits.
void gClipXYWH(GFX* gfx, int out[4]);

#endif
