// The drawing tools and new things. A tool's new thing (the tool's prim) lives from makePrim
// to showPrim, or to endPath's discard; the last made thing is kept for the callers of
// makePrim, which include the builtins and the image code as well as the tools.
#include "edit/drawtools.h"

#include <cstring>
#include <utility>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/pathattr.h"
#include "core/recolor.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/undolist.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/pointer.h"
#include "edit/tools.h"
#include "render/render.h"

// The text tools' rows (TOOL_TEXT, TOOL_FORMATTED_TEXT) are the text floor's, which fills them.
ToolHandler doFunc[15] = {doPoint, nullptr,  doLine,  doPoly,  doRect, doEll,   doStrok, doImage,
                          doRRect, doCircle, doCurve, doImage, doZoom, nullptr, doUDO};

namespace {

// A one-path thing's path of n points, no controls; the old path (if any) is replaced.
Path* givePath(GFX* gfx, thing* t, const GPoint* pts, int n) {
    // The old path is freed before the points are copied, so pts must not point into it.
    if (t->paths) disposePaths(gfx, t->npaths, t->paths);
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->npaths = 1;
    Path* p = t->paths;
    *p = Path{};
    p->npts = n;
    // An empty path still gets room for one point, so pts is never asked for with a size of zero.
    p->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * (n ? n : 1)));
    if (n) std::memcpy(p->pts, pts, sizeof(GPoint) * n);
    return p;
}

// The five-point outline of a box, starting at its first corner.
void boxPath(GFX* gfx, thing* t) {
    // The box may still have its corners in the order of the drag, and the outline then starts at
    // the press point. The fifth point repeats the first to close it.
    const GRect& b = t->box;
    const GPoint pts[5] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
    givePath(gfx, t, pts, 5);
}

// Each half truncated, so that the sum cannot overflow.
int mid(int a, int b) {
    // Two odd values come out one low: mid(3, 5) is 1 + 2 = 3.
    return a / 2 + b / 2;
}

void centreTextPoint(GFX* gfx, const thing* t) {
    gfx->textX = mid(t->box.x0, t->box.x1);
    gfx->textY = mid(t->box.y0, t->box.y1);
}

// The end of every box tool: extents, ordered box, text point, shown.
void finishBox(GFX* gfx, thing* t) {
    // showPrim has to come last: it lets go of lastPrim, draws the thing and selects it, so the
    // box must be final by then.
    calcExtents(gfx, t);
    primFix(gfx, t, t->type);
    centreTextPoint(gfx, t);
    showPrim(gfx, 0);
}

// Looks at the top level only; a thing inside a nested group is not found. A missing or empty root
// group answers false.
bool inRootGroup(GFX* gfx, const thing* t) {
    const thing* root = gfx->rootGroup;
    if (!root || root->type != GROUP || !root->data) return false;
    const GroupData* g = static_cast<const GroupData*>(root->data);
    for (int i = 0; g->items && i < g->nitems; ++i)
        if (g->items[i] == t) return true;
    return false;
}

void toolAfterDrawing(GFX* gfx) {
    markPrim(gfx, (gfx->optionFlags & OF_TOOL_STAYS) ? gfx->toolArg : TOOL_SELECTION, 15);
}

// kind: 8 rectangle, 9 ellipse; data fills in the type data from the (squared) box.
thing* boxTool(GFX* gfx, int type) {
    const GeEvent& ev = gfx->event;
    // A drag without width or height makes nothing. The test comes before makePrim, so the marks
    // on the page are left alone too.
    if (ev.downX == ev.curX || ev.downY == ev.curY) return nullptr;
    thing* t = makePrim(gfx, type);
    if (!t) return nullptr;
    t->box = GRect{ev.downX, ev.downY, ev.curX, ev.curY};
    // Squared before the outline is built from the box, or the two would disagree. The flag holds
    // for one gesture and is cleared here.
    if (gfx->modeFlags & MF_CONSTRAIN) {
        gesquarify(gfx, &t->box);
        gfx->modeFlags &= ~MF_CONSTRAIN;
    }
    boxPath(gfx, t);
    return t;
}

}  // namespace

// Makes a thing but does not put it on the page. The caller either passes it on through showPrim
// or endPath, which find it in lastPrim, or takes it over itself.
thing* makePrim(GFX* gfx, int type) {
    // Cleared first, so that after a failure showPrim finds nothing rather than the previous
    // tool's thing.
    gfx->lastPrim = nullptr;
    // Without the extend flag the new thing replaces the selection; with it, the old marks stay
    // beside it.
    if (!(gfx->event.flags & GEV_EXTEND)) unMarkAll(gfx);
    thing* t = nullptr;
    if (type == TEXTBOX) {
        // Text attributes set in the context are used as they are. Only a text box made from the
        // general defaults gets the fill override and the colour scheme.
        if (gfx->textAttr) {
            t = makeThing(gfx, type, gfx->textAttr);
        } else {
            t = makeThing(gfx, type, &gfx->newAttr);
            if (t && (gfx->modeFlags & MF_FULL_FILL)) {
                t->attr.fillStyle = 5;
                t->attr.fillIndex = 1000;
                t->attr.lineWeight = 0;
            }
            if (t) tRecolor(gfx, t);
        }
        // Both corners are the text point, so the box starts out empty.
        if (t) t->box = GRect{gfx->textX, gfx->textY, gfx->textX, gfx->textY};
    } else {
        t = makeThing(gfx, type, &gfx->newAttr);
        if (t) {
            tRecolor(gfx, t);
            if (type == GROUP || type == IMAGE) {
                t->attr.firstSymbol = t->attr.finalSymbol = t->attr.joinSymbol = 0;
                if (type == IMAGE && (gfx->optionFlags & OF_PROFILE_5319)) t->attr.lineWeight = 0;
            }
        }
    }
    if (!t) return nullptr;
    // The id is taken only once the thing exists, so a failure uses up no number.
    t->id = gfx->nextThingId++;
    gfx->newestPart = t;
    gfx->lastPrim = t;
    return t;
}

thing* makeTextBox(GFX* gfx) {
    thing* t = makePrim(gfx, TEXTBOX);
    if (t) geSetActiveText(gfx, t);
    // Text boxes reach the page through the text-box code, not through showPrim.
    gfx->lastPrim = nullptr;
    return t;
}

void tRecolor(GFX* gfx, thing* t) {
    if (!t || gfx->docKind != DOC_PRESENTATION || gfx->viewMode == VIEW_HANDOUTS) return;
    t->flags |= SCHEMECOLOR;
    tApplyColorScheme(gfx, t);
}

int needToEraseStroke(GFX* gfx, thing* t) {
    if (!t) return 0;
    const Attr& a = gfx->newAttr;
    // The type and the hidden state are those of t, but the line style, weight and join symbol are
    // read from the context's defaults, not from t's own attributes.
    return t->type == POLY || a.lineStyle != 0 || a.lineWeight == 0 || a.joinSymbol != 0 || tHidden(gfx, t)
               ? 1
               : 0;
}

void showPrim(GFX* gfx, int erase) {
    thing* prim = gfx->lastPrim;
    if (!prim) return;
    // A thing that is in the root group already is only drawn and selected again: a second undo
    // step or paint-list entry would count it twice.
    if (!inRootGroup(gfx, prim)) {
        setUndo(gfx, UNDO_APPEND, 1);
        incrementUndoCounter(gfx);
        tAddToPaintList(gfx, prim, -1, 0);
    }
    if (erase && needToEraseStroke(gfx, prim)) hidePart(gfx, prim, 1);
    // From here on the thing belongs to the page. A second showPrim before the next makePrim does
    // nothing.
    gfx->lastPrim = nullptr;
    gfx->modeFlags |= MF_DEFER_REDRAW;
    drawPart(gfx, prim, 0);
    doPicture(gfx, 0);
    toolAfterDrawing(gfx);
    markPart(gfx, prim, 1, 1);
}

int enough_for_textbox(GFX*, const GRect* box) {
    // Taken in 64 bits because the corners may be more than an int apart, and made positive
    // because they may come in either order. A side of exactly 100 is not enough; 101 is.
    const int64_t w = static_cast<int64_t>(box->x1) - box->x0, h = static_cast<int64_t>(box->y1) - box->y0;
    return (w < 0 ? -w : w) > 100 && (h < 0 ? -h : h) > 100 ? 1 : 0;
}

// With fewer than two points t is freed here, so the caller must not use it afterwards.
void endPath(GFX* gfx, int count, thing* t) {
    if (!t) return;
    if (count >= 2) {
        calcExtents(gfx, t);
        centreTextPoint(gfx, t);
        // When lastPrim is null the thing is not the tool's to show, and only its extents and the
        // text point are brought up to date.
        if (gfx->lastPrim) showPrim(gfx, 1);
        return;
    }
    // Both pointers to the thing are dropped before it is freed, so that neither is left dangling.
    if (gfx->lastPrim == t) gfx->lastPrim = nullptr;
    if (gfx->newestPart == t) gfx->newestPart = nullptr;
    // The paths are freed and detached first, so disposeThing does not meet them again.
    disposePaths(gfx, t->npaths, t->paths);
    t->paths = nullptr;
    t->npaths = 0;
    disposeThing(gfx, t, 0);
}

void ellFlip(GFX*, int* start, int* end, int axis) {
    // Mirroring reverses the direction of an arc, so the mirrored end becomes the new start. About
    // axis 1800, the arc 0 to 900 gives d1 = 1800 and d2 = 900, and so becomes 900 to 1800.
    int d1 = axis - *start, d2 = axis - *end;
    while (d1 < 0) d1 += 3600;
    while (d2 < 0) d2 += 3600;
    // The end must stay beyond the start. The whole turn 0 to 3600 about 1800 gives 1800 for both,
    // and the added 3600 keeps it a whole turn, 1800 to 5400, instead of an empty arc.
    if (d1 <= d2) d1 += 3600;
    *start = d2;
    *end = d1;
}

void doLine(GFX* gfx, int phase) {
    if (phase != TP_UP) return;
    const GeEvent& ev = gfx->event;
    // Only a release on the press point itself is refused; a level or upright line has one equal
    // coordinate and is kept.
    if (ev.downX == ev.curX && ev.downY == ev.curY) return;
    thing* t = makePrim(gfx, LINE);
    if (!t) return;
    t->box = GRect{ev.downX, ev.downY, ev.curX, ev.curY};
    gfx->modeFlags &= ~MF_CONSTRAIN;
    // The path keeps the direction of the drag, which the box loses when finishBox puts its
    // corners in order.
    const GPoint pts[2] = {{ev.downX, ev.downY}, {ev.curX, ev.curY}};
    givePath(gfx, t, pts, 2);
    finishBox(gfx, t);
}

void doRect(GFX* gfx, int phase) {
    if (phase != TP_UP) return;
    thing* t = boxTool(gfx, RECT);
    if (!t) return;
    if (auto* d = static_cast<RectData*>(t->data)) d->xRad = d->yRad = 0;
    finishBox(gfx, t);
}

void doRRect(GFX* gfx, int phase) {
    if (phase != TP_UP) return;
    thing* t = boxTool(gfx, RECT);
    if (!t) return;
    if (auto* d = static_cast<RectData*>(t->data)) {
        // The corners are not in order yet, hence the absolute values. Each radius is a quarter of
        // its side: a box of 400 by 200 gets 100 and 50.
        const int64_t w = static_cast<int64_t>(t->box.x1) - t->box.x0,
                      h = static_cast<int64_t>(t->box.y1) - t->box.y0;
        d->xRad = static_cast<int32_t>((w < 0 ? -w : w) / 4);
        d->yRad = static_cast<int32_t>((h < 0 ? -h : h) / 4);
    }
    finishBox(gfx, t);
}

namespace {
void ellTool(GFX* gfx, int sides) {
    thing* t = boxTool(gfx, ELL);
    if (!t) return;
    setWholeEllipse(t, sides);
    finishBox(gfx, t);
}
}  // namespace

void doEll(GFX* gfx, int phase) {
    if (phase == TP_UP) ellTool(gfx, 0);
}

void doCircle(GFX* gfx, int phase) {
    if (phase == TP_UP) ellTool(gfx, 8);
}

void doStrok(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == TP_DOWN) {
        thing* t = makePrim(gfx, STROKE);
        // pickedThing carries the stroke from phase to phase. It may be null when the making
        // failed, and the later phases then do nothing.
        gfx->pickedThing = t;
        if (!t) return;
        const GPoint p{ev.curX, ev.curY};
        givePath(gfx, t, &p, 1);
        gfx->textX = ev.curX;
        gfx->textY = ev.curY;
    } else if (phase == TP_MOVE) {
        thing* t = gfx->pickedThing;
        // Without movement no point is added, so repeated move calls do not pile up copies of one
        // point.
        if (!t || !t->paths || !mouse_moved(gfx)) return;
        Path& p = t->paths[0];
        // One point more each time; the task allocator keeps spare room, so this stays linear.
        auto* grown =
            static_cast<GPoint*>(regloc(gfx, p.pts, sizeof(GPoint) * (static_cast<size_t>(p.npts) + 1)));
        // If there is no room the new point is dropped; the path still has its old array and
        // count.
        if (!grown) return;
        p.pts = grown;
        p.pts[p.npts++] = GPoint{ev.curX, ev.curY};
    } else if (phase == TP_UP) {
        thing* t = gfx->pickedThing;
        // Let go before endPath, which frees a stroke of a single point, that is, a click without
        // movement.
        gfx->pickedThing = nullptr;
        if (t && t->paths && t->paths[0].npts > 0) endPath(gfx, t->paths[0].npts, t);
    }
}

void doImage(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    if (phase == TP_DOWN) {
        if (!(ev.flags & GEV_EXTEND)) unMarkAll(gfx);
        gfx->modeFlags &= ~MF_SNAP_POINTER;
        // The echo's anchors are window points, so the page point of the press is converted before
        // it is handed over.
        const GPoint d = geDevPoint(gfx, ev.curX, ev.curY);
        setPrimStroke(gfx, &d);
    } else if (phase == TP_UP) {
        statMsg(gfx, 0, 0);
        captureImage(gfx);
    }
}
