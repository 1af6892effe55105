// Counts of the current thing list's things, and the status-line texts that report a count or
// refuse a command when nothing is marked. The extent of a page's contents is pageextent.h.
#ifndef GRAPHICS_CORE_COUNTS_H
#define GRAPHICS_CORE_COUNTS_H

#include "gfx.h"

// Counts of the current thing list's top-level things.
int countAll(GFX* gfx, int* hasParts);
int countInLayer(GFX* gfx, int layer);
int objKind(GFX* gfx);
int numOfTypeMarked(GFX* gfx, int type);
// Shows the zoom and the number of hidden things on the status line; returns that number.
int countHidden(GFX* gfx);

// 0 when something is marked; else 1, with the message of id (unless GE_MSG_NOTHING_MARKED_QUIET)
// and a beep.
int noObjs(GFX* gfx, short id);
// With n not 0: the catalogue text of id1 (n 1) or id2 filled with n on the status line.
void objStat(GFX* gfx, short n, short id1, short id2, int beep);

// Writes fmt into out (size bytes, always terminated), replacing each "%d" by the next of the
// n numbers and "%%" by '%'; any other conversion is copied as it stands.
void grFormatInts(char* out, size_t size, const char* fmt, const int* vals, int n);

#endif
