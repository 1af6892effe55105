// The drawing state: the attribute set the next primitive draws with, the clip rectangle, the
// lazily rebuilt path attribute record the host receives, and the busy cursor. Setting
// attributes or the clip only marks the state changed (flag B 0x8000); the next primitive
// rebuilds the record.
#ifndef GRAPHICS_RENDER_DRAWSTATE_H
#define GRAPHICS_RENDER_DRAWSTATE_H

#include "core/redrawlist.h"
#include "gfx.h"

// Flag-word bits the renderer reads, by what they mean here.
enum : uint32_t {
    // modeFlags (A)
    RA_GHOST_DRAG = MF_DRAGGING,   // 0x4: a ghost drag is in progress
    RA_FORCE_DRAW = MF_GHOST,      // 0x100: drawPart draws even while deferring
    RA_SCROLLING = MF_VIEWPORT,    // 0x200: the window is being scrolled
    RA_DEFER = MF_DEFER_REDRAW,    // 0x800: drawPart records instead of drawing
    RA_READOUT = MF_PROFILE_5365,  // 0x40000: size read-out while dragging
    RA_BOUNDERS = MF_SHADOWS,      // 0x400000: text bounders shown
    RA_SYS_ATTRS = MF_SYS_ATTRS,   // 0x1000000: every gsetAttrs applies the system set
    RA_GUIDES = MF_GUIDES,         // 0x2000000: guides shown
    // optionFlags (B)
    RB_STATE_CHANGED = OF_DRAW_CONTEXT,  // 0x8000
    RB_BLACK_ONLY = OF_TEXT_OUTLINE,     // 0x40000
    RB_ARROWHEAD = OF_ARROWHEAD,         // 0x200000
    RB_NO_HANDLES = OF_NO_HANDLES,       // 0x400000
    RB_OFFSCREEN = OF_DRAW_MASTERS,      // 0x1000000: rendering for print or an inset
    RB_NO_BUSY = OF_NO_BUSY_CURSOR,      // 0x2000000
    // stateFlags (C)
    RC_SHOWN = SF_EXPOSED,                  // 0x1: the window has been shown
    RC_DRAWING_OFF = SF_NO_DRAWING,         // 0x2
    RC_FLUSH_ASKED = SF_REDRAW_PENDING,     // 0x4
    RC_THIN_CLIENT = SF_JAVA_WINDOW,        // 0x800
    RC_BUILD_DISPLAY = SF_TEMPLATE_DIMMED,  // 0x4000: a slide-show build display runs
};

// Merges the words of set into the drawing state: a present word wins, else the named text
// style's word when the style is used and exists, else the state keeps its word. The
// text-character words 24 to 27 and the text-field words 43 to 46 never reach the state.
void gsetAttrs(GFX* gfx, const Attr* set, int useStyle, int styleIndex);
void gsetSysAttrs(GFX* gfx);
// 1 when the clip rectangle is empty (right <= left or bottom <= top).
int zipClip(GFX* gfx);
// Rebuilds the path attribute record from the drawing state.
void gsetWin(GFX* gfx, int ignored);

#endif
