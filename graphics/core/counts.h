// Small services of the editor: rectangles between page and window units, the size of a
// page's contents, counts of things, refusals when nothing is marked, marks and flags through
// thing trees, parts used as tools, the pixel editor's mode switches and a few helpers.
#ifndef GRAPHICS_CORE_COUNTS_H
#define GRAPHICS_CORE_COUNTS_H

#include "gfx.h"

// Page units to the window's viewport, in place (the third argument is not used).
void vectToVp(GFX* gfx, GRect* r, int unused);
// The window's viewport to page units, in place.
void vectToWin(GFX* gfx, GRect* r);
// One coordinate each way; each direction truncates on its own.
int grPageToWinX(GFX* gfx, int x);
int grPageToWinY(GFX* gfx, int y);
int grWinToPageX(GFX* gfx, int x);
int grWinToPageY(GFX* gfx, int y);

// Extent of a page's visible contents; 1 when the page gave nothing (the point box at the
// page origin), else 0.
int getSizeOfGEPage(GFX* gfx, GRect* out, int page, int noCharts);
int getSizeOfGE(GFX* gfx, GRect* out);
void sizeOfGE(GFX* gfx, GRect* out);

// Counts of the current thing list's top-level things.
int countAll(GFX* gfx, int* hasParts);
int countInLayer(GFX* gfx, int layer);
int objKind(GFX* gfx);
int numOfTypeMarked(GFX* gfx, int type);
// Shows the zoom and the number of hidden things on the status line; returns that number.
int countHidden(GFX* gfx);

// 0 when something is marked; else 1, with the message of id (unless 23562) and a beep.
int noObjs(GFX* gfx, short id);
// With n not 0: the catalogue text of id1 (n 1) or id2 filled with n on the status line.
void objStat(GFX* gfx, short n, short id1, short id2, int beep);

void markSub(GFX* gfx, int on);
void clearFlags(GFX* gfx, thing* t);
void clearGhosts(GFX* gfx, thing* t);
void resizeGroup(GFX* gfx, thing* t);

// The part chosen as tool (tool 14 and above), or none.
thing* udoThing(GFX* gfx);
// The name of the part chosen by toolArg as a new 8-bit string of the task (the caller frees
// it) with *flag := its BGOBJ bit; none and 0 when toolArg names no part.
char* udoInfo(GFX* gfx, int* flag);

// Takes nothing and does nothing; the host binds it by name.
GE_EXPORT void badAssert(void);
short gcd(GFX* gfx, short a, short b);
void convert_to_lower(GFX* gfx, char* s);
// 1 when the thing is of the kind a tool-type code of the macro queries names.
int is_of_type(GFX* gfx, int code, thing* t);

// Writes fmt into out (size bytes, always terminated), replacing each "%d" by the next of the
// n numbers and "%%" by '%'; any other conversion is copied as it stands.
void grFormatInts(char* out, size_t size, const char* fmt, const int* vals, int n);

#endif
