// Choosing the tool and its echo, and snapping every drag point to sticky points, the guides
// and the grid. The tool codes are named in core/toolcodes.h, for every folder.
#ifndef GRAPHICS_EDIT_TOOLS_H
#define GRAPHICS_EDIT_TOOLS_H

#include "core/toolcodes.h"
#include "core/viewrows.h"
#include "edit/hittest.h"
#include "edit/pointer.h"
#include "gfx.h"

// Echo of each tool code below 14, plain and constrained (entries 0 and 13 are not used).
extern const int16_t std_stroke_action[14];
extern const int16_t ctl_stroke_action[14];

// pickFlags bit: the picked thing was marked at the press (the whole selection is dragged).
constexpr uint32_t PICK_WAS_MARKED = 0x4;

// Selects a tool: in the pixel editor its own tool, else the current mode and text edit end,
// the marks go and the tool becomes current.
void grSelectTool(GFX* gfx, int tool);
// The view's row behind markPrim (core/viewrows.h).
void editMarkPrim(GFX* gfx, int tool, int noInit);
// Starts the current tool's echo; points (window units) anchor it, or null.
void setPrimStroke(GFX* gfx, const GPoint* points);
void resetStrokeHandler(GFX* gfx);
// The echo box of a part centred on the pointer, window units.
void udoStroke(GFX* gfx, thing* part, GRect* out);
void setPoint(GFX* gfx);
int sticky(GFX* gfx);
// From the press to the release the sticky search asks an index of the page, built at the
// gesture's second search, instead of trying every thing; it finds the same thing.
void beginStickyGesture(GFX* gfx);
void endStickyGesture(GFX* gfx);
int already_stuck(GFX* gfx);
int sticksTo(GFX* gfx, thing* t);
int getStickyPoint(GFX* gfx, thing* t, uint32_t flags, GPoint* point);
int x_guided(GFX* gfx, const GRect* box, int* delta);
int y_guided(GFX* gfx, const GRect* box, int* delta);
// The box of the dragged things as the drag has moved them, page units; 1 when there is one.
int grGetDragExtent(GFX* gfx, GRect* out);
// Around a scroll under a drag: before = 1 hides the echo or the dragged things, before = 0
// shows them again moved by (dx, dy) window units.
void setScroll(GFX* gfx, int before, int dx, int dy);

#endif
