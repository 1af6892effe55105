// The transform state that an exact rotation sets for the alignment code.
#ifndef GRAPHICS_COMMANDS_EXACTTRANSFORMS_H
#define GRAPHICS_COMMANDS_EXACTTRANSFORMS_H

#include "gfx.h"

// drawFlags bits of a preset rotation: rotation on, and the angle is exactly 90 degrees.
enum : uint32_t { DF_ROTATION_ON = 1u << 1, DF_EXACT_90 = 1u << 2 };

// Sets the rotation flags and factors for an angle in degrees (finite).
void grSetExactRotation(GFX* gfx, double degrees);

#endif
