// Pointer constraints and edge scrolling.
#include "core/constrain.h"

#include <cstdlib>

#include "core/autosave.h"
#include "core/kernel.h"
#include "core/mouse.h"
#include "core/pixedstate.h"
#include "core/viewport.h"
#include "core/viewrows.h"
#include "kv/messages.h"
#include "kv/pointer.h"
#include "kv/tasks.h"

namespace {

// Both tests are needed: viewMode counts as the outliner only in a presentation.
bool inOutliner(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// Anchors are kept in page units while the record holds window units, so a position is converted
// before the two are compared.
GPoint pagePoint(GFX* gfx, const MouseRec* r) {
    return GPoint{grWinToPageX(gfx, r->x), grWinToPageY(gfx, r->y)};
}

// Locks the record to the horizontal or vertical through the anchor, whichever is nearer.
void lockToAnchor(GFX* gfx, MouseRec* r, bool lineTool) {
    GeEvent& ev = gfx->event;
    GPoint p = pagePoint(gfx, r);
    // The differences are taken in 64 bits so that coordinates far apart can't overflow.
    int64_t dx = static_cast<int64_t>(ev.anchorX) - p.x, dy = static_cast<int64_t>(ev.anchorY) - p.y;
    // A pointer 300 across and 200 down from the anchor counts as horizontal; a tie counts as
    // vertical.
    bool horizontal = std::llabs(dx) > std::llabs(dy);
    if (lineTool) {
        // For a horizontal line the pointer keeps its x and takes the y of the anchor, converted
        // back to the window units of the record.
        if (horizontal)
            r->y = grPageToWinY(gfx, ev.anchorY);
        else
            r->x = grPageToWinX(gfx, ev.anchorX);
    } else if (horizontal) {
        r->y = grPageToWinY(gfx, p.y);
    } else {
        r->x = grPageToWinX(gfx, p.x);
    }
}

}  // namespace

int isBoundedMode(GFX* gfx) {
    return gfx->modeFlags & (MF_ROTATE | MF_CONSTRAIN2 | MF_PATH_EDIT) ? 1 : 0;
}

// In the outliner no tool is bounded and isScrollingTool accepts them all, so the two functions
// must keep the same outliner test.
int isBoundedTool(GFX* gfx) {
    if (inOutliner(gfx)) return 0;
    switch (gfx->tool) {
        case TOOL_TEXT:
        case TOOL_MONO_DIGITIZER:
        case TOOL_CURVE:
        case TOOL_COLOR_DIGITIZER:
        case TOOL_ZOOM:
        case TOOL_FORMATTED_TEXT:
            return 1;
        default:
            return 0;
    }
}

// This is not the exact opposite of isBoundedTool: TOOL_FREEFORM is in neither group, so past an
// edge it is neither clamped nor scrolls, unless a bounded mode is on. A tool missing from both
// switches scrolls.
int isScrollingTool(GFX* gfx) {
    if (inOutliner(gfx)) return 1;
    switch (gfx->tool) {
        case TOOL_TEXT:
        case TOOL_FREEFORM:
        case TOOL_MONO_DIGITIZER:
        case TOOL_CURVE:
        case TOOL_COLOR_DIGITIZER:
        case TOOL_ZOOM:
        case TOOL_FORMATTED_TEXT:
            return 0;
        default:
            return 1;
    }
}

// The type of the stroke decides, not the tool; for a type not listed, control has no effect on
// the position.
int isConstrainable(GFX* gfx) {
    switch (gfx->event.strokeType) {
        case 0:
        case 2:
        case 6:
        case 7:
        case 8:
        case 11:
        case 12:
            return 1;
        default:
            return 0;
    }
}

// A press stores the default anchor. CLICK_ANCHOR then records that the anchor has been settled
// for the current hold of control, so it stays put while the pointer moves; releasing control
// clears the flag and the next hold settles it again.
void grConstrainMouse(GFX* gfx, MouseRec* r, int press) {
    GeEvent& ev = gfx->event;
    if (press) {
        GPoint p = pagePoint(gfx, r);
        ev.anchorX = p.x;
        ev.anchorY = p.y;
        ev.clickFlags &= ~CLICK_ANCHOR;
    }
    if (!(r->mflags & MR_CONTROL) || !isConstrainable(gfx)) {
        ev.clickFlags &= ~CLICK_ANCHOR;
        return;
    }
    if (!(ev.clickFlags & CLICK_ANCHOR)) {
        // These two stroke types measure from their first recorded point instead of the press.
        // That point is in window units and must be converted.
        if (ev.strokeType == 2 || ev.strokeType == 12) {
            ev.anchorX = grWinToPageX(gfx, ev.anchors[0].x);
            ev.anchorY = grWinToPageY(gfx, ev.anchors[0].y);
        }
        ev.clickFlags |= CLICK_ANCHOR;
    }
    lockToAnchor(gfx, r, gfx->tool == TOOL_LINE);
}

// The pixel editing counterpart: the anchor stays at the press point, and passing true takes the
// locked coordinate from it whatever tool is active.
void pxConstrainMouse(GFX* gfx, MouseRec* r, int press) {
    GeEvent& ev = gfx->event;
    if (press) {
        GPoint p = pagePoint(gfx, r);
        ev.anchorX = p.x;
        ev.anchorY = p.y;
        ev.clickFlags &= ~CLICK_ANCHOR;
    }
    if ((r->mflags & MR_CONTROL) && isPxConstrainable(gfx))
        lockToAnchor(gfx, r, true);
    else
        ev.clickFlags &= ~CLICK_ANCHOR;
}

// Outside the window a bounded tool or mode is clamped to clipRect, while a scrolling tool keeps
// its position and reports the edges crossed. Past the top left corner, for example, the result is
// 8 + 4 = 12.
int grMouseCheckEdges(GFX* gfx, MouseRec* r) {
    GeEvent& ev = gfx->event;
    int edges = 0;
    if (!(gfx->stateFlags & SF_JAVA_WINDOW)) {
        const GRect& w = gfx->winRect;
        const bool bounded = isBoundedTool(gfx) || isBoundedMode(gfx);
        // Bounded wins, so a tool that normally scrolls is clamped during a rotation.
        const bool scrolling = !bounded && isScrollingTool(gfx);
        if (r->x < w.x0) {
            if (bounded)
                r->x = gfx->clipRect.x0;
            else if (scrolling)
                edges = EDGE_LEFT;
        } else if (r->x > w.x1) {
            if (bounded)
                r->x = gfx->clipRect.x1;
            else if (scrolling)
                edges = EDGE_RIGHT;
        }
        if (r->y < w.y0) {
            if (bounded)
                r->y = gfx->clipRect.y0;
            else if (scrolling)
                edges |= EDGE_TOP;
        } else if (r->y > w.y1) {
            if (bounded)
                r->y = gfx->clipRect.y1;
            else if (scrolling)
                edges |= EDGE_BOTTOM;
        }
    }
    // Zero is stored too, so bringing the pointer back inside cancels a scroll still waiting.
    geSetEdgeScroll(&ev, edges);
    if (!edges) {
        ev.waitMs = IDLE_WAIT;
        ge_set_autosave_timer(gfx, &ev);
    }
    return edges;
}

void grMouseWindow(GFX* gfx, MouseRec* r, int arm) {
    GeEvent& ev = gfx->event;
    // The result can be dropped because the edges were also stored in the event, where the next
    // line reads them. The position may have been clamped, so the ruler tracks the corrected one.
    grMouseCheckEdges(gfx, r);
    if (arm) geSetEdgeTimer(&ev, geEdgeScroll(&ev));
    PID top = PellTopPidFromPid(PELLpid());
    if (KvIsGraphicsTask(top)) {
        // The conversion writes over its input, so it works on copies and leaves the record in
        // window units.
        int x = r->x, y = r->y;
        conv_i_p32(&x, &y, &x, &y, 1);
        XmUpdateGErulerMouseTracker(gfx->shell, x, y);
        if (ev.waitMs != IDLE_WAIT) KvAllowReschedule(top);
    }
}

void checkScroll(GFX* gfx) {
    GeEvent& ev = gfx->event;
    const int edges = geEdgeScroll(&ev);
    if (!edges) return;
    // Opposite edges are never set together, so one step per axis is enough. Top and left give
    // +750, bottom and right -750.
    int dy = edges & EDGE_TOP ? EDGE_SCROLL_STEP : edges & EDGE_BOTTOM ? -EDGE_SCROLL_STEP : 0;
    if (inOutliner(gfx)) {
        // The outline scrolls only vertically.
        vpCtl(gfx, 0, dy);
    } else {
        int dx = edges & EDGE_LEFT ? EDGE_SCROLL_STEP : edges & EDGE_RIGHT ? -EDGE_SCROLL_STEP : 0;
        vpCtl(gfx, dx, dy);
    }
    // Replaces the idle wait so that the event loop comes round for a further step. The edges are
    // then cleared, and another step needs them set again.
    ev.waitMs = EDGE_SCROLL_WAIT;
    geSetEdgeScroll(&ev, 0);
}
