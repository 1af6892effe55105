// Stand-ins for the editing calls the other subsystems make (see edit/edit.h).
#include "pending.h"

#include <initializer_list>
#include <utility>

#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"

namespace {
void noTool(GFX*, int) {}
}  // namespace

// TODO(pending): the tool handlers, echo, snapping and scrolling of the editing tools
GE_PENDING ToolHandler doFunc[15] = {doPoint, noTool, noTool, noTool, noTool, noTool, noTool, noTool,
                                     noTool,  noTool, noTool, noTool, noTool, noTool, noTool};
GE_PENDING void doPoint(GFX*, int) {}
GE_PENDING void doText(GFX*, int) {}
GE_PENDING int echoStroke(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == 1 && ev.strokeFree) {
        GRect r{ev.curX, ev.curY, ev.curX, ev.curY};
        vectToVp(gfx, &r, 0);
        for (GPoint& a : ev.anchors) a = GPoint{r.x0, r.y0};
    }
    return phase == 2 && !ev.strokeMoves ? 0 : 1;
}
GE_PENDING void resetStrokeHandler(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if (gfx->tool == 0 || gfx->tool == 13) {
        ev.strokeType = ev.pickStrokeType;
        ev.strokeMoves = ev.pickStrokeMoves;
    } else {
        ev.strokeType = 0;
        ev.strokeMoves = 1;
    }
    ev.strokeFree = 1;
}
GE_PENDING void shearMarked(GFX*, int) {}
GE_PENDING void setPoint(GFX*) {}
GE_PENDING int getHandleType(GFX*) {
    return 0;
}
GE_PENDING int vpCtl(GFX* gfx, int dx, int dy) {
    if (!dx && !dy) return 0;
    auto clamp = [](long long v, int lo, int hi) { return static_cast<int>(v < lo ? lo : v > hi ? hi : v); };
    int x = clamp(static_cast<long long>(gfx->scrollX) - dx, gfx->scrollMinX, gfx->scrollMaxX);
    int y = clamp(static_cast<long long>(gfx->scrollY) - dy, gfx->scrollMinY, gfx->scrollMaxY);
    int moved = x != gfx->scrollX || y != gfx->scrollY;
    gfx->scrollX = x;
    gfx->scrollY = y;
    return moved;
}
GE_PENDING int tClipped(GFX*, const GRect* r, thing* t, int) {
    if (!t || !r) return 0;
    if (t->type == PLACEHOLDER && t->data && static_cast<PlaceholderData*>(t->data)->content) return 0;
    const GRect& e = t->extent;
    return e.x1 < r->x0 || e.x0 > r->x1 || e.y1 < r->y0 || e.y0 > r->y1;
}

// TODO(pending): window, scroll bars, zoom and palette of the editing tools
GE_PENDING void geModifyWin(GFX*) {}
GE_PENDING void updateScrollArea(GFX*, int) {}
GE_PENDING void newScrollBars(GFX*, int, int) {}
GE_PENDING void grZoomToFit(GFX*, int, int) {}
GE_PENDING void setPalette(GFX*, int) {}
GE_PENDING int geSetHScrollPos(GFX* gfx, int pos) {
    return pos - gfx->scrollMinX;
}
GE_PENDING int geSetVScrollPos(GFX* gfx, int pos) {
    return pos - gfx->scrollMinY;
}

// TODO(pending): modes and tools of the editing tools; only the tool words change here
GE_PENDING void killMode(GFX* gfx) {
    gfx->modeFlags &= ~(MF_ROTATE | MF_SHEAR | MF_SHAPE_EDIT | MF_CONSTRAIN | MF_CONSTRAIN2);
}
GE_PENDING void doPoly(GFX*, int) {}
GE_PENDING void markPrim(GFX* gfx, int tool, int) {
    if (tool < 0 || tool > 13 + gfx->nparts) tool = 0;
    gfx->tool = gfx->toolArg = tool;
}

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

// TODO(pending): selection handles and the read-out of the editing tools; no handle is drawn
GE_PENDING void noMarks(GFX*, int, int) {}
GE_PENDING void doReadOut(GFX*, int, int, const int*) {}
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

// TODO(pending): the text-box tool's factory; a text box at the text point becomes the active text
GE_PENDING thing* makeTextBox(GFX* gfx) {
    thing* t = makeThing(gfx, TEXTBOX, &gfx->newAttr);
    if (!t) return nullptr;
    t->box = GRect{gfx->textX, gfx->textY, gfx->textX, gfx->textY};
    gfx->activeText = t;
    return t;
}
