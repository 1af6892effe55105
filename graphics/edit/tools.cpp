// Tool selection, the choice of echo for each tool, and snapping; the tool codes themselves are
// named in core/toolcodes.h. The snapping order is fixed: a sticky point wins outright, then
// each guided axis keeps its guide, and the grid takes only the axes no guide claimed.
#include "edit/tools.h"

#include <algorithm>
#include <vector>

#include "core/children.h"
#include "core/extents.h"
#include "core/layers.h"
#include "core/mouse.h"
#include "core/parttools.h"
#include "core/pathattr.h"
#include "core/pixelentries.h"
#include "core/stateguards.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/hittest.h"
#include "edit/palette.h"
#include "edit/readout.h"
#include "kv/interact.h"
#include "kv/messages.h"
#include "render/render.h"

const int16_t std_stroke_action[14] = {4, 0, 6, 2, 4, 5, 1, 4, 15, 17, 12, 4, 14, 4};
const int16_t ctl_stroke_action[14] = {4, 0, 6, 2, 9, 10, 1, 9, 16, 18, 12, 9, 14, 9};

namespace {

bool inRoot(GFX* gfx, const thing* t) {
    const GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; t && g && g->items && i < g->nitems; ++i)
        if (g->items[i] == t) return true;
    return false;
}

bool pathLike(const thing* t) {
    return t->type == POLY || t->type == STROKE;
}

int guided(int g, int t, const int64_t edges[3], int* delta) {
    for (int k = 0; k < 3; ++k)
        if (edges[k] > static_cast<int64_t>(g) - t && edges[k] < static_cast<int64_t>(g) + t) {
            *delta = grClamp32(g - edges[k]);
            return 1;
        }
    return 0;
}

int toleranceIn(int tolerance, int zoom) {
    return static_cast<int>(tolerance * 2.0 * double{GE_ZOOM_ONE} / (zoom ? zoom : GE_ZOOM_ONE));
}

// One axis of the grid: the lower line up to and including the midpoint, else the next one.
int gridAxis(int p, int g, int step) {
    const int64_t d = static_cast<int64_t>(p) - g;
    return 2 * d <= step ? g : grClamp32(static_cast<int64_t>(g) + step);
}

}  // namespace

void grSelectTool(GFX* gfx, int tool) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXselectTool(gfx, tool);
        return;
    }
    killMode(gfx);
    geEndTextEdit(gfx);
    unMarkAll(gfx);
    doPoly(gfx, 4);
    markPrim(gfx, tool, 0);
}

void editMarkPrim(GFX* gfx, int tool, int noInit) {
    if (tool != TOOL_SELECTION) gfx->modeFlags &= ~MF_SHAPE_EDIT;
    if (tool < 0 || tool >= TOOL_FIRST_PART + gfx->nparts) tool = TOOL_SELECTION;
    gfx->tool = gfx->toolArg = tool;
    setPaletteTool(gfx, tool);
    if (noInit) return;
    GeEvent& ev = gfx->event;
    if (tool == TOOL_TEXT || tool == TOOL_FORMATTED_TEXT) {
        ev.downX = ev.curX = gfx->textX;
        ev.downY = ev.curY = gfx->textY;
        if (tool == TOOL_TEXT) {
            const GPoint p{gfx->textX, gfx->textY};
            geBeginTextEdit(gfx, &p);
        }
    } else {
        geEndTextEdit(gfx);
    }
    if (!(gfx->modeFlags & MF_ROTATE)) {
        ev.pickStrokeType = STK_NONE;
        ev.pickStrokeMoves = 1;
        resetStrokeHandler(gfx);
    } else {
        subRot(gfx);
    }
}

void udoStroke(GFX* gfx, thing* part, GRect* out) {
    GRect b = part->box;
    // A corner of 0x7fffffff stands for the opposite one.
    if (b.x0 == INT32_MAX) b.x0 = b.x1;
    if (b.x1 == INT32_MAX) b.x1 = b.x0;
    if (b.y0 == INT32_MAX) b.y0 = b.y1;
    if (b.y1 == INT32_MAX) b.y1 = b.y0;
    const GPoint a = geDevPoint(gfx, b.x0, b.y0), c = geDevPoint(gfx, b.x1, b.y1);
    const int64_t w = static_cast<int64_t>(c.x) - a.x, h = static_cast<int64_t>(c.y) - a.y;
    auto axis = [](int64_t size, int pixel, int32_t* offset, int32_t* lo, int32_t* hi) {
        if (!size) {
            *lo = -pixel;
            *hi = pixel;
            return;
        }
        *offset = grClamp32(size / 2);
        *lo = grClamp32(-(size / 2));
        *hi = grClamp32(size - size / 2);
    };
    axis(w, gfx->dotWholeX, &gfx->dragOffsetX, &out->x0, &out->x1);
    axis(h, gfx->dotWholeY, &gfx->dragOffsetY, &out->y0, &out->y1);
}

void setPrimStroke(GFX* gfx, const GPoint* points) {
    GeEvent& ev = gfx->event;
    gfx->dragOffsetX = gfx->dragOffsetY = 0;
    const int tool = gfx->tool < 0 ? TOOL_SELECTION : gfx->tool;
    const bool constrained = gfx->modeFlags & MF_CONSTRAIN;
    int type = STK_NONE, moves = 1;
    GPoint box[2];
    if (tool == TOOL_SELECTION || tool == TOOL_FORMATTED_TEXT) {
        type = ev.pickStrokeType;
        moves = ev.pickStrokeMoves;
    } else {
        if (tool < TOOL_FIRST_PART) {
            type = (constrained ? ctl_stroke_action : std_stroke_action)[tool];
        } else if (!points) {
            thing* part = udoThing(gfx);
            if (part && (part->flags & BGOBJ)) {
                type = STK_M_RECT;
                GRect r{};
                udoStroke(gfx, part, &r);
                box[0] = GPoint{r.x0, r.y0};
                box[1] = GPoint{r.x1, r.y1};
                points = box;
            } else {
                type = constrained ? STK_SQUARE : STK_RECT;
            }
        } else {
            type = constrained ? STK_SQUARE : STK_RECT;
        }
        moves = type == STK_NONE || type == STK_PEN ? 1 : 0;
    }
    setStroke(gfx, type, moves, points);
}

void resetStrokeHandler(GFX* gfx) {
    setPrimStroke(gfx, nullptr);
}

int getStickyPoint(GFX* gfx, thing* t, uint32_t flags, GPoint* point) {
    const GeEvent& ev = gfx->event;
    *point = GPoint{ev.curX, ev.curY};
    int handle = 0, vertex = 0, path = 0;
    int hit = pointedAt(gfx, t, flags, &handle, &vertex, &path, point, 0);
    if (!hit && !pathLike(t)) {
        const int cx = grClamp32((static_cast<int64_t>(t->box.x0) + t->box.x1) / 2);
        const int cy = grClamp32((static_cast<int64_t>(t->box.y0) + t->box.y1) / 2);
        hit = nearPoint(gfx, ev.curX, ev.curY, cx, cy, point);
    }
    // Inside a filled thing the point is found where the pointer is: no snap point.
    if (hit && point->x == ev.curX && point->y == ev.curY) return 0;
    return hit ? 1 : 0;
}

int sticksTo(GFX* gfx, thing* t) {
    GPoint p{};
    if (!getStickyPoint(gfx, t, pathLike(t) ? static_cast<uint32_t>(POINTEDIT) : 0u, &p)) return 0;
    gfx->event.curX = p.x;
    gfx->event.curY = p.y;
    if (KvIsMain(gfx->shell)) {
        // Drawn four times in exclusive-or, synchronised each time: the handle blinks and goes.
        const GPoint d = geDevPoint(gfx, p.x, p.y);
        for (int i = 0; i < 4; ++i) {
            gDot(gfx, d.x, d.y, 0, 0, 0);
            KvSync();
        }
    }
    return 1;
}

int already_stuck(GFX* gfx) {
    // The remembered thing may have gone from the page since the last move.
    return gfx->lastSticky && inRoot(gfx, gfx->lastSticky) && sticksTo(gfx, gfx->lastSticky) ? 1 : 0;
}

namespace {

// Where each thing of the page can take the pointer, for the gesture under way. While a button
// is held the page's things stay where they are but for the picked one, which the search skips;
// the key below still rebuilds the index if the list, the zoom or a tolerance changes.
struct StickyPlaces {
    uint32_t gesture = 0;
    bool built = false;
    const GroupData* group = nullptr;
    thing* const* items = nullptr;
    int32_t nitems = 0, zoomX = 0, zoomY = 0, dotTolX = 0, dotTolY = 0, pickTolerance = 0;
    ZoneGrid grid;

    bool fits(GFX* gfx, const GroupData* g) const {
        return gesture == gfx->stickyGesture && group == g && items == g->items && nitems == g->nitems &&
               zoomX == gfx->zoomX && zoomY == gfx->zoomY && dotTolX == gfx->dotTolX &&
               dotTolY == gfx->dotTolY && pickTolerance == gfx->pickTolerance;
    }
};

thread_local StickyPlaces tPlaces;
thread_local uint32_t tGestures;

// The regions outside which getStickyPoint cannot find t: pointedAt needs the content's ink
// grown by the handle size, and the fallback the handle round the centre of t's box.
void addStickyZones(GFX* gfx, int item, thing* t, std::vector<ItemZone>* out) {
    if (!t) return;
    out->push_back(ItemZone{item, insideInkZone(gfx, geContentOf(t), gfx->dotTolX, gfx->dotTolY)});
    if (pathLike(t)) return;
    const int cx = grClamp32((static_cast<int64_t>(t->box.x0) + t->box.x1) / 2);
    const int cy = grClamp32((static_cast<int64_t>(t->box.y0) + t->box.y1) / 2);
    out->push_back(ItemZone{item, nearPointZone(gfx, cx, cy)});
}

// The index of the gesture under way; none outside a gesture. The gesture's first search walks
// instead, so that a click, whose only search is at the release, builds none.
const ZoneGrid* gesturePlaces(GFX* gfx, const GroupData* g) {
    if (!gfx->stickyGesture) return nullptr;
    StickyPlaces& p = tPlaces;
    if (p.gesture != gfx->stickyGesture) {
        p = StickyPlaces{};
        p.gesture = gfx->stickyGesture;
        return nullptr;
    }
    if (p.built && p.fits(gfx, g)) return &p.grid;
    std::vector<ItemZone> zones;
    zones.reserve(2 * static_cast<size_t>(std::max(g->nitems, 0)));
    for (int i = 0; i < g->nitems; ++i) addStickyZones(gfx, i, g->items[i], &zones);
    p.grid.build(zones, static_cast<size_t>(std::max(g->nitems, 0)));
    p.built = true;
    p.group = g;
    p.items = g->items;
    p.nitems = g->nitems;
    p.zoomX = gfx->zoomX;
    p.zoomY = gfx->zoomY;
    p.dotTolX = gfx->dotTolX;
    p.dotTolY = gfx->dotTolY;
    p.pickTolerance = gfx->pickTolerance;
    return &p.grid;
}

}  // namespace

void beginStickyGesture(GFX* gfx) {
    if (!++tGestures) ++tGestures;
    gfx->stickyGesture = tGestures;
}

void endStickyGesture(GFX* gfx) {
    if (gfx->stickyGesture && gfx->stickyGesture == tPlaces.gesture) tPlaces = StickyPlaces{};
    gfx->stickyGesture = 0;
}

int sticky(GFX* gfx) {
    // The pick tolerance is borrowed for the sticky search and given back however it ends.
    const FieldGuard tolerance(gfx->pickTolerance);
    gfx->pickTolerance = gfx->gridMils >> 1;
    if (already_stuck(gfx)) return 1;
    gfx->lastSticky = nullptr;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items) return 0;
    // The things are tried top first; the first that takes the pointer wins.
    auto tryAt = [&](int i) {
        thing* t = g->items[i];
        if (!t || (t->flags & GHOST) || tHidden(gfx, t) || t == gfx->pickedThing) return false;
        if (!sticksTo(gfx, t)) return false;
        gfx->lastSticky = t;
        return true;
    };
    if (const ZoneGrid* places = gesturePlaces(gfx, g)) {
        // Only the things whose zone holds the pointer, in the same order.
        std::vector<int> near;
        places->candidates(gfx->event.curX, gfx->event.curY, &near);
        for (int i : near)
            if (tryAt(i)) return 1;
        return 0;
    }
    for (int i = g->nitems - 1; i >= 0; --i)
        if (tryAt(i)) return 1;
    return 0;
}

int x_guided(GFX* gfx, const GRect* b, int* delta) {
    const int64_t edges[3] = {b->x0, b->x1, (static_cast<int64_t>(b->x0) + b->x1) / 2};
    return guided(gr_get_x_guide(gfx), toleranceIn(gfx->pickTolerance, gfx->zoomX), edges, delta);
}

int y_guided(GFX* gfx, const GRect* b, int* delta) {
    const int64_t edges[3] = {b->y0, b->y1, (static_cast<int64_t>(b->y0) + b->y1) / 2};
    return guided(gr_get_y_guide(gfx), toleranceIn(gfx->pickTolerance, gfx->zoomY), edges, delta);
}

void setPoint(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if (!(gfx->modeFlags & MF_SNAP_POINTER) || (ev.clickFlags & CLICK_ANCHOR)) return;
    if ((gfx->modeFlags & MF_STICKY) && sticky(gfx)) return;
    bool xg = false, yg = false;
    if (gfx->modeFlags & MF_GUIDES) {
        GRect box{ev.curX, ev.curY, ev.curX, ev.curY};
        if (!grGetDragExtent(gfx, &box)) box = GRect{ev.curX, ev.curY, ev.curX, ev.curY};
        int d = 0;
        if (x_guided(gfx, &box, &d)) {
            ev.curX = grClamp32(static_cast<int64_t>(ev.curX) + d);
            xg = true;
        }
        if (y_guided(gfx, &box, &d)) {
            ev.curY = grClamp32(static_cast<int64_t>(ev.curY) + d);
            yg = true;
        }
    }
    if ((gfx->modeFlags & MF_SNAP_GRID) && (!xg || !yg)) {
        const int px = grClamp32(static_cast<int64_t>(ev.curX) - gfx->dragOffsetX);
        const int py = grClamp32(static_cast<int64_t>(ev.curY) - gfx->dragOffsetY);
        int gx = px, gy = py;
        snapToRuler(gfx, px, py, &gx, &gy);
        if (!xg)
            ev.curX = grClamp32(static_cast<int64_t>(gridAxis(px, gx, gfx->gridMils)) + gfx->dragOffsetX);
        if (!yg)
            ev.curY = grClamp32(static_cast<int64_t>(gridAxis(py, gy, gfx->gridMils)) + gfx->dragOffsetY);
    }
}

int grGetDragExtent(GFX* gfx, GRect* out) {
    if (!grIsDragging(gfx)) return 0;
    thing* picked = gfx->pickedThing;
    GRect box{};
    if (!(gfx->pickFlags & PICK_WAS_MARKED)) {
        if (!picked || tNotMovable(gfx, picked)) return 0;
        box = picked->box;
    } else if (gfx->pickedChild) {
        box = gfx->pickedChild->box;
    } else {
        bool any = false;
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (!t || !(t->flags & SUBMARKED) || tNotMovable(gfx, t)) continue;
            if (any)
                unionVector(gfx, &box, &t->box, &box);
            else
                box = t->box;
            any = true;
        }
        if (!any) return 0;
    }
    {
        // The drag's scale is worked out for the box alone: the pending transform comes back.
        const TransformGuard pending(gfx, ~0u);
        calcScale(gfx, &box);
        vectToVp(gfx, &box, 0);
        skaleX(gfx, &box.x0);
        skaleX(gfx, &box.x1);
        skaleY(gfx, &box.y0);
        skaleY(gfx, &box.y1);
    }
    vectToWin(gfx, &box);
    *out = box;
    return 1;
}

void setScroll(GFX* gfx, int before, int dx, int dy) {
    GeEvent& ev = gfx->event;
    if (!gfx->pickedThing || ev.strokeType != STK_NONE) {
        if (before) {
            ev.savedStrokeType = ev.strokeType;
            echoStroke(gfx, 0);
        } else {
            scrollStroke(gfx, ev.savedStrokeType, dx, dy);
        }
        return;
    }
    const bool readOut = gfx->modeFlags & MF_READ_OUT;
    if (before && readOut) doReadOut(gfx, 0, 1, nullptr);
    auto each = [&](thing* t) {
        if (!t) return;
        if (before)
            hidePart(gfx, t, 0);
        else
            drawPart(gfx, t, 0);
    };
    if (!(gfx->pickFlags & PICK_WAS_MARKED) || gfx->pickedChild) {
        each(gfx->pickedThing);
        each(gfx->pickedChild);
    } else {
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (t && (t->flags & SUBMARKED) && !tHidden(gfx, t)) each(t);
        }
    }
    if (!before && readOut) {
        GRect b = gfx->pickedThing->box;
        vectToVp(gfx, &b, 0);
        const int box[4] = {b.x0, b.y0, b.x1, b.y1};
        doReadOut(gfx, 2, 1, box);
    }
}
