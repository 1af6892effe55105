// Rotate and shear modes (shearMarked, declared in edit/edit.h): the next pointer gesture turns
// the marked things about the press point, or slants them by an edge handle, previewed as
// exclusive-or ghosts and committed at release with one undo step.
#ifndef GRAPHICS_EDIT_ROTATE_H
#define GRAPHICS_EDIT_ROTATE_H

#include "gfx.h"

// drawFlags bit: the rotation was snapped to an exact quarter turn.
enum : uint32_t { DF_QUARTER_TURN = 1u << 2 };

// Fills the pending rotation or shear for the current mouse point. Distances are window units
// held in full width, so drags across more than 32,767 units keep their angle.
void calcTransform(GFX* gfx, const GPoint* baseline, int distance, int startDistance, int shearTop,
                   int shearLeft, int shearHeight, int shearWidth, int shearHandle);
// Snaps a rotation within tol of a quarter turn onto it.
void checkRot(GFX* gfx, double tol);
// The distance between the down point and the current point, window units.
int getStrokeDistance(GFX* gfx);

#endif
