// Stand-ins for the editing calls the other subsystems make (see edit/edit.h).
#include "pending.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"

namespace {
void noTool(GFX*, int) {}
}  // namespace

// TODO(pending): the tool handlers of the editing tools
GE_PENDING ToolHandler doFunc[15] = {doPoint, noTool, noTool, noTool, noTool, noTool, noTool, noTool,
                                     noTool,  noTool, noTool, noTool, noTool, noTool, noTool};
GE_PENDING void doPoint(GFX*, int) {}
GE_PENDING void doText(GFX*, int) {}
GE_PENDING void shearMarked(GFX*, int) {}
GE_PENDING int getHandleType(GFX*) {
    return 0;
}
GE_PENDING int tClipped(GFX*, const GRect* r, thing* t, int) {
    if (!t || !r) return 0;
    if (t->type == PLACEHOLDER && t->data && static_cast<PlaceholderData*>(t->data)->content) return 0;
    const GRect& e = t->extent;
    return e.x1 < r->x0 || e.x0 > r->x1 || e.y1 < r->y0 || e.y0 > r->y1;
}

// TODO(pending): the polyline tool
GE_PENDING void doPoly(GFX*, int) {}

// TODO(pending): unmarking, the scheme colours and the newest-thing record of the tools
GE_PENDING thing* makePrim(GFX* gfx, int type) {
    const Attr* a = (type == TEXTBOX && gfx->textAttr) ? gfx->textAttr : &gfx->newAttr;
    gfx->lastPrim = nullptr;
    thing* t = makeThing(gfx, type, a);
    if (!t) return nullptr;
    t->id = gfx->nextThingId++;
    gfx->lastPrim = t;
    return t;
}

// TODO(pending): selection handles of the editing code; only the mark and its count change here
GE_PENDING void markPart(GFX* gfx, thing* t, int change, int) {
    if (!t || !change) return;
    t->flags ^= MARKED;
    gfx->markCount += (t->flags & MARKED) ? 1 : -1;
    if (gfx->markCount < 0) gfx->markCount = 0;
}
GE_PENDING void clearMarkCounter(GFX* gfx) {
    gfx->markCount = 0;
    for (int& c : gfx->markCounts) c = 0;
}

namespace {

GroupData* pendingGroupOf(thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

}  // namespace

// TODO(pending): the per-kind mark counters of the editing code; only the marked count, the
// single-marked kind and the first marked thing are recounted here
GE_PENDING void countMarks(GFX* gfx) {
    gfx->markCount = 0;
    gfx->markKind = 0;
    gfx->firstMarked = nullptr;
    GroupData* g = pendingGroupOf(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED)) continue;
        if (!gfx->firstMarked) gfx->firstMarked = t;
        ++gfx->markCount;
        gfx->markKind = gfx->markCount == 1 ? t->type : 0;
    }
}
// TODO(pending): the kind tests of the editing code
GE_PENDING int isaBoundedTextbox(GFX*, thing* t) {
    return t && t->type == TEXTBOX && t->npaths > 0 ? 1 : 0;
}
GE_PENDING int isaCurvedPoly(GFX*, thing* t) {
    if (!t || t->type != POLY || !t->paths) return 0;
    for (int i = 0; i < t->npaths; ++i)
        if (t->paths[i].nctl > 0) return 1;
    return 0;
}
GE_PENDING int isaRoundedRect(GFX*, thing* t) {
    auto* d = t && t->type == RECT ? static_cast<RectData*>(t->data) : nullptr;
    return d && (d->xRad || d->yRad) ? 1 : 0;
}
GE_PENDING int isaRegularPoly(GFX*, thing* t) {
    auto* d = t && t->type == ELL ? static_cast<EllData*>(t->data) : nullptr;
    return d && d->sides > 0 ? 1 : 0;
}

// TODO(pending): selection handles of the editing tools; no handle is drawn
GE_PENDING void noMarks(GFX*, int, int) {}
GE_PENDING void primFix(GFX*, thing* t, int) {
    for (GRect* r : {&t->box, &t->extent}) {
        if (r->x0 > r->x1) std::swap(r->x0, r->x1);
        if (r->y0 > r->y1) std::swap(r->y0, r->y1);
    }
}
GE_PENDING int hasMarkedChildren(GFX*, thing* g) {
    const auto* d = g && g->type == GROUP ? static_cast<const GroupData*>(g->data) : nullptr;
    for (int i = 0; d && d->items && i < d->nitems; ++i)
        if (d->items[i] && (d->items[i]->flags & MARKED)) return 1;
    return 0;
}

// TODO(pending): the pointer tool's hit tests; a line is hit near its segment (its nearest
// point written), any other thing inside its box (the point left alone) or near a box edge
GE_PENDING int nearPoint(GFX* gfx, int x, int y, int px, int py, GPoint* out) {
    const double tx = (gfx->dotTolX + gfx->pickTolerance) * 1000.0 / (gfx->zoomX ? gfx->zoomX : 1000);
    const double ty = (gfx->dotTolY + gfx->pickTolerance) * 1000.0 / (gfx->zoomY ? gfx->zoomY : 1000);
    if (std::fabs(static_cast<double>(x) - px) > tx || std::fabs(static_cast<double>(y) - py) > ty) return 0;
    if (out) *out = GPoint{px, py};
    return 1;
}
GE_PENDING int pointedAt(GFX* gfx, thing* t, uint32_t, int* handle, int*, int*, GPoint* point, int) {
    if (!t || !point) return 0;
    const double tol = gfx->pickTolerance * 1000.0 / (gfx->zoomX ? gfx->zoomX : 1000);
    const double x = point->x, y = point->y;
    const GRect& b = t->box;
    if (t->type == LINE) {
        const double dx = static_cast<double>(b.x1) - b.x0, dy = static_cast<double>(b.y1) - b.y0;
        const double len2 = dx * dx + dy * dy;
        double u = len2 > 0 ? ((x - b.x0) * dx + (y - b.y0) * dy) / len2 : 0;
        u = std::clamp(u, 0.0, 1.0);
        const double nx = b.x0 + u * dx, ny = b.y0 + u * dy;
        if (std::hypot(x - nx, y - ny) >= tol) return 0;
        *point = GPoint{static_cast<int>(nx), static_cast<int>(ny)};
        *handle = 15;
        return 1;
    }
    const bool inside = x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
    if (inside) {
        *handle = 15;
        return 1;
    }
    const double cx = std::clamp(x, static_cast<double>(b.x0), static_cast<double>(b.x1));
    const double cy = std::clamp(y, static_cast<double>(b.y0), static_cast<double>(b.y1));
    if (std::hypot(x - cx, y - cy) >= tol) return 0;
    *point = GPoint{static_cast<int>(cx), static_cast<int>(cy)};
    *handle = 15;
    return 1;
}
// Any loaded drag function stands for the default drag here.
GE_PENDING int grIsDragging(GFX* gfx) {
    return gfx->dragFunc != 0;
}
