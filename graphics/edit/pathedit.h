// Point and segment editing of paths: the working path, the pick flags and scratch curves the
// vertex, control and segment workers share, and their exclusive-or echoes. A worker changes
// the thing's own arrays; the outline on the window follows only through these echoes.
#ifndef GRAPHICS_EDIT_PATHEDIT_H
#define GRAPHICS_EDIT_PATHEDIT_H

#include "gfx.h"

// Pick flags of a point-edit gesture.
enum : uint32_t {
    PICK_CLOSED = 0x40,
    PICK_OPEN_END = 0x80,  // the point or segment has a neighbour on one side only
    PICK_FIRST = 0x100,
    PICK_LAST = 0x200,
};

// The scratch curves: before, current, after.
enum { CURVE_BEFORE = 0, CURVE_CURRENT = 1, CURVE_AFTER = 2 };

// What every worker reads of the gesture: the working path, the current mouse point (document
// units) and whether the mouse has moved since the press.
inline Path& geWorkPath(GFX* gfx) {
    return gfx->workPath;
}
inline GPoint geMousePoint(GFX* gfx) {
    return GPoint{gfx->event.curX, gfx->event.curY};
}
inline bool geMoved(GFX* gfx) {
    return (gfx->event.flags & GEV_MOVED) != 0;
}
inline void geSetMoved(GFX* gfx, bool on) {
    if (on)
        gfx->event.flags |= GEV_MOVED;
    else
        gfx->event.flags &= ~uint32_t{GEV_MOVED};
}

// A worker: (gfx, thing, handle index, path index, phase).
typedef void (*PathWorker)(GFX* gfx, thing* t, int index, int pathIndex, int phase);

void moveVertex(GFX* gfx, thing* t, int v, int pathIndex, int phase);
void addCtl(GFX* gfx, thing* t, int v, int pathIndex, int phase);
void delVertex(GFX* gfx, thing* t, int v, int pathIndex, int phase);
void moveCtl(GFX* gfx, thing* t, int j, int pathIndex, int phase);
void delCtl(GFX* gfx, thing* t, int j, int pathIndex, int phase);
void moveSeg(GFX* gfx, thing* t, int i, int pathIndex, int phase);
void addVertex(GFX* gfx, thing* t, int i, int pathIndex, int phase);
void delSeg(GFX* gfx, thing* t, int i, int pathIndex, int phase);

int object_closed(GFX* gfx);
int check_ctrl_pt(GFX* gfx, int point, int control);
void xorEditLine(GFX* gfx, GPoint* a, GPoint* b, int v);
void xorNewLine(GFX* gfx, GPoint* a, GPoint* b, int index);
void xorSegMove(GFX* gfx, int dy, int dx);
void insertNode(GFX* gfx, int i);

// Loads the working path from path pathIndex of t: false (and an empty working path) unless
// the index names a path of two points or more. A control array of the wrong length gets its
// missing controls on their points first, so that no worker reads past an array.
bool grLoadWorkPath(GFX* gfx, thing* t, int pathIndex);
// True while the working path is still path pathIndex of t (the press loaded it).
bool grWorkPathIs(GFX* gfx, thing* t, int pathIndex);
// Writes the working path's counts and arrays back into the thing's path record.
void grStoreWorkPath(GFX* gfx, thing* t, int pathIndex);
// Lays the active text box's text out again inside its changed path.
void grRelayoutEdited(GFX* gfx, thing* t, bool hide);
// At the press: an active text box is hidden for the gesture, yet still counts as shown.
void grHideActiveEdited(GFX* gfx, thing* t);

// The ellipse's rotation (tenths of a degree) from points 0 and 3 of its outline, into the
// context.
void check_for_rotation(GFX* gfx, thing* t, const GPoint* points);

#endif
