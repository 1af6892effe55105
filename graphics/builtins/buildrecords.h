// The macro form of a build record: a 12-element array (transition, build on, build values
// 1-3, dim mode, dim colour, build values 4 and 5, sound on, sound value, sound name).
#ifndef GRAPHICS_BUILTINS_BUILDRECORDS_H
#define GRAPHICS_BUILTINS_BUILDRECORDS_H

#include "gfx.h"

// 1 when value is an array, read into info element by element; else 0.
int grExtractBuildInfo(GFX* gfx, DataPtr value, BuildInfo* info);
// A new 12-element array; build values 1-3 only when full is non-zero.
DataPtr grCreateBuildForOrN(GFX* gfx, const BuildInfo* info, int full);

#endif
