// The coordinate read-out: the pointer's position or the drag's extent beside the rubber band
// and on the status line, drawn in exclusive-or mode.
#ifndef GRAPHICS_RENDER_READOUT_H
#define GRAPHICS_RENDER_READOUT_H

#include "gfx.h"

// Flag word A: the read-out is shown.
constexpr uint32_t MF_READ_OUT = MF_PROFILE_5365;
// Room of each read-out text, terminator included.
enum { READOUT_TEXT_SIZE = 32 };

// Writes the pair (x, y) in inches (centimetres on the 394 grid) with three decimals; signed
// puts a sign before each value. buffer holds READOUT_TEXT_SIZE characters.
void readOutNum(GFX* gfx, int isSigned, char* buffer, int x, int y);
// box: the anchor (x0, y0) and the current point (x1, y1), window units; read on phase 2 only.
void doReadOut(GFX* gfx, int phase, int twoPoints, const int* box);
// No read-out in the outliner or the slide sorter.
bool readOutOff(GFX* gfx);
// Draws text at (x, y), window units, in exclusive-or: drawing it again removes it.
void xorText(GFX* gfx, int x, int y, const char* text);

#endif
