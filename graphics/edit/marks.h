// Selection marks as the editor shows them: area selection, the handles drawn around marked
// things and the tests that tell which handle lies under the pointer, and the small tree
// helpers for marks inside groups. Handles are drawn in exclusive-or, so drawing them twice
// erases them. Marking a thing and the selection counters by kind are core/marks.h.
#ifndef GRAPHICS_EDIT_MARKS_H
#define GRAPHICS_EDIT_MARKS_H

#include "core/marks.h"
#include "gfx.h"

// Marking and the counters are core/marks.h; here the handles markPart draws.
// The view's row behind markPart's drawing (core/viewrows.h): the handles of t as things stand.
void editDrawMarks(GFX* gfx, thing* t);
void grAreaSelect(GFX* gfx);
GE_EXPORT void countAndDisplaySelections(GFX* gfx);

// Groups.
thing* getParent(GFX* gfx, thing* root, thing* t);
void setBranchMarks(GFX* gfx, thing* root, thing* t);
void clearAllMarks(GFX* gfx, thing* group);
int markUDOChild(GFX* gfx, thing* group, int locked);

// Handle drawing (window units through gDot).
void markRect(GFX* gfx, thing* t, int locked);
void markLine(GFX* gfx, thing* t, int locked);
void markFlat(GFX* gfx, thing* t, int locked);
void markPath(GFX* gfx, thing* t);
void markEll(GFX* gfx, thing* t);

// markPart's toggle off and on around the insertion or removal of one vertex of a point-edited
// path, for the workers that take the marks off, change path pathIndex and put them back.
// Handles are exclusive-or, so the marks of vertices that are the same before and after cancel:
// only those of both ends and of the stretch lo..hi (hi moving by the change in the count) are
// drawn. Every vertex after the stretch must keep its point and its controls, moved along.
struct MarkSplice {
    int path, lo, hi, npts;
    bool partial;  // off drew only the stretch
};
void grMarkSpliceOff(GFX* gfx, thing* t, MarkSplice* s, int pathIndex, int lo, int hi);
void grMarkSpliceOn(GFX* gfx, thing* t, const MarkSplice* s);

// The arc-end handles of an ellipse, start then end, document units; 0 without a five-point
// outline.
int ellVect(GFX* gfx, thing* t, GPoint out[2]);
int grSamePoint(const GPoint* p, const GPoint* q);

// Handle tests: (x, y) the document point, point the in-out point of nearPoint; the answer is
// a HandleType code or 0, with the handle's vertex and path index.
int atRectMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);
int atLineMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);
int atFlatMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);
int atPolyMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);
int atCtrlMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);
int atEllMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);
int atChildMark(GFX* gfx, int x, int y, thing* t, int* vertex, int* path, GPoint* point);

#endif
