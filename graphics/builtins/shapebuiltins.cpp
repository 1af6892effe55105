// The shape information builtins: the arcs of ellipses, the corners of rectangles and the
// rotation and sides of regular polygons, read as the values all marked shapes share and
// written to all of them; the two values of an image document.
#include <algorithm>
#include <optional>

#include "builtins/args.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/extents.h"
#include "core/layers.h"
#include "core/units.h"
#include "kv/data.h"
#include "render/render.h"

namespace {

// The marked things of the current list of a type, with their list positions; movable only
// when asked (writers), selectable otherwise (readers).
template <class F>
void eachMarked(GFX* gfx, int type, bool movable, const F& f) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || t->type != type || !(t->flags & MARKED) || !t->data) continue;
        if (movable ? tNotMovable(gfx, t) : tNotSelectable(gfx, t)) continue;
        f(t, i);
    }
}

// A value the marked things share: kept while every one agrees.
struct Common {
    std::optional<long> value;
    bool seen = false;
    void take(long v) {
        if (!seen)
            value = v;
        else if (value && *value != v)
            value.reset();
        seen = true;
    }
};

// Each marked thing changed in place: saved for undo, erased, changed, queued for drawing.
template <class F>
void change(GFX* gfx, int type, const F& f) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
    eachMarked(gfx, type, true, [&](thing* t, int i) {
        if (!f(t, false)) return;
        copyThingToUndoList(gfx, i, t);
        hidePart(gfx, t, 0);
        t->flags &= ~UNSHOWN;
        f(t, true);
        calcExtents(gfx, t);
        drawPart(gfx, t, 1);
    });
}

DataPtr commonArray(GFX*, const Common* c, int n) {
    DataPtr a = KvMakeArray(0);
    for (int i = 0; i < n; ++i)
        if (c[i].value) a = KvAddIntToArray(a, i, *c[i].value);
    return a;
}

}  // namespace

char* grGetEllInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->markCounts[MC_ELLIPSE] == 0) return nullptr;
    Common c[2];
    // Regular polygons are ellipse-type things too, and their words are compared with these.
    eachMarked(gfx, ELL, false, [&](thing* t, int) {
        auto* d = static_cast<EllData*>(t->data);
        c[0].take(d->start);
        c[1].take(d->end);
    });
    *result = commonArray(gfx, c, 2);
    return nullptr;
}

char* grSetEllInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool has1 = grArg(arg, 0) != nullptr, has2 = grArg(arg, 1) != nullptr;
    if (gfx->markCounts[MC_ELLIPSE] == 0 || (!has1 && !has2)) return nullptr;
    const int w1 = std::max(0, grArgInt(arg, 0, 0)), w2 = std::max(0, grArgInt(arg, 1, 0));
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    change(gfx, ELL, [&](thing* t, bool now) {
        auto* d = static_cast<EllData*>(t->data);
        if (d->sides != 0) return false;
        if (now) {
            if (has1) d->start = w1;
            if (has2) d->end = w2;
        }
        return true;
    });
    gr_set_doc_modify_flag(gfx);
    doPicture(gfx, 0);
    return nullptr;
}

char* grGetRectInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->markCounts[MC_RECT] == 0 && gfx->markCounts[MC_ROUNDED_RECT] == 0) return nullptr;
    Common c[3];
    eachMarked(gfx, RECT, false, [&](thing* t, int) {
        auto* d = static_cast<RectData*>(t->data);
        c[0].take(d->rmode);
        c[1].take(d->xRad);
        c[2].take(d->yRad);
    });
    DataPtr a = KvMakeArray(0);
    if (c[0].value) a = KvAddIntToArray(a, 0, *c[0].value);
    for (int i = 1; i < 3; ++i)
        if (c[i].value) a = KvAddFloatToArray(a, i, grDotsToUnits(gfx, static_cast<int>(*c[i].value)));
    *result = a;
    return nullptr;
}

char* grSetRectInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const int xr = std::max(0, grUnitsToDots(gfx, grArgFloat(arg, 1, 0.0)));
    const int yr = std::max(0, grUnitsToDots(gfx, grArgFloat(arg, 2, 0.0)));
    const int mode = grArgInt(arg, 0, 0);
    if (gfx->markCounts[MC_RECT] == 0 && gfx->markCounts[MC_ROUNDED_RECT] == 0) return nullptr;
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    change(gfx, RECT, [&](thing* t, bool now) {
        if (now) {
            auto* d = static_cast<RectData*>(t->data);
            d->xRad = xr;
            d->yRad = yr;
            d->rmode = mode;
        }
        return true;
    });
    doPicture(gfx, 0);
    return nullptr;
}

char* grGetRPolyInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->markCounts[MC_RPOLY] == 0) return nullptr;
    Common c[2];
    eachMarked(gfx, ELL, false, [&](thing* t, int) {
        auto* d = static_cast<EllData*>(t->data);
        c[0].take(d->start);
        c[1].take(d->sides);
    });
    *result = commonArray(gfx, c, 2);
    return nullptr;
}

char* grSetRPolyInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool hasRot = grArg(arg, 0) != nullptr, hasSides = grArg(arg, 1) != nullptr;
    int rot = grArgInt(arg, 0, 0);
    if (rot < 0) rot = 0;
    if (rot > 7200) rot %= 3600;
    const int sides = std::clamp(grArgInt(arg, 1, 3), 3, 99);
    // The step is recorded whatever follows, as the editor's own command does.
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    if (gfx->markCounts[MC_RPOLY] == 0 || (!hasRot && !hasSides)) return nullptr;
    change(gfx, ELL, [&](thing* t, bool now) {
        auto* d = static_cast<EllData*>(t->data);
        if (d->sides < 1) return false;
        if (now) {
            if (hasRot) d->start = rot;
            if (hasSides) d->sides = sides;
        }
        return true;
    });
    doPicture(gfx, 0);
    return nullptr;
}

char* grGetImInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->docKind != DOC_IMAGE) return nullptr;
    auto* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items || g->nitems != 1 || !g->items[0] || g->items[0]->type != IMAGE || !g->items[0]->data)
        return nullptr;
    auto* d = static_cast<ImageData*>(g->items[0]->data);
    GrResult r;
    r.add(d->width).add(d->height).add(gfx->imageInfo[0]).add(gfx->imageInfo[1]);
    *result = r.take();
    return nullptr;
}

char* grSetImInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    gfx->imageInfo[0] = grArgInt(arg, 0, 0);
    gfx->imageInfo[1] = grArgInt(arg, 1, 0);
    return nullptr;
}
