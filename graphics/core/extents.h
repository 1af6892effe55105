// Defining boxes and extents of things; shadow tests; edge clipping against clip masks; the
// clip test of drawing.
#ifndef GRAPHICS_CORE_EXTENTS_H
#define GRAPHICS_CORE_EXTENTS_H

#include "gfx.h"
#include "kv/textengine.h"

// Recomputes the thing's box and extent (a group's whole subtree); nonzero when measured.
GE_EXPORT int calcExtents(GFX* gfx, thing* t);
// Widens r to take in the point (x, y).
void takePoint(GRect* r, int x, int y);
// Merges the thing's box and extent into the caller's rectangles (either may be null);
// with first set they are overwritten. Always 1.
GE_EXPORT int unionExtents(GFX* gfx, thing* t, GRect* defOut, GRect* extOut, int first);
int clippedExtents(GFX* gfx, thing* t, const GRect* clip);
int clippedUnion(GFX* gfx, thing* t, const GRect* clip, GRect* defOut, GRect* extOut, int first);

// Defining box and extent by type.
void tExtent(GFX* gfx, thing* t, GRect* out);
void expand_t(GFX* gfx, thing* t, const GRect* D, GRect* E);
// Core's extent and growth rows of the kind table.
void tPathExtent(GFX* gfx, thing* t, GRect* out);
void tImageExtent(GFX* gfx, thing* t, GRect* out);
void tGroupExtent(GFX* gfx, thing* t, GRect* out);
void tInsetExtent(GFX* gfx, thing* t, GRect* out);
void tPlaceholderExtent(GFX* gfx, thing* t, GRect* out);
void tPathExpand(GFX* gfx, thing* t, const GRect* D, GRect* E);
void tGroupExpand(GFX* gfx, thing* t, const GRect* D, GRect* E);
// The extent is the defining box itself (insets, placeholders, regions).
void tBoxExpand(GFX* gfx, thing* t, const GRect* D, GRect* E);
void expandPath(GFX* gfx, const thing* t, const GRect* D, GRect* E);
void expandPathByControlPoints(GFX* gfx, const thing* t, const GRect* D, GRect* E);
void expandShadowOffsets(GFX* gfx, const thing* t, GRect* E);
void expandTextboxBounder(GFX* gfx, TextEdit* te, thing* t, const GRect* D, GRect* E);
// A text bounder measured relative to the text position, at the text edit's zoom, in page units.
void grBounderToPage(GFX* gfx, TextEdit* te, KvtRect r, GRect* E);
// The page coordinate of a text record's window coordinate v on one axis (window corner w,
// zoom z per mille, scroll s), given the page coordinate `stored` of the box's position.
// Placing the box put the record at the stored position's window coordinate, truncated twice
// (the box corner and its origin offset apart), and mapping that back truncates again: an edit
// that only changed the text would move it up to two window units up or left each time, and
// the box would creep across the page edit by edit. A window coordinate within that error of
// the stored position's stands for the stored position; any other is mapped back.
int64_t grTextPositionOnPage(int64_t v, int64_t w, int64_t z, int64_t s, int64_t stored);
// The page coordinate of window coordinate v on one axis, truncated toward zero (z of 0 or
// below counts as 100 %).
int64_t grWindowToPage(int64_t v, int64_t w, int64_t z, int64_t s);

int tShadowed(GFX* gfx, const thing* t);
int tBackShadowed(GFX* gfx, const thing* t);
int tLocalShadowed(GFX* gfx, const thing* t);
int tEmbossed(GFX* gfx, const thing* t, int which);
int isShadowed(GFX* gfx, const Attr* a);
int isBackShadowed(GFX* gfx, const Attr* a);
int isLocalShadowed(GFX* gfx, const Attr* a);
int isEmbossed(GFX* gfx, const Attr* a, int which);

void vectModify(GFX* gfx, GRect* r, int dx, int dy);
GRect* unionVector(GFX* gfx, const GRect* a, const GRect* b, GRect* out);
// r grown to cover b as well.
void grUnionInto(GRect* r, const GRect& b);
// r with its corners ordered: x0 <= x1, y0 <= y1.
GRect grOrdered(const GRect& r);
void mrkrSize(GFX* gfx, int s, int* w, int* h);

// A clip mask is used only when its first path has the two corners at points 0 and 2.
bool clipMaskUsable(const ClipMask* clip);
void intersect_edge_to_clip(GFX* gfx, const ClipMask* clip, int* x1, int* y1, int* x2, int* y2);
void clipPathControlPoints(GFX* gfx, const thing* t, GRect* r);
void clipPathExtent(GFX* gfx, const thing* t, GRect* r);

// 1 when the thing lies wholly outside clip (document units); with shadow, a shadowed thing is
// tested with its shadow's box. A placeholder with content is never clipped.
int tClipped(GFX* gfx, const GRect* clip, thing* t, int shadow);

#endif
