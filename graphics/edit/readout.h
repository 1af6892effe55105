// The rotation angle's read-out beside the pointer and the baseline echo; the coordinate
// read-out is render/readout.h.
#ifndef GRAPHICS_EDIT_READOUT_H
#define GRAPHICS_EDIT_READOUT_H

#include "gfx.h"
#include "render/render.h"

// 1 when the gesture shows its extent as well as its position.
int two_point_read_out(GFX* gfx);
// angle in tenths of a degree.
void doRotOut(GFX* gfx, int phase, int angle);
void echoBaseline(GFX* gfx, const GPoint* point);

#endif
