// Whole-selection commands: mark all, reverse, clear, the previous selection, select by the
// current tool's kind, and moving the selection up or down the paint order.
#ifndef GRAPHICS_EDIT_SELECTCMDS_H
#define GRAPHICS_EDIT_SELECTCMDS_H

#include "gfx.h"

void markAll(GFX* gfx);
void revMark(GFX* gfx);
void unMarkAll(GFX* gfx);
// After a multi-thumbnail drag: the last-marked flags brought back in line with the marks.
void markLast(GFX* gfx);
// The number marked, or the result of the status text shown when there was nothing to mark.
int markType(GFX* gfx);
void markNext(GFX* gfx);
void markPrev(GFX* gfx);

// Select-by-kind functions indexed by tool code; each returns the number of things it marked.
typedef int (*SelectFunc)(GFX* gfx);
enum { SELECT_FUNC_COUNT = 14 };
extern SelectFunc selectFunc[SELECT_FUNC_COUNT];

int markPointerType(GFX* gfx);
int markTextType(GFX* gfx);
int markLineType(GFX* gfx);
int markPolyType(GFX* gfx);
int markRectType(GFX* gfx);
int markEllType(GFX* gfx);
int markStrokeType(GFX* gfx);
int markImageType(GFX* gfx);
int markRoundedRectType(GFX* gfx);
int markRegularPolyType(GFX* gfx);
int markCurveType(GFX* gfx);
int markColorImageType(GFX* gfx);
int markZoomType(GFX* gfx);
int markTextboxType(GFX* gfx);

#endif
