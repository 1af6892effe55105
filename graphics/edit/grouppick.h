// Click actions and group picks: the chain of picked children a press leaves in nested groups,
// the chart part a click lands in, and what a click does during a slide show.
#ifndef GRAPHICS_EDIT_GROUPPICK_H
#define GRAPHICS_EDIT_GROUPPICK_H

#include "gfx.h"

// The end of the picked-child chain from thing down through marked groups.
thing* getSmallestChild(GFX* gfx, thing* t);
// The nearest thing carrying a chart role, from the smallest child of group upward.
thing* getParentOfSmallestChild(GFX* gfx, thing* group);
// The chart part kind of the first chart role the thing carries; 0 for none.
int getSmallestChartType(GFX* gfx, thing* t);
// Resets the picked-child word of every marked group in the tree.
void clearUDOChildren(GFX* gfx, thing* group);

// Slide-show clicks (kind 1 single, 2 double click); 1 when an action ran.
GE_EXPORT int geExecSlideshowButton(GFX* gfx, const GPoint* point, int kind);
int geExecSingleClick(GFX* gfx, thing* t, thing* target, const GPoint* point);
int geExecDoubleClick(GFX* gfx, thing* t, thing* target, const GPoint* point);
int geExecInset(GFX* gfx, thing* inset);

#endif
