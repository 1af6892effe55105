// The pointer tool's drag of things (editPart, declared in edit/edit.h) and the clicks it hands
// on: the mouse-down state, the exclusive-or ghosts that follow the mouse, the final move or
// resize with one undo step, and the single and double clicks on things, groups and chart
// parts.
#ifndef GRAPHICS_EDIT_DRAGMOVE_H
#define GRAPHICS_EDIT_DRAGMOVE_H

#include "core/layers.h"
#include "edit/tools.h"
#include "gfx.h"

// pickFlags bits of a drag, beside PICK_WAS_MARKED (edit/tools.h) and PICK_OUTLINE_SHOWN
// (core/transform.h: there were marks when the drag began).
enum : uint32_t {
    PICK_GHOSTS_SHOWN = 0x2,  // rotation or shear ghosts are on screen
    PICK_READ_OUT = 0x400,    // the read-out flag as it was at the press
};

// The three phases of editPart.
void setMouseDownState(GFX* gfx);
void changeGhost(GFX* gfx);
void doDrag(GFX* gfx);
// The box the down point is aligned to: a measured text box's top corners and the points
// level with its origin, any other thing's defining box.
void get_sticky_mouse_boundary(GFX* gfx, thing* t, int* left, int* top, int* right, int* bottom);
// Aligns one coordinate of the down point to low..high: onto an edge within half a grid step,
// else with grid snap a whole number of steps from the nearer edge.
void fixEntry(GFX* gfx, int* p, int low, int high);
int amTranslatingObject(GFX* gfx, int handle);
// Clamps a point into box.
void grEnclosePoint(GFX* gfx, GPoint* p, const GRect* box);

// Calls f on each top-level thing of a drag or rotation: last marked and movable.
template <class F>
void eachDragged(GFX* gfx, F f) {
    thing* root = gfx->rootGroup;
    if (!root || root->type != GROUP || !root->data) return;
    auto* g = static_cast<GroupData*>(root->data);
    for (int i = 0; g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (c && (c->flags & SUBMARKED) && !tNotMovable(gfx, c)) f(c);
    }
}

// True when a handle drag that has moved already has not moved along an axis its handle
// moves: nothing for the echo to follow.
bool grHandleStill(GFX* gfx);

// Clicks.
void doSingleClick(GFX* gfx);
void doDoubleClick(GFX* gfx);
// A release without a drag: the double click when it is one, else the single click.
void doClick(GFX* gfx);
void doGroupSingleClick(GFX* gfx, thing* g);
void doTemplateChartSingleClick(GFX* gfx, thing* p);
void doChartSingleClick(GFX* gfx, thing* g, thing* child);
void doGroupDoubleClick(GFX* gfx, thing* g);
void doTemplateChartDoubleClick(GFX* gfx, thing* p);
void doChartDoubleClick(GFX* gfx, thing* g, thing* part);
// The translated text that names a chart part by its parent's role, or null.
const char* getPartTypeFromParent(GFX* gfx, thing* parent, thing* g, thing* child);

// Starts macro number n of the graphics symbol module as a task of its own with a copy of the
// argument text, and makes the calling task's context current again.
void grStartMacroTask(GFX* gfx, int n, const char* args);
// Replaces the custom status text with a copy of text and shows the status line.
void grSetCustomStatus(GFX* gfx, const char* text);

#endif
