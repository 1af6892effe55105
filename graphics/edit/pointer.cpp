// The pointer tool: the press-time search for a guide, a handle or a thing, the edit function
// loaded for the gesture, area selection on empty space, and the cursor code.
#include "edit/pointer.h"

#include <cmath>
#include <cstdlib>

#include "core/children.h"
#include "core/layers.h"
#include "core/outlinehilite.h"
#include "core/status.h"
#include "core/textbounds.h"
#include "core/textedit.h"
#include "core/viewport.h"
#include "core/window.h"
#include "edit/edit.h"
#include "edit/hittest.h"
#include "edit/marks.h"
#include "render/render.h"

namespace {

// Shared signature of the mark tests, so that pointedAt can pass any of them to its mark helper. A
// result of zero means no handle was hit.
typedef int (*MarkTest)(GFX*, int, int, thing*, int*, int*, GPoint*);

// While an unbounded text is being edited only its interior counts and no box handles show.
bool editingUnbounded(GFX* gfx) {
    // With no active text this is false, so the ordinary box handles and body tests apply.
    thing* a = geGetActiveText(gfx);
    return a && !tIsBounded(gfx, a);
}

// The type is checked against the table's range before it indexes hitKinds, so a type outside 0 to
// HIT_KINDS - 1 counts as a miss.
bool inside(GFX* gfx, int x, int y, thing* t) {
    return t->type >= 0 && t->type < HIT_KINDS && hitKinds[t->type].inside(gfx, x, y, t);
}

bool near(GFX* gfx, int x, int y, thing* t, GPoint* pt) {
    return t->type >= 0 && t->type < HIT_KINDS && hitKinds[t->type].near(gfx, x, y, t, pt);
}

// The picked-child word of a group; an index beyond the children counts as none.
int childIndex(const GroupData* g, const thing* c) {
    // A null group or item list skips the loop and gives -1, which the caller's + 1 turns into 0
    // for no child.
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i] == c) return i;
    return -1;
}

}  // namespace

// Tells handles from body hits: HT_MOVE answers 0. pointSub's first pass relies on this, so a
// marked thing hit only on its body does not win over a thing above it.
int is_a_handle(GFX*, int code) {
    switch (code) {
        case HT_SEGMENT:
        case HT_VERTEX:
        case HT_CONTROL:
        case HT_TEXT:
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 8:
        case 9:
        case 12:
            return 1;
        default:
            return 0;
    }
}

// Tests handles before the body, since a handle lies on or near the outline and would otherwise be
// taken for a move. The MARKED bit comes from the flags argument, while the type and POINTEDIT
// come from the thing's content.
int pointedAt(GFX* gfx, thing* t, uint32_t flags, int* handle, int* vertex, int* path, GPoint* point,
              int mode) {
    *handle = *vertex = *path = 0;
    // The outputs are zeroed first, so each early return leaves no handle behind.
    if (!t || !point) return 0;
    thing* c = geContentOf(t);
    const int x = point->x, y = point->y;
    // A miss here ends the test, so even handles count only where insideInk accepts the point
    // within the dot tolerances.
    if (!insideInk(gfx, x, y, c, gfx->dotTolX, gfx->dotTolY)) return 0;
    const bool marked = (flags & MARKED) != 0;
    const bool handles = marked && mode == 1;
    const bool pointEdit = (c->flags & POINTEDIT) != 0;
    // Yields 0 without calling the test when the thing is unmarked or mode is not 1; the chains
    // below then fall through to the body tests.
    auto mark = [&](MarkTest test) { return handles ? test(gfx, x, y, c, vertex, path, point) : 0; };
    int h = 0;
    switch (c->type) {
        case TEXTBOX:
            if (editingUnbounded(gfx)) {
                if (insideTextbox(gfx, x, y, c)) h = HT_TEXT;
            } else if (!pointEdit) {
                h = mark(atRectMark);
                if (!h && nearTextbox(gfx, x, y, c, point)) h = HT_MOVE;
                // While a text is active, the interior of a marked box is no move hit; its
                // outline, tested just before, still is.
                if (!h && insideTextbox(gfx, x, y, c) && !(geGetActiveText(gfx) && marked)) h = HT_MOVE;
            } else {
                // Vertices come before controls and controls before the outline, so a control
                // lying exactly on its vertex leaves the vertex to be grabbed.
                h = mark(atPolyMark);
                if (!h) h = mark(atCtrlMark);
                if (!h && nearPoly(gfx, x, y, c, point)) h = HT_SEGMENT;
                if (!h && geGetActiveText(gfx) && marked && insideTextbox(gfx, x, y, c)) h = HT_TEXT;
            }
            break;
        case LINE:
            h = mark(atLineMark);
            if (!h && nearLine(gfx, x, y, c, point)) h = HT_MOVE;
            break;
        case ELL:
        case ELL2:
            // In point edit an ellipse offers just its own marks and has no body hit. Otherwise it
            // falls through and acts like a rectangle.
            if (pointEdit) {
                h = mark(atEllMark);
                break;
            }
            [[fallthrough]];
        case RECT:
        case IMAGE:
        case INSET:
            h = mark(atRectMark);
            if (!h && (inside(gfx, x, y, c) || near(gfx, x, y, c, point))) h = HT_MOVE;
            break;
        case POLY:
        case STROKE:
            if (!pointEdit) {
                h = mark(atRectMark);
                if (!h && (insidePoly(gfx, x, y, c) || nearPoly(gfx, x, y, c, point))) h = HT_MOVE;
            } else {
                h = mark(atPolyMark);
                if (!h) h = mark(atCtrlMark);
                if (!h && nearPoly(gfx, x, y, c, point)) h = HT_SEGMENT;
            }
            break;
        case GROUP: {
            h = mark(atRectMark);
            if (!h) h = mark(atChildMark);
            if (h) break;
            int ch = 0, cv = 0, cp = 0;
            // pointSub calls pointedAt for each child, so nested groups recurse. The child's own
            // handle, vertex and path are dropped: a hit on a child moves the whole group. The
            // children are tested at the event record's current point, not at the point passed in.
            if (thing* child = pointSub(gfx, c, &ch, &cv, &cp, point, mode)) {
                auto* g = static_cast<GroupData*>(c->data);
                // Stored one-based, so that 0 can mean none: the child at index 2 is stored as 3.
                g->setPickedChild(childIndex(g, child) + 1);
                if (!marked) clearAllMarks(gfx, c);
                h = HT_MOVE;
            }
            break;
        }
        case PLACEHOLDER:
            h = mark(atRectMark);
            // Any point that passed insideInk moves a placeholder, while a region below answers to
            // its handles alone.
            if (!h) h = HT_MOVE;
            break;
        case REGION:
            h = mark(atRectMark);
            break;
        default:
            break;
    }
    *handle = h;
    return h != 0;
}

// Searches from the last item down, as later items lie on top, in two passes: handles of marked
// things, then any hit. The handle found may then be replaced by forcedHandle or cut down for a
// flat selection box.
thing* pointSub(GFX* gfx, thing* group, int* handle, int* vertex, int* path, GPoint* point, int mode) {
    *handle = *vertex = *path = 0;
    if (!group || group->type != GROUP || !group->data || !point) return nullptr;
    const GroupData* g = static_cast<const GroupData*>(group->data);
    if (!g->items || g->nitems <= 0) return nullptr;
    const GeEvent& ev = gfx->event;
    int h = 0, v = 0, p = 0;
    thing* found = nullptr;
    // Handles of marked things first, topmost first, so that a handle showing over another
    // thing's body still grabs the handle.
    for (int i = g->nitems - 1; i >= 0 && !found; --i) {
        thing* c = g->items[i];
        // *point is set afresh after this check for each candidate, because a test may write a
        // snapped position into it.
        if (!c || !(c->flags & MARKED) || tNotSelectable(gfx, c)) continue;
        *point = GPoint{ev.curX, ev.curY};
        if (pointedAt(gfx, c, c->flags, &h, &v, &p, point, mode) && is_a_handle(gfx, h) &&
            !tNotMovable(gfx, c))
            found = c;
    }
    for (int i = g->nitems - 1; i >= 0 && !found; --i) {
        thing* c = g->items[i];
        if (!c || tNotSelectable(gfx, c)) continue;
        *point = GPoint{ev.curX, ev.curY};
        if (pointedAt(gfx, c, c->flags, &h, &v, &p, point, mode)) found = c;
    }
    if (!found) return nullptr;
    // A forced handle replaces the one found but still needs a thing under the pointer, and it
    // skips the flat-box rules.
    if (gfx->forcedHandle) {
        h = gfx->forcedHandle;
    } else {
        const GRect& b = group->box;
        // A box of no size in either direction has nothing to scale, so whatever was hit becomes a
        // move.
        if (b.x0 == b.x1 && b.y0 == b.y1) {
            h = HT_MOVE;
        } else if (h < HT_MOVE && gfx->markCount > 1) {
            // A flat selection box cannot be resized across its flat axis.
            if (b.x0 == b.x1)
                h &= HT_HIGH_Y | HT_LOW_Y;
            else if (b.y0 == b.y1)
                h &= HT_HIGH_X | HT_LOW_X;
            // On a box with x0 == x1 a corner keeps just its Y bit, while a left or right side
            // masks to 0 and becomes a move.
            if (!h) h = HT_MOVE;
        }
    }
    *handle = h;
    *vertex = v;
    *path = p;
    return found;
}

int grGuideSub(GFX* gfx, int* handle) {
    if (gePresentationView(gfx, VIEW_SORTER) || gePresentationView(gfx, VIEW_OUTLINER)) return 0;
    if (!(gfx->modeFlags & MF_GUIDES)) return 0;
    // Widened to double before subtracting, so that far-apart coordinates cannot overflow an int.
    const double dx = std::fabs(static_cast<double>(gfx->event.curX) - gr_get_x_guide(gfx));
    const double dy = std::fabs(static_cast<double>(gfx->event.curY) - gr_get_y_guide(gfx));
    auto reach = [gfx](int zoom) {
        // Dividing by the zoom keeps the reach constant on screen: with a tolerance of 3 it is 6
        // units at GE_ZOOM_ONE and 3 at twice that. A zoom of zero or less counts as GE_ZOOM_ONE.
        return (double{GE_ZOOM_ONE} / (zoom > 0 ? zoom : GE_ZOOM_ONE)) * 2 * gfx->pickTolerance;
    };
    // Only the nearer guide is tried; a tie tries the vertical one.
    if (dy < dx) {
        // Each axis has its own zoom, so the nearer guide can be out of reach while the other is
        // within its own; the answer is still 0.
        if (dy > reach(gfx->zoomY)) return 0;
        *handle = HT_HGUIDE;
        return 1;
    }
    if (dx > reach(gfx->zoomX)) return 0;
    *handle = HT_VGUIDE;
    return 1;
}

// Fills the handle fields that grLoadEditFunction reads next. A guide wins over things beneath it
// and leaves pickedThing null.
void grInitPointMode(GFX* gfx) {
    gfx->handleType = gfx->handleVertex = gfx->handlePath = 0;
    gfx->pickedThing = nullptr;
    int h = 0;
    if (grGuideSub(gfx, &h)) {
        gfx->handleType = h;
    } else {
        GPoint pt{gfx->event.curX, gfx->event.curY};
        gfx->pickedThing =
            pointSub(gfx, gfx->rootGroup, &gfx->handleType, &gfx->handleVertex, &gfx->handlePath, &pt, 1);
    }
    // Marks the gesture as an area selection, which doPoint checks on later moves and on the
    // release.
    if (gfx->handleType == 0) gfx->pickFlags |= PICK_AREA_SELECT;
}

namespace {

struct EditRow {
    int handle;
    EditFunc func;
};

// Handles with an edit function of their own; those not listed keep the default set in
// grLoadEditFunction.
const EditRow kEditFuncs[] = {
    {HT_HGUIDE, shapeHGuide}, {HT_VGUIDE, shapeVGuide}, {HT_ARC_END, shapeEll},
    {HT_VERTEX, shapeVertex}, {HT_SEGMENT, shapeSeg},   {HT_CONTROL, shapeCtl},
};

}  // namespace

// constinit makes this ready before any dynamic initialiser runs. A null row leaves the gesture
// without an edit function, which doPoint tolerates.
constinit GeDragRows geDragRows{};

// The sorter and outliner views choose first and return. Elsewhere later assignments override
// earlier ones: editPart, then the text row, then a match in kEditFuncs.
void grLoadEditFunction(GFX* gfx) {
    const int h = gfx->handleType;
    if (gePresentationView(gfx, VIEW_SORTER)) {
        gfx->dragFunc = geDragRows.sorter;
        return;
    }
    if (gePresentationView(gfx, VIEW_OUTLINER)) {
        gfx->dragFunc = h == HT_TEXT ? geDragRows.outlineText : geDragRows.outline;
        return;
    }
    gfx->dragFunc = h == HT_NONE ? nullptr : editPart;
    if (h == HT_TEXT) gfx->dragFunc = geDragRows.text;
    for (const EditRow& r : kEditFuncs)
        if (r.handle == h) gfx->dragFunc = r.func;
}

// Gestures on guides, vertices, segments and controls answer 0, as they load other functions.
int grIsDragging(GFX* gfx) {
    return gfx->dragFunc == editPart ? 1 : 0;
}

// Runs one gesture: phase 1 is the press, 2 a move, 0 the release. The press chooses between an
// edit function and an area selection, and the later phases follow that choice.
void doPoint(GFX* gfx, int phase) {
    GeEvent& ev = gfx->event;
    const bool outline = gePresentationView(gfx, VIEW_OUTLINER);
    // Read on entry, so it holds the state before this phase; the press, which may set the bit,
    // does not use it.
    const bool area = (gfx->pickFlags & PICK_AREA_SELECT) != 0;
    switch (phase) {
        case 1:
            grInitPointMode(gfx);
            if (gfx->handleType) {
                // Pressing an unmarked thing moves it whatever part was hit, so HT_SEGMENT becomes
                // HT_MOVE. This must precede grLoadEditFunction, which picks the function from
                // handleType. Guides have no picked thing and keep their handle.
                if (gfx->pickedThing && !(gfx->pickedThing->flags & MARKED)) {
                    gfx->modeFlags &= ~MF_SHAPE_EDIT;
                    gfx->handleType = HT_MOVE;
                }
                grLoadEditFunction(gfx);
                if (gfx->dragFunc) gfx->dragFunc(gfx, 1);
                gfx->textX = ev.curX;
                gfx->textY = ev.curY;
            } else if (!outline) {
                gfx->modeFlags &= ~MF_SHAPE_EDIT;
                // With GEV_EXTEND set the present marks stay, so the area adds to the selection.
                if (!(ev.flags & GEV_EXTEND)) unMarkAll(gfx);
                // The band follows the pointer exactly.
                gfx->modeFlags &= ~MF_SNAP_POINTER;
                ev.pickStrokeType = 4;
                ev.pickStrokeMoves = 0;
                // An empty rectangle at the pointer carries the point through vectToVp, since the
                // stroke's anchor is wanted in viewport coordinates.
                GRect r{ev.curX, ev.curY, ev.curX, ev.curY};
                vectToVp(gfx, &r, 0);
                const GPoint anchor{r.x0, r.y0};
                setPrimStroke(gfx, &anchor);
                gfx->textX = ev.curX;
                gfx->textY = ev.curY;
            }
            break;
        case 2:
            if (gfx->dragFunc && !area) gfx->dragFunc(gfx, 2);
            break;
        case 0:
            if (gfx->dragFunc && !area) {
                gfx->dragFunc(gfx, 0);
                newScrollBars(gfx, 0, 1);
            } else if (!outline) {
                statMsg(gfx, 0, 0);
                grAreaSelect(gfx);
                gfx->pickFlags &= ~PICK_AREA_SELECT;
                // Undoes the clearing done at the press.
                gfx->modeFlags |= MF_SNAP_POINTER;
                gfx->textX = ev.curX;
                gfx->textY = ev.curY;
            }
            // Cleared after the edit function has run, since it may still need them; a stray move
            // then finds no function to call.
            gfx->pickedThing = nullptr;
            gfx->dragFunc = nullptr;
            gfx->editSubMode = 0;
            textMsg(gfx, nullptr);
            break;
        default:
            break;
    }
}

namespace {

// The cursor over a thing that is not marked (or cannot move), by its outline and interior.
int bodyCursor(GFX* gfx, int x, int y, thing* c) {
    if (gfx->modeFlags & MF_SHEAR) return CC_NONE;
    GPoint pt{x, y};
    if (nearThing(gfx, x, y, c, &pt)) return CC_MOVE;
    // nearThing may have changed pt, so the interior test starts again from the pointer.
    pt = GPoint{x, y};
    return insideThing(gfx, x, y, c, &pt) ? CC_MOVE : CC_NONE;
}

// In the outline view: a slide icon shows whether its page is collapsed.
int outlineCursor(GFX* gfx, thing* c) {
    if (c->type != INSET) return CC_TEXT;
    const auto* d = static_cast<const InsetData*>(c->data);
    // The kind is bits 6 to 8: iflags of 0x180 gives 6. Missing data gives 0, which returns before
    // d is read below.
    const int kind = d ? (d->iflags >> 6) & 7 : 0;
    if (kind == 4 || kind == 5) return CC_MOVE;
    if (kind != 6) return CC_NONE;
    // The control names its outline segment; the segment names the page. An index beyond
    // either list counts as no page.
    const OutlineState* os = geOutlineState(gfx);
    const int seg = d->index;
    const int pageIndex = os && os->segs && seg >= 0 && seg < os->nsegs ? os->segs[seg].page : -1;
    const bool flagged =
        gfx->pages && pageIndex >= 0 && pageIndex < gfx->pageCount && (gfx->pages[pageIndex].flags & 0x10);
    return flagged ? CC_ADD : CC_DELETE;
}

}  // namespace

// Repeats the search of a press but keeps the handle, vertex and path in locals, so a gesture's
// fields in gfx stay as they are. The search can still change a group: pointedAt records its
// picked child and clears marks inside an unmarked one.
int getHandleType(GFX* gfx) {
    const int x = gfx->event.curX, y = gfx->event.curY;
    int h = 0, v = 0, p = 0;
    thing* t = nullptr;
    if (!grGuideSub(gfx, &h)) {
        GPoint pt{x, y};
        t = pointSub(gfx, gfx->rootGroup, &h, &v, &p, &pt, 1);
    }
    if (h == HT_HGUIDE) return CC_VERTICAL;
    if (h == HT_VGUIDE) return CC_HORIZONTAL;
    if (!t) return (gfx->modeFlags & MF_SHAPE_EDIT) ? CC_PATH : CC_NONE;
    const uint32_t flags = t->flags;
    thing* c = geContentOf(t);
    if (gePresentationView(gfx, VIEW_OUTLINER)) return outlineCursor(gfx, c);
    // Matches doPoint, where a press on an unmarked thing becomes a move.
    if (!(flags & MARKED) || tNotMovable(gfx, t)) return bodyCursor(gfx, x, y, c);
    if (c->type == TEXTBOX && h == HT_TEXT)
        return gfx->tool == TOOL_TEXT || gfx->tool == TOOL_FORMATTED_TEXT ? CC_TEXT : CC_MOVE;
    GPoint pt{x, y};
    if (!(c->flags & POINTEDIT)) {
        if (editingUnbounded(gfx)) return CC_NONE;
        // The mark is tested again because h may have been forced or masked by pointSub; the
        // cursor shows the handle really under the pointer.
        int m = atRectMark(gfx, x, y, c, &v, &p, &pt);
        if (!m && c->type == GROUP) m = atChildMark(gfx, x, y, c, &v, &p, &pt);
        if (!m) return bodyCursor(gfx, x, y, c);
        if (gfx->modeFlags & MF_SHEAR) {
            // A corner carries a Y bit as well as an X bit, so in shear mode it gets the
            // horizontal cursor.
            if (m & (HT_LOW_Y | HT_HIGH_Y)) return CC_HORIZONTAL;
            if (m & (HT_HIGH_X | HT_LOW_X)) return CC_VERTICAL;
        }
        return m;
    }
    if (c->type == ELL) return atEllMark(gfx, x, y, c, &v, &p, &pt) ? CC_POINT : CC_PATH;
    switch (gfx->editSubMode) {
        case 1: {
            const bool onCtl = atCtrlMark(gfx, x, y, c, &v, &p, &pt) != 0;
            pt = GPoint{x, y};
            const bool onVertex = atPolyMark(gfx, x, y, c, &v, &p, &pt) != 0;
            // A control gets the path cursor only when no vertex is hit too, in line with
            // pointedAt's order of vertex before control.
            return onCtl && !onVertex ? CC_PATH : CC_ADD;
        }
        case 2:
            return CC_DELETE;
        default:
            return CC_POINT;
    }
}
