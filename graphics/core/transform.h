// Scaling, rotating and moving marked things: the pending transform of a handle drag (or of a
// box fitted into another), its application to things in place, the box a thing is scaled by,
// the outline of the selection, and the document's extent and window rectangle.
#ifndef GRAPHICS_CORE_TRANSFORM_H
#define GRAPHICS_CORE_TRANSFORM_H

#include "gfx.h"

// drawFlags bits of the pending transform.
enum : uint32_t { DF_SHEAR = 1u << 1, DF_SCALE_X = 1u << 3, DF_SCALE_Y = 1u << 4 };
// Words of the transform state (xform): v maps to (v - from) x num / den, rounded, plus to.
enum { XF_FROM_X, XF_FROM_Y, XF_TO_X, XF_TO_Y, XF_NUM_X, XF_NUM_Y, XF_DEN_X, XF_DEN_Y };
// pickFlags bit: a drag outline has been shown.
enum : uint32_t { PICK_OUTLINE_SHOWN = 1u << 3 };
// handleType edges of a resize handle.
enum { HANDLE_HIGH_Y = 0x1, HANDLE_HIGH_X = 0x2, HANDLE_LOW_Y = 0x4, HANDLE_LOW_X = 0x8 };

// One coordinate through the transform words: (v - from) x num / den rounded half away from
// zero, plus to. A zero den leaves the distance unscaled.
int skaleCoord(int v, int from, int to, int num, int den);

// Sets up the pending scale for the current handle drag of box (page units).
void calcScale(GFX* gfx, const GRect* box);
// Applies the pending transform to the thing in place; setFlags switches the scale bits on
// for the call by denX and denY, and off afterwards.
void updatePart(GFX* gfx, thing* t, int setFlags);
// Applies it to one thing (all 0) or to every thing of the drag, with undo copies.
void updateAll(GFX* gfx, thing* t, int all);
void tGetScaleExtent(GFX* gfx, thing* t, GRect* out);
// The context's move and scale words map box from onto box to (a paste fitted into a
// placeholder).
void calculateTransform(GFX* gfx, const GRect* from, const GRect* to);
// A new ghost rectangle around the marked things; the caller disposes of it.
thing* getOutlineBox(GFX* gfx);
void markedSize(GFX* gfx, int* width, int* height);
// Recomputes docExtent and docWinRect; 1 when either differs from its saved copy or the
// document has parts.
int setBbox(GFX* gfx);

#endif
