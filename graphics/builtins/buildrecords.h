// The macro form of a build record: a 12-element array (transition, build on, build values
// 1-3, dim mode, dim colour, build values 4 and 5, sound on, sound value, sound name).
#ifndef GRAPHICS_BUILTINS_BUILDRECORDS_H
#define GRAPHICS_BUILTINS_BUILDRECORDS_H

#include "gfx.h"

// 1 when value is an array, read into info element by element; else 0.
int grExtractBuildInfo(GFX* gfx, DataPtr value, BuildInfo* info);
// A new 12-element array; build values 1-3 only when full is non-zero.
DataPtr grCreateBuildForOrN(GFX* gfx, const BuildInfo* info, int full);
// Makes the sound of an audio record (flags: bit 0 on, bits 1-2 source; number: 1-based entry)
// the file named by a text value: a linked sound's entry is renamed, any other sound becomes a
// new link (an embedded one gives up its object). An empty or missing path changes nothing.
void geAddAudioPathAsLink(GFX* gfx, DataPtr path, uint32_t* flags, int32_t* number);

#endif
