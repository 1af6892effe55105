// The text and path builtins: a free text box laid along the outline of another marked thing,
// or made to flow inside it (poured into it, when the other is a bounded text box).
#include <algorithm>
#include <climits>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/shapes.h"
#include "edit/edit.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Null gives false, so a slot that was never filled can be tested. A box without data is refused
// as well, because pourText reads the data of its source unchecked.
bool freeTextBox(GFX* gfx, thing* t) {
    return t && t->type == TEXTBOX && t->data && !tIsBounded(gfx, t);
}

// Frees the arrays only; the Path itself stays with its holder. Clearing pointers and counts keeps
// a held Path from naming freed memory.
void freePathArrays(GFX* gfx, Path& p) {
    gfree(gfx, p.pts);
    gfree(gfx, p.ctl);
    p.pts = p.ctl = nullptr;
    p.npts = p.nctl = 0;
}

// Exactly two things marked, the walk over the marked, movable things of the current list.
struct Marked {
    thing* t;
    // Index in the root group's items. It holds only until that list is changed, so the undo calls
    // use it before anything is removed or rotated.
    int pos;
};

// The callback returns false to end the walk early.
template <class F>
void eachMovable(GFX* gfx, const F& f) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (t && (t->flags & MARKED) && !tNotMovable(gfx, t))
            if (!f(Marked{t, i})) return;
    }
}

// The text things of from appended to those of into; from keeps none.
bool pourText(GFX* gfx, thing* from, thing* into) {
    auto* src = static_cast<TextBoxData*>(from->data);
    auto* dst = static_cast<TextBoxData*>(into->data);
    // An empty source counts as poured, so the caller still removes its box.
    if (src->nitems <= 0 || !src->items) return true;
    if (dst->nitems > INT_MAX / 2 - src->nitems) return false;
    const int n = dst->nitems + src->nitems;
    // Growing comes before any change to either box: on failure both keep their text.
    auto* items = static_cast<thing**>(regloc(gfx, dst->items, sizeof(thing*) * n));
    if (!items) return false;
    std::copy(src->items, src->items + src->nitems, items + dst->nitems);
    dst->items = items;
    dst->nitems = n;
    // Only the pointer array goes; the text things now belong to the other box.
    gfree(gfx, src->items);
    src->items = nullptr;
    src->nitems = 0;
    return true;
}

}  // namespace

char* grFitTextToPath(GFX* gfx, DataPtr, DataPtr*) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) return nullptr;
    // A bounded box passes too: it records its step and keeps its text (only a free box follows
    // a path).
    if (gfx->markCount != 2 || gfx->markCounts[MC_UNBOUNDED_TEXT] + gfx->markCounts[MC_BOUNDED_TEXT] < 1)
        return nullptr;
    Marked box{nullptr, -1}, other{nullptr, -1};
    // The first text box in list order takes the text and the other thing gives the path,
    // whichever comes first. With two text boxes the later one is the path.
    eachMovable(gfx, [&](Marked m) {
        if (m.t->type == TEXTBOX && !box.t) {
            box = m;
            return other.t == nullptr;
        }
        other = m;
        return true;
    });
    // The mark counts may include things that can't be moved, which the walk skips, so either slot
    // can still be empty.
    if (!box.t || !other.t || box.t == other.t) return nullptr;
    Path path{};
    if (!extractPath(gfx, other.t, &path)) return nullptr;
    if (path.npts > 0) {
        // The undo copy must be taken before the text is laid out, as the call below changes the
        // box.
        setUndo(gfx, UNDO_DATA_CHANGE, 1);
        copyThingToUndoList(gfx, box.pos, box.t);
        fit_text_to_path(gfx, box.t, &path);
    }
    freePathArrays(gfx, path);
    return nullptr;
}

char* grFitTextInPath(GFX* gfx, DataPtr, DataPtr*) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) return nullptr;
    if (gfx->markCount != 2 || gfx->markCounts[MC_UNBOUNDED_TEXT] != 1) return nullptr;
    Marked first{nullptr, -1}, second{nullptr, -1};
    eachMovable(gfx, [&](Marked m) {
        (first.t ? second : first) = m;
        return second.t == nullptr;
    });
    if (!first.t || !second.t) return nullptr;
    Marked text = freeTextBox(gfx, first.t) ? first : second;
    Marked shape = freeTextBox(gfx, first.t) ? second : first;
    if (!freeTextBox(gfx, text.t)) return nullptr;
    Path path{};
    if (!extractPath(gfx, shape.t, &path)) return nullptr;
    if (path.npts <= 0 || !path.pts) {
        freePathArrays(gfx, path);
        return nullptr;
    }

    unMarkAll(gfx);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (thing* t : {text.t, shape.t}) {
        t->flags &= ~UNSHOWN;
        hidePart(gfx, t, 0);
        t->flags &= ~UNSHOWN;
    }
    thing* result = nullptr;
    if (shape.t->type == TEXTBOX) {
        setUndo(gfx, UNDO_TEXT_IN_PATH, 1);
        const Marked& a = text.pos < shape.pos ? text : shape;
        const Marked& b = text.pos < shape.pos ? shape : text;
        copyThingToUndoList(gfx, a.pos, a.t);
        copyThingToUndoList(gfx, b.pos, b.t);
        freePathArrays(gfx, path);
        if (pourText(gfx, text.t, shape.t)) {
            removeFromPaintList(gfx, text.pos);
            // Taking the text box out moves later things down a place: with text at 2 and shape at
            // 5 the shape is recorded at 4; with text at 5 and shape at 2 it stays 2.
            addPositionToUndoList(gfx, shape.pos > text.pos ? shape.pos - 1 : shape.pos);
        }
        result = shape.t;
    } else {
        setUndo(gfx, UNDO_DATA_CHANGE, 1);
        auto* g = tData<GroupData>(gfx->rootGroup);
        // The place the box will have after the rotation below: in a list of four with the text at
        // 1, it ends at 3 and the things at 2 and 3 move to 1 and 2.
        const int last = g->nitems - 1;
        copyShiftedThingToUndoList(gfx, last, text.pos, text.t);
        thing* box = text.t;
        for (int i = 0; box->paths && i < box->npaths; ++i) freePathArrays(gfx, box->paths[i]);
        gfree(gfx, box->paths);
        box->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        if (!box->paths) {
            box->npaths = 0;
            freePathArrays(gfx, path);
        } else {
            // The box takes over the path's arrays, so they aren't freed on this branch.
            box->paths[0] = path;
            box->npaths = 1;
            // Starts from the first point, not from zero, which would pull the origin into the
            // box. Points (10,40) and (30,20) give 10,20 to 30,40.
            GRect r{path.pts[0].x, path.pts[0].y, path.pts[0].x, path.pts[0].y};
            for (int i = 1; i < path.npts; ++i) {
                r.x0 = std::min(r.x0, path.pts[i].x);
                r.y0 = std::min(r.y0, path.pts[i].y);
                r.x1 = std::max(r.x1, path.pts[i].x);
                r.y1 = std::max(r.y1, path.pts[i].y);
            }
            box->box = box->extent = r;
        }
        // To the top of the list: every later thing moves down a place.
        std::rotate(g->items + text.pos, g->items + text.pos + 1, g->items + g->nitems);
        result = box;
    }
    calcExtents(gfx, result);
    // Both marks were cleared above, so the surviving thing is marked again as the selection.
    markPart(gfx, result, 1, 0);
    drawPart(gfx, result, 1);
    setPalette(gfx, 0);
    doPicture(gfx, 0);
    return nullptr;
}
